// The generated pictures: names, sizes and BMP headers, the square pictures fitting their places
// without a seam, Nuit agreeing with Classique, and screenshots for people to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/ressources/tavelin_resources.h"

namespace {

// Checks the generated pictures at two levels: raw BMP headers read byte by byte, and pixels
// loaded through QImage. The square pictures are laid over a rebuilt board at the coordinates
// below, which shows whether they fit without overlap or seam. Loaded sets are kept in a cache
// shared by the tests, which only read them. Other tests compare the pictures built into the
// program with the files on disk, run the generators again to compare bytes, and save composed
// boards as PNG files for people to look at.
const std::string prog = TAVELIN_PROGRAM_DIR;

// Places of the 32 squares on the 3D picture.
const std::array<int, 33> X = {0,
    538, 438, 335, 234, 596, 491, 386, 281, 546, 438, 330, 221, 607, 495, 383, 271,
    553, 437, 321, 205, 618, 498, 378, 258, 560, 436, 312, 187, 632, 502, 373, 244};
// Entry 0 is padding, so that place n is found at X[n], Y[n]. The four places of a row share one
// top, and the gap to the next row (36 at the top, 54 at the bottom) is the height its pictures
// must have.
const std::array<int, 33> Y = {0,
    57, 57, 57, 57, 93, 93, 93, 93, 133, 133, 133, 133, 173, 173, 173, 173,
    219, 219, 219, 219, 263, 263, 263, 263, 316, 316, 316, 316, 370, 370, 370, 370};
// The position in this list is the content index used throughout: 0 empty, 1 white man, 2 white
// king, 3 black man, 4 black king.
const char* const prefixes[5] = {"pv", "pb", "db", "pn", "dn"};
// There is no set 2, because style 2 draws its squares from set 1.
const int dossiers[7] = {1, 3, 4, 5, 6, 7, 8};

// When lu is false the file could not be opened or was too short, and the other fields are still
// zero. taille_fichier is the length the header claims, taille_reelle the length actually read.
struct EnTeteBmp {
    bool lu = false;
    char b = 0, m = 0;
    std::uint32_t taille_fichier = 0, debut_pixels = 0, taille_entete = 0, compression = 0;
    std::int32_t largeur = 0, hauteur = 0;
    std::uint16_t plans = 0, bits = 0;
    qint64 taille_reelle = 0;
};

// Joins n bytes (at most 4) with the lowest first, as BMP stores them: 36 00 00 00 in hex gives
// 54. The cast to unsigned char matters where char is signed, since a byte of FF would otherwise
// widen to -1 and set all the upper bits. The caller must have checked that the bytes exist.
std::uint32_t le(const QByteArray& d, int at, int n)
{
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + i])) << (8 * i);
    return v;
}

// Reads the fields at their fixed offsets. The 54-byte minimum is the 14-byte file header plus the
// 40-byte information header, so no read below can run past the end.
EnTeteBmp lire_entete(const std::string& chemin)
{
    EnTeteBmp e;
    QFile f(QString::fromStdString(chemin));
    if (!f.open(QIODevice::ReadOnly))
        return e;
    const QByteArray d = f.readAll();
    if (d.size() < 54)
        return e;
    e.lu = true;
    e.b = d[0];
    e.m = d[1];
    e.taille_fichier = le(d, 2, 4);
    e.debut_pixels = le(d, 10, 4);
    e.taille_entete = le(d, 14, 4);
    e.largeur = static_cast<std::int32_t>(le(d, 18, 4));
    // The height is signed in the format: a negative one means the rows are stored top-down.
    e.hauteur = static_cast<std::int32_t>(le(d, 22, 4));
    e.plans = static_cast<std::uint16_t>(le(d, 26, 2));
    e.bits = static_cast<std::uint16_t>(le(d, 28, 2));
    e.compression = le(d, 30, 4);
    e.taille_reelle = d.size();
    return e;
}

