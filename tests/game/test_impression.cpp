// "Imprimer" through the scripted print dialog into a PDF file, read back with pdftotext: the
// header, every complete move up to the shown half-move in order, six a line, and the pages.
#include "support_texte.h"

#include <QPageSize>
#include <QPrinter>

#include <cstdio>
#include <sstream>

namespace essai {
namespace {

class Impression : public PartieLegale {
protected:
    void TearDown() override
    {
        Printer()->Device().setPageSize(QPageSize(QPageSize::A4));
        PartieLegale::TearDown();
    }

    // Prints, then the PDF's text by pages (pdftotext, layout kept).
    std::vector<std::string> imprimer(const std::string& nom)
    {
        const std::string pdf = fichier_texte(nom);
        fs::remove(pdf);
        ScriptDialogues::PushPrint(pdf);
        f->Imprimer1->OnClick();
        EXPECT_TRUE(fs::exists(pdf));
        // A copy to look at beside the screenshots.
        const fs::path copie = fs::path(TAVELIN_BINARY_DIR) / "screenshots" / ("impression-" + fs::path(pdf).filename().string());
        fs::create_directories(copie.parent_path());
        fs::copy_file(pdf, copie, fs::copy_options::overwrite_existing);
        const std::string txt = pdf + ".txt";
        const std::string commande = "pdftotext -layout '" + pdf + "' '" + txt + "'";
        EXPECT_EQ(std::system(commande.c_str()), 0) << commande;
        std::vector<std::string> pages;
        std::string texte = lire(txt);
        for (std::size_t p = 0, q; p < texte.size(); p = q + 1) {
            q = texte.find('\f', p);
            if (q == std::string::npos)
                q = texte.size();
            pages.push_back(texte.substr(p, q - p));
        }
        while (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
            pages.pop_back();
        return pages;
    }

    // The non-empty lines of a page, with runs of blanks made one.
    static std::vector<std::string> lignes(const std::string& page)
    {
        std::vector<std::string> r;
        std::istringstream in(page);
        for (std::string l; std::getline(in, l);) {
            std::istringstream mots(l);
            std::string m, ligne;
            while (mots >> m)
                ligne += (ligne.empty() ? "" : " ") + m;
            if (!ligne.empty())
                r.push_back(ligne);
        }
        return r;
    }

    static std::vector<std::string> mots(const std::vector<std::string>& lignes)
    {
        std::vector<std::string> r;
        for (const std::string& l : lignes) {
            std::istringstream in(l);
            for (std::string m; in >> m;)
                r.push_back(m);
        }
        return r;
    }

    // Move-list lines from..to, six a line, blanks made one.
    std::vector<std::string> lignes_attendues(int complets) const
    {
        std::vector<std::string> r;
        for (int i = 0; i < complets; i += 6) {
            std::string l;
            for (int j = i; j < std::min(i + 6, complets); ++j)
                l += f->ListBox1->Items().Strings(j) + " ";
            r.push_back(lignes(l).front());
        }
        return r;
    }
};

TEST_F(Impression, HeaderAndSixMovesALineUpToTheShownHalfMove)
{
    ASSERT_EQ(jouer_partie_legale(27), 27);   // thirteen moves and white's fourteenth
    f->Nom_blanc->setCaption("Élodie");
    f->Changerlesnoms1Click();
    f->OKjoueurClick();
    const std::vector<std::string> pages = imprimer("partie.pdf");
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> attendu = {"Élodie-Tavelin"};
    for (const std::string& l : lignes_attendues(13))
        attendu.push_back(l);
    EXPECT_EQ(lignes(pages[0]), attendu);
    EXPECT_EQ(attendu.size(), 4u);   // six, six and one move

    // Shown at half-move 5: two complete moves.
    while (coup_courant > 5)
        f->reprise();
    EXPECT_EQ(lignes(imprimer("recul.pdf")[0]),
              std::vector<std::string>({"Élodie-Tavelin", lignes_attendues(2)[0]}));
}

TEST_F(Impression, AGameWithoutACompleteMovePrintsTheHeaderAlone)
{
    jouer_partie_legale(1);
    EXPECT_EQ(lignes(imprimer("vide.pdf").at(0)), std::vector<std::string>({"Inconnu-Tavelin"}));
}

TEST_F(Impression, ALongGameGoesOnOnANewPageWithEveryLineWhole)
{
    // The move list of a long game (only the lines and the shown half-move are printed).
    for (int n = 1; n <= 125; ++n) {
        char ligne[32];
        std::snprintf(ligne, sizeof ligne, "%2d.%02d-%02d %02dx%02d", n, n % 32 + 1, (n + 5) % 32 + 1,
                      (n + 9) % 32 + 1, (n + 13) % 32 + 1);
        f->ListBox1->Items().Add(ligne);
    }
    coup_courant = 250;
    Printer()->Device().setPageSize(QPageSize(QPageSize::A6));   // 22 lines do not fit on one
    const std::vector<std::string> pages = imprimer("longue.pdf");
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> lues = lignes(pages[0]);
    EXPECT_EQ(lues.front(), "Inconnu-Tavelin");
    lues.erase(lues.begin());
    for (std::size_t p = 1; p < pages.size(); ++p) {
        const std::vector<std::string> suite = lignes(pages[p]);
        ASSERT_FALSE(suite.empty());
        EXPECT_NE(suite.front(), "Inconnu-Tavelin");   // the header is on the first page only
        lues.insert(lues.end(), suite.begin(), suite.end());
    }
    // The rows too wide for the small page go on in the next: every move is there, in order.
    EXPECT_EQ(mots(lues), mots(lignes_attendues(125)));
    EXPECT_GT(lues.size(), lignes_attendues(125).size());
}

TEST_F(Impression, CancelPrintsNothing)
{
    EXPECT_EQ(ShortCutToText(f->Imprimer1->ShortCut()), "Ctrl+P");
    EXPECT_EQ(ShortCutToText(f->Crerunfichiertexte1->ShortCut()), "Ctrl+T");
    EXPECT_EQ(ShortCutToText(f->Ouvrirunfichiertexte1->ShortCut()), "Ctrl+F");
    jouer_partie_legale(4);
    ScriptDialogues::PushCancel();
    const std::string pdf = fichier_texte("annule.pdf");
    Printer()->setOutputFileName(pdf);
    f->Imprimer1Click();
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(Printer()->Printing());
}

} // namespace
} // namespace essai
