// Cross stitch: crosses on a square grid anchored at a corner point, clipped to the region, row by
// row from the first point toward the second, each row the other way round from the one before.
#include "makerlibs/ornafill/Ornafill.h"
#include "makerlibs/ornafill/internal/StitchSink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ornafill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

constexpr int kMinCrossSize = 2;
constexpr int kMaxCrossRepeat = 100;
// Sample lines across each row of cells for the share of a cell inside the region.
constexpr int kCoverSamples = 4;
// More cells than this on the region's bounding box is no cross stitch anyone sews.
constexpr double kMaxCells = 4e6;

struct Arm {
    Pt a, b;
};

// The least length of a clipped piece of an arm.
constexpr double kLeastPiece = 1e-6;
// A row of cells with more edge entries than this per edge and row is left to the plain clip.
constexpr size_t kClearEntriesPerItem = 4;

// The cells of each row that no outline edge comes near. The crossings of a diagonal with the
// outline lie on edges that reach its cell, so a clear cell's arms meet the outline nowhere: each
// arm is one piece, inside when the cell is (as a cell with any cover is, an edge-free cell being
// all on one side), and the clip need not walk the edges. An edge blocks the cells that its part
// within a row's band reaches, widened by a margin far beyond the rounding of the crossing tests.
class CrossClearCells {
public:
    CrossClearCells(const std::vector<fillgeometry::Ring>& rings, const fillgeometry::Box& box, Pt origin,
                    double size, long i0, long i1, long j0, long j1)
        : m_origin(origin), m_size(size), m_i0(i0), m_i1(i1), m_j0(j0) {
        const double scale = std::max({std::fabs(box.left), std::fabs(box.right), std::fabs(box.top),
                                       std::fabs(box.bottom), std::fabs(origin.x), std::fabs(origin.y)}) +
                             size;
        m_margin = 1e-6 * (1.0 + scale);
        const long rows = j1 - j0;
        const auto rowOf = [&](double y) {
            return std::clamp(long(std::floor((y - origin.y) / size)), j0, j1 - 1) - j0;
        };
        for (const fillgeometry::Ring& ring : rings)
            for (size_t i = 0, n = ring.size(); i < n; ++i)
                m_edges.push_back({ring[i], ring[(i + 1) % n]});
        m_start.assign(size_t(rows) + 1, 0);
        size_t entries = 0;
        for (const Edge& e : m_edges) {
            const long lo = rowOf(std::min(e.a.y, e.b.y) - m_margin), hi = rowOf(std::max(e.a.y, e.b.y) + m_margin);
            entries += size_t(hi - lo + 1);
            if (entries > kClearEntriesPerItem * (m_edges.size() + size_t(rows))) {
                m_edges.clear(); // every cell left to the plain clip
                return;
            }
            ++m_start[size_t(lo) + 1];
            if (size_t(hi) + 2 < m_start.size())
                --m_start[size_t(hi) + 2];
        }
        // Edge counts begin at their first row and end after their last: summed twice, the
        // starts of each row's entries.
        for (size_t r = 1; r < m_start.size(); ++r)
            m_start[r] += m_start[r - 1];
        for (size_t r = 1; r < m_start.size(); ++r)
            m_start[r] += m_start[r - 1];
        m_rowEdges.resize(m_start.back());
        std::vector<size_t> filled(m_start.begin(), m_start.end() - 1);
        for (size_t k = 0; k < m_edges.size(); ++k) {
            const Edge& e = m_edges[k];
            const long lo = rowOf(std::min(e.a.y, e.b.y) - m_margin), hi = rowOf(std::max(e.a.y, e.b.y) + m_margin);
            for (long r = lo; r <= hi; ++r)
                m_rowEdges[filled[size_t(r)]++] = std::uint32_t(k);
        }
    }

