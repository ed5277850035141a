// Choosing a drawn board: the eight style entries of "Affichage", the eight picture buttons of the
// intro screen that start the game on a style, and blind play.
//
// A style's choice loads only what the pictures in memory do not already give: Classique and Nuit
// share one picture set, Luxe keeps its set and background when chosen again, and styles 4 to 8
// load both on every choice. The loaders either load whole or change nothing, so a failed load
// leaves style_damier describing the set that is really in memory.
#include "boards3d/styles3d.h"

#include <string>

#include "boards3d/images3d.h"
#include "game/Unit1.h"
#include "platform/system/paths.h"

namespace {

// Folder digits: Classique and Nuit share Images1i; the set loaders of Classique and Luxe
// (charge3d, charge3dm) take the current folder as the program folder first.
const StyleDamier3D styles[8] = {
    {1, &TForm1::Damier3D1, &TForm1::SpeedButton7, 1, true},
    {2, &TForm1::Damier3D2, &TForm1::SpeedButton8, 1, true},
    {3, &TForm1::Damier3D3, &TForm1::SpeedButton9, 3, true},
    {4, &TForm1::Damier3D4, &TForm1::SpeedButton15, 4, false},
    {5, &TForm1::Damier3D5, &TForm1::SpeedButton16, 5, false},
    {6, &TForm1::Damier3D6, &TForm1::SpeedButton17, 6, false},
    {7, &TForm1::Damier3D7, &TForm1::SpeedButton18, 7, false},
    {8, &TForm1::Damier3D8, &TForm1::SpeedButton19, 8, false},
};

} // namespace

const StyleDamier3D* style_3d(int numero)
{
    return numero >= 1 && numero <= 8 ? &styles[numero - 1] : nullptr;
}

const StyleDamier3D* style_coche(TForm1* form)
{
    for (const StyleDamier3D& st : styles)
        if ((form->*st.article)->Checked())
            return &st;
    return nullptr;
}

bool jeu_a_recharger(int numero, std::uint8_t en_memoire)
{
    if (numero <= 2)
        return en_memoire > 2;
    if (numero == 3)
        return en_memoire != 3;
    return true;
}

bool fond_a_recharger(int numero, std::uint8_t en_memoire)
{
    if (numero <= 3)
        return en_memoire != numero;
    return true;
}

void montrer_damier_vide(TForm1* form)
{
    if (const StyleDamier3D* st = style_coche(form))
        charger_fond_3d(form, st->numero);
}

void TForm1::relier_boards3d()
{
    for (const StyleDamier3D& st : styles) {
        const int numero = st.numero;
        (this->*st.article)->OnClick = [this, numero] { choisir_style_3d(numero); };
        (this->*st.bouton)->OnClick = [this, numero] { demarrer_sur_style_3d(numero); };
    }
    Jeuenaveugle1->OnClick = [this] { Jeuenaveugle1Click(); };
    Image5->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { DamierImage1Click(this, b, s, x, y); };
    Editerlimagefichierbmp1->OnClick = [this] { Editerlimagefichierbmp1Click(); };
}

void TForm1::choisir_style_3d(int numero)
{
    const StyleDamier3D& st = *style_3d(numero);
    Panel10->setVisible(true);
    decocher_damiers();
    (this->*st.article)->setChecked(true);
    Jeuenaveugle1->setEnabled(true);
    Ouvertures1->setEnabled(true);
    if (jeu_a_recharger(numero, style_damier))
        charger_jeu_3d(this, st.chiffre, st.relire_repertoire);
    // The flat board's choice leaves Nuit's background in Image5: Classique chosen after it gets
    // its own background back although its set is still in memory.
    if (fond_a_recharger(numero, style_damier) || fond_montre_3d != numero)
        charger_fond_3d(this, numero);
    placer_pions();
    style_damier = static_cast<std::uint8_t>(numero);
}

void TForm1::Damier3D1Click(TComponent*) { choisir_style_3d(1); }
void TForm1::Damier3D2Click(TComponent*) { choisir_style_3d(2); }
void TForm1::Damier3D3Click(TComponent*) { choisir_style_3d(3); }
void TForm1::Damier3D4Click(TComponent*) { choisir_style_3d(4); }
void TForm1::Damier3D5Click(TComponent*) { choisir_style_3d(5); }
void TForm1::Damier3D6Click(TComponent*) { choisir_style_3d(6); }
void TForm1::Damier3D7Click(TComponent*) { choisir_style_3d(7); }
void TForm1::Damier3D8Click(TComponent*) { choisir_style_3d(8); }
void TForm1::Fond1Click(TComponent*) {}

void TForm1::demarrer_sur_style_3d(int numero)
{
    // A style whose board picture is missing starts on Classique, as its greyed entry will say.
    const StyleDamier3D* st = style_3d(numero);
    if (numero > 2 && !FileExists("damier" + std::to_string(numero) + "i.bmp"))
        st = style_3d(1);
    // A missing picture leaves the intro screen as it is, with a box that names the file.
    const std::string manquant = premier_fichier_manquant_3d(st->numero, st->chiffre);
    if (!manquant.empty()) {
        message_erreur(("Impossible d'ouvrir ce fichier : " + manquant).c_str());
        return;
    }
    if (!Introduction())
        return;
    if (!(this->*st->article)->Enabled())
        st = style_3d(1);
    try {
        if (st->numero <= 2)
            charge3d(this);
        choisir_style_3d(st->numero);
    } catch (const Exception& e) {
        // A picture that is there but cannot be read: its box, and the game starts all the same;
        // "Affichage" offers the other boards.
        Application->ShowException(e);
    }
    Intro->Free();
    reprendre_derniere_partie();
    entrer_boucle_de_jeu(this);
}

void TForm1::SpeedButton7Click(TComponent*) { demarrer_sur_style_3d(1); }
void TForm1::SpeedButton8Click(TComponent*) { demarrer_sur_style_3d(2); }
void TForm1::SpeedButton9Click(TComponent*) { demarrer_sur_style_3d(3); }
void TForm1::SpeedButton15Click(TComponent*) { demarrer_sur_style_3d(4); }
void TForm1::SpeedButton16Click(TComponent*) { demarrer_sur_style_3d(5); }
void TForm1::SpeedButton17Click(TComponent*) { demarrer_sur_style_3d(6); }
void TForm1::SpeedButton18Click(TComponent*) { demarrer_sur_style_3d(7); }
void TForm1::SpeedButton19Click(TComponent*) { demarrer_sur_style_3d(8); }

void TForm1::Jeuenaveugle1Click(TComponent*)
{
    if (Jeuenaveugle1->Checked()) {
        placer_pions();
        Jeuenaveugle1->setChecked(false);
        return;
    }
    montrer_damier_vide(this);
    Jeuenaveugle1->setChecked(true);
    // Presses on a board that shows nothing must not cut the computer's thinking short.
    Arretrflexionparclicsouris1->setChecked(false);
}
