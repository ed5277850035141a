// images PROGRAM_DIR RESOURCE_DIR: draws every picture the game reads.
//
// Into PROGRAM_DIR: the eight 3D styles (background pairs damier{s}i.bmp / damier{s}wi.bmp and
// 160 square pictures a set in Images{k}i), the flat board's pictures and set-up samples in
// Images1i, and the intro previews. Into RESOURCE_DIR: the pictures compiled into the program
// (button glyphs, the about picture, the seal) and the .qrc that lists them.
//
// Each style is rendered whole, once empty and once with a piece of each kind on all 32 places,
// and the square pictures are cut from those renders, so any mixture of squares drawn over the
// background joins without a seam. Styles are rendered on separate threads.

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/images/outils.h"
#include "tools/images/pieces.h"
#include "tools/images/plat.h"
#include "tools/images/scene.h"
#include "tools/outil.h"

using namespace images;

namespace {

const char* const apercus[9] = {"", "miniclassici.bmp", "mininuiti.bmp", "minimarbrei.bmp", "minicopai.bmp",
                                "miniverrei.bmp", "minifeui.bmp", "miniluxei.bmp", "minigaletsi.bmp"};

struct Style {
    int numero = 0;
    std::unique_ptr<Scene> scene;
    QImage plateau;                              // the board without pieces
    std::array<std::array<QImage, 33>, 5> cases; // [content][place]
};

// Where a piece stands in its place's picture, sized to fit it whole, shadow included.
FormePiece forme(int position, bool dame)
{
    const Perspective& P = Perspective::plateau();
    const QRect r = rectangle_case(position);
    const double h = r.height();
    const double w = P.largeur_colonne(r.top() + 0.55 * h);
    const double rx = (dame ? 0.365 : 0.39) * w, ry = (dame ? 0.335 : 0.36) * h;
    const double ep = (dame ? 0.13 : 0.15) * h;
    const double cy = r.top() + (dame ? 0.965 : 0.95) * h - ry;
    double cx = P.x_de(colonne_case(position) + 0.5, cy);
    const double marge = 1.16 * rx + 0.5;
    cx = std::clamp(cx, r.left() + marge, r.left() + r.width() - marge);
    return FormePiece{cx, cy, rx, ry, ep, 0.06 * rx, 0.02 * h};
}

void rendre_style(Style& s, bool avec_pieces)
{
    s.plateau = rendre_plateau(*s.scene);
    for (int p = 1; p <= 32; ++p)
        s.cases[0][p] = s.plateau.copy(rectangle_case(p));
    if (!avec_pieces)
        return;
    for (int c = 1; c <= 4; ++c) {
        QImage img = s.plateau.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&img);
            const MateriauPiece& m = c <= 2 ? s.scene->blanc : s.scene->noir;
            for (int p = 1; p <= 32; ++p) {
                painter.setClipRect(rectangle_case(p));
                dessiner_piece(painter, forme(p, c == 2 || c == 4), m, c == 2 || c == 4);
            }
        }
        img = img.convertToFormat(QImage::Format_RGB32);
        for (int p = 1; p <= 32; ++p)
            s.cases[c][p] = img.copy(rectangle_case(p));
    }
}

// The part of the picture that damier{s}wi.bmp carries: the board and its shadow, from the
// top-left corner.
QRect zone_plateau(const Scene& scene)
{
    const Perspective& P = Perspective::plateau();
    const double f = scene.cadre;
    const double y_pres = P.y_de_v(8 + f);
    const int droite = static_cast<int>(std::ceil(P.x_de(8 + f, y_pres))) + 14;
    const int bas = static_cast<int>(std::ceil(y_pres + scene.chant)) + 12;
    return QRect(0, 0, std::min(droite, largeur_image), std::min(bas, hauteur_image));
}

// The board with its starting position, drawn from the style's own square pictures.
QImage position_initiale(const QImage& plateau, const std::array<std::array<QImage, 33>, 5>& cases)
{
    QImage img = plateau.copy();
    QPainter p(&img);
    for (int n = 1; n <= 32; ++n) {
        const int c = n <= 12 ? 3 : (n >= 21 ? 1 : 0);
        p.drawImage(x_positions_3d[n], y_positions_3d[n], cases[c][n]);
    }
    return img;
}

