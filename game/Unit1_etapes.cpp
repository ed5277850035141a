/*
 * Plays a capture as timed steps: draw, pump messages once, then sleep to a deadline set before
 * the pump, so handler time counts within the step.
 */
#include "game/Unit1_etapes.h"

#include <algorithm>
#include <cstring>

#include "game/Unit1.h"
#include "platform/system/ticks.h"

void attendre_jusqua(std::int64_t jusqua)
{
    for (std::int64_t reste = jusqua - MonotonicMs(); reste > 0; reste = jusqua - MonotonicMs())
        SleepMs(static_cast<int>(std::min<std::int64_t>(reste, 1000)));
}

void attendre(int ms)
{
    attendre_jusqua(MonotonicMs() + ms);
}

void pomper_une_fois(std::uint32_t g)
{
    Application->ProcessMessages();
    if (generation_boucle() != g)
        throw RelanceBoucle();
    if (navigation_demandee != 0) {
        // The working board must match the shown one before the throw drops the move.
        std::memcpy(damier, damier_affiche, sizeof damier);
        navigation_demandee = 0;
        throw RelanceBoucle();
    }
}

void montrer_etapes_prise(TForm1* f, std::uint32_t g, const std::uint8_t* chemin, int p, std::uint8_t arrivee,
                          std::uint8_t c)
{
    std::int64_t dernier = MonotonicMs();
    for (int k = 1; k <= p - 1; ++k) {
        dessiner_case(f, chemin[k], c);
        dernier = MonotonicMs();
        pomper_une_fois(g);
        attendre_jusqua(dernier + 500);
        dessiner_case(f, chemin[k], vide);
    }
    dessiner_case(f, arrivee, c);
    pomper_une_fois(g);
    // Counts from the last intermediate step: with p = 3, steps start at 0 and 500 ms, arrivee at
    // 1000, and this returns at 1500.
    attendre_jusqua(dernier + 1000);
}
