// The state behind a device context handle: its target (a raster image, an outside painter, a
// PDF page), the selected objects and attributes, the mapping, the clip and the path. Internal to
// the drawing layer.
#pragma once

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/internal/GdiData.h"
#include "platform/gdi/dc/internal/Raster.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CWnd;
class QPdfWriter;

struct DeviceCaps {
    int dpiX = 96;
    int dpiY = 96;
    int width = 1920;  // HORZRES, pixels
    int height = 1080; // VERTRES
    int bitsPixel = 32;
    int technology = DT_RASDISPLAY;
    int physicalWidth = 0;  // the whole paper of a printer, pixels
    int physicalHeight = 0;
    int offsetX = 0; // where the printable area begins on the paper
    int offsetY = 0;
};

// The caps of the screen, which memory contexts made without a reference context copy.
DeviceCaps ScreenCaps();

// Exact division for the mapping: floor(n / d) for the divisor of one extent, by a
// multiplication with its reciprocal where the product is known to be exact, else by dividing.
struct ExtentDivisor {
    LONG extent = 0;         // the extent this was made for; another one is never used with it
    std::uint64_t d = 0;     // 2 |extent|
    std::uint64_t magic = 0; // ceil(2^64 / d)
    std::uint64_t limit = 0; // numerators below it divide exactly by the reciprocal
    static ExtentDivisor For(LONG extent);
};

struct Mapping {
    int mode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    // Divisors of the current extents: window ones for X and Y, viewport ones for the inverse.
    // Made again by Update after any extent changes; a stale one is simply not used.
    ExtentDivisor windowX = ExtentDivisor::For(1), windowY = ExtentDivisor::For(1);
    ExtentDivisor viewportX = ExtentDivisor::For(1), viewportY = ExtentDivisor::For(1);

    void Update() {
        windowX = ExtentDivisor::For(windowExt.cx);
        windowY = ExtentDivisor::For(windowExt.cy);
        viewportX = ExtentDivisor::For(viewportExt.cx);
        viewportY = ExtentDivisor::For(viewportExt.cy);
    }
    bool Identity() const {
        return windowOrg.x == 0 && windowOrg.y == 0 && viewportOrg.x == 0 && viewportOrg.y == 0 &&
               windowExt.cx == viewportExt.cx && windowExt.cy == viewportExt.cy;
    }
    // Logical to device, rounded to the nearest pixel, halves away from zero.
    Raster::Coord X(Raster::Coord x) const {
        return viewportOrg.x + Scale(x - windowOrg.x, viewportExt.cx, windowExt.cx, windowX);
    }
    Raster::Coord Y(Raster::Coord y) const {
        return viewportOrg.y + Scale(y - windowOrg.y, viewportExt.cy, windowExt.cy, windowY);
    }
    Raster::Coord InverseX(Raster::Coord x) const {
        return windowOrg.x + Scale(x - viewportOrg.x, windowExt.cx, viewportExt.cx, viewportX);
    }
    Raster::Coord InverseY(Raster::Coord y) const {
        return windowOrg.y + Scale(y - viewportOrg.y, windowExt.cy, viewportExt.cy, viewportY);
    }
    double ScaleX() const { return double(viewportExt.cx) / double(windowExt.cx); }
    double ScaleY() const { return double(viewportExt.cy) / double(windowExt.cy); }
    QPointF F(double x, double y) const {
        return QPointF(viewportOrg.x + (x - windowOrg.x) * ScaleX(),
                       viewportOrg.y + (y - windowOrg.y) * ScaleY());
    }
    QTransform Transform() const;

    // v * num / den rounded to the nearest integer, halves away from zero (0 for den 0), in
    // exact integer arithmetic: the same result whichever way it is computed.
    static Raster::Coord Scale(Raster::Coord v, LONG num, LONG den, const ExtentDivisor& divisor) {
        // |v| < 2^31 and |num| <= 2^31 keep 2 |v num| + |den| below 2^64.
        constexpr Raster::Coord fast = Raster::Coord(1) << 31;
        if (divisor.extent != den || den == 0 || v <= -fast || v >= fast)
            return ScaleWide(v, num, den);
        const Raster::Coord n = v * Raster::Coord(num);
        const std::uint64_t an = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
        const std::uint64_t top = 2 * an + divisor.d / 2;
        const std::uint64_t q =
            top < divisor.limit ? std::uint64_t((static_cast<unsigned __int128>(top) * divisor.magic) >> 64)
                                : top / divisor.d;
        return (n < 0) != (den < 0) ? -Raster::Coord(q) : Raster::Coord(q);
    }
    // The same in 128 bits, for any values.
    static Raster::Coord ScaleWide(Raster::Coord v, LONG num, LONG den);
};

