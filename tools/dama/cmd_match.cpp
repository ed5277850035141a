// dama match --games N (--depth D | --seconds S) --params-a FILE --params-b FILE [--opening-plies P]
// [--skip K]: plays N games between two parameter sets (after the first K of the series, so that
// long matches can be split over several processes). The games start from a fixed list of opening
// positions (every position after the first P half-moves, 2 unless given, 1 to 4; taken in turn
// below each first move), each played twice with the colours exchanged. A game ends as the program's computer-against-computer games do: lost for the
// side to move without a piece or a move; drawn when the record is full, or after more than 250
// half-moves with nothing taken in the last 60 and no decisive score. Prints each result, the
// half-moves and the material at the end, and the total (win 1, draw 1/2).
#include "commande.h"
#include "programme.h"

#include "engine/bases.h"
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/hachage.h"
#include "engine/historique.h"
#include "engine/hote.h"
#include "engine/parametres.h"
#include "engine/reflechir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int dernier_demi_coup = taille_historique - 1;
constexpr int demi_coups_sans_fin = 250;
constexpr int demi_coups_sans_prise = 60;

struct Ouverture {
    std::uint8_t cases[33];
    std::vector<Coup> coups;  // the half-moves that lead to it, for the record
};

// The positions one half-move after o.
std::vector<Ouverture> suites(const Ouverture& o)
{
    std::memcpy(damier, o.cases, sizeof damier);
    compter_pieces();
    prof_courante = 1;
    const int n = compter_coups(static_cast<std::uint8_t>(o.coups.size() % 2));
    const std::vector<Coup> coups(listes_coups[1], listes_coups[1] + n);
    std::vector<Ouverture> liste;
    for (const Coup& c : coups) {
        std::memcpy(damier, o.cases, sizeof damier);
        compter_pieces();
        jouer_coup_partie(c);
        Ouverture suite;
        std::memcpy(suite.cases, damier, sizeof suite.cases);
        suite.coups = o.coups;
        suite.coups.push_back(c);
        liste.push_back(suite);
    }
    return liste;
}

// Every position after the first `demi_coups` half-moves below o, in generator order.
void developper(const Ouverture& o, int demi_coups, std::vector<Ouverture>& sortie)
{
    if (static_cast<int>(o.coups.size()) == demi_coups) {
        sortie.push_back(o);
        return;
    }
    for (const Ouverture& suite : suites(o))
        developper(suite, demi_coups, sortie);
}

std::vector<Ouverture> ouvertures(int demi_coups)
{
    position_initiale();
    Ouverture depart;
    std::memcpy(depart.cases, damier, sizeof depart.cases);
    // Alternate over the first moves so that even a short match sees different openings.
    std::vector<std::vector<Ouverture>> par_premier;
    for (const Ouverture& premier : suites(depart)) {
        par_premier.emplace_back();
        developper(premier, demi_coups, par_premier.back());
    }
    std::vector<Ouverture> liste;
    for (std::size_t rang = 0;; ++rang) {
        bool ajoute = false;
        for (auto& groupe : par_premier)
            if (rang < groupe.size()) {
                liste.push_back(groupe[rang]);
                ajoute = true;
            }
        if (!ajoute)
            break;
    }
    return liste;
}

void enregistrer(int h, const Coup& c)
{
    FichePosition& f = historique_partie[h];
    std::memcpy(f.damier + 1, damier + 1, 32);
    f.depart = c.depart;
    f.arrivee = c.arrivee;
    f.nb_prises = c.nb_prises;
}

struct Resultat {
    int blancs;      // 2 white won, 1 drawn, 0 black won
    int demi_coups;  // half-moves played, the opening's included
};

