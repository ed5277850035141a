// The whole installation run on media made by the media builder: Tavelin's own program folder
// installed into a temporary drive root and compared byte for byte, and the failure table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "installer/ScriptId.h"
#include "installer/ztMain.h"
#include "installer/ztParam.h"
#include "platform/forms/application.h"
#include "platform/forms/classes.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"
#include "platform/system/registry.h"
#include "platform/system/script.h"
#include "support_install.h"

namespace fs = std::filesystem;

namespace {

// One folder per test process: ctest runs the cases of this file side by side.
const fs::path kTestMedia = fs::path(TAVELIN_BINARY_DIR) / "test-media" / std::to_string(::getpid());
const fs::path kTemplate = fs::path(TAVELIN_SOURCE_DIR) / "data" / "media" / "install.dat";

// The result goes into the shell command of BuildMedia without quotes, so a tools folder with a
// space in its path would split into two words there.
std::string Tool(const std::string& name)
{
    return (fs::path(TAVELIN_TOOLS_DIR) / name).string();
}

// Media of Folder in Out, from the template with Edits ("Section", "Key", "Value") applied.
bool BuildMedia(const fs::path& Folder, const fs::path& Out,
                const std::vector<std::array<std::string, 3>>& Edits = {}, std::size_t VolumeSize = 0)
{
    // Starts from nothing, so a file left by an earlier build under the same name cannot end up in
    // the new media. Only the parent is created here, because the edited script is written beside
    // Out and not inside it: for ".../small" it is ".../small.template".
    fs::remove_all(Out);
    fs::create_directories(Out.parent_path());
    const fs::path script = Out.string() + ".template";
    {
        // The media builder is another process and reads the script from disk, so Save must have
        // run before the command starts.
        TInsFile edited(script.string());
        // The lines are copied into an object that has its own path. Save then writes the copy,
        // and the template in the source tree keeps its text for the next build.
        edited.Lines = TInsFile(kTemplate.string()).Lines;
        for (const auto& [section, key, value] : Edits)
            edited.WriteString(section, key, value);
        edited.Save();
    }
    // Folder, script and output paths stand in single quotes, so spaces in them are fine but an
    // apostrophe would end the quoting. The tool's standard output is dropped; its error output
    // still reaches the test log.
    std::string command = Tool("media") + " --folder '" + Folder.string() + "' --script '" + script.string() +
                          "' --launcher " + Tool("launcher") + " --engine " TAVELIN_BINARY_DIR "/Sudrex --out '" +
                          Out.string() + "' --main-file Merolin --extra uninstal.exe=" + Tool("uninstal") +
                          " > /dev/null";
    // Zero leaves the option out and the choice to the tool. The "missing volume" case passes 64
    // to get media of more than one volume.
    if (VolumeSize)
        command += " --volume-size " + std::to_string(VolumeSize);
    return std::system(command.c_str()) == 0;
}

// Every regular file under Folder by its relative path, with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& Folder)
{
    // The keys use forward slashes and the map is sorted, so two folders compare equal whatever
    // order the directories are read in. Empty folders leave no trace here, and a difference in
    // them goes unnoticed.
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(Folder))
        if (item.is_regular_file())
            files[fs::relative(item.path(), Folder).generic_string()] = FileText(item.path());
    return files;
}

// Makes the function that stands in for the user at the parameter dialog. An empty Dest leaves the
// folder the dialog proposes and just clicks OK. Dest is captured by value because the lambda runs
// later, inside the installation, when the argument is gone.
std::function<void(TParamDlg&)> Confirm(const std::string& Dest = "")
{
    return [Dest](TParamDlg& dlg) {
        if (!Dest.empty())
            dlg.Edit1->setText(Dest);
        dlg.OKBtn->Click();
    };
}

// Where an installation lands when Confirm() is given no folder. The tests build the expected
// registry values and host paths from it, so it has to match what the script of the template
// proposes.
const std::string kDest = "C:\\Program Files\\Tavelin";

