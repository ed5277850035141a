// The data files that the build writes into the program folder: the key file and the empty
// learning table, with their exact sizes and contents, read back by the engine's loaders.
#include "engine/apprentissage.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "support_fichiers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using HoteTest = fichiers_essai::HoteErreurs;
using fichiers_essai::lire;

const fs::path programme = TAVELIN_PROGRAM_DIR;

TEST(FichiersCles, KeyFileHoldsTheFixedSeedWordsLittleEndian)
{
    const auto octets = lire(programme / "hashkey33.dat");
    ASSERT_EQ(octets.size(), 1320u);
    std::uint32_t attendus[2 * nb_aleas];
    aleas_d_origine(attendus);
    std::uint32_t mots[2 * nb_aleas];
    for (int i = 0; i < 2 * nb_aleas; ++i) {
        mots[i] = octets[4 * i] | octets[4 * i + 1] << 8 | octets[4 * i + 2] << 16 | std::uint32_t(octets[4 * i + 3]) << 24;
        EXPECT_EQ(mots[i], attendus[i]) << i;
    }
    std::set<std::uint32_t> utilises;
    for (int table = 0; table < 2; ++table)
        for (int c = 1; c <= 4; ++c)
            for (int s = 1; s <= 32; ++s) {
                const std::uint32_t mot = mots[table * nb_aleas + 32 * c + s];
                EXPECT_NE(mot, 0u);
                utilises.insert(mot);
            }
    // Code c on square s uses word 32 c + s: 4 codes x 32 squares in each table, all distinct.
    EXPECT_EQ(utilises.size(), 256u);
}

TEST(FichiersCles, LearningTableIsEmptyAndLoads)
{
    const auto octets = lire(programme / "ital.dat");
    ASSERT_EQ(octets.size(), 1048568u);
    EXPECT_EQ(std::count(octets.begin(), octets.end(), 0), 1048568);
}

TEST(FichiersCles, TheEngineReadsBothFromTheProgramFolder)
{
    HoteTest hote_test;
    installer_hote(&hote_test);
    const fs::path avant = fs::current_path();
    fs::current_path(programme);
    init_hachage();
    table_apprentissage[3].score = 5;
    const bool ital = charger_ital();
    fs::current_path(avant);
    installer_hote(nullptr);
    EXPECT_TRUE(ital);
    EXPECT_TRUE(hote_test.erreurs.empty());
    EXPECT_EQ(table_apprentissage[3].score, 0);
    std::uint32_t attendus[2 * nb_aleas];
    aleas_d_origine(attendus);
    EXPECT_TRUE(std::equal(attendus, attendus + nb_aleas, aleas_hachage));
    EXPECT_TRUE(std::equal(attendus + nb_aleas, attendus + 2 * nb_aleas, aleas_controle));
    liberer_hachage();
}

} // namespace
