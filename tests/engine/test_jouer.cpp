// Making moves: the incremental state after every move of random games equals the state computed
// from scratch, and the worked cases of captures, promotions and the promotion extension.
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/jouer.h"
#include "engine/recompte.h"
#include "engine/ordre.h"
#include "support_positions.h"
#include "support_recherche.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>

namespace {

using positions_essai::Pieces;
using positions_essai::poser;


class Jouer : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_listes_coups();
        init_tueurs();
        init_refutations();
        std::uint32_t mots[2 * nb_aleas];
        aleas_d_origine(mots);
        std::memcpy(aleas_hachage, mots, sizeof aleas_hachage);
        std::memcpy(aleas_controle, mots + nb_aleas, sizeof aleas_controle);
        // Distinct values on every square, many above 127, so that a wrong entry or a signed read
        // shows in the sums.
        for (int s = 0; s <= 32; ++s)
            table_pions[s] = static_cast<std::uint8_t>((s * 83 + 41) % 256);
        suivre_variante = 0;
        coup_hachage_de = 0;
        profondeur = 0;
        reduction = 0;
        std::memset(extensions, 0, sizeof extensions);
    }

    // Sets up the search's running state for camp from damier, as the think driver does.
    void debut_recherche(int camp)
    {
        camp_ordinateur = static_cast<std::uint8_t>(camp);
        recherche_essai::preparer_sommes(camp);
        materiel_racine = materiel_recompte();
    }

    // Compares every incremental value with its recount from damier.
    void verifier(const char* ou) { EXPECT_EQ(ecarts_recompte(materiel_racine), "") << ou; }

    // Generates the moves of camp at ply p and plays the one with these squares.
    void jouer(int p, int camp, int de, int a)
    {
        prof_courante = static_cast<std::int8_t>(p);
        const int n = generer_coups(static_cast<std::uint8_t>(camp));
        prises_noeud = nb_prises;
        for (int i = 0; i < n; ++i)
            if (listes_coups[p][i].depart == de && listes_coups[p][i].arrivee == a) {
                prof_courante = static_cast<std::int8_t>(p);
                jouer_coup(i);
                return;
            }
        FAIL() << "no move " << de << "-" << a;
    }

    int materiel_racine = 0;
};

TEST_F(Jouer, RandomGamesKeepEveryIncrementalValueExact)
{
    const std::initializer_list<Pieces> departs[] = {
        {{pion_noir, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {pion_blanc, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}}},
        {{pion_noir, {5, 9, 14, 19, 20}}, {dame_noire, {30}}, {pion_blanc, {8, 13, 17, 26}}, {dame_blanche, {3, 12}}},
        {{pion_noir, {22, 23, 26}}, {pion_blanc, {6, 7, 10, 11}}, {dame_noire, {16}}},
    };
    std::mt19937 alea(12345);
    int coups_joues = 0;
    for (const auto& depart : departs)
        for (int camp = 0; camp <= 1; ++camp)
            for (int partie = 0; partie < 40; ++partie) {
                poser(depart);
                debut_recherche(camp);
                int trait_ = partie % 2;
                for (int p = 1; p <= 30; ++p) {
                    prof_courante = static_cast<std::int8_t>(p);
                    const int n = generer_coups(static_cast<std::uint8_t>(trait_));
                    if (n == 0)
                        break;
                    prises_noeud = nb_prises;
                    EtatJeu avant;
                    sauver_etat(avant);
                    const int i = int(alea() % unsigned(n));
                    prof_courante = static_cast<std::int8_t>(p);
                    jouer_coup(i);
                    ++coups_joues;
                    verifier("after a move");
                    // Putting the saved state back gives the position before the move.
                    EtatJeu apres;
                    sauver_etat(apres);
                    restaurer_etat(avant);
                    verifier("restored");
                    restaurer_etat(apres);
                    trait_ = 1 - trait_;
                }
            }
    EXPECT_GT(coups_joues, 3000);
}