// Googletest makes a new fixture object for each test, so Root is a fresh drive root every time,
// while the media under kTestMedia is built once and shared. Tests therefore must not change
// "small" or "small-folder" in place; SmallMediaVariant makes a copy for that.
class InstallRun : public testing::Test {
protected:
    // Runs once before the first test. "small-folder" is kept beside the media made from it
    // because two tests build further media from the same four files.
    static void SetUpTestSuite()
    {
        Application->setTitle("Corvane 3");
        const fs::path small = kTestMedia / "small-folder";
        WriteText(small / "Merolin", "#!/bin/sh\nexit 0\n");
        // The length is given because the literal holds a zero byte: 3 control bytes, the zero and
        // 10 letters make 14. Without it the string would stop after the third byte, and the zero
        // would never be tried.
        WriteText(small / "Parametres" / "defaut.par", std::string("\x01\x02\x03\0parametres", 14));
        WriteText(small / "Tavelin.hlp", "aide");
        WriteText(small / "Aide" / "Tavelin" / "index.html", "<html><body>Aide</body></html>");
        ASSERT_TRUE(BuildMedia(small, kTestMedia / "small"));
    }
    static void TearDownTestSuite()
    {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn a finished run into a failure.
        std::error_code error;
        fs::remove_all(kTestMedia, error);
    }
    void SetUp() override
    {
        // Message boxes are recorded and answered from a queue instead of opening a window that
        // would wait for a user.
        ScriptDialogues::SetActive(true);
        ScriptDialogues::Reset();
    }
    void TearDown() override
    {
        // The failure table installs a probe that reports a nearly full disk. It is taken out here
        // too, so no later test in the process can inherit it.
        SetFreeSpaceProbe(nullptr);
        ScriptDialogues::Reset();
    }

    // One complete run of the installer: sets the answer for the parameter dialog, points the
    // global Form1 at a local form, runs, and clears both again. Returns the status of Run, which
    // can be 0 for an abandoned installation as well, so callers also look at Boxes() or the
    // files.
    int Install(const fs::path& Media, std::function<void(TParamDlg&)> Answer = Confirm(),
                std::vector<std::string> Params = {})
    {
        // An empty list means the usual launcher path, so a start without parameters cannot be
        // tested through this helper; such tests call Run themselves.
        if (Params.empty())
            Params = {(Media / "INSTALL").string()};
        // The dialog is opened from within Run, out of the test's reach, so its answer has to be
        // in place beforehand.
        TParamDlg::Answer = std::move(Answer);
        TForm1 form;
        Form1 = &form;
        const int status = form.Run(Params, Media.string());
        // The form is a local variable; the global pointer must not outlive it.
        Form1 = nullptr;
        TParamDlg::Answer = nullptr;
        return status;
    }
    // Joins caption and text as "caption: text" in the order shown, so one vector comparison
    // checks wording, order and number of boxes.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const ShownDialogue& shown : ScriptDialogues::Shown())
            texts.push_back(shown.caption + ": " + shown.text);
        return texts;
    }
    std::string Host(const std::string& WindowsPath) const { return MapDrivePath(WindowsPath).path; }

    TemporaryDriveRoot Root;
};

// An absent key gives "<no key>", which differs from the empty text of a key that exists without
// that value. An empty Name reads the key's default value.
std::string ReadValue(HKEY Root, const std::string& Key, const std::string& Name)
{
    TRegistry reg;
    reg.RootKey = Root;
    return reg.OpenKeyReadOnly(Key) ? reg.ReadString(Name) : "<no key>";
}

