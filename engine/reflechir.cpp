/*
 * Chooses the move for one side: it resets the search state, tries the answers that need no
 * search, then deepens one ply at a time. Each iteration calls chercher_max on the restored root,
 * adjusts the score window for the next call and checks whether to stop. The result is an index
 * into the root move list or one of the special reflechir_ codes, while the score travels
 * separately in score_precedent. Since all state is global, the setup order in reflechir matters
 * and two searches cannot overlap.
 */
#include "engine/reflechir.h"

#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/etat_courant.h"
#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "engine/jouer.h"
#include "engine/ordre.h"
#include "engine/recherche.h"
#include "engine/temps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::uint8_t trait;
std::int32_t temps_blancs;
std::int32_t temps_noirs;
std::int32_t temps_periode;
std::int32_t temps_limite;
std::int32_t reflexion_continue;
std::uint8_t analyse_partie;
std::int32_t coup_final_analyse;
std::uint8_t bibliotheques_actives;
std::int32_t nb_coups_livre;
std::int32_t coups_livre_de[max_coups_livre];
std::int32_t coups_livre_a[max_coups_livre];
std::uint8_t arret;
std::uint8_t navigation_demandee;
std::int16_t score_precedent;

// Set to 1 by a first window failure on a score that is not decisive, or by a repeat search that
// fails too; a score inside the window clears it. While it is 1, neither the target time nor a
// decisive score may end the iterations.
std::uint8_t instabilite;

// Zero or less imposes no depth.
int profondeur_imposee;

namespace {

constexpr int profondeur_limite = 31;  // depths 1..30
constexpr int demi_fenetre = 3000;     // aspiration window half-width
// Scores beyond this (wins, known wins) leave that side of the window open.
constexpr int limite_fenetre = 31000;
// The limit handed to semer_tueurs starts past the longest variation and shrinks by pas_semis per
// iteration down to the depth.
constexpr int limite_semis_initiale = 35;
constexpr int pas_semis = 4;
// The target time ends the iterations only past this depth.
constexpr int profondeur_min_temps = 5;
// Periods of 1 to this many seconds are fixed-depth levels: depth = period + 1.
constexpr int periode_profondeur_fixe = 5;

int limite_semis;

void debut_recherche(std::uint8_t camp)
{
    // Neighbour lookups give 0 beyond the edge, so entry 0 must hold the off-board code before
    // anything walks the board.
    damier[0] = hors_damier;
    init_listes_coups();
    // Continuous thinking leaves the clock alone, so no time is charged for it.
    if (!reflexion_continue)
        demarrer_horloge(camp);
    calculer_cles_hachage();
    init_tueurs();
    init_refutations();
}

void preparer_plateau()
{
    meilleur_coup = 0;
    meilleur_coup_iteration = 0;
    // A zero departure square marks the end of a variation, so the whole table is cleared to keep
    // old lines from being followed or displayed.
    for (auto& ligne : variante)
        for (Coup& c : ligne) {
            c.depart = 0;
            c.arrivee = 0;
        }
    noeuds = 0;
    compter_pieces();
}

// The book's candidates among the root moves, one of them at random.
bool coup_du_livre(int n, std::uint8_t& choisi)
{
    const int h = coup_courant;
    const bool materiel_initial = nb_pieces[pion_blanc] == 12 && nb_pieces[pion_noir] == 12;
    // The first three half-moves (0 to 2) use the book only with twelve men on each side, which
    // excludes set-up positions with other material; from 3 to 41 the material is not checked.
    if (!bibliotheques_actives || !((h < 3 && materiel_initial) || (3 <= h && h <= 41)))
        return false;
    // Cleared first because the host call reports its candidates through this counter and the two
    // coups_livre arrays.
    nb_coups_livre = 0;
    hote().chercher_coups_bibliotheque();
    if (nb_coups_livre <= 0)
        return false;
    // The count is capped so that the loops stay inside the candidate arrays.
    const int candidats = std::min<int>(nb_coups_livre, max_coups_livre);
    // Sized for every move matching every candidate. A move matched by two identical candidates is
    // entered twice and so is twice as likely to be drawn; capture moves sharing both end squares
    // each get an entry.
    std::uint8_t indices[max_coups_liste * max_coups_livre];
    int trouves = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < candidats; ++j)
            if (listes_coups[1][i].depart == coups_livre_de[j] && listes_coups[1][i].arrivee == coups_livre_a[j])
                indices[trouves++] = static_cast<std::uint8_t>(i);
    if (trouves == 0)
        return false;
    choisi = indices[std::rand() % trouves];
    return true;
}

// The position of the call with its running state, put back around each iteration.
TAVELIN_INSTANTANE(EtatRacine, TAVELIN_ETAT_RACINE);

