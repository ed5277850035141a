// The evaluation's own steps, with the pattern terms replaced by values the test sets: these
// definitions take the place of the engine's terms when the test links (and there are no
// catalogues to compile).
#include "engine/damier.h"
#include "engine/evaluation.h"
#include "engine/parametres.h"
#include "engine/termes/termes.h"
#include "support_positions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace {
struct Termes {
    std::int16_t bord, mobilite, double_attaque, pieges, structure, tactiques;
    int appels_tactiques;
} termes;
} // namespace

void initialiser_termes() {}
std::int16_t eval_bord(std::int8_t) { return termes.bord; }
std::int16_t eval_mobilite(std::int8_t) { return termes.mobilite; }
std::int16_t eval_double_attaque(std::int8_t) { return termes.double_attaque; }
std::int16_t eval_pieges_dames(std::int8_t) { return termes.pieges; }
std::int16_t eval_structure(std::int8_t) { return termes.structure; }
std::int16_t eval_coups_tactiques(std::uint8_t)
{
    ++termes.appels_tactiques;
    return termes.tactiques;
}

namespace {

using positions_essai::Pieces;

class Evaluation : public ::testing::Test {
protected:
    void SetUp() override
    {
        termes = {};
        std::memset(tables_pions_phase, 0, sizeof tables_pions_phase);
        std::memset(poids_temps, 0, sizeof poids_temps);
        std::memset(table_pions, 0, sizeof table_pions);
        regler_seuils(31, 23, 11);
        phase_jeu = 0;
        variante1_active = variante2_active = 0;
        piece_coup_racine = 0;
        derniere_arrivee = 0;
        prof_courante = 1;
    }

    static void regler_seuils(int a, int b, int c)
    {
        seuils_phase[0] = static_cast<std::int8_t>(a);
        seuils_phase[1] = static_cast<std::int8_t>(b);
        seuils_phase[2] = static_cast<std::int8_t>(c);
    }

    // An empty board with the given pieces; the running sums at zero so that only the terms a
    // test sets contribute.
    static void poser(std::initializer_list<Pieces> pieces)
    {
        positions_essai::poser(pieces);
        somme_pos = somme_temps = 0;
        std::memset(zones_camp, 0, sizeof zones_camp);
        std::memset(zones_adverses, 0, sizeof zones_adverses);
        centre_camp = centre_adverse = 0;
    }

    // n men a side, black's from square 1 on, white's from square 32 down.
    static void poser_pions_par_camp(int n)
    {
        poser({});
        for (int i = 0; i < n; ++i) {
            damier[1 + i] = pion_noir;
            damier[32 - i] = pion_blanc;
        }
        compter_pieces();
    }

