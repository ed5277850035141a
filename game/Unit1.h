// The main window TForm1 and the game management's shared state. The window's controls come from
// its design table (Unit1_design.cpp); its methods are spread over Unit1_*.cpp by topic:
// start-up and shutdown, option menus, the 2D board, clocks, levels, position set-up.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/historique.h"
#include "engine/reflechir.h"
#include "game/Unit1_controles.h"
#include "platform/forms/forms.h"
#include "platform/system/paths.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    // Frees the pictures of both boards.
    ~TForm1() override;

#define TAVELIN_DECLARER_CONTROLE(type, nom) type* nom = nullptr;
    TAVELIN_FORM1_CONTROLES(TAVELIN_DECLARER_CONTROLE)
#undef TAVELIN_DECLARER_CONTROLE

    // Pictures of the flat board, loaded from "Images1i" at start-up, in this order: white man,
    // black man, white king, black king, empty dark square, light square.
    enum { image_pion_blanc, image_pion_noir, image_dame_blanche, image_dame_noire, image_case_vide,
           image_case_claire, nb_images_2d };
    TBitmap* images_2d[nb_images_2d] = {};
    // Square pictures of the drawn board, [content 0..4][square 1..32]; filled by the 3D loaders.
    TBitmap* images_3d[5][33] = {};
    // The empty drawn board of the current style.
    TBitmap* fond_3d = nullptr;
    // The window owns these pictures; a loader that replaces one deletes the old.

    // Start-up and shutdown (Unit1_demarrage.cpp).
    // Turns the intro screen into the playing window. Returns false, with the intro screen left
    // as it was and a box naming the missing file, when a data file the game needs is missing.
    [[nodiscard]] bool Introduction(TComponent* Sender = nullptr);
    void quitter(TComponent* Sender = nullptr);
    void exiter(TCloseAction& action);

    // Option menus (Unit1_options.cpp).
    void Ordinateur(TComponent* Sender = nullptr);
    void Ordinateurcontreordinateur1Click(TComponent* Sender = nullptr);
    void Rflexionsurtempsadverse1Click(TComponent* Sender = nullptr);
    void Arretrflexionparclicsouris1Click(TComponent* Sender = nullptr);
    void Indicationdesmouvements1Click(TComponent* Sender = nullptr);
    void Dcomposerlesprises1Click(TComponent* Sender = nullptr);
    void Bipchaquecoup2Click(TComponent* Sender = nullptr);
    void Commentaires1Click(TComponent* Sender = nullptr);
    void Bibliothquesactives1Click(TComponent* Sender = nullptr);
    void Alphabeticalnumber1Click(TComponent* Sender = nullptr);
    void N0Mo1Click(TComponent* Sender = nullptr);
    void N07Mo1Click(TComponent* Sender = nullptr);
    void N15Mo1Click(TComponent* Sender = nullptr);
    void N3Mo1Click(TComponent* Sender = nullptr);
    void N5Mo1Click(TComponent* Sender = nullptr);
    void N10Mo1Click(TComponent* Sender = nullptr);
    void N15Mo2Click(TComponent* Sender = nullptr);
    void N30Mo1Click(TComponent* Sender = nullptr);
    void Apropos1Click(TComponent* Sender = nullptr);
    void Guide1Click(TComponent* Sender = nullptr);
    void BitBtn6Click(TComponent* Sender = nullptr);

    // The 2D board (Unit1_damier2d.cpp).
    void placer_pions(TComponent* Sender = nullptr);
    void numerotation(TComponent* Sender = nullptr);
    void Inverser(TComponent* Sender = nullptr);
    void Damier2D1Click(TComponent* Sender = nullptr);
    void SpeedButton6Click(TComponent* Sender = nullptr);

    // Clocks (Unit1_horloges.cpp).
    void ajouter_temps(TComponent* Sender = nullptr);
    void Pause2Click(TComponent* Sender = nullptr);
    void Horlogeszro1Click(TComponent* Sender = nullptr);

    // Levels and time controls (Unit1_niveaux.cpp).
    void Dbutant1Click(TComponent* Sender = nullptr);
    void Niveau01Click(TComponent* Sender = nullptr);
    void Niveau02Click(TComponent* Sender = nullptr);
    void Niveau03Click(TComponent* Sender = nullptr);
    void Niveau04Click(TComponent* Sender = nullptr);
    void Niveau05Click(TComponent* Sender = nullptr);
    void Niveau06Click(TComponent* Sender = nullptr);
    void Niveau07Click(TComponent* Sender = nullptr);
    void Niveau081Click(TComponent* Sender = nullptr);
    void niveau1(TComponent* Sender = nullptr);
    void niveau2(TComponent* Sender = nullptr);
    void niveau3(TComponent* Sender = nullptr);
    void niveau4(TComponent* Sender = nullptr);
    void niveau5(TComponent* Sender = nullptr);
    void niveau6(TComponent* Sender = nullptr);
    void niveau7(TComponent* Sender = nullptr);
    void N8Autre1Click(TComponent* Sender = nullptr);
    void BitBtn24Click(TComponent* Sender = nullptr);
    void BitBtn25Click(TComponent* Sender = nullptr);

    // Position set-up (Unit1_saisie.cpp).
    void remplir(TComponent* Sender = nullptr);
    void vider(TComponent* Sender = nullptr);
    // Set-up mode on or off; the two edits show each side's static evaluation.
    void Entrerpositionclick(TComponent* Sender = nullptr);
    void OngletChange(TComponent* Sender = nullptr);
    void OngletChanging(TComponent* Sender, bool& AllowChange);
    void Installeruneposition1Click(TComponent* Sender = nullptr);
    // The three state panels: board direction, computer's colour, who moves next.
    void Change_dir(TComponent* Sender = nullptr);
    void Change_couleur(TComponent* Sender = nullptr);
    void Couleur_joue(TComponent* Sender = nullptr);
    // The piece buttons: white man, white king, black man, black king, empty square.
    void SpeedButton10Click(TComponent* Sender = nullptr);
    void SpeedButton11Click(TComponent* Sender = nullptr);
    void SpeedButton12Click(TComponent* Sender = nullptr);
    void SpeedButton13Click(TComponent* Sender = nullptr);
    void SpeedButton14Click(TComponent* Sender = nullptr);

    // Draw offers and resignation (Unit1_nul.cpp).
    void BitBtn14Click(TComponent* Sender = nullptr);
    void Annul_nulClick(TComponent* Sender = nullptr);
    void ProposernulClick(TComponent* Sender = nullptr);
    void AbandonClick(TComponent* Sender = nullptr);

    // Game files and the automatic save (Unit1_partie.cpp).
    void save(TComponent* Sender = nullptr);
    void ouvre(TComponent* Sender = nullptr);
    // Brings back the game of "last32.dam" with its level, time control and table size; the
    // interface language stays the one in force.
    void reprendre_derniere_partie(TComponent* Sender = nullptr);
    // Lessons and problems (Unit1_lecons.cpp): the lesson dialog, "Suivant ->", "Revoir coup".
    void Problmes1Click(TComponent* Sender = nullptr);
    void Button1Click(TComponent* Sender = nullptr);
    void Panel14Click(TComponent* Sender = nullptr);
    // Record navigation (Unit1_navigation.cpp).
    void reprise(TComponent* Sender = nullptr);
    void avancer(TComponent* Sender = nullptr);
    void revenir_debut(TComponent* Sender = nullptr);
    void Aller_fin(TComponent* Sender = nullptr);
    void revenir_n(TComponent* Sender = nullptr);
    // The names panel (Unit1_noms.cpp).
    void Changerlesnoms1Click(TComponent* Sender = nullptr);
    void OKjoueurClick(TComponent* Sender = nullptr);
    void Cancel_joueursClick(TComponent* Sender = nullptr);
    // Interface languages (languages/Unit1_langues.cpp). The menu handlers check their own item,
    // apply their caption table and set langue; the switches (run by the language items and the
    // intro's buttons) also set the window title, the board names and the intro texts first.
    void Franais1Click(TComponent* Sender = nullptr);
    void English1Click(TComponent* Sender = nullptr);
    void Nederlands1Click(TComponent* Sender = nullptr);
    void Portugues1Click(TComponent* Sender = nullptr);
    void Espanol1Click(TComponent* Sender = nullptr);
    void Italiano1Click(TComponent* Sender = nullptr);
    void Button5Click(TComponent* Sender = nullptr);    // French
    void Button6Click(TComponent* Sender = nullptr);    // English
    void Button7Click(TComponent* Sender = nullptr);    // Dutch
    void Button2Click(TComponent* Sender = nullptr);    // Portuguese
    void Button8Click(TComponent* Sender = nullptr);    // Spanish
    void Button1AClick(TComponent* Sender = nullptr);   // Italian
    // At every activation: the language of the automatic save at the first one (while the intro
    // is up), then the current language applied again.
    void FormActivate(TComponent* Sender = nullptr);
    // "Règles": the rules in the checked language (languages/Unit1_aide.cpp).
    void Rgles1Click(TComponent* Sender = nullptr);

    // Playing: the board click, the computer's move handlers and the end-of-game panel
    // (Unit1_clic.cpp, Unit1_ordinateur.cpp, Unit1_fin.cpp).
    // Mouse-down on the window: stores the click for the game loop and stops a running search.
    void clic(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Makes a running search stop and play its best move so far.
    void pause(TComponent* Sender = nullptr);
    // Game analysis (Unit1_analyse.cpp): the game searched backwards from the shown half-move,
    // one report line per position in Form4 and ListBox6; ended by "Fin analyse".
    void Analyser(TComponent* Sender = nullptr);
    // The loop has reached the initial position: the board shows it, the report stays.
    void analyse_terminee();
    void fin_analyse(TComponent* Sender = nullptr);
    // Puts back the menus and the pondering mark, stops the search and hides Form4.
    void interrompre_analyse();
    // A new game or position replaces the record: an open analysis ends without a word.
    void abandonner_analyse();
    void Button4Click(TComponent* Sender = nullptr);
    void entete_rapport_analyse();
    void ligne_rapport_analyse(std::int32_t score_joue, std::uint8_t choisi);
    // The report's lines for the analysed half-moves, to a text file or the printer.
    void Button3Click(TComponent* Sender = nullptr);
    void Button3aClick(TComponent* Sender = nullptr);
    std::string texte_rapport_analyse() const;
    // The search output of the "Calcul" tab to "Bestmove.txt" in the current folder.
    void Best1Click(TComponent* Sender = nullptr);
    // The computer takes the other colour and moves now; a match goes on unrated.
    void inverser_joueurs(TComponent* Sender = nullptr);
    void inverser_joueurs1(TComponent* Sender = nullptr);
    // OK of the end-of-game panel.
    void BitBtn13Click(TComponent* Sender = nullptr);
    // The end-of-game panel, built with the window by relier_boucle.
    TPanel* fin_de_parties = nullptr;
    TLabel* qui_gagne = nullptr;
    TLabel* Resultat_noir = nullptr;
    TLabel* Resultat_blanc = nullptr;
    TBitBtn* BitBtn13 = nullptr;

    // Opening book and the opening-list editors (Unit1_bibliotheque.cpp).
    // Writes the current game, as an opening line, into the edit field of both editors.
    void Nouvelle_ouv(TComponent* Sender = nullptr);
    // Open the white or the black editor with the current game ready to add.
    void Ouverturespourlesblancs1Click(TComponent* Sender = nullptr);
    void Ouverturespourlesnoirs1Click(TComponent* Sender = nullptr);
    // Makes a library of "Parametres" the active one: both lists and both active files.
    void Changerbibliothqueouvertures1Click(TComponent* Sender = nullptr);
    // The editors' closing steps: hide both, the program folder current; cancel redraws first.
    void BitBtn1Click(TComponent* Sender = nullptr);
    void BitBtn2Click(TComponent* Sender = nullptr);

    // The drawn boards (boards3d/styles3d.cpp, boards3d/clic3d.cpp): the style entries of
    // "Affichage" and the intro's picture buttons, blind play, presses on Image5, the export.
    void choisir_style_3d(int numero);
    // Start-up, style numero (Classique when its entry is greyed), the automatic save, the game.
    void demarrer_sur_style_3d(int numero);
    void Damier3D1Click(TComponent* Sender = nullptr);
    void Damier3D2Click(TComponent* Sender = nullptr);
    void Damier3D3Click(TComponent* Sender = nullptr);
    void Damier3D4Click(TComponent* Sender = nullptr);
    void Damier3D5Click(TComponent* Sender = nullptr);
    void Damier3D6Click(TComponent* Sender = nullptr);
    void Damier3D7Click(TComponent* Sender = nullptr);
    void Damier3D8Click(TComponent* Sender = nullptr);
    void Fond1Click(TComponent* Sender = nullptr);
    void SpeedButton7Click(TComponent* Sender = nullptr);
    void SpeedButton8Click(TComponent* Sender = nullptr);
    void SpeedButton9Click(TComponent* Sender = nullptr);
    void SpeedButton15Click(TComponent* Sender = nullptr);
    void SpeedButton16Click(TComponent* Sender = nullptr);
    void SpeedButton17Click(TComponent* Sender = nullptr);
    void SpeedButton18Click(TComponent* Sender = nullptr);
    void SpeedButton19Click(TComponent* Sender = nullptr);
    void Jeuenaveugle1Click(TComponent* Sender = nullptr);
    // Mouse-down on Image5: stores the press as the flat board's click on the same square.
    void DamierImage1Click(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Editerlimagefichierbmp1Click(TComponent* Sender = nullptr);

    // Players and ratings, and the new-game dialog (Unit1_joueurs.cpp, Unit1_nouvelle.cpp).
    void Match21Click(TComponent* Sender = nullptr);
    void BitBtn7Click(TComponent* Sender = nullptr);
    void OClick(TComponent* Sender = nullptr);
    void Effacerunjoueur1Click(TComponent* Sender = nullptr);
    void ListBox7Click(TComponent* Sender = nullptr);
    void BitBtn20Click(TComponent* Sender = nullptr);
    void BitBtn12Click(TComponent* Sender = nullptr);
    void RamenerTavClick(TComponent* Sender = nullptr);
    void Nouveau2Click(TComponent* Sender = nullptr);
    void BitBtn15Click(TComponent* Sender = nullptr);
    void BitBtn16Click(TComponent* Sender = nullptr);
    void BitBtn17Click(TComponent* Sender = nullptr);
    void ListBox8Click(TComponent* Sender = nullptr);
    void ListBox9Click(TComponent* Sender = nullptr);
    void ListBox10Click(TComponent* Sender = nullptr);
    void ListBox11Click(TComponent* Sender = nullptr);
    void Annule_nouveauClick(TComponent* Sender = nullptr);
    void BitBtn18Click(TComponent* Sender = nullptr);
    void BitBtn19Click(TComponent* Sender = nullptr);

    // Printing a game and the game as text (Unit1_impression.cpp, Unit1_texte.cpp).
    void Imprimer1Click(TComponent* Sender = nullptr);
    void Crerunfichiertexte1Click(TComponent* Sender = nullptr);
    void Ouvrirunfichiertexte1Click(TComponent* Sender = nullptr);
    void ListBox16Click(TComponent* Sender = nullptr);   // OK of the list of games
    void ListeCancelClick(TComponent* Sender = nullptr);

    // Evaluation parameters: the window Form5 and the parameter files (Unit1_parametres.cpp).
    void Changer1Click(TComponent* Sender = nullptr);
    void Sauverlesparamtres1Click(TComponent* Sender = nullptr);
    void Chargerdesparamtres1Click(TComponent* Sender = nullptr);
    void parametreOKClick(TComponent* Sender = nullptr);
    void parametrecancelClick(TComponent* Sender = nullptr);

    // Training sessions and position learning (Unit1_apprentissage.cpp): the menu "Apprentissage"
    // and the panel "Apprendre ?" (Yes learns the final position of the game, No only hides it).
    void Lancerunesession1Click(TComponent* Sender = nullptr);
    void Arrterlasession1Click(TComponent* Sender = nullptr);
    void Chargerdesleons1Click(TComponent* Sender = nullptr);
    void Apprendreposition1Click(TComponent* Sender = nullptr);
    void Learn_noClick(TComponent* Sender = nullptr);

private:
    void relier_boards3d();
    void relier_joueurs();
    void relier_nouvelle_partie();
    void relier_impression();
    void relier_analyse();
    void relier_texte();
    void relier_demarrage();
    void relier_options();
    void relier_damier2d();
    void relier_horloges();
    void relier_niveaux();
    void relier_saisie();
    void relier_nul();
    void relier_partie();       // files, navigation and names
    void relier_navigation();
    void relier_noms();
    void relier_lecons();
    void relier_boucle();
    void relier_bibliotheque();
    void relier_parametres();
    void relier_apprentissage();
    // Interface languages.
    void relier_langues();
    void basculer_langue(int langue, TComponent* Sender);
    bool sauvegarde_lue_ = false;   // the automatic save's language has been taken
};

// The seven windows, created in this order by the program's entry.
extern TForm1* Form1;

// ---- the opening-list editors (Unit1_bibliotheque.cpp) ------------------------------------------
// Shows the main window with its clocks, lists, menus, stop button and tabs again.
void reafficher_fenetre_principale(TForm1* form);

// ---- the window's design and the program's start (Unit1_design.cpp, Unit1_demarrage.cpp) -----
// Rows of the main window's design table.
std::span<const DesignRow> design_form1();
// Puts the pictures built into the program on the navigation buttons, the about panel and the
// intro's seal.
void poser_images_integrees(TForm1* form);
// Installs the engine's host that shows its errors, pumps the window's messages and writes its
// clock and progress lines into the main window, and gives the engine the layer's time.
void installer_hote_fenetre();
// Ends the process at once with this exit code (the game's way out from inside a handler).
[[noreturn]] void terminer_programme(int code);

// Program folder as the game keeps it: a POSIX path without a trailing '/' ("/" at the root).
extern char repertoire_depart[260];
// Scratch buffer for a sub-folder of the program folder.
extern char chemin_travail[250];
// Writes the current folder into tampon (at least 260 bytes) and returns it; a folder too long
// for the buffer is cut at a character boundary.
char* lire_repertoire(char* tampon);

// Top-left pixel of each square's picture on the drawn board, the same for every style;
// element 0 holds nothing.
extern std::int32_t x_cases_3d[33];
extern std::int32_t y_cases_3d[33];
// Drawn style whose square pictures are loaded: 0 after start-up, then 1..8.
extern std::uint8_t style_damier;
// Interface language: 0 French, 1 English, 2 Dutch, 3 Portuguese, 4 Spanish, 5 Italian.
extern std::uint8_t langue;
// Lesson replay state (lessons and problems); start-up clears it.
extern std::uint8_t revoir_lecon;
// The folder of the lesson chosen in the lesson dialog, and the walk over its "*.dam" entries.
extern std::string dossier_lecons;
extern TSearchRec recherche_lecon;

// Data files that start-up cannot do without, relative to the program folder (the learning table
// and the default parameters are not among them: their loaders report a missing file).
extern const char* const fichiers_demarrage[];
extern const int nb_fichiers_demarrage;
// The first of them that cannot be opened for reading (nullptr when all are there).
const char* fichier_demarrage_manquant();

// ---- files of the "Parametres" folder (Unit1_parametres.cpp) ------------------------------------
// Runs a file dialog started in "Parametres" for files of this extension and hands the chosen path
// to transfert. Whatever happens, the program folder is current again afterwards and the dialog
// starts there.
void choisir_fichier_parametres(TOpenDialog* dialogue, const char* extension, const char* filtre,
                                const std::function<void(const char*)>& transfert);

// ---- training sessions (Unit1_apprentissage.cpp) -------------------------------------------------
// 1 while a training session runs: the computer plays itself, each game ends in its analysis, the
// final position is learnt and the next game starts.
extern std::uint8_t mode_session;
// The end of a game: whether it goes on with the session's analysis (the computer against itself
// in a session) instead of showing its panel.
bool analyse_de_session(TForm1* form);
// The analysis's start: a session's analysis takes at least the session's time per period.
void preparer_analyse_session();
// The analysis has stopped with its loop: in a session, the period goes back, the final position
// is learnt (unless "Fin analyse" cut the analysis short) and the next game starts; this restarts
// the game loop and does not return. Outside a session it does nothing.
void fin_analyse_session(TForm1* form);
// "Fin analyse": outside a session it asks "Apprendre ?"; in a session the next game follows.
void apres_fin_analyse(TForm1* form, bool analyse_en_cours);
// A new game ends a running session.
void arreter_session(TForm1* form);

// ---- game-loop flags ----------------------------------------------------------------------------
extern std::uint8_t tour_ordinateur;          // the computer is to move or is moving
extern std::uint8_t ordinateur_doit_jouer;    // one-pass request: the computer moves next pass
extern std::int32_t clic_en_attente;          // 1 while a board click waits for the loop
extern std::int32_t clic_x, clic_y;           // the waiting click, in board click coordinates
extern std::uint8_t mode_partie;              // 0 training, 1 rated match running, 5 match over
extern std::uint8_t adversaire_ordinateur;    // the computer answers the player's moves
extern std::uint8_t couleur_ordinateur;       // colour the computer plays: 0 white, 1 black
extern std::int32_t resultat_partie;          // 0 black won, 1 drawn, 2 white won, 3 none yet
extern std::uint8_t reflexion_adverse_bloquee;
// Game analysis: each analysed position's score, the half-move it started from, and the
// pondering check mark it put aside.
extern std::int16_t scores_analyse[256];
extern std::int32_t debut_analyse;
extern std::uint8_t reflexion_adverse_sauvee;
// The game has ended and no turn has begun since: the clocks stand and the engine does not think
// on the player's time. The next turn's start (a move, a new game or position) clears it.
extern std::uint8_t partie_terminee;
// Roster lines and ratings of a rated match's two players.
extern std::int32_t joueur_blancs, joueur_noirs;
extern std::int32_t points_blancs, points_noirs;

// ---- players and ratings (Unit1_joueurs.cpp, Unit1_nouvelle.cpp) ---------------------------------
// The roster: names in "joueurs.dat", ratings in "points.dat", line i of one with line i of the
// other; line 0 is the computer, named nom_ordinateur.
extern const char* const fichier_joueurs;
extern const char* const fichier_points;
constexpr const char* nom_ordinateur = "Tavelin";
constexpr std::int32_t points_ordinateur_depart = 2050;
// A rating line's value: leading blanks, an optional sign, then the digits up to the first other
// character; 0 when the line does not begin with a number; kept inside 32 bits.
std::int32_t lire_points(const std::string& ligne);
// Reads both files into the lists, in step: an empty names file still has the computer's line,
// a name without a rating line gets a starting rating, a rating line without a name is dropped.
// Throws the file error of the file that cannot be read; the lists are then left as they were.
void lire_roster(TStrings& noms, TStrings& points);
// Writes both files as one change; false, with both files as they were, when it fails.
bool ecrire_roster(const TStrings& noms, const TStrings& points);
// Whether the new-game dialog's lists hold the roster, read whole at its last opening.
extern bool roster_charge;

// ---- the 2D board (Unit1_damier2d.cpp) ---------------------------------------------------------
// The position on the screen, in the layout of damier (element 0 holds the sentinel 10).
extern std::uint8_t damier_affiche[33];
// 0: white plays from the bottom up (square 1 at the top); 1: the board is flipped.
extern std::uint8_t damier_inverse;
// 1 while the square numbers are shown.
extern std::uint8_t numerotation_active;

// Geometry of the flat board: 60-pixel cells, top-left corner at (19, 25) of the client area.
constexpr int taille_case_2d = 60;
constexpr int gauche_damier_2d = 19;
constexpr int haut_damier_2d = 25;
// Cell of dark square s (1..32) on the flat board, with the board's orientation applied.
struct Cellule { int rangee, colonne, x, y; };
Cellule cellule_case(std::uint8_t s, bool inverse);
// Place of light square i (1..32); light squares do not move when the board is flipped.
TPoint position_case_claire(int i);
// Square under a click stored in click coordinates (clic_x = 500 - X, clic_y = Y), with the
// board's orientation applied; 0 when the point is a light square or off the drawn board.
std::uint8_t case_sous_clic(std::int32_t x, std::int32_t y, bool inverse);

// Frame colours of encadrer_case.
constexpr TColor couleur_piece_choisie = clRed;
constexpr TColor couleur_etape_prise = clBlue;
constexpr TColor couleur_destination_ambigue = clFuchsia;
constexpr TColor couleur_arrivee_ordinateur = clAqua;
constexpr TColor couleur_depart_ordinateur = clSilver;

void dessiner_case(TForm1* form, std::uint8_t cas, std::uint8_t contenu);
void encadrer_case(TForm1* form, std::uint8_t cas, TColor couleur);
void ajouter_ligne_calcul(TForm1* form, const char* texte);
void decocher_damiers();
// Board direction caption of Bas_Haut in the checked language; nullptr when none is checked.
const char* texte_direction(TForm1* form, bool inverse);

// ---- pieces shown beside the clocks --------------------------------------------------------------
extern std::uint8_t nb_blancs, nb_noirs;
void compter_pions(TForm1* form);

// ---- clocks (Unit1_horloges.cpp) ----------------------------------------------------------------
extern std::int32_t min_blancs, sec_blancs, min_noirs, sec_noirs;
extern std::int32_t temps_courant_blancs, temps_courant_noirs, temps_courant;
// heure_secondes() when each side's turn began.
extern std::int32_t debut_tour_blancs, debut_tour_noirs;

// Where the clocks take the time: the specified time base for the turn stamps and a monotonic
// count of seconds for the intervals, so that a turn spanning a month's end (where the time base
// goes back) or a change of the system clock still counts forward. Tests install their own.
class SourceTemps {
public:
    virtual ~SourceTemps() = default;
    virtual std::int32_t heure() = 0;        // as heure_secondes()
    virtual std::int64_t monotone() = 0;     // seconds, never decreasing
};
// nullptr restores the system's source.
void installer_source_temps(SourceTemps* source);
// Starts the turn of one side (0 white, 1 black) or of both now.
void debuter_tour(int camp);
void debuter_tours();
// Seconds since the turn of camp began, never negative.
std::int32_t duree_tour(int camp);

void regler_horloge(TForm1* form, std::int32_t secondes);
void controle_temps(TForm1* form);
// Limit of the match time control at half-move coup (see controle_temps).
std::int64_t limite_match(std::int32_t limite, int coup);
// Writes the shown minutes and seconds of camp on its two clocks ("1" and "05").
void afficher_horloge_camp(TForm1* form, int camp);

// ---- levels (Unit1_niveaux.cpp) -----------------------------------------------------------------
extern std::uint8_t niveau;
extern std::int32_t nb_minutes;
// Minutes of the typed time control are accepted from 1 up to this (about a week), so that the
// seconds derived from them stay far inside 32 bits.
constexpr std::int32_t max_minutes_autre = 9999;
// The decimal value of the leading digits of texte (0 without any), saturated just above
// max_minutes_autre so that a long run of digits cannot overflow.
std::int32_t lire_minutes(const std::string& texte);
void decocher_niveaux(TForm1* form);

// ---- transposition-table sizes (Unit1_options.cpp) --------------------------------------------
void decocher_tailles_hachage();

// ---- interface languages (languages/Unit1_langues.cpp) ---------------------------------------
// The board names that every language shares, the intro's previews and the 3D board's side
// controls at its left edge (the last two only while the intro is up).
void noms_damiers();
// Runs the menu handler of language l (0..5); any other value runs none.
void appeler_gestionnaire_langue(TForm1* form, int l);
// "Documentation": the program's documentation in the checked language
// (languages/Unit1_aide.cpp).
void ouvrir_aide_documentation();

// ---- texts of the checked interface language (Unit1_saisie.cpp) -------------------------------
// Language items in the order French, English, Dutch, Portuguese, Spanish, Italian.
TMenuItem* article_langue(TForm1* form, int langue);
// The first checked language item's index, or -1 when none is checked.
int langue_affichee(TForm1* form);
// langue as the game files store it: the last checked item wins; none checked keeps defaut.
std::uint8_t langue_cochee(TForm1* form, std::uint8_t defaut);
// State captions of the set-up panels in the first checked language. With none checked: nullptr
// (the caption stays), or the French text where the caller asks for it.
enum class SansLangue { rien, francais };
const char* texte_couleur_ordinateur(TForm1* form, int couleur, SansLangue repli = SansLangue::rien);
const char* texte_tour(TForm1* form, bool ordinateur, SansLangue repli = SansLangue::rien);

// ---- position set-up (Unit1_saisie.cpp) ---------------------------------------------------------
extern std::uint8_t mode_saisie;
extern std::uint16_t piece_saisie;
// Whether a caption is the computer-white (couleur 0) or computer-black text of any language,
// or the computer's-turn text (ordinateur) or player's-turn text of any language.
bool legende_couleur_ordinateur(const std::string& legende, int couleur);
bool legende_tour(const std::string& legende, bool ordinateur);
// A set-up click on square s: puts piece_saisie there and records the position. A man on its
// own promotion row is put down as a king, and a thirteenth piece of a colour is refused, each
// with a box that says so.
void poser_piece_saisie(TForm1* form, std::uint8_t s);
// Most pieces of one colour a set-up position may hold, as in a game.
constexpr int max_pieces_camp = 12;
// The static evaluation of each side, halved, in the edits Blancs and Noirs.
void afficher_evaluations(TForm1* form);

// ---- draw offers (Unit1_nul.cpp) ----------------------------------------------------------------
// The computer's answer to the player's draw offer: pieces on the board, whether the last search
// was the one on the player's time (made for the player), and that search's score.
bool nul_accepte(int pieces, bool reflexion_sur_temps_adverse, std::int16_t score);
// Fewest pieces on the board with which an offer is always refused.
constexpr int pieces_nul_refuse = 20;

// ---- the game record (the record itself and dernier_coup: engine/historique.h) --------------------
extern std::uint8_t trait_dernier_coup;
extern std::uint8_t case_depart, case_arrivee;
extern char nom_blancs[20];
extern char nom_noirs[20];
// Stores the current state into entry coup_courant of the record (byte 0 left alone); past the
// record's last entry it stores nothing.
void memoriser_position();
// Brings entry coup_courant back into damier[1..32], the clocks and their shown minutes and
// seconds, couleur_ordinateur and the names; trait, the shown board and the controls stay.
void restaurer_position();
// Names: the buffers and record fields hold Windows-1252, zero-terminated, at most 19 bytes.
// A string copy up to the terminating zero; the field's bytes after it keep their values.
void copier_nom(char (&champ)[20], const char (&nom)[20]);
// A shown (UTF-8) name into a name buffer, cut to 19 bytes.
void ecrire_nom(char (&nom)[20], const std::string& texte);
std::string lire_nom(const char (&nom)[20]);
// The bare names of both sides on the flat board's labels and the 3D board's panels.
void montrer_noms(TForm1* f);

// ---- the game as text (Unit1_texte.cpp) ----------------------------------------------------------
// The half-moves of the last game read from text (squares 1..32, 0 where none was read), how many,
// and the game chosen in the list: 256 while it waits, 255 after Cancel, -1 after OK on no line.
extern std::int32_t coups_importes_de[250];
extern std::int32_t coups_importes_a[250];
extern std::int32_t nb_coups_importes;
extern std::int32_t choix_partie;
// The text file of the game: header, marker line and the complete moves up to the shown one.
std::string texte_partie(TForm1* form);
// Reads the games of a text file, waits for the choice among several and leaves the chosen one's
// names in nom_blancs and nom_noirs and its half-moves in coups_importes_*. False, with the game
// state untouched, when nothing was read: the file cannot be opened (a box says so), holds no
// readable game (a box says so) or the list was cancelled.
bool importer_parties(TForm1* form, const std::string& chemin);

// ---- game files ---------------------------------------------------------------------------------
// Size of a game file: the record, the shown half-move and the side to move.
constexpr int taille_fichier_partie = 22442;
// Writes the record as it stands (byte 0 of entry 0: the caller's last half-move), the settings
// over entries 253 and 254 of the file's copy only, coup_courant and trait to chemin, through a
// temporary file renamed over the old one. A file that cannot be written shows "Impossible
// d'ouvrir ce fichier" and leaves any old file as it was; returns whether the game was written.
bool sauver_partie(const char* chemin);
// Reads a game file into the record, coup_courant, trait and the settings (temps_periode,
// temps_limite, nb_minutes, niveau, langue, taille_hachage; defaults when a stored time is 0).
// A file that cannot be read, is not exactly a game file or holds a count, square, code or table
// size out of range shows "Impossible d'ouvrir ce fichier", changes nothing and returns false.
// Byte 0 of entry 0 then holds the file's last half-move, for the caller to take out.
bool charger_partie(const char* chemin);
// Reads a lesson and puts it on the board at its saved half-move with its whole move list; the
// interface language and the table size stay. False, with the game as it was, when it is refused.
bool ouvrir_lecon(TForm1* form, const char* chemin);

// ---- playing a game (Unit1_boucle.cpp, Unit1_clic.cpp, Unit1_ordinateur.cpp, Unit1_listecoups.cpp,
// Unit1_fin.cpp) -----------------------------------------------------------------------------------
// The game loop: pumps the window's messages and acts on the flags the handlers set. Called from
// a handler while a loop runs, it restarts that loop: whatever was running below the handler (a
// search, a move display) is abandoned and never plays its move, and the handler's own remaining
// work is dropped. Otherwise it runs the loop and does not return.
void boucle_de_jeu(TForm1* form);
// The intro board buttons' way into the game loop. Outside the application's message loop (a
// test calling a handler by hand) it returns at once.
void entrer_boucle_de_jeu(TForm1* form);
// Thrown by boucle_de_jeu when it restarts a running loop; handlers end silently by it.
class RelanceBoucle : public EAbort {
public:
    RelanceBoucle() : EAbort("") {}
};
// Counts the loop's (re)starts. Code that pumps messages compares it before and after: a change
// means the loop was restarted meanwhile and the caller must give up at once.
std::uint32_t generation_boucle();
// For tests and tools: the running loop returns at its next pump site.
void quitter_boucle_de_jeu();
// 1 while boucle_de_jeu runs.
bool boucle_en_cours();

// Hands a stored click to the move entry (or to the set-up placement).
void clic1(TForm1* form, std::int32_t x, std::int32_t y);
// Plays the computer's move for trait.
void ordinateur_joue(TForm1* form);
// Writes the half-move coup_courant, ending on square arrivee, into the move list.
void afficher_coup(TForm1* form, std::uint8_t arrivee);
// Ends the game for a reason: 0 and 2 a side without a move, 1 draw, 4 the player's time,
// 5 the computer's time, 6 resignation.
void fin_de_partie(TForm1* form, std::uint8_t raison);

// Last entry of the record a move may be stored in; a game that fills it ends drawn.
constexpr int dernier_coup_possible = taille_historique - 1;

// Ratings after a rated match (result 0 black won, 1 drawn, 2 white won). Worked in 64 bits; a
// rating of zero or below counts as 1 in the win rules' ratios, and the new ratings are kept
// inside 32 bits.
struct NouveauxPoints {
    std::int32_t blancs, noirs;
};
NouveauxPoints nouveaux_points(std::int32_t w, std::int32_t b, int resultat);

// The computer's move.
extern std::int16_t coup_choisi;
extern std::uint8_t depart_ordinateur, arrivee_ordinateur;
extern ListePrises prises_coup;
extern std::int32_t total_pieces_coup[256];
extern std::uint8_t nb_coups_legaux;

// Move entry by clicks.
extern std::uint16_t piece_choisie;       // content of the picked-up piece, 0 none
extern std::uint8_t chemin_clic[15];      // [0] the picked square, [k] the k-th landing entered
extern std::uint8_t nb_etapes_clic;
extern std::uint8_t marques_cases[33];    // 1 a possible next landing, 100 a move's destination
extern std::uint8_t chemin_ambigu;
