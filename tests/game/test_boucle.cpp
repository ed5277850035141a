// The game loop driven as a person drives it: clicks through the mouse handler, F4 during the
// computer's search, whole games against the lowest level and of the computer against itself.
#include <QAction>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "platform/system/ticks.h"
#include "support_clic.h"

namespace essai {
namespace {

class Boucle : public Partie {
protected:
    void SetUp() override
    {
        Partie::SetUp();
        position_initiale();
        montrer_position(f, 0);
    }

    // Runs the game loop for n passes.
    void passes_de_boucle(int n)
    {
        int passes = 0;
        repeter([&passes, n] {
            if (++passes < n)
                return true;
            quitter_boucle_de_jeu();
            return false;
        });
        boucle_de_jeu(f);
    }

    bool jouer_pour(int camp)
    {
        joueur.jouer(f, camp);
        return true;
    }
    JoueurScripte joueur;
};

// The engine's host for the F4 test: every pump of the search presses F4 until the count is
// used up, then asks the search to stop and play; it notes how deep the stack was at each pump
// and whether a move was recorded before the last search.
class HoteTempete : public HoteMoteur {
public:
    explicit HoteTempete(int n) : restants(n) {}
    void pomper_messages() override
    {
        char repere;
        const auto adresse = reinterpret_cast<std::uintptr_t>(&repere);
        if (restants > 0) {
            adresses.push_back(adresse);
            if (coup_courant != 0)
                coup_pendant_tempete = true;
            --restants;
            ++pressions;
            Application->Post([] { Form1->inverser_joueurs(); });
        } else if (!pause_demandee) {
            pause_demandee = true;
            Application->Post([] { Form1->pause(); });
        }
        Application->ProcessMessages();
    }
    int restants;
    int pressions = 0;
    bool pause_demandee = false;
    bool coup_pendant_tempete = false;
    std::vector<std::uintptr_t> adresses;
};

TEST_F(Boucle, AThousandF4DuringTheSearchKeepTheStackAndPlayNoStaleMove)
{
    HoteTempete tempete(1000);
    installer_hote(&tempete);
    f->Niveau05Click();
    tour_ordinateur = 1;   // the computer plays white
    couleur_ordinateur = 0;
    repeter([&tempete] {
        if (!tempete.pause_demandee || coup_courant == 0 || tour_ordinateur != 0)
            return true;
        quitter_boucle_de_jeu();
        return false;
    });
    boucle_de_jeu(f);
    installer_hote(nullptr);

    EXPECT_FALSE(boucle_en_cours());
    EXPECT_EQ(tempete.pressions, 1000);
    EXPECT_FALSE(tempete.coup_pendant_tempete);
    // Exactly the move of the last search was played, for white.
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(trait, 1);
    EXPECT_EQ(historique_partie[1].damier[historique_partie[1].arrivee], pion_blanc);
    EXPECT_EQ(lignes_coups().size(), 1u);

    // The stack is as deep at the last presses as at the first ones.
    ASSERT_EQ(tempete.adresses.size(), 1000u);
    const auto [bas_debut, haut_debut] =
        std::minmax_element(tempete.adresses.begin(), tempete.adresses.begin() + 100);
    const auto [bas_fin, haut_fin] = std::minmax_element(tempete.adresses.end() - 100, tempete.adresses.end());
    const auto [bas, haut] = std::minmax_element(tempete.adresses.begin(), tempete.adresses.end());
    std::cout << "pump depth spread over 1000 F4: " << (*haut - *bas) << " bytes; deepest first 100 "
              << (*haut_debut - *bas_debut) << ", deepest last 100 at " << std::ptrdiff_t(*bas_debut - *bas_fin)
              << " bytes from the first\n";
    EXPECT_LT(*haut - *bas, 64u * 1024u);
    EXPECT_LT(std::llabs(static_cast<long long>(*bas_debut) - static_cast<long long>(*bas_fin)), 16 * 1024);
}

TEST_F(Boucle, AGameAgainstTheLowestLevelPlayedByClicksReachesTheEnd)
{
    f->Dbutant1Click();
    couleur_ordinateur = 1;
    tour_ordinateur = 0;
    repeter([this] {
        if (f->fin_de_parties->Visible()) {
            quitter_boucle_de_jeu();
            return false;
        }
        return jouer_pour(0);
    });
    boucle_de_jeu(f);

    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_NE(resultat_partie, 3);
    EXPECT_FALSE(f->qui_gagne->Caption().empty());
    EXPECT_GT(coup_courant, 10);
    EXPECT_EQ(dernier_coup, coup_courant);
    // One line per move number, the last one the game's last move.
    EXPECT_EQ(static_cast<int>(lignes_coups().size()), (coup_courant + 1) / 2);
    EXPECT_GT(joueur.clics, coup_courant / 2);
    std::cout << "game against the lowest level: " << int(coup_courant) << " half-moves, "
              << f->qui_gagne->Caption() << "\n";
}

TEST_F(Boucle, TwoPeopleAtOneBoardPlayAWholeGame)
{
    f->Humaincontrehumain1->setChecked(true);
    adversaire_ordinateur = 0;
    tour_ordinateur = 0;
    repeter([this] {
        if (f->fin_de_parties->Visible() || coup_courant >= dernier_coup_possible) {
            quitter_boucle_de_jeu();
            return false;
        }
        return jouer_pour(trait);
    });
    boucle_de_jeu(f);

    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_TRUE(f->qui_gagne->Caption() == "Gain des blancs" || f->qui_gagne->Caption() == "Gain des noirs" ||
                f->qui_gagne->Caption() == "Match nul !")
        << f->qui_gagne->Caption();
    EXPECT_EQ(tour_ordinateur, 0);
    EXPECT_EQ(static_cast<int>(lignes_coups().size()), (coup_courant + 1) / 2);
}

TEST_F(Boucle, TheComputerPlaysItselfToTheEnd)
{
    // The test's time: the moves' waits return at once, and every pump moves it on by 20 ms.
    struct TempsDuTest {
        ManualTicks temps;
        TempsDuTest() { SetTickSource(&temps); }
        ~TempsDuTest() { SetTickSource(nullptr); }
    } horloge;
    f->Dbutant1Click();
    f->Ordinateurcontreordinateur1->setChecked(true);
    repeter([this, &horloge] {
        horloge.temps.Advance(20);
        if (f->Ordinateurcontreordinateur1->Checked())
            return true;
        quitter_boucle_de_jeu();
        return false;
    });
    boucle_de_jeu(f);

    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_NE(resultat_partie, 3);
    EXPECT_GT(coup_courant, 10);
    EXPECT_EQ(static_cast<int>(lignes_coups().size()), (coup_courant + 1) / 2);
    std::cout << "computer against itself: " << int(coup_courant) << " half-moves, "
              << f->qui_gagne->Caption() << "\n";
}

TEST_F(Boucle, PassesKeepTheMenusInStepWithAMatch)
{
    mode_partie = 1;
    coup_courant = 12;
    tour_ordinateur = 0;
    f->Niveau1->setEnabled(true);
    f->Fichier1->setEnabled(true);
    passes_de_boucle(3);

    EXPECT_EQ(f->Panel11->Caption(), "Match");
    EXPECT_TRUE(f->Abandon->Visible());
    EXPECT_TRUE(f->Abandon1->Visible());
    EXPECT_FALSE(f->Fichier1->Enabled());
    EXPECT_FALSE(f->Niveau1->Enabled());   // past half-move 10
    EXPECT_FALSE(f->Reprendrecoups1->Enabled());
    EXPECT_TRUE(f->Edition1->Enabled());
    EXPECT_TRUE(f->Proposernul->Enabled());
    EXPECT_EQ(f->Nbcoups3d->Caption(), "Coups : 7");

    // The match is over: the menus come back, the caption and resign controls stay.
    mode_partie = 5;
    passes_de_boucle(3);
    EXPECT_EQ(f->Panel11->Caption(), "Match");
    EXPECT_TRUE(f->Abandon->Visible());
    EXPECT_TRUE(f->Fichier1->Enabled());
    EXPECT_TRUE(f->Niveau1->Enabled());

    mode_partie = 0;
    f->Franais1->setChecked(true);
    passes_de_boucle(3);
    EXPECT_EQ(f->Panel11->Caption(), "Entraînement");
    EXPECT_FALSE(f->Abandon->Visible());
}

TEST_F(Boucle, InSetUpModeTheComputerNeverMovesAndAClickBeforeTheLoopIsDropped)
{
    mode_saisie = 1;
    tour_ordinateur = 1;
    ordinateur_doit_jouer = 1;
    clic_en_attente = 1;   // made before the loop: dropped
    clic_x = 500 - 100;
    clic_y = 55;
    piece_saisie = dame_noire;
    std::uint8_t avant[33];
    std::memcpy(avant, damier_affiche, sizeof avant);
    passes_de_boucle(5);
    mode_saisie = 0;

    EXPECT_EQ(ordinateur_doit_jouer, 0);
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(std::memcmp(avant, damier_affiche, sizeof avant), 0);
}

TEST_F(Boucle, AClickDuringTheComputersSearchIsHandledOnTheNewPosition)
{
    f->Niveau05Click();
    tour_ordinateur = 1;
    couleur_ordinateur = 0;
    bool clique = false;
    repeter([&] {
        if (!clique && tour_ordinateur != 0 && !f->Nouveau2->Enabled()) {   // inside the search
            // Black's man on 9 would move to 13 or 14; the click picks it up after white's move.
            int x, y;
            coordonnees(9, x, y);
            f->clic(f, mbLeft, 0, x, y);
            clique = true;
            return true;
        }
        if (clique && tour_ordinateur == 0 && clic_en_attente == 0) {
            quitter_boucle_de_jeu();
            return false;
        }
        return true;
    });
    boucle_de_jeu(f);
    EXPECT_EQ(coup_courant, 1);   // the click stopped the search, which played its best move
    EXPECT_EQ(trait, 1);
    EXPECT_EQ(piece_choisie, pion_noir);
    EXPECT_EQ(chemin_clic[0], 9);
}

// Counts the pumps of searches made on the player's time.
class HoteReflexion : public HoteMoteur {
public:
    void pomper_messages() override
    {
        if (reflexion_continue == 1)
            ++pompes_reflexion;
        Application->ProcessMessages();
    }
    int pompes_reflexion = 0;
};

TEST_F(Boucle, AClickStopsTheThinkingOnThePlayersTimeAndIsTakenInTheSamePass)
{
    HoteReflexion compteur;
    installer_hote(&compteur);
    f->Rflexionsurtempsadverse1->setChecked(true);
    reflexion_adverse_bloquee = 0;
    tour_ordinateur = 0;
    int apres_clic = -1;
    repeter([&] {
        if (apres_clic < 0 && reflexion_continue == 1 && compteur.pompes_reflexion > 0) {
            int x, y;
            coordonnees(22, x, y);
            f->clic(f, mbLeft, 0, x, y);
            apres_clic = compteur.pompes_reflexion;
            return true;
        }
        if (apres_clic >= 0 && clic_en_attente == 0 && piece_choisie != 0) {
            // Some idle passes, to see that no new search starts in this turn.
            static int passes = 0;
            if (++passes < 20)
                return true;
            quitter_boucle_de_jeu();
            return false;
        }
        return true;
    });
    boucle_de_jeu(f);
    installer_hote(nullptr);

    EXPECT_EQ(piece_choisie, pion_blanc);
    EXPECT_EQ(chemin_clic[0], 22);
    EXPECT_EQ(coup_courant, 0);   // the search's answer is not played
    EXPECT_EQ(compteur.pompes_reflexion, apres_clic);
}

// A clock source that moves only when the test says.
class TempsArrete : public SourceTemps {
public:
    std::int32_t heure() override { return 1000 + secondes; }
    std::int64_t monotone() override { return secondes; }
    std::int32_t secondes = 0;
};

// The computer against itself ends drawn on a full record; then nothing thinks on the player's
// time and the clock of the side to move stands.
TEST_F(Boucle, AfterTheComputerAgainstItselfEndsNothingThinksAndTheClocksStand)
{
    TempsArrete temps;
    installer_source_temps(&temps);
    HoteReflexion compteur;
    installer_hote(&compteur);
    f->Niveau01Click();
    f->Rflexionsurtempsadverse1->setChecked(true);
    poser({{1, dame_blanche}, {2, dame_blanche}, {31, dame_noire}, {32, dame_noire}}, 0);
    coup_courant = dernier_coup = dernier_coup_possible;
    memoriser_position();
    reflexion_adverse_bloquee = 0;
    f->Ordinateurcontreordinateur1->setChecked(true);
    int passes = 0;
    repeter([&] {
        if (!f->fin_de_parties->Visible() || ++passes < 30)
            return true;
        quitter_boucle_de_jeu();
        return false;
    });
    boucle_de_jeu(f);
    installer_hote(nullptr);

    EXPECT_EQ(f->qui_gagne->Caption(), "Match nul !");
    EXPECT_FALSE(f->Ordinateurcontreordinateur1->Checked());
    EXPECT_EQ(compteur.pompes_reflexion, 0);
    const std::string horloge = f->minblanc->Caption() + ":" + f->secblanc->Caption();
    temps.secondes += 75;
    f->ajouter_temps();
    EXPECT_EQ(f->minblanc->Caption() + ":" + f->secblanc->Caption(), horloge);

    // The next move lets the clocks run again.
    debuter_tour(0);
    temps.secondes += 5;
    f->ajouter_temps();
    EXPECT_EQ(temps_courant_blancs, temps_blancs + 5);
}

// The loop with the engine thinking on the player's time: a gesture made at that search's first
// pump, then passes until the test has seen enough.
class GestePendantLaReflexion : public Boucle {
protected:
    struct Pompes {
        int avant = -1;   // pumps of thinking on the player's time before the gesture
        int apres = 0;    // and after it
    };
    // `assez` is given the passes since the gesture and the pumps since.
    Pompes faire(const std::function<void()>& geste, const std::function<bool(int, int)>& assez)
    {
        HoteReflexion compteur;
        installer_hote(&compteur);
        f->Rflexionsurtempsadverse1->setChecked(true);
        reflexion_adverse_bloquee = 0;
        tour_ordinateur = 0;
        Pompes p;
        int passes = 0;
        repeter([&] {
            if (p.avant < 0) {
                if (compteur.pompes_reflexion > 0) {
                    geste();
                    p.avant = compteur.pompes_reflexion;
                }
                return true;
            }
            if (!assez(++passes, compteur.pompes_reflexion - p.avant))
                return true;
            quitter_boucle_de_jeu();
            return false;
        });
        boucle_de_jeu(f);
        installer_hote(nullptr);
        if (p.avant >= 0)
            p.apres = compteur.pompes_reflexion - p.avant;
        return p;
    }
};

// A game that ends while the engine thinks on the player's time stops that search.
TEST_F(GestePendantLaReflexion, AnEndingStopsTheThinkingOnThePlayersTime)
{
    const Pompes p = faire([this] { fin_de_partie(f, 1); },   // a draw accepted, say
                           [](int passes, int) { return passes >= 40; });
    ASSERT_GE(p.avant, 0);
    EXPECT_LE(p.apres, 1);
    EXPECT_EQ(coup_courant, 0);
}

// "Ordinateur contre ordinateur" chosen while the engine thinks on the player's time: that search
// stops and the computer plays the side to move at once.
TEST_F(GestePendantLaReflexion, ComputerAgainstComputerPlaysAtOnce)
{
    f->Niveau01Click();
    const Pompes p = faire([this] { f->Ordinateurcontreordinateur1->Action()->trigger(); },   // as the user picks it
                           [](int, int pompes) { return coup_courant >= 1 || pompes > 50; });
    f->Ordinateurcontreordinateur1->setChecked(false);
    ASSERT_GE(p.avant, 0);
    EXPECT_LE(p.apres, 1);
    EXPECT_GE(coup_courant, 1);
    EXPECT_EQ(historique_partie[1].damier[historique_partie[1].arrivee], pion_blanc);
}

TEST_F(Boucle, F4DuringThePlayersTurnMakesTheComputerPlayTheSideToMoveAtOnce)
{
    f->Niveau01Click();
    tour_ordinateur = 0;
    couleur_ordinateur = 1;
    mode_partie = 1;
    bool presse = false;
    repeter([&] {
        if (!presse) {
            presse = true;
            // Its own call: the handler ends by restarting the loop.
            Application->Post([this] { f->Inverserlesjoueurs1->OnClick(); });
            return true;
        }
        if (coup_courant == 1 && tour_ordinateur == 0) {
            quitter_boucle_de_jeu();
            return false;
        }
        return true;
    });
    boucle_de_jeu(f);

    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(couleur_ordinateur, 0);
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(trait, 1);
    EXPECT_EQ(historique_partie[1].damier[historique_partie[1].arrivee], pion_blanc);
}

TEST_F(Boucle, AFailureInsideAPassShowsTheErrorBoxAndTheLoopGoesOn)
{
    // Blind play reloads the checked style's empty board at every click; its picture is missing.
    FichierRetire retire("damier3i.bmp");
    f->Jeuenaveugle1->setChecked(true);
    decocher_damiers();
    f->Damier3D3->setChecked(true);
    tour_ordinateur = 0;
    int etape = 0;
    repeter([&] {
        ++etape;
        if (etape == 1) {
            int x, y;
            coordonnees(22, x, y);
            f->clic(f, mbLeft, 0, x, y);
        }
        if (etape < 5)
            return true;
        quitter_boucle_de_jeu();
        return false;
    });
    boucle_de_jeu(f);
    f->Jeuenaveugle1->setChecked(false);
    f->Damier3D3->setChecked(false);

    EXPECT_EQ(etape, 5);   // passes went on after the failure
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_NE(boites()[0].find("damier3i.bmp"), std::string::npos) << boites()[0];
    EXPECT_EQ(piece_choisie, 0);
}

} // namespace
} // namespace essai
