/*
 * Provides the picture generator's colour conversion, procedural noise, BMP output and board
 * geometry. The noise functions all build on one integer hash of lattice coordinates and a seed,
 * and hold no state. The perspective is fitted once to the corner tables of the square pictures,
 * then shared read-only, and the rectangles of the squares are derived from that fit and the same
 * tables.
 */
#include "tools/images/outils.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace images {

QRgb vers_rgb(Couleur c)
{
    // Clamping comes first, so sums of colours that leave 0..1 saturate instead of spilling into a
    // neighbouring channel. 0.5 becomes 127.5 and rounds to 128.
    auto octet = [](double v) { return static_cast<int>(std::lround(borne(v) * 255.0)); };
    return qRgb(octet(c.r), octet(c.g), octet(c.b));
}

// ---- noise --------------------------------------------------------------------------------------
std::uint32_t hachage(int x, int y, std::uint32_t graine)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates are valid too. Different
    // multipliers and the rotation keep x and y from being interchangeable.
    std::uint32_t h = graine * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The divisor is 2^32, so the result can be 0 but never reaches 1.
double hasard(int x, int y, std::uint32_t graine) { return hachage(x, y, graine) / 4294967296.0; }

double bruit(double x, double y, std::uint32_t graine)
{
    // Floor rather than a plain cast, which rounds towards zero: -0.3 belongs to cell -1 with a
    // fraction of 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    // The curve is flat at 0 and 1, so neighbouring cells meet without a crease; 0.25 becomes
    // 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hasard(ix, iy, graine), b = hasard(ix + 1, iy, graine);
    const double c = hasard(ix, iy + 1, graine), d = hasard(ix + 1, iy + 1, graine);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, std::uint32_t graine, int octaves)
{
    double somme = 0, poids = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, and the scale factors near 2 with their offsets keep the
        // lattices from lining up. Three octaves weigh 1, 0.5 and 0.25, and dividing by their sum,
        // 1.75, restores the range. At least one octave is needed, or the division is 0/0.
        somme += bruit(x, y, graine + 101u * o) * amplitude;
        poids += amplitude;
        amplitude *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.01 - 5.3;
    }
    return somme / poids;
}

double turbulence(double x, double y, std::uint32_t graine, int octaves)
{
    double somme = 0, poids = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Folding around the middle value makes sharp valleys where the noise crosses 0.5: 0.5
        // gives 0, while 0.2 and 0.8 both give 0.6.
        somme += std::fabs(bruit(x, y, graine + 77u * o) * 2 - 1) * amplitude;
        poids += amplitude;
        amplitude *= 0.5;
        x = x * 2.07 + 3.7;
        y = y * 1.97 + 11.2;
    }
    return somme / poids;
}

Cellule cellulaire(double x, double y, std::uint32_t graine, double jitter)
{
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    Cellule c{1e9, 1e9, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            const std::uint32_t h = hachage(cx, cy, graine);
            // The two halves of one hash place the point in x and y. With jitter between 0 (the
            // centre) and 1 it stays within its own cell.
            const double px = cx + 0.5 + jitter * ((h & 0xFFFF) / 65535.0 - 0.5);
            const double py = cy + 0.5 + jitter * ((h >> 16) / 65535.0 - 0.5);
            const double d = std::hypot(px - x, py - y);
            if (d < c.f1) {
                // The former nearest distance becomes the second before it is overwritten.
                c.f2 = c.f1;
                c.f1 = d;
                c.id = h;
                c.cx = px;
                c.cy = py;
            } else if (d < c.f2) {
                c.f2 = d;
            }
        }
    return c;
}

// ---- files --------------------------------------------------------------------------------------
namespace {
// Bytes are pushed low first, as BMP requires, whatever the host's byte order.
void mot16(std::vector<unsigned char>& o, unsigned v)
{
    o.push_back(v & 0xFF);
    o.push_back((v >> 8) & 0xFF);
}
void mot32(std::vector<unsigned char>& o, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o.push_back((v >> (8 * i)) & 0xFF);
}
}  // namespace

