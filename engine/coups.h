// Legal moves of Italian draughts on damier: the move record, the per-ply move lists, the
// generator with the four capture-priority rules, and the queries the window uses to check a
// player's move and to replay a capture square by square.
//
// Capture priority, in order: most pieces taken; a king's capture over a man's; most kings taken;
// the capture that takes its first king earliest. Men move and capture forward only and never
// capture a king; kings step and jump one square in any direction. Captures that tie on all four
// rules are all listed, even when they share both squares.
#pragma once

#include <cstdint>

// One move, 20 bytes:
//   0  depart     u8       square the piece leaves
//   1  arrivee    u8       square it stops on
//   2  nb_prises  u8       pieces taken, 0 for a simple move
//   3  prises     u8[15]   taken squares in path order (entries past nb_prises mean nothing)
//  18  cle_tri    i16      ordering key (a score in the principal variation and the killers)
struct Coup {
    std::uint8_t depart;
    std::uint8_t arrivee;
    std::uint8_t nb_prises;
    std::uint8_t prises[15];
    std::int16_t cle_tri;
};
static_assert(sizeof(Coup) == 20);

constexpr int nb_listes_coups = 35;   // slots 1..34 serve plies 1..34; slot 0 is never used
constexpr int max_coups_liste = 70;   // moves a list can hold
constexpr int max_prises_coup = 15;   // captured squares a Coup can hold

// listes_coups[p] is the move list of ply p (1 is the root), set by the first init_listes_coups.
// All 35 slots live in one block that is kept until liberer_listes_coups.
extern Coup* listes_coups[nb_listes_coups];
extern std::uint8_t nb_coups[nb_listes_coups];
// Pieces taken by every move of the list generated last (0: simple moves).
extern std::uint8_t nb_prises;
// Ply whose list generer_coups fills and trier_coups sorts; set by the caller.
extern std::int8_t prof_courante;

// Writes texte and a line end to the standard output and ends the program with exit code 1.
[[noreturn]] void erreur_allocation(const char* texte);

// Empties all lists; the first call allocates the block ("Allocation mémoire" and exit 1 when that
// fails) and points listes_coups[1..34] at it.
void init_listes_coups();
// Frees the block (the program is quitting); a later init_listes_coups allocates it again.
void liberer_listes_coups();

// Generates the legal moves of camp (1 black, anything else white) in damier into
// listes_coups[prof_courante], orders them and returns how many there are (0: no legal move).
// Needs prof_courante in 1..34 and the sentinel in damier[0]; allocates the lists if no
// init_listes_coups has done it yet.
// Leaves every square as it found it. A list never grows past max_coups_liste: moves beyond it
// (only hand-made positions come near) are dropped.
std::uint8_t generer_coups(std::uint8_t camp);
// Sorts the first n moves of listes_coups[prof_courante] by cle_tri, highest first; moves with
// equal keys keep their order.
void trier_coups(int n);
// Larger key first: b's key minus a's key (negative when a sorts before b).
int comparer_coups(const Coup& a, const Coup& b);

// Landing and captured squares of the paths the queries list, one row per move or path; entries
// 1..14 are used, entry 0 is not. For a simple move entry 1 is the destination.
extern std::uint8_t cases_atterrissage[max_coups_liste][max_prises_coup];
extern std::uint8_t cases_sautees[max_coups_liste][max_prises_coup];

// The captured squares of one move, entry j (1..14) the j-th; entry 0 unused.
struct ListePrises {
    std::uint8_t cases[max_prises_coup];
};

// All legal moves of camp into listes_coups[1] (clears the killers and refutations first);
// returns their number. The two queries below rely on the best capture it leaves behind.
std::uint8_t compter_coups(std::uint8_t camp);
// The legal moves of the piece on square case_piece for camp, right after compter_coups(camp) in
// the same position: listed in listes_coups[1][0..n-1] with their rows in cases_atterrissage and
// cases_sautees; nb_coups[1] is left alone. 0 for an empty square, a piece of the other side, or a
// piece whose captures are worse than the side's best.
std::uint8_t coups_piece_joueur(std::uint8_t case_piece, std::uint8_t camp);
// Row 0 of cases_atterrissage, entries 1..nb_prises, := the landing squares of the capture by the
// piece on depart that takes prises.cases[1..nb_prises] in that order (the last path found when
// none matches). Same precondition as coups_piece_joueur. arrivee and mode are not used. Returns 1.
int chemin_prise_joueur(std::uint8_t depart, std::uint8_t arrivee, ListePrises prises, int mode);

// Plays c on damier as a game does, outside the search: the piece moves, the captured pieces go,
// a man that ends on its last row becomes a king; nb_pieces is counted again.
void jouer_coup_partie(const Coup& c);
