// dama think and dama match, run as a developer runs them.
#include "support_dama.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(DamaThink, PrintsEachDepthThenALegalMove)
{
    const Sortie s = dama("think --depth 4");
    ASSERT_EQ(s.statut, 0) << s.texte;
    for (const char* ligne : {"Profondeur :     1", "Profondeur :     2", "Profondeur :     3", "Noeuds : ", "Score : "})
        EXPECT_NE(s.texte.find(ligne), std::string::npos) << ligne << "\n" << s.texte;
    const auto i = s.texte.find("bestmove ");
    ASSERT_NE(i, std::string::npos) << s.texte;
    std::istringstream fin(s.texte.substr(i));
    std::string mot, coup;
    fin >> mot >> coup;
    const Sortie legaux = dama("moves 'W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12'");
    EXPECT_NE(legaux.texte.find(coup + "\n"), std::string::npos) << coup;
}

TEST(DamaThink, AnswersAForcedCaptureAndANoMovePosition)
{
    // White's man on 22 must take 18 (landing on 15).
    const Sortie s = dama("think --depth 3 'W:W22,30:B18,1'");
    EXPECT_NE(s.texte.find("bestmove 22x15"), std::string::npos) << s.texte;
    EXPECT_NE(dama("think --depth 3 'W:W5:B1'").texte.find("bestmove none"), std::string::npos);
}

TEST(DamaThink, RefusesBadArguments)
{
    EXPECT_EQ(dama("think --depth 3 --seconds 2").statut, 2);
    EXPECT_EQ(dama("think 'W:W99'").statut, 2);
}

TEST(DamaMatch, PlaysBothColoursAndTotals)
{
    const std::string defaut = std::string(TAVELIN_PROGRAM_DIR) + "/Parametres/defaut.par";
    const Sortie s = dama("match --games 2 --depth 2 --params-a '" + defaut + "' --params-b '" + defaut + "'");
    ASSERT_EQ(s.statut, 0) << s.texte;
    EXPECT_NE(s.texte.find("game 1 "), std::string::npos);
    EXPECT_NE(s.texte.find("a=black"), std::string::npos);
    EXPECT_NE(s.texte.find("of 2\n"), std::string::npos) << s.texte;
    EXPECT_EQ(dama("match --games 2 --params-a x --params-b y").statut, 2);
}

} // namespace
