// The installer's drives: the root and its option, the folders of C:, Windows paths mapped
// under the root and the paths refused because they could leave it, the locale's language name
// and the registry hive.
#include "platform/system/drives.h"
#include "platform/system/locale.h"
#include "platform/system/registry.h"
#include "support_drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedVariable {
public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. The name is kept as a bare pointer, so it must outlive the object; the callers
    // pass literals or a constant.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Objects in one scope are destroyed in reverse order, so an inner one puts back the value set
    // by an outer one for the same variable.
    ~ScopedVariable()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means that the variable did not exist, which the destructor restores by unsetting it;
    // a variable that was set to an empty value is set again.
    std::optional<std::string> old_;
};

TEST(DriveRoot, OptionThenVariableThenXdgDataHomeThenHome)
{
    // The variables of the machine running the test are cleared first, or they would win over
    // HOME.
    ScopedVariable root(kDriveRootVariable, std::nullopt);
    ScopedVariable data("XDG_DATA_HOME", std::nullopt);
    ScopedVariable home("HOME", "/home/ada");
    EXPECT_EQ(DriveRoot(), "/home/ada/.local/share/Sudrex");
    {
        ScopedVariable xdg("XDG_DATA_HOME", "/data/ada");
        EXPECT_EQ(DriveRoot(), "/data/ada/Sudrex");
        // A root named by this variable is taken as it is, less its trailing slash. The "Sudrex"
        // folder is added only below the data folder.
        ScopedVariable named(kDriveRootVariable, "/srv/drives/");
        EXPECT_EQ(DriveRoot(), "/srv/drives");
        // The root set by code wins although both variables are set at this point.
        SetDriveRoot("/opt/sudrex");
        EXPECT_EQ(DriveRoot(), "/opt/sudrex");
        // After this call the variable counts again, so the override is withdrawn and does not
        // reach later tests.
        SetDriveRoot("");
        EXPECT_EQ(DriveRoot(), "/srv/drives");
    }
}

TEST(DriveRoot, OptionIsTakenOutOfTheArguments)
{
    // The option's value may be the next argument or follow an equals sign. Either way the option
    // and its value are removed, while the program name and the installer's path keep their order.
    std::vector<std::string> args = {"Sudrex", "--root", "/tmp/r1", "/media/cd/INSTALL.EXE"};
    EXPECT_TRUE(TakeDriveRootOption(args));
    EXPECT_EQ(args, (std::vector<std::string>{"Sudrex", "/media/cd/INSTALL.EXE"}));
    EXPECT_EQ(DriveRoot(), "/tmp/r1");

    args = {"Sudrex", "/media/cd/INSTALL.EXE", "--root=/tmp/r2"};
    EXPECT_TRUE(TakeDriveRootOption(args));
    EXPECT_EQ(args, (std::vector<std::string>{"Sudrex", "/media/cd/INSTALL.EXE"}));
    EXPECT_EQ(DriveRoot(), "/tmp/r2");

    // An option without a value is reported as a failure, and the arguments stay exactly as they
    // were.
    for (std::vector<std::string> bad : {std::vector<std::string>{"Sudrex", "--root"},
                                         std::vector<std::string>{"Sudrex", "--root="}}) {
        const auto before = bad;
        EXPECT_FALSE(TakeDriveRootOption(bad));
        EXPECT_EQ(bad, before);
    }
    SetDriveRoot("");
}

TEST(Drives, FirstUseMakesTheFoldersOfC)
{
    TemporaryDriveRoot root;
    // With the folder gone, the first call below has to create the whole tree itself.
    fs::remove_all(root.path());
    char buffer[260];
    // On success the result is the length without the terminating null: "C:\Windows" has 10
    // characters.
    ASSERT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "C:\\Windows");
    GetSystemDirectoryA(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "C:\\Windows\\System");
    GetTempPathA(sizeof buffer, buffer);
    // Unlike the two folders before it, the temporary path ends with a backslash.
    EXPECT_STREQ(buffer, "C:\\Windows\\Temp\\");
    for (const char* folder : {"C/Windows/System", "C/Windows/Temp", "C/Program Files/Common Files",
                               "C/Windows/Start Menu/Programs/Startup", "C/Windows/Desktop",
                               "C/Windows/SendTo", "C/My Documents"})
        EXPECT_TRUE(fs::is_directory(fs::path(root.path()) / folder)) << folder;
    // The default shell folders are written as Windows paths, so each must also be one that the
    // mapping accepts.
    for (const ShellFolder& folder : DefaultShellFolders())
        EXPECT_TRUE(MapDrivePath(folder.path).ok()) << folder.path;
}

