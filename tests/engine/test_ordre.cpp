// Move ordering: the keys that killers, refutations and the hash move give a list, the killer and
// refutation updates, the principal variation and the seeding of the killers.
#include "engine/coups.h"
#include "engine/ordre.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

Coup coup(int de, int a, int prises = 0)
{
    Coup c{};
    c.depart = static_cast<std::uint8_t>(de);
    c.arrivee = static_cast<std::uint8_t>(a);
    c.nb_prises = static_cast<std::uint8_t>(prises);
    for (int k = 0; k < prises; ++k)
        c.prises[k] = static_cast<std::uint8_t>(14 + k);
    return c;
}

using Cases = std::pair<int, int>;

class Ordre : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_listes_coups();
        init_tueurs();
        init_refutations();
    }

    // Puts moves into the list of ply p, keys all at 0 but for the hash move.
    void liste(int p, std::initializer_list<Cases> coups, int prises = 0, Cases hachage = {0, 0})
    {
        int n = 0;
        for (auto [de, a] : coups) {
            listes_coups[p][n] = coup(de, a, prises);
            if (Cases{de, a} == hachage)
                listes_coups[p][n].cle_tri = cle_coup_hachage;
            ++n;
        }
        nb_coups[p] = static_cast<std::uint8_t>(n);
    }
    std::vector<Cases> ordre(int p)
    {
        std::vector<Cases> v;
        for (int i = 0; i < nb_coups[p]; ++i)
            v.emplace_back(listes_coups[p][i].depart, listes_coups[p][i].arrivee);
        return v;
    }
    void tueur(int p, int k, Cases c, std::int16_t score)
    {
        tueurs[p][k] = coup(c.first, c.second);
        tueurs[p][k].cle_tri = score;
    }
    void refutation(int p, Cases c) { refutations[p] = coup(c.first, c.second); }
};

TEST_F(Ordre, KillersThenRefutationThenListOrderAndAllKeysCleared)
{
    liste(5, {{21, 17}, {22, 17}, {22, 18}, {23, 18}, {23, 19}, {24, 19}});
    tueur(5, 0, {23, 18}, 100);
    tueur(5, 1, {24, 19}, 50);
    refutation(5, {22, 17});
    ordonner_coups(5);
    EXPECT_EQ(ordre(5), (std::vector<Cases>{{23, 18}, {24, 19}, {22, 17}, {21, 17}, {22, 18}, {23, 19}}));
    for (int i = 0; i < nb_coups[5]; ++i)
        EXPECT_EQ(listes_coups[5][i].cle_tri, 0) << i;
}

TEST_F(Ordre, KillersOfTheSameSideTwoPliesUpServeWhenThePlyHasNone)
{
    liste(5, {{21, 17}, {22, 17}, {22, 18}, {23, 18}});
    tueur(3, 0, {22, 18}, 100);
    tueur(1, 0, {22, 17}, 100);
    refutation(7, {23, 18});
    refutation(5, {21, 17});
    ordonner_coups(5);
    // The pass at ply 3 finds its killer and stops; it uses the refutation of ply 7.
    EXPECT_EQ(ordre(5), (std::vector<Cases>{{22, 18}, {23, 18}, {21, 17}, {22, 17}}));

    // A killer of the other side (ply 4) is never used.
    init_tueurs();
    init_refutations();
    liste(5, {{21, 17}, {22, 17}, {22, 18}});
    tueur(4, 0, {22, 18}, 100);
    ordonner_coups(5);
    EXPECT_EQ(ordre(5), (std::vector<Cases>{{21, 17}, {22, 17}, {22, 18}}));
}

TEST_F(Ordre, APassThatMatchesNothingIsOverwrittenByTheNext)
{
    liste(6, {{9, 13}, {9, 14}, {10, 14}, {10, 15}});
    tueur(6, 0, {1, 5}, -100);
    refutation(6, {10, 15});
    tueur(4, 0, {9, 14}, -100);
    ordonner_coups(6);
    // Ply 6's pass keyed the refutation of ply 6, then ply 4's pass (with ply 8's empty
    // refutation) replaced every key.
    EXPECT_EQ(ordre(6), (std::vector<Cases>{{9, 14}, {9, 13}, {10, 14}, {10, 15}}));
}

