// The make-and-undo walk of the move tree that perft, the move benchmark and the state check
// share. Each node generates its moves into its ply's list, as the search does, plays each with
// jouer_coup and undoes it by putting the node's saved state back. One saved state per ply lives
// on the stack: the walk allocates nothing.
#pragma once

#include "engine/coups.h"
#include "engine/etat_recherche.h"
#include "engine/jouer.h"

#include <cstdint>

// What the walk asks of its visitor:
//   bool noeud(int pli, int n, int reste)  the node of ply pli has n moves, reste plies are left
//                                          to walk (1 at the last); false leaves them unplayed
//   void coup_joue(std::uint8_t camp)       a move was just played; camp is now to move
// Walks reste plies (at least 1) from ply pli with camp (1 black, else white) to move; plies
// pli .. pli + reste - 1 must have move lists. damier and the state jouer_coup changes are as
// they were afterwards.
template <class Visiteur>
void parcourir_arbre(int pli, std::uint8_t camp, int reste, Visiteur& visiteur)
{
    prof_courante = static_cast<std::int8_t>(pli);
    const int n = generer_coups(camp);
    prises_noeud = nb_prises;
    if (!visiteur.noeud(pli, n, reste))
        return;
    const std::uint8_t suivant = camp == 1 ? 0 : 1;
    EtatJeu etat;
    sauver_etat(etat);
    for (int i = 0; i < n; ++i) {
        prof_courante = static_cast<std::int8_t>(pli);
        jouer_coup(i);
        visiteur.coup_joue(suivant);
        if (reste > 1)
            parcourir_arbre(pli + 1, suivant, reste - 1, visiteur);
        restaurer_etat(etat);
    }
}
