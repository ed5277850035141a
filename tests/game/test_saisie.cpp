// Position set-up: the mode and its tab, each piece placed by clicks with its sample picture, the
// placements that are corrected or refused, emptying and filling the board, the three state
// panels, the evaluation edits against dama, a set-up position kept by a game file, and games
// played on from set-up positions through the game loop.
#include <QTabWidget>

#include <cstdio>

#include "support_clic.h"
// dama run as the developer runs it, shared with the tools' tests.
#include "../tools/support_dama.cpp"

namespace essai {
namespace {

// Colours of the sample pictures, by piece code.
constexpr TColor coul_echantillons[5] = {RGB(0, 90, 0), RGB(240, 240, 240), RGB(250, 250, 0),
                                         RGB(20, 20, 20), RGB(120, 0, 120)};
constexpr const char* echantillons[5] = {"v48.Bmp", "b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp"};

class Saisie : public Partie {
protected:
    void SetUp() override
    {
        for (int c = 0; c < 5; ++c)
            if (!fs::exists(dossier_programme() / "Images1i" / echantillons[c]))
                ecrire_bmp(dossier_programme() / "Images1i" / echantillons[c], 48, 48, coul_echantillons[c]);
        Partie::SetUp();
        f->Damier2D1->setChecked(true);
        f->Franais1Click();
    }

    // The user picks a page of the side tabs.
    void choisir_page(TTabSheet* page)
    {
        f->Onglet->userSelects(f->Onglet->tabs()->indexOf(page->Widget()));
        Application->ProcessMessages();
    }

    // The piece button of a code.
    TSpeedButton* bouton(std::uint8_t c)
    {
        switch (c) {
        case pion_blanc: return f->SpeedButton10;
        case dame_blanche: return f->SpeedButton11;
        case pion_noir: return f->SpeedButton12;
        case dame_noire: return f->SpeedButton13;
        default: return f->SpeedButton14;
        }
    }

    // Puts c on s as the user does: its button, then a click on the square.
    void placer(std::uint8_t c, int s)
    {
        bouton(c)->Click();
        Application->ProcessMessages();
        cliquer(s);
    }

