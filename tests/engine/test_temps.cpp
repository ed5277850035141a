// The time allocation of a move from the level, the half-move and the side's clock.
#include "engine/etat_recherche.h"
#include "engine/reflechir.h"
#include "engine/temps.h"

#include <gtest/gtest.h>

namespace {

struct CasTemps {
    int periode, limite, demi_coup, horloge;
    int cible, max, absolue;
};

TEST(Temps, AllocationTable)
{
    reflexion_continue = 0;
    analyse_partie = 0;
    secondes_imposees = 0;
    const CasTemps cas[] = {
        {160, 178, 0, 0, 1, 5, 178},     // 160 / 60 * 9 / 10 rounds down to 1
        {160, 178, 60, 150, 2, 10, 180}, // second period: ((3 * 160) / 2 - 150) / 30 * 9 / 10
        {2, 2, 0, 0, 0, 0, 2},           // fixed-depth level: P / 10 caps the target at 0
        {900, 1000, 10, 100, 14, 70, 1000},
    };
    for (const CasTemps& c : cas) {
        temps_periode = c.periode;
        temps_limite = c.limite;
        coup_courant = static_cast<std::uint8_t>(c.demi_coup);
        horloge_debut_coup = c.horloge;
        allouer_temps();
        EXPECT_EQ(temps_cible, c.cible) << c.periode << " at " << c.demi_coup;
        EXPECT_EQ(temps_max, c.max) << c.periode << " at " << c.demi_coup;
        EXPECT_EQ(limite_absolue, c.absolue) << c.periode << " at " << c.demi_coup;
    }
    temps_periode = 32000;
    allouer_temps();
    EXPECT_EQ(temps_cible, 3200000);
}

TEST(Temps, TheTreeStopsPastTheMovesMaximumOrTheClocksLimit)
{
    struct {
        int utilise, max, limite;
        bool depasse;
    } cas[] = {
        {100, 50, 1000, true},
        {100, 1000, 1000, false},
        {100, 1000, 50, true},
    };
    for (const auto& c : cas) {
        horloge_debut_coup = 0;
        origine_horloge = secondes_ecoulees() - c.utilise;
        temps_max = c.max;
        limite_absolue = c.limite;
        EXPECT_EQ(temps_depasse(), c.depasse) << c.utilise << " s used, max " << c.max << ", limit " << c.limite;
        EXPECT_NEAR(horloge_recherche, c.utilise, 1);  // the second may turn between the two readings
    }
}

} // namespace