    // clear[c] for column i0 + c of row j: 1 when no edge comes near the cell.
    void Row(long j, std::vector<char>& clear) const {
        const size_t columns = size_t(m_i1 - m_i0);
        if (m_edges.empty()) {
            clear.assign(columns, 0);
            return;
        }
        clear.assign(columns, 1);
        const double top = m_origin.y + double(j) * m_size - m_margin;
        const double bottom = m_origin.y + double(j) * m_size + m_size + m_margin;
        const size_t r = size_t(j - m_j0);
        for (size_t k = m_start[r]; k < m_start[r + 1]; ++k) {
            const Edge& e = m_edges[m_rowEdges[k]];
            // The edge's part within the band: its ends' parameters where it crosses the band's
            // sides, held within the edge.
            double t0 = 0.0, t1 = 1.0;
            const double dy = e.b.y - e.a.y;
            if (dy != 0.0) {
                const double ta = (top - e.a.y) / dy, tb = (bottom - e.a.y) / dy;
                t0 = std::clamp(std::min(ta, tb), 0.0, 1.0);
                t1 = std::clamp(std::max(ta, tb), 0.0, 1.0);
            }
            const double xa = e.a.x + (e.b.x - e.a.x) * t0, xb = e.a.x + (e.b.x - e.a.x) * t1;
            const double lo = std::min(xa, xb) - m_margin, hi = std::max(xa, xb) + m_margin;
            const long c0 = std::max(m_i0, long(std::floor((lo - m_origin.x) / m_size)));
            const long c1 = std::min(m_i1 - 1, long(std::floor((hi - m_origin.x) / m_size)));
            for (long c = c0; c <= c1; ++c)
                clear[size_t(c - m_i0)] = 0;
        }
    }

private:
    struct Edge {
        Pt a, b;
    };
    Pt m_origin;
    double m_size;
    long m_i0, m_i1, m_j0;
    double m_margin = 0.0;
    std::vector<Edge> m_edges;
    std::vector<size_t> m_start;           // row r's edges are m_rowEdges[m_start[r] .. m_start[r + 1])
    std::vector<std::uint32_t> m_rowEdges;
};

// The longest piece of the diagonal a-b inside the region, when it is long enough; the diagonal
// of a clear cell inside is one piece. `pieces` is only storage, used again for every arm.
std::optional<Arm> ClipArm(const fillgeometry::RegionIndex& index, Pt a, Pt b, double minLength, bool clear,
                           std::vector<std::pair<double, double>>& pieces) {
    std::optional<Arm> arm;
    double longest = 0.0;
    if (clear) {
        // As the clip makes it from no crossings and an inside middle; a diagonal of a cell of
        // at least the least size is far longer than the least piece.
        static_assert(kMinCrossSize > kLeastPiece);
        pieces.assign(1, {0.0, 1.0});
    } else {
        index.Clip(a, b, kLeastPiece, pieces);
    }
    for (const auto& [t0, t1] : pieces) {
        const Arm piece{fillgeometry::Lerp(a, b, t0), fillgeometry::Lerp(a, b, t1)};
        const double len = Distance(piece.a, piece.b);
        if (len > longest) {
            longest = len;
            arm = piece;
        }
    }
    if (arm && longest < minLength)
        arm.reset();
    return arm;
}

// An arm sewn `repeat` times over, back and forth, from `from`.
void SewArm(Pt from, Pt to, int repeat, StitchSink& sink) {
    sink.RunTo(from);
    for (int pass = 0; pass < repeat; ++pass)
        sink.RunTo(pass % 2 == 0 ? to : from);
}

