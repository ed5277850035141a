#include "engine/bases.h"

#include "engine/damier.h"
#include "engine/hote.h"
#include "support_positions.h"
#include "support_bases.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct HoteMessages : HoteMoteur {
    std::vector<std::string> messages;
    void afficher_erreur(const std::string& texte) override { messages.push_back(texte); }
};

using positions_essai::poser;

// Table files made by hand in a folder of their own: every entry 0 except those a test sets.
class BasesFactices : public testing::Test {
protected:
    void SetUp() override
    {
        char modele[] = "/tmp/tavelin-bases-XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        dossier = modele;
        for (const auto& d : descriptions_bases)
            contenus.emplace_back(d.taille, 0);
        installer_hote(&hote_test);
        definir_repertoire_bases(dossier.string());
    }
    void TearDown() override
    {
        installer_hote(nullptr);
        definir_repertoire_bases("");
        fs::remove_all(dossier);
    }
    void ecrire(int b, std::size_t taille)
    {
        std::FILE* f = std::fopen((dossier / descriptions_bases[b].fichier).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(contenus[b].data(), 1, taille, f), taille);
        std::fclose(f);
    }
    void ecrire_tout()
    {
        for (int b = 0; b < nb_bases; ++b)
            ecrire(b, descriptions_bases[b].taille);
    }
    void fixer(TableFinale b, std::int32_t indice, std::int8_t v)
    {
        contenus[static_cast<int>(b)][indice] = static_cast<char>(v);
    }

    fs::path dossier;
    std::vector<std::vector<char>> contenus;
    HoteMessages hote_test;
};

} // namespace

TEST(IndiceBase, WorkedExamples)
{
    poser({1}, {}, {32}, {});
    EXPECT_EQ(indice_base(TableFinale::dod, damier, 0), 64);
    EXPECT_EQ(indice_base(TableFinale::dod, damier, 1), 1025);

    poser({}, {22}, {}, {9});
    EXPECT_EQ(indice_base(TableFinale::pop, damier, 1), 779);  // black man counts as 24, white as 11

    poser({5, 9}, {}, {20}, {});
    EXPECT_EQ(indice_base(TableFinale::ddod, damier, 0), 32 + 496 * 19);

    // The wrong material has no index.
    EXPECT_EQ(indice_base(TableFinale::dodd, damier, 0), -1);
    EXPECT_EQ(indice_base(TableFinale::ddod, damier, 1), -1);
}

// Every position a table can hold (men never stand on their promotion row) has its own index,
// inside the file; turned tables give a black mover the index of the same position turned.
TEST(IndiceBase, EveryPositionHasItsOwnIndexInsideTheFile)
{
    for (int b = 0; b < nb_bases; ++b) {
        const DescriptionBase& d = descriptions_bases[b];
        std::vector<char> vu(d.taille, 0);
        std::uint8_t cases[33]{};
        long positions = 0, doublons = 0, hors = 0, tournes_faux = 0;
        bases_essai::pour_chaque_position(bases_essai::pieces_de(d), cases, [&] {
            ++positions;
            const std::int32_t i = indice_base(static_cast<TableFinale>(b), cases, 0);
            if (i < 0 || i >= std::int32_t(d.taille)) {
                ++hors;
                return;
            }
            doublons += vu[i]++ != 0;
            std::uint8_t tourne[33]{};
            bases_essai::tourner(cases, tourne);
            if (d.tournee)
                tournes_faux += indice_base(static_cast<TableFinale>(b), tourne, 1) != i;
        });
        EXPECT_GT(positions, 0) << d.fichier;
        EXPECT_EQ(hors, 0) << d.fichier;
        EXPECT_EQ(doublons, 0) << d.fichier;
        EXPECT_EQ(tournes_faux, 0) << d.fichier;
    }
}

// The engine's walk of a table, which the generator builds the tables from, meets every position
// of the tests' own walk once and nothing else.
TEST(IndiceBase, EngineWalkVisitsEveryPositionOfItsTableOnce)
{
    for (int b = 0; b < nb_bases; ++b) {
        const DescriptionBase& d = descriptions_bases[b];
        const auto table = static_cast<TableFinale>(b);
        std::vector<char> attendus(d.taille, 0), vus(d.taille, 0);
        std::uint8_t cases[33]{};
        bases_essai::pour_chaque_position(bases_essai::pieces_de(d), cases,
                                          [&] { attendus[indice_base(table, cases, 0)] = 1; });
        long hors = 0, doublons = 0, sentinelles = 0;
        pour_chaque_position_base(table, [&](const std::uint8_t* position) {
            sentinelles += position[0] != hors_damier;
            const std::int32_t i = indice_base(table, position, 0);
            if (i < 0 || i >= std::int32_t(d.taille) || !attendus[i]) {
                ++hors;
                return;
            }
            doublons += vus[i]++ != 0;
        });
        EXPECT_EQ(hors, 0) << d.fichier;
        EXPECT_EQ(doublons, 0) << d.fichier;
        EXPECT_EQ(sentinelles, 0) << d.fichier;
        EXPECT_EQ(vus, attendus) << d.fichier;
    }
}

