// The eight drawn board styles as the player chooses them: their table (menu item, intro button,
// picture set, background), the reload rules that spare loading a set already in memory, and the
// blind-play background redraw. The handlers themselves are TForm1's (boards3d/styles3d.cpp).
#pragma once

#include <cstdint>

class TForm1;
class TMenuItem;
class TSpeedButton;

struct StyleDamier3D {
    int numero;                       // style_damier of the style, 1..8
    TMenuItem* TForm1::*article;      // its entry of "Affichage"
    TSpeedButton* TForm1::*bouton;    // its picture button on the intro screen
    int chiffre;                      // its picture set: folder Images{chiffre}i
    bool relire_repertoire;           // the set loader takes the current folder as the program's
};

// The style of number 1..8; nullptr for any other number.
const StyleDamier3D* style_3d(int numero);
// The style whose "Affichage" entry carries the check mark, testing styles 1 to 8 in that order;
// nullptr while the flat board is the one checked.
const StyleDamier3D* style_coche(TForm1* form);

// Whether choosing style numero, with style_damier in memory, must load its picture set and its
// background again.
bool jeu_a_recharger(int numero, std::uint8_t en_memoire);
bool fond_a_recharger(int numero, std::uint8_t en_memoire);

// The empty board of the checked 3D style into Image5 (nothing on the flat board): what blind play
// shows before each square click.
void montrer_damier_vide(TForm1* form);
