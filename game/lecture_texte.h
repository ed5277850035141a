// Reading games from text files: what the text export writes, and numbered move lists written by
// people or by other draughts programs (with tag lines, comments and variations). The text is
// outside input: every read is bounded by the text, every scan moves forward, and at most 50 games
// of at most 250 half-moves come out. No Qt: the fuzz target links it with the engine alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coups.h"

constexpr std::size_t taille_max_texte_importe = 64000;
constexpr int max_parties_listees = 50;
constexpr int max_demi_coups_importes = 250;

// Algebraic names of the squares ("B8" is square 1), entry 0 being "0".
extern const char cases_algebriques[33][3];

// The text examined in a file's bytes: the first 64000 bytes, up to the first zero byte; each
// line kept when it is valid UTF-8, else read as Windows-1252; every line end made CR LF.
std::string texte_a_importer(std::string_view octets);

// Players of a game, UTF-8, at most 19 characters each.
struct NomsPartie {
    std::string blancs, noirs;
};

// The readable games of a text in order (at most 50): their players. A game is readable with a
// "white-black" header or with one half-move whose squares could be read.
std::vector<NomsPartie> lister_parties(std::string_view texte);

struct PartieImportee {
    NomsPartie noms;
    // Squares 1..32 of each half-move read, white's at even positions; 0 where the text gave no
    // square that could be read.
    std::int32_t de[max_demi_coups_importes] = {};
    std::int32_t a[max_demi_coups_importes] = {};
    std::int32_t nb = 0;   // always even
};

// Reads game number choix (from 0) of the text; false, with nothing read, when there is none.
bool lire_partie(std::string_view texte, int choix, PartieImportee& partie);

// The first move the generator lists for camp on damier from de to a, or nullptr. Lists the
// moves with compter_coups (the root move list).
const Coup* coup_legal(std::uint8_t camp, std::int32_t de, std::int32_t a);
