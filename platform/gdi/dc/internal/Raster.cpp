#include "platform/gdi/dc/internal/Raster.h"

#include "platform/core/threads/Parallel.h"

#include <algorithm>
#include <span>
#include <array>
#include <cmath>

namespace Raster {
namespace {

constexpr std::uint32_t kAlpha = 0xff000000u;

Coord FloorDiv(Coord a, Coord b) {
    Coord q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
Coord CeilDiv(Coord a, Coord b) {
    return -FloorDiv(-a, b);
}

__int128 FloorDiv128(__int128 a, __int128 b) {
    __int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Whether the minterm (p, s, d) of a truth table is set.
inline std::uint32_t Minterm(bool p, bool s, bool d, std::uint32_t pat, std::uint32_t src,
                             std::uint32_t dst) {
    return (p ? pat : ~pat) & (s ? src : ~src) & (d ? dst : ~dst);
}

} // namespace

std::uint32_t Rop2(int rop, std::uint32_t pen, std::uint32_t dst) {
    std::uint32_t r;
    switch (rop) {
    case R2_BLACK:
        r = 0;
        break;
    case R2_NOTMERGEPEN:
        r = ~(pen | dst);
        break;
    case R2_MASKNOTPEN:
        r = ~pen & dst;
        break;
    case R2_NOTCOPYPEN:
        r = ~pen;
        break;
    case R2_MASKPENNOT:
        r = pen & ~dst;
        break;
    case R2_NOT:
        r = ~dst;
        break;
    case R2_XORPEN:
        r = pen ^ dst;
        break;
    case R2_NOTMASKPEN:
        r = ~(pen & dst);
        break;
    case R2_MASKPEN:
        r = pen & dst;
        break;
    case R2_NOTXORPEN:
        r = ~(pen ^ dst);
        break;
    case R2_NOP:
        r = dst;
        break;
    case R2_MERGENOTPEN:
        r = ~pen | dst;
        break;
    case R2_MERGEPENNOT:
        r = pen | ~dst;
        break;
    case R2_MERGEPEN:
        r = pen | dst;
        break;
    case R2_WHITE:
        r = 0xffffffffu;
        break;
    default:
        r = pen;
        break; // R2_COPYPEN
    }
    return r | kAlpha;
}

std::uint32_t Rop3(DWORD rop, std::uint32_t pat, std::uint32_t src, std::uint32_t dst) {
    const unsigned table = (rop >> 16) & 0xFF;
    switch (table) {
    case 0xCC:
        return src | kAlpha;
    case 0xF0:
        return pat | kAlpha;
    case 0x00:
        return kAlpha;
    case 0xFF:
        return 0xffffffffu;
    case 0x55:
        return ~dst | kAlpha;
    case 0x88:
        return (src & dst) | kAlpha;
    case 0x66:
        return (src ^ dst) | kAlpha;
    case 0xEE:
        return (src | dst) | kAlpha;
    case 0x5A:
        return (pat ^ dst) | kAlpha;
    default:
        break;
    }
    std::uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (table & (1u << i))
            r |= Minterm(i & 4, i & 2, i & 1, pat, src, dst);
    return r | kAlpha;
}

bool Rop3UsesSource(DWORD rop) {
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}

bool Rop3UsesPattern(DWORD rop) {
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

bool Paint::Source(Coord x, Coord y, std::uint32_t& out) const {
    if (!pattern) {
        out = color;
        return true;
    }
    const int w = pattern->width(), h = pattern->height();
    const Coord px = ((x - originX) % w + w) % w;
    const Coord py = ((y - originY) % h + h) % h;
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(pattern->constScanLine(int(py)))[px];
    if (!twoColor) {
        out = v | kAlpha;
        return true;
    }
    if ((v & 0xffffff) == 0) {
        out = fg;
        return true;
    }
    out = bg;
    return !bgTransparent;
}

// ---- clip ----

void Clip::Set(const QRegion& region) {
    m_rects.assign(region.begin(), region.end());
    m_bounds = region.boundingRect();
    m_bands.clear();
    for (int i = 0; i < int(m_rects.size());) {
        Band band{m_rects[size_t(i)].top(), m_rects[size_t(i)].bottom() + 1, i, i};
        while (band.end < int(m_rects.size()) && m_rects[size_t(band.end)].top() == band.top)
            ++band.end;
        m_bands.push_back(band);
        i = band.end;
    }
}

const Clip::Band* Clip::FindBand(Coord y) const {
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                               [](Coord v, const Band& b) { return v < Coord(b.bottom); });
    if (it == m_bands.end() || y < it->top)
        return nullptr;
    return &*it;
}

bool Clip::Contains(Coord x, Coord y) const {
    if (m_rects.empty() || !m_bounds.contains(QPoint(int(std::clamp<Coord>(x, INT32_MIN, INT32_MAX)),
                                                     int(std::clamp<Coord>(y, INT32_MIN, INT32_MAX)))))
        return false;
    if (m_rects.size() == 1)
        return true;
    const Band* band = FindBand(y);
    if (!band)
        return false;
    for (int i = band->first; i < band->end; ++i) {
        const QRect& r = m_rects[size_t(i)];
        if (x >= r.left() && x <= r.right())
            return true;
    }
    return false;
}

// ---- spans ----

namespace {

void PaintRun(std::uint32_t* row, int a, int b, Coord y, const Paint& p) {
    if (p.Solid()) {
        if (p.rop == R2_COPYPEN) {
            std::fill(row + a, row + b, p.color);
            return;
        }
        for (int x = a; x < b; ++x)
            row[x] = Rop2(p.rop, p.color, row[x]);
        return;
    }
    std::uint32_t src;
    for (int x = a; x < b; ++x)
        if (p.Source(x, y, src))
            row[x] = Rop2(p.rop, src, row[x]);
}

} // namespace

void FillSpan(const Surface& s, const Clip& c, Coord y, Coord x0, Coord x1, const Paint& p) {
    if (p.rop == R2_NOP || x0 >= x1)
        return;
    c.ForSpan(y, x0, x1, [&](int a, int b) { PaintRun(s.Row(int(y)), a, b, y, p); });
}

void FillRect(const Surface& s, const Clip& c, Coord x0, Coord y0, Coord x1, Coord y1, const Paint& p) {
    if (c.Empty() || x0 >= x1 || y0 >= y1 || x1 <= c.Bounds().left() || x0 > c.Bounds().right())
        return;
    const Coord top = std::max<Coord>(y0, c.Bounds().top());
    const Coord bottom = std::min<Coord>(y1, Coord(c.Bounds().bottom()) + 1);
    if (c.Simple() && p.Solid() && p.rop == R2_COPYPEN) {
        // One rectangle of clip and a plain colour: the rows straight away (small marks by the
        // hundred thousand come this way).
        const Coord left = std::max<Coord>(x0, c.Bounds().left());
        const Coord right = std::min<Coord>(x1, Coord(c.Bounds().right()) + 1);
        for (Coord y = top; y < bottom; ++y) {
            std::uint32_t* row = s.Row(int(y));
            FillRow(row, left, right, p.color);
        }
        return;
    }
    for (Coord y = top; y < bottom; ++y)
        FillSpan(s, c, y, x0, x1, p);
}

// ---- lines ----

namespace {

struct LineSetup {
    bool xMajor;
    Coord n; // pixels 0 .. n-1
    Coord major0, minor0;
    int majorStep, minorStep;
    Coord aMajor, aMinor;
    Coord first, last; // the pixels that can lie inside the bounds
};

// Pixel i lies at major0 + majorStep * i and minor0 + minorStep * k(i), with
// k(i) = floor((2 i aMinor + aMajor - 1) / (2 aMajor)): the nearest row, ties toward the start.
bool Setup(Coord x0, Coord y0, Coord x1, Coord y1, const QRect& bounds, LineSetup& ls) {
    const Coord dx = x1 - x0, dy = y1 - y0;
    const Coord adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return false;
    ls.xMajor = adx >= ady;
    ls.aMajor = ls.xMajor ? adx : ady;
    ls.aMinor = ls.xMajor ? ady : adx;
    ls.n = ls.aMajor;
    ls.major0 = ls.xMajor ? x0 : y0;
    ls.minor0 = ls.xMajor ? y0 : x0;
    ls.majorStep = (ls.xMajor ? dx : dy) < 0 ? -1 : 1;
    ls.minorStep = (ls.xMajor ? dy : dx) < 0 ? -1 : 1;

    const Coord majLo = ls.xMajor ? bounds.left() : bounds.top();
    const Coord majHi = ls.xMajor ? Coord(bounds.right()) + 1 : Coord(bounds.bottom()) + 1;
    const Coord minLo = ls.xMajor ? bounds.top() : bounds.left();
    const Coord minHi = ls.xMajor ? Coord(bounds.bottom()) + 1 : Coord(bounds.right()) + 1;

    // Every pixel lies in the box of the two ends: a line wholly outside the bounds is done, one
    // wholly inside needs no cutting (most needle lines are one or the other).
    const Coord xLo = std::min(x0, x1), xHi = std::max(x0, x1), yLo = std::min(y0, y1),
                yHi = std::max(y0, y1);
    if (xHi < bounds.left() || xLo > bounds.right() || yHi < bounds.top() || yLo > bounds.bottom())
        return false;
    if (xLo >= bounds.left() && xHi <= bounds.right() && yLo >= bounds.top() && yHi <= bounds.bottom()) {
        ls.first = 0;
        ls.last = ls.n - 1;
        return true;
    }

    Coord first = 0, last = ls.n - 1;
    if (ls.majorStep > 0) {
        first = std::max(first, majLo - ls.major0);
        last = std::min(last, majHi - 1 - ls.major0);
    } else {
        first = std::max(first, ls.major0 - (majHi - 1));
        last = std::min(last, ls.major0 - majLo);
    }
    Coord kLo, kHi;
    if (ls.minorStep > 0) {
        kLo = minLo - ls.minor0;
        kHi = minHi - 1 - ls.minor0;
    } else {
        kLo = ls.minor0 - (minHi - 1);
        kHi = ls.minor0 - minLo;
    }
    if (ls.aMinor == 0) {
        if (kLo > 0 || kHi < 0)
            return false;
    } else {
        const Coord a2 = 2 * ls.aMajor, b2 = 2 * ls.aMinor;
        first = std::max(first, CeilDiv(a2 * kLo - ls.aMajor + 1, b2));
        last = std::min(last, FloorDiv(a2 * (kHi + 1) - ls.aMajor, b2));
    }
    ls.first = first;
    ls.last = last;
    return first <= last;
}

template <class Plot> void Walk(const LineSetup& ls, const Plot& plot) {
    const Coord a2 = 2 * ls.aMajor, b2 = 2 * ls.aMinor;
    Coord num = ls.first * b2 + ls.aMajor - 1;
    Coord k = ls.first == 0 ? 0 : num / a2;
    Coord r = ls.first == 0 ? num : num % a2;
    Coord major = ls.major0 + ls.majorStep * ls.first;
    Coord minor = ls.minor0 + ls.minorStep * k;
    for (Coord i = ls.first; i <= ls.last; ++i) {
        if (ls.xMajor)
            plot(i, major, minor);
        else
            plot(i, minor, major);
        major += ls.majorStep;
        r += b2;
        if (r >= a2) {
            r -= a2;
            minor += ls.minorStep;
        }
    }
}

// count pixels of a line from p: Walk's steps with the remainder r, the minor steps taken by
// masks (they follow the slope, which a branch predicts badly).
inline void PlotCopy(std::uint32_t* p, Coord count, Coord r, Coord a2, Coord b2, qsizetype majorStep,
                     qsizetype minorStep, std::uint32_t color) {
    Coord e = r - a2; // below 0 until the next minor step
    for (Coord n = 0;;) {
        *p = color;
        if (++n >= count)
            return;
        e += b2;
        const Coord step = ~(e >> 63);
        e -= a2 & step;
        p += majorStep + (minorStep & step);
    }
}

// Lines up to this long along their major axis find their minor steps by a fixed-point slope.
constexpr Coord kFixedSlopeLimit = 32767;

// ceil(2^47 / a): the slope's scale, looked up for the short lines that make up most drawings
// (a division per line costs as much as a dozen pixels).
constexpr int kScales = 1024;
constexpr std::array<std::uint64_t, kScales> kScaleTable = [] {
    std::array<std::uint64_t, kScales> table{};
    for (int a = 1; a < kScales; ++a)
        table[size_t(a)] = ((std::uint64_t(1) << 47) + std::uint64_t(a) - 1) / std::uint64_t(a);
    return table;
}();
inline std::uint64_t SlopeScale(Coord a) {
    return a < kScales ? kScaleTable[size_t(a)]
                       : ((std::uint64_t(1) << 47) + std::uint64_t(a) - 1) / std::uint64_t(a);
}

// Pixels first .. first + count - 1 of a line copied in one colour, p at pixel first. Walk puts
// pixel i on minor row floor(N / 2a) with N = 2 i b + a - 1 (a, b the major and minor extents).
// With M = ceil(2^47 / a), floor(N M / 2^48) is that row: N M / 2^48 = N / 2a + N e / (2a 2^48)
// with e = 2aM - 2^48 < 2a, and N < 2a^2 keeps N e < 4a^3 < 2^48 for a <= 32767, so the error
// never reaches the next integer. Each pixel's place then follows from its index alone, without
// a chain of error steps, and pixels are written in pairs (the last one first, so an odd count
// needs no tail: copying a pixel twice changes nothing).
inline void CopyPixels(std::uint32_t* p, Coord count, Coord first, Coord a, Coord b, qsizetype majorStep,
                       qsizetype minorStep, std::uint32_t color) {
    if (b == 0 && (majorStep == 1 || majorStep == -1)) {
        // A row: one span.
        std::uint32_t* from = majorStep > 0 ? p : p - (count - 1);
        std::fill(from, from + count, color);
        return;
    }
    if (a > kFixedSlopeLimit) {
        const Coord a2 = 2 * a, b2 = 2 * b, num = first * b2 + a - 1;
        PlotCopy(p, count, first == 0 ? num : num % a2, a2, b2, majorStep, minorStep, color);
        return;
    }
    constexpr std::uint64_t fraction = (std::uint64_t(1) << 48) - 1;
    const std::uint64_t m = SlopeScale(a);
    const std::uint64_t step = 2 * std::uint64_t(b) * m;
    // Rows counted from pixel first's, which p already stands on.
    std::uint64_t acc = (std::uint64_t(2 * first * b + a - 1) * m) & fraction;
    const Coord last = count - 1;
    p[last * majorStep + qsizetype((acc + std::uint64_t(last) * step) >> 48) * minorStep] = color;
    for (Coord i = 1; i < count; i += 2) {
        p[qsizetype(acc >> 48) * minorStep] = color;
        p[majorStep + qsizetype((acc + step) >> 48) * minorStep] = color;
        acc += 2 * step;
        p += 2 * majorStep;
    }
}

// Walk for plain colour copied onto pixels: the same pixels, stepping a pointer through the rows.
void WalkCopy(const Surface& s, const LineSetup& ls, std::uint32_t color) {
    const Coord a2 = 2 * ls.aMajor, b2 = 2 * ls.aMinor;
    const Coord num = ls.first * b2 + ls.aMajor - 1;
    const Coord k = ls.first == 0 ? 0 : num / a2;
    const Coord major = ls.major0 + ls.majorStep * ls.first;
    const Coord minor = ls.minor0 + ls.minorStep * k;
    const Coord x = ls.xMajor ? major : minor, y = ls.xMajor ? minor : major;
    const qsizetype down = s.flip ? -s.stride : s.stride;
    const qsizetype xStep = ls.xMajor ? ls.majorStep : ls.minorStep;
    const qsizetype yStep = (ls.xMajor ? ls.minorStep : ls.majorStep) * down;
    const qsizetype majorStep = ls.xMajor ? xStep : yStep, minorStep = ls.xMajor ? yStep : xStep;
    CopyPixels(s.Row(int(y)) + x, ls.last - ls.first + 1, ls.first, ls.aMajor, ls.aMinor, majorStep, minorStep,
               color);
}

// A copied line wholly inside the surface and the clip: Walk from the first pixel, without
// cutting. down is the step from a row to the next below; adx and ady the line's extents.
inline void CopyInside(const Surface& s, qsizetype down, Coord x0, Coord y0, Coord x1, Coord y1, Coord adx,
                       Coord ady, std::uint32_t color) {
    const Coord dx = x1 - x0, dy = y1 - y0;
    if (adx == 0 && ady == 0)
        return;
    const bool xMajor = adx >= ady;
    const qsizetype xStep = dx < 0 ? -1 : 1, yStep = dy < 0 ? -down : down;
    const qsizetype majorStep = xMajor ? xStep : yStep, minorStep = xMajor ? yStep : xStep;
    const Coord aMajor = xMajor ? adx : ady;
    CopyPixels(s.Row(int(y0)) + x0, aMajor, 0, aMajor, xMajor ? ady : adx, majorStep, minorStep, color);
}

// The pixels in rows top..bottom of a copied line steeper than 45 degrees (ady > adx) whose
// columns all lie inside the clip, as Walk cut to those rows draws them: the rows give the
// pixels' indexes at once, and the fixed-point slope the first one's column (CopyPixels), so
// no division is needed. false, with nothing drawn, for a line too long for the slope.
inline bool CopySteepRows(const Surface& s, qsizetype down, Coord x0, Coord y0, Coord x1, Coord y1, Coord adx,
                          Coord ady, Coord top, Coord bottom, std::uint32_t color) {
    if (ady > kFixedSlopeLimit)
        return false;
    const bool downward = y1 > y0;
    const Coord first = std::max<Coord>(0, downward ? top - y0 : y0 - bottom);
    const Coord last = std::min<Coord>(ady - 1, downward ? bottom - y0 : y0 - top);
    if (first > last)
        return true;
    const Coord k = Coord(((std::uint64_t(2 * first * adx + ady - 1)) * SlopeScale(ady)) >> 48);
    const qsizetype xStep = x1 < x0 ? -1 : 1, yStep = downward ? down : -down;
    const Coord y = downward ? y0 + first : y0 - first;
    CopyPixels(s.Row(int(y)) + (x0 + xStep * k), last - first + 1, first, ady, adx, yStep, xStep, color);
    return true;
}

} // namespace

void Line(const Surface& s, const Clip& c, Coord x0, Coord y0, Coord x1, Coord y1, const Paint& pen,
          const Paint* gap, LineStyle* style) {
    x0 = ClampCoord(x0);
    y0 = ClampCoord(y0);
    x1 = ClampCoord(x1);
    y1 = ClampCoord(y1);
    const Coord length = std::max(x1 > x0 ? x1 - x0 : x0 - x1, y1 > y0 ? y1 - y0 : y0 - y1);
    const bool styled = style && style->count > 0 && style->total > 0;
    const Coord startPosition = styled ? style->position : 0;
    if (styled)
        style->position += length;
    LineSetup ls;
    if (c.Empty() || !Setup(x0, y0, x1, y1, c.Bounds(), ls))
        return;
    const bool simpleClip = c.Simple();

    if (!styled && pen.Solid() && simpleClip) {
        const std::uint32_t color = pen.color;
        switch (pen.rop) {
        case R2_NOP:
            return;
        case R2_COPYPEN:
            WalkCopy(s, ls, color);
            return;
        case R2_NOTXORPEN:
            Walk(ls, [&](Coord, Coord x, Coord y) {
                std::uint32_t& p = s.Row(int(y))[x];
                p = ~(color ^ p) | kAlpha;
            });
            return;
        default:
            Walk(ls, [&](Coord, Coord x, Coord y) {
                std::uint32_t& p = s.Row(int(y))[x];
                p = Rop2(pen.rop, color, p);
            });
            return;
        }
    }

    Walk(ls, [&](Coord i, Coord x, Coord y) {
        if (!simpleClip && !c.Contains(x, y))
            return;
        const Paint* paint = styled && style->InGap(startPosition + i) ? gap : &pen;
        if (!paint || paint->rop == R2_NOP)
            return;
        std::uint32_t src;
        if (!paint->Source(x, y, src))
            return;
        std::uint32_t& p = s.Row(int(y))[x];
        p = Rop2(paint->rop, src, p);
    });
}

void Lines(const Surface& s, const Clip& c, const QPoint* points, size_t count, const Paint& pen,
           const Paint* gap, LineStyle* style) {
    const bool styled = style && style->count > 0 && style->total > 0;
    if (styled || !pen.Solid() || pen.rop != R2_COPYPEN || !c.Simple()) {
        for (size_t i = 1; i < count; ++i)
            Line(s, c, points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), pen, gap, style);
        return;
    }
    if (count < 2)
        return;
    const QRect& bounds = c.Bounds();
    const Coord left = bounds.left(), right = bounds.right(), top = bounds.top(), bottom = bounds.bottom();
    const qsizetype down = s.flip ? -s.stride : s.stride;
    const std::uint32_t color = pen.color;
    // Each point once: its coordinates held to the limit, and the sides of the bounds it lies
    // beyond. A line with both ends beyond one side is done, one with both inside needs no
    // cutting (most needle lines are one or the other).
    auto beyond = [&](Coord x, Coord y) {
        return unsigned(x < left) | unsigned(x > right) << 1 | unsigned(y < top) << 2 |
               unsigned(y > bottom) << 3;
    };
    Coord x0 = ClampCoord(points[0].x()), y0 = ClampCoord(points[0].y());
    unsigned sides0 = beyond(x0, y0);
    for (size_t i = 1; i < count; ++i) {
        const Coord x1 = ClampCoord(points[i].x()), y1 = ClampCoord(points[i].y());
        const unsigned sides1 = beyond(x1, y1);
        if ((sides0 | sides1) == 0) {
            CopyInside(s, down, x0, y0, x1, y1, x1 > x0 ? x1 - x0 : x0 - x1, y1 > y0 ? y1 - y0 : y0 - y1,
                       color);
        } else if ((sides0 & sides1) == 0) {
            LineSetup ls;
            if (Setup(x0, y0, x1, y1, bounds, ls))
                WalkCopy(s, ls, color);
        }
        x0 = x1;
        y0 = y1;
        sides0 = sides1;
    }
}

// ---- held back ----

Batch::Batch(qsizetype bandBytes, std::int64_t threadPixels)
    : m_bandBytes(bandBytes), m_threadPixels(threadPixels) {}

// The threads go with the figures they may be drawing.
Batch::~Batch() {
    if (m_threads)
        m_threads->Finish();
}


void Batch::Start(const Surface& s, const QRect& bounds) {
    m_surface = s;
    m_bounds = bounds;
    const qsizetype rowBytes = std::max<qsizetype>(s.stride, 1) * qsizetype(sizeof(std::uint32_t));
    // Bands of at most about m_bandBytes and at least a few rows, as many as whole rounds of the
    // threads take: in the last round of a picture's bands every thread draws one.
    const qsizetype rows = std::max(bounds.height(), 1);
    const qsizetype most = std::max<qsizetype>(m_bandBytes / rowBytes, kLeastBandRows);
    qsizetype bands = (rows + most - 1) / most;
    const qsizetype threads = std::min(kMostThreads, Parallel::UsableCores());
    if (bands > 1)
        bands = (bands + threads - 1) / threads * threads;
    m_rows = int(std::clamp<qsizetype>((rows + bands - 1) / bands, kLeastBandRows, rows));
}

void Batch::AddLines(const QPoint* points, size_t count, std::uint32_t color) {
    if (count < 2)
        return;
    const Coord left = m_bounds.left(), right = m_bounds.right(), top = m_bounds.top(),
                bottom = m_bounds.bottom();
    Held& into = m_ring[m_fill];
    // Each line adds at most two points (the first of a run, and its end). What is counted is
    // kept in locals until the end, out of the way of the stores.
    Point* const out = into.Room(2 * (count - 1));
    size_t n = into.size;
    std::int64_t pixels = 0;
    size_t lines = 0;
    Item run{};
    bool open = false; // run takes the next line when it follows the last one
    const auto close = [&] {
        if (!open)
            return;
        into.Reach(run.top, run.bottom);
        into.items.push_back(run);
        open = false;
    };
    Coord x0 = ClampCoord(points[0].x()), y0 = ClampCoord(points[0].y());
    for (size_t i = 1; i < count; ++i) {
        const Coord x1 = ClampCoord(points[i].x()), y1 = ClampCoord(points[i].y());
        const Coord xLo = std::min(x0, x1), xHi = std::max(x0, x1), yLo = std::min(y0, y1),
                    yHi = std::max(y0, y1);
        if (xHi < left || xLo > right || yHi < top || yLo > bottom || (xLo == xHi && yLo == yHi)) {
            close();
        } else {
            pixels += std::max(xHi - xLo, yHi - yLo);
            const std::int32_t t = std::int32_t(std::max(yLo, top)), b = std::int32_t(std::min(yHi, bottom));
            if (!open) {
                run = Item{t, b, color, 1, std::uint32_t(n), 0, 0, -1};
                out[n++] = Point{std::int32_t(x0), std::int32_t(y0)};
                open = true;
            } else {
                run.top = std::min(run.top, t);
                run.bottom = std::max(run.bottom, b);
            }
            out[n++] = Point{std::int32_t(x1), std::int32_t(y1)};
            ++run.count;
            ++lines;
        }
        x0 = x1;
        y0 = y1;
    }
    close();
    into.size = n;
    m_pixels += pixels;
    m_figures += lines;
    m_bandFigures += lines;
}

void Batch::AddLinesToMap(POINT from, const POINT* points, size_t count, const AxisValues& xs, const AxisValues& ys,
                          std::uint32_t color) {
    if (count == 0)
        return;
    Held& into = m_ring[m_fill];
    if (into.tables.empty() || into.tables.back().xStamp != xs.stamp || into.tables.back().yStamp != ys.stamp)
        into.tables.push_back(Tables{std::vector<int>(xs.values, xs.values + xs.size),
                                     std::vector<int>(ys.values, ys.values + ys.size), xs.stamp, ys.stamp});
    const std::int32_t tables = std::int32_t(into.tables.size() - 1);
    const int* const xv = into.tables.back().xs.data();
    const int* const yv = into.tables.back().ys.data();
    const std::int64_t xFirst = xs.first, yFirst = ys.first;
    // Each run holds its lines' points and the first one again.
    Point* const out = into.Room(count + count / kMappedRunLines + 1);
    size_t n = into.size;
    std::int64_t pixels = 0;
    size_t held = 0;
    const Coord left = m_bounds.left(), right = m_bounds.right(), top = m_bounds.top(),
                bottom = m_bounds.bottom();
    Point start{std::int32_t(from.x - xFirst), std::int32_t(from.y - yFirst)};
    for (size_t done = 0; done < count;) {
        const size_t lines = std::min(kMappedRunLines, count - done);
        std::int32_t xLo = start.x, xHi = start.x, yLo = start.y, yHi = start.y;
        out[n] = start;
        for (size_t i = 0; i < lines; ++i) {
            const Point p{std::int32_t(points[done + i].x - xFirst), std::int32_t(points[done + i].y - yFirst)};
            xLo = std::min(xLo, p.x);
            xHi = std::max(xHi, p.x);
            yLo = std::min(yLo, p.y);
            yHi = std::max(yHi, p.y);
            out[n + 1 + i] = p;
        }
        start = out[n + lines];
        done += lines;
        // The tables keep the order of coordinates: the ends of the logical box map to the ends
        // of the device one, which holds every pixel of the lines.
        const Coord dl = std::min(xv[xLo], xv[xHi]), dr = std::max(xv[xLo], xv[xHi]);
        const Coord dt = std::min(yv[yLo], yv[yHi]), db = std::max(yv[yLo], yv[yHi]);
        if (dr < left || dl > right || db < top || dt > bottom)
            continue;
        const std::int32_t t = std::int32_t(std::max(dt, top)), b = std::int32_t(std::min(db, bottom));
        into.Reach(t, b);
        into.items.push_back(Item{t, b, color, std::uint32_t(lines + 1), std::uint32_t(n), 0, 0, tables});
        n += lines + 1;
        held += lines;
        pixels += std::max(dr - dl, db - dt);
    }
    into.size = n;
    m_pixels += pixels;
    m_figures += held;
    m_bandFigures += held;
}

void Batch::AddRectItem(Coord l, Coord t, Coord r, Coord b, std::uint32_t color) {
    Held& into = m_ring[m_fill];
    into.Reach(std::int32_t(t), std::int32_t(b - 1));
    into.items.push_back(
        Item{std::int32_t(t), std::int32_t(b - 1), color, 0, 0, std::int32_t(l), std::int32_t(r), -1});
    ++m_figures;
    ++m_bandFigures;
}

void Batch::AddRect(Coord l, Coord t, Coord r, Coord b, std::uint32_t color) {
    m_pixels += (r - l) * (b - t);
    AddRectItem(l, t, r, b, color);
}

void Batch::AddStyledLines(const QPoint* points, size_t count, const Paint& pen, const Paint* gap,
                           LineStyle* style) {
    for (size_t k = 1; k < count; ++k) {
        const Coord x0 = ClampCoord(points[k - 1].x()), y0 = ClampCoord(points[k - 1].y());
        const Coord x1 = ClampCoord(points[k].x()), y1 = ClampCoord(points[k].y());
        const Coord start = style->position;
        style->position += std::max(x1 > x0 ? x1 - x0 : x0 - x1, y1 > y0 ? y1 - y0 : y0 - y1);
        LineSetup ls;
        if (!Setup(x0, y0, x1, y1, m_bounds, ls))
            continue;
        // Pixels of one colour next to one another on a row go as one rectangle.
        bool open = false;
        Coord runY = 0, runA = 0, runB = 0;
        std::uint32_t runColor = 0;
        const auto close = [&] {
            if (open)
                AddRect(runA, runY, runB, runY + 1, runColor);
            open = false;
        };
        Walk(ls, [&](Coord i, Coord x, Coord y) {
            const Paint* paint = style->InGap(start + i) ? gap : &pen;
            if (!paint) {
                close();
                return;
            }
            if (open && y == runY && paint->color == runColor && (x == runB || x == runA - 1)) {
                (x == runB ? runB : runA) = x == runB ? runB + 1 : x;
                return;
            }
            close();
            open = true;
            runY = y;
            runA = x;
            runB = x + 1;
            runColor = paint->color;
        });
        close();
    }
}

void Batch::AddFill(Coord l, Coord t, Coord r, Coord b, std::uint32_t color) {
    AddRect(l, t, r, b, color);
    m_fillPixels += (r - l) * (b - t);
}

int Batch::HelpersFor(std::int64_t pixels) const {
    // Once drawing ahead, the threads are started and fewer pixels pay for them.
    const std::int64_t least = Ahead() ? std::min(m_threadPixels, kStartedPixels) : m_threadPixels;
    return pixels >= least ? std::min(kMostThreads, Parallel::UsableCores()) - 1 : 0;
}

void Batch::StartBands(const Held& held, int helpers) {
    // Each band's rows are its own: the bands of a large batch are shared out over threads, each
    // band's items drawn in their order by one of them, which gives the pixels of one thread.
    if (!m_threads)
        m_threads = std::make_unique<BandThreads>();
    if (held.items.empty())
        return;
    const size_t first = size_t((held.top - m_bounds.top()) / m_rows);
    const size_t bands = size_t((held.bottom - m_bounds.top()) / m_rows) - first + 1;
    const Job job{m_surface,         m_bounds,           m_rows, held.items.data(), held.items.size(),
                  held.points.get(), held.tables.data()};
    m_threads->Start(bands, [job, first](size_t i) { DrawBand(job, first + i); }, helpers);
}

bool Batch::DrawAhead() {
    const int helpers = HelpersFor(m_pixels - m_aheadPixels);
    if (Empty() || helpers <= 0)
        return false;
    // What is drawn ahead finished first: its figures come before those held now.
    if (m_threads && m_threads->Busy())
        m_threads->Finish();
    const size_t drawn = m_fill;
    m_fill = (m_fill + 1) % m_ring.size();
    m_ring[m_fill].Clear();
    m_aheadPixels = m_pixels;
    m_drawingAhead = true;
    m_bandFigures = 0;
    StartBands(m_ring[drawn], helpers);
    // No thread to draw on: drawn now, in order, before anything more is held.
    if (m_threads->Threads() == 0)
        m_threads->Finish();
    return true;
}

void Batch::Draw() {
    if (Empty())
        return;
    if (m_threads && m_threads->Busy())
        m_threads->Finish();
    StartBands(m_ring[m_fill], HelpersFor(m_pixels - m_aheadPixels));
    m_threads->Finish();
    for (Held& held : m_ring)
        held.Clear();
    m_figures = 0;
    m_bandFigures = 0;
    m_pixels = 0;
    m_fillPixels = 0;
    m_aheadPixels = 0;
    m_drawingAhead = false;
}

void Batch::DrawBand(const Job& job, size_t band) {
    const Surface s = job.surface;
    const qsizetype down = s.flip ? -s.stride : s.stride;
    const Coord left = job.bounds.left(), right = job.bounds.right();
    const Coord top = job.bounds.top() + Coord(band) * job.rows;
    const Coord bottom = std::min<Coord>(top + job.rows - 1, job.bounds.bottom());
    const QRect rows{QPoint(int(left), int(top)), QPoint(int(right), int(bottom))};
    const Point* const points = job.points;
    // A line's pixels in the band's rows, its rows [yLo, yHi] known to reach them.
    const auto line = [&](Coord x0, Coord y0, Coord x1, Coord y1, Coord yLo, Coord yHi, std::uint32_t color) {
        const Coord xLo = std::min(x0, x1), xHi = std::max(x0, x1);
        if (xLo >= left && xHi <= right) {
            if (yLo >= top && yHi <= bottom) {
                CopyInside(s, down, x0, y0, x1, y1, xHi - xLo, yHi - yLo, color);
                return;
            }
            // Cut by the band's rows alone (most lines cut are steep ones).
            if (yHi - yLo > xHi - xLo &&
                CopySteepRows(s, down, x0, y0, x1, y1, xHi - xLo, yHi - yLo, top, bottom, color))
                return;
        }
        LineSetup ls;
        if (Setup(x0, y0, x1, y1, rows, ls))
            WalkCopy(s, ls, color);
    };
    for (const Item& item : std::span<const Item>(job.items, job.count)) {
        if (item.bottom < top || item.top > bottom)
            continue;
        if (item.count == 0) {
            std::uint32_t* row = s.Row(int(std::max<Coord>(item.top, top)));
            for (Coord y = std::max<Coord>(item.top, top), end = std::min<Coord>(item.bottom, bottom) + 1; y < end;
                 ++y, row += down)
                FillRow(row, item.left, item.right, item.color);
            continue;
        }
        const Point* const p = points + item.first;
        const std::uint32_t color = item.color;
        if (item.tables >= 0) {
            // Mapped here, by each band the run reaches: the rows first, and the columns only of
            // the lines that reach the band's rows (a run reaches a few bands, each line one or
            // two). Its lines out of the bounds leave no pixel below, as those AddLines passes
            // over.
            const int* const xs = job.tables[item.tables].xs.data();
            const int* const ys = job.tables[item.tables].ys.data();
            Coord y0 = ys[p[0].y];
            for (std::uint32_t k = 1; k < item.count; ++k) {
                const Coord y1 = ys[p[k].y];
                const Coord yLo = std::min(y0, y1), yHi = std::max(y0, y1);
                if (yHi >= top && yLo <= bottom)
                    line(xs[p[k - 1].x], y0, xs[p[k].x], y1, yLo, yHi, color);
                y0 = y1;
            }
            continue;
        }
        for (std::uint32_t k = 1; k < item.count; ++k) {
            const Coord x0 = p[k - 1].x, y0 = p[k - 1].y, x1 = p[k].x, y1 = p[k].y;
            const Coord yLo = std::min(y0, y1), yHi = std::max(y0, y1);
            if (yHi >= top && yLo <= bottom)
                line(x0, y0, x1, y1, yLo, yHi, color);
        }
    }
}

std::vector<QPoint> LinePixels(Coord x0, Coord y0, Coord x1, Coord y1) {
    std::vector<QPoint> out;
    LineSetup ls;
    const QRect all(QPoint(-int(kCoordLimit), -int(kCoordLimit)), QPoint(int(kCoordLimit), int(kCoordLimit)));
    if (Setup(ClampCoord(x0), ClampCoord(y0), ClampCoord(x1), ClampCoord(y1), all, ls))
        Walk(ls, [&](Coord, Coord x, Coord y) { out.emplace_back(int(x), int(y)); });
    return out;
}

// ---- figures ----

namespace {

std::uint64_t ISqrt(std::uint64_t v) {
    std::uint64_t r = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(v)));
    while (r > 0 && static_cast<unsigned __int128>(r) * r > v)
        --r;
    while (static_cast<unsigned __int128>(r + 1) * (r + 1) <= v)
        ++r;
    return r;
}

} // namespace

