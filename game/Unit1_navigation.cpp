// Moving through the game record without playing: one half-move back or forward, to the start,
// to the end, or into a move of the move list. Each step carries the names on screen into the
// entry it reaches, so navigating never changes the names shown.
#include <cstring>
#include <string>

#include "game/Unit1.h"

namespace {

// The names on screen go into the entry of coup_courant.
void porter_noms(TForm1* f)
{
    f->Edit2->setText(f->Nom_blanc->Caption());
    f->Edit3->setText(f->Nom_noir->Caption());
    f->OKjoueurClick();
}

void montrer_entree(TForm1* f)
{
    restaurer_position();
    std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    f->placer_pions();
}

// The entry's clocks, written as the timer writes them (seconds with two digits).
void montrer_horloges(TForm1* f)
{
    afficher_horloge_camp(f, 1);
    afficher_horloge_camp(f, 0);
}

void debuter_tours_noirs_d_abord()
{
    debuter_tour(1);
    debuter_tour(0);
}

// The shown entry's turn starts afresh: no piece picked, its clocks shown and running.
void reprendre_le_tour(TForm1* f)
{
    piece_choisie = 0;
    nb_etapes_clic = 0;
    temps_courant_blancs = temps_blancs;
    temps_courant_noirs = temps_noirs;
    montrer_horloges(f);
    debuter_tours_noirs_d_abord();
}

// One step back or forward has reached coup_courant: the list marks the last move whose two
// half-moves lie at or before it, and the other side is to move.
void apres_un_pas(TForm1* f)
{
    f->ListBox1->setItemIndex(coup_courant / 2 - 1);
    porter_noms(f);
    montrer_entree(f);
    trait = trait == 0 ? 1 : 0;
    reprendre_le_tour(f);
}

// A jump to entry cible (the start or the end): a running search gives up, the game is no longer
// a rated match, and the names on screen go into the entry, which is shown.
void sauter_a(TForm1* f, std::uint8_t cible)
{
    arret = 1;
    navigation_demandee = 1;
    mode_partie = 0;
    coup_courant = cible;
    porter_noms(f);
    montrer_entree(f);
}

} // namespace

void TForm1::relier_navigation()
{
    Reprendrecoups1->OnClick = [this] { reprise(); };
    SpeedButton1->OnClick = [this] { reprise(); };
    Avancercoups1->OnClick = [this] { avancer(); };
    SpeedButton2->OnClick = [this] { avancer(); };
    Reveniraudbut1->OnClick = [this] { revenir_debut(); };
    SpeedButton4->OnClick = [this] { revenir_debut(); };
    Allerlafin1->OnClick = [this] { Aller_fin(); };
    SpeedButton5->OnClick = [this] { Aller_fin(); };
    ListBox1->OnDblClick = [this] { revenir_n(); };
}

void TForm1::reprise(TComponent*)
{
    if (coup_courant != 0) {
        arret = 1;
        navigation_demandee = 1;
        --coup_courant;
        apres_un_pas(this);
    }
    compter_pions(this);
    reflexion_adverse_bloquee = 1;
    tour_ordinateur = 0;
}

void TForm1::avancer(TComponent*)
{
    if (coup_courant < dernier_coup) {
        arret = 1;
        navigation_demandee = 1;
        mode_partie = 0;
        ++coup_courant;
        apres_un_pas(this);
    }
    compter_pions(this);
    reflexion_adverse_bloquee = 1;
}

void TForm1::revenir_debut(TComponent*)
{
    sauter_a(this, 0);
    trait = 0;
    // The clocks of the start, on the labels and in the running totals at once, rather than at
    // the timer's next tick, and written as the timer writes them ("0:00").
    sec_blancs = sec_noirs = min_blancs = min_noirs = 0;
    reprendre_le_tour(this);
    afficher_horloge_camp(this, 0);
    afficher_horloge_camp(this, 1);
    compter_pions(this);
    reflexion_adverse_bloquee = 1;
}

void TForm1::Aller_fin(TComponent*)
{
    sauter_a(this, static_cast<std::uint8_t>(dernier_coup));
    trait = trait_dernier_coup;
    reprendre_le_tour(this);
    compter_pions(this);
    reflexion_adverse_bloquee = 1;
}

void TForm1::revenir_n(TComponent*)
{
    // Only a line of the list leads somewhere: no selection, or a line past the recorded game,
    // changes nothing.
    const int i = ListBox1->ItemIndex();
    if (i < 0 || i >= ListBox1->Count())
        return;
    const int cible = coup_courant % 2 == 1 ? 2 * i + 1 : 2 * i;
    if (cible > dernier_coup || cible >= taille_historique)
        return;
    // The entry replaces damier: a running search must give up rather than go on over it.
    arret = 1;
    navigation_demandee = 1;
    coup_courant = static_cast<std::uint8_t>(cible);
    montrer_entree(this);
    piece_choisie = 0;
    nb_etapes_clic = 0;
    montrer_horloges(this);
}