TEST_F(InstallRun, TavelinIsInstalledWholeWithItsShortcutsHiveAndLog)
{
    const fs::path media = kTestMedia / "tavelin";
    // TAVELIN_PROGRAM_DIR holds the real program, so this media is far closer to a delivered one
    // than the four small files of the other tests.
    ASSERT_TRUE(BuildMedia(TAVELIN_PROGRAM_DIR, media));

    EXPECT_EQ(Install(media), 0);

    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const fs::path installed = Host(kDest);
    std::map<std::string, std::string> files = FolderContents(installed);
    // These two are added by the installation and have no counterpart in the program folder. erase
    // returns 1 if the entry was there, so the line checks their presence and clears the way for
    // the comparison at once.
    EXPECT_EQ(files.erase("uninstal.dat"), 1u);
    EXPECT_EQ(files.erase("uninstal.exe"), 1u);
    const std::map<std::string, std::string> expected = FolderContents(TAVELIN_PROGRAM_DIR);
    // The size is compared separately because the next check is a plain true or false: comparing
    // the maps with EXPECT_EQ would print the bytes of whole program files on failure.
    EXPECT_EQ(files.size(), expected.size());
    EXPECT_TRUE(files == expected) << "the installed folder differs from the program folder";
    // The test starts both programs further down, which fails without the owner's execute bit.
    for (const char* program : {"Merolin", "uninstal.exe"})
        EXPECT_TRUE((fs::status(installed / program).permissions() & fs::perms::owner_exec) != fs::perms::none)
            << program;

    const std::string group = "C:\\Windows\\Start Menu\\Programs\\Tavelin\\";
    EXPECT_TRUE(fs::exists(Host(group + "Tavelin 3D Analyse.lnk")));
    EXPECT_TRUE(fs::exists(Host(group + "Aide de Tavelin.lnk")));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, ".dam", ""), "Tavelin");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "Tavelin", ""), "Partie de dames Tavelin");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "Tavelin\\Shell\\Open\\Command", ""), kDest + "\\Merolin %1");
    const std::string uninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tavelin";
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, uninstallKey, "UninstallString"), kDest + "\\uninstal.exe");

    // The uninstall log has the same section and key form as the script, so TInsFile reads it.
    // "Files" counts the program folder's files alone, without the log and the uninstaller.
    TInsFile log((installed / "uninstal.dat").string());
    TStringList lines;
    log.ReadSectionValues("Files", lines);
    EXPECT_EQ(static_cast<std::size_t>(lines.Count()), expected.size());
    EXPECT_EQ(log.ReadString("Icons", "Tavelin 3D Analyse", ""), group + "Tavelin 3D Analyse.lnk");
    EXPECT_EQ(log.ReadString("Application", "Name", ""), "Tavelin");

    // The installed game starts from its folder and keeps running until stopped.
    const std::string start = "cd '" + installed.string() + "' && QT_QPA_PLATFORM=offscreen timeout 5 ./Merolin "
                              "> /dev/null 2>&1; test $? -eq 124";
    // timeout exits with 124 when it had to stop the program after 5 seconds, so that is the
    // success here. A game that ends earlier fails the check, even with status 0.
    EXPECT_EQ(std::system(start.c_str()), 0);

    // The uninstaller it carries takes the files, the shortcuts and the folders away again.
    const std::string uninstall = "QT_QPA_PLATFORM=offscreen '" + (installed / "uninstal.exe").string() +
                                  "' --yes --root '" + Root.path() + "' > /dev/null";
    // The uninstaller is a separate process and knows nothing of the test's drives, hence --root.
    EXPECT_EQ(std::system(uninstall.c_str()), 0);
    // What the game made there since is the player's and stays.
    for (const auto& [name, bytes] : expected)
        EXPECT_FALSE(fs::exists(installed / name)) << name;
    EXPECT_FALSE(fs::exists(installed / "uninstal.dat"));
    EXPECT_FALSE(fs::exists(Host(group)));
}

