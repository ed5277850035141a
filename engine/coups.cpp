#include "engine/coups.h"

#include "engine/damier.h"
#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/ordre.h"

#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

Coup* listes_coups[nb_listes_coups];
std::uint8_t nb_coups[nb_listes_coups];
std::uint8_t nb_prises;
std::int8_t prof_courante;
std::uint8_t cases_atterrissage[max_coups_liste][max_prises_coup];
std::uint8_t cases_sautees[max_coups_liste][max_prises_coup];

namespace {

Coup* bloc_listes_coups = nullptr;

// State of the capture search. The generator is not re-entrant: it works on damier itself and
// keeps the path being explored here. However a position is set up, a path takes at most 9
// pieces: every jump moves two rows and two columns, so a king lands only on the 16 squares of
// every other row and takes only pieces on the 9 inner squares of the rows between; a man takes
// at most 3. Index 10 of the per-step arrays is the deepest one written (the king's square after
// its last capture), well inside them and inside the 15 captured squares a Coup holds.
constexpr int max_etapes = 16;
std::uint8_t case_origine;                      // square of the piece being explored
std::uint8_t piece_generee;                     // its code
std::uint8_t prises_en_cours[max_coups_liste];  // captured square of step k at index k
std::uint8_t atterrissages_en_cours[max_etapes];  // landing square after step k (queries)
std::uint8_t dames_prises[max_etapes];          // kings among the first k captures
std::uint8_t premiere_dame[max_etapes];         // step of the first king taken, 0 for none
int pli_genere;                                 // list being filled by the generator

// The best capture recorded so far: its count is nb_prises.
std::uint8_t meilleure_piece;
std::uint8_t meilleur_nb_dames;
std::uint8_t meilleure_premiere_dame;

// Counters of the queries.
std::uint8_t nb_coups_piece;
std::uint8_t nb_chemins;

// What recording a capture path does: add it to the ply's list (generation), add it with its
// landing squares to the root list (one piece's moves), or only note its squares (the path of a
// known capture).
enum class Mode { generation, piece, chemins };

void allouer_bloc()
{
    if (bloc_listes_coups)
        return;
    bloc_listes_coups = new (std::nothrow) Coup[nb_listes_coups * max_coups_liste];
    if (!bloc_listes_coups)
        erreur_allocation("Allocation mémoire");
    for (int i = 1; i < nb_listes_coups; ++i)
        listes_coups[i] = bloc_listes_coups + i * max_coups_liste;
}

void noter_meilleure_prise()
{
    meilleure_piece = piece_generee;
    meilleur_nb_dames = dames_prises[nb_prises];
    meilleure_premiere_dame = premiere_dame[nb_prises];
}

// Appends (depart, arrivee) with the path in prises_en_cours to list `liste` of count `n`. A full
// list drops the move but still notes it as the best capture, so that the comparisons that follow
// stay right.
void ajouter(Coup* liste, std::uint8_t& n, std::uint8_t depart, std::uint8_t arrivee)
{
    if (n < max_coups_liste) {
        Coup& c = liste[n];
        c.depart = depart;
        c.arrivee = arrivee;
        c.nb_prises = nb_prises;
        std::memcpy(c.prises, prises_en_cours + 1, max_prises_coup);
        c.cle_tri = 0;
        ++n;
    }
    noter_meilleure_prise();
}

void ajouter_coup(std::uint8_t depart, std::uint8_t arrivee, int pli)
{
    ajouter(listes_coups[pli], nb_coups[pli], depart, arrivee);
}

// Row `ligne` of the query tables := the path of k captures being explored.
void noter_chemin(int ligne, int k)
{
    for (int j = 1; j <= k; ++j) {
        cases_atterrissage[ligne][j] = atterrissages_en_cours[j];
        cases_sautees[ligne][j] = prises_en_cours[j];
    }
}

template <Mode M>
void vider_liste()
{
    if constexpr (M == Mode::generation)
        nb_coups[pli_genere] = 0;
    else if constexpr (M == Mode::piece)
        nb_coups_piece = 0;
    else
        nb_chemins = 0;
}

// Records the path of k captures that ends on arrivee.
template <Mode M>
void enregistrer(std::uint8_t arrivee, int k)
{
    if constexpr (M == Mode::generation) {
        nb_prises = static_cast<std::uint8_t>(k);
        ajouter_coup(case_origine, arrivee, pli_genere);
    } else if constexpr (M == Mode::piece) {
        nb_prises = static_cast<std::uint8_t>(k);
        if (nb_coups_piece < max_coups_liste)
            noter_chemin(nb_coups_piece, k);
        ajouter(listes_coups[1], nb_coups_piece, case_origine, arrivee);
    } else {
        // Judged against the side's legal best, which stays as it is.
        if (nb_chemins < max_coups_liste) {
            noter_chemin(nb_chemins, k);
            ++nb_chemins;
        }
    }
}

// Man captures from s, k being the number of the capture about to be made. Men capture forward
// only and only men. The mover is lifted off its square and never put down on the way: it stands
// on no square until the whole capture ends. A white man that reaches row 0 (or a black one row 7)
// finds no forward square beyond and stops there; it captures on as a man, never as a king.
template <Mode M, bool Blanc>
void prises_pion(int s, int k)
{
    constexpr std::uint8_t pion_adverse = Blanc ? pion_noir : pion_blanc;
    constexpr int premiere_direction = Blanc ? 0 : 2;
    for (int d = premiere_direction; d < premiere_direction + 2; ++d) {
        const int n = voisins[d][s];
        if (damier[n] != pion_adverse)
            continue;
        const int l = voisins[d][n];
        if (damier[l] != vide)
            continue;
        damier[n] = piece_sautee;
        damier[s] = vide;
        prises_en_cours[k] = static_cast<std::uint8_t>(n);
        atterrissages_en_cours[k] = static_cast<std::uint8_t>(l);
        dames_prises[k] = 0;
        premiere_dame[k] = 0;
        prises_pion<M, Blanc>(l, k + 1);
        damier[n] = pion_adverse;
        // A continuation has been recorded first and raised nb_prises past k, so a prefix of a
        // longer path never gets in.
        if (k > nb_prises) {
            vider_liste<M>();
            enregistrer<M>(static_cast<std::uint8_t>(l), k);
        } else if (k == nb_prises && piece_generee == meilleure_piece) {
            enregistrer<M>(static_cast<std::uint8_t>(l), k);
        }
    }
}

// The path of k captures made by the piece in hand, against the best recorded so far:
// more captures; then a king over a man; then more kings taken; then the first king taken earlier.
// Returns 1 better, 0 equal, -1 worse.
int comparer_prise(int k)
{
    if (k != nb_prises)
        return k > nb_prises ? 1 : -1;
    if (piece_generee != meilleure_piece)
        return piece_generee > meilleure_piece ? 1 : -1;
    if (dames_prises[k] != meilleur_nb_dames)
        return dames_prises[k] > meilleur_nb_dames ? 1 : -1;
    if (premiere_dame[k] != meilleure_premiere_dame)
        return premiere_dame[k] < meilleure_premiere_dame ? 1 : -1;
    return 0;
}

// King captures from s, reached in direction `arrivee_dir` (7 at the start: none), k being the
// number of the capture about to be made. On entry prises_en_cours[k] holds s (0 at the start).
// A path is recorded on the square where the king stops, the first time a direction without a
// capture is looked at there; prises_en_cours[k] is then cleared so that no later direction
// records it again. After a capture in some direction prises_en_cours[k] holds the captured square,
// but the continuation has been recorded by then and the shorter path compares worse.
template <Mode M, bool Blanc>
void prises_dame(int s, int arrivee_dir, int k)
{
    constexpr std::uint8_t pion_adverse = Blanc ? pion_noir : pion_blanc;
    constexpr std::uint8_t dame_adverse = Blanc ? dame_noire : dame_blanche;
    prises_en_cours[k + 1] = 0;
    const int retour = 3 - arrivee_dir;
    for (int d = 0; d < 4; ++d) {
        if (d == retour)
            continue;
        damier[s] = vide;
        const int n = voisins[d][s];
        const std::uint8_t prise = damier[n];
        if (prise == pion_adverse || prise == dame_adverse) {
            const bool dame = prise == dame_adverse;
            dames_prises[k] = static_cast<std::uint8_t>(dames_prises[k - 1] + (dame ? 1 : 0));
            premiere_dame[k] = dame && premiere_dame[k - 1] == 0 ? static_cast<std::uint8_t>(k) : premiere_dame[k - 1];
            const int l = voisins[d][n];
            if (damier[l] == vide) {
                damier[n] = piece_sautee;
                prises_en_cours[k] = static_cast<std::uint8_t>(n);
                prises_en_cours[k + 1] = static_cast<std::uint8_t>(l);
                atterrissages_en_cours[k] = static_cast<std::uint8_t>(l);
                prises_dame<M, Blanc>(l, d, k + 1);
                damier[l] = vide;
                damier[n] = prise;
            }
        }
        if (prises_en_cours[k] == 0)
            continue;
        const int rang = comparer_prise(k - 1);
        if (rang < 0)
            continue;
        if (rang > 0)
            vider_liste<M>();
        enregistrer<M>(prises_en_cours[k], k - 1);
        prises_en_cours[k] = 0;
    }
}

// Explores the captures of the piece on s (its code in piece_generee) and puts it back.
template <Mode M, bool Blanc>
void explorer_prises(int s)
{
    constexpr std::uint8_t dame = Blanc ? dame_blanche : dame_noire;
    case_origine = static_cast<std::uint8_t>(s);
    prises_en_cours[1] = 0;
    if (piece_generee == dame)
        prises_dame<M, Blanc>(s, 7, 1);
    else
        prises_pion<M, Blanc>(s, 1);
    damier[s] = piece_generee;
}

bool meme_prises(const Coup& a, const Coup& b)
{
    return a.depart == b.depart && a.arrivee == b.arrivee && a.nb_prises == b.nb_prises &&
           std::memcmp(a.prises, b.prises, a.nb_prises) == 0;
}

bool avant_horizon(int pli)
{
    return pli < static_cast<long long>(profondeur) - 2;
}

// Ordering of a list of captures.
void ordonner_prises(int pli, int n)
{
    Coup* liste = listes_coups[pli];
    if (n <= 1)
        return;
    if (suivre_variante) {
        const Coup& attendu = variante[1][pli];
        for (int i = 0; i < n; ++i)
            liste[i].cle_tri = meme_prises(liste[i], attendu) ? cle_variante : static_cast<std::int16_t>(cle_autre - i);
        trier_coups(n);
    } else if (avant_horizon(pli)) {
        ordonner_coups(pli);
    }
}

// Ordering of a list of simple moves.
void ordonner_simples(int pli, int n)
{
    Coup* liste = listes_coups[pli];
    if (coup_hachage_de != 0 && avant_horizon(pli)) {
        for (int i = 0; i < n; ++i)
            if (liste[i].depart == coup_hachage_de && liste[i].arrivee == coup_hachage_a)
                liste[i].cle_tri = cle_coup_hachage;
    }
    if (pli > 1) {
        if (n > 1 && avant_horizon(pli))
            ordonner_coups(pli);
        return;
    }
    // The root: the scores of the previous iteration, taken from the root table of the same
    // position (as many entries as this list has moves).
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (racine_de[j] == liste[i].depart && racine_a[j] == liste[i].arrivee)
                liste[i].cle_tri = static_cast<std::int16_t>(racine_score[j] - i);
    trier_coups(n);
}

// sauts[d][s]: the square two steps from s in direction d (where a capture lands), 0 off the
// board. Built from voisins before any generation runs.
struct Sauts {
    std::uint8_t t[4][33];
    Sauts()
    {
        for (int d = 0; d < 4; ++d)
            for (int s = 0; s <= 32; ++s)
                t[d][s] = voisins[d][voisins[d][s]];
    }
};
const Sauts sauts;

// Whether the piece on s has a capture in one of the directions d_debut..d_fin - 1.
inline bool peut_prendre(int s, int d_debut, int d_fin, std::uint8_t pion_adverse, std::uint8_t dame_adverse)
{
    for (int d = d_debut; d < d_fin; ++d) {
        const std::uint8_t c = damier[voisins[d][s]];
        if ((c == pion_adverse || c == dame_adverse) && damier[sauts.t[d][s]] == vide)
            return true;
    }
    return false;
}

// Bit s - 1 set for every square s that holds the man code pion or its king code pion + 1.
// Eight squares are tested at a time: a byte is flagged when it equals the code, exactly (no
// borrow runs between bytes), and the eight flags are gathered into one byte by a multiply.
inline std::uint32_t cases_du_camp(std::uint8_t pion)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t bas = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t uns = 0x0101010101010101ULL;
    const auto nuls = [](std::uint64_t v) { return ~(((v & bas) + bas) | v | bas); };
    std::uint32_t masque = 0;
    for (int k = 0; k < 4; ++k) {
        std::uint64_t w;
        std::memcpy(&w, damier + 1 + 8 * k, sizeof w);
        const std::uint64_t drapeaux = nuls(w ^ (uns * pion)) | nuls(w ^ (uns * (pion + 1u)));
        masque |= static_cast<std::uint32_t>(((drapeaux >> 7) * 0x0102040810204080ULL) >> 56) << (8 * k);
    }
    return masque;
}