// The crosses into either form of result.
template <class Result>
int Crosses(const tagOFRegion* region, const tagOFCrossParam* param, Result* result, const std::atomic<bool>* cancel) {
    ClearResult(result);
    std::vector<fillgeometry::Ring> rings;
    if (!result || !param || param->nCrossSize < kMinCrossSize || param->nCrossRepeat < 1 ||
        param->nCrossRepeat > kMaxCrossRepeat || !std::isfinite(param->fMinArm) || !std::isfinite(param->fMinCover) ||
        !Finite(param->pt1) || !Finite(param->pt2) || !Finite(param->pt3) || !ReadRegion(region, rings))
        return 0;
    const fillgeometry::RegionIndex index(std::move(rings));
    const fillgeometry::Box& box = index.Bounds();
    const double size = param->nCrossSize;
    const Pt origin = ToPt(param->pt3);
    const long i0 = long(std::floor((box.left - origin.x) / size));
    const long i1 = long(std::ceil((box.right - origin.x) / size));
    const long j0 = long(std::floor((box.top - origin.y) / size));
    const long j1 = long(std::ceil((box.bottom - origin.y) / size));
    if (double(i1 - i0) * double(j1 - j0) > kMaxCells)
        return 0;
    const size_t columns = size_t(i1 - i0);
    const double minCover = std::clamp(double(param->fMinCover), 0.0, 1.0);
    const double minArm = std::clamp(double(param->fMinArm), 0.0, 1.0) * size * std::sqrt(2.0);
    const int repeat = param->nCrossRepeat;
    const Pt first = ToPt(param->pt1), last = ToPt(param->pt2);

    const bool downward = first.y <= last.y;
    std::optional<bool> rightward;
    StitchSink sink(first);
    std::vector<double> cover(columns), xs;
    std::vector<long> cells;
    std::vector<std::pair<double, double>> pieces;
    const CrossClearCells clearCells(index.Rings(), box, origin, size, i0, i1, j0, j1);
    std::vector<char> clear;
    for (long r = 0; r < j1 - j0; ++r) {
        if (Cancelled(cancel) || sink.Overflow())
            return 0;
        const long j = downward ? j0 + r : j1 - 1 - r;
        const double top = origin.y + double(j) * size;
        // The share of each cell inside the region, from a few lines across the row.
        std::fill(cover.begin(), cover.end(), 0.0);
        for (int q = 0; q < kCoverSamples; ++q) {
            index.LineCrossings(top + (q + 0.5) * size / kCoverSamples, xs);
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const long c0 = std::max(i0, long(std::floor((xs[k] - origin.x) / size)));
                const long c1 = std::min(i1 - 1, long(std::floor((xs[k + 1] - origin.x) / size)));
                for (long c = c0; c <= c1; ++c) {
                    const double left = origin.x + double(c) * size;
                    const double inside = std::min(xs[k + 1], left + size) - std::max(xs[k], left);
                    if (inside > 0)
                        cover[size_t(c - i0)] += inside / size / kCoverSamples;
                }
            }
        }
        cells.clear();
        for (size_t c = 0; c < columns; ++c)
            if (cover[c] > 0.0 && cover[c] >= minCover - 1e-9)
                cells.push_back(long(c) + i0);
        if (cells.empty())
            continue;
        if (!rightward) {
            const double leftX = origin.x + double(cells.front()) * size;
            const double rightX = origin.x + double(cells.back() + 1) * size;
            rightward = std::fabs(first.x - leftX) <= std::fabs(first.x - rightX);
        }
        if (!*rightward)
            std::reverse(cells.begin(), cells.end());
        clearCells.Row(j, clear);
        for (long i : cells) {
            const double left = origin.x + double(i) * size;
            const Pt tl{left, top}, tr{left + size, top}, br{left + size, top + size}, bl{left, top + size};
            const bool inside = clear[size_t(i - i0)] != 0;
            std::optional<Arm> arms[2] = {ClipArm(index, tl, br, minArm, inside, pieces),
                                          ClipArm(index, tr, bl, minArm, inside, pieces)};
            for (int k = 0; k < 2; ++k) {
                if (!arms[k])
                    continue;
                Arm arm = *arms[k];
                if (k == 0) {
                    // The first arm starts at the end nearer the needle.
                    if (Distance(sink.At(), arm.b) < Distance(sink.At(), arm.a))
                        std::swap(arm.a, arm.b);
                } else {
                    // The second arm ends at the end ahead in the row, where the next cross begins.
                    const bool bAhead = *rightward ? arm.b.x > arm.a.x : arm.b.x < arm.a.x;
                    const bool endsAtB = repeat % 2 == 1;
                    if (bAhead != endsAtB)
                        std::swap(arm.a, arm.b);
                }
                sink.TravelTo(arm.a, nullptr);
                SewArm(arm.a, arm.b, repeat, sink);
            }
        }
        rightward = !*rightward;
    }
    if (sink.Empty())
        return 0;
    sink.TravelTo(last, nullptr);
    return sink.Deliver(result);
}

} // namespace

} // namespace ornafill

int CrossStitchGeneration(const tagOFRegion* region, const tagOFCrossParam* param, tagOFStitches* result,
                          const std::atomic<bool>* cancel) {
    return ornafill::Crosses(region, param, result, cancel);
}

int CrossStitchGeneration(const tagOFRegion* region, const tagOFCrossParam* param, tagOFFlatStitches* result,
                          const std::atomic<bool>* cancel) {
    return ornafill::Crosses(region, param, result, cancel);
}
