// Pictures of shipped lessons on the flat board, for people to look at, from the program folder
// the build generates. Skipped when the program folder is not complete.
#include "game/Unit1.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/system/script.h"
#include "support_programme.h"

#include <gtest/gtest.h>

namespace {

class ScreenshotLecons : public essai::SurDossierProgramme {
protected:
    void SetUp() override
    {
        essai::SurDossierProgramme::SetUp();
        SetProgramStarter([this](const std::vector<std::string>& argv, const std::string&) {
            ouverts.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override
    {
        SetProgramStarter(nullptr);
        essai::SurDossierProgramme::TearDown();
    }
    static std::string lecon(const std::string& nom) { return GetCurrentDir() + "/Problemes/" + nom + ".dam"; }
    // The lesson chosen in the "Problemes" dialog.
    static void choisir(const std::string& chemin)
    {
        ScriptDialogues::PushFile(chemin);
        Form1->Problmes1->OnClick();
        Application->ProcessMessages();
    }
    std::vector<std::string> ouverts;
};

TEST_F(ScreenshotLecons, FirstTwoLessons)
{
    const std::string premiere = lecon("01-deux-pour-un");
    if (!FileExists(premiere))
        GTEST_SKIP() << "the lessons are not built";
    Form1->SpeedButton6Click();
    choisir(premiere);
    EXPECT_EQ(damier_affiche[18], pion_blanc);
    EXPECT_EQ(damier_affiche[9], pion_noir);
    EXPECT_EQ(Form1->ListBox1->Count(), 2);
    essai::photographier(Form1, "lecon_deux_pour_un.png");
    Form1->Button1Click();
    Application->ProcessMessages();
    EXPECT_EQ(damier_affiche[14], dame_blanche);
    essai::photographier(Form1, "lecon_deux_dames.png");
    EXPECT_EQ(ouverts, (std::vector<std::string>{premiere + "t", lecon("02-deux-dames-contre-une") + "t"}));
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
}

// A capture-rule problem with ten pieces and an ending whose line fills the move list.
TEST_F(ScreenshotLecons, ACaptureRuleAndAnEnding)
{
    const std::string prise = lecon("15-la-prise-du-plus-grand-nombre");
    const std::string finale = lecon("24-la-dame-et-le-pion-contre-la-dame");
    if (!FileExists(prise) || !FileExists(finale))
        GTEST_SKIP() << "the lessons are not built";
    Form1->SpeedButton6Click();
    choisir(prise);
    EXPECT_EQ(damier_affiche[15], pion_blanc);
    EXPECT_EQ(damier_affiche[5], pion_noir);
    EXPECT_EQ(damier_affiche[11], vide);
    EXPECT_EQ(Form1->ListBox1->Count(), 2);
    essai::photographier(Form1, "lecon_prise_du_plus_grand_nombre.png");
    choisir(finale);
    EXPECT_EQ(damier_affiche[8], dame_blanche);
    EXPECT_EQ(damier_affiche[25], pion_blanc);
    EXPECT_EQ(damier_affiche[18], dame_noire);
    EXPECT_EQ(Form1->ListBox1->Count(), 6);
    essai::photographier(Form1, "lecon_dame_et_pion_contre_dame.png");
    EXPECT_EQ(ouverts, (std::vector<std::string>{prise + "t", finale + "t"}));
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
}

} // namespace