// One pass over the side's pieces, from its own back row forward. While no capture has been
// found, each piece's simple moves are listed as it is visited; the first capture empties the
// list, so the simple moves come out piece by piece in the same order a second pass would give.
template <bool Blanc>
std::uint8_t generer(int pli)
{
    constexpr std::uint8_t pion = Blanc ? pion_blanc : pion_noir;
    constexpr std::uint8_t dame = Blanc ? dame_blanche : dame_noire;
    constexpr std::uint8_t pion_adverse = Blanc ? pion_noir : pion_blanc;
    constexpr std::uint8_t dame_adverse = Blanc ? dame_noire : dame_blanche;
    constexpr int avant = Blanc ? 0 : 2;  // a man's first forward direction
    pli_genere = pli;
    nb_prises = 0;
    meilleur_nb_dames = 0;
    meilleure_premiere_dame = 0;
    dames_prises[0] = 0;
    premiere_dame[0] = 0;

    // A simple move pairs a piece with an empty neighbour, so a list of them holds at most
    // 4 * min(pieces, empty squares) <= 64 moves: only captures need the capacity check.
    static_assert(4 * 16 <= max_coups_liste);
    // The simple moves are counted here, the captures in nb_coups[pli] (the first one empties the
    // list, whatever simple moves it held).
    Coup* liste = listes_coups[pli];
    nb_coups[pli] = 0;
    int n = 0;
    const auto ajouter_simple = [liste, &n](int s, std::uint8_t t) {
        Coup& m = liste[n++];
        m.depart = static_cast<std::uint8_t>(s);
        m.arrivee = t;
        m.nb_prises = 0;
        m.cle_tri = 0;
    };
    // The side's squares in the order of ordre_cases: white from 32 down, black from 1 up.
    for (std::uint32_t restantes = cases_du_camp(pion); restantes != 0;) {
        const int bit = Blanc ? 31 - std::countl_zero(restantes) : std::countr_zero(restantes);
        restantes ^= std::uint32_t{1} << bit;
        const int s = bit + 1;
        const std::uint8_t c = damier[s];
        if (c == pion) {
            // Men take men only, forward only.
            const std::uint8_t t0 = voisins[avant][s], t1 = voisins[avant + 1][s];
            const std::uint8_t c0 = damier[t0], c1 = damier[t1];
            if ((c0 == pion_adverse && damier[sauts.t[avant][s]] == vide) ||
                (c1 == pion_adverse && damier[sauts.t[avant + 1][s]] == vide)) {
                piece_generee = c;
                explorer_prises<Mode::generation, Blanc>(s);
            } else if (nb_prises == 0) {
                if (c0 == vide)
                    ajouter_simple(s, t0);
                if (c1 == vide)
                    ajouter_simple(s, t1);
            }
        } else if (c == dame) {
            if (peut_prendre(s, 0, 4, pion_adverse, dame_adverse)) {
                piece_generee = c;
                explorer_prises<Mode::generation, Blanc>(s);
            } else if (nb_prises == 0) {
                for (int d = 0; d < 4; ++d)
                    if (damier[voisins[d][s]] == vide)
                        ajouter_simple(s, voisins[d][s]);
            }
        }
    }
    if (nb_prises > 0) {
        ordonner_prises(pli, nb_coups[pli]);
    } else {
        nb_coups[pli] = static_cast<std::uint8_t>(n);
        ordonner_simples(pli, n);
    }
    return nb_coups[pli];
}

