// Shot patterns: the white list, its half-turned black list with the five rules that differ from
// the exact turn, and the order in which rules and items are examined.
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

int coup(int camp, bool blancs_trait)
{
    trait(blancs_trait, camp);
    return eval_coups_tactiques(static_cast<std::uint8_t>(camp));
}

// The number of the rule that decides, with the side to move given.
int regle(bool blancs_trait)
{
    trait(blancs_trait, 0);
    int r = 0;
    return regles::regle_coups_tactiques(0, r);
}

class CoupsTactiques : public ::testing::Test {
protected:
    void SetUp() override { regles::regler_exceptions_jumeaux(regles::toutes_exceptions); }
    void TearDown() override { regles::regler_exceptions_jumeaux(regles::toutes_exceptions); }
};

TEST_F(CoupsTactiques, InitialPositionIsZeroForBothSides)
{
    position_initiale();
    for (int camp : {0, 1})
        for (bool t : {true, false})
            EXPECT_EQ(coup(camp, t), 0);
}

TEST_F(CoupsTactiques, WorkedCasesAndTheirTwins)
{
    struct Cas {
        const char* quoi;
        Position p;
        bool blancs_trait;
        int pour_blancs;  // value for camp 0
        int regle;        // the rule that decides
    } cas[] = {
        {"W18", {{25, 26, 29}, {17, 18}}, true, 120, 18},
        {"black twin of W18", {{15, 16}, {4, 7, 8}}, false, -120, 18},
        // The same shapes with the other side to move: that side's list has nothing for them and
        // ends on W48 (or its twin) with 0.
        {"W18 shape, black to move", {{25, 26, 29}, {17, 18}}, false, 0, 48},
        {"black W18 shape, white to move", {{15, 16}, {4, 7, 8}}, true, 0, 48},
        // W1: W13, 6 empty, 1 empty, W9.
        {"W1", {{13, 9}, {2}}, true, 180, 1},
        {"black twin of W1", {{31}, {20, 24}}, false, -180, 1},
        // W17 needs 18 occupied; its first item 1 → 120, else 180.
        {"W17 with 1 occupied", {{21, 17, 18}, {9, 10, 1}}, true, 120, 17},
        {"W17 with 1 empty", {{21, 17, 18}, {9, 10, 2}}, true, 180, 17},
        {"W17 with a black man on 18", {{21, 17}, {9, 10, 2, 18}}, true, 180, 17},
        {"W17 with 18 empty", {{21, 17}, {9, 10, 2}}, true, 0, 48},
        {"black twin of W17", {{24, 23, 32}, {12, 16, 15}}, false, -120, 17},
    };
    for (const auto& c : cas) {
        poser(c.p);
        EXPECT_EQ(coup(0, c.blancs_trait), c.pour_blancs) << c.quoi;
        EXPECT_EQ(coup(1, c.blancs_trait), -c.pour_blancs) << c.quoi;
        EXPECT_EQ(regle(c.blancs_trait), c.regle) << c.quoi;
    }
}

TEST_F(CoupsTactiques, TailOfTheListAfterW48)
{
    // W48 passes only with W14, W18, W27, 32, B23, B5, B7 and 9, 10 empty; then W49 to W52. The
    // black men on 1 and 2 keep W6 (1 empty) and W29 (2 empty) from deciding first.
    struct Cas {
        const char* quoi;
        std::initializer_list<int> noirs_de_plus, blancs_de_plus;
        int attendu, regle;
    } cas[] = {
        {"W49: no black man on 6", {}, {}, 120, 49},
        {"W50: 13 empty", {6}, {}, 0, 50},
        {"W51: 15 empty", {6}, {13}, 0, 51},
        {"W52", {6}, {13, 15}, 120, 52},
        {"W6 first while 1 is empty", {6}, {13, 15}, 120, 6},
    };
    for (const auto& c : cas) {
        if (c.regle == 6)
            poser({{14, 18, 27, 32}, {23, 5, 7, 2}});
        else
            poser({{14, 18, 27, 32}, {23, 5, 7, 1, 2}});
        for (int s : c.noirs_de_plus) damier[s] = pion_noir;
        for (int s : c.blancs_de_plus) damier[s] = pion_blanc;
        compter_pieces();
        EXPECT_EQ(coup(0, true), c.attendu) << c.quoi;
        EXPECT_EQ(coup(1, true), -c.attendu) << c.quoi;
        EXPECT_EQ(regle(true), c.regle) << c.quoi;
        // The turned position with black to move runs the same tail in the black list.
        termes_test::tourner_damier();
        EXPECT_EQ(coup(1, false), c.attendu) << c.quoi;
        EXPECT_EQ(regle(false), c.regle) << c.quoi;
    }
}

