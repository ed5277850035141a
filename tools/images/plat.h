// The flat board's pictures, the set-up samples and the small pictures built into the program.
#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace images {

// Content codes as the game numbers them: 0 empty dark square, 1 white man, 2 white king,
// 3 black man, 4 black king.
QImage case_2d(int contenu, int taille);   // a dark square with its content
QImage case_claire_2d(int taille);
// The whole flat board, 8 x 8 squares of `taille`, in the starting position.
QImage damier_2d_initial(int taille);

struct Ressource {
    std::string nom;   // path inside the resource tree, "glyphs/reculer.bmp"
    QImage image;
};
// Button glyphs (the bottom-left pixel's colour is the transparent one), the about picture and
// the seal; `classique` is the Classique board with its pieces, for the about picture.
std::vector<Ressource> ressources(const QImage& classique);

}  // namespace images
