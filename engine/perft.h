// Move-tree counts for checking the generator: every move the generator lists is counted, so two
// captures that tie on all the priority rules count twice. The tree is walked with the search's
// own make and undo (parcours_arbre.h), so a man ending on its last row is promoted.
#pragma once

#include <cstdint>

// Largest depth perft accepts: it uses the move lists of plies 1..profondeur.
constexpr int perft_profondeur_max = 34;

// Leaves of the tree of profondeur plies (1..perft_profondeur_max) from damier with camp to move
// (1 black, else white); 0 for a depth outside that range. damier and the state jouer_coup
// changes are left as they were (nb_pieces is recounted first). Needs init_listes_coups done once.
std::uint64_t perft(int profondeur, std::uint8_t camp);
