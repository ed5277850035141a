// Position set-up: the initial position that starts every game, emptying the board, and the
// captions of the set-up panels, which name a state in the interface language.
#include <cstring>

#include "engine/bases.h"
#include "engine/coups.h"
#include "game/Unit1.h"

std::uint8_t mode_saisie;
std::uint16_t piece_saisie;

namespace {

// The state captions of the set-up panels by state and language (French, English, Dutch,
// Portuguese, Spanish, Italian). The language switches recognise a panel's state by these exact
// texts.
enum class Etat { haut_bas, bas_haut, joueur_joue, ordinateur_joue, ordinateur_noir, ordinateur_blanc, nombre };
constexpr const char* textes_etats[static_cast<int>(Etat::nombre)][6] = {
    {"Blancs:Haut->Bas", "White:Up->Down", "Wit:Boven->Beneden", "Br.:Acima->Embaixo",
     "Bl.:Arriba->Abajo", "Bianco:Su->Giù"},
    {"Blancs:Bas->Haut", "White:Down->Up", "Wit:Beneden->Boven", "Br.:Embaixo->Acima",
     "Bl.:Abajo->Arriba", "Bianco:Giù->Su"},
    {"Joueur joue", "Player's turn", "Speler aan zet", "Jogador joga", "Jugador juegue",
     "Tocca al giocatore"},
    {"Ordinateur joue", "Computer's turn", "Computer aan zet", "Computador joga",
     "Ordenador juegue", "Tocca al calcolatore"},
    {"Ordinateur noir", "Computer black", "Computer zwart", "Computador pretas",
     "Ordenador negras", "Calcolatore nero"},
    {"Ordinateur blanc", "Computer white", "Computer wit", "Computador brancas",
     "Ordenador blancas", "Calcolatore blanco"},
};

// The state's text in the first checked language; with none checked, the French text or nullptr
// as the caller asks.
const char* texte_etat(TForm1* form, Etat etat, SansLangue repli)
{
    const char* const(&textes)[6] = textes_etats[static_cast<int>(etat)];
    const int l = langue_affichee(form);
    if (l >= 0)
        return textes[l];
    return repli == SansLangue::francais ? textes[0] : nullptr;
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
    return texte_etat(form, inverse ? Etat::haut_bas : Etat::bas_haut, SansLangue::rien);
}

const char* texte_couleur_ordinateur(TForm1* form, int couleur, SansLangue repli)
{
    return texte_etat(form, couleur == 0 ? Etat::ordinateur_blanc : Etat::ordinateur_noir, repli);
}

const char* texte_tour(TForm1* form, bool ordinateur)
{
    return texte_etat(form, ordinateur ? Etat::ordinateur_joue : Etat::joueur_joue, SansLangue::rien);
}

void TForm1::relier_saisie()
{
    remplir1->OnClick = [this] { remplir(); };
    vider1->OnClick = [this] { vider(); };
}

void TForm1::remplir(TComponent*)
{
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
}
