// The main window's design: every control and menu item with its design caption and state.
// Layout: the board area (790 x 521 from the left edge, the flat board drawn on the window at
// (19, 25), the drawn board on Panel10 over it), the 2D clocks at the right of the flat board, and
// the side page control beside the board area. Panels that stand in for dialogs lie over the
// board, hidden until used. The intro screen covers the window until a board is chosen.
#include "game/Unit1.h"

#include <string>

#include "game/ressources/tavelin_resources.h"

namespace {

using K = DesignKind;

// Shared looks.
constexpr const char* police_titre = "Times New Roman";
// A fixed-width face: in such a font a character at a given position in one row stands exactly
// under the same position in the next, so text laid out in columns stays lined up. ListBox1 for
// the moves, ListBox2 and ListBox5 on the "Calcul" page, and ListBox16 in Panel2 use it. A
// proportional face would make the columns drift with the width of each letter. The lists of
// players, such as ListBox8, name no font of their own, so a change here leaves them as they are.
constexpr const char* police_liste = "Courier New";
// Shared by the two clock panels beside the flat board and the two on the drawn board; their
// labels are transparent, so this colour shows behind the digits. These panels also carry tops
// that Inverser tests as numbers: 8 and 428 for Panel6 and Panel7, 56 and 448 for the drawn pair.
// On a flip, Panel6 at 8 goes to 428 and Panel7 at 428 goes to 8. With Panel7 designed at 430, the
// test against 428 would fail and both would end at 428, so tops and tests must change together.
constexpr TColor fond_horloge = 0x00E8F4F8;

// A row gives the name, the kind, the parent's name, left, top, width, height, the caption and,
// where needed, options by name. Positions count from the parent: ListBox1 at 8 lies in a page
// control that starts at 800. A parent's row stands before those of its children. The constructor
// binds members by these exact names, odd spellings included, so a row and its member are renamed
// together. Hiding the menus has a second effect: placer_pions draws the frame round the board
// only while Fichier1 is visible, which Introduction brings about.
const DesignRow design[] = {
    {"Form1", K::Form, "", 0, 0, 1280, 566, "Tavelin 3D, le jeu",
     {.font = "Arial", .fontSize = 9, .windowState = wsMaximized}},

    // ---- main menu --------------------------------------------------------------------------
    {"Fichier1", K::MenuItem, "", 0, 0, 0, 0, "Fichier", {.visible = false}},
    {"Nouveau2", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Nouveau", {.shortcut = "Ctrl+N"}},
    {"Humaincontrehumain1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Humain contre humain", {.shortcut = "Ctrl+H"}},
    {"Ordinateurcontreordinateur1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Ordinateur contre ordinateur", {.shortcut = "Ctrl+C"}},
    {"N1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "-"},
    {"Sauver1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Sauver", {.shortcut = "Ctrl+S"}},
    {"Ouvrir1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Ouvrir", {.shortcut = "Ctrl+O"}},
    {"Imprimer1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Imprimer", {.shortcut = "Ctrl+P"}},
    {"N2", K::MenuItem, "Fichier1", 0, 0, 0, 0, "-"},
    {"Problmes1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Leçons, exercices et problèmes"},
    {"Installeruneposition1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Installer une position", {.shortcut = "Ctrl+I"}},
    {"Crerunfichiertexte1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Créer un fichier texte", {.shortcut = "Ctrl+T"}},
    {"Ouvrirunfichiertexte1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Ouvrir un fichier texte", {.shortcut = "Ctrl+F"}},
    {"OuvrirunfichierVOG1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Ouvrir un fichier VOG"},
    {"Editerlimagefichierbmp1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Editer l'image (fichier Bitmap)", {.shortcut = "Ctrl+E"}},
    {"N3", K::MenuItem, "Fichier1", 0, 0, 0, 0, "-"},
    {"Quitter1", K::MenuItem, "Fichier1", 0, 0, 0, 0, "Quitter", {.shortcut = "Alt+X"}},

    {"Edition1", K::MenuItem, "", 0, 0, 0, 0, "Edition", {.visible = false}},
    {"Reprendrecoups1", K::MenuItem, "Edition1", 0, 0, 0, 0, "Reprendre coups", {.shortcut = "F1"}},
    {"Avancercoups1", K::MenuItem, "Edition1", 0, 0, 0, 0, "Avancer coups", {.shortcut = "F2"}},
    {"Reveniraudbut1", K::MenuItem, "Edition1", 0, 0, 0, 0, "Revenir au début", {.shortcut = "Ctrl+F1"}},
    {"Allerlafin1", K::MenuItem, "Edition1", 0, 0, 0, 0, "Aller à la fin", {.shortcut = "Ctrl+F2"}},

    {"Affichage1", K::MenuItem, "", 0, 0, 0, 0, "Affichage", {.visible = false}},
    {"Damier2D1", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Damier 2D jaune"},
    {"Damier3D1", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Classique", {.checked = true}},
    {"Damier3D4", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Copacabana"},
    {"Damier3D2", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Nuit"},
    {"Damier3D3", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Luxe"},
    {"Damier3D5", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Ipanema"},
    {"Damier3D6", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Inferno"},
    {"Damier3D7", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Grand luxe"},
    {"Damier3D9", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Nature morte à la règle du jeu", {.visible = false}},
    {"Damier3D8", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Salvador da Bahia"},
    {"N4", K::MenuItem, "Affichage1", 0, 0, 0, 0, "-"},
    {"Inverserdamier1", K::MenuItem, "Affichage1", 0, 0, 0, 0, "Inverser damier", {.shortcut = "F3"}},

    {"Joueurs1", K::MenuItem, "", 0, 0, 0, 0, "Joueurs", {.visible = false}},
    {"Match21", K::MenuItem, "Joueurs1", 0, 0, 0, 0, "Nouveau joueur"},
    {"Effacerunjoueur1", K::MenuItem, "Joueurs1", 0, 0, 0, 0, "Effacer un joueur"},
    {"Inverserlesjoueurs1", K::MenuItem, "Joueurs1", 0, 0, 0, 0, "Inverser les joueurs", {.shortcut = "F4"}},
    {"Changerlesnoms1", K::MenuItem, "Joueurs1", 0, 0, 0, 0, "Changer les noms"},

    {"Niveau1", K::MenuItem, "", 0, 0, 0, 0, "Niveau", {.visible = false}},
    {"Dbutant1", K::MenuItem, "Niveau1", 0, 0, 0, 0, "0 : Néophyte"},
    {"Niveau01", K::MenuItem, "Niveau1", 0, 0, 0, 0, "1 : Débutant"},
    {"Niveau02", K::MenuItem, "Niveau1", 0, 0, 0, 0, "2 : Amateur"},
    {"Niveau03", K::MenuItem, "Niveau1", 0, 0, 0, 0, "3 : Promotion"},
    {"Niveau04", K::MenuItem, "Niveau1", 0, 0, 0, 0, "4 : Honneur"},
    {"Niveau05", K::MenuItem, "Niveau1", 0, 0, 0, 0, "5 : Excellence", {.checked = true}},
    {"Niveau06", K::MenuItem, "Niveau1", 0, 0, 0, 0, "6 : Maître"},
    {"Niveau07", K::MenuItem, "Niveau1", 0, 0, 0, 0, "7 : Grand Maître"},
    {"Niveau081", K::MenuItem, "Niveau1", 0, 0, 0, 0, "8 : Grand Maître International"},
    {"XSpecial1", K::MenuItem, "Niveau1", 0, 0, 0, 0, "X : Spécial"},
    {"N150coupsen3mn1", K::MenuItem, "XSpecial1", 0, 0, 0, 0, "1 : 30 coups en 3 mn"},
    {"N250coupsen5mn1", K::MenuItem, "XSpecial1", 0, 0, 0, 0, "2 : 30 coups en 5 mn"},
    {"N350coupsen10mn1", K::MenuItem, "XSpecial1", 0, 0, 0, 0, "3 : 30 coups en 10 mn"},
    {"N450coupsen30mn1", K::MenuItem, "XSpecial1", 0, 0, 0, 0, "4 : 30 coups en 30 mn"},
    {"N550coupsen1h1", K::MenuItem, "XSpecial1", 0, 0, 0, 0, "5 : 30 coups en 1 h"},
    {"N650coupsen2h1", K::MenuItem, "XSpecial1", 0, 0, 0, 0, "6 : 30 coups en 2 h"},
    {"N7longlong1", K::MenuItem, "XSpecial1", 0, 0, 0, 0, "7 : long, long"},
    {"N8Autre1", K::MenuItem, "XSpecial1", 0, 0, 0, 0, "Autre"},

    {"Ouvertures1", K::MenuItem, "", 0, 0, 0, 0, "Paramétrage", {.visible = false}},
    {"Bibliothquesactives1", K::MenuItem, "Ouvertures1", 0, 0, 0, 0, "Bibliothèques actives", {.checked = true}},
    {"Changerbibliothqueouvertures1", K::MenuItem, "Ouvertures1", 0, 0, 0, 0, "Changer bibliothèque ouverture"},
    {"Ouverturespourlesblancs1", K::MenuItem, "Ouvertures1", 0, 0, 0, 0, "Ouvertures pour les blancs"},
    {"Ouverturespourlesnoirs1", K::MenuItem, "Ouvertures1", 0, 0, 0, 0, "Ouvertures pour les noirs"},
    {"N5", K::MenuItem, "Ouvertures1", 0, 0, 0, 0, "-"},
    {"Changerlesparamtres1", K::MenuItem, "Ouvertures1", 0, 0, 0, 0, "Modifier les paramètres"},
    {"Sauverlesparamtres1", K::MenuItem, "Ouvertures1", 0, 0, 0, 0, "Sauver les paramètres"},
    {"Chargerdesparamtres1", K::MenuItem, "Ouvertures1", 0, 0, 0, 0, "Charger des paramètres"},

    {"Analyse2", K::MenuItem, "", 0, 0, 0, 0, "Analyse", {.visible = false}},
    {"Dbuteruneanalyse1", K::MenuItem, "Analyse2", 0, 0, 0, 0, "Débuter une analyse"},
    {"Arrtercettephase1", K::MenuItem, "Analyse2", 0, 0, 0, 0, "Arrêter cette phase"},
    {"Terminerlanalyse1", K::MenuItem, "Analyse2", 0, 0, 0, 0, "Terminer l'analyse"},

    {"Apprentissage1", K::MenuItem, "", 0, 0, 0, 0, "Apprentissage", {.visible = false}},
    {"Lancerunesession1", K::MenuItem, "Apprentissage1", 0, 0, 0, 0, "Lancer une session"},
    {"Arrterlasession1", K::MenuItem, "Apprentissage1", 0, 0, 0, 0, "Arrêter la session", {.enabled = false}},
    {"Chargerdesleons1", K::MenuItem, "Apprentissage1", 0, 0, 0, 0, "Charger des leçons"},

    {"Options1", K::MenuItem, "", 0, 0, 0, 0, "Options", {.visible = false}},
    {"Numroterlescase1", K::MenuItem, "Options1", 0, 0, 0, 0, "Numéroter les cases"},
    {"Pause1", K::MenuItem, "Options1", 0, 0, 0, 0, "Arrêt du calcul"},
    {"Pause2", K::MenuItem, "Options1", 0, 0, 0, 0, "Pause"},
    {"Horlogeszro1", K::MenuItem, "Options1", 0, 0, 0, 0, "Horloges à zéro"},
    {"N6", K::MenuItem, "Options1", 0, 0, 0, 0, "-"},
    {"Rflexionsurtempsadverse1", K::MenuItem, "Options1", 0, 0, 0, 0, "Réflexion sur temps adverse", {.checked = true}},
    {"Arretrflexionparclicsouris1", K::MenuItem, "Options1", 0, 0, 0, 0, "Arret réflexion par clic souris", {.checked = true}},
    {"Indicationdesmouvements1", K::MenuItem, "Options1", 0, 0, 0, 0, "Indication des mouvements", {.checked = true}},
    {"Dcomposerlesprises1", K::MenuItem, "Options1", 0, 0, 0, 0, "Décomposer les prises", {.checked = true}},
    {"Jeuenaveugle1", K::MenuItem, "Options1", 0, 0, 0, 0, "Jeu en aveugle"},
    {"Bipchaquecoup1", K::MenuItem, "Options1", 0, 0, 0, 0, "Sons"},
    {"Bipchaquecoup2", K::MenuItem, "Bipchaquecoup1", 0, 0, 0, 0, "Bip à chaque coup", {.checked = true}},
    {"Commentaires1", K::MenuItem, "Bipchaquecoup1", 0, 0, 0, 0, "Autres", {.checked = true}},
    {"Tailledestablesdetransposition1", K::MenuItem, "Options1", 0, 0, 0, 0, "Taille des tables de transposition"},
    {"N0Mo1", K::MenuItem, "Tailledestablesdetransposition1", 0, 0, 0, 0, "0 Mo"},
    {"N07Mo1", K::MenuItem, "Tailledestablesdetransposition1", 0, 0, 0, 0, "0,7 Mo"},
    {"N15Mo1", K::MenuItem, "Tailledestablesdetransposition1", 0, 0, 0, 0, "1,5Mo", {.checked = true}},
    {"N3Mo1", K::MenuItem, "Tailledestablesdetransposition1", 0, 0, 0, 0, "3Mo"},
    {"N5Mo1", K::MenuItem, "Tailledestablesdetransposition1", 0, 0, 0, 0, "5Mo"},
    {"N10Mo1", K::MenuItem, "Tailledestablesdetransposition1", 0, 0, 0, 0, "10Mo"},
    {"N15Mo2", K::MenuItem, "Tailledestablesdetransposition1", 0, 0, 0, 0, "15Mo"},
    {"N30Mo1", K::MenuItem, "Tailledestablesdetransposition1", 0, 0, 0, 0, "25Mo"},
    {"Alphabeticalnumber1", K::MenuItem, "Options1", 0, 0, 0, 0, "Alphabetical number"},

    {"Aide1", K::MenuItem, "", 0, 0, 0, 0, "Aide"},
    {"Guide1", K::MenuItem, "Aide1", 0, 0, 0, 0, "Documentation"},
    {"Rgles1", K::MenuItem, "Aide1", 0, 0, 0, 0, "Règles"},
    {"Apropos1", K::MenuItem, "Aide1", 0, 0, 0, 0, "A propos..."},
    {"Langue1", K::MenuItem, "Aide1", 0, 0, 0, 0, "Idioma/Langue/Language/Taal"},
    {"Portugues1", K::MenuItem, "Langue1", 0, 0, 0, 0, "Portugues"},
    {"Franais1", K::MenuItem, "Langue1", 0, 0, 0, 0, "Français"},
    {"English1", K::MenuItem, "Langue1", 0, 0, 0, 0, "English"},
    {"Nederlands1", K::MenuItem, "Langue1", 0, 0, 0, 0, "Nederlands"},
    {"Espanol1", K::MenuItem, "Langue1", 0, 0, 0, 0, "Español"},
    {"Italiano1", K::MenuItem, "Langue1", 0, 0, 0, 0, "Italiano"},

    // ---- components --------------------------------------------------------------------------
    {"Timer1", K::Timer, "", 0, 0, 0, 0, "", {.interval = 1000}},
    {"SaveDialog1", K::SaveDialog},
    {"OpenDialog1", K::OpenDialog},
    {"PrintDialog1", K::PrintDialog},

    // ---- clocks beside the flat board (shown by start-up) ---------------------------------
    {"Panel6", K::Panel, "", 518, 8, 272, 84, "", {.visible = false, .color = fond_horloge, .bevelInner = bvLowered}},
    {"Nom_noir", K::Label, "Panel6", 12, 8, 180, 18, "Tavelin", {.fontSize = 11, .fontStyle = fsBold, .transparent = true}},
    {"Nbpionsnoirs", K::Label, "Panel6", 214, 8, 46, 18, " 12", {.fontSize = 11, .fontStyle = fsBold, .alignment = taRightJustify, .autoSize = false, .transparent = true}},
    {"minnoir", K::Label, "Panel6", 72, 34, 60, 40, "0", {.font = "Arial", .fontSize = 24, .fontStyle = fsBold, .alignment = taRightJustify, .autoSize = false, .transparent = true}},
    {"Label32", K::Label, "Panel6", 134, 34, 12, 40, ":", {.font = "Arial", .fontSize = 24, .fontStyle = fsBold, .transparent = true}},
    {"secnoir", K::Label, "Panel6", 148, 34, 60, 40, "00", {.font = "Arial", .fontSize = 24, .fontStyle = fsBold, .autoSize = false, .transparent = true}},
    {"Panel7", K::Panel, "", 518, 428, 272, 84, "", {.visible = false, .color = fond_horloge, .bevelInner = bvLowered}},
    {"Nom_blanc", K::Label, "Panel7", 12, 8, 180, 18, "Inconnu", {.fontSize = 11, .fontStyle = fsBold, .transparent = true}},
    {"Nbpionsblancs", K::Label, "Panel7", 214, 8, 46, 18, " 12", {.fontSize = 11, .fontStyle = fsBold, .alignment = taRightJustify, .autoSize = false, .transparent = true}},
    {"minblanc", K::Label, "Panel7", 72, 34, 60, 40, "0", {.font = "Arial", .fontSize = 24, .fontStyle = fsBold, .alignment = taRightJustify, .autoSize = false, .transparent = true}},
    {"Label33", K::Label, "Panel7", 134, 34, 12, 40, ":", {.font = "Arial", .fontSize = 24, .fontStyle = fsBold, .transparent = true}},
    {"secblanc", K::Label, "Panel7", 148, 34, 60, 40, "00", {.font = "Arial", .fontSize = 24, .fontStyle = fsBold, .autoSize = false, .transparent = true}},

    // ---- side page control ------------------------------------------------------------------
    {"Onglet", K::PageControl, "", 800, 4, 472, 517, "", {.visible = false}},
    {"Liste", K::TabSheet, "Onglet", 0, 0, 0, 0, "Coups joués"},
    {"ListBox1", K::ListBox, "Liste", 8, 8, 288, 470, "", {.visible = false, .font = police_liste, .fontSize = 10}},
    {"SpeedButton4", K::SpeedButton, "Liste", 304, 8, 36, 30, "<<", {.hint = "Revenir au début"}},
    {"SpeedButton1", K::SpeedButton, "Liste", 340, 8, 36, 30, "<", {.hint = "Reculer d'un coup"}},
    {"SpeedButton2", K::SpeedButton, "Liste", 376, 8, 36, 30, ">", {.hint = "Avancer d'un coup"}},
    {"SpeedButton5", K::SpeedButton, "Liste", 412, 8, 36, 30, ">>", {.hint = "Aller à la fin"}},
    {"SpeedButton3", K::SpeedButton, "Liste", 304, 46, 144, 30, "Inverser", {.hint = "Inverser le damier"}},
    {"Abandon1", K::Button, "Liste", 304, 448, 144, 30, "Abandonner", {.visible = false}},
    {"Calcul", K::TabSheet, "Onglet", 0, 0, 0, 0, "Calcul"},
    {"ListBox2", K::ListBox, "Calcul", 8, 8, 448, 262, "", {.visible = false, .font = police_liste, .fontSize = 9}},
    {"ListBox5", K::ListBox, "Calcul", 8, 276, 448, 164, "", {.font = police_liste, .fontSize = 9}},
    {"Joue", K::Button, "Calcul", 8, 448, 164, 30, "Arrêter le calcul", {.visible = false}},
    {"Button9", K::Button, "Calcul", 178, 448, 164, 30, "Editer meilleurs coups"},
    {"Abandon2", K::Button, "Calcul", 348, 448, 108, 30, "Abandonner", {.visible = false}},
    {"Probleme0", K::TabSheet, "Onglet", 0, 0, 0, 0, "Probleme"},
    {"Probleme", K::GroupBox, "Probleme0", 6, 6, 450, 472, "PLACEZ LES PIONS", {.visible = false, .fontStyle = fsBold}},
    {"SpeedButton10", K::SpeedButton, "Probleme", 16, 28, 56, 56, "", {.glyph = "Images1i/b48.Bmp", .hint = "Pion blanc"}},
    {"SpeedButton11", K::SpeedButton, "Probleme", 78, 28, 56, 56, "", {.glyph = "Images1i/bd48.Bmp", .hint = "Dame blanche"}},
    {"SpeedButton12", K::SpeedButton, "Probleme", 140, 28, 56, 56, "", {.glyph = "Images1i/n48.Bmp", .hint = "Pion noir"}},
    {"SpeedButton13", K::SpeedButton, "Probleme", 202, 28, 56, 56, "", {.glyph = "Images1i/nd48.Bmp", .hint = "Dame noire"}},
    {"SpeedButton14", K::SpeedButton, "Probleme", 264, 28, 56, 56, "", {.glyph = "Images1i/v48.Bmp", .hint = "Case vide"}},
    {"Piontemoin", K::Image, "Probleme", 364, 28, 56, 56, "", {.hint = "Indique le type pion sélectionné", .stretch = true}},
    {"vider1", K::Button, "Probleme", 16, 100, 204, 30, "Vider le damier"},
    {"remplir1", K::Button, "Probleme", 230, 100, 204, 30, "Remplir le damier"},
    {"Bas_Haut", K::Panel, "Probleme", 16, 146, 418, 30, "Blancs:Bas->Haut"},
    {"Couleurordi", K::Panel, "Probleme", 16, 184, 418, 30, "Ordinateur noir"},
    {"Couleurjoue", K::Panel, "Probleme", 16, 222, 418, 30, "Joueur joue"},
    {"Blancs", K::Edit, "Probleme", 16, 270, 204, 24, "", {.readOnly = true}},
    {"Noirs", K::Edit, "Probleme", 230, 270, 204, 24, "", {.readOnly = true}},

    // ---- the drawn 3D board -------------------------------------------------------------------
    {"Panel10", K::Panel, "", 6, 0, 790, 521, "", {.visible = false, .bevelOuter = bvNone}},
    {"Image5", K::Image, "Panel10", 0, -8, 785, 521},
    {"Horlogenoir3d", K::Panel, "Panel10", 10, 56, 130, 34, "", {.color = fond_horloge}},
    {"minnoir3d", K::Label, "Horlogenoir3d", 8, 4, 50, 26, "0", {.fontSize = 16, .fontStyle = fsBold, .alignment = taRightJustify, .autoSize = false, .transparent = true}},
    {"Label34", K::Label, "Horlogenoir3d", 60, 4, 10, 26, ":", {.fontSize = 16, .fontStyle = fsBold, .alignment = taCenter, .autoSize = false, .transparent = true}},
    {"secnoir3d", K::Label, "Horlogenoir3d", 72, 4, 50, 26, "00", {.fontSize = 16, .fontStyle = fsBold, .autoSize = false, .transparent = true}},
    {"Horlogeblanc3d", K::Panel, "Panel10", 10, 448, 130, 34, "", {.color = fond_horloge}},
    {"minblanc3d", K::Label, "Horlogeblanc3d", 8, 4, 50, 26, "0", {.fontSize = 16, .fontStyle = fsBold, .alignment = taRightJustify, .autoSize = false, .transparent = true}},
    {"Label35", K::Label, "Horlogeblanc3d", 60, 4, 10, 26, ":", {.fontSize = 16, .fontStyle = fsBold, .alignment = taCenter, .autoSize = false, .transparent = true}},
    {"secblanc3d", K::Label, "Horlogeblanc3d", 72, 4, 50, 26, "00", {.fontSize = 16, .fontStyle = fsBold, .autoSize = false, .transparent = true}},
    {"N3D", K::Panel, "Panel10", 630, 10, 150, 24, "Tavelin : ", {.fontStyle = fsBold, .alignment = taLeftJustify}},
    {"Nbn3d", K::Label, "N3D", 112, 4, 32, 16, " 12", {.fontStyle = fsBold, .alignment = taRightJustify, .autoSize = false, .transparent = true}},
    {"B3D", K::Panel, "Panel10", 630, 468, 150, 24, "Inconnu : ", {.fontStyle = fsBold, .alignment = taLeftJustify}},
    {"Nbb3d", K::Label, "B3D", 112, 4, 32, 16, " 12", {.fontStyle = fsBold, .alignment = taRightJustify, .autoSize = false, .transparent = true}},
    {"Panel11", K::Panel, "Panel10", 688, 96, 94, 24, "Entraînement"},
    {"Nbcoups3d", K::Panel, "Panel10", 688, 126, 94, 24, "Coups : 1"},
    {"Panel13", K::Panel, "Panel10", 10, 200, 120, 24, "Suivant ->", {.visible = false}},
    {"Panel14", K::Panel, "Panel10", 10, 230, 120, 24, "Revoir coup", {.visible = false}},
    {"Abandon", K::Panel, "Panel10", 10, 300, 120, 24, "Abandon", {.visible = false}},
    {"Proposernul", K::Panel, "Panel10", 10, 330, 120, 24, "Proposer nul"},
    {"Nulrefus", K::Panel, "Panel10", 10, 358, 120, 24, "Nul refusé", {.visible = false}},
    {"Label29", K::Label, "Panel10", 10, 120, 120, 18, "Prise", {.visible = false, .fontSize = 11, .fontStyle = fsBold, .fontColor = clRed, .transparent = true}},
    {"Label30", K::Label, "Panel10", 10, 138, 120, 18, "majoritaire", {.visible = false, .fontSize = 11, .fontStyle = fsBold, .fontColor = clRed, .transparent = true}},
    {"Label31", K::Label, "Panel10", 10, 156, 120, 18, "obligatoire", {.visible = false, .fontSize = 11, .fontStyle = fsBold, .fontColor = clRed, .transparent = true}},

    // ---- panels in place of dialogs ---------------------------------------------------------
    {"Panel8", K::Panel, "", 59, 140, 400, 250, "", {.visible = false}},
    {"Image8", K::Image, "Panel8", 20, 20, 64, 64, "", {.stretch = true}},
    {"Label5", K::Label, "Panel8", 100, 20, 280, 32, "TAVELIN 3D", {.font = police_titre, .fontSize = 20, .fontStyle = fsBold}},
    {"Label6", K::Label, "Panel8", 100, 58, 280, 18, "Version 7.00"},
    {"Label7", K::Label, "Panel8", 20, 104, 360, 18, "Programme : le Studio Tavelin"},
    {"Label12", K::Label, "Panel8", 20, 128, 360, 18, "Conseils de jeu : les joueurs du club Tavelin"},
    {"Label9", K::Label, "Panel8", 20, 152, 360, 18, "Images 3D : l'Atelier Tavelin"},
    {"BitBtn6", K::BitBtn, "Panel8", 150, 200, 100, 30, "OK", {.bitBtnKind = bkOK}},

    {"Panel9", K::Panel, "", 84, 210, 350, 110, "", {.visible = false}},
    {"N50coupsen", K::Label, "Panel9", 20, 22, 100, 18, "30 coups en : "},
    {"Nbminutes", K::Edit, "Panel9", 124, 18, 70, 24, "3", {.maxLength = 12}},
    {"Label26", K::Label, "Panel9", 204, 22, 80, 18, "minutes"},
    {"BitBtn24", K::BitBtn, "Panel9", 50, 64, 110, 30, "OK", {.bitBtnKind = bkOK}},
    {"BitBtn25", K::BitBtn, "Panel9", 190, 64, 110, 30, "Annuler", {.bitBtnKind = bkCancel}},

    {"Joueurs", K::Panel, "", 84, 195, 350, 140, "", {.visible = false}},
    {"Nom_blancs", K::Label, "Joueurs", 20, 20, 64, 18, "Blancs :"},
    {"Edit2", K::Edit, "Joueurs", 90, 16, 240, 24, "", {.maxLength = 19}},
    {"Nom_noirs", K::Label, "Joueurs", 20, 54, 64, 18, "Noirs :"},
    {"Edit3", K::Edit, "Joueurs", 90, 50, 240, 24, "", {.maxLength = 19}},
    {"OKjoueur", K::BitBtn, "Joueurs", 50, 94, 110, 30, "OK", {.bitBtnKind = bkOK}},
    {"Cancel_joueurs", K::BitBtn, "Joueurs", 190, 94, 110, 30, "Annuler", {.bitBtnKind = bkCancel}},

    {"Match_nul", K::Panel, "", 518, 180, 272, 110, "", {.visible = false}},
    {"Label13", K::Label, "Match_nul", 12, 10, 248, 18, "Tavelines propose match nul", {.fontStyle = fsBold}},
    {"Label14", K::Label, "Match_nul", 12, 34, 248, 18, "Appuyez sur OK pour accepter"},
    {"BitBtn14", K::BitBtn, "Match_nul", 20, 66, 106, 30, "OK", {.bitBtnKind = bkOK}},
    {"Annul_nul", K::BitBtn, "Match_nul", 146, 66, 106, 30, "Annuler", {.bitBtnKind = bkCancel}},

    {"Learn", K::Panel, "", 518, 300, 272, 40, "Apprendre ?", {.visible = false, .alignment = taLeftJustify}},
    {"Learn_yes", K::Button, "Learn", 140, 7, 58, 26, "Oui"},
    {"Learn_no", K::Button, "Learn", 204, 7, 58, 26, "Non"},
    {"Patientez", K::Panel, "", 164, 245, 190, 40, "Patientez", {.visible = false, .fontSize = 12, .fontStyle = fsBold}},
    {"Panel2", K::Panel, "", 84, 110, 350, 300, "", {.visible = false}},
    {"Label_parties", K::Label, "Panel2", 16, 12, 318, 18, "Choisissez la partie à ouvrir :", {.fontStyle = fsBold}},
    {"ListBox16", K::ListBox, "Panel2", 16, 36, 318, 202, "", {.font = police_liste, .fontSize = 10}},
    {"ListeOK", K::BitBtn, "Panel2", 50, 252, 110, 30, "OK", {.bitBtnKind = bkOK}},
    {"ListeCancel", K::BitBtn, "Panel2", 190, 252, 110, 30, "Annuler", {.bitBtnKind = bkCancel}},
    {"Zut", K::Button, "", 518, 350, 272, 30, "Zut ! ce n'est pas cela que je voulais jouer.", {.visible = false, .fontSize = 8}},

    {"Nouveau_joueur", K::Panel, "", 39, 130, 440, 250, "", {.visible = false}},
    {"Label19", K::Label, "Nouveau_joueur", 16, 22, 120, 18, "Nom du joueur :"},
    {"Joueur", K::Edit, "Nouveau_joueur", 140, 18, 280, 24, "", {.maxLength = 19}},
    {"RadioGroup3", K::GroupBox, "Nouveau_joueur", 16, 56, 408, 124, "Capital points"},
    {"K1600", K::RadioButton, "Nouveau_joueur", 30, 80, 386, 24, "1600 (l'ordinateur vous laisse le double de son temps)"},
    {"K1700", K::RadioButton, "Nouveau_joueur", 30, 110, 386, 24, "1700 (l'ordinateur vous laisse voir sa réflexion)"},
    {"K1800", K::RadioButton, "Nouveau_joueur", 30, 140, 386, 24, "1800 (l'ordinateur ne fait pas de cadeau)", {.checked = true}},
    {"BitBtn22", K::BitBtn, "Nouveau_joueur", 90, 198, 110, 32, "OK", {.bitBtnKind = bkOK}},
    {"BitBtn23", K::BitBtn, "Nouveau_joueur", 240, 198, 110, 32, "Annuler", {.bitBtnKind = bkCancel}},

    {"Efface_j", K::Panel, "", 84, 110, 350, 290, "", {.visible = false}},
    {"Label18", K::Label, "Efface_j", 20, 16, 200, 18, "Joueur à effacer :"},
    {"joueur_efface", K::Edit, "Efface_j", 20, 38, 200, 24, "", {.readOnly = true}},
    {"ListBox15", K::ListBox, "Efface_j", 20, 70, 200, 200},
    {"BitBtn20", K::BitBtn, "Efface_j", 232, 70, 100, 32, "OK", {.bitBtnKind = bkOK}},
    {"BitBtn21", K::BitBtn, "Efface_j", 232, 112, 100, 32, "Annuler", {.bitBtnKind = bkCancel}},

    // ---- new-game dialog --------------------------------------------------------------------
    {"Nouvelle_partie", K::PageControl, "", 9, 50, 500, 420, "", {.visible = false, .fontSize = 12, .fontStyle = fsBold}},
    {"Entrainement", K::TabSheet, "Nouvelle_partie", 0, 0, 0, 0, "Entrainement"},
    {"Choixcouleur1", K::RadioGroup, "Entrainement", 16, 16, 200, 96, "Couleur de Quarnel"},
    {"Tavelines_blanc", K::RadioButton, "Entrainement", 32, 44, 160, 24, "blanc"},
    {"Tavelines_noir", K::RadioButton, "Entrainement", 32, 74, 160, 24, "noir", {.checked = true}},
    {"Nom_joueur", K::Label, "Entrainement", 240, 16, 200, 20, "Joueur :"},
    {"Joueur0", K::Edit, "Entrainement", 240, 40, 226, 28, "Mister X", {.maxLength = 19}},
    {"ListBox8", K::ListBox, "Entrainement", 240, 74, 226, 220},
    {"BitBtn15", K::BitBtn, "Entrainement", 60, 320, 140, 36, "OK", {.bitBtnKind = bkOK}},
    {"Annule_nouveau", K::BitBtn, "Entrainement", 280, 320, 140, 36, "Annuler", {.bitBtnKind = bkCancel}},
    {"Match1", K::TabSheet, "Nouvelle_partie", 0, 0, 0, 0, "Match "},
    {"RadioGroup2", K::RadioGroup, "Match1", 16, 16, 200, 96, "Couleur de Tavelines"},
    {"Tavelines_blanc1", K::RadioButton, "Match1", 32, 44, 160, 24, "blanc"},
    {"Tavelines_noir1", K::RadioButton, "Match1", 32, 74, 160, 24, "noir", {.checked = true}},
    {"Label77", K::Label, "Match1", 16, 124, 200, 20, ""},
    {"Label15", K::Label, "Match1", 240, 16, 200, 20, "Joueur :"},
    {"Joueur1", K::Edit, "Match1", 240, 40, 150, 28, "Mister X", {.maxLength = 19}},
    {"ListBox9", K::ListBox, "Match1", 240, 74, 150, 220},
    {"ListBox14", K::ListBox, "Match1", 394, 74, 72, 220},
    {"BitBtn16", K::BitBtn, "Match1", 16, 320, 110, 36, "OK", {.bitBtnKind = bkOK}},
    {"RamenerTav", K::Button, "Match1", 134, 320, 214, 36, "Ramener Tavelines à 2050"},
    {"BitBtn18", K::BitBtn, "Match1", 356, 320, 110, 36, "Annuler", {.bitBtnKind = bkCancel}},
    {"Humain", K::TabSheet, "Nouvelle_partie", 0, 0, 0, 0, "Humain contre humain"},
    {"Label16", K::Label, "Humain", 16, 10, 200, 20, "Joueur blanc :"},
    {"Joueur2", K::Edit, "Humain", 16, 34, 150, 28, "", {.maxLength = 19}},
    {"ListBox10", K::ListBox, "Humain", 16, 68, 150, 230},
    {"ListBox12", K::ListBox, "Humain", 170, 68, 62, 230},
    {"Label17", K::Label, "Humain", 250, 10, 200, 20, "Joueur noir :"},
    {"Joueur3", K::Edit, "Humain", 250, 34, 150, 28, "", {.maxLength = 19}},
    {"ListBox11", K::ListBox, "Humain", 250, 68, 150, 230},
    {"ListBox13", K::ListBox, "Humain", 404, 68, 62, 230},
    {"BitBtn17", K::BitBtn, "Humain", 60, 320, 140, 36, "OK", {.bitBtnKind = bkOK}},
    {"BitBtn19", K::BitBtn, "Humain", 280, 320, 140, 36, "Annuler", {.bitBtnKind = bkCancel}},

    // ---- intro screen (last, so that it lies over everything) ----------------------------
    {"Intro", K::Panel, "", 271, 16, 737, 489, "", {.color = 0x00F0F8FF}},
    {"SpeedButton7", K::SpeedButton, "Intro", 16, 16, 137, 97, "", {.glyph = "miniclassici.bmp", .flat = true}},
    {"Label36", K::Label, "Intro", 16, 114, 137, 18, "Classique", {.alignment = taCenter, .autoSize = false}},
    {"SpeedButton15", K::SpeedButton, "Intro", 568, 16, 137, 97, "", {.glyph = "minicopai.bmp", .flat = true}},
    {"Label67", K::Label, "Intro", 568, 114, 137, 18, "Copacabana", {.alignment = taCenter, .autoSize = false}},
    {"SpeedButton8", K::SpeedButton, "Intro", 16, 136, 137, 97, "", {.glyph = "mininuiti.bmp", .flat = true}},
    {"Label37", K::Label, "Intro", 16, 234, 137, 18, "Nuit", {.alignment = taCenter, .autoSize = false}},
    {"SpeedButton17", K::SpeedButton, "Intro", 208, 136, 137, 97, "", {.glyph = "minifeui.bmp", .flat = true}},
    {"Label71", K::Label, "Intro", 208, 234, 137, 18, "Inferno", {.alignment = taCenter, .autoSize = false}},
    {"SpeedButton16", K::SpeedButton, "Intro", 392, 136, 137, 97, "", {.glyph = "miniverrei.bmp", .flat = true}},
    {"Label68", K::Label, "Intro", 392, 234, 137, 18, "Ipanema", {.alignment = taCenter, .autoSize = false}},
    {"SpeedButton9", K::SpeedButton, "Intro", 568, 136, 137, 97, "", {.glyph = "minimarbrei.bmp", .flat = true}},
    {"Label38", K::Label, "Intro", 568, 234, 137, 18, "Luxe", {.alignment = taCenter, .autoSize = false}},
    {"SpeedButton18", K::SpeedButton, "Intro", 16, 256, 137, 97, "", {.glyph = "miniluxei.bmp", .flat = true}},
    {"Label72", K::Label, "Intro", 16, 354, 137, 18, "Grand luxe", {.alignment = taCenter, .autoSize = false}},
    {"SpeedButton19", K::SpeedButton, "Intro", 208, 256, 137, 97, "", {.glyph = "minigaletsi.bmp", .flat = true}},
    {"Label73", K::Label, "Intro", 208, 354, 137, 18, "Salvador da Bahia", {.alignment = taCenter, .autoSize = false}},
    {"SpeedButton6", K::SpeedButton, "Intro", 392, 256, 137, 97, "", {.glyph = "mini2di.bmp", .flat = true}},
    {"Damier2d", K::Label, "Intro", 392, 354, 137, 18, "Damier 2D", {.alignment = taCenter, .autoSize = false}},
    {"Label3", K::Label, "Intro", 170, 18, 380, 44, "TAVELIN 3D", {.font = police_titre, .fontSize = 28, .fontStyle = fsBold, .alignment = taCenter, .autoSize = false, .transparent = true}},
    {"Label4", K::Label, "Intro", 170, 64, 380, 18, "Version 7.00", {.fontSize = 10, .alignment = taCenter, .autoSize = false, .transparent = true}},
    {"Label74", K::Label, "Intro", 170, 84, 380, 16, "réalisée par le Studio Tavelin", {.alignment = taCenter, .autoSize = false, .transparent = true}},
    {"Label76", K::Label, "Intro", 170, 100, 380, 16, "Avec les conseils des joueurs du club Tavelin", {.alignment = taCenter, .autoSize = false, .transparent = true}},
    {"Label11", K::Label, "Intro", 170, 116, 380, 16, "", {.fontSize = 12, .alignment = taCenter, .autoSize = false, .transparent = true}},
    {"Label10", K::Label, "Intro", 16, 384, 520, 16, "Images 3D de l'Atelier Tavelin", {.fontStyle = fsItalic, .autoSize = false, .transparent = true}},
    {"Button5", K::Button, "Intro", 568, 256, 137, 17, "Français", {.fontSize = 8}},
    {"Button6", K::Button, "Intro", 568, 272, 137, 17, "English", {.fontSize = 8}},
    {"Button7", K::Button, "Intro", 568, 288, 137, 17, "Nederlands", {.fontSize = 8}},
    {"Button8", K::Button, "Intro", 568, 304, 137, 17, "Portugues", {.fontSize = 8}},
    {"Button2", K::Button, "Intro", 568, 320, 137, 17, "Español", {.fontSize = 8}},
    {"Button1A", K::Button, "Intro", 568, 336, 137, 17, "Italiano", {.fontSize = 8}},
    {"Label8", K::Label, "Intro", 16, 406, 705, 16, "Pour un affichage complet, réglez votre écran :", {.fontStyle = fsBold, .transparent = true}},
    {"Label25", K::Label, "Intro", 16, 424, 204, 16, "Résolution :", {.transparent = true}},
    {"Label21", K::Label, "Intro", 220, 424, 501, 16, "1280 x 720 pixels ou plus", {.transparent = true}},
    {"Label22", K::Label, "Intro", 16, 442, 705, 16, "Couleurs : 16 millions (24 bits)", {.transparent = true}},
    {"Label23", K::Label, "Intro", 16, 460, 204, 16, "Taille du texte :", {.transparent = true}},
    {"Label24", K::Label, "Intro", 220, 460, 501, 16, "normale (100 %)", {.transparent = true}},
    {"Image7", K::Image, "Intro", 600, 376, 105, 97, "", {.stretch = true, .transparent = true}},
};

} // namespace

// Gives the constructor of TForm1 the table to build from. The order there matters: LoadDesign
// takes the rows, then bind ties the members to controls by name, and only then do
// poser_images_integrees and the relier_ functions work through those members. The table sits in
// an unnamed namespace, so other source files reach it through this function alone. The rows are
// const: state that changes while the program runs belongs to the controls, as when Introduction
// shows the menus or Inverser moves the clocks, and is not written back here.
std::span<const DesignRow> design_form1()
{
    // The array converts to a span that holds its address and length, so no row is copied and a
    // new row needs no count to be updated. The view stays valid after the return because the
    // table has static storage; a table local to this function would leave it dangling. The rows
    // keep their order, and the order decides what lies on top: Panel9 covers 84 to 434 across and
    // 210 to 320 down, wholly inside Panel10, so its row has to come after that of Panel10 to be
    // seen over the drawn board.
    return design;
}

// Adds the pictures that come from image_integree rather than from a file named in the table, as
// the glyph option does for SpeedButton10 or the board buttons of the intro screen. It works
// directly on members of the form, so the constructor calls it after the bind calls; before them
// the pointers would not yet lead to the designed controls. It runs before the relier_ functions
// and sets no handlers, only pictures and captions. The four move buttons go through one helper
// because they have a text to fall back on; the two images have none and are set directly.
void poser_images_integrees(TForm1* form)
{
    // Puts one picture on one button and takes its text away, or leaves the button untouched when
    // there is no picture. The name comes without folder or extension, which are added inside.
    // Nothing is captured, since the button and the name are all it needs, and the calls don't
    // depend on one another: if only "fin" gave no image, SpeedButton5 would keep ">>" while the
    // other three showed their pictures.
    const auto glyphe = [](TSpeedButton* bouton, const char* nom) {
        // Builds the full resource name, so "debut" becomes "glyphs/debut.bmp". The std::string at
        // the front is required: two plain character pointers can't be joined with +, and starting
        // from a string makes both additions work on strings. The image is kept in a local
        // variable because it is needed twice, first for the test and then for the button.
        const QImage image = image_integree(std::string("glyphs/") + nom + ".bmp");
        // A null QImage holds no picture. Leaving here, before the button is touched, keeps the
        // caption from the design table, so SpeedButton4 still reads "<<" and can be recognised.
        // Were the test dropped or moved below the caption change, a button without a picture
        // would lose its text as well and show an empty face.
        if (image.isNull())
            return;
        // Reached only with an image that holds a picture. The design rows of these four buttons
        // name no glyph, unlike those of SpeedButton10 to SpeedButton14, so this is where their
        // picture comes from. The button face is 36 x 30, which is the room a replacement picture
        // has to fit.
        bouton->Glyph().setImage(image);
        // A speed button can show a glyph and a caption together, and 36 pixels of width leave
        // little room for both, so the text goes once the picture is in place. The meaning stays
        // available in words through the hint of the design row, for example "Reculer d'un coup"
        // for SpeedButton1. From here on the caption is empty, so code that has to tell these
        // buttons apart should use the members and not the text.
        bouton->setCaption("");
    };
    // The four calls follow the buttons from left to right on the "Liste" page, not the numbers in
    // their names, which run 4, 1, 2, 5. Each button is 36 wide and starts where the one before it
    // ends: 304, 340, 376 and 412. The picture name has to agree with the caption and hint of the
    // row: here "<<" and "Revenir au début".
    glyphe(form->SpeedButton4, "debut");
    // The single step back: its row has "<" as caption, so the picture that replaces it must not
    // be mistaken for the "<<" of the button on its left. The two touch at x = 340, with no gap to
    // separate them.
    glyphe(form->SpeedButton1, "reculer");
    // The single step forward, ">" in the design. The number in a member's name says nothing about
    // direction, so check the caption or the hint, here "Avancer d'un coup", before pairing a
    // picture with a button.
    glyphe(form->SpeedButton2, "avancer");
    // The jump to the end, ">>" in the design. This button closes the row at 412 + 36 = 448, the
    // right edge that SpeedButton3 below it also has with 304 + 144. SpeedButton3 gets no picture
    // here and keeps the word "Inverser", for which its width of 144 leaves room.
    glyphe(form->SpeedButton5, "fin");
    // Here the argument is the complete name, folder and extension included, because the helper
    // above serves speed buttons only. Image8 has the stretch option, so the picture is fitted to
    // its 64 x 64 box whatever its own size. Its parent Panel8 is hidden by design, so the picture
    // is in place before the panel is first shown. That panel is centred across the flat board: 59
    // + 400 / 2 = 259, the same as 19 + 8 * 60 / 2, so a change of its width calls for a new left
    // edge too.
    form->Image8->Picture().Bitmap().setImage(image_integree("pictures/apropos.bmp"));
    // Image7 belongs to the intro screen, which is visible as soon as the window is, so its
    // picture has to be set during construction. SpeedButton6Click frees Intro once the game
    // window is ready; the picture is of use only until then, and later code should not count on
    // this control. It is stretched to 105 x 97 and ends at 600 + 105 = 705, in line with the
    // right edge of the language buttons at 568 + 137. The box of Label8 runs on to 16 + 705 = 721
    // and so crosses it; both are marked transparent.
    form->Image7->Picture().Bitmap().setImage(image_integree("pictures/sceau.bmp"));
}
