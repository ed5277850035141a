// Position set-up: the set-up mode and its tab, the pieces placed by clicks, the three state
// panels, the initial position that starts every game, emptying the board, and the captions of
// the set-up panels, which name a state in the interface language.
//
// The panels keep their state in their captions: a handler reads the state by comparing the
// caption with the texts of all six languages.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "engine/bases.h"
#include "engine/coups.h"
#include "engine/evaluation.h"
#include "engine/moteur.h"
#include "game/Unit1.h"
#include "languages/legendes.h"
#include "platform/system/msgbox.h"
#include "platform/system/paths.h"

std::uint8_t mode_saisie;
std::uint16_t piece_saisie;

namespace {

// The state's text in the first checked language; with none checked, the French text or nullptr
// as the caller asks.
const char* texte_etat_coche(TForm1* form, Etat etat, SansLangue repli)
{
    const int l = langue_affichee(form);
    if (l >= 0)
        return texte_etat(etat, l);
    return repli == SansLangue::francais ? texte_etat(etat, francais) : nullptr;
}

} // namespace

TMenuItem* article_langue(TForm1* form, int l)
{
    switch (l) {
    case 0: return form->Franais1;
    case 1: return form->English1;
    case 2: return form->Nederlands1;
    case 3: return form->Portugues1;
    case 4: return form->Espanol1;
    case 5: return form->Italiano1;
    default: return nullptr;
    }
}

int langue_affichee(TForm1* form)
{
    for (int l = 0; l < 6; ++l)
        if (article_langue(form, l)->Checked())
            return l;
    return -1;
}

std::uint8_t langue_cochee(TForm1* form, std::uint8_t defaut)
{
    std::uint8_t resultat = defaut;
    for (int l = 0; l < 6; ++l)
        if (article_langue(form, l)->Checked())
            resultat = static_cast<std::uint8_t>(l);
    return resultat;
}

const char* texte_direction(TForm1* form, bool inverse)
{
    return texte_etat_coche(form, inverse ? Etat::haut_bas : Etat::bas_haut, SansLangue::rien);
}

const char* texte_couleur_ordinateur(TForm1* form, int couleur, SansLangue repli)
{
    return texte_etat_coche(form, couleur == 0 ? Etat::ordinateur_blanc : Etat::ordinateur_noir, repli);
}

const char* texte_tour(TForm1* form, bool ordinateur, SansLangue repli)
{
    return texte_etat_coche(form, ordinateur ? Etat::ordinateur_joue : Etat::joueur_joue, repli);
}

bool legende_couleur_ordinateur(const std::string& legende, int couleur)
{
    return est_texte_etat(legende, couleur == 0 ? Etat::ordinateur_blanc : Etat::ordinateur_noir);
}

bool legende_tour(const std::string& legende, bool ordinateur)
{
    return est_texte_etat(legende, ordinateur ? Etat::ordinateur_joue : Etat::joueur_joue);
}

void TForm1::relier_saisie()
{
    remplir1->OnClick = [this] { remplir(); };
    vider1->OnClick = [this] { vider(); };
    Installeruneposition1->OnClick = [this] { Installeruneposition1Click(); };
    Onglet->OnChanging = [this](bool& permis) { OngletChanging(this, permis); };
    Onglet->OnChange = [this] { OngletChange(); };
    Bas_Haut->OnClick = [this] { Change_dir(); };
    Couleurordi->OnClick = [this] { Change_couleur(); };
    Couleurjoue->OnClick = [this] { Couleur_joue(); };
    SpeedButton10->OnClick = [this] { SpeedButton10Click(); };
    SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
    SpeedButton12->OnClick = [this] { SpeedButton12Click(); };
    SpeedButton13->OnClick = [this] { SpeedButton13Click(); };
    SpeedButton14->OnClick = [this] { SpeedButton14Click(); };
}

