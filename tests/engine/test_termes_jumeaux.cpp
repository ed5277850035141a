// Every pattern term on many random legal positions: a position and its half-turned twin with the
// colours exchanged (and the other side to move) get opposite values, except where one of the
// named differences between a rule and its twin is in play.
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/evaluation.h"
#include "engine/termes/regles.h"
#include "engine/termes/termes.h"
#include "support_termes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct Echantillon {
    std::uint8_t cases[33];
    std::int8_t phase;
    bool blancs_trait;
};

// Men of each side that are not yet promoted stand off their promotion row.
Echantillon tirer_au_hasard(std::mt19937& alea)
{
    Echantillon e{};
    e.cases[0] = hors_damier;
    std::uniform_int_distribution<int> nombre(0, 12), piece(1, 32), pile(0, 1);
    const int nb_blancs = nombre(alea), nb_noirs = nombre(alea);
    const int dames = std::uniform_int_distribution<int>(0, 3)(alea);  // kings in half of them
    for (int camp = 0; camp < 2; ++camp) {
        const int nb = camp == 0 ? nb_blancs : nb_noirs;
        for (int i = 0; i < nb; ++i) {
            const bool dame = dames >= 2 && std::uniform_int_distribution<int>(0, 4)(alea) == 0;
            for (int essai = 0; essai < 64; ++essai) {
                const int s = piece(alea);
                if (e.cases[s] != vide)
                    continue;
                if (!dame && (camp == 0 ? s <= 4 : s >= 29))
                    continue;
                e.cases[s] = static_cast<std::uint8_t>(
                    camp == 0 ? (dame ? dame_blanche : pion_blanc) : (dame ? dame_noire : pion_noir));
                break;
            }
        }
    }
    e.phase = static_cast<std::int8_t>(std::uniform_int_distribution<int>(0, 3)(alea));
    e.blancs_trait = pile(alea) != 0;
    return e;
}

// A position reached by random legal moves from the start, so that the formations of real games
// come up.
Echantillon jouer_au_hasard(std::mt19937& alea)
{
    position_initiale();
    const int demi_coups = std::uniform_int_distribution<int>(0, 60)(alea);
    std::uint8_t camp = 0;
    prof_courante = 1;
    for (int i = 0; i < demi_coups; ++i) {
        const int n = generer_coups(camp);
        if (n == 0)
            break;
        const Coup c = listes_coups[1][std::uniform_int_distribution<int>(0, n - 1)(alea)];
        jouer_coup_partie(c);
        camp ^= 1;
    }
    Echantillon e{};
    std::memcpy(e.cases, damier, sizeof e.cases);
    e.phase = static_cast<std::int8_t>(std::uniform_int_distribution<int>(0, 3)(alea));
    e.blancs_trait = camp == 0;
    return e;
}

Echantillon tourne(const Echantillon& e)
{
    Echantillon t = e;
    std::memcpy(damier, e.cases, sizeof e.cases);
    termes_test::tourner_damier();
    std::memcpy(t.cases, damier, sizeof t.cases);
    t.blancs_trait = !e.blancs_trait;
    return t;
}

constexpr int nb_termes = 6;
const char* const noms_termes[nb_termes] = {"bord", "mobilite", "double_attaque", "pieges_dames", "structure",
                                             "coups_tactiques"};

// The six terms of e for camp.
std::array<int, nb_termes> valeurs(const Echantillon& e, int camp)
{
    std::memcpy(damier, e.cases, sizeof e.cases);
    compter_pieces();
    phase_jeu = e.phase;
    termes_test::trait(e.blancs_trait, camp);
    const auto c = static_cast<std::int8_t>(camp);
    return {eval_bord(c), eval_mobilite(c), eval_double_attaque(c), eval_pieges_dames(c), eval_structure(c),
            eval_coups_tactiques(static_cast<std::uint8_t>(camp))};
}

// Which differences each term has.
constexpr std::uint32_t exceptions_terme[nb_termes] = {
    regles::exception_e9 | regles::exception_e11,
    regles::exception_mobilite_front,
    0,
    regles::exception_pieges_cases,
    regles::exception_s39,
    regles::exception_w26 | regles::exception_w28 | regles::exception_w31 | regles::exception_w37 |
        regles::exception_w46,
};

