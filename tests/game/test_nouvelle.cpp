// The new-game dialog: what each tab's OK sets (flags, check marks, names, clocks, who moves), its
// refusals, the players' roster lines and ratings of a rated match, and a rated match played to
// its end by clicks, whose new ratings reach "points.dat".
#include "support_clic.h"

namespace essai {
namespace {

class NouvellePartie : public Partie {
protected:
    void SetUp() override
    {
        Partie::SetUp();
        ecrire_octets(dossier_programme() / fichier_joueurs, "Tavelin\r\nAnne\r\nBruno\r\nInconnu\r\n");
        // The leading space in " 1600" is deliberate: the rating lists must show the line as it
        // stands, while a match must still read the number 1600 from it.
        ecrire_octets(dossier_programme() / fichier_points, "2050\r\n 1600\r\n1900\r\n1750\r\n");
        joueur_blancs = joueur_noirs = 0;
        f->Dbutant1Click();
    }

    // The dialog opened with the clocks running and a game under way, as a player finds it.
    void ouvrir()
    {
        // Nonzero clocks make the later checks mean something: zeros prove that a game started,
        // and 75 still standing proves that the dialog was cancelled or refused.
        temps_blancs = 75;
        temps_noirs = 130;
        f->ListBox1->Items().Add(" 1. 22-18");
        f->Panel13->setVisible(true);
        mode_saisie = 1;
        f->Nouveau2->Click();
    }

    // Ends the game loop once the computer, playing white, has made its opening move. The callback
    // keeps running while no move is recorded or the computer still has the turn, then quits the
    // loop and returns false to be dropped. Register it before pressing OK, because the move is
    // already played when that click returns.
    void attendre_premier_coup()
    {
        repeter([] {
            if (coup_courant == 0 || tour_ordinateur != 0)
                return true;
            quitter_boucle_de_jeu();
            return false;
        });
    }

    // The names come back in the order of this list, so expected vectors must keep the same order.
    std::vector<std::string> coches_partie()
    {
        return coches({f->Humaincontrehumain1, f->Ordinateurcontreordinateur1, f->Arretrflexionparclicsouris1});
    }

    void verifier_debut_partie()
    {
        EXPECT_FALSE(f->Nouvelle_partie->Visible());
        EXPECT_EQ(temps_blancs, 0);
        EXPECT_EQ(temps_noirs, 0);
        EXPECT_EQ(f->minblanc->Caption(), "0");
        EXPECT_EQ(f->secnoir->Caption(), "00");
    }

