// The running state of the search, one line per global, and the snapshots generated from it: the
// make-move state (EtatJeu), a node's, the root's between iterations and the evaluation
// display's. A new running value is one line in the list it belongs to; every save and restore
// of it follows. A list names globals: expand it where they are declared.
#pragma once

#include <cstring>

// The evaluation's running sums, from the view of the side the search is made for.
#define TAVELIN_SOMMES_EVALUATION(X)                                                               \
    X(somme_pos) X(somme_temps) X(zones_camp) X(zones_adverses) X(centre_camp) X(centre_adverse)

// What jouer_coup changes: the position, its keys, the evaluation's sums and the line's material
// and promotion extension (derniere_arrivee apart: the evaluation reads it as the last move made
// anywhere).
#define TAVELIN_ETAT_JEU(X)                                                                        \
    X(damier) X(nb_pieces) X(cle_hachage) X(cle_controle) TAVELIN_SOMMES_EVALUATION(X)             \
    X(bilan_materiel) X(extension_promotion)

// What a node puts back after each of its moves.
#define TAVELIN_ETAT_NOEUD(X) TAVELIN_ETAT_JEU(X) X(prises_noeud) X(coups_calmes) X(reduction)

// What the think driver puts back around each iteration: the position of the call with its
// running state, and the root list's capture count.
#define TAVELIN_ETAT_RACINE(X) TAVELIN_ETAT_JEU(X) X(coups_calmes) X(nb_prises)

// What the evaluation display rewrites, which a search suspended in its message pump keeps.
#define TAVELIN_ETAT_EVALUATION(X)                                                                 \
    TAVELIN_SOMMES_EVALUATION(X) X(table_dames) X(prof_courante) X(valeur_pion) X(valeur_dame)

// struct Nom { one member per global of LISTE; garder() copies them in, remettre() back }.
#define TAVELIN_INSTANTANE(Nom, LISTE)                                                             \
    struct Nom {                                                                                   \
        LISTE(TAVELIN_INSTANTANE_CHAMP)                                                            \
        void garder() { LISTE(TAVELIN_INSTANTANE_GARDER) }                                         \
        void remettre() const { LISTE(TAVELIN_INSTANTANE_REMETTRE) }                               \
    }
#define TAVELIN_INSTANTANE_CHAMP(nom) decltype(::nom) nom;
#define TAVELIN_INSTANTANE_GARDER(nom) std::memcpy(&this->nom, &::nom, sizeof ::nom);
#define TAVELIN_INSTANTANE_REMETTRE(nom) std::memcpy(&::nom, &this->nom, sizeof ::nom);
