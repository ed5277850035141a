// State of the running search that making moves, move ordering and the transposition table read.
// The think driver and the nodes set it; between searches it keeps the last search's values.
#pragma once

#include <cstdint>

// Half-moves played to reach the position being searched (the game record's current half-move).
extern std::uint8_t coup_courant;
// Nominal depth of the current iteration.
extern std::uint32_t profondeur;
// The side whose best move is sought (0 white, 1 black); the running sums are from its view.
extern std::uint8_t camp_ordinateur;
// Pieces taken by the moves of the node being expanded.
extern std::uint8_t prises_noeud;
// extensions[p]: plies from 1 to p whose moves were captures; entry 0 is 0.
extern std::uint8_t extensions[35];
// Depth change chosen at the root move being searched: 0, -1 or -2.
extern std::int32_t reduction;
