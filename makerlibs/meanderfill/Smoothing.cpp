#include "makerlibs/meanderfill/internal/Smoothing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    }

private:
    Next& m_next;
    Pt m_before, m_last;
    size_t m_count = 0;
};

// The corner stage's points, kept for the passes after it.
struct Collect {
    std::vector<Pt>& out;
    [[gnu::always_inline]] void Push(Pt p) { out.push_back(p); }
};

// A cut over a whole path: each corner between two sides gives way to two points `cut` along its
// sides (at most half of each side); the ends stay. The path is cut in passes over all of it, not
// a corner at a time, so that the corners' square roots and divisions overlap instead of each
// waiting on the one before. A side's share of its length serves both its ends. The cut path
// goes into `out` after `base` points left at their default.
void Cut(const std::vector<Pt>& in, double cut, std::vector<Pt>& out, std::vector<double>& share, size_t base = 0) {
    const size_t n = in.size();
    if (n < 3) {
        out.assign(base, Pt{});
        out.insert(out.end(), in.begin(), in.end());
        return;
    }
    share.resize(n - 1);
    // A side's share depends on its lengths across and down alone, and a path along the grid has
    // sides of few lengths: the shares found are kept by those lengths (the last one found for
    // a slot), and a side whose lengths are kept takes its share without a length or a division.
    constexpr size_t kSlots = 256;
    std::array<double, kSlots> keptX, keptY, keptShare;
    keptX.fill(-1.0);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Pt d = in[i] - in[i + 1];
        const double x = std::fabs(d.x), y = std::fabs(d.y);
        std::uint64_t bx, by;
        std::memcpy(&bx, &x, sizeof bx);
        std::memcpy(&by, &y, sizeof by);
        const size_t slot = size_t(((bx ^ (by * 0x9e3779b97f4a7c15u)) * 0xff51afd7ed558ccdu) >> 56);
        if (keptX[slot] == x && keptY[slot] == y) {
            share[i] = keptShare[slot];
            continue;
        }
        const double length = fillgeometry::Length(d);
        share[i] = std::min(cut, length / 2) / length;
        keptX[slot] = x;
        keptY[slot] = y;
        keptShare[slot] = share[i];
    }
    out.resize(base + 2 * n - 2);
    Pt* const cutAt = out.data() + base;
    cutAt[0] = in[0];
    for (size_t i = 1; i + 1 < n; ++i) {
        const Pt p = in[i];
        cutAt[2 * i - 1] = p + (in[i - 1] - p) * share[i - 1];
        cutAt[2 * i] = p + (in[i + 1] - p) * share[i];
    }
    cutAt[2 * n - 3] = in[n - 1];
}

// The end, in place over the points of `path` after its first `base`: points closer than `merge`
// to the one kept before are dropped, but the last point is kept, in place of the one before it
// where those two are that close. The points kept are moved up over the dropped ones (each is
// read before any is written in its place).
void Merge(std::vector<Pt>& path, double merge, size_t base) {
    const size_t n = path.size();
    size_t kept = base;
    for (size_t i = base; i < n; ++i) {
        const Pt p = path[i];
        const bool last = i + 1 == n;
        if (kept > base && !last && Nearer(path[kept - 1], p, merge))
            continue;
        if (kept > base + 1 && last && Nearer(path[kept - 1], p, merge))
            --kept;
        path[kept++] = p;
    }
    path.resize(kept);
}

bool ProperCross(Pt a, Pt b, Pt c, Pt d) {
    const auto side = [](Pt p, Pt q, Pt r) { return fillgeometry::Cross(q - p, r - p); };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

} // namespace

