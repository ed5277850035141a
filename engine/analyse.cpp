/*
 * Searches one recorded position, then compares the engine's choice with the move recorded next.
 * Steps pass their result on through the global score_precedent, so their order matters.
 * oublier_recherches clears that chain before a new analysis.
 */
#include "engine/analyse.h"

#include "engine/damier.h"
#include "engine/etat_ordre.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/reflechir.h"

#include <cstring>

void oublier_recherches()
{
    vider_hachage();
    std::memset(racine_de, 0, sizeof racine_de);
    std::memset(racine_a, 0, sizeof racine_a);
    std::memset(racine_score, 0, sizeof racine_score);
    coup_hachage_de = 0;
    coup_hachage_a = 0;
    suivre_variante = 0;
    variante1_active = 0;
    variante2_active = 0;
    score_precedent = 0;
}

std::uint8_t camp_du_coup_suivant(int h)
{
    // The start square of half-move h + 1 is looked up in the position before it, where the piece
    // still stands.
    const std::uint8_t piece = historique_partie[h].damier[historique_partie[h + 1].depart];
    return piece == pion_noir || piece == dame_noire ? 1 : 0;
}

Coup coup_choisi_analyse(std::uint8_t r, const FichePosition& joue)
{
    // These two results are codes, not root indices, so they must be caught before listes_coups[1]
    // is indexed.
    if (r == reflechir_coup_unique || r == reflechir_sans_coup || listes_coups[1] == nullptr) {
        Coup c{};
        c.depart = joue.depart;
        c.arrivee = joue.arrivee;
        return c;
    }
    return listes_coups[1][r];
}

EtapeAnalyse chercher_etape_analyse(bool premiere)
{
    EtapeAnalyse e{};
    e.score_suivant = score_precedent;
    e.resultat = reflechir(trait);
    navigation_demandee = 0;
    // Record navigation during the search moves the step to the position navigated to.
    const int h = coup_courant;
    // A single move brings no score of its own, so the previous step's is negated for the other
    // side: 40 becomes -40.
    if (score_precedent == score_coup_unique_analyse)
        score_precedent = static_cast<std::int16_t>(-e.score_suivant);
    if (premiere)
        e.score_suivant = 0;
    const bool suivant_enregistre = h < dernier_coup && h + 1 < taille_historique;
    if (suivant_enregistre) {
        const FichePosition& joue = historique_partie[h + 1];
        e.choisi = coup_choisi_analyse(e.resultat, joue);
        if (e.choisi.depart == joue.depart && e.choisi.arrivee == joue.arrivee)
            e.score_suivant = -score_precedent;
    }
    return e;
}
