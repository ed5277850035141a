/*
 * Checks the queries about one piece on global engine state: a position is set up, compter_coups
 * counts the side's moves, and then coups_piece_joueur lists one piece's moves or
 * chemin_prise_joueur finds the landing squares of a given capture. Results are read from shared
 * tables, where a row is one move and its squares start at index 1. Each query can overwrite row
 * 0, so expectations must be read before the next call.
 */
#include "engine/coups.h"
#include "engine/damier.h"
#include "support_positions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The pieces are not counted.
using positions_essai::placer;

// Copies n squares from row r, skipping index 0 because the steps of a move are numbered from 1.
std::vector<int> ligne(const std::uint8_t (&table)[max_coups_liste][max_prises_coup], int r, int n)
{
    return std::vector<int>(table[r] + 1, table[r] + 1 + n);
}

ListePrises prises(std::initializer_list<int> cases)
{
    // Zero-initialised so that entries past the given squares stay 0; filling starts at index 1,
    // as in the tables.
    ListePrises l{};
    int j = 1;
    for (int c : cases)
        l.cases[j++] = static_cast<std::uint8_t>(c);
    return l;
}

TEST(CompterCoups, InitialPositionAndOnePiece)
{
    position_initiale();
    // Only the men on 21 to 24 can move: 21 has one free square ahead and the other three have two
    // each, so 1 + 2 + 2 + 2 = 7.
    EXPECT_EQ(compter_coups(0), 7);
    EXPECT_EQ(nb_coups[1], 7);
    ASSERT_EQ(coups_piece_joueur(22, 0), 2);
    EXPECT_EQ(cases_atterrissage[0][1], 17);
    EXPECT_EQ(cases_atterrissage[1][1], 18);
    EXPECT_EQ(listes_coups[1][0].depart, 22);
    EXPECT_EQ(listes_coups[1][1].arrivee, 18);
    EXPECT_EQ(nb_coups[1], 7) << "the side's count is left alone";
}

TEST(CoupsPieceJoueur, NothingForAnEmptySquareOrTheOtherSide)
{
    position_initiale();
    compter_coups(0);
    EXPECT_EQ(coups_piece_joueur(9, 0), 0) << "black man, white to move";
    EXPECT_EQ(coups_piece_joueur(16, 0), 0) << "empty";
    // 0 and 33 lie just outside the playable squares 1 to 32 and must yield no moves.
    EXPECT_EQ(coups_piece_joueur(0, 0), 0);
    EXPECT_EQ(coups_piece_joueur(33, 0), 0);
    EXPECT_EQ(coups_piece_joueur(28, 0), 0) << "blocked";

    // The other side's piece has a capture of its own; it still yields nothing.
    placer("W22 W31 B18 B27");
    ASSERT_EQ(compter_coups(1), 1);  // 18x25, while white men 22 and 31 could take too
    EXPECT_EQ(coups_piece_joueur(31, 1), 0);
    EXPECT_EQ(coups_piece_joueur(22, 1), 0);
    EXPECT_EQ(coups_piece_joueur(18, 1), 1);
}

TEST(CoupsPieceJoueur, KingMovesEveryWayAndMenForwardOnly)
{
    placer("WK18 B1");
    compter_coups(0);
    EXPECT_EQ(coups_piece_joueur(18, 0), 4);
    placer("W18 B1");
    compter_coups(0);
    EXPECT_EQ(coups_piece_joueur(18, 0), 2);
    placer("W1 B18");
    compter_coups(1);
    ASSERT_EQ(coups_piece_joueur(18, 1), 2);
    EXPECT_EQ(cases_atterrissage[0][1], 22);
    EXPECT_EQ(cases_atterrissage[1][1], 23);
}

TEST(CoupsPieceJoueur, OnlyCapturesAsGoodAsTheSidesBest)
{
    // 32 takes two, 31 only one: 31 has no legal move.
    placer("W31 W32 B18 B27");
    ASSERT_EQ(compter_coups(0), 1);
    EXPECT_EQ(coups_piece_joueur(31, 0), 0);
    ASSERT_EQ(coups_piece_joueur(32, 0), 1);
    EXPECT_EQ(ligne(cases_atterrissage, 0, 2), (std::vector<int>{23, 14}));
    EXPECT_EQ(ligne(cases_sautees, 0, 2), (std::vector<int>{27, 18}));
    EXPECT_EQ(listes_coups[1][0].arrivee, 14);

    // A king's capture of two beats a man's: the man has none.
    placer("W32 WK1 B6 B15 B18 B27");
    // Both pieces can take two, the man by 27 and 18 and the king by 6 and 15, so the count alone
    // does not decide.
    ASSERT_EQ(compter_coups(0), 1);
    EXPECT_EQ(coups_piece_joueur(32, 0), 0);
    EXPECT_EQ(coups_piece_joueur(1, 0), 1);
    EXPECT_EQ(ligne(cases_atterrissage, 0, 2), (std::vector<int>{10, 19}));

    // The earlier king: only one of the king's two paths.
    placer("WK14 B10 BK11 BK18 B27");
    // Both paths take one man and one king: 10 then 11, or 18 then 27. Only the second meets the
    // king on its first jump.
    ASSERT_EQ(compter_coups(0), 1);
    ASSERT_EQ(coups_piece_joueur(14, 0), 1);
    EXPECT_EQ(ligne(cases_sautees, 0, 2), (std::vector<int>{18, 27}));
}