struct Fenetre {
    std::int16_t alpha = -32000, beta = 32000;
    bool nouvelle_recherche = false;
};

// Sets the window of the next search from this one's score; returns whether the same depth must
// be searched again.
bool ajuster_fenetre(Fenetre& f, int score)
{
    // A repeat search has failed as well: give up on narrow windows, open fully and go on to the
    // next depth instead of repeating this one again.
    if (f.nouvelle_recherche && (score <= f.alpha || score >= f.beta)) {
        instabilite = 1;
        f = Fenetre{};
        return false;
    }
    if (f.alpha < score && score < f.beta) {
        instabilite = 0;
        f.nouvelle_recherche = false;
        // A score of 120 gives the window -2880 to 3120. At or beyond 31000 in either direction
        // the bound on that side keeps its present value.
        if (score > -limite_fenetre)
            f.alpha = static_cast<std::int16_t>(score - demi_fenetre);
        if (score < limite_fenetre)
            f.beta = static_cast<std::int16_t>(score + demi_fenetre);
        return false;
    }
    // On a failure the bound that was crossed opens fully and the other is set 3000 to the far
    // side of the score: failing low at -3500 gives -32000 to -500. A decisive score sets
    // instabilite to 0 instead of raising it, so the iterations may stop without the repeat.
    if (score <= f.alpha) {
        instabilite = score > -score_gagne ? static_cast<std::uint8_t>(instabilite + 1) : 0;
        f = Fenetre{-32000, static_cast<std::int16_t>(std::min(score + demi_fenetre, 32000)), true};
    } else {
        instabilite = score < score_gagne ? static_cast<std::uint8_t>(instabilite + 1) : 0;
        f = Fenetre{static_cast<std::int16_t>(std::max(score - demi_fenetre, -32000)), 32000, true};
    }
    return true;
}

// Whether the search stops after this iteration.
bool fin_des_iterations(int score)
{
    // When a repeat is pending, profondeur has already been lowered by one, so the fixed-depth
    // tests below do not fire until the repeat at that depth has been done.
    const int p = static_cast<int>(profondeur);
    if (!reflexion_continue && temps_cible_atteint() && instabilite != 1 && p > profondeur_min_temps)
        return true;
    if (arret)
        return true;
    // A period of 3 seconds therefore stops at depth 4, whatever the clock says.
    if (!reflexion_continue && temps_periode >= 1 && temps_periode <= periode_profondeur_fixe &&
        p == temps_periode + 1)
        return true;
    // A won score needs no deeper search. In game analysis a lost one ends it too, even during
    // continuous thinking.
    if (!reflexion_continue && score > score_gagne && instabilite != 1)
        return true;
    if (analyse_partie && score < -score_gagne && instabilite != 1)
        return true;
    return profondeur_imposee > 0 && p >= profondeur_imposee && !reflexion_continue;
}

std::uint8_t iterer(std::uint8_t camp)
{
    // King codes are derived as man code plus one, for both colours.
    pion_camp = camp == 0 ? pion_blanc : pion_noir;
    dame_camp = static_cast<std::uint8_t>(pion_camp + 1);
    pion_autre_camp = camp == 0 ? pion_noir : pion_blanc;
    dame_autre_camp = static_cast<std::uint8_t>(pion_autre_camp + 1);

    // Taken with no material won and no promotion extension on the line.
    EtatRacine racine;
    racine.garder();
    hote().vider_lignes_racine();
    // Must be read before the loop overwrites score_precedent; the sign flips because that score
    // was seen from the other side.
    score_coup_joue = static_cast<std::int16_t>(-score_precedent);
    Fenetre fenetre;
    limite_semis = limite_semis_initiale;

    // meilleur_coup carries over from one depth to the next, while meilleur_coup_iteration
    // restarts at 0 each time.
    for (profondeur = 1; profondeur < profondeur_limite; ++profondeur) {
        racine.remettre();
        reduction = 0;
        compteur_pompe = 0;
        meilleur_coup_iteration = 0;

        int score = chercher_max(fenetre.alpha, fenetre.beta, 1);

        suivre_variante = 1;
        // An interrupted search can leave moves made on the board, so the root is restored before
        // anything else uses it.
        racine.remettre();

        // Cancels the loop's increment so that the same depth runs again with the new window.
        if (ajuster_fenetre(fenetre, score))
            --profondeur;
        // The score of an interrupted search is unusable, so the previous one is kept, or 0 when
        // navigation was requested. The move comes from those confirmed in this iteration, with
        // index 0 if there was none.
        if (arret) {
            meilleur_coup = meilleur_coup_iteration;
            score = navigation_demandee ? 0 : score_precedent;
        }
        score_precedent = static_cast<std::int16_t>(score);
        if (reflexion_continue)
            afficher_recherche(score_precedent);
        // Without repeats the limit runs 31, 27, 23, 19, 15, 11, 7 after depths 1 to 7, then
        // equals the depth.
        limite_semis = std::max(static_cast<int>(profondeur), limite_semis - pas_semis);
        semer_tueurs(static_cast<std::int16_t>(score), limite_semis);
        hote().pomper_messages();

        if (fin_des_iterations(score)) {
            // When navigation interrupted the search, the chosen move is dropped and index 0 is
            // returned.
            if (!(arret && navigation_demandee))
                return meilleur_coup;
            score_precedent = 0;
            return 0;
        }
    }
    return meilleur_coup;
}

} // namespace

