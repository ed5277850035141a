// Moves entered by clicks on the flat board: pick-up, the destinations and landings with their
// frames, captures square by square, promotion, cancelling, clicks that fit nothing, the flipped
// board, two people at one board and the set-up placement.
#include "support_clic.h"

namespace essai {
namespace {

using Clic = Partie;

TEST_F(Clic, AManWithTwoMovesFramesBothDestinationsAndPlaysTheOneClicked)
{
    poser({{22, pion_blanc}, {1, pion_noir}});
    cliquer(22);
    EXPECT_EQ(piece_choisie, pion_blanc);
    EXPECT_EQ(cadre(22), clRed);
    EXPECT_EQ(cadre(17), clFuchsia);
    EXPECT_EQ(cadre(18), clFuchsia);
    EXPECT_EQ(damier_affiche[22], pion_blanc);
    EXPECT_EQ(coup_courant, 0);

    cliquer(18);
    EXPECT_EQ(damier_affiche[22], vide);
    EXPECT_EQ(damier_affiche[18], pion_blanc);
    EXPECT_EQ(trait, 1);
    EXPECT_EQ(trait_dernier_coup, 1);
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(dernier_coup, 1);
    EXPECT_EQ(tour_ordinateur, 1);   // the computer answers
    EXPECT_EQ(piece_choisie, 0);
    EXPECT_EQ(historique_partie[1].depart, 22);
    EXPECT_EQ(historique_partie[1].arrivee, 18);
    EXPECT_EQ(historique_partie[1].damier[18], pion_blanc);
    EXPECT_EQ(lignes_coups(), std::vector<std::string>{" 1." + nom(22) + "-" + nom(18) + " "});
    // Every frame is gone.
    EXPECT_EQ(cadre(17), coul_case_vide);
    EXPECT_EQ(cadre(22), coul_case_vide);
    EXPECT_EQ(cadre(18), coul_pion_blanc);
}

// The first move of a new game made before the timer's first tick takes no time of the game
// before it.
TEST_F(Clic, AMoveBeforeTheFirstTickOfANewGameTakesNoTimeOfTheLastGame)
{
    temps_courant_blancs = temps_courant_noirs = temps_courant = 500;
    f->remplir();
    cliquer(22);
    cliquer(18);
    ASSERT_EQ(coup_courant, 1);
    EXPECT_EQ(historique_partie[1].temps_blancs, 0);
    EXPECT_EQ(temps_blancs, 0);
}

TEST_F(Clic, ASingleLegalMoveIsPlayedOnThePickUp)
{
    poser({{21, pion_blanc}, {1, pion_noir}});
    cliquer(21);
    EXPECT_EQ(damier_affiche[21], vide);
    EXPECT_EQ(damier_affiche[17], pion_blanc);
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(piece_choisie, 0);
}

TEST_F(Clic, ClickingThePickedPieceAgainCancels)
{
    poser({{22, pion_blanc}, {1, pion_noir}});
    cliquer(22);
    cliquer(22);
    EXPECT_EQ(piece_choisie, 0);
    for (int s = 1; s <= 32; ++s)
        EXPECT_EQ(marques_cases[s], 0) << s;
    EXPECT_EQ(cadre(22), coul_pion_blanc);
    EXPECT_EQ(cadre(17), coul_case_vide);
    EXPECT_EQ(cadre(18), coul_case_vide);
    // Nothing is picked up, so a click on the old destination does nothing.
    cliquer(18);
    EXPECT_EQ(damier_affiche[22], pion_blanc);
    EXPECT_EQ(damier_affiche[18], vide);
    EXPECT_EQ(coup_courant, 0);
}

TEST_F(Clic, ClicksThatFitNoMoveChangeNothing)
{
    // White must capture with 22 (the black man on 18); 24 may not move.
    poser({{22, pion_blanc}, {24, pion_blanc}, {18, pion_noir}, {1, pion_noir}});
    struct Cas {
        const char* quoi;
        std::int32_t x, y;   // click coordinates
    };
    int x24, y24, x1, y1;
    coordonnees(24, x24, y24);
    coordonnees(1, x1, y1);
    const Cas cas[] = {
        {"a light square", 500 - (19 + 30), 25 + 30},
        {"off the board", 500 - 700, 300},
        {"above the board", 500 - 200, 5},
        {"a piece that must not move while another captures", 500 - x24, y24},
        {"a piece of the side not to move", 500 - x1, y1},
        {"an empty square", 500 - (19 + 90), 25 + 30},
    };
    for (const Cas& c : cas) {
        clic1(f, c.x, c.y);
        EXPECT_EQ(piece_choisie, 0) << c.quoi;
        EXPECT_EQ(coup_courant, 0) << c.quoi;
        EXPECT_EQ(damier_affiche[24], pion_blanc) << c.quoi;
    }
    // The compulsory capture is announced by any click on a playable square.
    EXPECT_TRUE(f->Label29->Visible());
    EXPECT_TRUE(f->Label30->Visible());
    EXPECT_TRUE(f->Label31->Visible());

    // After the pick-up, a square that fits no path changes nothing either.
    cliquer(22);
    ASSERT_EQ(piece_choisie, 0);   // a single capture: played on the pick-up
    EXPECT_EQ(damier_affiche[18], vide);
    EXPECT_EQ(damier_affiche[22], vide);
    EXPECT_EQ(historique_partie[1].nb_prises, 1);
    EXPECT_EQ(damier_affiche[historique_partie[1].arrivee], pion_blanc);
}

TEST_F(Clic, AKingCaptureThatPartsAtTheSecondLandingTakesTheFirstAndOffersBothDestinations)
{
    // From 16 the king takes 19 landing on 23, then 18 (to 14) or 27 (to 32).
    poser({{16, dame_blanche}, {18, pion_noir}, {19, pion_noir}, {25, pion_noir}, {27, pion_noir}});
    cliquer(16);
    EXPECT_EQ(nb_etapes_clic, 1);
    EXPECT_EQ(chemin_clic[0], 16);
    EXPECT_EQ(chemin_clic[1], 23);
    EXPECT_EQ(chemin_ambigu, 1);
    EXPECT_EQ(marques_cases[14], 100);
    EXPECT_EQ(marques_cases[32], 100);
    EXPECT_EQ(cadre(14), clFuchsia);
    EXPECT_EQ(cadre(32), clFuchsia);
    EXPECT_EQ(cadre(16), clRed);
    EXPECT_EQ(coup_courant, 0);

    cliquer(32);
    EXPECT_EQ(damier_affiche[16], vide);
    EXPECT_EQ(damier_affiche[32], dame_blanche);
    EXPECT_EQ(damier_affiche[19], vide);
    EXPECT_EQ(damier_affiche[27], vide);
    EXPECT_EQ(damier_affiche[18], pion_noir);
    EXPECT_EQ(damier_affiche[25], pion_noir);
    EXPECT_EQ(historique_partie[1].nb_prises, 2);
    EXPECT_EQ(lignes_coups(), std::vector<std::string>{" 1." + nom(16) + "x" + nom(32) + " "});
    EXPECT_EQ(cadre(14), coul_case_vide);
}

TEST_F(Clic, PathsWithOneDestinationAreEnteredLandingByLanding)
{
    // From 2 the king goes round and comes back to 11 either way: 11 18 27 20 11 or 11 20 27 18 11.
    poser({{2, dame_blanche}, {7, pion_noir}, {15, pion_noir}, {16, pion_noir}, {23, pion_noir},
           {24, pion_noir}, {30, pion_noir}, {32, pion_noir}});
    cliquer(2);
    EXPECT_EQ(nb_etapes_clic, 1);
    EXPECT_EQ(chemin_clic[1], 11);
    EXPECT_EQ(marques_cases[18], 1);
    EXPECT_EQ(marques_cases[20], 1);
    for (int s = 1; s <= 32; ++s)
        EXPECT_NE(marques_cases[s], 100) << s;   // one destination: it cannot tell the paths apart
    EXPECT_EQ(cadre(18), clBlue);
    EXPECT_EQ(cadre(20), clBlue);

    // A square on neither path shows the same choice again.
    cliquer(27);
    EXPECT_EQ(piece_choisie, dame_blanche);
    EXPECT_EQ(nb_etapes_clic, 1);
    EXPECT_EQ(marques_cases[18], 1);
    EXPECT_EQ(marques_cases[20], 1);

    cliquer(20);   // the rest of that path follows by itself
    EXPECT_EQ(piece_choisie, 0);
    EXPECT_EQ(damier_affiche[11], dame_blanche);
    EXPECT_EQ(damier_affiche[2], vide);
    for (int s : {7, 15, 16, 23, 24})
        EXPECT_EQ(damier_affiche[s], vide) << s;
    EXPECT_EQ(damier_affiche[30], pion_noir);
    EXPECT_EQ(damier_affiche[32], pion_noir);
    EXPECT_EQ(historique_partie[1].nb_prises, 5);
    EXPECT_EQ(cadre(18), coul_case_vide);
}

TEST_F(Clic, AManIsPromotedAtTheEndOfItsCaptureShownStepByStep)
{
    f->Dcomposerlesprises1->setChecked(true);
    // 18 takes 15 (landing on 11) and then 7, landing on 2 in the last row.
    poser({{18, pion_blanc}, {7, pion_noir}, {15, pion_noir}, {1, pion_noir}});
    cliquer(18);
    EXPECT_EQ(piece_choisie, 0);
    EXPECT_EQ(damier_affiche[2], dame_blanche);
    EXPECT_EQ(damier_affiche[11], vide);   // the landing on the way is shown, then emptied
    EXPECT_EQ(damier_affiche[15], vide);
    EXPECT_EQ(damier_affiche[7], vide);
    EXPECT_EQ(cadre(11), coul_case_vide);
    EXPECT_EQ(cadre(2), coul_dame_blanche);
    EXPECT_EQ(lignes_coups(), std::vector<std::string>{" 1." + nom(18) + "x" + nom(2) + " "});
}

TEST_F(Clic, OnTheFlippedBoardTheSameCellIsTheOppositeSquare)
{
    poser({{22, pion_blanc}, {1, pion_noir}});
    int x22, y22;
    coordonnees(22, x22, y22);   // where 22 is drawn the right way up
    f->Inverser();
    ASSERT_EQ(damier_inverse, 1);

    clic1(f, 500 - x22, y22);   // that cell now shows 11, which is empty
    EXPECT_EQ(piece_choisie, 0);
    cliquer(22);
    EXPECT_EQ(piece_choisie, pion_blanc);
    EXPECT_EQ(cadre(17), clFuchsia);
    cliquer(17);
    EXPECT_EQ(damier_affiche[17], pion_blanc);
    EXPECT_EQ(cadre(17), coul_pion_blanc);
}

TEST_F(Clic, BetweenTwoPeopleTheMoveHandsOverAndABlockedSideEndsTheGame)
{
    f->Humaincontrehumain1->setChecked(true);
    adversaire_ordinateur = 0;
    poser({{22, pion_blanc}, {30, pion_noir}, {5, pion_noir}});
    cliquer(22);
    cliquer(18);
    EXPECT_EQ(tour_ordinateur, 0);
    EXPECT_EQ(trait, 1);
    EXPECT_FALSE(f->fin_de_parties->Visible());   // black can still move 5

    // White's only man stands on its last row: once black has moved, white is blocked.
    poser({{1, pion_blanc}, {9, pion_noir}, {30, pion_noir}}, 1);
    cliquer(9);
    ASSERT_EQ(piece_choisie, pion_noir);
    cliquer(13);
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(nb_coups_legaux, 0);
    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_EQ(f->qui_gagne->Caption(), "Gain des noirs");
    EXPECT_EQ(resultat_partie, 0);
    EXPECT_TRUE(sons.empty());
}

TEST_F(Clic, InSetUpModeAClickPlacesTheChosenPiece)
{
    poser({{22, pion_blanc}, {1, pion_noir}});
    mode_saisie = 1;
    piece_saisie = dame_noire;
    mode_partie = 1;
    cliquer(5);
    EXPECT_EQ(damier[5], dame_noire);
    EXPECT_EQ(damier_affiche[5], dame_noire);
    EXPECT_EQ(cadre(5), coul_dame_noire);
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(nb_pieces[dame_noire], 1);
    EXPECT_EQ(f->Blancs->Text().rfind("Eval stat blancs:", 0), 0u) << f->Blancs->Text();
    EXPECT_EQ(f->Noirs->Text().rfind("Eval stat noirs:", 0), 0u) << f->Noirs->Text();
    EXPECT_EQ(coup_courant, 0);
    mode_saisie = 0;
}

TEST_F(Clic, AClickOnTheRecordsLastEntryIsRefused)
{
    poser({{22, pion_blanc}, {1, pion_noir}});
    coup_courant = static_cast<std::uint8_t>(dernier_coup_possible);
    dernier_coup = dernier_coup_possible;
    cliquer(22);
    EXPECT_EQ(piece_choisie, 0);
    EXPECT_EQ(damier_affiche[22], pion_blanc);
    EXPECT_EQ(coup_courant, dernier_coup_possible);
}

TEST_F(Clic, TheMoveThatFillsTheRecordEndsTheGameDrawn)
{
    poser({{22, pion_blanc}, {1, pion_noir}});
    coup_courant = static_cast<std::uint8_t>(dernier_coup_possible - 1);
    dernier_coup = coup_courant;
    cliquer(22);
    cliquer(18);
    EXPECT_EQ(coup_courant, dernier_coup_possible);
    EXPECT_EQ(historique_partie[dernier_coup_possible].arrivee, 18);
    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_EQ(f->qui_gagne->Caption(), "Match nul !");
    EXPECT_EQ(resultat_partie, 1);
    EXPECT_EQ(tour_ordinateur, 0);
}

TEST_F(Clic, TheMouseHandlerStoresTheClickAndStopsTheSearch)
{
    arret = 0;
    tour_ordinateur = 0;
    f->Onglet->setActivePage(f->Liste);
    mode_saisie = 1;
    f->clic(f, mbLeft, 0, 130, 77);
    EXPECT_EQ(clic_en_attente, 1);
    EXPECT_EQ(clic_x, 500 - 130);
    EXPECT_EQ(clic_y, 77);
    EXPECT_EQ(arret, 1);
    EXPECT_EQ(mode_saisie, 0);   // the set-up tab is not shown

    // The computer to move in a match: the click is ignored; in training only with the option.
    clic_en_attente = 0;
    tour_ordinateur = 1;
    mode_partie = 1;
    f->clic(f, mbLeft, 0, 130, 77);
    EXPECT_EQ(clic_en_attente, 0);
    mode_partie = 0;
    f->Arretrflexionparclicsouris1->setChecked(false);
    f->clic(f, mbLeft, 0, 130, 77);
    EXPECT_EQ(clic_en_attente, 0);
    f->Arretrflexionparclicsouris1->setChecked(true);
    f->clic(f, mbLeft, 0, 130, 77);
    EXPECT_EQ(clic_en_attente, 1);
    clic_en_attente = 0;
}

} // namespace
} // namespace essai
