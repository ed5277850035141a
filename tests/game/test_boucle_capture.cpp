// Pictures of a game in progress for people to look at: the window on the program folder the
// build generates, a game against the computer played by clicks through the game loop, and the
// board photographed mid-game with a piece picked up. Written under the build folder as
// screenshots/partie_*.png. Skipped when the program folder is missing.
#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "fenetres_essai.h"
#include "test_clic_outils.h"

namespace essai {
namespace {

namespace fs = std::filesystem;

void photographier(TForm* form, const char* nom)
{
    const fs::path dossier = fs::path(TAVELIN_BINARY_DIR) / "screenshots";
    fs::create_directories(dossier);
    const QPixmap photo = form->Widget()->grab();
    ASSERT_FALSE(photo.isNull());
    ASSERT_TRUE(photo.save(QString::fromStdString((dossier / nom).string())));
    std::cout << "screenshot " << (dossier / nom).string() << "\n";
}

class CapturePartie : public ::testing::Test {
protected:
    void SetUp() override
    {
        ancien_ = GetCurrentDir();
        // The generated program folder through links from a folder of this test's own, with
        // empty opening lists where the build has none yet.
        const fs::path source = TAVELIN_PROGRAM_DIR;
        if (!fs::is_directory(source))
            GTEST_SKIP() << "no program folder";
        dossier_ = fs::temp_directory_path() / ("tavelin-capture-partie-" + std::to_string(getpid()));
        fs::remove_all(dossier_);
        fs::create_directories(dossier_);
        for (const fs::directory_entry& e : fs::directory_iterator(source))
            fs::create_symlink(e.path(), dossier_ / e.path().filename());
        for (const char* liste : {"Ouvert_b.ouv", "Ouvert_n.ouv"})
            if (!fs::exists(source / liste))
                std::ofstream(dossier_ / liste).flush();
        ASSERT_TRUE(SetCurrentDir(dossier_.string()));
        if (const char* manquant = fichier_demarrage_manquant())
            GTEST_SKIP() << "program folder lacks " << manquant;
        ScriptDialogues::Reset();
        ScriptDialogues::SetActive(true);
        SetSoundRecorder([](const std::string&) {});
        installer_hote_fenetre();
        essai::creer_sept_fenetres();
        Form1->setWindowState(wsNormal);
        Form1->Show();
    }
    void TearDown() override
    {
        essai::detruire_sept_fenetres();
        installer_hote(nullptr);
        SetSoundRecorder(nullptr);
        SetCurrentDir(ancien_);
        std::error_code e;
        if (!dossier_.empty())
            fs::remove_all(dossier_, e);
    }
    std::string ancien_;
    fs::path dossier_;
};

TEST_F(CapturePartie, AGameAgainstTheComputerMidway)
{
    TForm1* f = Form1;
    f->SpeedButton6Click();
    ASSERT_EQ(f->Intro, nullptr);
    f->Rflexionsurtempsadverse1->setChecked(false);
    f->Dcomposerlesprises1->setChecked(false);
    f->Niveau01Click();
    f->numerotation();

    JoueurScripte joueur;
    bool photo_prise = false;
    repeter([&] {
        if (f->fin_de_parties->Visible() || photo_prise) {
            quitter_boucle_de_jeu();
            return false;
        }
        // From half-move 12 on, the photograph is taken once a piece is picked up on the player's
        // turn with its destinations framed.
        if (coup_courant >= 12 && piece_choisie != 0 && clic_en_attente == 0 && tour_ordinateur == 0) {
            f->Onglet->setActivePage(f->Liste);
            photographier(f, "partie_milieu.png");
            photo_prise = true;
            return true;
        }
        joueur.jouer(f, 0);
        return true;
    });
    boucle_de_jeu(f);

    EXPECT_TRUE(photo_prise || f->fin_de_parties->Visible());
    EXPECT_GE(f->ListBox1->Items().Count(), 6);
    photographier(f, "partie_fin_de_capture.png");
}

} // namespace
} // namespace essai
