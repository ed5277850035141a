// Colours, fonts, pens, brushes, canvases and bitmaps in the shape the program's drawing code
// expects: colours are 0x00BBGGRR, rectangles exclude their right and bottom edges, lines exclude
// their end point, and a bitmap's canvas draws straight into its pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QFont;
class QImage;
class QPainter;
class QPaintDevice;

// Errors raised by the library; handlers let them reach the application's error box.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};
class EFOpenError : public Exception { using Exception::Exception; };     // "Impossible d'ouvrir le fichier %s"
class EFCreateError : public Exception { using Exception::Exception; };   // "Impossible de créer le fichier %s"
class EInvalidGraphic : public Exception { using Exception::Exception; }; // "Image bitmap incorrecte"
class EStringListError : public Exception { using Exception::Exception; };
class EConvertError : public Exception { using Exception::Exception; };   // "'%s' n'est pas une valeur entière correcte"
// A silent exception: it unwinds to the event loop without any box.
class EAbort : public Exception { using Exception::Exception; };
[[noreturn]] void Abort();

// ---- colours ------------------------------------------------------------------------------------
using TColor = std::uint32_t;

constexpr TColor RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr unsigned GetRValue(TColor c) { return c & 0xFF; }
constexpr unsigned GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clLtGray = 0xC0C0C0, clDkGray = 0x808080, clMoneyGreen = 0xC0DCC0,
                 clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
// System colours: top byte 0x80, resolved by ColorToRGB.
constexpr TColor clScrollBar = 0x80000000, clBackground = 0x80000001, clActiveCaption = 0x80000002,
                 clInactiveCaption = 0x80000003, clMenu = 0x80000004, clWindow = 0x80000005,
                 clWindowFrame = 0x80000006, clMenuText = 0x80000007, clWindowText = 0x80000008,
                 clCaptionText = 0x80000009, clAppWorkSpace = 0x8000000C, clHighlight = 0x8000000D,
                 clHighlightText = 0x8000000E, clBtnFace = 0x8000000F, clBtnShadow = 0x80000010,
                 clGrayText = 0x80000011, clBtnText = 0x80000012, clBtnHighlight = 0x80000014,
                 cl3DDkShadow = 0x80000015, cl3DLight = 0x80000016, clInfoText = 0x80000017,
                 clInfoBk = 0x80000018;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// A plain 0x00BBGGRR value for any colour, system colours included.
TColor ColorToRGB(TColor color);

