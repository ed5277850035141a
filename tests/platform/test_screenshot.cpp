// A demo form built from a design table, drawn and written as a PNG for people to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <filesystem>

#include "platform/forms/forms.h"
#include "support_pump.h"

namespace {

// Rows name their parent, and a parent's row stands before those of its children. The controls
// start at x = 340, which leaves the left of the form free for the board drawn by the test.
const DesignRow kDemo[] = {
    {"Demo", DesignKind::Form, "", 0, 0, 640, 420, "Démonstration", {.font = "Arial", .fontSize = 9}},
    {"Fichier1", DesignKind::MenuItem, "", 0, 0, 0, 0, "&Fichier"},
    {"Ouvrir1", DesignKind::MenuItem, "Fichier1", 0, 0, 0, 0, "Ouvrir...", {.shortcut = "Ctrl+O"}},
    {"Quitter1", DesignKind::MenuItem, "Fichier1", 0, 0, 0, 0, "Quitter", {.shortcut = "Alt+X"}},
    {"Options1", DesignKind::MenuItem, "", 0, 0, 0, 0, "&Options"},
    {"Aveugle1", DesignKind::MenuItem, "Options1", 0, 0, 0, 0, "Jeu en aveugle", {.checked = true}},
    {"Cache1", DesignKind::MenuItem, "", 0, 0, 0, 0, "Caché", {.visible = false}},
    {"Aide1", DesignKind::MenuItem, "", 0, 0, 0, 0, "&Aide"},
    {"Panel6", DesignKind::Panel, "", 340, 10, 120, 32, "00:00:00", {.fontSize = 14, .fontStyle = fsBold, .fontColor = clLime, .color = clBlack}},
    {"Panel7", DesignKind::Panel, "", 470, 10, 120, 32, "00:01:25", {.fontSize = 14, .fontStyle = fsBold, .color = clWhite}},
    {"Label1", DesignKind::Label, "", 340, 50, 0, 0, "Niveau : 5 : Excellence", {.fontStyle = fsItalic}},
    {"Onglet", DesignKind::PageControl, "", 340, 70, 280, 250, ""},
    {"Liste", DesignKind::TabSheet, "Onglet", 0, 0, 0, 0, "Coups joués"},
    {"Calcul", DesignKind::TabSheet, "Onglet", 0, 0, 0, 0, "Calcul"},
    {"Probleme0", DesignKind::TabSheet, "Onglet", 0, 0, 0, 0, "Position"},
    {"ListBox1", DesignKind::ListBox, "Liste", 4, 4, 264, 150, "", {.font = "Courier New", .fontSize = 10,
        .items = "1. 22-18  10-14\n2. 18x11   7x14\n3. 24-20  12-15\n4. 27-24   6-10"}},
    {"SpeedButton3", DesignKind::SpeedButton, "Liste", 4, 160, 80, 24, "Inverser", {.hint = "Inverser le damier"}},
    {"Probleme", DesignKind::GroupBox, "Liste", 90, 158, 178, 60, "PLACEZ LES PIONS"},
    {"RadioButton1", DesignKind::RadioButton, "Probleme", 8, 18, 80, 18, "Blancs", {.checked = true}},
    {"RadioButton2", DesignKind::RadioButton, "Probleme", 90, 18, 80, 18, "Noirs"},
    {"Edit1", DesignKind::Edit, "Probleme", 8, 36, 60, 20, "3"},
    {"ListBox2", DesignKind::ListBox, "Calcul", 4, 4, 264, 200, ""},
    {"Joue", DesignKind::Button, "", 340, 330, 130, 28, "Arrêter le calcul"},
    {"BitBtn1", DesignKind::BitBtn, "", 480, 330, 90, 28, "", {.bitBtnKind = bkOK}},
    {"Image5", DesignKind::Image, "", 340, 364, 140, 30, ""},
    {"ProgressBar1", DesignKind::ProgressBar, "", 490, 370, 130, 16, ""},
};

} // namespace

