#include "makerlibs/meanderfill/internal/CellGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace meanderfill {

namespace {

using fillgeometry::RegionIndex;

// RegionIndex::SegmentInside's default: crossings this near an end do not count.
constexpr double kEndSlack = 1e-3;

// Inside tests of points on one horizontal line, answered from the line's outline crossings the
// way RegionIndex::Contains answers them (inside the bounds, with an odd number of crossings to the
// right), so the grid comes out exactly as with Contains. The cursor follows points asked in about
// increasing x, which costs a step per crossing passed instead of a test per edge.
class LineInside {
public:
    LineInside(const RegionIndex& region, GridWork& work) : m_region(region), m_work(work) {}

    void Reset(double y) {
        m_y = y;
        m_region.LineCrossings(y, m_xs);
        m_k = 0;
        ++m_work.scanLines;
    }
    // The line at y with its crossings as Reset found them before.
    void Take(double y, const double* xs, size_t n) {
        m_y = y;
        m_xs.assign(xs, xs + n);
        m_k = 0;
    }
    // The crossings of the line, in increasing x.
    const std::vector<double>& Xs() const { return m_xs; }

    bool Contains(Pt p) {
        if (p.y != m_y) {
            ++m_work.edgeByEdgeTests;
            return m_region.Contains(p);
        }
        const fillgeometry::Box& box = m_region.Bounds();
        if (p.y < box.top || p.y > box.bottom || p.x < box.left || p.x > box.right)
            return false;
        // m_k becomes the number of crossings at or left of p.
        while (m_k < m_xs.size() && m_xs[m_k] <= p.x) {
            ++m_k;
            ++m_work.crossingSteps;
        }
        while (m_k > 0 && m_xs[m_k - 1] > p.x) {
            --m_k;
            ++m_work.crossingSteps;
        }
        return (m_xs.size() - m_k) % 2 == 1;
    }

