// Pixel-exact drawing into 32-bit raster memory: one-pixel lines, spans of rectangles, ellipses
// and polygons, and the binary and ternary raster operations. Every pixel of a figure is written
// once, so exclusive-or drawing repeated restores the destination. Coordinates are device pixels
// and may lie far outside the surface; only the clipped part is walked.
#pragma once

#include "platform/gdi/dc/internal/BandThreads.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Raster {

using Coord = std::int64_t;

// Device coordinates of figures are held to this range, as the platform's own limit of 27 bits.
constexpr Coord kCoordLimit = Coord(1) << 26;
inline Coord ClampCoord(Coord v) {
    return v < -kCoordLimit ? -kCoordLimit : (v > kCoordLimit ? kCoordLimit : v);
}

struct Surface {
    std::uint32_t* bits = nullptr;
    qsizetype stride = 0; // in pixels
    int width = 0;
    int height = 0;
    bool flip = false; // rows stored bottom-up

    bool Valid() const { return bits && width > 0 && height > 0; }
    std::uint32_t* Row(int y) const { return bits + qsizetype(flip ? height - 1 - y : y) * stride; }
};

// The clip as banded rectangles, already inside the surface.
class Clip {
public:
    void Set(const QRegion& region);
    const QRect& Bounds() const { return m_bounds; }
    bool Empty() const { return m_rects.empty(); }
    bool Simple() const { return m_rects.size() == 1; }
    bool Contains(Coord x, Coord y) const;
    // Calls f(a, b) for each part [a, b) of [x0, x1) on row y inside the clip.
    template <class F> void ForSpan(Coord y, Coord x0, Coord x1, F f) const;

private:
    struct Band {
        int top, bottom; // [top, bottom)
        int first, end;  // its rectangles
    };
    const Band* FindBand(Coord y) const;

    QRect m_bounds;
    std::vector<QRect> m_rects;
    std::vector<Band> m_bands;
};

// How pixels are painted: a colour or a tiled pattern, combined with the destination by a binary
// raster operation. Colours are 0xffRRGGBB.
struct Paint {
    int rop = R2_COPYPEN;
    std::uint32_t color = 0xff000000;
    const QImage* pattern = nullptr; // RGB32, tiled from (originX, originY)
    bool twoColor = false;           // black pattern pixels take fg, the others bg
    std::uint32_t fg = 0xff000000;
    std::uint32_t bg = 0xffffffff;
    bool bgTransparent = false; // the bg pixels are left alone
    int originX = 0;
    int originY = 0;

    bool Solid() const { return pattern == nullptr; }
    // The source colour at (x, y); false when that pixel is not painted.
    bool Source(Coord x, Coord y, std::uint32_t& out) const;
};

std::uint32_t Rop2(int rop, std::uint32_t pen, std::uint32_t dst);
// rop's truth table (bits 16-23) over pattern, source and destination.
std::uint32_t Rop3(DWORD rop, std::uint32_t pat, std::uint32_t src, std::uint32_t dst);
// Whether a ternary operation reads the source, the pattern, the destination.
bool Rop3UsesSource(DWORD rop);
bool Rop3UsesPattern(DWORD rop);

// From this many pixels on, a run of one colour goes by the processor's string store.
constexpr Coord kStringStorePixels = 512;

// count pixels from p copied in one colour. A long run (a row of a page) goes by the x86 string
// store, which writes whole cache lines without reading them in first: a picture larger than the
// cache, filled afresh at every paint, is then not read from memory only to be written over.
inline void FillPixels(std::uint32_t* p, Coord count, std::uint32_t color) {
#if defined(__x86_64__)
    if (count >= kStringStorePixels) {
        std::size_t n = std::size_t(count);
        asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(color) : "memory");
        return;
    }
#endif
    std::fill(p, p + count, color);
}

// Pixels [a, b) of a row copied in one colour: short runs (needle marks zoomed in) as a few
// overlapping stores of four pixels, long ones as FillPixels.
inline void FillRow(std::uint32_t* row, Coord a, Coord b, std::uint32_t color) {
    if (b - a >= 4 && b - a <= 32) {
        const std::uint32_t quad[4] = {color, color, color, color};
        std::uint32_t* const last = row + b - 4;
        for (std::uint32_t* p = row + a; p < last; p += 4)
            std::memcpy(p, quad, sizeof quad);
        std::memcpy(last, quad, sizeof quad);
        return;
    }
    if (b > a)
        FillPixels(row + a, b - a, color);
}