QImage apercu_3d(const QImage& plein, const Scene& scene)
{
    const Perspective& P = Perspective::plateau();
    const double haut = P.y_de_v(-scene.cadre) - 6;
    const double bas = P.y_de_v(8 + scene.cadre) + scene.chant + 10;
    const double h = bas - haut, w = h * 120.0 / 87.0;
    const QRect zone(static_cast<int>(P.centre - w / 2), static_cast<int>(haut), static_cast<int>(w), static_cast<int>(h));
    return plein.copy(zone).scaled(120, 87, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage apercu_2d()
{
    QImage img(120, 87, QImage::Format_RGB32);
    img.fill(QColor(0x3A, 0x5A, 0x3A));
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRect(16, 0, 88, 87), QColor(0x4A, 0x2A, 0x14));
    const QImage damier = damier_2d_initial(60).scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(20, 4, damier);
    p.setPen(QColor(0x2A, 0x16, 0x08));
    p.drawRect(19, 3, 81, 81);
    return img;
}

// Pictures that also serve as button glyphs lose the colour of their bottom-left pixel to
// transparency; that pixel gets a shade found nowhere else in the picture, so only it goes.
QImage coin_unique(QImage img)
{
    img = img.convertToFormat(QImage::Format_RGB32);
    const int h = img.height();
    std::vector<QRgb> autres;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (x != 0 || y != h - 1)
                autres.push_back(img.pixel(x, y) | 0xFF000000u);
    std::sort(autres.begin(), autres.end());
    const QColor c = QColor::fromRgb(img.pixel(0, h - 1));
    // The nearest shade first, so the corner looks as it did.
    for (int m = 0; m <= 32; ++m)
        for (int dr = -m; dr <= m; ++dr)
            for (int dg = -m; dg <= m; ++dg)
                for (int db = -m; db <= m; ++db) {
                    if (std::max({std::abs(dr), std::abs(dg), std::abs(db)}) != m)
                        continue;
                    const QRgb essai = qRgb(std::clamp(c.red() + dr, 0, 255), std::clamp(c.green() + dg, 0, 255),
                                            std::clamp(c.blue() + db, 0, 255));
                    if (!std::binary_search(autres.begin(), autres.end(), essai)) {
                        img.setPixel(0, h - 1, essai);
                        return img;
                    }
                }
    return img;
}

bool ecrire(const std::string& chemin, const QImage& img)
{
    return outil::ecriture(ecrire_bmp24(chemin, img), "images", chemin);
}

bool dossier(const std::string& chemin)
{
    if (!QDir().mkpath(QString::fromStdString(chemin))) {
        std::fprintf(stderr, "images: cannot create %s\n", chemin.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!outil::arguments(argc, 2, "images PROGRAM_DIR RESOURCE_DIR"))
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const std::string prog = argv[1], res = argv[2];

    std::array<Style, 9> styles;
    {
        std::vector<std::thread> travaux;
        for (int s = 1; s <= 8; ++s) {
            styles[s].numero = s;
            styles[s].scene = creer_scene(s);
            travaux.emplace_back([&styles, s] { rendre_style(styles[s], s != 2); });
        }
        for (auto& t : travaux)
            t.join();
    }
    // Nuit shares Classique's square pictures: its picture must agree with them in every place.
    {
        QPainter p(&styles[2].plateau);
        for (int n = 1; n <= 32; ++n)
            p.drawImage(x_positions_3d[n], y_positions_3d[n], styles[1].cases[0][n]);
    }

    bool ok = dossier(prog) && dossier(res + "/glyphs") && dossier(res + "/pictures");
    for (int s = 1; s <= 8 && ok; ++s) {
        const Style& st = styles[s];
        const std::string n = std::to_string(s);
        ok = ok && ecrire(prog + "/damier" + n + "i.bmp", st.plateau);
        ok = ok && ecrire(prog + "/damier" + n + "wi.bmp", st.plateau.copy(zone_plateau(*st.scene)));
        const Style& jeu = s == 2 ? styles[1] : st;   // the set the style is shown with
        ok = ok && ecrire(prog + "/" + apercus[s], coin_unique(apercu_3d(position_initiale(st.plateau, jeu.cases), *st.scene)));
        if (s == 2)
            continue;
        const std::string k = std::to_string(s);
        const std::string rep = prog + "/Images" + k + "i";
        ok = ok && dossier(rep);
        for (int p = 1; p <= 32 && ok; ++p)
            for (int c = 0; c < 5 && ok; ++c)
                ok = ecrire(rep + "/" + nom_image_case_3d(c, s, p), st.cases[c][p]);
    }

    // The flat board and the set-up samples.
    const std::string im1 = prog + "/Images1i";
    ok = ok && ecrire(im1 + "/1pva.bmp", case_2d(0, 60)) && ecrire(im1 + "/1pba.BMP", case_2d(1, 60)) &&
         ecrire(im1 + "/1dba.bmp", case_2d(2, 60)) && ecrire(im1 + "/1pna.bmp", case_2d(3, 60)) &&
         ecrire(im1 + "/1dna.bmp", case_2d(4, 60)) && ecrire(im1 + "/1cache.BMP", case_claire_2d(60));
    ok = ok && ecrire(im1 + "/v48.Bmp", coin_unique(case_2d(0, 48))) && ecrire(im1 + "/b48.Bmp", coin_unique(case_2d(1, 48))) &&
         ecrire(im1 + "/bd48.Bmp", coin_unique(case_2d(2, 48))) && ecrire(im1 + "/n48.Bmp", coin_unique(case_2d(3, 48))) &&
         ecrire(im1 + "/nd48.Bmp", coin_unique(case_2d(4, 48)));
    ok = ok && ecrire(prog + "/mini2di.bmp", coin_unique(apercu_2d()));

    // Pictures built into the program.
    if (ok) {
        const auto liste = ressources(position_initiale(styles[1].plateau, styles[1].cases).copy(150, 30, 600, 432));
        std::string qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
        for (const auto& r : liste) {
            ok = ok && ecrire(res + "/" + r.nom, r.image);
            qrc += "  <file>" + r.nom + "</file>\n";
        }
        qrc += "</qresource>\n</RCC>\n";
        std::ofstream f(res + "/tavelin_resources.qrc", std::ios::binary);
        f << qrc;
        f.close();
        ok = ok && f.good();
    }
    return ok ? 0 : 1;
}
