// The drawn boards in play, on the pictures the build generates: presses on every drawn square of
// every style, the reload rules, blind play, the picture export, the intro's picture buttons and a
// game played by presses; screenshots of every style under screenshots/style3d_*.png.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "boards3d/cases3d.h"
#include "boards3d/clic3d.h"
#include "boards3d/images3d.h"
#include "boards3d/styles3d.h"
#include "engine/hachage.h"
#include "engine/historique.h"
#include "game/Unit1.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"
#include "support_clic.h"
#include "support_programme.h"

namespace essai {
namespace {

namespace fs = std::filesystem;

int chiffre_style(int style) { return style == 2 ? 1 : style; }

QImage lire_image(const fs::path& chemin)
{
    QImage img(QString::fromStdString(chemin.string()));
    EXPECT_FALSE(img.isNull()) << chemin;
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage image_case(int style, int contenu, int place)
{
    const int k = chiffre_style(style);
    return lire_image(fs::path(TAVELIN_PROGRAM_DIR) / ("Images" + std::to_string(k) + "i") /
                      nom_image_case_3d(contenu, k, place));
}

// Where a player presses to take the square at place: the middle of the man drawn there (the
// pixels where the white man's picture differs from the empty square's), in picture pixels.
QPoint centre_piece(int style, int place)
{
    const QImage vide = image_case(style, 0, place), pion = image_case(style, 1, place);
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < vide.height(); ++y)
        for (int x = 0; x < vide.width(); ++x)
            if (vide.pixel(x, y) != pion.pixel(x, y))
                sx += x, sy += y, ++n;
    EXPECT_GT(n, 0) << "style " << style << " place " << place;
    if (n == 0)
        return {};
    return {x_positions_3d[place] + int(sx / n), y_positions_3d[place] + int(sy / n)};
}

QImage montre(TForm1* f) { return f->Image5->Picture().Bitmap().Image().convertToFormat(QImage::Format_RGB32); }

class Styles3D : public SurLeProgramme {
protected:
    Styles3D() : SurLeProgramme("tavelin-styles3d") {}
    void SetUp() override
    {
        SurLeProgramme::SetUp();
        if (!pret())
            return;
        f = Form1;
        damier_inverse = 0;
        numerotation_active = 0;
        mode_partie = 0;
        adversaire_ordinateur = 1;
        depart_ordinateur = arrivee_ordinateur = 0;
        piece_choisie = 0;
        nb_etapes_clic = 0;
        std::memset(marques_cases, 0, sizeof marques_cases);
        clic_en_attente = 0;
    }
    void TearDown() override
    {
        adversaire_ordinateur = 1;
        SurLeProgramme::TearDown();
    }

    // Start-up as a picture button begins it, without the automatic save and the game loop.
    void demarrer()
    {
        ASSERT_TRUE(f->Introduction());
        charge3d(f);
    }

    // The press a player makes on place, handed to the click processing as the game loop does.
    void presser(int style, int place)
    {
        const QPoint p = centre_piece(style, place);
        f->DamierImage1Click(f, mbLeft, 0, p.x(), p.y());
        ASSERT_EQ(clic_en_attente, 1);
        clic_en_attente = 0;
        clic1(f, clic_x, clic_y);
    }

    // Only these pieces on the board, camp to move, at the game's first half-move.
    void poser(std::initializer_list<std::pair<int, std::uint8_t>> pieces, int camp)
    {
        std::memset(damier, 0, sizeof damier);
        damier[0] = hors_damier;
        for (auto [s, c] : pieces)
            damier[s] = c;
        std::memcpy(damier_affiche, damier, sizeof damier_affiche);
        trait = static_cast<std::uint8_t>(camp);
        coup_courant = dernier_coup = 0;
        tour_ordinateur = 0;
        memoriser_position();
        f->placer_pions();
        compter_pions(f);
    }

    // The names of the checked board entries.
    std::vector<std::string> planches_cochees()
    {
        std::vector<std::string> r;
        for (TMenuItem* m : {f->Damier2D1, f->Damier3D1, f->Damier3D2, f->Damier3D3, f->Damier3D4,
                             f->Damier3D5, f->Damier3D6, f->Damier3D7, f->Damier3D8})
            if (m->Checked())
                r.push_back(m->Name());
        return r;
    }

    // Whether Image5 shows place's picture of content in style.
    bool montre_case(int style, int place, int contenu)
    {
        const QImage attendu = image_case(style, contenu, place);
        const QImage zone = montre(f).copy(x_positions_3d[place], y_positions_3d[place], attendu.width(), attendu.height());
        return zone == attendu;
    }

