/*
 * Checks the board's fixed tables against rules worked out here, then the starting position,
 * crowning, piece counts and the clock in seconds. The table tests read constants, whereas the
 * board tests write the shared damier and nb_pieces, so each begins with position_initiale. The
 * clock tests swap in a hand-moved time source and compare differences between readings, because
 * the starting value depends on when they run.
 */
#include "engine/damier.h"
#include "engine/reflechir.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

// The neighbour rule, written from rows and columns, against the table.
TEST(Voisins, FollowTheRowAndColumnRule)
{
    for (int s = 1; s <= 32; ++s) {
        const int r = (s - 1) / 4, c = (s - 1) % 4;
        int attendu[4];
        // Even and odd rows are shifted by half a square, so the same direction adds a different
        // number in each. Square 6 (r = 1, c = 1) gives 1, 2, 9, 10; square 12 (r = 2, c = 3)
        // gives 8, 0, 16, 0.
        if (r % 2 == 0) {
            attendu[0] = r > 0 ? s - 4 : 0;
            attendu[1] = r > 0 && c < 3 ? s - 3 : 0;
            attendu[2] = r < 7 ? s + 4 : 0;
            attendu[3] = r < 7 && c < 3 ? s + 5 : 0;
        } else {
            attendu[0] = c > 0 ? s - 5 : 0;
            attendu[1] = s - 4;
            attendu[2] = r < 7 && c > 0 ? s + 3 : 0;
            attendu[3] = r < 7 ? s + 4 : 0;
        }
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(voisins[d][s], attendu[d]) << "square " << s << " dir " << d;
    }
}

TEST(Voisins, WorkedExamplesAndEdges)
{
    // Each row holds a square, then its neighbours in directions 0 to 3, with 0 where the board
    // ends.
    const int attendus[][5] = {{6, 1, 2, 9, 10}, {5, 0, 1, 0, 9}, {12, 8, 0, 16, 0}, {32, 27, 28, 0, 0}};
    for (const auto& a : attendus)
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(voisins[d][a[0]], a[d + 1]) << "square " << a[0] << " dir " << d;
    // Square 0 leads back to itself, so a second step after leaving the board still lands on the
    // sentinel.
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(voisins[d][0], 0);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(voisins[0][s] | voisins[1][s], 0) << s;
    for (int s = 29; s <= 32; ++s)
        EXPECT_EQ(voisins[2][s] | voisins[3][s], 0) << s;
    for (int s : {5, 13, 21, 29})
        EXPECT_EQ(voisins[0][s] | voisins[2][s], 0) << s;
    for (int s : {4, 12, 20, 28})
        EXPECT_EQ(voisins[1][s] | voisins[3][s], 0) << s;
}

TEST(Voisins, OppositeDirectionLeadsBack)
{
    for (int s = 1; s <= 32; ++s)
        for (int d = 0; d < 4; ++d)
            if (int t = voisins[d][s]) {
                // Directions pair up as 0 with 3 and 1 with 2: from 6, direction 0 gives 1, and
                // from 1, direction 3 gives 6.
                EXPECT_EQ(voisins[3 - d][t], s) << s << " " << d;
            }
}

TEST(NomsCases, RowsAreMirroredAndTheRuleIsItsOwnInverse)
{
    EXPECT_STREQ(noms_cases[0], "0");
    EXPECT_STREQ(noms_cases[1], "04");
    EXPECT_STREQ(noms_cases[4], "01");
    EXPECT_STREQ(noms_cases[5], "08");
    EXPECT_STREQ(noms_cases[29], "32");
    EXPECT_STREQ(noms_cases[32], "29");
    for (int s = 1; s <= 32; ++s) {
        char nom[12];
        std::snprintf(nom, sizeof nom, "%02d", s);
        // Applying the table twice must return the start: 5 is named "08" and 8 is named "05".
        // atoi reads base ten, so the leading zero does no harm.
        EXPECT_STREQ(noms_cases[std::atoi(noms_cases[s])], nom);
    }
}

TEST(OrdreCases, WalksFromSquare32Down)
{
    EXPECT_EQ(ordre_cases[0], 0);
    for (int i = 1; i <= 32; ++i)
        EXPECT_EQ(ordre_cases[i], 33 - i);
}

