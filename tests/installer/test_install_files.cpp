// The program files of an installation: the file list's decisions, the disk-space check, the
// copying from split volumes with the next-disk prompt, the uninstall log's file and folder
// lines and the restart renames of files in use.
#include "support_install.h"
#include "support_deflate.h"

#include "installer/VQZip.h"
#include "installer/wyUtils.h"
#include "platform/forms/classes.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"
#include "platform/system/script.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <ctime>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace {

// The copied files are read back as strings, so the sample bytes are turned into one here and can
// be compared directly.
std::string Sample(const std::string& kind, std::size_t size, unsigned seed)
{
    const Bytes bytes = SampleData(kind, size, seed);
    return std::string(bytes.begin(), bytes.end());
}

// The header takes index 0, so values[i] ends up at index i + 1 under the key "F" and its number.
// Tests that insert extra lines count on this layout.
std::vector<std::string> FilesSection(const std::vector<std::string>& values)
{
    std::vector<std::string> lines = {"[Files]"};
    for (std::size_t i = 0; i < values.size(); ++i)
        lines.push_back("F" + std::to_string(i) + "=" + values[i]);
    return lines;
}

// Gives a file a last-write time a day from the archive's date (20 May 2001 12:30).
void SetWriteTime(const std::string& path, int dayOffset)
{
    std::tm when {};
    // tm_year counts from 1900 and tm_mon from 0, so 101 and 4 stand for May 2001.
    when.tm_year = 101;
    when.tm_mon = 4;
    when.tm_mday = 20 + dayOffset;
    when.tm_hour = 12;
    when.tm_min = 30;
    // Lets mktime work out whether summer time applies. A fixed 0 could move the file an hour away
    // from the archive's date where it does, and the "same date" case would no longer be the same.
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    struct utimbuf times = {t, t};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

// The list is built once per process, so the archive is made from the very strings the tests later
// compare with. Folders in the source names don't carry over: data\large.bin lands directly in the
// application folder, and only readme.txt names a destination of its own. help.hlp is the one file
// flagged for registration.
const std::vector<PayloadFile>& Payload()
{
    static const std::vector<PayloadFile> files = {
        {"game.exe", Sample("mixed", 180000, 1)},
        {"data\\large.bin", Sample("random", 200000, 2), false},
        {"empty.txt", ""},
        {"bin\\help.hlp", Sample("text", 40000, 3), true, true},
        {"Sub\\readme.txt", Sample("text", 3000, 4), true, false, "<\\>\\<Application>\\Docs"},
    };
    return files;
}

// SetUp leaves the archive as payload.zip in the media folder and keeps one [Files] value per
// payload file, in the same order. A test first splits or renames the archive, then writes the
// script, starts the uninstall log if it needs one, and only then builds the list and copies.
class InstallFiles : public testing::Test {
protected:
    void SetUp() override
    {
        Values = Run.MakeArchive(Payload());
        ASSERT_EQ(Values.size(), Payload().size());
    }
    // Runs the steps in the order they depend on each other: the list, the space check, the copy.
    // A failed space check ends only this helper, before anything is copied; the calling test goes
    // on and reports the missing files too.
    void BuildAndCopy(bool expected = true)
    {
        Run.Form.BuildFileList();
        ASSERT_TRUE(Run.Form.CheckDiskSpace());
        EXPECT_EQ(Run.Form.CopyFiles(), expected);
    }
    std::string Target(const std::string& name) const { return "C:\\Program Files\\Game\\" + name; }

    TestInstallation Run;
    std::vector<std::string> Values;
};

TEST_F(InstallFiles, FromSplitVolumesEveryFileLandsByteForByteAndIsLogged)
{
    // The 200000 random bytes hardly compress and alone reach over about seven volumes of 30000
    // bytes, so the copying has to change volumes in the middle of a file.
    ASSERT_GE(Run.SplitIntoVolumes(30000), 8);
    std::vector<std::string> script = FilesSection(Values);
    // Index 2 lies between the first and the second file. If the broken line took a place in the
    // list, every later index would be one off against Payload().
    script.insert(script.begin() + 2, "Broken=no double semicolon here");
    Run.WriteScript(script);
    Run.KeepUninstallLog();
    BuildAndCopy();

    ASSERT_EQ(Run.Form.FileList->Count(), 5);
    EXPECT_EQ(Run.Form.FileList->Strings(1), Target("large.bin"));   // the line without ";;" is out
    EXPECT_EQ(Run.Form.FileList->Strings(4), Target("Docs\\readme.txt"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Run.ReadHost(Run.Form.FileList->Strings(i)), Payload()[static_cast<std::size_t>(i)].Data)
            << Run.Form.FileList->Strings(i);
    EXPECT_TRUE(ScriptDialogues::Shown().empty());
    EXPECT_EQ(Run.Labels.front(), Target("game.exe"));
    ASSERT_FALSE(Run.Positions.empty());
    EXPECT_EQ(Run.Positions.back(), 100);

    // The log's lines are held in memory until they are saved, and SectionLines reads the file on
    // disk.
    Run.Form.UninstFile->Save();
    const std::string log = Run.Form.DestDir + "\\uninstal.dat";
    EXPECT_EQ(Run.SectionLines(log, "Files"),
              (std::vector<std::string>{"0=" + Target("game.exe"), "1=" + Target("large.bin"),
                                        "2=" + Target("empty.txt"), "3=" + Target("help.hlp"),
                                        "4=" + Target("Docs\\readme.txt")}));
    // A folder is logged once, with its trailing backslash, however many files go into it: four of
    // the five share the first line.
    EXPECT_EQ(Run.SectionLines(log, "Folders"),
              (std::vector<std::string>{"0=" + Target(""), "1=" + Target("Docs\\")}));
    EXPECT_EQ(Run.Form.RegisterList->Lines(), std::vector<std::string>{Target("help.hlp")});
    EXPECT_FALSE(Run.Form.RenamesPending);
}

TEST_F(InstallFiles, ExistingTargetsAreReplacedKeptOrWrittenBeside)
{
    // Under this name the whole archive serves as the first and only volume.
    fs::rename(Run.Media / "payload.zip", Run.Media / "disk.d01");
    // The fifth file goes nowhere: its destination folder is empty.
    std::vector<std::string> values = Values;
    // Cuts the folder out of "Sub\readme.txt;;<\>\<Application>\Docs;3000;..." and keeps the
    // semicolon after it, so the folder field is empty and the fields behind it don't shift.
    values[4] = "Sub\\readme.txt;;" + values[4].substr(values[4].find(";;") + 2 + std::string("<\\>\\<Application>\\Docs").size());
    Run.WriteScript(FilesSection(values));
    Run.KeepUninstallLog();
    fs::create_directories(Run.Host(Target("")));
    const std::string old = "the old contents";
    struct Existing {
        const char* name;
        int dayOffset;        // of its last write against the script's date
        bool readOnly, held;
        std::uint8_t state;
    };
    const Existing existing[] = {
        {"game.exe", 0, false, false, TInstallObj::Replace},     // same date
        {"large.bin", +1, false, false, TInstallObj::Skip},      // newer
        {"empty.txt", -1, false, true, TInstallObj::InUse},      // held open by another process
        {"help.hlp", -1, true, false, TInstallObj::InUse},       // read-only
    };
    // The order matters: writing the text sets a new write time, so the date comes after it, and
    // the read-only mode comes last because it could block the writing.
    for (const Existing& e : existing) {
        WriteText(Run.Host(Target(e.name)), old);
        SetWriteTime(Run.Host(Target(e.name)), e.dayOffset);
        if (e.readOnly)
            ::chmod(Run.Host(Target(e.name)).c_str(), 0444);
    }
    // The file has to be held before the list is built, since its state is decided from what is in
    // use at that moment. The holder lives to the end of the test, through the copying as well.
    FileHolder holder(Run.Host(Target("empty.txt")));
    ASSERT_TRUE(holder.held());
    // A round starting value makes the corrections visible. large.bin is kept (-200000),
    // readme.txt has no folder (-3000), and two old files of 16 bytes stay beside their new
    // versions (+32), which leaves 797032. The replaced game.exe changes nothing.
    Run.Form.TotalSize = 1000000;

    BuildAndCopy();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Run.Form.FileList->Objects(i).State, existing[i].state) << existing[i].name;
    EXPECT_EQ(Run.Form.FileList->Strings(4), "readme.txt");
    EXPECT_EQ(Run.Form.FileList->Objects(4).State, TInstallObj::Skip);
    // Less the kept and the unplaced files, plus the two files in use that stay till restart.
    EXPECT_EQ(Run.Form.TotalSize, 1000000 - 200000 - 3000 + 2 * static_cast<int>(old.size()));

    EXPECT_EQ(Run.ReadHost(Target("game.exe")), Payload()[0].Data);
    EXPECT_EQ(Run.ReadHost(Target("large.bin")), old);
    EXPECT_EQ(Run.ReadHost(Target("empty.txt")), old);
    EXPECT_EQ(Run.ReadHost(Target("empty.~tx")), "");
    EXPECT_EQ(Run.ReadHost(Target("help.hlp")), old);
    EXPECT_EQ(Run.ReadHost(Target("help.~hl")), Payload()[3].Data);
    // Each line has the final name on the left and the temporary one on the right. The old
    // contents stay under the final name until the restart.
    EXPECT_EQ(Run.SectionLines("C:\\Windows\\WININIT.INI", "Rename"),
              (std::vector<std::string>{Target("empty.txt") + "=" + Target("empty.~tx"),
                                        Target("help.hlp") + "=" + Target("help.~hl")}));
    EXPECT_TRUE(Run.Form.RenamesPending);

    Run.Form.UninstFile->Save();
    // Files waiting for the restart get no log line, nor does the one without a folder, but
    // large.bin, kept because it was newer, does. The numbers follow the logged lines and not the
    // positions in the file list.
    EXPECT_EQ(Run.SectionLines(Run.Form.DestDir + "\\uninstal.dat", "Files"),
              (std::vector<std::string>{"0=" + Target("game.exe"), "1=" + Target("large.bin")}));
    // A file in use and flagged is still registered.
    EXPECT_EQ(Run.Form.RegisterList->Lines(), std::vector<std::string>{Target("help.hlp")});
}

TEST_F(InstallFiles, AFileMappedByAnotherProcessIsInUseUntilItLetsGo)
{
    WriteText(Run.Host("C:\\mapped.dll"), "library");
    {
        // The second argument asks for a mapping. The inner braces end the holder, and with it the
        // use of the file, before the next check.
        FileHolder holder(Run.Host("C:\\mapped.dll"), true);
        ASSERT_TRUE(holder.held());
        EXPECT_TRUE(Run.Form.IsFileInUse("C:\\mapped.dll"));
    }
    EXPECT_FALSE(Run.Form.IsFileInUse("C:\\mapped.dll"));
    // This process's own descriptors do not count.
    const int fd = ::open(Run.Host("C:\\mapped.dll").c_str(), O_RDONLY);
    EXPECT_FALSE(Run.Form.IsFileInUse("C:\\mapped.dll"));
    ::close(fd);
}

// Four renames are asked for and only the first can be done. The second leads through a link to a
// folder outside the drives, the third takes its source from above the drive's root, and the
// source of the fourth doesn't exist. The result is false because not everything was carried out,
// yet the whole [Rename] section is removed, so nothing is tried again at the next start. Other
// sections stay.
TEST(RestartRenames, OnlyMovesOnTheDrivesAndClearsWhatItDid)
{
    TemporaryDriveRoot root;
    // This folder lies next to the drive root and not inside it, so the test has to remove it
    // itself.
    const fs::path outside = fs::path(root.path() + "-outside");
    fs::create_directories(outside);
    const auto host = [](const std::string& path) { return MapDrivePath(path, true).path; };
    WriteText(host("C:\\Game\\new.dll"), "old");
    WriteText(host("C:\\Game\\new.~dl"), "new");
    WriteText(host("C:\\Game\\a.~tx"), "a");
    fs::create_directory_symlink(outside, fs::path(host("C:\\")) / "Link");
    WriteText(host("C:\\Windows\\WININIT.INI"), "[Other]\r\nx=1\r\n\r\n[Rename]\r\n"
                                                "C:\\Game\\new.dll=C:\\Game\\new.~dl\r\n"
                                                "C:\\Link\\victim.txt=C:\\Game\\a.~tx\r\n"
                                                "C:\\Game\\b.txt=C:\\..\\..\\escape\r\n"
                                                "C:\\Game\\gone.dll=C:\\Game\\gone.~dl\r\n");
    EXPECT_FALSE(CarryOutRestartRenames("C:\\Windows"));
    EXPECT_EQ(FileText(host("C:\\Game\\new.dll")), "new");
    EXPECT_FALSE(fs::exists(host("C:\\Game\\new.~dl")));
    EXPECT_FALSE(fs::exists(outside / "victim.txt"));
    // A refused rename leaves its source where it was.
    EXPECT_TRUE(fs::exists(host("C:\\Game\\a.~tx")));
    EXPECT_EQ(FileText(host("C:\\Windows\\WININIT.INI")), "[Other]\r\nx=1\r\n");
    fs::remove_all(outside);
}

// Only a dot in the file name counts: in C:\G.x\README the dot belongs to the folder, so the name
// just gets ".~". With several dots the last one is taken, and letters keep their case. An
// extension of one letter gives "~" and that letter.
TEST(InUseTempName, TheExtensionBecomesTildeAndItsFirstTwoLetters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\G\\Game.dll", "C:\\G\\Game.~dl"}, {"C:\\G\\Help.HLP", "C:\\G\\Help.~HL"},
        {"C:\\G\\a.c", "C:\\G\\a.~c"},         {"C:\\G\\README", "C:\\G\\README.~"},
        {"C:\\G.x\\README", "C:\\G.x\\README.~"}, {"C:\\G\\t.tar.gz", "C:\\G\\t.tar.~gz"},
    };
    for (const auto& [path, temp] : cases)
        EXPECT_EQ(InUseTempName(path), temp);
}

