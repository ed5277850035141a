#include "game/bibliotheque.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/damier.h"
#include "engine/etat_recherche.h"
#include "engine/historique.h"
#include "engine/reflechir.h"
#include "game/Unit2.h"
#include "game/Unit3.h"

char fichier_ouvertures[taille_fichier_ouvertures];

namespace {

// A number of one or two characters: a leading space is allowed, anything else but digits gives
// 0, which is no square.
int nombre(const std::string& ligne, std::size_t debut, std::size_t longueur)
{
    int n = 0;
    bool chiffres = false;
    for (std::size_t i = debut; i < debut + longueur && i < ligne.size(); ++i) {
        const char c = ligne[i];
        if (c == ' ' && !chiffres)
            continue;
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
        chiffres = true;
    }
    return chiffres ? n : 0;
}

bool caractere_est(const std::string& ligne, std::size_t i, char c)
{
    return i < ligne.size() && ligne[i] == c;
}

// Reads the move at p and moves p past it.
// Format notes: the program writes "%2d-%2d ", six characters a move. A one-digit from-square may
// also stand alone before its dash or x; a one-digit to-square before a space or the line's end.
// After a two-digit number any one character separates (so "x" works there too).
CoupOuverture lire_coup(const std::string& ligne, std::size_t& p)
{
    int de, a;
    if (caractere_est(ligne, p + 1, '-') || caractere_est(ligne, p + 1, 'x')) {
        de = nombre(ligne, p, 1);
        p += 2;
    } else {
        de = nombre(ligne, p, 2);
        p += 3;
    }
    const std::size_t reste = p < ligne.size() ? ligne.size() - p : 0;
    if (reste == 0) {
        a = 0;
        p += 2;
    } else if (reste == 1) {
        a = nombre(ligne, p, 1);
        p += 1;
    } else if (ligne[p + 1] == ' ') {
        a = nombre(ligne, p, 1);
        p += 2;
    } else {
        a = nombre(ligne, p, 2);
        p += 3;
    }
    return {case_interne(de), case_interne(a)};
}

} // namespace

std::uint8_t case_interne(int n)
{
    // The mirror of the rows is its own inverse.
    if (n < 1 || n > 32)
        return 0;
    return static_cast<std::uint8_t>(std::atoi(noms_cases[n]));
}

int numero_affiche(std::uint8_t s)
{
    return std::atoi(noms_cases[s]);
}

std::vector<CoupOuverture> lire_ligne_ouverture(const std::string& ligne, int max_coups)
{
    std::vector<CoupOuverture> coups;
    std::size_t p = 0;
    while (p < ligne.size() && static_cast<int>(coups.size()) < max_coups) {
        const CoupOuverture c = lire_coup(ligne, p);
        coups.push_back(c);
        if (c.depart == 0 || c.arrivee == 0)
            break;
    }
    return coups;
}

void chercher_coups_dans(const TStrings& lignes, int h)
{
    nb_coups_livre = 0;
    for (const std::string& ligne : lignes.Lines()) {
        std::size_t p = 0;
        for (int k = 1; p < ligne.size() && k <= h + 1; ++k) {
            const CoupOuverture c = lire_coup(ligne, p);
            if (c.depart == 0 || c.arrivee == 0)
                break;
            if (k == h + 1) {
                const bool repete = nb_coups_livre > 0 && coups_livre_de[nb_coups_livre - 1] == c.depart &&
                                    coups_livre_a[nb_coups_livre - 1] == c.arrivee;
                if (!repete && nb_coups_livre < max_coups_livre) {
                    coups_livre_de[nb_coups_livre] = c.depart;
                    coups_livre_a[nb_coups_livre] = c.arrivee;
                    ++nb_coups_livre;
                }
                break;
            }
            const FichePosition& joue = historique_partie[k];
            if (c.depart != joue.depart || c.arrivee != joue.arrivee)
                break;
        }
    }
}

void chercher_coups_bibliotheque()
{
    nb_coups_livre = 0;
    TForm2* fenetre = trait == 0 ? Form2 : static_cast<TForm2*>(Form3);
    if (!fenetre || !fenetre->Liste_Ouvertures)
        return;
    // The record holds taille_historique entries: a line is compared with half-moves 1..h.
    const int h = coup_courant < taille_historique - 1 ? coup_courant : taille_historique - 2;
    chercher_coups_dans(fenetre->Liste_Ouvertures->Items(), h);
}

std::string ligne_partie()
{
    std::string texte;
    for (int j = 1; j <= coup_courant && j <= max_coups_nouvelle_ouverture; ++j) {
        const FichePosition& f = historique_partie[j];
        if (f.depart == 0)
            break;
        char coup[16];
        std::snprintf(coup, sizeof coup, "%2d-%2d ", numero_affiche(f.depart), numero_affiche(f.arrivee));
        texte += coup;
    }
    return texte;
}

bool noms_listes_bibliotheque(const std::string& chemin, std::string& blancs, std::string& noirs)
{
    constexpr std::size_t extension = 4;   // ".ovv"
    if (chemin.size() < extension || !SameText(chemin.substr(chemin.size() - extension), ".ovv"))
        return false;
    const std::string base = chemin.substr(0, chemin.size() - extension);
    const std::string b = base + "_b.ouv";
    if (b.size() >= taille_fichier_ouvertures)
        return false;
    std::memcpy(fichier_ouvertures, b.c_str(), b.size() + 1);
    blancs = b;
    noirs = base + "_n.ouv";
    return true;
}
