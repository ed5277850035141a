// Draughts pieces drawn with Qt's painter: a disc with a shaded rim, engraved rings and a soft
// shadow; a king is two discs stacked with a crown on top.
#pragma once

#include <QPainter>

#include "tools/images/outils.h"

namespace images {

struct MateriauPiece {
    Couleur clair, base, sombre;   // lit side, body, shaded side
    Couleur reflet;                // specular highlight
    double brillance = 0.5;        // 0 matt .. 1 glossy
    Couleur couronne_clair, couronne_sombre;   // the king's crown
    bool verre = false;            // see-through glass: the rim lets the board show
    bool braise = false;           // the engraved rings glow in `lueur`, like embers
    bool incruste = false;         // the rings are inlaid metal of colour `lueur`
    Couleur lueur;
};

struct FormePiece {
    double cx, cy;   // centre of the bottom face
    double rx, ry;   // radii of the faces as seen
    double epaisseur;   // height of one disc as seen
    double ombre_dx, ombre_dy;   // where the shadow falls, in pixels
};

void dessiner_piece(QPainter& p, const FormePiece& f, const MateriauPiece& m, bool dame);

}  // namespace images
