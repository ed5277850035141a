// A table entry changed in the parameter window, saved from the menu and loaded back: the file the
// window wrote is the one dama eval scores, and loading it gives the window the same values.
#include "support_dama.h"

#include "../game/support_fenetres.h"

#include "engine/hote.h"
#include "engine/parametres.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class DamaParametres : public ::testing::Test {
protected:
    void SetUp() override
    {
        ancien_ = GetCurrentDir();
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        dossier_ = fs::path(TAVELIN_BINARY_DIR) / ("dama_parametres_" + test);
        fs::remove_all(dossier_);
        fs::create_directories(dossier_ / "Parametres");
        zeros_ = (dossier_ / "Parametres" / "zeros.par").string();
        std::ofstream(zeros_, std::ios::binary) << std::string(taille_fichier_parametres, '\0');
        ASSERT_TRUE(SetCurrentDir(dossier_.string()));
        ScriptDialogues::Reset();
        ScriptDialogues::SetActive(true);
        installer_hote_fenetre();
        essai::creer_sept_fenetres();
    }
    void TearDown() override
    {
        essai::detruire_sept_fenetres();
        installer_hote(nullptr);
        SetCurrentDir(ancien_);
        fs::remove_all(dossier_);
    }
    static void charger(const std::string& chemin)
    {
        ScriptDialogues::PushFile(chemin);
        Form1->Chargerdesparamtres1->Click();
    }
    static int eval(const std::string& fichier, const char* position)
    {
        const Sortie s = dama("eval --params '" + fichier + "' " + position);
        EXPECT_EQ(s.statut, 0) << s.texte;
        return s.texte.rfind("eval ", 0) == 0 ? std::stoi(s.texte.substr(5)) : 0;
    }

    std::string ancien_, zeros_;
    fs::path dossier_;
};

TEST_F(DamaParametres, ChangedTableEntrySavedLoadedAndScored)
{
    // A white man on 22 and a black man on 5; with every threshold 0 the game is in its opening
    // and no structure is recognised, so the opening table scores both men.
    const char* position = "W:W22:B5";
    charger(zeros_);
    const int avant = eval(zeros_, position);

    Form1->Changerlesparamtres1->Click();
    Form5->find<TEdit>(nom_case_grille(0, 5))->setText("100");   // a black man on square 5
    Form5->parametreOK->Click();
    ASSERT_EQ(tables_pions_phase[0][5], 100);
    const std::string change = (dossier_ / "Parametres" / "change.par").string();
    ScriptDialogues::PushFile(change);
    Form1->Sauverlesparamtres1->Click();

    // Scored as a file with that one byte changed by hand, and not as the zeros.
    std::string octets(taille_fichier_parametres, '\0');
    octets[0 * 33 + 5] = char(100);
    const std::string attendu = (dossier_ / "Parametres" / "attendu.par").string();
    std::ofstream(attendu, std::ios::binary) << octets;
    const int apres = eval(change, position);
    EXPECT_EQ(apres, eval(attendu, position));
    EXPECT_LT(apres, avant);   // black's man is worth more, white to move

    charger(zeros_);
    EXPECT_EQ(tables_pions_phase[0][5], 0);
    charger(change);
    Form1->Changerlesparamtres1->Click();
    EXPECT_EQ(Form5->find<TEdit>(nom_case_grille(0, 5))->Text(), "100");
    EXPECT_EQ(Form5->find<TEdit>(nom_case_grille(0, 6))->Text(), "0");
}

} // namespace
