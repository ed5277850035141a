/*
 * Produces the small flat pictures: board squares, the starting position, button glyphs and the
 * seal. carre_bois computes wood pixel by pixel, and case_2d lays a piece on it through
 * piece_vue_dessus, which hands over to dessiner_piece. Glyphs are painted on a transparent toile
 * and then pass through vers_glyphe, which turns them into opaque images with a key colour for the
 * empty parts. Each painter has to finish before its image is converted, hence the explicit end
 * calls and the inner scope in case_2d. ressources gathers the glyphs, the seal and a shrunken
 * board under their resource paths.
 */
#include "tools/images/plat.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "tools/images/outils.h"
#include "tools/images/pieces.h"

namespace images {

namespace {

constexpr double pi = 3.14159265358979323846;

// Straight-grained wood for a flat square; every square of a colour uses the same picture, so the
// grain stops short of the edges where a bevel frames it.
QImage carre_bois(int taille, Couleur clair, Couleur sombre, std::uint32_t graine)
{
    QImage img(taille, taille, QImage::Format_RGB32);
    for (int y = 0; y < taille; ++y)
        for (int x = 0; x < taille; ++x) {
            Couleur somme;
            for (int k = 0; k < 4; ++k) {
                // Four samples in a 2 x 2 grid: bit 0 of k picks the column, bit 1 the row. For x
                // = 10 the samples lie at 10.25 and 10.75. Dividing by a fixed 60 keeps the grain
                // the same size in pixels whatever the size of the square.
                const double a = (x + 0.25 + 0.5 * (k & 1)) / 60.0, b = (y + 0.25 + 0.5 * (k >> 1)) / 60.0;
                // The bands follow b, the vertical coordinate; a enters only through the noise, so
                // the grain runs horizontally with slight waves.
                const double t = b * 5.5 + 1.4 * fbm(a * 0.8, b * 1.5, graine, 4);
                const double s = std::pow(0.5 + 0.5 * std::sin(t * 2 * pi), 2.0);
                const double fibre = bruit(a * 3, b * 90, graine + 3);
                Couleur c = melange(clair, sombre, borne(0.45 * s + 0.25 * fibre + 0.2 * fbm(a * 2, b * 6, graine + 5, 3)));
                // A soft bevel: lit top and left edges, shaded bottom and right.
                const double e_h = y + 0.5, e_g = x + 0.5, e_b = taille - y - 0.5, e_d = taille - x - 0.5;
                // The distances are in pixels, so the bevel stays 2.5 pixels wide at each square
                // size. In the top right and bottom left corners both terms apply and partly
                // cancel.
                const double lum = 1 + 0.16 * (1 - lisse(0, 2.5, std::min(e_h, e_g))) - 0.2 * (1 - lisse(0, 2.5, std::min(e_b, e_d)));
                somme = somme + c * lum;
            }
            img.setPixel(x, y, vers_rgb(somme * 0.25));
        }
    return img;
}

const Couleur jaune_clair = hex(0xF4DE92), jaune_sombre = hex(0xE0BC62);
const Couleur brun_clair = hex(0x8E5A30), brun_sombre = hex(0x5A3216);

// The glass, ember and inlay flags keep their false defaults, so flat pieces get the plain
// engraved rings.
MateriauPiece materiau(bool blanc)
{
    MateriauPiece m;
    if (blanc) {
        m.clair = hex(0xFFFBF0);
        m.base = hex(0xEEE2C4);
        m.sombre = hex(0xAE966C);
    } else {
        m.clair = hex(0x5E463A);
        m.base = hex(0x2A1C16);
        m.sombre = hex(0x0C0604);
    }
    m.reflet = hex(0xFFFFFF);
    m.brillance = 0.6;
    m.couronne_clair = hex(0xFFE38A);
    m.couronne_sombre = hex(0xA8740E);
    return m;
}

// A piece seen from straight above, with just a sliver of its side showing at the front.
void piece_vue_dessus(QPainter& p, double cx, double cy, double r, int contenu)
{
    // Any other code draws nothing, which is how case_2d(0, ...) yields an empty square.
    if (contenu < 1 || contenu > 4)
        return;
    // The values follow the field order of FormePiece. For r = 10 they give ry 9.7, a disc height
    // of 1.1 and a shadow shifted by 1 and 1.2; the centre moves down 0.7 to make room for the
    // height. At that size the side is drawn, but without its groove, which needs a height of 4.
    FormePiece f{cx, cy + r * 0.07, r, r * 0.97, r * 0.11, r * 0.1, r * 0.12};
    // Codes 1 and 2 are white, 3 and 4 black; the even ones are kings.
    dessiner_piece(p, f, materiau(contenu <= 2), contenu == 2 || contenu == 4);
}

QImage vers_glyphe(const QImage& argb)
{
    // Transparent where nothing was drawn (the key colour, also in the bottom-left pixel),
    // elsewhere over the button's face colour so the smoothed edges blend with the button.
    QImage out(argb.size(), QImage::Format_RGB32);
    const QColor face(0xEF, 0xEF, 0xEF);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            // Pixels with an alpha under 24 out of 255 become pure key colour; a mixed tint there
            // would not match the key and would show as a fringe.
            if (c.alpha() < 24) {
                out.setPixel(x, y, qRgb(255, 0, 255));
                continue;
            }
            const double a = c.alphaF();
            out.setPixel(x, y, qRgb(static_cast<int>(c.red() * a + face.red() * (1 - a) + 0.5),
                                    static_cast<int>(c.green() * a + face.green() * (1 - a) + 0.5),
                                    static_cast<int>(c.blue() * a + face.blue() * (1 - a) + 0.5)));
        }
    // Set last, so the corner holds the key colour even if a drawing reached it.
    out.setPixel(0, argb.height() - 1, qRgb(255, 0, 255));
    return out;
}

QImage toile(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    return img;
}

// Navigation arrows: `sens` -1 back, +1 forward; `double_` for the jumps; `barre` at the end.
QImage fleche(int sens, bool double_, bool barre)
{
    QImage img = toile(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(12, 12);
    // With the origin at the centre, a scale of -1 mirrors everything drawn afterwards. The shapes
    // are therefore described once, pointing right, and the bar moves to the left along with the
    // arrows.
    p.scale(sens, 1);
    QLinearGradient g(0, -7, 0, 7);
    g.setColorAt(0, QColor(0x4E, 0x8A, 0xD8));
    g.setColorAt(1, QColor(0x1A, 0x3C, 0x7A));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x10, 0x24, 0x4C), 1.0));
    auto triangle = [&](double x0) {
        QPolygonF t;
        t << QPointF(x0 - 4, -7) << QPointF(x0 + 5, 0) << QPointF(x0 - 4, 7);
        p.drawPolygon(t);
    };
    if (double_) {
        // The two triangles span -8 to 1 and -1 to 8, so they overlap slightly; the bar starts
        // just beyond, at 8.5.
        triangle(-4);
        triangle(3);
    } else {
        triangle(0);
    }
    if (barre)
        p.drawRect(QRectF(8.5, -7, 2.5, 14));
    p.end();
    return vers_glyphe(img);
}

