// Draw offers and resignation: the computer's answer to the player's offer as a table of cases,
// the OK and Cancel of the computer's offer (also while it searches), the offer made while the
// engine thinks on the player's time, and resigning in a match and after it.
#include <fstream>
#include <sstream>

#include "support_clic.h"

namespace essai {
namespace {

class Nul : public Partie {
protected:
    void SetUp() override
    {
        Partie::SetUp();
        f->Nom_blanc->setCaption("Alice");
        f->Nom_noir->setCaption("Tavelin");
        couleur_ordinateur = 1;
        f->Commentaires1->setChecked(false);
    }

    // n pieces on the board, white to move: white men from square 32 down, black men from 1 up,
    // white getting the odd one.
    void poser_pieces(int n)
    {
        std::memset(damier, 0, sizeof damier);
        damier[0] = hors_damier;
        for (int i = 0; i < (n + 1) / 2; ++i)
            damier[32 - i] = pion_blanc;
        for (int i = 0; i < n / 2; ++i)
            damier[1 + i] = pion_noir;
        tour_ordinateur = 0;
        montrer_position(f, 0);
    }

    bool partie_nulle() const
    {
        return f->fin_de_parties->Visible() && f->qui_gagne->Caption() == "Match nul !" && resultat_partie == 1;
    }

    static std::string lire_points()
    {
        std::ifstream fichier(dossier_programme() / "points.dat", std::ios::binary);
        std::stringstream lu;
        lu << fichier.rdbuf();
        return lu.str();
    }

