// The flat board: its geometry both ways up, the click mapping, the pictures and frames drawn on
// both boards, the square numbers, flipping and the choice of the flat board.
#include "support_unit1.h"

#include <QImage>

namespace essai {
namespace {

// Checks the flat board's geometry and what is drawn on it and on its 3D twin. The geometry tests
// call cellule_case, position_case_claire and case_sous_clic directly and compare pixel positions.
// The others use a window on which the flat board has been chosen, change the position or an
// option, then sample pixels, captions and globals. Drawing follows damier_affiche and
// damier_inverse, so a test that writes to the shown position must repaint before it looks at the
// pixels.
struct Place {
    int s;
    bool inverse;
    // Upper left corner of the cell in pixels. Cells are 60 pixels wide and high, and the board
    // starts at (19, 25).
    int x, y;
};

TEST(Geometrie, DarkSquaresSitWhereTheBoardPutsThem)
{
    // Numbers run from right to left: square 1 is in column 6 of the top row, 19 + 6 x 60 = 379.
    // Flipped, square s takes the place of 33 - s, so 5 goes where 28 was, at (19, 385).
    const Place places[] = {
        {1, false, 379, 25}, {4, false, 19, 25},  {5, false, 439, 85}, {8, false, 79, 85},
        {32, false, 79, 445}, {29, false, 439, 445}, {32, true, 379, 25}, {1, true, 79, 445},
        {5, true, 19, 385},
    };
    for (const Place& p : places) {
        const Cellule c = cellule_case(static_cast<std::uint8_t>(p.s), p.inverse);
        EXPECT_EQ(c.x, p.x) << p.s << (p.inverse ? " flipped" : "");
        EXPECT_EQ(c.y, p.y) << p.s << (p.inverse ? " flipped" : "");
    }
}

TEST(Geometrie, DarkAndLightSquaresTileTheBoardOnceBothWaysUp)
{
    for (bool inverse : {false, true}) {
        // Counts how often each cell is used, by row and column; it starts from zero for each way
        // up.
        int occupe[8][8] = {};
        for (int s = 1; s <= 32; ++s) {
            const Cellule c = cellule_case(static_cast<std::uint8_t>(s), inverse);
            ++occupe[(c.y - 25) / 60][(c.x - 19) / 60];
            EXPECT_EQ(((c.y - 25) / 60 + (c.x - 19) / 60) % 2, 0) << s;
        }
        // Light squares take no orientation: a half turn maps the light cells onto each other, so
        // the same 32 places serve both ways up.
        for (int i = 1; i <= 32; ++i) {
            const TPoint p = position_case_claire(i);
            ++occupe[(p.Y - 25) / 60][(p.X - 19) / 60];
        }
        // Exactly 1 everywhere rules out gaps and overlaps alike: 32 dark and 32 light squares
        // fill the 64 cells.
        for (auto& rangee : occupe)
            for (int n : rangee)
                EXPECT_EQ(n, 1);
    }
    EXPECT_EQ(position_case_claire(1), Point(79, 25));
    EXPECT_EQ(position_case_claire(5), Point(19, 85));
}

TEST(Geometrie, ClicksFindTheSquareUnderThemAndNothingOffTheBoard)
{
    for (bool inverse : {false, true})
        for (int s = 1; s <= 32; ++s) {
            const Cellule c = cellule_case(static_cast<std::uint8_t>(s), inverse);
            // Every corner of the cell, in click coordinates (x mirrored: 500 - X).
            for (auto [dx, dy] : {std::pair{0, 0}, {59, 0}, {0, 59}, {59, 59}})
                EXPECT_EQ(case_sous_clic(500 - (c.x + dx), c.y + dy, inverse), s)
                    << s << " " << dx << "," << dy << (inverse ? " flipped" : "");
        }
    // Light squares and points off the drawn board give no square.
    const TPoint dehors[] = {{79 + 30, 25 + 30}, {18, 100}, {499, 100}, {600, 100}, {100, 24},
                             {100, 505}, {100, -40}, {-5, -5}, {2000, 2000}};
    // The points are given in board coordinates and mirrored here. The first is the middle of a
    // light cell; 18 and 499 lie just outside the columns 19 to 498, and 24 and 505 just outside
    // the rows 25 to 504.
    for (const TPoint& p : dehors)
        EXPECT_EQ(case_sous_clic(500 - p.X, p.Y, false), 0) << p.X << "," << p.Y;
}

TEST(Geometrie, ClicksMadeOnTheDrawnBoardLandOnTheirSquare)
{
    // The drawn board hands on a click as (115 (i + 1), less 58 on odd rows; 58 r + 58).
    for (int s = 1; s <= 32; ++s) {
        const int r = (s - 1) / 4, i = (s - 1) % 4;
        // Square 5 has r = 1 and i = 0, so the click is (57, 116). Mirrored, x is 443, inside the
        // cell that starts at (439, 85).
        const int x = 115 * (i + 1) - (r % 2 ? 58 : 0), y = 58 * r + 58;
        EXPECT_EQ(case_sous_clic(x, y, false), s);
        // The click stays at the same place on the screen, where the flipped board shows the
        // opposite square.
        EXPECT_EQ(case_sous_clic(x, y, true), 33 - s);
    }
}

class Damier2D : public Fenetre {
protected:
    void SetUp() override
    {
        // The base class must run first, as it provides the window used on the next line. A
        // message box here means the board was not set up properly, and the failed assertion keeps
        // the test body from running.
        Fenetre::SetUp();
        f->SpeedButton6Click();
        ASSERT_TRUE(boites().empty());
    }
    // The colour in the middle of square s's cell.
    TColor centre(int s)
    {
        const Cellule c = cellule_case(static_cast<std::uint8_t>(s), damier_inverse != 0);
        return pixel(c.x + 30, c.y + 30);
    }
    // p is a place on the 3D board and not a square: it is not adjusted when the board is flipped.
    TColor centre_3d(int p) { return pixel_3d(x_cases_3d[p] + 10, y_cases_3d[p] + 10); }
};

TEST_F(Damier2D, RepaintDrawsEveryPieceAndTheEtchedBorderOnBothBoards)
{
    damier_affiche[14] = dame_blanche;
    damier_affiche[19] = dame_noire;
    f->placer_pions();
    EXPECT_EQ(centre(1), coul_pion_noir);
    EXPECT_EQ(centre(14), coul_dame_blanche);
    EXPECT_EQ(centre(19), coul_dame_noire);
    EXPECT_EQ(centre(17), coul_case_vide);
    EXPECT_EQ(centre(32), coul_pion_blanc);
    EXPECT_EQ(centre_3d(14), coul_cases_3d[dame_blanche]);
    EXPECT_EQ(centre_3d(19), coul_cases_3d[dame_noire]);
    EXPECT_EQ(centre_3d(1), coul_cases_3d[pion_noir]);
    // The etched border is a white line next to a grey one, checked on a horizontal edge (y 7 and
    // 6) and a vertical one (x 509 and 508).
    EXPECT_EQ(pixel(100, 7), clWhite);
    EXPECT_EQ(pixel(509, 100), clWhite);
    EXPECT_EQ(pixel(100, 6), clGray);
    EXPECT_EQ(pixel(508, 100), clGray);
    // The repaint must leave this pen and brush behind, whatever colours it used for the border.
    EXPECT_EQ(f->Canvas().Pen().Color(), clBlack);
    EXPECT_EQ(f->Canvas().Brush().Color(), clSilver);
}

TEST_F(Damier2D, DrawingASquareLeavesTheShownPositionAlone)
{
    dessiner_case(f, 13, dame_noire);
    EXPECT_EQ(centre(13), coul_dame_noire);
    EXPECT_EQ(centre_3d(13), coul_cases_3d[dame_noire]);
    // Only pixels changed: the square is still empty in the position, so the next full repaint
    // would remove the king.
    EXPECT_EQ(damier_affiche[13], vide);
    dessiner_case(f, 13, 7);   // no picture for that code: the flat board keeps what it had
    EXPECT_EQ(centre(13), coul_dame_noire);
    dessiner_case(f, 0, pion_blanc);   // square 0 draws nothing
}

TEST_F(Damier2D, FlippingMovesThePiecesNotTheLightSquaresAndTwiceRestores)
{
    f->Franais1->setChecked(true);   // as the window's first activation leaves it
    f->placer_pions();
    // A copy, taken before flipping, of the area that holds the board and its border, leaving out
    // the rest of the window.
    const QImage avant = f->Backing().copy(0, 0, 515, 515);
    f->Inverser();
    EXPECT_EQ(damier_inverse, 1);
    EXPECT_EQ(f->Bas_Haut->Caption(), "Blancs:Haut->Bas");
    EXPECT_EQ(pixel(379 + 30, 25 + 30), coul_pion_blanc);    // square 32 now at the top right
    EXPECT_EQ(pixel(79 + 30, 445 + 30), coul_pion_noir);     // square 1 at the bottom left
    EXPECT_EQ(pixel(79 + 30, 25 + 30), coul_case_claire);
    EXPECT_EQ(centre_3d(1), coul_cases_3d[pion_blanc]);      // 3D position 1 shows square 32
    // The two panels trade places, 8 and 428, so that each stays on its player's side.
    EXPECT_EQ(f->Panel6->Top(), 428);
    EXPECT_EQ(f->Panel7->Top(), 8);
    EXPECT_EQ(f->Horlogenoir3d->Top(), 448);
    EXPECT_EQ(f->Horlogeblanc3d->Top(), 56);
    // Flipping changes the view only; the squares keep their numbers and pieces.
    for (int s = 1; s <= 32; ++s)
        EXPECT_EQ(damier_affiche[s], s <= 12 ? pion_noir : s >= 21 ? pion_blanc : vide);

    f->Inverser();
    EXPECT_EQ(f->Bas_Haut->Caption(), "Blancs:Bas->Haut");
    // QImage compares contents, so every pixel of the area must be back as it was.
    EXPECT_EQ(f->Backing().copy(0, 0, 515, 515), avant);
    EXPECT_EQ(f->Panel6->Top(), 8);
    EXPECT_EQ(f->Panel7->Top(), 428);
}

TEST_F(Damier2D, FlippingWithoutALanguageCheckedKeepsTheCaption)
{
    // With no language checked there is no text to choose, and the caption must keep what it had.
    for (int l = 0; l < 6; ++l)
        article_langue(f, l)->setChecked(false);
    f->Bas_Haut->setCaption("x");
    f->Inverser();
    EXPECT_EQ(f->Bas_Haut->Caption(), "x");
    f->Espanol1->setChecked(true);
    // The second flip brings white back to the bottom, hence "Abajo->Arriba".
    f->Inverser();
    EXPECT_EQ(f->Bas_Haut->Caption(), "Bl.:Abajo->Arriba");
}

TEST_F(Damier2D, FlippingRefreshesThePieceCounts)
{
    // The piece is taken from damier and not from damier_affiche, because the counts are made on
    // damier: 12 - 1 gives 11.
    damier[5] = vide;
    f->Inverser();
    EXPECT_EQ(f->Nbpionsnoirs->Caption(), " 11");
    EXPECT_EQ(f->Nbn3d->Caption(), " 11");
    EXPECT_EQ(f->Nbpionsblancs->Caption(), " 12");
}

// Whether any pixel of the lower part of a cell is the numbers' silver background.
bool porte_numero(TCanvas& c, int x, int y)
{
    // The number sits in the bottom 13 rows of the cell; one silver pixel there is enough.
    for (int dy = 47; dy < 60; ++dy)
        for (int dx = 0; dx < 60; ++dx)
            if (c.Pixels(x + dx, y + dy) == clSilver)
                return true;
    return false;
}

TEST_F(Damier2D, NumbersFollowTheirSquareOnBothBoards)
{
    f->numerotation();
    EXPECT_TRUE(f->Numroterlescase1->Checked());
    EXPECT_EQ(numerotation_active, 1);
    EXPECT_TRUE(porte_numero(f->Canvas(), 379, 25));
    EXPECT_FALSE(porte_numero(f->Canvas(), 79, 25));   // light squares carry none
    // On the drawn board the number is written over the square's picture, at its corner.
    int autres = 0;
    // Without a number this corner has the one colour of the piece's picture. More than 10
    // differing pixels out of 14 x 12 count as a number, whatever its exact shape.
    for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 14; ++dx)
            autres += pixel_3d(x_cases_3d[1] + dx, y_cases_3d[1] + dy) != coul_cases_3d[pion_noir];
    EXPECT_GT(autres, 10);

