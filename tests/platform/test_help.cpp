// The help system: the folder a help file's name maps to, the viewer's contents page, links,
// history and search, and the box for a help file that is missing.
#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/system/help.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

namespace fs = std::filesystem;

namespace {

// The generated folder is the name without its extension, under Aide. The extension counts in
// either case while the base name keeps its own, so TAVELIN_E.HLP gives Aide/TAVELIN_E.
TEST(HelpFolder, NamesMapToTheirGeneratedFolder)
{
    // An empty folder means the name is refused: it holds a path, lacks the .hlp extension or is
    // empty.
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"Tavelin.hlp", "Aide/Tavelin"},
        {"Rtavelin_nl.hlp", "Aide/Rtavelin_nl"},
        {"TAVELIN_E.HLP", "Aide/TAVELIN_E"},
        {"../Tavelin.hlp", ""},
        {"Aide/Tavelin.hlp", ""},
        {"Tavelin", ""},
        {"Tavelin.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpFolderFor(c.name), c.folder) << c.name;
}

// A help file of three pages in a program folder of its own, made current.
class Help : public testing::Test {
protected:
    void SetUp() override
    {
        saved = GetCurrentDir();
        // The process id keeps two runs of the tests at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("tavelin_help_" + std::to_string(::getpid()));
        fs::remove_all(root);
        folder = root / "Aide" / "Guide";
        fs::create_directories(folder);
        // The first two links stay inside the guide and the last two lead out of it, which the
        // link tests rely on.
        page("index.html", "Le guide", "<h1>Le guide</h1><a href=\"jouer.html\">Jouer</a> <a href=\"horloges.html#pause\">Pause</a>"
                                       " <a href=\"../secret.html\">ailleurs</a> <a href=\"http://example.org/\">toile</a>");
        // The nav comments enclose a link whose text holds "Sommaire", a word found nowhere else
        // in the guide, so a search for it shows whether navigation is skipped.
        page("jouer.html", "Jouer", "<p>Cliquez sur la pièce, puis sur la case.</p><a href=\"horloges.html\">Horloges</a>"
                                "<!--nav--><a href=\"index.html\">Sommaire du guide</a><!--/nav-->");
        page("horloges.html", "Les horloges", "<p>Chaque camp a une horloge.</p><p id=\"pause\">La pause arrête les horloges.</p>");
        // This page really exists, so a refused link to it is refused for its place and not for
        // being absent.
        std::ofstream(root / "Aide" / "secret.html") << "<html><body>hors du guide</body></html>";
        // WinHelp gets bare file names below, so the folder that holds Aide has to be the current
        // one. A failure here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(SetCurrentDir(root.string()));
        ScriptDialogues::Reset();
        ScriptDialogues::SetActive(true);
    }
    void TearDown() override
    {
        // The current directory belongs to the whole process, so it is put back before the folder
        // it points to is deleted.
        SetCurrentDir(saved);
        fs::remove_all(root);
    }
    void page(const char* name, const char* title, const std::string& body)
    {
        std::ofstream(folder / name) << "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\"><title>" << title
                                     << "</title></head><body>" << body << "</body></html>";
    }

