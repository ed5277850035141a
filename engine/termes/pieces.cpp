// The terms that follow each piece over the board: men's mobility, a king forking two men, and
// king traps. Each rule is written for the white pieces only; its twin is the same rule on the
// board turned half a turn (square s seen as 33 - s, colours exchanged), which keeps the board's
// geometry, so the neighbour table serves both unchanged.
#include "engine/termes/regles.h"
#include "engine/termes/termes.h"

#include <algorithm>

namespace {

// The board turned half a turn, colours exchanged; the sentinel stays in element 0.
struct Tourne {
    std::uint8_t cases[33];
    explicit Tourne(const std::uint8_t* d)
    {
        static constexpr std::uint8_t couleur_echangee[16] = {
            vide, pion_noir, dame_noire, pion_blanc, dame_blanche, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
        };
        cases[0] = d[0];
        for (int s = 1; s <= 32; ++s)
            cases[s] = couleur_echangee[d[33 - s] & 15];
    }
};

bool vide_(const std::uint8_t* p, int s) { return p[s] == vide; }  // s = 0 reads the sentinel
bool blanc(const std::uint8_t* p, int s) { return p[s] == pion_blanc; }
bool noir(const std::uint8_t* p, int s) { return p[s] == pion_noir; }
int ul(int s) { return voisins[0][s]; }
int ur(int s) { return voisins[1][s]; }
int dl(int s) { return voisins[2][s]; }
int dr(int s) { return voisins[3][s]; }

// --- Mobility ------------------------------------------------------------------------------------

// The interior squares from 9 on, where a white man's mobility is scored.
constexpr std::uint8_t cases_mobilite[] = {9, 10, 11, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27};

// An empty square behind the man (derriere, on the board): -2, 3 more when the next square back on
// that diagonal (derriere2) is empty too, 2 more when the other square behind (autre) is empty.
int trou_derriere(const std::uint8_t* p, int derriere, int derriere2, int autre)
{
    if (derriere == 0 || !vide_(p, derriere))
        return 0;
    return -2 - (vide_(p, derriere2) ? 3 : 0) - (vide_(p, autre) ? 2 : 0);
}

// Mobility points of the white men of p. The open front (rule 5) counts for men below
// limite_front.
int mobilite_blancs(const std::uint8_t* p, int limite_front)
{
    int somme = 0;
    for (const int s : cases_mobilite) {
        if (!blanc(p, s))
            continue;
        const int fl = ul(s), fr = ur(s), bl = dl(s), br = dr(s);
        const int fl2 = ul(fl), fr2 = ur(fr), bl2 = dl(bl), br2 = dr(br);
        const int a = s - 8;  // two rows straight ahead

        // 1, 2. Holes behind.
        somme += trou_derriere(p, bl, bl2, br) + trou_derriere(p, br, br2, bl);
        // 3. Blocked by two own men.
        if (s > 12 && blanc(p, fl) && blanc(p, fr) && vide_(p, bl) && vide_(p, br) &&
            (fl2 == 0 || vide_(p, fl2)) && (fr2 == 0 || vide_(p, fr2)) && vide_(p, a)) {
            somme -= 12;
            if (phase_jeu > 2)
                somme -= 12;
            if (noir(p, fl - 8) && noir(p, fr - 8))
                somme -= 15;
        }
        // 4. Forward squares.
        int f = 0;
        if (vide_(p, fl))
            f += 2;
        else if (noir(p, fl) && vide_(p, br))
            somme -= 50;
        if (vide_(p, fr))
            f += 2;
        else if (noir(p, fr)) {
            if (vide_(p, bl))
                somme -= 50;
        } else if (s < 20 && !vide_(p, fl) && vide_(p, bl) && vide_(p, br))
            somme -= 10;
        somme += f;
        // 5. Open front.
        if (f == 4 && s < limite_front) {
            const int k = noir(p, fl2) + noir(p, fr2);
            somme += 5 * (2 - k);
            if (k >= 1 && noir(p, a) && vide_(p, bl) && vide_(p, br)) {
                somme -= 5;
                if (k == 2)
                    somme -= 15;
            }
        }
    }
    return somme;
}

// --- A king forking two men ----------------------------------------------------------------------

int double_attaque_blancs(const std::uint8_t* p, int dames_blanches, int pions_noirs)
{
    if (dames_blanches < 1 || pions_noirs < 3)
        return 0;
    int somme = 0;
    for (int s = 1; s <= 32; ++s) {
        if (!cases_interieures[s] || p[s] != dame_blanche)
            continue;
        if (noir(p, ul(s)) && noir(p, ur(s)) && vide_(p, ul(ul(s))) && vide_(p, ur(ur(s))))
            somme += 50;
        else if (noir(p, ul(s)) && noir(p, ul(ur(s))) && vide_(p, ul(ur(ur(s)))) && vide_(p, ul(ul(s))))
            somme += 40;
        else if (noir(p, ur(s)) && noir(p, ur(ul(s))) && vide_(p, ur(ul(ul(s)))) && vide_(p, ur(ur(s))))
            somme += 40;
    }
    return somme;
}

// --- King traps ----------------------------------------------------------------------------------

// The white kings of p on squares premiere..derniere, when white is to move.
int pieges_blancs(const std::uint8_t* p, bool trait_blancs, int premiere, int derniere)
{
    if (!trait_blancs)
        return 0;
    int somme = 0;
    for (int s = premiere; s <= derniere; ++s) {
        if (p[s] != dame_blanche)
            continue;
        const int r1 = dr(s), r2 = dr(r1), r3 = dr(r2);
        const int l1 = dl(s), l2 = dl(l1), l3 = dl(l2);
        if (s <= 24 && noir(p, s + 8)) {
            if (vide_(p, r1) && noir(p, r2) && vide_(p, r3))
                somme += 300;
            if (vide_(p, l1) && noir(p, l2) && vide_(p, l3))
                somme += 300;
        }
        if (noir(p, r1) && noir(p, r2) && vide_(p, r3))
            somme += 150;
        else if (noir(p, l1) && noir(p, l2) && vide_(p, l3))
            somme += 150;
    }
    return somme;
}

std::int16_t vue_de(std::int8_t camp, int v) { return static_cast<std::int16_t>(camp == 0 ? v : -v); }

} // namespace

