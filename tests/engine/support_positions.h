// Positions written square by square for the engine tests: the board empty but for the pieces
// given. `placer` leaves the piece counts as they are, `poser` counts the pieces too.
#pragma once

#include "engine/damier.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>

namespace positions_essai {

// Pieces of one code on these squares.
struct Pieces {
    std::uint8_t code;
    std::initializer_list<int> cases;
};

// The groups written in their order, so that a later one wins a square given twice.
inline void placer(std::initializer_list<Pieces> pieces)
{
    std::memset(damier, 0, sizeof damier);
    damier[0] = hors_damier;
    for (const Pieces& p : pieces)
        for (int s : p.cases)
            damier[s] = p.code;
}

inline void placer(std::initializer_list<int> dames_blanches, std::initializer_list<int> pions_blancs,
                   std::initializer_list<int> dames_noires, std::initializer_list<int> pions_noirs)
{
    placer({{dame_blanche, dames_blanches}, {pion_blanc, pions_blancs}, {dame_noire, dames_noires},
            {pion_noir, pions_noirs}});
}

// "W22 WK5 B18 BK30": the pieces of a position, colour, K for a king, square.
inline void placer(const std::string& pieces)
{
    std::memset(damier, 0, sizeof damier);
    damier[0] = hors_damier;
    std::istringstream in(pieces);
    std::string mot;
    while (in >> mot) {
        const bool dame = mot[1] == 'K';
        const int s = std::stoi(mot.substr(dame ? 2 : 1));
        damier[s] = static_cast<std::uint8_t>((mot[0] == 'W' ? pion_blanc : pion_noir) + (dame ? 1 : 0));
    }
}

inline void poser(std::initializer_list<Pieces> pieces)
{
    placer(pieces);
    compter_pieces();
}

inline void poser(std::initializer_list<int> dames_blanches, std::initializer_list<int> pions_blancs,
                  std::initializer_list<int> dames_noires, std::initializer_list<int> pions_noirs)
{
    placer(dames_blanches, pions_blancs, dames_noires, pions_noirs);
    compter_pieces();
}

inline void poser(const std::string& pieces)
{
    placer(pieces);
    compter_pieces();
}

} // namespace positions_essai
