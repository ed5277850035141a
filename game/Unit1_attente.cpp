/*
 * Looks for the flat board's pictures in a fixed order, two board bitmaps and then 5 × 32 square
 * images, stopping at the first one absent.
 */
#include "game/Unit1_attente.h"

#include <string>

#include "boards3d/cases3d.h"
#include "game/Unit1.h"
#include "platform/system/paths.h"

const char* fichier_manquant_damier_2d()
{
    // Static so the returned pointer outlives the call; a later failing call overwrites it.
    static std::string manquant;
    for (const char* f : {"damier2i.bmp", "damier2wi.bmp"})
        if (!FileExists(f))
            return (manquant = f).c_str();
    for (int c = 0; c < 5; ++c)
        for (int s = 1; s <= 32; ++s) {
            const std::string f = "Images1i/" + nom_image_case_3d(c, 1, s);
            if (!FileExists(f))
                return (manquant = f).c_str();
        }
    return nullptr;
}
