/*
 * Draws in the manner of the classic Windows GDI on top of Qt, and reads and writes BMP files. A
 * canvas asks a callback for its target image at each drawing call, unless a painter is attached,
 * which then takes the image's place. Drawing goes through paint(), apart from single pixels set
 * on an image, and ends with a report of the touched rectangle, cut to the canvas. The owner of
 * the canvas uses that report to repaint or to fire OnChange. Bitmaps hold RGB32 pixels, and files
 * are checked and converted before they replace a picture.
 */
#include "platform/forms/graphics.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/forms/classes.h"
#include "platform/system/paths.h"

// Leaves the current operation by an exception, so it does not return to its caller.
void Abort()
{
    throw EAbort("Operation aborted");
}

// ---- colours ------------------------------------------------------------------------------------
TColor ColorToRGB(TColor color)
{
    // Only a top byte of exactly 0x80 marks a system colour. 0x8000000F goes to the table and
    // gives the button face; 0x02123456 is a plain colour and gives 0x123456.
    if ((color & 0xFF000000u) != 0x80000000u)
        return color & 0x00FFFFFFu;
    // The classic Windows scheme, so designs look as they were drawn.
    switch (color & 0xFF) {
    case 0x00: return 0xC8C8C8;   // scroll bar
    case 0x01: return 0x000000;   // desktop
    case 0x02: return 0xD1B499;   // active caption
    case 0x03: return 0xDBCDBF;   // inactive caption
    case 0x04: return 0xF0F0F0;   // menu
    case 0x05: return 0xFFFFFF;   // window
    case 0x06: return 0x646464;   // window frame
    case 0x07: return 0x000000;   // menu text
    case 0x08: return 0x000000;   // window text
    case 0x09: return 0x000000;   // caption text
    case 0x0C: return 0xABABAB;   // application workspace
    // The values are ordered blue, green, red: this one is red 0x00, green 0x78, blue 0xD7.
    case 0x0D: return 0xD77800;   // highlight
    case 0x0E: return 0xFFFFFF;   // highlight text
    case 0x0F: return 0xF0F0F0;   // button face
    case 0x10: return 0xA0A0A0;   // button shadow
    case 0x11: return 0x6D6D6D;   // grey text
    case 0x12: return 0x000000;   // button text
    case 0x14: return 0xFFFFFF;   // button highlight
    case 0x15: return 0x696969;   // 3D dark shadow
    case 0x16: return 0xE3E3E3;   // 3D light
    case 0x17: return 0x000000;   // tooltip text
    case 0x18: return 0xE1FFFF;   // tooltip background
    // An index without an entry gets the colour of the button face.
    default: return 0xF0F0F0;
    }
}

namespace {

// Resolves system colours first, so callers may pass either kind.
QColor qcolor(TColor c)
{
    const TColor v = ColorToRGB(c);
    return QColor(static_cast<int>(GetRValue(v)), static_cast<int>(GetGValue(v)), static_cast<int>(GetBValue(v)));
}

// QRgb has red in the high byte and TColor has blue there, so the channels are taken apart and put
// together again.
TColor tcolor(QRgb rgb)
{
    return RGB(static_cast<unsigned>(qRed(rgb)), static_cast<unsigned>(qGreen(rgb)), static_cast<unsigned>(qBlue(rgb)));
}

QString familyFor(const std::string& name)
{
    // Metric-compatible free fonts stand in for the classic Windows ones.
    if (SameText(name, "Arial") || SameText(name, "MS Sans Serif") || SameText(name, "Tahoma") ||
        SameText(name, "Microsoft Sans Serif") || SameText(name, "Verdana"))
        return QStringLiteral("Liberation Sans");
    if (SameText(name, "Times New Roman") || SameText(name, "MS Serif") || SameText(name, "Times"))
        return QStringLiteral("Liberation Serif");
    if (SameText(name, "Courier New") || SameText(name, "Courier") || SameText(name, "Fixedsys"))
        return QStringLiteral("Liberation Mono");
    // Other names go to Qt unchanged, which picks a substitute when the font is not installed.
    return QString::fromStdString(name);
}

// a * b / c rounded to the nearest, halves away from zero; c must be positive. The product is 64
// bits wide, so it cannot overflow. For -11 * 72 / 96 it computes (-792 - 48) / 96 and cuts that
// to -8.
int mulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

} // namespace

