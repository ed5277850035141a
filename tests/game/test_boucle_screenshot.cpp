// Pictures of a game in progress for people to look at: the window on the program folder the
// build generates, a game against the computer played by clicks through the game loop, and the
// board photographed mid-game with a piece picked up. Written under the build folder as
// screenshots/partie_*.png. Skipped when the program folder is missing.
#include <filesystem>
#include <fstream>

#include "support_programme.h"
#include "support_clic.h"

namespace essai {
namespace {

namespace fs = std::filesystem;

class ScreenshotPartie : public SurLeProgramme {
protected:
    ScreenshotPartie() : SurLeProgramme("tavelin-screenshot-partie") {}
    // With empty opening lists where the build has none yet.
    void remplir(const fs::path& source) override
    {
        SurLeProgramme::remplir(source);
        for (const char* liste : {"Ouvert_b.ouv", "Ouvert_n.ouv"})
            if (!fs::exists(source / liste))
                std::ofstream(dossier_ / liste).flush();
    }
};

TEST_F(ScreenshotPartie, AGameAgainstTheComputerMidway)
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
    photographier(f, "partie_fin.png");
}

} // namespace
} // namespace essai