TEST(ScoreBase, NearerWinsScoreHigher)
{
    EXPECT_EQ(score_base(3, 4), 32000 - 3 - 4);
    EXPECT_EQ(score_base(-2, 5), -32000 + 2 + 5);
    EXPECT_EQ(score_base(-1, 2), -32000 + 1 + 2);  // no legal move: a loss, not a draw
    EXPECT_EQ(score_base(0, 7), 0);
    EXPECT_GT(score_base(1, 3), score_base(3, 3));
    EXPECT_GT(score_base(1, 3), score_base(1, 5));
    EXPECT_LT(score_base(-1, 3), score_base(-2, 3));
}

TEST_F(BasesFactices, ProbeReadsTheEntryAndGivesTheScoreFromCampsView)
{
    fixer(TableFinale::dod, 64, 3);
    fixer(TableFinale::dod, 1025, -2);
    ecrire_tout();
    charger_bases_finales();
    EXPECT_TRUE(hote_test.messages.empty());
    EXPECT_EQ(bases_finales_chargees, 1);

    poser({1}, {}, {32}, {});
    EXPECT_EQ(sonder_dod(0, 1), 32000 - 3 - 1);      // white moves at ply 1
    EXPECT_EQ(sonder_dod(0, 4), 32000 - 2 - 4);      // black moves at ply 4 and loses
    EXPECT_EQ(sonder_dod(1, 4), -(32000 - 3 - 4));   // white moves at ply 4, black's view
    EXPECT_EQ(sonder_dod(1, 3), -32000 + 2 + 3);     // black moves at ply 3 and loses
    std::int16_t score = 0;
    ASSERT_TRUE(sonder_bases_finales(0, 1, score));
    EXPECT_EQ(score, 32000 - 3 - 1);
    EXPECT_EQ(sonder_dodd(0, 1), 0);  // not its material
}

TEST_F(BasesFactices, WorkedScoreAndTurnedMenTable)
{
    fixer(TableFinale::pop, 779, 3);
    ecrire_tout();
    charger_bases_finales();
    poser({}, {22}, {}, {9});
    // Black to move at ply 4 with white the root side: black wins.
    EXPECT_EQ(sonder_pop(0, 4), -31993);
    EXPECT_EQ(sonder_pop(1, 3), 32000 - 3 - 3);
    EXPECT_EQ(sonder_pop(0, 3), 0);  // white to move reads another, empty entry
    SondageBase s{};
    ASSERT_TRUE(decrire_sondage(1, 1, s));
    EXPECT_EQ(s.base, TableFinale::pop);
    EXPECT_TRUE(s.disponible);
    EXPECT_EQ(s.indice, 779);
    EXPECT_EQ(s.valeur, 3);
    EXPECT_EQ(s.score, 32000 - 3 - 1);
}

TEST_F(BasesFactices, MissingOrShortFileSwitchesItsTableOffWithOneMessage)
{
    fixer(TableFinale::dod, 64, 5);
    for (int b = 0; b < nb_bases; ++b)
        if (b != int(TableFinale::ddopd))
            ecrire(b, b == int(TableFinale::dod) ? 100 : descriptions_bases[b].taille);
    charger_bases_finales();
    ASSERT_EQ(hote_test.messages.size(), 1u);
    EXPECT_NE(hote_test.messages[0].find("dod.chb"), std::string::npos);
    EXPECT_NE(hote_test.messages[0].find("ddopd.ita"), std::string::npos);
    EXPECT_EQ(hote_test.messages[0].find("pop.ita"), std::string::npos);
    EXPECT_FALSE(table_finale_chargee(TableFinale::dod));
    EXPECT_FALSE(table_finale_chargee(TableFinale::ddopd));
    EXPECT_TRUE(table_finale_chargee(TableFinale::pop));

    std::int16_t score = 1234;
    poser({1}, {}, {32}, {});
    EXPECT_FALSE(sonder_bases_finales(0, 2, score));  // searched, not answered as a draw
    EXPECT_EQ(score, 1234);
    poser({}, {22}, {}, {9});
    EXPECT_TRUE(sonder_bases_finales(0, 2, score));
    EXPECT_EQ(score, 0);

    // The same faults again: no second box. Mended: the table answers again.
    charger_bases_finales();
    EXPECT_EQ(hote_test.messages.size(), 1u);
    ecrire_tout();
    charger_bases_finales();
    EXPECT_EQ(hote_test.messages.size(), 1u);
    EXPECT_TRUE(table_finale_chargee(TableFinale::dod));
    poser({1}, {}, {32}, {});
    EXPECT_TRUE(sonder_bases_finales(0, 1, score));
    EXPECT_EQ(score, 32000 - 5 - 1);
}

