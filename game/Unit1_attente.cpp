#include "game/Unit1_attente.h"

#include <string>

#include "game/Unit1.h"
#include "platform/system/paths.h"

namespace {

// Prefix of a square picture by content code.
constexpr const char* prefixes_cases[5] = {"pv", "pb", "db", "pn", "dn"};

std::string nom_image_case(int contenu, int s)
{
    return std::string(prefixes_cases[contenu]) + "1_" + std::to_string(s) + "i.bmp";
}

} // namespace

const char* fichier_manquant_damier_2d()
{
    static std::string manquant;
    for (const char* f : {"damier2i.bmp", "damier2wi.bmp"})
        if (!FileExists(f))
            return (manquant = f).c_str();
    for (int c = 0; c < 5; ++c)
        for (int s = 1; s <= 32; ++s) {
            const std::string f = "Images1i/" + nom_image_case(c, s);
            if (!FileExists(f))
                return (manquant = f).c_str();
        }
    return nullptr;
}