    // RegionIndex::SegmentInside, for a segment whose middle lies on this line.
    bool SegmentInside(Pt a, Pt b, std::vector<double>& ts) {
        const double len = fillgeometry::Distance(a, b);
        if (len <= kEndSlack) {
            ++m_work.edgeByEdgeTests;
            return m_region.SegmentInside(a, b, kEndSlack);
        }
        m_region.Crossings(a, b, ts);
        const double slack = kEndSlack / len;
        for (double t : ts)
            if (t > slack && t < 1.0 - slack)
                return false;
        return Contains(fillgeometry::Lerp(a, b, 0.5));
    }

private:
    const RegionIndex& m_region;
    GridWork& m_work;
    double m_y = 0.0;
    std::vector<double> m_xs;
    size_t m_k = 0;
};

// The outline's edges filed in square buckets, each in every bucket that its line passes within
// `pad`, so that a question about a small box looks only at the few edges near it. It only rules
// out: an edge whose box, widened by `pad`, misses the query box cannot be within the query's
// reach, and what it cannot rule out goes to the region's own exact test. `pad` lies far beyond
// the rounding of those tests (a millionth of the region's extent), so every edge that they find
// meeting a segment or within a distance of a point is one whose box meets the widened query box.
class EdgeBuckets {
public:
    // Buckets of side `size`; `reach` (at most `size`) bounds the boxes that Clear rules out.
    EdgeBuckets(const RegionIndex& region, double size, double pad, double reach) {
        const fillgeometry::Box& box = region.Bounds();
        m_left = box.left - 2 * pad;
        m_top = box.top - 2 * pad;
        m_size = size;
        m_cols = int(std::clamp(std::ceil((box.Width() + 4 * pad) / size), 1.0, kMaxBuckets));
        m_rows = int(std::clamp(std::ceil((box.Height() + 4 * pad) / size), 1.0, kMaxBuckets));
        for (const fillgeometry::Ring& ring : region.Rings())
            for (size_t i = 0, n = ring.size(); i < n; ++i) {
                const Pt a = ring[i], b = ring[(i + 1) % n];
                m_edges.push_back({std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad,
                                   std::max(a.y, b.y) + pad});
            }
        // An edge passes about the rows and columns it spans: where that would file the edges
        // many times over (a thicket of long thin teeth), or the buckets themselves would be too
        // many, none are laid and every question goes to the exact test. The buckets then take
        // no more room than the edges and a quarter of the grid's cells.
        double filings = 0.0;
        for (const EdgeBox& eb : m_edges)
            filings += 2.0 * ((eb.y1 - eb.y0) / size + (eb.x1 - eb.x0) / size + 2.0);
        const double buckets = double(m_cols) * double(m_rows);
        if (buckets > double(kMaxBuckets) || filings > 8.0 * double(m_edges.size()) + buckets) {
            // One bucket, not clear.
            m_all = true;
            m_cols = m_rows = 1;
            m_clear.assign(1, 0);
            return;
        }
        std::vector<std::uint32_t> counts(size_t(m_cols) * size_t(m_rows) + 1, 0);
        const auto file = [&](auto put) {
            size_t e = 0;
            for (const fillgeometry::Ring& ring : region.Rings())
                for (size_t i = 0, n = ring.size(); i < n; ++i, ++e) {
                    const Pt a = ring[i], b = ring[(i + 1) % n];
                    const EdgeBox& eb = m_edges[e];
                    const int r0 = Row(eb.y0), r1 = Row(eb.y1);
                    for (int r = r0; r <= r1; ++r) {
                        // The edge's x over this row of buckets, widened by the pad: where its
                        // line leaves the row's band, or its whole box when it runs level.
                        double x0 = eb.x0, x1 = eb.x1;
                        const double dy = b.y - a.y;
                        if (std::fabs(dy) > pad) {
                            const double ylo = std::max(m_top + r * m_size, eb.y0), yhi = std::min(m_top + (r + 1) * m_size, eb.y1);
                            const double xa = a.x + (ylo - a.y) * (b.x - a.x) / dy, xb = a.x + (yhi - a.y) * (b.x - a.x) / dy;
                            x0 = std::max(x0, std::min(xa, xb) - pad);
                            x1 = std::min(x1, std::max(xa, xb) + pad);
                        }
                        for (int c = Col(x0), c1 = Col(x1); c <= c1; ++c)
                            put(size_t(r) * size_t(m_cols) + size_t(c), std::uint32_t(e));
                    }
                }
        };
        file([&](size_t bucket, std::uint32_t) { ++counts[bucket + 1]; });
        for (size_t i = 1; i < counts.size(); ++i)
            counts[i] += counts[i - 1];
        m_start = counts;
        m_filed.resize(counts.back());
        file([&](size_t bucket, std::uint32_t e) { m_filed[counts[bucket]++] = e; });
        // A bucket is clear when no edge comes within `reach` of it: an edge that does passes a
        // bucket beside it (reach is at most a bucket's side), where it is filed.
        m_clear.assign(size_t(m_cols) * size_t(m_rows), 1);
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < m_cols; ++c) {
                const size_t bucket = size_t(r) * size_t(m_cols) + size_t(c);
                for (std::uint32_t k = m_start[bucket]; k < m_start[bucket + 1]; ++k) {
                    const EdgeBox& e = m_edges[m_filed[k]];
                    for (int nr = std::max(r - 1, 0); nr <= std::min(r + 1, m_rows - 1); ++nr)
                        for (int nc = std::max(c - 1, 0); nc <= std::min(c + 1, m_cols - 1); ++nc) {
                            const double x0 = m_left + nc * m_size - reach, y0 = m_top + nr * m_size - reach;
                            const double x1 = m_left + (nc + 1) * m_size + reach, y1 = m_top + (nr + 1) * m_size + reach;
                            if (e.x0 <= x1 && e.x1 >= x0 && e.y0 <= y1 && e.y1 >= y0)
                                m_clear[size_t(nr) * size_t(m_cols) + size_t(nc)] = 0;
                        }
                }
            }
    }

