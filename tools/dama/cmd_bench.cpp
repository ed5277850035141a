// dama bench: the search's signature. Searches a fixed list of positions to a fixed depth, each
// from an empty transposition table, then the reply to the chosen move for the other side with the
// table as the first search left it (as in a game, where each side reads the other's entries),
// and prints each position's nodes, then the total and the speed. The node count depends only on the engine and its data files, never on the machine: a
// commit that changes it says so ("search signature: N -> M") and updates
// tests/tools/signature_recherche; a change that should not touch the search keeps it.
#include "commande.h"
#include "position.h"
#include "programme.h"

#include "engine/coups.h"

#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/historique.h"
#include "engine/hote.h"
#include "engine/recherche.h"
#include "engine/reflechir.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int profondeur_bench = 9;

// The initial position, the middle games of bench_recherche, and endings: men against men, kings
// against men (the recogniser) and few pieces (the endgame tables).
constexpr const char* positions_bench[] = {
    "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12",
    "W:W17,18,21,22,23,25,26,29,31:B2,3,5,6,7,10,11,13,15",
    "W:W14,19,21,22,24,27,28,30:B1,4,6,8,9,10,12,16",
    "B:W18,22,23,26,29,31:B3,5,9,10,14,15,K28",
    "W:W21,22,27,30:B5,9,10,13",
    "W:WK3,26:B12,16,20",
    "B:WK14,K23:B19,K6",
};

// What every search of the list starts from: an empty table, no game behind the position, and
// nothing of the previous search that orders or evaluates (the root list's scores, the opening
// structure), so that each position's count does not depend on the others.
void preparer_recherche(const PositionDama& position)
{
    installer_position(position);
    vider_hachage();
    std::memset(historique_partie, 0, sizeof historique_partie);
    coup_courant = 0;
    variante1_active = 0;
    variante2_active = 0;
    std::memset(racine_de, 0, sizeof racine_de);
    std::memset(racine_a, 0, sizeof racine_a);
    std::memset(racine_score, 0, sizeof racine_score);
    trait = position.camp;
    score_precedent = 0;
}

int executer(const Arguments& arguments)
{
    if (!arguments.empty()) {
        std::fprintf(stderr, "usage: dama bench\n");
        return 2;
    }
    if (!preparer_moteur(""))
        return 1;
    HoteMoteur muet;
    installer_hote(&muet);
    temps_periode = 32000;
    temps_limite = 32000;
    profondeur_imposee = profondeur_bench;

    std::uint64_t total = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (const char* texte : positions_bench) {
        PositionDama position;
        std::string erreur;
        if (!lire_position(texte, position, erreur)) {
            std::fprintf(stderr, "dama bench: %s: %s\n", texte, erreur.c_str());
            return 1;
        }
        preparer_recherche(position);
        const std::uint8_t r = reflechir(position.camp);
        std::uint32_t noeuds_position = noeuds;
        if (r != reflechir_sans_coup) {
            jouer_coup_partie(listes_coups[1][r == reflechir_coup_unique ? 0 : r]);
            coup_courant = 1;
            trait = static_cast<std::uint8_t>(1 - position.camp);
            reflechir(trait);
            noeuds_position += noeuds;
        }
        std::printf("%-70s %10u\n", texte, noeuds_position);
        total += noeuds_position;
    }
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    installer_hote(nullptr);

    std::printf("depth %d nodes %llu nps %.0f\n", profondeur_bench, static_cast<unsigned long long>(total),
                secondes > 0 ? static_cast<double>(total) / secondes : 0.0);
    return 0;
}

const Commande commande("bench", "", executer);

} // namespace
