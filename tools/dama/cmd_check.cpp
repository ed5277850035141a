// dama check DEPTH [POSITION]: walks the move tree with the search's make-move routine and, after
// every move, compares the state it keeps incrementally (both keys, the piece counts, the
// piece-square and tempo sums, the zone counts and centre sums, the material balance) with the
// same values computed from scratch. Prints the number of nodes and of mismatches, and the first
// position that differs.
#include "commande.h"
#include "position.h"

#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/jouer.h"
#include "engine/moteur.h"
#include "engine/ordre.h"
#include "engine/parcours_arbre.h"
#include "engine/recompte.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int profondeur_max = 33;

// After every move, the incremental state against its recount; the first position that differs
// is kept.
struct Verification {
    int materiel_racine = 0;
    std::uint64_t noeuds = 0;
    std::uint64_t ecarts = 0;
    std::string premier_ecart;

    bool noeud(int, int, int) { return true; }
    void coup_joue(std::uint8_t camp)
    {
        ++noeuds;
        const std::string faux = ecarts_recompte(materiel_racine);
        if (faux.empty() || ecarts++ > 0)
            return;
        PositionDama p{};
        std::memcpy(p.cases, damier, sizeof p.cases);
        p.camp = camp;
        premier_ecart = ecrire_position(p) + " (" + faux + ")";
    }
};

int executer(const Arguments& arguments)
{
    if (arguments.empty() || arguments.size() > 2) {
        std::fprintf(stderr, "usage: dama check DEPTH [POSITION]\n");
        return 2;
    }
    const std::string& texte = arguments[0];
    int profondeur_arbre = 0;
    if (texte.empty() || texte.size() > 2 || texte.find_first_not_of("0123456789") != std::string::npos ||
        (profondeur_arbre = std::stoi(texte)) < 1 || profondeur_arbre > profondeur_max) {
        std::fprintf(stderr, "dama check: DEPTH must be a number from 1 to %d\n", profondeur_max);
        return 2;
    }
    PositionDama position = position_depart();
    std::string erreur;
    if (arguments.size() == 2 && !lire_position(arguments[1], position, erreur)) {
        std::fprintf(stderr, "dama check: %s\n", erreur.c_str());
        return 2;
    }
    installer_position(position);
    initialiser_moteur();
    init_tueurs();
    init_refutations();
    suivre_variante = 0;
    coup_hachage_de = 0;
    profondeur = 0;
    reduction = 0;
    std::memset(extensions, 0, sizeof extensions);

    std::uint32_t mots[2 * nb_aleas];
    aleas_d_origine(mots);
    std::memcpy(aleas_hachage, mots, sizeof aleas_hachage);
    std::memcpy(aleas_controle, mots + nb_aleas, sizeof aleas_controle);
    // Distinct table entries on every square, many above 127, so that a wrong square, a wrong
    // orientation or a signed read shows in the sums.
    for (int s = 0; s <= 32; ++s) {
        table_pions[s] = static_cast<std::uint8_t>((s * 83 + 41) % 256);
        table_dames[s] = static_cast<std::uint8_t>((s * 59 + 200) % 256);
    }

    camp_ordinateur = position.camp;
    calculer_cles_hachage();
    somme_pos = somme_pos_recomptee();
    somme_temps = somme_temps_avance(static_cast<std::int8_t>(camp_ordinateur));
    compter_colonnes(static_cast<std::int8_t>(camp_ordinateur));
    bilan_materiel = 0;
    extension_promotion = 0;
    Verification v;
    v.materiel_racine = materiel_recompte();

    parcourir_arbre(1, position.camp, profondeur_arbre, v);
    std::printf("nodes %" PRIu64 "\n", v.noeuds);
    std::printf("mismatches %" PRIu64 "\n", v.ecarts);
    if (v.ecarts > 0)
        std::printf("first %s\n", v.premier_ecart.c_str());
    return v.ecarts == 0 ? 0 : 1;
}

const Commande commande("check", "DEPTH [POSITION]", executer);

} // namespace