bool EllipseRow(Coord l, Coord t, Coord r, Coord b, Coord y, Coord& x0, Coord& x1) {
    const Coord w = r - l, h = b - t;
    if (w <= 0 || h <= 0 || y < t || y >= b)
        return false;
    // Centre-relative coordinates doubled, so that pixel centres are integers: X = 2x + 1 - (l + r).
    const Coord Y = 2 * y + 1 - (t + b);
    const __int128 h2 = static_cast<__int128>(h) * h;
    const __int128 d = static_cast<__int128>(w) * w * (h2 - static_cast<__int128>(Y) * Y);
    if (d < 0)
        return false;
    Coord m = static_cast<Coord>(ISqrt(static_cast<std::uint64_t>(d / h2)));
    // X takes the parity of w + 1.
    if (((m - (w + 1)) & 1) != 0)
        --m;
    if (m < 0)
        return false;
    x0 = (l + r - 1 - m) / 2;
    x1 = (l + r - 1 + m) / 2 + 1;
    return true;
}

bool RoundRectRow(Coord l, Coord t, Coord r, Coord b, Coord ew, Coord eh, Coord y, Coord& x0, Coord& x1) {
    if (r <= l || b <= t || y < t || y >= b)
        return false;
    ew = std::clamp<Coord>(ew, 0, r - l);
    eh = std::clamp<Coord>(eh, 0, b - t);
    if (ew < 2 || eh < 2) {
        x0 = l;
        x1 = r;
        return true;
    }
    Coord et, eb;
    if (y - t < eh / 2) {
        et = t;
        eb = t + eh;
    } else if (b - 1 - y < eh / 2) {
        et = b - eh;
        eb = b;
    } else {
        x0 = l;
        x1 = r;
        return true;
    }
    Coord a0, a1;
    if (!EllipseRow(l, et, l + ew, eb, y, a0, a1))
        return false;
    // The right corner is the left one mirrored.
    x0 = a0;
    x1 = r - (a0 - l);
    return true;
}

