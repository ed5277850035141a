// Positions on dama's command line: "W:W21,22,K5:B1,2,K30" names the side to move (W or B), then
// white's and black's squares in the engine's numbering 1..32, a K before a king. Either list may
// be empty ("B:W:B7"); no text means the initial position.
#pragma once

#include <cstdint>
#include <string>

struct Coup;

struct PositionDama {
    std::uint8_t cases[33];  // ContenuCase of squares 1..32; element 0 holds the sentinel
    std::uint8_t camp;       // side to move: 0 white, 1 black
};

// The initial position, white to move.
PositionDama position_depart();
// Reads texte into position; on malformed text returns false with a message in erreur and leaves
// position as it was.
bool lire_position(const std::string& texte, PositionDama& position, std::string& erreur);
// Writes the position in the same notation.
std::string ecrire_position(const PositionDama& position);
// Installs the position in damier and nb_pieces.
void installer_position(const PositionDama& position);

// A half-move written FROM-TO or FROMxTO in the engine's numbering: its squares, and whether it is
// written as a capture. False for any other text.
bool lire_demi_coup(const std::string& mot, int& depart, int& arrivee, bool& prise);
// The legal move of camp in damier from depart to arrivee (of captures, the first such path), or
// nullptr. The pointer is into the engine's move list, which the next search reuses.
const Coup* trouver_coup_legal(std::uint8_t camp, int depart, int arrivee);
