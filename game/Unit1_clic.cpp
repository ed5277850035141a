// Moves entered with the mouse. The mouse-down handler only stores the click for the game loop;
// the loop hands it to clic1, which picks up a piece, takes the landings of a capture one click
// at a time and plays the move once it is determined. Only the engine's legal moves can be
// entered; a click that fits none changes nothing.
//
// The piece's legal moves are copied out of the engine's lists at the pick-up: a search that runs
// between two clicks (thinking on the player's time) reuses those lists. A pick-up made on a
// position that is no longer the one shown is dropped.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "boards3d/styles3d.h"
#include "game/Unit1.h"
#include "game/Unit1_etapes.h"

std::uint16_t piece_choisie;
std::uint8_t chemin_clic[15];
std::uint8_t nb_etapes_clic;
std::uint8_t marques_cases[33];
std::uint8_t chemin_ambigu;

namespace {

constexpr std::uint8_t marque_etape = 1;
constexpr std::uint8_t marque_destination = 100;

// The picked piece's legal moves and their paths, as the engine listed them at the pick-up.
struct CoupsPiece {
    int n = 0;
    std::uint8_t prises = 0;                                   // pieces each move takes
    Coup coups[max_coups_liste];
    std::uint8_t atterrissages[max_coups_liste][max_prises_coup];
    std::uint8_t sautees[max_coups_liste][max_prises_coup];
    std::uint8_t position[33];                                 // damier_affiche at the pick-up
};
CoupsPiece piece;

void vider_marques()
{
    std::memset(marques_cases, 0, sizeof marques_cases);
}

// Draws every empty square again, which also removes the frames drawn on them.
void redessiner_vides(TForm1* f)
{
    for (int s = 1; s <= 32; ++s)
        if (damier[s] == vide)
            dessiner_case(f, static_cast<std::uint8_t>(s), vide);
}

void reposer(TForm1* f)
{
    piece_choisie = 0;
    nb_etapes_clic = 0;
    vider_marques();
    (void)f;
}

bool atterrissages_egaux(int m, int jusqua)
{
    for (int k = 1; k <= jusqua; ++k)
        if (piece.atterrissages[m][k] != chemin_clic[k])
            return false;
    return true;
}

// The pick-up of the piece on s; false when no legal move starts there.
bool ramasser(TForm1* f, std::uint8_t s)
{
    const std::uint8_t n_camp = compter_coups(trait);
    if (nb_prises != 0)
        for (TLabel* l : {f->Label29, f->Label30, f->Label31})
            l->setVisible(true);
    case_depart = s;
    bool a_un_coup = false;
    for (int i = 0; i < n_camp; ++i)
        a_un_coup = a_un_coup || listes_coups[1][i].depart == s;
    if (!a_un_coup)
        return false;

    nb_coups_legaux = coups_piece_joueur(s, trait);
    piece.n = nb_coups_legaux;
    piece.prises = nb_prises;
    std::memcpy(piece.coups, listes_coups[1], sizeof(Coup) * piece.n);
    std::memcpy(piece.atterrissages, cases_atterrissage, sizeof piece.atterrissages);
    std::memcpy(piece.sautees, cases_sautees, sizeof piece.sautees);
    std::memcpy(piece.position, damier_affiche, sizeof piece.position);

    encadrer_case(f, s, couleur_piece_choisie);
    std::memset(chemin_clic, 0, sizeof chemin_clic);
    vider_marques();
    chemin_ambigu = 0;
    nb_etapes_clic = 0;
    chemin_clic[0] = s;
    piece_choisie = damier[s];
    return true;
}

// Step through a capture: takes the landings on which every remaining candidate agrees and
// marks the choices where they part. Returns whether the move is now determined.
bool etape_prise(TForm1* f, std::uint8_t s)
{
    const int p = piece.prises;
    int e = nb_etapes_clic;
    std::uint8_t courant = s;

    if (marques_cases[s] != 0) {
        ++e;
        if (e < p) {
            if (marques_cases[s] == marque_etape)
                vider_marques();
            redessiner_vides(f);
        }
        chemin_clic[e] = s;
    }
    if (marques_cases[s] < marque_destination) {
        int candidats[max_coups_liste];
        int nc = 0;
        for (int m = 0; m < piece.n; ++m)
            if (atterrissages_egaux(m, e))
                candidats[nc++] = m;
        chemin_ambigu = 0;
        for (int k = e + 1; k <= p && nc > 0; ++k) {
            marques_cases[piece.atterrissages[candidats[0]][k]] = marque_etape;
            for (int j = 0; j + 1 < nc; ++j) {
                const std::uint8_t a = piece.atterrissages[candidats[j]][k];
                const std::uint8_t b = piece.atterrissages[candidats[j + 1]][k];
                if (a != b) {
                    marques_cases[a] = marques_cases[b] = marque_etape;
                    chemin_ambigu = 1;
                }
            }
            if (chemin_ambigu) {
                for (int q = 1; q <= 32; ++q)
                    if (marques_cases[q] != 0)
                        encadrer_case(f, static_cast<std::uint8_t>(q), couleur_etape_prise);
                bool destinations_distinctes = true;
                for (int i = 0; i < nc; ++i)
                    for (int j = i + 1; j < nc; ++j)
                        if (piece.coups[candidats[i]].arrivee == piece.coups[candidats[j]].arrivee)
                            destinations_distinctes = false;
                if (destinations_distinctes)
                    for (int i = 0; i < nc; ++i) {
                        const std::uint8_t d = piece.coups[candidats[i]].arrivee;
                        marques_cases[d] = marque_destination;
                        encadrer_case(f, d, couleur_destination_ambigue);
                    }
                break;
            }
            const std::uint8_t atterrissage = piece.atterrissages[candidats[0]][k];
            ++e;
            if (e < p)
                marques_cases[atterrissage] = 0;
            chemin_clic[e] = atterrissage;
            courant = atterrissage;
        }
    }
    nb_etapes_clic = static_cast<std::uint8_t>(e);
    case_arrivee = courant;
    return (e >= p && marques_cases[courant] != 0) || marques_cases[courant] == marque_destination;
}

// A plain move: the pick-up marks the destinations (and plays a single one at once); a later
// click on a marked destination completes it.
bool etape_simple(TForm1* f, std::uint8_t s)
{
    std::uint8_t courant = s;
    if (nb_etapes_clic == 0) {
        nb_etapes_clic = 1;
        for (int m = 0; m < piece.n; ++m)
            marques_cases[piece.coups[m].arrivee] = marque_etape;
        if (piece.n >= 2) {
            for (int q = 1; q <= 32; ++q)
                if (marques_cases[q] != 0)
                    encadrer_case(f, static_cast<std::uint8_t>(q), couleur_destination_ambigue);
        } else if (piece.n == 1) {
            nb_etapes_clic = 2;
            courant = piece.coups[0].arrivee;
        }
    }
    case_arrivee = courant;
    return marques_cases[courant] != 0;
}

void terminer_prise(TForm1* f, std::uint32_t g)
{
    const int p = piece.prises;
    int e = nb_etapes_clic;
    if (marques_cases[case_arrivee] == marque_destination) {
        for (int m = 0; m < piece.n; ++m)
            if (piece.coups[m].arrivee == case_arrivee && atterrissages_egaux(m, e - 1)) {
                for (int k = 1; k <= p; ++k)
                    chemin_clic[k] = piece.atterrissages[m][k];
                break;
            }
        e = p;
    }
    const std::uint8_t depart = chemin_clic[0];
    const std::uint8_t arrivee = chemin_clic[p];
    std::uint8_t c = static_cast<std::uint8_t>(piece_choisie);
    damier[depart] = vide;
    for (int m = 0; m < piece.n; ++m)
        if (atterrissages_egaux(m, p)) {
            for (int k = 1; k <= p; ++k)
                damier[piece.sautees[m][k]] = vide;
            break;
        }

    if (p > 1 && f->Dcomposerlesprises1->Checked()) {
        navigation_demandee = 0;   // only a request made during the display counts
        dessiner_case(f, depart, vide);
        montrer_etapes_prise(f, g, chemin_clic, p, arrivee, c);
    }
    c = piece_promue(c, arrivee);
    damier[arrivee] = c;
    dessiner_case(f, arrivee, c);
    redessiner_vides(f);
    case_arrivee = arrivee;
    nb_prises = static_cast<std::uint8_t>(p);
    reposer(f);
}

void terminer_simple(TForm1* f)
{
    const std::uint8_t depart = chemin_clic[0];
    const std::uint8_t arrivee = case_arrivee;
    const std::uint8_t c = piece_promue(static_cast<std::uint8_t>(piece_choisie), arrivee);
    damier[arrivee] = c;
    damier[depart] = vide;
    dessiner_case(f, arrivee, c);
    redessiner_vides(f);
    nb_prises = 0;
    reposer(f);
}

// What every completed move does: the turn, the clocks, the record and the move list, and the
// hand-over to the computer or, between two people, the end of the game.
void conclure(TForm1* f)
{
    std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    trait = static_cast<std::uint8_t>(1 - trait);
    trait_dernier_coup = trait;
    coup_courant = static_cast<std::uint8_t>(coup_courant + 1);
    dernier_coup = coup_courant;
    if (trait == 0)
        temps_noirs = temps_courant_noirs;
    else
        temps_blancs = temps_courant_blancs;
    memoriser_position();
    afficher_coup(f, case_arrivee);
    const bool record_plein = coup_courant >= dernier_coup_possible;

    if (adversaire_ordinateur != 0) {
        std::memcpy(damier_affiche, damier, sizeof damier_affiche);
        if (record_plein) {
            fin_de_partie(f, 1);
            return;
        }
        tour_ordinateur = 1;
        return;
    }
    if (trait == 0)
        temps_noirs = temps_courant;
    else
        temps_blancs = temps_courant;
    debuter_tour(trait);
    compter_pions(f);
    nb_coups_legaux = compter_coups(trait);
    if (nb_coups_legaux == 0)
        fin_de_partie(f, 0);
    else if (record_plein)
        fin_de_partie(f, 1);
}

} // namespace

