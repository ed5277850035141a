/*
 * Decides whether a lone key-square king already shuts in the enemy men, using fixed geometric
 * tests and no search. A position is first brought to the white-kings view, then the three key
 * pairs are tried in order. Once a pair is held and n is within its limit, that pair alone gives
 * the answer: a failed square test returns 0 without trying the next pair.
 */
#include "engine/reconnaissance.h"

#include "engine/damier.h"

const std::int8_t diagonales_descendantes[33] = {
    0, 5, 6, 7, 8, 4, 5, 6, 7, 4, 5, 6, 7, 3, 4, 5, 6,
    3, 4, 5, 6, 2, 3, 4, 5, 2, 3, 4, 5, 1, 2, 3, 4};
const std::int8_t diagonales_montantes[33] = {
    0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 5, 2, 3, 4, 5,
    3, 4, 5, 6, 3, 4, 5, 6, 4, 5, 6, 7, 4, 5, 6, 7};

namespace {

// The rule is written for white kings against black men; black kings are judged on the board
// turned half a turn with the colours swapped, which the half-turn symmetry of voisins allows.

bool touche(const std::uint8_t b[33], int s)
{
    // A neighbour index of 0 means the board edge and is skipped.
    for (int d = 0; d < 4; ++d) {
        const int v = voisins[d][s];
        if (v && (b[v] == pion_blanc || b[v] == dame_blanche))
            return true;
    }
    return false;
}

bool garde(const std::uint8_t b[33], int cle, int autre)
{
    // Exactly one key square holds a white king and the other is empty; a piece of either colour
    // on the second square defeats the pair.
    return (b[cle] == dame_blanche && b[autre] == vide) || (b[autre] == dame_blanche && b[cle] == vide);
}

std::int32_t blancs_contre_pions(const std::uint8_t b[33], std::int32_t n)
{
    // Squares 1 and 28 both lie on descending diagonal 5, which acts as the dividing line: black
    // men must stand on 6 or higher, white men on 4 or lower. A black man on 4 is also refused
    // when 8 is empty and 11 is occupied. With n equal to 4 this pair is passed over and the next
    // one is tried.
    if (garde(b, 1, 28) && n < 4) {
        for (int s = 1; s <= 32; ++s) {
            if (b[s] == pion_noir &&
                (diagonales_descendantes[s] < 6 || (s == 4 && b[8] == vide && b[11] != vide) || touche(b, s)))
                return 0;
            if (b[s] == pion_blanc && diagonales_descendantes[s] > 4)
                return 0;
        }
        return 30000;
    }
    // Same scheme one diagonal further, as 2 and 20 lie on descending diagonal 6: black men need 7
    // or 8, white men at most 5.
    if (garde(b, 2, 20) && n <= 4) {
        for (int s = 1; s <= 32; ++s) {
            if (b[s] == pion_noir && (diagonales_descendantes[s] < 7 || touche(b, s)))
                return 0;
            if (b[s] == pion_blanc && diagonales_descendantes[s] > 5)
                return 0;
        }
        return 30000;
    }
    // The last pair, 3 and 21, lies on ascending diagonal 3, with black men on 1 or 2 and white
    // men on 4 or higher. Square 2 must be empty unless n is exactly 3.
    if (!garde(b, 3, 21) || n > 4 || (n != 3 && b[2] != vide))
        return 0;
    for (int s = 1; s <= 32; ++s) {
        if (b[s] == pion_noir && (diagonales_montantes[s] > 2 || touche(b, s)))
            return 0;
        if (b[s] == pion_blanc && diagonales_montantes[s] < 4)
            return 0;
    }
    return 30000;
}

} // namespace

std::int32_t dames_contre_pions(std::int32_t n, std::int8_t couleur)
{
    if (couleur == 0)
        return blancs_contre_pions(damier, n);
    // The turned board is a local copy, so damier stays untouched. Colours swap by adding or
    // subtracting 2, which relies on the man and king codes of the two colours being consecutive:
    // a black king on 32 becomes a white king on 1.
    std::uint8_t tourne[33];
    tourne[0] = damier[0];
    for (int s = 1; s <= 32; ++s) {
        const std::uint8_t c = damier[33 - s];
        tourne[s] = c >= pion_blanc && c <= dame_blanche ? static_cast<std::uint8_t>(c + 2)
                  : c >= pion_noir && c <= dame_noire   ? static_cast<std::uint8_t>(c - 2)
                                                        : c;
    }
    return blancs_contre_pions(tourne, n);
}
