/*
 * Turns the level's period and the side's clock into a time budget for one move, then answers
 * whether the running search has spent it. demarrer_horloge must come first, since allouer_temps
 * and both tests count from horloge_debut_coup. Only temps_depasse reads the clock afresh;
 * temps_cible_atteint reuses the last reading.
 */
#include "engine/temps.h"

#include "engine/damier.h"
#include "engine/etat_recherche.h"
#include "engine/reflechir.h"


std::int32_t temps_cible;
std::int32_t temps_max;
std::int32_t limite_absolue;
std::int32_t origine_horloge;
std::int32_t horloge_recherche;
std::int32_t horloge_debut_coup;
int secondes_imposees;

namespace {

constexpr std::int32_t sans_limite = 3200000;

} // namespace

std::int32_t secondes_ecoulees()
{
    static const std::int64_t depart = millisecondes_monotones() / 1000;
    return static_cast<std::int32_t>(millisecondes_monotones() / 1000 - depart);
}

void demarrer_horloge(std::uint8_t camp)
{
    const std::int32_t c0 = camp == 1 ? temps_noirs : temps_blancs;
    // Backdating the origin by c0 makes later readings continue the side's total: with c0 = 40, a
    // reading 3 seconds later gives 43.
    origine_horloge = secondes_ecoulees() - c0;
    horloge_debut_coup = c0;
}

void mesurer_horloge()
{
    horloge_recherche = secondes_ecoulees() - origine_horloge;
}

void allouer_temps()
{
    const int h = coup_courant;
    const std::int32_t P = temps_periode, L = temps_limite, c0 = horloge_debut_coup;
    if (analyse_partie) {
        temps_cible = P / 30;
    } else {
        if (h < 60) {
            temps_cible = (P - c0) / (60 - h);
        } else {
            const int k = h / 30;
            // From half-move 60 on, the budget grows by P / 2 every 30 half-moves: at h = 75, k is
            // 2 and what remains of 3P / 2 is shared over 15 half-moves.
            temps_cible = ((k + 1) * P / 2 - c0) / ((k + 1) * 30 - h);
        }
        temps_cible = temps_cible * 9 / 10;
        if (temps_cible < 1 && P != 30)
            temps_cible = 1;
        if (P / 90 > temps_cible && P / 90 + c0 < L)
            temps_cible = P / 90;
    }
    if (P / 10 < temps_cible)
        temps_cible = P / 10;
    temps_max = 5 * temps_cible;
    limite_absolue = h < 60 ? L : (h + 1) * L / 60;
    if (P == 32000 || reflexion_continue) {
        temps_cible = sans_limite;
        temps_max = sans_limite;
    }
    if (secondes_imposees > 0 && !reflexion_continue) {
        temps_cible = secondes_imposees;
        temps_max = secondes_imposees;
        limite_absolue = sans_limite;
    }
}

bool temps_depasse()
{
    mesurer_horloge();
    return horloge_recherche - horloge_debut_coup > temps_max || horloge_recherche > limite_absolue;
}

bool temps_cible_atteint()
{
    return horloge_recherche - horloge_debut_coup > temps_cible;
}
