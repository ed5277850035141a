// Game analysis, one position at a time: the search of position coup_courant under the analysis
// rules and what its report line needs. The window walks the record backwards and draws; dama
// think --analyse walks it the same way, so both give the same line for a position.
#pragma once

#include "engine/coups.h"
#include "engine/historique.h"

#include <cstdint>

// What one step of the analysis found for position coup_courant.
struct EtapeAnalyse {
    std::uint8_t resultat;  // reflechir's answer: a root index, reflechir_coup_unique or reflechir_sans_coup
    Coup choisi;            // the engine's move, or the played one when it chose none (positions with a
                            // recorded next half-move only)
    std::int32_t score_suivant;  // s: the played move scores -s; 0 in the first step
};

// Forgets what earlier searches left behind (transposition table, root scores, hash move,
// opening-structure flags), so that an analysis depends on its game alone.
void oublier_recherches();

// The side that played half-move h + 1, read from its piece in position h.
std::uint8_t camp_du_coup_suivant(int h);

// The chosen move of the root list for result r, or the played move when there is none to show
// (a single move, no move).
Coup coup_choisi_analyse(std::uint8_t r, const FichePosition& joue);

// Searches position coup_courant (in damier) for trait with analyse_partie set; premiere for the
// start position. score_precedent holds the previous step's score on entry and this position's
// best score on return.
EtapeAnalyse chercher_etape_analyse(bool premiere);