// Device coordinates of a range of logical ones on one axis, for the mapping they were made with.
struct AxisTable {
    LONG windowOrg = 0, viewportOrg = 0, windowExt = 0, viewportExt = 0;
    LONG first = 0;
    std::vector<int> values; // of first, first + 1, ...
    std::uint64_t stamp = 0; // another at every change of values: a copy of them is told by it
};

// What SaveDC keeps and RestoreDC brings back.
struct DCState {
    std::shared_ptr<PenData> pen;
    std::shared_ptr<BrushData> brush;
    std::shared_ptr<FontData> font;
    std::shared_ptr<PaletteData> palette;
    std::shared_ptr<BitmapData> bitmap;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int fillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int charExtra = 0;
    int arcDirection = AD_COUNTERCLOCKWISE;
    float miterLimit = 10.0f; // the longest mitred join, in pen widths
    POINT brushOrg{0, 0};
    POINT current{0, 0};
    Mapping map;
    bool hasClip = false;
    QRegion clip; // device coordinates
};

struct PathFigure {
    std::vector<QPointF> points; // device coordinates, curves flattened
    bool closed = false;
};

struct PathState {
    enum class Phase { None, Recording, Done };
    Phase phase = Phase::None;
    std::vector<PathFigure> figures;
};

// A pen as it draws on this context.
struct RealPen {
    enum class Kind { None, Cosmetic, Wide };
    Kind kind = Kind::None;
    QRgb color = 0xff000000;
    std::vector<int> runs; // cosmetic dash runs, on first
    int runCount = 0;
    int runTotal = 0;
    QPen qpen; // wide pens, and cosmetic pens on painter targets
    bool insideFrame = false;
    double width = 1; // device pixels
};

struct RealFont {
    QFont font;
    double escapement = 0; // degrees, counter-clockwise
    UINT codePage = 0;
    bool symbol = false; // SYMBOL_CHARSET: bytes are glyph codes, not text of a code page
};

struct PrinterJob;

struct DCData {
    enum class Kind { Info, Memory, Image, Painter, Printer };

    explicit DCData(Kind k);
    ~DCData();
    DCData(const DCData&) = delete;
    DCData& operator=(const DCData&) = delete;

    Kind kind;
    HDC handle = nullptr;
    DeviceCaps caps;
    DCState s;
    std::vector<DCState> saved;
    PathState path;
    Raster::Coord styleStart = 0; // where a cosmetic dash pattern stands; a move resets it
    // The object a selection replaced, kept until the next selection of its kind so that the
    // wrapper handed back for it stays valid even when its handle has ended.
    std::shared_ptr<GdiData> replaced[5];
    CWnd* window = nullptr;

    // The wrapper that owns the handle, and one handed out when none does.
    CDC* owner = nullptr;
    std::unique_ptr<CDC> temporary;
    // Called when the handle ends (window contexts give their surface back).
    std::function<void()> onRelease;

    // Surface.
    QImage* image = nullptr;          // the raster target, when there is one
    std::unique_ptr<QImage> ownImage; // for image targets made here
    bool mono = false;
    QRect surfaceRect;                 // the whole surface in device pixels
    std::optional<QRegion> systemClip; // the window layer's visible area
    QPainter* externalPainter = nullptr;
    std::unique_ptr<PrinterJob> job;

