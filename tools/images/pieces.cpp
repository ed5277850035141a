/*
 * Paints one draughts piece with a caller's QPainter, from back to front, because each layer
 * covers part of the one before: shadow, side of each disc, top face, rings or crown, then
 * highlights. dessiner_piece runs the sequence and the helpers in the anonymous namespace draw the
 * side and the crown. Qt's y axis points down, so stacking upwards means subtracting the disc
 * height from y. The top face is drawn in a space squashed by ry / rx, where the ellipse seen on
 * the board becomes a plain circle of radius rx. The painter's own state is saved first and
 * restored last.
 */
#include "tools/images/pieces.h"

#include <QPainterPath>
#include <QConicalGradient>
#include <QRadialGradient>

#include <algorithm>

namespace images {

namespace {

// The alpha goes through borne first because setAlphaF accepts only 0 to 1.
QColor qc(Couleur c, double alpha = 1.0)
{
    QColor q = QColor::fromRgb(vers_rgb(c));
    q.setAlphaF(borne(alpha));
    return q;
}

// The visible side of one disc: the lower half of its bottom face up to the lower half of its top.
QPainterPath flanc(double cx, double y_bas, double rx, double ry, double h)
{
    QPainterPath path;
    const double y_haut = y_bas - h;
    // Down the left side, round the lower half of the bottom ellipse (from 180 degrees, sweeping
    // +180), up the right side, then back along the lower half of the top ellipse (from 0,
    // sweeping -180). The opposite signs keep the outline in one direction without crossing
    // itself.
    path.moveTo(cx - rx, y_haut);
    path.lineTo(cx - rx, y_bas);
    path.arcTo(QRectF(cx - rx, y_bas - ry, 2 * rx, 2 * ry), 180, 180);
    path.lineTo(cx + rx, y_haut);
    path.arcTo(QRectF(cx - rx, y_haut - ry, 2 * rx, 2 * ry), 0, -180);
    path.closeSubpath();
    return path;
}

void dessiner_flanc(QPainter& p, double cx, double y_bas, double rx, double ry, double h, const MateriauPiece& m)
{
    // The shading varies with x alone; the lightest stop at 0.18 puts the light on the left.
    QLinearGradient g(cx - rx, 0, cx + rx, 0);
    const double a = m.verre ? 0.82 : 1.0;
    g.setColorAt(0.0, qc(m.sombre * 0.85, a));
    g.setColorAt(0.18, qc(m.clair, a));
    g.setColorAt(0.45, qc(m.base, a));
    g.setColorAt(0.8, qc(m.sombre, a));
    g.setColorAt(1.0, qc(m.sombre * 0.7, a));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(flanc(cx, y_bas, rx, ry, h));
    // A fine groove halfway up the side, as turned pieces have.
    if (h >= 4) {
        // Embers win over inlay when both flags are set. The width follows the disc height: for h
        // = 10 it is 1.2 with embers and 0.8 otherwise, never under 0.6.
        QPen trait(m.braise ? qc(m.lueur, 0.9) : m.incruste ? qc(m.lueur * 0.8, 0.9) : qc(m.sombre * 0.6, 0.55), std::max(0.6, h * (m.braise ? 0.12 : 0.08)));
        p.setPen(trait);
        p.setBrush(Qt::NoBrush);
        const double ym = y_bas - h * 0.5;
        // drawArc counts in sixteenths of a degree, unlike arcTo above, hence the factor 16; 180
        // plus 180 gives the front half.
        p.drawArc(QRectF(cx - rx, ym - ry, 2 * rx, 2 * ry), 180 * 16, 180 * 16);
    }
}

void dessiner_couronne(QPainter& p, double R, const MateriauPiece& m)
{
    // Drawn in the top face's own round space, centred on the origin.
    QPolygonF c;
    // Negative y is up: the base lies at 0.28 R and the middle spike is the tallest at -0.42 R.
    c << QPointF(-0.5 * R, 0.28 * R) << QPointF(0.5 * R, 0.28 * R) << QPointF(0.58 * R, -0.3 * R)
      << QPointF(0.29 * R, -0.02 * R) << QPointF(0.0, -0.42 * R) << QPointF(-0.29 * R, -0.02 * R)
      << QPointF(-0.58 * R, -0.3 * R);
    QLinearGradient g(0, -0.45 * R, 0, 0.3 * R);
    g.setColorAt(0.0, qc(m.couronne_clair));
    g.setColorAt(0.55, qc(melange(m.couronne_clair, m.couronne_sombre, 0.45)));
    g.setColorAt(1.0, qc(m.couronne_sombre));
    p.setPen(QPen(qc(m.couronne_sombre * 0.55), std::max(0.7, R * 0.05)));
    p.setBrush(g);
    p.drawPolygon(c);
    // Band and jewels.
    p.setPen(Qt::NoPen);
    p.setBrush(qc(m.couronne_sombre * 0.8));
    p.drawRect(QRectF(-0.5 * R, 0.12 * R, R, 0.07 * R));
    p.setBrush(qc(m.couronne_clair));
    // These three centres repeat the spike tips of the polygon above, so both must change
    // together.
    for (QPointF b : {QPointF(-0.58 * R, -0.3 * R), QPointF(0.0, -0.42 * R), QPointF(0.58 * R, -0.3 * R)})
        p.drawEllipse(b, 0.085 * R, 0.085 * R);
}

}  // namespace

// Needs a non-zero f.rx, since ry / rx sets the vertical squash. With cy = 100 and a thickness of
// 10, a man's top face lies at y = 90; a king's second disc starts at 90 and its top face lies at
// 80.
void dessiner_piece(QPainter& p, const FormePiece& f, const MateriauPiece& m, bool dame)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const int niveaux = dame ? 2 : 1;
    const double h = f.epaisseur;

