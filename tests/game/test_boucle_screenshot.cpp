// Pictures of a game in progress for people to look at: the window on the program folder the
// build generates, a game against the computer played by clicks through the game loop, and the
// board photographed mid-game with a piece picked up. Written under the build folder as
// screenshots/partie_*.png. Skipped when the program folder is missing.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <fstream>

#include "support_programme.h"
#include "support_clic.h"

namespace essai {
namespace {

namespace fs = std::filesystem;

class ScreenshotPartie : public SurLeProgramme {
protected:
    ScreenshotPartie() : SurLeProgramme("tavelin-screenshot-partie") {}
    // With empty opening lists where the build has none yet.
    void remplir(const fs::path& source) override
    {
        SurLeProgramme::remplir(source);
        for (const char* liste : {"Ouvert_b.ouv", "Ouvert_n.ouv"})
            if (!fs::exists(source / liste))
                std::ofstream(dossier_ / liste).flush();
    }
    // A board of the intro (its button's handler), without thinking on the player's time or
    // stepped captures, at the given level.
    void commencer(void (TForm1::*bouton)(TComponent*), void (TForm1::*niveau)(TComponent*))
    {
        (Form1->*bouton)(nullptr);
        ASSERT_EQ(Form1->Intro, nullptr);
        Form1->Rflexionsurtempsadverse1->setChecked(false);
        Form1->Dcomposerlesprises1->setChecked(false);
        (Form1->*niveau)(nullptr);
    }
    // The flat board's squares numbered.
    static void numeroter()
    {
        if (numerotation_active == 0)
            Form1->numerotation();
    }
};

TEST_F(ScreenshotPartie, AGameAgainstTheComputerMidway)
{
    TForm1* f = Form1;
    ASSERT_NO_FATAL_FAILURE(commencer(&TForm1::SpeedButton6Click, &TForm1::Niveau01Click));
    numeroter();

    JoueurScripte joueur;
    bool photo_prise = false;
    repeter([&] {
        if (f->fin_de_parties->Visible() || photo_prise) {
            quitter_boucle_de_jeu();
            return false;
        }
        // From half-move 12 on, the photograph is taken once a piece is picked up on the player's
        // turn with its destinations framed.
        if (coup_courant >= 12 && piece_choisie != 0 && clic_en_attente == 0 && tour_ordinateur == 0) {
            f->Onglet->setActivePage(f->Liste);
            photographier(f, "partie_milieu.png");
            photo_prise = true;
            return true;
        }
        joueur.jouer(f, 0);
        return true;
    });
    boucle_de_jeu(f);

    EXPECT_TRUE(photo_prise || f->fin_de_parties->Visible());
    EXPECT_GE(f->ListBox1->Items().Count(), 6);
    photographier(f, "partie_fin.png");
}

// Where a board shows: a rectangle of one of the window's widgets.
struct Zone {
    QWidget* widget;
    QRect rect;
    QRect dans_la_fenetre(QWidget* fenetre) const { return rect.translated(widget->mapTo(fenetre, QPoint(0, 0))); }
};

// What the platform holds of the zone (not a fresh rendering of it).
QImage a_l_ecran(TForm1* f, const Zone& z)
{
    QWidget* fenetre = f->Widget();
    const QImage photo = QGuiApplication::primaryScreen()->grabWindow(fenetre->winId()).toImage();
    return photo.copy(z.dans_la_fenetre(fenetre)).convertToFormat(QImage::Format_RGB32);
}

// The same zone rendered afresh from the window's pixels.
QImage rendu(TForm1* f, const Zone& z)
{
    return f->Widget()->grab(z.dans_la_fenetre(f->Widget())).toImage().convertToFormat(QImage::Format_RGB32);
}

// While the computer plays itself on the board the game started with: at every pump of its
// searches and of its moves' blinking, the board on the screen is the board the window holds.
// The fourth move's first changes are written as screenshots/<photos>_N.png.
void suivre_la_partie(TForm1* f, const Zone& plateau, const std::string& photos)
{
    f->Ordinateurcontreordinateur1Click();
    int comparaisons = 0, ecarts = 0, prises = 0;
    QImage precedent;
    repeter([&] {
        if (f->fin_de_parties->Visible() || coup_courant >= 6) {
            quitter_boucle_de_jeu();
            return false;
        }
        // Until the window is first shown on the screen there is nothing to compare.
        if (tour_ordinateur == 0 || !f->Widget()->windowHandle()->isExposed())
            return true;
        // The repaints asked for so far, as the pump under way would make them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const QImage ecran = a_l_ecran(f, plateau);
        ++comparaisons;
        if (ecran != rendu(f, plateau))
            ++ecarts;
        if (coup_courant == 3 && prises < 3 && ecran != precedent) {
            const std::string nom = photos + "_" + std::to_string(++prises) + ".png";
            ecran.save(QString::fromStdString((fs::path(TAVELIN_BINARY_DIR) / "screenshots" / nom).string()));
        }
        precedent = ecran;
        return true;
    });
    boucle_de_jeu(f);

    EXPECT_GE(coup_courant, 6);
    EXPECT_GT(comparaisons, 60);
    EXPECT_EQ(ecarts, 0) << "of " << comparaisons;
}

TEST_F(ScreenshotPartie, TheScreenKeepsUpWithTheComputersMovesOnTheFlatBoard)
{
    ASSERT_NO_FATAL_FAILURE(commencer(&TForm1::SpeedButton6Click, &TForm1::Dbutant1Click));
    numeroter();
    suivre_la_partie(Form1, {Form1->ClientWidget(), QRect(0, 0, 520, 520)}, "partie_clignotement");
}

TEST_F(ScreenshotPartie, TheScreenKeepsUpWithTheComputersMovesOnADrawnBoard)
{
    ASSERT_NO_FATAL_FAILURE(commencer(&TForm1::SpeedButton16Click, &TForm1::Dbutant1Click));   // Ipanema
    QWidget* image = Form1->Image5->Widget();
    suivre_la_partie(Form1, {image, image->rect()}, "partie_clignotement_3d");
}

} // namespace
} // namespace essai
