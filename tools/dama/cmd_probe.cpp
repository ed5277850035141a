// dama probe [--dir FOLDER] POSITION: the endgame table that holds the position, the index read,
// the stored value with its meaning, and the score a probe at ply 1 gives (side to move's view);
// "no table" when no loaded table holds the material. The tables are read from the program folder
// (build/Tavelin, or TAVELIN_PROGRAMME), or from FOLDER.
#include "commande.h"
#include "position.h"
#include "programme.h"

#include "engine/bases.h"

#include <cstdio>
#include <string>

namespace {

std::string sens(int v)
{
    if (v == 0)
        return "draw";
    if (v == -1)
        return "the side to move has no move: lost";
    const int d = v > 0 ? v : -v;
    return std::string(v > 0 ? "the side to move wins in " : "the side to move loses in ") + std::to_string(d) +
           (d == 1 ? " ply" : " plies");
}

int executer(const Arguments& arguments)
{
    std::string dossier = dossier_programme();
    std::size_t i = 0;
    if (arguments.size() == 3 && arguments[0] == "--dir") {
        dossier = arguments[1];
        i = 2;
    }
    if (arguments.size() != i + 1) {
        std::fprintf(stderr, "usage: dama probe [--dir FOLDER] POSITION\n");
        return 2;
    }
    PositionDama position{};
    std::string erreur;
    if (!lire_position(arguments[i], position, erreur)) {
        std::fprintf(stderr, "dama probe: %s\n", erreur.c_str());
        return 2;
    }
    definir_repertoire_bases(dossier);
    charger_bases_finales();
    installer_position(position);
    const auto camp = static_cast<std::int8_t>(position.camp);
    SondageBase s{};
    if (!decrire_sondage(camp, 1, s)) {
        std::printf("no table\n");
        return 0;
    }
    const char* fichier = descriptions_bases[static_cast<int>(s.base)].fichier;
    if (!s.disponible) {
        std::printf("no table (%s is missing or incomplete in %s)\n", fichier, dossier.c_str());
        return 0;
    }
    std::printf("table %s\nindex %d\nvalue %d (%s)\nscore at ply 1 %d\n", fichier, s.indice, s.valeur,
                sens(s.valeur).c_str(), s.score);
    return 0;
}

const Commande commande("probe", "[--dir FOLDER] POSITION", executer);

} // namespace
