#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/fillgeometry/RingPaths.h"

#include <algorithm>
#include <limits>

namespace fillgeometry {

Ring ToRing(const ClipperLib::Path& path) {
    Ring ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& q : path)
        ring.push_back({polyclip::FromClipper(q.X), polyclip::FromClipper(q.Y)});
    return ring;
}

ClipperLib::Paths ToPaths(const std::vector<Ring>& rings) {
    ClipperLib::Paths paths;
    for (const Ring& ring : rings) {
        ClipperLib::Path path;
        path.reserve(ring.size());
        for (const Pt& p : ring)
            path.push_back(polyclip::ToClipper(p.x, p.y));
        paths.push_back(std::move(path));
    }
    return paths;
}

namespace {

bool ToPath(const Ring& ring, ClipperLib::Path& path, bool& valid) {
    const auto coords = [](const Pt& p) { return std::pair<double, double>(p.x, p.y); };
    const polyclip::RingPath result = polyclip::ToRingPath(ring, coords, path);
    if (result == polyclip::RingPath::Unusable)
        valid = false;
    return result == polyclip::RingPath::Ring;
}

double SegmentDistance2(Pt p, Pt a, Pt b) {
    const Pt q = NearestOnSegment(p, a, b);
    return Dot(p - q, p - q);
}

} // namespace

Pt NearestOnSegment(Pt p, Pt a, Pt b) {
    const Pt d = b - a;
    const double len2 = Dot(d, d);
    if (len2 <= 0.0)
        return a;
    const double t = std::clamp(Dot(p - a, d) / len2, 0.0, 1.0);
    return a + d * t;
}