    TForm1* f = nullptr;
};

TEST_F(Styles3D, APressOnTheMiddleOfEveryDrawnSquareOfEveryStyleClicksThatSquare)
{
    demarrer();
    for (int style = 1; style <= 8; ++style)
        for (int inverse = 0; inverse <= 1; ++inverse)
            for (int place = 1; place <= 32; ++place) {
                damier_inverse = static_cast<std::uint8_t>(inverse);
                const QPoint p = centre_piece(style, place);
                f->DamierImage1Click(f, mbLeft, 0, p.x(), p.y());
                // The flat board's rule brings the click back to the square shown at place.
                const int attendu = inverse ? 33 - place : place;
                EXPECT_EQ(case_sous_clic(clic_x, clic_y, inverse != 0), attendu)
                    << "style " << style << " place " << place << " at " << p.x() << "," << p.y();
            }
    damier_inverse = 0;
}

TEST_F(Styles3D, PressesFollowTheBoxesOfThePositionTable)
{
    demarrer();
    const struct {
        int x, y, place;
        const char* pourquoi;
    } cas[] = {
        {545, 100, 6, "in the boxes of squares 1 and 6: the lower row wins"},
        {115 + 430, 58 + 10, 1, "square 1's box alone"},
        {400, 400, 31, "inside square 31"},
        {538, 70, 0, "on the left edge of square 1's box"},
        {540, 57, 0, "on the top edge of square 1's box"},
        {598, 70, 0, "60 pixels right of square 1's corner"},
        {560, 117, 0, "60 pixels below square 1's corner, between squares 6 and 5"},
        {570, 100, 0, "in square 1's box but on the light square of the row below"},
        {10, 10, 0, "the picture's margin"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pourquoi);
        EXPECT_EQ(place_sous_pression(c.x, c.y), c.place);
    }
    EXPECT_EQ(point_clic_place(32).x, 402);
    EXPECT_EQ(point_clic_place(32).y, 464);
    EXPECT_EQ(point_clic_place(1).x, 115);
    EXPECT_EQ(point_clic_place(1).y, 58);
    for (int inverse = 0; inverse <= 1; ++inverse)
        EXPECT_EQ(case_sous_clic(point_clic_place(0).x, point_clic_place(0).y, inverse != 0), 0);
}

TEST_F(Styles3D, PressesAreTakenOnThePlayersTurnAndOnTheComputersOnlyWhereTheyMayStopIt)
{
    demarrer();
    const struct {
        std::uint8_t tour, mode;
        bool option, pris;
    } cas[] = {
        {0, 1, false, true}, {0, 0, false, true}, {1, 0, true, true},
        {1, 0, false, false}, {1, 1, true, false}, {1, 5, true, false},
    };
    const QPoint p = centre_piece(1, 22);
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.tour) + " " + std::to_string(c.mode) + " " + std::to_string(c.option));
        tour_ordinateur = c.tour;
        mode_partie = c.mode;
        f->Arretrflexionparclicsouris1->setChecked(c.option);
        clic_en_attente = 0;
        arret = 0;
        clic_x = clic_y = -7;
        f->DamierImage1Click(f, mbRight, 0, p.x(), p.y());
        EXPECT_EQ(clic_en_attente, c.pris ? 1 : 0);
        EXPECT_EQ(arret, c.pris ? 1 : 0);
        EXPECT_EQ(clic_x, c.pris ? point_clic_place(22).x : -7);
    }
    tour_ordinateur = 0;
    mode_partie = 0;
    // Two presses before the loop runs: the second one waits.
    f->DamierImage1Click(f, mbLeft, 0, p.x(), p.y());
    const QPoint q = centre_piece(1, 9);
    f->DamierImage1Click(f, mbLeft, 0, q.x(), q.y());
    EXPECT_EQ(case_sous_clic(clic_x, clic_y, false), 9);
}

