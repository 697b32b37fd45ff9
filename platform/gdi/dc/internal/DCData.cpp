/*
 * Keeps the state behind a device context and turns its logical coordinates, pens, brushes, fonts
 * and clip into what the raster code and QPainter draw with. Two ways of drawing share one image:
 * lines held in a batch that writes to the pixels directly, and a QPainter opened on demand. Held
 * lines are drawn before a painter is handed out or another image is bound, which keeps the
 * drawing order. Clip, pen and coordinate tables are made when first needed and kept until what
 * they depend on changes.
 */
#include "platform/gdi/dc/internal/DCData.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/internal/HandleTable.h"
#include "platform/gdi/dc/internal/PrinterJob.h"
#include "platform/gdi/dc/internal/Text.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Dash runs of cosmetic pens, in pixels, on first.
struct CosmeticStyle {
    UINT style;
    int runs[6];
    int count;
};
constexpr CosmeticStyle kCosmeticStyles[] = {
    {PS_DASH, {18, 6}, 2},         {PS_DOT, {3, 3}, 2},
    {PS_DASHDOT, {9, 6, 3, 6}, 4}, {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}, 6},
    {PS_ALTERNATE, {1, 1}, 2},
};

// Dash patterns of geometric pens, in pen widths, on first.
struct GeometricStyle {
    UINT style;
    qreal runs[6];
    int count;
};
constexpr GeometricStyle kGeometricStyles[] = {
    {PS_DASH, {3, 1}, 2},
    {PS_DOT, {1, 1}, 2},
    {PS_DASHDOT, {3, 1, 1, 1}, 4},
    {PS_DASHDOTDOT, {3, 1, 1, 1, 1, 1}, 6},
};

// Hatch patterns, one byte per row, the high bit leftmost; set bits are the lines.
constexpr BYTE kHatchRows[6][8] = {
    {0xFF, 0, 0, 0, 0, 0, 0, 0},                      // HS_HORIZONTAL
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

// The six tiles are built once, at the first call. Bit 0x80 >> x is column x, so a row of 0x40 has
// its black pixel at x = 1. Black and white only mark line and ground: BrushPaint supplies the
// real colours.
const QImage& HatchImage(int index) {
    static const std::vector<QImage> images = [] {
        std::vector<QImage> all;
        for (const auto& rows : kHatchRows) {
            QImage image(8, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    image.setPixel(x, y, (rows[y] & (0x80 >> x)) ? 0xff000000 : 0xffffffff);
            all.push_back(image);
        }
        return all;
    }();
    return images[size_t(std::clamp(index, 0, 5))];
}

// The table is never deleted, so contexts released while static objects are being destroyed still
// find it.
HandleTable<DCData, HDC>& TheDCTable() {
    static auto* table = new HandleTable<DCData, HDC>(0x20000);
    return *table;
}

} // namespace

DeviceCaps ScreenCaps() {
    DeviceCaps caps;
    if (QGuiApplication::instance())
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            caps.width = screen->geometry().width();
            caps.height = screen->geometry().height();
        }
    return caps;
}

// ---- mapping ----

ExtentDivisor ExtentDivisor::For(LONG extent) {
    // Prepares a division by twice the extent as a multiplication. Extent 100 gives d = 200. An
    // extent of 0 returns the default divisor, as there is nothing to divide by.
    ExtentDivisor r;
    r.extent = extent;
    if (extent == 0)
        return r;
    // Negating in 64 unsigned bits also holds for the lowest LONG: -2147483648 gives d =
    // 4294967296. As d is at least 2, the + 1 in magic cannot overflow.
    r.d = 2 * (extent < 0 ? 0 - std::uint64_t(std::int64_t(extent)) : std::uint64_t(extent));
    // With e = magic d - 2^64 (0 <= e < d), top magic / 2^64 = top / d + top e / (d 2^64); the
    // excess stays below 1/d, and so never reaches the next integer, while top e < 2^64, which
    // top d < 2^64 ensures.
    r.magic = ~std::uint64_t(0) / r.d + 1;
    r.limit = ~std::uint64_t(0) / r.d;
    return r;
}

