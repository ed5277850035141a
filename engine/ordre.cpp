/*
 * Remembers moves that proved strong so that they can be tried early elsewhere in the tree. The
 * maj_ functions fill the tables during the search; ordonner_coups turns matches with killers and
 * refutations into keys and sorts one ply's list. Between iterations, semer_tueurs refills the
 * killers from row 1 of the variation. Moves are matched by their two squares alone.
 */
#include "engine/ordre.h"

Coup variante[nb_plis_ordre][nb_plis_ordre];
Coup tueurs[nb_plis_ordre][2];
Coup refutations[nb_plis_ordre];

namespace {

// The worst score for the side choosing at ply p, so a real score inside the bounds replaces an
// empty killer.
constexpr std::int16_t score_vide(int p)
{
    return (p & 1) ? -32000 : 32000;
}

void vider(Coup& c, std::int16_t score)
{
    c.depart = 0;
    c.arrivee = 0;
    c.nb_prises = 0;
    c.cle_tri = score;
}

void prendre_cases(Coup& c, const Coup& source, std::int16_t score)
{
    c.depart = source.depart;
    c.arrivee = source.arrivee;
    c.cle_tri = score;
}

} // namespace

bool meme_coup(const Coup& a, const Coup& b)
{
    return a.depart == b.depart && a.arrivee == b.arrivee;
}

void maj_variante(const Coup& coup, int p)
{
    if (p < 1 || p >= nb_plis_ordre)
        return;
    variante[p][p] = coup;
    int k = p + 1;
    // If row 4 holds entries 4 and 5, a call at p = 3 copies both and ends row 3 at entry 6.
    if (p + 1 < nb_plis_ordre) {
        for (; k < nb_plis_ordre && variante[p + 1][k].depart != 0; ++k)
            variante[p][k] = variante[p + 1][k];
        // Without this, a later move at ply p could inherit a line that is not its own.
        variante[p + 1][p + 1].depart = 0;
    }
    if (k < nb_plis_ordre)
        variante[p][k].depart = 0;
}

void maj_tueurs(const Coup& coup, std::int16_t score, int p)
{
    if (p < 1 || p >= nb_plis_ordre)
        return;
    Coup& t1 = tueurs[p][0];
    Coup& t2 = tueurs[p][1];
    // Keeps one move from filling both slots; killer 1's stored score stays as it was, even if the
    // new one is better.
    if (meme_coup(coup, t1))
        return;
    // At a max node a higher score is better, at a min node a lower one.
    const bool max = (p & 1) != 0;
    const auto meilleur = [max, score](std::int16_t actuel) { return max ? actuel < score : actuel > score; };
    if (meilleur(t1.cle_tri)) {
        t2.depart = t1.depart;
        t2.arrivee = t1.arrivee;
        t2.cle_tri = t1.cle_tri;
        prendre_cases(t1, coup, score);
    } else if (meilleur(t2.cle_tri)) {
        prendre_cases(t2, coup, score);
    }
}

void maj_refutation(const Coup& coup, std::int16_t, int p)
{
    if (p < 1 || p >= nb_plis_ordre)
        return;
    if (meme_coup(coup, tueurs[p][0]))
        return;
    refutations[p].depart = coup.depart;
    refutations[p].arrivee = coup.arrivee;
}

void ordonner_coups(int p)
{
    if (p < 1 || p >= nb_plis_ordre)
        return;
    Coup* liste = listes_coups[p];
    const int n = nb_coups[p];
    bool tueur1_pris = false;
    bool tueur2_pris = false;
    int trouves = 0;
    for (int j = 0; trouves == 0 && j < 7 && p - j > 0 && p + j < nb_plis_ordre; j += 2) {
        const Coup& t1 = tueurs[p - j][0];
        const Coup& t2 = tueurs[p - j][1];
        const Coup& r = refutations[p + j];
        if (t1.depart == 0)
            continue;
        // A capture is never a killer 1: killers come from quiet cut-offs.
        const bool k1 = n > 0 && liste[0].nb_prises == 0;
        const bool k2 = t2.depart != 0;
        const bool kr = r.depart != 0;
        for (int i = 0; i < n; ++i) {
            Coup& c = liste[i];
            if (c.cle_tri == cle_coup_hachage) {
                // Stops the outer loop once this pass is over, as j becomes 10; t1, t2 and r are
                // already bound, so the pass still finishes normally.
                j = 8;
                continue;
            }
            // Subtracting the index keeps list order among the remaining moves: moves 0 and 5 get
            // 80 and 75.
            c.cle_tri = static_cast<std::int16_t>(cle_autre - i);
            if (k1 && !tueur1_pris && meme_coup(c, t1)) {
                c.cle_tri = cle_tueur1;
                tueur1_pris = true;
                ++trouves;
            } else if (k2 && !tueur2_pris && meme_coup(c, t2)) {
                c.cle_tri = cle_tueur2;
                tueur2_pris = true;
                ++trouves;
            } else if (kr && meme_coup(c, r)) {
                c.cle_tri = static_cast<std::int16_t>(cle_refutation - i);
            }
        }
    }
    const std::int8_t ply_generation = prof_courante;
    prof_courante = static_cast<std::int8_t>(p);
    trier_coups(n);
    prof_courante = ply_generation;
    for (int i = 0; i < n; ++i)
        liste[i].cle_tri = 0;
}

void init_tueurs()
{
    for (int p = 1; p < nb_plis_ordre; ++p) {
        vider(tueurs[p][0], score_vide(p));
        vider(tueurs[p][1], score_vide(p));
    }
}

void init_refutations()
{
    for (int p = 1; p < nb_plis_ordre; ++p)
        vider(refutations[p], score_vide(p));
}

void semer_tueurs(std::int16_t score, int limite)
{
    int i = 1;
    for (; i < nb_plis_ordre && i <= limite && variante[1][i].depart != 0; ++i) {
        const Coup& c = variante[1][i];
        if (c.nb_prises == 0) {
            // A score of 100 gives -190 at odd plies and 390 at even ones, a handicap that makes
            // the seeded move easier to displace.
            const int s = (i & 1) ? score - 290 : score + 290;
            prendre_cases(tueurs[i][0], c, static_cast<std::int16_t>(s));
        } else {
            vider(tueurs[i][0], score_vide(i));
        }
        vider(tueurs[i][1], score_vide(i));
    }
    // Continues where the first loop stopped: with limite 6 and a four-move line, plies 5 to 34
    // are emptied.
    for (; i < nb_plis_ordre; ++i) {
        vider(tueurs[i][0], score_vide(i));
        vider(tueurs[i][1], score_vide(i));
    }
}