// The queries explore one piece for the side of its colour.
template <Mode M>
void explorer_piece(std::uint8_t s)
{
    piece_generee = damier[s];
    dames_prises[0] = 0;
    premiere_dame[0] = 0;
    if (piece_generee == pion_noir || piece_generee == dame_noire)
        explorer_prises<M, false>(s);
    else
        explorer_prises<M, true>(s);
}

bool piece_du_camp(std::uint8_t c, std::uint8_t camp)
{
    return camp == 1 ? c == pion_noir || c == dame_noire : c == pion_blanc || c == dame_blanche;
}

} // namespace

void erreur_allocation(const char* texte)
{
    std::printf("%s\n", texte);
    std::fflush(stdout);
    std::exit(1);
}

void init_listes_coups()
{
    std::memset(nb_coups, 0, sizeof nb_coups);
    std::memset(prises_en_cours, 0, max_prises_coup);
    allouer_bloc();
}

void liberer_listes_coups()
{
    delete[] bloc_listes_coups;
    bloc_listes_coups = nullptr;
    for (auto& l : listes_coups)
        l = nullptr;
    std::memset(nb_coups, 0, sizeof nb_coups);
}

std::uint8_t generer_coups(std::uint8_t camp)
{
    assert(prof_courante >= 1 && prof_courante < nb_listes_coups);
    assert(damier[0] == hors_damier);
    if (!bloc_listes_coups)
        allouer_bloc();
    return camp == 1 ? generer<false>(prof_courante) : generer<true>(prof_courante);
}

