// The board every part of the game shares: square numbering, square contents, the working
// position and its piece counts, the constant square tables, and two small services (the error
// box and the time base) that the engine owns and the window uses too.
#pragma once

#include <cstdint>

// Content of a square. A king's code is its man's code plus one.
using ContenuCase = std::uint8_t;
enum : ContenuCase {
    vide = 0,
    pion_blanc = 1,
    dame_blanche = 2,
    pion_noir = 3,
    dame_noire = 4,
    hors_damier = 10,   // sentinel, element 0 of damier only
    piece_sautee = 15,  // a piece already jumped by the capture being generated
};

// The code of a piece that ends a move on square arrivee: a man on its last row (white's 1..4,
// black's 29..32) becomes a king; any other piece keeps its code.
constexpr ContenuCase piece_promue(ContenuCase piece, int arrivee)
{
    if (piece == pion_blanc && arrivee >= 1 && arrivee <= 4)
        return dame_blanche;
    if (piece == pion_noir && arrivee >= 29 && arrivee <= 32)
        return dame_noire;
    return piece;
}

// Squares 1..32 in rows of four, square 1 in the top row; element 0 holds the sentinel 10.
extern std::uint8_t damier[33];
// nb_pieces[c] is the number of squares holding code c (1..4); element 0 unused.
extern std::uint8_t nb_pieces[5];
// Men and kings of both colours, from nb_pieces.
inline int total_pieces()
{
    return nb_pieces[pion_blanc] + nb_pieces[dame_blanche] + nb_pieces[pion_noir] + nb_pieces[dame_noire];
}
// Whether one colour has no piece left, from nb_pieces.
inline bool un_camp_sans_piece()
{
    return nb_pieces[pion_blanc] + nb_pieces[dame_blanche] == 0 || nb_pieces[pion_noir] + nb_pieces[dame_noire] == 0;
}

// Pieces on the squares of a board array (damier, or a copy of it such as the board shown).
inline int pieces_sur(const std::uint8_t (&cases)[33])
{
    int n = 0;
    for (int s = 1; s <= 32; ++s)
        n += cases[s] != vide;
    return n;
}

// voisins[d][s]: neighbour of s in direction d, 0 off the board. Directions 0 and 1 go to the
// row above (white's forward), 2 and 3 to the row below; 3 - d is the opposite of d.
extern const std::uint8_t voisins[4][33];
// ordre_cases[i] = 33 - i for i in 1..32, element 0 is 0.
extern const std::int16_t ordre_cases[33];
// The two-digit names the user sees; each row is mirrored. Entry 0 is "0".
extern const char noms_cases[33][3];

// Shows texte in a modal "Erreur" box with the stop icon (through the engine's host).
void message_erreur(const char* texte);
// The time base of the clocks and the time control, in seconds: the local time as
// day-of-month * 86400 + h * 3600 + m * 60 + s when first called, then advancing steadily (it
// does not fall back at the end of a month). Only differences of two values mean anything.
std::int32_t heure_secondes();
// The monotonic milliseconds that the time base and the search's clock advance with: the steady
// clock until the game installs its own (the window layer's tick count, which tests drive).
using HorlogeMs = std::int64_t (*)();
void installer_horloge(HorlogeMs horloge);   // nullptr: the steady clock
std::int64_t millisecondes_monotones();
// day * 86400 + heures * 3600 + minutes * 60 + secondes.
std::int32_t secondes_du_mois(int jour, int heures, int minutes, int secondes);

// Sets damier to the initial position (sentinel included) and recounts nb_pieces.
void position_initiale();
// Recounts nb_pieces from damier.
void compter_pieces();