// Runs the uninstaller in Folder (a Linux path) on the test's drives; its exit status.
int Uninstall(const fs::path& Folder, const std::string& Root)
{
    const std::string command = "QT_QPA_PLATFORM=offscreen '" + (Folder / "uninstal.exe").string() + "' --yes --root '" +
                                Root + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code, and WEXITSTATUS means something only after
    // a normal exit. Anything else, including the -1 of a failed system(), comes back as -1 and
    // cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InstallRun, UninstallingPutsTheHiveBackAsItWasBeforeTheInstall)
{
    // A key of another program that a value line of the script writes into.
    {
        // The block ends the registry object's life before the hive file is read below.
        TRegistry reg;
        reg.RootKey = HKEY_CURRENT_USER;
        ASSERT_TRUE(reg.OpenKey("Software\\Vendor\\Shared", true));
        reg.WriteString("Keep", "1");
    }
    // The whole hive file is kept as text, so the comparison at the end also catches an empty key
    // left behind or a lost "Keep" value, which checks of single values could miss.
    const std::string before = FileText(RegistryHivePath());
    const fs::path media = kTestMedia / "registry";
    // The four lines differ in form: R0 and R1 name a value after the last backslash and its data
    // after the semicolon, R2 names a key without data, and R3 has nothing between the last
    // backslash and the semicolon. R2 and R3 are covered by the hive comparison alone. In R0
    // "<\>\<Application>" becomes the installation folder, as the check against kDest shows.
    ASSERT_TRUE(BuildMedia(kTestMedia / "small-folder", media,
                           {{"Application", "RegAppKeyLocal", "1"},
                            {"Application", "RegDefAppPath", "1"},
                            {"Registry", "R0", "HKEY_CURRENT_USER\\Software\\Vendor\\Shared\\Tavelin;<\\>\\<Application>"},
                            {"Registry", "R1", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Moteur Tavelin\\Niveau;3"},
                            {"Registry", "R2", "HKEY_CURRENT_USER\\Software\\Tavelin\\Fenetres"},
                            {"Registry", "R3", "HKEY_CURRENT_USER\\Software\\Vendor\\Shared\\;valeur"}}));

    EXPECT_EQ(Install(media), 0);
    // Proves that the installation did write to the hive; otherwise the comparison with its
    // earlier text would pass without testing anything.
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "Software\\Vendor\\Shared", "Tavelin"), kDest);
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Moteur Tavelin", "Niveau"), "3");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, ".dam", ""), "Tavelin");
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Merolin", ""),
              kDest + "\\Merolin");

    EXPECT_EQ(Uninstall(Host(kDest), Root.path()), 0);
    EXPECT_EQ(FileText(RegistryHivePath()), before);
    // With the folders the log does not name, such as "Aide" above "Aide\Tavelin".
    EXPECT_FALSE(fs::exists(Host(kDest)));
}

// Both installations share one entry under Uninstall because the key is made from the
// application's name, so the second run overwrites the first one's UninstallString. An uninstaller
// may remove the entry only while it still points to itself.
TEST_F(InstallRun, TheUninstallEntryOfAnotherInstallationOfTheSameNameStays)
{
    const fs::path media = kTestMedia / "small";
    EXPECT_EQ(Install(media), 0);
    const std::string entry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tavelin";
    EXPECT_EQ(Install(media, Confirm("C:\\Jeux\\Tavelin")), 0);
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, entry, "UninstallString"), "C:\\Jeux\\Tavelin\\uninstal.exe");
    // The first folder's uninstaller is no longer the one the entry names.
    EXPECT_EQ(Uninstall(Host(kDest), Root.path()), 0);
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, entry, "UninstallString"), "C:\\Jeux\\Tavelin\\uninstal.exe");
    EXPECT_EQ(Uninstall(Host("C:\\Jeux\\Tavelin"), Root.path()), 0);
    // "<no key>" shows that the key itself went, not just its value.
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, entry, "UninstallString"), "<no key>");
}

// A file of the installation held open by another program while it is installed again.
TEST_F(InstallRun, TheRestartQuestionMovesFilesInUseNowOrAtTheNextStart)
{
    const fs::path media = kTestMedia / "small";
    const std::string help = kDest + "\\Tavelin.hlp";
    const std::string wininit = "C:\\Windows\\WININIT.INI";
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        ASSERT_EQ(Install(media), 0);
        // The media holds "aide" for this file, so the different text tells later whether the old
        // or the new one is in place.
        WriteText(Host(help), "old help");
        // Lives until the end of the pass, so the file is still held when the next start of the
        // installer moves the waiting copy.
        FileHolder holder(Host(help));
        ASSERT_TRUE(holder.held());
        ScriptDialogues::Reset();
        // The answer must be queued before the run, as the question is asked inside it. The Reset
        // comes first so that Boxes() holds nothing from the first installation.
        ScriptDialogues::PushAnswer(answer);
        EXPECT_EQ(Install(media), 0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Redémarrage: Certains fichiers étaient en cours d'utilisation : "
                                                    "ils ne seront remplacés qu'au redémarrage. Redémarrer maintenant ?"});
        // Yes replaces the file during the run. No leaves "old help" in place, with the new file
        // waiting beside it as "Tavelin.~hl" and an entry for it in WININIT.INI.
        const bool now = answer == IDYES;
        EXPECT_EQ(FileText(Host(help)), now ? "aide" : "old help");
        EXPECT_EQ(fs::exists(Host(kDest + "\\Tavelin.~hl")), !now);
        EXPECT_EQ(fs::exists(Host(wininit)), !now);
        if (!now) {
            TInsFile profile(Host(wininit));
            // In the "Rename" section the key is the final name and the value is the file that
            // waits to take it.
            EXPECT_EQ(profile.ReadString("Rename", help, ""), kDest + "\\Tavelin.~hl");
        }
        // The next start of the installer moves what still waits before anything else, even when it
        // goes no further than its missing parameter.
        ScriptDialogues::Reset();
        // Run directly, since Install would replace the empty parameter list. After Yes there is
        // nothing left to move, and the same checks show that this start does no harm.
        TForm1 next;
        EXPECT_EQ(next.Run({}, media.string()), 1);
        EXPECT_EQ(FileText(Host(help)), "aide");
        EXPECT_FALSE(fs::exists(Host(kDest + "\\Tavelin.~hl")));
        EXPECT_FALSE(fs::exists(Host(wininit)));
        // Both passes use the same drive root, so the second needs the folder gone to begin with a
        // first installation again.
        fs::remove_all(Host(kDest));
    }
}

