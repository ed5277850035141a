#include "engine/recherche.h"

#include "engine/apprentissage.h"
#include "engine/bases.h"
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/etat_courant.h"
#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/historique.h"
#include "engine/hote.h"
#include "engine/jouer.h"
#include "engine/ordre.h"
#include "engine/recompte.h"
#include "engine/reconnaissance.h"
#include "engine/reflechir.h"
#include "engine/temps.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

std::uint8_t camp_adverse;
std::uint8_t pion_camp, dame_camp;
std::uint8_t pion_autre_camp, dame_autre_camp;
std::uint32_t noeuds;
std::int32_t compteur_pompe;
std::uint8_t meilleur_coup;
std::uint8_t meilleur_coup_iteration;
std::int16_t score_coup_joue;
std::int32_t eval_racine;
std::uint8_t coups_calmes;
std::int32_t avance_camp;
std::int32_t avance_adverse;
OptionsRecherche options_recherche;

namespace {

constexpr int intervalle_pompe = 5000;  // the pump runs at every 5001st max-node entry
constexpr int ply_evaluation = 33;      // nodes this deep are evaluated whatever they hold

// Scores: the full window's bound, from which wins and losses count down by the ply, and the
// known win of kings against men.
constexpr int score_infini = 32000;
constexpr int score_gain_connu = 31001;
// Values beyond this (wins, known wins) are not searched again after a null window.
constexpr int limite_nouvelle_recherche = 31000;

// Where the tables are read: the endgame tables below this many pieces, the known-win recogniser
// against fewer men than this, and neither it nor the transposition table with this many pieces
// or fewer (such positions are never stored).
constexpr int pieces_bases = 5;
constexpr int pions_reconnaissance = 7;
constexpr int pieces_sans_table = 3;
// The plies of the transposition table, before the size menu's offset: from the first to the
// last, at max and at min nodes.
constexpr int premier_ply_table_max = 4, dernier_ply_table_max = 17;
constexpr int premier_ply_table_min = 3, dernier_ply_table_min = 16;

// Forward pruning.
constexpr int pieces_sans_elagage = 6;     // with this many pieces or fewer nothing is pruned
constexpr int plis_calmes_sans_elagage = 1; // nor on a line with this many quiet plies or fewer
constexpr int portee_elagage = 4;          // it acts only within this many plies of the horizon
constexpr int perte_abandon = 4;           // behind by this much, the node stops on its static value
constexpr int perte_dame = 3;              // behind by a king, every move gets its static value
constexpr int perte_deux_pions = 2;        // behind by two men ...
constexpr int portee_perte_deux_pions = 2; // ... the moves within this many plies of the horizon
constexpr int perte_pion = 1;              // behind by one man ...
constexpr int portee_perte_pion = 1;       // ... the moves within this many plies of the horizon

// Root reductions.
constexpr int marge_reduction = 200;        // a move keyed this far below the best so far: one ply less
constexpr int avance_reduction_double = 150; // best this far above the root's static value and the
                                             // last score ...
constexpr int seuil_reduction_double = 200;  // ... and above this: two plies less
constexpr int reduction_simple = -1;         // the depth change of a move one ply shorter
constexpr int reduction_double = -2;         // and of one two plies shorter

// Root ordering scores for the next iteration.
constexpr int retrait_racine_initial = 500; // every root move starts this far below alpha
constexpr int bonus_nouveau_meilleur = 200; // a new best root move: its value plus this and twice its index
constexpr int retrait_moins_bon = 300;      // a worse one: its value less this
constexpr int retrait_egal = 200;           // one equal to the best: its value less this

// Everything a node puts back after each of its moves.
TAVELIN_INSTANTANE(EtatNoeud, TAVELIN_ETAT_NOEUD);

// Clamps a value computed in int into the score range.
std::int16_t score16(int v)
{
    return static_cast<std::int16_t>(std::clamp(v, -32767, 32767));  // the int16 range but -32768
}

// jouer_coup, and in debug and sanitizer builds the check that every running value agrees with
// a recount of the position after the move. The material from the root is the recounted material
// less bilan_materiel, the same before and after the move.
void jouer_coup_verifie(int i)
{
#ifndef NDEBUG
    const int materiel_racine = materiel_recompte() - bilan_materiel;
#endif
    jouer_coup(i);
    assert(concorde_au_recompte(materiel_racine));
}

// --- Step 1: the clock test and the message pump (max nodes) ----------------------------------

void tester_horloge_et_pomper()
{
    if (++compteur_pompe <= intervalle_pompe)
        return;
    compteur_pompe = 0;
    if (!reflexion_continue) {
        if (temps_depasse())
            arret = 1;
        hote().afficher_horloge(horloge_recherche);
    }
    hote().pomper_messages();
}

// --- Step 2: endgame tables --------------------------------------------------------------------

// The table's score for the node when its material has a table that is loaded (the side to move
// at the node follows from the ply).
bool sonder_bases(std::int8_t ply, std::int16_t& score)
{
    if (!options_recherche.bases_finales || ply < 2 || total_pieces() >= pieces_bases)
        return false;
    if (!bases_finales_chargees) {
        bases_finales_chargees = 1;
        charger_bases_finales();
    }
    return sonder_bases_finales(static_cast<std::int8_t>(trait), ply, score);
}

// --- Step 3: kings against men ------------------------------------------------------------------

bool reconnaitre_gain(std::int8_t ply, std::int16_t& score)
{
    if (!options_recherche.reconnaissance || ply < 3 || total_pieces() <= pieces_sans_table)
        return false;
    const int gain_blanc = trait == 0 ? score_gain_connu : -score_gain_connu;
    if (nb_pieces[dame_blanche] > 0 && nb_pieces[dame_noire] == 0 && nb_pieces[pion_noir] < pions_reconnaissance &&
        dames_contre_pions(nb_pieces[pion_noir], 0) == score_gagne) {
        score = static_cast<std::int16_t>(gain_blanc);
        return true;
    }
    if (nb_pieces[dame_noire] > 0 && nb_pieces[dame_blanche] == 0 && nb_pieces[pion_blanc] < pions_reconnaissance &&
        dames_contre_pions(nb_pieces[pion_blanc], 1) == score_gagne) {
        score = static_cast<std::int16_t>(-gain_blanc);
        return true;
    }
    return false;
}

// --- Step 4: the transposition table ------------------------------------------------------------

// Probes the table; returns true with the node's value when the entry decides it, otherwise
// narrows the window (the stored bound replaces it even when that widens it) and sets the hash
// move.
bool sonder_transposition(std::int8_t ply, bool noeud_max, std::int16_t& alpha, std::int16_t& beta,
                          std::int16_t& valeur)
{
    coup_hachage_de = 0;
    coup_hachage_a = 0;
    const EntreeTransposition* e = sonder_hachage(static_cast<std::uint8_t>(ply));
    if (!e)
        return false;
    const LectureEntree l = lire_entree(*e, noeud_max, trait);
    switch (l.borne) {
    case Borne::aucune:
        return false;
    case Borne::exacte:
        valeur = l.score;
        return true;
    case Borne::inferieure:
        if (l.score >= beta) {
            valeur = l.score;
            return true;
        }
        alpha = l.score;
        break;
    case Borne::superieure:
        if (l.score <= alpha) {
            valeur = l.score;
            return true;
        }
        beta = l.score;
        break;
    }
    coup_hachage_de = e->depart;
    coup_hachage_a = e->arrivee;
    return false;
}

// The plies at which a node uses the transposition table.
bool ply_transposition(std::int8_t ply, bool noeud_max)
{
    return options_recherche.transposition && ply >= (noeud_max ? premier_ply_table_max : premier_ply_table_min) &&
           ply - decalage_hachage <= (noeud_max ? dernier_ply_table_max : dernier_ply_table_min);
}

// --- Step 5: the learning table -----------------------------------------------------------------

// The learnt score of the node from the side to move there, 0 when none. The keys carry no side
// to move, so white to move is told apart by adding 1 to the slot key.
std::int16_t sonder_lecon(bool blancs_au_trait_ici)
{
    if (!options_recherche.apprentissage)
        return 0;
    if (blancs_au_trait_ici)
        cle_hachage += 1;
    const EntreeApprentissage* e = sonder_apprentissage();
    if (blancs_au_trait_ici)
        cle_hachage -= 1;
    return e ? e->score : 0;
}

// --- The horizon, extensions and pruning ------------------------------------------------------

int prof()
{
    return static_cast<int>(profondeur);
}

bool au_dela_horizon(std::int8_t ply)
{
    return ply - extensions[ply - 1] - reduction - extension_promotion > prof();
}

// The advance flag of a move: a man of cote into the far third outside the opening.
int avance(const Coup& c, std::uint8_t pion)
{
    if (phase_jeu == 0 || damier[c.depart] != pion)
        return 0;
    return pion == pion_blanc ? (c.arrivee <= 12) : (c.arrivee >= 21);
}

enum class Elagage { chercher, valeur_statique, retour_immediat };

// Forward pruning after a move has been made at a node of the given kind. bilan is the material
// balance from the node's own side (negated at min nodes).
Elagage elaguer(std::int8_t ply, int bilan, int avance_coup)
{
    if (!options_recherche.elagage || total_pieces() <= pieces_sans_elagage ||
        coups_calmes <= plis_calmes_sans_elagage)
        return Elagage::chercher;
    if (bilan < 0 && avance_camp == 0 && avance_adverse == 0 && coups_calmes > prof() / 2)
        return Elagage::valeur_statique;
    const int d = ply - extensions[ply] - reduction - avance_coup - extension_promotion;
    if (d <= prof() - portee_elagage)
        return Elagage::chercher;
    if (bilan <= -perte_abandon)
        return Elagage::retour_immediat;
    if (bilan == -perte_dame || (bilan == -perte_deux_pions && d > prof() - portee_perte_deux_pions) ||
        (bilan == -perte_pion && d > prof() - portee_perte_pion))
        return Elagage::valeur_statique;
    return Elagage::chercher;
}

void choisir_reduction(const Coup& c, int meilleur)
{
    if (!options_recherche.reductions)
        return;
    const int k = c.cle_tri;
    if (!(-score_infini < k && k < score_infini && -score_infini <= meilleur && meilleur <= score_infini))
        return;
    reduction = k < meilleur - marge_reduction ? reduction_simple : 0;
    if (meilleur > eval_racine + avance_reduction_double && meilleur > score_precedent + avance_reduction_double &&
        meilleur > seuil_reduction_double)
        reduction = reduction_double;
}

// --- Root work ----------------------------------------------------------------------------------

void ligne_racine(int i, const Coup& c, int valeur, bool en_cours)
{
    char ligne[48];
    std::snprintf(ligne, sizeof ligne, en_cours ? "%s%s%s : %5d ?<---" : "%s%s%s : %5d", noms_cases[c.depart],
                  c.nb_prises ? "x" : "-", noms_cases[c.arrivee], valeur / 2);
    hote().remplacer_ligne_racine(i, ligne);
}

void remplir_table_racine(int n, std::int16_t alpha)
{
    for (int i = 0; i < n && i < max_coups_racine; ++i) {
        const Coup& c = listes_coups[1][i];
        racine_de[i] = static_cast<std::int8_t>(c.depart);
        racine_a[i] = static_cast<std::int8_t>(c.arrivee);
        racine_score[i] = alpha <= -score_gagne ? -score_infini : score16(alpha - retrait_racine_initial);
    }
}

bool meme_cases(const Coup& c, const FichePosition& f)
{
    return c.depart == f.depart && c.arrivee == f.arrivee;
}

bool memes_cases(const FichePosition& a, const FichePosition& b)
{
    return a.depart == b.depart && a.arrivee == b.arrivee;
}

// The root move repeats the side's move of three half-moves ago while the two previous pairs of
// moves repeat as well.
bool repetition(const Coup& c)
{
    const int h = coup_courant;
    if (h <= 5)
        return false;
    return meme_cases(c, historique_partie[h - 3]) && memes_cases(historique_partie[h], historique_partie[h - 4]) &&
           memes_cases(historique_partie[h - 1], historique_partie[h - 5]);
}

// In analysis the move actually played next takes the score of the next position.
bool coup_joue_en_analyse(const Coup& c)
{
    return analyse_partie && coup_courant < coup_final_analyse && coup_courant + 1 < taille_historique &&
           meme_cases(c, historique_partie[coup_courant + 1]);
}

void noter_score_racine(int i, int v, int meilleur)
{
    if (i >= max_coups_racine)
        return;
    const int s = v > meilleur   ? v + 2 * i + bonus_nouveau_meilleur
                  : v < meilleur ? v - retrait_moins_bon
                                 : v - retrait_egal;
    racine_score[i] = score16(s);
}

void montrer_progression(int i, int n, const Coup& c, int v, int meilleur)
{
    if (i == n - 1)
        ++profondeur;
    if (!reflexion_continue)
        afficher_recherche(meilleur);
    if (i == n - 1)
        --profondeur;
    ligne_racine(i, c, v, false);
}

// Stores a node's result when the node lies before the nominal horizon. The test that compared
// the ply with a score bound is not applied: it mixed units.
void stocker_resultat(std::int8_t ply, std::int16_t valeur, std::uint8_t type, const Coup& meilleur)
{
    stocker_hachage(valeur, static_cast<std::uint8_t>(ply), type, meilleur.depart, meilleur.arrivee);
}

bool avant_horizon_nominal(std::int8_t ply)
{
    return ply < extensions[ply - 1] + prof() + reduction;
}

// Value returned by a node that finds the search stopped: the caller discards it, and the
// position may have been changed by the handler that stopped the search, so nothing is probed
// or evaluated.
constexpr std::int16_t valeur_arret = 0;

} // namespace

