// Shortcuts: the program group, the ".lnk" files of [Icons] with their copies and log lines,
// each file read back by a reader written here from the shell-link format and by lnkinfo.
#include "support_install.h"

#include "installer/VQZip.h"
#include "platform/forms/classes.h"
#include "platform/system/msgbox.h"
#include "platform/system/script.h"
#include "platform/system/shelllink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What a ".lnk" file says, read from its bytes by the published layout.
struct ReadLink {
    // Stays false on each early return of ParseLink, so a test that asserts it knows the walk went
    // through to the closing block.
    bool valid = false;
    std::uint32_t flags = 0;
    std::int32_t iconIndex = 0;
    std::uint32_t showCommand = 0;
    std::string localPath, description, workingDir, arguments, iconLocation;
};

// The casts through uint8_t keep a byte such as 0xC9 from being sign-extended and spoiling the
// upper bits. The low byte comes first: 4C 00 reads as 0x4C.
std::uint32_t U16(const std::string& b, std::size_t at) { return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8; }
std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// Walks the file with one moving offset. Each optional block is present only if its flag bit is
// set, so the blocks must be passed in file order, and a block skipped wrongly shifts whatever
// follows. On a refused file the fields read so far are returned with valid still false.
ReadLink ParseLink(const std::string& b)
{
    ReadLink link;
    // The explicit length is needed because the bytes hold zeros: without it the string would end
    // after its first three bytes.
    const std::string clsid("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    // The size is tested first, so the fixed header reads below stay inside the string. The header
    // is 76 bytes long and its first field holds that same number, 0x4C.
    if (b.size() < 76 || U32(b, 0) != 0x4C || b.substr(4, 16) != clsid)
        return link;
    link.flags = U32(b, 20);
    link.iconIndex = static_cast<std::int32_t>(U32(b, 56));
    link.showCommand = U32(b, 60);
    std::size_t at = 76;
    // The size field of this block does not count its own two bytes, hence the 2 added to it.
    if (link.flags & 0x1)
        at += 2 + U16(b, at);
    if (link.flags & 0x2) {
        const std::size_t info = at;
        // Unlike the block before, this size counts the whole block with its size field, so it is
        // added to the offset as it stands. The offsets inside the block are relative to its
        // start.
        const std::uint32_t size = U32(b, info);
        if ((U32(b, info + 8) & 1) == 0 || info + size > b.size())
            return link;
        const std::size_t base = info + U32(b, info + 16);
        link.localPath = b.substr(base, b.find('\0', base) - base);
        at += size;
    }
    // The order is that of the strings in the file. The null entry is a string that must still be
    // read past, so that the later ones are found, but is not kept.
    std::string* strings[] = {&link.description, nullptr, &link.workingDir, &link.arguments, &link.iconLocation};
    for (int k = 0; k < 5; ++k) {
        // Bit 0x4 belongs to the first string and each next one doubles it: k = 2 tests 0x10 for
        // the working folder, k = 4 tests 0x40 for the icon location.
        if (!(link.flags & (0x4u << k)))
            continue;
        // Counts characters, not bytes, so the loop moves two bytes for each one. No terminator
        // follows the text.
        const std::uint32_t count = U16(b, at);
        at += 2;
        std::string text;   // the tests' texts are ASCII
        for (std::uint32_t i = 0; i < count; ++i, at += 2)
            text += static_cast<char>(U16(b, at));
        if (strings[k])
            *strings[k] = text;
    }
    // A zero block must stand exactly where the strings end. One wrong size earlier would make the
    // walk land elsewhere, so this checks the sizes as a whole. Bit 0x80 says that the strings are
    // UTF-16, as the loop above took for granted.
    link.valid = at + 4 <= b.size() && U32(b, at) == 0 && (link.flags & 0x80);
    return link;
}

// Runs the tool through the shell. The path is quoted because folders such as "Start Menu" hold
// blanks, and the error output is merged in, so that a tool that cannot be started explains itself
// in the failure message.
std::string LnkInfo(const std::string& file)
{
    std::string out;
    if (std::FILE* pipe = ::popen(("lnkinfo '" + file + "' 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

class InstallLinks : public testing::Test {
protected:
    void SetUp() override
    {
        Run.Form.GroupName = "Tavelin\\Jeux";
        for (const char* name : {"game.exe", "Aide Tavelin.hlp", "edit.exe"})
            WriteText(Run.Host(App(name)), "program");
        // A folder with the name of a program: a target that exists but is not a file.
        fs::create_directories(Run.Host(App("folder.exe")));
    }
    static std::string App(const std::string& name) { return "C:\\Program Files\\Game\\" + name; }
    // Written out in full instead of being asked of the form, so a wrong group folder shows up. It
    // must agree with the GroupName set in SetUp.
    std::string Group() const { return "C:\\Windows\\Start Menu\\Programs\\Tavelin\\Jeux\\"; }
    ReadLink Link(const std::string& windowsPath) const { return ParseLink(Run.ReadHost(windowsPath)); }

    TestInstallation Run;
};

TEST_F(InstallLinks, EachIconsLineGivesItsShortcutCopiesAndLogLines)
{
    // The fields are caption, target with arguments, icon file, icon index, working folder, show
    // command and places. In the last, 16 asks for a Startup copy and the rest chooses another
    // place: 17 = 16 + 1 gives Startup and Programs, 4 gives the Desktop, and 21 = 16 + 5 gives
    // Startup alone.
    Run.WriteScript({
        "[Icons]",
        "I0=Tavelin 1.0;<\\>\\<Application>\\game.exe /jeu;<\\>\\<Application>\\game.exe;1;<\\>\\<Application>;3;17",
        "I1=;<\\>\\<Application>\\game.exe;;2;;;21",
        "I2=Aide: règles;\"<\\>\\<Application>\\Aide Tavelin.hlp\" -x 2;;;;;4",
        "I3=Sans lien;<\\>\\<Application>\\Aide Tavelin.hlp -x;;;;;0",
        "I4=Mauvais;<\\>\\<Application>\\edit.exe;;abc;;;1",
        "I5=Dossier;<\\>\\<Application>\\folder.exe;;;;;0",
        "I6=Editeur;<\\>\\<Application>\\edit.exe;;;;x;16",
    });
    Run.KeepUninstallLog();
    // True although I3, I4 and I5 make no link: a line that cannot be used is passed over and does
    // not fail the step.
    EXPECT_TRUE(Run.Form.CreateLinks());

    // The file name loses the dot of "Tavelin 1.0", while the description below keeps it.
    const ReadLink main = Link(Group() + "Tavelin 10.lnk");
    ASSERT_TRUE(main.valid);
    // The blank in "Program Files", which the placeholder stands for, does not end the target; the
    // one before /jeu does.
    EXPECT_EQ(main.localPath, App("game.exe"));
    EXPECT_EQ(main.arguments, "/jeu");
    EXPECT_EQ(main.description, "Tavelin 1.0");
    EXPECT_EQ(main.iconLocation, App("game.exe"));
    EXPECT_EQ(main.iconIndex, 1);
    EXPECT_EQ(main.workingDir, "C:\\Program Files\\Game");
    EXPECT_EQ(main.showCommand, 3u);
    const std::string info = LnkInfo(Run.Host(Group() + "Tavelin 10.lnk"));
    EXPECT_NE(info.find("Local path\t\t\t: C:\\Program Files\\Game\\game.exe"), std::string::npos) << info;
    EXPECT_NE(info.find("Command line arguments\t\t: /jeu"), std::string::npos) << info;
    EXPECT_NE(info.find("Working directory\t\t: C:\\Program Files\\Game"), std::string::npos) << info;
    EXPECT_NE(info.find("Icon location\t\t\t: C:\\Program Files\\Game\\game.exe"), std::string::npos) << info;
    EXPECT_NE(info.find("Description\t\t\t: Tavelin 1.0"), std::string::npos) << info;
    EXPECT_EQ(Run.ReadHost("C:\\Windows\\Start Menu\\Programs\\Startup\\Tavelin 10.lnk"), Run.ReadHost(Group() + "Tavelin 10.lnk"));
    EXPECT_TRUE(Link("C:\\Windows\\Start Menu\\Programs\\Tavelin 10.lnk").valid);

    // An empty caption: the target's name; no icon file with index 2: the target's icon.
    const ReadLink unnamed = Link(Group() + "gameexe.lnk");
    EXPECT_EQ(unnamed.description, "game.exe");
    EXPECT_EQ(unnamed.iconLocation, App("game.exe"));
    EXPECT_EQ(unnamed.iconIndex, 2);
    EXPECT_EQ(unnamed.showCommand, 5u);
    EXPECT_EQ(unnamed.flags & 0x30, 0u);   // no working folder, no arguments
    EXPECT_TRUE(fs::exists(Run.Host("C:\\Windows\\Start Menu\\Programs\\Startup\\gameexe.lnk")));

    // A quoted target with blanks, then arguments; the same unquoted ends at the blank.
    const ReadLink help = Link(Group() + "Aide règles.lnk");
    EXPECT_EQ(help.localPath, App("Aide Tavelin.hlp"));
    EXPECT_EQ(help.arguments, "-x 2");
    EXPECT_EQ(help.flags & 0x40, 0u);   // index 0 and no icon file: no icon location
    EXPECT_TRUE(fs::exists(Run.Host("C:\\Windows\\Desktop\\Aide règles.lnk")));
    EXPECT_FALSE(fs::exists(Run.Host(Group() + "Sans lien.lnk")));
    // An icon index that is no number drops the whole line, with the Programs copy its place 1
    // asks for. A show command that is no number, as in I6, merely counts as 0.
    EXPECT_FALSE(fs::exists(Run.Host(Group() + "Mauvais.lnk")));
    EXPECT_FALSE(fs::exists(Run.Host("C:\\Windows\\Start Menu\\Programs\\Mauvais.lnk")));
    EXPECT_FALSE(fs::exists(Run.Host(Group() + "Dossier.lnk")));
    EXPECT_EQ(Link(Group() + "Editeur.lnk").showCommand, 0u);

    Run.Form.UninstFile->Save();
    // The key is the caption as written, not the cleaned file name. The Startup copy adds 1 to it
    // and the Programs or Desktop copy adds 2, so the help file has a 2 without a 1.
    EXPECT_EQ(Run.SectionLines(Run.Form.DestDir + "\\uninstal.dat", "Icons"),
              (std::vector<std::string>{
                  "Tavelin 1.0=" + Group() + "Tavelin 10.lnk",
                  "Tavelin 1.01=C:\\Windows\\Start Menu\\Programs\\Startup\\Tavelin 10.lnk",
                  "Tavelin 1.02=C:\\Windows\\Start Menu\\Programs\\Tavelin 10.lnk",
                  "game.exe=" + Group() + "gameexe.lnk",
                  "game.exe1=C:\\Windows\\Start Menu\\Programs\\Startup\\gameexe.lnk",
                  "Aide: règles=" + Group() + "Aide règles.lnk",
                  "Aide: règles2=C:\\Windows\\Desktop\\Aide règles.lnk",
                  "Editeur=" + Group() + "Editeur.lnk",
                  "Editeur1=C:\\Windows\\Start Menu\\Programs\\Startup\\Editeur.lnk",
              }));
    EXPECT_TRUE(ScriptDialogues::Shown().empty());
    // Seven lines, skipped ones included, each move the bar by a seventh, rounded down: 3 * 100 /
    // 7 = 42.
    EXPECT_EQ(Run.Positions, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100}));
}

TEST_F(InstallLinks, NothingIsMadeWithoutAGroupOrWithoutIcons)
{
    Run.WriteScript({"[Icons]", "I0=Jeu;<\\>\\<Application>\\game.exe;;;;;0"});
    // An empty group ends the step before its label is shown, whereas an empty section further
    // down shows the label but makes no folder.
    Run.Form.GroupName = "";
    EXPECT_TRUE(Run.Form.CreateLinks());
    EXPECT_TRUE(Run.Labels.empty());

    Run.Form.GroupName = "Tavelin";
    Run.WriteScript({"[Icons]"});
    EXPECT_TRUE(Run.Form.CreateLinks());
    EXPECT_EQ(Run.Labels, std::vector<std::string>{"Creating links"});
    EXPECT_FALSE(fs::exists(Run.Host("C:\\Windows\\Start Menu\\Programs\\Tavelin")));
}

TEST_F(InstallLinks, AGroupOutsideTheDrivesIsRefusedWithTheFolderBox)
{
    Run.WriteScript({"[Icons]", "I0=Jeu;<\\>\\<Application>\\game.exe;;;;;0"});
    Run.Form.GroupName = "..\\..\\..\\..\\Evil";
    EXPECT_FALSE(Run.Form.CreateLinks());
    ASSERT_EQ(ScriptDialogues::Shown().size(), 1u);
    EXPECT_EQ(ScriptDialogues::Shown()[0].text,
              "Cannot create folder C:\\Windows\\Start Menu\\Programs\\..\\..\\..\\..\\Evil");
    EXPECT_EQ(ScriptDialogues::Shown()[0].flags, unsigned(MB_ICONWARNING));
    EXPECT_FALSE(fs::exists(fs::path(Run.Root.path()) / "Evil"));
}

TEST_F(InstallLinks, ALinkPathBeyondTheShellsBufferIsNotMade)
{
    // The group path has 44 characters and ".lnk" has 4, so the names have 211 and 212 and the
    // full paths 259 and 260. With its closing zero the first just fills a buffer of 260.
    const std::string fits(259 - Group().size() - 4, 'a'), tooLong(260 - Group().size() - 4, 'b');
    Run.WriteScript({"[Icons]", "I0=" + fits + ";<\\>\\<Application>\\game.exe;;;;;0",
                     "I1=" + tooLong + ";<\\>\\<Application>\\game.exe;;;;;0"});
    Run.KeepUninstallLog();
    EXPECT_TRUE(Run.Form.CreateLinks());
    EXPECT_TRUE(Link(Group() + fits + ".lnk").valid);
    Run.Form.UninstFile->Save();
    EXPECT_EQ(Run.SectionLines(Run.Form.DestDir + "\\uninstal.dat", "Icons"),
              std::vector<std::string>{fits + "=" + Group() + fits + ".lnk"});
}

TEST(CleanLinkName, DropsTheCharactersWindowsRefusesAndDots)
{
    EXPECT_EQ(CleanLinkName("Tavelin 1.0"), "Tavelin 10");
    EXPECT_EQ(CleanLinkName("a*b.c/d:e<f>g?h\\i|j"), "abcdefghij");
    // Quotes and accented letters are kept.
    EXPECT_EQ(CleanLinkName("\"Jeu\" été"), "\"Jeu\" été");
    EXPECT_EQ(CleanLinkName(".."), "");
}

TEST(ShellLink, TextsBeyondAsciiAreUtf16AndThePathIsWindows1252)
{
    TShellLink link;
    link.SetPath("C:\\Jeux\\Éditeur.exe");
    link.SetDescription("Échecs ♟");
    const std::string bytes = link.Bytes();
    // Eight characters of two bytes, low byte first: the pawn U+265F ends the text as 5F 26. The
    // literal is split before "e" and "c" because they are hex digits and would be taken into the
    // escape before them.
    const std::string utf16("\xC9\x00" "c\x00h\x00" "e\x00" "c\x00s\x00 \x00\x5F\x26", 16);
    EXPECT_NE(bytes.find(utf16), std::string::npos);
    EXPECT_NE(bytes.find("C:\\Jeux\\\xC9" "diteur.exe"), std::string::npos);
    EXPECT_EQ(ParseLink(bytes).localPath, "C:\\Jeux\\\xC9" "diteur.exe");
}

} // namespace
