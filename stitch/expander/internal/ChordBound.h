// How far a chord from a fixed start can grow over a path while every vertex it skips lies within
// the tolerance of it (CFPointOnSeg::Holds), known without measuring every vertex for every chord:
// a nearly straight run grows its chord a vertex at a time, and that measuring is quadratic in the
// run's length.
//
// The first few skipped vertices are measured for each chord, by squares: each vertex's offset
// from the start is made once, the box part of the test is the box of the vertices against the
// chord's grown box, and only a cross product too near the tolerance for the squares is divided.
// Beyond them, in the frame of the chord then reached (x along it, y across, from the start), a
// chord of slope s = Y / X lies within t of a vertex (x, y) whenever |y - s x| <= t, since the
// distance is |y - s x| / sqrt(1 + s^2): each vertex allows an interval of slopes, and the slopes
// that all of them allow are one interval, narrowed by each vertex once. The interval is made for
// a tolerance a little below the real one, far beyond what its own arithmetic and the measurement
// round, so a chord inside it holds when measured too; a chord outside it is measured. Every
// answer is the one measuring every vertex gives.
#pragma once

#include "geometry/FPoint.h"

#include "platform/core/base/Hypot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ChordBound {

// CFPointOnSeg's distance test for one chord, for a vertex inside the chord's grown box by its cross
// product with the chord, answered without the division and the length where the answer is clear:
// the squared cross product (the same one, formed the same way) against the tolerance squared
// times the plain sum of the squared differences that the length is taken of, which lie within a
// few units in the 53rd bit of the exact squares. Only a cross product within a margin far wider
// than that, or a chord too short or too long (or a tolerance too small or large) for the squares
// to be trusted, is divided as Holds divides it, so every answer is the one Holds gives. Squares
// too small to keep their precision lie far below any trusted reach.
class CrossTest {
public:
    CrossTest(const CFPoint& a, const CFPoint& b, float tol)
        : m_dx(double(b.x) - double(a.x)), m_dy(double(b.y) - double(a.y)), m_tol(tol) {
        const double square = m_dx * m_dx + m_dy * m_dy;
        if (square >= 0x1p-600 && square <= 0x1p600 && m_tol >= 0x1p-100 && m_tol <= 0x1p100) {
            const double reach = m_tol * m_tol * square;
            m_below = reach * (1.0 - kSquareMargin);
            m_above = reach * (1.0 + kSquareMargin);
        }
    }
    // The cross product of the chord with a vertex's offset (ex, ey) from the start, as
    // CFPointOnSeg forms it.
    double Cross(double ex, double ey) const { return std::fabs(m_dy * ex - m_dx * ey); }
    bool Holds(double cross) const {
        const double square = cross * cross;
        if (square < m_below)
            return true;
        if (square > m_above)
            return false;
        return cross / Hypot(m_dx, m_dy) <= m_tol;
    }

    // Far wider than the roundings of the squares, their sums and products and of the exact
    // length and quotient (each below 2^-50).
    static constexpr double kSquareMargin = 0x1p-30;

private:
    double m_dx, m_dy, m_tol;
    // Squared cross products below m_below hold, above m_above do not; between them (and when the
    // squares are not trusted: -1 and infinity) they are divided.
    double m_below = -1.0, m_above = std::numeric_limits<double>::infinity();
};

// CFPointOnSeg::Holds for one chord: the grown box, then the cross product.
class OnChord {
public:
    OnChord(const CFPoint& a, const CFPoint& b, float tol)
        : m_left(std::min(a.x, b.x) - tol), m_right(std::max(a.x, b.x) + tol), m_top(std::min(a.y, b.y) - tol),
          m_bottom(std::max(a.y, b.y) + tol), m_ax(a.x), m_ay(a.y), m_point(b.x - a.x == 0 && b.y - a.y == 0),
          m_outsideHolds(std::numeric_limits<double>::infinity() <= double(tol)), m_cross(a, b, tol) {}
    bool Holds(const CFPoint& p) const {
        if (p.x < m_left || p.x > m_right || p.y < m_top || p.y > m_bottom || m_point)
            return m_outsideHolds;
        return m_cross.Holds(m_cross.Cross(double(p.x) - m_ax, double(p.y) - m_ay));
    }

private:
    float m_left, m_right, m_top, m_bottom;
    double m_ax, m_ay;
    bool m_point;
    bool m_outsideHolds; // what Holds answers outside the grown box (only an infinite tolerance holds)
    CrossTest m_cross;
};