std::int16_t chercher_max(std::int16_t alpha, std::int16_t beta, std::int8_t ply)
{
    const std::int16_t alpha0 = alpha;
    int meilleur = -score_infini;
    Coup coup_meilleur{};
    const std::uint8_t t = trait;

    // Step 1: count and pump.
    ++noeuds;
    tester_horloge_et_pomper();
    if (arret)
        return valeur_arret;

    // Steps 2 to 5: what the node may know without searching.
    std::int16_t connu;
    if (sonder_bases(ply, connu) || reconnaitre_gain(ply, connu))
        return connu;
    if (ply_transposition(ply, true) && sonder_transposition(ply, true, alpha, beta, connu))
        return connu;
    if (ply >= 2) {
        if (const std::int16_t s = sonder_lecon(camp_ordinateur == 0))
            return s;
    }

    // Step 6: the absolute depth limit.
    if (ply >= ply_evaluation)
        return evaluer(camp_ordinateur, alpha, beta);

    // Step 7: the moves.
    prof_courante = ply;
    const int n = generer_coups(camp_ordinateur);
    if (ply == 1)
        remplir_table_racine(n, alpha);
    // Steps 8 and 9: horizon and no move.
    if (nb_prises == 0 && au_dela_horizon(ply))
        return evaluer(camp_ordinateur, alpha, beta);
    if (n == 0)
        return static_cast<std::int16_t>(ply - score_infini);

    // Step 10: capture extension, and what each move changes.
    prises_noeud = nb_prises;
    extensions[ply] = static_cast<std::uint8_t>(extensions[ply - 1] + (nb_prises ? 1 : 0));
    const bool promotion_en_cours = extension_promotion == 2;
    EtatNoeud etat;
    etat.garder();
    Coup* const liste = listes_coups[ply];
    int valeur_precedente = score_precedent;  // shown beside the root move being searched

    // Step 11: the moves one by one.
    for (int i = 0; i < n; ++i) {
        const Coup coup = liste[i];
        if (ply == 1 && !arret) {
            ligne_racine(i, coup, valeur_precedente, true);
            choisir_reduction(coup, meilleur);
        }
        prof_courante = ply;
        if (arret)
            return valeur_arret;
        if (ply == 1)
            piece_coup_racine = static_cast<std::int8_t>(damier[coup.depart]);

        coups_calmes = prises_noeud ? 0 : static_cast<std::uint8_t>(coups_calmes + 1);
        extension_promotion = promotion_en_cours ? 1 : 0;
        const int avance_coup = avance(coup, pion_camp);
        avance_camp = avance_coup;
        jouer_coup_verifie(i);

        // Forward pruning.
        const Elagage e = elaguer(ply, bilan_materiel, avance_coup);
        if (e == Elagage::retour_immediat)
            return evaluer(camp_ordinateur, alpha, beta);
        if (e == Elagage::valeur_statique) {
            const int v = evaluer(camp_ordinateur, alpha, beta);
            meilleur = std::max(meilleur, v);
            if (i == n - 1)
                return score16(meilleur);
            etat.remettre();
            continue;
        }

        // The other side has no piece left: the nearest win. At the root it is also the move to
        // play, which the root must record before it returns.
        if (nb_pieces[pion_autre_camp] + nb_pieces[dame_autre_camp] == 0) {
            if (ply == 1) {
                maj_variante(coup, 1);
                meilleur_coup = static_cast<std::uint8_t>(i);
                meilleur_coup_iteration = static_cast<std::uint8_t>(i);
            }
            return static_cast<std::int16_t>(score_infini - ply);
        }

        // The move's value, with principal-variation windows.
        int v;
        if (ply == 1 && coup_joue_en_analyse(coup)) {
            v = score_coup_joue;
        } else if (i == 0) {
            v = chercher_min(alpha, beta, static_cast<std::int8_t>(ply + 1));
        } else {
            v = chercher_min(alpha, score16(alpha + 1), static_cast<std::int8_t>(ply + 1));
            if (alpha < v && v < beta && -limite_nouvelle_recherche < v && v < limite_nouvelle_recherche)
                v = chercher_min(score16(v - 1), beta, static_cast<std::int8_t>(ply + 1));
        }
        suivre_variante = 0;

        if (ply == 1) {
            if (-score_gagne < v && v < score_gagne && repetition(coup))
                v = 0;
            noter_score_racine(i, v, meilleur);
            valeur_precedente = v;
        }
        etat.remettre();

        if (v > meilleur && !arret) {
            coup_meilleur = coup;
            meilleur = v;
            maj_variante(coup, ply);
            if (ply == 1) {
                meilleur_coup = static_cast<std::uint8_t>(i);
                meilleur_coup_iteration = static_cast<std::uint8_t>(i);
                variante[1][1] = coup;
            }
        }
        if (ply == 1 && !arret)
            montrer_progression(i, n, coup, v, meilleur);

        if (v > alpha) {
            if (ply == 1)
                meilleur_coup = static_cast<std::uint8_t>(i);
            if (v >= beta && !arret && v > -score_gagne) {
                if (n > 1 && prises_noeud == 0)
                    maj_tueurs(coup, static_cast<std::int16_t>(v), ply);
                if (ply == 1)
                    nb_prises = prises_noeud;
                else if (ply_transposition(ply, true))
                    stocker_resultat(ply, static_cast<std::int16_t>(v),
                                     static_cast<std::uint8_t>(t + (v > score_gagne ? type_max_decisif : type_max_coupure)),
                                     coup);
                return static_cast<std::int16_t>(v);
            }
            alpha = static_cast<std::int16_t>(v);
            if (n > 1)
                maj_refutation(coup, static_cast<std::int16_t>(v), ply);
        }
        if (ply + 1 < nb_plis_ordre)
            variante[ply + 1][ply + 1].depart = 0;
    }

    // Step 12: the node's result into the table.
    if (ply == 1)
        nb_prises = prises_noeud;
    if (ply_transposition(ply, true) && !arret && avant_horizon_nominal(ply)) {
        if (meilleur > alpha0) {
            stocker_resultat(ply, score16(meilleur),
                             static_cast<std::uint8_t>(t + (meilleur > score_gagne ? type_max_decisif : type_max_exact)),
                             coup_meilleur);
        } else {
            if (meilleur < -score_gagne)
                stocker_resultat(ply, score16(meilleur), static_cast<std::uint8_t>(t + type_max_decisif), coup_meilleur);
            stocker_resultat(ply, score16(meilleur), static_cast<std::uint8_t>(t + type_max_echec), coup_meilleur);
        }
    }
    return score16(meilleur);
}