// A well-formed uncompressed 24-bit BMP of the given size (0 = any).
void verifier_bmp(const std::string& chemin, int largeur, int hauteur)
{
    SCOPED_TRACE(chemin);
    const EnTeteBmp e = lire_entete(chemin);
    // A fatal failure leaves only this helper, so the calling test goes on to its next picture.
    ASSERT_TRUE(e.lu) << "missing or short";
    EXPECT_EQ(e.b, 'B');
    EXPECT_EQ(e.m, 'M');
    EXPECT_EQ(e.bits, 24);
    EXPECT_EQ(e.plans, 1);
    EXPECT_EQ(e.compression, 0u);
    EXPECT_EQ(e.taille_entete, 40u);
    EXPECT_EQ(e.debut_pixels, 54u);
    EXPECT_GT(e.hauteur, 0) << "rows must run bottom-up";
    // Each row is padded to a multiple of 4 bytes. A width of 785 needs 2355 bytes and so takes
    // 2356, which makes a 785 by 521 file 54 + 2356 x 521 = 1227530 bytes long.
    const qint64 ligne = (static_cast<qint64>(e.largeur) * 3 + 3) / 4 * 4;
    EXPECT_EQ(e.taille_reelle, 54 + ligne * e.hauteur);
    EXPECT_EQ(e.taille_fichier, static_cast<std::uint32_t>(e.taille_reelle));
    if (largeur) {
        EXPECT_EQ(e.largeur, largeur);
    }
    if (hauteur) {
        EXPECT_EQ(e.hauteur, hauteur);
    }
}

// Brings every picture to one pixel format, so that pixel values from different files can be
// compared directly. A missing file is reported but does not stop the test; the caller then gets a
// null image.
QImage charger(const std::string& chemin)
{
    QImage img(QString::fromStdString(chemin));
    EXPECT_FALSE(img.isNull()) << chemin;
    return img.convertToFormat(QImage::Format_RGB32);
}

std::string nom_case(int k, int c, int n)
{
    return prog + "/Images" + std::to_string(k) + "i/" + prefixes[c] + std::to_string(k) + "_" + std::to_string(n) + "i.bmp";
}

// Style 2 can borrow the squares of style 1 because their boards are identical inside every place,
// which the night test checks.
int dossier_du_style(int s) { return s == 2 ? 1 : s; }

// The board picture as the game builds it: damier{s}i.bmp, then damier{s}wi.bmp at (0, 0).
QImage fond(int s)
{
    QImage img = charger(prog + "/damier" + std::to_string(s) + "i.bmp");
    const QImage dessus = charger(prog + "/damier" + std::to_string(s) + "wi.bmp");
    QPainter p(&img);
    p.drawImage(0, 0, dessus);
    return img;
}

// Indexed by content and then by place. Place 0 is never filled and stays a null image.
struct Jeu {
    std::array<std::array<QImage, 33>, 5> cases;
};

// Loads the 160 pictures of a set on the first request and keeps them for the life of the process.
// The returned reference stays good while other sets are added, because inserting into a std::map
// does not move its elements.
const Jeu& jeu(int k)
{
    static std::map<int, Jeu> jeux;
    auto it = jeux.find(k);
    if (it != jeux.end())
        return it->second;
    Jeu& j = jeux[k];
    for (int c = 0; c < 5; ++c)
        for (int n = 1; n <= 32; ++n)
            j.cases[c][n] = charger(nom_case(k, c, n));
    return j;
}

// Counts over the size of the first image, so the second must be at least as large.
int pixels_differents(const QImage& a, const QImage& b)
{
    int d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            d += a.pixel(x, y) != b.pixel(x, y);
    return d;
}

// Averages brightness only where the two pictures differ, so the colour of the square itself does
// not pull the result towards the middle. The weights add up to 1, which keeps it between 0 and
// 255: pure red counts as 76.5. When nothing differs the result is 0.
double luminance_moyenne(const QImage& img, const QImage& sans)
{
    // Over the pixels that the piece changed.
    double somme = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != sans.pixel(x, y)) {
                const QRgb c = img.pixel(x, y);
                somme += 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
                ++n;
            }
    return n ? somme / n : 0;
}