void TForm1::clic(TComponent*, TMouseButton, TShiftState, int X, int Y)
{
    if (tour_ordinateur != 0 && mode_partie != 0)
        return;
    Learn->setVisible(false);
    if (tour_ordinateur != 0 && !Arretrflexionparclicsouris1->Checked())
        return;
    clic_en_attente = 1;
    clic_x = 500 - X;
    clic_y = Y;
    arret = 1;
    if (Onglet->ActivePage() != Probleme0)
        mode_saisie = 0;
}

void clic1(TForm1* f, std::int32_t x, std::int32_t y)
{
    f->Nulrefus->setVisible(false);
    if (piece_choisie == 0)
        compter_pions(f);
    if (tour_ordinateur != 0 && mode_saisie == 0)
        return;

    damier[0] = hors_damier;
    const std::uint8_t s = case_sous_clic(x, y, damier_inverse != 0);
    if (s == 0)
        return;   // a light square or off the board
    if (f->Jeuenaveugle1->Checked())
        montrer_damier_vide(f);
    if (mode_saisie == 1) {
        poser_piece_saisie(f, s);
        return;
    }

    if (!f->Humaincontrehumain1->Checked())
        std::memcpy(damier, damier_affiche, sizeof damier);
    arret = 1;
    if (!f->Timer1->Enabled()) {
        debuter_tours();
        f->Timer1->setEnabled(true);
        f->Pause2->setChecked(false);
    }

    // A pick-up made on another position (the record was navigated meanwhile) is forgotten.
    if (piece_choisie != 0 && std::memcmp(piece.position, damier_affiche, sizeof piece.position) != 0) {
        redessiner_vides(f);
        dessiner_case(f, chemin_clic[0], damier_affiche[chemin_clic[0]]);
        reposer(f);
    }

    if (piece_choisie != 0 && s == chemin_clic[0] && marques_cases[s] == 0) {
        dessiner_case(f, s, static_cast<std::uint8_t>(piece_choisie));
        reposer(f);
        redessiner_vides(f);
        return;
    }

    if (piece_choisie == 0) {
        // The record has no room for another half-move: the game is over.
        if (coup_courant >= dernier_coup_possible)
            return;
        if (!ramasser(f, s))
            return;
    }

    const std::uint32_t g = generation_boucle();
    if (piece.prises != 0) {
        if (nb_etapes_clic > piece.prises || !etape_prise(f, s))
            return;
        terminer_prise(f, g);
    } else {
        if (!etape_simple(f, s))
            return;
        terminer_simple(f);
    }
    conclure(f);
}
