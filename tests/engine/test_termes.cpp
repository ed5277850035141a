// The edge, mobility, fork and king-trap terms on small hand-built positions, and the notation
// interpreter the rule catalogues run on.
#include "engine/damier.h"
#include "engine/evaluation.h"
#include "engine/termes/regles.h"
#include "engine/termes/termes.h"
#include "support_termes.h"

#include <gtest/gtest.h>

namespace {

using termes_test::poser;
using termes_test::Position;
using termes_test::trait;

// Value of a term for camp, with white (or black) to move.
template <typename Terme>
int valeur(Terme terme, int camp, bool blancs_trait)
{
    trait(blancs_trait, camp);
    return terme(static_cast<std::int8_t>(camp));
}

class Termes : public ::testing::Test {
protected:
    void SetUp() override
    {
        regles::regler_exceptions_jumeaux(regles::toutes_exceptions);
        phase_jeu = 0;
    }
    void TearDown() override { regles::regler_exceptions_jumeaux(regles::toutes_exceptions); }
};

// --- The interpreter ----------------------------------------------------------------------------

// One catalogue line compiled and summed on a position, white to move.
int sommer_ligne(const char* condition, const char* points, bool jumeau = false)
{
    static regles::Catalogue k;
    const regles::Ligne l{"essai", nullptr, condition, points};
    regles::compiler(k, &l, 1, jumeau, jumeau);
    return regles::sommer(k, regles::Contexte{damier, true, {1, 0, 1, 0, 0}});
}

int premier_ligne(const char* condition, const char* points)
{
    static regles::Catalogue k;
    const regles::Ligne l[2] = {{"essai", nullptr, condition, points}, {"suivante", nullptr, "always", "→ 7"}};
    regles::compiler(k, l, 2, false, false);
    int r = -1;
    EXPECT_TRUE(regles::premier_resultat(k, regles::Contexte{damier, true, {1, 0, 1, 0, 0}}, r));
    return r;
}

TEST_F(Termes, NotationReadsSquaresMenAndChains)
{
    poser({{21}, {12}, {}, {5}});  // white man 21, black man 12, black king 5
    struct Cas {
        const char* condition;
        const char* points;
        int attendu;
    } cas[] = {
        {"21 ∧ 12 ∧ 5 ∧ ¬6", "→ +1", 1},           // occupied, empty
        {"W21 ∧ B12 ∧ ¬W12 ∧ ¬B21 ∧ ¬B5", "→ −2", -2}, // a king is not a man
        {"W12 ∨ B21", "→ 3", 0},
        {"T ∧ pb = 1 ∧ pn ≥ 1 ∧ db < 1 ∧ phase ≤ 0", "→ 4", 4},
        {"¬T ∨ pb > 1", "→ 4", 0},
        {"", "¬21 → 1; otherwise 12 → 2; otherwise → 4; 5 → 8", 10},  // chain takes the first that holds
        {"", "21: [6 → 1]; otherwise → 2", 0},                         // a held condition ends the chain
        {"", "21: [→ 1; 12: [→ 2; ¬6 → 4]]; 5 → 8", 15},
        {"always", "(21 ∧ (6 ∨ 12)) ∧ ¬5 → 1; (21 ∧ (6 ∨ 12)) ∧ 5 → 2", 2},
    };
    for (const auto& c : cas)
        EXPECT_EQ(sommer_ligne(c.condition, c.points), c.attendu) << c.condition << " | " << c.points;
    // The twin reads the turned board: white man on 21 is seen as a black man on 12.
    EXPECT_EQ(sommer_ligne("B12 ∧ W21", "→ 5", true), -5);
}

TEST_F(Termes, NotationFirstResultAndNextRule)
{
    poser({{21}, {12}});
    EXPECT_EQ(premier_ligne("21", "12: [6 → 1]; 12 → 2"), 2);
    EXPECT_EQ(premier_ligne("21", "6 → 1; otherwise → 0; → 3"), 0);  // a result of 0 ends the list
    EXPECT_EQ(premier_ligne("21", "→ next rule; → 1"), 7);
    EXPECT_EQ(premier_ligne("¬21", "→ 1"), 7);
}

// --- Edge term ----------------------------------------------------------------------------------

TEST_F(Termes, EdgeTermOfTheInitialPositionIsZero)
{
    position_initiale();
    for (int camp : {0, 1})
        for (bool t : {true, false})
            EXPECT_EQ(valeur(eval_bord, camp, t), 0);
}

TEST_F(Termes, EdgeTermWorkedCases)
{
    struct Cas {
        const char* quoi;
        Position p;
        bool blancs_trait;
        int camp;
        int attendu;
    } cas[] = {
        // E2 +90 and the twin of E9 −40, doubled and limited.
        {"W6 B20, white to move", {{6}, {20}}, true, 0, 100},
        // E2 +90 and the twin of E9 in its second case −55: 35, doubled, from black's side.
        {"W6 B20, black to move", {{6}, {20}}, false, 1, -70},
        // E1: +20 and +70 with 1 empty; 2 x 90 = 180 is limited.
        {"W5", {{5}, {}}, true, 0, 100},
        {"W5 B1", {{5}, {1}}, true, 0, 40},
        // E14 and its twin.
        {"W30 W32", {{30, 32}, {}}, true, 0, 30},
        {"W30 W32 B1 B3", {{30, 32}, {1, 3}}, true, 0, 0},
        // E6 with black to move: +10, +20 with no black king, +40 with 1 or 3 empty; the black men
        // on 1 and 3 bring the twin of E14 (−15).
        {"W10", {{10}, {}}, false, 0, 100},
        {"W10 B1 B3", {{10}, {1, 3}}, false, 0, 30},
        {"W10 B1 B3 with a black king", {{10}, {1, 3}, {}, {31}}, false, 0, -10},
        // E8 with black to move, 3 empty and 4 occupied: +15.
        {"W12 B4", {{12}, {4}}, false, 0, 30},
        // E13: +40 with white to move; with black to move only when 14 is empty.
        {"W17 B14 white", {{17}, {14}}, true, 0, 80},
        {"W17 B14 black", {{17}, {14}}, false, 0, 0},
        // E10 with white to move: ¬1 ∧ ¬5 ∧ B9 gives +70 when 6 is occupied and 13 empty.
        {"W14 B9 B6", {{14}, {9, 6}}, true, 0, 100},
        // The twin of E10 (black man on 19) with black to move and the same shape turned: −70.
        {"B19 W24 W27", {{24, 27}, {19}}, false, 0, -100},
    };
    for (const auto& c : cas) {
        poser(c.p);
        EXPECT_EQ(valeur(eval_bord, c.camp, c.blancs_trait), c.attendu) << c.quoi;
        EXPECT_EQ(valeur(eval_bord, 1 - c.camp, c.blancs_trait), -c.attendu) << c.quoi;
    }
}

// Single edge rules, and the same rule on the turned position for black.
TEST_F(Termes, EdgeRulesOneByOne)
{
    struct Cas {
        const char* regle;
        Position p;
        bool blancs_trait;
        int attendu;
    } cas[] = {
        {"E3", {{7}, {2, 3}}, true, -40},
        {"E3", {{7}, {2, 3}}, false, -40},
        {"E3", {{7}, {2}}, true, 90},
        {"E4", {{8}, {3}}, false, 0},
        {"E4", {{8, 12}, {3}}, false, 90},
        {"E5", {{9}, {}}, true, 60},
        {"E5", {{9, 10}, {1}}, true, 60},
        {"E5", {{9}, {}}, false, 50},
        {"E5", {{9, 14}, {5}}, false, 50},
        {"E5", {{9}, {5}}, false, 0},
        // E7, black to move: +10, +20 with no black king, +40 with 2 or 4 empty.
        {"E7", {{11}, {}}, false, 70},
        {"E7", {{11}, {}, {}, {30}}, false, 50},
        {"E7", {{11}, {2, 4}, {}, {30}}, false, 10},
        // ... otherwise ¬4 ∧ ¬3 ∧ ¬8 ∧ 7 ∧ 16: +50.
        {"E7", {{11, 16}, {7}}, false, 50},
        // E11, white to move, the first case that holds.
        {"E11", {{15}, {}}, true, 50},
        {"E11", {{15}, {1}}, true, 20},
        {"E11", {{15}, {10}}, true, 80},
        {"E11", {{15, 14}, {7}}, true, 50},
        // ... black to move: ¬6 ∧ B10 ∧ 19 ∧ (¬B11 ∨ 18) gives +70 with 1 and 2 empty, and
        // nothing otherwise, even where a later case would hold.
        {"E11", {{15, 19}, {10}}, false, 70},
        {"E11", {{15, 19}, {10, 1}}, false, 0},
        {"E12", {{16}, {11}}, false, 0},
        {"E12", {{16}, {11}}, true, 50},
    };
    for (const auto& c : cas) {
        poser(c.p);
        trait(c.blancs_trait, 0);
        EXPECT_EQ(regles::points_regle_bord(c.regle, 0), c.attendu) << c.regle;
        termes_test::tourner_damier();
        trait(!c.blancs_trait, 1);
        EXPECT_EQ(regles::points_regle_bord(c.regle, 1), c.attendu) << c.regle << " turned";
    }
}

TEST_F(Termes, EdgeTwinsOfE9AndE11DifferFromTheHalfTurn)
{
    // Twin of E9, second case (black to move): −55 where the exact twin gives −50; with W6 +90.
    poser({{6}, {20}});
    EXPECT_EQ(valeur(eval_bord, 0, false), 70);
    // Third case (black to move, 28 occupied and 19 empty so the second case fails):
    // ¬32 ∧ ¬31 ∧ B24 ∧ ¬27; a white man on 24 does not count there ...
    poser({{24, 28}, {20}});
    EXPECT_EQ(valeur(eval_bord, 0, false), 0);
    // ... but keeps counting in the first case (white to move): ¬32 ∧ ¬31 ∧ (¬28 ∨ W24) ∧ ¬27, −40.
    EXPECT_EQ(valeur(eval_bord, 0, true), -80);
    // Twin of E11 (black man on 18, white to move), its case ¬30 ∧ ¬29 ∧ ¬25: −80 only with a
    // white man on 17, else −40 (¬31 ∧ ¬26 ∧ (¬22 ∨ 15)). The white king on 13 keeps E13 out.
    poser({{22, 17}, {18, 15}, {13}});
    EXPECT_EQ(valeur(eval_bord, 0, true), -100);
    poser({{22}, {18, 15}, {13, 17}});
    EXPECT_EQ(valeur(eval_bord, 0, true), -80);

    // The exact twins.
    regles::regler_exceptions_jumeaux(regles::toutes_exceptions & ~regles::exception_e11);
    EXPECT_EQ(valeur(eval_bord, 0, true), -100);  // any piece on 17
    regles::regler_exceptions_jumeaux(regles::toutes_exceptions & ~regles::exception_e9);
    poser({{6}, {20}});
    EXPECT_EQ(valeur(eval_bord, 0, false), 80);   // 90 − 50
    poser({{24, 28}, {20}});
    EXPECT_EQ(valeur(eval_bord, 0, false), -100); // −60 from the white man on 24
}

// --- Mobility -----------------------------------------------------------------------------------

TEST_F(Termes, MobilityOfTheInitialPositionIsMinusTenForWhite)
{
    position_initiale();
    for (bool t : {true, false}) {
        EXPECT_EQ(valeur(eval_mobilite, 0, t), -10);
        EXPECT_EQ(valeur(eval_mobilite, 1, t), 10);
    }
    // Without the difference of the open front the two sides cancel.
    regles::regler_exceptions_jumeaux(regles::toutes_exceptions & ~regles::exception_mobilite_front);
    EXPECT_EQ(valeur(eval_mobilite, 0, true), 0);
}

TEST_F(Termes, MobilityWorkedCases)
{
    struct Cas {
        const char* quoi;
        Position p;
        int phase;
        int attendu;
    } cas[] = {
        // White man on 17: a black man on 13 (forward left) and 22 (BR) empty: −50; the hole on 22
        // −2 (26 behind it and 21 held by kings); 14 empty +2.
        {"forward left en prise", {{17}, {13}, {}, {21, 26}}, 0, -50},
        // White man on 24: a black man on 20 (forward right) and 27 (BL) empty: −50; the hole on
        // 27 −2 (31 behind it and 28 held by kings); 19 empty +2.
        {"forward right en prise", {{24}, {20}, {}, {28, 31}}, 0, -50},
        // A lone man on 18 with everything empty: holes −7 and −7, front +4, open front +10.
        {"lone man", {{18}, {}}, 0, -14 + 4 + 10},
        // Man on 22 behind white men on 17 and 18 with 13, 14, 15 empty: blocked −12, holes −14;
        // the man on 17: hole on 21 −2, front +4 and open front +10; the man on 18: hole on 23 −5,
        // front +4, open front +10.
        {"blocked by own men", {{22, 17, 18}, {}}, 0, -26 + 12 + 9},
        {"blocked by own men in the ending", {{22, 17, 18}, {}}, 3, -26 - 12 + 12 + 9},
        // Both exposed men of the cases above: −100, limited.
        {"two men en prise", {{17, 24}, {13, 20}, {}, {21, 26, 28, 31}}, 0, -60},
    };
    for (const auto& c : cas) {
        poser(c.p);
        phase_jeu = static_cast<std::int8_t>(c.phase);
        EXPECT_EQ(valeur(eval_mobilite, 0, true), c.attendu) << c.quoi;
        EXPECT_EQ(valeur(eval_mobilite, 1, false), -c.attendu) << c.quoi;
    }
}

TEST_F(Termes, MobilityOpenFrontOfBlackMenFromSquareEight)
{
    // A lone black man: its holes, its two free squares and, on 8 and 9, the open front (−5 for
    // each square two ahead without a white man, off the board included) that the exact twin
    // would count only from 10 on.
    struct Cas {
        int s;
        int avec, exact;
    } cas[] = {{8, -6, 4}, {9, -3, 7}, {10, 0, 0}};
    for (const auto& c : cas) {
        poser({{}, {c.s}});
        regles::regler_exceptions_jumeaux(regles::toutes_exceptions);
        EXPECT_EQ(valeur(eval_mobilite, 0, true), c.avec) << c.s;
        regles::regler_exceptions_jumeaux(regles::toutes_exceptions & ~regles::exception_mobilite_front);
        EXPECT_EQ(valeur(eval_mobilite, 0, true), c.exact) << c.s;
    }
}

// --- A king forking two men ---------------------------------------------------------------------

TEST_F(Termes, ForkOfTwoMen)
{
    struct Cas {
        const char* quoi;
        Position p;
        int attendu;
    } cas[] = {
        {"both sides of the king (+50, limited)", {{}, {14, 15, 1}, {18}}, 45},
        {"only two black men", {{}, {14, 15}, {18}}, 0},
        {"left and straight ahead", {{}, {14, 10, 1}, {18}}, 40},
        {"right and straight ahead", {{}, {15, 10, 1}, {18}}, 40},
        {"landing square taken", {{}, {14, 15, 1, 9}, {18}}, 0},
        {"king on the edge", {{}, {9, 10, 1}, {13}}, 0},
        {"twin: black king against white men", {{19, 23, 32}, {}, {}, {15}}, -40},
    };
    for (const auto& c : cas) {
        poser(c.p);
        EXPECT_EQ(valeur(eval_double_attaque, 0, true), c.attendu) << c.quoi;
        EXPECT_EQ(valeur(eval_double_attaque, 1, true), -c.attendu) << c.quoi;
    }
}

// --- King traps ---------------------------------------------------------------------------------

TEST_F(Termes, KingTrapsCountOnlyForTheSideToMove)
{
    // A white king on 13 facing black men on 17 and 22 with 26 empty.
    poser({{}, {17, 22}, {13}});
    EXPECT_EQ(valeur(eval_pieges_dames, 0, true), 150);
    EXPECT_EQ(valeur(eval_pieges_dames, 1, true), -150);
    EXPECT_EQ(valeur(eval_pieges_dames, 0, false), 0);
    // The same turned: a black king on 20 counts with black to move.
    poser({{16, 11}, {}, {}, {20}});
    EXPECT_EQ(valeur(eval_pieges_dames, 1, false), 150);
    EXPECT_EQ(valeur(eval_pieges_dames, 1, true), 0);
}

TEST_F(Termes, KingTrapsWorkedCases)
{
    struct Cas {
        const char* quoi;
        Position p;
        bool blancs_trait;
        int attendu;
    } cas[] = {
        {"man ahead and one to take behind an empty square", {{}, {21, 22}, {13}}, true, 300},
        {"two kings, limited", {{}, {21, 22, 24, 23}, {13, 16}}, true, 500},
        {"white king on 5 is not looked at", {{}, {13, 14}, {5}}, true, 0},
        {"white king on 12 is not looked at", {{}, {16, 19}, {12}}, true, 0},
        {"black king on 28 is looked at", {{20, 19}, {}, {}, {28}}, false, -300},
        {"black king on 20, white man on 12 ahead", {{12, 11}, {}, {}, {20}}, false, -300},
    };
    for (const auto& c : cas) {
        poser(c.p);
        EXPECT_EQ(valeur(eval_pieges_dames, 0, c.blancs_trait), c.attendu) << c.quoi;
    }
    // The exact twin of the white squares would leave the black king on 28 alone.
    regles::regler_exceptions_jumeaux(regles::toutes_exceptions & ~regles::exception_pieges_cases);
    poser({{20, 19}, {}, {}, {28}});
    EXPECT_EQ(valeur(eval_pieges_dames, 0, false), 0);
}

// --- Limits -------------------------------------------------------------------------------------

// Each term at its limit, and the turned position with the other side to move at the opposite one.
TEST_F(Termes, EachTermIsLimitedBothWays)
{
    using Terme = std::int16_t (*)(std::int8_t);
    struct Cas {
        const char* quoi;
        Terme terme;
        Position p;
        bool blancs_trait;
        int attendu;
    } cas[] = {
        // E1 twice: 2 × 90.
        {"edge", eval_bord, {{5}, {}}, true, 100},
        // E2, E3 and E4 with 1 to 4 empty and white to move: 2 × 270.
        {"edge, three men", eval_bord, {{6, 7, 8}, {}}, true, 100},
        // Two black men each with a white man ahead and an empty square behind: 2 × 50 for white.
        {"mobility", eval_mobilite, {{20, 13}, {16, 9}, {12, 7, 5, 2}}, true, 60},
        {"fork", eval_double_attaque, {{}, {14, 15, 1}, {18}}, true, 45},
        // Two white kings each with a man ahead and one to take behind an empty square, and two
        // in a row.
        {"king traps", eval_pieges_dames, {{}, {21, 22, 24, 23}, {13, 16}}, true, 500},
    };
    for (const auto& c : cas) {
        poser(c.p);
        EXPECT_EQ(valeur(c.terme, 0, c.blancs_trait), c.attendu) << c.quoi;
        termes_test::tourner_damier();
        EXPECT_EQ(valeur(c.terme, 0, !c.blancs_trait), -c.attendu) << c.quoi << " turned";
    }
}

} // namespace