// Computes v * num / den rounded to nearest, halves away from zero: 5 * 1 / 2 gives (10 + 2) / 4 =
// 3, and -5 gives -3. The work is done on magnitudes and the sign put back at the end, so both
// directions round alike. A zero denominator gives 0.
Raster::Coord Mapping::ScaleWide(Raster::Coord v, LONG num, LONG den) {
    if (den == 0)
        return 0;
    // A 64-bit value times a 32-bit one needs up to 96 bits, so 128 bits leave room for the
    // doubling below.
    const __int128 n = static_cast<__int128>(v) * num;
    const __int128 an = n < 0 ? -n : n, ad = den < 0 ? -static_cast<__int128>(den) : den;
    const __int128 q = (2 * an + ad) / (2 * ad);
    return static_cast<Raster::Coord>(((n < 0) != (den < 0)) ? -q : q);
}

namespace {

// Whether the table was made for the mapping as it is; a table made for another one is emptied.
bool Current(AxisTable& t, const Mapping& m, bool vertical) {
    const LONG windowOrg = vertical ? m.windowOrg.y : m.windowOrg.x;
    const LONG viewportOrg = vertical ? m.viewportOrg.y : m.viewportOrg.x;
    const LONG windowExt = vertical ? m.windowExt.cy : m.windowExt.cx;
    const LONG viewportExt = vertical ? m.viewportExt.cy : m.viewportExt.cx;
    if (t.windowOrg == windowOrg && t.viewportOrg == viewportOrg && t.windowExt == windowExt &&
        t.viewportExt == viewportExt)
        return true;
    // The stamp goes on counting instead of starting again, so a stamp noted for the old contents
    // does not match the new ones.
    t = AxisTable{windowOrg, viewportOrg, windowExt, viewportExt, 0, {}, t.stamp + 1};
    return false;
}

// Grows the table to cover [lo, hi] when that takes at most `budget` new mappings.
void Grow(AxisTable& t, const Mapping& m, bool vertical, LONG lo, LONG hi, size_t budget) {
    constexpr std::int64_t largest = std::int64_t(1) << 17;
    // Called for its side effect: values of an older mapping are dropped before their number is
    // read.
    Current(t, m, vertical);
    const std::int64_t have = std::int64_t(t.values.size());
    // The table stays one run without holes, so coordinates between the old range and the new one
    // are mapped and paid for too. With 100..199 present, asking for 150..249 gives 100..249, 150
    // entries of which 50 are new; a budget of 40 would leave the table as it was.
    const std::int64_t from = have ? std::min<std::int64_t>(lo, t.first) : lo;
    const std::int64_t to = have ? std::max<std::int64_t>(hi, t.first + have - 1) : hi;
    const std::int64_t size = to - from + 1;
    if (size > largest || size < 1 || (have && from == t.first && size == have) ||
        size_t(size - have) > budget)
        return;
    // Filled apart from the table, because values already mapped are copied out of the old one at
    // their shifted places.
    std::vector<int> values(size_t(size), 0);
    for (std::int64_t v = from; v <= to; ++v) {
        const std::int64_t old = v - t.first;
        values[size_t(v - from)] =
            have && old >= 0 && old < have
                ? t.values[size_t(old)]
                : int(Raster::ClampCoord(vertical ? m.Y(Raster::Coord(v)) : m.X(Raster::Coord(v))));
    }
    t.first = LONG(from);
    t.values = std::move(values);
    // The move above gave up the old storage, so pointers taken from it earlier must not be used
    // any more.
    ++t.stamp;
}

} // namespace

PointMapper::PointMapper(DCData& d, LONG left, LONG top, LONG right, LONG bottom, size_t uses)
    : PointMapper(Grown(d, left, top, right, bottom, uses)) {}

// Runs before the delegated constructor takes its pointers into the tables. The other way round,
// growing would replace the storage under them.
DCData& PointMapper::Grown(DCData& d, LONG left, LONG top, LONG right, LONG bottom, size_t uses) {
    // Growing a table costs a mapping per new coordinate; mapping each point one per use.
    Grow(d.xTable, d.s.map, false, left, right, uses);
    Grow(d.yTable, d.s.map, true, top, bottom, uses);
    return d;
}

// Clamped with the same function as the table's entries, so a coordinate outside the table ends up
// in the same range as one inside.
int PointMapper::MapX(LONG x) const {
    return int(Raster::ClampCoord(m_d.DX(x)));
}

int PointMapper::MapY(LONG y) const {
    return int(Raster::ClampCoord(m_d.DY(y)));
}

