// Pixel rules of the canvas: exclusive rectangle edges, lines without their end point, opaque
// bitmap copies and the 0x00BBGGRR colour order; BMP files in and out.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/forms/graphics.h"
#include "platform/system/paths.h"

namespace {

// A white 12 by 10 bitmap with its canvas. c is bound to the canvas of bmp, so bmp has to stay
// declared before it.
struct Surface {
    TBitmap bmp{12, 10};
    TCanvas& c = bmp.Canvas();
    Surface() { bmp.Image().fill(Qt::white); }
};

std::string tempDir(const char* name)
{
    // The process number keeps test programs running at once apart; what an earlier run left under
    // the same name is removed first. The folder stays after the test.
    const auto dir = std::filesystem::temp_directory_path() / ("tavelin_canvas_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace

TEST(Colour, ByteOrderIsRedInTheLowByte)
{
    // Red is the low byte: 3 on top, then 2, then 1 gives 0x030201.
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(clRed, 0x0000FFu);
    EXPECT_EQ(clBlue, 0xFF0000u);
    EXPECT_EQ(clFuchsia, 0xFF00FFu);
    EXPECT_EQ(clLime, 0x00FF00u);
    EXPECT_EQ(clYellow, 0x00FFFFu);
    EXPECT_EQ(clAqua, 0xFFFF00u);

    Surface s;
    s.c.setPixels(1, 1, clRed);
    // QRgb holds red above blue, the reverse of TColor, so this read through Qt catches a swap
    // that writing and reading through the canvas would hide.
    const QRgb q = s.bmp.Image().pixel(1, 1);
    EXPECT_EQ(qRed(q), 255);
    EXPECT_EQ(qBlue(q), 0);
    EXPECT_EQ(s.c.Pixels(1, 1), clRed);
    s.c.setPixels(2, 1, RGB(10, 20, 30));
    EXPECT_EQ(s.c.Pixels(2, 1), RGB(10, 20, 30));
    // Reading outside the bitmap gives clNone; with 12 columns, x = 12 is the first one outside.
    EXPECT_EQ(s.c.Pixels(-1, 0), clNone);
    EXPECT_EQ(s.c.Pixels(12, 0), clNone);
}

TEST(Colour, SystemColoursResolve)
{
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    // A top byte of 0x80 marks a system colour that is still to be looked up, so the resolved one
    // must not have it.
    EXPECT_NE(ColorToRGB(clBtnFace) & 0xFF000000u, 0x80000000u);
}

TEST(Canvas, RectangleExcludesRightAndBottomEdges)
{
    Surface s;
    s.c.Pen().setColor(clRed);
    s.c.Brush().setColor(clBlue);
    // The outline covers columns 2 to 5 and rows 3 to 7, which leaves columns 3 to 4 and rows 4 to
    // 6 for the brush.
    s.c.Rectangle(2, 3, 6, 8);
    struct Case { int x, y; TColor want; } cases[] = {
        {2, 3, clRed}, {5, 3, clRed}, {6, 3, clWhite},     // top edge ends at x2 - 1
        {2, 7, clRed}, {5, 7, clRed}, {2, 8, clWhite},     // bottom edge is y2 - 1
        {3, 4, clBlue}, {4, 6, clBlue},                    // interior in the brush
        {1, 3, clWhite}, {2, 2, clWhite}, {6, 7, clWhite},
    };
    for (const Case& k : cases)
        EXPECT_EQ(s.c.Pixels(k.x, k.y), k.want) << k.x << "," << k.y;
}

TEST(Canvas, RectangleWithClearBrushLeavesInside)
{
    Surface s;
    s.c.Brush().setStyle(bsClear);
    s.c.Pen().setColor(clBlack);
    s.c.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(s.c.Pixels(1, 1), clBlack);
    EXPECT_EQ(s.c.Pixels(4, 4), clBlack);
    EXPECT_EQ(s.c.Pixels(2, 2), clWhite);
    EXPECT_EQ(s.c.Pixels(5, 5), clWhite);
}

TEST(Canvas, LineToLeavesOutItsEndPoint)
{
    Surface s;
    s.c.Pen().setColor(clBlack);
    s.c.MoveTo(1, 1);
    s.c.LineTo(5, 1);
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(s.c.Pixels(x, 1), clBlack) << x;
    EXPECT_EQ(s.c.Pixels(5, 1), clWhite);
    EXPECT_EQ(s.c.PenPos(), Point(5, 1));

    // Continuing from the pen position draws the corner once.
    s.c.LineTo(5, 4);
    // The first line left (5, 1) out; it is now the starting point of the second, so joined lines
    // have no gap.
    EXPECT_EQ(s.c.Pixels(5, 1), clBlack);
    EXPECT_EQ(s.c.Pixels(5, 3), clBlack);
    EXPECT_EQ(s.c.Pixels(5, 4), clWhite);

    s.c.MoveTo(0, 9);
    // Going up to the right draws (0, 9), (1, 8) and (2, 7) and stops before (3, 6).
    s.c.LineTo(3, 6);   // diagonal
    EXPECT_EQ(s.c.Pixels(0, 9), clBlack);
    EXPECT_EQ(s.c.Pixels(2, 7), clBlack);
    EXPECT_EQ(s.c.Pixels(3, 6), clWhite);
}

TEST(Canvas, FrameOfTwoOutlinesClosesExactly)
{
    // The square frame the board draws: lines through the corners, back to the start.
    Surface s;
    s.c.Pen().setColor(clRed);
    // The path repeats its first point because each line leaves out its end: the last one stops
    // short of (1, 1), already drawn as the start of the first.
    const TPoint path[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}, {1, 1}};
    s.c.Polyline(path, 5);
    EXPECT_EQ(s.c.Pixels(1, 1), clRed);
    EXPECT_EQ(s.c.Pixels(8, 1), clRed);
    EXPECT_EQ(s.c.Pixels(8, 8), clRed);
    EXPECT_EQ(s.c.Pixels(1, 8), clRed);
    EXPECT_EQ(s.c.Pixels(2, 2), clWhite);
}

TEST(Canvas, DrawIsAnOpaqueCopyAtTheBitmapsSize)
{
    Surface s;
    s.c.Brush().setColor(clRed);
    s.c.FillRect(Rect(0, 0, 12, 10));
    TBitmap piece(3, 2);
    piece.Canvas().setPixels(0, 0, clWhite);
    piece.Canvas().setPixels(1, 0, clBlack);
    piece.Canvas().setPixels(2, 0, clLime);
    piece.Canvas().Brush().setColor(clBlue);
    piece.Canvas().FillRect(Rect(0, 1, 3, 2));
    // The 3 by 2 bitmap covers columns 4 to 6 and rows 5 to 6; the three red checks below look
    // just right of it, under it and left of it.
    s.c.Draw(4, 5, piece);
    EXPECT_EQ(s.c.Pixels(4, 5), clWhite);   // white is copied, not treated as transparent
    EXPECT_EQ(s.c.Pixels(5, 5), clBlack);
    EXPECT_EQ(s.c.Pixels(6, 5), clLime);
    EXPECT_EQ(s.c.Pixels(6, 6), clBlue);
    EXPECT_EQ(s.c.Pixels(7, 5), clRed);
    EXPECT_EQ(s.c.Pixels(4, 7), clRed);
    EXPECT_EQ(s.c.Pixels(3, 5), clRed);

    TBitmap empty;
    s.c.Draw(0, 0, empty);   // nothing to draw, no failure
    EXPECT_EQ(s.c.Pixels(0, 0), clRed);
}

TEST(Canvas, TextOutPaintsTheBrushBehindTheText)
{
    TBitmap bmp(120, 40);
    bmp.Image().fill(Qt::white);
    TCanvas& c = bmp.Canvas();
    c.Font().setName("Arial");
    c.Font().setSize(12);
    c.Font().setColor(clBlack);
    c.Brush().setColor(clSilver);
    const int w = c.TextWidth("04"), h = c.TextHeight("04");
    ASSERT_GT(w, 5);
    ASSERT_GT(h, 8);
    c.TextOut(10, 5, "04");
    EXPECT_EQ(c.Pixels(10, 5), clSilver);
    EXPECT_EQ(c.Pixels(10 + w - 1, 5 + h - 1), clSilver);
    EXPECT_EQ(c.Pixels(10 + w, 5), clWhite);
    EXPECT_EQ(c.Pixels(9, 5), clWhite);
    // Counts the pixels that differ from the brush, smoothed edges included, so the test shows
    // that glyphs were drawn without depending on their shape.
    int ink = 0;
    for (int y = 5; y < 5 + h; ++y)
        for (int x = 10; x < 10 + w; ++x)
            ink += c.Pixels(x, y) != clSilver;
    EXPECT_GT(ink, 10);
    EXPECT_EQ(c.PenPos(), Point(10 + w, 5));

    c.Brush().setStyle(bsClear);
    c.TextOut(60, 5, "04");
    EXPECT_EQ(c.Pixels(60, 5), clWhite);
}

TEST(Font, SizeAndHeightFollowPixelsPerInch)
{
    TFont f;
    // Height is minus the size times pixels per inch over 72: 12 * 96 / 72 = 16 at first, 12 * 400
    // / 72 = 66.7, rounded to 67, later. Changing the resolution keeps the height, so the size
    // becomes 16 * 72 / 400 = 2.88, rounded to 3.
    f.setSize(12);
    EXPECT_EQ(f.Height(), -16);
    f.setPixelsPerInch(400);
    EXPECT_EQ(f.Height(), -16);   // only the derived size changes
    EXPECT_EQ(f.Size(), 3);
    f.setSize(12);
    EXPECT_EQ(f.Height(), -67);
    TFont arial;
    arial.setName("Arial");
    EXPECT_EQ(arial.ToQFont().family().toStdString(), "Liberation Sans");
}

TEST(Bitmap, SavesA24BitBmpAndReadsItBack)
{
    const std::string dir = tempDir("bmp");
    TBitmap bmp(5, 3);
    bmp.Canvas().setPixels(0, 0, clRed);
    bmp.Canvas().setPixels(4, 2, clBlue);
    bmp.Canvas().setPixels(2, 1, RGB(1, 2, 3));
    bmp.SaveToFile(dir + "/Pic.BMP");

    std::ifstream in(dir + "/Pic.BMP", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);   // bits per pixel
    // 54 bytes of headers, then three rows of 5 * 3 = 15 bytes, each padded to 16: 102 bytes in
    // all.
    EXPECT_EQ(bytes.size(), 54u + 3 * 16);                  // rows padded to 16 bytes

    TBitmap back;
    back.LoadFromFile(dir + "/pic.bmp");   // found without regard to case
    ASSERT_EQ(back.Width(), 5);
    ASSERT_EQ(back.Height(), 3);
    EXPECT_EQ(back.Canvas().Pixels(0, 0), clRed);
    EXPECT_EQ(back.Canvas().Pixels(4, 2), clBlue);
    EXPECT_EQ(back.Canvas().Pixels(2, 1), RGB(1, 2, 3));
    // This pixel was not set before saving: a new bitmap starts out white.
    EXPECT_EQ(back.Canvas().Pixels(1, 1), clWhite);
}

TEST(Bitmap, LoadErrorsCarryTheLibraryTexts)
{
    const std::string dir = tempDir("bad");
    TBitmap bmp(2, 2);
    try {
        bmp.LoadFromFile(dir + "/absent.bmp");
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Impossible d'ouvrir le fichier " + dir + "/absent.bmp");
    }
    // The file begins with the right two letters, so the refusal has to come from checking what
    // follows them.
    std::ofstream(dir + "/bad.bmp") << "BM this is not a bitmap at all";
    try {
        bmp.LoadFromFile(dir + "/bad.bmp");
        FAIL() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Image bitmap incorrecte");
    }
    EXPECT_EQ(bmp.Width(), 2);   // a failed load leaves the bitmap as it was
}

TEST(Bitmap, APictureWhoseRowsStopEarlyIsABadBitmap)
{
    const std::string dir = tempDir("short");
    TBitmap source(5, 3);
    source.SaveToFile(dir + "/whole.bmp");
    std::ifstream in(dir + "/whole.bmp", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(whole.size(), 54u + 3 * 16);
    // Cut inside the last row, at the end of the header, and a whole one with bytes to spare.
    const struct { std::size_t size; bool loads; } cases[] = {
        {whole.size() - 1, false}, {54 + 16, false}, {54, false}, {whole.size(), true},
    };
    // Of 102 bytes, 101 lacks just the padding byte of the last row and is still refused, 70 holds
    // one row of three and 54 none. The temporary stream closes at the end of its statement, so
    // the file is complete before it is loaded.
    for (const auto& c : cases) {
        std::ofstream(dir + "/cut.bmp", std::ios::binary) << whole.substr(0, c.size) << (c.loads ? "spare" : "");
        TBitmap bmp(2, 2);
        try {
            bmp.LoadFromFile(dir + "/cut.bmp");
            EXPECT_TRUE(c.loads) << c.size;
            EXPECT_EQ(bmp.Width(), 5);
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(c.loads) << c.size;
            EXPECT_EQ(e.Message(), "Image bitmap incorrecte");
            EXPECT_EQ(bmp.Width(), 2);
        }
    }
}

TEST(Bitmap, ResizeKeepsPixelsAndTellsTheOwner)
{
    TBitmap bmp(2, 2);
    int changes = 0;
    bmp.OnChange = [&](const TRect&) { ++changes; };
    bmp.Canvas().setPixels(1, 1, clRed);
    bmp.SetSize(4, 3);
    EXPECT_EQ(bmp.Canvas().Pixels(1, 1), clRed);
    EXPECT_EQ(bmp.Canvas().Pixels(3, 2), clWhite);
    // One call for setPixels and one for SetSize; reading pixels does not call OnChange.
    EXPECT_EQ(changes, 2);
}