namespace {

// The shown position, evaluated as the engine's static evaluation for camp. The handlers that
// show it may run inside a search's message pump: the search's board and counts are kept.
std::int16_t evaluation_affichee(std::uint8_t camp)
{
    std::uint8_t plateau[33];
    std::uint8_t comptes[5];
    std::memcpy(plateau, damier, sizeof plateau);
    std::memcpy(comptes, nb_pieces, sizeof comptes);
    std::memcpy(damier, damier_affiche, sizeof damier);
    damier[0] = hors_damier;
    compter_pieces();
    const std::int16_t valeur = evaluer_position(camp);
    std::memcpy(damier, plateau, sizeof plateau);
    std::memcpy(nb_pieces, comptes, sizeof comptes);
    return valeur;
}

bool piece_blanche(std::uint8_t c)
{
    return c == pion_blanc || c == dame_blanche;
}

bool piece_noire(std::uint8_t c)
{
    return c == pion_noir || c == dame_noire;
}

// Pieces of c's colour on the shown board, square s left out.
int pieces_du_camp_sauf(std::uint8_t c, std::uint8_t s)
{
    int n = 0;
    for (int t = 1; t <= 32; ++t)
        if (t != s && (piece_blanche(c) ? piece_blanche(damier_affiche[t]) : piece_noire(damier_affiche[t])))
            ++n;
    return n;
}

constexpr const char* texte_pion_promu = "Un pion posé sur sa rangée de promotion devient une dame.";

void avertir(const char* texte)
{
    MessageBox(texte, "Tavelin", MB_OK | MB_ICONINFORMATION);
}

} // namespace

void afficher_evaluations(TForm1* form)
{
    char texte[40];
    std::snprintf(texte, sizeof texte, "Eval stat blancs:%4d", evaluation_affichee(0) / 2);
    form->Blancs->setText(texte);
    std::snprintf(texte, sizeof texte, "Eval stat noirs:%4d", evaluation_affichee(1) / 2);
    form->Noirs->setText(texte);
}

void poser_piece_saisie(TForm1* form, std::uint8_t s)
{
    std::uint8_t c = static_cast<std::uint8_t>(piece_saisie);
    // A man cannot stand on the row where it is crowned: the engine would treat it as a man that
    // never moves.
    if (c != vide && piece_promue(c, s) != c) {
        c = piece_promue(c, s);
        avertir(texte_pion_promu);
    }
    // More pieces of a colour than a game can have would let one capture take more pieces than a
    // move can hold.
    if (c != vide && pieces_du_camp_sauf(c, s) >= max_pieces_camp) {
        avertir("Pas plus de douze pièces par camp : la pièce n'est pas posée.");
        return;
    }
    dessiner_case(form, s, c);
    damier[s] = c;
    std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    mode_partie = 0;
    memoriser_position();
    compter_pions(form);
    compter_pieces();
    afficher_evaluations(form);
}

void TForm1::Entrerpositionclick(TComponent*)
{
    piece_choisie = 0;
    arret = 1;
    afficher_evaluations(this);
    if (mode_saisie != 0) {
        mode_saisie = 0;
        // Play goes on from the position set up, also after a game that had ended.
        partie_terminee = 0;
        Probleme->setVisible(false);
        if (Damier2D1->Checked()) {
            Ouvertures1->setEnabled(true);
            Numroterlescase1->setEnabled(true);
        }
    } else {
        if (const char* texte = texte_couleur_ordinateur(this, couleur_ordinateur))
            Couleurordi->setCaption(texte);
        mode_saisie = 1;
        Probleme->setVisible(true);
        Ouvertures1->setEnabled(false);
    }
    ordinateur_doit_jouer = 0;
    if (tour_ordinateur == 1) {
        Couleurjoue->setCaption(texte_tour(this, false, SansLangue::francais));
        tour_ordinateur = 0;
        Onglet->setActivePage(Calcul);
        // The loop hands the move back to the computer once the set-up mode is off.
        ordinateur_doit_jouer = 1;
    }
}

void TForm1::OngletChange(TComponent*)
{
    TTabSheet* page = Onglet->ActivePage();
    if (tour_ordinateur == 1 || mode_partie != 0) {
        if (page != Liste && page != Calcul)
            Onglet->setActivePage(Liste);
        return;
    }
    if (page == Probleme0) {
        bibliotheques_actives = 0;
        Bibliothquesactives1->setChecked(false);
        Entrerpositionclick();
    }
}

void TForm1::OngletChanging(TComponent*, bool&)
{
    if (mode_saisie != 0)
        Entrerpositionclick();
}

void TForm1::Installeruneposition1Click(TComponent* Sender)
{
    Damier2D1Click(Sender);
    Onglet->setActivePage(Probleme0);
    Entrerpositionclick();
}