TEST(Images, ProgramFolderHoldsEveryPictureWithItsNameSizeAndHeader)
{
    for (int s = 1; s <= 8; ++s) {
        verifier_bmp(prog + "/damier" + std::to_string(s) + "i.bmp", 785, 521);
        verifier_bmp(prog + "/damier" + std::to_string(s) + "wi.bmp", 0, 0);
        const EnTeteBmp w = lire_entete(prog + "/damier" + std::to_string(s) + "wi.bmp");
        // The overlay is drawn at the top left corner of the board, so it may be smaller than the
        // board but not larger.
        EXPECT_LE(w.largeur, 785);
        EXPECT_LE(w.hauteur, 521);
    }
    for (const char* n : {"miniclassici.bmp", "mininuiti.bmp", "minimarbrei.bmp", "minicopai.bmp", "miniverrei.bmp",
                          "minifeui.bmp", "miniluxei.bmp", "minigaletsi.bmp", "mini2di.bmp"})
        verifier_bmp(prog + "/" + n, 120, 87);
    // The uneven capitals are deliberate here: on a case-sensitive file system another spelling
    // would be another file.
    for (const char* n : {"1pba.BMP", "1pna.bmp", "1dba.bmp", "1dna.bmp", "1pva.bmp", "1cache.BMP"})
        verifier_bmp(prog + "/Images1i/" + n, 60, 60);
    for (const char* n : {"b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp", "v48.Bmp"})
        verifier_bmp(prog + "/Images1i/" + n, 48, 48);

    for (int k : dossiers) {
        const QDir d(QString::fromStdString(prog + "/Images" + std::to_string(k) + "i"));
        // Five contents in 32 places make 160 files. The patterns need a leading p or d and an
        // underscore, so the flat board pictures that share Images1i are not counted, while a
        // stray extra square picture would be.
        const QStringList cases = d.entryList({"p*_*i.bmp", "d*_*i.bmp"}, QDir::Files);
        EXPECT_EQ(cases.size(), 160) << "Images" << k << "i";
        for (int n = 1; n <= 32; ++n) {
            const EnTeteBmp vide = lire_entete(nom_case(k, 0, n));
            for (int c = 0; c < 5; ++c) {
                verifier_bmp(nom_case(k, c, n), 0, 0);
                const EnTeteBmp e = lire_entete(nom_case(k, c, n));
                // All five pictures of a place have the size of the empty one, so drawing any of
                // them covers the previous one completely.
                EXPECT_EQ(e.largeur, vide.largeur);
                EXPECT_EQ(e.hauteur, vide.hauteur);
            }
        }
    }
    EXPECT_FALSE(QDir(QString::fromStdString(prog + "/Images2i")).exists());
    // No leading zeros in the place numbers.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(prog + "/Images4i/pv4_9i.bmp")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(prog + "/Images4i/pv4_09i.bmp")));
}

TEST(Images, SquarePicturesFillTheirRowsWithoutOverlapping)
{
    for (int k : dossiers) {
        SCOPED_TRACE("set " + std::to_string(k));
        std::vector<QRect> rects(33);
        for (int n = 1; n <= 32; ++n) {
            const EnTeteBmp e = lire_entete(nom_case(k, 0, n));
            rects[n] = QRect(X[n], Y[n], e.largeur, e.hauteur);
            // Rows are counted from 0. Place 5 is in row 1, the next row begins at place 4 x 2 + 1
            // = 9, and the height must be 133 - 93 = 40. The last row has nothing below it to
            // meet, so it only has a minimum height and the board's bottom edge.
            const int r = (n - 1) / 4;
            if (r < 7)
                EXPECT_EQ(e.hauteur, Y[4 * (r + 1) + 1] - Y[n]) << "place " << n << " is one row high";
            else
                EXPECT_GE(e.hauteur, 50);
            EXPECT_GE(e.largeur, 50) << "place " << n;
            EXPECT_LE(e.largeur, 70) << "place " << n;
            // QRect::right() is the last column inside the rectangle, so 784 is the limit for a
            // board 785 wide; likewise 520 for the height of 521.
            EXPECT_LE(rects[n].right(), 784);
            EXPECT_LE(rects[n].bottom(), 520);
        }
        for (int a = 1; a <= 32; ++a)
            for (int b = a + 1; b <= 32; ++b)
                EXPECT_FALSE(rects[a].intersects(rects[b])) << a << " and " << b;
    }
}

