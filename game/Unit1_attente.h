// The check of the flat-board button's files. (The game loop and the end of a game are declared
// in Unit1.h.)
#pragma once

#include <cstdint>

class TForm1;

// The first file the flat-board button needs besides start-up's (the drawn board's pictures that
// every square drawing also updates), or nullptr when all are there.
const char* fichier_manquant_damier_2d();