std::int16_t chercher_min(std::int16_t alpha, std::int16_t beta, std::int8_t ply)
{
    const std::int16_t beta0 = beta;
    int meilleur = score_infini;
    Coup coup_meilleur{};
    const std::uint8_t t = trait;

    ++noeuds;

    std::int16_t connu;
    if (sonder_bases(ply, connu) || reconnaitre_gain(ply, connu))
        return connu;
    if (ply_transposition(ply, false) && sonder_transposition(ply, false, alpha, beta, connu))
        return connu;
    if (const std::int16_t s = sonder_lecon(camp_ordinateur == 1))
        return score16(-s);

    if (ply >= ply_evaluation)
        return evaluer(camp_ordinateur, alpha, beta);

    prof_courante = ply;
    const int n = generer_coups(camp_adverse);
    if (nb_prises == 0 && au_dela_horizon(ply))
        return evaluer(camp_ordinateur, alpha, beta);
    if (n == 0)
        return static_cast<std::int16_t>(score_infini - ply);

    prises_noeud = nb_prises;
    extensions[ply] = static_cast<std::uint8_t>(extensions[ply - 1] + (nb_prises ? 1 : 0));
    const bool promotion_en_cours = extension_promotion == 2;
    EtatNoeud etat;
    etat.garder();
    Coup* const liste = listes_coups[ply];

    for (int i = 0; i < n; ++i) {
        const Coup coup = liste[i];
        prof_courante = ply;
        if (arret)
            return valeur_arret;

        coups_calmes = prises_noeud ? 0 : static_cast<std::uint8_t>(coups_calmes + 1);
        extension_promotion = promotion_en_cours ? 1 : 0;
        const int avance_coup = avance(coup, pion_autre_camp);
        avance_adverse = avance_coup;
        jouer_coup_verifie(i);

        const Elagage e = elaguer(ply, -bilan_materiel, avance_coup);
        if (e == Elagage::retour_immediat)
            return evaluer(camp_ordinateur, alpha, beta);
        if (e == Elagage::valeur_statique) {
            const int v = evaluer(camp_ordinateur, alpha, beta);
            meilleur = std::min(meilleur, v);
            if (i == n - 1)
                return score16(meilleur);
            etat.remettre();
            continue;
        }

        if (nb_pieces[pion_camp] + nb_pieces[dame_camp] == 0)
            return static_cast<std::int16_t>(ply - score_infini);

        int v;
        if (i == 0) {
            v = chercher_max(alpha, beta, static_cast<std::int8_t>(ply + 1));
        } else {
            v = chercher_max(score16(beta - 1), beta, static_cast<std::int8_t>(ply + 1));
            if (alpha < v && v < beta && -limite_nouvelle_recherche < v && v < limite_nouvelle_recherche)
                v = chercher_max(alpha, score16(v + 1), static_cast<std::int8_t>(ply + 1));
        }
        suivre_variante = 0;
        etat.remettre();

        if (v < meilleur && !arret) {
            coup_meilleur = coup;
            meilleur = v;
            maj_variante(coup, ply);
        }
        if (v < beta) {
            if (v <= alpha && !arret && v < score_gagne) {
                if (n > 1 && prises_noeud == 0)
                    maj_tueurs(coup, static_cast<std::int16_t>(v), ply);
                if (ply_transposition(ply, false))
                    stocker_resultat(ply, static_cast<std::int16_t>(v),
                                     static_cast<std::uint8_t>(t + (v < -score_gagne ? type_min_decisif : type_min_coupure)),
                                     coup);
                return static_cast<std::int16_t>(v);
            }
            beta = static_cast<std::int16_t>(v);
            if (n > 1)
                maj_refutation(coup, static_cast<std::int16_t>(v), ply);
        }
        if (ply + 1 < nb_plis_ordre)
            variante[ply + 1][ply + 1].depart = 0;
    }

    if (ply_transposition(ply, false) && !arret && avant_horizon_nominal(ply)) {
        if (meilleur < beta0) {
            stocker_resultat(ply, score16(meilleur),
                             static_cast<std::uint8_t>(t + (meilleur < -score_gagne ? type_min_decisif : type_min_exact)),
                             coup_meilleur);
        } else {
            if (meilleur > score_gagne)
                stocker_resultat(ply, score16(meilleur), static_cast<std::uint8_t>(t + type_min_decisif), coup_meilleur);
            stocker_resultat(ply, score16(meilleur), static_cast<std::uint8_t>(t + type_min_echec), coup_meilleur);
        }
    }
    return score16(meilleur);
}
