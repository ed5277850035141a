// Shared pieces of the picture generator: colours, deterministic noise, the BMP writer and the
// geometry of the perspective board.
#pragma once

#include <QImage>
#include <QRect>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "boards3d/cases3d.h"

namespace images {

// ---- colours ------------------------------------------------------------------------------------
struct Couleur {
    double r = 0, g = 0, b = 0;
};
inline Couleur operator+(Couleur a, Couleur b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Couleur operator-(Couleur a, Couleur b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Couleur operator*(Couleur a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Couleur operator*(Couleur a, Couleur b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Couleur melange(Couleur a, Couleur b, double t) { return a + (b - a) * t; }
// 0xRRGGBB written as in a paint program.
inline Couleur hex(std::uint32_t v)
{
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
QRgb vers_rgb(Couleur c);

inline double borne(double x, double lo = 0, double hi = 1) { return x < lo ? lo : (x > hi ? hi : x); }
inline double lisse(double a, double b, double x)
{
    const double t = borne((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// ---- noise --------------------------------------------------------------------------------------
// Hash-based, so every run draws the same pixels.
std::uint32_t hachage(int x, int y, std::uint32_t graine);
double hasard(int x, int y, std::uint32_t graine);   // 0 .. 1
double bruit(double x, double y, std::uint32_t graine);   // smooth value noise, 0 .. 1
double fbm(double x, double y, std::uint32_t graine, int octaves);   // 0 .. 1 roughly
double turbulence(double x, double y, std::uint32_t graine, int octaves);   // |noise| sum

// Cellular noise: distances to the nearest and second nearest feature point and the nearest
// cell's identity.
struct Cellule {
    double f1, f2;
    std::uint32_t id;
    double cx, cy;   // the nearest feature point
};
Cellule cellulaire(double x, double y, std::uint32_t graine, double jitter = 0.85);

// ---- files --------------------------------------------------------------------------------------
// Uncompressed 24-bit BMP, bottom-up rows padded to four bytes. Returns false on a write error.
bool ecrire_bmp24(const std::string& chemin, const QImage& image);

// ---- the perspective board ----------------------------------------------------------------------
constexpr int largeur_image = 785, hauteur_image = 521;

// The places of the square pictures on the board picture: x_positions_3d, y_positions_3d.

// The board plane seen in perspective: files are straight lines x = centre + (u - 4) w(y) that
// meet far above the picture, ranks are the rows of the corner table. Board coordinates (u, v)
// run 0 .. 8 over the playing area, u from left to right, v from the far edge to the near one.
struct Perspective {
    double a = 0, b = 0;       // column width w(y) = a + b y
    double centre = 0;         // x of the board's middle file
    std::array<double, 9> rangs{};   // y of the rank lines 0 .. 8

    static const Perspective& plateau();

    double largeur_colonne(double y) const { return a + b * y; }
    double y_de_v(double v) const;
    double v_de_y(double y) const;
    double x_de(double u, double y) const { return centre + (u - 4) * largeur_colonne(y); }
    double u_de(double x, double y) const { return 4 + (x - centre) / largeur_colonne(y); }
};

// The rectangle that a square picture covers: from the place's corner, one column wide (the
// column width at the row's lower edge) and one row high.
QRect rectangle_case(int position);
// Row 0 .. 7 and board column 0 .. 7 of a place.
inline int rang_case(int position) { return (position - 1) / 4; }
inline int colonne_case(int position)
{
    const int r = rang_case(position);
    return 6 - 2 * ((position - 1) % 4) + (r % 2);
}

}  // namespace images
