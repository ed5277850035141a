// Known wins of kings against men: the strong side's king holds one of three pairs of key squares
// and every man of the weak side is kept far back on its own diagonals, with no strong piece
// beside it.
#pragma once

#include <cstdint>

// Diagonal numbers of each square (entry 0 serves no square): upper left to lower right 1..8
// (1 on corner 29, 8 on corner 4), lower left to upper right 1..7 (the long diagonal 29-4 is 4).
extern const std::int8_t diagonales_descendantes[33];
extern const std::int8_t diagonales_montantes[33];

// 30000 when damier is a recognised win for the side with kings, else 0. couleur 0: white has
// the kings and n is the number of black men; otherwise black has the kings and n counts the
// white men. The value carries no sign.
std::int32_t dames_contre_pions(std::int32_t n, std::int8_t couleur);
