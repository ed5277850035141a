// Game analysis: the game replayed backwards from the shown half-move, every earlier position
// searched once, one report line per position in Form4's list and a short one in ListBox6. The
// searches pump the messages, so "Suivant", "Fin analyse" and the menu stay live meanwhile.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/analyse.h"
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/historique.h"
#include "engine/ordre.h"
#include "game/Unit1.h"
#include "game/Unit4.h"
#include "platform/system/paths.h"

// Indexed by half-move masked to 8 bits, so half-move 300 shares slot 44. The learning step reads
// the slot of the game's final position.
std::int16_t scores_analyse[256];
// Half-move the last analysis started from. The learning step refuses a position beyond it, which
// that analysis gave no score.
std::int32_t debut_analyse = 0;
// State of the menu's check mark before Analyser clears it; interrompre_analyse puts it back.
std::uint8_t reflexion_adverse_sauvee = 0;

namespace {

constexpr int marge_haut_rapport = 150;

// The order is that of the rows in formats() and of the heading arrays, which are indexed by the
// enumerator's value.
enum class LangueRapport { francais, portugais, espagnol, anglais };

// English is the fallback, also for a checked Spanish when the caller passes false because it has
// no Spanish text.
LangueRapport langue_rapport(const TForm1* f, bool avec_espagnol)
{
    if (f->Franais1->Checked())
        return LangueRapport::francais;
    if (f->Portugues1->Checked())
        return LangueRapport::portugais;
    if (avec_espagnol && f->Espanol1->Checked())
        return LangueRapport::espagnol;
    return LangueRapport::anglais;
}

struct FormatsLigne {
    const char* long_noir;
    const char* long_blanc;
    const char* court_noir;
    const char* court_blanc;
};

// Every string must keep the conversions in the order formater passes them: number, two squares,
// score, two squares, score. The compiler cannot check them, since the format is chosen at run
// time.
const FormatsLigne& formats(LangueRapport l)
{
    static const FormatsLigne table[] = {
        {"%2d Noir : joué : %s-%s; score : %2d; meilleur : %s-%s; score : %2d",
         "%2d Blanc: joué : %s-%s; score : %2d; meilleur : %s-%s; score : %2d",
         "%2d Noirs : %s-%s; score: %2d ; meilleur: %s-%s; score: %2d",
         "%2d Blancs: %s-%s; score: %2d ; meilleur: %s-%s; score: %2d"},
        {"%2d Pretas : jogou : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d",
         "%2d Brancas: jogou : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d",
         "%2d Pretas : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d",
         "%2d Brancas: %s-%s; valor : %2d; melhor : %s-%s; valor : %2d"},
        {"%2d Negras : jogou : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d",
         "%2d Blancas: jogou : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d",
         "%2d Negras : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d",
         "%2d Blancas: %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d"},
        {"%2d Black : played : %s-%s; score : %2d; best : %s-%s; score : %2d",
         "%2d White : played : %s-%s; score : %2d; best : %s-%s; score : %2d",
         "%2d Black : %s-%s; score : %2d ; best : %s-%s; score : %2d",
         "%2d White : %s-%s; score : %2d ; best : %s-%s; score : %2d"},
    };
    return table[static_cast<int>(l)];
}

std::string formater(const char* format, int numero, const FichePosition& joue, int score_joue,
                     const Coup& meilleur, int score_meilleur)
{
    char ligne[256];
    std::snprintf(ligne, sizeof ligne, format, numero, noms_cases[joue.depart], noms_cases[joue.arrivee],
                  score_joue, noms_cases[meilleur.depart], noms_cases[meilleur.arrivee], score_meilleur);
    return ligne;
}

// Starting is enabled exactly when pausing and ending are not, so the menu offers no second
// analysis during a run.
void menus_analyse(TForm1* f, bool en_cours)
{
    f->Dbuteruneanalyse1->setEnabled(!en_cours);
    f->Arrtercettephase1->setEnabled(en_cours);
    f->Terminerlanalyse1->setEnabled(en_cours);
}

// The analysis window is open (running or finished, not yet ended).
bool analyse_ouverte = false;
// The record was replaced under the running loop (a new game): the step in progress ends without
// a line and leaves the new game's board and record alone.
bool analyse_abandonnee = false;

// The search puts back the position it started from: after a new game the board is the one shown.
void reprendre_plateau_affiche()
{
    std::memcpy(damier, damier_affiche, sizeof damier);
    compter_pieces();
}

// The report's lines that the file and the printout hold: one per analysed position.
int nb_lignes_rapport()
{
    // Each finished step lowers coup_courant by one, so a run from half-move 40 down to 0 gives
    // 40. The minimum keeps callers, who index from 0, inside the list.
    return std::min(debut_analyse - coup_courant, Form4->ListBox1->Items().Count());
}

// The side to move in position h of the record.
std::uint8_t camp_position(int h)
{
    // The last position has no following half-move to ask, so parity decides: 0 after 40
    // half-moves, 1 after 41.
    return h < dernier_coup ? camp_du_coup_suivant(h) : static_cast<std::uint8_t>(h % 2);
}

} // namespace