// ---- font ---------------------------------------------------------------------------------------
TFont::TFont() : name_("MS Sans Serif"), height_(-11) {}

// OnChange is not copied, so a copy does not notify the listener of the original.
TFont::TFont(const TFont& other)
    : name_(other.name_), height_(other.height_), style_(other.style_), color_(other.color_),
      pixelsPerInch_(other.pixelsPerInch_)
{
}

// The target keeps its own OnChange, which is called once, after the fields are in place.
TFont& TFont::operator=(const TFont& other)
{
    if (this != &other) {
        name_ = other.name_;
        height_ = other.height_;
        style_ = other.style_;
        color_ = other.color_;
        pixelsPerInch_ = other.pixelsPerInch_;
        changed();
    }
    return *this;
}

void TFont::changed()
{
    if (OnChange)
        OnChange();
}

void TFont::setName(const std::string& name) { name_ = name; changed(); }
// The sign turns round: height -11 at 96 pixels per inch is 8 points, and a positive height gives
// a negative size.
int TFont::Size() const { return -mulDiv(height_, 72, pixelsPerInch_); }
// The inverse of Size: 8 points at 96 pixels per inch are 10.67 pixels, rounded to a height of
// -11.
void TFont::setSize(int points) { height_ = -mulDiv(points, pixelsPerInch_, 72); changed(); }
void TFont::setHeight(int height) { height_ = height; changed(); }
void TFont::setStyle(TFontStyles style) { style_ = style; changed(); }
void TFont::setColor(TColor color) { color_ = color; changed(); }
// The pixel height stays, so the size in points changes with the resolution. A value of zero or
// less is ignored, but OnChange is still called.
void TFont::setPixelsPerInch(int ppi) { if (ppi > 0) pixelsPerInch_ = ppi; changed(); }

// Height -11 gives 11 pixels; height 16 gives (1392 + 50) / 100 = 14.
QFont TFont::ToQFont() const
{
    QFont f(familyFor(name_));
    // A negative height is the character height; a positive one includes the internal leading.
    int pixels = height_ < 0 ? -height_ : (height_ * 87 + 50) / 100;
    // A height of 0 would ask for a pixel size of 0, which Qt refuses.
    if (pixels < 1)
        pixels = 1;
    f.setPixelSize(pixels);
    f.setBold(style_ & fsBold);
    f.setItalic(style_ & fsItalic);
    f.setUnderline(style_ & fsUnderline);
    f.setStrikeOut(style_ & fsStrikeOut);
    return f;
}

// ---- canvas -------------------------------------------------------------------------------------
TCanvas::TCanvas(std::function<QImage*()> image, Changed changed)
    : image_(std::move(image)), changed_(std::move(changed))
{
}

TCanvas::~TCanvas() = default;

// Asked anew at each use, so a replaced or resized image is picked up. A missing callback, a null
// pointer and a null image all come out as nullptr, which callers must check for.
QImage* TCanvas::image() const
{
    QImage* img = image_ ? image_() : nullptr;
    return img && !img->isNull() ? img : nullptr;
}

