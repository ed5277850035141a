// The published controls and menu items of the main window, one line each: kind and name. The
// class declares a typed member for each and its constructor binds every one to the design row of
// the same name (Unit1_design.cpp), so adding a control means one line here and one row there.
#pragma once

// Expands to one X(type, name) call per control, with no separator between calls, so the X passed
// in must supply its own punctuation: an X that yields "type* name;" turns X(TPanel, Intro) into
// "TPanel* Intro;". Expansion follows the order written here. Every line but the last must end in
// a backslash, and notes inside must use the block form, because a // comment would swallow the
// entries joined after it. A name listed twice would declare the same member twice. The
// end-of-game panel's controls, such as BitBtn13, are not listed; relier_boucle loads their rows
// and binds them itself.
#define TAVELIN_FORM1_CONTROLES(X)                                                                 \
    /* intro screen: freed with all its controls once a board is chosen */                         \
    X(TPanel, Intro)                                                                               \
    X(TLabel, Label3) X(TLabel, Label4) X(TLabel, Label74) X(TLabel, Label76) X(TLabel, Label11)   \
    X(TLabel, Label10)                                                                             \
    X(TSpeedButton, SpeedButton7) X(TSpeedButton, SpeedButton15) X(TSpeedButton, SpeedButton8)     \
    X(TSpeedButton, SpeedButton17) X(TSpeedButton, SpeedButton16) X(TSpeedButton, SpeedButton9)    \
    X(TSpeedButton, SpeedButton18) X(TSpeedButton, SpeedButton19) X(TSpeedButton, SpeedButton6)    \
    X(TLabel, Label36) X(TLabel, Label67) X(TLabel, Label37) X(TLabel, Label71) X(TLabel, Label68) \
    X(TLabel, Label38) X(TLabel, Label72) X(TLabel, Label73) X(TLabel, Damier2d)                   \
    X(TButton, Button5) X(TButton, Button6) X(TButton, Button7) X(TButton, Button8)                \
    X(TButton, Button2) X(TButton, Button1A)                                                       \
    X(TLabel, Label8) X(TLabel, Label25) X(TLabel, Label21) X(TLabel, Label22) X(TLabel, Label23)  \
    X(TLabel, Label24) X(TImage, Image7)                                                           \
    /* the drawn 3D board and its side controls */                                                 \
    X(TPanel, Panel10) X(TImage, Image5)                                                           \
    X(TPanel, Horlogenoir3d) X(TLabel, minnoir3d) X(TLabel, Label34) X(TLabel, secnoir3d)          \
    X(TPanel, Horlogeblanc3d) X(TLabel, minblanc3d) X(TLabel, Label35) X(TLabel, secblanc3d)       \
    X(TPanel, N3D) X(TLabel, Nbn3d) X(TPanel, B3D) X(TLabel, Nbb3d)                                \
    X(TPanel, Panel11) X(TPanel, Nbcoups3d) X(TPanel, Panel13) X(TPanel, Panel14)                  \
    X(TPanel, Abandon) X(TPanel, Proposernul) X(TPanel, Nulrefus)                                  \
    X(TLabel, Label29) X(TLabel, Label30) X(TLabel, Label31)                                       \
    /* clocks beside the flat board */                                                             \
    X(TPanel, Panel6) X(TLabel, Nom_noir) X(TLabel, Nbpionsnoirs) X(TLabel, minnoir)               \
    X(TLabel, Label32) X(TLabel, secnoir)                                                          \
    X(TPanel, Panel7) X(TLabel, Nom_blanc) X(TLabel, Nbpionsblancs) X(TLabel, minblanc)            \
    X(TLabel, Label33) X(TLabel, secblanc)                                                         \
    /* side page control */                                                                        \
    X(TPageControl, Onglet)                                                                        \
    X(TTabSheet, Liste) X(TListBox, ListBox1) X(TSpeedButton, SpeedButton4)                        \
    X(TSpeedButton, SpeedButton1) X(TSpeedButton, SpeedButton2) X(TSpeedButton, SpeedButton5)      \
    X(TSpeedButton, SpeedButton3) X(TButton, Abandon1)                                             \
    X(TTabSheet, Calcul) X(TListBox, ListBox2) X(TListBox, ListBox5) X(TButton, Joue)              \
    X(TButton, Button9) X(TButton, Abandon2)                                                       \
    X(TTabSheet, Probleme0) X(TGroupBox, Probleme) X(TSpeedButton, SpeedButton10)                  \
    X(TSpeedButton, SpeedButton11) X(TSpeedButton, SpeedButton12) X(TSpeedButton, SpeedButton13)   \
    X(TSpeedButton, SpeedButton14) X(TImage, Piontemoin) X(TButton, vider1) X(TButton, remplir1)   \
    X(TPanel, Bas_Haut) X(TPanel, Couleurordi) X(TPanel, Couleurjoue) X(TEdit, Blancs)             \
    X(TEdit, Noirs)                                                                                \
    /* panels shown over the board in place of dialogs */                                          \
    X(TPanel, Panel8) X(TImage, Image8) X(TLabel, Label5) X(TLabel, Label6) X(TLabel, Label7)      \
    X(TLabel, Label12) X(TLabel, Label9) X(TBitBtn, BitBtn6)                                       \
    X(TPanel, Panel9) X(TLabel, N50coupsen) X(TEdit, Nbminutes) X(TLabel, Label26)                 \
    X(TBitBtn, BitBtn24) X(TBitBtn, BitBtn25)                                                      \
    X(TPanel, Joueurs) X(TLabel, Nom_blancs) X(TEdit, Edit2) X(TLabel, Nom_noirs) X(TEdit, Edit3)  \
    X(TBitBtn, OKjoueur) X(TBitBtn, Cancel_joueurs)                                                \
    X(TPanel, Match_nul) X(TLabel, Label13) X(TLabel, Label14) X(TBitBtn, BitBtn14)                \
    X(TBitBtn, Annul_nul)                                                                          \
    X(TPanel, Learn) X(TButton, Learn_yes) X(TButton, Learn_no)                                    \
    X(TPanel, Patientez) X(TButton, Zut)                                                           \
    /* the roster's panels: a new player, a player deleted */                                     \
    X(TPanel, Nouveau_joueur) X(TLabel, Label19) X(TEdit, Joueur) X(TGroupBox, RadioGroup3)         \
    X(TRadioButton, K1600) X(TRadioButton, K1700) X(TRadioButton, K1800) X(TBitBtn, BitBtn22)     \
    X(TBitBtn, BitBtn23)                                                                           \
    X(TPanel, Efface_j) X(TLabel, Label18) X(TEdit, joueur_efface) X(TListBox, ListBox15)           \
    X(TBitBtn, BitBtn20) X(TBitBtn, BitBtn21)                                                      \
    /* the choice of a game read from a text file, and the print dialog */                         \
    X(TPanel, Panel2) X(TListBox, ListBox16) X(TBitBtn, ListeOK) X(TBitBtn, ListeCancel)           \
    X(TPrintDialog, PrintDialog1)                                                                  \
    /* new-game dialog */                                                                          \
    X(TPageControl, Nouvelle_partie)                                                               \
    X(TTabSheet, Entrainement) X(TRadioGroup, Choixcouleur1) X(TRadioButton, Tavelines_blanc)      \
    X(TRadioButton, Tavelines_noir) X(TLabel, Nom_joueur) X(TEdit, Joueur0) X(TListBox, ListBox8)  \
    X(TBitBtn, BitBtn15) X(TBitBtn, Annule_nouveau)                                                \
    X(TTabSheet, Match1) X(TRadioGroup, RadioGroup2) X(TRadioButton, Tavelines_blanc1)             \
    X(TRadioButton, Tavelines_noir1) X(TLabel, Label15) X(TEdit, Joueur1) X(TListBox, ListBox9)    \
    X(TListBox, ListBox14) X(TBitBtn, BitBtn16) X(TButton, RamenerTav) X(TBitBtn, BitBtn18)        \
    X(TLabel, Label77)                                                                             \
    X(TTabSheet, Humain) X(TLabel, Label16) X(TLabel, Label17) X(TEdit, Joueur2) X(TEdit, Joueur3) \
    X(TListBox, ListBox10) X(TListBox, ListBox12) X(TListBox, ListBox11) X(TListBox, ListBox13)    \
    X(TBitBtn, BitBtn17) X(TBitBtn, BitBtn19)                                                      \
    /* components */                                                                               \
    X(TTimer, Timer1) X(TSaveDialog, SaveDialog1) X(TOpenDialog, OpenDialog1)                      \
    /* menu "Fichier" */                                                                           \
    X(TMenuItem, Fichier1) X(TMenuItem, Nouveau2) X(TMenuItem, Humaincontrehumain1)                \
    X(TMenuItem, Ordinateurcontreordinateur1) X(TMenuItem, Sauver1) X(TMenuItem, Ouvrir1)          \
    X(TMenuItem, Imprimer1) X(TMenuItem, Problmes1) X(TMenuItem, Installeruneposition1)            \
    X(TMenuItem, Crerunfichiertexte1) X(TMenuItem, Ouvrirunfichiertexte1)                          \
    X(TMenuItem, OuvrirunfichierVOG1) X(TMenuItem, Editerlimagefichierbmp1) X(TMenuItem, Quitter1) \
    /* menu "Edition" */                                                                           \
    X(TMenuItem, Edition1) X(TMenuItem, Reprendrecoups1) X(TMenuItem, Avancercoups1)               \
    X(TMenuItem, Reveniraudbut1) X(TMenuItem, Allerlafin1)                                         \
    /* menu "Affichage" */                                                                         \
    X(TMenuItem, Affichage1) X(TMenuItem, Damier2D1) X(TMenuItem, Damier3D1)                       \
    X(TMenuItem, Damier3D4) X(TMenuItem, Damier3D2) X(TMenuItem, Damier3D3)                        \
    X(TMenuItem, Damier3D5) X(TMenuItem, Damier3D6) X(TMenuItem, Damier3D7)                        \
    X(TMenuItem, Damier3D9) X(TMenuItem, Damier3D8) X(TMenuItem, Inverserdamier1)                  \
    /* menu "Joueurs" */                                                                           \
    X(TMenuItem, Joueurs1) X(TMenuItem, Match21) X(TMenuItem, Effacerunjoueur1)                    \
    X(TMenuItem, Inverserlesjoueurs1) X(TMenuItem, Changerlesnoms1)                                \
    /* menu "Niveau" */                                                                            \
    X(TMenuItem, Niveau1) X(TMenuItem, Dbutant1) X(TMenuItem, Niveau01) X(TMenuItem, Niveau02)     \
    X(TMenuItem, Niveau03) X(TMenuItem, Niveau04) X(TMenuItem, Niveau05) X(TMenuItem, Niveau06)    \
    X(TMenuItem, Niveau07) X(TMenuItem, Niveau081) X(TMenuItem, XSpecial1)                         \
    X(TMenuItem, N150coupsen3mn1) X(TMenuItem, N250coupsen5mn1) X(TMenuItem, N350coupsen10mn1)     \
    X(TMenuItem, N450coupsen30mn1) X(TMenuItem, N550coupsen1h1) X(TMenuItem, N650coupsen2h1)       \
    X(TMenuItem, N7longlong1) X(TMenuItem, N8Autre1)                                               \
    /* menu "Paramétrage" */                                                                       \
    X(TMenuItem, Ouvertures1) X(TMenuItem, Bibliothquesactives1)                                   \
    X(TMenuItem, Changerbibliothqueouvertures1) X(TMenuItem, Ouverturespourlesblancs1)             \
    X(TMenuItem, Ouverturespourlesnoirs1) X(TMenuItem, Changerlesparamtres1)                       \
    X(TMenuItem, Sauverlesparamtres1) X(TMenuItem, Chargerdesparamtres1)                           \
    /* menu "Analyse" */                                                                           \
    X(TMenuItem, Analyse2) X(TMenuItem, Dbuteruneanalyse1) X(TMenuItem, Arrtercettephase1)         \
    X(TMenuItem, Terminerlanalyse1)                                                                \
    /* menu "Apprentissage" */                                                                     \
    X(TMenuItem, Apprentissage1) X(TMenuItem, Lancerunesession1) X(TMenuItem, Arrterlasession1)    \
    X(TMenuItem, Chargerdesleons1)                                                                 \
    /* menu "Options" */                                                                           \
    X(TMenuItem, Options1) X(TMenuItem, Numroterlescase1) X(TMenuItem, Pause1)                     \
    X(TMenuItem, Pause2) X(TMenuItem, Horlogeszro1) X(TMenuItem, Rflexionsurtempsadverse1)         \
    X(TMenuItem, Arretrflexionparclicsouris1) X(TMenuItem, Indicationdesmouvements1)               \
    X(TMenuItem, Dcomposerlesprises1) X(TMenuItem, Jeuenaveugle1) X(TMenuItem, Bipchaquecoup1)     \
    X(TMenuItem, Bipchaquecoup2) X(TMenuItem, Commentaires1)                                       \
    X(TMenuItem, Tailledestablesdetransposition1) X(TMenuItem, N0Mo1) X(TMenuItem, N07Mo1)         \
    X(TMenuItem, N15Mo1) X(TMenuItem, N3Mo1) X(TMenuItem, N5Mo1) X(TMenuItem, N10Mo1)              \
    X(TMenuItem, N15Mo2) X(TMenuItem, N30Mo1) X(TMenuItem, Alphabeticalnumber1)                    \
    /* menu "Aide" */                                                                              \
    X(TMenuItem, Aide1) X(TMenuItem, Guide1) X(TMenuItem, Rgles1) X(TMenuItem, Apropos1)           \
    X(TMenuItem, Langue1) X(TMenuItem, Franais1) X(TMenuItem, English1) X(TMenuItem, Nederlands1)  \
    X(TMenuItem, Portugues1) X(TMenuItem, Espanol1) X(TMenuItem, Italiano1)
