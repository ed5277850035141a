// Transposition table and the position keys. Two 32-bit keys identify a position: cle_hachage
// (XOR of aleas_hachage over the occupied squares) picks the slot, here and in the learning table;
// cle_controle (the same over aleas_controle) is kept in the entry and confirms a hit. Neither key
// includes the side to move: the absolute half-move stored in each entry tells them apart.
#pragma once

#include <cstdint>

// Word 32 * code + square belongs to piece code 1..4 on square 1..32; the words of code 0, of
// square 0 and the last four are not used by the keys.
constexpr int nb_aleas = 165;
extern std::uint32_t aleas_hachage[nb_aleas];
extern std::uint32_t aleas_controle[nb_aleas];

// Keys of damier, kept up to date by jouer_coup during the search.
extern std::uint32_t cle_hachage;
extern std::uint32_t cle_controle;

// One slot, 12 bytes:
//   0  cle        u32  cle_controle of the stored position
//   4  score      i16  value from the storing search's side
//   6  depart     u8   hash move, 0 when none
//   7  arrivee    u8
//   8  type       u8   0 empty, else kind + trait of the storing search (below)
//   9  demi_coup  u8   absolute half-move of the node: ply + coup_courant
//  10  age        u8   absolute half-move of the storing search's horizon: profondeur + coup_courant
//  11  (spare)
// The age is unsigned: late in a long game it runs past 127, where a signed byte would turn
// negative and make every entry look older than any search. Nodes whose half-move or horizon does
// not fit a byte are not stored.
struct EntreeTransposition {
    std::uint32_t cle;
    std::int16_t score;
    std::uint8_t depart;
    std::uint8_t arrivee;
    std::uint8_t type;
    std::uint8_t demi_coup;
    std::uint8_t age;
    std::uint8_t libre;
};
static_assert(sizeof(EntreeTransposition) == 12);

// Entry kinds, to which the trait (0 or 1) of the storing search is added. Max nodes store exact
// values, lower bounds at a cut-off, upper bounds after a fail-low and decisive scores; min nodes
// the same with the bounds exchanged.
enum : std::uint8_t {
    type_max_exact = 1,
    type_max_coupure = 3,
    type_max_echec = 5,
    type_max_decisif = 100,
    type_min_exact = 51,
    type_min_coupure = 53,
    type_min_echec = 55,
    type_min_decisif = 150,
};

// Table size in units of entries_par_unite entries. Only the sizes of the size menu are valid;
// every routine here reads any other value (0, or a damaged game file) as 100 and stores 100 back.
constexpr int entrees_par_unite = 1310;
constexpr std::int16_t taille_hachage_defaut = 100;
extern std::int16_t taille_hachage;
// Ply offset of the plies at which the search uses the table; set by the size menu with the size.
extern std::int8_t decalage_hachage;
// The entries in use. Slot of a position: cle_hachage modulo the number of entries in use, which
// never exceeds the number allocated, whatever taille_hachage says.
extern EntreeTransposition* table_transposition;

// Whether t is one of the size menu's sizes (10, 50, 100, 200, 350, 700, 1000, 2000).
bool taille_hachage_valide(std::int16_t t);
// The size menu's ply offset for size t (2 for a size the menu does not offer).
std::int8_t decalage_pour_taille(std::int16_t t);
// Number of entries that the probes and stores use now.
std::uint32_t entrees_en_service();
// Number of entries allocated.
std::uint32_t entrees_allouees();

// Start-up: allocates the transposition table with room for the largest menu size (so that a
// size taken from a game file needs no reallocation) and reads the two key tables from
// "hashkey33.dat". A missing or short key file shows "Impossible d'ouvrir ce fichier" and the
// built-in key words (the same that the shipped file holds) are used instead. An allocation
// failure prints "Erreur allocation Hash tables" and ends the program with code 1.
void init_hachage();
// After the size menu has set taille_hachage and decalage_hachage: replaces the table by an empty
// one of that size and renews the first key table with random words below the entry count.
void changer_taille_hachage();
// Empties every entry in use.
void vider_hachage();
// End of the program: frees the table.
void liberer_hachage();
// Computes cle_hachage and cle_controle of damier (squares 1..32) from scratch.
void calculer_cles_hachage();

// The entry of the position's slot when it holds this position (cle_controle), at this absolute
// half-move (ply + coup_courant), from a search that looked at least as far as this one
// (age >= coup_courant + profondeur); otherwise nullptr. Valid until the next store, size change
// or message pump.
EntreeTransposition* sonder_hachage(std::uint8_t ply);
// Stores a node's result in its slot under the replacement rules; positions of 3 pieces or fewer
// are never stored.
void stocker_hachage(std::int16_t score, std::uint8_t ply, std::uint8_t type, std::uint8_t depart,
                     std::uint8_t arrivee);

// What an entry tells a node of a search whose root side to move is trait: a bound (or the exact
// value) and its score from this search's side. The entries of a search with the same trait are
// read at the node kind that stored them, as they are; those of a search with the other trait at
// the other node kind (the same side to move there), with the score negated, which turns a lower
// bound into an upper one. Any other entry tells nothing.
enum class Borne { aucune, exacte, inferieure, superieure };
struct LectureEntree {
    Borne borne;
    std::int16_t score;
};
LectureEntree lire_entree(const EntreeTransposition& entree, bool noeud_max, std::uint8_t trait);

// The fixed-seed key words that "hashkey33.dat" ships: 330 words, all non-zero and distinct,
// aleas_hachage's 165 first and aleas_controle's after them.
void aleas_d_origine(std::uint32_t mots[2 * nb_aleas]);

// Name and size of the key file.
inline constexpr const char* fichier_cles = "hashkey33.dat";
constexpr int taille_fichier_cles = 2 * nb_aleas * 4;