TEST_F(BasesFactices, LongerFileIsRefusedToo)
{
    contenus[int(TableFinale::pod)].push_back(0);
    for (int b = 0; b < nb_bases; ++b)
        ecrire(b, contenus[b].size());
    charger_bases_finales();
    ASSERT_EQ(hote_test.messages.size(), 1u);
    EXPECT_NE(hote_test.messages[0].find("pod.ita"), std::string::npos);
    EXPECT_FALSE(table_finale_chargee(TableFinale::pod));
}

TEST_F(BasesFactices, MaterialWithoutTableIsNotProbed)
{
    ecrire_tout();
    charger_bases_finales();
    std::int16_t score = 77;
    poser({1, 2, 3}, {}, {32}, {});  // three kings against one: no table
    EXPECT_FALSE(sonder_bases_finales(0, 2, score));
    poser({1, 2}, {}, {31, 32}, {9});  // five pieces
    EXPECT_FALSE(sonder_bases_finales(0, 2, score));
    poser({1, 2}, {}, {32}, {9});  // two kings against man and king, both ways round
    EXPECT_TRUE(sonder_bases_finales(0, 3, score));
    SondageBase s{};
    ASSERT_TRUE(decrire_sondage(0, 3, s));
    EXPECT_EQ(s.base, TableFinale::ddopd);
    ASSERT_TRUE(decrire_sondage(0, 2, s));
    EXPECT_EQ(s.base, TableFinale::pdodd);
}

// Each table is picked for its material whichever colour is to move, and the named probe of that
// table reads the same score as the search's entry.
TEST_F(BasesFactices, EachMaterialFindsItsTableForBothColours)
{
    std::int16_t (*const sondes[nb_bases])(std::int8_t, std::int8_t) = {
        sonder_dod, sonder_ddod, sonder_dodd, sonder_dop, sonder_pod, sonder_pop, sonder_pdod,
        sonder_dopd, sonder_podd, sonder_ddop, sonder_pdop, sonder_popd, sonder_dopp, sonder_ppod,
        sonder_popp, sonder_ppop, sonder_ddodd, sonder_ddopd, sonder_pdodd};
    for (int b = 0; b < nb_bases; ++b)
        for (std::int32_t i = 0; i < std::int32_t(descriptions_bases[b].taille); ++i)
            contenus[b][i] = static_cast<char>(1 + (i * 7 + b) % 50);
    ecrire_tout();
    charger_bases_finales();
    for (int b = 0; b < nb_bases; ++b) {
        const DescriptionBase& d = descriptions_bases[b];
        // Mover's pieces from square 9 on, the other's from square 17 on: no man on its last row.
        for (int trait = 0; trait < 2; ++trait) {
            std::memset(damier, 0, sizeof damier);
            damier[0] = hors_damier;
            const int pion = trait ? pion_noir : pion_blanc, autre = trait ? pion_blanc : pion_noir;
            int s = 9;
            for (int k = 0; k < d.pions_trait; ++k) damier[s++] = static_cast<std::uint8_t>(pion);
            for (int k = 0; k < d.dames_trait; ++k) damier[s++] = static_cast<std::uint8_t>(pion + 1);
            s = 17;
            for (int k = 0; k < d.pions_autre; ++k) damier[s++] = static_cast<std::uint8_t>(autre);
            for (int k = 0; k < d.dames_autre; ++k) damier[s++] = static_cast<std::uint8_t>(autre + 1);
            compter_pieces();
            for (int ply = 2; ply <= 3; ++ply) {
                const auto camp = static_cast<std::int8_t>(ply % 2 ? trait : 1 - trait);
                SondageBase sondage{};
                ASSERT_TRUE(decrire_sondage(camp, static_cast<std::int8_t>(ply), sondage)) << d.fichier;
                EXPECT_EQ(int(sondage.base), b) << d.fichier << " trait " << trait;
                EXPECT_NE(sondage.valeur, 0) << d.fichier;
                std::int16_t score = 0;
                ASSERT_TRUE(sonder_bases_finales(camp, static_cast<std::int8_t>(ply), score));
                EXPECT_EQ(score, sondes[b](camp, static_cast<std::int8_t>(ply))) << d.fichier;
                EXPECT_EQ(score, sondage.score) << d.fichier;
            }
        }
    }
}