// Notes start, size and stamp of each table beside a pointer to its values, without copying them;
// the mapper must not outlive the context. An axis whose table belonged to another mapping has
// just been emptied, and its members keep their defaults.
PointMapper::PointMapper(DCData& d) : m_d(d) {
    if (Current(d.xTable, d.s.map, false)) {
        m_xs = d.xTable.values.data();
        m_xFirst = d.xTable.first;
        m_xSize = d.xTable.values.size();
        m_xStamp = d.xTable.stamp;
    }
    if (Current(d.yTable, d.s.map, true)) {
        m_ys = d.yTable.values.data();
        m_yFirst = d.yTable.first;
        m_ySize = d.yTable.values.size();
        m_yStamp = d.yTable.stamp;
    }
}

// The mapping in floating point, without the rounding to whole pixels. With window origin 10,
// viewport origin 5 and scale 2, x = 10 gives 20 + 5 - 20 = 5: the window origin lands on the
// viewport origin.
QTransform Mapping::Transform() const {
    const double sx = ScaleX(), sy = ScaleY();
    return QTransform(sx, 0, 0, sy, viewportOrg.x - windowOrg.x * sx, viewportOrg.y - windowOrg.y * sy);
}

// ---- the context ----

DCData::DCData(Kind k) : kind(k) {
    // The casts are unchecked: each stock index has to name an object of the type it is cast to.
    s.pen = std::static_pointer_cast<PenData>(GdiHandles::Stock(BLACK_PEN));
    s.brush = std::static_pointer_cast<BrushData>(GdiHandles::Stock(WHITE_BRUSH));
    s.font = std::static_pointer_cast<FontData>(GdiHandles::Stock(SYSTEM_FONT));
    s.palette = std::static_pointer_cast<PaletteData>(GdiHandles::Stock(DEFAULT_PALETTE));
}

DCData::~DCData() {
    // Held lines need the surface and the painter needs the image, so both are done with before
    // the members go. The restore on the outside painter expects a matching save made when it was
    // handed over.
    DrawHeld();
    EndPainter();
    if (externalPainter)
        externalPainter->restore();
}

// Puts the context on a bitmap's pixels, or on the default bitmap when given null. Only the three
// 32-bit formats get a surface for direct drawing; with others it stays default-constructed.
void DCData::BindBitmap(const std::shared_ptr<BitmapData>& bitmap) {
    // What is held or being painted belongs to the image bound so far, so it is finished before
    // that changes.
    DrawHeld();
    EndPainter();
    s.bitmap = bitmap ? bitmap : GdiHandles::DefaultBitmap();
    image = &s.bitmap->image;
    m_surface = Raster::Surface();
    m_sharable = false;
    const QImage::Format format = image->format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
        format == QImage::Format_ARGB32_Premultiplied) {
        // Not written yet: pixels shared with another image stay shared until they are. A
        // section's pixels stay where its owner reads them.
        m_sharable = !s.bitmap->dibBits;
        m_surface.bits = m_sharable ? const_cast<std::uint32_t*>(
                                          reinterpret_cast<const std::uint32_t*>(image->constBits()))
                                    : reinterpret_cast<std::uint32_t*>(image->bits());
        // The stride counts pixels, not bytes: a row of 400 bytes gives 100.
        m_surface.stride = image->bytesPerLine() / 4;
        m_surface.width = image->width();
        m_surface.height = image->height();
        m_surface.flip = s.bitmap->bottomUp;
    }
    mono = s.bitmap->Mono();
    surfaceRect = QRect(0, 0, image->width(), image->height());
    // The clip starts from surfaceRect, so this has to come after the new rectangle is set.
    ClipChanged();
}

// Draws on an image that the caller owns and must keep alive while it is bound. Null leaves no
// surface and an empty surfaceRect, so the clip is empty too.
void DCData::BindImage(QImage* target) {
    DrawHeld();
    EndPainter();
    image = target;
    m_surface = Raster::Surface();
    m_sharable = false;
    if (target && (target->format() == QImage::Format_RGB32 || target->format() == QImage::Format_ARGB32 ||
                   target->format() == QImage::Format_ARGB32_Premultiplied)) {
        m_sharable = true;
        m_surface.bits = const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(target->constBits()));
        m_surface.stride = target->bytesPerLine() / 4;
        m_surface.width = target->width();
        m_surface.height = target->height();
    }
    mono = false;
    surfaceRect = target ? QRect(0, 0, target->width(), target->height()) : QRect();
    ClipChanged();
}

