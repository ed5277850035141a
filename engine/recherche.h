// The node search: alpha-beta over two mutually recursive node kinds, chercher_max where the
// engine's side (camp_ordinateur) is to move and chercher_min where the other side is. Scores are
// always from the engine side's view. Each node consults the endgame tables, the known-win
// recogniser, the transposition table and the learning table, then searches its moves with
// principal-variation windows. Where the tree ends (horizon, capture and promotion extensions,
// root reductions, forward pruning) is decided here too.
#pragma once

#include <cstdint>

// --- Set by the think driver ------------------------------------------------------------------
extern std::uint8_t camp_adverse;
extern std::uint8_t pion_camp, dame_camp;
extern std::uint8_t pion_autre_camp, dame_autre_camp;
// Nodes entered in this search, and max-node entries since the last message pump.
extern std::uint32_t noeuds;
extern std::int32_t compteur_pompe;
// Root list index of the best move so far, and of the best confirmed in this iteration.
extern std::uint8_t meilleur_coup;
extern std::uint8_t meilleur_coup_iteration;
// In game analysis: the value of the move actually played (negated score of the next position).
extern std::int16_t score_coup_joue;
// Static value of the root position.
extern std::int32_t eval_racine;

// --- Line state -------------------------------------------------------------------------------
// Consecutive plies without a capture on the current line.
extern std::uint8_t coups_calmes;
// 1 when the latest move made at a max (min) node took a man of that side into the far third
// outside the opening; not restored between moves.
extern std::int32_t avance_camp;
extern std::int32_t avance_adverse;

// Switches for tests: with all of them off the search is a plain alpha-beta over the same
// horizon rules.
struct OptionsRecherche {
    bool bases_finales = true;
    bool reconnaissance = true;
    bool transposition = true;
    bool apprentissage = true;
    bool elagage = true;      // forward pruning
    bool reductions = true;   // root reductions
};
extern OptionsRecherche options_recherche;

std::int16_t chercher_max(std::int16_t alpha, std::int16_t beta, std::int8_t ply);
std::int16_t chercher_min(std::int16_t alpha, std::int16_t beta, std::int8_t ply);
