// Option items whose check mark is the option, the transposition-table size submenu and the
// "Aide" items of the main window. The Parts that act on an option read the check mark when
// they need it.
#include "engine/hachage.h"
#include "game/Unit1.h"

namespace {

void basculer(TMenuItem* article)
{
    article->setChecked(!article->Checked());
}

struct Taille {
    TMenuItem* TForm1::*article;
    std::int16_t taille;
    std::int8_t decalage;
};

constexpr Taille tailles[] = {
    {&TForm1::N0Mo1, 10, -4},    {&TForm1::N07Mo1, 50, 0},    {&TForm1::N15Mo1, 100, 2},
    {&TForm1::N3Mo1, 200, 2},    {&TForm1::N5Mo1, 350, 2},    {&TForm1::N10Mo1, 700, 4},
    {&TForm1::N15Mo2, 1000, 6},  {&TForm1::N30Mo1, 2000, 8},
};

void choisir_taille(TForm1* form, const Taille& t)
{
    taille_hachage = t.taille;
    decalage_hachage = t.decalage;
    decocher_tailles_hachage();
    (form->*t.article)->setChecked(true);
}

} // namespace

void decocher_tailles_hachage()
{
    for (const Taille& t : tailles)
        (Form1->*t.article)->setChecked(false);
    changer_taille_hachage();
}

void TForm1::relier_options()
{
    Humaincontrehumain1->OnClick = [this] { Ordinateur(); };
    Ordinateurcontreordinateur1->OnClick = [this] { Ordinateurcontreordinateur1Click(); };
    Rflexionsurtempsadverse1->OnClick = [this] { Rflexionsurtempsadverse1Click(); };
    Arretrflexionparclicsouris1->OnClick = [this] { Arretrflexionparclicsouris1Click(); };
    Indicationdesmouvements1->OnClick = [this] { Indicationdesmouvements1Click(); };
    Dcomposerlesprises1->OnClick = [this] { Dcomposerlesprises1Click(); };
    Bipchaquecoup2->OnClick = [this] { Bipchaquecoup2Click(); };
    Commentaires1->OnClick = [this] { Commentaires1Click(); };
    Bibliothquesactives1->OnClick = [this] { Bibliothquesactives1Click(); };
    Alphabeticalnumber1->OnClick = [this] { Alphabeticalnumber1Click(); };
    for (const Taille& t : tailles)
        (this->*t.article)->OnClick = [this, &t] { choisir_taille(this, t); };
    Apropos1->OnClick = [this] { Apropos1Click(); };
    Guide1->OnClick = [this] { Guide1Click(); };
    Rgles1->OnClick = [this] { Rgles1Click(); };
    BitBtn6->OnClick = [this] { BitBtn6Click(); };
}

void TForm1::Ordinateur(TComponent*)
{
    basculer(Humaincontrehumain1);
    adversaire_ordinateur = adversaire_ordinateur ? 0 : 1;
}

void TForm1::Ordinateurcontreordinateur1Click(TComponent*)
{
    basculer(Ordinateurcontreordinateur1);
    // Thinking on the player's time gives way: the computer plays the side to move at once.
    if (Ordinateurcontreordinateur1->Checked() && reflexion_continue != 0)
        arret = 1;
    // The mark of "Humain contre humain" goes, and the flag with it: left at 0 it would keep the
    // computer from answering once this mode is switched off, and invert the next toggle.
    if (Humaincontrehumain1->Checked())
        adversaire_ordinateur = 1;
    Humaincontrehumain1->setChecked(false);
}

void TForm1::Rflexionsurtempsadverse1Click(TComponent*) { basculer(Rflexionsurtempsadverse1); }
void TForm1::Arretrflexionparclicsouris1Click(TComponent*) { basculer(Arretrflexionparclicsouris1); }
void TForm1::Indicationdesmouvements1Click(TComponent*) { basculer(Indicationdesmouvements1); }
void TForm1::Dcomposerlesprises1Click(TComponent*) { basculer(Dcomposerlesprises1); }
void TForm1::Bipchaquecoup2Click(TComponent*) { basculer(Bipchaquecoup2); }
void TForm1::Commentaires1Click(TComponent*) { basculer(Commentaires1); }

void TForm1::Bibliothquesactives1Click(TComponent*)
{
    basculer(Bibliothquesactives1);
    bibliotheques_actives = bibliotheques_actives ? 0 : 1;
}

void TForm1::Alphabeticalnumber1Click(TComponent*) {}

void TForm1::N0Mo1Click(TComponent*) { choisir_taille(this, tailles[0]); }
void TForm1::N07Mo1Click(TComponent*) { choisir_taille(this, tailles[1]); }
void TForm1::N15Mo1Click(TComponent*) { choisir_taille(this, tailles[2]); }
void TForm1::N3Mo1Click(TComponent*) { choisir_taille(this, tailles[3]); }
void TForm1::N5Mo1Click(TComponent*) { choisir_taille(this, tailles[4]); }
void TForm1::N10Mo1Click(TComponent*) { choisir_taille(this, tailles[5]); }
void TForm1::N15Mo2Click(TComponent*) { choisir_taille(this, tailles[6]); }
void TForm1::N30Mo1Click(TComponent*) { choisir_taille(this, tailles[7]); }

void TForm1::Guide1Click(TComponent*)
{
    ouvrir_aide_documentation();
}

void TForm1::Apropos1Click(TComponent*)
{
    Panel8->setVisible(true);
}

void TForm1::BitBtn6Click(TComponent*)
{
    Panel8->setVisible(false);
    placer_pions();
}
