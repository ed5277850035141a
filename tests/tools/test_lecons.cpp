// The lesson generator: the shipped lessons hold, and a lesson whose line is illegal, whose first
// move is not the engine's, whose ending is not won or whose line does not win the man it claims
// is refused without a file written.
#include "support_dama.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class Generateur : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = fs::temp_directory_path() / ("lecons-" + std::to_string(::getpid()));
        fs::remove_all(dossier);
        fs::create_directories(dossier / "sources");
    }
    void TearDown() override { fs::remove_all(dossier); }

    std::string source(const std::string& nom, const std::string& texte)
    {
        const fs::path p = dossier / "sources" / (nom + ".txt");
        std::ofstream(p) << texte;
        return p.string();
    }
    Sortie generer(const std::string& sources)
    {
        return outil("lecons", "'" + (dossier / "sortie").string() + "' " + sources);
    }
    fs::path dossier;
};

TEST_F(Generateur, ShippedLessonsHold)
{
    std::string sources;
    for (const auto& e : fs::directory_iterator(fs::path(TAVELIN_SOURCE_DIR) / "data" / "lecons"))
        sources += "'" + e.path().string() + "' ";
    const Sortie s = generer(sources);
    ASSERT_EQ(s.statut, 0) << s.texte;
    EXPECT_EQ(fs::file_size(dossier / "sortie" / "01-deux-pour-un.dam"), 22442u);
    std::ifstream c(dossier / "sortie" / "01-deux-pour-un.damt", std::ios::binary);
    std::string ligne;
    std::getline(c, ligne);
    EXPECT_EQ(ligne, "Le coup de deux pour un\r");
}

TEST_F(Generateur, RefusesALessonThatDoesNotHold)
{
    struct Cas { const char* nom; const char* texte; const char* raison; };
    const Cas cas[] = {
        // A man does not move backwards.
        {"arriere", "position: W:W17,18,23,27:B5,9,10\nligne: 18-22\ngain: recherche\ncommentaire: x\n",
         "illegal move 18-22"},
        // Capture is compulsory: black cannot answer with a quiet move.
        {"prise", "position: W:W17,18,23,27:B5,9,10\nligne: 18-14 5-9\ngain: recherche\ncommentaire: x\n",
         "illegal move 5-9"},
        // A quiet move that wins nothing is not the engine's.
        {"faible", "position: W:W17,18,23,27:B5,9,10\nligne: 17-13\ngain: recherche\ncommentaire: x\n",
         "the search plays 18-14"},
        // Two kings against one on the long diagonal's corner do not always win.
        {"nulle", "position: W:WK6,K19:BK1\nligne: 19-23\ngain: base\ncommentaire: x\n", "endgame table"},
        // A man won: the search sees it, but the line stops before the double capture.
        {"pion", "position: W:W21,24,25,29:B5,10,13,15\nligne: 21-17 13x22\ngain: pion\ncommentaire: x\n",
         "does not end a man up"},
        // Shown after the first half-move, black's forced capture is all there is to find.
        {"apres", "position: W:W17,18,23,27:B5,9,10\nligne: 18-14 9x18 23x7\ngain: recherche\ndepart: 1\n"
                  "commentaire: x\n", "nothing to find"},
        {"au-dela", "position: W:W17,18,23,27:B5,9,10\nligne: 18-14 9x18 23x7\ngain: recherche\ndepart: 3\n"
                    "commentaire: x\n", "no move after depart"},
        {"illisible", "position: W:W17,18,23,27:B5,9,10\nligne: 18-14\ngain: recherche\ndepart: deux\n"
                      "commentaire: x\n", "depart must be a number"},
    };
    for (const Cas& c : cas) {
        const Sortie s = generer("'" + source(c.nom, c.texte) + "'");
        EXPECT_EQ(s.statut, 1) << c.nom;
        EXPECT_NE(s.texte.find(c.raison), std::string::npos) << c.nom << ": " << s.texte;
        EXPECT_FALSE(fs::exists(dossier / "sortie" / (std::string(c.nom) + ".dam"))) << c.nom;
    }
}

} // namespace
