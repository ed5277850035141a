/*
 * Checks which legal moves the generator lists, in what order and with which sort keys, along with
 * the move-path counts, the list storage and the exit on a failed allocation. A position is placed
 * in the global board, the generator fills the list of the current ply, and the moves are turned
 * into short strings for comparison. Rule tables cover chosen positions, while a slower generator
 * written in the test supplies the expected moves on random boards. Board, ply, depth and ordering
 * hints are globals shared with the engine, so the fixture resets the hints first and each test
 * sets the ply before it generates or sorts.
 */
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/ordre.h"
#include "engine/perft.h"
#include "support_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using positions_essai::poser;

// Gives "24-19" for a simple move and "32x7 (27,18,10)" for a capture. The captured squares are
// part of the text because two captures can share both ends, as the two 14x14 rings do, and would
// otherwise compare equal.
std::string texte(const Coup& c)
{
    std::string t = std::to_string(c.depart) + (c.nb_prises ? "x" : "-") + std::to_string(c.arrivee);
    if (c.nb_prises) {
        t += " (";
        for (int j = 0; j < c.nb_prises; ++j)
            t += (j ? "," : "") + std::to_string(c.prises[j]);
        t += ")";
    }
    return t;
}

// The moves of camp at ply 1 in generation order, checking on the way that the board came back.
std::vector<std::string> coups(std::uint8_t camp)
{
    // The copy covers all 33 bytes, so damage to the sentinel at index 0 is noticed as well as
    // damage to squares 1 to 32.
    std::uint8_t avant[33];
    std::memcpy(avant, damier, sizeof avant);
    init_listes_coups();
    // generer_coups writes into the list of the current ply, so this must agree with the index 1
    // read below.
    prof_courante = 1;
    const int n = generer_coups(camp);
    EXPECT_EQ(std::memcmp(avant, damier, sizeof avant), 0) << "board changed by the generation";
    std::vector<std::string> liste;
    for (int i = 0; i < n; ++i)
        liste.push_back(texte(listes_coups[1][i]));
    EXPECT_EQ(n, nb_coups[1]);
    return liste;
}

