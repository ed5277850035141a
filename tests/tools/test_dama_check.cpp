// dama check, run as the developer runs it: the incremental state of the make-move routine
// against its recomputation at every node of whole trees.
#include "support_dama.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DamaCheck, WholeTreesHaveNoMismatch)
{
    const struct {
        const char* arguments;
        const char* noeuds;
    } cas[] = {
        {"7", "nodes 223193\n"},
        // Men one step from promotion on both sides, kings, captures into the last row.
        {"9 W:W6,7,10,K11:B22,23,26,K16", nullptr},
        {"8 B:W8,13,17,26,K3,K12:B5,9,14,19,20,K30", nullptr},
        {"8 W:WK1,K32:B14,K19", nullptr},
    };
    for (const auto& c : cas) {
        const Sortie s = dama(std::string("check ") + c.arguments);
        EXPECT_EQ(s.statut, 0) << c.arguments << "\n" << s.texte;
        EXPECT_NE(s.texte.find("mismatches 0\n"), std::string::npos) << c.arguments << "\n" << s.texte;
        if (c.noeuds) {
            EXPECT_NE(s.texte.find(c.noeuds), std::string::npos) << s.texte;
        }
    }
}

TEST(DamaCheck, BadArgumentsAreRefused)
{
    for (const char* arguments : {"", "0", "40", "x", "3 W:W33", "3 Z:W1"}) {
        const Sortie s = dama(std::string("check ") + arguments);
        EXPECT_EQ(s.statut, 2) << arguments << "\n" << s.texte;
        EXPECT_EQ(s.texte.find("mismatches"), std::string::npos) << arguments;
    }
}

} // namespace
