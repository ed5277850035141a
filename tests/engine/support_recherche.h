// The running state a search starts from, set up as the think driver sets it.
#pragma once

#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/jouer.h"

#include <cstdint>

namespace recherche_essai {

// The keys of damier and the running sums for camp; no material won yet, no promotion extension.
inline void preparer_sommes(int camp)
{
    calculer_cles_hachage();
    somme_pos = somme_positions(static_cast<std::int8_t>(camp));
    somme_temps = somme_temps_avance(static_cast<std::int8_t>(camp));
    compter_colonnes(static_cast<std::int8_t>(camp));
    bilan_materiel = 0;
    extension_promotion = 0;
}

} // namespace recherche_essai