TEST(Images, EmptySquaresDrawnOverEachBackgroundGiveItBackExactly)
{
    for (int s = 1; s <= 8; ++s) {
        SCOPED_TRACE("style " + std::to_string(s));
        const QImage avant = fond(s);
        ASSERT_EQ(avant.size(), QSize(785, 521));
        // The copy shares its pixels only until the painter writes to it, so avant keeps the
        // untouched board.
        QImage apres = avant;
        {
            // The enclosing block ends the painter before the picture is compared.
            QPainter p(&apres);
            // Any order will do: draw them backwards.
            for (int n = 32; n >= 1; --n)
                p.drawImage(X[n], Y[n], jeu(dossier_du_style(s)).cases[0][n]);
        }
        EXPECT_EQ(pixels_differents(avant, apres), 0);
    }
}

TEST(Images, NightAgreesWithClassiqueInsideEveryPlaceAndDiffersAroundIt)
{
    const QImage classique = fond(1), nuit = fond(2);
    for (int n = 1; n <= 32; ++n) {
        const QRect r(X[n], Y[n], jeu(1).cases[0][n].width(), jeu(1).cases[0][n].height());
        EXPECT_EQ(pixels_differents(classique.copy(r), nuit.copy(r)), 0) << "place " << n;
    }
    // The places themselves have just been found equal, so the whole difference must come from
    // around them. The threshold is 136328 pixels, a third of the board.
    const int differents = pixels_differents(classique, nuit);
    EXPECT_GT(differents, 785 * 521 / 3) << "Nuit should be Classique's board in another light";
}

TEST(Images, PiecesStandInTheirSquaresAndKingsLookUnlikeMen)
{
    for (int k : dossiers) {
        SCOPED_TRACE("set " + std::to_string(k));
        const Jeu& j = jeu(k);
        for (int n = 1; n <= 32; ++n) {
            const QImage& vide = j.cases[0][n];
            // The limits scale with the area, since places differ in size. On a 60 by 50 picture a
            // piece must change more than 1200 pixels, and a king must differ from a man in more
            // than 500.
            const int surface = vide.width() * vide.height();
            for (int c = 1; c <= 4; ++c)
                EXPECT_GT(pixels_differents(j.cases[c][n], vide), surface * 4 / 10) << prefixes[c] << " at " << n;
            EXPECT_GT(pixels_differents(j.cases[1][n], j.cases[2][n]), surface / 6) << "white king at " << n;
            EXPECT_GT(pixels_differents(j.cases[3][n], j.cases[4][n]), surface / 6) << "black king at " << n;
            EXPECT_GT(luminance_moyenne(j.cases[1][n], vide), luminance_moyenne(j.cases[3][n], vide) + 60)
                << "white men are light, black men dark, at " << n;
            // The piece keeps off the picture's edge: a cut-off shadow or rim would show as a seam.
            for (int c = 1; c <= 4; ++c) {
                const QImage& img = j.cases[c][n];
                // The top row must match the empty square exactly. Leaving at the first mismatch
                // gives one message per picture instead of one per pixel.
                for (int x = 0; x < img.width(); ++x) {
                    EXPECT_EQ(img.pixel(x, 0), vide.pixel(x, 0)) << prefixes[c] << " at " << n << " top edge";
                    if (img.pixel(x, 0) != vide.pixel(x, 0))
                        break;
                }
                for (int y = 0; y < img.height(); ++y) {
                    // The sides are compared in grey levels with a tolerance of 6, so a faint
                    // trace of shadow may reach them but no visible edge.
                    const int gauche = std::abs(qGray(img.pixel(0, y)) - qGray(vide.pixel(0, y)));
                    const int droite = std::abs(qGray(img.pixel(img.width() - 1, y)) - qGray(vide.pixel(img.width() - 1, y)));
                    EXPECT_LE(gauche, 6) << prefixes[c] << " at " << n << " left edge, row " << y;
                    EXPECT_LE(droite, 6) << prefixes[c] << " at " << n << " right edge, row " << y;
                    if (gauche > 6 || droite > 6)
                        break;
                }
            }
        }
    }
}

