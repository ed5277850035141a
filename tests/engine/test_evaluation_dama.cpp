// dama eval, run as the developer runs it.
#include "engine/parametres.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Sortie {
    int statut;
    std::string texte;
};

Sortie dama(const std::string& arguments)
{
    const std::string commande = std::string(TAVELIN_TOOLS_DIR) + "/dama eval " + arguments + " 2>&1";
    Sortie s{-1, {}};
    if (std::FILE* p = popen(commande.c_str(), "r")) {
        char tampon[256];
        while (std::fgets(tampon, sizeof tampon, p))
            s.texte += tampon;
        const int statut = pclose(p);
        s.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    }
    return s;
}

class DamaEval : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ctest runs each test in its own process, several at once: one file per test.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        zeros = (fs::path(TAVELIN_BINARY_DIR) / ("dama_eval_zeros_" + test + ".par")).string();
        std::ofstream(zeros, std::ios::binary) << std::string(taille_fichier_parametres, '\0');
    }
    void TearDown() override { fs::remove(zeros); }
    std::string zeros;
};

TEST_F(DamaEval, InitialPositionWithZeroParameters)
{
    EXPECT_EQ(dama("--params " + zeros).texte, "eval -10\n");
    const std::string initiale = "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12";
    EXPECT_EQ(dama("--params " + zeros + " " + initiale).texte, "eval -10\n");
    EXPECT_EQ(dama("--params " + zeros + " B" + initiale.substr(1)).texte, "eval 10\n");
}

TEST_F(DamaEval, KingsAndSideToMove)
{
    // Three white kings against one, all thresholds 0: two kings of 2360 more, the kings' table
    // (1 on each of the four squares), the king majority 50 * 2 / 4 and the kings-only share
    // 1000 * 2 / 4; the result does not depend on the side to move but on the side evaluated for.
    const int blancs = 2 * 2360 + (3 - 1) + 25 + 500;
    const Sortie s = dama("--params " + zeros + " W:WK10,K15,K19:BK23");
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.texte, "eval " + std::to_string(blancs) + "\n");
    EXPECT_EQ(dama("--params " + zeros + " B:WK10,K15,K19:BK23").texte, "eval " + std::to_string(-blancs) + "\n");
}

TEST_F(DamaEval, DefaultParametersComeFromTheProgramFolder)
{
    const Sortie s = dama("");
    EXPECT_EQ(s.statut, 0) << s.texte;
    EXPECT_EQ(s.texte.rfind("eval ", 0), 0u) << s.texte;
}

TEST_F(DamaEval, BadInputIsRefused)
{
    for (const char* position : {"W:W33:B1", "W:W1,1:B2", "W:W1:B1", "X:W1:B2", "W:W1:W2", "W:W1", "W:W1,:B2",
                                 "W:WK:B2", "W:W1:B2:B3"}) {
        const Sortie s = dama("--params " + zeros + " " + position);
        EXPECT_EQ(s.statut, 2) << position;
        EXPECT_EQ(s.texte.find("eval "), std::string::npos) << position;
    }
    const Sortie absent = dama("--params /nonexistent/x.par");
    EXPECT_EQ(absent.statut, 1);
    EXPECT_NE(absent.texte.find("Impossible d'ouvrir ce fichier"), std::string::npos) << absent.texte;
}

} // namespace