void TForm1::Change_dir(TComponent*)
{
    damier_inverse = damier_inverse ? 0 : 1;
    if (const char* texte = texte_direction(this, damier_inverse != 0))
        Bas_Haut->setCaption(texte);
    // The pieces stay where they are on the screen; the numbering beneath them turns.
    for (int s = 1; s <= 16; ++s) {
        std::swap(damier[s], damier[33 - s]);
        std::swap(damier_affiche[s], damier_affiche[33 - s]);
    }
    // Men that now stand on the row where they are crowned are kings.
    bool couronnes = false;
    for (int s = 1; s <= 32; ++s) {
        const std::uint8_t c = piece_promue(damier_affiche[s], s);
        if (c != damier_affiche[s]) {
            damier_affiche[s] = damier[s] = c;
            dessiner_case(this, static_cast<std::uint8_t>(s), c);
            couronnes = true;
        }
    }
    memoriser_position();
    if (couronnes)
        avertir(texte_pion_promu);
}

void TForm1::Change_couleur(TComponent*)
{
    const bool etait_blanc = legende_couleur_ordinateur(Couleurordi->Caption(), 0);
    couleur_ordinateur = etait_blanc ? 1 : 0;
    Couleurordi->setCaption(texte_couleur_ordinateur(this, couleur_ordinateur, SansLangue::francais));
    // The side to move becomes the person's.
    trait = static_cast<std::uint8_t>(1 - couleur_ordinateur);
    memoriser_position();
}

void TForm1::Couleur_joue(TComponent*)
{
    const bool ordinateur_etait = legende_tour(Couleurjoue->Caption(), true);
    Couleurjoue->setCaption(texte_tour(this, !ordinateur_etait, SansLangue::francais));
    tour_ordinateur = ordinateur_etait ? 0 : 1;
    trait = static_cast<std::uint8_t>(1 - trait);
}

namespace {

// The piece a set-up click places and its sample picture, from "Images1i". The program folder
// is current again afterwards, also when the picture cannot be read.
void choisir_piece(TForm1* f, std::uint8_t piece, const char* echantillon)
{
    piece_saisie = piece;
    struct Retour {
        ~Retour() { SetCurrentDir(repertoire_depart); }
    } retour;
    SetCurrentDir(std::string(repertoire_depart) + "/Images1i");
    f->Piontemoin->Picture().LoadFromFile(echantillon);
}

} // namespace

void TForm1::SpeedButton10Click(TComponent*) { choisir_piece(this, pion_blanc, "b48.Bmp"); }
void TForm1::SpeedButton11Click(TComponent*) { choisir_piece(this, dame_blanche, "bd48.Bmp"); }
void TForm1::SpeedButton12Click(TComponent*) { choisir_piece(this, pion_noir, "n48.Bmp"); }
void TForm1::SpeedButton13Click(TComponent*) { choisir_piece(this, dame_noire, "nd48.Bmp"); }
void TForm1::SpeedButton14Click(TComponent*) { choisir_piece(this, vide, "v48.Bmp"); }

void TForm1::remplir(TComponent*)
{
    abandonner_analyse();
    damier_inverse = 0;
    coup_courant = 0;
    dernier_coup = 0;
    if (const char* texte = texte_direction(this, false))
        Bas_Haut->setCaption(texte);

    temps_blancs = temps_noirs = 0;
    min_blancs = sec_blancs = min_noirs = sec_noirs = 0;
    // The running totals too: a move made before the timer's first tick takes them as its time.
    temps_courant_blancs = temps_courant_noirs = temps_courant = 0;
    debuter_tours();

    bases_finales_chargees = 0;   // the engine reloads the endgame tables when it needs them
    arret = 1;
    trait = 0;

    damier[0] = hors_damier;
    Panel6->setTop(8);
    Panel7->setTop(428);
    Horlogenoir3d->setTop(56);
    Horlogeblanc3d->setTop(448);
    position_initiale();

    std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    placer_pions();

    case_depart = case_arrivee = 0;
    nb_prises = 0;
    temps_blancs = temps_noirs = 0;
    tour_ordinateur = 0;
    mode_partie = 0;
    reflexion_adverse_bloquee = 1;
    std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    memoriser_position();
}

void TForm1::vider(TComponent*)
{
    for (std::uint8_t s = 1; s <= 32; ++s) {
        dessiner_case(this, s, vide);
        damier[s] = vide;
        damier_affiche[s] = vide;
    }
    // The record holds the board shown, so that saving the game keeps the emptied board.
    memoriser_position();
}
