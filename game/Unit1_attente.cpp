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

void entrer_boucle_de_jeu(TForm1*) {}

void fin_de_partie(TForm1*, std::uint8_t raison)
{
    if (mode_partie != 1)
        return;
    mode_partie = 5;
    // On time: the side that ran out loses (reason 4 the person, 5 the computer).
    const int perdant = raison == 5 ? couleur_ordinateur : 1 - couleur_ordinateur;
    resultat_partie = perdant == 0 ? 0 : 2;
}
