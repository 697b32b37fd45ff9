#include "editor/model/io/previews/internal/CellCounts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace previews {

namespace {

// ---- Whole-number scale ----
//
// Point k of a line (k = 0 .. L along the longer axis) lies at a1 + k on it and, across, at b1
// moved n(k) units toward b2, where the walk's error term (L / 2, less the shorter extent at each
// step, L added back at each move across) keeps e0 - k * sh + n(k) * L within [0, L): n(k) is the
// ceiling of (k * sh - e0) / L. The pixel changes where a or b passes a multiple of s, so each
// stretch of points in one pixel is counted at once.

// The points of a point list are 16-bit: a line's extents stay within 2^16, so that the products
// of steps and extents below stay within 64 bits, also for the moves across to a grid far off.

// v / s truncated toward zero, as the walk divides, through the reciprocal and a correction of
// one: the division of 64-bit integers would cost more than all else a line takes. Exact for the
// values met here (far below 2^51).
class PixelDivider {
public:
    explicit PixelDivider(long long s) : m_s(s), m_inverse(1.0 / double(s)) {}
    long long Size() const { return m_s; }
    long long Of(long long v) const {
        const long long m = v < 0 ? -v : v;
        long long q = (long long)(double(m) * m_inverse);
        if (q * m_s > m)
            --q;
        else if ((q + 1) * m_s <= m)
            ++q;
        return v < 0 ? -q : q;
    }

private:
    long long m_s;
    double m_inverse;
};

// The first value above v, and the last below it, in another pixel than v, whose pixel is c (the
// division truncates toward zero, so pixel 0 reaches from -(s - 1) to s - 1).
long long NextPixelStart(long long v, long long c, long long s) {
    if (v >= 0)
        return (c + 1) * s;
    return c == 0 ? s : c * s + 1;
}

long long PreviousPixelEnd(long long v, long long c, long long s) {
    if (v <= 0)
        return c * s - s;
    return c == 0 ? -s : c * s - 1;
}

void AddTo(const CellGrid& grid, long long cx, long long cy, long long n) {
    if (cx >= 0 && cx < grid.width && cy >= 0 && cy < grid.height) {
        grid.counts[size_t(cy) * size_t(grid.width) + size_t(cx)] += int(n);
        if (grid.touched)
            grid.touched->Add(int(cx), int(cy));
    }
}

void CountWholeLine(long long x1, long long y1, long long x2, long long y2, const PixelDivider& pixel,
                    const CellGrid& grid) {
    const long long s = pixel.Size();
    const bool alongY = std::llabs(x2 - x1) <= std::llabs(y2 - y1);
    long long a1 = alongY ? y1 : x1, b1 = alongY ? x1 : y1, a2 = alongY ? y2 : x2, b2 = alongY ? x2 : y2;
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const long long L = a2 - a1, sh = std::llabs(b2 - b1), e0 = L >> 1;
    const long long step = b2 < b1 ? -1 : 1;
    // Moves across after k steps.
    const auto movesAfter = [&](long long k) -> long long {
        const long long n = k * sh - e0;
        return n <= 0 ? 0 : (n + L - 1) / L;
    };
    // The first step after which t moves have been made (t >= 1, sh > 0).
    const auto stepOfMove = [&](long long t) { return ((t - 1) * L + e0) / sh + 1; };
    const long long sizeA = alongY ? grid.height : grid.width, sizeB = alongY ? grid.width : grid.height;
    // Pixel 0 begins at -(s - 1); the last pixel of an axis ends at size * s - 1.
    const long long first = -(s - 1);
    for (long long k = 0; k <= L;) {
        const long long n = k == 0 ? 0 : movesAfter(k);
        const long long a = a1 + k, b = b1 + step * n;
        const long long ca = pixel.Of(a), cb = pixel.Of(b);
        // Stretches off the grid are passed over: the walk only moves away from it beyond the
        // side it goes to, and toward it from the other (extents read from a file may place the
        // grid far from the stitches).
        if (ca >= sizeA || (step > 0 ? cb >= sizeB : b < first))
            break;
        if (a < first) {
            k = first - a1;
            continue;
        }
        if (step > 0 ? b < first : cb >= sizeB) {
            if (sh == 0)
                break;
            const long long moves = step > 0 ? first - b : b - (sizeB * s - 1);
            const long long to = stepOfMove(n + moves);
            if (to > L)
                break;
            k = to;
            continue;
        }
        long long last = std::min(L, k + (NextPixelStart(a, ca, s) - a) - 1);
        if (sh > 0) {
            // The line makes sh moves across in all: a pixel side farther off is not reached.
            const long long bound = step > 0 ? NextPixelStart(b, cb, s) : PreviousPixelEnd(b, cb, s);
            const long long moves = n + std::llabs(bound - b);
            if (moves <= sh) {
                const long long move = stepOfMove(moves);
                if (move - 1 < last)
                    last = move - 1;
            }
        }
        if (alongY)
            AddTo(grid, cb, ca, last - k + 1);
        else
            AddTo(grid, ca, cb, last - k + 1);
        k = last + 1;
    }
}

// ---- Fractional scale ----
//
// The walk in floats is taken step by step, its arithmetic as it stands, for the rounding of each
// step decides where the next point lies. Only the pixel of each point is found otherwise: not by
// a division for every point but by the values at which the quotient's pixel changes, found once
// for each pixel the walk enters, and points are counted a stretch at a time.

constexpr int kSkipped = -1; // a quotient whose truncation is below 0

// The pixel of a quotient, as the walk's visit takes it: truncated, not counted below 0, held to
// the last pixel above.
int PixelOfQuotient(float q, int cells) {
    const float t = std::trunc(q);
    if (t < 0)
        return kSkipped;
    return int(std::min<float>(t, float(cells - 1)));
}

// A coordinate's pixel along one axis with the coordinates where it changes, for values that only
// go up (or only down) from where it was last set.
class AxisPixel {
public:
    AxisPixel(float f, int cells) : m_f(f), m_cells(cells) {}

