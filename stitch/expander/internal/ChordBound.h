// Whether every vertex that a chord from a fixed start skips lies within the tolerance of it,
// known without measuring each vertex again. A nearly straight run grows its chord a vertex at a
// time, and measuring every skipped vertex for every chord is quadratic in the run's length.
// Turning the chord moves each skipped vertex's distance from it by at most the change of the
// chord's unit normal times the vertex's distance from the start, so a bound carried from chord to
// chord holds; only when the bound no longer decides are the vertices measured. The answers are
// those of measuring every vertex (CFPointOnSeg::Holds): the bound is kept well inside the
// tolerance, far beyond the rounding of the measurement, and is used only where that rounding is
// known to be small.
#pragma once

#include "geometry/FPoint.h"

#include "platform/core/base/Hypot.h"

#include <algorithm>
#include <cmath>
#include <limits>

class CChordBound {
public:
    CChordBound(const CFPoint& start, float tol)
        : m_a(start), m_tol(tol), m_startUsable(std::fabs(start.x) <= kLargest && std::fabs(start.y) <= kLargest) {}

    // Whether every vertex of p[first .. last) lies within the tolerance of the chord from the
    // start to b; p[first .. last - 1) are the vertices asked of the chord before, p[last - 1]
    // the one it ended at.
    bool AllHold(const CFPoint* p, int first, int last, const CFPoint& b) {
        // Short runs are measured: the bound pays only where the measuring grows long.
        if (!m_known && (!m_tracking || last - first < kMeasuredUpTo)) {
            const OnChord onChord(m_a, b, m_tol);
            for (int k = first; k < last; ++k)
                if (!onChord.Holds(p[k]))
                    return false;
            return true;
        }
        return Bounded(p, first, last, b);
    }

private:
    // CFPointOnSeg::Holds for one chord, answered without its division and its length where the
    // answer is clear: the squared cross product (the same one, formed the same way) against the
    // tolerance squared times the plain sum of the squared differences that the length is taken
    // of, which lie within a few units in the 53rd bit of the exact squares. Only a cross product
    // within a margin far wider than that, or a chord too short or too long (or a tolerance too
    // small or large) for the squares to be trusted, is divided as Holds divides it, so every
    // answer is the one Holds gives. Squares too small to keep their precision lie far below any
    // trusted reach.
    class OnChord {
    public:
        OnChord(const CFPoint& a, const CFPoint& b, float tol)
            : m_left(std::min(a.x, b.x) - tol), m_right(std::max(a.x, b.x) + tol),
              m_top(std::min(a.y, b.y) - tol), m_bottom(std::max(a.y, b.y) + tol), m_ax(a.x), m_ay(a.y),
              m_dx(double(b.x) - double(a.x)), m_dy(double(b.y) - double(a.y)), m_tol(tol),
              m_point(b.x - a.x == 0 && b.y - a.y == 0),
              m_outsideHolds(std::numeric_limits<double>::infinity() <= m_tol) {
            const double square = m_dx * m_dx + m_dy * m_dy;
            if (square >= kShortestSquare && square <= kLongestSquare && m_tol >= kLeastTol && m_tol <= kMostTol) {
                const double reach = m_tol * m_tol * square;
                m_below = reach * (1.0 - kSquareMargin);
                m_above = reach * (1.0 + kSquareMargin);
            }
        }
        bool Holds(const CFPoint& p) const {
            double cross = 0;
            return Holds(p, cross);
        }
        // The same, with the cross product of a point inside the grown box: its distance as
        // CFPointOnSeg::Off measures it is cross / Length().
        bool Holds(const CFPoint& p, double& cross) const {
            if (p.x < m_left || p.x > m_right || p.y < m_top || p.y > m_bottom || m_point)
                return m_outsideHolds;
            cross = std::fabs(m_dy * (double(p.x) - m_ax) - m_dx * (double(p.y) - m_ay));
            const double square = cross * cross;
            if (square < m_below)
                return true;
            if (square > m_above)
                return false;
            return cross / Length() <= m_tol;
        }
        double Length() const { return Hypot(m_dx, m_dy); }

    private:
        // Far wider than the roundings of the squares, their sums and products and of the exact
        // length and quotient (each below 2^-50).
        static constexpr double kSquareMargin = 0x1p-30;
        // Squared lengths and tolerances in these ranges neither overflow nor underflow in the reach.
        static constexpr double kShortestSquare = 0x1p-600, kLongestSquare = 0x1p600;
        static constexpr double kLeastTol = 0x1p-100, kMostTol = 0x1p100;

