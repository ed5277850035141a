// Rule catalogues of the pattern terms: each rule is one line of text in the board notation the
// rules are written in, compiled once into fixed arrays that a small interpreter examines at
// every leaf. A rule's twin (the same rule with the board turned half a turn) is compiled from
// the same line, so it is never written twice; where a twin differs from the exact half-turn the
// difference is a named edit of the line, applied before the line is turned.
//
// Notation (UTF-8, as the catalogues are written):
//   n          square n holds something          ¬n         square n is empty
//   Wn  Bn     a white / black man on n          ¬Wn  ¬Bn   no white / no black man on n
//   T   ¬T     white / black to move             always     a condition that always holds
//   pb db pn dn phase  compared (< > ≤ ≥ =) with a number: white men, white kings, black men,
//              black kings, phase_jeu
//   ∧  ∨  ( )  and, or, grouping
// Items, separated by ';':
//   c → v          when c holds: v (a number, signed for points)
//   c: [items]     when c holds: the items in the brackets
//   otherwise …    examined only when no item before it in its chain held its condition; the
//                  chain is the item before it and the otherwise items that follow that one
//   → v, : [ … ]   with no condition: always
//   → next rule    (shot lists) the rest of the rule is passed over
// Two ways to examine items: summing (every item that holds adds its points; formation and edge
// terms) and first result (the first value reached ends the whole list; shot patterns).
//
// The half-turn: square n becomes 33 - n, W and B exchange, T and ¬T exchange, pb and pn, db and
// dn exchange; the phase stays. Summed points change sign in the twin; first results keep theirs
// (the twin list's results are in favour of the other side).
#pragma once

#include "engine/damier.h"
#include "engine/evaluation.h"

#include <cstdint>