// A missing file counts as 0 bytes, so callers can add up sizes without checking first. A folder
// exists but can't be read as a file, and that raises.
TEST_F(InstallFiles, FileSizeByNameReadsExistingFilesOnly)
{
    WriteText(Run.Host("C:\\size.bin"), std::string(1234, 'x'));
    EXPECT_EQ(FileSizeByName("C:\\size.bin"), 1234);
    EXPECT_EQ(FileSizeByName("C:\\missing.bin"), 0);
    fs::create_directories(Run.Host("C:\\folder"));
    EXPECT_THROW(FileSizeByName("C:\\folder"), EFOpenError);
}

bool TinyDisk(const std::string&, std::uint64_t& bytes)
{
    bytes = 10 * 1024;
    return true;
}

// 5 GiB does not fit in 32 bits. Cut down to them it would be 1 GiB, less than the nearly 2 GiB
// asked for, and the check would wrongly refuse.
bool HugeDisk(const std::string&, std::uint64_t& bytes)
{
    bytes = 5ull << 30;
    return true;
}

TEST_F(InstallFiles, DiskSpaceRefusesWhatTheDriveCannotHold)
{
    Run.WriteScript({});
    struct Case {
        bool (*probe)(const std::string&, std::uint64_t&);
        std::int32_t total;
        const char* dest;
        bool passes;
    };
    // Exactly as much as is free still passes, and so does a total of zero or less. A network path
    // or a drive that doesn't exist is let through without asking for its free space, even with a
    // total far above what the probe would report.
    const Case cases[] = {
        {TinyDisk, 300000, "C:\\Program Files\\Game", false},
        {TinyDisk, 10 * 1024, "c:\\Game", true},
        {TinyDisk, 0, "C:\\Game", true},
        {TinyDisk, -5, "C:\\Game", true},
        {TinyDisk, 300000, "\\\\server\\share\\Game", true},
        {TinyDisk, 300000, "Q:\\Game", true},              // no such drive: not asked
        {HugeDisk, INT32_MAX, "C:\\Game", true},            // more than 4 GiB, read in full
    };
    for (const Case& c : cases) {
        // Forgets the boxes of the row before, so that the count below belongs to this row alone.
        ScriptDialogues::Reset();
        SetFreeSpaceProbe(c.probe);
        Run.Form.TotalSize = c.total;
        Run.Form.DestDir = c.dest;
        EXPECT_EQ(Run.Form.CheckDiskSpace(), c.passes) << c.dest << " " << c.total;
        ASSERT_EQ(ScriptDialogues::Shown().size(), c.passes ? 0u : 1u);
        if (c.passes)
            continue;
        const ShownDialogue& box = ScriptDialogues::Shown()[0];
        // Both numbers are in KiB: 300000 bytes are 292.97 and are shown as 293, and the 10240
        // free ones are 10.
        EXPECT_EQ(box.text, "Espace insuffisant (293 nécessaires, 10 libres)");
        EXPECT_EQ(box.caption, "Warning");
        EXPECT_EQ(box.flags & MB_ICONMASK, unsigned(MB_ICONWARNING));
    }
    // Puts the real query back. The probe is not part of the fixture, so it would otherwise stay
    // in force for the tests that follow.
    SetFreeSpaceProbe(nullptr);

    // The real query: the file system under the drive root.
    std::uint64_t free = 0;
    EXPECT_TRUE(GetDiskFreeBytes('C', free));
    EXPECT_GT(free, 0u);
}