TEST_F(Styles3D, APressOnThePictureIsTheBoardsAloneNotTheWindows)
{
    demarrer();
    f->Damier3D1Click();
    tour_ordinateur = 0;
    const QPoint p = centre_piece(1, 22);
    QWidget* image = f->Image5->Widget();
    const QPointF local(p.x(), p.y());
    QMouseEvent press(QEvent::MouseButtonPress, local, image->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &press);
    QApplication::processEvents();
    // The window under the picture would have turned the same press into another square.
    EXPECT_EQ(case_sous_clic(clic_x, clic_y, false), 22);

    // A press on a clock beside the drawn board is no board click either.
    clic_en_attente = 0;
    QWidget* horloge = f->Horlogenoir3d->Widget();
    const QPointF milieu(20, 10);
    QMouseEvent sur_horloge(QEvent::MouseButtonPress, milieu, horloge->mapToGlobal(milieu), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(horloge, &sur_horloge);
    QApplication::processEvents();
    EXPECT_EQ(clic_en_attente, 0);
}

TEST_F(Styles3D, AStyleLoadsOnlyWhatThePicturesInMemoryDoNotGive)
{
    demarrer();
    const struct {
        int choix;   // 0 the flat board
        int jeux, fonds;
        const char* coche;
    } etapes[] = {
        {1, 0, 1, "Damier3D1"}, {1, 0, 0, "Damier3D1"}, {2, 0, 1, "Damier3D2"}, {1, 0, 1, "Damier3D1"},
        {3, 1, 1, "Damier3D3"}, {3, 0, 0, "Damier3D3"}, {4, 1, 1, "Damier3D4"}, {4, 1, 1, "Damier3D4"},
        {2, 1, 1, "Damier3D2"}, {5, 1, 1, "Damier3D5"}, {0, 1, 1, "Damier2D1"}, {2, 0, 1, "Damier3D2"},
        {6, 1, 1, "Damier3D6"}, {7, 1, 1, "Damier3D7"}, {8, 1, 1, "Damier3D8"}, {8, 1, 1, "Damier3D8"},
        {0, 1, 1, "Damier2D1"}, {0, 0, 0, "Damier2D1"},
        // From the flat board the Classique set is still in memory; its own background comes back.
        {1, 0, 1, "Damier3D1"},
    };
    int n = 0;
    for (const auto& e : etapes) {
        SCOPED_TRACE("step " + std::to_string(++n));
        const std::uint32_t jeux = nb_jeux_3d_charges, fonds = nb_fonds_3d_charges;
        if (e.choix == 0)
            f->Damier2D1Click();
        else
            f->choisir_style_3d(e.choix);
        EXPECT_EQ(nb_jeux_3d_charges - jeux, std::uint32_t(e.jeux));
        EXPECT_EQ(nb_fonds_3d_charges - fonds, std::uint32_t(e.fonds));
        EXPECT_EQ(planches_cochees(), std::vector<std::string>{e.coche});
        EXPECT_EQ(f->Panel10->Visible(), e.choix != 0);
        if (e.choix != 0) {
            EXPECT_EQ(style_damier, e.choix);
            EXPECT_TRUE(montre_case(e.choix, 22, pion_blanc));
            EXPECT_TRUE(montre_case(e.choix, 3, pion_noir));
            EXPECT_TRUE(montre_case(e.choix, 15, vide));
        }
    }
}

TEST_F(Styles3D, BlindPlayHidesThePiecesAndTheGameGoesOn)
{
    demarrer();
    f->Damier3D2Click();
    charge_damier2(f);
    const QImage plateau_vide = montre(f);
    f->placer_pions();
    ASSERT_FALSE(montre(f) == plateau_vide);

    f->Jeuenaveugle1Click();
    EXPECT_TRUE(f->Jeuenaveugle1->Checked());
    EXPECT_FALSE(f->Arretrflexionparclicsouris1->Checked());
    EXPECT_TRUE(montre(f) == plateau_vide);

    // White plays 22-18 by presses: the board stays empty but for the piece just moved.
    presser(2, 22);
    EXPECT_EQ(piece_choisie, pion_blanc);
    presser(2, 18);
    EXPECT_EQ(damier_affiche[18], pion_blanc);
    EXPECT_EQ(damier_affiche[22], vide);
    EXPECT_EQ(coup_courant, 1);
    EXPECT_TRUE(montre_case(2, 18, pion_blanc));
    EXPECT_TRUE(montre_case(2, 3, vide));
    f->Damier3D3Click();   // a new style shows the pieces until the next press on a square
    EXPECT_TRUE(f->Jeuenaveugle1->Checked());
    EXPECT_TRUE(montre_case(3, 3, pion_noir));

    f->Jeuenaveugle1Click();
    EXPECT_FALSE(f->Jeuenaveugle1->Checked());
    EXPECT_FALSE(f->Arretrflexionparclicsouris1->Checked());
    EXPECT_TRUE(montre_case(3, 3, pion_noir));
    EXPECT_TRUE(montre_case(3, 18, pion_blanc));

    // On the flat board only the two check marks change.
    f->Arretrflexionparclicsouris1->setChecked(true);
    f->Damier2D1Click();
    const std::uint32_t fonds = nb_fonds_3d_charges;
    f->Jeuenaveugle1Click();
    EXPECT_TRUE(f->Jeuenaveugle1->Checked());
    EXPECT_FALSE(f->Arretrflexionparclicsouris1->Checked());
    EXPECT_EQ(nb_fonds_3d_charges, fonds);
}

TEST_F(Styles3D, AGamePlayedByPressesReachesACaptureAndAPromotion)
{
    demarrer();
    f->Damier3D5Click();
    adversaire_ordinateur = 0;
    f->Humaincontrehumain1->setChecked(true);
    f->Dcomposerlesprises1->setChecked(false);
    poser({{14, pion_blanc}, {10, pion_noir}, {4, pion_noir}, {30, pion_blanc}}, 0);

    presser(5, 14);   // 14x7, the man's only move, is played at the pick-up and takes 10
    EXPECT_TRUE(f->Label29->Visible());   // the capture notice beside the board
    photographier(f, "style3d_prise_obligatoire.png");
    EXPECT_EQ(damier_affiche[7], pion_blanc);
    EXPECT_EQ(damier_affiche[10], vide);
    EXPECT_EQ(damier_affiche[14], vide);
    EXPECT_TRUE(montre_case(5, 10, vide));
    EXPECT_TRUE(montre_case(5, 7, pion_blanc));

    presser(5, 4);
    presser(5, 8);   // 4-8, black's only move
    EXPECT_EQ(damier_affiche[8], pion_noir);

    presser(5, 7);
    presser(5, 3);   // 7-3 crowns the man
    EXPECT_EQ(damier_affiche[3], dame_blanche);
    EXPECT_EQ(coup_courant, 3);
    EXPECT_TRUE(montre_case(5, 3, dame_blanche));
    EXPECT_TRUE(montre_case(5, 7, vide));
    f->Humaincontrehumain1->setChecked(false);
}

TEST_F(Styles3D, TheExportWritesTheBoardPictureWhereTheUserSaysAndKeepsTheFolder)
{
    demarrer();
    f->Damier3D7Click();
    const std::string programme = GetCurrentDir();
    const fs::path autre = dossier_ / "Sauve" / "exports";
    fs::remove_all(dossier_ / "Sauve");
    fs::create_directories(autre);

    ScriptDialogues::PushFile((autre / "plateau").string());
    f->Editerlimagefichierbmp1Click();
    EXPECT_EQ(GetCurrentDir(), programme);
    ASSERT_NE(ScriptDialogues::Last(), nullptr);
    const ShownDialogue& d = *ScriptDialogues::Last();
    EXPECT_EQ(d.filter, "Picture (*.bmp)|*.BMP| ");
    EXPECT_EQ(d.defaultExt, "bmp");
    const QImage ecrit = lire_image(autre / "plateau.bmp");
    EXPECT_EQ(ecrit.size(), QSize(785, 521));
    EXPECT_TRUE(ecrit == montre(f));

    // Again onto the same name on the flat board: the 3D picture replaces the file unasked.
    f->Damier2D1Click();
    f->Image5->Canvas().Brush().setColor(clRed);
    f->Image5->Canvas().FillRect(Rect(0, 0, 20, 20));
    ScriptDialogues::PushFile((autre / "plateau.bmp").string());
    f->Editerlimagefichierbmp1Click();
    EXPECT_TRUE(lire_image(autre / "plateau.bmp") == montre(f));

    ScriptDialogues::PushCancel();
    f->Editerlimagefichierbmp1Click();
    EXPECT_FALSE(fs::exists(dossier_ / "plateau.bmp"));
    EXPECT_EQ(GetCurrentDir(), programme);
    photographier(f, "style3d_apres_export.png");
}

TEST_F(Styles3D, OnTheFlippedBoardEachPlaceShowsTheMirrorSquareAndPressesFollowIt)
{
    demarrer();
    f->Damier3D4Click();
    f->Inverser();
    EXPECT_TRUE(montre_case(4, 33 - 22, pion_blanc));
    EXPECT_TRUE(montre_case(4, 33 - 9, pion_noir));
    EXPECT_TRUE(montre_case(4, 33 - 15, vide));
    tour_ordinateur = 0;
    presser(4, 33 - 22);
    EXPECT_EQ(piece_choisie, pion_blanc);
    EXPECT_EQ(chemin_clic[0], 22);
    f->Inverser();
}

// A game against the computer through the game loop, the player's moves pressed on the drawn
// board's widget at the middle of the pieces, as a mouse does.
TEST_F(Styles3D, AGameAgainstTheComputerIsPlayedByPressesOnTheDrawnBoard)
{
    fs::remove(dossier_ / "last32.dam");
    f->SpeedButton16Click();   // Ipanema
    ASSERT_EQ(f->Intro, nullptr);
    f->Rflexionsurtempsadverse1->setChecked(false);
    f->Dcomposerlesprises1->setChecked(false);
    f->Niveau01Click();
    std::uint8_t chemin[max_prises_coup] = {};
    int prises = 0, presses = 0;
    repeter([&] {
        if (f->fin_de_parties->Visible() || coup_courant >= 12) {
            quitter_boucle_de_jeu();
            return false;
        }
        if (tour_ordinateur != 0 || clic_en_attente != 0 || trait != 0)
            return true;
        int place;
        if (piece_choisie == 0) {
            if (!premier_coup(0, chemin, prises))
                return true;
            place = chemin[0];
        } else {
            place = prises == 0 ? chemin[1] : chemin[nb_etapes_clic + 1];
        }
        const QPoint p = centre_piece(5, place);
        QWidget* image = f->Image5->Widget();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), image->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(image, &press);
        ++presses;
        return true;
    });
    boucle_de_jeu(f);
    EXPECT_GE(coup_courant, 12);
    EXPECT_GE(f->ListBox1->Items().Count(), 6);
    for (int s = 1; s <= 32; ++s)
        EXPECT_TRUE(montre_case(5, s, damier_affiche[s]) || s == depart_ordinateur || s == arrivee_ordinateur) << s;
    photographier(f, "style3d_partie_ipanema.png");
}