        float m_left, m_right, m_top, m_bottom;
        double m_ax, m_ay, m_dx, m_dy, m_tol;
        bool m_point;
        bool m_outsideHolds; // what Holds answers outside the grown box (only an infinite tolerance holds)
        // Squared cross products below m_below hold, above m_above do not; between them (and when
        // the squares are not trusted: -1 and infinity) they are divided.
        double m_below = -1.0, m_above = std::numeric_limits<double>::infinity();
    };

    [[gnu::noinline]] bool Bounded(const CFPoint* p, int first, int last, const CFPoint& b) {
        const CFPoint& added = p[last - 1];
        const double dx = double(b.x) - double(m_a.x), dy = double(b.y) - double(m_a.y);
        const double length = std::sqrt(dx * dx + dy * dy);
        const double nx = -dy / length, ny = dx / length;
        if (m_known && Usable(b, length) && Usable(added, length)) {
            // The box part of the test, exactly as the measurement makes it.
            const float left = std::min(m_a.x, b.x) - m_tol, right = std::max(m_a.x, b.x) + m_tol;
            const float top = std::min(m_a.y, b.y) - m_tol, bottom = std::max(m_a.y, b.y) + m_tol;
            const double tx = nx - m_nx, ty = ny - m_ny;
            const double turn = std::sqrt(tx * tx + ty * ty);
            m_bound = std::max(m_bound + turn * Reach(), Distance(added, nx, ny)) + kSlack;
            Take(added);
            m_nx = nx;
            m_ny = ny;
            if (m_bound <= m_tol - kMargin && m_minX >= left && m_maxX <= right && m_minY >= top &&
                m_maxY <= bottom)
                return true;
        }
        m_known = false;
        if (!m_tracking || !Usable(b, length)) {
            const OnChord test(m_a, b, m_tol);
            for (int k = first; k < last; ++k)
                if (!test.Holds(p[k]))
                    return false;
            return true;
        }
        // Measured, each vertex; the bound starts again from the distances found. The largest
        // distance is the largest cross product over the length, as the greatest of the
        // distances measured one by one would be (a division rounds in step with its dividend).
        const OnChord onChord(m_a, b, m_tol);
        double widest = 0;
        bool usable = true;
        m_minX = m_maxX = p[first].x;
        m_minY = m_maxY = p[first].y;
        for (int k = first; k < last; ++k) {
            double cross = 0;
            if (!onChord.Holds(p[k], cross))
                return false;
            usable = usable && Usable(p[k], length);
            widest = std::max(widest, cross);
            Take(p[k]);
        }
        const double bound = widest / onChord.Length();
        // A run that has already bent to half the tolerance is measured from here on: the bound
        // would rarely decide again.
        m_tracking = bound <= m_tol / 2;
        m_known = usable && m_tracking;
        // The measurement's own rounding, as the fast step's, stays within the margin.
        m_bound = bound + kSlack;
        m_nx = nx;
        m_ny = ny;
        return true;
    }

    // Coordinates and chords where the measurement's rounding stays below 1e-4 of a unit.
    static constexpr double kLargest = 1e5;
    static constexpr double kShortest = 1.0;
    // Far beyond what the bound's own arithmetic rounds (square roots of sums of squares of
    // coordinates far from overflowing), added at every step and kept from the tolerance.
    static constexpr double kSlack = 1e-9;
    static constexpr double kMargin = 1e-3;
    static constexpr int kMeasuredUpTo = 8;

    bool Usable(const CFPoint& p, double length) const {
        return m_startUsable && std::fabs(p.x) <= kLargest && std::fabs(p.y) <= kLargest && length >= kShortest;
    }
    double Distance(const CFPoint& p, double nx, double ny) const {
        return std::fabs(nx * (double(p.x) - double(m_a.x)) + ny * (double(p.y) - double(m_a.y)));
    }
    // No skipped vertex lies farther from the start than the far corner of their box.
    double Reach() const {
        const double rx = std::max(std::fabs(double(m_minX) - double(m_a.x)), std::fabs(double(m_maxX) - double(m_a.x)));
        const double ry = std::max(std::fabs(double(m_minY) - double(m_a.y)), std::fabs(double(m_maxY) - double(m_a.y)));
        return std::sqrt(rx * rx + ry * ry) + kSlack;
    }
    void Take(const CFPoint& p) {
        m_minX = std::min(m_minX, p.x);
        m_maxX = std::max(m_maxX, p.x);
        m_minY = std::min(m_minY, p.y);
        m_maxY = std::max(m_maxY, p.y);
    }

    CFPoint m_a;
    float m_tol;
    bool m_startUsable; // the start's coordinates are within the usable ones
    bool m_known = false;   // the bound holds for the vertices asked so far
    bool m_tracking = true; // the bound is worth making
    double m_bound = 0;    // no skipped vertex lies farther from the last chord
    double m_nx = 0, m_ny = 0; // the last chord's unit normal
    float m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0; // the skipped vertices' box
};
