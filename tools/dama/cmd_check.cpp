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
#include "engine/ordre.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int profondeur_max = 33;

std::uint64_t noeuds = 0;
std::uint64_t ecarts = 0;
std::string premier_ecart;
int materiel_racine = 0;

int materiel()
{
    const int blancs = nb_pieces[pion_blanc] + 3 * nb_pieces[dame_blanche];
    const int noirs = nb_pieces[pion_noir] + 3 * nb_pieces[dame_noire];
    return camp_ordinateur == 0 ? blancs - noirs : noirs - blancs;
}

// The piece-square sum with the tables as they stand.
std::int32_t somme_pos_refaite()
{
    std::int32_t total = 0;
    for (int s = 1; s <= 32; ++s) {
        const int c = damier[s];
        if (c == vide)
            continue;
        const bool blanc = c == pion_blanc || c == dame_blanche;
        const int signe = blanc == (camp_ordinateur == 0) ? 1 : -1;
        if (c == pion_blanc)
            total += signe * table_pions[33 - s];
        else if (c == pion_noir)
            total += signe * table_pions[s];
        else
            total += signe * table_dames[s];
    }
    return total;
}

// Names of the values that differ from their recomputation, empty when none does.
std::string comparer()
{
    std::string faux;
    const auto noter = [&faux](bool egal, const char* nom) {
        if (!egal)
            faux += faux.empty() ? nom : std::string(", ") + nom;
    };
    const std::uint32_t h = cle_hachage, c = cle_controle;
    calculer_cles_hachage();
    noter(h == cle_hachage, "cle_hachage");
    noter(c == cle_controle, "cle_controle");
    cle_hachage = h;
    cle_controle = c;

    std::uint8_t comptes[5];
    std::memcpy(comptes, nb_pieces, sizeof comptes);
    compter_pieces();
    noter(std::memcmp(comptes, nb_pieces, sizeof comptes) == 0, "nb_pieces");
    const int bilan = materiel() - materiel_racine;
    std::memcpy(nb_pieces, comptes, sizeof comptes);

    noter(somme_pos == somme_pos_refaite(), "somme_pos");
    noter(somme_temps == somme_temps_avance(static_cast<std::int8_t>(camp_ordinateur)), "somme_temps");

    std::uint8_t zc[5], za[5];
    std::memcpy(zc, zones_camp, sizeof zc);
    std::memcpy(za, zones_adverses, sizeof za);
    const std::uint8_t cc = centre_camp, ca = centre_adverse;
    compter_colonnes(static_cast<std::int8_t>(camp_ordinateur));
    noter(std::memcmp(zc, zones_camp, sizeof zc) == 0, "zones_camp");
    noter(std::memcmp(za, zones_adverses, sizeof za) == 0, "zones_adverses");
    noter(cc == centre_camp, "centre_camp");
    noter(ca == centre_adverse, "centre_adverse");
    std::memcpy(zones_camp, zc, sizeof zc);
    std::memcpy(zones_adverses, za, sizeof za);
    centre_camp = cc;
    centre_adverse = ca;

    noter(bilan == bilan_materiel, "bilan_materiel");
    noter(damier[0] == hors_damier, "damier[0]");
    return faux;
}

void parcourir(int ply, std::uint8_t camp, int reste)
{
    prof_courante = static_cast<std::int8_t>(ply);
    const int n = generer_coups(camp);
    prises_noeud = nb_prises;
    EtatJeu etat;
    sauver_etat(etat);
    for (int i = 0; i < n; ++i) {
        prof_courante = static_cast<std::int8_t>(ply);
        jouer_coup(i);
        ++noeuds;
        const std::string faux = comparer();
        if (!faux.empty() && ecarts++ == 0) {
            PositionDama p{};
            std::memcpy(p.cases, damier, sizeof p.cases);
            p.camp = static_cast<std::uint8_t>(1 - camp);
            premier_ecart = ecrire_position(p) + " (" + faux + ")";
        }
        if (reste > 1)
            parcourir(ply + 1, static_cast<std::uint8_t>(1 - camp), reste - 1);
        restaurer_etat(etat);
    }
}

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
    init_listes_coups();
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
    somme_pos = somme_pos_refaite();
    somme_temps = somme_temps_avance(static_cast<std::int8_t>(camp_ordinateur));
    compter_colonnes(static_cast<std::int8_t>(camp_ordinateur));
    bilan_materiel = 0;
    extension_promotion = 0;
    materiel_racine = materiel();

    parcourir(1, position.camp, profondeur_arbre);
    std::printf("nodes %" PRIu64 "\n", noeuds);
    std::printf("mismatches %" PRIu64 "\n", ecarts);
    if (ecarts > 0)
        std::printf("first %s\n", premier_ecart.c_str());
    return ecarts == 0 ? 0 : 1;
}

const Commande commande("check", "DEPTH [POSITION]", executer);

} // namespace
