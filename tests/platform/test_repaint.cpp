// Drawing repaints only what it changed: every drawing call reports a rectangle that holds each
// pixel it changed and little more, and the window on the screen (the platform's own copy of it,
// not a fresh rendering) shows the form's and the images' pixels after every kind of drawing.
#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/forms/forms.h"
#include "support_pump.h"

namespace {

// The call takes whatever canvas it is given, so the same list runs on a bare bitmap, on the form
// and on its images. The name tells failures apart.
struct Drawing {
    const char* name;
    std::function<void(TCanvas&)> draw;
};

// A small picture of four colours, for the copying calls.
TBitmap& tile()
{
    static TBitmap b(7, 5);
    static bool drawn = false;
    // Painted on the first call and shared from then on, so callers must not draw on it. Right and
    // bottom edges are exclusive: the blue block covers 3 by 3 pixels, x 2 to 4 and y 1 to 3.
    if (!drawn) {
        b.Canvas().Brush().setColor(clRed);
        b.Canvas().FillRect(Rect(0, 0, 7, 5));
        b.Canvas().Brush().setColor(clBlue);
        b.Canvas().FillRect(Rect(2, 1, 5, 4));
        b.Canvas().setPixels(0, 0, clLime);
        b.Canvas().setPixels(6, 4, clYellow);
        drawn = true;
    }
    return b;
}

// Sets every font and brush property it needs, because a canvas used for several drawings still
// has the settings of the one before.
void text(TCanvas& c, TFontStyles style, TBrushStyle brush, int x, int y)
{
    c.Font().setName("Times New Roman");
    c.Font().setSize(20);
    c.Font().setStyle(style);
    c.Font().setColor(clBlack);
    c.Brush().setColor(clSilver);
    c.Brush().setStyle(brush);
    // Letters such as j and f can reach outside their advance width, above all in italics, so a
    // rectangle worked out from the text's width alone could miss pixels.
    c.TextOut(x, y, "jWf 05 f");
}

// Every kind of drawing, some drawn backwards, with wide or styled pens, or past the edges.
const std::vector<Drawing>& drawings()
{
    // Shapes given from the far corner, such as the line from (150, 90) to (20, 15), check that
    // the reported rectangle is put in order first. Wide pens check that it grows by the pen's
    // width.
    static const std::vector<Drawing> all = {
        {"line drawn backwards", [](TCanvas& c) { c.MoveTo(150, 90); c.LineTo(20, 15); }},
        {"wide line", [](TCanvas& c) { c.Pen().setWidth(5); c.MoveTo(30, 80); c.LineTo(120, 60); }},
        {"dotted line", [](TCanvas& c) { c.Pen().setStyle(psDot); c.MoveTo(10, 10); c.LineTo(10, 70); }},
        {"polyline", [](TCanvas& c) {
             const TPoint p[] = {{40, 40}, {90, 20}, {60, 100}};
             c.Polyline(p, 3);
         }},
        {"rectangle, thick outline", [](TCanvas& c) { c.Pen().setWidth(3); c.Rectangle(70, 50, 30, 20); }},
        {"rectangle, dashed outline", [](TCanvas& c) {
             c.Pen().setStyle(psDash);
             // A clear brush leaves the inside untouched, so the dashes alone change pixels.
             c.Brush().setStyle(bsClear);
             c.Rectangle(20, 20, 90, 70);
         }},
        {"fill", [](TCanvas& c) { c.Brush().setColor(clNavy); c.FillRect(Rect(5, 6, 17, 9)); }},
        {"fill past the corner", [](TCanvas& c) { c.Brush().setColor(clNavy); c.FillRect(Rect(-10, -10, 6, 4)); }},
        {"frame", [](TCanvas& c) { c.Brush().setColor(clRed); c.FrameRect(Rect(100, 30, 140, 70)); }},
        {"ellipse, wide pen", [](TCanvas& c) { c.Pen().setWidth(4); c.Ellipse(120, 80, 60, 40); }},
        {"text on the brush", [](TCanvas& c) { text(c, 0, bsSolid, 20, 30); }},
        {"bold italic text, clear brush", [](TCanvas& c) { text(c, fsBold | fsItalic, bsClear, 30, 40); }},
        {"text off the right edge", [](TCanvas& c) { text(c, fsItalic, bsSolid, 170, 60); }},
        {"clipped text", [](TCanvas& c) {
             c.Font().setSize(20);
             c.Brush().setColor(clAqua);
             // The text starts five pixels left of and above the rectangle, so part of it is cut
             // off and must not count as changed.
             c.TextRect(Rect(40, 40, 80, 55), 35, 35, "Wfj 05");
         }},
        {"bitmap", [](TCanvas& c) { c.Draw(90, 70, tile()); }},
        {"stretched bitmap", [](TCanvas& c) { c.StretchDraw(Rect(60, 10, 110, 30), tile()); }},
        {"copy of a rectangle", [](TCanvas& c) { c.CopyRect(Rect(10, 90, 17, 95), tile().Canvas(), Rect(0, 0, 7, 5)); }},
        {"pixel", [](TCanvas& c) { c.setPixels(77, 33, clFuchsia); }},
    };
    return all;
}

// Built from width and height because TRect's right and bottom are exclusive: Rect(5, 6, 17, 9)
// becomes 12 by 3 pixels at (5, 6).
QRect qrect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// The bounds of the pixels where two pictures differ.
QRect differences(const QImage& a, const QImage& b)
{
    // Starts as a null rectangle, which adds nothing to a union. Equal pictures therefore give
    // QRect(), the value the screen test compares with.
    QRect changed;
    // The loop runs over the size of a, so b must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

TEST(Damage, EachDrawingReportsTheRectangleOfThePixelsItChanged)
{
    for (const Drawing& d : drawings()) {
        TBitmap bmp(200, 120);
        // Filled before OnChange is set, so the fill is not counted. This grey differs from the
        // silver (192, 192, 192) behind the text, so that background shows as changed.
        bmp.Image().fill(QColor(200, 200, 200));
        // A QImage copy shares its pixels until one side is written to, so this keeps the picture
        // as it was before the drawing.
        const QImage before = bmp.Image();
        QRect reported;
        // One drawing may report several times, so the rectangles are united.
        bmp.OnChange = [&](const TRect& r) { reported |= qrect(r); };
        d.draw(bmp.Canvas());
        const QRect changed = differences(before, bmp.Image());
        // Without a changed pixel there are no bounds to compare with, so the test stops here.
        ASSERT_FALSE(changed.isEmpty()) << d.name;
        EXPECT_TRUE(reported.contains(changed)) << d.name;
        // Near the drawing only, and never outside the picture.
        EXPECT_TRUE(changed.adjusted(-8, -8, 8, 8).contains(reported)) << d.name;
        // The fill from (-10, -10) to (6, 4) must be reported cut to the picture, as 6 by 4 pixels
        // at most.
        EXPECT_TRUE(bmp.Image().rect().contains(reported)) << d.name;
    }
}

TEST(Damage, DrawingWhollyOffThePictureReportsNothing)
{
    TBitmap bmp(20, 20);
    int reports = 0;
    bmp.OnChange = [&](const TRect&) { ++reports; };
    bmp.Canvas().FillRect(Rect(30, 30, 40, 40));
    bmp.Canvas().setPixels(-1, 5, clRed);
    // The tile is 7 wide, so at x = -10 it ends at -4, left of the picture.
    bmp.Canvas().Draw(-10, 0, tile());
    EXPECT_EQ(reports, 0);
    // A new size is a change of its own and reports once, though nothing is drawn.
    bmp.SetSize(25, 20);
    EXPECT_EQ(reports, 1);
}

// An empty parent name puts a control on the form itself. Image1 fills Panel1, so its place in the
// window is the panel's plus its own.
const DesignRow kForm[] = {
    {"Damage", DesignKind::Form, "", 0, 0, 420, 300, "Damage"},
    {"Fichier1", DesignKind::MenuItem, "", 0, 0, 0, 0, "&Fichier"},
    {"Panel1", DesignKind::Panel, "", 250, 10, 160, 140, ""},
    {"Image1", DesignKind::Image, "Panel1", 0, 0, 160, 140, ""},
    {"Image2", DesignKind::Image, "", 250, 160, 160, 130, "", {.color = clBlack}},
    {"Image3", DesignKind::Image, "", 10, 160, 100, 60, "", {.stretch = true}},
    {"Image4", DesignKind::Image, "", 120, 160, 100, 60, "", {.transparent = true}},
};

// Counts the regions the form's client area repaints.
class PaintSpy : public QObject {
public:
    // A region, not a rectangle, so that two separate repaints are not merged into one that spans
    // both.
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
};

class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.LoadDesign(kForm);
        image = form.find<TImage>("Image1");
        centred = form.find<TImage>("Image2");
        image->Canvas().Brush().setColor(clWhite);
        image->Canvas().FillRect(Rect(0, 0, 160, 140));
        centred->setCenter(true);
        // Smaller than the 160 by 130 control, to leave margins when centred.
        centred->Picture().Bitmap().SetSize(120, 100);
        stretched = form.find<TImage>("Image3");
        // Twice the control's 100 by 60, so stretching halves it and a drawing's rectangle has to
        // be scaled too.
        stretched->Picture().Bitmap().SetSize(200, 120);
        transparent = form.find<TImage>("Image4");
        transparent->Picture().Bitmap().SetSize(100, 60);
        form.Show();
        // The paints caused by showing the form are over before the spy is installed. It watches
        // the client widget and not its children.
        pumpAll();
        form.ClientWidget()->installEventFilter(&spy);
    }

