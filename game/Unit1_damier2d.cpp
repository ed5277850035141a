// The flat board, drawn square by square on the window's canvas from images_2d, and with every
// square the same square of the drawn board Image5, so both always show damier_affiche.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "boards3d/cases3d.h"
#include "boards3d/images3d.h"
#include "game/Unit1.h"
#include "platform/system/paths.h"

std::uint8_t damier_affiche[33] = {hors_damier};
std::uint8_t damier_inverse;
std::uint8_t numerotation_active;
std::uint8_t nb_blancs, nb_noirs;

namespace {

constexpr TColor pen_cadre_clair = 0xFFFFFF;
constexpr TColor pen_cadre_sombre = 0x808080;
constexpr TColor fond_numeros = 0xC0C0C0;

// The flat board's picture of a content code; nullptr for a code outside 0..4.
TBitmap* image_2d(TForm1* form, std::uint8_t contenu)
{
    switch (contenu) {
    case vide: return form->images_2d[TForm1::image_case_vide];
    case pion_blanc: return form->images_2d[TForm1::image_pion_blanc];
    case dame_blanche: return form->images_2d[TForm1::image_dame_blanche];
    case pion_noir: return form->images_2d[TForm1::image_pion_noir];
    case dame_noire: return form->images_2d[TForm1::image_dame_noire];
    default: return nullptr;
    }
}

// The drawn board's canvas, or nullptr while no board picture is loaded (nothing to draw on).
TCanvas* canvas_3d(TForm1* form)
{
    if (!form->Image5 || form->Image5->Picture().Empty())
        return nullptr;
    return &form->Image5->Canvas();
}

std::uint8_t position_3d(std::uint8_t cas)
{
    return damier_inverse ? static_cast<std::uint8_t>(33 - cas) : cas;
}

void tracer(TCanvas& c, const TPoint* points, int n, TColor couleur)
{
    c.Pen().setColor(couleur);
    c.Polyline(points, n);
}

} // namespace

Cellule cellule_case(std::uint8_t s, bool inverse)
{
    const int t = inverse ? 32 - s : s - 1;
    Cellule c;
    c.rangee = t / 4;
    c.colonne = 6 - 2 * (t % 4) + c.rangee % 2;
    c.x = taille_case_2d * c.colonne + gauche_damier_2d;
    c.y = taille_case_2d * c.rangee + haut_damier_2d;
    return c;
}

TPoint position_case_claire(int i)
{
    const int r = (i - 1) / 4;
    return {120 * ((i - 1) % 4) + taille_case_2d * ((r + 1) % 2) + gauche_damier_2d,
            taille_case_2d * r + haut_damier_2d};
}

std::uint8_t case_sous_clic(std::int32_t x, std::int32_t y, bool inverse)
{
    // Back to window pixels, then to the cell under them; outside the 8 x 8 cells there is none.
    const std::int32_t px = 500 - x - gauche_damier_2d;
    const std::int32_t py = y - haut_damier_2d;
    if (px < 0 || py < 0 || px >= 8 * taille_case_2d || py >= 8 * taille_case_2d)
        return 0;
    const int colonne = px / taille_case_2d;
    const int rangee = py / taille_case_2d;
    if ((rangee + colonne) % 2 != 0)
        return 0;   // a light square
    const int s = 4 * rangee + (6 - colonne + rangee % 2) / 2 + 1;
    return static_cast<std::uint8_t>(inverse ? 33 - s : s);
}

void dessiner_case(TForm1* form, std::uint8_t cas, std::uint8_t contenu)
{
    if (cas == 0 || cas > 32)
        return;
    const Cellule c = cellule_case(cas, damier_inverse != 0);
    TCanvas& canvas = form->Canvas();
    if (TBitmap* image = image_2d(form, contenu))
        canvas.Draw(c.x, c.y, *image);
    if (numerotation_active == 1)
        canvas.TextOut(c.x, taille_case_2d * c.rangee + 72, noms_cases[cas]);

    TCanvas* c3 = canvas_3d(form);
    if (!c3 || contenu > dame_noire)
        return;
    const std::uint8_t p = position_3d(cas);
    if (TBitmap* image = form->images_3d[contenu][p])
        c3->Draw(x_cases_3d[p], y_cases_3d[p], *image);
    if (numerotation_active == 1)
        c3->TextOut(x_cases_3d[p], y_cases_3d[p], noms_cases[cas]);
}

void encadrer_case(TForm1* form, std::uint8_t cas, TColor couleur)
{
    if (cas == 0 || cas > 32)
        return;
    const Cellule c = cellule_case(cas, damier_inverse != 0);
    const int x = c.x, y = c.y;
    // Two nested outlines just inside the 60 x 60 cell.
    const TPoint cadre[] = {{x, y},         {x + 59, y},      {x + 59, y + 59},
                            {x, y + 59},    {x, y + 1},       {x + 58, y + 1},
                            {x + 58, y + 58}, {x + 1, y + 58}, {x + 1, y}};
    tracer(form->Canvas(), cadre, static_cast<int>(std::size(cadre)), couleur);

    if (!form->Indicationdesmouvements1->Checked() && tour_ordinateur != 0)
        return;
    if (TCanvas* c3 = canvas_3d(form)) {
        const std::uint8_t p = position_3d(cas);
        c3->Rectangle(x_cases_3d[p] + 25, y_cases_3d[p] + 25, x_cases_3d[p] + 30, y_cases_3d[p] + 30);
    }
}

