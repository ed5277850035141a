// Speed of the static evaluation at a leaf: full evaluations and lazy exits over a few positions
// of every phase, with the default parameters. Prints nanoseconds per call.
#include "engine/damier.h"
#include "engine/evaluation.h"
#include "engine/moteur.h"
#include "engine/parametres.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

struct Position {
    // Each initializer_list is only a view of its elements. They stay alive because positions is
    // built in place at namespace scope.
    const char* nom;
    std::initializer_list<int> blancs, noirs, dames_blanches, dames_noires;
};

const Position positions[] = {
    {"start", {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, {}},
    {"middle game", {17, 18, 22, 23, 25, 26, 27, 29, 30, 32}, {2, 3, 5, 6, 9, 10, 11, 14, 15, 4}, {}, {}},
    {"ending with kings", {22, 27, 30}, {7, 11}, {15}, {19, 24}},
    {"kings only", {}, {}, {10, 15, 19}, {23}},
};

// Writes the position into the engine's global board. A square listed twice keeps the last piece
// written, since the loops run men first, then kings.
void installer(const Position& p)
{
    // Clearing first removes the previous position's pieces, as the loops below write only
    // occupied squares. Index 0 is no square of the board and gets the marker hors_damier.
    std::memset(damier, 0, sizeof damier);
    damier[0] = hors_damier;
    for (int s : p.blancs) damier[s] = pion_blanc;
    for (int s : p.noirs) damier[s] = pion_noir;
    for (int s : p.dames_blanches) damier[s] = dame_blanche;
    for (int s : p.dames_noires) damier[s] = dame_noire;
    choisir_phase_et_table_pions();
    choisir_phase_et_table_pions();
    calculer_sommes(0);
}

} // namespace

int main()
{
    initialiser_moteur();
    const char* chemin = TAVELIN_PROGRAM_DIR "/Parametres/defaut.par";
    if (!charger_parametres(chemin))
        return 1;
    constexpr int appels = 2'000'000;
    for (const Position& p : positions) {
        installer(p);
        // Sums the scores of all three timed loops. Printing it as the checksum keeps the calls'
        // results in use, so the compiler can't drop them as dead work.
        long long total = 0;
        for (int ply : {3, 4}) {
            prof_courante = static_cast<std::int8_t>(ply);
            // Square 22 holds a white man in the first three positions and is empty in the last.
            derniere_arrivee = 22;
            const auto debut = std::chrono::steady_clock::now();
            // The lower bound alternates between -32000 and -31999, so consecutive calls differ in
            // an argument while the window stays almost fully open.
            for (int i = 0; i < appels; ++i)
                total += evaluer(0, static_cast<std::int16_t>(-32000 + (i & 1)), 32000);
            const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - debut).count();
            std::printf("%-18s ply %d  full      %6.1f ns/call\n", p.nom, ply, ns / appels);
        }
        // A window far above the material: the odd-ply exit returns at once.
        prof_courante = 3;
        const auto debut = std::chrono::steady_clock::now();
        for (int i = 0; i < appels; ++i)
            total += evaluer(0, static_cast<std::int16_t>(30000 - (i & 1)), 32000);
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - debut).count();
        std::printf("%-18s ply 3  lazy exit %6.1f ns/call   (checksum %lld)\n", p.nom, ns / appels, total);
    }
    return 0;
}
