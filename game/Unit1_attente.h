// Services of units that other parts of the program bring (the drawn boards' loaders, the game
// loop, the end of a game). Until those units exist, these stand-ins keep the window's start-up
// and clocks working; each says below what it does and what it does not.
#pragma once

#include <cstdint>

class TForm1;

// The square pictures shared by the styles "Classique" and "Nuit" into images_3d, from
// "Images1i" ("pv1_1i.bmp" ... "dn1_32i.bmp"); the program folder is current again afterwards,
// also when a picture is missing (the file error then ends the caller).
void charger_cases_classique(TForm1* form);
// The "Classique" background into fond_3d and the board picture into Image5, then the
// background drawn onto it.
void charger_fond_classique(TForm1* form);
// The first file the flat-board button needs besides start-up's (the drawn board's pictures that
// every square drawing also updates), or nullptr when all are there.
const char* fichier_manquant_damier_2d();
// Hands the window to the game loop. Stand-in: returns at once and the application's own message
// loop serves the window.
void entrer_boucle_de_jeu(TForm1* form);
// Ends the game for a reason code. Stand-in: records the end of a rated match (mode_partie 5) and
// its result, without the end-of-game panel, sounds or ratings.
void fin_de_partie(TForm1* form, std::uint8_t raison);
