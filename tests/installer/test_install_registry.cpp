// The registry step on the text hive under a temporary root: the application key, App Paths,
// the association, the shared counts, the uninstall entry, the script's [Registry] lines and
// their log lines; DllRegisterServer of libraries this test builds.
#include "support_install.h"

#include "platform/forms/classes.h"
#include "platform/system/registry.h"
#include "platform/system/script.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kExe = "C:\\Program Files\\Game\\game.exe";

// Gives a marker text in place of a failure, so that a comparison shows whether the key or the
// value is absent. Opening read-only keeps the check from creating the key it looks for. An empty
// name reads the key's default value.
std::string Read(HKEY root, const std::string& key, const std::string& name)
{
    TRegistry reg;
    reg.RootKey = root;
    if (!reg.OpenKeyReadOnly(key))
        return "<no key>";
    if (!reg.ValueExists(name))
        return "<no value>";
    return reg.ReadString(name);
}

// A failed open is reported by EXPECT, which does not stop the test, since a helper that returns a
// value cannot use ASSERT.
std::int32_t Count(const std::string& file)
{
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    EXPECT_TRUE(reg.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs"));
    return reg.ReadInteger(file);
}

class InstallRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        // The main program is found by its place in this list, so AppExeIndex 0 below must name
        // this entry.
        Form().FileList->Add(kExe, std::make_unique<TInstallObj>());
        Form().AppExeIndex = 0;
        WriteText(Run.Host(kExe), "program");
    }
    TForm1& Form() { return Run.Form; }
    // Saves first, because the lines are read back from the file on disk and not from the form.
    std::vector<std::string> Log(const std::string& section)
    {
        Form().UninstFile->Save();
        return Run.SectionLines(Form().DestDir + "\\uninstal.dat", section);
    }
    TestInstallation Run;
};

