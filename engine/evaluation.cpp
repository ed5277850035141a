#include "engine/evaluation.h"

#include "engine/damier.h"
#include "engine/etat_courant.h"
#include "engine/parametres.h"
#include "engine/termes/termes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

std::uint8_t derniere_arrivee;
std::int8_t piece_coup_racine;

std::int8_t phase_jeu;
std::uint8_t variante1_active;
std::uint8_t variante2_active;
std::uint8_t table_pions[33];
std::uint8_t table_dames[33];

std::int32_t somme_pos;
std::int32_t somme_temps;
std::uint8_t zones_camp[5];
std::uint8_t zones_adverses[5];
std::uint8_t centre_camp;
std::uint8_t centre_adverse;

std::int16_t valeur_pion;
std::int32_t valeur_dame;

const std::uint8_t table_dames_finale[33] = {
    0,                                  // entry 0
    0, 0, 0, 10, 0, 1, 1, 10,           // 1..8
    0, 2, 10, 0, 0, 2, 10, 0,           // 9..16
    0, 10, 2, 0, 0, 10, 2, 0,           // 17..24
    10, 5, 1, 0, 10, 0, 0, 0,           // 25..32
};

const std::uint8_t rangees_pions[33] = {
    0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
    4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7,
};

const std::uint8_t zones_cases[33] = {
    0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2,
    3, 3, 4, 4, 3, 3, 4, 4, 3, 3, 4, 4, 0, 0, 0, 0,
};

const std::uint8_t centre_colonnes[33] = {
    0, 2, 5, 3, 0, 0, 3, 5, 2, 2, 5, 3, 0, 0, 3, 5, 2,
    2, 5, 3, 0, 0, 3, 5, 2, 2, 5, 3, 0, 0, 3, 5, 2,
};

const std::uint8_t cases_interieures[33] = {
    0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1,
    1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0,
};

bool sorties_rapides = true;

namespace {

constexpr std::int32_t marge_evaluation_rapide = 185;

bool est_pion(std::uint8_t code) { return code == pion_blanc || code == pion_noir; }

// Entry of a per-square table for the piece code on square s (black's orientation).
int orientee(std::uint8_t code, int s) { return code == pion_noir || code == dame_noire ? s : 33 - s; }

std::int32_t borner(std::int32_t v, std::int32_t bas, std::int32_t haut) { return std::clamp(v, bas, haut); }

// Structure conditions met by one set of squares: a man of the given code on the square.
// Squares outside 1..32 never count.
int conditions_remplies(const std::int8_t (&cases)[7], std::uint8_t piece)
{
    int n = 0;
    for (std::int8_t s : cases)
        if (s >= 1 && s <= 32 && damier[s] == piece)
            ++n;
    return n;
}

} // namespace

std::int32_t somme_positions(std::int8_t camp)
{
    std::memset(table_dames, 1, sizeof table_dames);
    table_dames[0] = 0;
    for (int s : {1, 5, 32, 28, 4, 29})
        table_dames[s] = 0;
    const int pb = nb_pieces[pion_blanc], db = nb_pieces[dame_blanche];
    const int pn = nb_pieces[pion_noir], dn = nb_pieces[dame_noire];
    if (pb >= 2 && pb <= 4 && db >= 2 && pn <= 4 && dn >= 1)
        std::memcpy(table_dames, table_dames_finale, sizeof table_dames);

    const bool noirs = camp == 1;
    std::int32_t somme = 0;
    for (int s = 1; s <= 32; ++s) {
        std::int32_t v;
        switch (damier[s]) {
        case pion_blanc: v = table_pions[33 - s]; break;
        case pion_noir: v = table_pions[s]; break;
        case dame_blanche:
        case dame_noire: v = table_dames[s]; break;
        default: continue;
        }
        const bool piece_noire = damier[s] == pion_noir || damier[s] == dame_noire;
        somme += piece_noire == noirs ? v : -v;
    }
    return somme;
}

std::int32_t somme_temps_avance(std::int8_t camp)
{
    const bool noirs = camp == 1;
    std::int32_t somme = 0;
    for (int s = 1; s <= 32; ++s) {
        if (damier[s] == pion_noir)
            somme += noirs ? rangees_pions[s] : -rangees_pions[s];
        else if (damier[s] == pion_blanc)
            somme += noirs ? -rangees_pions[33 - s] : rangees_pions[33 - s];
    }
    return somme;
}

