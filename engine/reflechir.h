// The think driver: the engine's one entry point for choosing a move. It sets up the search
// (material, phase and men's table, opening structures, keys, killers), allocates the move's
// thinking time, answers at once when there is no move, a single move or a book move, and
// otherwise deepens iteratively with an aspiration window. Progress goes to the host.
#pragma once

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

// --- Time control of the running search -------------------------------------------------------
extern std::int32_t temps_cible;       // target thinking time of this move, seconds
extern std::int32_t temps_max;         // the search stops beyond it
extern std::int32_t limite_absolue;    // the side's clock total must not pass it
extern std::int32_t origine_horloge;   // clock origin: now minus the side's clock total
extern std::int32_t horloge_recherche; // the side's running clock
extern std::int32_t horloge_debut_coup;
extern std::uint8_t instabilite;       // consecutive aspiration failures

// Results of reflechir besides a move index 0..69.
constexpr std::uint8_t reflechir_sans_coup = 100;   // a side has no piece, or camp no move
constexpr std::uint8_t reflechir_coup_unique = 254; // one legal move, not searched

// Chooses a move for camp in damier; see the result codes above. Afterwards listes_coups[1] holds
// the root list, damier the position of the call, score_precedent the score and variante[1] the
// principal variation.
std::uint8_t reflechir(std::uint8_t camp);

// The thinking time of the move from the level, the half-move and the side's clock (sets
// temps_cible, temps_max and limite_absolue).
void allouer_temps();
// Writes the progress lines of the "Calcul" tab for score.
void afficher_recherche(std::int32_t score);

// Seconds on a steady clock: the engine measures elapsed time with it, since the day-of-month
// time base jumps back at the end of a month.
std::int32_t secondes_ecoulees();

// Developer tools only: stop after this depth (0: no limit), and a fixed time per move in
// seconds that replaces the level's allocation (0: use the level).
extern int profondeur_imposee;
extern int secondes_imposees;