    void preparer_match()
    {
        f->ListBox14->Items().Clear();
        for (const char* l : {"1500", "1800", "1600"})
            f->ListBox14->Items().Add(l);
        fs::remove(dossier_programme() / "points.dat");
        mode_partie = 1;
        points_blancs = 1600;
        points_noirs = 1800;
        joueur_blancs = 2;
        joueur_noirs = 1;
    }
};

TEST_F(Nul, ThePlayersOfferIsAnsweredByTheRule)
{
    struct Cas {
        int pieces;
        bool sur_temps_adverse;   // the last search was the one on the player's time
        std::int16_t score;
        bool accepte;
    };
    const Cas cas[] = {
        {24, false, -3000, false}, {20, false, 0, false}, {20, true, 500, false},
        {19, false, 0, true},      {19, false, 1, false}, {19, false, -400, true},
        {19, true, 0, true},       {19, true, 250, true}, {19, true, -1, false},
        {2, false, 30500, false},  {2, true, -30500, false}, {2, false, -30500, true},
    };
    for (const Cas& c : cas) {
        poser_pieces(c.pieces);
        f->fin_de_parties->setVisible(false);
        f->Nulrefus->setVisible(false);
        resultat_partie = 3;
        reflexion_continue = c.sur_temps_adverse ? 1 : 0;
        score_precedent = c.score;
        // The engine's counts stand for another position: the board shown decides.
        nb_pieces[pion_blanc] = 12;
        nb_pieces[pion_noir] = c.pieces == 20 ? 0 : 12;
        f->Proposernul->Click();
        const std::string quoi = std::to_string(c.pieces) + " pieces, score " + std::to_string(c.score) +
                                 (c.sur_temps_adverse ? " on the player's time" : "");
        EXPECT_EQ(partie_nulle(), c.accepte) << quoi;
        EXPECT_EQ(f->Nulrefus->Visible(), !c.accepte) << quoi;
        EXPECT_EQ(nul_accepte(c.pieces, c.sur_temps_adverse, c.score), c.accepte) << quoi;
    }
}

TEST_F(Nul, NulRefuseOffersAgainAndTheNextBoardClickHidesIt)
{
    poser_pieces(19);
    reflexion_continue = 0;
    score_precedent = 1;
    f->Proposernul->Click();
    ASSERT_TRUE(f->Nulrefus->Visible());
    score_precedent = 0;
    f->Nulrefus->Click();
    EXPECT_TRUE(partie_nulle());
    EXPECT_FALSE(f->Nulrefus->Visible());

    score_precedent = 1;
    f->Proposernul->Click();
    ASSERT_TRUE(f->Nulrefus->Visible());
    cliquer(5);   // any square
    EXPECT_FALSE(f->Nulrefus->Visible());
}

TEST_F(Nul, TheComputersOfferIsAcceptedWithOkAndDeclinedWithCancel)
{
    poser_pieces(3);
    f->Match_nul->setVisible(true);
    f->Annul_nul->Click();
    EXPECT_FALSE(f->Match_nul->Visible());
    EXPECT_FALSE(f->fin_de_parties->Visible());
    EXPECT_EQ(resultat_partie, 3);

    f->Match_nul->setVisible(true);
    f->BitBtn14->Click();
    EXPECT_FALSE(f->Match_nul->Visible());
    EXPECT_TRUE(partie_nulle());
}

TEST_F(Nul, OkDuringTheComputersSearchDrawsTheGameAndStopsTheSearch)
{
    // A middle game position with black, the computer, to move at a timed level: the search
    // would take seconds; the OK stops it at its next check.
    position_initiale();
    montrer_position(f, 1);
    f->Niveau05Click();
    couleur_ordinateur = 1;
    tour_ordinateur = 1;
    f->Match_nul->setVisible(true);
    bool clique = false;
    repeter([&] {
        if (!clique && tour_ordinateur != 0 && !f->Nouveau2->Enabled()) {   // inside the search
            f->BitBtn14->Click();
            clique = true;
            return true;
        }
        if (clique && tour_ordinateur == 0) {
            quitter_boucle_de_jeu();
            return false;
        }
        return true;
    });
    boucle_de_jeu(f);
    ASSERT_TRUE(clique);
    EXPECT_TRUE(partie_nulle());
    EXPECT_EQ(coup_courant, 1);   // the search played its best move so far
    EXPECT_FALSE(f->Match_nul->Visible());
}

TEST_F(Nul, AnOfferWhileTheEngineThinksOnThePlayersTimeFollowsThatSearchsScore)
{
    struct Cas {
        std::initializer_list<std::pair<int, std::uint8_t>> pieces;
        bool accepte;
    };
    // White, the player, to move: a king more, then a king less.
    const Cas cas[] = {
        {{{22, dame_blanche}, {27, dame_blanche}, {29, pion_blanc}, {5, pion_noir}}, true},
        {{{22, pion_blanc}, {5, dame_noire}, {10, dame_noire}, {1, pion_noir}}, false},
    };
    for (const Cas& c : cas) {
        poser(c.pieces, 0);
        f->fin_de_parties->setVisible(false);
        f->Nulrefus->setVisible(false);
        resultat_partie = 3;
        f->Rflexionsurtempsadverse1->setChecked(true);
        reflexion_adverse_bloquee = 0;
        score_precedent = c.accepte ? -5000 : 5000;   // a stale score that would decide wrongly
        partie_terminee = 0;   // the first case's draw ended a game: this is a new one
        f->ListBox2->Items().Clear();
        bool propose = false;
        int pompes = 0;
        repeter([&] {
            if (++pompes > 100000) {   // no search on the player's time came
                quitter_boucle_de_jeu();
                return false;
            }
            // Once the search on the player's time has finished an iteration.
            if (!propose && reflexion_continue == 1 && f->ListBox2->Items().Count() > 0) {
                f->Proposernul->Click();
                propose = true;
                return true;
            }
            if (propose) {
                quitter_boucle_de_jeu();
                return false;
            }
            return true;
        });
        boucle_de_jeu(f);
        ASSERT_TRUE(propose);
        EXPECT_EQ(partie_nulle(), c.accepte) << score_precedent;
        EXPECT_EQ(f->Nulrefus->Visible(), !c.accepte);
    }
}

TEST_F(Nul, ResigningInAMatchScoresItOnceAndReturnsToTraining)
{
    poser_pieces(10);
    preparer_match();
    couleur_ordinateur = 1;
    f->Abandon1->Click();
    EXPECT_EQ(f->qui_gagne->Caption(), "Vous abandonnez, gain TAVELIN");
    EXPECT_EQ(resultat_partie, 0);
    EXPECT_EQ(f->Resultat_noir->Caption(), "Tavelin passe de 1800 à 1810");
    EXPECT_EQ(f->Resultat_blanc->Caption(), "Alice passe de 1600 à 1590");
    EXPECT_EQ(lire_points(), "1500\r\n1810\r\n1590\r\n");
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(arret, 1);

    // Resigning once more is an unrated game's ending: no rating moves.
    f->fin_de_parties->setVisible(false);
    f->Abandon2->Click();
    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_EQ(f->ListBox14->Items()[1], "1810");
    EXPECT_EQ(lire_points(), "1500\r\n1810\r\n1590\r\n");
}

TEST_F(Nul, ResigningAfterTheMatchHasEndedOnlyReturnsToTraining)
{
    poser_pieces(10);
    preparer_match();
    couleur_ordinateur = 1;
    fin_de_partie(f, 5);   // the computer ran out of time: white wins the match
    ASSERT_EQ(mode_partie, 5);
    const std::string points = lire_points();
    const std::string texte = f->qui_gagne->Caption();

    f->Abandon->Click();
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(f->qui_gagne->Caption(), texte);
    EXPECT_EQ(resultat_partie, 2);
    EXPECT_EQ(lire_points(), points);

    // The loop's next pass shows the training caption and hides the resign controls.
    repeter([] {
        quitter_boucle_de_jeu();
        return false;
    });
    f->Abandon->setVisible(true);
    f->Franais1->setChecked(true);   // the caption follows the checked language
    boucle_de_jeu(f);
    EXPECT_EQ(f->Panel11->Caption(), "Entraînement");
    EXPECT_FALSE(f->Abandon->Visible());
    EXPECT_FALSE(f->Abandon1->Visible());
}

} // namespace
} // namespace essai