    // Binds a memory context to a bitmap (the default 1 x 1 one when null).
    void BindBitmap(const std::shared_ptr<BitmapData>& bitmap);
    // Binds to an image owned elsewhere.
    void BindImage(QImage* target);
    bool Raster() const { return m_surface.Valid(); }
    // The raster pixels, to draw on or read, with what is held back drawn first.
    const Raster::Surface& Surface() {
        DrawHeld();
        OwnPixels();
        return m_surface;
    }
    // The image's pixels this context's own to write: an image that shares its pixels with
    // another (a window showing a picture copied whole) gets a copy of them first, and one whose
    // pixels were replaced is found again.
    void OwnPixels() {
        if (m_sharable && (!image->isDetached() ||
                           m_surface.bits != reinterpret_cast<const std::uint32_t*>(image->constBits())))
            FindPixels();
    }
    // Before a figure of plain pixels over [l, r) x [t, b) is drawn: when it covers the whole
    // surface and the clip leaves it all, shared pixels are not copied but left to the other
    // image, and the figure draws on pixels of the surface's own: the bitmap's spare ones, or
    // (fresh) new ones. Without fresh, and no spare, the shared pixels are copied as they would be.
    void WillCover(Raster::Coord l, Raster::Coord t, Raster::Coord r, Raster::Coord b, bool fresh = true);
    // Whether the surface is the whole of a plain 32-bit image of a window, with nothing else on
    // it, that may share its pixels with a picture copied over it whole.
    bool MayShareImage() const;

    // Held-back drawing (CDrawBatch). While holding is on, copied one-pixel lines and plain fills
    // within one clip rectangle wait in a batch, drawn band by band when the holding ends, and
    // before anything else touches the pixels: Surface, Painter, a change of clip or target, a
    // read through the context. Holding stops for good when it does not pay.
    enum class Holding { Off, On, Stopped };
    Holding holding = Holding::Off;
    // The batch to add to, started on this surface and clip; null when figures go at once.
    Raster::Batch* Holder();
    // After adding: draws what is held when the batch is full, and stops holding when the batch
    // finds its figures small.
    void Held();
    void DrawHeld() {
        if (!m_held.Empty())
            DrawHeldNow();
    }
    // What is held starts being drawn on the batch's threads; DrawHeld finishes it.
    void DrawHeldAhead() { m_held.DrawAhead(); }

    // The painter on the target, begun on first use with the current clip; null when the target
    // cannot be painted (an information context, a printer outside a page).
    QPainter* Painter();
    void EndPainter();
    // The painter's world transform: device pixels to what the painter paints on.
    QTransform BaseTransform() const;

    // Clip.
    void ClipChanged() {
        DrawHeld();
        m_clipDirty = true;
    }
    // The clip brought back as it was (a restored state): figures held for it stay held, and the
    // painter takes it again as after any change.
    void ClipRestored() { m_clipDirty = true; }
    const QRegion& EffectiveClip();
    const Raster::Clip& RasterClip();
    // The current clip as a region of device pixels; the whole surface when none is set.
    QRegion CurrentClip() const;

    // Colours.
    QRgb Rgb(COLORREF color) const;
    COLORREF FromRgb(QRgb pixel) const;

    // Objects as they draw here. The pen is kept from call to call while nothing it depends on
    // changes: drawing many short lines should not build it again for each.
    const RealPen& PenFor();
    // false for a hollow brush.
    bool BrushPaint(const BrushData* brush, int rop, Raster::Paint& out) const;
    QBrush BrushQt(const BrushData* brush) const;
    Raster::Paint PenPaint(const RealPen& pen) const;
    // The gap paint of a styled cosmetic line (background colour when opaque); null otherwise.
    std::optional<Raster::Paint> GapPaint(const RealPen& pen) const;
    RealFont FontFor() const;
    // The code page of text drawn with the selected font; needs no font database.
    UINT TextCodePage() const;

    // PointMapper's tables.
    AxisTable xTable, yTable;

    // The logical box outside which a line between two points beyond one of its edges leaves no
    // pixel in the clip's bounds (found by the line drawing), with what it was found for.
    struct LogicalSightBox {
        POINT windowOrg{0, 0}, viewportOrg{0, 0};
        SIZE windowExt{0, 0}, viewportExt{0, 0};
        QRect bounds;
        bool found = false; // for these
        bool on = false;    // false: nothing is passed over
        LONG left = 0, top = 0, right = 0, bottom = 0;
    };
    LogicalSightBox sightBox;