void DCData::FindPixels() {
    // The image was given other pixels (a picture's shared with it, or new ones to draw all over)
    // or shares its own: bits() makes them this image's alone, copying shared ones; into the
    // spare pixels of the bitmap where it keeps some, which are in memory already.
    QImage* spare = kind == Kind::Memory && s.bitmap && image == &s.bitmap->image ? &s.bitmap->spare : nullptr;
    // The spare serves only if it is unshared and laid out exactly alike, because the copy takes
    // the whole block, row padding included. After the exchange the spare is empty and the image
    // has its pixels alone, so bits() below copies nothing.
    if (spare && !image->isDetached() && spare->size() == image->size() && spare->format() == image->format() &&
        spare->bytesPerLine() == image->bytesPerLine() && spare->isDetached()) {
        std::memcpy(spare->bits(), image->constBits(), size_t(image->sizeInBytes()));
        *image = std::exchange(*spare, QImage());
    }
    m_surface.bits = reinterpret_cast<std::uint32_t*>(image->bits());
    m_surface.stride = image->bytesPerLine() / 4;
    m_surface.width = image->width();
    m_surface.height = image->height();
}

// Called ahead of drawing that replaces the whole image, to avoid copying shared pixels that are
// about to be overwritten. For an image of 200 by 100, a rectangle 0, 0, 200, 100 qualifies and
// one ending at 199 does not. Without a spare, fresh decides whether new pixels may be allocated;
// otherwise nothing changes. Held lines or an open painter rule it out, as their output lies in
// the present pixels.
void DCData::WillCover(Raster::Coord l, Raster::Coord t, Raster::Coord r, Raster::Coord b, bool fresh) {
    if (!m_sharable || image->isDetached() || !m_held.Empty() || m_painter || l > 0 || t > 0 ||
        r < image->width() || b < image->height())
        return;
    // Under a narrower clip some pixels would not be drawn, and the replacement holds no valid
    // picture for them.
    const Raster::Clip& clip = RasterClip();
    if (!clip.Simple() || clip.Bounds() != image->rect())
        return;
    // Every pixel is drawn again: the shared ones need not be copied first.
    QImage* spare = kind == Kind::Memory && s.bitmap && image == &s.bitmap->image ? &s.bitmap->spare : nullptr;
    if (spare && spare->size() == image->size() && spare->format() == image->format() && spare->isDetached())
        *image = std::exchange(*spare, QImage());
    else if (fresh)
        *image = QImage(image->size(), image->format());
    else
        return;
    if (image->isNull())
        return;
    // The surface still points into the former pixels and has to be set to the new ones.
    FindPixels();
}

// Narrower than m_sharable, which BindImage also sets for the two formats with alpha.
bool DCData::MayShareImage() const {
    return kind == Kind::Image && window && m_sharable && !ownImage && !m_painter && !mono &&
           image->format() == QImage::Format_RGB32 && m_surface.Valid() && !m_surface.flip;
}

// Bottom-up bitmaps keep their last row first, so y becomes height - y. At height 100 the top row,
// from 0 to 1, fills 99 to 100, the last row in memory.
QTransform DCData::BaseTransform() const {
    if (kind == Kind::Memory && s.bitmap && s.bitmap->bottomUp)
        return QTransform(1, 0, 0, -1, 0, image ? image->height() : 0);
    return QTransform();
}

// Gives the painter for the context's kind with transform and clip up to date, or null where there
// is nothing to paint on. Image painters are opened at first use and stay open until EndPainter.
QPainter* DCData::Painter() {
    // Lines held so far were drawn earlier, so they must be in the pixels before the painter adds
    // to them.
    DrawHeld();
    QPainter* p = nullptr;
    switch (kind) {
    case Kind::Memory:
    case Kind::Image:
        if (!image || image->isNull() || image->format() == QImage::Format_Invalid)
            return nullptr;
        if (!m_painter) {
            // Qt allows one active painter per image, so another context painting on the same
            // bitmap has to give up its own first.
            if (kind == Kind::Memory && s.bitmap && s.bitmap->painterOwner && s.bitmap->painterOwner != this)
                s.bitmap->painterOwner->EndPainter();
            m_painter = std::make_unique<QPainter>();
            if (!m_painter->begin(image)) {
                m_painter.reset();
                return nullptr;
            }
            if (kind == Kind::Memory && s.bitmap)
                s.bitmap->painterOwner = this;
            // A new painter has neither the clip nor the transform yet, even if the clip itself
            // has not changed.
            m_painterClipDirty = true;
        }
        p = m_painter.get();
        break;
    case Kind::Painter:
        p = externalPainter;
        break;
    case Kind::Printer:
        p = job ? job->PagePainter() : nullptr;
        break;
    case Kind::Info:
        return nullptr;
    }
    if (!p)
        return nullptr;
    // Has to precede the test below, since recomputing the clip is what marks the painter's copy
    // as outdated.
    EffectiveClip();
    if (m_painterClipDirty) {
        // The transform goes first because setClipRegion reads the region in the painter's current
        // coordinates. Without a clip of either kind clipping is switched off: the image's own
        // edges are enough.
        p->setTransform(BaseTransform());
        if (s.hasClip || systemClip)
            p->setClipRegion(m_effectiveClip);
        else
            p->setClipping(false);
        m_painterClipDirty = false;
    }
    return p;
}

