// dama perft DEPTH [POSITION]: the number of move sequences of each length 1..DEPTH.
#include "commande.h"
#include "position.h"

#include "engine/coups.h"
#include "engine/moteur.h"
#include "engine/perft.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

int executer(const Arguments& arguments)
{
    if (arguments.empty() || arguments.size() > 2) {
        std::fprintf(stderr, "usage: dama perft DEPTH [POSITION]\n");
        return 2;
    }
    const std::string& texte = arguments[0];
    int profondeur = 0;
    // The order of the tests matters: stoi runs only once the text is known to be one or two
    // digits, so it can neither throw nor overflow. "07" gives 7, while "0" fails the lower bound
    // and "100" the length test.
    if (texte.empty() || texte.size() > 2 || texte.find_first_not_of("0123456789") != std::string::npos ||
        (profondeur = std::stoi(texte)) < 1 || profondeur > perft_profondeur_max) {
        std::fprintf(stderr, "dama perft: DEPTH must be a number from 1 to %d\n", perft_profondeur_max);
        return 2;
    }
    PositionDama position = position_depart();
    std::string erreur;
    if (arguments.size() == 2 && !lire_position(arguments[1], position, erreur)) {
        std::fprintf(stderr, "dama perft: %s\n", erreur.c_str());
        return 2;
    }
    installer_position(position);
    initialiser_moteur();
    // The position is installed once, before the loop, so each perft call must leave the shared
    // board as it found it. Flushing shows each finished count while the next, longer one runs.
    for (int n = 1; n <= profondeur; ++n) {
        std::printf("perft(%d) = %" PRIu64 "\n", n, perft(n, position.camp));
        std::fflush(stdout);
    }
    return 0;
}

const Commande commande("perft", "DEPTH [POSITION]", executer);

} // namespace