    f->Inverser();   // square 1 goes to the bottom left, with its number
    EXPECT_EQ(numerotation_active, 1);
    EXPECT_TRUE(porte_numero(f->Canvas(), 79, 445));

    // The same call switches the numbers off again and must also wipe them from the board.
    f->numerotation();
    EXPECT_FALSE(f->Numroterlescase1->Checked());
    EXPECT_FALSE(porte_numero(f->Canvas(), 79, 445));
}

struct Cadre {
    TColor couleur;
    // Used only to name the frame in failure messages.
    const char* usage;
};

TEST_F(Damier2D, FramesAreTwoNestedOutlinesInTheirColour)
{
    const Cadre cadres[] = {{couleur_piece_choisie, "picked piece"}, {couleur_etape_prise, "capture step"},
                            {couleur_destination_ambigue, "ambiguous destination"},
                            {couleur_arrivee_ordinateur, "computer's arrival"},
                            {couleur_depart_ordinateur, "computer's departure"}};
    // A TColor has red in its lowest byte and blue in its highest, so 0x0000FF is red and 0xFF0000
    // is blue.
    EXPECT_EQ(couleur_piece_choisie, 0x0000FFu);
    EXPECT_EQ(couleur_etape_prise, 0xFF0000u);
    EXPECT_EQ(couleur_destination_ambigue, 0xFF00FFu);
    EXPECT_EQ(couleur_arrivee_ordinateur, 0xFFFF00u);
    EXPECT_EQ(couleur_depart_ordinateur, 0xC0C0C0u);
    for (const Cadre& k : cadres) {
        f->placer_pions();
        encadrer_case(f, 6, k.couleur);
        const Cellule c = cellule_case(6, false);
        // Corners and edge points of the outer outline at 0 and 59 and of the inner one at 1 and
        // 58.
        for (auto [dx, dy] : {std::pair{0, 0}, {59, 0}, {59, 59}, {0, 59}, {1, 1}, {58, 1},
                              {58, 58}, {1, 58}, {30, 0}, {30, 1}, {0, 30}, {58, 30}})
            EXPECT_EQ(pixel(c.x + dx, c.y + dy), k.couleur) << k.usage << " " << dx << "," << dy;
        // The frame is two pixels thick and stays inside its cell: the piece shows from offset 2,
        // and the light cell to the left is untouched.
        EXPECT_EQ(pixel(c.x + 2, c.y + 2), coul_pion_noir) << k.usage;
        EXPECT_EQ(pixel(c.x - 1, c.y + 30), coul_case_claire) << k.usage;
        // A repaint removes it.
        f->placer_pions();
        EXPECT_EQ(pixel(c.x, c.y), coul_pion_noir) << k.usage;
    }
}

TEST_F(Damier2D, FramesFollowTheFlippedBoard)
{
    f->Inverser();
    encadrer_case(f, 1, clRed);
    EXPECT_EQ(pixel(79, 445), clRed);
    // This place belongs to square 32 once the board is flipped, so no frame may appear here.
    EXPECT_EQ(pixel(379, 25), coul_pion_blanc);
}

TEST_F(Damier2D, TheDrawnBoardGetsAMarkUnlessTheComputerMovesWithoutIndication)
{
    const int x3 = x_cases_3d[6], y3 = y_cases_3d[6];
    // A colour found nowhere else on the board makes the mark recognisable in the pixels read
    // below.
    f->Image5->Canvas().Brush().setColor(clYellow);
    f->placer_pions();

    f->Indicationdesmouvements1->setChecked(false);
    tour_ordinateur = 1;
    encadrer_case(f, 6, clAqua);
    EXPECT_EQ(pixel(cellule_case(6, false).x, cellule_case(6, false).y), clAqua);
    // The flat board has its frame, but the 3D board keeps the plain piece: it is the computer's
    // move and the indication is off.
    EXPECT_EQ(pixel_3d(x3 + 27, y3 + 27), coul_cases_3d[pion_noir]);

    tour_ordinateur = 0;
    encadrer_case(f, 6, clAqua);
    EXPECT_EQ(pixel_3d(x3 + 27, y3 + 27), clYellow);

    // Removes the mark of the previous case, which would otherwise satisfy the last check by
    // itself.
    f->placer_pions();
    f->Indicationdesmouvements1->setChecked(true);
    tour_ordinateur = 1;
    encadrer_case(f, 6, clAqua);
    EXPECT_EQ(pixel_3d(x3 + 27, y3 + 27), clYellow);
}

TEST_F(Damier2D, ChoosingTheFlatBoardReloadsTheSharedPicturesOnlyAfterAnotherStyle)
{
    // The pointer tells whether the pictures were loaded again: coming from style 2 it must stay
    // the same, coming from style 5 it must change.
    TBitmap* avant = f->images_3d[1][1];
    style_damier = 2;
    f->Damier2D1Click();
    EXPECT_EQ(style_damier, 2);
    EXPECT_EQ(f->images_3d[1][1], avant);

    style_damier = 5;
    f->Damier3D5->setChecked(true);
    f->Damier2D1->setChecked(false);
    // The panel is shown and the openings menu disabled beforehand, so the click has something to
    // undo.
    f->Panel10->setVisible(true);
    f->Ouvertures1->setEnabled(false);
    f->Damier2D1Click();
    EXPECT_EQ(style_damier, 1);
    EXPECT_NE(f->images_3d[1][1], avant);
    EXPECT_FALSE(f->Panel10->Visible());
    EXPECT_TRUE(f->Damier2D1->Checked());
    EXPECT_FALSE(f->Damier3D5->Checked());
    EXPECT_TRUE(f->Ouvertures1->Enabled());
}

TEST_F(Damier2D, AMissingBoardPictureLeavesTheBoardAsItWas)
{
    f->Panel10->setVisible(true);
    {
        // The picture is missing only until the closing brace, so later tests find it again.
        FichierRetire retire("damier2i.bmp");
        EXPECT_THROW(f->Damier2D1Click(), EFOpenError);
    }
    // A successful choice hides this panel. It is still visible, so the failure came before the
    // window was changed.
    EXPECT_TRUE(f->Panel10->Visible());
}

TEST_F(Damier2D, CalculLinesAreAppended)
{
    ajouter_ligne_calcul(f, "Prof  3");
    ajouter_ligne_calcul(f, "Prof  4");
    ASSERT_EQ(f->ListBox2->Count(), 2);
    EXPECT_EQ(f->ListBox2->Items()[1], "Prof  4");
    hote().ajouter_ligne_calcul("Prof  5");   // the engine's way in
    EXPECT_EQ(f->ListBox2->Items()[2], "Prof  5");
}

TEST_F(Damier2D, EmptyingAndFillingTheBoard)
{
    // Values other than zero, so that the checks can tell emptying, which keeps the clock, from
    // filling, which resets it.
    temps_blancs = 75;
    coup_courant = 4;
    f->vider();
    for (int s = 1; s <= 32; ++s) {
        EXPECT_EQ(damier[s], vide);
        EXPECT_EQ(damier_affiche[s], vide);
        EXPECT_EQ(centre(s), coul_case_vide);
    }
    EXPECT_EQ(temps_blancs, 75);

    // Flips the board and sets a name and a flag first: filling must undo the flip and the flag
    // but keep the name, which goes into entry 0 of the history.
    f->Inverser();
    strcpy(nom_blancs, "Anne");
    bases_finales_chargees = 1;
    f->remplir();
    EXPECT_EQ(damier_inverse, 0);
    EXPECT_EQ(f->Bas_Haut->Caption(), "Blancs:Bas->Haut");
    EXPECT_EQ(f->Panel6->Top(), 8);
    EXPECT_EQ(f->Panel7->Top(), 428);
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(dernier_coup, 0);
    EXPECT_EQ(temps_blancs, 0);
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(bases_finales_chargees, 0);
    // Element 0 is no square and carries its own marker, which filling must put back.
    EXPECT_EQ(damier[0], hors_damier);
    for (int s = 1; s <= 32; ++s) {
        const std::uint8_t attendu = s <= 12 ? pion_noir : s >= 21 ? pion_blanc : vide;
        EXPECT_EQ(damier_affiche[s], attendu);
        EXPECT_EQ(historique_partie[0].damier[s], attendu);
    }
    EXPECT_STREQ(historique_partie[0].nom_blancs, "Anne");
    EXPECT_EQ(historique_partie[0].depart, 0);
    EXPECT_EQ(centre(1), coul_pion_noir);
    EXPECT_EQ(centre(32), coul_pion_blanc);
}

} // namespace
} // namespace essai