void DCData::EndPainter() {
    if (!m_painter)
        return;
    m_painter->end();
    m_painter.reset();
    // Clears the note only if it names this context; a pointer left behind would later be used to
    // end a painter that is gone.
    if (s.bitmap && s.bitmap->painterOwner == this)
        s.bitmap->painterOwner = nullptr;
}

// Intersects surface, system clip and selected clip when something has changed, and keeps the
// result both as a QRegion for painters and as a raster clip. The two are set together, so both
// ways of drawing cut at the same pixels.
const QRegion& DCData::EffectiveClip() {
    if (m_clipDirty) {
        QRegion r(surfaceRect);
        if (systemClip)
            r &= *systemClip;
        if (s.hasClip)
            r &= s.clip;
        m_effectiveClip = r;
        m_rasterClip.Set(r);
        m_clipDirty = false;
        m_painterClipDirty = true;
    }
    return m_effectiveClip;
}

const Raster::Clip& DCData::RasterClip() {
    EffectiveClip();
    return m_rasterClip;
}

// Gives the batch that lines can be added to, or null when they have to be drawn at once.
Raster::Batch* DCData::Holder() {
    if (holding != Holding::On || !m_surface.Valid())
        return nullptr;
    // The batch keeps the surface it is started with, so the pixels must be this image's own
    // before that.
    OwnPixels();
    if (m_held.Empty()) {
        // Lines are held to be drawn band by band, for the cache's sake: a picture that fits in
        // one band (a thumbnail, a small control) gains nothing from it.
        const QRect& bounds = RasterClip().Bounds();
        // Compares the bytes of the rows in the clip with one band: 100 rows at a stride of 1920
        // are 100 * 1920 * 4 = 768000 bytes.
        if (qsizetype(bounds.height()) * m_surface.stride * qsizetype(sizeof(std::uint32_t)) <=
            Raster::Batch::kBandBytes)
            return nullptr;
        m_held.Start(m_surface, bounds);
        // A share in the bitmap keeps its pixels alive until DrawHeldNow has drawn the batch.
        m_heldBitmap = s.bitmap;
    }
    return &m_held;
}

// Decides what becomes of the batch as it now stands. One that is not worthwhile is drawn and
// holding stops, after which Holder returns null. A full one is drawn on the spot unless it
// already draws ahead and can do so again.
void DCData::Held() {
    if (!m_held.Worthwhile()) {
        DrawHeldNow();
        holding = Holding::Stopped;
    } else if (m_held.Full()) {
        // Once the batch draws ahead, what fills it goes ahead too.
        if (!m_held.Ahead() || !m_held.DrawAhead())
            DrawHeldNow();
    } else if (m_held.AheadDue()) {
        m_held.DrawAhead();
    }
}

void DCData::DrawHeldNow() {
    m_held.Draw();
    m_heldBitmap.reset();
}

// Leaves the system clip out, unlike EffectiveClip.
QRegion DCData::CurrentClip() const {
    return s.hasClip ? s.clip : QRegion(surfaceRect);
}

// ---- colours ----

QRgb DCData::Rgb(COLORREF color) const {
    // A top byte of 0x01 marks a palette index in the low 16 bits: 0x01000007 is entry 7. An index
    // past the end falls back to entry 0, and an empty palette gives black.
    if ((color >> 24) == 0x01) {
        const std::vector<PALETTEENTRY>& entries =
            s.palette ? s.palette->entries : GdiHandles::DefaultPaletteEntries();
        size_t index = color & 0xFFFF;
        if (index >= entries.size())
            index = 0;
        const PALETTEENTRY e = entries.empty() ? PALETTEENTRY{0, 0, 0, 0} : entries[index];
        color = RGB(e.peRed, e.peGreen, e.peBlue);
    }
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    // On a monochrome surface the sum of the channels decides: 128, 128, 128 makes 384 and turns
    // white, 127, 127, 127 makes 381 and turns black.
    if (mono)
        return r + g + b >= 384 ? 0xffffffffu : 0xff000000u;
    return qRgb(r, g, b);
}

