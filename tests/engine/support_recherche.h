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
    calculer_sommes(static_cast<std::uint8_t>(camp));
    bilan_materiel = 0;
    extension_promotion = 0;
}

} // namespace recherche_essai