TEST(CoupsPieceJoueur, TiedPathsEachWithItsRow)
{
    placer("WK14 B10 B11 B18 B19");
    // The king can circle the four men in either direction and finish on 14, so its starting
    // square has to count as free during the capture.
    ASSERT_EQ(compter_coups(0), 2);
    ASSERT_EQ(coups_piece_joueur(14, 0), 2);
    EXPECT_EQ(ligne(cases_atterrissage, 0, 4), (std::vector<int>{7, 16, 23, 14}));
    EXPECT_EQ(ligne(cases_sautees, 0, 4), (std::vector<int>{10, 11, 19, 18}));
    EXPECT_EQ(ligne(cases_atterrissage, 1, 4), (std::vector<int>{23, 16, 7, 14}));
    EXPECT_EQ(ligne(cases_sautees, 1, 4), (std::vector<int>{18, 19, 11, 10}));
    EXPECT_EQ(damier[14], dame_blanche) << "the piece is put back";
    EXPECT_EQ(damier[10], pion_noir);
}

TEST(CheminPriseJoueur, LandingSquaresOfTheGivenCapture)
{
    placer("WK14 B10 B11 B18 B19");
    compter_coups(0);
    // Both circular paths leave from and arrive on 14, so only the order of the captured squares
    // tells them apart.
    EXPECT_EQ(chemin_prise_joueur(14, 14, prises({18, 19, 11, 10}), 1), 1);
    EXPECT_EQ(ligne(cases_atterrissage, 0, 4), (std::vector<int>{23, 16, 7, 14}));
    chemin_prise_joueur(14, 14, prises({10, 11, 19, 18}), 1);
    EXPECT_EQ(ligne(cases_atterrissage, 0, 4), (std::vector<int>{7, 16, 23, 14}));
    // No match: the last path found.
    chemin_prise_joueur(14, 14, prises({10, 10, 10, 10}), 1);
    EXPECT_EQ(ligne(cases_atterrissage, 0, 4), (std::vector<int>{23, 16, 7, 14}));
    std::uint8_t avant[33];
    placer("WK14 B10 B11 B18 B19");
    std::memcpy(avant, damier, sizeof avant);
    chemin_prise_joueur(14, 14, prises({10, 11, 19, 18}), 1);
    EXPECT_EQ(std::memcmp(avant, damier, sizeof avant), 0);
}

TEST(CheminPriseJoueur, ThreeCapturesEndOnTheDestination)
{
    placer("W32 B27 B18 B10");
    ASSERT_EQ(compter_coups(0), 1);
    const Coup c = listes_coups[1][0];
    ListePrises l{};
    // The move stores its captures from index 0 while ListePrises starts at 1, hence the shift;
    // nb_prises serves as the byte count, which relies on one byte per square.
    std::memcpy(l.cases + 1, c.prises, c.nb_prises);
    chemin_prise_joueur(c.depart, c.arrivee, l, 1);
    EXPECT_EQ(ligne(cases_atterrissage, 0, 3), (std::vector<int>{23, 14, 7}));
    EXPECT_EQ(cases_atterrissage[0][3], c.arrivee);
}

TEST(CheminPriseJoueur, OnlyPathsOfTheLegalKindAreConsidered)
{
    // The king has a two-capture path and a one-capture one; the legal best is two.
    placer("WK14 B10 B11 B18");
    ASSERT_EQ(compter_coups(0), 1);
    EXPECT_EQ(nb_prises, 2);
    // Cleared so that the 7 and 16 expected below can only come from the next call.
    cases_atterrissage[0][1] = cases_atterrissage[0][2] = 0;
    chemin_prise_joueur(14, 16, prises({18, 0}), 1);
    EXPECT_EQ(ligne(cases_atterrissage, 0, 2), (std::vector<int>{7, 16})) << "the one-capture path is never listed";
}

TEST(CheminPriseJoueur, WithoutALegalCaptureRowZeroIsLeftAsItWas)
{
    position_initiale();
    compter_coups(0);
    // 42 is no square of the board, so it shows whether row 0 was written. The call still returns
    // 1 for this plain move, so its result does not tell whether a path was stored.
    cases_atterrissage[0][1] = 42;
    EXPECT_EQ(chemin_prise_joueur(22, 18, prises({}), 1), 1);
    EXPECT_EQ(cases_atterrissage[0][1], 42);
}

} // namespace