TEST_F(Ordre, CapturesNeverTakeKiller1ButCanTakeKiller2)
{
    liste(3, {{22, 13}, {23, 14}, {24, 15}}, 1);
    tueur(3, 0, {24, 15}, 100);
    tueur(3, 1, {23, 14}, 50);
    ordonner_coups(3);
    EXPECT_EQ(ordre(3), (std::vector<Cases>{{23, 14}, {22, 13}, {24, 15}}));
}

TEST_F(Ordre, TheHashMoveSortsFirstAndEndsTheSearchForKillers)
{
    liste(5, {{21, 17}, {22, 17}, {22, 18}, {23, 18}}, 0, {23, 18});
    tueur(5, 0, {1, 5}, 100);       // not in the list: the pass at ply 5 finds nothing
    tueur(3, 0, {22, 18}, 100);     // would be found at ply 3, but that pass never runs
    refutation(5, {22, 17});
    ordonner_coups(5);
    EXPECT_EQ(ordre(5), (std::vector<Cases>{{23, 18}, {22, 17}, {21, 17}, {22, 18}}));
    for (int i = 0; i < nb_coups[5]; ++i)
        EXPECT_EQ(listes_coups[5][i].cle_tri, 0);
}

TEST_F(Ordre, WithoutAnyKillerTheListKeepsItsOrder)
{
    liste(9, {{5, 9}, {6, 9}, {6, 10}, {7, 10}});
    ordonner_coups(9);
    EXPECT_EQ(ordre(9), (std::vector<Cases>{{5, 9}, {6, 9}, {6, 10}, {7, 10}}));
}

TEST_F(Ordre, KillerUpdatesFollowTheSideOfThePly)
{
    const struct {
        int p;
        std::initializer_list<std::pair<Cases, int>> offres;
        Cases k1;
        int s1;
        Cases k2;
        int s2;
    } cas[] = {
        // Max ply: higher is better; the old killer 1 moves down.
        {3, {{{22, 18}, 10}, {{23, 19}, 20}}, {23, 19}, 20, {22, 18}, 10},
        {3, {{{22, 18}, 10}, {{23, 19}, 5}}, {22, 18}, 10, {23, 19}, 5},
        // Offering killer 1 again changes nothing, even with a better score.
        {3, {{{22, 18}, 10}, {{23, 19}, 5}, {{22, 18}, 90}}, {22, 18}, 10, {23, 19}, 5},
        // A third move replaces killer 2 only when it beats it.
        {3, {{{22, 18}, 10}, {{23, 19}, 5}, {{24, 20}, 4}}, {22, 18}, 10, {23, 19}, 5},
        {3, {{{22, 18}, 10}, {{23, 19}, 5}, {{24, 20}, 7}}, {22, 18}, 10, {24, 20}, 7},
        // Min ply: lower is better.
        {4, {{{9, 13}, 10}, {{10, 14}, 20}}, {9, 13}, 10, {10, 14}, 20},
        {4, {{{9, 13}, 10}, {{10, 14}, -20}}, {10, 14}, -20, {9, 13}, 10},
    };
    for (const auto& c : cas) {
        init_tueurs();
        for (const auto& [m, score] : c.offres)
            maj_tueurs(coup(m.first, m.second), static_cast<std::int16_t>(score), c.p);
        const Coup& t1 = tueurs[c.p][0];
        const Coup& t2 = tueurs[c.p][1];
        EXPECT_EQ(Cases(t1.depart, t1.arrivee), c.k1) << c.p << " " << c.s1;
        EXPECT_EQ(t1.cle_tri, c.s1);
        EXPECT_EQ(Cases(t2.depart, t2.arrivee), c.k2) << c.p << " " << c.s2;
        EXPECT_EQ(t2.cle_tri, c.s2);
    }
}

