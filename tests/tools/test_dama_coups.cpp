// dama perft and dama moves, run as a developer runs them.
#include <gtest/gtest.h>

#include "support_dama.h"

#include <string>

namespace {

TEST(DamaPerft, InitialPositionByDefaultAndGiven)
{
    // The whole output is compared, error stream included, so a stray warning would fail the test
    // too.
    const std::string attendu = "perft(1) = 7\nperft(2) = 49\nperft(3) = 302\nperft(4) = 1469\n";
    const Sortie s = dama("perft 4");
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.texte, attendu);
    // The same starting position written out in full; the single quotes keep the shell from
    // reading the text.
    const Sortie t = dama("perft 4 'W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12'");
    EXPECT_EQ(t.texte, attendu);
}

TEST(DamaPerft, TiesCountTwice)
{
    // The king can take the four men in either direction and ends on 14 both times. Captures are
    // told apart by their path, not by their squares of departure and arrival.
    const Sortie s = dama("perft 1 'W:WK14:B10,11,18,19'");
    EXPECT_EQ(s.texte, "perft(1) = 2\n");
}

TEST(DamaMoves, SimpleMovesCapturesAndTotal)
{
    EXPECT_EQ(dama("moves 'B:W22,23:B18'").texte, "18x25 (22)\n18x27 (23)\ntotal 2\n");
    const Sortie s = dama("moves 'W:WK14:B10,11,18,19'");
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.texte, "14x14 (10,11,19,18)\n14x14 (18,19,11,10)\ntotal 2\n");
    // The king on 5 has one move, since the black man on 1 fills the other square and cannot be
    // jumped at the edge.
    EXPECT_EQ(dama("moves 'W:W21,K5:B1'").texte, "21-17\n5-9\ntotal 2\n");
    // An empty list is accepted: a side without pieces simply has no moves.
    EXPECT_EQ(dama("moves 'W:W:B1'").texte, "total 0\n");
}

TEST(DamaPositions, MalformedTextIsRefusedWithAReason)
{
    struct Cas {
        const char* position;
        const char* raison;
    } const cas[] = {
        {"X:W1:B2", "side to move"},
        {"W:W33:B2", "not in 1..32"},
        {"W:W0:B2", "not in 1..32"},
        {"W:W5:B5", "given twice"},
        {"W:W1:W2", "two lists"},
        {"W:W1,:B2", "empty entry"},
        {"W:WK:B2", "expected a square"},
        {"W:W1;2:B3", "unexpected ';'"},
        {"W:W1", "missing ':'"},
        {"W:W1:B2:", "unexpected text"},
        {"", "side to move"},
    };
    for (const Cas& c : cas) {
        const Sortie s = dama(std::string("moves '") + c.position + "'");
        EXPECT_EQ(s.statut, 2) << c.position;
        EXPECT_NE(s.texte.find(c.raison), std::string::npos) << c.position << ": " << s.texte;
        // No total may appear, so the refusal comes before any moves are listed.
        EXPECT_EQ(s.texte.find("total"), std::string::npos) << c.position;
    }
}

TEST(DamaPerft, DepthOutOfRangeOrMissing)
{
    // Besides a missing or unreadable depth, the values just outside the range and an extra
    // argument are refused.
    for (const char* a : {"perft", "perft 0", "perft 35", "perft x", "perft 3 W:W1:B2 extra"})
        EXPECT_EQ(dama(a).statut, 2) << a;
    EXPECT_EQ(dama("moves").statut, 2);
}

} // namespace