PolygonScan::PolygonScan(const std::vector<std::vector<QPointF>>& polygons, bool winding)
    : m_winding(winding) {
    bool any = false;
    for (const auto& poly : polygons) {
        const size_t n = poly.size();
        if (n < 2)
            continue;
        for (size_t i = 0; i < n; ++i) {
            const QPointF& p = poly[i];
            const QPointF& q = poly[(i + 1) % n];
            const double limit = double(kCoordLimit);
            Coord ax = Coord(std::llround(std::clamp(p.x(), -limit, limit) * 256));
            Coord ay = Coord(std::llround(std::clamp(p.y(), -limit, limit) * 256));
            Coord bx = Coord(std::llround(std::clamp(q.x(), -limit, limit) * 256));
            Coord by = Coord(std::llround(std::clamp(q.y(), -limit, limit) * 256));
            if (ay == by)
                continue;
            int dir = 1;
            if (ay > by) {
                std::swap(ax, bx);
                std::swap(ay, by);
                dir = -1;
            }
            Edge e{ax, ay, bx, by, dir, CeilDiv(ay, 256), CeilDiv(by, 256)};
            if (e.rowFirst >= e.rowEnd)
                continue;
            if (!any) {
                m_top = e.rowFirst;
                m_bottom = e.rowEnd;
                any = true;
            } else {
                m_top = std::min(m_top, e.rowFirst);
                m_bottom = std::max(m_bottom, e.rowEnd);
            }
            m_edges.push_back(e);
        }
    }
    std::sort(m_edges.begin(), m_edges.end(),
              [](const Edge& a, const Edge& b) { return a.rowFirst < b.rowFirst; });
}