bool ecrire_bmp24(const std::string& chemin, const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    // Rounds up to a multiple of four: a width of 785 needs 2355 bytes and gets 2356.
    const int ligne = (w * 3 + 3) & ~3;
    const std::uint32_t taille_pixels = static_cast<std::uint32_t>(ligne) * h;
    std::vector<unsigned char> o;
    o.reserve(54 + taille_pixels);
    // File header, then a BITMAPINFOHEADER: 24 bits, no compression, 2835 pixels a metre (72 dpi).
    o.push_back('B');
    o.push_back('M');
    mot32(o, 54 + taille_pixels);
    mot32(o, 0);
    mot32(o, 54);
    mot32(o, 40);
    mot32(o, static_cast<std::uint32_t>(w));
    mot32(o, static_cast<std::uint32_t>(h));
    mot16(o, 1);
    mot16(o, 24);
    mot32(o, 0);
    mot32(o, taille_pixels);
    mot32(o, 2835);
    mot32(o, 2835);
    mot32(o, 0);
    mot32(o, 0);
    // A positive height in the header means that the bottom row comes first.
    for (int y = h - 1; y >= 0; --y) {
        const uchar* s = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Format_RGB888 stores red first and BMP wants blue first.
            o.push_back(s[3 * x + 2]);
            o.push_back(s[3 * x + 1]);
            o.push_back(s[3 * x]);
        }
        for (int p = w * 3; p < ligne; ++p)
            o.push_back(0);
    }
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(o.data(), 1, o.size(), f) == o.size();
    // fclose is called before ok is looked at, so the file is closed even after a short write, and
    // a failed final flush counts as an error.
    return std::fclose(f) == 0 && ok;
}

// ---- the perspective board ----------------------------------------------------------------------
const Perspective& Perspective::plateau()
{
    // Initialisation of a local static is thread-safe in C++, which matters because styles are
    // rendered on several threads.
    static const Perspective p = [] {
        Perspective q;
        for (int r = 0; r < 8; ++r)
            q.rangs[r] = y_positions_3d[4 * r + 1];
        // The near edge of the last row: rows grow about as the square of the column width.
        const double h7 = q.rangs[7] - q.rangs[6];
        // Least-squares line through the row widths (two columns between neighbouring places).
        double sy = 0, sw = 0, syy = 0, syw = 0;
        for (int r = 0; r < 8; ++r) {
            const double y = q.rangs[r];
            // A row's first and fourth places are six columns apart, for example columns 6 and 0
            // in row 0.
            const double w = (x_positions_3d[4 * r + 1] - x_positions_3d[4 * r + 4]) / 6.0;
            sy += y;
            sw += w;
            syy += y * y;
            syw += y * w;
        }
        q.b = (8 * syw - sy * sw) / (8 * syy - sy * sy);
        q.a = (sw - q.b * sy) / 8;
        const double w6 = q.largeur_colonne(q.rangs[6]), w7 = q.largeur_colonne(q.rangs[7]);
        // Needs a and b, set just above. A column 10% wider makes the row 21% higher.
        q.rangs[8] = std::round(q.rangs[7] + h7 * (w7 / w6) * (w7 / w6));
        double somme = 0;
        for (int p = 1; p <= 32; ++p) {
            const double y = y_positions_3d[p];
            // Subtracting a place's offset from the middle file leaves one estimate of the centre;
            // the 32 estimates are averaged.
            somme += x_positions_3d[p] - (colonne_case(p) - 4) * q.largeur_colonne(y);
        }
        q.centre = somme / 32;
        return q;
    }();
    return p;
}

double Perspective::y_de_v(double v) const
{
    // Beyond the playing area the nearest row's height is extended, slightly reduced at the far
    // side and enlarged at the near one. v_de_y inverts this with the same factors, so they must
    // change together.
    if (v <= 0)
        return rangs[0] + v * (rangs[1] - rangs[0]) * 0.95;
    if (v >= 8)
        return rangs[8] + (v - 8) * (rangs[8] - rangs[7]) * 1.05;
    const int r = static_cast<int>(v);
    return rangs[r] + (v - r) * (rangs[r + 1] - rangs[r]);
}

double Perspective::v_de_y(double y) const
{
    if (y <= rangs[0])
        return (y - rangs[0]) / ((rangs[1] - rangs[0]) * 0.95);
    if (y >= rangs[8])
        return 8 + (y - rangs[8]) / ((rangs[8] - rangs[7]) * 1.05);
    int r = 0;
    // Stopping at 7 keeps r + 1 within the nine rank lines.
    while (r < 7 && y >= rangs[r + 1])
        ++r;
    return r + (y - rangs[r]) / (rangs[r + 1] - rangs[r]);
}

QRect rectangle_case(int position)
{
    const Perspective& p = Perspective::plateau();
    const int r = rang_case(position);
    const int haut = static_cast<int>(p.rangs[r + 1] - p.rangs[r]);
    // Rounded up so that a fractional column width is still covered whole.
    const int large = static_cast<int>(std::ceil(p.largeur_colonne(p.rangs[r + 1])));
    return QRect(x_positions_3d[position], y_positions_3d[position], large, haut);
}

}  // namespace images
