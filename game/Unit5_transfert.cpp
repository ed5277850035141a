// Moving the evaluation parameters between the live values and the 295 edits of the window. OK
// takes a whole number in each value's range (0..255 for a table entry, -128..127 for the rest);
// any other text is refused before a single value changes.
#include <optional>

#include "game/Unit5.h"
#include "platform/system/msgbox.h"

namespace {

bool blanc(char c) { return c == ' ' || c == '\t'; }

// A whole number in [min, max]: spaces around it, one optional sign, decimal digits only.
std::optional<int> lire_entier(const std::string& texte, int min, int max)
{
    std::size_t i = 0, fin = texte.size();
    while (i < fin && blanc(texte[i]))
        ++i;
    while (fin > i && blanc(texte[fin - 1]))
        --fin;
    bool negatif = false;
    if (i < fin && (texte[i] == '+' || texte[i] == '-'))
        negatif = texte[i++] == '-';
    if (i == fin)
        return std::nullopt;
    long valeur = 0;
    for (; i < fin; ++i) {
        if (texte[i] < '0' || texte[i] > '9')
            return std::nullopt;
        valeur = valeur * 10 + (texte[i] - '0');
        if (valeur > 1000)   // far outside every range; stops before any overflow
            return std::nullopt;
    }
    if (negatif)
        valeur = -valeur;
    if (valeur < min || valeur > max)
        return std::nullopt;
    return static_cast<int>(valeur);
}

int minimum(const ChampParametre& c) { return c.entree ? 0 : -128; }
int maximum(const ChampParametre& c) { return c.entree ? 255 : 127; }

} // namespace

void remplir_dialogue_parametres()
{
    for (const ChampParametre& c : Form5->champs())
        c.edit->setText(std::to_string(c.entree ? int{*c.entree} : int{*c.valeur}));
}

bool lire_dialogue_parametres()
{
    const std::vector<ChampParametre>& champs = Form5->champs();
    std::vector<int> lus;
    lus.reserve(champs.size());
    for (const ChampParametre& c : champs) {
        const std::optional<int> v = lire_entier(c.edit->Text(), minimum(c), maximum(c));
        if (!v) {
            MessageBox(c.libelle + " : " + "« " + c.edit->Text() + " »" + " n'est pas un nombre entier de " +
                           std::to_string(minimum(c)) + " à " + std::to_string(maximum(c)) +
                           ".\nAucun paramètre n'a été changé.",
                       "Paramètres", MB_OK | MB_ICONSTOP);
            c.edit->SetFocus();
            c.edit->SelectAll();
            return false;
        }
        lus.push_back(*v);
    }
    for (std::size_t i = 0; i < champs.size(); ++i) {
        if (champs[i].entree)
            *champs[i].entree = static_cast<std::uint8_t>(lus[i]);
        else
            *champs[i].valeur = static_cast<std::int8_t>(lus[i]);
    }
    return true;
}
