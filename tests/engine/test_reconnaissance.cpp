/*
 * Checks the diagonal numbering against the neighbour table, then the answers of
 * dames_contre_pions, 30000 or 0 for the positions used here. Each position is first laid on the
 * shared board damier, and the number of men facing the kings is passed separately, so board and
 * count must agree. One table fixes the expected answers for both colours; a second test compares
 * the two colours with each other.
 */
#include "engine/reconnaissance.h"

#include "engine/damier.h"
#include "support_positions.h"

#include <gtest/gtest.h>
#include <cstring>
#include <initializer_list>

namespace {

// The pieces are not counted.
using positions_essai::placer;

} // namespace

TEST(Diagonales, NumbersStayAlongTheirDiagonals)
{
    for (int s = 1; s <= 32; ++s) {
        for (int d : {0, 3}) {
            // A neighbour of 0 means the step leaves the board, so there is nothing to compare.
            if (int t = voisins[d][s]) {
                EXPECT_EQ(diagonales_descendantes[t], diagonales_descendantes[s]) << s << " " << d;
            }
        }
        for (int d : {1, 2}) {
            if (int t = voisins[d][s]) {
                EXPECT_EQ(diagonales_montantes[t], diagonales_montantes[s]) << s << " " << d;
            }
        }
    }
    // Equality along the diagonals would also hold for a constant or shifted table. These values
    // pin the numbering: 29 and 4 share rising diagonal 4 but lie on falling diagonals 1 and 8.
    EXPECT_EQ(diagonales_descendantes[29], 1);
    EXPECT_EQ(diagonales_descendantes[4], 8);
    EXPECT_EQ(diagonales_montantes[29], 4);
    EXPECT_EQ(diagonales_montantes[4], 4);
}

// The four lists stand in the order placer takes them. An initializer_list does not own its
// elements, so keep the cases in the braced array that creates them; a copy that outlives it would
// dangle.
struct CasReconnaissance {
    const char* nom;
    std::initializer_list<int> dames_blanches, pions_blancs, dames_noires, pions_noirs;
    // Side that owns the kings: 0 white, 1 black.
    int couleur;
    int attendu;
};