// Copies the small media into Name and applies Change to it.
fs::path SmallMediaVariant(const std::string& Name, const std::function<void(const fs::path&)>& Change)
{
    // An existing copy is removed first because fs::copy reports an error when a target file
    // already exists. Change sees the copy, never the shared "small" media.
    const fs::path media = kTestMedia / Name;
    fs::remove_all(media);
    fs::copy(kTestMedia / "small", media, fs::copy_options::recursive);
    Change(media);
    return media;
}

// Edits the script of finished media, unlike the Edits of BuildMedia, which go in before the tool
// runs. A changed "Name" thus keeps the old ID, which is what the "wrong checksum" case needs.
void EditScript(const fs::path& Media, const std::string& Key, const std::string& Value)
{
    TInsFile script((Media / "install.dat").string());
    script.WriteString("Application", Key, Value);
    script.Save();
}

// Stands in for the query of free space. The four small files alone hold 17 + 14 + 4 + 30 = 65
// bytes, so 10 are too few, and the message shows them as 0 Ko.
bool TinyDisk(const std::string&, std::uint64_t& bytes)
{
    bytes = 10;
    return true;
}

// One row of the failure table: what the run is given, and what it must return, show and leave on
// the disk.
struct FailureCase {
    const char* name;
    // A function and not a path, so a row's media is made just before its run and can also prepare
    // the drive root.
    std::function<fs::path()> media;
    std::function<void(TParamDlg&)> answer;
    std::vector<int> queued;              // answers of the message boxes
    int status;
    std::vector<std::string> boxes;       // caption: text, in order
    // Whether the destination exists afterwards, whoever made it: a run can fail after creating
    // the folder, and one row creates it itself.
    bool destinationMade;
    // Optional, because an empty list is a case of its own ("no parameter") and must differ from
    // no list given.
    std::optional<std::vector<std::string>> params = {};  // instead of the launcher's path
    bool (*freeSpace)(const std::string&, std::uint64_t&) = nullptr;
    const char* locale = "C";
};

// Shown when a run is given up. Most rows with it still expect status 0, so the box and not the
// status marks the failure.
const std::string kInstallError = "Information: L'installation de Tavelin n'a pas été achevée.";