TEST_F(CoupsTactiques, NextRuleAndItemsWithoutResultHandOver)
{
    // W16's second item holds; with W26 and 30 empty its first inner item leaves the rule, so
    // B8 ∧ ¬4 → 180 is never reached and the list ends further down.
    const Position base{{27, 31, 23, 32, 26}, {15, 16, 8}};
    poser(base);
    EXPECT_EQ(coup(0, true), 0);
    EXPECT_EQ(regle(true), 48);
    damier[26] = vide;
    compter_pieces();
    EXPECT_EQ(coup(0, true), 180);
    EXPECT_EQ(regle(true), 16);
}

// Positions where a rule of the black list differs from the exact turn: black to move; the value
// for black with the listed difference, and with the exact twin.
TEST_F(CoupsTactiques, BlackListDiffersFromTheExactTurnInFiveRules)
{
    struct Cas {
        const char* quoi;
        std::uint32_t exception;
        Position p;
        int avec, exact;
        int regle;  // the rule that decides with the difference
    } cas[] = {
        // Twin of W26: ¬22 ∧ (¬B23 ∨ 14) → 80 (exact: ¬W23), with a white man on 23.
        {"W26", regles::exception_w26, {{16, 15, 23, 27}, {2, 7, 8}}, 80, 0, 26},
        // Twin of W28: W13 ∧ ¬9 ∧ ¬19 ∧ (¬B14 ∨ 5) (exact: ¬W14), with a white man on 14; the
        // item sits under W15.
        {"W28", regles::exception_w28, {{13, 14, 15, 24}, {1, 6}}, 120, 0, 28},
        // Twin of W31: W13 ∧ 10 → 180 (exact: B13). The man on 21 keeps the twin of W15
        // (¬21 in its condition) from deciding first.
        {"W31", regles::exception_w31, {{27, 25, 26, 13, 21}, {14, 18, 9, 10}}, 180, 0, 31},
        // Twin of W37: its second item begins W15 (exact: B15).
        {"W37", regles::exception_w37, {{19, 23, 15, 26}, {16, 12}}, 180, 0, 37},
        // Twin of W46: 16 ∧ 15 → 120 (exact: 16 ∧ 14), with 14 empty. The white man on 30 keeps
        // the twin of W25 (¬W30 in its first item) from deciding first.
        {"W46", regles::exception_w46, {{6, 24, 22, 23, 16, 30}, {15, 10, 1}}, 120, 0, 46},
    };
    for (const auto& c : cas) {
        poser(c.p);
        regles::regler_exceptions_jumeaux(regles::toutes_exceptions);
        EXPECT_EQ(coup(1, false), c.avec) << c.quoi;
        EXPECT_EQ(coup(0, false), -c.avec) << c.quoi;
        EXPECT_EQ(regle(false), c.regle) << c.quoi;
        regles::regler_exceptions_jumeaux(regles::toutes_exceptions & ~c.exception);
        EXPECT_EQ(coup(1, false), c.exact) << c.quoi;
        // The white list on the turned position reaches the exact twin's value.
        termes_test::tourner_damier();
        EXPECT_EQ(coup(0, true), c.exact) << c.quoi;
    }
}

} // namespace
