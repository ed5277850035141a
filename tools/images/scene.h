// The drawn board styles: each is a small set of material functions over the board plane, which
// the renderer samples per pixel in perspective.
#pragma once

#include <QImage>

#include <memory>

#include "tools/images/outils.h"
#include "tools/images/pieces.h"

namespace images {

// One sample of the board plane.
struct Point {
    double x, y;     // picture pixels
    double u, v;     // board coordinates
    double px_u, px_v;   // pixels per board unit across and down, at this point
};

enum class Cote { loin, pres, gauche, droite };

class Scene {
public:
    virtual ~Scene() = default;

    double cadre = 0.45;    // frame width in squares
    double chant = 15;      // visible height of the near edge, pixels
    double brillance = 0.1; // gloss of the playing area
    MateriauPiece blanc, noir;

    // A square of the playing area; (i, j) its column and row, (fu, fv) the point inside it.
    virtual Couleur case_claire(const Point& p, int i, int j, double fu, double fv) const = 0;
    virtual Couleur case_foncee(const Point& p, int i, int j, double fu, double fv) const = 0;
    // The frame: d runs 0 at the playing area to 1 at the outer edge, s along the side.
    virtual Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const = 0;
    // The near edge, t from 0 at its top to 1 at its foot.
    virtual Couleur face_avant(const Point& p, double t) const;
    // What lies around the board; `ombre` is 0 in full light, 1 in the board's shadow.
    virtual Couleur fond(const Point& p, double ombre) const = 0;

protected:
    // Light falling on the playing area and frame (a broad lamp at the upper left).
    Couleur eclairer(const Point& p, Couleur c, double gloss) const;
};

// Styles 1 .. 8.
std::unique_ptr<Scene> creer_scene(int style);

// The board without pieces, the whole picture.
QImage rendre_plateau(const Scene& scene);

}  // namespace images