namespace {

// The rectangle between two corners given in any order.
TRect spanned(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

TRect grown(const TRect& r, int by)
{
    return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

TRect united(const TRect& a, const TRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Built from width and height because QRect::right() is the last pixel inside, while a TRect's
// Right lies one past it.
TRect fromQRect(const QRect& r)
{
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

} // namespace

// On a 100 x 100 canvas, (-5, 90, 20, 120) is reported as (0, 90, 20, 100). Drawing wholly outside
// the canvas is not reported.
void TCanvas::reportChanged(const TRect& touched)
{
    if (!changed_)
        return;
    const TRect within{std::max(touched.Left, 0), std::max(touched.Top, 0), std::min(touched.Right, Width()),
                       std::min(touched.Bottom, Height())};
    if (within.Width() > 0 && within.Height() > 0)
        changed_(within);
}

// An attached painter wins over the image. Save and restore keep the pens, clips and modes set by
// f from reaching the next call. With no target, nothing is drawn or reported. The caller's
// rectangle must cover what f draws, or a part of it may not reach the screen.
template <class F> void TCanvas::paint(const TRect& touched, F&& f)
{
    if (painter_) {
        painter_->save();
        painter_->setRenderHint(QPainter::Antialiasing, false);
        f(*painter_);
        painter_->restore();
    } else if (QImage* img = image()) {
        // This painter ends with the block, before the change is reported, so a listener can use
        // the image at once.
        QPainter p(img);
        p.setRenderHint(QPainter::Antialiasing, false);
        f(p);
    } else {
        return;
    }
    reportChanged(touched);
}

// The canvas does not own the painter, which must stay alive until detachPainter. Its size is
// passed along because Width and Height have no image to ask.
void TCanvas::attachPainter(QPainter* painter, int width, int height)
{
    painter_ = painter;
    painterWidth_ = width;
    painterHeight_ = height;
}

void TCanvas::detachPainter()
{
    painter_ = nullptr;
}

int TCanvas::Width() const
{
    if (painter_)
        return painterWidth_;
    const QImage* img = image();
    return img ? img->width() : 0;
}

int TCanvas::Height() const
{
    if (painter_)
        return painterHeight_;
    const QImage* img = image();
    return img ? img->height() : 0;
}

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = {x, y};
}

namespace {

// Points of the line from (x0, y0) towards (x1, y1), the end point left out.
std::vector<QPoint> linePoints(int x0, int y0, int x1, int y1)
{
    std::vector<QPoint> pts;
    // Bresenham's algorithm, with dy kept negative so that one error term serves both axes. From
    // (0, 0) to (3, 1), err starts at 2 and the points are (0, 0), (1, 0) and (2, 1). Equal ends
    // give no points.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        pts.emplace_back(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
    return pts;
}

Qt::PenStyle qtPenStyle(TPenStyle s)
{
    switch (s) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    // Covers psSolid and psInsideFrame, which are drawn alike.
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle qtBrushStyle(TBrushStyle s)
{
    switch (s) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

} // namespace

void TCanvas::LineTo(int x, int y)
{
    const TPoint from = penPos_;
    // Moved before the return below: a clear pen draws nothing but still moves.
    penPos_ = {x, y};
    if (pen_.Style() == psClear)
        return;
    // A wide pen reaches half its width to each side of the line.
    const TRect ends = united(Bounds(from.X, from.Y, 1, 1), Bounds(x, y, 1, 1));
    // Width 5 grows the box by 5 / 2 + 1 = 3 pixels; a one-pixel line stays inside the box of its
    // two ends.
    const TRect touched = grown(ends, pen_.Width() == 1 ? 0 : pen_.Width() / 2 + 1);
    paint(touched, [&](QPainter& p) {
        // Thin solid lines are plotted point by point, which fixes their exact pixels and leaves
        // out the end point. Other pens are left to Qt.
        if (pen_.Width() == 1 && (pen_.Style() == psSolid || pen_.Style() == psInsideFrame)) {
            const std::vector<QPoint> pts = linePoints(from.X, from.Y, x, y);
            QPen pen(qcolor(pen_.Color()));
            pen.setWidth(0);   // cosmetic, exactly one pixel
            p.setPen(pen);
            if (!pts.empty())
                p.drawPoints(pts.data(), static_cast<int>(pts.size()));
        } else {
            // A flat cap stops the stroke at the end point instead of half a width past it.
            QPen pen(qcolor(pen_.Color()), pen_.Width(), qtPenStyle(pen_.Style()), Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(from.X, from.Y, x, y);
        }
    });
}

// The pen ends at the last point, which thin solid lines leave undrawn. A single point only moves
// the pen.
void TCanvas::Polyline(const TPoint* points, int count)
{
    if (count <= 0)
        return;
    MoveTo(points[0].X, points[0].Y);
    for (int i = 1; i < count; ++i)
        LineTo(points[i].X, points[i].Y);
}

// Takes the corners in any order. Right and bottom lie outside the figure, so equal coordinates
// draw nothing. The brush fills the whole box first and the outline goes over it.
void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 == x1 || y2 == y1)
        return;
    paint({x1, y1, x2, y2}, [&](QPainter& p) {
        const int w = x2 - x1, h = y2 - y1;
        if (brush_.Style() != bsClear)
            p.fillRect(QRect(x1, y1, w, h), QBrush(qcolor(brush_.Color()), qtBrushStyle(brush_.Style())));
        if (pen_.Style() == psClear)
            return;
        const QColor c = qcolor(pen_.Color());
        if (pen_.Style() == psSolid || pen_.Style() == psInsideFrame) {
            // Outline inside [x1, x2) x [y1, y2), Width pixels thick.
            const int t = std::min({pen_.Width(), (w + 1) / 2, (h + 1) / 2});
            // Four bars stay inside the box, where a wide pen would straddle its edge. The
            // thickness is capped at half the box, rounded up: a pen of 10 on a box 5 wide and 20
            // high gives 3.
            p.fillRect(QRect(x1, y1, w, t), c);
            p.fillRect(QRect(x1, y2 - t, w, t), c);
            p.fillRect(QRect(x1, y1, t, h), c);
            p.fillRect(QRect(x2 - t, y1, t, h), c);
        } else {
            QPen pen(c, 0, qtPenStyle(pen_.Style()));
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // Qt draws the outline one pixel beyond the given size, hence the minus 1.
            p.drawRect(QRect(x1, y1, w - 1, h - 1));
        }
    });
}

// Draws no outline, and a clear brush fills solid here. A rectangle with its corners reversed
// counts as empty and is not swapped.
void TCanvas::FillRect(const TRect& r)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    paint(r, [&](QPainter& p) {
        p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), QBrush(qcolor(brush_.Color()), qtBrushStyle(brush_.Style() == bsClear ? bsSolid : brush_.Style())));
    });
}

// The frame is one pixel thick and takes the brush's colour; the pen plays no part.
void TCanvas::FrameRect(const TRect& r)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    paint(r, [&](QPainter& p) {
        const QColor c = qcolor(brush_.Color());
        p.fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
        p.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
        p.fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
        p.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
    });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // A wide pen spreads to both sides of the outline, so the reported area is grown by half its
    // width and one more.
    paint(grown(spanned(x1, y1, x2, y2), pen_.Width() / 2 + 1), [&](QPainter& p) {
        p.setPen(pen_.Style() == psClear ? QPen(Qt::NoPen) : QPen(qcolor(pen_.Color()), pen_.Width() == 1 ? 0 : pen_.Width(), qtPenStyle(pen_.Style())));
        p.setBrush(brush_.Style() == bsClear ? QBrush(Qt::NoBrush) : QBrush(qcolor(brush_.Color()), qtBrushStyle(brush_.Style())));
        p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    });
}