TEST_F(InstallFiles, CancelAtTheNextDiskPromptStopsWithoutAHalfWrittenFile)
{
    // The volume after the one where game.exe ends.
    const std::size_t volumeSize = 30000;
    ASSERT_GE(Run.SplitIntoVolumes(volumeSize), 8);
    TFilesEntry first;
    ASSERT_TRUE(ReadFilesEntry(Values[0], first));
    // The division gives the zero-based volume in which game.exe ends; one more makes it the
    // disk's number, and another one the disk after it. If the data ended at byte 65000, 65000 /
    // 30000 is 2, the file would end on disk 3, and disk 4 would be the one removed.
    const int missing = static_cast<int>((first.Offset + first.HeaderSize + first.CompSize) / volumeSize) + 2;
    char name[24];
    std::snprintf(name, sizeof name, "disk.d%.2d", missing);
    ASSERT_TRUE(fs::remove(Run.Media / name));
    Run.WriteScript(FilesSection(Values));
    Run.KeepUninstallLog();
    // The answer has to be queued before the copying starts, because the prompt comes up inside
    // it.
    ScriptDialogues::PushAnswer(IDCANCEL);
    BuildAndCopy(false);

    ASSERT_EQ(ScriptDialogues::Shown().size(), 1u);   // the prompt only: no CopyError
    const ShownDialogue& prompt = ScriptDialogues::Shown()[0];
    EXPECT_EQ(prompt.text, "Please insert disk #" + std::to_string(missing));
    EXPECT_EQ(prompt.caption, "Next disk");
    EXPECT_EQ(prompt.flags, unsigned(MB_OKCANCEL));
    EXPECT_EQ(Run.ReadHost(Target("game.exe")), Payload()[0].Data);
    // Whatever had been written of the file being copied at the prompt must be gone again. Only
    // the finished game.exe and the log may be left.
    for (const auto& entry : fs::directory_iterator(Run.Host(Target(""))))
        EXPECT_TRUE(entry.path().filename() == "game.exe" || entry.path().filename() == "uninstal.dat")
            << entry.path();
    Run.Form.UninstFile->Save();
    // The log names finished files only. It has no folder lines after a cancelled copy, although
    // game.exe did land in its folder.
    EXPECT_EQ(Run.SectionLines(Run.Form.DestDir + "\\uninstal.dat", "Files"),
              std::vector<std::string>{"0=" + Target("game.exe")});
    EXPECT_TRUE(Run.SectionLines(Run.Form.DestDir + "\\uninstal.dat", "Folders").empty());
}

