// parametres SOURCE OUTPUT: reads evaluation parameters written as text (see
// data/parametres/defaut.txt) and saves them as a parameter file with the engine's own writer.
// Every group must be given exactly once and every value must fit its field; any fault stops
// the tool with the line where it was found and writes nothing.

#include "engine/parametres.h"
#include "tools/outil.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The source as a flat list of words. position only moves forward, so line breaks carry no
// meaning: a group may spread over several lines, and the number kept with each word serves only
// the error messages.
struct Lecteur {
    std::vector<std::pair<std::string, int>> mots;  // word, line
    std::size_t position = 0;

    bool fini() const { return position >= mots.size(); }
    // Past the last word this gives that word's line, so a group cut short or missing is reported
    // where the text ends; a source with no words gives 0.
    int ligne() const { return fini() ? (mots.empty() ? 0 : mots.back().second) : mots[position].second; }
};

// Leaves the process at once. As each check comes before the call that saves, a fault found here
// leaves the output file as it was.
[[noreturn]] void echouer(const char* source, int ligne, const std::string& texte)
{
    std::fprintf(stderr, "%s:%d: %s\n", source, ligne, texte.c_str());
    std::exit(1);
}

// Takes the next word as a decimal number, both bounds included. A number too long for strtol
// comes back as the largest or smallest long, which the narrower bounds used here then reject.
long lire_nombre(Lecteur& l, const char* source, long min, long max)
{
    if (l.fini())
        echouer(source, l.ligne(), "number expected at end of file");
    const auto& [mot, ligne] = l.mots[l.position++];
    char* fin = nullptr;
    const long v = std::strtol(mot.c_str(), &fin, 10);
    // strtol stops at the first character it cannot use: "12x" leaves fin on the x and is refused.
    if (mot.empty() || *fin != '\0')
        echouer(source, ligne, "number expected, found \"" + mot + "\"");
    if (v < min || v > max)
        echouer(source, ligne, mot + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return v;
}

// N comes from the engine's array, so the source must give exactly that many values. With one too
// few, the next keyword is read as a number and refused; with one too many, the main loop meets
// the number as an unknown keyword.
template <typename T, std::size_t N>
void lire_liste(Lecteur& l, const char* source, T (&valeurs)[N], long min, long max)
{
    for (T& v : valeurs)
        v = static_cast<T>(lire_nombre(l, source, min, max));
}

} // namespace

int main(int argc, char** argv)
{
    if (!outil::arguments(argc, 2, "parametres SOURCE OUTPUT"))
        return 2;
    const char* source = argv[1];
    std::ifstream entree(source);
    if (!entree) {
        std::fprintf(stderr, "%s: cannot be read\n", source);
        return 1;
    }

    Lecteur l;
    std::string texte;
    // Without a '#', find gives npos and substr keeps the whole line.
    for (int numero = 1; std::getline(entree, texte); ++numero) {
        std::istringstream mots(texte.substr(0, texte.find('#')));
        for (std::string mot; mots >> mot;)
            l.mots.emplace_back(mot, numero);
    }

    bool tables_lues[nb_tables_pions] = {};
    bool seuils = false, b1 = false, b2 = false, n1 = false, n2 = false, temps = false;
    const auto une_fois = [&](bool& lu, const std::string& nom, int ligne) {
        if (lu)
            echouer(source, ligne, nom + " given twice");
        lu = true;
    };
    while (!l.fini()) {
        const auto [mot, ligne] = l.mots[l.position++];
        if (mot == "table") {
            // The bounds are checked here because k then indexes both tables_lues and the engine's
            // tables.
            const int k = static_cast<int>(lire_nombre(l, source, 0, nb_tables_pions - 1));
            une_fois(tables_lues[k], "table " + std::to_string(k), ligne);
            lire_liste(l, source, tables_pions_phase[k], 0, 255);
        } else if (mot == "seuils_phase") {
            une_fois(seuils, mot, ligne);
            lire_liste(l, source, seuils_phase, 0, 24);
        } else if (mot == "cases_blanches_variante1") {
            une_fois(b1, mot, ligne);
            lire_liste(l, source, cases_blanches_variante1, 1, 32);
        } else if (mot == "cases_blanches_variante2") {
            une_fois(b2, mot, ligne);
            lire_liste(l, source, cases_blanches_variante2, 1, 32);
        } else if (mot == "cases_noires_variante1") {
            une_fois(n1, mot, ligne);
            lire_liste(l, source, cases_noires_variante1, 1, 32);
        } else if (mot == "cases_noires_variante2") {
            une_fois(n2, mot, ligne);
            lire_liste(l, source, cases_noires_variante2, 1, 32);
        } else if (mot == "poids_temps") {
            une_fois(temps, mot, ligne);
            lire_liste(l, source, poids_temps, -128, 127);
        } else {
            echouer(source, ligne, "unknown keyword \"" + mot + "\"");
        }
    }
    for (int k = 0; k < nb_tables_pions; ++k)
        if (!tables_lues[k])
            echouer(source, l.ligne(), "table " + std::to_string(k) + " missing");
    if (!(seuils && b1 && b2 && n1 && n2 && temps))
        echouer(source, l.ligne(), "a group of values is missing");
    // Equal neighbours pass: 20 12 12 is accepted, 12 20 0 is not.
    if (!(seuils_phase[0] >= seuils_phase[1] && seuils_phase[1] >= seuils_phase[2]))
        echouer(source, l.ligne(), "seuils_phase must not increase");

    // Only the path is passed, since the groups were read straight into the engine's own arrays.
    return sauver_parametres(argv[2]) ? 0 : 1;
}