namespace regles {

// A condition node. Conditions are trees stored in preorder: an and/or node is followed by its
// children, and `taille` (the nodes of the subtree, the node itself included) skips a child.
struct Noeud {
    enum : std::uint8_t { vrai, case_, trait, compte, et, ou };
    std::uint8_t type;
    std::uint8_t a;          // case_: square; trait: 1 white to move, 0 black; compte: counter;
                             // et, ou: number of children
    std::uint8_t op;         // compte: comparison
    std::int8_t nombre;      // compte: the number compared with
    std::uint16_t masque;    // case_: bit c set when content code c satisfies the test
    std::uint16_t taille;
};

// Squares (bit s - 1 for square s) that a condition needs in each state, read from the square
// tests joined by ∧ at the top of the condition: a board that misses one of them fails the
// condition without walking it. `exactes` when those tests are the whole condition.
struct Exigences {
    std::uint64_t dans;        // squares that must be empty (bits 0..31) or hold a white man (32..63)
    std::uint64_t hors;        // squares that must be occupied, or hold no white man
    std::uint32_t noirs;       // squares that must hold a black man
    std::uint32_t non_noirs;   // squares that must hold no black man
    bool exactes;
};

// An item, also in preorder: a list item is followed by its items.
struct Element {
    enum : std::uint8_t { valeur, regle_suivante, liste };
    std::uint16_t condition; // index into the catalogue's nodes (0 is a node that always holds)
    std::uint8_t sinon;      // an "otherwise" item
    std::uint8_t genre;
    std::int16_t points;     // valeur: the points or result
    std::uint16_t nb_sous;   // liste: number of items directly inside
    std::uint16_t taille;    // items of the subtree, this one included
    Exigences exigences;     // of the condition
};

struct Regle {
    std::uint16_t garde;     // node that must hold before the rule is looked at (phase gates)
    std::uint16_t condition;
    std::uint16_t premier;   // first top-level item
    std::uint16_t nb;        // number of top-level items
    Exigences exigences;     // of the condition
};

constexpr int max_noeuds = 3072;
constexpr int max_elements = 1024;
constexpr int max_regles = 64;

struct Catalogue {
    Noeud noeuds[max_noeuds];
    Element elements[max_elements];
    Regle regles[max_regles];
    int nb_noeuds;
    int nb_elements;
    int nb_regles;
};

// One line of a catalogue as written: its label, an optional gate (nullptr: none), the condition
// and the items.
struct Ligne {
    const char* nom;
    const char* garde;
    const char* condition;
    const char* points;
};

// Where a twin differs from the exact half-turn: in the line named `nom`, the text `avant`
// (which must occur exactly once in its condition or items) reads `apres` before the line is
// turned. `exception` names the difference (a bit of the masks below).
struct Retouche {
    const char* nom;
    const char* avant;
    const char* apres;
    std::uint32_t exception;
};

// The state a condition reads.
struct Contexte {
    const std::uint8_t* cases;   // damier
    bool trait_blancs;
    std::int8_t comptes[5];      // pb, db, pn, dn, phase_jeu
};

// The context of the node being evaluated for camp.
inline Contexte contexte_noeud(int camp)
{
    return {damier,
            blancs_au_trait(camp),
            {static_cast<std::int8_t>(nb_pieces[pion_blanc]), static_cast<std::int8_t>(nb_pieces[dame_blanche]),
             static_cast<std::int8_t>(nb_pieces[pion_noir]), static_cast<std::int8_t>(nb_pieces[dame_noire]),
             phase_jeu}};
}

// Compiles the lines into k (emptied first). With jumeau the lines are first edited by the
// retouches whose exception is in `exceptions` and then turned half a turn; with `negation` the
// points change sign. A malformed line is a fault of the program: it is reported on the standard
// error and the program aborts.
void compiler(Catalogue& k, const Ligne* lignes, int nb_lignes, bool jumeau, bool negation,
              const Retouche* retouches = nullptr, int nb_retouches = 0, std::uint32_t exceptions = 0);

// A term's rules as written for white and their twins, both compiled from the same lines: the
// twins turned half a turn after the retouches in force, their points negated when `negation`
// (summed terms) and kept when not (first-result lists).
struct CatalogueJumele {
    const Ligne* lignes;
    int nb_lignes;
    const Retouche* retouches;
    int nb_retouches;
    bool negation;
    Catalogue blancs{}, jumeaux{};
};
// Compiles both catalogues of j, the twins with the differences in `exceptions`.
void compiler(CatalogueJumele& j, std::uint32_t exceptions);
// Sum of the points of both catalogues (summing terms).
int sommer(const CatalogueJumele& j, const Contexte& c);
// Points of the summed rule named nom together with its twin, from camp's view. An unknown name
// is a fault of the caller: it is reported on the standard error and the program aborts.
int points_regle(const CatalogueJumele& j, const char* nom, std::int8_t camp);

// Sum of the points of every rule whose gate and condition hold.
int sommer(const Catalogue& k, const Contexte& c);
// Points of rule r alone (its gate and condition holding).
int sommer_regle(const Catalogue& k, int r, const Contexte& c);
// Examines the rules in order for the first result; false when no rule reaches one. The index of
// the rule that reached it goes to *regle when given.
bool premier_resultat(const Catalogue& k, const Contexte& c, int& resultat, int* regle = nullptr);

// --- Differences between twins and the exact half-turn -----------------------------------------

enum : std::uint32_t {
    exception_e9 = 1u << 0,              // edge term: twin of E9, −55 and a black man on 24
    exception_e11 = 1u << 1,             // edge term: twin of E11, a white man on 17
    exception_mobilite_front = 1u << 2,  // mobility: twin of the open front from black's 8 on
    exception_pieges_cases = 1u << 3,    // king traps: black kings looked at on 13..32 like white's
    exception_w26 = 1u << 4,             // shot patterns: black list's twins of W26, W28, W31,
    exception_w28 = 1u << 5,             // W37 and W46
    exception_w31 = 1u << 6,
    exception_w37 = 1u << 7,
    exception_w46 = 1u << 8,
    exception_s39 = 1u << 9,             // formations: twin of S39 keeps pb < 8
    toutes_exceptions = (1u << 10) - 1,
};

// The differences in force (all of them, except in tests that compare with the exact twins); set
// only through regler_exceptions_jumeaux, so that the compiled catalogues follow.
std::uint32_t exceptions_jumeaux();
// Rebuilds the twin catalogues with only the given differences (a test's tool).
void regler_exceptions_jumeaux(std::uint32_t exceptions);

// Each catalogue's builder, called by initialiser_termes with every difference and by the
// function above.
void construire_bord(std::uint32_t exceptions);
void construire_coups_tactiques(std::uint32_t exceptions);
void construire_structure(std::uint32_t exceptions);

// Points of the summed rule named nom together with its twin, from camp's view and before the
// term's limit (a test's tool): the edge rules E1..E14 and the formation rules S1..S41.
// An unknown name aborts.
int points_regle_bord(const char* nom, std::int8_t camp);
int points_regle_structure(const char* nom, std::int8_t camp);

// The shot pattern that decides the node for camp: the number n of the white rule Wn (or of its
// twin in the black list), with its result in favour of the side to move; 0 when none does.
int regle_coups_tactiques(std::uint8_t camp, int& resultat);

} // namespace regles