int comparer_coups(const Coup& a, const Coup& b)
{
    return int(b.cle_tri) - int(a.cle_tri);
}

// Insertion sort: lists are short, equal keys keep their order, and nothing is allocated.
void trier_coups(int n)
{
    Coup* liste = listes_coups[prof_courante];
    if (n > max_coups_liste)
        n = max_coups_liste;
    for (int i = 1; i < n; ++i) {
        if (comparer_coups(liste[i - 1], liste[i]) <= 0)
            continue;
        const Coup c = liste[i];
        int j = i;
        for (; j > 0 && comparer_coups(liste[j - 1], c) > 0; --j)
            liste[j] = liste[j - 1];
        liste[j] = c;
    }
}

std::uint8_t compter_coups(std::uint8_t camp)
{
    prof_courante = 1;
    init_listes_coups();
    init_tueurs();
    init_refutations();
    return generer_coups(camp);
}

std::uint8_t coups_piece_joueur(std::uint8_t case_piece, std::uint8_t camp)
{
    nb_chemins = 0;
    nb_coups_piece = 0;
    if (case_piece < 1 || case_piece > 32 || !piece_du_camp(damier[case_piece], camp))
        return 0;
    allouer_bloc();
    std::memset(prises_en_cours, 0, sizeof prises_en_cours);
    const std::uint8_t piece = damier[case_piece];
    explorer_piece<Mode::piece>(case_piece);
    if (nb_prises != 0)
        return nb_coups_piece;

    const bool est_dame = piece == dame_blanche || piece == dame_noire;
    const int d_debut = est_dame || camp != 1 ? 0 : 2;
    const int d_fin = est_dame || camp == 1 ? 4 : 2;
    for (int d = d_debut; d < d_fin; ++d) {
        const std::uint8_t t = voisins[d][case_piece];
        if (damier[t] != vide || nb_coups_piece == max_coups_liste)
            continue;
        cases_atterrissage[nb_coups_piece][1] = t;
        ajouter(listes_coups[1], nb_coups_piece, case_piece, t);
    }
    return nb_coups_piece;
}

int chemin_prise_joueur(std::uint8_t depart, std::uint8_t, ListePrises prises, int)
{
    nb_chemins = 0;
    // Without a legal capture there is no path to find (and nothing to judge one against).
    if (nb_prises == 0 || depart < 1 || depart > 32 || damier[depart] == vide || damier[depart] > dame_noire)
        return 1;
    const int n = nb_prises < max_prises_coup ? nb_prises : max_prises_coup - 1;
    explorer_piece<Mode::chemins>(depart);
    if (nb_chemins == 0)
        return 1;
    int ligne = nb_chemins - 1;
    for (int r = 0; r < nb_chemins; ++r)
        if (std::memcmp(&cases_sautees[r][1], &prises.cases[1], n) == 0) {
            ligne = r;
            break;
        }
    std::memmove(&cases_atterrissage[0][1], &cases_atterrissage[ligne][1], n);
    return 1;
}

void jouer_coup_partie(const Coup& c)
{
    const std::uint8_t piece = damier[c.depart];
    damier[c.depart] = vide;
    for (int j = 0; j < c.nb_prises; ++j)
        damier[c.prises[j]] = vide;
    damier[c.arrivee] = piece_promue(piece, c.arrivee);
    compter_pieces();
}
