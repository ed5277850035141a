// dama moves POSITION: the legal moves, one a line ("22-17", or "15x22 (18)" for a capture with
// the captured squares in the order of the path), then "total N".
#include "commande.h"
#include "position.h"

#include "engine/coups.h"

#include <cstdio>
#include <string>

namespace {

int executer(const Arguments& arguments)
{
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: dama moves POSITION\n");
        return 2;
    }
    PositionDama position{};
    std::string erreur;
    if (!lire_position(arguments[0], position, erreur)) {
        std::fprintf(stderr, "dama moves: %s\n", erreur.c_str());
        return 2;
    }
    installer_position(position);
    const int n = compter_coups(position.camp);
    for (int i = 0; i < n; ++i) {
        const Coup& c = listes_coups[1][i];
        if (c.nb_prises == 0) {
            std::printf("%d-%d\n", c.depart, c.arrivee);
            continue;
        }
        std::string prises;
        for (int j = 0; j < c.nb_prises; ++j)
            prises += (j ? "," : "") + std::to_string(c.prises[j]);
        std::printf("%dx%d (%s)\n", c.depart, c.arrivee, prises.c_str());
    }
    std::printf("total %d\n", n);
    return 0;
}

const Commande commande("moves", "POSITION", executer);

} // namespace
