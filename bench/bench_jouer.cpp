// Speed of making moves and of the transposition table: jouer_coup with the node's save and
// restore over a whole move tree, and probes and stores over the slots of the default table.
// Prints nanoseconds per operation.
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/jouer.h"
#include "engine/moteur.h"
#include "engine/ordre.h"
#include "engine/parcours_arbre.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Every move of the tree is played and undone, the last ply's too.
struct CompteCoups {
    std::uint64_t coups = 0;
    bool noeud(int, int, int) { return true; }
    void coup_joue(std::uint8_t) { ++coups; }
};

double secondes_depuis(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

} // namespace

int main()
{
    std::uint32_t mots[2 * nb_aleas];
    aleas_d_origine(mots);
    std::memcpy(aleas_hachage, mots, sizeof aleas_hachage);
    std::memcpy(aleas_controle, mots + nb_aleas, sizeof aleas_controle);
    for (int s = 0; s <= 32; ++s)
        table_pions[s] = static_cast<std::uint8_t>(s * 7);
    initialiser_moteur();
    init_tueurs();
    init_refutations();

    // Moves: the tree of depth 8 from the initial position (generation included, as in a search).
    position_initiale();
    camp_ordinateur = 0;
    calculer_cles_hachage();
    calculer_sommes(0);
    auto debut = std::chrono::steady_clock::now();
    CompteCoups compte;
    parcourir_arbre(1, 0, 8, compte);
    const double t_coups = secondes_depuis(debut);
    const std::uint64_t coups_joues = compte.coups;
    std::printf("moves   %10llu  %6.1f ns per generated, played and restored move\n",
                static_cast<unsigned long long>(coups_joues), 1e9 * t_coups / double(coups_joues));

    // Table: stores then probes over spread keys, default size, keys from the program folder.
    std::filesystem::current_path(TAVELIN_PROGRAM_DIR);
    taille_hachage = 100;
    init_hachage();
    vider_hachage();
    position_initiale();
    coup_courant = 20;
    profondeur = 10;
    constexpr int operations = 4'000'000;
    std::uint32_t x = 12345;
    debut = std::chrono::steady_clock::now();
    for (int i = 0; i < operations; ++i) {
        x = x * 1664525u + 1013904223u;
        cle_hachage = x;
        cle_controle = x ^ 0x9E3779B9u;
        stocker_hachage(static_cast<std::int16_t>(i & 1023), static_cast<std::uint8_t>(4 + (i & 7)), type_max_exact, 22, 18);
    }
    const double t_stocker = secondes_depuis(debut);
    x = 12345;
    int trouves = 0;
    debut = std::chrono::steady_clock::now();
    for (int i = 0; i < operations; ++i) {
        x = x * 1664525u + 1013904223u;
        cle_hachage = x;
        cle_controle = x ^ 0x9E3779B9u;
        trouves += sonder_hachage(static_cast<std::uint8_t>(4 + (i & 7))) != nullptr;
    }
    const double t_sonder = secondes_depuis(debut);
    std::printf("store   %10d  %6.1f ns each\n", operations, 1e9 * t_stocker / operations);
    std::printf("probe   %10d  %6.1f ns each (%d found)\n", operations, 1e9 * t_sonder / operations, trouves);
    liberer_hachage();
    return 0;
}