std::uint8_t reflechir(std::uint8_t camp)
{
    debut_recherche(camp);
    allouer_temps();
    // Counts the pieces, which the book test relies on, so it has to come before the early
    // answers.
    preparer_plateau();
    choisir_phase_et_table_pions();

    // Early answers.
    if (un_camp_sans_piece())
        return reflechir_sans_coup;
    std::memset(nb_coups, 0, sizeof nb_coups);
    std::memset(extensions, 0, sizeof extensions);
    camp_ordinateur = camp;
    camp_adverse = static_cast<std::uint8_t>(1 - camp);
    arret = 0;
    // The root moves are generated at ply 1, the list that the book matching reads as
    // listes_coups[1].
    prof_courante = 1;
    coups_calmes = 0;
    instabilite = 0;
    // The running sums and the zero material balance are the starting point for later incremental
    // updates, and must be in place before iterer takes its copy of the root.
    calculer_sommes(camp);
    bilan_materiel = 0;
    // A search that ended on a root win by promotion returned before restoring this.
    extension_promotion = 0;
    eval_racine = evaluer(camp, -32000, 32000);

    const int n = generer_coups(camp);
    if (n == 0)
        return reflechir_sans_coup;
    // A single legal move needs no search, except at the final move of a game analysis, where its
    // value is wanted. Continuous thinking also goes on to search it.
    if (n == 1 && !(analyse_partie && coup_courant == coup_final_analyse)) {
        if (analyse_partie)
            score_precedent = score_coup_unique_analyse;
        if (!reflexion_continue)
            return reflechir_coup_unique;
    }
    std::uint8_t livre;
    if (coup_du_livre(n, livre))
        return livre;
    return iterer(camp);
}

// Shows the state of the search in the host's calculation pane, reading the main line from
// variante[1]. Outside continuous thinking the clock is measured first, so that the elapsed time
// is current.
void afficher_recherche(std::int32_t score)
{
    if (!reflexion_continue) {
        mesurer_horloge();
        hote().afficher_horloge(horloge_recherche);
    }
    HoteMoteur& h = hote();
    h.vider_lignes_calcul();
    char ligne[96];
    const auto ecrire = [&](const char* format, auto... valeurs) {
        std::snprintf(ligne, sizeof ligne, format, valeurs...);
        h.ajouter_ligne_calcul(ligne);
    };
    ecrire("Profondeur : %5d", static_cast<int>(profondeur));
    ecrire("Noeuds : %8d", static_cast<int>(noeuds));
    if (!reflexion_continue) {
        const int temps = horloge_recherche - horloge_debut_coup;
        ecrire("Temps : %6d s", temps);
        // Under one second no rate is shown, which avoids dividing by zero; a negative difference
        // is divided as 1. For example, 90000 nodes in 3 s show 30000.
        if (temps != 0)
            ecrire("Noeuds/s : %8d", static_cast<int>(noeuds / static_cast<std::uint32_t>(temps > 0 ? temps : 1)));
        else
            h.ajouter_ligne_calcul("Noeuds/s : //");
    }
    // The displayed score is half the internal one, truncated towards zero: 151 shows as 75.
    ecrire("Score : %5d", static_cast<int>(score / 2));
    // Half-moves are numbered from 0, so 0 and 1 both show move 1, and 2 and 3 show move 2.
    ecrire("Coups : %3d", (coup_courant + 2) / 2);
    const auto nom = [](const Coup& c) { return c.nb_prises ? "x" : "-"; };
    // Moves are printed in pairs, and the last pass reads entries 31 and 32. A line of odd length
    // ends with a single move.
    for (int i = 1; i < 33 && variante[1][i].depart != 0; i += 2) {
        const Coup& a = variante[1][i];
        const Coup& b = variante[1][i + 1];
        if (b.depart != 0)
            ecrire("%s %s %s , %s %s %s", noms_cases[a.depart], nom(a), noms_cases[a.arrivee], noms_cases[b.depart],
                   nom(b), noms_cases[b.arrivee]);
        else {
            ecrire("%s %s %s", noms_cases[a.depart], nom(a), noms_cases[a.arrivee]);
            break;
        }
    }
}