TEST_F(InstallRegistry, EveryKeyAndValueOfARunIsWrittenAndLogged)
{
    // R0 ends in a backslash and has no data, so it makes a key. R1 is cut at its first semicolon,
    // which leaves "x" in the data. R4 has a backslash just before the semicolon and so sets the
    // default value. R5 shows that root names must be in capitals; R6 and R7 name no root and are
    // passed over.
    Run.WriteScript({
        "[Registry]",
        "R0=HKEY_CURRENT_USER\\Software\\Corvane\\Options\\",
        "R1=HKEY_CURRENT_USER\\Software\\Corvane\\Réglages\\Dossier;<\\>\\<Application>\\Parties;x",
        "R2=HKEY_CURRENT_USER\\Software\\Existing\\New;fresh",
        "R3=HKEY_CURRENT_USER\\Software\\Existing\\Old;replaced",
        "R4=HKEY_LOCAL_MACHINE\\Software\\Corvane\\;default data",
        "R5=hkey_current_user\\Software\\Lower\\Case;skipped",
        "R6=no root here\\x;y",
        "R7=",
        "R8=HKEY_CURRENT_USER\\Software\\Existing",
    });
    Run.KeepUninstallLog();
    WriteText(Run.Host(Form().DestDir + "\\uninstal.exe"), "uninstaller");
    // A machine that has a shared count already and a key of its own.
    {
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        // Opened without leave to create: the key has to be on the machine already.
        ASSERT_TRUE(reg.OpenKey("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false));
        // A count of 3 has to become 4, and the log has to keep the 3.
        reg.WriteInteger("C:\\Program Files\\Game\\three.dll", 3);
        reg.RootKey = HKEY_CURRENT_USER;
        ASSERT_TRUE(reg.OpenKey("Software\\Existing", true));
        reg.WriteString("Old", "before");
    }
    // Three levels are made under both roots, but the log names just the first, Software\Corvane.
    Form().RegAppKey = "Corvane\\Tavelin\\3";
    Form().RegAppKeyLocal = Form().RegAppKeyUser = Form().RegAppKeyDelete = true;
    Form().RegAppPath = "<\\>\\<Application>\\bin";
    // Given without its dot, which the run adds; the next test gives ".my.ext" with one, and it is
    // not doubled.
    Form().RegAssociatedExt = "dam";
    Form().RegisterList->Add("C:\\Program Files\\Game\\new.dll");
    Form().RegisterList->Add("C:\\Program Files\\Game\\three.dll");
    std::vector<int> pauses;
    // Records the length of each pause instead of waiting.
    Progress.Pause = [&](int ms) { pauses.push_back(ms); };

    EXPECT_TRUE(Form().UpdateRegistry());

    EXPECT_EQ(Run.Labels, std::vector<std::string>{"Updating registry"});
    EXPECT_EQ(pauses, (std::vector<int>{300, 300}));
    TRegistry reg;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        reg.RootKey = root;
        EXPECT_TRUE(reg.KeyExists("SOFTWARE\\Corvane\\Tavelin\\3")) << root;
    }
    const std::string appPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\game.exe";
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, appPaths, ""), kExe);
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, appPaths, "Path"), "C:\\Program Files\\Game\\bin");
    // The association is a chain: the extension names a class, and the class holds the document
    // type, the icon and the command. The type is "Fichier Tavelin" here because RegDocType is not
    // set.
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, ".dam", ""), "Tavelin");
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "Tavelin", ""), "Fichier Tavelin");
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "Tavelin\\DefaultIcon", ""), std::string(kExe) + ",0");
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "Tavelin\\Shell\\Open\\Command", ""), std::string(kExe) + " %1");
    EXPECT_EQ(Count("C:\\Program Files\\Game\\new.dll"), 1);
    EXPECT_EQ(Count("C:\\Program Files\\Game\\three.dll"), 4);
    const std::string uninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tavelin";
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, uninstallKey, "DisplayName"), "Tavelin");
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, uninstallKey, "UninstallString"), "C:\\Program Files\\Game\\uninstal.exe");
    reg.RootKey = HKEY_CURRENT_USER;
    EXPECT_TRUE(reg.KeyExists("Software\\Corvane\\Options"));
    EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Corvane\\Réglages", "Dossier"), "C:\\Program Files\\Game\\Parties;x");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Existing", "New"), "fresh");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Existing", "Old"), "replaced");
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "Software\\Corvane", ""), "default data");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Lower", "Case"), "<no key>");

    // Keys of the script are logged under their line number, those of the form's own settings
    // under a name. R1 appears here and not among the values, because its key was new.
    EXPECT_EQ(Log("Reg_CreateKey"),
              (std::vector<std::string>{
                  "RegAppKeyLocal=HKEY_LOCAL_MACHINE\\Software\\Corvane",
                  "RegAppKeyUser=HKEY_CURRENT_USER\\Software\\Corvane",
                  "RegAppPath=HKEY_LOCAL_MACHINE\\" + appPaths,
                  "AssociatedExt=HKEY_CLASSES_ROOT\\.dam",
                  "AppID=HKEY_CLASSES_ROOT\\Tavelin",
                  "0=HKEY_CURRENT_USER\\Software\\Corvane\\Options",
                  "1=HKEY_CURRENT_USER\\Software\\Corvane\\Réglages",
                  "8=HKEY_CURRENT_USER\\Software\\Existing",
              }));
    // Values are logged when they are new in a key that was there before. R3 replaced an existing
    // value, so it is absent. R4 found its key made by the application key step, and the closing
    // backslash stands for the default value.
    EXPECT_EQ(Log("Reg_CreateValue"),
              (std::vector<std::string>{"2=HKEY_CURRENT_USER\\Software\\Existing\\New",
                                        "4=HKEY_LOCAL_MACHINE\\Software\\Corvane\\"}));
    // What is logged is the count before the run: 0 for a library that had none.
    EXPECT_EQ(Log("Reg_SharedDLLs"),
              (std::vector<std::string>{"C:\\Program Files\\Game\\new.dll=0",
                                        "C:\\Program Files\\Game\\three.dll=3"}));

    // The hive is readable text.
    const std::string hive = FileText(RegistryHivePath());
    // Searching backwards from position 0 can match there alone, so this tests how the text
    // begins.
    EXPECT_EQ(hive.rfind("REGEDIT4\r\n", 0), 0u);
    EXPECT_NE(hive.find("[HKEY_CLASSES_ROOT\\Tavelin\\Shell\\Open\\Command]\r\n@=\"C:\\\\Program Files\\\\Game\\\\game.exe %1\"\r\n"),
              std::string::npos) << hive;
    EXPECT_NE(hive.find("\"C:\\\\Program Files\\\\Game\\\\three.dll\"=dword:00000004\r\n"), std::string::npos);
}

