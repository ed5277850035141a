// Whole sessions as a player has them, on the program folder the build generates: the 2D board
// from the intro, games against the computer entered by clicks through the mouse handler, the
// level changed and the board turned mid-game, moves taken back and the game continued, a game
// saved, opened and resumed after "Quitter", two people at one board, the computer against
// itself, a multiple capture entered square by square, the opening editors, and a whole game
// against the lowest level to its end, then printed, written as text, saved and opened again.
// After each session the record is checked move by move against the rules, and the move list
// against the record. Time is the test's: it moves on by a fixed step at every pump of the loop
// (and by the waits of the move displays), so clocks, time limits and waits come out the same on
// any machine. Pictures go under the build folder as screenshots/scenario_*.png and qa_*.png.
// Skipped when the program folder is missing.
#include <QPixmap>
#include <QWidget>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/coups.h"
#include "platform/system/ticks.h"
#include "support_fenetres.h"
#include "support_programme.h"
#include "support_clic.h"

namespace essai {
namespace {

namespace fs = std::filesystem;

std::string sans_espaces_finales(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// A piece of code c arriving on b.
std::uint8_t promotion(std::uint8_t c, std::uint8_t b)
{
    if (c == pion_blanc && b <= 4)
        return dame_blanche;
    if (c == pion_noir && b >= 29)
        return dame_noire;
    return c;
}

// The square in row r, column c of the board as shown unturned (row 0 at the top).
std::uint8_t case_en(int r, int c)
{
    for (int s = 1; s <= 32; ++s) {
        const Cellule l = cellule_case(static_cast<std::uint8_t>(s), false);
        if (l.rangee == r && l.colonne == c)
            return static_cast<std::uint8_t>(s);
    }
    ADD_FAILURE() << "no square at " << r << "," << c;
    return 0;
}

// The window's host with a count of the search pumps under way, so that the player below knows
// when the engine's lists are in use.
class HoteRelais : public HoteMoteur {
public:
    explicit HoteRelais(HoteMoteur& fenetre) : fenetre_(fenetre) {}
    void afficher_erreur(const std::string& t) override { fenetre_.afficher_erreur(t); }
    void pomper_messages() override
    {
        ++dans_recherche;
        fenetre_.pomper_messages();
        --dans_recherche;
    }
    void afficher_horloge(int s) override { fenetre_.afficher_horloge(s); }
    void vider_lignes_calcul() override { fenetre_.vider_lignes_calcul(); }
    void ajouter_ligne_calcul(const std::string& l) override { fenetre_.ajouter_ligne_calcul(l); }
    void vider_lignes_racine() override { fenetre_.vider_lignes_racine(); }
    void remplacer_ligne_racine(int i, const std::string& l) override { fenetre_.remplacer_ligne_racine(i, l); }
    void chercher_coups_bibliotheque() override { fenetre_.chercher_coups_bibliotheque(); }
    int dans_recherche = 0;

private:
    HoteMoteur& fenetre_;
};

// A player who chooses a move (the first legal one) only while no search runs, and clicks it
// square by square, also into a running search.
struct JoueurPrudent {
    bool jouer(TForm1* f, int camp, const HoteRelais& h)
    {
        if (tour_ordinateur != 0 || clic_en_attente != 0 || trait != camp)
            return false;
        if (piece_choisie == 0) {
            if (std::memcmp(plan_position, damier_affiche, sizeof plan_position) != 0) {
                if (h.dans_recherche != 0)
                    return false;
                if (!premier_coup(camp, chemin, prises))
                    return false;
                std::memcpy(plan_position, damier_affiche, sizeof plan_position);
            }
            cliquer(f, chemin[0]);
        } else {
            cliquer(f, prises == 0 ? chemin[1] : chemin[nb_etapes_clic + 1]);
        }
        return true;
    }
    void cliquer(TForm1* f, int s)
    {
        cliquer_case(f, s);
        ++clics;
    }
    std::uint8_t plan_position[33] = {};
    std::uint8_t chemin[max_prises_coup] = {};
    int prises = 0;
    int clics = 0;
};

class Scenario : public SurLeProgramme {
protected:
    Scenario() : SurLeProgramme("tavelin-scenario") {}
    void SetUp() override
    {
        SurLeProgramme::SetUp();
        if (!pret())
            return;
        SetTickSource(&temps_);
        f = Form1;
    }
    void TearDown() override
    {
        SetTickSource(nullptr);
        SurLeProgramme::TearDown();
    }
    // Saved games go into a folder of the test's own, and no last game is brought back.
    void remplir(const fs::path& source) override
    {
        fs::create_directories(dossier_ / "Sauve");
        for (const fs::directory_entry& e : fs::directory_iterator(source))
            if (e.path().filename() != "Sauve" && e.path().filename() != "last32.dam")
                fs::create_symlink(e.path(), dossier_ / e.path().filename());
    }

    // The intro's 2D picture, as a player picks it; the loop is entered by the session.
    void choisir_2d()
    {
        photographier(f, "scenario_intro.png");
        f->SpeedButton6->Click();
        ASSERT_EQ(f->Intro, nullptr);
        ASSERT_TRUE(boites().empty()) << boites().front();
        f->Rflexionsurtempsadverse1->setChecked(false);
        f->Dcomposerlesprises1->setChecked(false);
    }

    // A menu command as a player gives it: only when it can be reached.
    void menu(TMenuItem* m)
    {
        ASSERT_TRUE(m->Reachable() && m->Enabled()) << m->Name();
        m->Click();
    }

    // The game saved, or a saved game opened, the file dialog answered with `fichier`.
    void sauver(const std::string& fichier)
    {
        ScriptDialogues::PushFile(fichier);
        menu(f->Sauver1);
    }
    void ouvrir(const std::string& fichier)
    {
        ScriptDialogues::PushFile(fichier);
        menu(f->Ouvrir1);
    }

    // The squares of the capture poser_prise_double sets up: the man's, then the first way's.
    struct PriseDouble {
        std::uint8_t depart, premier, fin;
    };

    // A white man that takes two ways, over (6,2) then (4,4), or over (6,2) then (4,2), and a
    // black man far off; white to move at the game's start.
    PriseDouble poser_prise_double()
    {
        const PriseDouble p{case_en(7, 1), case_en(5, 3), case_en(3, 5)};
        std::memset(damier, 0, sizeof damier);
        damier[0] = hors_damier;
        damier[p.depart] = pion_blanc;
        damier[case_en(6, 2)] = pion_noir;
        damier[case_en(4, 4)] = pion_noir;
        damier[case_en(4, 2)] = pion_noir;
        damier[case_en(0, 0)] = pion_noir;
        montrer_position(f, 0);
        return p;
    }

    void cliquer(std::uint8_t s) { cliquer_case(f, s); }

    // Runs the loop with `etape` called from its pumps, the test's time moved on by one step
    // before each call, until etape returns false; returns whether it did. A loop that never
    // gets there is given up after `limite_s` seconds of the machine's time.
    bool jouer(std::function<bool()> etape, int limite_s = 120)
    {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(limite_s);
        bool fini = false;
        repeter([&, etape] {
            if (std::chrono::steady_clock::now() > fin) {
                quitter_boucle_de_jeu();
                return false;
            }
            temps_.Advance(pas_ms);
            if (!etape()) {
                fini = true;
                quitter_boucle_de_jeu();
                return false;
            }
            return true;
        });
        boucle_de_jeu(f);
        return fini;
    }

    // The player clicks for camp until `demi_coups` half-moves are recorded and it is the
    // player's turn again (or the game is over).
    bool jouer_jusqua(int demi_coups, int camp)
    {
        return jouer([this, demi_coups, camp] {
            if (f->fin_de_parties->Visible())
                return false;
            if (coup_courant >= demi_coups && tour_ordinateur == 0 && piece_choisie == 0 && trait == camp)
                return false;
            joueur.jouer(f, camp);
            return true;
        });
    }

    // Every recorded half-move is a legal move of the side to move in the entry before it, and
    // the move list holds the record's half-moves.
    void verifier_partie(int camp_depart = 0)
    {
        std::uint8_t sauve[33];
        std::memcpy(sauve, damier, sizeof sauve);
        int camp = camp_depart;
        for (int h = 1; h <= dernier_coup; ++h, camp = 1 - camp) {
            const FichePosition& avant = historique_partie[h - 1];
            const FichePosition& apres = historique_partie[h];
            std::memcpy(damier, avant.damier, sizeof damier);
            damier[0] = hors_damier;
            const int n = compter_coups(static_cast<std::uint8_t>(camp));
            bool trouve = false;
            for (int i = 0; i < n && !trouve; ++i) {
                const Coup& c = listes_coups[1][i];
                if (c.depart != apres.depart || c.arrivee != apres.arrivee)
                    continue;
                std::uint8_t b[33];
                std::memcpy(b, avant.damier, sizeof b);
                const std::uint8_t piece = b[c.depart];
                b[c.depart] = vide;
                for (int k = 0; k < c.nb_prises; ++k)
                    b[c.prises[k]] = vide;
                b[c.arrivee] = promotion(piece, c.arrivee);
                trouve = std::memcmp(b + 1, apres.damier + 1, 32) == 0 && c.nb_prises == apres.nb_prises;
            }
            EXPECT_TRUE(trouve) << "half-move " << h << " " << int(apres.depart) << "-" << int(apres.arrivee)
                                << " is no legal move of " << (camp ? "black" : "white");
            if (!trouve)
                break;
        }
        std::memcpy(damier, sauve, sizeof sauve);

        std::vector<std::string> attendu;
        auto demi = [](int h) {
            const FichePosition& e = historique_partie[h];
            return std::string(noms_cases[e.depart]) + (e.nb_prises ? "x" : "-") + noms_cases[e.arrivee];
        };
        char ligne[64];
        for (int h = 1; h <= dernier_coup; h += 2) {
            if (h + 1 <= dernier_coup)
                std::snprintf(ligne, sizeof ligne, "%2d.%s %s", h / 2 + 1, demi(h).c_str(), demi(h + 1).c_str());
            else
                std::snprintf(ligne, sizeof ligne, "%2d.%s", h / 2 + 1, demi(h).c_str());
            attendu.push_back(ligne);
        }
        std::vector<std::string> liste;
        for (int i = 0; i < f->ListBox1->Items().Count(); ++i)
            liste.push_back(sans_espaces_finales(f->ListBox1->Items()[i]));
        EXPECT_EQ(liste, attendu);
    }

    // The shown board is the record's entry of the shown half-move.
    void verifier_affichage()
    {
        EXPECT_EQ(std::memcmp(damier_affiche + 1, historique_partie[coup_courant].damier + 1, 32), 0)
            << "shown board differs from entry " << int(coup_courant);
    }

    // Both checks above, as most steps of a session end.
    void verifier_partie_et_affichage()
    {
        verifier_partie();
        verifier_affichage();
    }

    // The start of most sessions: the 2D board, the first level, and the player's clicks until
    // demi_coups half-moves are recorded.
    bool debuter_en_2d(int demi_coups)
    {
        choisir_2d();
        menu(f->Niveau01);
        return jouer_jusqua(demi_coups, 0);
    }

    // Entries 0..n hold what the copy held (byte 0 of the board is the record's length in a file).
    static bool memes_entrees(const FichePosition* copie, int n)
    {
        for (int h = 0; h <= n; ++h)
            if (std::memcmp(reinterpret_cast<const char*>(&copie[h]) + 1,
                            reinterpret_cast<const char*>(&historique_partie[h]) + 1, sizeof(FichePosition) - 1) != 0)
                return false;
        return true;
    }

    // The test's time and how far it moves at each pump of the loop.
    static constexpr int pas_ms = 20;
    ManualTicks temps_;
    TForm1* f = nullptr;
    JoueurScripte joueur;
};

TEST_F(Scenario, AGameAgainstTheComputerWithLevelFlipTakeBackAndContinue)
{
    ASSERT_TRUE(debuter_en_2d(8));
    EXPECT_EQ(coup_courant, 8);
    verifier_partie_et_affichage();
    photographier(f, "scenario_partie_8.png");

    // Another level mid-game, and the board turned.
    menu(f->Dbutant1);
    EXPECT_TRUE(f->Dbutant1->Checked());
    menu(f->Inverserdamier1);
    EXPECT_EQ(damier_inverse, 1);
    ASSERT_TRUE(jouer_jusqua(14, 0));
    verifier_partie_et_affichage();
    photographier(f, "scenario_partie_inverse.png");
    menu(f->Inverserdamier1);

    // Two half-moves back with the button, one with the menu and one forward: the shown board is
    // the record's, white to move again after the even count.
    const int avant = coup_courant;
    f->SpeedButton1->Click();
    f->SpeedButton1->Click();
    EXPECT_EQ(coup_courant, avant - 2);
    EXPECT_EQ(trait, 0);
    verifier_affichage();
    menu(f->Reprendrecoups1);
    menu(f->Avancercoups1);
    EXPECT_EQ(coup_courant, avant - 2);
    EXPECT_EQ(trait, 0);
    verifier_affichage();
    photographier(f, "scenario_reprise.png");

    // Playing on from there drops the old continuation; the computer answers as black.
    ASSERT_TRUE(jouer_jusqua(avant + 2, 0));
    EXPECT_EQ(dernier_coup, coup_courant);
    EXPECT_EQ(couleur_ordinateur, 1);
    verifier_partie_et_affichage();
    photographier(f, "scenario_suite.png");

    // To the start and back to the end.
    menu(f->Reveniraudbut1);
    EXPECT_EQ(coup_courant, 0);
    verifier_affichage();
    menu(f->Allerlafin1);
    EXPECT_EQ(coup_courant, dernier_coup);
    EXPECT_EQ(trait, 0);
    verifier_affichage();
    EXPECT_TRUE(boites().empty()) << boites().front();
}

TEST_F(Scenario, TheClockOfTheSideToMoveCounts)
{
    choisir_2d();
    menu(f->Niveau01);
    // White thinks three seconds and a little before the first move.
    const std::int64_t debut = MonotonicMs();
    ASSERT_TRUE(jouer([&] { return MonotonicMs() - debut < 3200; }));
    EXPECT_EQ(f->minblanc->Caption(), "0");
    EXPECT_EQ(f->secblanc->Caption(), "03");
    EXPECT_EQ(f->secnoir->Caption(), "00");
    photographier(f, "scenario_horloge.png");
    ASSERT_TRUE(jouer_jusqua(2, 0));
    // White's time stays in the record of its move; black's clock did not take it.
    EXPECT_EQ(historique_partie[1].temps_blancs, 3);
    EXPECT_LE(historique_partie[2].temps_noirs, 1);
    EXPECT_EQ(f->secblanc->Caption(), "03");
}

TEST_F(Scenario, SaveOpenAndPlayOnAsTheSameSides)
{
    ASSERT_TRUE(debuter_en_2d(6));
    FichePosition copie[taille_historique];
    std::memcpy(copie, historique_partie, sizeof copie);
    const std::vector<std::string> liste_avant = f->ListBox1->Items().Lines();

    const std::string fichier = (dossier_ / "Sauve" / "essai.dam").string();
    sauver(fichier);
    ASSERT_TRUE(fs::exists(fichier));

    // Played on, then the saved game opened again.
    ASSERT_TRUE(jouer_jusqua(10, 0));
    ouvrir(fichier);
    EXPECT_TRUE(boites().empty()) << boites().front();
    EXPECT_EQ(coup_courant, 6);
    EXPECT_EQ(dernier_coup, 6);
    EXPECT_EQ(trait, 0);
    EXPECT_TRUE(memes_entrees(copie, 6));
    verifier_partie_et_affichage();
    EXPECT_EQ(f->ListBox1->Items().Count(), static_cast<int>(liste_avant.size()));
    EXPECT_EQ(f->Nom_blanc->Caption(), "Inconnu");
    EXPECT_EQ(f->Nom_noir->Caption(), "Tavelin");
    EXPECT_TRUE(f->Niveau01->Checked());
    photographier(f, "scenario_ouvert.png");

    // The computer still answers for black.
    ASSERT_TRUE(jouer_jusqua(10, 0));
    EXPECT_EQ(couleur_ordinateur, 1);
    verifier_partie_et_affichage();

    // A game saved two half-moves back opens there, and its end is still reachable.
    menu(f->Reprendrecoups1);
    menu(f->Reprendrecoups1);
    sauver(fichier);
    menu(f->Allerlafin1);
    ouvrir(fichier);
    EXPECT_EQ(coup_courant, 8);
    EXPECT_EQ(dernier_coup, 10);
    EXPECT_EQ(trait, 0);
    verifier_affichage();
    menu(f->Allerlafin1);
    EXPECT_EQ(coup_courant, 10);
    EXPECT_EQ(trait, 0);
    verifier_affichage();
    ASSERT_TRUE(jouer_jusqua(12, 0));
    verifier_partie();
    EXPECT_TRUE(boites().empty()) << boites().front();
}

TEST_F(Scenario, QuitThenTheLastGameComesBack)
{
    choisir_2d();
    menu(f->Niveau02);
    ASSERT_TRUE(jouer_jusqua(6, 0));
    FichePosition copie[taille_historique];
    std::memcpy(copie, historique_partie, sizeof copie);
    std::fflush(nullptr);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        f->Quitter1->Click();
        std::_Exit(3);   // not reached
    }
    int statut = 0;
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0);
    ASSERT_TRUE(fs::exists(dossier_ / "last32.dam"));