// Whether every vertex of p[first .. last) lies within tol of the chord from a to b, measured.
[[gnu::noinline]] inline bool Measured(CFPoint a, CFPoint b, float tol, const CFPoint* p, int first, int last) {
    const OnChord onChord(a, b, tol);
    for (int k = first; k < last; ++k)
        if (!onChord.Holds(p[k]))
            return false;
    return true;
}

// A box as four lanes (-left, right, -top, bottom), so that widening it by a point, growing it by
// the tolerance and asking whether it lies within another box take one step each. A lane rounds as
// the side does: -(m - tol) is -m + tol, the rounding being symmetric.
class BoxLanes {
public:
    // The box of one point.
    static BoxLanes Of(const CFPoint& p) {
#if defined(__SSE2__)
        static_assert(sizeof(CFPoint) == 8);
        const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p)));
        return BoxLanes(_mm_xor_ps(_mm_unpacklo_ps(xy, xy), _mm_set_ps(0.0f, -0.0f, 0.0f, -0.0f)));
#else
        return BoxLanes(-p.x, p.x, -p.y, p.y);
#endif
    }
    BoxLanes Widened(const BoxLanes& other) const {
#if defined(__SSE2__)
        return BoxLanes(_mm_max_ps(m_lanes, other.m_lanes));
#else
        return BoxLanes(std::max(m_lanes[0], other.m_lanes[0]), std::max(m_lanes[1], other.m_lanes[1]),
                        std::max(m_lanes[2], other.m_lanes[2]), std::max(m_lanes[3], other.m_lanes[3]));
#endif
    }
    BoxLanes Grown(float by) const {
#if defined(__SSE2__)
        return BoxLanes(_mm_add_ps(m_lanes, _mm_set1_ps(by)));
#else
        return BoxLanes(m_lanes[0] + by, m_lanes[1] + by, m_lanes[2] + by, m_lanes[3] + by);
#endif
    }
    // Every side within the other's (false for a side that is not a number).
    bool Within(const BoxLanes& outer) const {
#if defined(__SSE2__)
        return _mm_movemask_ps(_mm_cmple_ps(m_lanes, outer.m_lanes)) == 0xF;
#else
        return m_lanes[0] <= outer.m_lanes[0] && m_lanes[1] <= outer.m_lanes[1] && m_lanes[2] <= outer.m_lanes[2] &&
               m_lanes[3] <= outer.m_lanes[3];
#endif
    }
    // Every side within reach of the origin.
    bool Within(float reach) const {
#if defined(__SSE2__)
        return _mm_movemask_ps(_mm_cmple_ps(m_lanes, _mm_set1_ps(reach))) == 0xF;
#else
        return m_lanes[0] <= reach && m_lanes[1] <= reach && m_lanes[2] <= reach && m_lanes[3] <= reach;
#endif
    }

private:
#if defined(__SSE2__)
    explicit BoxLanes(__m128 lanes) : m_lanes(lanes) {}
    __m128 m_lanes;
#else
    BoxLanes(float a, float b, float c, float d) : m_lanes{a, b, c, d} {}
    float m_lanes[4];
#endif
};

// Vertices measured one by one for every chord before the slopes take over.
inline constexpr int kMeasured = 8;
// Coordinates and tolerances where the rounding of the frame, the slopes and the measurement (a
// few units in the 50th bit of the largest distance, below 1e-9) stays far inside the slopes'
// margin (at least 2^-16).
inline constexpr float kLargest = 1e5f;
inline constexpr float kLeastTol = 0x1p-4f, kMostTol = 0x1p20f;
inline constexpr double kMargin = 0x1p-12;

inline bool Usable(const CFPoint& p) {
    return std::fabs(p.x) <= kLargest && std::fabs(p.y) <= kLargest;
}

} // namespace ChordBound

