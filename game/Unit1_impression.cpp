// "Imprimer": the players on the first line, then the move list six moves a line up to the shown
// position (a row too wide for the page goes on in the next). The line pitch is measured on the font the document starts with, at 400 pixels per
// inch, before the text comes out at the printer's own resolution; a page takes as many lines,
// every second slot, as fit whole above its bottom, and the next line starts a new page.
#include <algorithm>
#include <string>
#include <vector>

#include "game/Unit1.h"

namespace {

constexpr int coups_par_ligne_imprimee = 6;
constexpr int marge_haut_coups = 150;

// The printed rows: six moves a row, the first followed by one blank and the others by two; a row
// wider than the page goes on in the next one.
std::vector<std::string> rangees(TForm1* f, TCanvas& c, int largeur, int complets)
{
    std::vector<std::string> r;
    for (int i = 0; i < complets; i += coups_par_ligne_imprimee) {
        std::string rangee = f->ListBox1->Items().Strings(i) + " ";
        for (int j = i + 1; j < std::min(i + coups_par_ligne_imprimee, complets); ++j) {
            const std::string coup = f->ListBox1->Items().Strings(j) + "  ";
            if (c.TextWidth(rangee + coup) > largeur) {
                r.push_back(rangee);
                rangee.clear();
            }
            rangee += coup;
        }
        r.push_back(rangee);
    }
    return r;
}

void imprimer_partie(TForm1* f, TPrinter* imprimante)
{
    TCanvas& c = imprimante->Canvas();
    c.Font().setPixelsPerInch(400);
    const int h = std::max(1, c.TextHeight("String Grid Printout"));
    c.TextOut(5, 5, lire_nom(nom_blancs) + "-" + lire_nom(nom_noirs));

    // The text comes out taller than h on a printer finer than 400 dpi: the pitch keeps a line
    // clear of the next.
    const int hauteur_texte = c.TextHeight("String Grid Printout");
    const int pas = std::max(2 * h, hauteur_texte + h / 2);
    const int y0 = h + marge_haut_coups;
    const int par_page = std::max(1, (imprimante->PageHeight() - y0 - hauteur_texte) / pas + 1);

    // The list holds one line per numbered move; a shorter list prints the lines it has.
    const int complets = std::min<int>(coup_courant / 2, f->ListBox1->Count());
    const std::vector<std::string> r = rangees(f, c, imprimante->PageWidth() - 1, complets);
    for (std::size_t n = 0; n < r.size(); ++n) {
        const int place = static_cast<int>(n % static_cast<std::size_t>(par_page));
        if (place == 0 && n != 0)
            imprimante->NewPage();
        c.TextOut(1, y0 + place * pas, r[n]);
    }
}

} // namespace

void TForm1::Imprimer1Click(TComponent*)
{
    if (!PrintDialog1->Execute())
        return;
    TPrinter* imprimante = Printer();
    imprimante->setTitle("Tavelin");
    imprimante->BeginDoc();
    try {
        imprimer_partie(this, imprimante);
    } catch (...) {
        imprimante->Abort();   // no half-written document is left behind
        throw;
    }
    imprimante->EndDoc();
}


void TForm1::relier_impression()
{
    Imprimer1->OnClick = [this] { Imprimer1Click(); };
}
