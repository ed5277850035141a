/*
 * Computes the picture of the board in perspective, sample by sample, without a painter.
 * rendre_plateau averages four samples a pixel; echantillon converts each into board coordinates
 * and asks the Scene for the colour of a square, the frame, the front face or the surroundings.
 * Each style is a Scene subclass built by creer_scene, which mixes shared helpers for wood,
 * marble, joints and edges with its own colours. Board units are squares, with u across and v
 * towards the viewer, while fine lines are measured in pixels through px_u and px_v. The
 * constructors also fill in the materials of the pieces, which are not drawn here.
 */
#include "tools/images/scene.h"

#include <algorithm>
#include <cmath>

namespace images {

namespace {
constexpr double pi = 3.14159265358979323846;
}

// ---- renderer -----------------------------------------------------------------------------------
Couleur Scene::face_avant(const Point& p, double t) const
{
    // Default: the frame's material seen edge-on, in shade, with a lit arris on top.
    const Couleur c = cadre_plateau(p, Cote::pres, 0.5, p.u);
    // t runs from 0 at the top to 1 at the bottom: the factor starts at 0.97, loses its bright
    // arris within the first 0.18 and ends at 0.44.
    const double k = 0.62 - 0.18 * t + 0.35 * (1 - lisse(0.0, 0.18, t));
    return c * k;
}

Couleur Scene::eclairer(const Point& p, Couleur c, double gloss) const
{
    // The light is centred on u = 2, v = 1, the upper left of the board. There the factor is 1.06;
    // at the opposite corner, u = v = 8, it falls to about 0.83.
    const double du = (p.u - 2.0) / 9.0, dv = (p.v - 1.0) / 9.0;
    const double lumiere = 1.06 - 0.22 * (du * du + dv * dv);
    const double sheen = gloss * std::exp(-((p.u - 2.6) * (p.u - 2.6) + (p.v - 1.4) * (p.v - 1.4)) / 4.0);
    // The sheen is added rather than multiplied, so it shows on dark squares too. The sum may
    // exceed 1; rendre_plateau limits it later.
    return c * lumiere + Couleur{1, 0.98, 0.94} * sheen;
}

namespace {

Couleur echantillon(const Scene& s, const Perspective& P, double x, double y)
{
    // Classifies one image point by trying the regions in order: squares, frame, front face, then
    // surroundings. The order matters, as each later case assumes that the earlier ones have
    // failed.
    Point p;
    p.x = x;
    p.y = y;
    p.v = P.v_de_y(y);
    p.u = P.u_de(x, y);
    p.px_u = P.largeur_colonne(y);
    {
        // px_v is the height of one square in pixels at this depth, measured over a step of 0.01
        // and multiplied by 100. The clamp keeps the measure near the board for points far outside
        // it.
        const double v0 = std::clamp(p.v, -1.0, 9.0);
        p.px_v = P.y_de_v(v0 + 0.01) * 100 - P.y_de_v(v0) * 100;
    }
    const double f = s.cadre;
    if (p.u >= -f && p.u <= 8 + f && p.v >= -f && p.v <= 8 + f) {
        if (p.u >= 0 && p.u < 8 && p.v >= 0 && p.v < 8) {
            // Truncation works as floor because u and v are known to be at least 0. For u = 3.7, i
            // is 3 and fu is 0.7.
            const int i = static_cast<int>(p.u), j = static_cast<int>(p.v);
            const double fu = p.u - i, fv = p.v - j;
            return ((i + j) % 2 == 0) ? s.case_foncee(p, i, j, fu, fv) : s.case_claire(p, i, j, fu, fv);
        }
        // How far the point lies outside the squares on each axis. Beside an edge only one is
        // positive; in a corner the larger wins, which cuts the frame along its diagonal like a
        // mitre joint. With u = -0.3 and v = -0.1 the point belongs to the left side.
        const double du = std::max({0.0, -p.u, p.u - 8}), dv = std::max({0.0, -p.v, p.v - 8});
        if (du > dv)
            return s.cadre_plateau(p, p.u < 0 ? Cote::gauche : Cote::droite, du / f, p.v);
        // The third argument runs from 0 at the squares to 1 at the outer edge, and the last is
        // the position along the side.
        return s.cadre_plateau(p, p.v < 0 ? Cote::loin : Cote::pres, dv / f, p.u);
    }
    // The near edge hangs straight down from the frame's near side.
    const double y_pres = P.y_de_v(8 + f);
    if (y >= y_pres && y < y_pres + s.chant) {
        // The face is vertical, so u is read at its top edge; reading it at y itself would go on
        // widening the board below the frame.
        const double u0 = P.u_de(x, y_pres);
        if (u0 >= -f && u0 <= 8 + f) {
            Point q = p;
            q.u = u0;
            q.v = 8 + f;
            return s.face_avant(q, (y - y_pres) / s.chant);
        }
    }
    // Around the board: its shadow falls to the lower right of its footprint.
    double ombre;
    {
        // Moves the point back against the direction of the shadow and tests it on the board's
        // footprint. A thicker front face throws the shadow further towards the viewer.
        const double cu = p.u - 0.16, cv = p.v - 0.2 - s.chant / 60.0;
        const double eu = std::max({-f - cu, cu - (8 + f), 0.0});
        const double ev = std::max({-f - cv, cv - (8 + f), 0.0});
        const double dist = std::hypot(eu, ev);
        const bool dedans = cu >= -f && cu <= 8 + f && cv >= -f && cv <= 8 + f;
        // Full shadow inside the shifted footprint, then a fade over 0.55 of a square.
        ombre = dedans ? 1.0 : 1.0 - lisse(0.0, 0.55, dist);
        // Contact shade right under the near edge.
        const double sous = y - (y_pres + s.chant);
        // The larger of the two shadows is kept, so they do not add up beyond 1.
        if (sous >= 0 && p.u >= -f - 0.1 && p.u <= 8 + f + 0.1)
            ombre = std::max(ombre, 1.0 - lisse(0.0, 6.0, sous));
    }
    return s.fond(p, ombre);
}

}  // namespace

QImage rendre_plateau(const Scene& scene)
{
    const Perspective& P = Perspective::plateau();
    QImage image(largeur_image, hauteur_image, QImage::Format_RGB32);
    // Four samples a pixel on a rotated grid smooth the square edges.
    static const double dx[4] = {0.125, 0.625, 0.375, 0.875}, dy[4] = {0.375, 0.125, 0.875, 0.625};
    for (int y = 0; y < hauteur_image; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < largeur_image; ++x) {
            Couleur somme;
            for (int k = 0; k < 4; ++k) {
                const Couleur c = echantillon(scene, P, x + dx[k], y + dy[k]);
                // Each sample is limited before averaging, so one very bright sample cannot flood
                // the pixel: a 2.0 among three zeros gives 0.25, not 0.5.
                somme = somme + Couleur{borne(c.r), borne(c.g), borne(c.b)};
            }
            ligne[x] = vers_rgb(somme * 0.25);
        }
    }
    return image;
}

