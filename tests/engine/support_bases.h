// Every position an endgame table can hold, for the tests that go through a whole table.
#pragma once

#include "engine/bases.h"
#include "engine/damier.h"

#include <cstdint>
#include <vector>

namespace bases_essai {

// The table's pieces, kinds in order: mover's men and kings (white), other's men and kings (black).
inline std::vector<std::uint8_t> pieces_de(const DescriptionBase& d)
{
    std::vector<std::uint8_t> pieces;
    for (int i = 0; i < d.pions_trait; ++i) pieces.push_back(pion_blanc);
    for (int i = 0; i < d.dames_trait; ++i) pieces.push_back(dame_blanche);
    for (int i = 0; i < d.pions_autre; ++i) pieces.push_back(pion_noir);
    for (int i = 0; i < d.dames_autre; ++i) pieces.push_back(dame_noire);
    return pieces;
}

// Puts the pieces on cases (squares 1 to 32 empty on entry) in every way the table counts, men
// never on their promotion row and pieces of one kind once in rising order, and calls visite with
// each; cases is empty again at the end.
template <class Visite>
void pour_chaque_position(const std::vector<std::uint8_t>& pieces, std::uint8_t (&cases)[33], Visite&& visite)
{
    auto placer = [&](auto&& soi, std::size_t k, int min) -> void {
        if (k == pieces.size()) {
            visite();
            return;
        }
        const bool meme = k > 0 && pieces[k - 1] == pieces[k];
        for (int s = meme ? min : 1; s <= 32; ++s) {
            if (cases[s] || (pieces[k] == pion_blanc && s <= 4) || (pieces[k] == pion_noir && s >= 29))
                continue;
            cases[s] = pieces[k];
            soi(soi, k + 1, s + 1);
            cases[s] = vide;
        }
    };
    placer(placer, 0, 1);
}

// Squares 1 to 32 of tourne: the position of cases turned half a turn, the colours swapped.
inline void tourner(const std::uint8_t (&cases)[33], std::uint8_t (&tourne)[33])
{
    for (int s = 1; s <= 32; ++s) {
        const int c = cases[33 - s];
        tourne[s] = static_cast<std::uint8_t>(c == vide ? vide : c <= dame_blanche ? c + 2 : c - 2);
    }
}

} // namespace bases_essai
