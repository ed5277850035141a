// dama check, run as the developer runs it: the incremental state of the make-move routine
// against its recomputation at every node of whole trees.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace {

struct Sortie {
    int statut;
    std::string texte;
};

Sortie dama(const std::string& arguments)
{
    const std::string commande = std::string(TAVELIN_TOOLS_DIR) + "/dama check " + arguments + " 2>&1";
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
        const Sortie s = dama(c.arguments);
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
        const Sortie s = dama(arguments);
        EXPECT_EQ(s.statut, 2) << arguments << "\n" << s.texte;
        EXPECT_EQ(s.texte.find("mismatches"), std::string::npos) << arguments;
    }
}

} // namespace
