// Checks the endgame tables that the build wrote into the program folder against the rules: every
// entry must agree with the entries of the positions its moves lead to, so the tables are the
// exact game values whatever produced them.
#include "engine/bases.h"

#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/hote.h"
#include "engine/jouer.h"
#include "support_bases.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct HoteMessages : HoteMoteur {
    std::vector<std::string> messages;
    void afficher_erreur(const std::string& texte) override { messages.push_back(texte); }
};

class TablesConstruites : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        HoteMessages h;
        installer_hote(&h);
        definir_repertoire_bases(TAVELIN_PROGRAM_DIR);
        charger_bases_finales();
        definir_repertoire_bases("");
        installer_hote(nullptr);
        messages = h.messages;
        init_listes_coups();
    }
    static std::vector<std::string> messages;
};
std::vector<std::string> TablesConstruites::messages;

// Value of the position after one of the mover's moves, the other side (autre) now to move, as its
// own table holds it. Returns false when no table holds it.
bool valeur_apres(const std::uint8_t cases[33], int autre, std::int8_t& v)
{
    int n[5] = {};
    for (int s = 1; s <= 32; ++s)
        ++n[cases[s]];
    const int p = autre ? pion_noir : pion_blanc, q = autre ? pion_blanc : pion_noir;
    if (n[p] + n[p + 1] == 0) {
        v = -1;  // nothing left to move
        return true;
    }
    const int b = base_du_materiel(n[p], n[p + 1], n[q], n[q + 1]);
    if (b < 0)
        return false;
    const std::int32_t i = indice_base(static_cast<TableFinale>(b), cases, autre);
    if (i < 0)
        return false;
    v = contenu_base(static_cast<TableFinale>(b))[i];
    return true;
}

// What the entry of cases with camp to move must hold, from the values after its moves; false when
// a move leads to a position no table holds.
bool valeur_attendue(const std::uint8_t cases[33], int camp, int& attendu)
{
    std::memcpy(damier, cases, sizeof damier);
    compter_pieces();
    prof_courante = 2;
    const int n = generer_coups(static_cast<std::uint8_t>(camp));
    int gain = 1000, perte = -1;
    bool nulle = false;
    EtatJeu avant;
    sauver_etat(avant);
    for (int k = 0; k < n; ++k) {
        jouer_coup(k);
        std::uint8_t apres[33];
        std::memcpy(apres, damier, sizeof apres);
        restaurer_etat(avant);
        std::int8_t v;
        if (!valeur_apres(apres, 1 - camp, v))
            return false;
        if (v < 0)
            gain = std::min(gain, (v == -1 ? 0 : -v) + 1);
        else if (v > 0)
            perte = std::max(perte, v + 1);
        else
            nulle = true;
    }
    attendu = n == 0 ? -1 : gain < 1000 ? gain : nulle ? 0 : -perte;
    return true;
}

} // namespace

TEST_F(TablesConstruites, AllNineteenFilesLoadWithTheirSizes)
{
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]) << " (is the bases_finales target built?)";
    for (int b = 0; b < nb_bases; ++b) {
        EXPECT_TRUE(table_finale_chargee(static_cast<TableFinale>(b))) << descriptions_bases[b].fichier;
        const auto chemin = std::filesystem::path(TAVELIN_PROGRAM_DIR) / descriptions_bases[b].fichier;
        std::error_code e;
        EXPECT_EQ(std::filesystem::file_size(chemin, e), descriptions_bases[b].taille) << chemin;
    }
}

// A win in d has a move to a loss in d - 1 and none to a quicker one; a loss in d has only moves to
// wins, the longest in d - 1; a draw has a move to a draw and none to a loss; a position without a
// move holds -1. Slots no position uses hold 0.
TEST_F(TablesConstruites, EveryEntryAgreesWithItsSuccessors)
{
    for (int b = 0; b < nb_bases; ++b) {
        if (!table_finale_chargee(static_cast<TableFinale>(b)))
            continue;
        const DescriptionBase& d = descriptions_bases[b];
        const std::int8_t* table = contenu_base(static_cast<TableFinale>(b));
        std::vector<char> utilise(d.taille, 0);
        std::uint8_t cases[33]{};
        cases[0] = hors_damier;
        long fausses = 0, sans_table = 0;
        std::string premiere;
        // Each position is checked with white to move and, turned half a turn with the colours
        // swapped, with black to move: both must read the same entry's meaning.
        auto verifier = [&] {
            const std::int32_t i = indice_base(static_cast<TableFinale>(b), cases, 0);
            utilise[i] = 1;
            std::uint8_t tourne[33];
            tourne[0] = hors_damier;
            bases_essai::tourner(cases, tourne);
            for (int camp = 0; camp < 2; ++camp) {
                const std::uint8_t* position = camp ? tourne : cases;
                const std::int32_t j = indice_base(static_cast<TableFinale>(b), position, camp);
                int attendu;
                if (j < 0 || !valeur_attendue(position, camp, attendu)) {
                    ++sans_table;
                    continue;
                }
                if (table[j] != attendu && fausses++ == 0) {
                    premiere = std::string(camp ? "black" : "white") + " to move, index " + std::to_string(j) +
                               " holds " + std::to_string(table[j]) + ", its moves give " + std::to_string(attendu);
                }
            }
        };
        bases_essai::pour_chaque_position(bases_essai::pieces_de(d), cases, verifier);
        EXPECT_EQ(fausses, 0) << d.fichier << ": " << premiere;
        EXPECT_EQ(sans_table, 0) << d.fichier;
        long hors_position = 0;
        for (std::uint32_t i = 0; i < d.taille; ++i)
            hors_position += !utilise[i] && table[i] != 0;
        EXPECT_EQ(hors_position, 0) << d.fichier;
    }
}

TEST_F(TablesConstruites, KnownPositions)
{
    auto position = [](std::initializer_list<std::pair<int, int>> pieces) {
        std::vector<std::uint8_t> c(33, 0);
        c[0] = hors_damier;
        for (auto [s, code] : pieces)
            c[s] = static_cast<std::uint8_t>(code);
        return c;
    };
    // A white man on 5 blocked by the black man on 1: white has no move and has lost.
    auto bloque = position({{5, pion_blanc}, {1, pion_noir}});
    const std::int32_t i = indice_base(TableFinale::pop, bloque.data(), 0);
    ASSERT_EQ(i, 32 * 5 + 1);
    EXPECT_EQ(contenu_base(TableFinale::pop)[i], -1);
    // White king beside the black king with the square beyond free: takes it at once.
    auto prise = position({{14, dame_blanche}, {18, dame_noire}});
    EXPECT_EQ(contenu_base(TableFinale::dod)[indice_base(TableFinale::dod, prise.data(), 0)], 1);
    // Two kings against a lone man, either side to move: the kings win.
    auto deux = position({{1, dame_blanche}, {2, dame_blanche}, {20, pion_noir}});
    EXPECT_GT(contenu_base(TableFinale::ddop)[indice_base(TableFinale::ddop, deux.data(), 0)], 0);
    EXPECT_LT(contenu_base(TableFinale::podd)[indice_base(TableFinale::podd, deux.data(), 1)], 0);
}