TEST_F(Ordre, RefutationSkipsKiller1)
{
    tueur(4, 0, {9, 13}, 10);
    maj_refutation(coup(10, 14), 0, 4);
    EXPECT_EQ(Cases(refutations[4].depart, refutations[4].arrivee), Cases(10, 14));
    maj_refutation(coup(9, 13), 0, 4);
    EXPECT_EQ(Cases(refutations[4].depart, refutations[4].arrivee), Cases(10, 14));
}

TEST_F(Ordre, EmptyTablesCarryTheWorstScoreOfTheirSide)
{
    for (int p = 1; p <= 34; ++p) {
        const int vide = (p % 2) ? -32000 : 32000;
        EXPECT_EQ(tueurs[p][0].depart, 0);
        EXPECT_EQ(tueurs[p][0].cle_tri, vide);
        EXPECT_EQ(tueurs[p][1].cle_tri, vide);
        EXPECT_EQ(refutations[p].depart, 0);
        EXPECT_EQ(refutations[p].cle_tri, vide);
    }
}

TEST_F(Ordre, PrincipalVariationIsBuiltFromTheBottomUp)
{
    for (int p = 1; p < nb_plis_ordre; ++p)
        variante[p][p].depart = 0;
    maj_variante(coup(9, 13), 4);
    maj_variante(coup(22, 18), 3);
    maj_variante(coup(10, 14), 2);
    maj_variante(coup(21, 17, 1), 1);
    const Cases attendu[] = {{21, 17}, {10, 14}, {22, 18}, {9, 13}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Cases(variante[1][i + 1].depart, variante[1][i + 1].arrivee), attendu[i]) << i;
    EXPECT_EQ(variante[1][1].nb_prises, 1);
    EXPECT_EQ(variante[1][5].depart, 0);
    EXPECT_EQ(variante[2][2].depart, 0);

    // A new best move at ply 3 with an empty line below cuts the line there.
    maj_variante(coup(23, 19), 3);
    EXPECT_EQ(Cases(variante[3][3].depart, variante[3][3].arrivee), Cases(23, 19));
    EXPECT_EQ(variante[3][4].depart, 0);

    // The deepest ply stays inside the table.
    maj_variante(coup(1, 5), 34);
    EXPECT_EQ(variante[34][34].depart, 1);
}

TEST_F(Ordre, SeedingTakesTheQuietMovesOfTheLine)
{
    for (int i = 1; i < nb_plis_ordre; ++i)
        variante[1][i].depart = 0;
    variante[1][1] = coup(22, 18);
    variante[1][2] = coup(10, 14);
    variante[1][3] = coup(23, 19);
    variante[1][4] = coup(14, 23, 1);
    variante[1][5] = coup(27, 18, 1);
    variante[1][6] = coup(9, 13);
    tueur(7, 0, {1, 5}, 3);
    semer_tueurs(100, 35);
    EXPECT_EQ(Cases(tueurs[2][0].depart, tueurs[2][0].arrivee), Cases(10, 14));
    EXPECT_EQ(tueurs[2][0].cle_tri, 390);
    EXPECT_EQ(tueurs[3][0].cle_tri, -190);
    EXPECT_EQ(tueurs[1][1].depart, 0);
    EXPECT_EQ(tueurs[1][1].cle_tri, -32000);
    EXPECT_EQ(tueurs[4][0].depart, 0);
    EXPECT_EQ(tueurs[4][0].cle_tri, 32000);
    EXPECT_EQ(tueurs[5][0].depart, 0);
    EXPECT_EQ(tueurs[5][0].cle_tri, -32000);
    EXPECT_EQ(tueurs[6][0].cle_tri, 390);
    EXPECT_EQ(tueurs[7][0].depart, 0);
    EXPECT_EQ(tueurs[7][0].cle_tri, -32000);

    // The limit cuts the seeding short.
    semer_tueurs(100, 2);
    EXPECT_EQ(tueurs[2][0].depart, 10);
    EXPECT_EQ(tueurs[3][0].depart, 0);
    EXPECT_EQ(tueurs[3][0].cle_tri, -32000);
}

} // namespace
