// The move list of the "Coups joués" tab: one line per move number, white's half-move then
// black's, written as each half-move is played.
#include <cstdio>
#include <string>

#include "game/Unit1.h"

namespace {

const char* separateur(std::uint8_t prises)
{
    return prises != 0 ? "x" : "-";
}

const char* nom_case(std::uint8_t s)
{
    return noms_cases[s <= 32 ? s : 0];
}

// "%2d." of a move number.
std::string numero(int n)
{
    char t[16];
    std::snprintf(t, sizeof t, "%2d.", n);
    return t;
}

std::string demi_coup(std::uint8_t depart, std::uint8_t prises, std::uint8_t arrivee)
{
    return std::string(nom_case(depart)) + separateur(prises) + nom_case(arrivee);
}

} // namespace

void afficher_coup(TForm1* form, std::uint8_t arrivee)
{
    TStrings& lignes = form->ListBox1->Items();
    if (dernier_coup <= 1)
        lignes.Clear();

    // The parity of the half-move picks the slot, whichever side played it.
    const int c = coup_courant;
    int i;
    std::string texte;
    if (c % 2 == 1) {
        i = (c - 1) / 2;
        texte = numero(i + 1) + demi_coup(case_depart, nb_prises, arrivee) + " ";
    } else {
        i = c / 2 - 1;
        const FichePosition& avant = historique_partie[c >= 1 ? c - 1 : 0];
        texte = numero(c / 2) + demi_coup(avant.depart, avant.nb_prises, avant.arrivee) + " " +
                demi_coup(case_depart, nb_prises, arrivee);
    }
    if (i < 0)
        return;   // half-move 0 is the starting position, not a move

    if (lignes.Count() > i) {
        lignes.setStrings(i, texte);
    } else {
        lignes.Add(texte);
        i = lignes.Count() - 1;   // a list shorter than the move number: the line goes last
    }
    // Lines of a continuation that a take-back left behind go.
    while (lignes.Count() > i + 1)
        lignes.Delete(lignes.Count() - 1);
    form->ListBox1->setItemIndex(i);
}
