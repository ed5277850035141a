// The game loop: between two pumps of the window's messages it acts on the flags that the
// handlers set: the computer's move, thinking on the player's time, a stored board click.
//
// One loop runs at a time. A handler that calls boucle_de_jeu while the loop runs does not nest a
// second loop: it counts a new generation, stops any search (arret) and throws RelanceBoucle,
// which the handler's caller (Application::Call) swallows silently. Every pump site in the game
// compares the generation after pumping and gives up when it changed; the throw then unwinds the
// move display or the interrupted move up to the loop, which begins again at the top. So the stack
// stays the same height however often a handler restarts the loop, and an abandoned search or
// display never plays its move.
//
// When a pass has nothing to do (the player to move and nothing to think about) the pump waits
// for the next event instead of running passes back to back. An exception that escapes a pass
// shows the error box, as one escaping a handler does, and the loop goes on.
#include <cstring>
#include <exception>
#include <string>

#include "game/Unit1.h"
#include "platform/system/ticks.h"

namespace {

std::uint32_t generation = 0;
bool en_cours = false;
bool sortie_demandee = false;
// The background search has already run in this player turn.
std::uint8_t reflexion_adverse_faite = 0;

// Longest wait of an idle pass; the clock timer wakes it every second anyway.
constexpr int attente_max_ms = 1000;

// Setters that leave a control alone when it already shows the value: every pass sets them, and
// a needless repaint would wake the idle loop again at once.
void legende(TControl* c, const std::string& texte)
{
    if (c && c->Caption() != texte)
        c->setCaption(texte);
}

void montrer(TControl* c, bool visible)
{
    if (c && c->Visible() != visible)
        c->setVisible(visible);
}

void activer(TControl* c, bool actif)
{
    if (c && c->Enabled() != actif)
        c->setEnabled(actif);
}

void activer(TMenuItem* m, bool actif)
{
    if (m && m->Enabled() != actif)
        m->setEnabled(actif);
}

const char* legende_entrainement(TForm1* f)
{
    if (f->Franais1->Checked())
        return "Entraînement";
    if (f->Portugues1->Checked())
        return "Treino";
    if (f->Espanol1->Checked())
        return "Entrenamiento";
    if (f->Italiano1->Checked())
        return "Allenamento";
    return "Training";
}

bool humain_contre_humain(TForm1* f)
{
    return f->Humaincontrehumain1->Checked();
}

// Steps 1 to 6 of a pass: the turn flags, the mode caption, the resign controls and the enabled
// states that follow the game mode.
void preparer_passe(TForm1* f)
{
    if (ordinateur_doit_jouer == 1)
        tour_ordinateur = 1;
    if (tour_ordinateur != 0)
        for (TControl* c : {static_cast<TControl*>(f->Label29), static_cast<TControl*>(f->Label30),
                            static_cast<TControl*>(f->Label31)})
            montrer(c, false);
    if (f->Ordinateurcontreordinateur1->Checked())
        tour_ordinateur = 1;

    const bool match = mode_partie != 0;
    if (match)
        legende(f->Panel11, "Match");
    else if (!humain_contre_humain(f))
        legende(f->Panel11, legende_entrainement(f));
    montrer(f->Abandon, match);
    montrer(f->Abandon1, match);
    montrer(f->Abandon2, match);
    if (match)
        legende(f->Abandon1, "Abandonner"), legende(f->Abandon2, "Abandonner");

    const bool libre = mode_partie != 1;
    for (TMenuItem* m : {f->Fichier1, f->Joueurs1, f->Analyse2, f->Ouvertures1})
        activer(m, libre);
    activer(f->Edition1, true);
    if (libre)
        activer(f->Numroterlescase1, true);
    activer(f->Probleme, libre);
    for (TMenuItem* m : {f->Rflexionsurtempsadverse1, f->Horlogeszro1, f->Pause1})
        activer(m, libre);
    if (libre)
        activer(f->Niveau1, true);
    else if (coup_courant > 10)
        activer(f->Niveau1, false);
    for (TMenuItem* m : {f->Reprendrecoups1, f->Avancercoups1, f->Reveniraudbut1, f->Allerlafin1,
                         f->Arretrflexionparclicsouris1})
        activer(m, libre);
    activer(f->Proposernul, true);

    legende(f->Nbcoups3d, "Coups : " + std::to_string(coup_courant / 2 + 1));
}

bool tour_du_joueur(TForm1* f)
{
    return (tour_ordinateur == 0 || humain_contre_humain(f)) && ordinateur_doit_jouer == 0;
}

bool reflexion_adverse_due(TForm1* f)
{
    return f->Rflexionsurtempsadverse1->Checked() && reflexion_adverse_bloquee == 0 &&
           analyse_partie == 0 && reflexion_adverse_faite == 0 && partie_terminee == 0;
}

// Whether the turn dispatch of this pass will find nothing to do, so that the pump may wait.
bool passe_oisive(TForm1* f, bool derniere_passe_vaine)
{
    if (clic_en_attente == 1 || ordinateur_doit_jouer == 1)
        return false;
    if (mode_saisie != 0)
        return true;
    if (tour_du_joueur(f))
        return !reflexion_adverse_due(f);
    // The computer's turn: it waits only after a turn that could not play (for example a full
    // record in computer-against-computer play), so such a turn is tried once a second at most.
    return derniere_passe_vaine;
}

void verifier_generation(std::uint32_t g)
{
    if (generation != g)
        throw RelanceBoucle();
}

// Step 8 for the player's turn.
void tour_joueur(TForm1* f, std::uint32_t g)
{
    arret = 0;
    if (humain_contre_humain(f))
        std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    // A click taken by this pass's pump is handled first: its stop request came before the
    // search, which would otherwise think on without a limit until the next click.
    if (!reflexion_adverse_due(f) || clic_en_attente == 1)
        return;
    reflexion_continue = 1;
    if (!humain_contre_humain(f))
        std::memcpy(damier, damier_affiche, sizeof damier);
    damier_affiche[0] = hors_damier;
    damier[0] = hors_damier;
    // The result is not played: the search only fills the tables for the computer's next turn.
    coup_choisi = reflechir(trait);
    verifier_generation(g);
    if (navigation_demandee != 0) {
        // The record was navigated during the search: the shown position is the game's now,
        // whatever board the search left behind.
        std::memcpy(damier, damier_affiche, sizeof damier);
        navigation_demandee = 0;
    }
    reflexion_adverse_faite = 1;
}

// The shown position on the board again, with the move entry dropped: what an abandoned move or
// display left half-drawn goes.
void remettre_affichage(TForm1* f)
{
    piece_choisie = 0;
    nb_etapes_clic = 0;
    std::memset(marques_cases, 0, sizeof marques_cases);
    for (int s = 1; s <= 32; ++s)
        dessiner_case(f, static_cast<std::uint8_t>(s), damier_affiche[s]);
}

// One pass; returns when it is over or when the loop is to stop.
void passe(TForm1* f, std::uint32_t g, bool& passe_vaine)
{
    preparer_passe(f);

    if (passe_oisive(f, passe_vaine))
        Application->HandleMessage(attente_max_ms);
    else
        Application->ProcessMessages();
    verifier_generation(g);
    if (sortie_demandee)
        return;

    passe_vaine = false;
    if (mode_saisie == 0) {
        if (tour_du_joueur(f)) {
            tour_joueur(f, g);
        } else {
            std::uint8_t avant[33];
            std::memcpy(avant, damier_affiche, sizeof avant);
            const std::uint8_t coup_avant = coup_courant;
            std::memcpy(damier, damier_affiche, sizeof damier);
            reflexion_continue = 0;
            ordinateur_joue(f);
            verifier_generation(g);
            reflexion_adverse_faite = 0;
            passe_vaine = coup_courant == coup_avant &&
                          std::memcmp(avant, damier_affiche, sizeof avant) == 0;
        }
    }
    ordinateur_doit_jouer = 0;

    if (clic_en_attente == 1) {
        clic_en_attente = 0;
        clic1(f, clic_x, clic_y);
        verifier_generation(g);
    }
}

} // namespace