TEST_F(InstallFiles, WithoutVolumesTheFilesComeFromTheLauncherFromByte65536)
{
    const std::string launcher = (Run.Media / "INSTALL.EXE").string();
    // The script's offsets count from the start of the archive, so they only lead to the right
    // data if the 65536 bytes in front are added when reading.
    WriteText(launcher, std::string(65536, 'L') + FileText(Run.Media / "payload.zip"));
    ArchiveInLauncher = true;
    Run.Form.LauncherPath = launcher;
    Run.WriteScript(FilesSection(Values));
    BuildAndCopy();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Run.ReadHost(Run.Form.FileList->Strings(i)), Payload()[static_cast<std::size_t>(i)].Data);
    // The flag is global and has to be put back, or later tests would look for their archive in a
    // launcher too.
    ArchiveInLauncher = false;
}

TEST_F(InstallFiles, AVolumeAlreadyThereIsOpenedWithoutAPrompt)
{
    ASSERT_GE(Run.SplitIntoVolumes(30000), 8);
    std::string name = (Run.Media / "disk.d01").string();
    Run.WriteScript({});
    // The name is passed in and out: it goes in as the volume just read and comes back as the one
    // to open next.
    Run.Form.ZipNextDisk(2, name);
    EXPECT_EQ(name, (Run.Media / "disk.d02").string());
    EXPECT_TRUE(ScriptDialogues::Shown().empty());
}

