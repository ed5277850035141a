// The evaluation with the engine's own pattern terms.
#include "engine/damier.h"
#include "engine/evaluation.h"
#include "engine/parametres.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Sets up the search's view of damier for camp, as the think driver does before a search.
void preparer(std::uint8_t camp)
{
    choisir_phase_et_table_pions();
    prof_courante = 1;
    piece_coup_racine = 0;
    derniere_arrivee = 0;
    calculer_sommes(camp);
}

TEST(EvaluationTermes, InitialPositionWithZeroParametersIsMinusTenForWhite)
{
    const std::string chemin =
        std::string(TAVELIN_BINARY_DIR) + "/zero_evaluation_termes_" + std::to_string(getpid()) + ".par";
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const unsigned char zeros[taille_fichier_parametres] = {};
    ASSERT_EQ(std::fwrite(zeros, 1, sizeof zeros, f), sizeof zeros);
    std::fclose(f);
    ASSERT_TRUE(charger_parametres(chemin.c_str()));
    std::remove(chemin.c_str());

    // Every term cancels but the last mobility rule, which counts the black man on 9 and not the
    // white man on 24.
    for (std::uint8_t camp : {0, 1}) {
        position_initiale();
        preparer(camp);
        const int attendu = camp == 0 ? -10 : 10;
        for (int ply : {1, 2}) {
            prof_courante = static_cast<std::int8_t>(ply);
            EXPECT_EQ(evaluer(camp, -32000, 32000), attendu) << "camp " << int(camp) << " ply " << ply;
        }
        EXPECT_EQ(evaluer_position(camp), attendu);
    }
}

} // namespace