    static std::int16_t plein(std::uint8_t camp) { return evaluer(camp, -32000, 32000); }
};

TEST_F(Evaluation, KingValueFollowsThePiecesOnTheBoard)
{
    struct Cas {
        int rois_blancs, pions_par_camp;
        std::int32_t valeur;
    };
    // Thresholds 31, 23, 11: 24 pieces lie above 23; a king alone on the board gains 30.
    const Cas cas[] = {
        {1, 12, 2390 + 30}, {2, 11, 2390}, {2, 12, 2390}, {2, 10, 2410}, {1, 5, 2430 + 30}, {2, 4, 2430},
    };
    for (const Cas& c : cas) {
        poser({});
        for (int i = 0; i < c.pions_par_camp; ++i) {
            damier[1 + i] = pion_noir;
            damier[32 - i] = pion_blanc;
        }
        for (int i = 0; i < c.rois_blancs; ++i)
            damier[14 + i] = dame_blanche;
        compter_pieces();
        plein(0);
        EXPECT_EQ(valeur_dame, c.valeur) << c.rois_blancs << " kings, " << c.pions_par_camp << " men a side";
        EXPECT_EQ(valeur_pion, 2000);
    }
}

TEST_F(Evaluation, LazyExitsStartAtTheMargin)
{
    // One white man up: the material is 2000 for white, -2000 for black; the terms add 7.
    poser({{pion_blanc, {22, 23}}, {pion_noir, {11}}});
    termes.bord = 7;
    struct Cas {
        int ply;
        std::uint8_t camp;
        int alpha, beta;
        int attendu;
    };
    const Cas cas[] = {
        {1, 0, 2000 + 185, 32000, 2000},     // mat = alpha - 185: material only
        {1, 0, 2000 + 184, 32000, 2007},     // one less: full evaluation
        {1, 1, -2000 + 185, 32000, -2000},
        {2, 1, -32000, -2000 - 185, -2000},  // mat = beta + 185
        {2, 1, -32000, -2000 - 184, -1993},
        {2, 0, 2000 + 185, 32000, 2007},     // the odd-ply exit does not apply at an even ply
        {1, 0, -32000, 2000 - 185, 2007},    // nor the even-ply exit at an odd ply
    };
    for (const Cas& c : cas) {
        prof_courante = static_cast<std::int8_t>(c.ply);
        EXPECT_EQ(evaluer(c.camp, static_cast<std::int16_t>(c.alpha), static_cast<std::int16_t>(c.beta)), c.attendu)
            << "ply " << c.ply << " camp " << int(c.camp) << " window " << c.alpha << "," << c.beta;
    }
}

TEST_F(Evaluation, PositionalSumIsClampedBeforeTheEdgeAndShotTermsAreAdded)
{
    struct Cas {
        int pions_par_camp;  // 6 men a side lie above the third threshold (11), 5 do not
        std::int32_t pos;
        std::int16_t bord, tactiques;
        int attendu;
    };
    const Cas cas[] = {
        {6, 1000, 0, 0, 45}, {6, -1000, 0, 0, -45}, {5, 1000, 0, 0, 170}, {5, -1000, 0, 0, -170},
        {5, 1000, 100, 0, 270}, {5, -1000, 0, 180, 10}, {6, 30, -100, 0, -70},
    };
    for (const Cas& c : cas) {
        poser_pions_par_camp(c.pions_par_camp);
        somme_pos = c.pos;
        termes.bord = c.bord;
        termes.tactiques = c.tactiques;
        EXPECT_EQ(plein(0), c.attendu) << c.pions_par_camp << " men a side, sum " << c.pos;
    }
}

TEST_F(Evaluation, TempoWeightFollowsTheMenPhaseAndTheStructure)
{
    regler_seuils(20, 12, 6);
    for (int k = 0; k < 8; ++k)
        poids_temps[k] = static_cast<std::int8_t>(10 + k);  // one tempo then gives 15 + k
    struct Cas {
        int pions_par_camp, variante;
        int table;
    };
    const Cas cas[] = {
        {12, 0, 0}, {12, 1, 4}, {12, 2, 6}, {8, 0, 1}, {8, 1, 5}, {8, 2, 7},
        {5, 0, 2}, {5, 1, 2}, {3, 0, 3}, {3, 2, 3},
    };
    for (const Cas& c : cas) {
        poser_pions_par_camp(c.pions_par_camp);
        variante1_active = c.variante == 1;
        variante2_active = c.variante == 2;
        somme_temps = 1;
        EXPECT_EQ(plein(0), 15 + c.table) << c.pions_par_camp << " men a side, structure " << c.variante;
        somme_temps = -2;
        EXPECT_EQ(plein(1), -2 * (15 + c.table));
    }
}

TEST_F(Evaluation, CornerKingsAndKingMajority)
{
    struct Cas {
        const char* nom;
        std::initializer_list<Pieces> pieces;
        int pour_blancs;
    };
    // Four pieces or fewer: a king is 2430 (2460 alone), and the limit is 170.
    const Cas cas[] = {
        // -20 - 30 for the white king on 4 facing a man on 3 with 12 empty, +20 for the black king on 29.
        {"kings in the corners", {{dame_blanche, {4}}, {pion_noir, {3}}, {dame_noire, {29}}}, -2000 - 30},
        {"12 occupied", {{dame_blanche, {4}}, {pion_noir, {3, 12}}, {dame_noire, {29}}}, -4000},
        {"black king on 29 facing 30", {{dame_noire, {29}}, {pion_blanc, {30}}, {dame_blanche, {10}}}, 2000 + 50},
        {"white on 29, black on 4", {{dame_blanche, {29}}, {dame_noire, {4}}}, -10 + 10},
        // White has more kings than men, as many pieces and more kings: 50 * 2 / 4.
        {"majority", {{dame_blanche, {10, 15, 19}}, {pion_blanc, {27}}, {dame_noire, {14}}, {pion_noir, {2, 3, 6}}},
         2 * 2430 - 2 * 2000 + 25},
        {"fewer pieces", {{dame_blanche, {10, 15, 19}}, {dame_noire, {14}}, {pion_noir, {2, 3, 6}}},
         2 * 2430 - 3 * 2000},
    };
    for (const Cas& c : cas) {
        poser(c.pieces);
        EXPECT_EQ(plein(0), c.pour_blancs) << c.nom;
        EXPECT_EQ(plein(1), -c.pour_blancs) << c.nom;
    }
}

TEST_F(Evaluation, KingsOnlyShareAndAnEmptyBoard)
{
    // 3 white kings against 1: 1000 * 2 / 4 = 500 on top of the material and of the king
    // majority, 50 * 2 / 4.
    poser({{dame_blanche, {10, 15, 19}}, {dame_noire, {23}}});
    EXPECT_EQ(plein(0), 2 * 2430 + 25 + 500);
    EXPECT_EQ(plein(1), -(2 * 2430 + 25 + 500));
    // No piece at all: nothing to divide by, and nothing to count.
    poser({});
    EXPECT_EQ(plein(0), 0);
    EXPECT_EQ(plein(1), 0);
}

TEST_F(Evaluation, DrawishKingEndingsAreReduced)
{
    termes.bord = -7;
    // Two kings and a man a side: -7 becomes -1 (truncated toward zero); with 8 pieces it stays.
    poser({{dame_blanche, {10, 11}}, {dame_noire, {22, 23}}, {pion_blanc, {30}}, {pion_noir, {3}}});
    EXPECT_EQ(plein(0), -1);
    poser({{dame_blanche, {10, 11}}, {dame_noire, {22, 23}}, {pion_blanc, {30, 31}}, {pion_noir, {2, 3}}});
    EXPECT_EQ(plein(0), -7);
    // One black king short of the rule: no reduction (material 2430 - 2000, majority 50 / 3).
    poser({{dame_blanche, {10, 11}}, {dame_noire, {22}}, {pion_blanc, {30}}, {pion_noir, {2, 3}}});
    EXPECT_EQ(plein(0), 430 + 16 - 7);
}

TEST_F(Evaluation, CrowdedSetUpsSaturateBelowTheWonScores)
{
    // 28 men against 4 and a board full of kings lie outside 16 bits; they must neither wrap
    // nor pass for a won position.
    poser({{pion_blanc, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                        28, 29, 30, 31, 32}},
           {pion_noir, {1, 2, 3, 4}}});
    EXPECT_EQ(plein(0), score_gagne);
    EXPECT_EQ(plein(1), -score_gagne);
    std::memset(damier + 1, dame_noire, 32);
    compter_pieces();
    EXPECT_EQ(plein(0), -score_gagne);
    EXPECT_EQ(plein(1), score_gagne);
    prof_courante = 2;
    EXPECT_EQ(evaluer(1, -32000, 32000), score_gagne);  // through the lazy exit too
}