    // A row of buckets, nonzero where no edge passes near the bucket: then no edge passes within
    // `pad` of a box at most `reach` wide and high, less a pad, whose least corner lies in it.
    // (MeetsIn may find an edge whose box meets such a box where no edge passes near; both rule
    // out only where none does.)
    const std::uint8_t* ClearRow(int row) const { return m_clear.data() + size_t(row) * size_t(m_cols); }
    // Whether every question goes to the exact test (no buckets were laid).
    bool All() const { return m_all; }
    struct EdgeBox {
        double x0, y0, x1, y1;
    };
    // The edges filed in rows r0 to r1 of buckets, each once (`stamp`, one per edge, holds the
    // last `mark` that took it).
    void FiledInRows(int r0, int r1, std::uint32_t mark, std::vector<std::uint32_t>& stamp,
                     std::vector<const EdgeBox*>& out) const {
        out.clear();
        stamp.resize(m_edges.size(), 0);
        for (std::uint32_t k = m_start[size_t(r0) * size_t(m_cols)]; k < m_start[size_t(r1 + 1) * size_t(m_cols)]; ++k)
            if (const std::uint32_t e = m_filed[k]; stamp[e] != mark) {
                stamp[e] = mark;
                out.push_back(&m_edges[e]);
            }
    }
    int Col(double x) const { return fillgeometry::ClampedIndex((x - m_left) / m_size, m_cols); }
    int Row(double y) const { return fillgeometry::ClampedIndex((y - m_top) / m_size, m_rows); }

    // Whether some edge's widened box meets [x0, x1] x [y0, y1], given the buckets' rows and
    // columns of the box's sides (Row(y0) to Row(y1), Col(x0) to Col(x1)).
    bool MeetsIn(int r0, int r1, int c0, int c1, double x0, double y0, double x1, double y1) const {
        if (m_all)
            return true;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const size_t bucket = size_t(r) * size_t(m_cols) + size_t(c);
                for (std::uint32_t k = m_start[bucket]; k < m_start[bucket + 1]; ++k) {
                    const EdgeBox& e = m_edges[m_filed[k]];
                    if (e.x0 <= x1 && e.x1 >= x0 && e.y0 <= y1 && e.y1 >= y0)
                        return true;
                }
            }
        return false;
    }

private:
    static constexpr double kMaxBuckets = 1 << 22;

    double m_left = 0.0, m_top = 0.0, m_size = 1.0;
    int m_cols = 1, m_rows = 1;
    bool m_all = false; // no buckets: every box may meet an edge
    std::vector<EdgeBox> m_edges;
    std::vector<std::uint32_t> m_start, m_filed;
    std::vector<std::uint8_t> m_clear;
};

// The first of the centres xs[from] to xs[to - 1] (one spacing apart, increasing) for which `beyond`
// holds, which holds for every one after it, or `to`: looked for from the centre about `guess`
// (where it begins to hold), then stepped to the exact one.
template <class Beyond>
int FirstCentre(const double* xs, int from, int to, double perSpacing, double guess, Beyond beyond) {
    if (from >= to)
        return to;
    const double at = (guess - xs[from]) * perSpacing;
    int c = from + (at > 0 ? int(std::min(at, double(to - from))) : 0);
    while (c > from && beyond(xs[c - 1]))
        --c;
    while (c < to && !beyond(xs[c]))
        ++c;
    return c;
}

// The first of the cells from `from` to `to` whose flags are set, or `to`: eight at a time.
int ClearUntil(const std::uint8_t* flags, int from, int to) {
    int q = from;
    for (std::uint64_t word; q + 8 <= to; q += 8) {
        std::memcpy(&word, flags + q, sizeof word);
        if (word != 0)
            break;
    }
    while (q < to && flags[q] == 0)
        ++q;
    return q;
}

} // namespace

// A run of cells [c, c1) of a row, each inside the region with all its questions ruled out: all
// usable and joined along the run, to the cell before it where that one is usable, and each to
// the usable cell above it (`up`, or none on the first row). The row's cells from c on are not yet
// touched, so the joins the run's ends do not make are cleared after the run is laid whole.
void CellGrid::LayClearRun(std::uint8_t* __restrict row, std::uint8_t* __restrict up, int c, int c1) {
    constexpr std::uint8_t along = kUsableBit | (1 << kLeft) | (1 << kRight);
    static_assert(kUsableBit >> 3 == 1 << kDown && kUsableBit >> 1 == 1 << kUp);
    if (up) {
        for (int q = c; q < c1; ++q) {
            // The usable bit above, moved to the joins down and up.
            const std::uint8_t u = up[q] & kUsableBit;
            up[q] |= std::uint8_t(u >> 3);
            row[q] |= std::uint8_t(along | (u >> 1));
        }
    } else {
        for (int q = c; q < c1; ++q)
            row[q] |= along;
    }
    row[c] &= std::uint8_t(~(1 << kLeft));
    row[c1 - 1] &= std::uint8_t(~(1 << kRight));
    if (row[c - 1] & kUsableBit) {
        row[c - 1] |= std::uint8_t(1 << kRight);
        row[c] |= std::uint8_t(1 << kLeft);
    }
}