double RingArea2(const Ring& ring) {
    double sum = 0.0;
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        const Pt& a = ring[i];
        const Pt& b = ring[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool CleanRegion(const Ring& outer, const std::vector<Ring>& holes, std::vector<Ring>& rings) {
    rings.clear();
    bool valid = true;
    ClipperLib::Path outerPath;
    if (!ToPath(outer, outerPath, valid))
        return false;
    ClipperLib::Paths holePaths;
    for (const Ring& hole : holes) {
        ClipperLib::Path path;
        if (ToPath(hole, path, valid))
            holePaths.push_back(std::move(path));
        else if (!valid)
            return false;
    }
    ClipperLib::Clipper clipper;
    clipper.AddPath(outerPath, ClipperLib::ptSubject, true);
    if (!holePaths.empty())
        clipper.AddPaths(holePaths, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    // Non-zero, so an outline drawn either way round, or looping over itself, keeps its inside.
    if (!clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
        return false;
    for (const ClipperLib::Path& path : result)
        if (path.size() >= 3)
            rings.push_back(ToRing(path));
    return !rings.empty();
}

RegionIndex::RegionIndex(std::vector<Ring> rings) : m_rings(std::move(rings)) {
    double left = std::numeric_limits<double>::max(), top = left;
    double right = -left, bottom = -left;
    for (const Ring& ring : m_rings) {
        for (size_t i = 0, n = ring.size(); i < n; ++i) {
            const Pt a = ring[i], b = ring[(i + 1) % n];
            m_edges.push_back({a, b, b - a, Dot(b - a, b - a)});
            left = std::min(left, a.x);
            right = std::max(right, a.x);
            top = std::min(top, a.y);
            bottom = std::max(bottom, a.y);
        }
    }
    if (m_edges.empty()) {
        m_bandStart.assign(2, 0);
        m_cellStart.assign(2, 0);
        return;
    }
    m_bounds = {left, top, right, bottom};
    const double w = std::max(right - left, 1e-6), h = std::max(bottom - top, 1e-6);
    const size_t n = m_edges.size();

    // An inside test reads one band, every edge of it: a region of few edges gets bands of a few
    // edges each, one of many two edges a band (more bands cost more to lay than they save). An
    // edge is filed in every band it spans, so tall edges (the teeth of a comb) would fill bands
    // by the square of their number: the bands are then fewer, so that the entries stay within a
    // few times the edges. A band of the same edges answers alike, only from fewer entries.
    m_nBands = int(std::clamp<size_t>(std::max(n / 2, std::min<size_t>(4 * n, 256)), 1, 4096));
    double spans = 0.0; // the edges' heights over the region's
    for (const Edge& e : m_edges)
        spans += std::fabs(e.b.y - e.a.y) / h;
    constexpr double kEntriesPerEdge = 8.0;
    if (double(m_nBands) * spans > kEntriesPerEdge * double(n))
        m_nBands = std::max(1, int(kEntriesPerEdge * double(n) / spans));
    m_bandScale = m_nBands / h;
    std::vector<std::uint32_t> counts(size_t(m_nBands) + 1, 0);
    const auto bandRange = [&](const Edge& e) {
        return std::pair(BandOf(std::min(e.a.y, e.b.y)), BandOf(std::max(e.a.y, e.b.y)));
    };
    for (const Edge& e : m_edges) {
        const auto [b0, b1] = bandRange(e);
        for (int b = b0; b <= b1; ++b)
            ++counts[size_t(b) + 1];
    }
    for (size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    m_bandStart = counts;
    m_bandEdges.resize(counts.back());
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto [b0, b1] = bandRange(m_edges[i]);
        for (int b = b0; b <= b1; ++b)
            m_bandEdges[counts[size_t(b)]++] = i;
    }
    m_bandInfo.resize(m_bandEdges.size());
    for (size_t k = 0; k < m_bandEdges.size(); ++k) {
        const Edge& e = m_edges[m_bandEdges[k]];
        const double low = std::min(e.a.x, e.b.x), high = std::max(e.a.x, e.b.x);
        m_bandInfo[k] = {std::min(e.a.y, e.b.y), std::max(e.a.y, e.b.y), low, high,
                         1.0 + std::fabs(low) + std::fabs(high)};
    }

    // About one edge per cell. A long thin region (a comb of many teeth) has many cells along its
    // length: a side of at most 256 cells would put more and more edges in each, and every query
    // would grow with the region. The cells stay at most four per edge.
    const double side = std::sqrt(w * h / double(n));
    const double cellLimit = std::max(65536.0, 4.0 * double(n));
    m_nCols = int(std::clamp(std::ceil(w / std::max(side, 1e-9)), 1.0, 16384.0));
    m_nRows = int(std::clamp(std::ceil(h / std::max(side, 1e-9)), 1.0, 16384.0));
    while (double(m_nCols) * double(m_nRows) > cellLimit) {
        m_nCols = std::max(1, m_nCols / 2);
        m_nRows = std::max(1, m_nRows / 2);
    }
    m_cellW = w / m_nCols;
    m_cellH = h / m_nRows;
    std::vector<std::uint32_t> cellCounts(size_t(m_nCols) * size_t(m_nRows) + 1, 0);
    const auto forCells = [&](const Edge& e, auto visit) {
        const int x0 = CellX(std::min(e.a.x, e.b.x)), x1 = CellX(std::max(e.a.x, e.b.x));
        const int y0 = CellY(std::min(e.a.y, e.b.y)), y1 = CellY(std::max(e.a.y, e.b.y));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                visit(size_t(y) * size_t(m_nCols) + size_t(x));
    };
    for (const Edge& e : m_edges)
        forCells(e, [&](size_t c) { ++cellCounts[c + 1]; });
    for (size_t i = 1; i < cellCounts.size(); ++i)
        cellCounts[i] += cellCounts[i - 1];
    m_cellStart = cellCounts;
    m_cellEdges.resize(cellCounts.back());
    for (std::uint32_t i = 0; i < n; ++i)
        forCells(m_edges[i], [&](size_t c) { m_cellEdges[cellCounts[c]++] = i; });
    m_stamp.assign(n, 0);
}

bool RegionIndex::Contains(Pt p) const {
    if (m_edges.empty() || p.y < m_bounds.top || p.y > m_bounds.bottom || p.x < m_bounds.left ||
        p.x > m_bounds.right)
        return false;
    const int band = BandOf(p.y);
    bool inside = false;
    const double px = p.x, py = p.y, apx = std::fabs(px);
    const BandEdge* info = m_bandInfo.data();
    for (std::uint32_t k = m_bandStart[size_t(band)], end = m_bandStart[size_t(band) + 1]; k < end; ++k) {
        const BandEdge& be = info[k];
        // Exactly one end above the line: the lower end at or below it, the higher one above.
        if (!(be.ylo <= py && py < be.yhi))
            continue;
        // The crossing lies between the edge's ends but for rounding: an edge clearly to one
        // side needs no division.
        const double slack = 1e-9 * (be.slack + apx);
        if (be.xlo > px + slack) {
            inside = !inside;
            continue;
        }
        if (be.xhi < px - slack)
            continue;
        const Edge& e = m_edges[m_bandEdges[k]];
        const double x = e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
        if (x > p.x)
            inside = !inside;
    }
    return inside;
}

void RegionIndex::LineCrossings(double y, std::vector<double>& xs) const {
    xs.clear();
    if (m_edges.empty() || y < m_bounds.top || y > m_bounds.bottom)
        return;
    const int band = BandOf(y);
    for (std::uint32_t k = m_bandStart[size_t(band)]; k < m_bandStart[size_t(band) + 1]; ++k) {
        const Edge& e = m_edges[m_bandEdges[k]];
        if ((e.a.y > y) == (e.b.y > y))
            continue;
        xs.push_back(e.a.x + (y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y));
    }
    std::sort(xs.begin(), xs.end());
}

template <class Visit> void RegionIndex::VisitCellsAlong(Pt a, Pt b, Visit visit) const {
    // Grid cells the segment passes, walked cell by cell; the segment is first cut to the grid.
    const Box& box = m_bounds;
    double t0 = 0.0, t1 = 1.0;
    const Pt d = b - a;
    const auto cut = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    const double pad = 1e-9 + 1e-12 * (std::fabs(box.left) + std::fabs(box.right));
    if (!cut(-d.x, a.x - (box.left - pad)) || !cut(d.x, (box.right + pad) - a.x) ||
        !cut(-d.y, a.y - (box.top - pad)) || !cut(d.y, (box.bottom + pad) - a.y) || t0 > t1)
        return;
    const Pt s = a + d * t0;
    int cx = CellX(s.x), cy = CellY(s.y);
    const int stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
    const int stepY = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
    const double inf = std::numeric_limits<double>::infinity();
    const auto boundaryT = [&](int c, int step, double origin, double cell, double start, double dir) {
        if (step == 0)
            return inf;
        const double edge = origin + (step > 0 ? (c + 1) : c) * cell;
        return t0 + (edge - start) / dir;
    };
    double nextX = boundaryT(cx, stepX, box.left, m_cellW, s.x, d.x);
    double nextY = boundaryT(cy, stepY, box.top, m_cellH, s.y, d.y);
    const double deltaX = stepX ? m_cellW / std::fabs(d.x) : inf;
    const double deltaY = stepY ? m_cellH / std::fabs(d.y) : inf;
    for (int guard = m_nCols + m_nRows + 2; guard-- > 0;) {
        if (visit(size_t(cy) * size_t(m_nCols) + size_t(cx)))
            return;
        if (nextX > t1 && nextY > t1)
            break;
        if (nextX < nextY) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cy += stepY;
            nextY += deltaY;
        }
        if (cx < 0 || cy < 0 || cx >= m_nCols || cy >= m_nRows)
            break;
    }
}

inline bool RegionIndex::CrossingAt(Pt a, Pt r, double rr, Pt ea, Pt es, double ess, double& at) {
    const double denom = Cross(r, es);
    if (std::fabs(denom) < 1e-12 * (rr + ess))
        return false; // parallel: a segment along an edge meets it nowhere new
    // t = tn / denom and u = un / denom, over a positive denominator: numerators clearly beyond
    // the bounds need no division. Most edges tested lie beside the segment: u is looked at first.
    const Pt qp = ea - a;
    const double m = std::fabs(denom), un = Cross(qp, r), uq = denom > 0 ? un : -un;
    if (uq < -2e-12 * m || uq > (1.0 + 2e-12) * m)
        return false;
    const double tn = Cross(qp, es), tq = denom > 0 ? tn : -tn;
    if (tq < -2e-12 * m || tq > (1.0 + 2e-12) * m)
        return false;
    const double t = tn / denom, u = un / denom;
    if (!(t >= -1e-12 && t <= 1.0 + 1e-12 && u >= -1e-12 && u <= 1.0 + 1e-12))
        return false;
    at = std::clamp(t, 0.0, 1.0);
    return true;
}

inline void RegionIndex::AddCrossing(Pt a, Pt r, double rr, Pt ea, Pt es, double ess,
                                     std::vector<double>& ts) {
    double t;
    if (CrossingAt(a, r, rr, ea, es, ess, t))
        ts.push_back(t);
}

template <class Visit> void RegionIndex::VisitEdgesAlong(Pt a, Pt b, Visit visit) const {
    if (++m_stampValue == 0) {
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_stampValue = 1;
    }
    VisitCellsAlong(a, b, [&](size_t cell) {
        for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
            const std::uint32_t i = m_cellEdges[k];
            if (m_stamp[i] == m_stampValue)
                continue;
            m_stamp[i] = m_stampValue;
            if (visit(m_edges[i]))
                return true;
        }
        return false;
    });
}

void RegionIndex::Crossings(Pt a, Pt b, std::vector<double>& ts) const {
    ts.clear();
    if (m_edges.empty())
        return;
    const Pt r = b - a;
    const double rr = Dot(r, r);
    VisitEdgesAlong(a, b, [&](const Edge& e) {
        AddCrossing(a, r, rr, e.a, e.s, e.ss, ts);
        return false;
    });
    std::sort(ts.begin(), ts.end());
}

bool RegionIndex::CrossesWithin(Pt a, Pt b, double lo, double hi) const {
    if (m_edges.empty())
        return false;
    const Pt r = b - a;
    const double rr = Dot(r, r);
    bool found = false;
    VisitEdgesAlong(a, b, [&](const Edge& e) {
        double t;
        found = CrossingAt(a, r, rr, e.a, e.s, e.ss, t) && t > lo && t < hi;
        return found;
    });
    return found;
}

RegionIndex::Along RegionIndex::EdgesAlong(Pt dir) const {
    Along along;
    along.dir = dir;
    if (m_edges.empty())
        return along;
    const auto offset = [dir](Pt p) { return Cross(dir, p); };
    double low = std::numeric_limits<double>::max(), high = -low;
    for (const Edge& e : m_edges) {
        low = std::min({low, offset(e.a), offset(e.b)});
        high = std::max({high, offset(e.a), offset(e.b)});
    }
    along.low = low;
    along.bands = int(std::clamp<size_t>(m_edges.size() / 2, 1, 4096));
    along.scale = along.bands / std::max(high - low, 1e-6);
    std::vector<double> lows(m_edges.size()), highs(m_edges.size());
    std::vector<std::uint32_t> counts(size_t(along.bands) + 1, 0);
    for (size_t i = 0; i < m_edges.size(); ++i) {
        lows[i] = std::min(offset(m_edges[i].a), offset(m_edges[i].b));
        highs[i] = std::max(offset(m_edges[i].a), offset(m_edges[i].b));
        for (int k = along.Band(lows[i]); k <= along.Band(highs[i]); ++k)
            ++counts[size_t(k) + 1];
    }
    for (size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    along.start = counts;
    along.entries = std::make_unique_for_overwrite<Along::Entry[]>(counts.back());
    for (std::uint32_t i = 0; i < m_edges.size(); ++i) {
        const Edge& e = m_edges[i];
        for (int k = along.Band(lows[i]); k <= along.Band(highs[i]); ++k)
            along.entries[counts[size_t(k)]++] = {lows[i], highs[i], e.a, e.s, e.ss};
    }
    return along;
}

void RegionIndex::AlongCrossings(const Along& along, Pt a, Pt b, std::vector<double>& ts) const {
    // The segment's offsets across the direction, widened far beyond what rounding and the
    // crossing test's tolerances can move a crossing by: an edge whose offsets stay clear of them
    // cannot meet it.
    const double oa = Cross(along.dir, a), ob = Cross(along.dir, b);
    const double slack = 1e-9 * (1.0 + std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) +
                                 std::fabs(m_bounds.left) + std::fabs(m_bounds.right) +
                                 std::fabs(m_bounds.top) + std::fabs(m_bounds.bottom));
    const double low = std::min(oa, ob) - slack, high = std::max(oa, ob) + slack;
    const int band = along.start.empty() ? 0 : along.Band(low),
              lastBand = along.start.empty() ? 0 : along.Band(high);
    if (m_edges.empty() || along.start.empty() || lastBand > band + 1) {
        Crossings(a, b, ts);
        return;
    }
    ts.clear();
    const Pt r = b - a;
    const double rr = Dot(r, r);
    const Along::Entry* entry = along.entries.get();
    for (std::uint32_t k = along.start[size_t(band)], end = along.start[size_t(band) + 1]; k < end; ++k)
        if (entry[k].high >= low && entry[k].low <= high)
            AddCrossing(a, r, rr, entry[k].a, entry[k].s, entry[k].ss, ts);
    // Offsets across a band's side: the next band's edges too, each once (an edge that reaches
    // back into the first band was met there).
    if (lastBand > band)
        for (std::uint32_t k = along.start[size_t(lastBand)], end = along.start[size_t(lastBand) + 1];
             k < end; ++k)
            if (entry[k].high >= low && entry[k].low <= high && along.Band(entry[k].low) > band)
                AddCrossing(a, r, rr, entry[k].a, entry[k].s, entry[k].ss, ts);
    // A chord meets few edges: so few are sorted by insertion in place, as std::sort sorts
    // them (equal values, 0 and -0 among them, keep the order found).
    if (ts.size() > 16) {
        std::sort(ts.begin(), ts.end());
        return;
    }
    for (size_t i = 1; i < ts.size(); ++i)
        for (size_t j = i; j > 0 && ts[j] < ts[j - 1]; --j)
            std::swap(ts[j], ts[j - 1]);
}

void RegionIndex::Clip(const Along& along, Pt a, Pt b, double minLength,
                       std::vector<std::pair<double, double>>& pieces) const {
    std::vector<double>& ts = m_ts;
    AlongCrossings(along, a, b, ts);
    Pieces(a, b, minLength, ts, pieces);
}

bool RegionIndex::PieceMeeting(const Along& along, Pt a, Pt b, double lo, double hi,
                               std::pair<double, double>& piece) const {
    std::vector<double>& ts = m_ts;
    AlongCrossings(along, a, b, ts);
    // The gaps between 0, the crossings and 1, as Pieces walks them; only those about [lo, hi]
    // are tested for inside.
    const size_t n = ts.size() + 2;
    const auto at = [&](size_t i) { return i == 0 ? 0.0 : (i + 1 == n ? 1.0 : ts[i - 1]); };
    const auto tiny = [&](size_t i) { return at(i + 1) - at(i) <= 1e-12; };
    const auto inside = [&](size_t i) { return Contains(Lerp(a, b, (at(i) + at(i + 1)) / 2)); };
    // Gaps before `first` end short of lo.
    size_t first = 0;
    while (first + 2 < n && at(first + 1) < lo)
        ++first;
    // Back to a gap outside that no piece reaches over: the pieces before it end before it, and
    // none of them joins one after it, so Pieces would start afresh behind it.
    size_t start = 0;
    for (size_t k = first; k-- > 0;)
        if (!tiny(k) && !(at(k) >= at(k + 1) - 1e-12) && !inside(k)) {
            start = k + 1;
            break;
        }
    bool have = false;
    std::pair<double, double> current;
    for (size_t i = start; i + 1 < n; ++i) {
        const double t0 = at(i), t1 = at(i + 1);
        if (t1 - t0 <= 1e-12)
            continue;
        if (!inside(i)) {
            // A gap outside that no piece reaches over ends the piece before it for good.
            if (have && current.first <= hi && current.second >= lo && !(t0 >= t1 - 1e-12))
                break;
            continue;
        }
        if (have && current.second >= t0 - 1e-12) {
            current.second = t1;
            continue;
        }
        if (have && current.first <= hi && current.second >= lo)
            break;
        // Pieces begin in order: none after one beginning past hi reaches back.
        if (t0 > hi) {
            have = false;
            break;
        }
        current = {t0, t1};
        have = true;
    }
    if (!have || !(current.first <= hi && current.second >= lo))
        return false;
    piece = current;
    return true;
}

std::vector<std::pair<double, double>> RegionIndex::Clip(Pt a, Pt b, double minLength) const {
    std::vector<std::pair<double, double>> pieces;
    Clip(a, b, minLength, pieces);
    return pieces;
}

void RegionIndex::Clip(Pt a, Pt b, double minLength, std::vector<std::pair<double, double>>& pieces) const {
    std::vector<double>& ts = m_ts;
    Crossings(a, b, ts);
    Pieces(a, b, minLength, ts, pieces);
}

void RegionIndex::Pieces(Pt a, Pt b, double minLength, const std::vector<double>& ts,
                         std::vector<std::pair<double, double>>& pieces) const {
    pieces.clear();
    // The gaps between 0, the crossings and 1.
    const size_t n = ts.size() + 2;
    const auto at = [&](size_t i) { return i == 0 ? 0.0 : (i + 1 == n ? 1.0 : ts[i - 1]); };
    for (size_t i = 0; i + 1 < n; ++i) {
        const double t0 = at(i), t1 = at(i + 1);
        if (t1 - t0 <= 1e-12)
            continue;
        if (!Contains(Lerp(a, b, (t0 + t1) / 2)))
            continue;
        if (!pieces.empty() && pieces.back().second >= t0 - 1e-12)
            pieces.back().second = t1; // a touch at a vertex split one inside piece
        else
            pieces.push_back({t0, t1});
    }
    // Pieces are longer than nothing: only a positive least length drops any.
    if (minLength > 0) {
        const double len = Distance(a, b);
        std::erase_if(pieces,
                      [&](const auto& piece) { return (piece.second - piece.first) * len < minLength; });
    }
}

bool RegionIndex::SegmentInside(Pt a, Pt b, double endSlack) const {
    const double len = Distance(a, b);
    if (len <= endSlack)
        return Contains(Lerp(a, b, 0.5)) || NearOutline(a, endSlack);
    // One crossing away from the ends decides: the walk along the segment stops there.
    const double slack = endSlack / len;
    if (CrossesWithin(a, b, slack, 1.0 - slack))
        return false;
    return Contains(Lerp(a, b, 0.5));
}

bool RegionIndex::NearOutline(Pt p, double r) const {
    if (m_edges.empty())
        return false;
    if (p.x < m_bounds.left - r || p.x > m_bounds.right + r || p.y < m_bounds.top - r ||
        p.y > m_bounds.bottom + r)
        return false;
    const double r2 = r * r;
    // An edge whose box lies clearly farther than r is not measured: rounding cannot bring it
    // within r.
    const double beyond = r + 1e-9 * (1.0 + r + std::fabs(p.x) + std::fabs(p.y));
    const int x0 = CellX(p.x - r), x1 = CellX(p.x + r), y0 = CellY(p.y - r), y1 = CellY(p.y + r);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = size_t(y) * size_t(m_nCols) + size_t(x);
            for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                const Edge& e = m_edges[m_cellEdges[k]];
                if (p.x < std::min(e.a.x, e.b.x) - beyond || p.x > std::max(e.a.x, e.b.x) + beyond ||
                    p.y < std::min(e.a.y, e.b.y) - beyond || p.y > std::max(e.a.y, e.b.y) + beyond)
                    continue;
                if (SegmentDistance2(p, e.a, e.b) <= r2)
                    return true;
            }
        }
    return false;
}

Pt RegionIndex::NearestOutlinePoint(Pt p) const {
    Pt best = p;
    double bestD = std::numeric_limits<double>::max();
    for (const Edge& e : m_edges) {
        const Pt q = NearestOnSegment(p, e.a, e.b);
        const double d = Dot(p - q, p - q);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

} // namespace fillgeometry
