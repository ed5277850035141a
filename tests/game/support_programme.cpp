/*
 * Brings the seven windows up on a program folder and takes them down again for two test fixtures,
 * and saves pictures of windows. Both fixtures note the current folder, move to the one the
 * windows run on, and share one start and one stop routine. Teardown mirrors this, ending back in
 * the noted folder.
 */
#include "support_programme.h"

#include <QPixmap>
#include <QWidget>

#include <unistd.h>

#include <iostream>

#include "engine/hote.h"
#include "game/Unit1.h"
#include "support_fenetres.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"
#include "platform/system/sound.h"

namespace essai {

namespace fs = std::filesystem;

void photographier(TForm* form, const std::string& nom)
{
    const fs::path dossier = fs::path(TAVELIN_BINARY_DIR) / "screenshots";
    fs::create_directories(dossier);
    const QPixmap photo = form->Widget()->grab();
    ASSERT_FALSE(photo.isNull());
    ASSERT_TRUE(photo.save(QString::fromStdString((dossier / nom).string())));
    std::cout << "screenshot " << (dossier / nom).string() << "\n";
}

void demarrer_fenetres()
{
    ScriptDialogues::Reset();
    ScriptDialogues::SetActive(true);
    installer_hote_fenetre();
    creer_sept_fenetres();
    Form1->setWindowState(wsNormal);
    Form1->Show();
}

void arreter_fenetres()
{
    // The windows go first, so the engine host is still installed while their destructors run.
    detruire_sept_fenetres();
    installer_hote(nullptr);
}

void SurDossierProgramme::SetUp()
{
    // Noted before any skip, because GoogleTest calls TearDown even when SetUp skips.
    ancien_ = GetCurrentDir();
    if (!SetCurrentDir(TAVELIN_PROGRAM_DIR))
        GTEST_SKIP() << "no program folder";
    if (const char* manquant = fichier_demarrage_manquant())
        GTEST_SKIP() << "program folder lacks " << manquant;
    demarrer_fenetres();
}

void SurDossierProgramme::TearDown()
{
    arreter_fenetres();
    SetCurrentDir(ancien_);
}

void SurLeProgramme::SetUp()
{
    ancien_ = GetCurrentDir();
    const fs::path source = TAVELIN_PROGRAM_DIR;
    if (!fs::is_directory(source))
        GTEST_SKIP() << "no program folder";
    // Prefix "a", test "B" and process 42 give "a-B-42", so test processes running side by side
    // don't share a folder.
    dossier_ = fs::temp_directory_path() /
               (prefixe_ + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                std::to_string(getpid()));
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    remplir(source);
    ASSERT_TRUE(SetCurrentDir(dossier_.string()));
    if (const char* manquant = fichier_demarrage_manquant())
        GTEST_SKIP() << "program folder lacks " << manquant;
    SetSoundRecorder([](const std::string&) {});
    demarrer_fenetres();
}

void SurLeProgramme::TearDown()
{
    arreter_fenetres();
    SetSoundRecorder(nullptr);
    SetCurrentDir(ancien_);
    std::error_code e;
    // Removes the links, not their targets; dossier_ is still empty if SetUp skipped before naming
    // it.
    if (!dossier_.empty())
        fs::remove_all(dossier_, e);
}

void SurLeProgramme::remplir(const fs::path& source)
{
    // Not recursive: a subfolder becomes one link, so files written inside it land in the source
    // folder.
    for (const fs::directory_entry& e : fs::directory_iterator(source))
        fs::create_symlink(e.path(), dossier_ / e.path().filename());
}

} // namespace essai
