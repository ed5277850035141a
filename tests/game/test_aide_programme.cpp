// The help files the build writes into the program folder: every one the help menu can ask for
// opens, its contents page links to its pages and each of them opens; pictures of the rules and
// the documentation for people to look at (build/screenshots/aide_*.png); every manual with the
// sections of the French one. Skipped when the program folder has no help files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <iostream>

#include "platform/system/help.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

namespace fs = std::filesystem;

namespace {

class AideProgramme : public testing::Test {
protected:
    void SetUp() override
    {
        ancien = GetCurrentDir();
        if (!DirectoryExists(std::string(TAVELIN_PROGRAM_DIR) + "/Aide") || !SetCurrentDir(TAVELIN_PROGRAM_DIR))
            GTEST_SKIP() << "the program folder has no help files";
        ScriptDialogues::Reset();
        ScriptDialogues::SetActive(true);
    }
    void TearDown() override { SetCurrentDir(ancien); }

    static void photographier(const std::string& nom)
    {
        const fs::path dossier = fs::path(TAVELIN_BINARY_DIR) / "screenshots";
        fs::create_directories(dossier);
        QWidget* w = ShownHelpViewer()->widget();
        w->resize(820, 640);
        QCoreApplication::processEvents();
        const QPixmap photo = w->grab();
        ASSERT_TRUE(photo.save(QString::fromStdString((dossier / nom).string())));
        std::cout << "screenshot " << (dossier / nom).string() << "\n";
    }
    std::string ancien;
};

TEST_F(AideProgramme, EveryHelpFileOfTheMenuOpensWithAllItsPages)
{
    const struct {
        const char* fichier;
        const char* mot;   // a word its rules or documentation must hold
    } fichiers[] = {
        {"Rtavelin_f.hlp", "dame"},          {"Rtavelin_e.hlp", "king"},   {"Rtavelin_nl.hlp", "dam"},
        {"Rtavelin_p.hlp", "dama"},          {"Rtavelin_i.hlp", "dama"},   {"Tavelin.hlp", "Sauve"},
        {"Tavelin_e.hlp", "Sauve"},          {"Tavelin_nl.hlp", "Sauve"},  {"Tavelin_p.hlp", "Sauve"},
        {"Tavelin_es.hlp", "Sauve"},
    };
    for (const auto& f : fichiers) {
        SCOPED_TRACE(f.fichier);
        ASSERT_TRUE(WinHelp(nullptr, f.fichier, HELP_CONTENTS, 0));
        HelpViewer& v = *ShownHelpViewer();
        EXPECT_FALSE(v.windowTitle().empty());
        const std::vector<std::string> pages = v.links();
        EXPECT_GE(pages.size(), 5u);
        for (const std::string& page : pages) {
            v.showContents();
            EXPECT_TRUE(v.followLink(page)) << page;
            EXPECT_EQ(v.currentPage(), page);
            EXPECT_GT(v.pageText().size(), 150u) << page;
            // Every page leads back to the contents.
            EXPECT_TRUE(v.followLink("index.html"));
        }
        EXPECT_FALSE(v.search(f.mot).empty());
    }
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
}

TEST_F(AideProgramme, PicturesOfTheRulesAndTheDocumentation)
{
    ASSERT_TRUE(WinHelp(nullptr, "Rtavelin_f.hlp", HELP_CONTENTS, 0));
    photographier("aide_regles_fr_sommaire.png");
    ASSERT_TRUE(ShownHelpViewer()->followLink("notation.html"));
    photographier("aide_regles_fr_notation.png");
    ASSERT_TRUE(WinHelp(nullptr, "Rtavelin_i.hlp", HELP_CONTENTS, 0));
    ASSERT_TRUE(ShownHelpViewer()->followLink("presa.html"));
    photographier("aide_regles_it_presa.png");
    ASSERT_TRUE(WinHelp(nullptr, "Tavelin_e.hlp", HELP_CONTENTS, 0));
    ASSERT_TRUE(ShownHelpViewer()->followLink("starting.html"));
    photographier("aide_documentation_en_starting.png");
    ASSERT_TRUE(WinHelp(nullptr, "Tavelin.hlp", HELP_CONTENTS, 0));
    EXPECT_FALSE(ShownHelpViewer()->search("horloges").empty());
    photographier("aide_documentation_fr_recherche.png");

    const struct {
        const char* fichier;
        const char* page;
        const char* photo;
    } manuels[] = {
        {"Tavelin_nl.hlp", "analyse.html", "aide_documentation_nl_analyse.png"},
        {"Tavelin_p.hlp", "licoes.html", "aide_documentation_pt_licoes.png"},
        {"Tavelin_es.hlp", "aprendizaje.html", "aide_documentation_es_aprendizaje.png"},
    };
    for (const auto& m : manuels) {
        SCOPED_TRACE(m.fichier);
        ASSERT_TRUE(WinHelp(nullptr, m.fichier, HELP_CONTENTS, 0));
        ASSERT_TRUE(ShownHelpViewer()->followLink(m.page));
        photographier(m.photo);
    }
}

// A manual that lost or merged a section against the French one shows it in its contents.
TEST_F(AideProgramme, EveryManualHasTheSectionsOfTheFrenchOne)
{
    ASSERT_TRUE(WinHelp(nullptr, "Tavelin.hlp", HELP_CONTENTS, 0));
    const std::size_t sections = ShownHelpViewer()->links().size();
    for (const char* fichier : {"Tavelin_e.hlp", "Tavelin_nl.hlp", "Tavelin_p.hlp", "Tavelin_es.hlp"}) {
        SCOPED_TRACE(fichier);
        ASSERT_TRUE(WinHelp(nullptr, fichier, HELP_CONTENTS, 0));
        EXPECT_EQ(ShownHelpViewer()->links().size(), sections);
    }
}

} // namespace