TEST_F(Styles3D, TheExportOfABoardNeverDrawnWritesNothing)
{
    ASSERT_TRUE(f->Image5->Picture().Empty());
    ScriptDialogues::PushFile((dossier_ / "vide.bmp").string());
    f->Editerlimagefichierbmp1Click();
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::SaveFile), 1);
    EXPECT_FALSE(fs::exists(dossier_ / "vide.bmp"));
}

TEST_F(Styles3D, AStyleChosenWhileTheComputerMovesIsShownAtOnceAndTheMoveGoesOn)
{
    fs::remove(dossier_ / "last32.dam");
    f->SpeedButton7Click();
    f->Rflexionsurtempsadverse1->setChecked(false);
    f->Niveau01Click();
    ordinateur_doit_jouer = 1;   // the computer plays white's first move
    int pompes = 0, coup_au_choix = -1;
    repeter([&] {
        if (coup_courant >= 1 && tour_ordinateur == 0) {
            quitter_boucle_de_jeu();
            return false;
        }
        // The first pump comes before the move; the later ones inside it.
        if (tour_ordinateur != 0 && ++pompes == 2) {
            coup_au_choix = coup_courant;
            f->Damier3D6Click();
        }
        return true;
    });
    boucle_de_jeu(f);
    EXPECT_EQ(coup_au_choix, 0);
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(style_damier, 6);
    EXPECT_EQ(planches_cochees(), std::vector<std::string>{"Damier3D6"});
    ASSERT_NE(arrivee_ordinateur, 0);
    EXPECT_EQ(damier_affiche[arrivee_ordinateur], pion_blanc);
    for (int s : {1, 5, 12, 29, 32})
        EXPECT_TRUE(montre_case(6, s, damier_affiche[s])) << s;
}

