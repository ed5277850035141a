/*
 * Builds and paints the full-screen window that stands behind the installation. The constructor
 * creates the controls from a design table, binds them to the members and attaches the show,
 * resize and paint handlers. The run then supplies the texts, a logo if there is one, and last the
 * colours, which also brings the window up. Painting reads the gradient settings from the run's
 * object through a reference, so they must be set before the colours are applied.
 */
#include "installer/ztMain_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "installer/ztMain.h"
#include "platform/forms/cursor.h"
#include "platform/forms/design.h"

namespace {

constexpr TColor kNavy = RGB(0, 0, 128);
constexpr TColor kGrey = RGB(128, 128, 128);

// Titre2 is the title's shadow: the same text in grey, two pixels right of and below Titre1. The
// form's size here is provisional, as FormShow stretches it over the screen. The names in the
// first column are those the constructor binds.
const DesignRow kMainDesign[] = {
    {"Form1", DesignKind::Form, "", 0, 0, 533, 400, "", {.font = "MS Sans Serif", .fontSize = 8, .color = kNavy}},
    {"Image1", DesignKind::Image, "", 12, 14, 64, 64, "", {.stretch = true}},
    {"Titre2", DesignKind::Label, "", 86, 16, 0, 0, "Installation",
     {.font = "Arial", .fontSize = 16, .fontStyle = fsBold | fsItalic, .fontColor = kGrey, .transparent = true}},
    {"Titre1", DesignKind::Label, "", 84, 14, 0, 0, "Installation",
     {.font = "Arial", .fontSize = 16, .fontStyle = fsBold | fsItalic, .fontColor = RGB(255, 255, 0), .transparent = true}},
    {"Comm1", DesignKind::Label, "", 84, 50, 425, 117, "",
     {.font = "Arial", .fontSize = 10, .fontStyle = fsBold, .fontColor = RGB(255, 255, 255),
      .autoSize = false, .wordWrap = true, .transparent = true}},
    {"Comm2", DesignKind::Label, "", 28, 336, 477, 43, "",
     {.font = "Arial", .fontSize = 8, .fontStyle = fsBold, .fontColor = RGB(255, 255, 255),
      .alignment = taCenter, .autoSize = false, .wordWrap = true, .transparent = true}},
    {"Cp", DesignKind::Label, "", 28, 308, 477, 21, "",
     {.font = "Arial", .fontSize = 10, .fontStyle = fsBold, .fontColor = RGB(255, 255, 255),
      .alignment = taCenter, .autoSize = false, .transparent = true}},
};

// Falls back to 800 by 600 when no primary screen is reported.
QRect ScreenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

} // namespace

// Half of the spare room goes on each side: a form of 364 by 261 on an 800 by 600 screen lands at
// 218, 169.
void CentreOnScreen(TForm& Form)
{
    const QRect area = ScreenArea();
    Form.SetBounds((area.width() - Form.Width()) / 2, (area.height() - Form.Height()) / 2, Form.Width(),
                   Form.Height());
}

// LoadDesign must come before the binds, and Image1 must be bound before the logo is drawn on it.
// The run's object is held by reference and has to outlive the window.
TMainWindow::TMainWindow(const TForm1& RunState) : TForm(nullptr), Run(RunState)
{
    LoadDesign(kMainDesign);
    bind("Image1", Image1);
    bind("Titre2", Titre2);
    bind("Titre1", Titre1);
    bind("Comm1", Comm1);
    bind("Comm2", Comm2);
    bind("Cp", Cp);
    Widget()->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    DrawBuiltInLogo();
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnPaint = [this] { FormPaint(); };
}

void TMainWindow::DrawBuiltInLogo()
{
    // A 32 x 32 box with a lid, in a few plain colours.
    TBitmap& picture = Image1->Picture().Bitmap();
    picture.SetSize(32, 32);
    TCanvas& c = picture.Canvas();
    c.Brush().setColor(RGB(0, 0, 128));
    c.FillRect(Rect(0, 0, 32, 32));
    c.Brush().setColor(RGB(192, 192, 192));
    c.FillRect(Rect(4, 12, 28, 30));
    c.Brush().setColor(RGB(255, 255, 0));
    c.FillRect(Rect(2, 6, 30, 12));
    // Painted last, so that this strip lies over both the body and the lid.
    c.Brush().setColor(RGB(128, 0, 0));
    c.FillRect(Rect(14, 6, 18, 30));
}

void TMainWindow::SetTexts(const std::string& Title, const std::string& Comment1,
                           const std::string& Copyright, const std::string& Comment2)
{
    Titre1->setCaption(Title);
    Titre2->setCaption(Title);
    Comm1->setCaption(Comment1);
    Cp->setCaption(Copyright);
    Comm2->setCaption(Comment2);
}

// Replaces the built-in picture. RunSteps deletes the file right afterwards, so nothing may need
// it later.
void TMainWindow::LoadLogo(const std::string& FileName)
{
    Image1->Picture().LoadFromFile(FileName);
}

// Titre2 is left out and keeps its grey. The three handlers are called directly after Show, so
// size, layout and gradient are settled before the final repaint.
void TMainWindow::ShowColors(std::int32_t BackColor, std::int32_t TitleColor, std::int32_t CopyrightColor)
{
    setColor(static_cast<TColor>(BackColor));
    Titre1->Font().setColor(static_cast<TColor>(TitleColor));
    for (TLabel* label : {Cp, Comm1, Comm2})
        label->Font().setColor(static_cast<TColor>(CopyrightColor));
    Show();
    FormShow();
    FormResize();
    FormPaint();
    Repaint();
}

// Also ends the hourglass that Run set while the script was being read.
void TMainWindow::FormShow()
{
    const QRect area = ScreenArea();
    SetBounds(0, 0, area.width(), area.height());
    SetScreenCursor(crDefault);
}

void TMainWindow::FormResize()
{
    // At 800 by 600, Comm1 becomes 688 wide and ends at 84 + 688 = 772, in line with the two lower
    // labels at 28 + 744. They sit at heights 540 and 510.
    const int cw = ClientWidth(), ch = ClientHeight();
    Comm1->setWidth(cw - 112);
    Comm2->SetBounds(Comm2->Left(), ch - 60, cw - 56, Comm2->Height());
    Cp->SetBounds(Cp->Left(), ch - 90, cw - 56, Cp->Height());
}

void TMainWindow::FormPaint()
{
    if (!Run.Gradient)
        return;
    TCanvas& c = Canvas();
    c.Brush().setStyle(bsSolid);
    const int ch = ClientHeight();
    // 256 steps of 2 pixels fill 512 rows, so a taller window takes 3-pixel bands. At a height of
    // 600 the loop stops at i = 200, where 603 passes the lower edge.
    const int band = ch > 512 ? 3 : 2;
    for (int i = 0; i <= 255; ++i) {
        c.Brush().setColor(RGB(Run.HasRed ? i : 0, Run.HasGreen ? i : 0, Run.HasBlue ? i : 0));
        c.FillRect(Rect(0, band * i, ClientWidth(), band * i + band));
        if (ch < band * i + band)
            break;
    }
}