CellGrid::CellGrid(int cols, int rows, Pt origin, double spacing)
    : m_cols(cols), m_rows(rows), m_colsInverse(1.0 / cols), m_origin(origin), m_spacing(spacing),
      m_cells(size_t(cols) * size_t(rows), 0) {}

std::optional<CellGrid> CellGrid::Fitted(const RegionIndex& region, double spacing, double margin,
                                         std::span<const Pt> shifts, const std::atomic<bool>* cancel,
                                         GridWork* work) {
    if (shifts.empty())
        return std::nullopt;
    GridWork ownWork;
    GridWork& counted = work ? *work : ownWork;
    const fillgeometry::Box& box = region.Bounds();
    // Even counts, so the coarse cells tile the grid; one coarse cell more each way leaves room
    // for the shift.
    const int cols = 2 * (int(std::floor(box.Width() / spacing / 2)) + 2);
    const int rows = 2 * (int(std::floor(box.Height() / spacing / 2)) + 2);
    std::vector<CellGrid> grids;
    grids.reserve(shifts.size());
    for (const Pt shift : shifts)
        grids.push_back(CellGrid(cols, rows,
                                 {box.left + (box.Width() - cols * spacing) / 2 + shift.x * spacing,
                                  box.top + (box.Height() - rows * spacing) / 2 + shift.y * spacing},
                                 spacing));
    // Shifts with the same vertical offset share their horizontal lines.
    std::vector<std::vector<size_t>> groups;
    for (size_t g = 0; g < grids.size(); ++g) {
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [&](const auto& group) { return grids[group.front()].m_origin.y == grids[g].m_origin.y; });
        if (same == groups.end())
            groups.push_back({g});
        else
            same->push_back(g);
    }

    LineInside line(region, counted), between(region, counted);
    std::vector<double> ts;
    const double pad = 1e-6 * (1.0 + std::fabs(box.left) + std::fabs(box.right) + std::fabs(box.top) +
                               std::fabs(box.bottom) + spacing);
    // The boxes asked about span a step (one spacing) or twice the margin, and a pad a side.
    const double asked = std::max(spacing, 2 * margin) + 3 * pad;
    const EdgeBuckets near(region, 2 * asked, pad, asked);
    const double reach = margin + pad;
    // A step between two usable centres that no edge comes near crosses nothing, and its middle
    // lies inside as its ends do (the line's crossings near it would be an edge's): it is
    // joined without a test. Else SegmentInside decides, from the line through its middle.
    long exact = 0;
    // Both given the buckets of the boxes' sides, found once a line or a column.
    struct Span {
        int lo, hi;
    };
    const auto stepInside = [&](LineInside& on, Pt a, Pt b, Span rows, Span columns) {
        if (!near.MeetsIn(rows.lo, rows.hi, columns.lo, columns.hi, std::min(a.x, b.x) - pad,
                          std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad, std::max(a.y, b.y) + pad))
            return true;
        ++exact;
        return on.SegmentInside(a, b, ts);
    };
    const auto nearOutline = [&](Pt centre, Span rows, Span columns) {
        if (!near.MeetsIn(rows.lo, rows.hi, columns.lo, columns.hi, centre.x - reach, centre.y - reach,
                          centre.x + reach, centre.y + reach))
            return false;
        ++exact;
        return region.NearOutline(centre, margin);
    };
    // Each grid's centres across, and the buckets of the least corners of the boxes asked about
    // them: a centre's reach and a step's. The centres grow with the column, so those within the
    // region's bounds across are a run [lo, hi).
    struct Across {
        std::vector<double> x;
        std::vector<int> reachCol, stepCol, reachColHi, stepColHi;
        int lo = 0, hi = 0;
    };
    std::vector<Across> across(grids.size());
    for (size_t g = 0; g < grids.size(); ++g) {
        Across& at = across[g];
        for (int c = 0; c < cols; ++c) {
            const double x = grids[g].CentreOf(c, 0).x;
            at.x.push_back(x);
            at.reachCol.push_back(near.Col(x - reach));
            at.stepCol.push_back(near.Col(x - pad));
            at.reachColHi.push_back(near.Col(x + reach));
            at.stepColHi.push_back(near.Col(x + pad));
        }
        while (at.lo < cols && at.x[size_t(at.lo)] < box.left)
            ++at.lo;
        at.hi = at.lo;
        while (at.hi < cols && !(at.x[size_t(at.hi)] > box.right))
            ++at.hi;
    }
    long classified = 0, steps = 0;
    const double perSpacing = 1.0 / spacing;
    // Per line: the edges near it, and for each centre which of its questions meet one of their
    // boxes (kNearReach, kNearStep for the step from the centre before, kNearDown).
    std::vector<const EdgeBuckets::EdgeBox*> lineEdges;
    std::vector<std::uint32_t> edgeStamp;
    std::uint32_t lineMark = 0;
    std::vector<std::uint8_t> nearFlags(size_t(cols), 0);
    constexpr std::uint8_t kNearReach = 1, kNearStep = 2, kNearDown = 4;
    // Each grid's fit, counted as its rows are laid (see Fit): a coarse row once its lower fine
    // row is done, which no later row changes.
    std::vector<long> fits(grids.size(), 0);
    // With more than one shift, each shift's fit is first bounded from the lines' crossings alone:
    // a usable cell is one inside, and a coarse cell usable is one whose four centres are inside.
    // The shift of the highest bound is laid, and then only the shifts whose bound could still
    // beat its fit (the first of equals wins), so most regions lay one grid, not all of them.
    // The crossings found for the bounds are kept for the laying, and so are those of the lines
    // between rows once found.
    const bool bounded = grids.size() > 1;
    std::vector<double> lineXs;
    std::vector<size_t> lineStart(size_t(rows) * groups.size() + 1, 0);
    std::vector<std::vector<double>> betweenXs(size_t(rows) * groups.size());
    std::vector<char> betweenFound(betweenXs.size(), 0);
    std::vector<long> bounds(grids.size(), 0);
    if (bounded) {
        std::vector<std::vector<std::uint8_t>> inside(grids.size(), std::vector<std::uint8_t>(size_t(cols), 0)),
            insideAbove = inside;
        for (int r = 0; r < rows; ++r) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return std::nullopt;
            for (size_t gi = 0; gi < groups.size(); ++gi) {
                const std::vector<size_t>& group = groups[gi];
                const double y = grids[group.front()].CentreOf(0, r).y;
                classified += long(group.size()) * cols;
                const bool on = !(y < box.top || y > box.bottom);
                if (on) {
                    line.Reset(y);
                    lineXs.insert(lineXs.end(), line.Xs().begin(), line.Xs().end());
                }
                lineStart[size_t(r) * groups.size() + gi + 1] = lineXs.size();
                const double* xs = lineXs.data() + lineStart[size_t(r) * groups.size() + gi];
                const size_t n = lineXs.size() - lineStart[size_t(r) * groups.size() + gi];
                for (const size_t g : group) {
                    const Across& at = across[g];
                    std::swap(inside[g], insideAbove[g]);
                    std::uint8_t* in = inside[g].data();
                    std::fill(in, in + cols, std::uint8_t(0));
                    if (on) {
                        // Inside as the laying's sweep finds it: an odd number of crossings to the right.
                        const double* const xc = at.x.data();
                        size_t k = 0;
                        for (int c = at.lo; c < at.hi;) {
                            while (k < n && xs[k] <= xc[c]) {
                                ++k;
                                ++steps;
                            }
                            const double end = k < n ? xs[k] : std::numeric_limits<double>::infinity();
                            const int stretchEnd =
                                FirstCentre(xc, c + 1, at.hi, perSpacing, end, [end](double x) { return !(x < end); });
                            if ((n - k) % 2 == 1) {
                                std::fill(in + c, in + stretchEnd, std::uint8_t(1));
                                bounds[g] += stretchEnd - c;
                            }
                            c = stretchEnd;
                        }
                    }
                    if (r % 2 == 1) {
                        const std::uint8_t* above = insideAbove[g].data();
                        long coarse = 0;
                        for (int c = at.lo / 2; 2 * c < at.hi; ++c)
                            coarse += in[2 * c] & in[2 * c + 1] & above[2 * c] & above[2 * c + 1];
                        bounds[g] += 8 * coarse;
                    }
                }
            }
        }
    }
    // Lays the shifts marked in `chosen`, over all rows at once.
    const auto lay = [&](const std::vector<char>& chosen) {
    for (int r = 0; r < rows; ++r) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        for (size_t gi = 0; gi < groups.size(); ++gi) {
            const std::vector<size_t>& group = groups[gi];
            if (std::none_of(group.begin(), group.end(), [&](size_t g) { return chosen[g] != 0; }))
                continue;
            const CellGrid& first = grids[group.front()];
            const double y = first.CentreOf(0, r).y, above = first.CentreOf(0, r - 1).y;
            if (!bounded)
                classified += long(group.size()) * cols;
            // A line beyond the bounds has no usable centre, and so no step either.
            if (y < box.top || y > box.bottom)
                continue;
            const size_t lineAt = size_t(r) * groups.size() + gi;
            if (bounded)
                line.Take(y, lineXs.data() + lineStart[lineAt], lineStart[lineAt + 1] - lineStart[lineAt]);
            else
                line.Reset(y);
            const std::vector<double>& xs = line.Xs();
            const size_t n = xs.size();
            const int reachRow = near.Row(y - reach), stepRow = near.Row(y - pad), downRow = near.Row(above - pad);
            const Span reachRows{reachRow, near.Row(y + reach)}, stepRows{stepRow, near.Row(y + pad)},
                downRows{downRow, stepRows.hi};
            bool betweenMade = false;
            const std::uint8_t* reachClear = near.ClearRow(reachRow);
            const std::uint8_t* stepClear = near.ClearRow(stepRow);
            const std::uint8_t* downClear = near.ClearRow(downRow);
            // The edges that MeetsIn can find for this line's questions: those filed in the rows
            // of buckets asked about, in any column. A centre whose questions meet none of their
            // boxes is one that MeetsIn rules out on every count, so it needs no test: usable
            // where inside, and joined to the usable cells before it and above it.
            if (!near.All())
                near.FiledInRows(std::min(reachRow, downRow), std::max(reachRows.hi, stepRows.hi), ++lineMark, edgeStamp,
                                 lineEdges);
            for (const size_t g : group) {
                if (!chosen[g])
                    continue;
                const Across& at = across[g];
                // Cells by index from this row's first: nothing else of the grid is read here.
                std::uint8_t* row = grids[g].m_cells.data() + size_t(r) * size_t(cols);
                std::uint8_t* up = r > 0 ? row - cols : nullptr;
                // A centre inside the region (an odd number of crossings to its right), tested
                // where its buckets are not clear: usable, then joined to the usable one before it
                // and to the one above.
                const auto classify = [&](int c) {
                    const double x = at.x[size_t(c)];
                    const size_t i = size_t(c);
                    if (!reachClear[at.reachCol[i]] && nearOutline({x, y}, reachRows, {at.reachCol[i], at.reachColHi[i]}))
                        return;
                    row[c] |= kUsableBit;
                    ++fits[g];
                    if (c > at.lo && (row[c - 1] & kUsableBit) &&
                        (stepClear[at.stepCol[i - 1]] ||
                         stepInside(line, {at.x[i - 1], y}, {x, y}, stepRows, {at.stepCol[i - 1], at.stepColHi[i]}))) {
                        row[c - 1] |= std::uint8_t(1 << kRight);
                        row[c] |= std::uint8_t(1 << kLeft);
                    }
                    // The steps down from the row above have their middles on one line between the rows.
                    if (!up || !(up[c] & kUsableBit))
                        return;
                    if (!downClear[at.stepCol[i]]) {
                        const Pt a{x, above}, b{x, y};
                        if (!betweenMade) {
                            const double middle = fillgeometry::Lerp(a, b, 0.5).y;
                            if (betweenFound[lineAt]) {
                                between.Take(middle, betweenXs[lineAt].data(), betweenXs[lineAt].size());
                            } else {
                                between.Reset(middle);
                                betweenXs[lineAt] = between.Xs();
                                betweenFound[lineAt] = 1;
                            }
                            betweenMade = true;
                        }
                        if (!stepInside(between, a, b, downRows, {at.stepCol[i], at.stepColHi[i]}))
                            return;
                    }
                    up[c] |= std::uint8_t(1 << kDown);
                    row[c] |= std::uint8_t(1 << kUp);
                };
                // Each edge's box marks the run of centres whose question's box it meets, worked out
                // as MeetsIn works out the question's box.
                std::uint8_t* flags = nearFlags.data();
                if (near.All()) {
                    std::fill(flags + at.lo, flags + at.hi, std::uint8_t(kNearReach));
                } else {
                    std::fill(flags + at.lo, flags + at.hi, std::uint8_t(0));
                    const double* xs0 = at.x.data();
                    const auto mark = [&](int from, int to, std::uint8_t bit) {
                        for (int c = std::max(from, at.lo); c < std::min(to, at.hi); ++c)
                            flags[c] |= bit;
                    };
                    // The first centre from which on `beyond` holds (it holds for all after it).
                    const auto first = [&](double guess, auto beyond) { return FirstCentre(xs0, 0, cols, perSpacing, guess, beyond); };
                    for (const EdgeBuckets::EdgeBox* e : lineEdges) {
                        if (e->y0 <= y + reach && e->y1 >= y - reach)
                            mark(first(e->x0 - reach, [&](double x) { return e->x0 <= x + reach; }),
                                 first(e->x1 + reach, [&](double x) { return !(e->x1 >= x - reach); }), kNearReach);
                        if (e->y0 <= y + pad && e->y1 >= y - pad) {
                            // The step into centre c spans from centre c - 1.
                            const int from = first(e->x0 - pad, [&](double x) { return e->x0 <= x + pad; });
                            const int to = first(e->x1 + pad, [&](double x) { return !(e->x1 >= x - pad); }) + 1;
                            mark(from, to, kNearStep);
                        }
                        if (e->y0 <= y + pad && e->y1 >= above - pad)
                            mark(first(e->x0 - pad, [&](double x) { return e->x0 <= x + pad; }),
                                 first(e->x1 + pad, [&](double x) { return !(e->x1 >= x - pad); }), kNearDown);
                    }
                }
                // One sweep along the line, a stretch between crossings at a time: the centres
                // before the next crossing share the count of crossings at or left of them.
                const double* const xc = at.x.data();
                const auto before = [&](int from, double end) {
                    return FirstCentre(xc, from, at.hi, perSpacing, end, [end](double x) { return !(x < end); });
                };
                size_t k = 0;
                for (int c = at.lo; c < at.hi;) {
                    while (k < n && xs[k] <= xc[c]) {
                        ++k;
                        ++steps;
                    }
                    const int stretchEnd = before(c + 1, k < n ? xs[k] : std::numeric_limits<double>::infinity());
                    if ((n - k) % 2 == 0) {
                        c = stretchEnd;
                        continue;
                    }
                    classify(c);
                    for (++c; c < stretchEnd;) {
                        if (flags[c] != 0) {
                            classify(c);
                            ++c;
                            continue;
                        }
                        const int c1 = ClearUntil(flags, c + 1, stretchEnd);
                        LayClearRun(row, up, c, c1);
                        fits[g] += c1 - c;
                        c = c1;
                    }
                }
                if (r % 2 == 1)
                    for (int c = at.lo / 2; 2 * c < at.hi; ++c)
                        if (CoarseUsableOf(up[2 * c], up[2 * c + 1], row[2 * c + 1], row[2 * c]))
                            fits[g] += 8;
            }
        }
    }
    return true;
    };
    std::vector<char> chosen(grids.size(), 0);
    size_t best = 0;
    if (!bounded) {
        chosen[0] = 1;
        if (!lay(chosen))
            return std::nullopt;
    } else {
        size_t highest = 0;
        for (size_t g = 1; g < grids.size(); ++g)
            if (bounds[g] > bounds[highest])
                highest = g;
        chosen[highest] = 1;
        if (!lay(chosen))
            return std::nullopt;
        // A shift before it wins with an equal fit, one after it only with a greater one.
        std::vector<char> rest(grids.size(), 0);
        bool any = false;
        for (size_t g = 0; g < grids.size(); ++g)
            if (g != highest && (g < highest ? bounds[g] >= fits[highest] : bounds[g] > fits[highest]))
                rest[g] = 1, any = true;
        if (any && !lay(rest))
            return std::nullopt;
        best = highest;
        for (size_t g = 0; g < grids.size(); ++g)
            if ((g == highest || rest[g]) && (fits[g] > fits[best] || (fits[g] == fits[best] && g < best)))
                best = g;
    }
    counted.crossingSteps += steps;
    counted.cells += classified;
    counted.exactTests += exact;
    return std::move(grids[best]);
}

