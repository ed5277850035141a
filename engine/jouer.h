// Making a move in the search: jouer_coup plays one move of the current ply's list on damier and
// brings up to date, square by square, everything the search and the evaluation keep about the
// position. There is no unmake: a node saves EtatJeu before its move loop and puts it back after
// each move.
#pragma once

#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/etat_courant.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"

#include <cstdint>

// Material won (positive) or lost on the current line from the root, from camp_ordinateur's side:
// a man 1, a king 3, a promotion 2.
extern std::int32_t bilan_materiel;
// Promotion extension: 2 in the node right after a qualifying promotion, 1 one ply further.
extern std::int16_t extension_promotion;

// Plays move i (from 0) of listes_coups[prof_courante]: damier, nb_pieces, both keys, somme_pos,
// somme_temps, the zone counts and centre sums of both sides, bilan_materiel, derniere_arrivee and
// the promotion extension. The sums are from camp_ordinateur's view. A man that ends on its last
// row becomes a king, which counts in the piece-square sum only, so every sum stays equal to a
// recount of the position. The captured squares are the move's own (all moves of a list take the
// same number of pieces).
void jouer_coup(int i);

// What jouer_coup changes (the list in etat_courant.h).
TAVELIN_INSTANTANE(EtatJeu, TAVELIN_ETAT_JEU);
inline void sauver_etat(EtatJeu& etat)
{
    etat.garder();
}
inline void restaurer_etat(const EtatJeu& etat)
{
    etat.remettre();
}