void compter_colonnes(std::int8_t camp)
{
    std::memset(zones_camp, 0, sizeof zones_camp);
    std::memset(zones_adverses, 0, sizeof zones_adverses);
    centre_camp = 0;
    centre_adverse = 0;
    const std::uint8_t pion_du_camp = camp == 1 ? pion_noir : pion_blanc;
    for (int s = 1; s <= 32; ++s) {
        const std::uint8_t code = damier[s];
        if (!est_pion(code))
            continue;
        const int t = orientee(code, s);
        if (code == pion_du_camp) {
            ++zones_camp[zones_cases[t]];
            centre_camp = static_cast<std::uint8_t>(centre_camp + centre_colonnes[t]);
        } else {
            ++zones_adverses[zones_cases[t]];
            centre_adverse = static_cast<std::uint8_t>(centre_adverse + centre_colonnes[t]);
        }
    }
}

// Format notes: p is kept in 32 bits throughout, and so is the material, which only a set-up
// position with more than twelve pieces of a colour could carry past 16 bits; the result is
// saturated below the won scores so that such a position neither wraps nor reads as a win.
std::int16_t evaluer(std::uint8_t camp, std::int16_t alpha, std::int16_t beta)
{
    const int pb = nb_pieces[pion_blanc], db = nb_pieces[dame_blanche];
    const int pn = nb_pieces[pion_noir], dn = nb_pieces[dame_noire];
    const int n = pb + db + pn + dn;
    const int m = pb + pn;
    const int dames = db + dn;
    const bool blancs = camp == 0;
    const int signe = blancs ? 1 : -1;  // white's points seen from camp
    const bool ply_impair = (prof_courante & 1) != 0;

    // 1. King value by the number of pieces.
    valeur_dame = n > seuils_phase[0] ? 260 : n > seuils_phase[1] ? 290 : n > seuils_phase[2] ? 310 : 330;
    valeur_pion = 2000;
    valeur_dame += 2100;
    if (dames == 1)
        valeur_dame += 30;

    // 2. Material.
    const std::int32_t mat = signe * ((pb - pn) * valeur_pion + (db - dn) * valeur_dame);
    const auto resultat = [](std::int32_t v) {
        return static_cast<std::int16_t>(borner(v, -score_gagne, score_gagne));
    };

    // 3. Lazy exits.
    if (sorties_rapides && (ply_impair ? mat <= alpha - marge_evaluation_rapide : mat >= beta + marge_evaluation_rapide))
        return resultat(mat);

    // 4, 5. Edge term; piece-square sum.
    const std::int32_t e = eval_bord(static_cast<std::int8_t>(camp));
    std::int32_t p = somme_pos;

    // 6. Kings in the corners 4 and 29.
    std::int32_t coins = 0;
    if (damier[4] == dame_blanche) {
        coins -= 20;
        if (damier[3] == pion_noir && damier[12] == vide)
            coins -= 30;
    }
    if (damier[29] == dame_noire) {
        coins += 20;
        if (damier[30] == pion_blanc && damier[21] == vide)
            coins += 30;
    }
    if (damier[29] == dame_blanche)
        coins -= 10;
    if (damier[4] == dame_noire)
        coins += 10;
    p += signe * coins;

    // 7. King majority of a side that has more kings than men.
    if (pb < db && db + pb >= dn + pn && db > dn)
        p += signe * (50 * (db - dn) / dames);
    else if (pn < dn && dn + pn >= db + pb && dn > db)
        p -= signe * (50 * (dn - db) / dames);

    // 8. Tempo, weighted by the men's phase and the opening structure.
    const int k = m > seuils_phase[0] ? 0 : m > seuils_phase[1] ? 1 : m > seuils_phase[2] ? 2 : 3;
    int w = poids_temps[k];
    if (k < 2) {
        if (variante1_active)
            w = poids_temps[4 + k];
        else if (variante2_active)
            w = poids_temps[6 + k];
    }
    p += (w + 5) * somme_temps;

    // 9. Centre files and balance of the wings, then the positional sum is kept small.
    if (n > seuils_phase[2]) {
        p += 15 * (static_cast<std::int8_t>(centre_camp) - static_cast<std::int8_t>(centre_adverse));
        p += 8 * (std::abs(zones_adverses[1] - zones_adverses[2]) - std::abs(zones_camp[1] - zones_camp[2]));
        p = borner(p, -45, 45);
    }

    // 10. Wings facing stronger opposing wings, in the opening.
    if (n > seuils_phase[0]) {
        if (zones_camp[1] < zones_adverses[4])
            p += 15 * (zones_camp[1] - zones_adverses[4]);
        if (zones_camp[2] < zones_adverses[3])
            p += 15 * (zones_camp[2] - zones_adverses[3]);
        if (zones_camp[4] > zones_adverses[1])
            p += 15 * (zones_camp[4] - zones_adverses[1]);
        if (zones_camp[3] > zones_adverses[2])
            p += 15 * (zones_camp[3] - zones_adverses[2]);
    }

    // 11. A king forking two men.
    if (dames >= 1 && m >= 1)
        p += eval_double_attaque(static_cast<std::int8_t>(camp));

    // 12, 13. Shots without kings; when none, formations and mobility.
    std::int32_t t = 0;
    if (dames == 0)
        t = eval_coups_tactiques(camp);
    if (t == 0) {
        if (phase_jeu < 3)
            p += eval_structure(static_cast<std::int8_t>(camp));
        if (e > -9 && e < 9)
            p += eval_mobilite(static_cast<std::int8_t>(camp));
    }

    // 14. The piece that just moved stands en prise.
    if (prof_courante > 2) {
        const int s = derniere_arrivee;
        if (s >= 1 && s <= 32 && damier[s] >= pion_blanc && damier[s] <= dame_noire) {
            for (int d = 0; d < 4; ++d) {
                const int devant = voisins[d][s], derriere = voisins[3 - d][s];
                if (damier[devant] == vide && std::abs(damier[derriere] - damier[s]) == 2) {
                    p += ply_impair ? -100 : 100;
                    break;
                }
            }
        }
    }

    // 15, 16. Positional limit; edge and shot terms on top.
    p = borner(p, -170, 170);
    p += e + t;

    // 17. In the ending, prefer root moves of men.
    if (phase_jeu == 3) {
        if (piece_coup_racine == pion_noir)
            p += blancs ? -30 : 30;
        else if (piece_coup_racine == pion_blanc)
            p += blancs ? 30 : -30;
    }

    // 18, 19. Material; king traps.
    p += mat;
    if (dames >= 1)
        p += eval_pieges_dames(static_cast<std::int8_t>(camp));

    // 20. Kings only: the larger army wins by its share (nothing to share on an empty board).
    if (m == 0 && dames > 0)
        p += signe * (1000 * (db - dn) / dames);

    // 21. Kings on both sides with a man each is hard to win.
    if (p > -31000 && p < 31000 && n <= 7 && db >= 2 && dn >= 2 && pb >= 1 && pn >= 1)
        p /= 4;

    return resultat(p);
}