// A saved game of two half-moves with the computer on black; its clock values are recognisable.
void ecrire_partie_sauvee()
{
    std::memset(historique_partie, 0, sizeof historique_partie);
    std::uint8_t position[33] = {hors_damier};
    for (int s = 1; s <= 12; ++s)
        position[s] = pion_noir;
    for (int s = 21; s <= 32; ++s)
        position[s] = pion_blanc;
    std::memcpy(historique_partie[0].damier, position, sizeof position);
    position[22] = vide;
    position[18] = pion_blanc;
    std::memcpy(historique_partie[1].damier, position, sizeof position);
    historique_partie[1].depart = 22;
    historique_partie[1].arrivee = 18;
    position[11] = vide;
    position[15] = pion_noir;
    std::memcpy(historique_partie[2].damier, position, sizeof position);
    historique_partie[2].depart = 11;
    historique_partie[2].arrivee = 15;
    for (int h = 0; h <= 2; ++h) {
        std::strcpy(historique_partie[h].nom_blancs, "Anna");
        std::strcpy(historique_partie[h].nom_noirs, "Tavelin");
        historique_partie[h].couleur_ordinateur = 1;
        historique_partie[h].temps_blancs = 61 * h;
    }
    historique_partie[0].damier[0] = 2;
    coup_courant = 2;
    trait = 0;
    temps_periode = 160;
    temps_limite = 178;
    niveau = 5;
    taille_hachage = 100;
    ASSERT_TRUE(sauver_partie("last32.dam"));
    historique_partie[0].damier[0] = hors_damier;
}

