// Move-generation speed: perft from the initial position, depth 9 by default (or the first
// argument), with nodes, time and nodes per second for each depth.
#include "engine/damier.h"
#include "engine/moteur.h"
#include "engine/perft.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int profondeur = argc > 1 ? std::atoi(argv[1]) : 9;
    if (profondeur < 1 || profondeur > perft_profondeur_max) {
        std::fprintf(stderr, "usage: bench_perft [DEPTH 1..%d]\n", perft_profondeur_max);
        return 2;
    }
    position_initiale();
    initialiser_moteur();
    for (int p = 1; p <= profondeur; ++p) {
        const auto debut = std::chrono::steady_clock::now();
        const std::uint64_t noeuds = perft(p, 0);
        const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        std::printf("perft(%d) = %" PRIu64 "  %.3f s  %.1f Mnodes/s\n", p, noeuds, secondes,
                    secondes > 0 ? noeuds / secondes / 1e6 : 0.0);
    }
    return 0;
}
