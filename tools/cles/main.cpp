// cles FOLDER: writes "hashkey33.dat" (the engine's fixed-seed key words, little-endian) and
// "ital.dat" (an empty learning table) into FOLDER. The same build always writes the same bytes.
#include "engine/apprentissage.h"
#include "engine/fichier_binaire.h"
#include "engine/hachage.h"
#include "tools/outil.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool ecrire(const std::string& chemin, const std::vector<unsigned char>& octets)
{
    return outil::ecriture(ecrire_fichier_complet(chemin.c_str(), octets.data(), octets.size()), "cles", chemin);
}

} // namespace

int main(int argc, char** argv)
{
    if (!outil::arguments(argc, 1, "cles FOLDER"))
        return 2;
    const std::string dossier = argv[1];

    std::uint32_t mots[2 * nb_aleas];
    aleas_d_origine(mots);
    std::vector<unsigned char> cles;
    cles.reserve(taille_fichier_cles);
    for (std::uint32_t m : mots)
        for (int k = 0; k < 4; ++k)
            cles.push_back(static_cast<unsigned char>(m >> (8 * k)));

    const std::vector<unsigned char> ital(taille_fichier_apprentissage, 0);

    const bool ok = ecrire(dossier + "/" + fichier_cles, cles) && ecrire(dossier + "/" + fichier_apprentissage, ital);
    return ok ? 0 : 1;
}