COLORREF DCData::FromRgb(QRgb pixel) const {
    return RGB(BYTE(qRed(pixel)), BYTE(qGreen(pixel)), BYTE(qBlue(pixel)));
}

// ---- pens and brushes ----

namespace {

// Pens that draw alike: another pen object of the same kind, width and colour needs no new
// drawing pen (each needle run selects a pen of its own).
bool SamePen(const PenData& a, const PenData& b) {
    return a.style == b.style && a.width == b.width && a.color == b.color && a.extended == b.extended &&
           a.brushStyle == b.brushStyle && a.hatch == b.hatch && a.followsDC == b.followsDC &&
           a.userStyle == b.userStyle;
}

} // namespace

// Keeps the last pen made and returns it while the values in m_penKey still hold. Only the
// horizontal extents count, because MakePen scales by ScaleX alone. Anything further that MakePen
// comes to read must enter the key as well. The reference is good until the next call.
const RealPen& DCData::PenFor() {
    const PenData* pen = s.pen.get();
    // Palette entries may change under the same palette: index colours are not kept.
    const bool keep = pen && (pen->color >> 24) != 0x01;
    if (m_penValid && keep && m_penKey.windowExt == s.map.windowExt.cx &&
        m_penKey.viewportExt == s.map.viewportExt.cx && m_penKey.dcPenColor == s.dcPenColor &&
        m_penKey.mono == mono && m_penKey.miterLimit == s.miterLimit) {
        // The key shares ownership of its pen, so the address cannot have passed to a different
        // one.
        if (m_penKey.pen.get() == pen)
            return m_pen;
        if (SamePen(*m_penKey.pen, *pen)) {
            // With the new object in the key, the next call succeeds on the pointer comparison,
            // and the former pen is no longer held.
            m_penKey.pen = s.pen;
            return m_pen;
        }
    }
    m_pen = MakePen();
    m_penKey = PenKey{s.pen, s.map.windowExt.cx, s.map.viewportExt.cx, s.dcPenColor, mono, s.miterLimit};
    m_penValid = keep;
    return m_pen;
}

RealPen DCData::MakePen() const {
    RealPen r;
    const PenData* pen = s.pen.get();
    if (!pen || pen->Kind() == PS_NULL)
        return r;
    r.color = Rgb(pen->followsDC ? s.dcPenColor : pen->color);
    const UINT style = pen->Kind();
    const double scale = std::abs(s.map.ScaleX());
    bool cosmetic;
    // A plain pen that rounds to one pixel or less counts as cosmetic: width 3 at scale 0.4 is 1.2
    // and does, width 2 at 0.75 is 1.5, rounds to 2 and becomes wide.
    if (pen->extended)
        cosmetic = !pen->Geometric();
    else
        cosmetic = pen->width == 0 || std::lround(std::abs(pen->width * scale)) <= 1;

    if (cosmetic) {
        r.kind = RealPen::Kind::Cosmetic;
        r.insideFrame = style == PS_INSIDEFRAME;
        if (style == PS_USERSTYLE) {
            // Runs of 0 are raised to 1, so runTotal cannot be 0 when there are runs.
            for (DWORD run : pen->userStyle)
                r.runs.push_back(int(std::clamp<DWORD>(run, 1, 1 << 16)));
            // An odd count repeats, so that on and off swap in the second round.
            if (r.runs.size() % 2 == 1) {
                // Runs 5, 3, 2 become 5, 3, 2, 5, 3, 2: the second 5 is a gap where the first was
                // a dash.
                const std::vector<int> once = r.runs;
                r.runs.insert(r.runs.end(), once.begin(), once.end());
            }
        } else {
            for (const CosmeticStyle& cs : kCosmeticStyles)
                if (cs.style == style)
                    r.runs.assign(cs.runs, cs.runs + cs.count);
        }
        QPen qpen{QColor::fromRgb(r.color), 0};
        // Other caps would lengthen each dash into the gaps.
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setCosmetic(true);
        if (!r.runs.empty()) {
            QList<qreal> dashes;
            for (int run : r.runs) {
                r.runTotal += run;
                dashes.push_back(run);
            }
            qpen.setDashPattern(dashes);
        }
        r.runCount = int(r.runs.size());
        r.qpen = qpen;
        r.width = 1;
        return r;
    }

    r.kind = RealPen::Kind::Wide;
    r.insideFrame = style == PS_INSIDEFRAME;
    r.width = std::max(1.0, std::abs(pen->width * scale));
    QPen qpen(QColor::fromRgb(r.color), r.width);
    // Wide plain pens return before the dash code, so a PS_DASH pen 5 pixels wide is drawn solid
    // with round ends.
    if (!pen->extended) {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
        r.qpen = qpen;
        return r;
    }
    switch (pen->style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        qpen.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        qpen.setCapStyle(Qt::FlatCap);
        break;
    default:
        qpen.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (pen->style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        qpen.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        // A join whose miter would pass the limit (miter length over pen width) is bevelled.
        qpen.setJoinStyle(Qt::SvgMiterJoin);
        qpen.setMiterLimit(s.miterLimit);
        break;
    default:
        qpen.setJoinStyle(Qt::RoundJoin);
        break;
    }
    // Qt counts dashes in pen widths, as the style table does, but user runs are lengths: a run of
    // 12 at scale 2 with a pen 4 pixels wide gives 24 / 4 = 6. The lower bound keeps a run of 0
    // above zero.
    QList<qreal> dashes;
    if (style == PS_USERSTYLE) {
        for (DWORD run : pen->userStyle)
            dashes.push_back(std::max(0.01, run * scale / r.width));
        if (dashes.size() % 2 == 1) {
            const QList<qreal> once = dashes;
            dashes += once;
        }
    } else {
        for (const GeometricStyle& gs : kGeometricStyles)
            if (gs.style == style)
                for (int i = 0; i < gs.count; ++i)
                    dashes.push_back(gs.runs[i]);
    }
    if (!dashes.isEmpty())
        qpen.setDashPattern(dashes);
    if (pen->brushStyle == BS_HATCHED) {
        QBrush brush(QColor::fromRgb(r.color), Qt::SolidPattern);
        static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                      Qt::FDiagPattern, Qt::BDiagPattern,
                                                      Qt::CrossPattern, Qt::DiagCrossPattern};
        brush.setStyle(kHatches[std::clamp<ULONG_PTR>(pen->hatch, 0, 5)]);
        qpen.setBrush(brush);
    } else if (pen->brushStyle == BS_NULL) {
        r.kind = RealPen::Kind::None;
    }
    r.qpen = qpen;
    return r;
}