    // The rows of a wide stroke being filled (row, first pixel, end pixel), kept from stroke to
    // stroke so that thousands of lines allocate nothing.
    struct WideSpan {
        Raster::Coord y, x0, x1;
    };
    std::vector<WideSpan> wideSpans, wideSorted;
    std::vector<std::uint32_t> wideRows;

    // Device coordinates of logical points.
    Raster::Coord DX(Raster::Coord x) const { return s.map.X(x); }
    Raster::Coord DY(Raster::Coord y) const { return s.map.Y(y); }
    QPoint D(POINT p) const {
        return QPoint(int(Raster::ClampCoord(DX(p.x))), int(Raster::ClampCoord(DY(p.y))));
    }

private:
    RealPen MakePen() const;
    void DrawHeldNow();
    void FindPixels();
    // The surface's image may share its pixels (not a section's memory that its owner writes).
    bool m_sharable = false;

    Raster::Surface m_surface;
    Raster::Batch m_held;
    std::shared_ptr<BitmapData> m_heldBitmap; // where the held figures go, kept while they wait

    struct PenKey {
        std::shared_ptr<PenData> pen; // held, so that no other pen can take its place
        LONG windowExt = 0;           // the horizontal scale the pen's width went through
        LONG viewportExt = 0;
        COLORREF dcPenColor = 0;
        bool mono = false;
        float miterLimit = 10.0f;
    };
    PenKey m_penKey;
    RealPen m_pen;
    bool m_penValid = false;

    bool m_clipDirty = true;
    QRegion m_effectiveClip;
    Raster::Clip m_rasterClip;
    std::unique_ptr<QPainter> m_painter;
    bool m_painterClipDirty = true;
};

// Device coordinates of many logical points within a small range (the needle points of a
// design share a few thousand coordinates among hundreds of thousands): looked up in the
// context's tables of the mapping, which grow where that costs no more mappings than it saves,
// else mapped one by one. Gives what D gives.
class PointMapper {
public:
    // For about `uses` points in [left, right] x [top, bottom].
    PointMapper(DCData& d, LONG left, LONG top, LONG right, LONG bottom, size_t uses);
    // With the tables as they are (the needle marks after their lines), mapping what they lack.
    explicit PointMapper(DCData& d);
    int X(LONG x) const {
        const std::uint64_t i = std::uint64_t(std::int64_t(x) - m_xFirst);
        return i < m_xSize ? m_xs[i] : MapX(x);
    }
    int Y(LONG y) const {
        const std::uint64_t i = std::uint64_t(std::int64_t(y) - m_yFirst);
        return i < m_ySize ? m_ys[i] : MapY(y);
    }
    QPoint operator()(POINT p) const { return QPoint(X(p.x), Y(p.y)); }
    // A table as it stands: the device coordinate of v is values[v - first] for v - first below
    // size (size 0 when there is none).
    struct Table {
        const int* values;
        std::int64_t first;
        std::uint64_t size;
        std::uint64_t stamp; // the values' own (AxisTable::stamp)
        bool Holds(std::int64_t lo, std::int64_t hi) const {
            return lo >= first && hi >= lo && std::uint64_t(hi - first) < size;
        }
    };
    Table XTable() const { return Table{m_xs, m_xFirst, m_xSize, m_xStamp}; }
    Table YTable() const { return Table{m_ys, m_yFirst, m_ySize, m_yStamp}; }

private:
    static DCData& Grown(DCData& d, LONG left, LONG top, LONG right, LONG bottom, size_t uses);
    // Out of line: the look-ups stay small where they are used.
    [[gnu::noinline]] int MapX(LONG x) const;
    [[gnu::noinline]] int MapY(LONG y) const;

    const DCData& m_d;
    const int* m_xs = nullptr;
    const int* m_ys = nullptr;
    std::int64_t m_xFirst = 0, m_yFirst = 0;
    std::uint64_t m_xSize = 0, m_ySize = 0;
    std::uint64_t m_xStamp = 0, m_yStamp = 0;
};

namespace DCHandles {
HDC Register(const std::shared_ptr<DCData>& data);
std::shared_ptr<DCData> Find(HDC handle);
bool Remove(HDC handle);
} // namespace DCHandles

// The composition mode that performs a binary raster operation.
QPainter::CompositionMode CompositionFor(int rop2);
