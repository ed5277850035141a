// Position learning and training sessions: the menu "Apprentissage" and the panel "Apprendre ?".
// Learning stores the analysis score of a game's final position in the engine's learning table and
// writes the whole table to a lesson file (".dal") in "Parametres". A session lets the computer
// play itself without end: each game ends in its analysis, its final position is learnt and the
// next game starts.
//
// The chain never nests: the next game starts by restarting the game loop (boucle_de_jeu from
// inside the analysis), which unwinds the finished game's analysis and move up to the loop, so the
// stack is as deep at the hundredth game as at the first.
#include <cstring>

#include "engine/apprentissage.h"
#include "engine/damier.h"
#include "engine/hachage.h"
#include "game/Unit1.h"
#include "game/Unit4.h"
#include "platform/system/paths.h"

std::uint8_t mode_session = 0;

namespace {

// Least time per period of 30 moves for the games and analyses of a session, in seconds.
constexpr std::int32_t periode_session = 500;
constexpr const char* filtre_lecons = "parameters (*.dal)|*.DAL| ";
// A game this short (in half-moves) is never learnt.
constexpr int demi_coups_min_lecon = 20;

// The period a session's analysis raised, to put back at its end.
bool periode_relevee = false;
std::int32_t periode_avant_analyse = 0;
// "Fin analyse" during a session's analysis: the loop ends after its step, nothing is learnt and
// the next game follows.
bool partie_suivante_demandee = false;

void menus_session(TForm1* f, bool en_cours)
{
    f->Lancerunesession1->setEnabled(!en_cours);
    f->Arrterlasession1->setEnabled(en_cours);
}

// Material of one side: three for a man, one for a king, as the learning step weighs it.
int materiel(std::uint8_t pion, std::uint8_t dame)
{
    return 3 * nb_pieces[pion] + nb_pieces[dame];
}

// Whether the final position on damier is worth learning: a game longer than 20 half-moves, a
// score the last analysis gave to this very position, and material within 2 of even.
bool position_a_apprendre()
{
    if (coup_courant <= demi_coups_min_lecon || debut_analyse < coup_courant)
        return false;
    compter_pieces();
    const int a = materiel(pion_blanc, dame_blanche);
    const int b = materiel(pion_noir, dame_noire);
    return a + 3 > b && a - 3 < b;
}

// The keys of damier as the learning table files them: white to move (the last half-move was
// black's) shifts the slot key by one.
void cles_position_finale()
{
    calculer_cles_hachage();
    const std::uint8_t piece = damier[historique_partie[coup_courant].arrivee];
    if (coup_courant > 0 && (piece == pion_noir || piece == dame_noire))
        cle_hachage += 1;
}

// The next game of the session on the initial position; restarts the game loop.
void partie_suivante(TForm1* f)
{
    f->Learn->setVisible(false);
    if (Form4)
        Form4->Hide();
    f->remplir();
    f->Ordinateurcontreordinateur1->setChecked(true);
    if (boucle_en_cours())
        boucle_de_jeu(f);
    else
        entrer_boucle_de_jeu(f);
}

} // namespace

void TForm1::relier_apprentissage()
{
    Lancerunesession1->OnClick = [this] { Lancerunesession1Click(Lancerunesession1); };
    Arrterlasession1->OnClick = [this] { Arrterlasession1Click(Arrterlasession1); };
    Chargerdesleons1->OnClick = [this] { Chargerdesleons1Click(Chargerdesleons1); };
    Learn_yes->OnClick = [this] { Apprendreposition1Click(Learn_yes); };
    Learn_no->OnClick = [this] { Learn_noClick(Learn_no); };
    menus_session(this, false);
}

void TForm1::Lancerunesession1Click(TComponent*)
{
    mode_session = 1;
    if (temps_periode < periode_session)
        temps_periode = periode_session;
    Ordinateurcontreordinateur1->setChecked(true);
    if (Humaincontrehumain1->Checked())
        adversaire_ordinateur = 1;
    Humaincontrehumain1->setChecked(false);
    // Thinking on the player's time gives way: the computer plays the side to move at once.
    if (reflexion_continue != 0)
        arret = 1;
    menus_session(this, true);
}

void TForm1::Arrterlasession1Click(TComponent*)
{
    mode_session = 0;
    Ordinateurcontreordinateur1->setChecked(false);
    menus_session(this, false);
    partie_suivante_demandee = false;
    // The session's running search ends now; the game on the board goes on against the player.
    arret = 1;
    // A session's analysis ends with it, and nothing is offered from the half-done analysis.
    if (analyse_partie != 0) {
        fin_analyse(this);
        Learn->setVisible(false);
    }
}

void TForm1::Apprendreposition1Click(TComponent*)
{
    Learn->setVisible(false);
    while (coup_courant < dernier_coup) {
        avancer(this);
        std::memcpy(damier + 1, historique_partie[coup_courant].damier + 1, 32);
    }
    cles_position_finale();
    if (position_a_apprendre()) {
        const std::int16_t score = scores_analyse[coup_courant];
        choisir_fichier_parametres(SaveDialog1, "dal", filtre_lecons,
                                   [score](const char* chemin) { enregistrer_lecon(chemin, score); });
        return;
    }
    lire_repertoire(repertoire_depart);
    SetCurrentDir(repertoire_depart);
    SaveDialog1->setInitialDir(repertoire_depart);
}

void TForm1::Learn_noClick(TComponent*)
{
    Learn->setVisible(false);
}

void TForm1::Chargerdesleons1Click(TComponent*)
{
    choisir_fichier_parametres(OpenDialog1, "dal", filtre_lecons, charger_lecon);
}

bool analyse_de_session(TForm1* f)
{
    return mode_session != 0 && f->Ordinateurcontreordinateur1->Checked();
}

void preparer_analyse_session()
{
    if (mode_session == 0 || temps_periode >= periode_session)
        return;
    periode_avant_analyse = temps_periode;
    periode_relevee = true;
    temps_periode = periode_session;
}

void fin_analyse_session(TForm1* f)
{
    if (periode_relevee) {
        temps_periode = periode_avant_analyse;
        periode_relevee = false;
    }
    if (mode_session == 0)
        return;
    const bool apprendre = !partie_suivante_demandee;
    partie_suivante_demandee = false;
    if (apprendre)
        f->Apprendreposition1Click();
    // Ends the analysis as "Fin analyse" does, which starts the next game.
    f->fin_analyse();
}

void apres_fin_analyse(TForm1* f, bool analyse_en_cours)
{
    if (mode_session == 0) {
        f->Learn->setVisible(true);
        f->Learn->BringToFront();
        return;
    }
    f->Learn->setVisible(false);
    // The analysis's loop ends after its step and goes on from there.
    if (analyse_en_cours)
        partie_suivante_demandee = true;
    else
        partie_suivante(f);
}

void arreter_session(TForm1* f)
{
    if (mode_session != 0)
        f->Arrterlasession1Click();
}
