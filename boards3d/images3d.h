// The drawn boards' pictures: the picture-set loaders (160 square pictures of a style into
// images_3d) and the background loaders (a style's empty board into fond_3d and Image5).
//
// Styles 1 "Classique" and 2 "Nuit" share the set of "Images1i"; styles 3 to 8 have the sets of
// "Images3i" to "Images8i", their files named by nom_image_case_3d (boards3d/cases3d.h);
// backgrounds are damier{s}i.bmp and damier{s}wi.bmp in the program folder.
//
// A load either succeeds whole or changes nothing: every file is read before the window's
// pictures are replaced, so a missing or broken file leaves the set and the board picture that
// were shown. Its error (EFOpenError "Impossible d'ouvrir le fichier <name>", EInvalidGraphic
// "Image bitmap incorrecte") is not caught here: it ends the calling handler and reaches
// the application's error box. The current folder is the program folder again on every way out.
#pragma once

#include <cstdint>
#include <string>

class TComponent;
class TForm1;

// Picture sets. charge3d and charge3dm first take the current folder as the program folder
// (repertoire_depart); the others use the program folder already known.
void charge3d(TForm1* form, TComponent* Sender = nullptr);    // Images1i, styles 1 and 2
void charge3dm(TForm1* form, TComponent* Sender = nullptr);   // Images3i, Luxe
void charge3da(TForm1* form, TComponent* Sender = nullptr);   // Images4i, Copacabana
void charge3dc(TForm1* form, TComponent* Sender = nullptr);   // Images5i, Ipanema
void charge3df(TForm1* form, TComponent* Sender = nullptr);   // Images6i, Inferno
void charge3d7(TForm1* form, TComponent* Sender = nullptr);   // Images7i, Grand luxe
void charge3d8(TForm1* form, TComponent* Sender = nullptr);   // Images8i, Salvador da Bahia
// The one procedure behind them: the set of folder Images{chiffre}i.
void charger_jeu_3d(TForm1* form, int chiffre, bool relire_repertoire);

// Backgrounds: style s's damier{s}wi.bmp into fond_3d and damier{s}i.bmp as Image5's picture,
// the first drawn over the second at (0, 0), from the current folder (the program folder).
// Image5 then shows the empty board: every square drawn before is gone.
void charge_damier1(TForm1* form);
void charge_damier2(TForm1* form);
void charge_damier3(TForm1* form);
void charge_damier4(TForm1* form);
void charge_damier5(TForm1* form);
void charge_damier6(TForm1* form);
void charge_damier7(TForm1* form);
void charge_damier8(TForm1* form);
void charger_fond_3d(TForm1* form, int style);

// The style whose background pair Image5 shows (0 none yet); the flat board's choice sets 2, whose
// pair it loads.
extern std::uint8_t fond_montre_3d;
// Loads begun since the program started, for the reload rules' tests.
extern std::uint32_t nb_jeux_3d_charges, nb_fonds_3d_charges;

// The first file, relative to the program folder, that the background pair of style and the
// picture set of Images{chiffre}i need and that is missing; empty when all are there.
std::string premier_fichier_manquant_3d(int style, int chiffre);