void ajouter_ligne_calcul(TForm1* form, const char* texte)
{
    form->ListBox2->Items().Add(texte);
}

void decocher_damiers()
{
    for (TMenuItem* article : {Form1->Damier2D1, Form1->Damier3D1, Form1->Damier3D2, Form1->Damier3D3,
                               Form1->Damier3D4, Form1->Damier3D5, Form1->Damier3D6, Form1->Damier3D7,
                               Form1->Damier3D8})
        article->setChecked(false);
}

void compter_pions(TForm1* form)
{
    nb_blancs = nb_noirs = 0;
    for (int s = 1; s <= 32; ++s) {
        if (damier[s] == pion_blanc || damier[s] == dame_blanche)
            ++nb_blancs;
        else if (damier[s] == pion_noir || damier[s] == dame_noire)
            ++nb_noirs;
    }
    char texte[8];
    std::snprintf(texte, sizeof texte, " %2d", nb_noirs);
    form->Nbpionsnoirs->setCaption(texte);
    form->Nbn3d->setCaption(texte);
    std::snprintf(texte, sizeof texte, " %2d", nb_blancs);
    form->Nbpionsblancs->setCaption(texte);
    form->Nbb3d->setCaption(texte);
}

void TForm1::relier_damier2d()
{
    OnPaint = [this] { placer_pions(); };
    Numroterlescase1->OnClick = [this] { numerotation(); };
    Inverserdamier1->OnClick = [this] { Inverser(); };
    SpeedButton3->OnClick = [this] { Inverser(); };
    Damier2D1->OnClick = [this] { Damier2D1Click(); };
    SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
}

void TForm1::placer_pions(TComponent*)
{
    TCanvas& c = Canvas();
    if (Fichier1->Visible()) {
        const TPoint clair[] = {{7, 7}, {509, 7}, {509, 509}, {7, 509}, {7, 7}};
        const TPoint sombre[] = {{6, 6}, {508, 6}, {508, 508}, {6, 508}, {6, 6}};
        tracer(c, clair, 5, pen_cadre_clair);
        tracer(c, sombre, 5, pen_cadre_sombre);
    }
    for (int i = 1; i <= 32; ++i) {
        if (TBitmap* claire = images_2d[image_case_claire]) {
            const TPoint p = position_case_claire(i);
            c.Draw(p.X, p.Y, *claire);
        }
        dessiner_case(this, static_cast<std::uint8_t>(i), damier_affiche[i]);
    }
    if (numerotation_active == 1) {
        numerotation_active = 0;
        numerotation();
    }
    c.Pen().setColor(clBlack);
    c.Brush().setColor(fond_numeros);
}

void TForm1::numerotation(TComponent*)
{
    if (numerotation_active == 0) {
        numerotation_active = 1;
        Numroterlescase1->setChecked(true);
        Canvas().Brush().setColor(fond_numeros);
    } else {
        numerotation_active = 0;
        Numroterlescase1->setChecked(false);
    }
    for (int s = 1; s <= 32; ++s)
        dessiner_case(this, static_cast<std::uint8_t>(s), damier_affiche[s]);
}

void TForm1::Inverser(TComponent*)
{
    damier_inverse = damier_inverse ? 0 : 1;
    if (const char* texte = texte_direction(this, damier_inverse != 0))
        Bas_Haut->setCaption(texte);
    placer_pions();
    if (numerotation_active == 1) {
        numerotation_active = 0;
        numerotation();
    }
    for (TPanel* p : {Panel6, Panel7})
        p->setTop(p->Top() == 428 ? 8 : 428);
    for (TPanel* p : {Horlogeblanc3d, Horlogenoir3d})
        p->setTop(p->Top() == 448 ? 56 : 448);
    compter_pions(this);
}

void TForm1::Damier2D1Click(TComponent* Sender)
{
    // Both files are read before anything changes, so a missing one leaves the board as it was.
    auto fond = std::make_unique<TBitmap>();
    fond->LoadFromFile("damier2wi.bmp");
    Image5->Picture().LoadFromFile("damier2i.bmp");
    delete fond_3d;
    fond_3d = fond.release();
    fond_montre_3d = 0;   // Image5 holds a board picture without its pair
    if (style_damier > 2) {
        charge3d(this, Sender);
        charge_damier1(this);
        placer_pions();
        style_damier = 1;
    }
    Panel10->setVisible(false);
    decocher_damiers();
    Damier2D1->setChecked(true);
    Ouvertures1->setEnabled(true);
    Numroterlescase1->setEnabled(true);
}

void TForm1::SpeedButton6Click(TComponent* Sender)
{
    // A missing file leaves the intro screen as it is, with a box that names the file.
    // (The drawn board's pictures too: every square drawing also updates Image5.)
    const std::string manquant = premier_fichier_manquant_3d(2, 1);
    if (!manquant.empty()) {
        message_erreur(("Impossible d'ouvrir ce fichier : " + manquant).c_str());
        return;
    }
    // The square pictures load whole or not at all and need nothing of start-up: loading them
    // first means a damaged one stops the button while the intro screen is still there.
    charge3d(this, Sender);
    if (!Introduction(Sender))
        return;
    Damier2D1Click(Sender);
    Intro->Free();
    entrer_boucle_de_jeu(this);
}
