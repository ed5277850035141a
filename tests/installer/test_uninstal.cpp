// The uninstaller on logs written for the case: the shared-library counts and the registry
// lines it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>

#include "installer/wyUtils.h"
#include "platform/system/drives.h"
#include "platform/system/registry.h"
#include "support_install.h"

namespace fs = std::filesystem;

namespace {

const std::string kFolder = "C:\\Program Files\\Partage";
const std::string kShared = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Each test gets its own temporary drive root. Host maps a Windows path into it and the
// uninstaller gets the same root through --root, so the test and the child process see the same
// files and registry.
class Uninstaller : public testing::Test {
protected:
    std::string Host(const std::string& WindowsPath) const { return MapDrivePath(WindowsPath).path; }

    // The uninstaller and its log in kFolder; runs it and gives its exit status.
    int Run(const std::vector<std::string>& LogLines)
    {
        const fs::path folder = Host(kFolder);
        fs::create_directories(folder);
        // copy_file without overwrite_existing throws if the target is there, so a second Run in
        // one test needs the first copy gone.
        fs::copy_file(fs::path(TAVELIN_TOOLS_DIR) / "uninstal", folder / "uninstal.exe");
        std::string log;
        for (const std::string& line : LogLines)
            log += line + "\r\n";
        WriteText(folder / "uninstal.dat", log);
        // The single quotes keep the space in "Program Files" from splitting the path in the
        // shell.
        const std::string command = "QT_QPA_PLATFORM=offscreen '" + (folder / "uninstal.exe").string() +
                                    "' --yes --root '" + Root.path() + "' > /dev/null 2>&1";
        // std::system gives a wait status, not the exit code. The -1 lies outside 0 to 255, so it
        // can't pass for a result of the uninstaller.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void SetCount(const std::string& File, std::int32_t Count)
    {
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        // A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_TRUE(reg.OpenKey(kShared, false));
        reg.WriteInteger(File, Count);
    }
    // The count of File, or -1 when it has none.
    std::int32_t Count(const std::string& File) const
    {
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        // ReadInteger is reached only once the key is open and the value is known to exist.
        return reg.OpenKeyReadOnly(kShared) && reg.ValueExists(File) ? reg.ReadInteger(File) : -1;
    }

    TemporaryDriveRoot Root;
};

TEST_F(Uninstaller, ASharedFileGoesOnlyWhenNoOtherProgramCountsIt)
{
    const std::string twice = kFolder + "\\twice.dll", once = kFolder + "\\once.dll",
                      uncounted = kFolder + "\\uncounted.dll";
    for (const std::string& file : {twice, once, uncounted})
        WriteText(Host(file), "library");
    // twice goes from 2 to 1 and stays; once goes from 1 to 0, which takes away both its count and
    // its file.
    SetCount(twice, 2);
    SetCount(once, 1);
    EXPECT_EQ(Run({"[Application]", "Name=Partage", "", "[Files]", "0=" + twice, "1=" + once, "2=" + uncounted, "",
                   "[Folders]", "0=" + kFolder + "\\", "", "[Reg_SharedDLLs]", twice + "=1", once + "=0",
                   uncounted + "=0"}),
              1);   // the count that is missing is noted
    EXPECT_EQ(Count(twice), 1);
    EXPECT_TRUE(fs::exists(Host(twice)));
    EXPECT_EQ(Count(once), -1);
    EXPECT_FALSE(fs::exists(Host(once)));
    // Nobody's count was left to lower: whoever else uses it is unknown, so it stays.
    EXPECT_TRUE(fs::exists(Host(uncounted)));
}

TEST_F(Uninstaller, ARegistryLineThatNamesNoKeyBelowARootIsRefusedAndTheRestGoesOn)
{
    {
        TRegistry reg;
        reg.RootKey = HKEY_CURRENT_USER;
        for (const char* key : {"Software\\Gone\\Below", "Software\\Kept"}) {
            ASSERT_TRUE(reg.OpenKey(key, true));
            reg.WriteString("Own", "1");
            reg.WriteString("Added", "2");
        }
    }
    const std::string kept = "HKEY_CURRENT_USER\\Software\\Kept";
    // Good lines are 4 in the first section and 1 in the second. The others name a bare root, an
    // unknown root, a root in lower case, nothing at all, or a value with no key between it and
    // the root; the library path climbs with "..".
    EXPECT_EQ(Run({"[Reg_CreateKey]", "0=HKEY_CURRENT_USER", "1=HKEY_CURRENT_USER\\", "2=HKEY_NOWHERE\\Software\\Kept",
                   "3=hkey_current_user\\Software\\Kept", "4=HKEY_CURRENT_USER\\Software\\Gone", "5=",
                   "", "[Reg_CreateValue]", "0=HKEY_CURRENT_USER\\Own", "1=" + kept + "\\Added",
                   "2=HKEY_CURRENT_USER\\\\Own", "", "[Reg_SharedDLLs]", "C:\\..\\outside.dll=0"}),
              1);
    TRegistry reg;
    reg.RootKey = HKEY_CURRENT_USER;
    EXPECT_FALSE(reg.KeyExists("Software\\Gone"));
    EXPECT_TRUE(reg.KeyExists(kShellFoldersKey));
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Kept"));
    EXPECT_TRUE(reg.ValueExists("Own"));
    EXPECT_FALSE(reg.ValueExists("Added"));
}

} // namespace