int CellGrid::ColAt(double x) const {
    return int(std::clamp(std::floor((x - m_origin.x) / m_spacing), 0.0, double(m_cols - 1)));
}

int CellGrid::RowAt(double y) const {
    return int(std::clamp(std::floor((y - m_origin.y) / m_spacing), 0.0, double(m_rows - 1)));
}

bool CellGrid::Adjacent(int a, int b) const {
    for (int d = 0; d < 4; ++d)
        if (Neighbour(a, d) == b)
            return Joined(a, d);
    return false;
}

void CellGrid::CoarseCells(std::vector<char>& usable, std::vector<std::uint8_t>& open) const {
    const int cols = CoarseCols(), rows = CoarseRows();
    usable.assign(size_t(cols) * size_t(rows), 0);
    open.assign(usable.size(), 0);
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* top = m_cells.data() + size_t(2 * r) * size_t(m_cols);
        const std::uint8_t* bottom = top + m_cols;
        char* row = usable.data() + size_t(r) * size_t(cols);
        for (int c = 0; c < cols; ++c)
            row[c] = CoarseUsableOf(top[2 * c], top[2 * c + 1], bottom[2 * c + 1], bottom[2 * c]);
    }
    // The two fine cells of each side, joined across it (as CoarseJoined asks them), and the
    // coarse cell beyond usable.
    const auto joined = [](std::uint8_t a, std::uint8_t b, int d) { return unsigned((a >> d) & (b >> d) & 1); };
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* top = m_cells.data() + size_t(2 * r) * size_t(m_cols);
        const std::uint8_t* bottom = top + m_cols;
        const char* row = usable.data() + size_t(r) * size_t(cols);
        std::uint8_t* bits = open.data() + size_t(r) * size_t(cols);
        for (int c = 0; c < cols; ++c) {
            if (!row[c])
                continue;
            const std::uint8_t tl = top[2 * c], tr = top[2 * c + 1], br = bottom[2 * c + 1], bl = bottom[2 * c];
            unsigned b = 0;
            if (c + 1 < cols)
                b |= (unsigned(row[c + 1] != 0) & joined(tr, br, kRight)) << kRight;
            if (r + 1 < rows)
                b |= (unsigned(row[c + cols] != 0) & joined(bl, br, kDown)) << kDown;
            if (c > 0)
                b |= (unsigned(row[c - 1] != 0) & joined(tl, bl, kLeft)) << kLeft;
            if (r > 0)
                b |= (unsigned(row[c - cols] != 0) & joined(tl, tr, kUp)) << kUp;
            bits[c] = std::uint8_t(b);
        }
    }
}

