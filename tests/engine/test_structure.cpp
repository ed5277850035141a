// Men formations: single rules with their twins on small hand-built positions, the phase gates,
// the twin of S39 and the limit of the term.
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

class Structure : public ::testing::Test {
protected:
    void SetUp() override { regles::regler_exceptions_jumeaux(regles::toutes_exceptions); }
    void TearDown() override { regles::regler_exceptions_jumeaux(regles::toutes_exceptions); }
};

int regle(const char* nom, int camp, bool blancs_trait, int phase)
{
    phase_jeu = static_cast<std::int8_t>(phase);
    trait(blancs_trait, camp);
    return regles::points_regle_structure(nom, static_cast<std::int8_t>(camp));
}

int terme(int camp, bool blancs_trait, int phase)
{
    phase_jeu = static_cast<std::int8_t>(phase);
    trait(blancs_trait, camp);
    return eval_structure(static_cast<std::int8_t>(camp));
}

TEST_F(Structure, InitialPositionIsZeroInEveryPhase)
{
    position_initiale();
    for (int phase = 0; phase <= 3; ++phase)
        for (int camp : {0, 1})
            for (bool t : {true, false})
                EXPECT_EQ(terme(camp, t, phase), 0) << "phase " << phase;
}

TEST_F(Structure, S1CountsOnlyBeforePhaseTwo)
{
    // White men on 25 and 26, 29 empty, a black man on 15 and 21 occupied: −10 − 2. The twin of
    // S3 (the black man on 15) adds −5 in the same phases.
    poser({{25, 26, 21}, {15}});
    for (int phase = 0; phase <= 3; ++phase) {
        const int s1 = phase < 2 ? -12 : 0;
        EXPECT_EQ(regle("S1", 0, true, phase), s1) << "phase " << phase;
        EXPECT_EQ(regle("S1", 1, true, phase), -s1) << "phase " << phase;
        EXPECT_EQ(terme(0, true, phase), s1 + (phase < 2 ? -5 : 0)) << "phase " << phase;
    }
}

// One rule and its twin on a position: white's view, and black's view of the turned position.
TEST_F(Structure, WorkedFormations)
{
    struct Cas {
        const char* regle;
        Position p;
        bool blancs_trait;
        int phase;
        int attendu;
    } cas[] = {
        // S1 with B13: −5, −5 more with B17, −10 more with 21 occupied.
        {"S1", {{25, 26, 21}, {13, 17}}, true, 0, -20},
        {"S1", {{25, 26}, {13, 17}}, true, 0, -10},
        // S4: +5; W18 +5 and, with 5 and 1 empty, +20 (2 empty) and +40 (W14).
        {"S4", {{13, 18, 14}, {6, 9}}, true, 0, 70},
        // ... W18 without W14: the last of its chain, ¬14 ∧ W17 ∧ ¬B10 ∧ (¬7 ∨ T), +20.
        {"S4", {{13, 18, 17}, {6, 9}}, true, 0, 50},
        {"S4", {{13, 18, 17}, {6, 9, 7}}, true, 0, 50},
        {"S4", {{13, 18, 17}, {6, 9, 7}}, false, 0, 30},
        // ... no W18: W17 with 1, 10, 2 empty, +20; else 2 empty, +10; B1 and B5 +5 each.
        {"S4", {{13, 17}, {6, 9}}, true, 0, 25},
        {"S4", {{13}, {6, 9, 1, 5}}, true, 0, 25},
        {"S4", {{13}, {6, 9, 1, 5}}, true, 2, 0},
        // S8 from phase 2 on: −5, −10 with 4, 8, 23, 27, 26 empty, −10 with W24, −10 with W28.
        {"S8", {{16, 19, 24, 28}, {7, 12}}, true, 2, -35},
        {"S8", {{16, 19, 24, 28}, {7, 12}}, true, 1, 0},
        {"S8", {{16, 19, 24, 28, 26}, {7, 12}}, true, 3, -5},
        // S5: −10, −10 with 24 occupied and −25 more with B20, −10 in phase 0.
        {"S5", {{24, 1}, {20, 5}}, true, 0, -55},
        {"S5", {{24, 1}, {20, 5}}, true, 1, -45},
        // S10: ¬W21 ∨ 13: −5, −50 with 30 and 31 empty, −50 with 26 and not 30; −5 with 26.
        {"S10", {{22, 23, 25, 27}, {14, 15, 18}}, true, 0, -55},
        {"S10", {{22, 23, 25, 27, 26}, {14, 15, 18}}, true, 0, -110},
        // ... otherwise +25, −10 with 30 occupied, −10 more with 29 empty.
        {"S10", {{22, 23, 25, 27, 21, 30}, {14, 15, 18}}, true, 0, 5},
        {"S10", {{22, 23, 25, 27, 21, 30, 29}, {14, 15, 18}}, true, 0, 15},
        // S31, first case: W26 ∧ B16 ∧ B11 ∧ B19 with W23 ∧ W28: +10, +5 for B12.
        {"S31", {{20, 26, 23, 28}, {16, 11, 19, 12}}, true, 0, 15},
        // ... its condition without W23 ∧ W28 holds the chain and scores nothing.
        {"S31", {{20, 26}, {16, 11, 19}}, true, 0, 0},
        // ... second case: ¬4 +5, ¬2 +5, then ¬2 +9.
        {"S31", {{20}, {1}}, true, 0, 19},
        // ... third case: +5, +2 for B8, +2 for B4, +2 with 3 empty.
        {"S31", {{20, 19, 23}, {16, 11, 12, 8, 4}}, true, 0, 11},
        // S32: W28 with W24 +2; else no white man on 32 and six white men: −7, −5 above eight,
        // −2 with W24, −2 with W19.
        {"S32", {{28, 24}, {1}}, true, 0, 2},
        {"S32", {{24, 19, 21, 22, 23, 25}, {1}}, true, 0, -11},
        {"S32", {{24, 19, 21, 22, 23, 25, 26, 27, 29}, {1}}, true, 0, -16},
        {"S32", {{24, 19, 21, 22, 23}, {1}}, true, 0, 0},
        // S40 with B14: +10 with 19 empty, +20 with pb < 9 and 9, 5, 6, 1, 22 empty.
        {"S40", {{13, 17, 21}, {10, 14}}, true, 0, 30},
        // ... otherwise, 14 empty, B9, 18 occupied, 5 empty: +5, +40 more with white to move.
        {"S40", {{13, 17, 21, 18}, {10, 9}}, true, 0, 45},
        {"S40", {{13, 17, 21, 18}, {10, 9}}, false, 0, 5},
        // S30: +4, +4 with W13, +30 with white to move and 18 occupied.
        {"S30", {{13, 17, 21, 18}, {10, 9}}, true, 0, 38},
        {"S30", {{13, 17, 21, 18}, {10, 9}}, false, 0, 8},
        // S24 and S25: a man two rows from promotion with the squares ahead free.
        {"S24", {{11}, {2, 4}}, true, 0, 35},
        {"S24", {{11}, {2}}, true, 0, 50},
        {"S25", {{10}, {1, 3}}, true, 0, 45},
    };
    for (const auto& c : cas) {
        poser(c.p);
        EXPECT_EQ(regle(c.regle, 0, c.blancs_trait, c.phase), c.attendu) << c.regle;
        EXPECT_EQ(regle(c.regle, 1, c.blancs_trait, c.phase), -c.attendu) << c.regle;
        termes_test::tourner_damier();
        EXPECT_EQ(regle(c.regle, 1, !c.blancs_trait, c.phase), c.attendu) << c.regle << " turned";
    }
}