// The size in points is read before the resolution changes, because setPixelsPerInch keeps the
// pixels. A 10-point font has height -13 at 96 dpi and becomes -42 at 300 dpi. A deviceDpi_ of 0
// leaves the font alone.
void TCanvas::fitFontToDevice()
{
    if (deviceDpi_ > 0 && font_.PixelsPerInch() != deviceDpi_) {
        const int size = font_.Size();
        font_.setPixelsPerInch(deviceDpi_);
        font_.setSize(size);
    }
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    fitFontToDevice();
    const QString s = QString::fromStdString(text);
    const QFont f = font_.ToQFont();
    const QFontMetrics m(f);
    const int w = m.horizontalAdvance(s);
    // The brush's box, and the ink, which may reach past the advance (italics, overhangs).
    const TRect box = Bounds(x, y, w, m.ascent() + m.descent());
    const TRect ink = grown(fromQRect(m.boundingRect(s).translated(x, y + m.ascent())), 1);
    paint(united(box, ink), [&](QPainter& p) {
        if (brush_.Style() != bsClear)
            p.fillRect(QRect(x, y, w, m.ascent() + m.descent()), qcolor(brush_.Color()));
        p.setFont(f);
        p.setPen(qcolor(font_.Color()));
        // y is the top of the text, but Qt draws from the baseline, so the ascent is added.
        p.drawText(x, y + m.ascent(), s);
    });
    // The pen is left at the end of the text, level with its top.
    penPos_ = {x + w, y};
}

// The brush fills the whole clip, not just the text's box, and the pen position stays. paint()
// undoes the clip afterwards, so later drawing is not cut.
void TCanvas::TextRect(const TRect& clip, int x, int y, const std::string& text)
{
    fitFontToDevice();
    const QString s = QString::fromStdString(text);
    const QFont f = font_.ToQFont();
    const QFontMetrics m(f);
    paint(clip, [&](QPainter& p) {
        const QRect r(clip.Left, clip.Top, clip.Width(), clip.Height());
        p.setClipRect(r);
        if (brush_.Style() != bsClear)
            p.fillRect(r, qcolor(brush_.Color()));
        p.setFont(f);
        p.setPen(qcolor(font_.Color()));
        p.drawText(x, y + m.ascent(), s);
    });
}

int TCanvas::TextWidth(const std::string& text)
{
    return QFontMetrics(font_.ToQFont()).horizontalAdvance(QString::fromStdString(text));
}