Raster::Paint DCData::PenPaint(const RealPen& pen) const {
    Raster::Paint p;
    p.rop = s.rop2;
    p.color = pen.color;
    return p;
}

// Paint for the gaps between dashes, which only the OPAQUE background mode fills. MakePen sets
// runCount for cosmetic pens only.
std::optional<Raster::Paint> DCData::GapPaint(const RealPen& pen) const {
    if (pen.runCount == 0 || s.bkMode != OPAQUE)
        return std::nullopt;
    Raster::Paint p;
    p.rop = s.rop2;
    p.color = Rgb(s.bkColor);
    return p;
}

// Describes the brush as a raster paint; false means there is nothing to paint. The paint points
// at the brush's pattern without owning it, so the brush has to live as long as the paint is used.
bool DCData::BrushPaint(const BrushData* brush, int rop, Raster::Paint& out) const {
    if (!brush || brush->style == BS_NULL)
        return false;
    out = Raster::Paint();
    out.rop = rop;
    out.originX = s.brushOrg.x;
    out.originY = s.brushOrg.y;
    switch (brush->style) {
    case BS_HATCHED:
        out.pattern = &HatchImage(brush->hatch);
        out.twoColor = true;
        out.fg = Rgb(brush->color);
        out.bg = Rgb(s.bkColor);
        // Among the patterns only hatches heed the background mode here.
        out.bgTransparent = s.bkMode == TRANSPARENT;
        break;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
        if (brush->pattern.isNull()) {
            out.color = Rgb(brush->color);
            break;
        }
        out.pattern = &brush->pattern;
        // Monochrome patterns, and any pattern on a monochrome surface, take the text and
        // background colours instead of their own.
        out.twoColor = brush->monoPattern || mono;
        out.fg = Rgb(s.textColor);
        out.bg = Rgb(s.bkColor);
        break;
    default:
        out.color = Rgb(brush->followsDC ? s.dcBrushColor : brush->color);
        break;
    }
    return true;
}

