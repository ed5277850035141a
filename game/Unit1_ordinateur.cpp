// The computer's move: the search with the interface locked, the beginner's slip, the draw offer,
// the move shown on the board (the piece blinks, then steps through a multiple capture), the
// record and the move list, and the end of the game when a side is left without a move.
//
// The search and the display pump the window's messages; a handler that restarts the game loop
// meanwhile makes the move be dropped (RelanceBoucle unwinds to the loop), and a search stopped
// by record navigation plays nothing, since its answer belongs to a position no longer shown.
#include <algorithm>
#include <cstring>
#include <utility>

#include "game/Unit1.h"
#include "game/Unit1_etapes.h"
#include "platform/system/sound.h"

std::int16_t coup_choisi;
std::uint8_t depart_ordinateur, arrivee_ordinateur;
ListePrises prises_coup;
std::int32_t total_pieces_coup[256];
std::uint8_t nb_coups_legaux;

namespace {

void verrouiller(TForm1* f, bool verrou)
{
    const TCursor curseur = verrou ? crHourGlass : crArrow;
    f->setCursor(curseur);
    f->Image5->setCursor(curseur);
    const bool libre = !verrou;
    for (TMenuItem* m : {f->Nouveau2, f->Humaincontrehumain1, f->Sauver1, f->Ouvrir1, f->Imprimer1,
                         f->Ouvrirunfichiertexte1, f->Quitter1, f->Edition1})
        m->setEnabled(libre);
    const bool ordi_ordi = f->Ordinateurcontreordinateur1->Checked();
    if (verrou) {
        for (TMenuItem* m : {f->Joueurs1, f->Ouvertures1, f->Analyse2})
            m->setEnabled(false);
        if (!ordi_ordi)
            f->Fichier1->setEnabled(false);
        f->Probleme->setEnabled(false);
        f->Proposernul->setEnabled(false);
        return;
    }
    if (!ordi_ordi && mode_partie == 0)
        f->Fichier1->setEnabled(true);
    if (mode_partie == 0)
        f->Joueurs1->setEnabled(true);
    f->Ouvertures1->setEnabled(true);
    f->Numroterlescase1->setEnabled(true);
    if (mode_partie == 0) {
        f->Probleme->setEnabled(true);
        f->Analyse2->setEnabled(true);
    }
}

// The interface locked for the search, and unlocked however the search ends.
class VerrouRecherche {
public:
    explicit VerrouRecherche(TForm1* f) : f_(f) { verrouiller(f_, true); }
    ~VerrouRecherche() { liberer(); }
    void liberer()
    {
        if (TForm1* f = std::exchange(f_, nullptr))
            verrouiller(f, false);
    }
    VerrouRecherche(const VerrouRecherche&) = delete;
    VerrouRecherche& operator=(const VerrouRecherche&) = delete;

private:
    TForm1* f_;
};

// The beginner's slip: the second move of the list when the computer is ahead.
int coup_du_debutant(TForm1* f, int choisi, bool force, int nb_legaux)
{
    if (!f->Dbutant1->Checked() || force || nb_legaux < 2)
        return choisi;
    compter_pieces();
    const int blancs = nb_pieces[pion_blanc] + nb_pieces[dame_blanche];
    const int noirs = nb_pieces[pion_noir] + nb_pieces[dame_noire];
    const bool en_avance = trait == 0 ? blancs > noirs : noirs > blancs;
    return en_avance ? 1 : choisi;
}

bool offre_de_nul()
{
    int pieces = 0, dames = 0;
    for (int s = 1; s <= 32; ++s) {
        pieces += damier[s] != vide;
        dames += damier[s] == dame_blanche || damier[s] == dame_noire;
    }
    if (pieces > 4 || dames == 0 || coup_courant <= 20)
        return false;
    for (int h = coup_courant - 19; h <= coup_courant; ++h)
        if (historique_partie[h].nb_prises != 0)
            return false;
    return score_precedent > -30000 && score_precedent < 30000;
}

} // namespace

