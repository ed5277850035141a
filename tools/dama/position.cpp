/*
 * Converts between the one-line notation, a PositionDama and the engine's global board, and looks
 * up a legal move by its two squares. Text is parsed into a local position that reaches the caller
 * only once all of it has been accepted. Move lookup works on the global board rather than on a
 * PositionDama, so installer_position has to run before trouver_coup_legal for the position in
 * question.
 */
#include "position.h"

#include "engine/coups.h"
#include "engine/damier.h"

#include <cstdio>
#include <cstring>

PositionDama position_depart()
{
    PositionDama p{};
    p.cases[0] = hors_damier;
    for (int s = 1; s <= 32; ++s)
        p.cases[s] = s <= 12 ? pion_noir : (s >= 21 ? pion_blanc : vide);
    p.camp = 0;
    return p;
}

namespace {

// One side's list after its colour letter: squares separated by commas, up to the next ':' or
// the end. Fills p and returns false with a message on the first fault.
bool lire_liste(const std::string& texte, std::size_t& i, bool blanc, PositionDama& p, std::string& erreur)
{
    const std::uint8_t pion = blanc ? pion_blanc : pion_noir;
    const char* camp = blanc ? "white" : "black";
    // An empty list is valid. The index stays on the ':' so that the caller can consume it.
    if (i == texte.size() || texte[i] == ':')
        return true;
    for (;;) {
        bool dame = false;
        if (texte[i] == 'K') {
            dame = true;
            ++i;
        }
        const std::size_t debut = i;
        while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9')
            ++i;
        if (i == debut) {
            erreur = std::string("expected a square number in ") + camp + "'s list at character " + std::to_string(i + 1);
            return false;
        }
        const std::string nombre = texte.substr(debut, i - debut);
        // The length is tested before std::stoi, which throws on a number too large for int. "123"
        // becomes 0 and is refused by the range test below, while "05" reads as 5.
        const int s = nombre.size() <= 2 ? std::stoi(nombre) : 0;
        if (s < 1 || s > 32) {
            erreur = "square " + nombre + " is not in 1..32";
            return false;
        }
        // Both lists fill the same array, so this also catches a square given once to each side.
        if (p.cases[s] != vide) {
            erreur = "square " + std::to_string(s) + " is given twice";
            return false;
        }
        // A king's code is its man's code plus one; ecrire_position relies on the same relation.
        p.cases[s] = dame ? static_cast<std::uint8_t>(pion + 1) : pion;
        if (i == texte.size() || texte[i] == ':')
            return true;
        if (texte[i] != ',') {
            erreur = std::string("unexpected '") + texte[i] + "' in " + camp + "'s list at character " + std::to_string(i + 1);
            return false;
        }
        ++i;
        // A comma promises another entry, so "W21," is refused here with its own message instead
        // of failing as a missing number on the next pass.
        if (i == texte.size() || texte[i] == ':') {
            erreur = std::string("empty entry at the end of ") + camp + "'s list";
            return false;
        }
    }
}

} // namespace

bool lire_position(const std::string& texte, PositionDama& position, std::string& erreur)
{
    const char* forme = " (expected e.g. W:W21,22,K5:B1,2,K30)";
    PositionDama p{};
    p.cases[0] = hors_damier;
    if (texte.size() < 2 || (texte[0] != 'W' && texte[0] != 'B') || texte[1] != ':') {
        erreur = "position must start with the side to move, W: or B:" + std::string(forme);
        return false;
    }
    p.camp = texte[0] == 'B' ? 1 : 0;
    std::size_t i = 2;
    bool vu_blanc = false, vu_noir = false;
    // The lists may come in either order; the two flags make sure that each colour appears once.
    for (int liste = 0; liste < 2; ++liste) {
        // The ':' before the first list was checked with the side to move, so only the second list
        // has to find its own.
        if (liste == 1) {
            if (i == texte.size() || texte[i] != ':') {
                erreur = "missing ':' before the second list" + std::string(forme);
                return false;
            }
            ++i;
        }
        if (i == texte.size() || (texte[i] != 'W' && texte[i] != 'B')) {
            erreur = "each list must start with W or B" + std::string(forme);
            return false;
        }
        const bool blanc = texte[i] == 'W';
        if ((blanc && vu_blanc) || (!blanc && vu_noir)) {
            erreur = std::string("two lists for ") + (blanc ? "white" : "black");
            return false;
        }
        (blanc ? vu_blanc : vu_noir) = true;
        ++i;
        if (!lire_liste(texte, i, blanc, p, erreur))
            return false;
    }
    // lire_liste succeeds only at the end or on a ':', so what remains here starts with a third
    // colon: "W:W21:B1:" is refused at character 9.
    if (i != texte.size()) {
        erreur = "unexpected text after the two lists at character " + std::to_string(i + 1);
        return false;
    }
    position = p;
    return true;
}

std::string ecrire_position(const PositionDama& position)
{
    std::string texte = position.camp == 1 ? "B" : "W";
    // White is written first and squares ascend with kings among the men, so equal positions give
    // equal text whatever order they were typed in.
    for (int blanc = 1; blanc >= 0; --blanc) {
        texte += blanc ? ":W" : ":B";
        const std::uint8_t pion = blanc ? pion_blanc : pion_noir;
        bool premier = true;
        for (int s = 1; s <= 32; ++s) {
            const std::uint8_t c = position.cases[s];
            if (c != pion && c != pion + 1)
                continue;
            if (!premier)
                texte += ',';
            premier = false;
            if (c == pion + 1)
                texte += 'K';
            texte += std::to_string(s);
        }
    }
    return texte;
}

void installer_position(const PositionDama& position)
{
    // The length is taken from damier, which therefore must not be larger than the 33 bytes of
    // cases.
    std::memcpy(damier, position.cases, sizeof damier);
    damier[0] = hors_damier;
    // The counts are derived from the board, so this has to follow the copy.
    compter_pieces();
}

bool lire_demi_coup(const std::string& mot, int& depart, int& arrivee, bool& prise)
{
    char separateur = 0, reste = 0;
    // The fourth conversion succeeds only if something follows the second number, so exactly 3
    // means the text ended there: "9-14" gives 3 and "9-14a" gives 4. On failure depart and
    // arrivee may already have been overwritten.
    if (std::sscanf(mot.c_str(), "%d%c%d%c", &depart, &separateur, &arrivee, &reste) != 3 ||
        (separateur != '-' && separateur != 'x'))
        return false;
    prise = separateur == 'x';
    return true;
}

const Coup* trouver_coup_legal(std::uint8_t camp, int depart, int arrivee)
{
    compter_pieces();
    // Selects the list that is read back below, listes_coups[1]. The depth stays at 1 after the
    // return.
    prof_courante = 1;
    const int n = compter_coups(camp);
    for (int i = 0; i < n; ++i)
        if (listes_coups[1][i].depart == depart && listes_coups[1][i].arrivee == arrivee)
            return &listes_coups[1][i];
    return nullptr;
}