TEST_F(InstallRegistry, WithoutUninstallNothingIsLoggedOrCounted)
{
    Run.WriteScript({"[Registry]", "R0=HKEY_CURRENT_USER\\Software\\Corvane\\Mode;1"});
    // The uninstaller is on disk, yet no Uninstall entry is expected below: its presence is not
    // enough without the log.
    WriteText(Run.Host(Form().DestDir + "\\uninstal.exe"), "uninstaller");
    Form().RegAppKey = "Corvane";
    Form().RegAppKeyLocal = true;
    // Asks for the App Paths entry without giving a folder, so the key gets its default value but
    // no "Path".
    Form().RegDefAppPath = true;
    Form().RegAssociatedExt = ".my.ext";
    Form().RegDocType = "Partie de dames";
    Progress.Pause = nullptr;
    EXPECT_TRUE(Form().UpdateRegistry());
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    EXPECT_TRUE(reg.KeyExists("SOFTWARE\\Corvane"));
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\game.exe", ""), kExe);
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\game.exe", "Path"), "<no value>");
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, ".my.ext", ""), "Tavelin");
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "Tavelin", ""), "Partie de dames");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Corvane", "Mode"), "1");
    EXPECT_FALSE(reg.KeyExists("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tavelin"));

    // No main file: no App Paths entry and no association.
    TestInstallation other;
    other.WriteScript({});
    // -1 stands for no main file. Both settings that need one are made all the same, to show that
    // they are passed over without an error. The first run used another extension, so ".dam" can't
    // come from there.
    other.Form.AppExeIndex = -1;
    other.Form.RegDefAppPath = true;
    other.Form.RegAssociatedExt = "dam";
    Progress.Pause = nullptr;
    EXPECT_TRUE(other.Form.UpdateRegistry());
    reg.RootKey = HKEY_CLASSES_ROOT;
    TRegistry fresh;
    fresh.RootKey = HKEY_CLASSES_ROOT;
    EXPECT_FALSE(fresh.KeyExists(".dam"));
}

TEST_F(InstallRegistry, ErrorsOfTheAccessorReachTheRun)
{
    Run.WriteScript({});
    Progress.Pause = nullptr;
    // The list has one entry, so 3 is out of range. Unlike -1 this is an error, and it has to
    // leave UpdateRegistry as an exception.
    Form().AppExeIndex = 3;
    Form().RegDefAppPath = true;
    EXPECT_THROW(Form().UpdateRegistry(), EStringListError);

    // A hive that cannot be rewritten: the value is refused and the file is left alone.
    Form().AppExeIndex = 0;
    // A folder in the place of the hive file makes writing it impossible, whatever rights the test
    // runs with.
    fs::create_directories(RegistryHivePath());
    EXPECT_THROW(Form().UpdateRegistry(), ERegistryException);
    EXPECT_TRUE(fs::is_directory(RegistryHivePath()));
    // Removing works only on an empty folder, so this would also fail if something had been left
    // inside.
    fs::remove(RegistryHivePath());

    // A hive written by hand, with a text where the shared count should be a number.
    WriteText(RegistryHivePath(), "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs]\r\n"
                                  "\"C:\\\\Program Files\\\\Game\\\\x.dll\"=\"not a count\"\r\n");
    // Turned off so that the run has no App Paths entry to write and the bad count is what it
    // meets.
    Form().RegDefAppPath = false;
    Form().RegisterList->Add("C:\\Program Files\\Game\\x.dll");
    EXPECT_THROW(Form().UpdateRegistry(), ERegistryException);
}