    // What the platform holds of the window, where `w` is.
    QImage onScreen(QWidget* w) const
    {
        QWidget* window = form.Widget();
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        // The position is mapped through all parents up to the window, as Image1 sits on a panel.
        // The format is the one the rendered controls are converted to below.
        return shot.copy(QRect(w->mapTo(window, QPoint(0, 0)), w->size())).convertToFormat(QImage::Format_RGB32);
    }

    TForm form;
    TImage* image = nullptr;
    TImage* centred = nullptr;
    TImage* stretched = nullptr;
    TImage* transparent = nullptr;
    // Declared after the form and so destroyed before it; Qt drops an event filter whose object is
    // gone.
    PaintSpy spy;
};

TEST_F(Screen, ADrawingRepaintsOnlyItsRectangle)
{
    spy.painted = QRegion();
    form.Canvas().Brush().setColor(clRed);
    form.Canvas().FillRect(Rect(10, 12, 30, 40));
    form.Canvas().FillRect(Rect(60, 12, 70, 20));
    pumpAll();
    // The match is exact: 20 by 28 and 10 by 8 pixels. One rectangle around both, from (10, 12) to
    // (70, 40), would fail.
    EXPECT_EQ(spy.painted, QRegion(10, 12, 20, 28) + QRegion(60, 12, 10, 8));
}