// Depends on the font alone, so an empty text has the same height as any other.
int TCanvas::TextHeight(const std::string&)
{
    const QFontMetrics m(font_.ToQFont());
    return m.ascent() + m.descent();
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    if (bitmap.Empty())
        return;
    paint(Bounds(x, y, bitmap.Width(), bitmap.Height()), [&](QPainter& p) {
        // Replaces the pixels underneath instead of blending with them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(x, y, bitmap.Image());
    });
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap)
{
    if (bitmap.Empty())
        return;
    paint(spanned(dest.Left, dest.Top, dest.Right, dest.Bottom), [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), bitmap.Image());
    });
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    const QImage* src = source.image();
    if (!src)
        return;
    // Copied out first, since source may be this same canvas and would then be read while it is
    // painted over. Parts of sourceRect outside the image come out black.
    const QImage part = src->copy(QRect(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height()));
    paint(spanned(dest.Left, dest.Top, dest.Right, dest.Bottom), [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), part);
    });
}

// A painter cannot be read back, so the answer is clNone while one is attached, as it is for a
// point outside the image.
TColor TCanvas::Pixels(int x, int y) const
{
    const QImage* img = image();
    if (!img || painter_ || !img->valid(x, y))
        return clNone;
    return tcolor(img->pixel(x, y));
}

void TCanvas::setPixels(int x, int y, TColor color)
{
    QImage* img = image();
    if (painter_) {
        paint(Bounds(x, y, 1, 1), [&](QPainter& p) { p.fillRect(QRect(x, y, 1, 1), qcolor(color)); });
        return;
    }
    if (!img || !img->valid(x, y))
        return;
    // Written without going through paint(), so the change has to be reported by hand.
    img->setPixel(x, y, qcolor(color).rgb());
    reportChanged(Bounds(x, y, 1, 1));
}

// ---- bitmap -------------------------------------------------------------------------------------
TBitmap::TBitmap()
    : image_(std::make_unique<QImage>()),
      canvas_(std::make_unique<TCanvas>([this] { return image_.get(); },
                                        [this](const TRect& r) { if (OnChange) OnChange(r); }))
{
}

// A width or height of zero or less leaves the bitmap empty.
TBitmap::TBitmap(int width, int height) : TBitmap()
{
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return image_->width(); }
int TBitmap::Height() const { return image_->height(); }
void TBitmap::setWidth(int w) { SetSize(w, Height()); }
void TBitmap::setHeight(int h) { SetSize(Width(), h); }
bool TBitmap::Empty() const { return image_->isNull() || image_->width() == 0 || image_->height() == 0; }

// Keeps the top left part of the old picture and fills new area with white. A width or height of
// zero or less drops the picture. An unchanged size returns without calling OnChange.
void TBitmap::SetSize(int w, int h)
{
    if (w == Width() && h == Height())
        return;
    if (w <= 0 || h <= 0) {
        *image_ = QImage();
    } else {
        QImage next(w, h, QImage::Format_RGB32);
        next.fill(Qt::white);
        if (!image_->isNull()) {
            QPainter p(&next);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, *image_);
        }
        *image_ = next;
    }
    changedWhole();
}

// Converts whatever comes in, so the bitmap keeps to the RGB32 format that SetSize also creates.
void TBitmap::setImage(const QImage& image)
{
    *image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    changedWhole();
}

// Unlike drawing on the canvas, this also reports an empty bitmap, with a rectangle of size zero,
// so that listeners learn the picture is gone.
void TBitmap::changedWhole()
{
    if (OnChange)
        OnChange(Bounds(0, 0, Width(), Height()));
}

// Takes over the pixels only; OnChange stays the target's own. Assigning a bitmap to itself does
// nothing.
void TBitmap::Assign(const TBitmap& other)
{
    if (&other != this)
        setImage(other.Image());
}

// The picture is replaced only after both reading and decoding have worked, so either exception
// leaves the old one in place.
void TBitmap::LoadFromFile(const std::string& fileName)
{
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes))
        throw EFOpenError(Format("Impossible d'ouvrir le fichier %s", fileName));
    QImage img;
    if (!DecodeBmp(bytes, img))
        throw EInvalidGraphic("Image bitmap incorrecte");
    setImage(img);
}

void TBitmap::SaveToFile(const std::string& fileName) const
{
    if (!WriteBmp24(ResolvePath(fileName), *image_))
        throw EFCreateError(Format("Impossible de créer le fichier %s", fileName));
}

TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>())
{
    // OnChange is looked up at each call, so a handler set later is reached too.
    bitmap_->OnChange = [this](const TRect& r) { if (OnChange) OnChange(r); };
}

TPicture::~TPicture() = default;

// ---- BMP files ----------------------------------------------------------------------------------
namespace {

// Reads a little-endian number from its highest byte down: the bytes 28 00 00 00 (hex) give 40.
// The caller must have checked that the bytes exist.
std::uint32_t le(const std::string& b, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Format notes. After the 14-byte file header (offset of the pixels at 10) comes the info
// header, whose size at 14 tells its kind: 12 bytes (16-bit width and height at 18 and 20, bits
// per pixel at 24) or 40 and more (32-bit signed width and height at 18 and 22, bits per pixel at
// 28, compression at 30; a negative height is a top-down picture). Uncompressed rows are padded
// to 4 bytes. The decoder itself draws a file that stops early with whatever follows, so the
// pixel rows are checked here to be all there.
bool pixelsComplete(const std::string& b)
{
    // 26 bytes are the file header and the smallest info header, 14 + 12, which covers the reads
    // of the short kind.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return false;
    const std::uint32_t infoSize = le(b, 14, 4);
    std::int64_t width, height;
    std::uint32_t bits, compression = 0;
    if (infoSize == 12) {
        width = le(b, 18, 2);
        height = le(b, 20, 2);
        bits = le(b, 24, 2);
    } else {
        // The compression field ends at byte 33, so the longer kind needs at least 34 bytes.
        if (infoSize < 40 || b.size() < 34)
            return false;
        width = static_cast<std::int32_t>(le(b, 18, 4));
        height = static_cast<std::int32_t>(le(b, 22, 4));
        bits = le(b, 28, 2);
        compression = le(b, 30, 4);
    }
    const bool uncompressed = compression == 0 || compression == 3;   // plain or bit fields
    if (!uncompressed)
        return true;   // run-length data has no fixed size; the decoder judges it
    // Only the height may be negative.
    if (width <= 0 || height == 0 || bits == 0 || bits > 32)
        return false;
    // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32
    // * 4 gives 16 bytes.
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    const std::int64_t rows = height < 0 ? -height : height;
    // Starting from the offset in the file header also counts a palette or gap before the pixels.
    return std::int64_t{le(b, 10, 4)} + stride * rows <= static_cast<std::int64_t>(b.size());
}

} // namespace

// `out` is written only on success; on failure the caller's image is untouched.
bool DecodeBmp(const std::string& bytes, QImage& out)
{
    if (!pixelsComplete(bytes))
        return false;
    QImage img;
    if (!img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"))
        return false;
    out = img.convertToFormat(QImage::Format_RGB32);
    return true;
}

// Builds the whole file in memory and hands it over in one call, whose result tells whether it was
// written.
bool WriteBmp24(const std::string& path, const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // Three bytes a pixel, rounded up to a multiple of 4: width 5 gives 15, then 18 & ~3 = 16.
    const int stride = (w * 3 + 3) & ~3;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(h);
    // Filled with zeros, so the header fields not set below, compression among them, and the
    // padding of the rows are zero already.
    std::string out(54 + dataSize, '\0');
    // Low byte first, the counterpart of le().
    auto put16 = [&](std::size_t at, std::uint32_t v) { out[at] = char(v & 0xFF); out[at + 1] = char((v >> 8) & 0xFF); };
    auto put32 = [&](std::size_t at, std::uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, 54 + dataSize);
    // The pixels follow the two headers directly, 14 + 40 bytes, since 24-bit pictures need no
    // palette.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    // A positive height declares the rows bottom-up, so the loop below has to start from the
    // image's last row.
    put32(22, static_cast<std::uint32_t>(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    // The field counts pixels per metre.
    put32(38, 3780);   // 96 dpi
    put32(42, 3780);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(h - 1 - y));   // bottom-up
        char* dst = &out[54 + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride)];
        for (int x = 0; x < w; ++x) {
            // The file wants blue, green, red, whatever the byte order of QRgb in memory.
            dst[3 * x] = char(qBlue(line[x]));
            dst[3 * x + 1] = char(qGreen(line[x]));
            dst[3 * x + 2] = char(qRed(line[x]));
        }
    }
    return WriteFileReplacing(path, out);
}
