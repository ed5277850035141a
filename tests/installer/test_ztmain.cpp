// The installer's run state: the system folders under a temporary drive root, the shell
// folders from the registry, the path macros and the DefaultDir rule, the message boxes and
// the first lines of the uninstall log.
#include "installer/ztMain.h"

#include "platform/forms/classes.h"
#include "platform/forms/cursor.h"
#include "platform/system/msgbox.h"
#include "platform/system/registry.h"
#include "platform/system/script.h"
#include "tests/platform/support_drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Nothing is written under the root first, so these are the folders a fresh root gives. TempDir is
// global, not a member of the form.
TEST(InitSystemFolders, ReportsTheFoldersOfCUnderTheRoot)
{
    TemporaryDriveRoot root;
    TForm1 form;
    form.InitSystemFolders();
    EXPECT_EQ(form.WindowsDir, "C:\\Windows");
    EXPECT_EQ(form.SystemDir, "C:\\Windows\\System");
    EXPECT_EQ(TempDir, "C:\\Windows\\Temp\\");
    EXPECT_EQ(form.ProgramsDir, "C:\\Windows\\Start Menu\\Programs");
    // ProgramFilesDir and TempDir end in a backslash, the other folders do not; the
    // DefaultDirFolder cases below take the Program Files folder in this same form.
    EXPECT_EQ(form.ProgramFilesDir, "C:\\Program Files\\");
    EXPECT_EQ(form.StartMenuDir, "C:\\Windows\\Start Menu");
    EXPECT_EQ(form.DesktopDir, "C:\\Windows\\Desktop");
    EXPECT_EQ(form.SendToDir, "C:\\Windows\\SendTo");
    EXPECT_EQ(form.StartupDir, "C:\\Windows\\Start Menu\\Programs\\Startup");
    EXPECT_EQ(form.CommonFilesDir, "C:\\Program Files\\Common Files");
    for (const std::string* folder : {&form.WindowsDir, &form.SystemDir, &TempDir, &form.ProgramsDir,
                                      &form.ProgramFilesDir, &form.StartupDir, &form.CommonFilesDir}) {
        const HostPath host = MapDrivePath(*folder);
        ASSERT_TRUE(host.ok()) << *folder;
        EXPECT_EQ(host.path.rfind(root.path() + "/C/", 0), 0u) << host.path;
        EXPECT_TRUE(fs::is_directory(host.path)) << host.path;
    }
}

TEST(GetShellFolder, EveryNumberReadsItsValue)
{
    TemporaryDriveRoot root;
    // The place in this list is the folder's number: 0 is Programs, 6 Startup, 15 Program Files. A
    // new number needs an entry here and a higher loop limit.
    const char* expected[] = {
        "C:\\Windows\\Start Menu\\Programs", "C:\\Windows\\Desktop", "C:\\My Documents",
        "C:\\Windows\\Recent", "C:\\Windows\\SendTo", "C:\\Windows\\Start Menu",
        "C:\\Windows\\Start Menu\\Programs\\Startup", "C:\\Windows\\ShellNew", "C:\\Windows\\Fonts",
        "C:\\Windows\\Application Data", "C:\\Windows\\Temporary Internet Files",
        "C:\\Windows\\Cookies", "C:\\Windows\\Favorites", "C:\\Windows\\History",
        "C:\\Windows\\NetHood", "C:\\Program Files", "C:\\Program Files\\Common Files",
    };
    for (int number = 0; number <= 16; ++number)
        EXPECT_EQ(GetShellFolder(number), expected[number]) << number;
    EXPECT_EQ(GetShellFolder(-1), "");
    EXPECT_EQ(GetShellFolder(17), "");
}

TEST(GetShellFolder, MissingValuesAndKeysGiveEmptyFolders)
{
    TemporaryDriveRoot root;
    // The literal and the registry file each escape backslashes, so four here are two in the file
    // and one in the value read, D:\Bureau. Startup is given as raw bytes to have a value of the
    // wrong type.
    root.WriteFile("registry.reg",
                   "REGEDIT4\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\r\n"
                   "\"Desktop\"=\"D:\\\\Bureau\"\r\n"
                   "\"Startup\"=hex:01,02\r\n");
    EXPECT_EQ(GetShellFolder(1), "D:\\Bureau");
    // Number 0 is missing from a key that exists, and 15 has no entry in this file; both read as
    // empty, while the wrongly typed number 6 throws.
    EXPECT_EQ(GetShellFolder(0), "");
    EXPECT_EQ(GetShellFolder(15), "");
    EXPECT_THROW(GetShellFolder(6), ERegistryException);

    TForm1 form;
    EXPECT_THROW(form.InitSystemFolders(), ERegistryException);
    EXPECT_EQ(form.ProgramsDir, "");
    EXPECT_EQ(form.ProgramFilesDir, "\\");
    EXPECT_EQ(form.WindowsDir, "C:\\Windows");
}