QImage retourner()
{
    QImage img = toile(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bleu(0x24, 0x56, 0xA8);
    p.setPen(QPen(bleu, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Two arcs of 150 degrees on a circle of radius 8, from 30 to 180 and from 210 to 360. The
    // gaps of 30 degrees separate them, and the arrowheads below sit on their ends at the far left
    // and far right.
    p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
    p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(bleu);
    QPolygonF a, b;
    a << QPointF(1.5, 10) << QPointF(8.5, 10) << QPointF(5, 14.5);
    b << QPointF(15.5, 14) << QPointF(22.5, 14) << QPointF(19, 9.5);
    p.drawPolygon(a);
    p.drawPolygon(b);
    p.end();
    return vers_glyphe(img);
}

QImage glyphe_piece(int contenu)
{
    QImage img = toile(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (contenu == 0) {
        // Uses the board's own empty square, so the sample matches it; 20 pixels at offset 2 leave
        // a transparent margin, and with it the key corner.
        const QImage c = case_2d(0, 20);
        p.drawImage(2, 2, c);
        p.setPen(QPen(QColor(0x30, 0x20, 0x10), 1));
        p.drawRect(QRectF(2, 2, 19, 19));
    } else {
        piece_vue_dessus(p, 12, 11.2, 10, contenu);
    }
    p.end();
    return vers_glyphe(img);
}

QImage glyphe_ok(bool ok)
{
    QImage img = toile(18, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (ok) {
        p.setPen(QPen(QColor(0x1E, 0x8A, 0x2E), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF c;
        c << QPointF(3, 9.5) << QPointF(7, 13.5) << QPointF(15, 4);
        p.drawPolyline(c);
    } else {
        p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(14, 14));
        p.drawLine(QPointF(14, 4), QPointF(4, 14));
    }
    p.end();
    return vers_glyphe(img);
}

// The seal: a gold medal with the program's name around a crowned piece.
QImage sceau()
{
    const int t = 96;
    QImage img(t, t, QImage::Format_ARGB32_Premultiplied);
    // An opaque ground from the start: the seal skips vers_glyphe and has no transparent parts.
    img.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPointF c(t / 2.0, t / 2.0);
    QRadialGradient g(QPointF(36, 32), 60);
    g.setColorAt(0, QColor(0xFF, 0xEC, 0x9A));
    g.setColorAt(0.6, QColor(0xD8, 0xA2, 0x2E));
    g.setColorAt(1, QColor(0x8A, 0x5A, 0x0A));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x6A, 0x44, 0x08), 1.5));
    // Scalloped rim.
    QPainterPath bord;
    for (int i = 0; i <= 72; ++i) {
        const double a = i * 2 * pi / 72;
        // 24 waves over 72 steps leave three points for each scallop, with radii 46.6, 44.2 and
        // 44.2. Step 72 returns to the first point and closes the outline.
        const double r = 45 + 1.6 * std::cos(a * 24);
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            bord.moveTo(q);
        else
            bord.lineTo(q);
    }
    p.drawPath(bord);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x7A, 0x50, 0x0A), 1.2));
    p.drawEllipse(c, 38, 38);
    p.drawEllipse(c, 25, 25);
    // The name around the rim.
    QFont fonte("Liberation Serif");
    fonte.setPixelSize(10);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(QColor(0x4A, 0x2C, 0x04));
    const QString texte = QStringLiteral("TAVELIN \u2022 DAMA ITALIANA \u2022 ");
    const QFontMetricsF fm(fonte);
    // -pi / 2 is the top of the medal; the text starts 1.1 radians before it and runs clockwise,
    // because y points down.
    double angle = -pi / 2 - 1.1;
    for (QChar ch : texte) {
        const double l = fm.horizontalAdvance(ch);
        // 31.5 lies midway between the rings of radius 38 and 25. A character of width l takes l /
        // 31.5 radians, so one 6.3 wide turns the text by 0.2, and it is placed at the middle of
        // its share.
        const double milieu = angle + l / 2 / 31.5;
        p.save();
        p.translate(c.x() + 31.5 * std::cos(milieu), c.y() + 31.5 * std::sin(milieu));
        // The extra 90 degrees keep a character at the top upright: -90 + 90 = 0.
        p.rotate(milieu * 180 / pi + 90);
        p.drawText(QPointF(-l / 2, 3.5), QString(ch));
        p.restore();
        angle += l / 31.5;
    }
    // A crowned piece in the middle.
    piece_vue_dessus(p, c.x(), c.y() - 1, 19, 4);
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage case_claire_2d(int taille) { return carre_bois(taille, jaune_clair, jaune_sombre, 7); }

QImage case_2d(int contenu, int taille)
{
    QImage img = carre_bois(taille, brun_clair, brun_sombre, 9).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // The inner scope destroys the painter before the image is converted below.
        QPainter p(&img);
        piece_vue_dessus(p, taille / 2.0, taille / 2.0 - taille * 0.03, taille * 0.4, contenu);
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage damier_2d_initial(int taille)
{
    QImage img(8 * taille, 8 * taille, QImage::Format_RGB32);
    QPainter p(&img);
    const QImage claire = case_claire_2d(taille);
    // Each kind of square is rendered once and then copied to its places.
    const QImage vide = case_2d(0, taille), blanc = case_2d(1, taille), noir = case_2d(3, taille);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const bool foncee = (r + c) % 2 == 0;
            // Dark squares of rows 0 to 2 hold black men and those of rows 5 to 7 white men,
            // twelve each; rows 3 and 4 stay empty. The top left square is dark.
            const QImage& q = !foncee ? claire : (r < 3 ? noir : (r > 4 ? blanc : vide));
            p.drawImage(c * taille, r * taille, q);
        }
    return img;
}

std::vector<Ressource> ressources(const QImage& classique)
{
    std::vector<Ressource> r;
    r.push_back({"glyphs/reculer.bmp", fleche(-1, false, false)});
    r.push_back({"glyphs/avancer.bmp", fleche(1, false, false)});
    r.push_back({"glyphs/debut.bmp", fleche(-1, true, true)});
    r.push_back({"glyphs/fin.bmp", fleche(1, true, true)});
    r.push_back({"glyphs/inverser.bmp", retourner()});
    r.push_back({"glyphs/case_vide.bmp", glyphe_piece(0)});
    r.push_back({"glyphs/pion_blanc.bmp", glyphe_piece(1)});
    r.push_back({"glyphs/dame_blanche.bmp", glyphe_piece(2)});
    r.push_back({"glyphs/pion_noir.bmp", glyphe_piece(3)});
    r.push_back({"glyphs/dame_noire.bmp", glyphe_piece(4)});
    r.push_back({"glyphs/ok.bmp", glyphe_ok(true)});
    r.push_back({"glyphs/annuler.bmp", glyphe_ok(false)});
    // 128 x 92 is forced, so a source of other proportions is stretched.
    r.push_back({"pictures/apropos.bmp", classique.scaled(128, 92, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
    r.push_back({"pictures/sceau.bmp", sceau()});
    return r;
}

}  // namespace images
