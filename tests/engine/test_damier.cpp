#include "engine/damier.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

TEST(Voisins, WorkedExamplesAndEdges)
{
    const int attendus[][5] = {{6, 1, 2, 9, 10}, {5, 0, 1, 0, 9}, {12, 8, 0, 16, 0}, {32, 27, 28, 0, 0}};
    for (const auto& a : attendus)
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(voisins[d][a[0]], a[d + 1]) << "square " << a[0] << " dir " << d;
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(voisins[d][0], 0);
}

TEST(Voisins, OppositeDirectionLeadsBack)
{
    for (int s = 1; s <= 32; ++s)
        for (int d = 0; d < 4; ++d)
            if (int t = voisins[d][s]) {
                EXPECT_EQ(voisins[3 - d][t], s) << s << " " << d;
            }
}

TEST(NomsCases, RowsAreMirroredAndTheRuleIsItsOwnInverse)
{
    EXPECT_STREQ(noms_cases[0], "0");
    EXPECT_STREQ(noms_cases[1], "04");
    EXPECT_STREQ(noms_cases[4], "01");
    EXPECT_STREQ(noms_cases[5], "08");
    EXPECT_STREQ(noms_cases[29], "32");
    EXPECT_STREQ(noms_cases[32], "29");
    for (int s = 1; s <= 32; ++s) {
        char nom[3];
        std::snprintf(nom, sizeof nom, "%02d", s);
        EXPECT_STREQ(noms_cases[std::atoi(noms_cases[s])], nom);
    }
}

TEST(PositionInitiale, MenAndSentinel)
{
    position_initiale();
    EXPECT_EQ(damier[0], hors_damier);
    EXPECT_EQ(nb_pieces[pion_blanc], 12);
    EXPECT_EQ(nb_pieces[pion_noir], 12);
    EXPECT_EQ(damier[1], pion_noir);
    EXPECT_EQ(damier[32], pion_blanc);
    EXPECT_EQ(damier[16], vide);
    EXPECT_EQ(ordre_cases[1], 32);
    EXPECT_EQ(ordre_cases[32], 1);
}