// Sorts a copy, so that two lists holding the same moves compare equal whatever order they were
// found in. Duplicates stay, so a move listed twice still shows up as a difference.
std::vector<std::string> tries(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class Generation : public ::testing::Test {
protected:
    // These globals outlive a test, and several of them change the sort keys. Without the reset,
    // the tests that compare exact order would depend on which test ran before them.
    void SetUp() override
    {
        // A search's leftovers must not change what is listed.
        suivre_variante = 0;
        coup_hachage_de = coup_hachage_a = 0;
        profondeur = 0;
        std::memset(racine_de, 0, sizeof racine_de);
        std::memset(racine_a, 0, sizeof racine_a);
        init_tueurs();
        init_refutations();
    }
};

// The lists are compared unsorted here, so this pins the generation order itself and not just the
// set of moves. Later tests on sort keys rely on that order.
TEST_F(Generation, InitialPositionHasSevenSimpleMovesFromWhitesBackRowForward)
{
    position_initiale();
    EXPECT_EQ(coups(0), (std::vector<std::string>{"24-19", "24-20", "23-18", "23-19", "22-17", "22-18", "21-17"}));
    EXPECT_EQ(nb_prises, 0);
    EXPECT_EQ(coups(1), (std::vector<std::string>{"9-13", "9-14", "10-14", "10-15", "11-15", "11-16", "12-16"}));
}

// Each case: pieces, side to move, every legal move (any order), captured squares in path order.
struct Cas {
    const char* nom;
    const char* pieces;
    std::uint8_t camp;
    std::vector<std::string> attendus;
    // Expected value of the global nb_prises after generation: the length of the captures kept, 0
    // when only simple moves are listed.
    int nb_prises;
};

// As a worked row, the man on 32 jumps 27 to reach 23, jumps 18 to reach 14, then jumps 10 to
// reach 7, which gives "32x7 (27,18,10)" and a count of 3. For the earlier-king rule, 14x16 takes
// its king second and 14x32 takes one first, so with two pieces and one king each only 14x32
// stays.
const Cas cas_regles[] = {
    {"man takes a man", "W22 B18", 0, {"22x15 (18)"}, 1},
    {"man never takes a king", "W22 BK18", 0, {"22-17"}, 0},
    {"black man takes forward, downwards", "B11 W15", 1, {"11x18 (15)"}, 1},
    {"man never takes backwards", "W18 B22", 0, {"18-14", "18-15"}, 0},
    {"black man never takes backwards", "B22 W18", 1, {"22-25", "22-26"}, 0},
    {"king takes backwards, one square beyond only", "WK18 B22", 0, {"18x25 (22)"}, 1},
    {"king takes a king", "WK18 BK22", 0, {"18x25 (22)"}, 1},
    {"king steps one square every way", "WK18", 0, {"18-14", "18-15", "18-22", "18-23"}, 0},
    {"capture is compulsory", "W22 W32 B18", 0, {"22x15 (18)"}, 1},
    {"a capture goes on as long as it can", "W32 B27 B18 B10", 0, {"32x7 (27,18,10)"}, 3},
    {"most pieces first: a man's two over a king's one", "W32 WK1 B6 B27 B18", 0, {"32x14 (27,18)"}, 2},
    {"at equal count a king's capture beats a man's", "W32 WK1 B6 B15 B18 B27", 0, {"1x19 (6,15)"}, 2},
    {"between king captures more kings taken wins", "WK14 B10 BK11 B18 B27", 0, {"14x16 (10,11)"}, 2},
    {"the first king earlier wins (found second)", "WK14 B10 BK11 BK18 B27", 0, {"14x32 (18,27)"}, 2},
    {"the first king earlier wins (found first)", "WK14 BK10 B11 B18 BK27", 0, {"14x16 (10,11)"}, 2},
    {"equal on every rule: both listed", "WK14 B10 B11 B18 B27", 0, {"14x16 (10,11)", "14x32 (18,27)"}, 2},
    {"two men of a side with equal counts", "W22 W24 B18 B19", 0, {"22x15 (18)", "24x15 (19)"}, 1},
    {"same start, same end, different pieces", "WK14 B10 B11 B18 B19", 0,
     {"14x14 (10,11,19,18)", "14x14 (18,19,11,10)"}, 4},
    {"a man reaching the last row stops there", "W12 B8 B7", 0, {"12x3 (8)"}, 1},
    {"a king takes on from the same squares", "WK12 B8 B7", 0, {"12x10 (8,7)"}, 2},
    {"a jumped piece is not taken twice", "WK23 B18 B19", 0, {"23x14 (18)", "23x16 (19)"}, 1},
    {"no capture lands off the board", "W5 B1 W16 B12", 0, {"16-11"}, 0},
    {"the longest capture there is: nine pieces, six ways", "WK1 B6 B7 B8 B14 B15 B16 B22 B23 B24", 0,
     {"1x28 (6,7,8,16,15,14,22,23,24)", "1x28 (6,7,8,16,23,22,14,15,24)", "1x28 (6,14,22,23,15,7,8,16,24)",
      "1x28 (6,14,22,23,16,8,7,15,24)", "1x28 (6,15,16,8,7,14,22,23,24)", "1x28 (6,15,23,22,14,7,8,16,24)"}, 9},
    {"no piece, no move", "B1", 0, {}, 0},
};

// Both sides are sorted before comparison, so the table fixes the set of moves and leaves their
// order to other tests. The trace adds the row's name to a failure.
TEST_F(Generation, PriorityRulesTable)
{
    for (const Cas& c : cas_regles) {
        SCOPED_TRACE(c.nom);
        poser(c.pieces);
        EXPECT_EQ(tries(coups(c.camp)), tries(c.attendus));
        EXPECT_EQ(nb_prises, c.nb_prises);
    }
}

// Uses the double ring position, where both listed captures take four men; each entry must carry
// the same count as the global.
TEST_F(Generation, EveryTieIsListedWithTheSameCaptureCount)
{
    poser("WK14 B10 B11 B18 B19");
    coups(0);
    for (int i = 0; i < nb_coups[1]; ++i)
        EXPECT_EQ(listes_coups[1][i].nb_prises, nb_prises);
}

// Only 1 selects black; 7 must give the same list as 0, in the same order. The reference generator
// follows the same convention.
TEST_F(Generation, AnyCampOtherThanOneIsWhite)
{
    position_initiale();
    EXPECT_EQ(coups(7), coups(0));
}

// A second, plain reading of the rules: every maximal capture path of every piece, then the four
// priority rules applied as filters over the whole set; simple moves when nothing captures.
struct Chemin {
    int depart, arrivee;
    std::vector<int> prises;
    bool dame;
    // premiere_dame is the rank, counted from 1, of the first king taken along the path, and 0
    // when no king was taken.
    int nb_dames, premiere_dame;
};

// Depth-first search from square s. The board and the path are shared by the whole recursion and
// changed in place, so each jump must be fully undone before the next direction is tried. The
// caller must have emptied the start square.
void chemins_depuis(std::uint8_t (&plateau)[33], int s, bool dame, bool blanc, Chemin& en_cours, std::vector<Chemin>& sortie)
{
    bool prolonge = false;
    for (int d = 0; d < 4; ++d) {
        // Directions 0 and 1 are forward for white, 2 and 3 for black. A man skips the two behind
        // him; a king tries all four.
        if (!dame && (blanc ? d >= 2 : d < 2))
            continue;
        const int n = voisins[d][s];
        if (n == 0)
            continue;
        const std::uint8_t c = plateau[n];
        const bool adverse = blanc ? (c == pion_noir || c == dame_noire) : (c == pion_blanc || c == dame_blanche);
        const bool est_dame = c == dame_noire || c == dame_blanche;
        if (!adverse || (!dame && est_dame))
            continue;
        const int l = voisins[d][n];
        if (l == 0 || plateau[l] != vide)
            continue;
        prolonge = true;
        // The jumped piece stays on its square under a marker: it no longer counts as an enemy, so
        // it cannot be taken again, and the square is not empty, so nothing can land there.
        plateau[n] = piece_sautee;
        en_cours.prises.push_back(n);
        const int dames = en_cours.nb_dames, premiere = en_cours.premiere_dame;
        if (est_dame) {
            ++en_cours.nb_dames;
            // The push came first, so the size is already the rank of this king. A king taken
            // second, as in 10 then 11, records 2; later kings leave the value alone.
            if (premiere == 0)
                en_cours.premiere_dame = static_cast<int>(en_cours.prises.size());
        }
        chemins_depuis(plateau, l, dame, blanc, en_cours, sortie);
        // Undo in full, with the saved values and the original piece code c, so that sibling
        // directions start from the same state as this one did.
        en_cours.nb_dames = dames;
        en_cours.premiere_dame = premiere;
        en_cours.prises.pop_back();
        plateau[n] = c;
    }
    // Only a path that cannot go on is recorded, so a shorter capture that could have continued
    // never reaches the filters. An empty path means the piece had no capture at all.
    if (!prolonge && !en_cours.prises.empty()) {
        Chemin fini = en_cours;
        fini.arrivee = s;
        sortie.push_back(fini);
    }
}

std::vector<std::string> coups_reference(std::uint8_t camp)
{
    const bool blanc = camp != 1;
    std::vector<Chemin> chemins;
    std::vector<std::string> simples;
    for (int s = 1; s <= 32; ++s) {
        const std::uint8_t c = damier[s];
        const bool a_nous = blanc ? (c == pion_blanc || c == dame_blanche) : (c == pion_noir || c == dame_noire);
        if (!a_nous)
            continue;
        const bool dame = c == dame_blanche || c == dame_noire;
        std::uint8_t plateau[33];
        std::memcpy(plateau, damier, sizeof plateau);
        // The moving piece leaves its square, which lets a capture cross it or end on it. Without
        // this the 14x14 rings could not be found.
        plateau[s] = vide;
        Chemin en_cours{s, 0, {}, dame, 0, 0};
        chemins_depuis(plateau, s, dame, blanc, en_cours, chemins);
        for (int d = 0; d < 4; ++d)
            if ((dame || (blanc ? d < 2 : d >= 2)) && voisins[d][s] && damier[voisins[d][s]] == vide)
                simples.push_back(std::to_string(s) + "-" + std::to_string(voisins[d][s]));
    }
    // Simple moves count only when no piece of the side can capture, so the test has to wait until
    // all 32 squares have been scanned.
    if (chemins.empty())
        return simples;
    // Keeps the paths with the highest value of the given key. The best value is copied out before
    // anything is erased. The list is not empty here, and each pass leaves at least one path, so
    // the maximum can be dereferenced.
    const auto garder = [&chemins](auto meilleur) {
        const auto cible = meilleur(*std::max_element(chemins.begin(), chemins.end(),
                                                      [&](const Chemin& a, const Chemin& b) { return meilleur(a) < meilleur(b); }));
        std::erase_if(chemins, [&](const Chemin& c) { return meilleur(c) != cible; });
    };
    garder([](const Chemin& c) { return static_cast<int>(c.prises.size()); });
    garder([](const Chemin& c) { return c.dame ? 1 : 0; });
    garder([](const Chemin& c) { return c.nb_dames; });
    // The order of the filters is the priority of the rules. Negation makes the earliest rank win:
    // -1 beats -2. Rank 0, no king, cannot win by mistake, because the previous filter left paths
    // with equal numbers of kings.
    garder([](const Chemin& c) { return -c.premiere_dame; });
    std::vector<std::string> liste;
    for (const Chemin& c : chemins) {
        std::string t = std::to_string(c.depart) + "x" + std::to_string(c.arrivee) + " (";
        for (std::size_t j = 0; j < c.prises.size(); ++j)
            t += (j ? "," : "") + std::to_string(c.prises[j]);
        liste.push_back(t + ")");
    }
    return liste;
}

TEST_F(Generation, AgreesWithAPlainReadingOfTheRulesOnRandomPositions)
{
    // A fixed seed gives the same boards on every run, so a reported trial number can be
    // reproduced.
    std::uint32_t graine = 12345;
    const auto hasard = [&graine](std::uint32_t n) {
        graine = graine * 1664525u + 1013904223u;
        // The low bits of a generator modulo a power of two repeat after short periods, so they
        // are dropped before the remainder is taken.
        return (graine >> 8) % n;
    };
    int avec_prises = 0, avec_egalites = 0;
    for (int essai = 0; essai < 20000; ++essai) {
        std::memset(damier, 0, sizeof damier);
        damier[0] = hors_damier;
        // Density runs from 3 to 8, filling each square with a chance of 30 to 80 percent. The
        // king share runs from 0 to 3 out of 4, so some boards hold men only.
        const std::uint32_t densite = 3 + hasard(6), part_dames = hasard(4);
        for (int s = 1; s <= 32; ++s) {
            if (hasard(10) >= densite)
                continue;
            const bool noir = hasard(2) != 0;
            const bool dame = hasard(4) < part_dames;
            // Relies on each king's code being its man's code plus one.
            damier[s] = static_cast<std::uint8_t>((noir ? pion_noir : pion_blanc) + (dame ? 1 : 0));
        }
        for (std::uint8_t camp = 0; camp < 2; ++camp) {
            const auto attendus = tries(coups_reference(camp));
            const auto obtenus = tries(coups(camp));
            ASSERT_EQ(obtenus, attendus) << "trial " << essai << " side " << int(camp);
            if (nb_prises > 0)
                ++avec_prises;
            if (nb_prises > 0 && obtenus.size() > 1)
                ++avec_egalites;
        }
    }
    // The sample must reach the rules it is meant to check.
    EXPECT_GT(avec_prises, 5000);
    EXPECT_GT(avec_egalites, 1000);
}

// Counts move paths for six depths from white's side. The run of depth 4 must also leave the board
// as it found it, and depths outside 1 to perft_profondeur_max give 0.
TEST_F(Generation, PerftFromTheInitialPosition)
{
    position_initiale();
    init_listes_coups();
    const std::uint64_t attendus[] = {7, 49, 302, 1469, 7361, 36473};
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(perft(p, 0), attendus[p - 1]) << "depth " << p;
    std::uint8_t initial[33];
    position_initiale();
    std::memcpy(initial, damier, sizeof initial);
    perft(4, 0);
    EXPECT_EQ(std::memcmp(initial, damier, sizeof initial), 0);
    EXPECT_EQ(perft(0, 0), 0u);
    EXPECT_EQ(perft(perft_profondeur_max + 1, 0), 0u);
}

TEST_F(Generation, PerftCountsTiesSeparately)
{
    // Two ring captures of the same four men, then black has no piece left.
    poser("WK14 B10 B11 B18 B19");
    init_listes_coups();
    EXPECT_EQ(perft(1, 0), 2u);
    EXPECT_EQ(perft(2, 0), 0u);
}

// Sorting: larger keys first, by a full int comparison, and equal keys keep their order.
TEST_F(Generation, SortIsTotalAndStable)
{
    init_listes_coups();
    prof_courante = 3;
    // Expected order: 32000, 255, the three 5s from slots 1, 4 and 7, then -1 and -32000. The
    // extremes differ by 64000, which does not fit in 16 bits, so a comparison narrowed to the
    // key's own type would misplace them.
    const std::int16_t cles[] = {5, -32000, 32000, 5, 255, -1, 5};
    const int n = sizeof cles / sizeof cles[0];
    for (int i = 0; i < n; ++i) {
        listes_coups[3][i] = Coup{};
        listes_coups[3][i].depart = static_cast<std::uint8_t>(i + 1);
        listes_coups[3][i].cle_tri = cles[i];
    }
    trier_coups(n);
    const int ordre[] = {3, 5, 1, 4, 7, 6, 2};
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(listes_coups[3][i].depart, ordre[i]) << i;
    EXPECT_LT(comparer_coups(listes_coups[3][0], listes_coups[3][n - 1]), 0);
}

TEST_F(Generation, RootMovesFollowThePreviousIterationsScores)
{
    position_initiale();
    // 21-17 scored best, 23-18 next; moves not in the table keep key 0.
    racine_de[0] = 23, racine_a[0] = 18, racine_score[0] = 300;
    racine_de[1] = 21, racine_a[1] = 17, racine_score[1] = 900;
    const auto liste = coups(0);
    ASSERT_EQ(liste.size(), 7u);
    EXPECT_EQ(liste[0], "21-17");
    EXPECT_EQ(liste[1], "23-18");
    EXPECT_EQ(liste[2], "24-19");
    // The key is the stored score less the move's index in generation order. 21-17 is seventh, so
    // 900 - 6 = 894; 23-18 is third, so 300 - 2 = 298.
    EXPECT_EQ(listes_coups[1][0].cle_tri, 900 - 6);
    EXPECT_EQ(listes_coups[1][1].cle_tri, 300 - 2);
}

TEST_F(Generation, HashMoveComesFirstBeforeTheHorizon)
{
    position_initiale();
    // Depth 10 at ply 2 lets the hash move jump the queue; depth 4 at the same ply does not,
    // although the hash move is still set.
    profondeur = 10;
    coup_hachage_de = 22;
    coup_hachage_a = 18;
    init_listes_coups();
    prof_courante = 2;
    ASSERT_EQ(generer_coups(0), 7);
    EXPECT_EQ(texte(listes_coups[2][0]), "22-18");
    // Near the horizon the list keeps its generation order.
    profondeur = 4;
    prof_courante = 2;
    generer_coups(0);
    EXPECT_EQ(texte(listes_coups[2][0]), "24-19");
}

TEST_F(Generation, FirstLineOfAnIterationTriesThePrincipalCaptureFirst)
{
    poser("WK14 B10 B11 B18 B27");
    init_listes_coups();
    prof_courante = 3;
    generer_coups(0);
    ASSERT_EQ(nb_coups[3], 2);
    // Taken by value, because the second generation rewrites the list. The second move is chosen
    // on purpose, so that seeing it first proves a reordering.
    Coup attendu = listes_coups[3][1];
    variante[1][3] = attendu;
    suivre_variante = 1;
    prof_courante = 3;
    generer_coups(0);
    EXPECT_EQ(texte(listes_coups[3][0]), texte(attendu));
    EXPECT_EQ(listes_coups[3][0].cle_tri, cle_variante);
    EXPECT_EQ(listes_coups[3][1].cle_tri, cle_autre - 0);
    // The fixture does not reset variante, so the test clears its own entry.
    variante[1][3] = Coup{};
}

TEST(ListesCoups, OneBlockOfThirtyFiveSlots)
{
    init_listes_coups();
    for (int i = 2; i < nb_listes_coups; ++i)
        EXPECT_EQ(listes_coups[i] - listes_coups[i - 1], max_coups_liste);
    EXPECT_EQ(sizeof(Coup) * nb_listes_coups * max_coups_liste, 49000u);
    // A second initialisation must keep the same block and reset the counts to zero.
    Coup* premiere = listes_coups[1];
    init_listes_coups();
    EXPECT_EQ(listes_coups[1], premiere) << "allocated once";
    for (int i = 0; i < nb_listes_coups; ++i)
        EXPECT_EQ(nb_coups[i], 0);
}

TEST(ErreurAllocation, PrintsAndExitsWithOne)
{
    // The call ends its process, so it runs in a child of the test program.
    EXPECT_EXIT(erreur_allocation("Allocation mémoire"), ::testing::ExitedWithCode(1), "");
}

} // namespace