TEST_F(Evaluation, ShotsReplaceStructureAndMobility)
{
    poser({{pion_blanc, {22, 23}}, {pion_noir, {10, 11}}});
    termes.structure = 11;
    termes.mobilite = 3;
    termes.bord = 5;
    EXPECT_EQ(plein(0), 11 + 3 + 5);
    termes.bord = 9;  // mobility counts only while the edge term lies within -8..8
    EXPECT_EQ(plein(0), 11 + 9);
    termes.bord = -8;
    EXPECT_EQ(plein(0), 11 + 3 - 8);
    termes.tactiques = 80;  // a shot: edge term still added, the two others not
    EXPECT_EQ(plein(0), 80 - 8);
    termes.tactiques = 0;
    phase_jeu = 3;
    EXPECT_EQ(plein(0), 3 - 8);

    // With a king on the board the shot patterns are not looked at; traps and forks are.
    termes = {};
    termes.tactiques = 120;
    termes.pieges = 40;
    termes.double_attaque = 6;
    poser({{dame_blanche, {18}}, {pion_noir, {10, 11}}, {pion_blanc, {30}}});
    const int materiel = 2460 - 2000;
    EXPECT_EQ(plein(0), materiel + 6 + 40);
    EXPECT_EQ(termes.appels_tactiques, 0);
    // Kings without men: no fork term.
    poser({{dame_blanche, {18}}, {dame_noire, {10}}});
    EXPECT_EQ(plein(0), 40);
}