Resultat jouer_partie(const Ouverture& o, const std::string& blancs, const std::string& noirs)
{
    std::memset(historique_partie, 0, sizeof historique_partie);
    position_initiale();
    std::memcpy(historique_partie[0].damier + 1, damier + 1, 32);
    const int debut = static_cast<int>(o.coups.size());
    for (int h = 1; h <= debut; ++h) {
        const Coup& c = o.coups[static_cast<std::size_t>(h - 1)];
        jouer_coup_partie(c);
        enregistrer(h, c);
    }
    int pieces[taille_historique] = {};
    pieces[debut] = total_pieces();
    std::uint8_t camp = static_cast<std::uint8_t>(debut % 2);
    for (int h = debut;; ++h) {
        if (h >= dernier_demi_coup)
            return {1, h};
        if (h > demi_coups_sans_fin && pieces[h] == pieces[h - demi_coups_sans_prise] &&
            score_precedent > -20000 && score_precedent < 20000)
            return {1, h};
        charger_parametres((camp == 0 ? blancs : noirs).c_str());
        vider_hachage();
        coup_courant = static_cast<std::uint8_t>(h);
        dernier_coup = h;
        trait = camp;
        const std::uint8_t r = reflechir(camp);
        if (r == reflechir_sans_coup)
            return {camp == 0 ? 0 : 2, h};
        const Coup c = listes_coups[1][r == reflechir_coup_unique ? 0 : r];
        jouer_coup_partie(c);
        enregistrer(h + 1, c);
        pieces[h + 1] = total_pieces();
        camp = static_cast<std::uint8_t>(1 - camp);
    }
}

int usage()
{
    std::fprintf(stderr, "usage: dama match --games N (--depth D | --seconds S) --params-a FILE --params-b FILE [--opening-plies P] [--skip K]\n");
    return 2;
}

int executer(const Arguments& arguments)
{
    int parties = 0, profondeur = 0, secondes = 0, sautees = 0, demi_coups_ouverture = 2;
    std::string a, b;
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
        const std::string& nom = arguments[i];
        const std::string& valeur = arguments[i + 1];
        if (nom == "--games")
            parties = std::atoi(valeur.c_str());
        else if (nom == "--depth")
            profondeur = std::atoi(valeur.c_str());
        else if (nom == "--seconds")
            secondes = std::atoi(valeur.c_str());
        else if (nom == "--params-a")
            a = chemin_absolu(valeur);
        else if (nom == "--params-b")
            b = chemin_absolu(valeur);
        else if (nom == "--opening-plies")
            demi_coups_ouverture = std::atoi(valeur.c_str());
        else if (nom == "--skip")
            sautees = std::atoi(valeur.c_str());
        else
            return usage();
    }
    if (arguments.size() % 2 || parties <= 0 || sautees < 0 || demi_coups_ouverture < 1 || demi_coups_ouverture > 4 || a.empty() || b.empty() || (profondeur > 0) == (secondes > 0))
        return usage();
    if (!preparer_moteur(a) || !charger_parametres(b.c_str()))
        return 1;
    charger_bases_finales();
    temps_periode = 32000;
    temps_limite = 32000;
    profondeur_imposee = profondeur;
    secondes_imposees = secondes;

    const std::vector<Ouverture> liste = ouvertures(demi_coups_ouverture);
    std::printf("%zu openings of %d half-moves, %zu games with both colours\n", liste.size(), demi_coups_ouverture,
                2 * liste.size());
    double points_a = 0;
    for (int g = sautees; g < sautees + parties; ++g) {
        const Ouverture& o = liste[static_cast<std::size_t>(g / 2) % liste.size()];
        const bool a_blancs = g % 2 == 0;
        const Resultat r = jouer_partie(o, a_blancs ? a : b, a_blancs ? b : a);
        const double pa = (a_blancs ? r.blancs : 2 - r.blancs) / 2.0;
        points_a += pa;
        std::string debut;
        for (const Coup& c : o.coups)
            debut += (debut.empty() ? "" : ",") + std::to_string(c.depart) + (c.nb_prises ? "x" : "-") +
                     std::to_string(c.arrivee);
        std::printf("game %d opening %s a=%s result %s after %d half-moves, white %d+%d black %d+%d\n", g + 1,
                    debut.c_str(), a_blancs ? "white" : "black", pa == 1 ? "a wins" : (pa == 0 ? "b wins" : "draw"), r.demi_coups,
                    nb_pieces[pion_blanc], nb_pieces[dame_blanche], nb_pieces[pion_noir], nb_pieces[dame_noire]);
        std::fflush(stdout);
    }
    std::printf("total a %.1f b %.1f of %d\n", points_a, parties - points_a, parties);
    return 0;
}

const Commande commande("match", "--games N (--depth D | --seconds S) --params-a FILE --params-b FILE [--opening-plies P] [--skip K]", executer);

} // namespace