void TForm1::entete_rapport_analyse()
{
    static const char* const premiere[] = {
        "(ne pas prendre en compte le dernier coup et les premiers). Attendre quelques secondes - Analyse en cours",
        "(nao considerar a primeira nem a ultima linha). Espere alguns segundos- Analisando",
        nullptr,
        "(don't consider the last and the first moves). Wait a few second - Analysing"};
    static const char* const legende[] = {
        "+100 gagne un pion ; -100 perd un pion ; * en début de ligne indique qu'il y avait un bien meilleur coup",
        "+100 ganha uma peça ; -100 perde uma peça ; * no começo significa que existia um lance melhor",
        nullptr,
        "+100 wins a man ; -100 loses a man ; * at the begining means that there was a very better move"};
    // Spanish is excluded because its entries in both arrays are nullptr.
    const int l = static_cast<int>(langue_rapport(this, false));
    if (!Form4)
        return;
    Form4->ListBox1->Items().Add(premiere[l]);
    // The legend goes above the waiting text, and later report lines are inserted above both, so
    // the heading sinks to the bottom of the list.
    Form4->ListBox1->Items().Insert(0, legende[l]);
}

// Writes the line for the half-move played from the current position. It must run before Analyser
// steps coup_courant back, and it takes the best score from score_precedent, so that must still
// belong to this position.
void TForm1::ligne_rapport_analyse(std::int32_t s, std::uint8_t r)
{
    const int h = coup_courant;
    // The last position of the record has no played move to compare, so it gets no line.
    if (h >= dernier_coup || h + 1 >= taille_historique)
        return;
    const FichePosition& joue = historique_partie[h + 1];
    const Coup meilleur = coup_choisi_analyse(r, joue);
    const FormatsLigne& fmt = formats(langue_rapport(this, true));
    const bool noir = camp_position(h) == 1;   // the side that played half-move h + 1
    // Two half-moves share a number: h = 0 and h = 1 both give 1, h = 2 gives 2.
    const int numero = h / 2 + 1;
    const int best = score_precedent;
    // The score after the played move is seen from the opponent's side; negating it makes it
    // comparable with best.
    const int joue_score = -s;
    // With best 240 and played -20 the gap is 260 and the sum 220, so the line is starred and
    // prints 120 and -10. The sum test leaves out two extreme scores of the same sign, such as
    // 31000 and 30500, where the gap changes little.
    const bool marque = std::abs(best - joue_score) > 100 && std::abs(best + joue_score) < 60000;

    std::string long_ = formater(noir ? fmt.long_noir : fmt.long_blanc, numero, joue, joue_score / 2, meilleur, best / 2);
    std::string court = formater(noir ? fmt.court_noir : fmt.court_blanc, numero, joue, joue_score / 2, meilleur, best / 2);
    if (marque) {
        char suite[64];
        std::snprintf(suite, sizeof suite, " ->( %s-%s %s-%s ....)", noms_cases[variante[1][2].depart],
                      noms_cases[variante[1][2].arrivee], noms_cases[variante[1][3].depart],
                      noms_cases[variante[1][3].arrivee]);
        long_ = "*" + long_ + suite;
        court = "*" + court;
    }
    // The replay runs backwards, so inserting at the top leaves the lines in playing order from
    // top to bottom.
    if (Form4)
        Form4->ListBox1->Items().Insert(0, long_);
    ListBox6->Items().Insert(0, court);
}