TEST_F(Evaluation, PieceLeftEnPriseAfterTheLastMove)
{
    // The black man that just arrived on 14 has a white man on 18 behind it and 9 empty before it.
    poser({{pion_noir, {14}}, {pion_blanc, {18}}});
    derniere_arrivee = 14;
    struct Cas {
        int ply;
        std::uint8_t camp;
        int attendu;
    };
    for (const Cas& c : {Cas{3, 0, -100}, Cas{3, 1, -100}, Cas{4, 0, 100}, Cas{4, 1, 100}, Cas{2, 0, 0}, Cas{1, 0, 0}}) {
        prof_courante = static_cast<std::int8_t>(c.ply);
        EXPECT_EQ(plein(c.camp), c.attendu) << "ply " << c.ply;
    }
    prof_courante = 3;
    damier[9] = pion_noir;  // landing square taken: no longer en prise ...
    compter_pieces();
    EXPECT_EQ(plein(0), -2000);
    damier[9] = vide;
    damier[18] = dame_blanche;  // ... nor beside a king, which a man's code differs from by 1
    compter_pieces();
    const int materiel = 2460 - 2000 + 50;  // a lone king, and the majority of kings
    EXPECT_EQ(plein(0), materiel);
    for (int s : {0, 33, 200}) {  // a stale last square reads nothing outside the board
        derniere_arrivee = static_cast<std::uint8_t>(s);
        EXPECT_EQ(plein(0), materiel);
    }
}

TEST_F(Evaluation, EndingPrefersRootMovesOfMen)
{
    poser({{pion_blanc, {22}}, {pion_noir, {11}}});
    phase_jeu = 3;
    piece_coup_racine = pion_blanc;
    EXPECT_EQ(plein(0), 30);
    EXPECT_EQ(plein(1), -30);
    piece_coup_racine = pion_noir;
    EXPECT_EQ(plein(0), -30);
    EXPECT_EQ(plein(1), 30);
    piece_coup_racine = dame_noire;
    EXPECT_EQ(plein(1), 0);
    phase_jeu = 2;
    piece_coup_racine = pion_noir;
    EXPECT_EQ(plein(1), 0);
}

TEST_F(Evaluation, CentreAndWingTerms)
{
    regler_seuils(3, 2, 1);  // both terms apply to the four men below
    poser({{pion_blanc, {22, 23}}, {pion_noir, {10, 11}}});
    // 15 per point of centre; 8 per man of imbalance between the two halves, the opponent's
    // counting for camp; then the limit of 45.
    centre_camp = 2;
    centre_adverse = 1;
    EXPECT_EQ(plein(0), 15);
    centre_adverse = 250;  // -6 as a signed byte: 8 points of centre, limited
    EXPECT_EQ(plein(0), 45);
    centre_camp = centre_adverse = 0;
    zones_adverses[1] = 3;
    zones_camp[1] = 1;
    zones_camp[2] = 3;
    EXPECT_EQ(plein(0), 8 * (3 - 2));
    // Wing terms: a wing weaker than the opposing one facing it loses, a stronger one gains.
    std::memset(zones_camp, 0, sizeof zones_camp);
    std::memset(zones_adverses, 0, sizeof zones_adverses);
    zones_camp[1] = 1;
    zones_adverses[4] = 3;  // -30
    zones_camp[4] = 2;
    zones_adverses[1] = 1;  // +15; the balance of the halves: |1 - 0| - |1 - 0| = 0
    EXPECT_EQ(plein(0), -15);
}

// --- From-scratch sums --------------------------------------------------------------------------