TEST_F(Jouer, DoubleCaptureEndingOnTheLastRowPromotes)
{
    poser({{pion_noir, {14, 1}}, {pion_blanc, {17, 25, 32}}});
    debut_recherche(1);
    const std::int32_t pos_avant = somme_pos;
    const std::int32_t temps_avant = somme_temps;
    jouer(2, 1, 14, 30);
    EXPECT_EQ(damier[30], dame_noire);
    EXPECT_EQ(damier[14], vide);
    EXPECT_EQ(damier[17], vide);
    EXPECT_EQ(damier[25], vide);
    EXPECT_EQ(nb_pieces[pion_noir], 1);
    EXPECT_EQ(nb_pieces[dame_noire], 1);
    EXPECT_EQ(nb_pieces[pion_blanc], 1);
    EXPECT_EQ(bilan_materiel, 1 + 1 + 2);
    EXPECT_EQ(derniere_arrivee, 30);
    // The man leaves 14, the king stands on 30, the two white men leave the sums.
    EXPECT_EQ(somme_pos, pos_avant - table_pions[14] + table_dames[30] + table_pions[33 - 17] + table_pions[33 - 25]);
    // A king counts no tempo: only the two white men leave besides the man from 14.
    EXPECT_EQ(somme_temps, temps_avant - rangees_pions[14] + rangees_pions[33 - 17] + rangees_pions[33 - 25]);
    verifier("promotion");
}

TEST_F(Jouer, AnOpponentsMoveCountsAgainstTheSearchingSide)
{
    position_initiale();
    debut_recherche(1);
    const std::int32_t avant = somme_pos;
    jouer(1, 0, 22, 17);
    EXPECT_EQ(somme_pos - avant, -(table_pions[16] - table_pions[11]));
    verifier("white man 22-17");
}

TEST_F(Jouer, PromotionExtension)
{
    const struct {
        const char* cas;
        bool blanc;
        bool roi_deja;
        int bilan;
        int prof;
        int reduc;
        int attendu;
    } cas[] = {
        {"white, level, near the horizon", true, false, 2, 4, 0, 2},
        {"white, behind", true, false, -1, 4, 0, 0},
        {"white, bounds 0 and 4", true, false, 0, 4, 0, 2},
        {"white, upper bound", true, false, 4, 4, 0, 2},
        {"white, too far ahead", true, false, 5, 4, 0, 0},
        {"white, second king", true, true, 2, 4, 0, 0},
        {"white, far from the horizon", true, false, 2, 5, 0, 0},
        {"white, reduced root move", true, false, 2, 5, -1, 2},
        {"black, level", false, false, -3, 4, 0, 2},
        {"black, behind bound", false, false, -4, 4, 0, 2},
        {"black, ahead", false, false, 1, 4, 0, 0},
    };
    for (const auto& c : cas) {
        if (c.blanc)
            poser({{pion_blanc, {7, 30}}, {pion_noir, {12, 16}}, {dame_blanche, c.roi_deja ? std::initializer_list<int>{32} : std::initializer_list<int>{}}});
        else
            poser({{pion_noir, {26, 1}}, {pion_blanc, {17, 21}}, {dame_noire, c.roi_deja ? std::initializer_list<int>{5} : std::initializer_list<int>{}}});
        debut_recherche(0);
        bilan_materiel = c.bilan;
        materiel_racine -= c.bilan;
        profondeur = static_cast<std::uint32_t>(c.prof);
        reduction = c.reduc;
        extension_promotion = 0;
        // Ply 3 with no capture on the line.
        if (c.blanc)
            jouer(3, 0, 7, 3);
        else
            jouer(3, 1, 26, 31);
        EXPECT_EQ(extension_promotion, c.attendu) << c.cas;
        EXPECT_EQ(bilan_materiel, c.bilan + (c.blanc ? 2 : -2)) << c.cas;
        verifier(c.cas);
    }
}

} // namespace
