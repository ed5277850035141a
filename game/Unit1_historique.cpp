// The game record's companions kept by the window, storing an entry and bringing one back, and
// the player names as the record holds them.
#include <cstring>
#include <string>

#include "engine/coups.h"
#include "game/Unit1.h"
#include "platform/system/cp1252.h"

std::uint8_t trait_dernier_coup;
std::uint8_t case_depart, case_arrivee;
char nom_blancs[20];
char nom_noirs[20];

void copier_nom(char (&champ)[20], const char (&nom)[20])
{
    const std::size_t n = strnlen(nom, sizeof nom - 1);
    std::memcpy(champ, nom, n);
    champ[n] = '\0';
}

void ecrire_nom(char (&nom)[20], const std::string& texte)
{
    CopyToField1252(texte, nom, sizeof nom);
}

std::string lire_nom(const char (&nom)[20])
{
    return FromField1252(nom, sizeof nom);
}

void memoriser_position()
{
    // The record ends at its last entry; the Parts that record moves stop the game before it.
    if (coup_courant >= taille_historique)
        return;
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

void restaurer_position()
{
    if (coup_courant >= taille_historique)
        return;
    const FichePosition& f = historique_partie[coup_courant];
    std::memcpy(damier + 1, f.damier + 1, 32);
    temps_blancs = f.temps_blancs;
    temps_noirs = f.temps_noirs;
    min_blancs = temps_blancs / 60;
    min_noirs = temps_noirs / 60;
    sec_blancs = temps_blancs % 60;
    sec_noirs = temps_noirs % 60;
    couleur_ordinateur = f.couleur_ordinateur;
    copier_nom(nom_noirs, f.nom_noirs);
    copier_nom(nom_blancs, f.nom_blancs);
}
