// dama eval [--params FILE] [--terms] [POSITION]: the static evaluation of a position for the side
// to move, at the root of a search with the full window, as the engine would see it before
// searching. With --terms a second line gives each pattern term at that node, from the same side,
// whether or not the evaluation adds it there (the shot patterns only count without kings, the
// formations and mobility only when no shot is found).
// POSITION is "W:W21,22,K5:B1,2,K30": the side to move, then white's and black's squares in the
// engine's numbering, K marking a king; without it, the starting position with white to move.
// The parameters default to the program folder's Parametres/defaut.par.

#include "commande.h"
#include "position.h"

#include "engine/damier.h"
#include "engine/evaluation.h"
#include "engine/moteur.h"
#include "engine/parametres.h"
#include "engine/termes/termes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string parametres_par_defaut()
{
    std::error_code ec;
    const auto outil = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto dossier = ec ? std::filesystem::path(".") : outil.parent_path();
    return (dossier / ".." / "Tavelin" / "Parametres" / "defaut.par").lexically_normal().string();
}

int executer(const Arguments& arguments)
{
    std::string fichier = parametres_par_defaut();
    std::string texte;
    bool termes = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--params" && i + 1 < arguments.size())
            fichier = arguments[++i];
        else if (arguments[i] == "--terms")
            termes = true;
        else if (texte.empty() && arguments[i].rfind("--", 0) != 0)
            texte = arguments[i];
        else {
            std::fprintf(stderr, "usage: dama eval [--params FILE] [--terms] [POSITION]\n");
            return 2;
        }
    }

    initialiser_moteur();
    if (!charger_parametres(fichier.c_str())) {
        std::fprintf(stderr, "dama eval: %s\n", fichier.c_str());
        return 1;
    }

    PositionDama position = position_depart();
    std::string erreur;
    if (!texte.empty() && !lire_position(texte, position, erreur)) {
        std::fprintf(stderr, "dama eval: %s\n", erreur.c_str());
        return 2;
    }
    installer_position(position);
    const std::uint8_t camp = position.camp;

    // The men's table of a search follows the structure the previous search recognised; in a
    // game that is the same position two plies earlier, so the choice is made twice here to show
    // the table the structure of this position leads to.
    choisir_phase_et_table_pions();
    choisir_phase_et_table_pions();
    prof_courante = 1;
    derniere_arrivee = 0;
    piece_coup_racine = 0;
    calculer_sommes(camp);
    const auto c = static_cast<std::int8_t>(camp);
    std::printf("eval %d\n", evaluer(camp, -32000, 32000));
    if (termes)
        std::printf("terms bord %d mobilite %d double_attaque %d pieges_dames %d structure %d coups_tactiques %d\n",
                    eval_bord(c), eval_mobilite(c), eval_double_attaque(c), eval_pieges_dames(c), eval_structure(c),
                    eval_coups_tactiques(camp));
    return 0;
}

const Commande commande("eval", "[--params FILE] [--terms] [POSITION]", executer);

} // namespace