TEST(ExpandPathMacros, EachMacroAtItsFirstPlace)
{
    TForm1 form;
    form.DestDir = "C:\\Game";
    form.WindowsDir = "C:\\Windows";
    form.SystemDir = "C:\\Windows\\System";
    form.CommonFilesDir = "C:\\Program Files\\Common Files";
    form.SourceDir = "A:\\";
    // Names are matched with their case, and one occurrence of each macro is replaced, so the
    // second Source macro stays. With two Application macros the first becomes C:\Game; the root
    // macro left in the middle is then taken out and its drive put at the front, hence C:C:\Game.
    // The longer macros that begin with the root macro must therefore be expanded before the bare
    // one.
    struct Case {
        const char* value;
        const char* expanded;
    } cases[] = {
        {"<\\>\\<Application>\\Data", "C:\\Game\\Data"},
        {"<\\>\\<Application>", "C:\\Game"},
        {"<\\>\\<Windows>\\<System>\\dames.dll", "C:\\Windows\\System\\dames.dll"},
        {"<\\>\\<Windows>\\WININIT.INI", "C:\\Windows\\WININIT.INI"},
        {"<\\>\\<Common files>\\Shared", "C:\\Program Files\\Common Files\\Shared"},
        {"<\\>\\Temp", "C:\\Temp"},
        {"<\\>\\<windows>", "C:\\<windows>"},
        {"<\\>\\<System>", "C:\\<System>"},
        {"<Source>readme.txt", "A:\\readme.txt"},
        {"<Source>a;<Source>b", "A:\\a;<Source>b"},
        {"<\\>\\<Application>;<\\>\\<Application>", "C:C:\\Game;\\<Application>"},
        {"<\\>\\<Application>\\x;<\\>\\<Windows>", "C:\\Game\\x;C:\\Windows"},
        {"<\\>\\<Application> <\\>\\Docs", "C:C:\\Game \\Docs"},
        {"prefix <\\>\\<Windows>", "prefix C:\\Windows"},
        {"<APPLICATION>", "<APPLICATION>"},
        {"C:\\Fixed\\Path", "C:\\Fixed\\Path"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.value;
        form.ExpandPathMacros(s);
        EXPECT_EQ(s, c.expanded) << c.value;
    }
}

TEST(ExpandPathMacros, RootMacroWithoutADriveInTheDestination)
{
    TForm1 form;
    // A network path has no drive letter, so the root macro expands to nothing and \Temp is left.
    form.DestDir = "\\\\server\\share\\Game";
    std::string s = "<\\>\\Temp";
    form.ExpandPathMacros(s);
    EXPECT_EQ(s, "\\Temp");
    form.DestDir = "D:";
    s = "<\\>\\Temp";
    form.ExpandPathMacros(s);
    EXPECT_EQ(s, "D:\\Temp");
}

TEST(DefaultDirRule, ProposalsOnTheDriveOfProgramFiles)
{
    struct Case {
        const char* programFiles;
        const char* value;
        const char* folder;
    } cases[] = {
        {"C:\\Program Files\\", "<program files>\\Game", "C:\\Program Files\\Game"},
        {"C:\\Program Files\\", "<Program Files>\\Game", "C:\\Program Files\\Game"},
        {"C:\\Program Files\\", "<PROGRAM FILES>\\Tavelin\\Jeu", "C:\\Program Files\\Tavelin\\Jeu"},
        {"C:\\Program Files\\", "X<program files>\\Game", "XC:\\Program Files\\Game"},
        {"C:\\Program Files\\", "<program files>Game", "C:\\<program files>Game"},
        {"C:\\Program Files\\", "D:\\Game", "C:\\Game"},
        {"C:\\Program Files\\", "d:\\Jeux\\Game", "C:\\Jeux\\Game"},
        {"C:\\Program Files\\", "\\Game", "C:\\Game"},
        {"C:\\Program Files\\", "Game", "C:\\Game"},
        {"C:\\Program Files\\", "", "C:\\"},
        {"E:\\Programmes\\", "D:\\Game", "E:\\Game"},
        {"\\\\server\\share\\Programs\\", "D:\\Game", "\\\\server\\share\\Game"},
        {"\\", "Game", "\\Game"},
        {"\\", "<program files>\\Game", "\\Game"},
        {"\\", "D:\\Game", "\\Game"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultDirFolder(c.value, c.programFiles), c.folder)
            << c.value << " with " << c.programFiles;
}

TEST(FormatMessage, ValuesFillTheMarksInOrderAndNothingElse)
{
    // %s and %d both take the next value as text. A mark without a value stays, a surplus value is
    // dropped, and %% gives one percent sign. Inserted text is not scanned again, so a percent
    // sign in a path or name cannot use up the next value.
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* text;
    } cases[] = {
        {"Cannot create folder %s", {"C:\\Game"}, "Cannot create folder C:\\Game"},
        {"Espace insuffisant (%d nécessaires, %d libres)", {"1024", "3"},
         "Espace insuffisant (1024 nécessaires, 3 libres)"},
        {"Please insert disk #%d", {"2"}, "Please insert disk #2"},
        {"%s and %s", {"one"}, "one and %s"},
        {"100%% done %s", {"x", "y"}, "100% done x"},
        {"%n%x%p%", {"v"}, "%n%x%p%"},
        {"no marks", {"v"}, "no marks"},
        {"%s", {"%d"}, "%d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMessage(c.pattern, c.values), c.text) << c.pattern;
}

// Runs a form against a temporary drive root, with its message boxes recorded and answered by
// ScriptDialogues. That record is not part of the fixture, so it is cleared before and after each
// test.
class ScriptedRun : public testing::Test {
protected:
    void SetUp() override
    {
        ScriptDialogues::SetActive(true);
        ScriptDialogues::Reset();
    }
    void TearDown() override
    {
        ScriptDialogues::Reset();
        // ShowScriptMessage leaves the hourglass as the screen cursor, which outlives the form and
        // would reach the next test.
        SetScreenCursor(crDefault);
    }
    // A script "install.dat" under the temporary root with these lines.
    void UseScript(const std::string& text)
    {
        root.WriteFile("source/install.dat", text);
        form.InsFile = std::make_unique<TInsFile>(root.path() + "/source/install.dat");
    }

    // The order matters: members are destroyed in reverse, so the form and an uninstall log it
    // still holds go before the root removes its folder.
    TemporaryDriveRoot root;
    TForm1 form;
};

TEST_F(ScriptedRun, MessagesComeFromTheScriptOrTheirBuiltInText)
{
    EXPECT_EQ(form.Message("InstallError"), "Installation interrupted");
    EXPECT_EQ(form.Title("Params"), "Installation parameters");
    // An empty value in the script counts as a text: NoDest gives an empty message, while the
    // absent CmdLineError falls back to the built-in one.
    UseScript("[Titles]\r\nError=Erreur\r\n[Install Messages]\r\nFolderError=Dossier %s impossible\r\n"
              "NoDest=\r\n");
    EXPECT_EQ(form.Title("Error"), "Erreur");
    EXPECT_EQ(form.Title("Warning"), "Warning");
    EXPECT_EQ(form.Message("FolderError"), "Dossier %s impossible");
    EXPECT_EQ(form.Message("NoDest"), "");
    EXPECT_EQ(form.Message("CmdLineError"), "Cannot run %s");
    EXPECT_EQ(form.Message("Unknown"), "");
    EXPECT_STREQ(InstallMessageDefault("RegisterActiveX"), "Reigistering ActiveX");
    EXPECT_STREQ(TitleDefault("Reboot"), "Reboot");
    EXPECT_EQ(InstallMessageDefault("Information"), nullptr);
}

TEST_F(ScriptedRun, BoxShowsTheFilledTextUnderItsCaptionThenTheHourglass)
{
    UseScript("[Install Messages]\r\nFolderError=Dossier %s impossible\r\n");
    ScriptDialogues::PushAnswer(IDOK);
    EXPECT_EQ(form.ShowScriptMessage("FolderError", "Erreur", MB_OK, {"C:\\Jeu"}), IDOK);
    const ShownDialogue* box = ScriptDialogues::Last();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Dossier C:\\Jeu impossible");
    EXPECT_EQ(box->caption, "Erreur");
    EXPECT_EQ(box->flags, MB_OK);
    EXPECT_EQ(ScreenCursor(), crHourGlass);

    form.ShowScriptMessage("SizeError", "Warning", MB_ICONWARNING, {"12", "4"});
    EXPECT_EQ(ScriptDialogues::Last()->text, "Espace insuffisant (12 nécessaires, 4 libres)");
    EXPECT_EQ(ScriptDialogues::Last()->flags, MB_ICONWARNING);
}

TEST_F(ScriptedRun, UninstallLogStartsWithNameTitlesAndMessages)
{
    // The script replaces two titles, and the other two keep their built-in text. The empty entry
    // and the blank line are not copied, and Uninstall Messages becomes Messages in the log.
    UseScript("[Titles]\r\nUninstall=Désinstallation\r\nInformation=Info\r\n"
              "[Uninstall Messages]\r\nAsk=Supprimer %s ?\r\nEmpty=\r\n\r\nDone=Terminé\r\n");
    form.AppName = "Tavelin";
    form.DestDir = "C:\\Jeux\\Tavelin";
    ASSERT_TRUE(PrepareDrives());
    fs::create_directories(root.path() + "/C/Jeux/Tavelin");
    form.OpenUninstallLog();
    form.UninstFile->WriteString("Files", "0", "C:\\Jeux\\Tavelin\\Merolin.exe");
    form.UninstFile->WriteString("Folders", "0", "C:\\Jeux\\Tavelin\\");
    // Releasing the log finishes its file, which is read back only after this.
    form.UninstFile.reset();

    std::ifstream in(root.path() + "/C/Jeux/Tavelin/uninstal.dat", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The accented letter is one byte, 0xE9, in the log. In the literal the escape ends there
    // because the next character is no hexadecimal digit; a text going on with a to f would have
    // to be split.
    EXPECT_EQ(bytes,
              "[Application]\r\nName=Tavelin\r\n\r\n"
              "[Titles]\r\nUninstall=D\xe9sinstallation\r\nConfirmation=Confirmation\r\n"
              "Information=Info\r\nWarning=Warning\r\n\r\n"
              "[Messages]\r\nAsk=Supprimer %s ?\r\nDone=Termin\xe9\r\n\r\n"
              "[Files]\r\n0=C:\\Jeux\\Tavelin\\Merolin.exe\r\n\r\n"
              "[Folders]\r\n0=C:\\Jeux\\Tavelin\\\r\n");
}

TEST_F(ScriptedRun, UninstallLogOfAnEarlierInstallationIsUpdated)
{
    UseScript("[Application]\r\nName=Tavelin\r\n");
    form.AppName = "Tavelin 2";
    form.DestDir = "c:\\jeux";
    root.WriteFile("C/Jeux/uninstal.dat", "[Application]\r\nName=Tavelin\r\n\r\n[Files]\r\n13=C:\\Jeux\\old.dat\r\n");
    form.OpenUninstallLog();
    form.UninstFile->WriteString("Files", "3", "C:\\Jeux\\new.dat");
    // Existing lines keep their places: Name takes AppName, not the script's name, and entry 3
    // follows 13 because entries are appended, not sorted. Titles is new and comes last; the
    // script has no uninstall messages, so no Messages section is made.
    EXPECT_EQ(form.UninstFile->Lines,
              (std::vector<std::string>{"[Application]", "Name=Tavelin 2", "", "[Files]",
                                        "13=C:\\Jeux\\old.dat", "3=C:\\Jeux\\new.dat", "",
                                        "[Titles]", "Uninstall=Uninstall",
                                        "Confirmation=Confirmation", "Information=Information",
                                        "Warning=Warning"}));
    form.UninstFile->Modified = false;
}

TEST_F(ScriptedRun, UninstallLogOutsideTheDrivesIsRefused)
{
    UseScript("");
    // In turn: no drive letter, a path climbing above the root of C:, a host path, and a drive Z:
    // that the test does not set up. UninstFile has to be null after each throw.
    for (const char* dest : {"\\Jeux", "C:\\..\\..", "/tmp", "Z:\\Jeux"}) {
        form.DestDir = dest;
        EXPECT_THROW(form.OpenUninstallLog(), EFCreateError) << dest;
        EXPECT_EQ(form.UninstFile, nullptr);
    }
}

TEST(IsFrenchSystem, IsTheFrenchOfFranceInTheProcessLocale)
{
    const char* old = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer from getenv; old is afterwards only
    // compared with null, to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    // The bare language fr counts as France, the French of Belgium or Canada does not, and frr
    // checks that the language is compared whole, not by its first two letters.
    struct Case {
        const char* locale;
        bool french;
    } cases[] = {
        {"fr_FR.UTF-8", true}, {"fr", true}, {"fr_BE.UTF-8", false}, {"fr_CA", false},
        {"en_US.UTF-8", false}, {"C", false}, {"de_CH.UTF-8", false}, {"frr_DE", false},
    };
    // The expected answer changes within the loop, so IsFrenchSystem has to look at the locale at
    // each call; a remembered first answer would fail at fr_BE.
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(IsFrenchSystem(), c.french) << c.locale;
    }
    if (old)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

} // namespace
