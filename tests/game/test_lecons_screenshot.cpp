// Pictures of two shipped lessons on the flat board, for people to look at, from the program
// folder the build generates. Skipped when the program folder is not complete.
#include "game/Unit1.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/system/script.h"
#include "support_programme.h"

#include <gtest/gtest.h>

namespace {

using ScreenshotLecons = essai::SurDossierProgramme;

TEST_F(ScreenshotLecons, FirstTwoLessons)
{
    const std::string premiere = GetCurrentDir() + "/Problemes/01-deux-pour-un.dam";
    if (!FileExists(premiere))
        GTEST_SKIP() << "the lessons are not built";
    std::vector<std::string> ouverts;
    SetProgramStarter([&](const std::vector<std::string>& argv, const std::string&) {
        ouverts.push_back(argv.back());
        return true;
    });
    Form1->SpeedButton6Click();
    ScriptDialogues::PushFile(premiere);
    Form1->Problmes1->OnClick();
    Application->ProcessMessages();
    EXPECT_EQ(damier_affiche[18], pion_blanc);
    EXPECT_EQ(damier_affiche[9], pion_noir);
    EXPECT_EQ(Form1->ListBox1->Count(), 2);
    essai::photographier(Form1, "lecon_deux_pour_un.png");
    Form1->Button1Click();
    Application->ProcessMessages();
    EXPECT_EQ(damier_affiche[14], dame_blanche);
    essai::photographier(Form1, "lecon_deux_dames.png");
    SetProgramStarter(nullptr);
    EXPECT_EQ(ouverts, (std::vector<std::string>{premiere + "t",
                                                 GetCurrentDir() + "/Problemes/02-deux-dames-contre-une.damt"}));
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
}

} // namespace