void CellGrid::UsableNotTaken(const std::vector<char>& taken, std::vector<int>& out) const {
    out.clear();
    const size_t n = std::min(m_cells.size(), taken.size());
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu, kHigh = 0x8080808080808080u;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t cells, marks;
        std::memcpy(&cells, m_cells.data() + i, sizeof cells);
        std::memcpy(&marks, taken.data() + i, sizeof marks);
        // The top bit of each byte: the usable bit moved up, and whether the mark is nonzero.
        const std::uint64_t usable = (cells << 3) & kHigh;
        const std::uint64_t marked = (((marks & kLow7) + kLow7) | marks) & kHigh;
        for (std::uint64_t found = usable & ~marked; found != 0; found &= found - 1)
            out.push_back(int(i + size_t(__builtin_ctzll(found)) / 8));
    }
    for (; i < n; ++i)
        if ((m_cells[i] & kUsableBit) && !taken[i])
            out.push_back(int(i));
}

long CellGrid::Fit() const {
    // Each coarse cell read from its two rows of fine cells.
    long fit = 0;
    for (int r = 0; r < CoarseRows(); ++r) {
        const std::uint8_t* top = m_cells.data() + size_t(2 * r) * size_t(m_cols);
        const std::uint8_t* bottom = top + m_cols;
        for (int c = 0; c < CoarseCols(); ++c)
            if (CoarseUsableOf(top[2 * c], top[2 * c + 1], bottom[2 * c + 1], bottom[2 * c]))
                fit += 8;
    }
    for (const std::uint8_t cell : m_cells)
        fit += (cell & kUsableBit) != 0;
    return fit;
}

} // namespace meanderfill
