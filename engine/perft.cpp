#include "engine/perft.h"

#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/jouer.h"

namespace {

// The search's own make: jouer_coup on the ply's list, then the saved state put back.
std::uint64_t compter(int pli, int reste, std::uint8_t camp)
{
    prof_courante = static_cast<std::int8_t>(pli);
    const int n = generer_coups(camp);
    if (reste == 1)
        return static_cast<std::uint64_t>(n);
    EtatJeu etat;
    sauver_etat(etat);
    std::uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        prof_courante = static_cast<std::int8_t>(pli);
        jouer_coup(i);
        total += compter(pli + 1, reste - 1, camp == 1 ? 0 : 1);
        restaurer_etat(etat);
    }
    return total;
}

} // namespace

std::uint64_t perft(int profondeur, std::uint8_t camp)
{
    if (profondeur < 1 || profondeur > perft_profondeur_max)
        return 0;
    damier[0] = hors_damier;
    compter_pieces();
    return compter(1, profondeur, camp == 1 ? 1 : 0);
}
