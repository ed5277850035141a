// Pictures of shipped lessons on the flat board, for people to look at, from the program folder
// the build generates: the first two, a shot with a king, and an opening trap shown after its
// opening. Skipped when the program folder is not complete.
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

// The lines of the move list, as the player reads them.
std::vector<std::string> lignes_liste()
{
    std::vector<std::string> lignes;
    for (int i = 0; i < Form1->ListBox1->Count(); ++i)
        lignes.push_back(Form1->ListBox1->Items().Strings(i));
    return lignes;
}

TEST_F(ScreenshotLecons, AKingShotAndAnOpeningTrap)
{
    const std::string dossier = GetCurrentDir() + "/Problemes/";
    if (!FileExists(dossier + "11-le-piege-de-la-case-03.dam"))
        GTEST_SKIP() << "the lessons are not built";
    SetProgramStarter([](const std::vector<std::string>&, const std::string&) { return true; });
    Form1->SpeedButton6Click();

    ScriptDialogues::PushFile(dossier + "06-deux-pour-un-avec-la-dame.dam");
    Form1->Problmes1->OnClick();
    Application->ProcessMessages();
    EXPECT_EQ(damier_affiche[20], dame_blanche);   // shown 17
    EXPECT_EQ(damier_affiche[7], pion_noir);       // shown 06
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(lignes_liste(), (std::vector<std::string>{" 1.13-10 06x13", " 2.17x19"}));
    essai::photographier(Form1, "lecon_deux_pour_un_dame.png");

    // Shown after its six opening half-moves, the whole line in the list.
    ScriptDialogues::PushFile(dossier + "11-le-piege-de-la-case-03.dam");
    Form1->Problmes1->OnClick();
    Application->ProcessMessages();
    EXPECT_EQ(coup_courant, 6);
    EXPECT_EQ(dernier_coup, 11);
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(damier_affiche[2], vide);          // shown 03, the hole
    EXPECT_EQ(damier_affiche[20], pion_blanc);   // shown 17
    EXPECT_EQ(damier_affiche[15], pion_noir);    // shown 14
    const std::vector<std::string> lignes = lignes_liste();
    ASSERT_EQ(lignes.size(), 6u);
    EXPECT_EQ(lignes[0], " 1.21-17 10-14");
    EXPECT_EQ(lignes[5], " 6.19x03");
    essai::photographier(Form1, "lecon_piege_case_03.png");
    SetProgramStarter(nullptr);
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
}

} // namespace
