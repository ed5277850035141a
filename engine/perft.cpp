/*
 * Counts leaves by giving the shared tree walk a visitor that sums the last ply's move counts.
 */
#include "engine/perft.h"

#include "engine/damier.h"
#include "engine/parcours_arbre.h"

namespace {

// Counts the moves of the last ply without playing them.
struct CompteFeuilles {
    std::uint64_t feuilles = 0;
    bool noeud(int, int n, int reste)
    {
        if (reste > 1)
            return true;
        feuilles += static_cast<std::uint64_t>(n);
        return false;
    }
    void coup_joue(std::uint8_t) {}
};

} // namespace

std::uint64_t perft(int profondeur, std::uint8_t camp)
{
    if (profondeur < 1 || profondeur > perft_profondeur_max)
        return 0;
    damier[0] = hors_damier;
    // jouer_coup updates nb_pieces from its current values, so the counts must match damier before
    // the first move.
    compter_pieces();
    CompteFeuilles compte;
    parcourir_arbre(1, camp == 1 ? 1 : 0, profondeur, compte);
    return compte.feuilles;
}