    void Set(float v) {
        m_pixel = PixelOfQuotient(v / m_f, m_cells);
        m_upTo = Above(m_pixel);
        m_downTo = Below(m_pixel);
    }
    // v at or above the value where the pixel was set.
    void Rise(float v) {
        if (v >= m_upTo)
            Set(v);
    }
    // v at or below it.
    void Fall(float v) {
        if (v <= m_downTo)
            Set(v);
    }
    int Pixel() const { return m_pixel; }

private:
    // The least value whose pixel lies beyond p (infinity when none does).
    float Above(int p) const {
        if (p >= m_cells - 1)
            return std::numeric_limits<float>::infinity();
        const auto beyond = [&](float v) { return PixelOfQuotient(v / m_f, m_cells) > p; };
        // Pixel 0 begins above a quotient of -1, every other at its own number.
        float v = float((p == kSkipped ? -1.0 : double(p) + 1) * double(m_f));
        if (!std::isfinite(v))
            return std::numeric_limits<float>::infinity();
        while (!beyond(v))
            v = std::nextafter(v, std::numeric_limits<float>::infinity());
        for (float w = std::nextafter(v, -std::numeric_limits<float>::infinity()); beyond(w);
             w = std::nextafter(v, -std::numeric_limits<float>::infinity()))
            v = w;
        return v;
    }
    // The greatest value whose pixel lies below p (minus infinity when none does).
    float Below(int p) const {
        if (p == kSkipped)
            return -std::numeric_limits<float>::infinity();
        const auto before = [&](float v) { return PixelOfQuotient(v / m_f, m_cells) < p; };
        float v = float((p == 0 ? -1.0 : double(p)) * double(m_f));
        if (!std::isfinite(v))
            return -std::numeric_limits<float>::infinity();
        while (!before(v))
            v = std::nextafter(v, -std::numeric_limits<float>::infinity());
        for (float w = std::nextafter(v, std::numeric_limits<float>::infinity()); before(w);
             w = std::nextafter(v, std::numeric_limits<float>::infinity()))
            v = w;
        return v;
    }

    float m_f;
    int m_cells;
    int m_pixel = kSkipped;
    float m_upTo = 0, m_downTo = 0;
};

void CountFractionalLine(float x1, float y1, float x2, float y2, long long maxSteps,
                         const FractionalScale& scale, const CellGrid& grid) {
    const bool alongY = std::abs(x2 - x1) <= std::abs(y2 - y1);
    float a1 = alongY ? y1 : x1, b1 = alongY ? x1 : y1, a2 = alongY ? y2 : x2, b2 = alongY ? x2 : y2;
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const float longer = a2 - a1, shorter = std::abs(b2 - b1);
    const float step = b2 < b1 ? -1.0f : 1.0f;
    float error = longer / 2;
    float b = b1;
    AxisPixel pa(scale.f, alongY ? grid.height : grid.width), pb(scale.f, alongY ? grid.width : grid.height);
    pa.Set(a1);
    pb.Set(b);
    // The pixel of the stretch of points being counted, and its length.
    int runA = pa.Pixel(), runB = pb.Pixel();
    long long run = 1;
    const auto flush = [&] {
        if (runA != kSkipped && runB != kSkipped) {
            if (alongY)
                AddTo(grid, runB, runA, run);
            else
                AddTo(grid, runA, runB, run);
        }
    };
    float a = a1 + 1;
    for (long long k = 0; k < maxSteps && a <= a2; ++k, a += 1) {
        error -= shorter;
        pa.Rise(a);
        if (error < 0) {
            b += step;
            error += longer;
            if (step > 0)
                pb.Rise(b);
            else
                pb.Fall(b);
        }
        if (pa.Pixel() != runA || pb.Pixel() != runB) {
            flush();
            runA = pa.Pixel();
            runB = pb.Pixel();
            run = 0;
        }
        ++run;
    }
    flush();
}

} // namespace

void CountLines(const CPoints& points, const WholeScale& scale, const CellGrid& grid) {
    const int n = points.GetSize();
    if (n < 2)
        return;
    const PixelDivider pixel(scale.s);
    const DWORD* packed = points.GetPacked();
    LONG px = 0, py = 0, qx = 0, qy = 0;
    CPoints::Unpack(packed[0], &px, &py);
    for (int i = 1; i < n; ++i, px = qx, py = qy) {
        CPoints::Unpack(packed[i], &qx, &qy);
        CountWholeLine(px - scale.x0, py - scale.y0, qx - scale.x0, qy - scale.y0, pixel, grid);
    }
}

void CountLines(const CPoints& points, const FractionalScale& scale, const CellGrid& grid) {
    const int n = points.GetSize();
    if (n < 2)
        return;
    const DWORD* packed = points.GetPacked();
    LONG px = 0, py = 0, qx = 0, qy = 0;
    CPoints::Unpack(packed[0], &px, &py);
    for (int i = 1; i < n; ++i, px = qx, py = qy) {
        CPoints::Unpack(packed[i], &qx, &qy);
        const long long steps = std::max(std::llabs((long long)qx - px), std::llabs((long long)qy - py));
        CountFractionalLine(px - scale.x0, py - scale.y0, qx - scale.x0, qy - scale.y0, steps, scale, grid);
    }
}

} // namespace previews