    TColor couleur_case(int s)
    {
        const Cellule c = cellule_case(static_cast<std::uint8_t>(s), damier_inverse != 0);
        return pixel(c.x + 30, c.y + 30);
    }
};

TEST_F(Saisie, TheSetUpTabTurnsTheModeOnAndOffEveryTime)
{
    bibliotheques_actives = 1;
    f->Bibliothquesactives1->setChecked(true);
    for (int fois = 0; fois < 2; ++fois) {
        choisir_page(f->Probleme0);
        EXPECT_EQ(mode_saisie, 1);
        EXPECT_TRUE(f->Probleme->Visible());
        EXPECT_FALSE(f->Ouvertures1->Enabled());
        EXPECT_EQ(bibliotheques_actives, 0);
        EXPECT_FALSE(f->Bibliothquesactives1->Checked());
        EXPECT_EQ(f->Couleurordi->Caption(), "Ordinateur noir");   // start-up gives the computer black
        EXPECT_EQ(f->Blancs->Text().rfind("Eval stat blancs:", 0), 0u);
        EXPECT_EQ(f->Noirs->Text().rfind("Eval stat noirs:", 0), 0u);

        fin_de_partie(f, 1);   // a finished game goes on from the position set up
        choisir_page(f->Liste);
        EXPECT_EQ(partie_terminee, 0);
        EXPECT_EQ(mode_saisie, 0);
        EXPECT_FALSE(f->Probleme->Visible());
        EXPECT_TRUE(f->Ouvertures1->Enabled());
        EXPECT_TRUE(f->Numroterlescase1->Enabled());
    }
}

TEST_F(Saisie, TheSetUpTabStaysClosedWhileTheComputerIsToMoveOrInAMatch)
{
    for (int cas = 0; cas < 2; ++cas) {
        tour_ordinateur = cas == 0 ? 1 : 0;
        mode_partie = cas == 0 ? 0 : 1;
        choisir_page(f->Probleme0);
        EXPECT_EQ(f->Onglet->ActivePage(), f->Liste) << cas;
        EXPECT_EQ(mode_saisie, 0) << cas;
        choisir_page(f->Calcul);
        EXPECT_EQ(f->Onglet->ActivePage(), f->Calcul) << cas;
        choisir_page(f->Liste);
    }
}

TEST_F(Saisie, InstallerUnePositionOpensTheTabAndHandsTheMoveBackAfterwards)
{
    // Entered while the computer is to move: the player's turn is shown, and leaving the mode
    // asks the loop for the computer's move.
    tour_ordinateur = 1;
    bibliotheques_actives = 1;
    f->Installeruneposition1Click();
    EXPECT_EQ(mode_saisie, 1);
    EXPECT_EQ(f->Onglet->ActivePage(), f->Calcul);
    EXPECT_EQ(f->Couleurjoue->Caption(), "Joueur joue");
    EXPECT_EQ(tour_ordinateur, 0);
    EXPECT_EQ(ordinateur_doit_jouer, 1);
    EXPECT_EQ(bibliotheques_actives, 1);   // the menu item leaves the libraries alone
    ordinateur_doit_jouer = 0;
}

TEST_F(Saisie, EachPieceButtonPlacesItsPieceAndShowsItsSample)
{
    f->Installeruneposition1Click();
    f->vider1->Click();
    Application->ProcessMessages();
    struct Cas {
        std::uint8_t piece;
        int case_;
        TColor couleur_2d;
    };
    const Cas cas[] = {
        {pion_blanc, 22, coul_pion_blanc}, {dame_blanche, 14, coul_dame_blanche},
        {pion_noir, 9, coul_pion_noir},    {dame_noire, 27, coul_dame_noire},
        {vide, 22, coul_case_vide},
    };
    coup_courant = 0;
    mode_partie = 1;
    for (const Cas& c : cas) {
        placer(c.piece, c.case_);
        EXPECT_EQ(piece_saisie, c.piece);
        EXPECT_EQ(damier_affiche[c.case_], c.piece) << c.case_;
        EXPECT_EQ(damier[c.case_], c.piece);
        EXPECT_EQ(historique_partie[0].damier[c.case_], c.piece);
        EXPECT_EQ(couleur_case(c.case_), c.couleur_2d) << c.case_;
        EXPECT_EQ(f->Piontemoin->Picture().Bitmap().Canvas().Pixels(24, 24), coul_echantillons[c.piece]);
        EXPECT_EQ(mode_partie, 0);
        EXPECT_EQ(GetCurrentDir(), std::string(repertoire_depart));
    }
    EXPECT_EQ(f->Nbpionsblancs->Caption(), "  1");
    EXPECT_EQ(f->Nbpionsnoirs->Caption(), "  2");
    // A click on a light square places nothing.
    int x, y;
    coordonnees(1, x, y);
    clic1(f, 500 - (x - 60), y);
    EXPECT_EQ(std::count(damier_affiche + 1, damier_affiche + 33, pion_blanc), 0);
}

TEST_F(Saisie, AManOnItsPromotionRowBecomesAKingAndAThirteenthPieceIsRefused)
{
    f->Installeruneposition1Click();
    f->vider1->Click();
    Application->ProcessMessages();
    placer(pion_blanc, 2);
    placer(pion_noir, 31);
    EXPECT_EQ(damier_affiche[2], dame_blanche);
    EXPECT_EQ(damier_affiche[31], dame_noire);
    EXPECT_EQ(boites().size(), 2u);
    EXPECT_EQ(boites()[0], "Tavelin: Un pion posé sur sa rangée de promotion devient une dame.");

    // Twelve white pieces, then a thirteenth.
    for (int s = 21; s <= 31; ++s)
        placer(pion_blanc, s);
    ScriptDialogues::Reset();
    ScriptDialogues::SetActive(true);
    placer(pion_blanc, 17);
    EXPECT_EQ(damier_affiche[17], vide);
    EXPECT_EQ(historique_partie[0].damier[17], vide);
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_EQ(boites()[0], "Tavelin: Pas plus de douze pièces par camp : la pièce n'est pas posée.");
    // Replacing one of the twelve, or putting a black piece, is fine.
    placer(dame_blanche, 25);
    placer(pion_noir, 17);
    EXPECT_EQ(damier_affiche[25], dame_blanche);
    EXPECT_EQ(damier_affiche[17], pion_noir);
    EXPECT_EQ(boites().size(), 1u);
}

TEST_F(Saisie, EmptyingAndFillingTheBoard)
{
    f->Installeruneposition1Click();
    f->Change_dir();
    f->vider1->Click();
    Application->ProcessMessages();
    for (int s = 1; s <= 32; ++s) {
        EXPECT_EQ(damier_affiche[s], vide);
        EXPECT_EQ(couleur_case(s), coul_case_vide);
    }
    EXPECT_EQ(historique_partie[coup_courant].damier[22], vide);
    // A board without a piece has an evaluation too.
    f->Entrerpositionclick();
    EXPECT_EQ(f->Blancs->Text().rfind("Eval stat blancs:", 0), 0u);
    f->Entrerpositionclick();

    coup_courant = dernier_coup = 5;
    trait = 1;
    temps_blancs = 40;
    f->remplir1->Click();
    Application->ProcessMessages();
    for (int s = 1; s <= 32; ++s) {
        const std::uint8_t attendu = s <= 12 ? pion_noir : s >= 21 ? pion_blanc : vide;
        EXPECT_EQ(damier_affiche[s], attendu) << s;
        EXPECT_EQ(historique_partie[0].damier[s], attendu) << s;
    }
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(dernier_coup, 0);
    EXPECT_EQ(temps_blancs, 0);
    EXPECT_EQ(damier_inverse, 0);
    EXPECT_EQ(f->Bas_Haut->Caption(), "Blancs:Bas->Haut");
}

TEST_F(Saisie, TheDirectionPanelTurnsTheNumberingUnderThePieces)
{
    f->Installeruneposition1Click();
    f->vider1->Click();
    Application->ProcessMessages();
    placer(pion_blanc, 22);
    const TColor avant = couleur_case(22);
    f->Bas_Haut->Click();
    Application->ProcessMessages();
    EXPECT_EQ(damier_inverse, 1);
    EXPECT_EQ(f->Bas_Haut->Caption(), "Blancs:Haut->Bas");
    EXPECT_EQ(damier_affiche[22], vide);
    EXPECT_EQ(damier_affiche[11], pion_blanc);
    EXPECT_EQ(damier[11], pion_blanc);
    EXPECT_EQ(historique_partie[coup_courant].damier[11], pion_blanc);
    f->placer_pions();
    EXPECT_EQ(couleur_case(11), avant);   // the same screen square
    f->Bas_Haut->Click();
    Application->ProcessMessages();
    EXPECT_EQ(f->Bas_Haut->Caption(), "Blancs:Bas->Haut");
    EXPECT_EQ(damier_affiche[22], pion_blanc);
    EXPECT_TRUE(boites().empty());

    // A man on the back row turns onto the row where it is crowned: it becomes a king.
    placer(pion_blanc, 30);
    f->Bas_Haut->Click();
    Application->ProcessMessages();
    EXPECT_EQ(damier_affiche[3], dame_blanche);
    EXPECT_EQ(historique_partie[coup_courant].damier[3], dame_blanche);
    EXPECT_EQ(couleur_case(3), coul_dame_blanche);
    EXPECT_EQ(boites(), std::vector<std::string>{"Tavelin: Un pion posé sur sa rangée de promotion devient une dame."});
}

TEST_F(Saisie, TheColourPanelGivesTheMoveToThePerson)
{
    f->Installeruneposition1Click();
    couleur_ordinateur = 1;
    f->Couleurordi->setCaption("Ordinateur noir");
    trait = 1;
    f->Couleurordi->Click();
    Application->ProcessMessages();
    EXPECT_EQ(f->Couleurordi->Caption(), "Ordinateur blanc");
    EXPECT_EQ(couleur_ordinateur, 0);
    EXPECT_EQ(trait, 1);
    EXPECT_EQ(historique_partie[coup_courant].couleur_ordinateur, 0);
    f->Couleurordi->Click();
    Application->ProcessMessages();
    EXPECT_EQ(f->Couleurordi->Caption(), "Ordinateur noir");
    EXPECT_EQ(couleur_ordinateur, 1);
    EXPECT_EQ(trait, 0);

    // A caption of another language is recognised; the new one is in the checked language.
    f->Couleurordi->setCaption("Computer white");
    f->Couleurordi->Click();
    Application->ProcessMessages();
    EXPECT_EQ(f->Couleurordi->Caption(), "Ordinateur noir");
}

TEST_F(Saisie, TheTurnPanelInSpanishTogglesAndTheSideToMoveFlips)
{
    f->Espanol1Click();
    f->Installeruneposition1Click();
    f->Couleurjoue->setCaption("Jugador juegue");
    tour_ordinateur = 0;
    trait = 0;
    const struct {
        const char* legende;
        int tour, camp;
    } attendus[] = {{"Ordenador juegue", 1, 1}, {"Jugador juegue", 0, 0}, {"Ordenador juegue", 1, 1}};
    for (const auto& a : attendus) {
        f->Couleurjoue->Click();
        Application->ProcessMessages();
        EXPECT_EQ(f->Couleurjoue->Caption(), a.legende);
        EXPECT_EQ(tour_ordinateur, a.tour);
        EXPECT_EQ(trait, a.camp);
    }
}

// The number in an evaluation edit's text.
int valeur_edit(TEdit* e)
{
    const std::string t = e->Text();
    return std::stoi(t.substr(t.find(':') + 1));
}

// dama eval's value for the side to move of position, with the fixture's parameters.
int eval_dama(const std::string& position)
{
    const std::string par = (dossier_programme() / "Parametres" / "defaut.par").string();
    const Sortie s = dama("eval --params '" + par + "' " + position);
    EXPECT_EQ(s.statut, 0) << s.texte;
    return std::stoi(s.texte.substr(5));
}

// The window evaluates each side as at the second ply, where the side to move is the other one;
// dama evaluates for the side to move at the root. The positions here hold no term that depends
// on who is to move, so both must agree.
TEST_F(Saisie, TheEvaluationEditsShowTheStaticEvaluationHalved)
{
    const struct {
        std::initializer_list<std::pair<int, std::uint8_t>> pieces;
        const char* blancs;   // the position for dama, white to move then black
        const char* noirs;
    } cas[] = {
        {{{14, dame_blanche}, {19, dame_blanche}, {6, dame_noire}},
         "W:WK14,K19:BK6", "B:WK14,K19:BK6"},
        {{{22, dame_blanche}, {18, dame_blanche}, {3, dame_noire}}, "W:WK22,K18:BK3", "B:WK22,K18:BK3"},
        {{{29, dame_blanche}, {10, dame_noire}, {11, dame_noire}}, "W:WK29:BK10,K11", "B:WK29:BK10,K11"},
        {{{27, pion_blanc}, {14, dame_blanche}, {6, pion_noir}, {8, dame_noire}}, "W:W27,K14:B6,K8", "B:W27,K14:B6,K8"},
    };
    for (const auto& c : cas) {
        poser(c.pieces, 0);
        f->Installeruneposition1Click();
        const int blancs = valeur_edit(f->Blancs);
        const int noirs = valeur_edit(f->Noirs);
        EXPECT_EQ(blancs, eval_dama(c.blancs) / 2) << c.blancs;
        EXPECT_EQ(noirs, eval_dama(c.noirs) / 2) << c.noirs;
        char texte[40];
        std::snprintf(texte, sizeof texte, "Eval stat blancs:%4d", blancs);
        EXPECT_EQ(f->Blancs->Text(), texte);
        f->Entrerpositionclick();
    }
}

TEST_F(Saisie, ASetUpPositionIsKeptByAGameFile)
{
    f->Installeruneposition1Click();
    f->vider1->Click();
    Application->ProcessMessages();
    placer(pion_blanc, 22);
    placer(dame_noire, 7);
    f->Bas_Haut->Click();   // turned: the white man is now on 11, the king on 26
    f->Couleurordi->Click();
    Application->ProcessMessages();
    const std::uint8_t camp = trait;
    std::uint8_t position[33];
    std::memcpy(position, damier_affiche, sizeof position);

    fs::create_directories(dossier_programme() / "Sauve");
    const std::string chemin = (dossier_programme() / "Sauve" / "saisie.dam").string();
    ASSERT_TRUE(sauver_partie(chemin.c_str()));
    f->remplir();
    ASSERT_TRUE(charger_partie(chemin.c_str()));
    historique_partie[0].damier[0] = hors_damier;
    restaurer_position();
    EXPECT_EQ(std::memcmp(damier + 1, position + 1, 32), 0);
    EXPECT_EQ(trait, camp);
    EXPECT_EQ(couleur_ordinateur, historique_partie[coup_courant].couleur_ordinateur);

    // The automatic save keeps it the same way.
    ASSERT_TRUE(sauver_partie("last32.dam"));
    f->remplir();
    f->reprendre_derniere_partie();
    EXPECT_EQ(std::memcmp(damier_affiche + 1, position + 1, 32), 0);
    EXPECT_EQ(trait, camp);
}

} // namespace
} // namespace essai
