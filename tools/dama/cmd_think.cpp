// dama think [--depth N | --seconds S] [--params FILE] [POSITION]: runs the think driver on a
// position and prints its "Calcul" lines as the window would show them (the block of each depth,
// once), then the move it chose with the score, the nodes and the milliseconds.
#include "commande.h"
#include "position.h"
#include "programme.h"

#include "engine/coups.h"
#include "engine/hote.h"
#include "engine/recherche.h"
#include "engine/reflechir.h"

#include <chrono>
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

int usage()
{
    std::fprintf(stderr, "usage: dama think [--depth N | --seconds S] [--params FILE] [POSITION]\n");
    return 2;
}

int executer(const Arguments& arguments)
{
    int profondeur = 0, secondes = 0;
    std::string parametres, texte;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool valeur = i + 1 < arguments.size();
        if (a == "--depth" && valeur)
            profondeur = std::atoi(arguments[++i].c_str());
        else if (a == "--seconds" && valeur)
            secondes = std::atoi(arguments[++i].c_str());
        else if (a == "--params" && valeur)
            parametres = arguments[++i];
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

    HoteConsole console;
    installer_hote(&console);
    installer_position(position);
    trait = position.camp;
    temps_periode = 32000;
    temps_limite = 32000;
    profondeur_imposee = profondeur;
    secondes_imposees = secondes;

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

const Commande commande("think", "[--depth N | --seconds S] [--params FILE] [POSITION]", executer);

} // namespace