void FillSpan(const Surface& s, const Clip& c, Coord y, Coord x0, Coord x1, const Paint& p);
void FillRect(const Surface& s, const Clip& c, Coord x0, Coord y0, Coord x1, Coord y1, const Paint& p);

// The dash pattern of a cosmetic line: runs of pixels, on first; the position carries on from
// segment to segment until the next move.
struct LineStyle {
    const int* runs = nullptr;
    int count = 0;
    int total = 0;
    Coord position = 0;

    // Whether the pixel at this place of the pattern (counted from its start) falls in a gap:
    // the runs alternate, drawn first.
    bool InGap(Coord at) const {
        Coord phase = at % total;
        int run = 0;
        while (phase >= runs[run]) {
            phase -= runs[run];
            ++run;
        }
        return run % 2 == 1;
    }
};

// The one-pixel line from a to b, b itself not drawn. Pixels in the gaps of a style take gap, or
// are left when gap is null.
void Line(const Surface& s, const Clip& c, Coord x0, Coord y0, Coord x1, Coord y1, const Paint& pen,
          const Paint* gap, LineStyle* style);
// Line from each point to the next, the pixels the same.
void Lines(const Surface& s, const Clip& c, const QPoint* points, size_t count, const Paint& pen,
           const Paint* gap, LineStyle* style);
// Copied one-pixel lines and plain rectangles within one clip rectangle, held back and drawn a
// band of rows at a time: each band's pixels stay in the processor's cache while every figure
// reaching into the band is drawn there, in the order the figures came. Each pixel sees the
// figures over it in that order, so the pixels come out as if each figure had been drawn at once.
// Worth it for figures of many pixels (a design zoomed in, its lines tens of pixels long, spread
// over a picture larger than the cache); small ones share the cache anyway. Bands hold rows of
// their own, so a batch of many pixels is drawn on a few threads, a band at a time each.
class Batch {
public:
    // Bands of at most about bandBytes of pixels (and at least a few rows); a batch of at least
    // threadPixels pixels drawn on several threads.
    explicit Batch(qsizetype bandBytes = kBandBytes, std::int64_t threadPixels = kThreadPixels);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Nothing held, and nothing being drawn.
    bool Empty() const { return m_figures == 0; }
    // Takes the surface and the clip's bounds (inside the surface) for what comes until the next
    // Draw; only while empty.
    void Start(const Surface& s, const QRect& bounds);
    // Lines from each point to the next as Lines draws them with a plain pen copied.
    void AddLines(const QPoint* points, size_t count, std::uint32_t color);
    // The rectangle [l, r) x [t, b), inside the bounds.
    void AddRect(Coord l, Coord t, Coord r, Coord b, std::uint32_t color);
    // Styled lines from each point to the next as Lines draws them with plain pens copied (the
    // gap's, when there is one, too), the pattern's position carried in style: their pixels as
    // runs along the rows. A dotted frame drawn between a page and its lines keeps them held.
    void AddStyledLines(const QPoint* points, size_t count, const Paint& pen, const Paint* gap, LineStyle* style);
    // The device coordinates of logical ones on one axis, as a context maps them (they keep the
    // order of the logical ones): values[v - first] for v - first below size. Tables of one
    // stamp hold the same values.
    struct AxisValues {
        const int* values = nullptr;
        std::int64_t first = 0;
        std::uint64_t size = 0;
        std::uint64_t stamp = 0;
    };
    // Whether lines added now may wait unmapped (AddLinesToMap): once the pixels held show that
    // holding pays whatever comes (Worthwhile stays true), the owner's thread passes the mapping
    // on to the bands' threads.
    bool MapsLater() const { return m_pixels - m_fillPixels >= std::int64_t(kProbeFigures) * kFewestPixels; }
    // Lines from `from` to each of the count points and on, in logical coordinates that all lie in
    // the tables, as AddLines draws them mapped by the tables: held in logical coordinates with
    // a copy of the tables (made once for each stamp), and mapped by the band that draws them.
    void AddLinesToMap(POINT from, const POINT* points, size_t count, const AxisValues& xs, const AxisValues& ys,
                       std::uint32_t color);
    // The same for a fill under what follows (a page): its pixels count for the threads, not
    // for whether holding pays, which the figures that follow it show.
    void AddFill(Coord l, Coord t, Coord r, Coord b, std::uint32_t color);
    // Holds as much as it should: what comes next waits for a Draw (or DrawAhead).
    bool Full() const { return m_bandFigures >= kMostBandFigures; }
    // Whether holding pays: false once enough figures have come to show that they are small.
    bool Worthwhile() const {
        return m_figures < kProbeFigures || m_pixels - m_fillPixels >= std::int64_t(kProbeFigures) * kFewestPixels;
    }
    // Starts drawing what is held so far on the batch's threads, and returns while they draw:
    // what is added meanwhile waits for the next DrawAhead or Draw, each of which first finishes
    // the one before. The surface's pixels must not be touched until Draw. False (nothing
    // started) when too few pixels are held to pay for threads.
    bool DrawAhead();
    // Whether it draws ahead: DrawAhead started since the last Draw.
    bool Ahead() const { return m_drawingAhead; }
    // Once drawing ahead, whether enough has come since to draw it ahead too without waiting:
    // the threads are done with what went before.
    bool AheadDue() const {
        return m_drawingAhead && m_pixels - m_aheadPixels >= kAheadPixels && m_threads->Done();
    }
    // Draws what is held, band by band, and empties.
    void Draw();

