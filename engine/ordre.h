// Move ordering: two killer moves per ply, one refutation move per ply and the triangular
// principal variation, with the routines that keep them and the one that turns them into the
// ordering keys of a move list. All three tables reuse the Coup record; the killers keep a score
// in its key slot.
#pragma once

#include "engine/coups.h"

#include <cstdint>

// Ordering keys (cle_tri), highest first: the hash move, killer 1, killer 2, the refutation
// (minus the move's index), the principal-variation move on the first line of an iteration, and
// every other move (minus its index). The root list uses the previous iteration's scores instead.
constexpr std::int16_t cle_coup_hachage = 255;
constexpr std::int16_t cle_tueur1 = 250;
constexpr std::int16_t cle_tueur2 = 200;
constexpr std::int16_t cle_refutation = 150;
constexpr std::int16_t cle_variante = 100;
constexpr std::int16_t cle_autre = 80;

// Plies 1..34 are used; odd plies are max nodes, even plies min nodes.
constexpr int nb_plis_ordre = 35;

// Row p from entry p on holds the best line found from ply p; depart 0 ends a line. Row 1 is the
// line of the whole search.
extern Coup variante[nb_plis_ordre][nb_plis_ordre];
// Killer 1 and killer 2 of each ply, with their scores in cle_tri; depart 0 means empty.
extern Coup tueurs[nb_plis_ordre][2];
// The move that last raised the bound at each ply (depart and arrivee only).
extern Coup refutations[nb_plis_ordre];

// Same from-square and to-square (captured squares are not compared).
bool meme_coup(const Coup& a, const Coup& b);
// Records coup as the best move at ply p, followed by the line of ply p + 1, and empties row p + 1.
void maj_variante(const Coup& coup, int p);
// Offers a move that caused a cut-off at ply p to its killers (higher scores are better at odd
// plies, lower at even plies).
void maj_tueurs(const Coup& coup, std::int16_t score, int p);
// Records the move that raised the bound at ply p, unless it is that ply's killer 1.
void maj_refutation(const Coup& coup, std::int16_t score, int p);
// Gives the list of ply p its killer and refutation keys, taken from the same side's plies two,
// four or six away, sorts it and sets all its keys back to 0. A move already keyed as the hash
// move keeps its key and ends the search for killers after the current pass.
void ordonner_coups(int p);
// Empty killers (scores -32000 at odd plies, 32000 at even plies) for plies 1..34.
void init_tueurs();
// Empty refutations for plies 1..34, with the same scores.
void init_refutations();
// After an iteration: killer 1 of each ply up to limite becomes the quiet principal-variation move
// of that ply, scored score - 290 at odd plies and score + 290 at even plies; every other killer
// is emptied.
void semer_tueurs(std::int16_t score, int limite);