TEST_F(Structure, TwinOfS39AsksForFewerThanEightWhiteMen)
{
    // Twin of S39: W26 ∧ B21 ∧ B17 ∧ B13 ∧ ¬30 ∧ ¬29 ∧ ¬25, −20 while pb < 8.
    struct Cas {
        const char* quoi;
        Position p;
        int avec, exact;
    } cas[] = {
        {"one white man, three black", {{26}, {21, 17, 13}}, -20, -20},
        {"one white man, eleven black", {{26}, {21, 17, 13, 1, 2, 3, 4, 5, 6, 7, 8}}, -20, 0},
        {"eight white men, three black", {{26, 22, 23, 24, 27, 28, 31, 32}, {21, 17, 13}}, 0, -20},
        {"seven white men, three black", {{26, 22, 23, 24, 27, 28, 31}, {21, 17, 13}}, -20, -20},
    };
    for (const auto& c : cas) {
        poser(c.p);
        regles::regler_exceptions_jumeaux(regles::toutes_exceptions);
        EXPECT_EQ(regle("S39", 0, true, 0), c.avec) << c.quoi;
        regles::regler_exceptions_jumeaux(regles::toutes_exceptions & ~regles::exception_s39);
        EXPECT_EQ(regle("S39", 0, true, 0), c.exact) << c.quoi;
    }
    // S39 itself: B7 ∧ W12 ∧ W16 ∧ W20 with 3, 4, 8 empty, +20 while pb < 8.
    regles::regler_exceptions_jumeaux(regles::toutes_exceptions);
    poser({{12, 16, 20}, {7}});
    EXPECT_EQ(regle("S39", 0, true, 0), 20);
    poser({{12, 16, 20, 21, 22, 23, 24, 25}, {7}});
    EXPECT_EQ(regle("S39", 0, true, 0), 0);
}

TEST_F(Structure, SumIsLimitedToFifty)
{
    // S24 +50 and S25 +60 (with more): limited to 50; the turned position to −50.
    poser({{11, 10}, {32}});
    EXPECT_EQ(regle("S24", 0, true, 0) + regle("S25", 0, true, 0), 110);
    EXPECT_EQ(terme(0, true, 0), 50);
    EXPECT_EQ(terme(1, true, 0), -50);
    termes_test::tourner_damier();
    EXPECT_EQ(terme(0, false, 0), -50);
    EXPECT_EQ(terme(1, false, 0), 50);
}

} // namespace