TEST(RegistryHive, TextsKeepTheirQuotesBackslashesAndStayOnOneLine)
{
    TemporaryDriveRoot root;
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Test", true));
        // The data holds a line break and then what looks like a key header. Written as it stands,
        // it would open a key of its own when the hive is read again; the two characters of the
        // break come back as two blanks.
        reg.WriteString("say \"hi\"", "C:\\a\\\"b\"\r\n[HKEY_USERS\\Forged]");
        reg.WriteInteger("count", -2);
    }
    TRegistry reg;
    // Another accessor, and the key in other letter case: what is read has gone through the hive,
    // and key names are compared without regard to case.
    ASSERT_TRUE(reg.OpenKeyReadOnly("software\\TEST"));
    EXPECT_EQ(reg.ReadString("say \"hi\""), "C:\\a\\\"b\"  [HKEY_USERS\\Forged]");
    EXPECT_EQ(reg.ReadInteger("count"), -2);
    EXPECT_THROW(reg.ReadInteger("say \"hi\""), ERegistryException);
    reg.RootKey = HKEY_USERS;
    EXPECT_FALSE(reg.KeyExists("Forged"));
    // An empty part between two backslashes is refused even with leave to create.
    EXPECT_FALSE(reg.OpenKey("a\\\\b", true));
}

// Shared libraries built for the test: one that registers, one that fails, one without the
// entry point; and a file that is no library at all.
class ActiveX : public InstallRegistry {
protected:
    // Needs a C compiler named cc when the test runs. A failed ASSERT leaves this method but not
    // the test that called it.
    void Build(const std::string& name, const std::string& source)
    {
        const fs::path c = Run.Media / (name + ".c");
        WriteText(c, source);
        const std::string command = "cc -shared -fPIC -o '" + Run.Host(Dll(name)) + "' '" + c.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static std::string Dll(const std::string& name) { return "C:\\Program Files\\Game\\" + name + ".dll"; }
};

TEST_F(ActiveX, DllRegisterServerIsCalledOnceAndOnlySuccessIsLogged)
{
    fs::create_directories(Run.Host("C:\\Program Files\\Game"));
    Build("ok", "int calls = 0;\nint DllRegisterServer(void) { ++calls; return 0; }\n");
    Build("fails", "int DllRegisterServer(void) { return 1; }\n");
    Build("none", "int DllUnregisterServer(void) { return 0; }\n");
    WriteText(Run.Host(Dll("text")), "not a library");
    // Holding the library open keeps it loaded when the form closes its own handle. The counter
    // then keeps its value, and the pointer to it stays good until dlclose.
    void* held = ::dlopen(Run.Host(Dll("ok")).c_str(), RTLD_NOW);
    ASSERT_NE(held, nullptr);
    const int* calls = static_cast<const int*>(::dlsym(held, "calls"));
    ASSERT_NE(calls, nullptr);

    Run.WriteScript({});
    Run.KeepUninstallLog();
    // The failing libraries stand before "ok", which shows that one failure does not stop the
    // rest. "ok" is the fourth entry, hence the 3 in its log line.
    for (const char* name : {"fails", "none", "text", "ok", "missing"})
        Form().RegisterList->Add(Dll(name));
    Form().RegisterList->Add("");
    std::vector<int> pauses;
    Progress.Pause = [&](int ms) { pauses.push_back(ms); };
    Form().RegisterActiveX();

    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(Log("ActiveX"), std::vector<std::string>{"3=" + Dll("ok")});
    EXPECT_EQ(Run.Labels, std::vector<std::string>{"Reigistering ActiveX"});
    // One pause for the whole list, not one for each library.
    EXPECT_EQ(pauses, std::vector<int>{300});
    // Called directly this time: the counter goes from 1 to 2, which proves that it belongs to the
    // copy being called.
    EXPECT_TRUE(RegisterServer(Dll("ok")));
    EXPECT_EQ(*calls, 2);
    EXPECT_FALSE(RegisterServer(Dll("fails")));
    ::dlclose(held);

    // Nothing to register: nothing shown.
    Run.Labels.clear();
    Form().RegisterList->Clear();
    Form().RegisterActiveX();
    EXPECT_TRUE(Run.Labels.empty());
}

} // namespace