    // At most this much a band: a full-HD picture's bands are about a hundred rows, twelve of
    // them, two for each of six threads.
    static constexpr qsizetype kBandBytes = qsizetype(1) << 20;
    // Lines and rectangles held at most: about 0.5 MB (a line holds a point of 8 bytes, the first
    // of a run an item of 28 more).
    static constexpr size_t kMostBandFigures = size_t(1) << 16;
    static constexpr size_t kProbeFigures = 4096;
    static constexpr std::int64_t kFewestPixels = 16; // on average, for holding to pay
    // Below about a quarter of a million pixels (a few tenths of a millisecond) starting threads
    // costs as much as they save; with bands of 1 MB, eight draw no faster than six.
    static constexpr std::int64_t kThreadPixels = std::int64_t(1) << 18;
    static constexpr int kMostThreads = 6;
    static constexpr qsizetype kLeastBandRows = 4;
    // Drawn ahead in pieces of about this many pixels: fewer wake the threads more often than
    // they save.
    static constexpr std::int64_t kAheadPixels = std::int64_t(1) << 16;
    // Once threads are started for a batch, what is held is worth them from this many pixels.
    static constexpr std::int64_t kStartedPixels = std::int64_t(1) << 14;
    // Lines waiting to be mapped are held in runs of at most this many, each with the rows its
    // box reaches: a band passes over the runs beyond it without mapping their points.
    static constexpr size_t kMappedRunLines = 16;

private:
    // What is held, in the order it came: runs of lines, each line of which lies in the bounds
    // and has pixels, their points one after another in the points held; and rectangles. Each
    // with the rows it reaches, so that a band passes over what lies beyond it. Held so and not
    // band by band, the figures are written once, one after another, whatever bands they reach.
    struct Item {
        std::int32_t top, bottom; // rows [top, bottom] within the bounds
        std::uint32_t color;
        std::uint32_t count; // points of a run of lines; 0 for a rectangle
        std::uint32_t first; // a run's first point
        std::int32_t left, right; // a rectangle's columns [left, right)
        // A run's points are device ones (-1), or indexes into the tables held with this number
        // (AddLinesToMap).
        std::int32_t tables;
    };
    struct Point {
        std::int32_t x, y;
    };
    // Copies of a context's tables, which it may grow or make anew while the threads map by them.
    struct Tables {
        std::vector<int> xs, ys;
        std::uint64_t xStamp, yStamp;
    };
    struct Held {
        std::vector<Item> items;
        std::unique_ptr<Point[]> points; // size of them in use, capacity made
        size_t size = 0, capacity = 0;
        std::int32_t top = 0, bottom = -1; // rows reached, [top, bottom]
        std::vector<Tables> tables;
        void Clear() {
            items.clear();
            size = 0;
            top = 0;
            bottom = -1;
            tables.clear();
        }
        // Room for more points after those in use (left as they are: each is written before it
        // is read).
        Point* Room(size_t more) {
            if (size + more > capacity) {
                const size_t grown = std::max(size + more, 2 * capacity);
                std::unique_ptr<Point[]> fresh(new Point[grown]);
                std::copy(points.get(), points.get() + size, fresh.get());
                points = std::move(fresh);
                capacity = grown;
            }
            return points.get();
        }
        void Reach(std::int32_t t, std::int32_t b) {
            if (items.empty()) {
                top = t;
                bottom = b;
            } else {
                top = std::min(top, t);
                bottom = std::max(bottom, b);
            }
        }
    };
    void AddRectItem(Coord l, Coord t, Coord r, Coord b, std::uint32_t color);
    // What the threads draw from, a copy of their own: nothing the batch's owner writes to while
    // they draw.
    struct Job {
        Surface surface;
        QRect bounds;
        int rows;
        const Item* items;
        size_t count;
        const Point* points;
        const Tables* tables;
    };
    // The items' pixels in one band's rows.
    static void DrawBand(const Job& job, size_t band);
    // Hands the bands that held items reach out to the threads, helpers besides the caller's.
    void StartBands(const Held& held, int helpers);
    // The threads besides the caller's that pixels held are worth.
    int HelpersFor(std::int64_t pixels) const;

