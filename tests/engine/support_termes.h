// Small positions for the tests of the pattern terms.
#pragma once

#include "engine/damier.h"
#include "engine/evaluation.h"
#include "support_positions.h"

#include <cstring>
#include <initializer_list>

namespace termes_test {

struct Position {
    std::initializer_list<int> pions_blancs, pions_noirs, dames_blanches = {}, dames_noires = {};
};

// Sets damier to exactly these pieces (everything else empty) and recounts the pieces.
inline void poser(const Position& p)
{
    positions_essai::poser({{pion_blanc, p.pions_blancs},
                            {pion_noir, p.pions_noirs},
                            {dame_blanche, p.dames_blanches},
                            {dame_noire, p.dames_noires}});
}

// Chooses the ply so that the side to move is white (or black) when the terms are asked for camp.
inline void trait(bool blancs, int camp)
{
    prof_courante = static_cast<std::int8_t>(blancs == (camp == 0) ? 1 : 2);
}

// The position turned half a turn with the colours exchanged.
inline void tourner_damier()
{
    static const std::uint8_t echange[5] = {vide, pion_noir, dame_noire, pion_blanc, dame_blanche};
    std::uint8_t t[33];
    t[0] = damier[0];
    for (int s = 1; s <= 32; ++s)
        t[s] = echange[damier[33 - s]];
    std::memcpy(damier, t, sizeof t);
    compter_pieces();
}

} // namespace termes_test