std::vector<Pt> RoundCorners(const std::vector<int>& cells, const CellGrid& grid, double spacing, double merge,
                             bool roomAtFront) {
    // The corners, then the two cuts, then the merge, each over the whole path.
    std::vector<Pt> corners, once, twice;
    std::vector<double> share;
    corners.reserve(cells.size());
    // A path of grid steps (as every walk is) has its corners found from the cells: a step
    // between neighbours continues the run before it exactly when it goes the same way (the
    // centres of a row share their y, of a column their x, so the point stage would find the
    // same), and only the corners' centres are worked out. The steps are checked in the same
    // pass; a path that is not all grid steps is taken again by the point stage.
    const int cols = grid.Cols();
    bool steps = true;
    if (!cells.empty()) {
        corners.push_back(grid.Centre(cells[0]));
        int run = 0;
        for (size_t i = 1; i < cells.size(); ++i) {
            const int step = cells[i] - cells[i - 1];
            if (!((step == 1) | (step == -1) | (step == cols) | (step == -cols))) [[unlikely]] {
                steps = false;
                break;
            }
            if (i >= 2 && step != run)
                corners.push_back(grid.Centre(cells[i - 1]));
            run = step;
        }
        if (steps && cells.size() >= 2)
            corners.push_back(grid.Centre(cells.back()));
    }
    if (!steps) {
        corners.clear();
        Collect collect{corners};
        CornerStage<Collect> stage(collect);
        for (const int cell : cells)
            stage.Push(grid.Centre(cell));
        stage.Finish();
    }
    // The second cut leaves the room at the front, and the merge works in place after it.
    const size_t room = roomAtFront ? 1 : 0;
    Cut(corners, kFirstCut * spacing, once, share);
    Cut(once, kSecondCut * spacing, twice, share, room);
    Merge(twice, merge, room);
    return twice;
}

bool CrossesPath(std::span<const Pt> path, Pt a, Pt b) {
    if (path.size() < 2)
        return false;
    // Each point's side of the line through a and b, measured as ProperCross measures it: only a
    // segment whose ends lie on opposite sides can cross, and only such a one is tested whole.
    const Pt ab = b - a;
#if defined(__SSE2__)
    // The sides of two points at a time (the same products and differences, lane by lane), their
    // signs gathered as bits for 64 points; only the segments whose ends' signs differ are
    // looked at, in order.
    const __m128d ax = _mm_set1_pd(a.x), ay = _mm_set1_pd(a.y), abx = _mm_set1_pd(ab.x), aby = _mm_set1_pd(ab.y),
                  zero = _mm_setzero_pd();
    const size_t n = path.size();
    std::uint64_t lastPos = 0, lastNeg = 0; // the sign of the block before's last point
    for (size_t base = 0; base < n; base += 64) {
        const size_t m = std::min<size_t>(64, n - base);
        const Pt* points = path.data() + base;
        std::uint64_t pos = 0, neg = 0;
        size_t j = 0;
        for (; j + 2 <= m; j += 2) {
            const __m128d p0 = _mm_loadu_pd(&points[j].x), p1 = _mm_loadu_pd(&points[j + 1].x);
            const __m128d x = _mm_unpacklo_pd(p0, p1), y = _mm_unpackhi_pd(p0, p1);
            const __m128d side = _mm_sub_pd(_mm_mul_pd(abx, _mm_sub_pd(y, ay)), _mm_mul_pd(aby, _mm_sub_pd(x, ax)));
            pos |= std::uint64_t(_mm_movemask_pd(_mm_cmpgt_pd(side, zero))) << j;
            neg |= std::uint64_t(_mm_movemask_pd(_mm_cmplt_pd(side, zero))) << j;
        }
        for (; j < m; ++j) {
            const double side = fillgeometry::Cross(ab, points[j] - a);
            pos |= std::uint64_t(side > 0) << j;
            neg |= std::uint64_t(side < 0) << j;
        }
        // Bit k: the segment that ends at point base + k changes sides (none ends at the first).
        std::uint64_t changes = (((pos << 1) | lastPos) & neg) | (((neg << 1) | lastNeg) & pos);
        if (base == 0)
            changes &= ~std::uint64_t(1);
        for (; changes != 0; changes &= changes - 1) {
            const size_t i = base + size_t(__builtin_ctzll(changes)) - 1;
            if (ProperCross(a, b, path[i], path[i + 1]))
                return true;
        }
        lastPos = (pos >> (m - 1)) & 1;
        lastNeg = (neg >> (m - 1)) & 1;
    }
#else
    double before = fillgeometry::Cross(ab, path[0] - a);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const double after = fillgeometry::Cross(ab, path[i + 1] - a);
        if (((before > 0) & (after < 0)) | ((before < 0) & (after > 0))) [[unlikely]]
            if (ProperCross(a, b, path[i], path[i + 1]))
                return true;
        before = after;
    }
#endif
    return false;
}

} // namespace meanderfill