    // The program started again: the fresh windows, then the last game brought back.
    essai::detruire_sept_fenetres();
    std::memset(historique_partie, 0, sizeof historique_partie);
    essai::creer_sept_fenetres();
    f = Form1;
    f->Show();
    choisir_2d();
    f->reprendre_derniere_partie();
    EXPECT_TRUE(boites().empty()) << boites().front();
    EXPECT_EQ(coup_courant, 6);
    EXPECT_EQ(dernier_coup, 6);
    EXPECT_TRUE(memes_entrees(copie, 6));
    EXPECT_TRUE(f->Niveau02->Checked());
    verifier_partie_et_affichage();
    photographier(f, "scenario_reprise_last32.png");
    joueur = JoueurScripte{};
    ASSERT_TRUE(jouer_jusqua(8, 0));
    EXPECT_EQ(couleur_ordinateur, 1);
    verifier_partie();
}

TEST_F(Scenario, TwoPlayersAtOneBoard)
{
    choisir_2d();
    menu(f->Humaincontrehumain1);
    EXPECT_EQ(adversaire_ordinateur, 0);
    ASSERT_TRUE(jouer([this] {
        if (f->fin_de_parties->Visible() || coup_courant >= 20)
            return false;
        joueur.jouer(f, trait);
        return true;
    }));
    EXPECT_EQ(coup_courant, 20);
    verifier_partie_et_affichage();
    // A take-back between two people leaves the move to the other person, not to the computer.
    menu(f->Reprendrecoups1);
    ASSERT_TRUE(jouer([this] {
        if (coup_courant >= 21)
            return false;
        joueur.jouer(f, trait);
        return true;
    }, 30));
    verifier_partie();
    photographier(f, "scenario_deux_joueurs.png");
}

TEST_F(Scenario, TheComputerAgainstItselfToTheEnd)
{
    choisir_2d();
    menu(f->Dbutant1);
    menu(f->Ordinateurcontreordinateur1);
    ASSERT_TRUE(jouer([this] { return !f->fin_de_parties->Visible(); }, 280));
    EXPECT_NE(resultat_partie, 3);
    std::cout << "computer against itself: " << int(coup_courant) << " half-moves, " << f->qui_gagne->Caption()
              << "\n";
    verifier_partie_et_affichage();
    photographier(f, "scenario_ordi_ordi.png");
    EXPECT_TRUE(boites().empty()) << boites().front();
}

TEST_F(Scenario, AMultipleCaptureEnteredSquareBySquare)
{
    choisir_2d();
    menu(f->Niveau01);
    f->Dcomposerlesprises1->setChecked(true);
    const auto [depart, premier, fin] = poser_prise_double();

    int etape = 0;
    ASSERT_TRUE(jouer([&] {
        if (clic_en_attente != 0)
            return true;
        switch (etape) {
        case 0: cliquer(depart); break;
        case 1: cliquer(premier); break;
        case 2:
            photographier(f, "scenario_prise_etape.png");
            EXPECT_EQ(coup_courant, 0);
            cliquer(fin);
            break;
        default:
            return !(coup_courant >= 2 && tour_ordinateur == 0);
        }
        ++etape;
        return true;
    }, 60));
    EXPECT_EQ(historique_partie[1].depart, depart);
    EXPECT_EQ(historique_partie[1].arrivee, fin);
    EXPECT_EQ(historique_partie[1].nb_prises, 2);
    EXPECT_EQ(historique_partie[1].damier[case_en(6, 2)], vide);
    EXPECT_EQ(historique_partie[1].damier[case_en(4, 4)], vide);
    EXPECT_EQ(historique_partie[1].damier[case_en(4, 2)], pion_noir);
    verifier_partie_et_affichage();
    photographier(f, "scenario_prise_fin.png");
}

TEST_F(Scenario, TheOpeningEditorsOpenAndCancelMidGame)
{
    ASSERT_TRUE(debuter_en_2d(4));
    const std::vector<std::string> blancs = Form2->Liste_Ouvertures->Items().Lines();
    const std::vector<std::string> noirs = Form3->Liste_Ouvertures->Items().Lines();
    menu(f->Ouverturespourlesblancs1);
    EXPECT_TRUE(Form2->Visible());
    photographier(Form2, "scenario_editeur_blancs.png");
    Form2->BitBtn2->Click();
    EXPECT_FALSE(Form2->Visible());
    menu(f->Ouverturespourlesnoirs1);
    EXPECT_TRUE(Form3->Visible());
    photographier(Form3, "scenario_editeur_noirs.png");
    Form3->BitBtn2->Click();
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(Form2->Liste_Ouvertures->Items().Lines(), blancs);
    EXPECT_EQ(Form3->Liste_Ouvertures->Items().Lines(), noirs);
    EXPECT_TRUE(f->ListBox1->Visible());
    photographier(f, "scenario_apres_editeurs.png");
    ASSERT_TRUE(jouer_jusqua(6, 0));
    verifier_partie_et_affichage();
    EXPECT_TRUE(boites().empty()) << boites().front();
}

// Thinking on the player's time between two people, stopped by opening a saved game: the people
// play on from the opened position, not from the one the search started on.
TEST_F(Scenario, OpeningAGameWhileThinkingOnThePlayersTimeBetweenTwoPeople)
{
    ASSERT_TRUE(debuter_en_2d(4));
    const std::string fichier = (dossier_ / "Sauve" / "deux.dam").string();
    sauver(fichier);
    ASSERT_TRUE(jouer_jusqua(6, 0));

    // After the computer's move, a second person takes over black.
    menu(f->Humaincontrehumain1);
    menu(f->Niveau05);
    f->Rflexionsurtempsadverse1->setChecked(true);
    HoteRelais relais(hote());
    installer_hote(&relais);
    JoueurPrudent prudent;
    int phase = 0;
    std::int64_t debut = 0;
    ASSERT_TRUE(jouer([&] {
        if (phase == 0) {
            if (reflexion_continue == 1 && debut == 0)
                debut = MonotonicMs();
            if (debut != 0 && MonotonicMs() - debut > 300) {
                ScriptDialogues::PushFile(fichier);
                f->Ouvrir1->Click();
                phase = 1;
            }
            return true;
        }
        if (coup_courant >= 6)
            return false;
        prudent.jouer(f, trait, relais);
        return true;
    }, 60)) << "phase " << phase << ", half-move " << int(coup_courant) << " of " << dernier_coup
             << ", clicks " << prudent.clics;
    installer_hote(nullptr);
    installer_hote_fenetre();
    EXPECT_EQ(dernier_coup, 6);
    verifier_partie_et_affichage();
    EXPECT_TRUE(boites().empty()) << boites().front();
}

// The navigation buttons stay live while the computer searches: going back a half-move then
// stops the search, nothing is played on the position shown, and the game goes on from there.
TEST_F(Scenario, TakingBackDuringTheComputersSearch)
{
    ASSERT_TRUE(debuter_en_2d(4));
    menu(f->Niveau07);
    int phase = 0;
    std::int64_t debut = 0;
    ASSERT_TRUE(jouer([&] {
        if (phase == 0) {
            joueur.jouer(f, 0);
            if (coup_courant == 5 && tour_ordinateur != 0) {
                phase = 1;
                debut = MonotonicMs();
            }
            return true;
        }
        if (phase == 1) {
            if (MonotonicMs() - debut > 300) {
                EXPECT_EQ(coup_courant, 5);
                f->SpeedButton1->Click();
                phase = 2;
            }
            return true;
        }
        return !(tour_ordinateur == 0 && piece_choisie == 0 && MonotonicMs() - debut > 1500);
    }, 60));
    EXPECT_EQ(coup_courant, 4);
    EXPECT_EQ(trait, 0);
    verifier_affichage();
    menu(f->Niveau01);
    joueur = JoueurScripte{};
    ASSERT_TRUE(jouer_jusqua(8, 0));
    EXPECT_EQ(couleur_ordinateur, 1);
    verifier_partie_et_affichage();
    EXPECT_TRUE(boites().empty()) << boites().front();
}

// A double-click into the move list, the level changed and "Joue" pressed during the computer's
// search, the clocks set to zero: the game goes on from the position shown each time.
TEST_F(Scenario, ListDoubleClickLevelDuringSearchPauseAndClocksToZero)
{
    ASSERT_TRUE(debuter_en_2d(10));
    f->ListBox1->setItemIndex(2);
    TComponent::Fire(f->ListBox1->OnDblClick);
    EXPECT_EQ(coup_courant, 4);
    EXPECT_EQ(trait, 0);
    verifier_affichage();
    ASSERT_TRUE(jouer_jusqua(6, 0));
    EXPECT_EQ(dernier_coup, 6);
    EXPECT_EQ(f->ListBox1->Items().Count(), 3);
    verifier_partie();

    // The longest level chosen after the player's move, then a lower one and "Joue" while the
    // computer searches: it plays at once.
    menu(f->Niveau07);
    int phase = 0;
    std::int64_t debut = 0;
    ASSERT_TRUE(jouer([&] {
        switch (phase) {
        case 0:
            joueur.jouer(f, 0);
            if (coup_courant == 7 && tour_ordinateur != 0) {
                phase = 1;
                debut = MonotonicMs();
            }
            return true;
        case 1:
            if (MonotonicMs() - debut > 300) {
                menu(f->Niveau02);
                phase = 2;
            }
            return true;
        case 2:
            if (MonotonicMs() - debut > 600) {
                f->Joue->Click();
                phase = 3;
            }
            return true;
        default:
            return !(coup_courant == 8 && tour_ordinateur == 0);
        }
    }, 30));
    EXPECT_LT(MonotonicMs() - debut, 5000);
    EXPECT_TRUE(f->Niveau02->Checked());
    verifier_partie_et_affichage();

    menu(f->Horlogeszro1);
    ASSERT_TRUE(jouer_jusqua(12, 0));
    verifier_partie_et_affichage();
    photographier(f, "scenario_liste_niveau.png");
    EXPECT_TRUE(boites().empty()) << boites().front();
}

TEST_F(Scenario, TheDrawOfferReadsAsTheGameWritesIt)
{
    EXPECT_EQ(Form1->Label13->Caption(), "Tavelines propose match nul");
    EXPECT_EQ(Form1->Label14->Caption(), "Appuyez sur OK pour accepter");
}

// The options as the program starts with them (thinking on the player's time among them) and the
// lowest timed level: each click of the player stops the background search.
TEST_F(Scenario, AGameWithTheStartOptions)
{
    photographier(f, "scenario_intro.png");
    f->SpeedButton6->Click();
    ASSERT_EQ(f->Intro, nullptr);
    HoteRelais relais(hote());
    installer_hote(&relais);
    const bool reflexion = f->Rflexionsurtempsadverse1->Checked();
    menu(f->Niveau01);
    JoueurPrudent prudent;
    int clics_pendant_recherche = 0;
    const bool fini = jouer([&] {
        if (f->fin_de_parties->Visible() || (coup_courant >= 12 && tour_ordinateur == 0 && piece_choisie == 0))
            return false;
        if (prudent.jouer(f, 0, relais) && relais.dans_recherche != 0)
            ++clics_pendant_recherche;
        return true;
    }, 60);
    installer_hote(nullptr);
    installer_hote_fenetre();
    ASSERT_TRUE(fini) << "half-move " << int(coup_courant) << ", computer's turn " << int(tour_ordinateur)
                      << ", picked " << piece_choisie << ", clicks " << prudent.clics;
    std::cout << "thinking on the player's time " << (reflexion ? "on" : "off") << ", "
              << clics_pendant_recherche << " clicks into a search\n";
    verifier_partie_et_affichage();
    photographier(f, "scenario_options_depart.png");
    EXPECT_TRUE(boites().empty()) << boites().front();
}

// A game opened after thinking a while: the opened game's clocks go on from their saved totals,
// not with the seconds spent before the opening.
TEST_F(Scenario, OpeningAGameAfterThinkingKeepsItsClocks)
{
    ASSERT_TRUE(debuter_en_2d(4));
    const std::string fichier = (dossier_ / "Sauve" / "horloges.dam").string();
    sauver(fichier);
    const std::int32_t blancs_sauves = historique_partie[4].temps_blancs;

    std::int64_t debut = MonotonicMs();
    ASSERT_TRUE(jouer([&] { return MonotonicMs() - debut < 4200; }));
    ASSERT_GE(std::stoi(f->secblanc->Caption()), blancs_sauves + 3);
    ouvrir(fichier);
    debut = MonotonicMs();
    ASSERT_TRUE(jouer([&] { return MonotonicMs() - debut < 1500; }));
    EXPECT_LE(std::stoi(f->secblanc->Caption()), blancs_sauves + 2) << "saved " << blancs_sauves;
    EXPECT_EQ(f->minblanc->Caption(), "0");
}

// The computer's clock takes the time of its searches and keeps it from move to move; the
// player's clock keeps the player's, who thinks two and a half seconds before each move. Each
// half-move adds to its side's clock the time it took, to the second the clocks count in (the
// computer's move display is not its thinking time).
TEST_F(Scenario, BothClocksAddUpOverTheGame)
{
    choisir_2d();
    menu(f->Niveau03);
    constexpr int reflexion_ms = 2500, affichage_ms = 300;
    std::vector<std::int64_t> sur_le_damier{MonotonicMs()};   // when each half-move was seen played
    ASSERT_TRUE(jouer([&] {
        while (static_cast<int>(sur_le_damier.size()) <= coup_courant)
            sur_le_damier.push_back(MonotonicMs());
        if (f->fin_de_parties->Visible())
            return false;
        if (coup_courant >= 8 && tour_ordinateur == 0 && piece_choisie == 0)
            return false;
        if (tour_ordinateur == 0 && trait == 0 && MonotonicMs() - sur_le_damier.back() >= reflexion_ms)
            joueur.jouer(f, 0);
        return true;
    }));
    ASSERT_EQ(dernier_coup, 8);
    ASSERT_EQ(static_cast<int>(sur_le_damier.size()), 9);
    for (int h = 1; h <= dernier_coup; ++h) {
        SCOPED_TRACE(h);
        const FichePosition& avant = historique_partie[h - 1];
        const FichePosition& apres = historique_partie[h];
        const bool blancs = h % 2 == 1;
        const std::int32_t ajout = blancs ? apres.temps_blancs - avant.temps_blancs : apres.temps_noirs - avant.temps_noirs;
        EXPECT_EQ(blancs ? apres.temps_noirs - avant.temps_noirs : apres.temps_blancs - avant.temps_blancs, 0);
        const double duree = (sur_le_damier[h] - sur_le_damier[h - 1]) / 1000.0;
        EXPECT_LE(ajout, duree + 1);
        EXPECT_GE(ajout, duree - (blancs ? 0 : affichage_ms / 1000.0) - 1);
        if (blancs) {
            EXPECT_GE(ajout, 2);
        }
    }
    const FichePosition& e = historique_partie[dernier_coup];
    std::cout << "8 half-moves in " << (sur_le_damier.back() - sur_le_damier.front()) / 1000.0 << " s: white "
              << e.temps_blancs << " s, black " << e.temps_noirs << " s; shown " << f->minnoir->Caption() << ":"
              << f->secnoir->Caption() << "\n";
    EXPECT_EQ(std::stoi(f->minnoir->Caption()) * 60 + std::stoi(f->secnoir->Caption()), e.temps_noirs);
    photographier(f, "scenario_horloges_partie.png");
}

// The menus and the navigation buttons are live while the computer shows its move: a take-back,
// opening a game or saving one then leaves a record of legal moves and no doubled piece.
TEST_F(Scenario, CommandsDuringTheComputersMoveDisplay)
{
    choisir_2d();
    HoteRelais relais(hote());
    installer_hote(&relais);
    menu(f->Niveau01);
    ASSERT_TRUE(jouer_jusqua(4, 0));
    const std::string fichier = (dossier_ / "Sauve" / "affichage.dam").string();
    sauver(fichier);

    struct Cas {
        const char* nom;
        std::function<void()> commande;
        int trait_ensuite;   // the side the player moves next, -1 for either
    };
    const Cas cas[] = {
        {"take-back button", [this] { f->SpeedButton1->Click(); }, -1},
        {"open", [&] { ouvrir(fichier); }, 0},
        {"save", [&] { sauver(fichier); }, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        bool fait = false;
        std::int64_t apres = 0;
        const int depart = coup_courant;
        ASSERT_TRUE(jouer([&] {
            if (!fait) {
                if (tour_ordinateur != 0 && relais.dans_recherche == 0 &&
                    std::memcmp(damier + 1, damier_affiche + 1, 32) != 0) {
                    c.commande();
                    fait = true;
                    apres = MonotonicMs();
                } else if (coup_courant < depart + 2) {
                    joueur.jouer(f, 0);
                }
                return true;
            }
            return !(tour_ordinateur == 0 && MonotonicMs() - apres > 1500);
        }, 60)) << "done " << fait << ", half-move " << int(coup_courant) << " from " << depart << ", computer's turn "
                << int(tour_ordinateur) << ", trait " << int(trait);
        EXPECT_TRUE(fait);
        EXPECT_EQ(tour_ordinateur, 0);
        if (c.trait_ensuite >= 0) {
            EXPECT_EQ(trait, c.trait_ensuite);
            EXPECT_EQ(coup_courant, 4);
        }
        verifier_partie_et_affichage();
        int pieces = 0;
        for (int sq = 1; sq <= 32; ++sq)
            pieces += damier_affiche[sq] != vide;
        int avant = 0;
        for (int sq = 1; sq <= 32; ++sq)
            avant += historique_partie[coup_courant > 0 ? coup_courant - 1 : 0].damier[sq] != vide;
        EXPECT_LE(pieces, avant);
        joueur = JoueurScripte{};
        const int camp = trait;
        ASSERT_TRUE(jouer_jusqua(coup_courant + 2, camp));
        EXPECT_EQ(couleur_ordinateur, 1 - camp);
        verifier_partie_et_affichage();
    }
    installer_hote(nullptr);
    installer_hote_fenetre();
}

// A game opened while the player's multiple capture is shown step by step: the capture belongs to
// the position that is gone and is not played into the game opened.
TEST_F(Scenario, OpeningAGameDuringThePlayersCaptureDisplay)
{
    ASSERT_TRUE(debuter_en_2d(2));
    const std::string fichier = (dossier_ / "Sauve" / "prise.dam").string();
    sauver(fichier);

    f->Dcomposerlesprises1->setChecked(true);
    const auto [depart, premier, fin] = poser_prise_double();
    f->ListBox1->Clear();

    int etape = 0;
    std::int64_t ouvert = 0;
    ASSERT_TRUE(jouer([&] {
        if (clic_en_attente != 0)
            return true;
        switch (etape) {
        case 0: cliquer(depart); break;
        case 1: cliquer(premier); break;
        case 2:
            cliquer(fin);
            break;
        case 3:
            // The capture is on display: the piece has left its square on the working board.
            if (damier[depart] != vide || damier_affiche[depart] == vide)
                return true;
            ouvrir(fichier);
            ouvert = MonotonicMs();
            break;
        default:
            return !(tour_ordinateur == 0 && MonotonicMs() - ouvert > 1500);
        }
        ++etape;
        return true;
    }, 60));
    EXPECT_EQ(coup_courant, 2);
    EXPECT_EQ(dernier_coup, 2);
    EXPECT_EQ(trait, 0);
    verifier_partie_et_affichage();
    joueur = JoueurScripte{};
    f->Dcomposerlesprises1->setChecked(false);
    ASSERT_TRUE(jouer_jusqua(4, 0));
    verifier_partie_et_affichage();
}

// Two people, then the computer against itself, then that switched off and "Humain contre humain"
// picked again: the mark and the game agree at each step, and the game never sticks.
TEST_F(Scenario, SwitchingBetweenTheGameModes)
{
    choisir_2d();
    menu(f->Niveau01);
    menu(f->Humaincontrehumain1);
    menu(f->Ordinateurcontreordinateur1);
    EXPECT_FALSE(f->Humaincontrehumain1->Checked());
    ASSERT_TRUE(jouer([] { return coup_courant < 2; }, 30));
    menu(f->Ordinateurcontreordinateur1);
    // Against the computer now: it answers the player's move.
    // The person takes the side to move once the computer has finished a move it had begun.
    int camp = -1;
    int depart_joueur = 0;
    ASSERT_TRUE(jouer([&] {
        if (camp < 0 && tour_ordinateur == 0) {
            camp = trait;
            depart_joueur = coup_courant;
        }
        if (camp < 0)
            return true;
        if (coup_courant >= depart_joueur + 2 && tour_ordinateur == 0 && piece_choisie == 0)
            return false;
        joueur.jouer(f, camp);
        return true;
    }, 30)) << "half-move " << int(coup_courant) << ", computer's turn " << int(tour_ordinateur) << ", camp " << camp
             << ", picked " << piece_choisie << ", clicks " << joueur.clics << ", opponent " << int(adversaire_ordinateur)
             << ", waiting " << clic_en_attente << ", ordi-ordi " << f->Ordinateurcontreordinateur1->Checked();
    EXPECT_EQ(couleur_ordinateur, 1 - camp);
    // Two people again: each side moved by a person.
    menu(f->Humaincontrehumain1);
    EXPECT_TRUE(f->Humaincontrehumain1->Checked());
    const int depart = coup_courant;
    joueur = JoueurScripte{};
    ASSERT_TRUE(jouer([&] {
        if (coup_courant >= depart + 2)
            return false;
        joueur.jouer(f, trait);
        return true;
    }, 30)) << "half-move " << int(coup_courant) << ", computer's turn " << int(tour_ordinateur);
    verifier_partie_et_affichage();
}

// The text an ended game shows for the result against the computer on black.
const char* texte_de_fin(int resultat)
{
    switch (resultat) {
    case 0: return "Désolé, TAVELIN a gagné";
    case 1: return "Match nul !";
    default: return "Bravo, vous avez gagné";
    }
}

// The result as the text export's header writes it.
const char* score_texte(int resultat)
{
    switch (resultat) {
    case 0: return "  0-2";
    case 1: return "  1-1";
    default: return "  2-0";
    }
}

TEST_F(Scenario, AWholeGameByClicksEndsSavesOpensPrintsAndExportsAsPlayed)
{
    choisir_2d();
    menu(f->Dbutant1);
    ASSERT_TRUE(jouer([&] {
        if (f->fin_de_parties->Visible())
            return false;
        joueur.jouer(f, 0);
        if (coup_courant == 10 && piece_choisie == 0)
            photographier(f, "qa_02_milieu.png");
        return true;
    }, 250));
    photographier(f, "qa_03_fin.png");
    ASSERT_NE(resultat_partie, 3);
    verifier_partie_et_affichage();
    EXPECT_EQ(f->qui_gagne->Caption(), texte_de_fin(resultat_partie));
    // A win leaves the losing side without a move on the board shown.
    if (resultat_partie != 1) {
        std::memcpy(damier, damier_affiche, sizeof damier);
        damier[0] = hors_damier;
        EXPECT_EQ(compter_coups(resultat_partie == 0 ? 0 : 1), 0);
    }
    const int demi_coups = dernier_coup;
    const int resultat = resultat_partie;
    std::vector<std::string> liste = f->ListBox1->Items().Lines();
    f->fin_de_parties->setVisible(false);

    // Printed into a PDF and written as text: the header carries the result, the text every
    // complete move of the list.
    const fs::path pdf = dossier_ / "parcours.pdf";
    ScriptDialogues::PushPrint(pdf.string());
    menu(f->Imprimer1);
    EXPECT_TRUE(fs::exists(pdf) && fs::file_size(pdf) > 0);
    const fs::path texte = dossier_ / "parcours.txt";
    ScriptDialogues::PushFile(texte.string());
    menu(f->Crerunfichiertexte1);
    const std::string ecrit = lire(texte);
    EXPECT_EQ(ecrit.substr(0, ecrit.find("\r\n")), std::string("Inconnu-Tavelin") + score_texte(resultat));
    for (int i = 0; i < demi_coups / 2; ++i)
        EXPECT_NE(ecrit.find(liste[i]), std::string::npos) << liste[i];

    // Saved, a new game started, then the saved one opened: the same moves, shown at the end.
    const std::string fichier = (dossier_ / "Sauve" / "parcours.dam").string();
    ScriptDialogues::PushFile(fichier);
    menu(f->Sauver1);
    menu(f->Nouveau2);
    f->BitBtn15->Click();
    ASSERT_EQ(dernier_coup, 0);
    ScriptDialogues::PushFile(fichier);
    menu(f->Ouvrir1);
    EXPECT_EQ(dernier_coup, demi_coups);
    EXPECT_EQ(coup_courant, demi_coups);
    // A game that filled the record gives the last entry's squares to the settings in its file.
    std::vector<std::string> ouverte = f->ListBox1->Items().Lines();
    if (demi_coups > 252 && !ouverte.empty()) {
        ouverte.pop_back();
        liste.pop_back();
    }
    EXPECT_EQ(ouverte, liste);
    photographier(f, "qa_04_ouvert.png");

    // Three half-moves back and forward again: the board and counts of the end come back.
    std::uint8_t fin_montree[33];
    std::memcpy(fin_montree, damier_affiche, sizeof fin_montree);
    const std::string pions_blancs = f->Nbpionsblancs->Caption(), pions_noirs = f->Nbpionsnoirs->Caption();
    for (int k = 0; k < 3; ++k)
        f->SpeedButton1->Click();
    EXPECT_EQ(coup_courant, demi_coups - 3);
    photographier(f, "qa_05_recule.png");
    for (int k = 0; k < 3; ++k)
        f->SpeedButton2->Click();
    EXPECT_EQ(std::memcmp(fin_montree + 1, damier_affiche + 1, 32), 0);
    EXPECT_EQ(f->Nbpionsblancs->Caption(), pions_blancs);
    EXPECT_EQ(f->Nbpionsnoirs->Caption(), pions_noirs);

    // The languages go round and back to French.
    for (TMenuItem* l : {f->English1, f->Nederlands1, f->Portugues1, f->Espanol1, f->Italiano1}) {
        menu(l);
        photographier(f, "qa_06_langue_" + l->Name() + ".png");
    }
    menu(f->Franais1);
    EXPECT_EQ(f->Fichier1->Caption(), "Fichier");
    EXPECT_TRUE(boites().empty()) << boites().front();
}

} // namespace
} // namespace essai
