// Search speed: for the initial position and two middle-game positions, the time and nodes to
// complete depths 8, 10 and 12 with the default parameters, and the nodes per second. The node
// counts are deterministic for a given build of the engine and its data: a signature of the
// search.
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "engine/moteur.h"
#include "engine/parametres.h"
#include "engine/recherche.h"
#include "engine/reflechir.h"
#include "engine/bases.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {

struct Position {
    const char* nom;
    std::initializer_list<int> blancs, noirs;
};

class HoteMuet : public HoteMoteur {
public:
    void afficher_erreur(const std::string&) override {}
};

void poser(const Position& p)
{
    std::memset(damier, 0, sizeof damier);
    damier[0] = hors_damier;
    for (int s : p.blancs)
        damier[s] = pion_blanc;
    for (int s : p.noirs)
        damier[s] = pion_noir;
    compter_pieces();
}

} // namespace

int main()
{
    if (chdir(TAVELIN_PROGRAM_DIR) != 0)
        return 1;
    HoteMuet muet;
    installer_hote(&muet);
    initialiser_moteur();
    init_hachage();
    if (!charger_parametres("Parametres/defaut.par"))
        return 1;
    charger_bases_finales();
    temps_periode = 32000;
    temps_limite = 32000;

    const Position positions[] = {
        {"initial", {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"middle game A", {17, 18, 21, 22, 23, 25, 26, 29, 31}, {2, 3, 5, 6, 7, 10, 11, 13, 15}},
        {"middle game B", {14, 19, 21, 22, 24, 27, 28, 30}, {1, 4, 6, 8, 9, 10, 12, 16}},
    };
    std::printf("%-14s %5s %12s %10s %12s\n", "position", "depth", "nodes", "ms", "nodes/s");
    for (const Position& p : positions)
        for (int profondeur : {8, 10, 12}) {
            poser(p);
            vider_hachage();
            trait = 0;
            score_precedent = 0;
            profondeur_imposee = profondeur;
            const auto debut = std::chrono::steady_clock::now();
            reflechir(0);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
            std::printf("%-14s %5d %12u %10.1f %12.0f\n", p.nom, profondeur, noeuds, ms,
                        ms > 0 ? noeuds / (ms / 1000) : 0.0);
        }
    return 0;
}
