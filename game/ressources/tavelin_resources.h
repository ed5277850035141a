// The pictures compiled into the program: button glyphs under "glyphs/" (reculer, avancer,
// debut, fin, inverser, case_vide, pion_blanc, dame_blanche, pion_noir, dame_noire, ok, annuler;
// 24-bit BMP, the bottom-left pixel's colour is the transparent one) and "pictures/apropos.bmp",
// "pictures/sceau.bmp".
#pragma once

#include <QImage>

#include <string>

// Registers them; call once before the first window is built (a static library's resources are
// not registered by themselves). image_integree does it too.
void charger_ressources();

// One of them by its name inside the tree ("glyphs/debut.bmp"); a null image for an unknown name.
QImage image_integree(const std::string& nom);