    // The same two names must agree in the buffers, the captions, the clock labels and the first
    // history entry; the record is checked for white only.
    void noms_montres(const char* blancs, const char* noirs)
    {
        EXPECT_STREQ(nom_blancs, blancs);
        EXPECT_STREQ(nom_noirs, noirs);
        EXPECT_EQ(f->Nom_blanc->Caption(), blancs);
        EXPECT_EQ(f->Nom_noir->Caption(), noirs);
        EXPECT_EQ(f->B3D->Caption(), std::string(blancs) + " : ");
        EXPECT_EQ(f->N3D->Caption(), std::string(noirs) + " : ");
        EXPECT_STREQ(historique_partie[0].nom_blancs, blancs);
    }
};

TEST_F(NouvellePartie, OpeningStopsTheSearchAndLoadsTheRoster)
{
    arret = 0;
    resultat_partie = 2;
    // A leftover line with a selection shows that opening replaces the list's content and clears
    // the selection, rather than adding to it.
    f->ListBox9->Items().Add("reste");
    f->ListBox9->setItemIndex(0);
    ouvrir();
    EXPECT_EQ(arret, 1);
    EXPECT_EQ(resultat_partie, 3);
    EXPECT_TRUE(f->Nouvelle_partie->Visible());
    EXPECT_EQ(mode_saisie, 0);
    for (TListBox* l : {f->ListBox8, f->ListBox9, f->ListBox10, f->ListBox11}) {
        EXPECT_EQ(l->Items().Text(), "Tavelin\r\nAnne\r\nBruno\r\nInconnu\r\n");
        EXPECT_EQ(l->ItemIndex(), -1);
    }
    for (TListBox* l : {f->ListBox12, f->ListBox13, f->ListBox14})
        EXPECT_EQ(l->Items().Text(), "2050\r\n 1600\r\n1900\r\n1750\r\n");
    EXPECT_FALSE(f->Panel13->Visible());
    EXPECT_EQ(f->ListBox1->Count(), 0);

    // A click on a list puts its line into the tab's name.
    const std::pair<TListBox*, TEdit*> listes[] = {
        {f->ListBox8, f->Joueur0}, {f->ListBox9, f->Joueur1}, {f->ListBox10, f->Joueur2}, {f->ListBox11, f->Joueur3}};
    for (auto [liste, nom] : listes) {
        liste->setItemIndex(2);
        liste->Click();
        EXPECT_EQ(nom->Text(), "Bruno") << liste->Name();
    }
}

TEST_F(NouvellePartie, CancelKeepsTheGameButNotItsMoveList)
{
    for (TBitBtn* annuler : {f->Annule_nouveau, f->BitBtn18, f->BitBtn19}) {
        ouvrir();
        annuler->Click();
        EXPECT_FALSE(f->Nouvelle_partie->Visible()) << annuler->Name();
        // The clocks keep their values, but the move list was already emptied on opening and
        // cancelling does not bring it back; the search also stays stopped.
        EXPECT_EQ(temps_blancs, 75);
        EXPECT_EQ(f->ListBox1->Count(), 0);
        EXPECT_EQ(arret, 1);
    }
}

TEST_F(NouvellePartie, TrainingWithTheComputerOnBlackLetsThePersonMoveFirst)
{
    couleur_ordinateur = 0;   // the previous game's computer played white
    // Both check marks start opposite to what training needs, so the expected result can only come
    // from the OK.
    f->Ordinateurcontreordinateur1->setChecked(true);
    f->Arretrflexionparclicsouris1->setChecked(false);
    ouvrir();
    f->Joueur0->setText("Anne");
    f->BitBtn15->Click();
    verifier_debut_partie();
    EXPECT_EQ(adversaire_ordinateur, 1);
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(couleur_ordinateur, 1);
    EXPECT_EQ(coches_partie(), std::vector<std::string>{"Arretrflexionparclicsouris1"});
    noms_montres("Anne", "Tavelin");
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(tour_ordinateur, 0);
    EXPECT_EQ(damier_inverse, 0);
    // With the board not turned, the engine's board and the one shown must be identical byte for
    // byte.
    EXPECT_EQ(std::memcmp(damier, damier_affiche, sizeof damier), 0);
    EXPECT_EQ(damier_affiche[22], pion_blanc);
}

TEST_F(NouvellePartie, TrainingAsQuarnelMakesTheComputerPlayBothSides)
{
    // The name must match exactly, including case. The exact name comes first, so the two others
    // also show that the next ordinary start clears the check mark.
    for (const char* nom : {"Quarnel", "quarnel", "Quarnel2"}) {
        ouvrir();
        f->Joueur0->setText(nom);
        f->BitBtn15Click();
        EXPECT_EQ(f->Ordinateurcontreordinateur1->Checked(), std::string(nom) == "Quarnel") << nom;
    }
}

TEST_F(NouvellePartie, TrainingWithTheComputerOnWhiteTurnsTheBoardAndTheComputerMoves)
{
    ouvrir();
    f->Tavelines_blanc->setChecked(true);
    f->Joueur0->setText("Bruno");
    attendre_premier_coup();
    f->BitBtn15Click();
    verifier_debut_partie();
    EXPECT_EQ(damier_inverse, 1);
    EXPECT_EQ(couleur_ordinateur, 0);
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(trait, 1);   // the person, on black, is to move
    EXPECT_EQ(lignes_coups().size(), 1u);
    noms_montres("Tavelin", "Bruno");
    EXPECT_EQ(mode_partie, 0);
}

TEST_F(NouvellePartie, AMatchNeedsAName)
{
    ouvrir();
    f->Joueur1->setText("");
    f->BitBtn16Click();
    EXPECT_TRUE(f->Nouvelle_partie->Visible());
    EXPECT_EQ(temps_blancs, 75);
}

TEST_F(NouvellePartie, AMatchTakesTheSelectedLineAndTheRatings)
{
    ouvrir();
    f->ListBox9->setItemIndex(1);
    f->ListBox9Click();
    f->BitBtn16->Click();
    verifier_debut_partie();
    EXPECT_EQ(mode_partie, 1);
    EXPECT_EQ(adversaire_ordinateur, 1);
    EXPECT_TRUE(coches_partie().empty());
    EXPECT_FALSE(f->Arretrflexionparclicsouris1->Enabled());
    noms_montres("Anne", "Tavelin");
    EXPECT_EQ(joueur_blancs, 1);
    EXPECT_EQ(joueur_noirs, 0);
    EXPECT_EQ(points_blancs, 1600);
    EXPECT_EQ(points_noirs, 2050);
    EXPECT_EQ(tour_ordinateur, 0);

    // Rated below 1800, the person has twice the time limit.
    temps_limite = 100;
    // With a limit of 100 the doubled limit is 200, yet the game is lost only above 205: 205
    // passes and 206 ends it.
    trait = 1;   // checked on the computer's turn
    temps_blancs = 205;
    controle_temps(f);
    EXPECT_FALSE(f->fin_de_parties->Visible());
    temps_blancs = 206;
    controle_temps(f);
    EXPECT_EQ(f->qui_gagne->Caption(), "Temps dépassé, gain TAVELIN");
}

// The person's line: the selected one, else the previous match's, and the ratings read there.
TEST_F(NouvellePartie, AMatchFindsThePersonsLineAndRatings)
{
    // The "avant" fields are the previous match's roster lines, choisi is the selected line (-1
    // for none), and the rest is expected after OK. In the two points columns, 2050 stands for the
    // computer's rating, whatever it is in that case.
    struct Cas {
        const char* quoi;
        std::int32_t blancs_avant, noirs_avant;
        bool ordinateur_blanc;
        int choisi;
        const char* nom;
        std::int32_t blancs, noirs, points_b, points_n;
    };
    const Cas cas[] = {
        {"first match", 0, 0, false, -1, "Anne", 0, 0, 2050, 2050},
        {"same colour again", 2, 0, false, -1, "Bruno", 2, 0, 1900, 2050},
        {"colours changed", 2, 0, true, -1, "Bruno", 0, 2, 2050, 1900},
        {"the computer's line chosen", 0, 1, false, 0, "Tavelin", 1, 0, 1600, 2050},
        {"Inconnu", 0, 0, false, 3, "Inconnu", 3, 0, 1500, 2050},
        {"a line deleted since", 9, 0, false, -1, "Anne", -1, 0, 1500, 2050},
        {"the ratings reset", 0, 0, false, 2, "Bruno", 2, 0, 1900, 2050},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Rewritten for every case so that a reset cannot carry over. 2231 differs from the reset
        // value 2050, which shows whether the rating was really read from the file.
        ecrire_octets(dossier_programme() / fichier_points, "2231\r\n 1600\r\n1900\r\n1750\r\n");
        joueur_blancs = c.blancs_avant;
        joueur_noirs = c.noirs_avant;
        ouvrir();
        if (std::string(c.quoi) == "the ratings reset")
            f->RamenerTavClick();
        (c.ordinateur_blanc ? f->Tavelines_blanc1 : f->Tavelines_noir1)->setChecked(true);
        // The selection is set without a click, so the name is not copied from the line and each
        // case can combine them freely.
        f->ListBox9->setItemIndex(c.choisi);
        f->Joueur1->setText(c.nom);
        // Only a computer on white moves unprompted; with the person on white no first move would
        // come and the callback would never finish.
        if (c.ordinateur_blanc)
            attendre_premier_coup();
        f->BitBtn16Click();
        EXPECT_EQ(joueur_blancs, c.blancs);
        EXPECT_EQ(joueur_noirs, c.noirs);
        const std::int32_t ordinateur = std::string(c.quoi) == "the ratings reset" ? 2050 : 2231;
        EXPECT_EQ(points_blancs, c.points_b == 2050 ? ordinateur : c.points_b);
        EXPECT_EQ(points_noirs, c.points_n == 2050 ? ordinateur : c.points_n);
        EXPECT_EQ(damier_inverse, c.ordinateur_blanc ? 1 : 0);
        EXPECT_EQ(couleur_ordinateur, c.ordinateur_blanc ? 0 : 1);
    }
}

TEST_F(NouvellePartie, AMatchAsQuarnelIsAnUnratedGameOfTheComputerAgainstItself)
{
    ouvrir();
    f->Joueur1->setText("Quarnel");
    f->BitBtn16Click();
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(coches_partie(), (std::vector<std::string>{"Ordinateurcontreordinateur1", "Arretrflexionparclicsouris1"}));
}

TEST_F(NouvellePartie, TwoPersonsNeedTwoDifferentNamesOffTheComputersLine)
{
    struct Cas { const char* blancs; const char* noirs; int ligne_b, ligne_n; bool accepte; };
    const Cas cas[] = {
        {"", "Bruno", -1, -1, false},   {"Anne", "", -1, -1, false}, {"Anne", "Anne", -1, -1, false},
        {"Anne", "Bruno", 0, -1, false}, {"Anne", "Bruno", -1, 0, false}, {"Anne", "Bruno", 1, 2, true},
        {"Anne", "Bruno", -1, -1, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.blancs) + "/" + c.noirs + " " + std::to_string(c.ligne_b) + "," + std::to_string(c.ligne_n));
        ouvrir();
        f->Joueur2->setText(c.blancs);
        f->Joueur3->setText(c.noirs);
        f->ListBox10->setItemIndex(c.ligne_b);
        f->ListBox11->setItemIndex(c.ligne_n);
        f->BitBtn17->Click();
        EXPECT_EQ(f->Nouvelle_partie->Visible(), !c.accepte);
        if (!c.accepte) {
            EXPECT_EQ(temps_blancs, 75);
            continue;
        }
        verifier_debut_partie();
        EXPECT_EQ(adversaire_ordinateur, 0);
        EXPECT_EQ(mode_partie, 0);
        EXPECT_EQ(coches_partie(), (std::vector<std::string>{"Humaincontrehumain1", "Arretrflexionparclicsouris1"}));
        noms_montres("Anne", "Bruno");
        EXPECT_EQ(trait, 0);
        EXPECT_EQ(tour_ordinateur, 0);
    }
}

// Anne (1600) takes white against the computer (2050) from the match tab and plays her first
// legal move each turn by clicks until the game ends; both new ratings follow the rule and only
// "points.dat" changes on disk.
TEST_F(NouvellePartie, ARatedMatchPlayedToItsEndWritesBothNewRatings)
{
    const std::string noms_avant = lire(dossier_programme() / fichier_joueurs);
    ouvrir();
    f->ListBox9->setItemIndex(1);
    f->ListBox9Click();
    f->BitBtn16Click();
    ASSERT_EQ(mode_partie, 1);
    // Set after the OK, with the match already started, so that neither clock can decide the
    // result.
    temps_limite = 100000;   // the match is decided on the board
    JoueurScripte anne;
    // The callback captures locals by reference, which holds because boucle_de_jeu() runs inside
    // this test and returns once the callback quits it.
    repeter([&] {
        if (f->fin_de_parties->Visible()) {
            quitter_boucle_de_jeu();
            return false;
        }
        anne.jouer(f, 0);
        return true;
    });
    boucle_de_jeu(f);

    ASSERT_TRUE(f->fin_de_parties->Visible());
    EXPECT_EQ(mode_partie, 5);
    // 3 is the value set when the dialog opens, meaning no result yet, so it must be ruled out
    // before the ratings are computed from it.
    ASSERT_NE(resultat_partie, 3);
    const NouveauxPoints n = nouveaux_points(1600, 2050, resultat_partie);
    EXPECT_NE(n.blancs, 1600);
    char attendu[64];
    // %4d pads to four characters: 1590 prints as it is, 950 would get a leading space. The file
    // lines below use no padding.
    std::snprintf(attendu, sizeof attendu, "Anne passe de 1600 à %4d", n.blancs);
    EXPECT_EQ(f->Resultat_blanc->Caption(), attendu);
    std::snprintf(attendu, sizeof attendu, "Tavelin passe de 2050 à %4d", n.noirs);
    EXPECT_EQ(f->Resultat_noir->Caption(), attendu);
    EXPECT_EQ(lire(dossier_programme() / fichier_points),
              std::to_string(n.noirs) + "\r\n" + std::to_string(n.blancs) + "\r\n1900\r\n1750\r\n");
    EXPECT_EQ(lire(dossier_programme() / fichier_joueurs), noms_avant);
    // The match disabled this menu entry at its start; its end must give it back.
    EXPECT_TRUE(f->Arretrflexionparclicsouris1->Enabled());

    // The next opening shows the new ratings.
    f->BitBtn13->Click();
    EXPECT_FALSE(f->fin_de_parties->Visible());
    f->Nouveau2Click();
    EXPECT_EQ(f->ListBox14->Items()[1], std::to_string(n.blancs));
}

} // namespace
} // namespace essai
