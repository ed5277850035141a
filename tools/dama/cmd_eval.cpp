// dama eval [--params FILE] [POSITION]: the static evaluation of a position for the side to move,
// at the root of a search with the full window, as the engine would see it before searching.
// POSITION is "W:W21,22,K5:B1,2,K30": the side to move, then white's and black's squares in the
// engine's numbering, K marking a king; without it, the starting position with white to move.
// The parameters default to the program folder's Parametres/defaut.par.

#include "commande.h"

#include "engine/damier.h"
#include "engine/evaluation.h"
#include "engine/parametres.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Reads one side's list ("W21,22,K5" after its colour letter) onto damier.
bool lire_camp(const std::string& liste, std::uint8_t pion, std::string& erreur)
{
    std::size_t i = 0;
    while (i < liste.size()) {
        const std::size_t fin = std::min(liste.find(',', i), liste.size());
        std::string mot = liste.substr(i, fin - i);
        i = fin + 1;
        std::uint8_t code = pion;
        if (!mot.empty() && (mot[0] == 'K' || mot[0] == 'k')) {
            code = static_cast<std::uint8_t>(pion + 1);
            mot.erase(0, 1);
        }
        char* reste = nullptr;
        const long s = mot.empty() ? 0 : std::strtol(mot.c_str(), &reste, 10);
        if (mot.empty() || *reste != '\0' || s < 1 || s > 32) {
            erreur = "bad square \"" + mot + "\"";
            return false;
        }
        if (damier[s] != vide) {
            erreur = "square " + mot + " given twice";
            return false;
        }
        damier[s] = code;
    }
    return true;
}

// Sets damier and the side to move from the text; on failure says why.
bool lire_position(const std::string& texte, std::uint8_t& camp, std::string& erreur)
{
    std::memset(damier, 0, sizeof damier);
    damier[0] = hors_damier;
    const std::size_t a = texte.find(':');
    const std::size_t b = a == std::string::npos ? a : texte.find(':', a + 1);
    if (b == std::string::npos || texte.find(':', b + 1) != std::string::npos || a != 1 ||
        (texte[0] != 'W' && texte[0] != 'B') || texte.compare(a + 1, 1, "W") != 0 || texte.compare(b + 1, 1, "B") != 0) {
        erreur = "expected SIDE:W...:B... as in W:W21,22,K5:B1,2,K30";
        return false;
    }
    camp = texte[0] == 'W' ? 0 : 1;
    return lire_camp(texte.substr(a + 2, b - a - 2), pion_blanc, erreur) &&
           lire_camp(texte.substr(b + 2), pion_noir, erreur);
}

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
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--params" && i + 1 < arguments.size())
            fichier = arguments[++i];
        else if (texte.empty() && arguments[i].rfind("--", 0) != 0)
            texte = arguments[i];
        else {
            std::fprintf(stderr, "usage: dama eval [--params FILE] [POSITION]\n");
            return 2;
        }
    }

    if (!charger_parametres(fichier.c_str())) {
        std::fprintf(stderr, "dama eval: %s\n", fichier.c_str());
        return 1;
    }

    std::uint8_t camp = 0;
    if (texte.empty()) {
        position_initiale();
    } else {
        std::string erreur;
        if (!lire_position(texte, camp, erreur)) {
            std::fprintf(stderr, "dama eval: %s\n", erreur.c_str());
            return 2;
        }
    }

    // The men's table of a search follows the structure the previous search recognised; in a
    // game that is the same position two plies earlier, so the choice is made twice here to show
    // the table the structure of this position leads to.
    choisir_phase_et_table_pions();
    choisir_phase_et_table_pions();
    prof_courante = 1;
    derniere_arrivee = 0;
    piece_coup_racine = 0;
    const auto c = static_cast<std::int8_t>(camp);
    somme_pos = somme_positions(c);
    somme_temps = somme_temps_avance(c);
    compter_colonnes(c);
    std::printf("eval %d\n", evaluer(camp, -32000, 32000));
    return 0;
}

const Commande commande("eval", "[--params FILE] [POSITION]", executer);

} // namespace
