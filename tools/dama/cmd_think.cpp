// dama think [--depth N | --seconds S] [--params FILE] [POSITION]: runs the think driver on a
// position and prints its "Calcul" lines as the window would show them (the block of each depth,
// once), then the move it chose with the score, the nodes and the milliseconds.
// With --analyse MOVES, POSITION (the initial one by default) starts a game of those half-moves
// ("21-17 9-13 22-18 13x22", the engine's square numbers), which is analysed backwards as the
// window's menu "Analyse" does; one line per analysed position, earliest first, gives the played
// move and the engine's move with their scores in internal units (the report shows them halved),
// then the expected reply and the move after it.
#include "commande.h"
#include "position.h"
#include "programme.h"

#include "engine/analyse.h"
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/historique.h"
#include "engine/hote.h"
#include "engine/ordre.h"
#include "engine/recherche.h"
#include "engine/reflechir.h"

#include <chrono>
#include <cstring>
#include <sstream>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Prints the last block of progress lines of each depth: a block is final once a block of
// another depth (its first line) follows it.
class HoteConsole : public HoteMoteur {
public:
    void vider_lignes_calcul() override { clore_bloc(); }
    void ajouter_ligne_calcul(const std::string& ligne) override { bloc_.push_back(ligne); }
    void terminer()
    {
        clore_bloc();
        imprimer(dernier_);
    }

private:
    void clore_bloc()
    {
        if (bloc_.empty())
            return;
        if (!dernier_.empty() && dernier_.front() != bloc_.front())
            imprimer(dernier_);
        dernier_ = std::move(bloc_);
        bloc_.clear();
    }
    static void imprimer(const std::vector<std::string>& bloc)
    {
        for (const std::string& l : bloc)
            std::printf("%s\n", l.c_str());
        std::printf("\n");
    }
    std::vector<std::string> bloc_, dernier_;
};

std::string nom_coup(const Coup& c)
{
    return std::to_string(c.depart) + (c.nb_prises ? "x" : "-") + std::to_string(c.arrivee);
}

const char* const syntaxe = "[--depth N | --seconds S] [--params FILE] [--analyse MOVES] [POSITION]";

int usage()
{
    std::fprintf(stderr, "usage: dama think %s\n", syntaxe);
    return 2;
}

// Records the half-moves of texte from the installed position as entries 1.. of the record; false
// with a message on the first one that is not legal there.
bool enregistrer_partie(const std::string& texte, std::uint8_t camp, std::string& erreur)
{
    std::memset(historique_partie, 0, sizeof historique_partie);
    std::memcpy(historique_partie[0].damier, damier, sizeof historique_partie[0].damier);
    std::string mots = texte;
    for (char& c : mots)
        if (c == ',')
            c = ' ';
    std::istringstream flux(mots);
    int h = 0;
    for (std::string mot; flux >> mot;) {
        int de = 0, a = 0;
        bool prise = false;
        if (!lire_demi_coup(mot, de, a, prise)) {
            erreur = "half-move " + std::to_string(h + 1) + " '" + mot + "' is not FROM-TO or FROMxTO";
            return false;
        }
        if (h + 1 >= taille_historique - 1) {
            erreur = "more half-moves than a game records";
            return false;
        }
        const Coup* trouve = trouver_coup_legal(camp, de, a);
        if (!trouve) {
            erreur = "half-move " + std::to_string(h + 1) + " '" + mot + "' is not legal in its position";
            return false;
        }
        const Coup c = *trouve;
        jouer_coup_partie(c);
        FichePosition& f = historique_partie[++h];
        std::memcpy(f.damier, damier, sizeof f.damier);
        f.depart = c.depart;
        f.arrivee = c.arrivee;
        f.nb_prises = c.nb_prises;
        camp = static_cast<std::uint8_t>(1 - camp);
    }
    if (h == 0) {
        erreur = "--analyse needs at least one half-move";
        return false;
    }
    dernier_coup = h;
    return true;
}

std::string cases(const Coup& c)
{
    return std::to_string(c.depart) + "-" + std::to_string(c.arrivee);
}