TEST(Drives, BufferTooSmallGivesTheSizeNeeded)
{
    TemporaryDriveRoot root;
    // The buffer is one byte short: "C:\Windows" needs 10 characters and a null. The call then
    // returns 11, the size needed, and writes nothing, not even a cut name.
    char buffer[10] = "untouched";
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 11u);
    EXPECT_STREQ(buffer, "untouched");
    // Size 0 with a null buffer is a plain question about the size: 16 characters of
    // "C:\Windows\Temp\" and the null.
    EXPECT_EQ(GetTempPathA(0, nullptr), 17u);
}

TEST(Drives, WindowsPathsMapUnderTheRootInAnyCase)
{
    TemporaryDriveRoot root;
    const std::string r = root.path();
    // A drive is a folder named by its letter under the root, so this makes D: usable.
    fs::create_directories(r + "/D/Games");
    // Parts that exist take their spelling from the disk and the others keep the caller's:
    // "c:\PROGRAM FILES\game\" gives "C/Program Files/game/". Single dots and doubled separators
    // disappear, a trailing separator is kept, and a bare "C:" means the drive's top folder.
    struct Case {
        const char* windows;
        std::string linux;
    } cases[] = {
        {"C:\\Program Files\\Game\\game.exe", r + "/C/Program Files/Game/game.exe"},
        {"c:\\PROGRAM FILES\\game\\", r + "/C/Program Files/game/"},
        {"C:/Windows/system", r + "/C/Windows/System"},
        {"C:\\", r + "/C/"},
        {"C:", r + "/C/"},
        {"C:\\Windows\\.\\Temp\\\\x.tmp", r + "/C/Windows/Temp/x.tmp"},
        {"d:\\games\\Dames", r + "/D/Games/Dames"},
    };
    for (const Case& c : cases) {
        const HostPath host = MapDrivePath(c.windows);
        EXPECT_TRUE(host.ok()) << c.windows;
        EXPECT_EQ(host.path, c.linux) << c.windows;
    }
}

TEST(Drives, PathsThatCouldLeaveTheRootAreRefused)
{
    TemporaryDriveRoot root;
    // The folder C must exist before a link can be put inside it.
    ASSERT_TRUE(PrepareDrives());
    // The link's own name is ordinary, so a path through it can be refused only by finding out
    // where it leads.
    fs::create_symlink("/etc", fs::path(root.path()) / "C" / "Outside");
    // The reasons are distinct. A parent step is refused even where it would stay inside, as in
    // "C:\Game\..". "1:" is no drive at all, while "Q:" is well formed but unknown here.
    struct Case {
        const char* windows;
        DriveRefusal why;
    } cases[] = {
        {"C:\\Program Files\\..\\..\\..\\etc\\passwd", DriveRefusal::ParentStep},
        {"C:\\Game\\..", DriveRefusal::ParentStep},
        {"/etc/passwd", DriveRefusal::LinuxPath},
        {"/", DriveRefusal::LinuxPath},
        {"\\Game", DriveRefusal::NoDrive},
        {"Game\\game.exe", DriveRefusal::NoDrive},
        {"\\\\server\\share\\x", DriveRefusal::NoDrive},
        {"", DriveRefusal::NoDrive},
        {"1:\\x", DriveRefusal::NoDrive},
        {"Q:\\Game", DriveRefusal::UnknownDrive},
        {"C:\\<windows>", DriveRefusal::BadName},
        {"C:\\Game\\a:b", DriveRefusal::BadName},
        {"C:\\Game\\what?", DriveRefusal::BadName},
        {"C:\\Outside\\passwd", DriveRefusal::LeavesRoot},
    };
    for (const Case& c : cases) {
        const HostPath host = MapDrivePath(c.windows);
        EXPECT_EQ(host.refusal, c.why) << c.windows << ": " << DriveRefusalName(host.refusal);
        // A refusal comes with an empty host path, so no half-mapped path reaches a caller.
        EXPECT_EQ(host.path, "") << c.windows;
    }
}

