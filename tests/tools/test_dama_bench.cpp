// dama bench: its node count is the search's signature, kept in tests/tools/signature_recherche.
#include "support_dama.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The count written in the signature file: its first line that is not a comment.
std::string signature_attendue()
{
    std::ifstream f(TAVELIN_SOURCE_DIR "/tests/tools/signature_recherche");
    for (std::string ligne; std::getline(f, ligne);)
        if (!ligne.empty() && ligne[0] != '#')
            return ligne;
    return {};
}

TEST(DamaBench, NodeCountIsTheSignatureKeptInTheRepository)
{
    const std::string attendue = signature_attendue();
    ASSERT_FALSE(attendue.empty()) << "no count in signature_recherche";
    const Sortie s = dama("bench");
    ASSERT_EQ(s.statut, 0) << s.texte;
    const auto i = s.texte.find(" nodes ");
    ASSERT_NE(i, std::string::npos) << s.texte;
    std::istringstream fin(s.texte.substr(i + 7));
    std::string noeuds;
    fin >> noeuds;
    EXPECT_EQ(noeuds, attendue) << "the search changed: if on purpose, write the new count in "
                                   "tests/tools/signature_recherche and quote both in the commit message\n"
                                << s.texte;
}

TEST(DamaBench, TakesNoArguments)
{
    EXPECT_EQ(dama("bench 3").statut, 2);
}

} // namespace