TEST_F(Styles3D, AnIntroButtonStartsItsStyleOnTheResumedGame)
{
    ecrire_partie_sauvee();
    coup_courant = 0;
    f->SpeedButton9Click();
    EXPECT_EQ(f->Intro, nullptr);
    EXPECT_EQ(style_damier, 3);
    EXPECT_EQ(planches_cochees(), std::vector<std::string>{"Damier3D3"});
    EXPECT_TRUE(f->Panel10->Visible());
    EXPECT_EQ(coup_courant, 2);
    EXPECT_EQ(damier_affiche[18], pion_blanc);
    EXPECT_EQ(damier_affiche[15], pion_noir);
    EXPECT_EQ(damier_affiche[22], vide);
    EXPECT_EQ(f->Nom_blanc->Caption(), "Anna");
    EXPECT_EQ(f->ListBox1->Items().Count(), 1);
    EXPECT_TRUE(montre_case(3, 18, pion_blanc));
    EXPECT_TRUE(montre_case(3, 15, pion_noir));
    EXPECT_TRUE(montre_case(3, 11, vide));
    EXPECT_TRUE(boites().empty());
}

TEST_F(Styles3D, TheButtonOfAStyleWithoutItsBoardPictureStartsOnClassique)
{
    FichierAbime garde(dossier_ / "damier6i.bmp", nullptr);
    f->SpeedButton17Click();
    EXPECT_EQ(f->Intro, nullptr);
    EXPECT_EQ(style_damier, 1);
    EXPECT_EQ(planches_cochees(), std::vector<std::string>{"Damier3D1"});
    EXPECT_FALSE(f->Damier3D6->Enabled());
    EXPECT_TRUE(f->Damier3D5->Enabled());
    EXPECT_TRUE(montre_case(1, 22, pion_blanc));
    // Without an automatic save the game of start-up stays, after the box that says so.
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
}

TEST_F(Styles3D, AMissingSquarePictureLeavesTheIntroScreenAsItWas)
{
    FichierAbime garde(dossier_ / "Images8i", nullptr);
    f->SpeedButton19Click();
    ASSERT_NE(f->Intro, nullptr);
    EXPECT_EQ(f->Tag(), 0);
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier : Images8i/pv8_1i.bmp"});
}

// A middle game with kings, the computer's last move framed, as a player sees it on each style.
TEST_F(Styles3D, ScreenshotsOfEveryStyleInPlayAndOfBlindPlay)
{
    demarrer();
    poser({{1, pion_noir}, {2, pion_noir}, {5, pion_noir}, {6, pion_noir}, {7, pion_noir}, {10, pion_noir},
           {12, dame_noire}, {15, pion_noir}, {17, pion_blanc}, {19, pion_blanc}, {22, pion_blanc},
           {23, pion_blanc}, {26, dame_blanche}, {28, pion_blanc}, {30, pion_blanc}, {31, pion_blanc}}, 0);
    const char* noms[9] = {"", "classique", "nuit", "luxe", "copacabana", "ipanema", "inferno", "grandluxe", "salvador"};
    for (int style = 1; style <= 8; ++style) {
        f->choisir_style_3d(style);
        encadrer_case(f, 15, couleur_arrivee_ordinateur);
        encadrer_case(f, 11, couleur_depart_ordinateur);
        photographier(f, std::string("style3d_") + noms[style] + ".png");
    }
    f->Damier3D1Click();
    f->Jeuenaveugle1Click();
    presser(1, 22);   // 22-18, the man's only move, is played at the pick-up
    EXPECT_EQ(damier_affiche[18], pion_blanc);
    photographier(f, "style3d_aveugle.png");
}

} // namespace
} // namespace essai