const char* nom_exception(int b)
{
    static const char* const noms[] = {"E9", "E11", "open front", "king squares", "W26",
                                       "W28", "W31", "W37", "W46", "S39"};
    return noms[b];
}

constexpr int nb_exceptions = 10;
static_assert((1u << nb_exceptions) - 1 == regles::toutes_exceptions);

class TermesJumeaux : public ::testing::Test {
protected:
    void TearDown() override { regles::regler_exceptions_jumeaux(regles::toutes_exceptions); }
};

TEST_F(TermesJumeaux, TurnedPositionGetsTheOppositeValueApartFromTheNamedDifferences)
{
    std::mt19937 alea(20261226);
    std::vector<Echantillon> positions, tournees;
    constexpr int nb_hasard = 10000, nb_parties = 10000;
    for (int i = 0; i < nb_hasard + nb_parties; ++i) {
        positions.push_back(i < nb_hasard ? tirer_au_hasard(alea) : jouer_au_hasard(alea));
        tournees.push_back(tourne(positions.back()));
    }
    const int n = static_cast<int>(positions.size());

    // difference[config][i][t]: the term's value on the position plus its value on the turned one,
    // both for white (0 when the twins agree).
    const auto differences = [&](std::uint32_t exceptions) {
        regles::regler_exceptions_jumeaux(exceptions);
        std::vector<std::array<int, nb_termes>> d(n);
        for (int i = 0; i < n; ++i) {
            const auto a = valeurs(positions[i], 0), b = valeurs(tournees[i], 0);
            const auto a1 = valeurs(positions[i], 1);
            for (int t = 0; t < nb_termes; ++t) {
                EXPECT_EQ(a1[t], -a[t]) << noms_termes[t] << " seen from black";
                d[i][t] = a[t] + b[t];
            }
        }
        return d;
    };

    // With the exact twins every term is symmetric.
    const auto exacts = differences(0);
    for (int i = 0; i < n; ++i)
        for (int t = 0; t < nb_termes; ++t)
            ASSERT_EQ(exacts[i][t], 0) << noms_termes[t] << " on position " << i << " with the exact twins";

    // With each difference alone: where it changes anything, it is one of its own term's.
    std::array<int, nb_exceptions> vues{};
    std::vector<std::array<std::uint32_t, nb_termes>> en_jeu(n);
    for (int b = 0; b < nb_exceptions; ++b) {
        const auto d = differences(1u << b);
        for (int i = 0; i < n; ++i)
            for (int t = 0; t < nb_termes; ++t)
                if (d[i][t] != 0) {
                    EXPECT_NE(exceptions_terme[t] & (1u << b), 0u)
                        << nom_exception(b) << " changes " << noms_termes[t] << " on position " << i;
                    en_jeu[i][t] |= 1u << b;
                    ++vues[b];
                }
    }

    // With all of them, as the program runs: each disagreement comes with a difference in play.
    const auto toutes = differences(regles::toutes_exceptions);
    std::array<int, nb_termes> desaccords{}, non_nuls{};
    for (int i = 0; i < n; ++i)
        for (int t = 0; t < nb_termes; ++t) {
            if (toutes[i][t] != 0) {
                ++desaccords[t];
                EXPECT_NE(en_jeu[i][t], 0u) << noms_termes[t] << " on position " << i;
            }
        }
    for (int i = 0; i < n; ++i) {
        const auto a = valeurs(positions[i], 0);
        for (int t = 0; t < nb_termes; ++t)
            non_nuls[t] += a[t] != 0;
    }

    std::printf("%d positions (%d random placements, %d after random games)\n", n, nb_hasard, nb_parties);
    for (int t = 0; t < nb_termes; ++t)
        std::printf("  %-16s not zero on %5d, twins disagree on %4d\n", noms_termes[t], non_nuls[t], desaccords[t]);
    for (int b = 0; b < nb_exceptions; ++b)
        std::printf("  difference %-12s in play on %4d\n", nom_exception(b), vues[b]);
    // The common differences show up in positions of this size; every term is exercised.
    for (int t = 0; t < nb_termes; ++t)
        EXPECT_GT(non_nuls[t], 0) << noms_termes[t];
}

} // namespace