std::int16_t eval_mobilite(std::int8_t camp)
{
    // The twin of the open front counts black men from square 8 on (turned: below 26), where the
    // exact twin of "below 24" would start at 10.
    const int limite_jumeau = (regles::exceptions_jumeaux() & regles::exception_mobilite_front) ? 26 : 24;
    const Tourne t(damier);
    const int s = mobilite_blancs(damier, 24) - mobilite_blancs(t.cases, limite_jumeau);
    return vue_de(camp, std::clamp(s, -60, 60));
}

std::int16_t eval_double_attaque(std::int8_t camp)
{
    const Tourne t(damier);
    const int s = double_attaque_blancs(damier, nb_pieces[dame_blanche], nb_pieces[pion_noir]) -
                  double_attaque_blancs(t.cases, nb_pieces[dame_noire], nb_pieces[pion_blanc]);
    return vue_de(camp, std::clamp(s, -45, 45));
}

std::int16_t eval_pieges_dames(std::int8_t camp)
{
    // White kings are looked at on 13..32 only; black kings are looked at on 13..32 as well, that
    // is on the turned squares 1..20, where the exact twin would take 13..32.
    const bool t_blancs = blancs_au_trait(camp);
    const bool exception = (regles::exceptions_jumeaux() & regles::exception_pieges_cases) != 0;
    const Tourne t(damier);
    const int s = pieges_blancs(damier, t_blancs, 13, 32) -
                  pieges_blancs(t.cases, !t_blancs, exception ? 1 : 13, exception ? 20 : 32);
    return vue_de(camp, std::clamp(s, -500, 500));
}