std::uint32_t generation_boucle()
{
    return generation;
}

bool boucle_en_cours()
{
    return en_cours;
}

void quitter_boucle_de_jeu()
{
    sortie_demandee = true;
    arret = 1;
}

void boucle_de_jeu(TForm1* form)
{
    // What every (re)start does: a click stored before it is dropped.
    reflexion_adverse_faite = 0;
    navigation_demandee = 0;
    clic_en_attente = 0;
    ++generation;
    if (en_cours) {
        arret = 1;   // the search below stops at its next check and is thrown away
        throw RelanceBoucle();
    }

    en_cours = true;
    sortie_demandee = false;
    struct Fin {
        ~Fin() { en_cours = false; }
    } fin;
    bool passe_vaine = false;
    while (!sortie_demandee) {
        try {
            passe(form, generation, passe_vaine);
        } catch (const RelanceBoucle&) {
            remettre_affichage(form);
            passe_vaine = false;
        } catch (const EAbort&) {
            passe_vaine = true;
        } catch (const std::exception& e) {
            // A failure inside a pass (a picture that cannot be read...) shows the error box and
            // the game goes on; the next pass waits for an event, so a failure that repeats
            // cannot run passes back to back.
            Application->ShowException(e);
            passe_vaine = true;
        }
    }
    sortie_demandee = false;
}

void entrer_boucle_de_jeu(TForm1* form)
{
    // A handler called outside the application's message loop (a test driving the window by
    // hand) leaves the window to its caller.
    if (Application->Running())
        boucle_de_jeu(form);
}

namespace {

using K = DesignKind;

// The end-of-game panel, shown over the flat board.
const DesignRow design_fin_de_partie[] = {
    {"fin_de_parties", K::Panel, "", 100, 190, 320, 136, "", {.visible = false}},
    {"qui_gagne", K::Label, "fin_de_parties", 12, 12, 296, 22, "", {.fontSize = 12, .fontStyle = fsBold}},
    {"Resultat_noir", K::Label, "fin_de_parties", 12, 44, 296, 18, ""},
    {"Resultat_blanc", K::Label, "fin_de_parties", 12, 64, 296, 18, ""},
    {"BitBtn13", K::BitBtn, "fin_de_parties", 107, 94, 106, 30, "OK", {.bitBtnKind = bkOK}},
};

} // namespace

void TForm1::relier_boucle()
{
    LoadDesign(design_fin_de_partie);
    bind("fin_de_parties", fin_de_parties);
    bind("qui_gagne", qui_gagne);
    bind("Resultat_noir", Resultat_noir);
    bind("Resultat_blanc", Resultat_blanc);
    bind("BitBtn13", BitBtn13);

    OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { clic(this, b, s, x, y); };
    Inverserlesjoueurs1->OnClick = [this] { inverser_joueurs(this); };
    for (TMenuItem* m : {Pause1, Arrtercettephase1})
        m->OnClick = [this] { pause(this); };
    Joue->OnClick = [this] { pause(this); };
    BitBtn13->OnClick = [this] { BitBtn13Click(this); };
}