    std::string saved;
    fs::path root, folder;
};

TEST_F(Help, TheViewerShowsTheContentsFollowsLinksAndGoesBackAndForward)
{
    HelpViewer v;
    ASSERT_TRUE(v.open(folder.string()));
    EXPECT_EQ(v.currentPage(), "index.html");
    EXPECT_EQ(v.windowTitle(), "Le guide");
    // Links come in page order with their targets as written, including those the viewer will
    // refuse to follow.
    EXPECT_EQ(v.links(), (std::vector<std::string>{"jouer.html", "horloges.html#pause", "../secret.html", "http://example.org/"}));

    ASSERT_TRUE(v.followLink("jouer.html"));
    EXPECT_EQ(v.currentPage(), "jouer.html");
    EXPECT_NE(v.pageText().find("Cliquez sur la pièce"), std::string::npos);
    ASSERT_TRUE(v.followLink("horloges.html"));
    EXPECT_TRUE(v.back());
    EXPECT_EQ(v.currentPage(), "jouer.html");
    EXPECT_TRUE(v.back());
    EXPECT_EQ(v.currentPage(), "index.html");
    // At the first page back() fails without moving, so the forward() after it still leads to
    // jouer.html.
    EXPECT_FALSE(v.back());
    EXPECT_TRUE(v.forward());
    EXPECT_EQ(v.currentPage(), "jouer.html");
    v.showContents();
    EXPECT_EQ(v.currentPage(), "index.html");
    // The window title is the help file's, whatever page is shown.
    EXPECT_EQ(v.windowTitle(), "Le guide");
}

TEST_F(Help, LinksOutOfTheHelpFolderOrToMissingPagesAreNotFollowed)
{
    HelpViewer v;
    ASSERT_TRUE(v.open(folder.string()));
    // One target exists outside the folder, one is a web address, one is an absolute path, and the
    // last two name pages that don't exist. A refusal must leave the shown page alone.
    for (const char* href : {"../secret.html", "http://example.org/", "/etc/passwd", "absente.html", "jouer.txt"}) {
        EXPECT_FALSE(v.followLink(href)) << href;
        EXPECT_EQ(v.currentPage(), "index.html") << href;
    }
    // The part after # is a place within the page and is not kept in the page's name.
    EXPECT_TRUE(v.followLink("horloges.html#pause"));
    EXPECT_EQ(v.currentPage(), "horloges.html");
}

TEST_F(Help, SearchListsThePagesHoldingEveryWord)
{
    HelpViewer v;
    ASSERT_TRUE(v.open(folder.string()));
    const auto titles = [](const std::vector<HelpViewer::Found>& found) {
        std::vector<std::string> t;
        for (const auto& f : found)
            t.push_back(f.title);
        return t;
    };
    // The contents page first, then the others by name; a word may sit in a link's text.
    EXPECT_EQ(titles(v.search("horloge")), (std::vector<std::string>{"Les horloges", "Jouer"}));
    // Case is ignored. The contents page matches by its link text "Pause"; its link target
    // horloges.html did not make it match "horloge" above, so targets are not searched.
    EXPECT_EQ(titles(v.search("PAUSE")), (std::vector<std::string>{"Le guide", "Les horloges"}));
    // The contents page has "pause" but not "chaque", so it drops out.
    EXPECT_EQ(titles(v.search("pause chaque")), (std::vector<std::string>{"Les horloges"}));
    EXPECT_TRUE(v.search("roi dame").empty());
    // The links that only lead between pages are not searched.
    EXPECT_TRUE(v.search("sommaire").empty());
    // A query of blanks holds no word, and gives no page rather than all of them.
    EXPECT_TRUE(v.search("   ").empty());

    // openResult() takes an index into the latest search. "camp" is on one page, so 0 opens it and
    // 1 is past the end.
    v.search("camp");
    ASSERT_TRUE(v.openResult(0));
    EXPECT_EQ(v.currentPage(), "horloges.html");
    EXPECT_FALSE(v.openResult(1));
}

TEST_F(Help, TheHelpCommandFindsTheFolderWithoutRegardToCaseAndReportsAMissingFile)
{
    // The folder on disk is Guide, so the lower-case name must be matched without regard to case.
    ASSERT_TRUE(WinHelp(nullptr, "guide.hlp", HELP_CONTENTS, 0));
    ASSERT_NE(ShownHelpViewer(), nullptr);
    EXPECT_EQ(ShownHelpViewer()->windowTitle(), "Le guide");
    EXPECT_TRUE(ShownHelpViewer()->widget()->isVisible());
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);

    for (const char* missing : {"Absent.hlp", "../Guide.hlp"}) {
        // Clearing the record for each name makes the count of 1 belong to that name alone.
        ScriptDialogues::Reset();
        EXPECT_FALSE(WinHelp(nullptr, missing, HELP_CONTENTS, 0));
        ASSERT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 1) << missing;
        EXPECT_NE(ScriptDialogues::Last()->text.find(missing), std::string::npos);
    }
    // A folder without its contents page is no help file either.
    fs::remove(folder / "index.html");
    ScriptDialogues::Reset();
    EXPECT_FALSE(WinHelp(nullptr, "Guide.hlp", HELP_CONTENTS, 0));
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 1);
    // Quitting needs no readable help file: it succeeds with the contents page gone. It hides the
    // viewer opened at the start, and ShownHelpViewer() still returns it.
    EXPECT_TRUE(WinHelp(nullptr, "Guide.hlp", HELP_QUIT, 0));
    EXPECT_FALSE(ShownHelpViewer()->widget()->isVisible());
}

} // namespace
