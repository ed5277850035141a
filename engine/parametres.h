// The evaluation's adjustable numbers and their file. The parameters are plain globals that hold
// zeros until a file is loaded; a parameter file is their 1162-byte image, of which only the first
// 303 bytes mean anything to the engine (the rest is carried through unchanged).
#pragma once

#include <cstdint>

// Index k of a men's table and of a tempo weight: 0 opening, 1 middle game, 2 pre-ending,
// 3 ending, 4 and 5 opening and middle game of structure 1, 6 and 7 the same of structure 2.
constexpr int nb_tables_pions = 8;

// Men's piece-square tables, entry e in black's orientation: a black man on square e, a white man
// on square 33 - e. Entry 0 belongs to no square but is stored.
extern std::uint8_t tables_pions_phase[nb_tables_pions][33];
// Numbers of men (kings not counted) above which the game is in the opening, the middle game and
// the pre-ending; at or below the last one it is the ending.
extern std::int8_t seuils_phase[3];
// Squares (1..32) that recognise the two opening structures: a white man, resp. a black man, on
// each counts as one condition met. Any other value never counts.
extern std::int8_t cases_blanches_variante1[7];
extern std::int8_t cases_blanches_variante2[7];
extern std::int8_t cases_noires_variante1[7];
extern std::int8_t cases_noires_variante2[7];
// Weight of a tempo of advance for each phase and structure k.
extern std::int8_t poids_temps[nb_tables_pions];

// The image of a parameter file: the bytes of the last file read, bytes 0..302 refreshed from
// the live values at each save.
constexpr int taille_fichier_parametres = 1162;
constexpr int taille_parametres_interpretes = 303;
extern std::uint8_t tampon_parametres[taille_fichier_parametres];

// Reads a parameter file into the live parameters. A file that cannot be opened or read, or that
// is shorter than the interpreted part, shows "Impossible d'ouvrir ce fichier" and changes
// nothing; returns whether the parameters were loaded.
bool charger_parametres(const char* chemin);
// Writes the live parameters (and the image's uninterpreted tail) to chemin through a temporary
// file renamed over it, so a failed write keeps the old file. On failure shows "Impossible
// d'ouvrir ce fichier"; returns whether the file was written.
bool sauver_parametres(const char* chemin);