// The previews and the set-up samples are also button glyphs, whose bottom-left colour turns
// transparent: it must occur nowhere else. The built-in glyphs keep their background in it.
TEST(Images, GlyphPicturesLoseOnlyTheirCornerToTransparency)
{
    std::vector<std::string> uniques;
    for (const char* n : {"miniclassici.bmp", "mininuiti.bmp", "minimarbrei.bmp", "minicopai.bmp", "miniverrei.bmp",
                          "minifeui.bmp", "miniluxei.bmp", "minigaletsi.bmp", "mini2di.bmp"})
        uniques.push_back(prog + "/" + n);
    for (const char* n : {"b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp", "v48.Bmp"})
        uniques.push_back(prog + "/Images1i/" + n);
    for (const auto& chemin : uniques) {
        const QImage img = charger(chemin);
        // QImage counts rows from the top, so the bottom-left pixel is in the last row.
        const QRgb coin = img.pixel(0, img.height() - 1);
        int meme = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                meme += img.pixel(x, y) == coin;
        // The single match is the corner pixel itself.
        EXPECT_EQ(meme, 1) << chemin;
    }
    const std::string res = std::string(TAVELIN_BINARY_DIR) + "/ressources/";
    for (const char* n : {"reculer", "avancer", "debut", "fin", "inverser", "case_vide", "pion_blanc", "dame_blanche",
                          "pion_noir", "dame_noire", "ok", "annuler"}) {
        const std::string chemin = res + "glyphs/" + n + ".bmp";
        verifier_bmp(chemin, 0, 0);
        const QImage img = charger(chemin);
        int transparents = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                transparents += img.pixel(x, y) == img.pixel(0, img.height() - 1);
        // The two limits catch a glyph with no background and one with nothing drawn. At 24 by 24,
        // for example, between 73 and 517 of the 576 pixels would have to be transparent.
        EXPECT_GT(transparents, img.width() * img.height() / 8) << n << ": the background is see-through";
        EXPECT_LT(transparents, img.width() * img.height() * 9 / 10) << n << ": something is drawn";
    }
    verifier_bmp(res + "pictures/apropos.bmp", 0, 0);
    verifier_bmp(res + "pictures/sceau.bmp", 96, 96);
    QFile qrc(QString::fromStdString(res + "tavelin_resources.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QByteArray liste = qrc.readAll();
    EXPECT_TRUE(liste.contains("<file>glyphs/reculer.bmp</file>"));
    EXPECT_TRUE(liste.contains("<file>pictures/sceau.bmp</file>"));
}

TEST(Images, BuiltInPicturesAreThoseTheGeneratorDrew)
{
    const std::string res = std::string(TAVELIN_BINARY_DIR) + "/ressources/";
    for (const char* n : {"glyphs/reculer.bmp", "glyphs/avancer.bmp", "glyphs/debut.bmp", "glyphs/fin.bmp",
                          "glyphs/inverser.bmp", "glyphs/case_vide.bmp", "glyphs/pion_blanc.bmp", "glyphs/dame_blanche.bmp",
                          "glyphs/pion_noir.bmp", "glyphs/dame_noire.bmp", "glyphs/ok.bmp", "glyphs/annuler.bmp",
                          "pictures/apropos.bmp", "pictures/sceau.bmp"}) {
        // The same relative name serves for the built-in picture and for the file on disk, which
        // lets a stale resource show up as a difference.
        const QImage dedans = image_integree(n);
        ASSERT_FALSE(dedans.isNull()) << n << " is not in the program";
        EXPECT_TRUE(dedans == charger(res + n)) << n;
    }
    // An unknown name gives a null image, so the null check in the loop really does detect a
    // missing picture.
    EXPECT_TRUE(image_integree("glyphs/absent.bmp").isNull());
}

// Runs both generators into a temporary folder and compares the results with the files already in
// the program folder. Bytes are compared rather than pixels, so a change in a header would count
// too. The folder is removed when the test ends.
TEST(Images, GeneratorIsDeterministic)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString sortie = d.path() + "/Tavelin", ressources = d.path() + "/ressources";
    QProcess images;
    images.start(QString::fromStdString(std::string(TAVELIN_TOOLS_DIR) + "/images"), {sortie, ressources});
    // This is false if the tool could not be started or ran out of time, so the exit code is read
    // only after a finished run.
    ASSERT_TRUE(images.waitForFinished(120000));
    ASSERT_EQ(images.exitCode(), 0);
    QProcess sons;
    sons.start(QString::fromStdString(std::string(TAVELIN_TOOLS_DIR) + "/sons"), {sortie});
    ASSERT_TRUE(sons.waitForFinished(60000));
    ASSERT_EQ(sons.exitCode(), 0);
    // A sample with at least one file of each sort: board, overlay, preview, square, flat piece
    // and sound.
    const std::vector<std::string> exemples = {"damier3i.bmp", "damier2wi.bmp", "minifeui.bmp", "Images5i/db5_17i.bmp",
                                               "Images1i/1dna.bmp", "Images8i/pn8_32i.bmp", "son.wav", "gagne.wav"};
    for (const auto& e : exemples) {
        QFile a(QString::fromStdString(prog + "/" + e)), b(sortie + "/" + QString::fromStdString(e));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << e;
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << e;
        EXPECT_TRUE(a.readAll() == b.readAll()) << e << " differs between two runs";
    }
}

// Screenshots of every style in the starting position, and of the flat board.
TEST(Images, Screenshots)
{
    const QString dossier = QString(TAVELIN_BINARY_DIR) + "/screenshots";
    ASSERT_TRUE(QDir().mkpath(dossier));
    for (int s = 1; s <= 8; ++s) {
        QImage img = fond(s);
        QPainter p(&img);
        for (int n = 1; n <= 32; ++n) {
            // The starting position: black men on 1 to 12, white men on 21 to 32, nothing between.
            const int c = n <= 12 ? 3 : (n >= 21 ? 1 : 0);
            p.drawImage(X[n], Y[n], jeu(dossier_du_style(s)).cases[c][n]);
        }
        // A few kings too, so they can be judged beside the men.
        p.drawImage(X[14], Y[14], jeu(dossier_du_style(s)).cases[2][14]);
        p.drawImage(X[19], Y[19], jeu(dossier_du_style(s)).cases[4][19]);
        // Painting must be finished before the image is saved.
        p.end();
        EXPECT_TRUE(img.save(dossier + QString("/style%1.png").arg(s)));
    }
    // The flat board: 8 x 8 cells of 60, dark squares from the pictures, light ones "1cache.BMP".
    QImage plat(8 * 60 + 40, 8 * 60 + 40, QImage::Format_RGB32);
    // The 40 extra pixels leave a grey margin of 20 on each side, which is the offset of the first
    // cell.
    plat.fill(QColor(0xC0, 0xC0, 0xC0));
    {
        QPainter p(&plat);
        const QImage claire = charger(prog + "/Images1i/1cache.BMP");
        const QImage pieces[5] = {charger(prog + "/Images1i/1pva.bmp"), charger(prog + "/Images1i/1pba.BMP"),
                                  charger(prog + "/Images1i/1dba.bmp"), charger(prog + "/Images1i/1pna.bmp"),
                                  charger(prog + "/Images1i/1dna.bmp")};
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const bool foncee = (r + c) % 2 == 0;
                // The number selects from pieces, which follows the order of prefixes. It has no
                // effect on a light cell. Cells (3, 3) and (4, 4) have even sums and are therefore
                // dark, so both kings do appear.
                int contenu = r < 3 ? 3 : (r > 4 ? 1 : 0);
                if (r == 3 && c == 3)
                    contenu = 2;
                if (r == 4 && c == 4)
                    contenu = 4;
                p.drawImage(20 + 60 * c, 20 + 60 * r, foncee ? pieces[contenu] : claire);
            }
        p.end();
    }
    EXPECT_TRUE(plat.save(dossier + "/plat2d.png"));
    // The previews side by side.
    QImage apercus(5 * 137, 2 * 97, QImage::Format_RGB32);
    apercus.fill(QColor(0xD4, 0xD0, 0xC8));
    {
        QPainter p(&apercus);
        const char* noms[9] = {"miniclassici.bmp", "mininuiti.bmp", "minimarbrei.bmp", "minicopai.bmp", "miniverrei.bmp",
                               "minifeui.bmp", "miniluxei.bmp", "minigaletsi.bmp", "mini2di.bmp"};
        // Five previews to a row in cells of 137 by 97, which leaves space around pictures of 120
        // by 87. Number 7 falls in column 2 of row 1, at (282, 102).
        for (int i = 0; i < 9; ++i)
            p.drawImage(137 * (i % 5) + 8, 97 * (i / 5) + 5, charger(prog + "/" + noms[i]));
    }
    EXPECT_TRUE(apercus.save(dossier + "/apercus.png"));
}

}  // namespace