TEST_F(InstallFiles, FailuresShowTheirBoxAndLeaveNoFile)
{
    struct Case {
        const char* what;
        // Damages the media or the script values of one row. It runs after the archive is made and
        // before the script is written, so changes to either take effect.
        std::function<void(TestInstallation&, std::vector<std::string>&)> spoil;
        const char* box;   // "" for none
    };
    const Case cases[] = {
        {"no archive", [](TestInstallation&, std::vector<std::string>&) {}, "File "},
        {"damaged data",
         [](TestInstallation& run, std::vector<std::string>& values) {
             fs::rename(run.Media / "payload.zip", run.Media / "disk.d01");
             // A wrong CRC-32 for the first file.
             std::string& v = values[0];
             // The attributes field 20 comes right before the CRC, so skipping the four characters
             // of ";20;" leads to the CRC's first digit. The data itself is intact, so the error
             // can only come from comparing the checksum.
             const std::size_t at = v.find(";20;") + 4;
             v.replace(at, v.find(';', at) - at, "1234ABCD");
         },
         "Error uncompressing C:\\Program Files\\Game\\game.exe"},
        {"a folder outside the drives",
         [](TestInstallation& run, std::vector<std::string>& values) {
             fs::rename(run.Media / "payload.zip", run.Media / "disk.d01");
             const std::size_t at = values[0].find(";;") + 2;
             // The insertion goes right behind <Application>. Two of the four steps up already use
             // up "Program Files\Game", so the path ends above the drive's root and the file must
             // not be written.
             values[0].insert(at + std::string("<\\>\\<Application>").size(), "\\..\\..\\..\\..\\outside");
         },
         "Error uncompressing C:\\Program Files\\Game\\..\\..\\..\\..\\outside\\game.exe"},
    };
    for (const Case& c : cases) {
        TestInstallation run;
        std::vector<std::string> values = run.MakeArchive(Payload());
        c.spoil(run, values);
        run.WriteScript(FilesSection(values));
        run.Form.BuildFileList();
        EXPECT_FALSE(run.Form.CopyFiles()) << c.what;
        ASSERT_EQ(ScriptDialogues::Shown().size(), 1u) << c.what;
        // Only the start of the text is compared, so the row for the absent archive needn't know
        // the path that follows "File ".
        EXPECT_EQ(ScriptDialogues::Shown()[0].text.rfind(c.box, 0), 0u) << ScriptDialogues::Shown()[0].text;
        EXPECT_EQ(ScriptDialogues::Shown()[0].caption, "Warning");
        EXPECT_FALSE(fs::exists(run.Host("C:\\Program Files\\Game\\game.exe"))) << c.what;
        // Looks at the place the climbing path would have reached, next to the folder that holds
        // the drives.
        EXPECT_FALSE(fs::exists(fs::path(run.Root.path()).parent_path() / "outside")) << c.what;
    }
}

} // namespace