    // Soft shadow on the board.
    {
        p.save();
        p.translate(f.cx + f.ombre_dx, f.cy + f.ombre_dy);
        p.scale(1.0, f.ry / f.rx);
        // Gradient and circle share the squashed space, so the fade reaches zero exactly on the
        // ellipse's edge.
        QRadialGradient g(QPointF(0, 0), f.rx * 1.1);
        g.setColorAt(0.0, QColor(0, 0, 0, 130));
        g.setColorAt(0.72, QColor(0, 0, 0, 95));
        g.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), f.rx * 1.1, f.rx * 1.1);
        p.restore();
    }

    for (int n = 0; n < niveaux; ++n) {
        const double y_bas = f.cy - n * h;
        // A disc this thin has no side worth drawing, and the top face alone is enough.
        if (h > 0.5)
            dessiner_flanc(p, f.cx, y_bas, f.rx, f.ry, h, m);
        if (n > 0) {
            // The joint between the two stacked discs.
            p.setPen(QPen(qc(m.sombre * 0.45, 0.8), std::max(0.7, h * 0.1)));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(f.cx - f.rx, y_bas - f.ry, 2 * f.rx, 2 * f.ry), 180 * 16, 180 * 16);
        }
    }

    // The top face in its own round space.
    const double y_haut = f.cy - niveaux * h;
    p.save();
    p.translate(f.cx, y_haut);
    p.scale(1.0, f.ry / f.rx);
    const double R = f.rx;
    {
        // The focal point sits up and left of the centre, which moves the brightest spot towards
        // the light.
        QRadialGradient g(QPointF(-0.1 * R, -0.15 * R), 1.15 * R, QPointF(-0.35 * R, -0.45 * R));
        const double a = m.verre ? 0.86 : 1.0;
        g.setColorAt(0.0, qc(melange(m.clair, m.reflet, 0.25 * m.brillance), a));
        g.setColorAt(0.45, qc(melange(m.clair, m.base, 0.5), a));
        g.setColorAt(0.85, qc(m.base, a));
        g.setColorAt(1.0, qc(m.sombre, a));
        p.setPen(QPen(qc(m.sombre * 0.6, 0.9), std::max(0.6, R * 0.035)));
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), R, R);
    }
    // Engraved rings: a dark cut with a lit lip below it.
    const double trait = std::max(0.7, R * 0.055);
    // Draws one ring at the fraction k of the radius in one of three styles; the ember and inlay
    // styles return early, so the plain cut is the fallback.
    auto anneau = [&](double k) {
        p.setBrush(Qt::NoBrush);
        if (m.braise) {
            // A glowing cut: a soft halo, then the hot core.
            p.setPen(QPen(qc(m.lueur, 0.3), trait * 3.2));
            p.drawEllipse(QPointF(0, 0), k * R, k * R);
            p.setPen(QPen(qc(melange(m.lueur, Couleur{1, 0.95, 0.7}, 0.45), 0.95), trait * 1.1));
            p.drawEllipse(QPointF(0, 0), k * R, k * R);
            return;
        }
        if (m.incruste) {
            // A metal thread: dark edge, bright face catching the light at the upper left.
            p.setPen(QPen(qc(m.lueur * 0.45, 0.9), trait * 1.5));
            p.drawEllipse(QPointF(0, 0), k * R, k * R);
            // The sweep starts at 135 degrees, the upper left. Its first and last stops are equal,
            // so no seam shows there, and the darkest point falls at the lower right.
            QConicalGradient g(QPointF(0, 0), 135);
            g.setColorAt(0.0, qc(melange(m.lueur, Couleur{1, 1, 0.9}, 0.6)));
            g.setColorAt(0.5, qc(m.lueur * 0.7));
            g.setColorAt(1.0, qc(melange(m.lueur, Couleur{1, 1, 0.9}, 0.6)));
            p.setPen(QPen(QBrush(g), trait * 0.8));
            p.drawEllipse(QPointF(0, 0), k * R, k * R);
            return;
        }
        p.setPen(QPen(qc(m.sombre * 0.75, 0.75), trait));
        p.drawEllipse(QPointF(0, 0), k * R, k * R);
        p.setPen(QPen(qc(m.clair * 1.08, 0.55), trait * 0.8));
        p.drawArc(QRectF(-k * R + trait * 0.7, -k * R + trait * 0.9, 2 * k * R, 2 * k * R), 200 * 16, 140 * 16);
    };
    anneau(0.8);
    // A king's crown takes the place of the inner ring.
    if (dame)
        dessiner_couronne(p, R, m);
    else
        anneau(0.5);
    // Specular spot from the light at the upper left.
    {
        QRadialGradient g(QPointF(-0.42 * R, -0.5 * R), 0.45 * R);
        g.setColorAt(0.0, qc(m.reflet, 0.75 * m.brillance));
        g.setColorAt(1.0, qc(m.reflet, 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(-0.42 * R, -0.5 * R), 0.45 * R, 0.45 * R);
    }
    // Bright rim on the lit edge.
    p.setPen(QPen(qc(m.reflet, 0.35 + 0.3 * m.brillance), std::max(0.6, R * 0.04)));
    p.setBrush(Qt::NoBrush);
    // From 95 to 185 degrees, the arc covers the top left quarter of the rim.
    p.drawArc(QRectF(-R * 0.97, -R * 0.97, 1.94 * R, 1.94 * R), 95 * 16, 90 * 16);
    p.restore();
    p.restore();
}

}  // namespace images