TEST_F(Evaluation, SumsReadBlackOrientationForBothColours)
{
    for (int e = 0; e <= 32; ++e)
        table_pions[e] = static_cast<std::uint8_t>(e);
    table_pions[3] = 250;  // read unsigned
    poser({{pion_blanc, {22, 30}}, {pion_noir, {11}}, {dame_blanche, {10}}, {dame_noire, {1}}});
    // Black view: +11 (11) - 11 (white on 22) - 250 (white on 30) - 1 (king on 10) + 0 (king on 1).
    EXPECT_EQ(somme_positions(1), 11 - 11 - 250 - 1 + 0);
    EXPECT_EQ(somme_positions(0), -(11 - 11 - 250 - 1));
    EXPECT_EQ(somme_positions(7), somme_positions(0));  // anything but 1 is white
    for (int s : {1, 4, 5, 28, 29, 32})
        EXPECT_EQ(table_dames[s], 0) << s;
    EXPECT_EQ(table_dames[2], 1);
    // Tempo: white on 22 and 30 have advanced 2 and 0 rows, black on 11 two rows.
    EXPECT_EQ(somme_temps_avance(1), 2 - 2 - 0);
    poser({{pion_blanc, {13}}, {pion_noir, {11}}});
    EXPECT_EQ(somme_temps_avance(0), 4 - 2);
    EXPECT_EQ(somme_temps_avance(1), -(4 - 2));
}

TEST_F(Evaluation, EndingWithSeveralKingsUsesTheFinalKingsTable)
{
    poser({{pion_blanc, {30, 31}}, {dame_blanche, {15, 26}}, {pion_noir, {2}}, {dame_noire, {19}}});
    EXPECT_EQ(somme_positions(0), 10 + 5 - 2);
    EXPECT_EQ(0, std::memcmp(table_dames, table_dames_finale, sizeof table_dames));
    // One white man fewer than the rule asks: the plain table again.
    poser({{pion_blanc, {30}}, {dame_blanche, {15, 26}}, {pion_noir, {2}}, {dame_noire, {19}}});
    EXPECT_EQ(somme_positions(1), 1 - 1 - 1);
    EXPECT_EQ(table_dames[29], 0);
    EXPECT_EQ(table_dames[15], 1);
}

TEST_F(Evaluation, ZonesAndCentreOfTheInitialPositionMirrorEachOther)
{
    position_initiale();
    compter_colonnes(0);
    const std::uint8_t attendues[5] = {0, 6, 6, 0, 0};
    for (int z = 0; z < 5; ++z) {
        EXPECT_EQ(zones_camp[z], attendues[z]) << z;
        EXPECT_EQ(zones_adverses[z], attendues[z]) << z;
    }
    EXPECT_EQ(centre_camp, 3 * 10);
    EXPECT_EQ(centre_adverse, 3 * 10);
    // One white man on 30 (entry 3: zone 2, centre 3) and a black man on 18 (zone 3, centre 5).
    poser({{pion_blanc, {30}}, {pion_noir, {18}}});
    compter_colonnes(1);
    EXPECT_EQ(zones_camp[3], 1);
    EXPECT_EQ(centre_camp, 5);
    EXPECT_EQ(zones_adverses[2], 1);
    EXPECT_EQ(centre_adverse, 3);
}

// --- The window's evaluation and the think driver's set-up ----------------------------------------

TEST_F(Evaluation, WindowEvaluationLeavesASuspendedSearchAlone)
{
    for (int e = 0; e <= 32; ++e)
        table_pions[e] = static_cast<std::uint8_t>(e % 7);
    poser({{pion_blanc, {22, 23, 27}}, {pion_noir, {10, 11}}, {dame_noire, {18}}});
    // The search's state, as if it were suspended in its message pump at ply 5.
    prof_courante = 5;
    somme_pos = 123;
    somme_temps = -4;
    zones_camp[1] = 9;
    zones_adverses[3] = 8;
    centre_camp = 77;
    centre_adverse = 66;
    std::uint8_t dames[33];
    for (int s = 0; s <= 32; ++s)
        table_dames[s] = dames[s] = static_cast<std::uint8_t>(40 + s);
    valeur_pion = 1;
    valeur_dame = 2;
    std::uint8_t zc[5], za[5];
    std::memcpy(zc, zones_camp, 5);
    std::memcpy(za, zones_adverses, 5);

    const std::int16_t blancs = evaluer_position(0);
    const std::int16_t noirs = evaluer_position(1);

    EXPECT_EQ(prof_courante, 5);
    EXPECT_EQ(somme_pos, 123);
    EXPECT_EQ(somme_temps, -4);
    EXPECT_EQ(0, std::memcmp(zones_camp, zc, 5));
    EXPECT_EQ(0, std::memcmp(zones_adverses, za, 5));
    EXPECT_EQ(centre_camp, 77);
    EXPECT_EQ(centre_adverse, 66);
    EXPECT_EQ(0, std::memcmp(table_dames, dames, sizeof dames));
    EXPECT_EQ(valeur_pion, 1);
    EXPECT_EQ(valeur_dame, 2);

    // Its value is that of an evaluation at ply 2 from fresh sums.
    for (std::uint8_t camp : {0, 1}) {
        prof_courante = 2;
        calculer_sommes(camp);
        EXPECT_EQ(plein(camp), camp == 0 ? blancs : noirs);
    }
}