// Runs the whole analysis inside this call. Menu handlers can run during its searches, so the
// state they change, analyse_partie and analyse_abandonnee, is tested again after each search.
void TForm1::Analyser(TComponent*)
{
    if (coup_courant == 0 || analyse_partie != 0)
        return;
    if (Form4)
        Form4->Show();
    arret = 1;
    preparer_analyse_session();
    mode_partie = 0;
    reflexion_continue = 0;
    // Saved before the next line clears the check mark, otherwise the player's setting would be
    // lost.
    reflexion_adverse_sauvee = Rflexionsurtempsadverse1->Checked() ? 1 : 0;
    Rflexionsurtempsadverse1->setChecked(false);
    menus_analyse(this, true);
    analyse_ouverte = true;
    analyse_abandonnee = false;
    ListBox6->Clear();
    if (Form4)
        Form4->ListBox1->Clear();

    compter_pieces();
    // A side without pieces leaves nothing to search, so the analysis starts one half-move
    // earlier. This comes before h0 is read, so debut_analyse and the loop count from the earlier
    // position.
    if (un_camp_sans_piece()) {
        trait = static_cast<std::uint8_t>(1 - trait);
        placer_pions(this);
        compter_pions(this);
        --coup_courant;
        restaurer_position();
    }

    // A new game that restarts the game loop unwinds through here: the analysis ends with it.
    struct Garde {
        TForm1* f;
        // Runs on every way out, exceptions included. After a normal end analyse_partie is already
        // 0, and after an abandonment the interruption has been done, so only the flag is reset.
        ~Garde()
        {
            if (analyse_partie != 0 && !analyse_abandonnee)
                f->interrompre_analyse();
            analyse_abandonnee = false;
        }
    } garde{this};

    analyse_partie = 1;
    const int h0 = coup_courant;
    debut_analyse = h0;
    entete_rapport_analyse();
    coup_final_analyse = h0;
    // Each line depends on the game alone, so dama think --analyse finds the same one.
    oublier_recherches();
    Horlogeszro1Click(this);
    reflechir(trait);
    if (analyse_abandonnee)
        return reprendre_plateau_affiche();

    // Counts down to 0 inclusive, at most h0 + 1 steps. "Fin analyse" clears analyse_partie, which
    // stops the loop once the current step is complete.
    for (int n = h0; n >= 0 && analyse_partie == 1; --n) {
        const int h = coup_courant;
        Horlogeszro1Click(this);
        // The first step keeps the side to move it was started with; earlier positions take theirs
        // from the record.
        if (n != h0)
            trait = camp_du_coup_suivant(h);
        compter_pions(this);
        case_arrivee = 0;
        const EtapeAnalyse etape = chercher_etape_analyse(n == h0);
        // Must come before the report line and the step back, which would otherwise act on the new
        // game's record.
        if (analyse_abandonnee)
            return reprendre_plateau_affiche();
        ligne_rapport_analyse(etape.score_suivant, etape.resultat);
        scores_analyse[h & 0xFF] = score_precedent;
        if (coup_courant > 0)
            --coup_courant;
        restaurer_position();
        placer_pions(this);
        // Keeps the shown board equal to the position the next search starts from, since an
        // abandoned run restores damier from this copy.
        std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    }
    analyse_terminee();
}

void TForm1::analyse_terminee()
{
    // Cleared before fin_analyse_session, whose call to fin_analyse must see a finished analysis:
    // only then does a session start its next game at once instead of waiting for the loop.
    analyse_partie = 0;
    // Only squares 1 to 32 are copied; element 0 stays as it is.
    std::memcpy(damier + 1, historique_partie[coup_courant].damier + 1, 32);
    placer_pions(this);
    fin_analyse_session(this);
}

