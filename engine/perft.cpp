#include "engine/perft.h"

#include "engine/coups.h"
#include "engine/damier.h"

namespace {

// What a move changed, to put it back.
struct Defaire {
    std::uint8_t piece;
    std::uint8_t prises[max_prises_coup];
};

void jouer(const Coup& c, Defaire& d)
{
    d.piece = damier[c.depart];
    damier[c.depart] = vide;
    for (int j = 0; j < c.nb_prises; ++j) {
        d.prises[j] = damier[c.prises[j]];
        damier[c.prises[j]] = vide;
    }
    std::uint8_t piece = d.piece;
    if ((piece == pion_blanc && c.arrivee <= 4) || (piece == pion_noir && c.arrivee >= 29))
        ++piece;
    damier[c.arrivee] = piece;
}

void dejouer(const Coup& c, const Defaire& d)
{
    damier[c.arrivee] = vide;
    for (int j = c.nb_prises - 1; j >= 0; --j)
        damier[c.prises[j]] = d.prises[j];
    damier[c.depart] = d.piece;
}

std::uint64_t compter(int pli, int reste, std::uint8_t camp)
{
    prof_courante = static_cast<std::int8_t>(pli);
    const int n = generer_coups(camp);
    if (reste == 1)
        return static_cast<std::uint64_t>(n);
    const Coup* liste = listes_coups[pli];
    std::uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        Defaire d;
        jouer(liste[i], d);
        total += compter(pli + 1, reste - 1, camp == 1 ? 0 : 1);
        dejouer(liste[i], d);
    }
    return total;
}

} // namespace

std::uint64_t perft(int profondeur, std::uint8_t camp)
{
    if (profondeur < 1 || profondeur > perft_profondeur_max)
        return 0;
    damier[0] = hors_damier;
    return compter(1, profondeur, camp == 1 ? 1 : 0);
}