TEST(Screenshot, DemoForm)
{
    TForm form;
    form.LoadDesign(kDemo);
    form.Show();
    pumpAll();

    // A small board on the form's canvas, drawn outside any paint handler.
    TCanvas& c = form.Canvas();
    c.Pen().setColor(clWhite);
    c.Brush().setStyle(bsClear);
    // The two frames are one pixel apart: white runs from 9 to 321 and grey, drawn over it, from 8
    // to 320. With the clear brush neither fills the inside.
    c.Rectangle(9, 9, 322, 322);
    c.Pen().setColor(clGray);
    c.Rectangle(8, 8, 321, 321);
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) {
            // Odd sums are the dark squares. Squares are 38 wide from 12 on, so row 0, column 1
            // spans x 50 to 88. Giving the brush a colour also makes it fill again after the clear
            // style above, which the colour check at the end depends on.
            c.Brush().setColor((r + k) % 2 ? RGB(120, 70, 30) : RGB(240, 220, 160));
            // The pen takes the square's colour, or an outline would show around it.
            c.Pen().setColor(c.Brush().Color());
            c.Rectangle(12 + 38 * k, 12 + 38 * r, 50 + 38 * k, 50 + 38 * r);
            // Rows 3 and 4 stay empty, so each side gets three rows of four pieces, 12 in all.
            if ((r + k) % 2 && r != 3 && r != 4) {
                c.Pen().setColor(clBlack);
                c.Brush().setColor(r < 3 ? clBlack : clWhite);
                // Inset by 5 on each side, which leaves a 28 wide piece in a 38 wide square.
                c.Ellipse(17 + 38 * k, 17 + 38 * r, 45 + 38 * k, 45 + 38 * r);
            }
        }
    c.Pen().setColor(clRed);
    // A red outline around the square in row 5, column 2. The far sides are pulled in by 1, to 125
    // and 239, so they stay on the square's last pixels.
    c.MoveTo(12 + 38 * 2, 12 + 38 * 5);
    for (const TPoint& p : {Point(50 + 38 * 2 - 1, 12 + 38 * 5), Point(50 + 38 * 2 - 1, 50 + 38 * 5 - 1),
                            Point(12 + 38 * 2, 50 + 38 * 5 - 1), Point(12 + 38 * 2, 12 + 38 * 5)})
        c.LineTo(p.X, p.Y);
    c.Font().setName("Arial");
    c.Font().setSize(8);
    c.Brush().setColor(clSilver);
    // Row 0 has four dark squares, so number 5 is the first one in row 1, at (12, 50).
    c.TextOut(14, 14 + 38, "05");

    auto* image = form.find<TImage>("Image5");
    TCanvas& ic = image->Canvas();
    ic.Brush().setColor(clNavy);
    ic.FillRect(Rect(0, 0, 140, 30));
    ic.Font().setColor(clYellow);
    ic.Font().setName("Times New Roman");
    ic.Font().setSize(12);
    // A clear brush lets the navy show behind the letters.
    ic.Brush().setStyle(bsClear);
    ic.TextOut(6, 6, "Image5 : 3D");
    form.find<TProgressBar>("ProgressBar1")->setPosition(60);
    // Counted from 0, so this selects the third move.
    form.find<TListBox>("ListBox1")->setItemIndex(2);
    pumpAll();

    // Renders the window with its child controls, including the menu, rather than reading the
    // screen.
    const QImage shot = form.Widget()->grab().toImage();
    const std::filesystem::path dir = std::filesystem::path(TAVELIN_BINARY_DIR) / "screenshots";
    // Saving an image does not create folders, and this call does nothing if they already exist.
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "demo_form.png").string();
    ASSERT_TRUE(shot.save(QString::fromStdString(file), "PNG"));

    // The canvas drawing reached the window: the board's dark square and the clock panel.
    const int menu = shot.height() - form.ClientWidget()->height();
    // The point (52, 14) lies two pixels inside the dark square of row 0, column 1. The piece
    // there starts at x = 55, so the square's own colour is read.
    EXPECT_EQ(shot.pixelColor(12 + 38 + 2, menu + 12 + 2), QColor(120, 70, 30));
    auto* panel = form.find<TPanel>("Panel6");
    // Reads the panel's black background close to its left edge, halfway down: x = 343 and y = 26
    // below the menu.
    EXPECT_EQ(shot.pixelColor(panel->Left() + 3, menu + panel->Top() + panel->Height() / 2), QColor(0, 0, 0));
}