TEST_F(Evaluation, PhaseTableAndStructures)
{
    regler_seuils(20, 12, 6);
    for (int k = 0; k < 8; ++k)
        std::memset(tables_pions_phase[k], 10 + k, 33);
    const std::int8_t blancs1[7] = {17, 18, 19, 22, 23, 26, 27};
    const std::int8_t noirs1[7] = {16, 15, 14, 11, 10, 7, 6};
    const std::int8_t blancs2[7] = {21, 22, 23, 24, 25, 26, 27};
    const std::int8_t noirs2[7] = {12, 11, 10, 9, 8, 7, 0};
    std::memcpy(cases_blanches_variante1, blancs1, 7);
    std::memcpy(cases_noires_variante1, noirs1, 7);
    std::memcpy(cases_blanches_variante2, blancs2, 7);
    std::memcpy(cases_noires_variante2, noirs2, 7);

    // Start: 4 + 4 conditions of structure 1 (not enough), 7 + 6 of structure 2.
    position_initiale();
    damier[0] = 0;
    choisir_phase_et_table_pions();
    EXPECT_EQ(damier[0], hors_damier);
    EXPECT_EQ(phase_jeu, 0);
    EXPECT_EQ(table_pions[5], 10);  // the flags of the previous search chose the table
    EXPECT_FALSE(variante1_active);
    EXPECT_TRUE(variante2_active);
    choisir_phase_et_table_pions();
    EXPECT_EQ(table_pions[5], 16);

    // Structure 1 takes precedence once 9 of its squares hold.
    damier[18] = pion_blanc;
    damier[15] = pion_noir;
    damier[21] = damier[9] = vide;
    choisir_phase_et_table_pions();
    EXPECT_TRUE(variante1_active);
    EXPECT_FALSE(variante2_active);
    choisir_phase_et_table_pions();
    EXPECT_EQ(table_pions[1], 14);

    // Squares outside the board never count, however many there are.
    const std::int8_t hors[7] = {0, -1, 33, 127, -128, 40, 0};
    std::memcpy(cases_blanches_variante1, hors, 7);
    std::memcpy(cases_noires_variante1, hors, 7);
    std::memcpy(cases_blanches_variante2, hors, 7);
    std::memcpy(cases_noires_variante2, hors, 7);
    std::memset(damier + 1, pion_blanc, 32);
    damier[0] = hors_damier;
    choisir_phase_et_table_pions();
    EXPECT_FALSE(variante1_active);
    EXPECT_FALSE(variante2_active);

    // Pre-ending and ending keep the flags and use their own tables.
    struct Cas {
        int pions;
        int phase, valeur;
    };
    for (const Cas& c : {Cas{13, 1, 11}, Cas{12, 2, 12}, Cas{7, 2, 12}, Cas{6, 3, 13}, Cas{0, 3, 13}}) {
        poser({});
        for (int i = 0; i < c.pions; ++i)
            damier[32 - i] = pion_blanc;
        variante1_active = 1;
        choisir_phase_et_table_pions();
        EXPECT_EQ(phase_jeu, c.phase) << c.pions;
        EXPECT_EQ(table_pions[9], c.phase == 1 ? 15 : c.valeur) << c.pions;
        EXPECT_EQ(variante1_active, c.phase >= 2 ? 1 : 0) << c.pions;
    }
}

} // namespace