// The run from p[i] (i + 2 <= to): the chords from p[i] to p[i + 2], p[i + 3], ... up to p[to] in
// turn, each ended at j - 1 when stop(j) (asked once for each j, first) or when a vertex strictly
// between p[i] and p[j] lies beyond tol of the chord (CFPointOnSeg::Holds). The j - 1 it ended at,
// or -1 when every chord up to p[to] went on.
template <class Stop>
int ChordRunEnd(const CFPoint* p, int i, int to, float tol, Stop stop) {
    using namespace ChordBound;
    const CFPoint a = p[i];
    int j = i + 2;
    if (j > to)
        return -1;
    bool usable = tol >= kLeastTol && tol <= kMostTol && Usable(a);
    // Whether the chord at j, its stop asked, is still to be answered.
    bool asked = false;
    if (usable) {
        const double ax = a.x, ay = a.y;
        // The box part of the test as the measurement makes it: the box of the skipped vertices
        // outside the chord's grown box is a vertex outside it.
        const BoxLanes start = BoxLanes::Of(a);
        BoxLanes newest = BoxLanes::Of(p[i + 1]), box = newest;
        // The vertices measured one by one: their offsets from the start, made once. Each vertex
        // was the chord end before (the first, the start's neighbour), whose coordinates were
        // found usable then.
        double ex[kMeasured], ey[kMeasured];
        int n = 0;
        usable = newest.Within(kLargest);
        const double tol2 = double(tol) * double(tol);
        for (; usable && j <= to && n < kMeasured; ++j) {
            if (stop(j))
                return j - 1;
            const CFPoint &v = p[j - 1], &b = p[j];
            box = box.Widened(newest);
            newest = BoxLanes::Of(b);
            usable = newest.Within(kLargest);
            asked = !usable;
            if (!usable)
                break;
            ex[n] = double(v.x) - ax;
            ey[n] = double(v.y) - ay;
            ++n;
            // A chord of no length holds no vertex.
            if (!box.Within(start.Widened(newest).Grown(tol)) || (b.x - a.x == 0 && b.y - a.y == 0))
                return j - 1;
            // CrossTest's squares, which the usable coordinates and tolerance always trust: a
            // chord between distinct floats is far longer than the least square trusted.
            const double dx = double(b.x) - ax, dy = double(b.y) - ay;
            const double reach = tol2 * (dx * dx + dy * dy);
            const double below = reach * (1.0 - CrossTest::kSquareMargin), above = reach * (1.0 + CrossTest::kSquareMargin);
            for (int k = 0; k < n; ++k) {
                const double cross = dy * ex[k] - dx * ey[k], square = cross * cross;
                if (square >= below && (square > above || !(std::fabs(cross) / Hypot(dx, dy) <= double(tol))))
                    return j - 1;
            }
        }
        if (!usable) {
            // Measured from the chord at j on.
        } else if (j > to) {
            return -1;
        } else {
            // The slopes, in the frame of the last chord measured.
            const CFPoint& last = p[j - 1];
            const double lx = double(last.x) - ax, ly = double(last.y) - ay;
            const double length = std::sqrt(lx * lx + ly * ly);
            const double ux = lx / length, uy = ly / length;
            const double t = double(tol) * (1.0 - kMargin);
            double low = -std::numeric_limits<double>::infinity(), high = std::numeric_limits<double>::infinity();
            // A line holds a vertex and its mirror through the start alike. Beside the start, no
            // slope holds a vertex beyond the slopes' tolerance.
            const auto narrow = [&](double x, double y) {
                if (x < 0) {
                    x = -x;
                    y = -y;
                }
                if (x > 0) {
                    const double inverse = 1.0 / x;
                    low = std::max(low, (y - t) * inverse);
                    high = std::min(high, (y + t) * inverse);
                    return true;
                }
                return std::fabs(y) <= t;
            };
            usable = length > 0;
            for (int k = 0; k < n && usable; ++k)
                usable = narrow(ux * ex[k] + uy * ey[k], ux * ey[k] - uy * ex[k]);
            // The newest vertex's frame: the last chord end's.
            double vx = length, vy = 0;
            for (; usable && j <= to; ++j) {
                if (stop(j))
                    return j - 1;
                const CFPoint& b = p[j];
                box = box.Widened(newest);
                newest = BoxLanes::Of(b);
                usable = narrow(vx, vy) && newest.Within(kLargest);
                asked = !usable;
                if (!usable)
                    break;
                if (!box.Within(start.Widened(newest).Grown(tol)))
                    return j - 1;
                const double dx = double(b.x) - ax, dy = double(b.y) - ay;
                vx = ux * dx + uy * dy;
                vy = ux * dy - uy * dx;
                const double x = std::fabs(vx), y = vx < 0 ? -vy : vy;
                if (!(x > 0 && y >= low * x && y <= high * x) && !Measured(a, b, tol, p, i + 1, j))
                    return j - 1;
            }
            if (usable)
                return -1;
        }
    }
    // From here on every chord is measured: the coordinates or the slopes no longer decide.
    if (asked) {
        if (!Measured(a, p[j], tol, p, i + 1, j))
            return j - 1;
        ++j;
    }
    for (; j <= to; ++j)
        if (stop(j) || !Measured(a, p[j], tol, p, i + 1, j))
            return j - 1;
    return -1;
}
