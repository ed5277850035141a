#include "engine/parametres.h"

#include "engine/damier.h"
#include "engine/fichier_binaire.h"

#include <cstdio>
#include <cstring>
#include <string>

std::uint8_t tables_pions_phase[nb_tables_pions][33];
std::int8_t seuils_phase[3];
std::int8_t cases_blanches_variante1[7];
std::int8_t cases_blanches_variante2[7];
std::int8_t cases_noires_variante1[7];
std::int8_t cases_noires_variante2[7];
std::int8_t poids_temps[nb_tables_pions];

std::uint8_t tampon_parametres[taille_fichier_parametres];

namespace {

const char* const texte_ouverture_impossible = "Impossible d'ouvrir ce fichier";

// Format notes: one byte per value, no header. Offsets 0..263 hold the eight men's tables of 33
// entries (entry 0 included), then the thresholds (264), the structure squares in the order white
// variant 1, white variant 2, black variant 1, black variant 2 (267, 274, 281, 288), and the
// tempo weights (295..302). Signed fields are stored as their two's-complement byte.
struct Champ {
    void* valeurs;
    int taille;
};

const Champ champs[] = {
    {tables_pions_phase, sizeof tables_pions_phase},
    {seuils_phase, sizeof seuils_phase},
    {cases_blanches_variante1, sizeof cases_blanches_variante1},
    {cases_blanches_variante2, sizeof cases_blanches_variante2},
    {cases_noires_variante1, sizeof cases_noires_variante1},
    {cases_noires_variante2, sizeof cases_noires_variante2},
    {poids_temps, sizeof poids_temps},
};

void repartir(const std::uint8_t* image)
{
    for (const Champ& c : champs) {
        std::memcpy(c.valeurs, image, c.taille);
        image += c.taille;
    }
}

void rassembler(std::uint8_t* image)
{
    for (const Champ& c : champs) {
        std::memcpy(image, c.valeurs, c.taille);
        image += c.taille;
    }
}

bool refuser()
{
    message_erreur(texte_ouverture_impossible);
    return false;
}

} // namespace

static_assert(sizeof tables_pions_phase + 3 + 4 * 7 + 8 == taille_parametres_interpretes);

bool charger_parametres(const char* chemin)
{
    const Fichier f = ouvrir_lecture(chemin);
    if (!f)
        return refuser();
    // Read into a copy of the image first, so a refused file leaves the image as it was; bytes a
    // short file lacks keep the image's previous content.
    std::uint8_t image[taille_fichier_parametres];
    std::memcpy(image, tampon_parametres, sizeof image);
    const std::size_t lus = std::fread(image, 1, sizeof image, f.get());
    const bool erreur = std::ferror(f.get()) != 0;
    if (erreur || lus < static_cast<std::size_t>(taille_parametres_interpretes))
        return refuser();
    std::memcpy(tampon_parametres, image, sizeof image);
    repartir(tampon_parametres);
    return true;
}

bool sauver_parametres(const char* chemin)
{
    rassembler(tampon_parametres);

    if (!ecrire_fichier_complet(chemin, tampon_parametres, sizeof tampon_parametres))
        return refuser();
    return true;
}
