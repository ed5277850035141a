#include "engine/jouer.h"

#include "engine/damier.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"

std::int32_t bilan_materiel;
std::int16_t extension_promotion;

namespace {

// A first promotion extends the search when the promoting colour is at most this much ahead on
// the line (and not behind), within this many plies of the horizon.
constexpr int avance_promotion = 4;
constexpr int portee_promotion = 2;

bool est_blanc(int code)
{
    return code == pion_blanc || code == dame_blanche;
}

// The men's tables are written for black men: a white man on s reads entry 33 - s.
int orientee(int code, int s)
{
    return est_blanc(code) ? 33 - s : s;
}

void basculer_cles(int code, int s)
{
    cle_hachage ^= aleas_hachage[32 * code + s];
    cle_controle ^= aleas_controle[32 * code + s];
}

// Applies d (+1 arrival, -1 departure) of a man of the side that `propre` names on square s.
void compter_pion(bool propre, int code, int s, int d)
{
    const int so = orientee(code, s);
    const int signe = propre ? d : -d;
    somme_pos += signe * int(table_pions[so]);
    somme_temps += signe * int(rangees_pions[so]);
    std::uint8_t* zones = propre ? zones_camp : zones_adverses;
    std::uint8_t& centre = propre ? centre_camp : centre_adverse;
    zones[zones_cases[so]] = static_cast<std::uint8_t>(zones[zones_cases[so]] + d);
    centre = static_cast<std::uint8_t>(centre + d * int(centre_colonnes[so]));
}

void compter_dame(bool propre, int s, int d)
{
    somme_pos += (propre ? d : -d) * int(table_dames[s]);
}

} // namespace

void jouer_coup(int i)
{
    const int ply = prof_courante;
    const Coup& coup = listes_coups[ply][i];
    const int f = coup.depart;
    const int t = coup.arrivee;
    const int c = damier[f];
    const bool blanc = est_blanc(c);
    const bool propre = blanc == (camp_ordinateur == 0);

    derniere_arrivee = static_cast<std::uint8_t>(t);
    basculer_cles(c, f);

    if (c == pion_blanc || c == pion_noir) {
        compter_pion(propre, c, f, -1);
        compter_pion(propre, c, t, +1);
    } else {
        compter_dame(propre, f, -1);
        compter_dame(propre, t, +1);
    }
    damier[f] = vide;

    for (int k = 0; k < coup.nb_prises; ++k) {
        const int q = coup.prises[k];
        const int cq = damier[q];
        const bool q_propre = est_blanc(cq) == (camp_ordinateur == 0);
        basculer_cles(cq, q);
        if (cq == pion_blanc || cq == pion_noir) {
            compter_pion(q_propre, cq, q, -1);
            bilan_materiel += q_propre ? -1 : 1;
        } else {
            compter_dame(q_propre, q, -1);
            bilan_materiel += q_propre ? -3 : 3;
        }
        --nb_pieces[cq];
        damier[q] = vide;
    }

    damier[t] = static_cast<std::uint8_t>(c);
    damier[0] = hors_damier;

    const int promue = piece_promue(static_cast<ContenuCase>(c), t);
    if (promue != c) {
        --nb_pieces[c];
        // A first promotion of the colour, on a line that is roughly level for it, near the
        // horizon: the next two nodes see the horizon further away.
        const bool bilan_egal = blanc ? (bilan_materiel >= 0 && bilan_materiel <= avance_promotion)
                                      : (bilan_materiel >= -avance_promotion && bilan_materiel <= 0);
        if (nb_pieces[promue] == 0 && bilan_egal &&
            ply - int(extensions[ply]) - int(reduction) > int(profondeur) - portee_promotion)
            extension_promotion = 2;
        // The man leaves every sum and the king enters the piece-square sum: kings count no
        // tempo, zone or centre, so the sums stay those that a recount of the position gives.
        compter_pion(propre, c, t, -1);
        compter_dame(propre, t, +1);
        damier[t] = static_cast<std::uint8_t>(promue);
        bilan_materiel += propre ? 2 : -2;
        ++nb_pieces[promue];
    }
    basculer_cles(damier[t], t);
}