TEST_F(InstallRun, EachFailureShowsItsBoxesAndLeavesTheRootAsItWas)
{
    const fs::path small = kTestMedia / "small";
    const auto same = [small] { return small; };
    // The order of the rows matters once: the French case uses the "no-script" media that the row
    // before it made. An ID of "0" is encoded and decodes cleanly, so it is reported as incomplete
    // data, while "12G4" already fails to decode and ends the run with status 1 and a second box.
    const std::vector<FailureCase> cases = {
        {"no parameter", same, Confirm(), {}, 1,
         {"Erreur: Ce fichier ne peut pas être exécuté ici. Sa présence est nécessaire pour être compressé lors de "
          "la génération des supports d'installation"},
         false, std::vector<std::string>{}},
        {"no script", [] { return SmallMediaVariant("no-script", [](const fs::path& m) { fs::remove(m / "install.dat"); }); },
         Confirm(), {}, 1, {"Install: File INSTALL.DAT not found. Please run INSTALL.EXE again"}, false},
        {"no script, French system", [] { return kTestMedia / "no-script"; }, Confirm(), {}, 1,
         {"Install: Fichier INSTALL.DAT introuvable. Veuillez relancer INSTALL.EXE"}, false, {}, nullptr, "fr_FR.UTF-8"},
        {"a second parameter changes nothing", same, Confirm(), {}, 0, {}, true,
         std::vector<std::string>{(small / "INSTALL").string(), "--other"}},
        {"ID 0", [] { return SmallMediaVariant("id-0", [](const fs::path& m) { EditScript(m, "ID", EncodeScriptValue("0")); }); },
         Confirm(), {}, 0, {"Erreur: Les données d'installation sont incomplètes.", kInstallError}, false},
        {"wrong checksum", [] { return SmallMediaVariant("renamed", [](const fs::path& m) { EditScript(m, "Name", "Tavelin 4"); }); },
         Confirm(), {}, 0, {"Erreur: Les données d'installation sont endommagées.", kInstallError}, false},
        {"an ID that does not convert",
         [] { return SmallMediaVariant("bad-id", [](const fs::path& m) { EditScript(m, "ID", "12G4"); }); },
         Confirm(), {}, 1, {kInstallError, "Corvane 3: '12G4' n'est pas une valeur entière correcte."}, false},
        {"cancel", same, [](TParamDlg& d) { d.CancelBtn->Click(); }, {}, 0, {kInstallError}, false},
        {"destination cannot be made",
         [this, small] {
             // A file named Merolin sits where the path needs a folder, so "Merolin\Jeux" cannot
             // be created. Writing it creates the destination folder above it, hence the true in
             // this row.
             WriteText(Host(kDest + "\\Merolin"), "a file where the folder would go");
             return small;
         },
         Confirm(kDest + "\\Merolin\\Jeux"), {}, 0,
         {"Erreur: Impossible de créer le dossier " + kDest + "\\Merolin\\Jeux", kInstallError}, true},
        {"no space", same, Confirm(), {}, 0,
         {"Attention: Espace insuffisant (0 Ko nécessaires, 0 Ko libres)", kInstallError}, true, {}, TinyDisk},
        {"missing volume",
         [] {
             // Volumes of 64 bytes force a second one, which is then deleted. The run asks for
             // disk 2, and the queued IDCANCEL ends it after the destination has been made.
             const fs::path media = kTestMedia / "volumes";
             BuildMedia(kTestMedia / "small-folder", media, {}, 64);
             fs::remove(media / "disk.d02");
             return media;
         },
         Confirm(), {IDCANCEL}, 0, {"Disque suivant: Veuillez insérer le disque n° 2", kInstallError}, true},
        {"command line does not start",
         [] { return SmallMediaVariant("command", [](const fs::path& m) { EditScript(m, "CommandLine", "no-such-program --x"); }); },
         Confirm(), {}, 0, {"Erreur: Impossible de lancer no-such-program --x"}, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptDialogues::Reset();
        for (int answer : c.queued)
            ScriptDialogues::PushAnswer(answer);
        SetFreeSpaceProbe(c.freeSpace);
        ::setenv("LC_ALL", c.locale, 1);
        const fs::path media = c.media();
        // value_or falls back to the launcher path if the row has no list; an empty list is a
        // value and is passed on as it is.
        const std::vector<std::string> params = c.params.value_or(std::vector<std::string>{(media / "INSTALL").string()});
        TParamDlg::Answer = c.answer;
        TForm1 form;
        Form1 = &form;
        EXPECT_EQ(form.Run(params, media.string()), c.status);
        Form1 = nullptr;
        TParamDlg::Answer = nullptr;
        SetFreeSpaceProbe(nullptr);
        ::unsetenv("LC_ALL");
        EXPECT_EQ(Boxes(), c.boxes);
        const std::string dest = MapDrivePath(kDest, true).path;
        EXPECT_EQ(fs::exists(dest), c.destinationMade);
        // Only the run whose files were all copied holds them.
        const bool copied = c.boxes.empty() || c.boxes.back().rfind("Erreur: Impossible de lancer", 0) == 0;
        // One file stands for the whole copy: it must be there after a success and when just the
        // final command failed to start, and absent otherwise.
        EXPECT_EQ(fs::exists(fs::path(dest) / "Tavelin.hlp"), copied);
        std::error_code error;
        // The rows share one drive root, so the destination is cleared before the next one checks
        // whether it was made.
        fs::remove_all(dest, error);
    }
}

} // namespace
