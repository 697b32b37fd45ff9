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

// Vertices measured one by one for every chord before the slopes take over.
inline constexpr int kMeasured = 6;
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
        const float aLeft = a.x - tol, aRight = a.x + tol, aTop = a.y - tol, aBottom = a.y + tol;
        // The box part of the test as the measurement makes it: the box of the skipped vertices
        // outside the chord's grown box is a vertex outside it. The grown box's sides round as
        // min(a, b) - tol does, the rounding being monotonic.
        float minX = p[i + 1].x, maxX = minX, minY = p[i + 1].y, maxY = minY;
        const auto outside = [&](const CFPoint& b) {
            return minX < std::min(aLeft, b.x - tol) || maxX > std::max(aRight, b.x + tol) ||
                   minY < std::min(aTop, b.y - tol) || maxY > std::max(aBottom, b.y + tol);
        };
        const auto take = [&](const CFPoint& v) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        };
        // The vertices measured one by one: their offsets from the start, made once. Each vertex
        // was the chord end before (the first, the start's neighbour), whose coordinates were
        // found usable then.
        double ex[kMeasured], ey[kMeasured];
        int n = 0;
        usable = Usable(p[i + 1]);
        const double tol2 = double(tol) * double(tol);
        for (; usable && j <= to && n < kMeasured; ++j) {
            if (stop(j))
                return j - 1;
            const CFPoint &v = p[j - 1], &b = p[j];
            usable = Usable(b);
            asked = !usable;
            if (!usable)
                break;
            take(v);
            ex[n] = double(v.x) - ax;
            ey[n] = double(v.y) - ay;
            ++n;
            // A chord of no length holds no vertex.
            if (outside(b) || (b.x - a.x == 0 && b.y - a.y == 0))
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
                take(p[j - 1]);
                usable = narrow(vx, vy) && Usable(b);
                asked = !usable;
                if (!usable)
                    break;
                if (outside(b))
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