// The window's backward replay of the recorded game, from its last position to the first.
void analyser_partie(std::uint8_t camp_depart)
{
    int h0 = dernier_coup;
    std::uint8_t camp = static_cast<std::uint8_t>((camp_depart + h0) % 2);
    std::memcpy(damier, historique_partie[h0].damier, sizeof damier);
    compter_pieces();
    if (un_camp_sans_piece()) {
        --h0;   // a game won by taking the last piece: from the position before
        camp = static_cast<std::uint8_t>(1 - camp);
    }
    analyse_partie = 1;
    coup_final_analyse = h0;
    coup_courant = static_cast<std::uint8_t>(h0);
    std::memcpy(damier, historique_partie[h0].damier, sizeof damier);
    trait = camp;
    oublier_recherches();
    reflechir(trait);

    std::vector<std::string> lignes;
    for (int h = h0; h >= 0; --h) {
        coup_courant = static_cast<std::uint8_t>(h);
        std::memcpy(damier, historique_partie[h].damier, sizeof damier);
        if (h != h0)
            trait = camp_du_coup_suivant(h);
        const EtapeAnalyse e = chercher_etape_analyse(h == h0);
        if (h >= dernier_coup)
            continue;
        Coup joue{};
        joue.depart = historique_partie[h + 1].depart;
        joue.arrivee = historique_partie[h + 1].arrivee;
        std::string ligne = "position " + std::to_string(h) + (trait == 0 ? " white" : " black") + " played " +
                            cases(joue) + " score " + std::to_string(-e.score_suivant) + " best " + cases(e.choisi) +
                            " score " + std::to_string(score_precedent);
        if (variante[1][2].depart != 0) {
            ligne += " line " + cases(variante[1][2]);
            if (variante[1][3].depart != 0)
                ligne += " " + cases(variante[1][3]);
        }
        lignes.push_back(ligne);
    }
    analyse_partie = 0;
    for (auto l = lignes.rbegin(); l != lignes.rend(); ++l)
        std::printf("%s\n", l->c_str());
}

int executer(const Arguments& arguments)
{
    int profondeur = 0, secondes = 0;
    std::string parametres, texte, partie;
    bool analyse = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool valeur = i + 1 < arguments.size();
        if (a == "--depth" && valeur)
            profondeur = std::atoi(arguments[++i].c_str());
        else if (a == "--seconds" && valeur)
            secondes = std::atoi(arguments[++i].c_str());
        else if (a == "--params" && valeur)
            parametres = arguments[++i];
        else if (a == "--analyse" && valeur && !analyse) {
            analyse = true;
            partie = arguments[++i];
        }
        else if (texte.empty() && a.rfind("--", 0) != 0)
            texte = a;
        else
            return usage();
    }
    if (profondeur < 0 || secondes < 0 || (profondeur && secondes))
        return usage();
    if (!profondeur && !secondes)
        profondeur = 8;

    PositionDama position = position_depart();
    std::string erreur;
    if (!texte.empty() && !lire_position(texte, position, erreur)) {
        std::fprintf(stderr, "dama think: %s\n", erreur.c_str());
        return 2;
    }
    if (!preparer_moteur(parametres))
        return 1;

    installer_position(position);
    trait = position.camp;
    temps_periode = 32000;
    temps_limite = 32000;
    profondeur_imposee = profondeur;
    secondes_imposees = secondes;
    if (analyse) {
        if (!enregistrer_partie(partie, position.camp, erreur)) {
            std::fprintf(stderr, "dama think: %s\n", erreur.c_str());
            return 2;
        }
        analyser_partie(position.camp);
        return 0;
    }

    HoteConsole console;
    installer_hote(&console);

    const auto debut = std::chrono::steady_clock::now();
    const std::uint8_t r = reflechir(position.camp);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
    console.terminer();
    installer_hote(nullptr);

    if (r == reflechir_sans_coup) {
        std::printf("bestmove none\n");
        return 0;
    }
    const Coup& c = listes_coups[1][r == reflechir_coup_unique ? 0 : r];
    std::printf("bestmove %s score %d nodes %u ms %lld\n", nom_coup(c).c_str(), score_precedent, noeuds,
                static_cast<long long>(ms));
    return 0;
}

const Commande commande("think", syntaxe, executer);

} // namespace