    qsizetype m_bandBytes;
    std::int64_t m_threadPixels;
    Surface m_surface;
    QRect m_bounds;
    int m_rows = 1; // of a band, from the bounds' top
    // Held in turns: the owner adds to one while the threads draw the other.
    std::array<Held, 2> m_ring;
    size_t m_fill = 0; // the one added to
    size_t m_figures = 0;
    size_t m_bandFigures = 0; // lines and rectangles held
    std::int64_t m_pixels = 0;
    std::int64_t m_fillPixels = 0;
    // The pixels drawn ahead among m_pixels.
    std::int64_t m_aheadPixels = 0;
    bool m_drawingAhead = false;
    std::unique_ptr<BandThreads> m_threads; // made when first wanted
};

// The pixels Line would draw, in order (for tests and paths).
std::vector<QPoint> LinePixels(Coord x0, Coord y0, Coord x1, Coord y1);

using SpanSink = std::function<void(Coord y, Coord x0, Coord x1)>;

// Row y of the ellipse inscribed in [l, r) x [t, b): pixels whose centres lie inside.
bool EllipseRow(Coord l, Coord t, Coord r, Coord b, Coord y, Coord& x0, Coord& x1);
// Row y of the rectangle with elliptic corners of width ew and height eh.
bool RoundRectRow(Coord l, Coord t, Coord r, Coord b, Coord ew, Coord eh, Coord y, Coord& x0, Coord& x1);

// Scan conversion of polygons with the platform's rule: pixel (x, y) is inside when the point
// (x, y) is, points on a left or top edge count in, on a right or bottom edge out.
class PolygonScan {
public:
    PolygonScan(const std::vector<std::vector<QPointF>>& polygons, bool winding);
    // [top, bottom) of the rows that may hold pixels.
    Coord Top() const { return m_top; }
    Coord Bottom() const { return m_bottom; }
    void Spans(Coord yFrom, Coord yTo, const SpanSink& sink) const;

private:
    struct Edge {
        Coord xa, ya, xb, yb; // fixed point, 1/256 pixel, ya < yb
        int dir;
        Coord rowFirst, rowEnd; // sample rows [rowFirst, rowEnd)
    };
    std::vector<Edge> m_edges; // by rowFirst
    bool m_winding;
    Coord m_top = 0;
    Coord m_bottom = 0;
};

// Calls sink for the spans of a figure given by its rows, cut to [yFrom, yTo), and the outline:
// the pixels of the figure with a 4-neighbour outside it.
using RowFunction = std::function<bool(Coord y, Coord& x0, Coord& x1)>;
void FigureOutline(const RowFunction& row, Coord yFrom, Coord yTo, const SpanSink& outline,
                   const SpanSink& inside);

template <class F> void Clip::ForSpan(Coord y, Coord x0, Coord x1, F f) const {
    if (m_rects.empty() || y < m_bounds.top() || y > m_bounds.bottom())
        return;
    if (m_rects.size() == 1) {
        const Coord a = std::max<Coord>(x0, m_bounds.left());
        const Coord b = std::min<Coord>(x1, Coord(m_bounds.right()) + 1);
        if (a < b)
            f(int(a), int(b));
        return;
    }
    const Band* band = FindBand(y);
    if (!band)
        return;
    for (int i = band->first; i < band->end; ++i) {
        const QRect& r = m_rects[size_t(i)];
        const Coord a = std::max<Coord>(x0, r.left());
        const Coord b = std::min<Coord>(x1, Coord(r.right()) + 1);
        if (a < b)
            f(int(a), int(b));
    }
}

} // namespace Raster
