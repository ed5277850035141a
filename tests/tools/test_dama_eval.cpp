// dama eval, run as the developer runs it.
#include "support_dama.h"

#include "engine/parametres.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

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
    EXPECT_EQ(dama("eval --params " + zeros).texte, "eval -10\n");
    const std::string initiale = "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12";
    EXPECT_EQ(dama("eval --params " + zeros + " " + initiale).texte, "eval -10\n");
    EXPECT_EQ(dama("eval --params " + zeros + " B" + initiale.substr(1)).texte, "eval 10\n");
}

TEST_F(DamaEval, KingsAndSideToMove)
{
    // Three white kings against one, all thresholds 0: two kings of 2360 more, the kings' table
    // (1 on each of the four squares), the king majority 50 * 2 / 4 and the kings-only share
    // 1000 * 2 / 4; the result does not depend on the side to move but on the side evaluated for.
    const int blancs = 2 * 2360 + (3 - 1) + 25 + 500;
    const Sortie s = dama("eval --params " + zeros + " W:WK10,K15,K19:BK23");
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.texte, "eval " + std::to_string(blancs) + "\n");
    EXPECT_EQ(dama("eval --params " + zeros + " B:WK10,K15,K19:BK23").texte, "eval " + std::to_string(-blancs) + "\n");
}

TEST_F(DamaEval, DefaultParametersComeFromTheProgramFolder)
{
    const Sortie s = dama("eval");
    EXPECT_EQ(s.statut, 0) << s.texte;
    EXPECT_EQ(s.texte.rfind("eval ", 0), 0u) << s.texte;
}

TEST_F(DamaEval, BadInputIsRefused)
{
    for (const char* position : {"W:W33:B1", "W:W1,1:B2", "W:W1:B1", "X:W1:B2", "W:W1:W2", "W:W1", "W:W1,:B2",
                                 "W:WK:B2", "W:W1:B2:B3"}) {
        const Sortie s = dama("eval --params " + zeros + " " + position);
        EXPECT_EQ(s.statut, 2) << position;
        EXPECT_EQ(s.texte.find("eval "), std::string::npos) << position;
    }
    const Sortie absent = dama("eval --params /nonexistent/x.par");
    EXPECT_EQ(absent.statut, 1);
    EXPECT_NE(absent.texte.find("Impossible d'ouvrir ce fichier"), std::string::npos) << absent.texte;
}

// dama eval --terms: the terms at the root node, from the side to move.
std::string dama_termes(const std::string& position)
{
    const std::string texte = dama("eval --terms " + position).texte;
    const auto ligne = texte.find("\nterms ");
    return ligne == std::string::npos ? texte : texte.substr(ligne + 1);
}

TEST(DamaEvalTerms, ShowEachTermFromTheSideToMove)
{
    EXPECT_EQ(dama_termes(""), "terms bord 0 mobilite -10 double_attaque 0 pieges_dames 0 structure 0 "
                               "coups_tactiques 0\n");
    EXPECT_NE(dama_termes("W:W25,26,29:B17,18").find(" coups_tactiques 120\n"), std::string::npos);
    EXPECT_NE(dama_termes("B:W15,16:B4,7,8").find(" coups_tactiques 120\n"), std::string::npos);
    EXPECT_NE(dama_termes("B:W25,26,29:B17,18").find(" coups_tactiques 0\n"), std::string::npos);
    // A king facing two black men in a row, white to move: +150; the fork needs three black men.
    EXPECT_NE(dama_termes("W:WK13:B17,22").find(" pieges_dames 150 "), std::string::npos);
    EXPECT_NE(dama_termes("W:WK18:B14,15,1").find(" double_attaque 45 "), std::string::npos);
}

} // namespace
