// The game record's companions kept by the window, storing an entry, and writing a game file.
#include <cstring>
#include <string>

#include "engine/hachage.h"
#include "engine/coups.h"
#include "game/Unit1.h"
#include "platform/system/paths.h"

std::uint8_t trait_dernier_coup;
std::uint8_t case_depart, case_arrivee;
char nom_blancs[20];
char nom_noirs[20];

static_assert(sizeof historique_partie + 2 == taille_fichier_partie);

namespace {

// A string copy up to the terminating zero (at most 19 characters); the bytes after it keep
// what the field held.
void copier_nom(char (&champ)[20], const char (&nom)[20])
{
    const std::size_t n = strnlen(nom, sizeof nom - 1);
    std::memcpy(champ, nom, n);
    champ[n] = '\0';
}

} // namespace

void memoriser_position()
{
    FichePosition& f = historique_partie[coup_courant];
    std::memcpy(f.damier + 1, damier + 1, 32);
    f.depart = case_depart;
    f.arrivee = case_arrivee;
    f.nb_prises = nb_prises;
    f.temps_blancs = temps_blancs;
    f.temps_noirs = temps_noirs;
    f.couleur_ordinateur = couleur_ordinateur;
    copier_nom(f.nom_noirs, nom_noirs);
    copier_nom(f.nom_blancs, nom_blancs);
}

// Format notes: the settings live in fields of the last two entries (the clocks of entry 253,
// the move squares and clocks of entry 254); a game that reaches those half-moves overwrites them
// with real values when the moves are stored. The record is little-endian on disk as in memory.
bool sauver_partie(const char* chemin)
{
    FichePosition& e253 = historique_partie[253];
    FichePosition& e254 = historique_partie[254];
    e253.temps_blancs = nb_minutes;
    e253.temps_noirs = taille_hachage;
    e254.depart = langue;
    e254.arrivee = niveau;
    e254.temps_blancs = temps_periode;
    e254.temps_noirs = temps_limite;

    std::string octets(reinterpret_cast<const char*>(historique_partie), sizeof historique_partie);
    octets += static_cast<char>(coup_courant);
    octets += static_cast<char>(trait);
    if (!WriteFileReplacing(chemin, octets)) {
        message_erreur("Impossible d'ouvrir ce fichier");
        return false;
    }
    return true;
}
