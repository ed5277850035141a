// The "Niveau" menu: nine named levels and, under "X : Spécial", seven time controls and a typed
// one. Each sets the engine's time budget of a period and its hard limit, the level code that
// game files keep, the minutes shown and the check mark of its own item.
#include <string>

#include "game/Unit1.h"

std::uint8_t niveau;
std::int32_t nb_minutes;

namespace {

struct Niveau {
    TMenuItem* TForm1::*article;
    std::int32_t periode, limite;
    const char* minutes;
    std::uint8_t code;
};

// The level table; a time control and a named level may share their values and differ only in
// the code and the item.
constexpr Niveau niveaux[] = {
    {&TForm1::Dbutant1, 5, 58, "1", 0},
    {&TForm1::Niveau01, 2, 58, "1", 1},
    {&TForm1::Niveau02, 5, 158, "1", 2},
    {&TForm1::Niveau03, 6, 358, "1", 3},
    {&TForm1::Niveau04, 10, 600, "1", 4},
    {&TForm1::Niveau05, 160, 178, "3", 5},
    {&TForm1::Niveau06, 270, 298, "5", 6},
    {&TForm1::Niveau07, 540, 598, "10", 7},
    {&TForm1::Niveau081, 1680, 1798, "30", 8},
    {&TForm1::N150coupsen3mn1, 160, 178, "3", 11},
    {&TForm1::N250coupsen5mn1, 270, 298, "5", 12},
    {&TForm1::N350coupsen10mn1, 540, 598, "10", 13},
    {&TForm1::N450coupsen30mn1, 1680, 1798, "30", 14},
    {&TForm1::N550coupsen1h1, 3360, 3598, "60", 15},
    {&TForm1::N650coupsen2h1, 6700, 7198, "120", 16},
    {&TForm1::N7longlong1, 320000, 319998, "500", 17},
};

void choisir(TForm1* form, const Niveau& n)
{
    decocher_niveaux(form);
    temps_periode = n.periode;
    temps_limite = n.limite;
    form->Nbminutes->setText(n.minutes);
    (form->*n.article)->setChecked(true);
    niveau = n.code;
}

} // namespace

std::int32_t lire_minutes(const std::string& texte)
{
    std::int32_t m = 0;
    for (char c : texte) {
        if (c < '0' || c > '9')
            break;
        m = 10 * m + (c - '0');
        if (m > max_minutes_autre)
            return max_minutes_autre + 1;   // too many minutes; no further digit can matter
    }
    return m;
}

void decocher_niveaux(TForm1* form)
{
    for (const Niveau& n : niveaux)
        (form->*n.article)->setChecked(false);
    form->N8Autre1->setChecked(false);
}

void TForm1::relier_niveaux()
{
    for (const Niveau& n : niveaux)
        (this->*n.article)->OnClick = [this, &n] { choisir(this, n); };
    N8Autre1->OnClick = [this] { N8Autre1Click(); };
    BitBtn24->OnClick = [this] { BitBtn24Click(); };
    BitBtn25->OnClick = [this] { BitBtn25Click(); };
}

void TForm1::Dbutant1Click(TComponent*) { choisir(this, niveaux[0]); }
void TForm1::Niveau01Click(TComponent*) { choisir(this, niveaux[1]); }
void TForm1::Niveau02Click(TComponent*) { choisir(this, niveaux[2]); }
void TForm1::Niveau03Click(TComponent*) { choisir(this, niveaux[3]); }
void TForm1::Niveau04Click(TComponent*) { choisir(this, niveaux[4]); }
void TForm1::Niveau05Click(TComponent*) { choisir(this, niveaux[5]); }
void TForm1::Niveau06Click(TComponent*) { choisir(this, niveaux[6]); }
void TForm1::Niveau07Click(TComponent*) { choisir(this, niveaux[7]); }
void TForm1::Niveau081Click(TComponent*) { choisir(this, niveaux[8]); }
void TForm1::niveau1(TComponent*) { choisir(this, niveaux[9]); }
void TForm1::niveau2(TComponent*) { choisir(this, niveaux[10]); }
void TForm1::niveau3(TComponent*) { choisir(this, niveaux[11]); }
void TForm1::niveau4(TComponent*) { choisir(this, niveaux[12]); }
void TForm1::niveau5(TComponent*) { choisir(this, niveaux[13]); }
void TForm1::niveau6(TComponent*) { choisir(this, niveaux[14]); }
void TForm1::niveau7(TComponent*) { choisir(this, niveaux[15]); }

void TForm1::N8Autre1Click(TComponent*)
{
    Panel9->setVisible(true);
}

void TForm1::BitBtn24Click(TComponent*)
{
    // Accepted: the leading digits give 1 .. max_minutes_autre minutes. Anything else leaves
    // the panel open and the level as it was.
    const std::int32_t m = lire_minutes(Nbminutes->Text());
    if (m <= 0 || m > max_minutes_autre)
        return;
    Panel9->setVisible(false);
    decocher_niveaux(this);
    temps_periode = m * 55;
    temps_limite = m * 60 - 2;
    N8Autre1->setChecked(true);
    niveau = 18;
}

void TForm1::BitBtn25Click(TComponent*)
{
    Panel9->setVisible(false);
    placer_pions();
}
