// The think driver: the engine's one entry point for choosing a move. It sets up the search
// (material, phase and men's table, opening structures, keys, killers), allocates the move's
// thinking time, answers at once when there is no move, a single move or a book move, and
// otherwise deepens iteratively with an aspiration window. Progress goes to the host.
#pragma once

#include "engine/temps.h"

#include <cstdint>

// --- Written by the window before a call ------------------------------------------------------
extern std::uint8_t trait;               // side to move in the game, 0 white, 1 black
extern std::int32_t temps_blancs;        // each side's accumulated thinking time, seconds
extern std::int32_t temps_noirs;
extern std::int32_t temps_periode;       // seconds a period; 1..5 fixed depth; 32000 unlimited
extern std::int32_t temps_limite;        // hard limit of the period, seconds
extern std::int32_t reflexion_continue;  // 1 while thinking on the opponent's time
extern std::uint8_t analyse_partie;      // game-analysis mode
extern std::int32_t coup_final_analyse;  // in analysis, the half-move of the game's last position
extern std::uint8_t bibliotheques_actives;
// Opening-book candidates, filled by the host's chercher_coups_bibliotheque.
constexpr int max_coups_livre = 20;
extern std::int32_t nb_coups_livre;
extern std::int32_t coups_livre_de[max_coups_livre];
extern std::int32_t coups_livre_a[max_coups_livre];

// Stop request: set by the window's handlers and by the engine on time-out.
extern std::uint8_t arret;
// Set by record navigation: a stopped search answers move 0 with score 0.
extern std::uint8_t navigation_demandee;
// Score of the last completed iteration (the caller sets it in analysis).
extern std::int16_t score_precedent;

// Consecutive aspiration failures of the running search.
extern std::uint8_t instabilite;

// Results of reflechir besides a move index 0..69.
constexpr std::uint8_t reflechir_sans_coup = 100;   // a side has no piece, or camp no move
constexpr std::uint8_t reflechir_coup_unique = 254; // one legal move, not searched
// Marker the think driver leaves in score_precedent when, in analysis, it answers a single legal
// move without searching.
constexpr std::int16_t score_coup_unique_analyse = 32001;

// Chooses a move for camp in damier; see the result codes above. Afterwards listes_coups[1] holds
// the root list, damier the position of the call, score_precedent the score and variante[1] the
// principal variation.
std::uint8_t reflechir(std::uint8_t camp);

// Writes the progress lines of the "Calcul" tab for score.
void afficher_recherche(std::int32_t score);

// Developer tools only: stop after this depth (0: no limit); see also secondes_imposees.
extern int profondeur_imposee;
