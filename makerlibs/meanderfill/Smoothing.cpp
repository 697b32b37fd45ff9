#include "makerlibs/meanderfill/internal/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace meanderfill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

// The two cuts, as shares of the spacing.
constexpr double kFirstCut = 0.25;
constexpr double kSecondCut = 0.08;

// Whether two points lie nearer than `limit`, as Distance measures it: a length is never below
// either of its sides (the rounded length of a longer vector is at least the longer side, itself a
// double), so points a side of `limit` or more apart need no length.
bool Nearer(Pt a, Pt b, double limit) {
    const Pt d = a - b;
    if (std::fabs(d.x) >= limit || std::fabs(d.y) >= limit)
        return false;
    return fillgeometry::Length(d) < limit;
}

// The stages of the rounding, each handing its points on to the next as soon as they are final,
// so that a path is rounded without a copy of it between stages. Their steps are inlined into one
// loop: a step made out of line passes its point in two registers and reads it back whole, which
// stalls on every point.

// Corners: repeated points are dropped and straight runs keep only their ends.
template <class Next> class CornerStage {
public:
    explicit CornerStage(Next& next) : m_next(next) {}
    [[gnu::always_inline]] void Push(Pt p) {
        if (m_count > 0 && Nearer(m_last, p, 1e-9))
            return;
        if (m_count >= 2 && std::fabs(fillgeometry::Cross(m_last - m_before, p - m_last)) < 1e-9 &&
            fillgeometry::Dot(m_last - m_before, p - m_last) > 0) {
            m_last = p;
            return;
        }
        // The last point is final once another follows it.
        if (m_count > 0)
            m_next.Push(m_last);
        m_before = m_last;
        m_last = p;
        ++m_count;
    }
    void Finish() {
        if (m_count > 0)
            m_next.Push(m_last);
        m_next.Finish();
    }

private:
    Next& m_next;
    Pt m_before, m_last;
    size_t m_count = 0;
};

// A cut: each corner between two sides gives way to two points `cut` along its sides (at most
// half of each side); the ends stay.
template <class Next> class CutStage {
public:
    CutStage(Next& next, double cut) : m_next(next), m_cut(cut) {}
    [[gnu::always_inline]] void Push(Pt b) {
        if (m_count == 0) {
            m_next.Push(b);
        } else if (m_count == 1) {
            m_lb = Distance(m_p, b);
        } else {
            // Each side's length serves both of its ends: the length from a corner on is the next
            // corner's length back (the same difference, measured alike).
            const Pt a = m_a, p = m_p;
            const double la = m_lb;
            m_lb = Distance(p, b);
            m_next.Push(p + (a - p) * (std::min(m_cut, la / 2) / la));
            m_next.Push(p + (b - p) * (std::min(m_cut, m_lb / 2) / m_lb));
        }
        m_a = m_p;
        m_p = b;
        ++m_count;
    }
    void Finish() {
        if (m_count >= 2)
            m_next.Push(m_p);
        m_next.Finish();
    }

private:
    Next& m_next;
    const double m_cut;
    Pt m_a, m_p;
    double m_lb = 0.0;
    size_t m_count = 0;
};

// The end: points closer than `merge` to the one kept before are dropped, but the last point is
// kept, in place of the one before it where those two are that close.
class MergeStage {
public:
    MergeStage(std::vector<Pt>& out, double merge) : m_out(out), m_merge(merge) {}
    [[gnu::always_inline]] void Push(Pt p) {
        // A point is known not to be the last once another follows it.
        if (m_pending)
            Take(m_held, false);
        m_held = p;
        m_pending = true;
    }
    void Finish() {
        if (m_pending)
            Take(m_held, true);
        m_pending = false;
    }

private:
    [[gnu::always_inline]] void Take(Pt p, bool last) {
        if (!m_out.empty() && !last && Nearer(m_out.back(), p, m_merge))
            return;
        if (!m_out.empty() && last && m_out.size() > 1 && Nearer(m_out.back(), p, m_merge))
            m_out.pop_back();
        m_out.push_back(p);
    }

    std::vector<Pt>& m_out;
    const double m_merge;
    Pt m_held;
    bool m_pending = false;
};

bool ProperCross(Pt a, Pt b, Pt c, Pt d) {
    const auto side = [](Pt p, Pt q, Pt r) { return fillgeometry::Cross(q - p, r - p); };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

} // namespace

std::vector<Pt> RoundCorners(const std::vector<int>& cells, const CellGrid& grid, double spacing, double merge) {
    std::vector<Pt> out;
    out.reserve(cells.size() + cells.size() / 2);
    MergeStage end(out, merge);
    CutStage<MergeStage> second(end, kSecondCut * spacing);
    CutStage<CutStage<MergeStage>> first(second, kFirstCut * spacing);
    // A path of grid steps (as every walk is) has its corners found from the cells: a step
    // between neighbours continues the run before it exactly when it goes the same way (the
    // centres of a row share their y, of a column their x, so the point stage would find the
    // same), and only the corners' centres are worked out.
    const int cols = grid.Cols();
    const auto gridStep = [cols](int d) { return d == 1 || d == -1 || d == cols || d == -cols; };
    bool steps = true;
    for (size_t i = 1; steps && i < cells.size(); ++i)
        steps = gridStep(cells[i] - cells[i - 1]);
    if (!steps) {
        CornerStage<CutStage<CutStage<MergeStage>>> corners(first);
        for (const int cell : cells)
            corners.Push(grid.Centre(cell));
        corners.Finish();
        return out;
    }
    if (!cells.empty()) {
        first.Push(grid.Centre(cells[0]));
        int run = 0;
        for (size_t i = 1; i < cells.size(); ++i) {
            const int step = cells[i] - cells[i - 1];
            if (i >= 2 && step != run)
                first.Push(grid.Centre(cells[i - 1]));
            run = step;
        }
        if (cells.size() >= 2)
            first.Push(grid.Centre(cells.back()));
    }
    first.Finish();
    return out;
}

bool CrossesPath(const std::vector<Pt>& path, Pt a, Pt b) {
    if (path.size() < 2)
        return false;
    // Each point's side of the line through a and b, measured as ProperCross measures it: only a
    // segment whose ends lie on opposite sides can cross, and only such a one is tested whole.
    const Pt ab = b - a;
    double before = fillgeometry::Cross(ab, path[0] - a);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const double after = fillgeometry::Cross(ab, path[i + 1] - a);
        if (((before > 0 && after < 0) || (before < 0 && after > 0)) && ProperCross(a, b, path[i], path[i + 1]))
            return true;
        before = after;
    }
    return false;
}

} // namespace meanderfill