void ordinateur_joue(TForm1* f)
{
    const std::uint32_t g = generation_boucle();
    navigation_demandee = 0;
    if (depart_ordinateur != 0 && arrivee_ordinateur != 0 &&
        (!f->Jeuenaveugle1->Checked() || f->Damier2D1->Checked())) {
        dessiner_case(f, depart_ordinateur, damier_affiche[depart_ordinateur]);
        dessiner_case(f, arrivee_ordinateur, damier_affiche[arrivee_ordinateur]);
    }
    reflexion_continue = 0;
    case_arrivee = 0;
    compter_pions(f);
    controle_temps(f);
    tour_ordinateur = 1;

    // The record has no room for another half-move: the game is over, nothing is played.
    if (coup_courant >= dernier_coup_possible) {
        tour_ordinateur = 0;
        fin_de_partie(f, 1);
        return;
    }

    VerrouRecherche verrou(f);
    f->Couleurordi->setCaption(texte_couleur_ordinateur(f, trait, SansLangue::francais));
    couleur_ordinateur = trait;
    damier[0] = hors_damier;
    const std::uint8_t camp = trait;
    std::uint8_t resultat = reflechir(camp);
    verrou.liberer();
    if (generation_boucle() != g)
        throw RelanceBoucle();
    // Navigation replaced the position during the search: its answer is not for this board.
    if (navigation_demandee != 0 || trait != camp) {
        std::memcpy(damier, damier_affiche, sizeof damier);
        navigation_demandee = 0;
        return;
    }

    const bool force = resultat == reflechir_coup_unique;
    if (force)
        resultat = 0;
    coup_choisi = resultat;
    if (coup_choisi < reflechir_sans_coup) {
        const int nb_legaux = nb_coups[1];
        const int indice = coup_du_debutant(f, coup_choisi, force, nb_legaux);
        f->Zut->setVisible(indice != coup_choisi);
        coup_choisi = static_cast<std::int16_t>(indice);
    } else {
        f->Zut->setVisible(false);
    }
    f->Match_nul->setVisible(offre_de_nul());

    if (coup_choisi < reflechir_sans_coup) {
        const Coup coup = listes_coups[1][coup_choisi];
        const std::uint8_t a = coup.depart;
        const std::uint8_t b = coup.arrivee;
        const int p = std::min<int>(coup.nb_prises, max_prises_coup - 1);
        prises_coup = {};
        for (int k = 1; k <= p; ++k)
            prises_coup.cases[k] = coup.prises[k - 1];
        std::uint8_t c = damier[a];
        const bool decomposer = p > 1 && f->Dcomposerlesprises1->Checked();
        std::uint8_t chemin[max_prises_coup] = {};
        if (decomposer) {
            compter_coups(trait);
            chemin_prise_joueur(a, b, prises_coup, 0);
            std::memcpy(chemin, cases_atterrissage[0], sizeof chemin);
        }
        damier[a] = vide;

        for (int i = 0; i < 10; ++i) {
            attendre(10);
            dessiner_case(f, a, c);
            pomper_une_fois(g);
            attendre(10);
            dessiner_case(f, a, vide);
            pomper_une_fois(g);
        }
        dessiner_case(f, a, vide);
        if (decomposer) {
            montrer_etapes_prise(f, g, chemin, p, b, c);
        }
        for (int k = 1; k <= p; ++k) {
            damier[prises_coup.cases[k]] = vide;
            dessiner_case(f, prises_coup.cases[k], vide);
        }
        c = piece_promue(c, b);
        dessiner_case(f, b, c);
        damier[b] = c;
        controle_temps(f);

        trait = static_cast<std::uint8_t>(1 - trait);
        trait_dernier_coup = trait;
        coup_courant = static_cast<std::uint8_t>(coup_courant + 1);
        dernier_coup = coup_courant;
        case_depart = a;
        case_arrivee = b;
        nb_prises = static_cast<std::uint8_t>(p);
        memoriser_position();
        afficher_coup(f, b);

        encadrer_case(f, b, couleur_arrivee_ordinateur);
        encadrer_case(f, a, couleur_depart_ordinateur);
        depart_ordinateur = a;
        arrivee_ordinateur = b;
        debuter_tour(trait);
        tour_ordinateur = 0;
    }

    compter_pions(f);
    reflexion_adverse_bloquee = 0;
    nb_coups_legaux = compter_coups(trait);
    if (nb_prises > 2)
        reflexion_adverse_bloquee = 1;
    const bool fini = nb_coups_legaux == 0;
    std::memcpy(damier_affiche, damier, sizeof damier_affiche);   // the end is judged on it
    if (fini)
        fin_de_partie(f, 2);
    tour_ordinateur = 0;
    total_pieces_coup[coup_courant] = pieces_sur(damier);
    if (f->Bipchaquecoup2->Checked())
        sndPlaySound("son.wav");

    if (fini)
        return;
    if (coup_courant >= dernier_coup_possible) {
        fin_de_partie(f, 1);   // the record is full: the game ends drawn
        return;
    }
    if (f->Ordinateurcontreordinateur1->Checked() && coup_courant > 250 &&
        total_pieces_coup[coup_courant] == total_pieces_coup[coup_courant - 60] &&
        score_precedent > -20000 && score_precedent < 20000)
        fin_de_partie(f, 1);
}

void TForm1::pause(TComponent*)
{
    arret = 1;
}

void TForm1::inverser_joueurs(TComponent* Sender)
{
    mode_partie = 0;
    inverser_joueurs1(Sender);
}

void TForm1::inverser_joueurs1(TComponent*)
{
    couleur_ordinateur = static_cast<std::uint8_t>(1 - couleur_ordinateur);
    Couleurordi->setCaption(texte_couleur_ordinateur(this, couleur_ordinateur, SansLangue::francais));
    std::memcpy(damier, damier_affiche, sizeof damier);
    tour_ordinateur = 1;
    boucle_de_jeu(this);
}