// Undoes what Analyser set up, for a normal end, an abandonment or an unwinding. A running loop is
// not left here: it sees analyse_partie at 0 after its search returns.
void TForm1::interrompre_analyse()
{
    analyse_partie = 0;
    analyse_ouverte = false;
    Rflexionsurtempsadverse1->setChecked(reflexion_adverse_sauvee != 0);
    menus_analyse(this, false);
    arret = 1;
    if (Form4)
        Form4->Hide();
}

void TForm1::abandonner_analyse()
{
    if (!analyse_ouverte)
        return;
    // Tested before interrompre_analyse zeroes analyse_partie. Without a running loop there is no
    // step to abandon.
    if (analyse_partie != 0)
        analyse_abandonnee = true;
    interrompre_analyse();
}

void TForm1::fin_analyse(TComponent*)
{
    // Read first, because interrompre_analyse clears the value that both the shown position and
    // the session's next step depend on.
    const bool en_cours = analyse_partie != 0;
    interrompre_analyse();
    // A step in progress completes and moves back one half-move before the loop stops.
    const int montre = en_cours && coup_courant > 0 ? coup_courant - 1 : coup_courant;
    trait = camp_position(montre);
    couleur_ordinateur = trait;
    apres_fin_analyse(this, en_cours);
}

void TForm1::Button4Click(TComponent* Sender)
{
    fin_analyse(Sender);
}

void TForm1::Button3Click(TComponent*)
{
    if (!Form4)
        return;
    SaveDialog1->setDefaultExt("txt");
    SaveDialog1->setFileName("*.txt");
    if (!SaveDialog1->Execute())
        return;
    if (!WriteFileReplacing(SaveDialog1->FileName(), texte_rapport_analyse()))
        message_erreur("Impossible d'ouvrir ce fichier");
}

// Form4 must exist; Button3Click checks it before calling.
std::string TForm1::texte_rapport_analyse() const
{
    std::string texte;
    const TStrings& lignes = Form4->ListBox1->Items();
    for (int i = 0; i < nb_lignes_rapport(); ++i)
        texte += lignes[i] + "\r\n";
    return texte;
}

// The players on the first line, then the report's lines; a page takes the lines that fit whole.
void TForm1::Button3aClick(TComponent*)
{
    if (!Form4 || !PrintDialog1->Execute())
        return;
    TPrinter* imprimante = Printer();
    imprimante->setTitle("Tavelin");
    imprimante->BeginDoc();
    try {
        TCanvas& c = imprimante->Canvas();
        c.Font().setPixelsPerInch(400);
        // At least 1, because the page capacity is divided by it.
        const int t = std::max(1, c.TextHeight("String Grid Printout"));
        c.TextOut(5, 5, lire_nom(nom_blancs) + "-" + lire_nom(nom_noirs));
        const int y0 = t + marge_haut_rapport;
        const int par_page = std::max(1, (imprimante->PageHeight() - y0) / t);
        const TStrings& lignes = Form4->ListBox1->Items();
        for (int i = 0; i < nb_lignes_rapport(); ++i) {
            if (i != 0 && i % par_page == 0)
                imprimante->NewPage();
            c.TextOut(1, y0 + t * (i % par_page), lignes[i]);
        }
    } catch (...) {
        // Drops the unfinished print job before the error goes on to the caller.
        imprimante->Abort();
        throw;
    }
    imprimante->EndDoc();
}

void TForm1::Best1Click(TComponent*)
{
    // The relative name puts the file in whichever folder is current.
    ListBox2->Items().SaveToFile("Bestmove.txt");
}

// The handlers capture this form, so it must outlive the items they are attached to. The last call
// sets the menu to its idle state.
void TForm1::relier_analyse()
{
    Dbuteruneanalyse1->OnClick = [this] { Analyser(this); };
    Arrtercettephase1->OnClick = [this] { pause(this); };
    Terminerlanalyse1->OnClick = [this] { Button4Click(this); };
    Button9->OnClick = [this] { Best1Click(this); };
    menus_analyse(this, false);
}
