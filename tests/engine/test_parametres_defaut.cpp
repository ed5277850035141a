// The parameter file the build writes into the program folder, and its generator's refusals.
#include "engine/damier.h"
#include "engine/evaluation.h"
#include "engine/parametres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string fichier_defaut = std::string(TAVELIN_PROGRAM_DIR) + "/Parametres/defaut.par";

TEST(ParametresDefaut, BuiltFileLoadsAndIsSound)
{
    ASSERT_EQ(fs::file_size(fichier_defaut), static_cast<std::uintmax_t>(taille_fichier_parametres));
    ASSERT_TRUE(charger_parametres(fichier_defaut.c_str()));
    EXPECT_GT(seuils_phase[0], seuils_phase[1]);
    EXPECT_GT(seuils_phase[1], seuils_phase[2]);
    EXPECT_GT(seuils_phase[2], 0);
    EXPECT_LT(seuils_phase[0], 24);
    for (const std::int8_t* cases : {cases_blanches_variante1, cases_blanches_variante2, cases_noires_variante1,
                                     cases_noires_variante2})
        for (int i = 0; i < 7; ++i) {
            EXPECT_GE(cases[i], 1);
            EXPECT_LE(cases[i], 32);
        }
    // In the ending every row a man advances is worth more than the one before.
    for (int r = 0; r + 1 < 7; ++r) {
        const auto* rang = tables_pions_phase[3] + 1 + 4 * r;
        EXPECT_LT(*std::max_element(rang, rang + 4), *std::min_element(rang + 4, rang + 8)) << "row " << r;
    }
    // The starting position is no recognised structure, so it is played with the plain table.
    position_initiale();
    variante1_active = variante2_active = 0;
    choisir_phase_et_table_pions();
    EXPECT_EQ(phase_jeu, 0);
    EXPECT_FALSE(variante1_active);
    EXPECT_FALSE(variante2_active);
    // Balanced starting position: what one side gains the other loses.
    EXPECT_EQ(evaluer_position(0), -evaluer_position(1));
}

class Generateur : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ctest runs each test in its own process, several at once: one folder per test.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        dossier = fs::path(TAVELIN_BINARY_DIR) / ("parametres_generateur_" + test);
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        std::ifstream f(std::string(TAVELIN_SOURCE_DIR) + "/data/parametres/defaut.txt");
        source.assign(std::istreambuf_iterator<char>(f), {});
        ASSERT_FALSE(source.empty());
    }
    void TearDown() override { fs::remove_all(dossier); }

    // Runs the generator on texte; returns its exit status.
    int generer(const std::string& texte)
    {
        std::ofstream(dossier / "p.txt") << texte;
        const std::string commande = std::string(TAVELIN_TOOLS_DIR) + "/parametres " + (dossier / "p.txt").string() +
                                     " " + (dossier / "p.par").string() + " 2>/dev/null";
        const int statut = std::system(commande.c_str());
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    }
    std::string remplacer(const std::string& de, const std::string& par) const
    {
        std::string s = source;
        const auto i = s.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        return i == std::string::npos ? s : s.replace(i, de.size(), par);
    }

    fs::path dossier;
    std::string source;
};

TEST_F(Generateur, WritesTheSameFileAsTheBuild)
{
    ASSERT_EQ(generer(source), 0);
    std::ifstream a(dossier / "p.par", std::ios::binary), b(fichier_defaut, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(Generateur, RefusesFaultyTextAndWritesNothing)
{
    const std::string fautes[] = {
        remplacer("seuils_phase  16 10 6", "seuils_phase  16 10"),           // a value short
        remplacer("seuils_phase  16 10 6", "seuils_phase  6 10 16"),         // increasing
        remplacer("poids_temps  -3", "poids_temps  -300"),                   // outside a byte
        remplacer("cases_noires_variante1    16", "cases_noires_variante1    33"),  // off the board
        remplacer("table 3\n", "table 2\n"),                                 // one table twice, one missing
        remplacer("table 0\n  0\n  7", "table 0\n  0\n  x"),                 // not a number
        remplacer("poids_temps", "poids_tempo"),                             // unknown keyword
        source + "\nseuils_phase 1 1 1\n",                                   // a group twice
    };
    for (const std::string& texte : fautes) {
        EXPECT_EQ(generer(texte), 1);
        EXPECT_FALSE(fs::exists(dossier / "p.par"));
    }
}

} // namespace
