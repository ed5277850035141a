// The state that jouer_coup keeps up to date, computed again from the board: the check that the
// incremental updates agree with a recount (dama check and the tests).
#pragma once

#include <cstdint>
#include <string>

// Material of camp_ordinateur minus the other side's: a man 1, a king 3.
int materiel_recompte();
// The piece-square sum with the men's and kings' tables as they stand.
std::int32_t somme_pos_recomptee();
// Names of the incremental values that differ from their recount, separated by ", "; empty when
// all agree. materiel_racine is materiel_recompte() at the root of the walk. Changes nothing.
std::string ecarts_recompte(int materiel_racine);
// Whether every incremental value agrees with its recount, without building names (the search's
// check after each move in debug and sanitizer builds).
bool concorde_au_recompte(int materiel_racine);
