// Pictures of shipped lessons on the flat board, for people to look at, from the program folder
// the build generates: the first two, a shot with a king, an opening trap shown after its
// opening, a capture rule and an ending. Skipped when the program folder is not complete.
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
    Form1->SpeedButton6Click();

    choisir(dossier + "06-deux-pour-un-avec-la-dame.dam");
    EXPECT_EQ(damier_affiche[20], dame_blanche);   // shown 17
    EXPECT_EQ(damier_affiche[7], pion_noir);       // shown 06
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(lignes_liste(), (std::vector<std::string>{" 1.13-10 06x13", " 2.17x19"}));
    essai::photographier(Form1, "lecon_deux_pour_un_dame.png");

    // Shown after its six opening half-moves, the whole line in the list.
    choisir(dossier + "11-le-piege-de-la-case-03.dam");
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
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
}

} // namespace