TEST_F(Screen, TheWindowShowsEveryDrawingOnTheFormAndOnItsImages)
{
    // The canvases are not reset between drawings, so pixels, pens and brushes from earlier
    // entries carry over into later ones.
    for (const Drawing& d : drawings()) {
        d.draw(form.Canvas());
        d.draw(image->Canvas());
        d.draw(centred->Canvas());
        d.draw(stretched->Canvas());
        d.draw(transparent->Canvas());
        pumpAll();
        // The images cover the form's canvas right of x = 250 and below y = 160.
        const QRect canvas(0, 0, 250, 160);
        EXPECT_EQ(differences(onScreen(form.ClientWidget()).copy(canvas), form.Backing().copy(canvas)), QRect())
            << d.name << ": the form";
        EXPECT_EQ(onScreen(image->Widget()), image->Picture().Bitmap().Image()) << d.name << ": the image";
        const QImage& small = centred->Picture().Bitmap().Image();
        // The margins are (160 - 120) / 2 = 20 and (130 - 100) / 2 = 15.
        EXPECT_EQ(onScreen(centred->Widget()).copy(QRect(QPoint(20, 15), small.size())), small)
            << d.name << ": the centred image";
        // Scaled or keyed pictures: as a fresh rendering of the control shows them.
        for (TImage* i : {stretched, transparent})
            EXPECT_EQ(onScreen(i->Widget()), i->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32))
                << d.name << ": " << i->Name();
    }
}

TEST_F(Screen, ANewKeyColourShowsTheWholeTransparentPictureAnew)
{
    transparent->Canvas().Brush().setColor(clRed);
    transparent->Canvas().FillRect(Rect(30, 10, 70, 50));
    // Shows the red block first, so that its repaint cannot cover for a missing one after the next
    // change.
    pumpAll();
    // (0, 59) is the bottom left pixel of the 100 by 60 picture, and it decides the key colour.
    // Changing this one pixel alters how all others show, so repainting its own rectangle would
    // not be enough.
    transparent->Canvas().setPixels(0, 59, clRed);   // white pixels show now, red ones go
    pumpAll();
    EXPECT_EQ(onScreen(transparent->Widget()),
              transparent->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace
