// The drawn boards' loaders over the generated pictures: every style loads and draws exactly its
// files, and a load that fails keeps what was shown and the program folder current.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "boards3d/cases3d.h"
#include "boards3d/images3d.h"
#include "game/Unit1.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"
#include "support_programme.h"

namespace {

namespace fs = std::filesystem;
using essai::FichierAbime;

// The order is the index order of images_3d: the reload test finds the file "pb6_9i.bmp" at
// images_3d[pion_blanc][9]. Changing it makes verifier_jeu compare pictures of different pieces.
const char* const prefixes[5] = {"pv", "pb", "db", "pn", "dn"};

using Chargeur = void (*)(TForm1*, TComponent*);
using ChargeurFond = void (*)(TForm1*);
struct Style {
    // numero picks the damier files of the background, chiffre the Images folder and the digit in
    // its file names. They differ only for style 2, which shows the pieces of style 1 on its own
    // board.
    int numero, chiffre;
    Chargeur jeu;
    ChargeurFond fond;
};
const Style styles[8] = {
    {1, 1, charge3d, charge_damier1},  {2, 1, charge3d, charge_damier2},  {3, 3, charge3dm, charge_damier3},
    {4, 4, charge3da, charge_damier4}, {5, 5, charge3dc, charge_damier5}, {6, 6, charge3df, charge_damier6},
    {7, 7, charge3d7, charge_damier7}, {8, 8, charge3d8, charge_damier8}};

// A copy of the generated 3D pictures that tests may damage.
const fs::path& dossier_programme()
{
    // Built once per process, on the first call, so all tests share one copy: a test that damages
    // a file has to put it back before it ends. The process id keeps test programs running side by
    // side out of each other's folder.
    static const fs::path d = [] {
        const fs::path p = fs::temp_directory_path() / ("tavelin-boards3d-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p);
        const fs::path source = TAVELIN_PROGRAM_DIR;
        for (int s = 1; s <= 8; ++s)
            for (const char* suffixe : {"i.bmp", "wi.bmp"}) {
                const std::string n = "damier" + std::to_string(s) + suffixe;
                fs::copy_file(source / n, p / n);
            }
        // There is no Images2i to copy, since style 2 takes its pieces from Images1i.
        for (int k : {1, 3, 4, 5, 6, 7, 8}) {
            const std::string n = "Images" + std::to_string(k) + "i";
            fs::copy(source / n, p / n, fs::copy_options::recursive);
        }
        return p;
    }();
    return d;
}

// For example nom_case(1, 6, 9) gives "pb6_9i.bmp".
std::string nom_case(int c, int k, int n)
{
    return std::string(prefixes[c]) + std::to_string(k) + "_" + std::to_string(n) + "i.bmp";
}

// An unreadable file is recorded as a failure of the running test, which still goes on with a null
// image. The conversion to RGB32 here and in rgb() lets == compare pixels whatever depth each
// picture was stored in.
QImage fichier(const fs::path& chemin)
{
    QImage img(QString::fromStdString(chemin.string()));
    EXPECT_FALSE(img.isNull()) << chemin;
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

// Squares 1 to 12 hold black men, 13 to 20 are empty and 21 to 32 hold white men.
int contenu_initial(int n) { return n <= 12 ? pion_noir : (n >= 21 ? pion_blanc : vide); }

class Chargeurs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ancien_ = GetCurrentDir();
        prog_ = dossier_programme().string();
        ASSERT_TRUE(SetCurrentDir(prog_));
        // Has to follow the change of folder: the loaders come back to the folder held in
        // repertoire_depart, and the tests compare that with prog_.
        lire_repertoire(repertoire_depart);
        ScriptDialogues::Reset();
        ScriptDialogues::SetActive(true);
        // The expected pictures are painted at x_positions_3d and y_positions_3d, so the drawing
        // coordinates are set back to those tables, with the board not reversed and the numbering
        // off.
        for (int n = 0; n <= 32; ++n) {
            x_cases_3d[n] = x_positions_3d[n];
            y_cases_3d[n] = y_positions_3d[n];
        }
        damier_inverse = 0;
        numerotation_active = 0;
        f = new TForm1(nullptr);
    }
    void TearDown() override
    {
        // The pictures hang from raw pointers inside the form, so they are freed while f still
        // exists, and nulled so that its destructor finds no dangling pointer.
        for (auto& ligne : f->images_3d)
            for (TBitmap*& b : ligne) {
                delete b;
                b = nullptr;
            }
        delete f->fond_3d;
        f->fond_3d = nullptr;
        delete f;
        SetCurrentDir(ancien_);
    }

    // Runs a loader that must fail; returns its message.
    template <class F> std::string echec(F&& chargeur)
    {
        try {
            chargeur();
        } catch (const Exception& e) {
            return e.Message();
        }
        // A loader that wrongly succeeds is reported here, and the empty string returned then
        // fails the caller's comparison of messages too.
        ADD_FAILURE() << "the load did not fail";
        return {};
    }

    // The set in memory is exactly folder k's.
    void verifier_jeu(int k)
    {
        // k is the folder digit (chiffre), not the style number: style 2 is checked with 1.
        const fs::path d = dossier_programme() / ("Images" + std::to_string(k) + "i");
        for (int c = 0; c < 5; ++c)
            for (int n = 1; n <= 32; ++n) {
                // A fatal assertion leaves only this helper, before the null pointer would be used
                // below; the calling test carries on.
                ASSERT_NE(f->images_3d[c][n], nullptr) << c << " " << n;
                EXPECT_TRUE(rgb(f->images_3d[c][n]->Image()) == fichier(d / nom_case(c, k, n))) << nom_case(c, k, n);
            }
    }

    TForm1* f = nullptr;
    std::string ancien_, prog_;
};

TEST_F(Chargeurs, EveryStyleLoadsAndDrawsItsStartingPositionFromItsOwnFiles)
{
    const QString screenshots = QString(TAVELIN_BINARY_DIR) + "/screenshots";
    QDir().mkpath(screenshots);
    for (const Style& s : styles) {
        SCOPED_TRACE("style " + std::to_string(s.numero));
        s.jeu(f, nullptr);
        EXPECT_EQ(GetCurrentDir(), prog_);
        s.fond(f);
        EXPECT_EQ(GetCurrentDir(), prog_);
        verifier_jeu(s.chiffre);
        ASSERT_NE(f->fond_3d, nullptr);
        for (int n = 1; n <= 32; ++n)
            dessiner_case(f, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(contenu_initial(n)));

        // What the picture must show: damier{s}i.bmp, damier{s}wi.bmp over it, then the squares.
        const fs::path d = dossier_programme();
        // The expected picture is painted with QPainter straight from the files, without the
        // loaders or dessiner_case, so a mistake in those cannot hide in both images.
        QImage attendu = fichier(d / ("damier" + std::to_string(s.numero) + "i.bmp"));
        {
            // The inner block ends the painter before attendu is compared.
            QPainter p(&attendu);
            p.drawImage(0, 0, fichier(d / ("damier" + std::to_string(s.numero) + "wi.bmp")));
            for (int n = 1; n <= 32; ++n)
                p.drawImage(x_positions_3d[n], y_positions_3d[n],
                            fichier(d / ("Images" + std::to_string(s.chiffre) + "i") / nom_case(contenu_initial(n), s.chiffre, n)));
        }
        const QImage montre = rgb(f->Image5->Picture().Bitmap().Image());
        ASSERT_EQ(montre.size(), QSize(785, 521));
        EXPECT_TRUE(montre == attendu);
        // A mismatch above does not stop the test, so the picture is still saved and can be looked
        // at.
        montre.save(screenshots + QString("/charge_style%1.png").arg(s.numero));
    }
}

TEST_F(Chargeurs, ABackgroundLoadWipesThePiecesOffThePicture)
{
    charge3dc(f, nullptr);
    charge_damier5(f);
    // This local hides the constant vide inside the test only; contenu_initial still uses the
    // constant.
    const QImage vide = rgb(f->Image5->Picture().Bitmap().Image());
    for (int n = 1; n <= 32; ++n)
        dessiner_case(f, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(contenu_initial(n)));
    // Shows that the pieces really were drawn; without it the last comparison would also pass if
    // dessiner_case did nothing.
    EXPECT_FALSE(rgb(f->Image5->Picture().Bitmap().Image()) == vide);
    charge_damier5(f);
    EXPECT_TRUE(rgb(f->Image5->Picture().Bitmap().Image()) == vide);
}

TEST_F(Chargeurs, ReloadingReadsTheFilesAgain)
{
    charge3df(f, nullptr);
    const fs::path chemin = dossier_programme() / "Images6i" / "pb6_9i.bmp";
    const QImage avant = fichier(chemin);
    {
        // Same size, other pixels.
        TBitmap autre(avant.width(), avant.height());
        autre.Canvas().Brush().setColor(clFuchsia);
        autre.Canvas().FillRect(Rect(0, 0, avant.width(), avant.height()));
        // The guard has to exist before the save, because it takes the original file away and
        // brings it back at the end of the block.
        FichierAbime garde(chemin, nullptr);
        autre.SaveToFile(chemin.string());
        charge3df(f, nullptr);
        // The mask drops the alpha byte, leaving red FF, green 00, blue FF for fuchsia.
        EXPECT_EQ(f->images_3d[pion_blanc][9]->Image().pixel(3, 3) & 0xFFFFFF, 0xFF00FFu);
    }
    charge3df(f, nullptr);
    verifier_jeu(6);
}

TEST_F(Chargeurs, ASetLoadThatFailsKeepsTheSetShownAndTheProgramFolder)
{
    struct Cas {
        const char* dossier;
        const char* fichier;
        const char* octets;   // nullptr: the file is missing
        Chargeur chargeur;
        const char* message;
    };
    // The failures fall at different depths of the set, down to the dn picture of square 32, so a
    // loader that replaced pictures one by one would be caught with a half-changed set. The "BM"
    // case has a bitmap's signature but stops within the header.
    const Cas cas[] = {
        {"Images5i", "db5_1i.bmp", nullptr, charge3dc, "Impossible d'ouvrir le fichier db5_1i.bmp"},
        {"Images5i", "dn5_32i.bmp", nullptr, charge3dc, "Impossible d'ouvrir le fichier dn5_32i.bmp"},
        {"Images5i", "pn5_7i.bmp", "not a picture", charge3dc, "Image bitmap incorrecte"},
        {"Images3i", "pv3_16i.bmp", "BM\x10\0\0\0", charge3dm, "Image bitmap incorrecte"},
    };
    charge3d(f, nullptr);
    TBitmap* avant[5][33];
    // Copies the pointers, not the pixels: the memcmp below shows that no picture object was
    // swapped, and verifier_jeu(1) at the end checks their contents.
    std::memcpy(avant, f->images_3d, sizeof avant);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        // Lives for one turn of the loop, so each case starts from a whole folder with a single
        // file damaged.
        FichierAbime garde(dossier_programme() / c.dossier / c.fichier, c.octets);
        EXPECT_EQ(echec([&] { c.chargeur(f, nullptr); }), c.message);
        EXPECT_EQ(GetCurrentDir(), prog_);
        EXPECT_EQ(std::memcmp(avant, f->images_3d, sizeof avant), 0) << "the shown set was replaced";
    }
    verifier_jeu(1);
}

TEST_F(Chargeurs, AMissingPictureFolderFailsWithoutLookingInTheProgramFolder)
{
    charge3d(f, nullptr);
    const fs::path d = dossier_programme();
    FichierAbime dossier(d / "Images7i", nullptr);
    // A stray picture of the missing set beside the program must not be taken for it.
    fs::copy_file(d / "Images1i" / "pv1_1i.bmp", d / "pv7_1i.bmp");
    // Had the loader gone on in the program folder, the stray file would have opened and the
    // message would name a later picture.
    EXPECT_EQ(echec([&] { charge3d7(f, nullptr); }), "Impossible d'ouvrir le fichier pv7_1i.bmp");
    fs::remove(d / "pv7_1i.bmp");
    EXPECT_EQ(GetCurrentDir(), prog_);
    verifier_jeu(1);
}

TEST_F(Chargeurs, ABackgroundLoadThatFailsKeepsTheBoardPicture)
{
    charge3d(f, nullptr);
    charge_damier1(f);
    // A background load wipes the pieces, so the man on 22 would vanish if a failing load touched
    // the picture.
    dessiner_case(f, 22, pion_blanc);
    TBitmap* fond = f->fond_3d;
    const QImage montre = rgb(f->Image5->Picture().Bitmap().Image());
    const struct {
        const char* fichier;
        const char* octets;
        const char* message;
    } cas[] = {
        {"damier4wi.bmp", nullptr, "Impossible d'ouvrir le fichier damier4wi.bmp"},
        {"damier4i.bmp", nullptr, "Impossible d'ouvrir le fichier damier4i.bmp"},
        {"damier4i.bmp", "garbage", "Image bitmap incorrecte"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        FichierAbime garde(dossier_programme() / c.fichier, c.octets);
        EXPECT_EQ(echec([&] { charge_damier4(f); }), c.message);
        // The same pointer means the old background was neither freed and replaced nor set to
        // null.
        EXPECT_EQ(f->fond_3d, fond);
        EXPECT_TRUE(rgb(f->Image5->Picture().Bitmap().Image()) == montre);
        EXPECT_EQ(GetCurrentDir(), prog_);
    }
}

TEST_F(Chargeurs, SetsOfStylesOneAndThreeTakeTheCurrentFolderAsTheProgramFolder)
{
    // charge3d and charge3dm learn the program folder afresh; the other loaders trust the one
    // already known and come back to it.
    std::strcpy(repertoire_depart, "/nowhere");
    charge3dm(f, nullptr);
    EXPECT_EQ(std::string(repertoire_depart), prog_);
    verifier_jeu(3);
    // Any folder other than the program's would do: it shows that charge3da returns to
    // repertoire_depart, set just before by charge3dm, and not to the folder it was called from.
    const fs::path ailleurs = dossier_programme() / "Images4i";
    ASSERT_TRUE(SetCurrentDir(ailleurs.string()));
    charge3da(f, nullptr);
    EXPECT_EQ(GetCurrentDir(), prog_);
    verifier_jeu(4);
}

}  // namespace
