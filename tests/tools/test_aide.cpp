// The help-file writer: a source turned into its contents page and one page per heading, with
// escaped text, links and the board picture; a source with a broken link or heading is refused
// and writes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Aide : public testing::Test {
protected:
    void SetUp() override
    {
        dossier = fs::temp_directory_path() / ("tavelin_outil_aide_" + std::to_string(::getpid()));
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }

    int ecrire(const std::string& source)
    {
        std::ofstream(dossier / "source.txt") << source;
        const std::string commande = std::string(TAVELIN_TOOLS_DIR) + "/aide '" + (dossier / "source.txt").string() + "' '" +
                                     (dossier / "sortie").string() + "' 2>/dev/null";
        return std::system(commande.c_str());
    }
    std::string lire(const char* page)
    {
        std::ifstream f(dossier / "sortie" / page);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path dossier;
};

TEST_F(Aide, WritesTheContentsAndOnePagePerHeading)
{
    ASSERT_EQ(ecrire("langue: fr\ntitre: Règles & co\nsommaire: Sommaire\n\nIntroduction <courte>.\n\n"
                     "## Le damier {#damier}\nVoir [la dame](#dame).\n\n{{damier}}\n\n"
                     "## La dame {#dame}\n- **un** point\n- deux\n1. premier\n2. second\n  suite\n2024 est une année.\n"),
              0);
    const std::string sommaire = lire("index.html");
    EXPECT_NE(sommaire.find("<html lang=\"fr\">"), std::string::npos);
    EXPECT_NE(sommaire.find("<title>Règles &amp; co</title>"), std::string::npos);
    EXPECT_NE(sommaire.find("Introduction &lt;courte&gt;."), std::string::npos);
    EXPECT_LT(sommaire.find("<a href=\"damier.html\">Le damier</a>"), sommaire.find("<a href=\"dame.html\">La dame</a>"));

    const std::string damier = lire("damier.html");
    EXPECT_NE(damier.find("<a href=\"dame.html\">la dame</a>"), std::string::npos);
    EXPECT_NE(damier.find(">01</font>"), std::string::npos);
    EXPECT_NE(damier.find(">32</font>"), std::string::npos);
    EXPECT_NE(damier.find("<a href=\"index.html\">Sommaire</a>"), std::string::npos);
    // A bulleted list, then a numbered one carried on a second line, then a paragraph.
    EXPECT_NE(lire("dame.html").find("<ul>\n<li><b>un</b> point</li>\n<li>deux</li>\n</ul>\n"
                                     "<ol>\n<li>premier</li>\n<li>second suite</li>\n</ol>\n<p>2024 est une année.</p>"),
              std::string::npos)
        << lire("dame.html");
}

TEST_F(Aide, RefusesABrokenSourceAndWritesNothing)
{
    const char* sources[] = {
        "langue: fr\ntitre: T\nsommaire: S\n\n## A {#a}\nVoir [b](#b).\n",   // a link to no page
        "langue: fr\ntitre: T\nsommaire: S\n\n## A sans nom\n",                // a heading without its name
        "langue: fr\ntitre: T\n\n## A {#a}\n",                                 // a setting missing
    };
    for (const char* source : sources) {
        fs::remove_all(dossier / "sortie");
        EXPECT_NE(ecrire(source), 0) << source;
        EXPECT_FALSE(fs::exists(dossier / "sortie" / "index.html")) << source;
    }
}

} // namespace