TEST(PositionInitiale, MenAndSentinel)
{
    position_initiale();
    EXPECT_EQ(damier[0], hors_damier);
    // No compter_pieces call comes first, so position_initiale must leave the counts up to date
    // itself.
    EXPECT_EQ(nb_pieces[pion_blanc], 12);
    EXPECT_EQ(nb_pieces[pion_noir], 12);
    EXPECT_EQ(nb_pieces[dame_blanche] + nb_pieces[dame_noire], 0);
    for (int s = 1; s <= 32; ++s)
        EXPECT_EQ(damier[s], s <= 12 ? pion_noir : s >= 21 ? pion_blanc : vide) << s;
}

// A man is crowned on its own last row only; kings and empty squares keep their code.
TEST(PiecePromue, MenOnTheirLastRowBecomeKings)
{
    const struct {
        ContenuCase piece;
        int arrivee;
        ContenuCase attendue;
    } cas[] = {
        {pion_blanc, 1, dame_blanche},  {pion_blanc, 4, dame_blanche}, {pion_blanc, 5, pion_blanc},
        {pion_blanc, 32, pion_blanc},   {pion_noir, 29, dame_noire},   {pion_noir, 32, dame_noire},
        {pion_noir, 28, pion_noir},     {pion_noir, 1, pion_noir},     {dame_blanche, 1, dame_blanche},
        {dame_noire, 32, dame_noire},   {vide, 2, vide},
    };
    for (const auto& c : cas)
        EXPECT_EQ(piece_promue(c.piece, c.arrivee), c.attendue) << int(c.piece) << " on " << c.arrivee;
}

TEST(CompterPieces, CountsEachCodeAndIgnoresTheSentinel)
{
    position_initiale();
    damier[1] = dame_noire;
    damier[32] = dame_blanche;
    damier[16] = piece_sautee;
    // Direct writes to damier leave nb_pieces stale until this recount. Each king replaced a man,
    // hence 11 and 1 a side, and the piece_sautee on 16 adds to none of these four counts.
    compter_pieces();
    EXPECT_EQ(nb_pieces[pion_noir], 11);
    EXPECT_EQ(nb_pieces[dame_noire], 1);
    EXPECT_EQ(nb_pieces[pion_blanc], 11);
    EXPECT_EQ(nb_pieces[dame_blanche], 1);
    damier[16] = vide;
}

TEST(HeureSecondes, DayOfMonthFormula)
{
    EXPECT_EQ(secondes_du_mois(5, 23, 59, 59), 5 * 86400 + 86399);
    // The day is not reduced by one, so day 6 at midnight is 518400, one second after the last
    // second of day 5.
    EXPECT_EQ(secondes_du_mois(6, 0, 0, 0), 6 * 86400);
    EXPECT_EQ(secondes_du_mois(31, 23, 59, 59), 31 * 86400 + 86399);
}

// A clock that moves only when the test moves it.
std::int64_t ms_essai = 0;
std::int64_t horloge_essai()
{
    return ms_essai;
}

TEST(HeureSecondes, TheTimeBaseAndTheSearchClockFollowTheInstalledClock)
{
    const std::int32_t h0 = heure_secondes();
    const std::int32_t s0 = secondes_ecoulees();
    // Rounded to a whole second, so that the 400 ms added below cannot carry into a 76th second.
    ms_essai = (millisecondes_monotones() / 1000 + 10) * 1000;   // ahead of the steady clock
    installer_horloge(&horloge_essai);
    const std::int32_t h1 = heure_secondes();
    const std::int32_t s1 = secondes_ecoulees();
    EXPECT_GE(h1, h0);
    EXPECT_GE(s1, s0);
    ms_essai += 75'400;
    EXPECT_EQ(heure_secondes() - h1, 75);
    EXPECT_EQ(secondes_ecoulees() - s1, 75);
    EXPECT_EQ(heure_secondes() - h1, 75);   // nothing moves until the clock does
    installer_horloge(nullptr);
}

TEST(HeureSecondes, StartsAtTheLocalTimeAndNeverFallsBack)
{
    const std::int32_t a = heure_secondes();
    EXPECT_GE(a, 86400);                    // day 1, 00:00:00 at the earliest
    EXPECT_LE(a, 31 * 86400 + 86399 + 5);   // day 31, 23:59:59, give or take this run
    const std::int32_t b = heure_secondes();
    EXPECT_GE(b, a);
}
