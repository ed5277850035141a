// The opening lists the program ships: every move legal where it is played, the lines in the
// format the program writes and in the list boxes' order, and enough of them that the computer
// varies its first moves on both sides.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/historique.h"
#include "engine/reflechir.h"
#include "game/bibliotheque.h"
#include "platform/system/paths.h"

namespace {

namespace fs = std::filesystem;

// Checks the shipped opening lists as data, by reading them with the program's own line reader and
// replaying them on the program's own board. Two parameterised tests run once for each file and
// look at its bytes, its lines and the copy in the program folder. A last test loads both lists
// and counts the moves the book lookup offers. The helpers overwrite global state such as damier,
// listes_coups and historique_partie, so each one resets what it needs before it starts.
const fs::path source = fs::path(TAVELIN_SOURCE_DIR) / "data" / "ouvertures";

// A failed read is recorded without stopping the test, so callers may receive an empty string.
std::string lire(const fs::path& p)
{
    std::string s;
    EXPECT_TRUE(ReadWholeFile(p.string(), s)) << p;
    return s;
}

// Plays the line from the initial position; returns the first illegal move's text, "" when all
// are legal.
std::string premier_coup_illegal(const std::string& ligne)
{
    position_initiale();
    init_listes_coups();
    std::uint8_t camp = 0;
    for (const CoupOuverture& c : lire_ligne_ouverture(ligne)) {
        const int n = compter_coups(camp);
        const Coup* joue = nullptr;
        for (int i = 0; i < n; ++i)
            if (listes_coups[1][i].depart == c.depart && listes_coups[1][i].arrivee == c.arrivee)
                joue = &listes_coups[1][i];
        if (!joue)
            return std::to_string(numero_affiche(c.depart)) + "-" + std::to_string(numero_affiche(c.arrivee));
        std::uint8_t piece = damier[joue->depart];
        damier[joue->depart] = vide;
        // Captured pieces are lifted here, otherwise they would still block or offer captures in
        // later moves.
        for (int k = 0; k < joue->nb_prises; ++k)
            damier[joue->prises[k]] = vide;
        // White moves towards the low internal squares and is crowned on 1 to 4; black is crowned
        // on 29 to 32.
        if (piece == pion_blanc && joue->arrivee <= 4)
            piece = dame_blanche;
        if (piece == pion_noir && joue->arrivee >= 29)
            piece = dame_noire;
        // The piece was lifted before being put down, so a capture that ends on its starting
        // square also works out.
        damier[joue->arrivee] = piece;
        compter_pieces();
        camp = static_cast<std::uint8_t>(1 - camp);
    }
    return "";
}

// The line as the program writes it back.
std::string reecrite(const std::string& ligne)
{
    std::string r;
    for (const CoupOuverture& c : lire_ligne_ouverture(ligne)) {
        char coup[16];
        std::snprintf(coup, sizeof coup, "%2d-%2d ", numero_affiche(c.depart), numero_affiche(c.arrivee));
        r += coup;
    }
    return r;
}

class ListesLivrees : public ::testing::TestWithParam<const char*> {};

TEST_P(ListesLivrees, EveryLineIsLegalPlayInTheProgramsFormat)
{
    const std::string octets = lire(source / GetParam());
    // Must stop here on an empty file, since size() - 2 would wrap round and substr would throw.
    ASSERT_FALSE(octets.empty());
    ASSERT_EQ(octets.substr(octets.size() - 2), "\r\n");
    TStringList lignes;
    lignes.LoadFromFile((source / GetParam()).string());
    EXPECT_EQ(lignes.Text(), octets) << "CR LF lines, nothing else";

    std::set<std::string> vues;
    for (int i = 0; i < lignes.Count(); ++i) {
        const std::string& l = lignes[i];
        EXPECT_EQ(premier_coup_illegal(l), "") << l;
        EXPECT_EQ(reecrite(l), l) << "read whole, written as the program writes";
        EXPECT_GE(lire_ligne_ouverture(l).size(), 6u) << l;
        // insert reports false for a line already seen, wherever it stands in the file.
        EXPECT_TRUE(vues.insert(l).second) << "twice: " << l;
        if (i > 0) {
            // Strictly smaller, ignoring case. A padded " 9-13" sorts before "10-14" because a
            // space comes before the digits.
            EXPECT_LT(CompareText(lignes[i - 1], l), 0) << "in the list box's order: " << l;
        }
    }
}

TEST_P(ListesLivrees, ProgramFolderHoldsTheSameFile)
{
    EXPECT_EQ(lire(fs::path(TAVELIN_PROGRAM_DIR) / GetParam()), lire(source / GetParam()));
}

// Names each instance by the character at index 7, "b" or "n", because a full file name contains a
// dot, which GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(Fichiers, ListesLivrees, ::testing::Values("Ouvert_b.ouv", "Ouvert_n.ouv"),
                         [](const auto& info) { return std::string(info.param).substr(7, 1); });

// Sets up the game given as text and returns the distinct candidates. The set merges repeats that
// the lookup keeps when they are not adjacent, so its size is the real number of choices.
std::set<std::string> candidats_livre(const TStrings& lignes, const std::string& partie)
{
    std::memset(historique_partie, 0, sizeof historique_partie);
    int h = 0;
    for (const CoupOuverture& c : lire_ligne_ouverture(partie)) {
        ++h;
        historique_partie[h].depart = c.depart;
        historique_partie[h].arrivee = c.arrivee;
    }
    chercher_coups_dans(lignes, h);
    std::set<std::string> r;
    for (int i = 0; i < nb_coups_livre; ++i)
        r.insert(std::to_string(numero_affiche(static_cast<std::uint8_t>(coups_livre_de[i]))) + "-" +
                 std::to_string(numero_affiche(static_cast<std::uint8_t>(coups_livre_a[i]))));
    return r;
}

TEST(ListesLivrees, ComputerVariesItsFirstMovesAndAnswersEveryFirstMove)
{
    TStringList blancs, noirs;
    blancs.LoadFromFile((source / fichier_ouvertures_blancs).string());
    noirs.LoadFromFile((source / fichier_ouvertures_noirs).string());

    EXPECT_GE(candidats_livre(blancs, "").size(), 5u);
    // These are the seven moves open to white's front row, 21 to 24, at the start. Black needs at
    // least two answers to each in order to vary.
    for (const char* premier : {"21-17 ", "21-18 ", "22-18 ", "22-19 ", "23-19 ", "23-20 ", "24-20 "})
        EXPECT_GE(candidats_livre(noirs, premier).size(), 2u) << premier;
    // White goes on after each of black's usual answers to its main first moves.
    for (const char* partie : {"22-19 12-16 ", "22-19 10-14 ", "23-20 12-16 ", "21-18 10-14 "})
        EXPECT_GE(candidats_livre(blancs, partie).size(), 1u) << partie;
}

} // namespace