void calculer_sommes(std::uint8_t camp)
{
    const auto c = static_cast<std::int8_t>(camp);
    somme_pos = somme_positions(c);
    somme_temps = somme_temps_avance(c);
    compter_colonnes(c);
}

namespace {

TAVELIN_INSTANTANE(EtatEvaluation, TAVELIN_ETAT_EVALUATION);

} // namespace

std::int16_t evaluer_position(std::uint8_t camp)
{
    // The window may call this while a search is suspended in its message pump: keep everything
    // of the search that this call rewrites.
    EtatEvaluation recherche;
    recherche.garder();
    prof_courante = 2;
    calculer_sommes(camp);
    const std::int16_t score = evaluer(camp, -32000, 32000);
    recherche.remettre();
    return score;
}

void choisir_phase_et_table_pions()
{
    damier[0] = hors_damier;
    compter_pieces();
    const int m = nb_pieces[pion_blanc] + nb_pieces[pion_noir];
    int table;
    if (m > seuils_phase[0]) {
        phase_jeu = 0;
        table = variante1_active ? 4 : variante2_active ? 6 : 0;
    } else if (m > seuils_phase[1]) {
        phase_jeu = 1;
        table = variante1_active ? 5 : variante2_active ? 7 : 1;
    } else if (m > seuils_phase[2]) {
        phase_jeu = 2;
        table = 2;
    } else {
        phase_jeu = 3;
        table = 3;
    }
    std::memcpy(table_pions, tables_pions_phase[table], sizeof table_pions);

    if (phase_jeu <= 1) {
        variante1_active = 0;
        variante2_active = 0;
        if (conditions_remplies(cases_blanches_variante1, pion_blanc) +
                conditions_remplies(cases_noires_variante1, pion_noir) > 8)
            variante1_active = 1;
        else if (conditions_remplies(cases_blanches_variante2, pion_blanc) +
                     conditions_remplies(cases_noires_variante2, pion_noir) > 8)
            variante2_active = 1;
    }
}
