// dama think and dama match, run as a developer runs them.
#include "support_dama.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

TEST(DamaMatch, PlaysEachOpeningWithBothColoursToTheProgramsEnd)
{
    const std::string defaut = std::string(TAVELIN_PROGRAM_DIR) + "/Parametres/defaut.par";
    const Sortie s = dama("match --games 2 --skip 2 --depth 2 --opening-plies 3 --params-a '" + defaut +
                          "' --params-b '" + defaut + "'");
    ASSERT_EQ(s.statut, 0) << s.texte;
    EXPECT_NE(s.texte.find("302 openings of 3 half-moves, 604 games with both colours\n"), std::string::npos) << s.texte;

    const std::regex partie(R"(game (\d+) opening (\S+) a=(white|black) result (a wins|b wins|draw) after (\d+) half-moves)");
    std::vector<std::smatch> parties;
    for (auto i = std::sregex_iterator(s.texte.begin(), s.texte.end(), partie); i != std::sregex_iterator(); ++i)
        parties.push_back(*i);
    ASSERT_EQ(parties.size(), 2u) << s.texte;
    EXPECT_EQ(parties[0][1], "3");
    EXPECT_EQ(parties[1][1], "4");
    EXPECT_EQ(parties[0][2], parties[1][2]);  // one opening, both colours
    EXPECT_EQ(std::count(parties[0][2].first, parties[0][2].second, ','), 2);
    EXPECT_EQ(parties[0][3], "white");
    EXPECT_EQ(parties[1][3], "black");
    double points_a = 0;
    for (const auto& p : parties) {
        const int demi_coups = std::stoi(p[5]);
        EXPECT_GE(demi_coups, 3);
        EXPECT_LE(demi_coups, 254);
        if (p[4] == "draw") {
            EXPECT_GT(demi_coups, 250) << "a draw comes only at the end of the record or of quiet play";
        }
        points_a += p[4] == "a wins" ? 1 : p[4] == "draw" ? 0.5 : 0;
    }
    char total[64];
    std::snprintf(total, sizeof total, "total a %.1f b %.1f of 2\n", points_a, 2 - points_a);
    EXPECT_NE(s.texte.find(total), std::string::npos) << s.texte;

    for (const char* faute : {"--games 2 --params-a x --params-b y", "--games 2 --depth 2 --opening-plies 5 --params-a x --params-b y"})
        EXPECT_EQ(dama(std::string("match ") + faute).statut, 2) << faute;
}

} // namespace
