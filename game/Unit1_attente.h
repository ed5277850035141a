// Services of units that other parts of the program bring (the game loop, the end of a game).
// Until those units exist, these stand-ins keep the window's start-up and clocks working; each
// says below what it does and what it does not. Also the check of the flat-board button's files.
#pragma once

#include <cstdint>

class TForm1;

// The first file the flat-board button needs besides start-up's (the drawn board's pictures that
// every square drawing also updates), or nullptr when all are there.
const char* fichier_manquant_damier_2d();
// Hands the window to the game loop. Stand-in: returns at once and the application's own message
// loop serves the window.
void entrer_boucle_de_jeu(TForm1* form);
// Ends the game for a reason code. Stand-in: records the end of a rated match (mode_partie 5) and
// its result, without the end-of-game panel, sounds or ratings.
void fin_de_partie(TForm1* form, std::uint8_t raison);