// ---- materials ----------------------------------------------------------------------------------
namespace {

// Wood: a runs along the grain, b across it.
Couleur bois(double a, double b, std::uint32_t g, Couleur clair, Couleur sombre, double anneaux)
{
    // The rings are a sine across the grain, anneaux of them to a unit of b. The noise bends them,
    // and its small factor on a stretches the waves along the grain.
    const double t = b * anneaux + 1.6 * fbm(a * 0.3, b * 1.2, g, 4);
    double s = 0.5 + 0.5 * std::sin(t * 2 * pi);
    // The power above 1 keeps most of the surface light and narrows the dark lines.
    s = std::pow(s, 2.2);
    const double fibre = bruit(a * 2.5, b * 70, g + 7);
    // The weights of rings, fibre and broad patches add up to 1. The offsets on the seed keep the
    // three patterns from coinciding.
    const double k = 0.5 * s + 0.22 * fibre + 0.28 * fbm(a * 1.2, b * 5, g + 3, 3);
    return melange(clair, sombre, borne(k));
}

Couleur marbre(double u, double v, std::uint32_t g, Couleur fond, Couleur veine, double force, double echelle = 1.0)
{
    u *= echelle;
    v *= echelle;
    // The stone's flow: a warped field whose level lines are the veins.
    const double qx = fbm(u * 0.6, v * 0.6, g, 4), qy = fbm(u * 0.6 + 5.2, v * 0.6 + 1.3, g + 1, 4);
    const double t = u * 0.7 + v * 0.45 + 2.6 * fbm(u * 0.5 + 1.8 * qx, v * 0.5 + 1.8 * qy, g + 2, 5);
    // The sine is zero at every whole t, so d is 0 on the level lines of the field and grows away
    // from them: those lines become the veins.
    const double d = std::fabs(std::sin(t * pi));
    // The same distance serves twice, for a narrow dense core and for a halo about five times
    // wider.
    const double coeur = std::exp(-(d / 0.06) * (d / 0.06)), halo = std::exp(-(d / 0.32) * (d / 0.32));
    // Fine cracks across the flow, only in some parts of the slab.
    const double t2 = u * 0.3 - v * 0.8 + 3.0 * fbm(u * 1.1 + qy, v * 1.1 + qx, g + 7, 5);
    const double d2 = std::fabs(std::sin(t2 * pi * 1.5));
    // The last factor is a slow noise acting as a mask: below 0.45 there are no cracks at all.
    const double fines = std::exp(-(d2 / 0.035) * (d2 / 0.035)) * lisse(0.45, 0.62, fbm(u * 0.8, v * 0.8, g + 11, 3));
    const double nuage = fbm(u * 1.4 + qx, v * 1.4 + qy, g + 5, 4);
    const Couleur base = fond * (0.9 + 0.16 * nuage);
    // force scales veins, halos and cracks together, and borne keeps their overlap within full
    // vein colour.
    return melange(base, veine, borne(force * (coeur + 0.35 * halo) + force * 0.55 * fines));
}

// Darkens the joint around a square so the squares read as separate inlaid pieces.
double joint(const Point& p, double fu, double fv, double largeur = 1.1)
{
    // Distance in pixels to the nearest edge: fu = 0.01 on a square 60 pixels wide gives 0.6.
    // Measured this way the joint keeps the same thickness on the small far squares as on the near
    // ones.
    const double e = std::min({fu * p.px_u, (1 - fu) * p.px_u, fv * p.px_v, (1 - fv) * p.px_v});
    // The colour drops to 0.72 on the edge itself and is untouched from largeur pixels inwards.
    return 0.72 + 0.28 * lisse(0.0, largeur, e);
}

// Distance from the frame's inside edge in pixels, to cut a bevel.
double biseau(double d, double largeur_px, double bas, double haut)
{
    // d is a fraction of the frame's width, so d = 0.1 on a frame 30 pixels wide is compared with
    // bas and haut as 3 pixels.
    return lisse(bas, haut, d * largeur_px);
}

double vignette(const Point& p, double force)
{
    // Works in image pixels, not board units, around the point (430, 250). At x = 950 on that row
    // the factor is exactly 1 - force.
    const double dx = (p.x - 430) / 520.0, dy = (p.y - 250) / 400.0;
    return 1 - force * (dx * dx + dy * dy);
}

// Light on a rounded outer edge: sides facing the light (far and left) glow, others darken.
double arrondi(Cote c, double d)
{
    const double bord = lisse(0.78, 1.0, d);
    // Only the outer 22 percent of the width is affected; at the very edge the factor reaches 1.35
    // on the lit sides and 0.55 on the others.
    const double face = (c == Cote::loin || c == Cote::gauche) ? 0.35 : -0.45;
    return 1 + face * bord;
}

MateriauPiece piece(std::uint32_t clair, std::uint32_t base, std::uint32_t sombre, double brillance,
                    std::uint32_t reflet = 0xFFFFFF, std::uint32_t cor_clair = 0xFFE38A, std::uint32_t cor_sombre = 0xA8740E)
{
    // Glass, embers and inlay stay off; styles that want them set the flags on the result.
    MateriauPiece m;
    m.clair = hex(clair);
    m.base = hex(base);
    m.sombre = hex(sombre);
    m.reflet = hex(reflet);
    m.brillance = brillance;
    m.couronne_clair = hex(cor_clair);
    m.couronne_sombre = hex(cor_sombre);
    return m;
}

// ---- 1 Classique: maple and walnut in a mahogany frame on an oak table --------------------------
class Classique : public Scene {
public:
    Classique()
    {
        brillance = 0.12;
        blanc = piece(0xFFF9EA, 0xEBDDBC, 0xAE9468, 0.6);
        noir = piece(0x5C4236, 0x2A1C16, 0x0E0806, 0.55, 0xFFE9D6);
    }
    Couleur case_claire(const Point& p, int i, int j, double fu, double fv) const override
    {
        // The shift by i and j and the seed 11 + i * 8 + j, different for each of the 64 squares,
        // make every square a separate piece of wood instead of one continuous plank.
        const Couleur c = bois(p.u * 1.1 + i * 3.1, p.v + j * 0.37, 11 + i * 8 + j, hex(0xEFD3A2), hex(0xCDA06A), 3.2);
        return eclairer(p, c * joint(p, fu, fv), brillance);
    }
    Couleur case_foncee(const Point& p, int i, int j, double fu, double fv) const override
    {
        const Couleur c = bois(p.u * 1.1 + i * 2.3, p.v + j * 0.53, 211 + i * 8 + j, hex(0x94603A), hex(0x5A3419), 3.6);
        return eclairer(p, c * joint(p, fu, fv), brillance);
    }
    Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const override
    {
        const bool travers = cote == Cote::gauche || cote == Cote::droite;
        // s runs along the side, so the grain follows each of the four. The two directions get
        // different seeds, which makes the corners look like joined pieces.
        Couleur c = bois(s * 1.3, d * 0.45 + (travers ? 5.0 : 0.0), travers ? 401 : 402, hex(0x8A3E22), hex(0x4A1A0C), 2.2);
        // Inside: a dark groove then a lit fillet; outside: the rounded edge.
        const double px = cadre * (travers ? p.px_u : p.px_v);
        c = c * (0.55 + 0.45 * biseau(d, px, 0.0, 2.5));
        // The product of a rising and a falling ramp leaves a light line: it appears from 2.5 to
        // 3.5 pixels and has faded out by 6.5.
        c = c + Couleur{0.12, 0.08, 0.05} * (biseau(d, px, 2.5, 3.5) * (1 - biseau(d, px, 4.5, 6.5)));
        return eclairer(p, c * arrondi(cote, d), 0.1);
    }
    Couleur fond(const Point& p, double ombre) const override
    {
        // Oak planks running across the picture.
        const double largeur = 1.7;
        // floor, not a cast alone, keeps the numbering even for negative values. At v = 0, 20 /
        // 1.7 = 11.76, so the point lies on plank 11, 0.76 of the way across.
        const int planche = static_cast<int>(std::floor((p.v + 20) / largeur));
        const double dans = (p.v + 20) / largeur - std::floor((p.v + 20) / largeur);
        // The plank number shifts the wood and changes its seed, so the grain breaks at every gap.
        Couleur c = bois(p.u * 0.8 + planche * 7.7, p.v * 0.6 + planche, 900 + planche, hex(0xB07A48), hex(0x744624), 1.8);
        const double fente = lisse(0.0, 0.025, dans) * lisse(0.0, 0.025, 1 - dans);
        c = c * (0.55 + 0.45 * fente);
        return table(p, c, ombre);
    }

protected:
    Couleur table(const Point& p, Couleur c, double ombre) const
    {
        return c * vignette(p, 0.55) * (1 - 0.55 * ombre);
    }
};

// ---- 2 Nuit: the same board under a lamp at night ------------------------------------------------
class Nuit : public Classique {
public:
    Couleur fond(const Point& p, double ombre) const override
    {
        const double largeur = 1.7;
        // Repeats the planks of Classique with the same numbers and seeds, so the table is the
        // same wood under another light; a change to one must be made in the other.
        const int planche = static_cast<int>(std::floor((p.v + 20) / largeur));
        const double dans = (p.v + 20) / largeur - std::floor((p.v + 20) / largeur);
        Couleur c = bois(p.u * 0.8 + planche * 7.7, p.v * 0.6 + planche, 900 + planche, hex(0xB07A48), hex(0x744624), 1.8);
        c = c * (0.55 + 0.45 * lisse(0.0, 0.025, dans) * lisse(0.0, 0.025, 1 - dans));
        // A warm pool of lamplight on the board, the room dark blue beyond it.
        const double du = (p.u - 4) / 7.0, dv = (p.v - 4) / 6.0;
        const double lampe = std::exp(-(du * du + dv * dv) * 2.4);
        // The first term is the dark blue that remains without the lamp. At the centre of the
        // board, where lampe is 1, the light is 0.8, 0.6, 0.455, clearly warm.
        const Couleur lumiere = Couleur{0.05, 0.06, 0.14} + Couleur{1.0, 0.72, 0.42} * (0.75 * lampe);
        Couleur n = c * lumiere * (1 - 0.65 * ombre);
        // Moonlight through a four-paned window, cast on the table to the left of the board.
        return n + (c * Couleur{0.3, 0.48, 1.05} + Couleur{0.02, 0.05, 0.13}) * (0.8 * fenetre(p) * (1 - 0.8 * ombre));
    }
    // 1 inside the window's patch of moonlight, 0 outside, soft at the edges.
    static double fenetre(const Point& p)
    {
        // The patch ends at u = -1.3, left of the squares, and is soft over 0.1 on either side of
        // its limits.
        const double u0 = -4.6, u1 = -1.3, v0 = 0.6, v1 = 7.2, flou = 0.1;
        const double dans = lisse(u0 - flou, u0 + flou, p.u) * (1 - lisse(u1 - flou, u1 + flou, p.u)) *
                            lisse(v0 - flou, v0 + flou, p.v) * (1 - lisse(v1 - flou, v1 + flou, p.v));
        // The window's cross bars.
        const double croix = std::min(std::fabs(p.u - (u0 + u1) / 2), std::fabs(p.v - (v0 + v1) / 2));
        return dans * lisse(0.06, 0.13, croix);
    }
    Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const override
    {
        // The outer half of the frame dims into the night; the inner half stays as lit as the board.
        const Couleur c = Classique::cadre_plateau(p, cote, d, s);
        // Untouched up to 0.45 of the width, then down to 0.55 of the brightness at the outer
        // edge.
        const double k = 1 - 0.45 * lisse(0.45, 1.0, d);
        return c * Couleur{k, k * 0.97, k * 1.02};
    }
    Couleur face_avant(const Point& p, double t) const override
    {
        // Reaches the default in Scene, which calls cadre_plateau virtually and so already starts
        // from the night version of the frame; the cool tint comes on top.
        return Classique::face_avant(p, t) * Couleur{0.5, 0.48, 0.58};
    }
};

// ---- 3 Luxe: white and green marble in a black marble frame with gold fillets -------------------
class Luxe : public Scene {
public:
    Luxe()
    {
        brillance = 0.22;
        blanc = piece(0xFFFFFF, 0xE9E6DE, 0xA29C90, 0.8);
        noir = piece(0x64646C, 0x26262C, 0x0A0A0C, 0.8);
    }
    Couleur case_claire(const Point& p, int i, int j, double fu, double fv) const override
    {
        // The offsets by i and j cut every square from another part of the stone, so veins stop at
        // the joints.
        const Couleur c = marbre(p.u + i * 1.7, p.v + j * 2.3, 31 + i * 8 + j, hex(0xF4F1EA), hex(0x8E8C92), 0.75);
        return eclairer(p, c * joint(p, fu, fv, 0.8), brillance);
    }
    Couleur case_foncee(const Point& p, int i, int j, double fu, double fv) const override
    {
        const Couleur c = marbre(p.u + i * 2.9, p.v + j * 1.1, 131 + i * 8 + j, hex(0x2E6A54), hex(0xD6EEDF), 0.6);
        return eclairer(p, c * joint(p, fu, fv, 0.8), brillance);
    }
    Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const override
    {
        const bool travers = cote == Cote::gauche || cote == Cote::droite;
        // Swaps the axes on the left and right sides, so a follows the length of each side.
        const double a = travers ? p.v : p.u, b = travers ? p.u : p.v;
        Couleur c = marbre(a * 0.8, b * 0.8, 77, hex(0x1C1C20), hex(0xC8C8CC), 0.55);
        const double px = cadre * (travers ? p.px_u : p.px_v);
        const double e = d * px;
        // Gold fillets near the inside and the outside edge.
        auto filet = [&](double centre, double demi) { return lisse(centre - demi - 0.6, centre - demi, e) * (1 - lisse(centre + demi, centre + demi + 0.6, e)); };
        // filet gives 1 within demi of its centre and fades over 0.6 pixel. One fillet lies 3
        // pixels from the squares, the other 3.5 from the outer edge: on a frame 30 pixels wide,
        // at 3 and 26.5.
        const double or_ = std::max(filet(3.0, 0.9), filet(px - 3.5, 0.8));
        // The sine along the side moves between dull and bright gold, like light on polished
        // metal.
        const Couleur dore = melange(hex(0xB8861C), hex(0xFFE48A), 0.5 + 0.5 * std::sin(s * 5 + d * 3));
        c = melange(c, dore, or_);
        return eclairer(p, c * arrondi(cote, d), 0.25);
    }
    Couleur face_avant(const Point& p, double t) const override
    {
        Couleur c = marbre(p.u * 0.8, t * 0.3, 78, hex(0x18181C), hex(0xB8B8BE), 0.5) * (0.7 - 0.2 * t);
        // A gold line along the top of the face, with no fade at its lower edge.
        if (t < 0.12)
            c = melange(c, hex(0xE8C060), 0.8);
        return c;
    }
    Couleur fond(const Point& p, double ombre) const override
    {
        // Large floor tiles of cream and rose marble, polished.
        const double taille = 2.4;
        // Tile numbers, shifted by 10. fu and fv below subtract the same shift, so they stay
        // between 0 and 1 across a tile.
        const int ti = static_cast<int>(std::floor(p.u / taille + 10)), tj = static_cast<int>(std::floor(p.v / taille + 10));
        const double fu = p.u / taille + 10 - ti, fv = p.v / taille + 10 - tj;
        const bool creme = (ti + tj) % 2 == 0;
        // The tile numbers enter the seed, and the base differs by colour, so neighbouring tiles
        // do not share their veins.
        Couleur c = creme ? marbre(p.u, p.v, 500 + ti * 13 + tj, hex(0xEDE5D6), hex(0x9A8E80), 0.55, 0.7)
                          : marbre(p.u, p.v, 600 + ti * 13 + tj, hex(0xB98F7E), hex(0xF0E2D8), 0.5, 0.7);
        const double e = std::min({fu, 1 - fu, fv, 1 - fv}) * taille * p.px_u;
        c = c * (0.6 + 0.4 * lisse(0.0, 1.2, e));
        return c * vignette(p, 0.6) * (1 - 0.5 * ombre);
    }
};

// ---- 4 Copacabana: sand and sea squares, the wave pavement as frame, the beach around -----------
class Copacabana : public Scene {
public:
    Copacabana()
    {
        brillance = 0.08;
        blanc = piece(0xFFFEFA, 0xF1ECE2, 0xB9AE9E, 0.55);
        noir = piece(0x545A68, 0x22262E, 0x08090C, 0.6, 0xE8F4FF);
    }
    Couleur case_claire(const Point& p, int, int, double fu, double fv) const override
    {
        // i and j are unused here: the ripples follow board coordinates and run on from one sand
        // square to the next, like a single beach.
        const double ride = 0.5 + 0.5 * std::sin(p.v * 9 + 2.5 * fbm(p.u * 0.8, p.v * 0.8, 41, 3) * 3);
        // The cast makes cells of 1/160 of a square, each with one random value, which reads as
        // sand grains.
        const double grain = hasard(static_cast<int>(p.u * 160), static_cast<int>(p.v * 160), 42);
        Couleur c = melange(hex(0xF3DFAE), hex(0xDDBF84), 0.35 * ride + 0.25 * grain);
        return eclairer(p, c * joint(p, fu, fv, 0.8), brillance);
    }
    Couleur case_foncee(const Point& p, int, int, double fu, double fv) const override
    {
        const double vague = fbm(p.u * 2.2, p.v * 3.0, 43, 4);
        // The sixth power suppresses all but the highest noise values: 0.9 gives 0.53 and 0.5 only
        // 0.016, leaving scattered glints.
        const double reflet = std::pow(bruit(p.u * 6 + vague * 3, p.v * 9, 44), 6);
        Couleur c = melange(hex(0x15707E), hex(0x2A9AA6), vague) + Couleur{0.5, 0.6, 0.6} * (reflet * 0.5);
        // Lighter water near the square's lit edge, as over a shallow bottom.
        c = c * (0.92 + 0.14 * (1 - fv));
        return eclairer(p, c * joint(p, fu, fv, 0.8), brillance);
    }
    Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const override
    {
        // Black and white stone mosaic with the promenade's waves.
        const double onde = 0.5 + 0.32 * std::sin(s * 2 * pi / 1.1);
        // The comparison is reversed between opposite sides: black lies outside the wave on the
        // far and left sides and inside it on the others, so it is on the upper or left part
        // everywhere.
        const bool noir_ = (d > onde) == (cote == Cote::loin || cote == Cote::gauche);
        const Cellule cel = cellulaire(p.u * 14, p.v * 14, 45, 0.7);
        // The low byte of the cell's number gives each stone a fixed shade between the two tones.
        const double teinte = (cel.id & 0xFF) / 255.0;
        Couleur c = noir_ ? melange(hex(0x1E1E22), hex(0x3A3A40), teinte) : melange(hex(0xF4F0E6), hex(0xD8D2C4), teinte);
        // The gap between the two nearest distances vanishes on the border of a cell. Dividing by
        // 14 undoes the scale, and px_u turns the result into pixels for an even joint.
        const double joint_px = (cel.f2 - cel.f1) / 14 * p.px_u;
        c = melange(hex(0x9A9284), c, lisse(0.0, 0.9, joint_px));
        return eclairer(p, c * arrondi(cote, d), 0.05);
    }
    Couleur face_avant(const Point& p, double t) const override
    {
        return hex(0xCFC8B8) * (0.75 - 0.25 * t) * (0.9 + 0.1 * bruit(p.u * 30, t * 4, 46));
    }
    Couleur fond(const Point& p, double ombre) const override
    {
        // The shoreline wavers around v = -0.7, beyond the far row, so the near and middle parts
        // of the picture stay sand.
        const double bord_mer = -0.7 + 0.18 * std::sin(p.u * 0.9) + 0.2 * fbm(p.u * 0.7, 0.5, 47, 3);
        const double ride = 0.5 + 0.5 * std::sin(p.v * 5 + p.u * 0.6 + 3 * fbm(p.u * 0.5, p.v * 0.5, 48, 3));
        const double grain = hasard(static_cast<int>(p.u * 120), static_cast<int>(p.v * 120), 49);
        Couleur sable = melange(hex(0xF6E2B4), hex(0xDDBD82), 0.4 * ride + 0.25 * grain);
        // A few shells and pebbles.
        const Cellule cel = cellulaire(p.u * 1.7, p.v * 1.7, 50, 0.9);
        // Testing five bits of the number picks one pattern out of 32, so few cells hold a shell,
        // a spot of radius 0.09 around the cell's centre.
        if ((cel.id & 0x1F) == 3 && cel.f1 < 0.09)
            sable = melange(hex(0xFFF4EA), hex(0xE6B8A0), cel.f1 / 0.09);
        if (p.v < bord_mer + 0.5) {
            // The bounds are given high to low: the wetness is 0 half a square inland and grows to
            // 1 at the water.
            const double mouille = lisse(bord_mer + 0.5, bord_mer, p.v);
            sable = melange(sable, hex(0xC8A46C), 0.5 * mouille);
        }
        Couleur c = sable;
        if (p.v < bord_mer) {
            const double profond = lisse(bord_mer, bord_mer - 1.2, p.v);
            Couleur mer = melange(hex(0x3FC0C8), hex(0x0E5E8E), profond);
            const double houle = fbm(p.u * 1.5, p.v * 4, 51, 4);
            mer = mer * (0.85 + 0.3 * houle);
            // Foam is densest at the shoreline and gone 0.35 of a square out; the noise breaks it
            // into patches.
            const double ecume = lisse(bord_mer - 0.35, bord_mer - 0.05, p.v) * (0.6 + 0.4 * bruit(p.u * 5, p.v * 5, 52));
            c = melange(mer, hex(0xFAFDFF), ecume);
        }
        return c * vignette(p, 0.25) * (1 - 0.45 * ombre);
    }
};

// ---- 5 Ipanema: glass squares in a steel frame over the sea --------------------------------------
class Ipanema : public Scene {
public:
    Ipanema()
    {
        brillance = 0.14;
        blanc = piece(0xF6FCFF, 0xCFE7F0, 0x7FA4B4, 1.0);
        // Makes dessiner_piece paint the sides and top partly transparent, so the board shows
        // through.
        blanc.verre = true;
        noir = piece(0x56606C, 0x1E2630, 0x05070A, 1.0, 0xDFF2FF);
        noir.verre = true;
    }
    Couleur verre(const Point& p, double fu, double fv, Couleur teinte, Couleur profond, std::uint32_t g) const
    {
        Couleur c = melange(teinte, profond, 0.35 * fv + 0.25 * fu + 0.15 * fbm(p.u * 2, p.v * 2, g, 3));
        // Diagonal reflections and a bevel catching the light on the far and left edges.
        const double trait = fu - fv * 0.8;
        const double bande = std::exp(-std::pow((trait - 0.15) / 0.07, 2)) * 0.35 + std::exp(-std::pow((trait + 0.35) / 0.03, 2)) * 0.25;
        c = c + Couleur{1, 1, 1} * bande;
        // ep measures to the far and left edges, which gain light; eb to the other two, which lose
        // it.
        const double ep = std::min(fu * p.px_u, fv * p.px_v), eb = std::min((1 - fu) * p.px_u, (1 - fv) * p.px_v);
        c = c + Couleur{0.9, 0.95, 1.0} * (0.45 * (1 - lisse(0.0, 2.2, ep)));
        c = c * (1 - 0.4 * (1 - lisse(0.0, 1.8, eb)));
        return c;
    }
    Couleur case_claire(const Point& p, int i, int j, double fu, double fv) const override
    {
        return eclairer(p, verre(p, fu, fv, hex(0xD2EAF0), hex(0x9CCAD6), 61 + i * 8 + j), brillance);
    }
    Couleur case_foncee(const Point& p, int i, int j, double fu, double fv) const override
    {
        return eclairer(p, verre(p, fu, fv, hex(0x2C7AA8), hex(0x0F3E66), 161 + i * 8 + j), brillance);
    }
    Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const override
    {
        // Polished steel: bands of the sky and the sea reflected across the profile.
        const double brosse = bruit(s * 60, d * 3, 62) * 0.06;
        const double profil = 0.55 + 0.3 * std::cos(d * pi * 1.6) + 0.15 * std::sin(d * pi * 5);
        Couleur c = melange(hex(0x4A5866), hex(0xE8F0F6), borne(profil + brosse));
        return eclairer(p, c * arrondi(cote, d), 0.35);
    }
    Couleur face_avant(const Point& p, double t) const override
    {
        const double b = 0.5 + 0.5 * std::cos(t * pi * 1.3);
        return melange(hex(0x2A323A), hex(0xB8C6D0), b * 0.8) * (0.95 + 0.05 * bruit(p.u * 40, t, 63));
    }
    Couleur fond(const Point& p, double ombre) const override
    {
        // The bounds are reversed so that loin is 0 near the viewer, at v = 9, and 1 at v = -4 and
        // beyond.
        const double loin = lisse(9.0, -4.0, p.v);
        Couleur mer = melange(hex(0x38C2C0), hex(0x0B4F86), loin);
        const double houle = fbm(p.u * 1.2 + p.v * 0.3, p.v * 3.2, 64, 5);
        mer = mer * (0.8 + 0.35 * houle);
        // Sun glitter along a path towards the far right.
        const double chemin = std::exp(-std::pow((p.u - 6.5 - (p.v + 3) * 0.25) / 3.0, 2));
        const double eclat = hasard(static_cast<int>(p.u * 40), static_cast<int>(p.v * 60), 65);
        // The threshold falls from 0.9985 off the path to 0.9865 on its centre, so sparks gather
        // there, and only on the higher parts of the swell.
        if (eclat > 0.9985 - 0.012 * chemin && houle > 0.55)
            mer = melange(mer, hex(0xFFFFF4), 0.8);
        mer = mer + Couleur{0.25, 0.22, 0.12} * (chemin * 0.35 * loin);
        return mer * (1 - 0.5 * ombre);
    }
};

// ---- 6 Inferno: glowing stone and cracked obsidian in an iron frame over lava --------------------
class Inferno : public Scene {
public:
    Inferno()
    {
        brillance = 0.1;
        blanc = piece(0xFFF6DC, 0xF2D8A8, 0xAE7A48, 0.7, 0xFFF4C0);
        noir = piece(0x4A3A3A, 0x141012, 0x030203, 0.9, 0xFFB080, 0xFFE38A, 0xB0500E);
        // Makes the rings and side groove glow in lueur instead of being engraved.
        noir.braise = true;
        noir.lueur = hex(0xFF5A14);
    }
    Couleur case_claire(const Point& p, int i, int j, double fu, double fv) const override
    {
        const double f = fbm(p.u * 2.5 + i, p.v * 2.5 + j, 71, 5);
        // Subtracting f shifts the flames by the first noise, so the two patterns bend together.
        const double flamme = turbulence(p.u * 4, p.v * 6 - f, 72, 4);
        Couleur c = melange(hex(0xFFD25A), hex(0xE0601C), borne(f * 0.9 + flamme * 0.4));
        // The sixth power limits the extra light to places where the turbulence is close to 0.
        c = c + Couleur{0.3, 0.25, 0.1} * std::pow(1 - flamme, 6);
        return eclairer(p, c * joint(p, fu, fv, 1.0), brillance);
    }
    Couleur case_foncee(const Point& p, int i, int j, double fu, double fv) const override
    {
        // The offsets by i and j break the crack pattern at the edges of the squares, so no crack
        // crosses a joint unchanged.
        const Cellule cel = cellulaire(p.u * 3.2 + i * 5, p.v * 3.2 + j * 7, 73, 0.9);
        const double fissure = (cel.f2 - cel.f1) / 3.2 * p.px_u;
        const double roche = fbm(p.u * 6, p.v * 6, 74, 4);
        Couleur c = melange(hex(0x4A241A), hex(0x1C0C08), roche);
        const double braise = 1 - lisse(0.0, 2.2, fissure);
        // braise counts twice: squared it moves the hue from red to yellow, and plain it sets how
        // much glow covers the rock, so the heart of a crack looks hottest.
        c = melange(c, melange(hex(0xFF3A0A), hex(0xFFC040), braise * braise), braise * 0.9);
        return eclairer(p, c * joint(p, fu, fv, 1.0), brillance);
    }
    Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const override
    {
        const double rouille = fbm(p.u * 3, p.v * 3, 75, 5);
        Couleur c = melange(hex(0x4A4446), hex(0x6A3420), lisse(0.55, 0.8, rouille));
        // Rivets along the middle of the frame, glowing hot.
        const double pas = 0.7;
        // Position within the current stretch of 0.7, with a rivet at 0.5. For s = 1, 1 / 0.7 =
        // 1.43, so t is 0.43, just before a rivet.
        const double t = s / pas - std::floor(s / pas);
        const double r = std::hypot((t - 0.5) * pas * p.px_u, (d - 0.5) * cadre * p.px_v);
        // Orange at the centre blends back into the iron by 4.5 pixels, so the cut at that radius
        // leaves no visible step.
        if (r < 4.5)
            c = melange(hex(0xFFB040), c, lisse(0.0, 4.5, r)) + Couleur{0.2, 0.1, 0} * (1 - lisse(0.0, 2.5, r));
        // The glow touches the inner 30 percent of the frame, as if it came from the squares.
        const double lueur = 1 - lisse(0.0, 0.3, d);
        c = c + Couleur{0.5, 0.15, 0.02} * (lueur * 0.5);
        return eclairer(p, c * arrondi(cote, d), 0.1);
    }
    Couleur fond(const Point& p, double ombre) const override
    {
        const double n = fbm(p.u * 0.35, p.v * 0.5, 76, 5);
        // Highest where the noise passes through 0.5, so the lava follows a winding level line.
        // The threshold of 0.82 below corresponds to n between 0.41 and 0.59.
        const double riviere = 1 - std::fabs(n * 2 - 1);
        const double lave = lisse(0.82, 0.95, riviere);
        const double roche = fbm(p.u * 2, p.v * 2.5, 77, 4);
        Couleur c = melange(hex(0x2A1A16), hex(0x0E0808), roche);
        // The rock near lava takes its glow.
        c = c + Couleur{0.55, 0.12, 0.02} * (lisse(0.6, 0.9, riviere) * 0.6);
        const Couleur feu = melange(hex(0xD8300A), hex(0xFFE070), lisse(0.9, 1.0, riviere));
        c = melange(c, feu, lave);
        return c * vignette(p, 0.45) * (1 - 0.55 * ombre);
    }
};

// ---- 7 Grand luxe: boxwood and rosewood with gold fillets, a burl frame, red damask ---------------
class GrandLuxe : public Scene {
public:
    GrandLuxe()
    {
        brillance = 0.18;
        blanc = piece(0xFFFAEE, 0xF1E4C8, 0xBEA272, 0.7, 0xFFFFFF, 0xFFEC9A, 0xB07C10);
        noir = piece(0x58443C, 0x1C1210, 0x050302, 0.75, 0xFFE8C8, 0xFFEC9A, 0xB07C10);
        // Both colours get the same gold thread; a reference to incruste and lueur is all
        // dessiner_piece needs to draw inlaid rings.
        for (MateriauPiece* m : {&blanc, &noir}) {
            m->incruste = true;
            m->lueur = hex(0xE0B040);
        }
    }
    Couleur filet_or(const Point& p, double fu, double fv, Couleur c) const
    {
        // Stands in for joint in this style: the nearest edge within 0.6 pixel is gold, and the
        // wood is back by 1.4. Neighbouring squares each draw their half of the line.
        const double e = std::min({fu * p.px_u, (1 - fu) * p.px_u, fv * p.px_v, (1 - fv) * p.px_v});
        const double or_ = 1 - lisse(0.6, 1.4, e);
        const Couleur dore = melange(hex(0xC89420), hex(0xFFE88C), 0.5 + 0.5 * std::sin(p.u * 7 + p.v * 5));
        return melange(c, dore, or_);
    }
    Couleur case_claire(const Point& p, int i, int j, double fu, double fv) const override
    {
        Couleur c = bois(p.u * 1.2 + i * 4.1, p.v + j * 0.31, 81 + i * 8 + j, hex(0xF6E0B0), hex(0xDDBB7E), 2.4);
        // Bird's-eye figure.
        const Cellule cel = cellulaire(p.u * 9, p.v * 9, 82, 0.9);
        if (cel.f1 < 0.12)
            c = c * (0.88 + cel.f1);
        return eclairer(p, filet_or(p, fu, fv, c), brillance);
    }
    Couleur case_foncee(const Point& p, int i, int j, double fu, double fv) const override
    {
        const Couleur c = bois(p.u * 1.2 + i * 2.7, p.v + j * 0.45, 181 + i * 8 + j, hex(0x8A3422), hex(0x3E120A), 5.0);
        return eclairer(p, filet_or(p, fu, fv, c), brillance);
    }
    Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const override
    {
        // Burl walnut: swirling figure from turbulence.
        const double t = turbulence(p.u * 1.8, p.v * 1.8, 83, 6);
        // The sine turns the smooth turbulence into many closed bands, which give the curls of the
        // burl.
        const double tourbillon = 0.5 + 0.5 * std::sin((t * 9 + fbm(p.u * 4, p.v * 4, 84, 3) * 4) * pi);
        Couleur c = melange(hex(0x9A6432), hex(0x4A2610), tourbillon * 0.8);
        const bool travers = cote == Cote::gauche || cote == Cote::droite;
        const double px = cadre * (travers ? p.px_u : p.px_v);
        const double e = d * px;
        auto filet = [&](double centre, double demi) { return lisse(centre - demi - 0.6, centre - demi, e) * (1 - lisse(centre + demi, centre + demi + 0.6, e)); };
        // Three fillets: against the squares, near the outer edge, and a thin one in the middle.
        // The maximum keeps them from adding up where a narrow frame makes them meet.
        const double or_ = std::max({filet(1.5, 1.3), filet(px - 2.5, 1.4), filet(px * 0.5, 0.6)});
        const Couleur dore = melange(hex(0xB8841A), hex(0xFFEA90), 0.5 + 0.5 * std::sin(s * 6 + d * 2));
        c = melange(c, dore, or_);
        return eclairer(p, c * arrondi(cote, d), 0.2);
    }
    Couleur face_avant(const Point& p, double t) const override
    {
        Couleur c = bois(p.u * 1.5, t * 0.2, 85, hex(0x7A4A24), hex(0x3A1C0A), 3) * (0.7 - 0.2 * t);
        // Bands at the top and bottom of the face replace the wood completely.
        if (t < 0.14 || t > 0.86)
            c = melange(hex(0xA87418), hex(0xF8DC80), 0.5 + 0.5 * std::sin(p.u * 4));
        return c;
    }
    Couleur fond(const Point& p, double ombre) const override
    {
        // Red velvet with a damask motif.
        const double a = p.u / 1.6, b = p.v / 1.6;
        // Position within a motif that repeats every 1.6 squares, from -0.5 to 0.5, so the pattern
        // is symmetrical about its centre.
        const double fa = a - std::floor(a) - 0.5, fb = b - std::floor(b) - 0.5;
        const double motif = std::fabs(std::sin(fa * pi * 2) * std::cos(fb * pi * 2)) + 0.5 * std::cos(std::hypot(fa, fb) * 14);
        // The narrow ramp turns the smooth motif into clear shapes with slightly soft outlines.
        const double damas = lisse(0.55, 0.75, motif);
        const double velours = fbm(p.u * 6, p.v * 6, 86, 3);
        Couleur c = melange(hex(0x5A0A14), hex(0x8A1A24), damas * 0.55 + velours * 0.25);
        return c * vignette(p, 0.6) * (1 - 0.55 * ombre);
    }
};

// ---- 8 Salvador da Bahia: pebble mosaic squares, a stone curb, a cobbled street ---------------------
class Salvador : public Scene {
public:
    Salvador()
    {
        brillance = 0.05;
        blanc = piece(0xFFFFFF, 0xEAE6DC, 0xA8A090, 0.65);
        noir = piece(0x62626A, 0x26262C, 0x08080A, 0.65);
    }
    Couleur galets(const Point& p, double fu, double fv, double densite, std::uint32_t g, Couleur c1, Couleur c2, Couleur mortier) const
    {
        // Shared by light and dark squares, which differ in seed and colours. The cells ignore the
        // squares' limits, and only the joint at the end marks them.
        const Cellule cel = cellulaire(p.u * densite, p.v * densite, g, 0.8);
        const double t = (cel.id & 0xFFF) / 4095.0;
        Couleur c = melange(c1, c2, t);
        // A rounded top: flat in the middle, falling away near the edge; the side that faces
        // the light at the upper left is lit, the other shaded.
        const double ox = (p.u * densite - cel.cx), oy = (p.v * densite - cel.cy);
        // The lower bound avoids a division by zero exactly at a pebble's centre.
        const double lo = std::max(1e-6, std::hypot(ox, oy));
        // Distance to the pebble's edge: the cell's edge with its corners rounded off.
        const double arete = std::min(cel.f2 - cel.f1, 1.6 * (0.62 - cel.f1));
        const double e = borne(arete / 0.5);
        // Profile of a quarter circle: 0 on the flat top, where e = 1, about 0.13 at e = 0.5, and
        // 1 at the edge, so the surface falls away mostly at the rim.
        const double pente = 1 - std::sqrt(1 - (1 - e) * (1 - e));
        // Cosine between the direction from the centre and the upper left: 1 on the lit side, -1
        // on the opposite one. It counts only in proportion to pente, so the flat top stays even.
        const double face = -(ox + oy) / (lo * std::sqrt(2.0));
        c = c * (0.9 + 0.12 * (1 - pente) + 0.42 * pente * face - 0.18 * pente);
        c = c * (0.95 + 0.1 * hasard(static_cast<int>(p.u * 150), static_cast<int>(p.v * 150), g + 3));
        const double bord = arete / densite * p.px_u;
        const Couleur m = mortier * (0.85 + 0.3 * hasard(static_cast<int>(p.u * 200), static_cast<int>(p.v * 200), g + 4));
        c = melange(m, c, lisse(0.7, 1.9, bord));
        return c * joint(p, fu, fv, 0.8);
    }
    Couleur case_claire(const Point& p, int, int, double fu, double fv) const override
    {
        return eclairer(p, galets(p, fu, fv, 4.2, 91, hex(0xF4F0E6), hex(0xD8CBB0), hex(0x8E8270)), brillance);
    }
    Couleur case_foncee(const Point& p, int, int, double fu, double fv) const override
    {
        return eclairer(p, galets(p, fu, fv, 4.2, 92, hex(0x66646A), hex(0x3C3A40), hex(0xA69A84)), brillance);
    }
    Couleur cadre_plateau(const Point& p, Cote cote, double d, double s) const override
    {
        // Granite curb blocks.
        const double pas = 1.0;
        const double t = s / pas - std::floor(s / pas);
        const bool travers = cote == Cote::gauche || cote == Cote::droite;
        // Here the axis along the side is needed, the opposite of the choice made for px below.
        const double px_s = pas * (travers ? p.px_v : p.px_u);
        const double grain = hasard(static_cast<int>(p.u * 90), static_cast<int>(p.v * 90), 93);
        Couleur c = melange(hex(0xC8BCA6), hex(0x9C907C), 0.4 * fbm(p.u * 3, p.v * 3, 94, 4) + 0.3 * grain);
        // Blocks are one square long, so their joints fall in line with the edges between squares.
        const double jt = std::min(t, 1 - t) * px_s;
        c = c * (0.6 + 0.4 * lisse(0.0, 1.2, jt));
        const double px = cadre * (travers ? p.px_u : p.px_v);
        c = c * (0.7 + 0.3 * biseau(d, px, 0.0, 2.0));
        return eclairer(p, c * arrondi(cote, d), 0.05);
    }
    Couleur fond(const Point& p, double ombre) const override
    {
        // Cobbles in the warm colours of the old town.
        const Cellule cel = cellulaire(p.u * 2.2, p.v * 2.2, 95, 0.85);
        const double t = (cel.id & 0xFF) / 255.0;
        static const Couleur teintes[5] = {hex(0xB89C7A), hex(0x9C8C7C), hex(0xC8A070), hex(0x8C7A6A), hex(0xA8967E)};
        // Different bits of the cell's number choose two of the five tints and the mix between
        // them, so each cobble keeps one colour of its own.
        Couleur c = melange(teintes[(cel.id >> 8) % 5], teintes[(cel.id >> 12) % 5], t);
        // Rounded cobbles, lit from the upper left, set in earth with a little moss.
        const double ox = p.u * 2.2 - cel.cx, oy = p.v * 2.2 - cel.cy;
        const double lo = std::max(1e-6, std::hypot(ox, oy));
        // Same shaping as in galets, with a softer slope (0.6 instead of 0.5) and a wider gap of
        // earth for the larger stones.
        const double arete = std::min(cel.f2 - cel.f1, 1.6 * (0.62 - cel.f1));
        const double e = borne(arete / 0.6);
        const double pente = 1 - std::sqrt(1 - (1 - e) * (1 - e));
        c = c * (0.92 + 0.1 * (1 - pente) + 0.4 * pente * (-(ox + oy) / (lo * std::sqrt(2.0))) - 0.2 * pente);
        const double bord = arete / 2.2 * p.px_u;
        // Patches of the greener tone appear where a slow noise rises above 0.4.
        const Couleur terre = melange(hex(0x4A3E30), hex(0x4E5A36), lisse(0.4, 0.7, fbm(p.u * 1.5, p.v * 1.5, 96, 3)));
        c = melange(terre, c, lisse(0.8, 2.6, bord));
        return c * vignette(p, 0.4) * (1 - 0.5 * ombre);
    }
};

}  // namespace

// Styles are numbered from 1 to 8. Any other number gives a null pointer, which the caller must
// test before passing the scene to rendre_plateau.
std::unique_ptr<Scene> creer_scene(int style)
{
    switch (style) {
    case 1: return std::make_unique<Classique>();
    case 2: return std::make_unique<Nuit>();
    case 3: return std::make_unique<Luxe>();
    case 4: return std::make_unique<Copacabana>();
    case 5: return std::make_unique<Ipanema>();
    case 6: return std::make_unique<Inferno>();
    case 7: return std::make_unique<GrandLuxe>();
    case 8: return std::make_unique<Salvador>();
    default: return nullptr;
    }
}

}  // namespace images
