/*
 * Keeps learnt scores in one global table with a single slot per key remainder and no chaining.
 * Lookup and storing both go through case_position, and cle_controle tells apart positions that
 * share a slot. Files are read and written as the whole table.
 */
#include "engine/apprentissage.h"

#include "engine/damier.h"
#include "engine/fichier_binaire.h"
#include "engine/hachage.h"

#include <bit>
#include <cstring>

// The files are the table as it lies in memory, little-endian.
static_assert(std::endian::native == std::endian::little);

EntreeApprentissage table_apprentissage[nb_entrees_apprentissage];

namespace {

EntreeApprentissage& case_position()
{
    // Keys 2 and 131073 both land in slot 2.
    return table_apprentissage[cle_hachage % nb_entrees_apprentissage];
}

} // namespace

bool charger_ital()
{
    std::memset(table_apprentissage, 0, sizeof table_apprentissage);
    if (lire_fichier_complet(fichier_apprentissage, table_apprentissage, sizeof table_apprentissage))
        return true;
    message_erreur("Impossible d'ouvrir ce fichier");
    return false;
}

EntreeApprentissage* sonder_apprentissage()
{
    EntreeApprentissage& e = case_position();
    // In a zeroed slot, a cle_controle of 0 matches too, but the score found is 0.
    return e.cle == cle_controle ? &e : nullptr;
}

bool charger_lecon(const char* chemin)
{
    if (lire_fichier_exact(chemin, table_apprentissage, sizeof table_apprentissage))
        return true;
    message_erreur("Impossible d'ouvrir ce fichier");
    return false;
}

bool enregistrer_lecon(const char* chemin, std::int16_t score)
{
    EntreeApprentissage& e = case_position();
    // A decisive score already learnt for this slot is kept.
    if (e.score > -30000 && e.score < 30000) {
        // The score test ignores whose position fills the slot, so an undecided entry of another
        // position is replaced.
        e.cle = cle_controle;
        e.score = score;
    }
    if (ecrire_fichier_complet(chemin, table_apprentissage, sizeof table_apprentissage))
        return true;
    message_erreur("Impossible d'ouvrir ce fichier");
    return false;
}