TEST(Locale, LanguageNamesFromTheProcessLocale)
{
    // LC_ALL wins over LANG. The country selects the abbreviation, so fr_BE gives FRB where plain
    // fr gives FRA, and the codeset and the @ part are ignored. For the unknown xx_YY the
    // abbreviation falls back to ENU, but the language stays "xx".
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* name;
        const char* language;
    } cases[] = {
        {nullptr, "fr_FR.UTF-8", "FRA", "fr"},
        {nullptr, "fr_BE.UTF-8", "FRB", "fr"},
        {nullptr, "fr_CA", "FRC", "fr"},
        {nullptr, "fr", "FRA", "fr"},
        {"fr_FR@euro", "en_US.UTF-8", "FRA", "fr"},
        {"en_GB.UTF-8", "fr_FR.UTF-8", "ENG", "en"},
        {nullptr, "de_DE.UTF-8", "DEU", "de"},
        {nullptr, "pt_BR.UTF-8", "PTB", "pt"},
        {nullptr, "it_IT", "ITA", "it"},
        {nullptr, "C.UTF-8", "ENU", "en"},
        {nullptr, "POSIX", "ENU", "en"},
        {nullptr, nullptr, "ENU", "en"},
        {nullptr, "xx_YY", "ENU", "xx"},
    };
    // LC_MESSAGES ranks between LC_ALL and LANG in POSIX, so a value from the test machine could
    // hide the LANG cases.
    ScopedVariable messages("LC_MESSAGES", std::nullopt);
    for (const Case& c : cases) {
        ScopedVariable all("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
        ScopedVariable lang("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
        char buffer[8] = {};
        // The count includes the terminating null: three letters give 4.
        EXPECT_EQ(GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, 8), 4);
        EXPECT_STREQ(buffer, c.name) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
        EXPECT_EQ(SystemLanguage(), c.language) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(Locale, OtherRequestsAndSmallBuffersGiveNothing)
{
    // Three bytes are one too few for the letters and their null. The call returns 0 and leaves
    // the buffer alone, while size 0 below asks for the length and gets 4.
    char buffer[3] = {'x', 'x', 'x'};
    EXPECT_EQ(GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, 3), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SABBREVLANGNAME, nullptr, 0), 4);
    EXPECT_EQ(GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, 0x0002, buffer, 3), 0);
}

TEST(Registry, AFreshMachineHasItsShellFolders)
{
    TemporaryDriveRoot root;
    TRegistry registry;
    registry.RootKey = HKEY_CURRENT_USER;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kShellFoldersKey));
    EXPECT_EQ(registry.ReadString("Programs"), "C:\\Windows\\Start Menu\\Programs");
    // Value names are found in any case, and a missing value reads as an empty string instead of
    // throwing.
    EXPECT_EQ(registry.ReadString("nethood"), "C:\\Windows\\NetHood");
    EXPECT_EQ(registry.ReadString("Nothing"), "");
    registry.RootKey = HKEY_LOCAL_MACHINE;
    // Keys are found in any case too, with or without a backslash at either end.
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\software\\microsoft\\windows\\currentversion\\"));
    EXPECT_EQ(registry.ReadString("ProgramFilesDir"), "C:\\Program Files");
    EXPECT_EQ(registry.ReadString("CommonFilesDir"), "C:\\Program Files\\Common Files");
    // The user's CurrentVersion key is there above Shell Folders, without the machine's values.
    registry.RootKey = HKEY_CURRENT_USER;
    EXPECT_TRUE(registry.OpenKeyReadOnly(kCurrentVersionKey));
    EXPECT_FALSE(registry.ValueExists("ProgramFilesDir"));
    // A key must match by whole names: "Current" is merely the start of CurrentVersion.
    EXPECT_FALSE(registry.OpenKeyReadOnly("Software\\Microsoft\\Windows\\Current"));
}

TEST(Registry, HiveFileIsReadAsItStands)
{
    TemporaryDriveRoot root;
    // Backslashes and quotes are escaped in the file. The accented letters are single bytes, \xe9
    // and \xe8, and are read back below as UTF-8. The last line lacks its closing quote.
    root.WriteFile("registry.reg",
                   "REGEDIT4\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Tavelin]\r\n"
                   "\"Path\"=\"C:\\\\Jeux\\\\Tavelin\"\r\n"
                   "\"Quote\"=\"say \\\"hi\\\"\"\r\n"
                   "@=\"default\"\r\n"
                   "\"Count\"=dword:00000003\r\n"
                   "\"Caf\xe9\"=\"cr\xe8me\"\r\n"
                   "\"Broken\"=\"no end\r\n");
    TRegistry registry;
    // RootKey is not set here, so a new accessor starts at HKEY_CURRENT_USER.
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Tavelin"));
    EXPECT_EQ(registry.ReadString("Path"), "C:\\Jeux\\Tavelin");
    EXPECT_EQ(registry.ReadString("Quote"), "say \"hi\"");
    EXPECT_EQ(registry.ReadString(""), "default");
    EXPECT_EQ(registry.ReadString("Café"), "crème");
    // A malformed line loses its own value without spoiling the rest of the key.
    EXPECT_FALSE(registry.ValueExists("Broken"));
    EXPECT_TRUE(registry.ValueExists("Count"));
    // The value exists but is a number, and reading it as a string throws instead of converting
    // it.
    EXPECT_THROW(registry.ReadString("Count"), ERegistryException);
    EXPECT_FALSE(registry.OpenKeyReadOnly(kShellFoldersKey));   // a hive of its own: no defaults
}