// ---- geometry -----------------------------------------------------------------------------------
struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};
inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// ---- fonts, pens, brushes -----------------------------------------------------------------------
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Height is the primary measure, in device pixels (negative: character height without internal
// leading; positive: cell height). Size in points follows from it through PixelsPerInch.
class TFont {
public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);   // copies the attributes, not OnChange

    const std::string& Name() const { return name_; }
    void setName(const std::string& name);
    int Size() const;
    void setSize(int points);
    int Height() const { return height_; }
    void setHeight(int height);
    TFontStyles Style() const { return style_; }
    void setStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void setColor(TColor color);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void setPixelsPerInch(int ppi);   // keeps Height, so Size changes
    void Assign(const TFont& other) { *this = other; }

    QFont ToQFont() const;            // for drawing with the font's Height in device pixels

    std::function<void()> OnChange;

private:
    void changed();
    std::string name_;
    int height_;
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
    int pixelsPerInch_ = 96;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
class TPen {
public:
    TColor Color() const { return color_; }
    void setColor(TColor c) { color_ = c; }
    int Width() const { return width_; }
    void setWidth(int w) { width_ = w < 1 ? 1 : w; }
    TPenStyle Style() const { return style_; }
    void setStyle(TPenStyle s) { style_ = s; }
    void Assign(const TPen& other) { *this = other; }

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
class TBrush {
public:
    TColor Color() const { return color_; }
    void setColor(TColor c) { color_ = c; if (style_ == bsClear) style_ = bsSolid; }
    TBrushStyle Style() const { return style_; }
    void setStyle(TBrushStyle s) { style_ = s; }
    void Assign(const TBrush& other) { *this = other; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

class TBitmap;

// ---- canvas -------------------------------------------------------------------------------------
// A drawing surface over an image (form backing, bitmap, picture) or over a printer page.
// Every drawing call paints at once and then tells the owner which pixels may have changed.
class TCanvas {
public:
    // Called after each drawing call with the rectangle it may have changed, within the surface.
    using Changed = std::function<void(const TRect&)>;
    // Image canvas: `image` gives the current target (it may be replaced by a resize).
    TCanvas(std::function<QImage*()> image, Changed changed = {});
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont& Font() { return font_; }
    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);                       // end point not drawn
    TPoint PenPos() const { return penPos_; }
    void setPenPos(TPoint p) { penPos_ = p; }
    void Rectangle(int x1, int y1, int x2, int y2); // right and bottom edges excluded
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);                   // brush only
    void FrameRect(const TRect& r);                  // one-pixel border in the brush colour
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polyline(const TPoint* points, int count);  // like MoveTo/LineTo through the points
    void TextOut(int x, int y, const std::string& text);
    void TextRect(const TRect& clip, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    void Draw(int x, int y, const TBitmap& bitmap);  // opaque copy at the bitmap's own size
    void StretchDraw(const TRect& dest, const TBitmap& bitmap);
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    TColor Pixels(int x, int y) const;               // clNone outside the surface
    void setPixels(int x, int y, TColor color);

    // Size of the surface in device pixels.
    int Width() const;
    int Height() const;

    // Printer canvases: draw through an open painter instead of an image. With a device
    // resolution set, drawing text first re-derives the font's Height from its Size at that
    // resolution (measuring does not).
    void attachPainter(QPainter* painter, int width, int height);
    void detachPainter();
    void setDeviceDpi(int dpi) { deviceDpi_ = dpi; }

private:
    // Paints with f; `touched` holds every pixel that f may change.
    template <class F> void paint(const TRect& touched, F&& f);
    void reportChanged(const TRect& touched);
    QImage* image() const;
    std::function<QImage*()> image_;
    Changed changed_;
    QPainter* painter_ = nullptr;
    int painterWidth_ = 0, painterHeight_ = 0;
    int deviceDpi_ = 0;
    void fitFontToDevice();
    TFont font_;
    TPen pen_;
    TBrush brush_;
    TPoint penPos_;
};

// ---- bitmaps and pictures -----------------------------------------------------------------------
class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // BMP files only; the name is resolved without regard to case. Throws EFOpenError
    // ("Impossible d'ouvrir le fichier <name>") or EInvalidGraphic ("Image bitmap incorrecte").
    void LoadFromFile(const std::string& fileName);
    // Writes a 24-bit BMP; throws EFCreateError when the file cannot be written.
    void SaveToFile(const std::string& fileName) const;

    int Width() const;
    int Height() const;
    void setWidth(int w);
    void setHeight(int h);
    void SetSize(int w, int h);                  // keeps the overlapping pixels, new ones white
    bool Empty() const;
    void Assign(const TBitmap& other);
    void Assign(const TBitmap* other) { if (other) Assign(*other); else SetSize(0, 0); }
    TCanvas& Canvas() { return *canvas_; }

    QImage& Image() { return *image_; }
    const QImage& Image() const { return *image_; }
    void setImage(const QImage& image);

    // Pixels changed within the rectangle: a drawing's, or the whole picture when its size or
    // contents are replaced.
    std::function<void(const TRect&)> OnChange;

private:
    void changedWhole();
    std::unique_ptr<QImage> image_;
    std::unique_ptr<TCanvas> canvas_;
};

// A picture holds one bitmap (the only graphic kind the program uses).
class TPicture {
public:
    TPicture();
    ~TPicture();
    TBitmap& Bitmap() { return *bitmap_; }
    const TBitmap& Bitmap() const { return *bitmap_; }
    void LoadFromFile(const std::string& fileName) { bitmap_->LoadFromFile(fileName); }
    void SaveToFile(const std::string& fileName) const { bitmap_->SaveToFile(fileName); }
    void Assign(const TBitmap* bitmap) { bitmap_->Assign(bitmap); }
    int Width() const { return bitmap_->Width(); }
    int Height() const { return bitmap_->Height(); }
    bool Empty() const { return bitmap_->Empty(); }

    std::function<void(const TRect&)> OnChange;  // as the bitmap's

private:
    std::unique_ptr<TBitmap> bitmap_;
};

// Decodes the bytes of a BMP file into an image; false on a malformed file or one whose pixel
// rows stop early.
bool DecodeBmp(const std::string& bytes, QImage& out);
// Writes an image as an uncompressed 24-bit BMP; returns false when the file cannot be written.
bool WriteBmp24(const std::string& path, const QImage& image);