void PolygonScan::Spans(Coord yFrom, Coord yTo, const SpanSink& sink) const {
    yFrom = std::max(yFrom, m_top);
    yTo = std::min(yTo, m_bottom);
    if (yFrom >= yTo)
        return;
    std::vector<size_t> active;
    size_t next = 0;
    std::vector<std::pair<Coord, int>> crossings;
    for (Coord y = yFrom; y < yTo; ++y) {
        while (next < m_edges.size() && m_edges[next].rowFirst <= y) {
            active.push_back(next);
            ++next;
        }
        active.erase(
            std::remove_if(active.begin(), active.end(), [&](size_t i) { return m_edges[i].rowEnd <= y; }),
            active.end());
        if (active.empty())
            continue;
        crossings.clear();
        const Coord sample = y * 256;
        for (size_t i : active) {
            const Edge& e = m_edges[i];
            if (y < e.rowFirst)
                continue;
            // The first pixel at or right of the crossing: ceil(x / 256) with exact arithmetic.
            const __int128 num = static_cast<__int128>(e.xa) * (e.yb - e.ya) +
                                 static_cast<__int128>(sample - e.ya) * (e.xb - e.xa);
            const __int128 den = static_cast<__int128>(e.yb - e.ya) * 256;
            crossings.emplace_back(static_cast<Coord>(-FloorDiv128(-num, den)), e.dir);
        }
        std::sort(crossings.begin(), crossings.end());
        int count = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            count += m_winding ? crossings[i].second : 1;
            const bool inside = m_winding ? count != 0 : (count & 1) != 0;
            if (inside && crossings[i].first < crossings[i + 1].first)
                sink(y, crossings[i].first, crossings[i + 1].first);
        }
    }
}

void FigureOutline(const RowFunction& row, Coord yFrom, Coord yTo, const SpanSink& outline,
                   const SpanSink& inside) {
    if (yFrom >= yTo)
        return;
    struct Span {
        bool on = false;
        Coord a = 0, b = 0;
    };
    auto get = [&](Coord y) {
        Span s;
        s.on = row(y, s.a, s.b) && s.a < s.b;
        return s;
    };
    Span above = get(yFrom - 1), here = get(yFrom);
    for (Coord y = yFrom; y < yTo; ++y) {
        const Span below = get(y + 1);
        if (here.on) {
            Coord ia = here.a + 1, ib = here.b - 1;
            if (above.on && below.on) {
                ia = std::max({ia, above.a, below.a});
                ib = std::min({ib, above.b, below.b});
            } else {
                ib = ia;
            }
            if (ia < ib) {
                outline(y, here.a, ia);
                if (inside)
                    inside(y, ia, ib);
                outline(y, ib, here.b);
            } else {
                outline(y, here.a, here.b);
            }
        }
        above = here;
        here = below;
    }
}

} // namespace Raster