TEST(Registry, ValuesAndKeysWithTheirSubkeysAreDeletedThroughTheHiveFile)
{
    TemporaryDriveRoot root;
    // Tavelin has two levels of subkeys, TavelinX shares its beginning without being below it, and
    // Other has to survive.
    root.WriteFile("registry.reg",
                   "REGEDIT4\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Tavelin]\r\n\"A\"=\"1\"\r\n\"B\"=\"2\"\r\n@=\"default\"\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Tavelin\\Options]\r\n\"C\"=\"3\"\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Tavelin\\Options\\Deep]\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\TavelinX]\r\n\"D\"=\"4\"\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"E\"=\"5\"\r\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Tavelin"));
    // The name matches in any case, so "a" removes "A" and the second call finds nothing left to
    // delete.
    EXPECT_TRUE(registry.DeleteValue("a"));
    EXPECT_FALSE(registry.DeleteValue("A"));
    EXPECT_TRUE(registry.DeleteValue(""));
    {
        // A second accessor is used so that the check does not rest on what the first one holds in
        // memory.
        TRegistry reread;
        ASSERT_TRUE(reread.OpenKeyReadOnly("Software\\Tavelin"));
        EXPECT_FALSE(reread.ValueExists("A"));
        EXPECT_FALSE(reread.ValueExists(""));
        EXPECT_EQ(reread.ReadString("B"), "2");
    }

    // Removing a key takes its subkeys and closes it when it was open, but no key whose name
    // merely begins the same, and leaves another open key usable.
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Tavelin\\Options"));
    EXPECT_TRUE(registry.DeleteKey("SOFTWARE\\tavelin\\"));
    // The open key was a subkey of the deleted one, so there is nothing left to write to.
    EXPECT_THROW(registry.WriteString("C", "again"), ERegistryException);
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Other"));
    EXPECT_TRUE(registry.DeleteKey("Software\\TavelinX"));
    // TavelinX was deleted while Other was open, and this write still lands in Other.
    registry.WriteString("F", "6");
    {
        TRegistry reread;
        for (const char* gone : {"Software\\Tavelin", "Software\\Tavelin\\Options", "Software\\Tavelin\\Options\\Deep",
                                 "Software\\TavelinX"})
            EXPECT_FALSE(reread.KeyExists(gone)) << gone;
        ASSERT_TRUE(reread.OpenKeyReadOnly("Software\\Other"));
        EXPECT_EQ(reread.ReadString("F"), "6");
    }

    // A path that names no key below the root removes nothing.
    for (const char* refused : {"", "\\", "Software\\\\Other", "Software\\Nothing"})
        EXPECT_FALSE(registry.DeleteKey(refused)) << refused;
    // One of the refused paths is this key with a doubled separator. It is not tidied into a valid
    // path, so the key is still there.
    EXPECT_TRUE(registry.KeyExists("Software\\Other"));

    // A hive that cannot be rewritten keeps the key, in the file and in the accessor.
    std::filesystem::remove(RegistryHivePath());
    // A folder in the place of the hive file makes the rewrite fail whatever rights the test runs
    // with.
    std::filesystem::create_directories(RegistryHivePath());
    EXPECT_THROW(registry.DeleteKey("Software\\Other"), ERegistryException);
    EXPECT_TRUE(registry.KeyExists("Software\\Other"));
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Other"));
    // Deleting a value follows the same rule as deleting a key: when the hive cannot be written it
    // throws, and the value stays.
    EXPECT_THROW(registry.DeleteValue("E"), ERegistryException);
    EXPECT_TRUE(registry.ValueExists("E"));
}

} // namespace
