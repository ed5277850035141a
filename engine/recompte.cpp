/*
 * Recomputes from the board the values kept incrementally during the search and compares each with
 * its running copy, taking damier as the reference. Several recount routines write their results
 * straight into the live globals, so each such group is copied, recomputed in place, compared and
 * then put back. The two public checks share that one walk and differ only in the callback: one
 * collects names, the other folds the results into a bool.
 */
#include "engine/recompte.h"

#include "engine/damier.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/jouer.h"

#include <cstring>

int materiel_recompte()
{
    const int blancs = nb_pieces[pion_blanc] + 3 * nb_pieces[dame_blanche];
    const int noirs = nb_pieces[pion_noir] + 3 * nb_pieces[dame_noire];
    return camp_ordinateur == 0 ? blancs - noirs : noirs - blancs;
}

std::int32_t somme_pos_recomptee()
{
    // White men read the table from the opposite end, so one table serves both colours: a white
    // man on 1 and a black man on 32 both use entry 32. Kings of both colours use table_dames
    // unmirrored.
    std::int32_t total = 0;
    for (int s = 1; s <= 32; ++s) {
        const int c = damier[s];
        if (c == vide)
            continue;
        const bool blanc = c == pion_blanc || c == dame_blanche;
        // Plus for pieces of camp_ordinateur, minus for the others; with camp_ordinateur 1 a black
        // piece gives false == false, hence +1.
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

namespace {

// Calls noter(agrees, name) for each incremental value against its recount; changes nothing.
template <class Noter>
void comparer_au_recompte(int materiel_racine, Noter noter)
{
    // calculer_cles_hachage overwrites both keys, so the running ones are held here until both
    // comparisons are done.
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
    // Must be taken before nb_pieces is restored, because materiel_recompte reads the recounted
    // pieces. The root value is subtracted since bilan_materiel starts at 0 there: a root at +1
    // and a board now at +4 should give 3.
    const int bilan = materiel_recompte() - materiel_racine;
    std::memcpy(nb_pieces, comptes, sizeof comptes);

    noter(somme_pos == somme_pos_recomptee(), "somme_pos");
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
}

} // namespace

std::string ecarts_recompte(int materiel_racine)
{
    std::string faux;
    comparer_au_recompte(materiel_racine, [&faux](bool egal, const char* nom) {
        if (!egal)
            faux += faux.empty() ? nom : std::string(", ") + nom;
    });
    return faux;
}

bool concorde_au_recompte(int materiel_racine)
{
    bool egaux = true;
    // The callback cannot end the walk early, so the saved globals are restored even after a
    // mismatch.
    comparer_au_recompte(materiel_racine, [&egaux](bool egal, const char*) { egaux = egaux && egal; });
    return egaux;
}
