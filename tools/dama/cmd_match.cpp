// dama match --games N (--depth D | --seconds S) --params-a FILE --params-b FILE [--skip K]: plays
// N games between two parameter sets (after the first K of the series, so that long matches can
// be split over several processes). The games start from a fixed list of opening positions (every
// position after the first two half-moves, in generator order), each played twice with the
// colours exchanged. A game ends when the side to move has no piece or no move, or is drawn by a
// third repetition or after 200 half-moves. Prints each result and the total (win 1, draw 1/2).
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
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int demi_coups_max = 200;

struct Ouverture {
    std::uint8_t cases[33];
    std::vector<Coup> coups;  // the two half-moves that lead to it, for the record
};

std::vector<Ouverture> ouvertures(int voulues)
{
    std::vector<Ouverture> liste;
    position_initiale();
    std::uint8_t depart[33];
    std::memcpy(depart, damier, sizeof depart);
    prof_courante = 1;
    const int n1 = compter_coups(0);
    const std::vector<Coup> premiers(listes_coups[1], listes_coups[1] + n1);
    // Alternate over the first moves so that even a short match sees different openings.
    std::vector<std::vector<Ouverture>> par_premier(premiers.size());
    for (std::size_t i = 0; i < premiers.size(); ++i) {
        std::memcpy(damier, depart, sizeof depart);
        compter_pieces();
        jouer_coup_partie(premiers[i]);
        std::uint8_t apres[33];
        std::memcpy(apres, damier, sizeof apres);
        const int n2 = compter_coups(1);
        const std::vector<Coup> reponses(listes_coups[1], listes_coups[1] + n2);
        for (const Coup& r : reponses) {
            std::memcpy(damier, apres, sizeof apres);
            compter_pieces();
            jouer_coup_partie(r);
            Ouverture o;
            std::memcpy(o.cases, damier, sizeof o.cases);
            o.coups = {premiers[i], r};
            par_premier[i].push_back(o);
        }
    }
    for (std::size_t rang = 0; static_cast<int>(liste.size()) < voulues; ++rang) {
        bool ajoute = false;
        for (auto& groupe : par_premier)
            if (rang < groupe.size() && static_cast<int>(liste.size()) < voulues) {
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

// Result from white's view: 2 white won, 1 drawn, 0 black won.
int jouer_partie(const Ouverture& o, const std::string& blancs, const std::string& noirs)
{
    std::memcpy(damier, o.cases, sizeof damier);
    damier[0] = hors_damier;
    compter_pieces();
    std::memset(historique_partie, 0, sizeof historique_partie);
    enregistrer(1, o.coups[0]);
    enregistrer(2, o.coups[1]);
    std::map<std::string, int> vues;
    std::uint8_t camp = 0;
    for (int h = 2; h < demi_coups_max; ++h) {
        const std::string cle(reinterpret_cast<const char*>(damier + 1), 32);
        if (++vues[cle + static_cast<char>(camp)] >= 3)
            return 1;
        charger_parametres((camp == 0 ? blancs : noirs).c_str());
        vider_hachage();
        coup_courant = static_cast<std::uint8_t>(h);
        dernier_coup = h;
        trait = camp;
        const std::uint8_t r = reflechir(camp);
        if (r == reflechir_sans_coup)
            return camp == 0 ? 0 : 2;
        const Coup c = listes_coups[1][r == reflechir_coup_unique ? 0 : r];
        jouer_coup_partie(c);
        enregistrer(h + 1, c);
        camp = static_cast<std::uint8_t>(1 - camp);
    }
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: dama match --games N (--depth D | --seconds S) --params-a FILE --params-b FILE [--skip K]\n");
    return 2;
}

int executer(const Arguments& arguments)
{
    int parties = 0, profondeur = 0, secondes = 0, sautees = 0;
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
        else if (nom == "--skip")
            sautees = std::atoi(valeur.c_str());
        else
            return usage();
    }
    if (arguments.size() % 2 || parties <= 0 || sautees < 0 || a.empty() || b.empty() || (profondeur > 0) == (secondes > 0))
        return usage();
    if (!preparer_moteur(a) || !charger_parametres(b.c_str()))
        return 1;
    charger_bases_finales();
    temps_periode = 32000;
    temps_limite = 32000;
    profondeur_imposee = profondeur;
    secondes_imposees = secondes;

    const std::vector<Ouverture> liste = ouvertures((sautees + parties + 1) / 2);
    double points_a = 0;
    for (int g = sautees; g < sautees + parties; ++g) {
        const Ouverture& o = liste[static_cast<std::size_t>(g / 2) % liste.size()];
        const bool a_blancs = g % 2 == 0;
        const int r = jouer_partie(o, a_blancs ? a : b, a_blancs ? b : a);
        const double pa = (a_blancs ? r : 2 - r) / 2.0;
        points_a += pa;
        std::printf("game %d opening %d-%d,%d-%d a=%s result %s\n", g + 1, o.coups[0].depart, o.coups[0].arrivee,
                    o.coups[1].depart, o.coups[1].arrivee, a_blancs ? "white" : "black",
                    pa == 1 ? "a wins" : (pa == 0 ? "b wins" : "draw"));
        std::fflush(stdout);
    }
    std::printf("total a %.1f b %.1f of %d\n", points_a, parties - points_a, parties);
    return 0;
}

const Commande commande("match", "--games N (--depth D | --seconds S) --params-a FILE --params-b FILE [--skip K]", executer);

} // namespace
