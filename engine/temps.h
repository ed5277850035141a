// The time control of a search: how long the engine may think about this move, from the level,
// the half-move and the side's clock, and when the running search must stop. Elapsed time is
// measured on a steady clock, since the day-of-month time base jumps back at the end of a month.
#pragma once

#include <cstdint>

extern std::int32_t temps_cible;       // target thinking time of this move, seconds
extern std::int32_t temps_max;         // the search stops beyond it
extern std::int32_t limite_absolue;    // the side's clock total must not pass it
extern std::int32_t origine_horloge;   // clock origin: now minus the side's clock total
extern std::int32_t horloge_recherche; // the side's running clock
extern std::int32_t horloge_debut_coup;
// Developer tools only: a fixed time per move in seconds that replaces the level's allocation
// (0: use the level).
extern int secondes_imposees;

// Seconds on a steady clock since the first call.
std::int32_t secondes_ecoulees();

// Starts the running clock of camp's move from its accumulated thinking time.
void demarrer_horloge(std::uint8_t camp);
// Reads the running clock into horloge_recherche.
void mesurer_horloge();
// The thinking time of the move from the level, the half-move and the side's clock (sets
// temps_cible, temps_max and limite_absolue).
void allouer_temps();
// The test inside the tree: reads the clock; true when the move has used more than temps_max or
// the side's clock has passed limite_absolue.
bool temps_depasse();
// The test after an iteration, on the clock last read: the move has used its target time.
bool temps_cible_atteint();