QBrush DCData::BrushQt(const BrushData* brush) const {
    Raster::Paint paint;
    if (!BrushPaint(brush, R2_COPYPEN, paint))
        return QBrush(Qt::NoBrush);
    if (paint.Solid())
        return QBrush(QColor::fromRgb(paint.color));
    // Patterns become a texture in their colours, tiled from the brush origin.
    QImage texture(paint.pattern->size(), QImage::Format_ARGB32);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            std::uint32_t c;
            // The tile is read from origin 0, 0 because the transform below moves it to the brush
            // origin; keeping the origin here would shift it twice. Pixels for which Source yields
            // no colour stay transparent.
            Raster::Paint local = paint;
            local.originX = local.originY = 0;
            texture.setPixel(x, y, local.Source(x, y, c) ? c : 0x00000000u);
        }
    QBrush qbrush(texture);
    qbrush.setTransform(QTransform::fromTranslate(s.brushOrg.x, s.brushOrg.y));
    return qbrush;
}

UINT DCData::TextCodePage() const {
    return GdiText::CodePageForCharset(s.font ? s.font->logFont.lfCharSet : DEFAULT_CHARSET);
}

RealFont DCData::FontFor() const {
    RealFont r;
    LOGFONTA lf = s.font ? s.font->logFont : static_cast<FontData&>(*GdiHandles::Stock(SYSTEM_FONT)).logFont;
    r.font = GdiText::MakeFont(lf, s.map.ScaleX(), s.map.ScaleY(), caps.dpiY);
    // Escapement is given in tenths of a degree: 900 becomes 90.0.
    r.escapement = lf.lfEscapement / 10.0;
    r.codePage = GdiText::CodePageForCharset(lf.lfCharSet);
    r.symbol = lf.lfCharSet == SYMBOL_CHARSET;
    // Smoothed edges would need grey levels that a two-colour surface does not have.
    if (mono)
        r.font.setStyleStrategy(QFont::NoAntialias);
    return r;
}

// ---- handles ----

namespace DCHandles {

// The data keeps its own handle, so the context can be named from the data alone.
HDC Register(const std::shared_ptr<DCData>& data) {
    data->handle = TheDCTable().Register(data);
    return data->handle;
}

std::shared_ptr<DCData> Find(HDC handle) {
    return TheDCTable().Find(handle);
}

bool Remove(HDC handle) {
    // Taken out of the table first, so the handle is no longer found while the release callback
    // runs. The local share keeps the context alive until the end; if it is the last, the
    // destructor then draws what is still held.
    std::shared_ptr<DCData> doomed = TheDCTable().Take(handle);
    if (!doomed)
        return false;
    if (doomed->onRelease) {
        // Moved out before the call, so the callback runs from a local copy even if it changes
        // onRelease.
        auto release = std::move(doomed->onRelease);
        release();
    }
    doomed->temporary.reset();
    return true;
}

} // namespace DCHandles

// The modes stand in the order of the R2_ codes, which run from 1 to 16 and serve as the index:
// R2_XORPEN is 7, R2_COPYPEN 13. A code outside that range paints as a plain copy.
QPainter::CompositionMode CompositionFor(int rop2) {
    static constexpr QPainter::CompositionMode kModes[] = {
        QPainter::CompositionMode_SourceOver,          // (unused 0)
        QPainter::RasterOp_ClearDestination,           // R2_BLACK
        QPainter::RasterOp_NotSourceAndNotDestination, // R2_NOTMERGEPEN
        QPainter::RasterOp_NotSourceAndDestination,    // R2_MASKNOTPEN
        QPainter::RasterOp_NotSource,                  // R2_NOTCOPYPEN
        QPainter::RasterOp_SourceAndNotDestination,    // R2_MASKPENNOT
        QPainter::RasterOp_NotDestination,             // R2_NOT
        QPainter::RasterOp_SourceXorDestination,       // R2_XORPEN
        QPainter::RasterOp_NotSourceOrNotDestination,  // R2_NOTMASKPEN
        QPainter::RasterOp_SourceAndDestination,       // R2_MASKPEN
        QPainter::RasterOp_NotSourceXorDestination,    // R2_NOTXORPEN
        QPainter::CompositionMode_Destination,         // R2_NOP
        QPainter::RasterOp_NotSourceOrDestination,     // R2_MERGENOTPEN
        QPainter::CompositionMode_SourceOver,          // R2_COPYPEN
        QPainter::RasterOp_SourceOrNotDestination,     // R2_MERGEPENNOT
        QPainter::RasterOp_SourceOrDestination,        // R2_MERGEPEN
        QPainter::RasterOp_SetDestination,             // R2_WHITE
    };
    return rop2 >= 1 && rop2 <= 16 ? kModes[rop2] : QPainter::CompositionMode_SourceOver;
}