TEST(DamesContrePions, Cases)
{
    // Some rows only make sense in pairs. Kings on 1 and 2 with a white man on 24 must give 0,
    // though the same board without the king on 1 gives 30000: the first step that applies settles
    // the answer.
    const CasReconnaissance cas[] = {
        // White kings against black men.
        {"king on 1, man held on 4", {1}, {}, {}, {4}, 0, 30000},
        {"man on 4 with 8 empty and 11 taken", {1}, {}, {}, {4, 11}, 0, 0},
        {"man on 4 with 8 and 11 taken", {1}, {}, {}, {4, 8, 11}, 0, 30000},
        {"key square 28 also taken", {1, 28}, {}, {}, {4}, 0, 0},
        {"kings on 1 and 28 fall through to 2 and 20", {1, 2, 28}, {}, {}, {4}, 0, 30000},
        {"man too far forward", {1}, {}, {}, {14}, 0, 0},
        {"man touched by a king", {1, 8}, {}, {}, {4}, 0, 0},
        {"strong man too far back", {1}, {24}, {}, {4}, 0, 0},
        {"strong man far enough", {1}, {29}, {}, {4}, 0, 30000},
        {"four men: step 1 does not apply", {1}, {}, {}, {3, 4, 8, 12}, 0, 0},
        {"four men: step 2 takes n = 4", {2}, {}, {}, {3, 4, 8, 12}, 0, 30000},
        {"step 2 man below diagonal 7", {2}, {}, {}, {4, 7}, 0, 0},
        {"step 1 decides alone", {1, 2}, {24}, {}, {4}, 0, 0},
        {"step 2 alone would accept it", {2}, {24}, {}, {4}, 0, 30000},
        {"step 2 decides alone", {2, 3}, {}, {}, {5, 9, 13}, 0, 0},
        {"step 3 alone would accept it", {3}, {}, {}, {5, 9, 13}, 0, 30000},
        {"step 3 men on the low diagonals", {3}, {}, {}, {5, 9}, 0, 30000},
        {"step 3 square 2 taken with two men", {3}, {}, {}, {2, 5}, 0, 0},
        {"step 3 square 2 taken with three men", {3}, {}, {}, {2, 5, 9}, 0, 30000},
        {"step 3 man on diagonal 3", {3}, {}, {}, {5, 10}, 0, 0},
        {"step 3 strong man below diagonal 4", {3}, {17}, {}, {5}, 0, 0},
        {"step 3 too many men", {3}, {}, {}, {1, 2, 5, 9, 13}, 0, 0},
        {"no key square", {10}, {}, {}, {4}, 0, 0},
        // Black kings against white men, on the turned squares.
        {"black king on 32, man held on 29", {}, {29}, {32}, {}, 1, 30000},
        {"man on 29 with 25 empty and 22 taken", {}, {29, 22}, {32}, {}, 1, 0},
        {"black king on 5, 32 empty", {}, {29}, {5}, {}, 1, 30000},
        {"black step 2 on 31 and 13", {}, {29, 25}, {31}, {}, 1, 30000},
        {"black step 3 on 30 and 12", {}, {28, 24}, {30}, {}, 1, 30000},
        {"black step 3 square 31 taken", {}, {31, 28}, {30}, {}, 1, 0},
        {"white man touched by a black king", {}, {29}, {32, 25}, {}, 1, 0},
        {"strong black man too far back", {}, {29}, {32}, {21}, 1, 0},
        {"strong black man far enough", {}, {29}, {32}, {4}, 1, 30000},
    };
    for (const auto& c : cas) {
        placer(c.dames_blanches, c.pions_blancs, c.dames_noires, c.pions_noirs);
        // Only the men opposing the kings count; men on the kings' own side are left out, as with
        // the white man on 24.
        const int n = c.couleur == 0 ? int(c.pions_noirs.size()) : int(c.pions_blancs.size());
        EXPECT_EQ(dames_contre_pions(n, static_cast<std::int8_t>(c.couleur)), c.attendu) << c.nom;
    }
}

// Every white case, turned half a turn with the colours swapped, gives the same answer for black.
TEST(DamesContrePions, BlackIsWhiteTurned)
{
    // King square first, then the men, ended by a zero. The table above expects 30000, 0, 0 and
    // 30000 for these boards, so both answers are compared.
    const int essais[][6] = {{1, 4, 0, 0, 0, 0}, {1, 4, 11, 0, 0, 0}, {2, 4, 7, 0, 0, 0}, {3, 5, 9, 0, 0, 0}};
    for (const auto& e : essais) {
        placer({e[0]}, {}, {}, {});
        for (int i = 1; i < 6 && e[i]; ++i)
            damier[e[i]] = pion_noir;
        int n = 0;
        for (int i = 1; i < 6 && e[i]; ++i)
            ++n;
        // Taken before the turned board overwrites damier.
        const int blanc = dames_contre_pions(n, 0);
        std::uint8_t tourne[33];
        tourne[0] = hors_damier;
        for (int s = 1; s <= 32; ++s) {
            const int c = damier[33 - s];
            // Codes 1 and 2 swap with 3 and 4, and empty stays 0. The man on 4 is thus read at s =
            // 29 and becomes white there.
            tourne[s] = static_cast<std::uint8_t>(c == 0 ? 0 : c <= 2 ? c + 2 : c - 2);
        }
        std::memcpy(damier, tourne, sizeof damier);
        // The same n serves, since turning the board changes the men's colour but not their
        // number.
        EXPECT_EQ(dames_contre_pions(n, 1), blanc) << e[0];
    }
}
