// The game record that the whole program shares: one 88-byte entry per half-move, laid out in
// memory exactly as game files store it. The window writes it; the engine reads the last moves
// for its repetition rule and, in game analysis, the move that was played next.
#pragma once

#include "engine/etat_recherche.h"

#include <cstdint>

//   0  damier[0]           u8      not a square (entry 0 carries the last half-move in files)
//   1  damier[1..32]       u8[32]  squares after the half-move
//  33  nb_prises           u8      pieces the half-move took
//  34  depart, arrivee     u8, u8  its squares (0 in entry 0)
//  36  temps_blancs        i32     clocks in seconds when stored
//  40  temps_noirs         i32
//  44  nom_blancs          char[20] zero-terminated, at most 19 characters (Windows-1252)
//  64  nom_noirs           char[20]
//  84  couleur_ordinateur  u8      0 white, 1 black
//  85  spare               u8[3]
#pragma pack(push, 1)
struct FichePosition {
    std::uint8_t damier[33];
    std::uint8_t nb_prises;
    std::uint8_t depart;
    std::uint8_t arrivee;
    std::int32_t temps_blancs;
    std::int32_t temps_noirs;
    char nom_blancs[20];
    char nom_noirs[20];
    std::uint8_t couleur_ordinateur;
    std::uint8_t libre[3];
};
#pragma pack(pop)
static_assert(sizeof(FichePosition) == 88);

constexpr int taille_historique = 255;
// Entry h holds the state after half-move h; entry 0 is the game's starting position.
extern FichePosition historique_partie[taille_historique];
// The last recorded half-move (coup_courant is the one shown and played from).
extern std::int32_t dernier_coup;
