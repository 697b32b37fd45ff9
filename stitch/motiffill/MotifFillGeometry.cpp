#include "stitch/motiffill/internal/MotifFillGeometry.h"

#include "stitch/expander/RunSpacing.h"
#include "stitch/model/internal/DrawTools.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kEqual = 0.0001;
constexpr double kSame = 1e-7;
constexpr double kParam = 1e-5;

bool Near(double a, double b, double tol) {
    return std::fabs(a - b) < tol;
}

double SquaredDistance(const CDPoint& a, const CDPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

double Distance(const CDPoint& a, const CDPoint& b) {
    return std::sqrt(SquaredDistance(a, b));
}

int Round(double v) {
    return v >= 0 ? int(v + 0.5) : int(v - 0.5);
}

// A parameter within the segment, its ends a little widened.
bool WithinSegment(double u) {
    return u >= -kParam && u <= 1.0 + kParam;
}

bool StrictlyWithin(double u) {
    return kParam < u && u < 1.0 - kParam;
}

template <class Path, class PointOf>
void RotateAll(const CDPoint& c, double degrees, Path* path, PointOf pointOf) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    double cs = 0, sn = 0;
    if (std::fabs(a) < kParam) {
        cs = 1;
    } else if (std::fabs(a - 90) < kParam) {
        sn = 1;
    } else if (std::fabs(a - 180) < kParam) {
        cs = -1;
    } else if (std::fabs(a - 270) < kParam) {
        sn = -1;
    } else {
        const double r = a * 3.14159265 / 180.0;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    for (auto& element : *path) {
        CDPoint& p = pointOf(element);
        const double dx = p.x - c.x, dy = p.y - c.y;
        p = CDPoint(dx * cs - dy * sn + c.x, dx * sn + dy * cs + c.y);
    }
}

// CDPoint::IsEqual, for the calls within this file to be inlined.
bool Equal(const CDPoint& a, const CDPoint& b) {
    return Near(a.x, b.x, kEqual) && Near(a.y, b.y, kEqual);
}

// Each point compared with the last one kept.
template <class Path, class PointOf> void RemoveRepeats(Path* path, PointOf pointOf) {
    INT_PTR kept = 0;
    for (INT_PTR i = 0; i < path->GetSize(); ++i)
        if (kept == 0 || !Equal(pointOf((*path)[i]), pointOf((*path)[kept - 1])))
            (*path)[kept++] = (*path)[i];
    path->SetSize(kept);
}

} // namespace

bool CDPoint::IsEqual(const CDPoint& o) const {
    return Equal(*this, o);
}

bool CCrossingPoint3::operator==(const CCrossingPoint3& o) const {
    return m_Point.IsEqual(o.m_Point) && m_nEdge == o.m_nEdge && m_nMotifSeg == o.m_nMotifSeg &&
           m_nRing == o.m_nRing;
}

void COpenPath::Draw(CDC* dc, double dx, double dy) const {
    if (GetSize() == 0)
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, m_nPenWidth, COLORREF(m_nPenColor));
    DrawTools::CSelection selection(dc);
    selection.Select(&pen);
    const auto at = [&](INT_PTR i) { return CPoint(Round((*this)[i].x + dx), Round((*this)[i].y + dy)); };
    dc->MoveTo(at(0));
    for (INT_PTR i = 1; i < GetSize(); ++i)
        dc->LineTo(at(i));
    if (m_bClosed)
        dc->LineTo(at(0));
}

namespace motiffill {

namespace {

// Beyond this the pruning's bounds on rounding no longer hold: such regions are searched edge
// by edge.
constexpr double kIndexedCoordinateLimit = 1e7;
// Edges shorter than this across an axis are searched edge by edge too: their products with
// other differences could vanish below the smallest double.
constexpr double kIndexedLeastStep = 1e-200;
// SegmentIntersection takes parameters up to kParam beyond either end of a segment: a meeting may
// lie that share of a segment's extent beyond it (a little more, for the rounding).
constexpr double kReachShare = 1.01e-5;
// Nearly parallel segments pass the intersection test's collinear branch when they lie within
// kParam / length of each other's line: a meeting may lie this far, over the length, off them.
constexpr double kParallelReach = 2.1e-5;
// The rounding of a crossing point, over the coordinates' size and the segment's extent.
constexpr double kCrossingRounding = 1.1e-14;
// Pruning across y also rests on the crossing being computed accurately enough, which holds
// while the product of the two segments' lengths stays far below kParam over the rounding.
constexpr double kMostLengthProduct = 1e8;

// What rounding can add to the distances the pruning measures, at coordinates up to `scale`.
double IndexSlack(double scale) {
    return 1e-6 + 1e-12 * scale;
}

double Largest(const CDPoint& p) {
    return std::max(std::fabs(p.x), std::fabs(p.y));
}

bool Finite(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// PointVsSegment, for the calls within this file to be inlined.
int Side(const CDPoint& p, const CDPoint& a, const CDPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, vx = p.x - a.x, vy = p.y - a.y;
    const double cross = dx * vy - dy * vx;
    if (cross > 0)
        return SideLeft;
    if (cross < 0)
        return SideRight;
    if (dx * vx < 0 || dy * vy < 0)
        return SideBehind;
    if (vx * vx + vy * vy > dx * dx + dy * dy)
        return SideBeyond;
    if (std::fabs(a.x - p.x) < kSame && std::fabs(a.y - p.y) < kSame)
        return SideAtStart;
    if (std::fabs(b.x - p.x) >= kSame || std::fabs(b.y - p.y) >= kSame)
        return SideBetween;
    return SideAtEnd;
}

// Half-open in y, so that a horizontal edge never counts and a vertex counts once.
int RayCrosses(const CDPoint& p, const CDPoint& a, const CDPoint& b, int side) {
    return (side == SideLeft && a.y < p.y && p.y <= b.y) || (side == SideRight && b.y < p.y && p.y <= a.y);
}

// PointInPolygon over the ring of edges[k] and the edges after it on that ring, which are all of
// the ring's edges that can matter to p; k moves past them.
int RingPlace(const CDPoint& p, const CFillRegionIndex& region, const std::vector<int>& edges, size_t& k) {
    const int ring = region.EdgeAt(edges[k]).ring;
    bool boundary = false;
    int crossings = 0;
    for (; k < edges.size() && region.EdgeAt(edges[k]).ring == ring; ++k) {
        const CFillRegionIndex::Edge& e = region.EdgeAt(edges[k]);
        const int side = Side(p, e.a, e.b);
        if (side == SideBetween || side == SideAtStart || side == SideAtEnd)
            boundary = true;
        crossings += RayCrosses(p, e.a, e.b, side);
    }
    return boundary ? PlaceOnBoundary : (crossings % 2 ? PlaceInside : PlaceOutside);
}

// Whether p lies inside one of the holes (not on its edge).
bool InsideAHole(const CDPoint& p, const CFillRegionIndex& region) {
    const std::vector<int>& edges = region.EdgesAtHeight(p);
    size_t k = 0;
    while (k < edges.size() && region.EdgeAt(edges[k]).ring == 0)
        ++k;
    while (k < edges.size())
        if (RingPlace(p, region, edges, k) == PlaceInside)
            return true;
    return false;
}

// SegmentIntersection, for the calls within this file to be inlined.
int Intersect(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2, CDPoint* out) {
    if ((Equal(p1, q1) && Equal(p2, q2)) || (Equal(p1, q2) && Equal(p2, q1))) {
        *out = p1;
        return CrossSame;
    }
    const double denominator = (p2.y - p1.y) * (q2.x - q1.x) - (p2.x - p1.x) * (q2.y - q1.y);
    if (std::fabs(denominator) > kParam) {
        const double s = ((q2.y - q1.y) * (p1.x - q1.x) - (p1.y - q1.y) * (q2.x - q1.x)) / denominator;
        if (!WithinSegment(s))
            return CrossNone;
        const CDPoint at(p1.x + s * (p2.x - p1.x), p1.y + s * (p2.y - p1.y));
        const double t = q1.x != q2.x ? (at.x - q1.x) / (q2.x - q1.x) : (at.y - q1.y) / (q2.y - q1.y);
        if (!WithinSegment(t))
            return CrossNone;
        if (std::fabs(s) < kParam)
            *out = p1;
        else if (std::fabs(s - 1) < kParam)
            *out = p2;
        else if (std::fabs(t) < kParam)
            *out = q1;
        else if (std::fabs(t - 1) < kParam)
            *out = q2;
        else {
            *out = at;
            return CrossProper;
        }
        return CrossTouch;
    }
    const double collinear = (p2.y - p1.y) * (p2.x - q1.x) - (p2.y - q1.y) * (p2.x - p1.x);
    // A segment of one point has no direction to measure along.
    if (std::fabs(collinear) > kParam || (p1.x == p2.x && p1.y == p2.y))
        return CrossNone;
    const auto param = [&](const CDPoint& q) {
        return p1.x != p2.x ? (q.x - p1.x) / (p2.x - p1.x) : (q.y - p1.y) / (p2.y - p1.y);
    };
    const double u1 = param(q1), u2 = param(q2);
    if (!WithinSegment(u1) && StrictlyWithin(u2)) {
        *out = q2;
        return CrossProper;
    }
    if (StrictlyWithin(u1) && !WithinSegment(u2)) {
        *out = q1;
        return CrossProper;
    }
    if (std::fabs(u1) < kParam)
        *out = q1;
    else if (std::fabs(u1 - 1) < kParam)
        *out = p2;
    else if (std::fabs(u2) < kParam)
        *out = p1;
    else if (std::fabs(u2 - 1) < kParam)
        *out = q2;
    else
        return CrossNone;
    return CrossTouch;
}

} // namespace

CFillRegionIndex::CFillRegionIndex(const CFillRegion& region, bool prune) : m_region(region) {
    bool usable = true;
    for (int r = 0; r < region.RingCount(); ++r) {
        const COpenPath& ring = region.Ring(r);
        const INT_PTR n = ring.GetSize();
        for (INT_PTR e = 0; e < n; ++e) {
            Edge edge;
            edge.a = ring[e];
            edge.b = ring[e + 1 < n ? e + 1 : 0];
            edge.ring = r;
            edge.index = int(e);
            edge.xLow = std::min(edge.a.x, edge.b.x);
            edge.xHigh = std::max(edge.a.x, edge.b.x);
            edge.yLow = std::min(edge.a.y, edge.b.y);
            edge.yHigh = std::max(edge.a.y, edge.b.y);
            const double dx = std::fabs(edge.b.x - edge.a.x), dy = std::fabs(edge.b.y - edge.a.y);
            edge.xReach = kReachShare * dx;
            edge.yReach = kReachShare * dy;
            edge.flat = dx >= dy;
            if (!Finite(edge.a) || Largest(edge.a) > kIndexedCoordinateLimit || (dx > 0 && dx < kIndexedLeastStep) ||
                (dy > 0 && dy < kIndexedLeastStep))
                usable = false;
            else {
                m_scale = std::max(m_scale, Largest(edge.a));
                m_xReach = std::max(m_xReach, edge.xReach);
                m_longest = std::max(m_longest, std::hypot(dx, dy));
            }
            m_edges.push_back(edge);
        }
    }
    m_prune = prune && usable && !m_edges.empty();
    if (!m_prune)
        return;
    double xLow = m_edges[0].xLow, xHigh = m_edges[0].xHigh, yLow = m_edges[0].yLow, yHigh = m_edges[0].yHigh;
    for (const Edge& e : m_edges) {
        xLow = std::min(xLow, e.xLow);
        xHigh = std::max(xHigh, e.xHigh);
        yLow = std::min(yLow, e.yLow);
        yHigh = std::max(yHigh, e.yHigh);
    }
    // About one edge a bin; a long edge lies in many.
    const int bins = int(std::clamp<size_t>(m_edges.size(), 1, 256));
    m_xLow = xLow;
    m_yLow = yLow;
    m_xScale = 1.0 / std::max((xHigh - xLow) / bins, 1e-9);
    m_yScale = 1.0 / std::max((yHigh - yLow) / bins, 1e-9);
    m_xBins.assign(size_t(bins), {});
    m_yBins.assign(size_t(bins), {});
    for (int i = 0; i < int(m_edges.size()); ++i) {
        const Edge& e = m_edges[size_t(i)];
        const int xFirst = Bin(e.xLow, m_xLow, m_xScale, bins), yFirst = Bin(e.yLow, m_yLow, m_yScale, bins);
        for (int b = xFirst; b <= Bin(e.xHigh, m_xLow, m_xScale, bins); ++b)
            m_xBins[size_t(b)].push_back({i, xFirst});
        for (int b = yFirst; b <= Bin(e.yHigh, m_yLow, m_yScale, bins); ++b)
            m_yBins[size_t(b)].push_back({i, yFirst});
    }
}

// By the bin width's inverse: the bins an edge is filed in and those a query looks in come from
// this one function, which grows with v, so no edge in reach is missed. The bin is the floor of
// the scaled distance, clamped; between the clamps the floor is the truncation.
inline int CFillRegionIndex::Bin(double v, double low, double scale, int count) {
    const double b = (v - low) * scale;
    return b < 0 ? 0 : (b >= count ? count - 1 : int(b));
}

void CFillRegionIndex::GatherAll() const {
    m_found.resize(m_edges.size());
    for (size_t i = 0; i < m_edges.size(); ++i)
        m_found[i] = int(i);
}

// An edge filed in several of the bins over a range is looked at in the first of them only: the
// bins it is filed in run on without a gap from its first one.
template <class Keep>
void CFillRegionIndex::Gather(const Bins& bins, double low, double high, double origin, double scale,
                              Keep keep) const {
    const int count = int(bins.size());
    const int first = Bin(low, origin, scale, count), last = Bin(high, origin, scale, count);
    m_found.clear();
    for (int b = first; b <= last; ++b)
        for (const Filed& f : bins[size_t(b)])
            if (std::max(f.firstBin, first) == b && keep(m_edges[size_t(f.edge)]))
                m_found.push_back(f.edge);
    // The edges keep their order.
    if (first != last)
        std::sort(m_found.begin(), m_found.end());
}

template <class Keep>
bool CFillRegionIndex::Any(const Bins& bins, double low, double high, double origin, double scale, Keep keep) const {
    const int count = int(bins.size());
    const int first = Bin(low, origin, scale, count), last = Bin(high, origin, scale, count);
    for (int b = first; b <= last; ++b)
        for (const Filed& f : bins[size_t(b)])
            if (std::max(f.firstBin, first) == b && keep(m_edges[size_t(f.edge)]))
                return true;
    return false;
}

const std::vector<int>& CFillRegionIndex::EdgesAtHeight(const CDPoint& p) const {
    const double scale = std::max(m_scale, Largest(p));
    if (!m_prune || !Finite(p) || scale > kIndexedCoordinateLimit) {
        GatherAll();
        return m_found;
    }
    // An edge holds p only where p lies level with it (PointVsSegment's exact zero cross product
    // and its bounds on the length keep p within the edge's box), and the ray crosses it only
    // when p lies level with it, by the half-open test.
    const double slack = IndexSlack(scale);
    Gather(m_yBins, p.y - slack, p.y + slack, m_yLow, m_yScale,
           [&](const Edge& e) { return p.y >= e.yLow - slack && p.y <= e.yHigh + slack; });
    return m_found;
}

// How far from a segment, or from each segment of a path, an edge must lie for no meeting to be
// possible. A meeting that SegmentIntersection reports lies on both segments, but for its
// parameter tolerances, for its collinear branch (which measures along the segment's x unless it
// is upright, and lets the segments lie kParam over the length apart) and for rounding. Across x
// that bounds the meeting for any two segments. Across y it also rests on the rounding of the
// crossing point, which stays small for edges no steeper than diagonal while the product of the
// lengths is modest.
struct CFillRegionIndex::Reach {
    double xLow = std::numeric_limits<double>::max(), xHigh = -std::numeric_limits<double>::max();
    double yLow = std::numeric_limits<double>::max(), yHigh = -std::numeric_limits<double>::max();
    double scale = 0; // the largest coordinate of the points and the region
    double slack = 0;
    double xMargin = 0, yMargin = 0;
    bool acrossY = true;
    bool any = false; // some segment can meet something

    // The box of the points, and the slack for their size; false when the coordinates are beyond
    // the pruning's bounds.
    template <class Points> bool Box(const Points& points, double regionScale) {
        for (const CDPoint& p : points) {
            if (!Finite(p))
                return false;
            xLow = std::min(xLow, p.x), xHigh = std::max(xHigh, p.x);
            yLow = std::min(yLow, p.y), yHigh = std::max(yHigh, p.y);
        }
        scale = std::max({regionScale, std::fabs(xLow), std::fabs(xHigh), std::fabs(yLow), std::fabs(yHigh)});
        if (scale > kIndexedCoordinateLimit)
            return false;
        slack = IndexSlack(scale);
        xMargin = yMargin = slack;
        return true;
    }

    // A segment of the points.
    void Add(const CDPoint& p, const CDPoint& q, double longest) {
        // A segment of one point meets nothing.
        if (p.x == q.x && p.y == q.y)
            return;
        any = true;
        const double dx = std::fabs(q.x - p.x), dy = std::fabs(q.y - p.y);
        xMargin = std::max(xMargin, kReachShare * dx + (dx == 0 ? kParallelReach / dy : 0.0) + slack);
        yMargin = std::max(yMargin, kReachShare * dy +
                                        (dx == 0 ? 0.0 : (kParallelReach + kCrossingRounding * scale * (dx + dy)) / dx) +
                                        slack);
        acrossY = acrossY && (dx + dy) * longest <= kMostLengthProduct;
    }
};

inline bool CFillRegionIndex::Clear(const Edge& e, const Reach& reach) {
    if (std::max(e.xLow - reach.xHigh, reach.xLow - e.xHigh) > reach.xMargin + e.xReach)
        return true;
    return reach.acrossY && e.flat && std::max(e.yLow - reach.yHigh, reach.yLow - e.yHigh) > reach.yMargin + e.yReach;
}

const std::vector<int>& CFillRegionIndex::EdgesNear(const CDPoint& p, const CDPoint& q) const {
    Reach reach;
    const CDPoint ends[] = {p, q};
    if (!m_prune || !reach.Box(ends, m_scale)) {
        GatherAll();
        return m_found;
    }
    reach.Add(p, q, m_longest);
    if (!reach.any) {
        m_found.clear();
        return m_found;
    }
    const double beyond = reach.xMargin + m_xReach;
    Gather(m_xBins, reach.xLow - beyond, reach.xHigh + beyond, m_xLow, m_xScale,
           [&](const Edge& e) { return !Clear(e, reach); });
    return m_found;
}

bool CFillRegionIndex::ClearOfEdges(const COpenPath& path) const {
    const INT_PTR n = path.GetSize();
    if (!m_prune || n == 0)
        return false;
    Reach reach;
    if (!reach.Box(path, m_scale))
        return false;
    for (INT_PTR i = 0; i + 1 < n; ++i)
        reach.Add(path[i], path[i + 1], m_longest);
    // An edge clear of every segment lies beyond the slack from the path's box on some axis, so
    // it passes no point of the box and lies on the same side of all the points that are level
    // with it: every point of the box is in the same place.
    const double beyond = reach.xMargin + m_xReach;
    return !Any(m_xBins, reach.xLow - beyond, reach.xHigh + beyond, m_xLow, m_xScale,
                [&](const Edge& e) { return !Clear(e, reach); });
}

int PointVsSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) {
    return Side(p, a, b);
}

int PointInPolygon(const CDPoint& p, const COpenPath& outline) {
    const INT_PTR n = outline.GetSize();
    int crossings = 0;
    for (INT_PTR i = 0; i < n; ++i) {
        const int side = Side(p, outline[i], outline[i + 1 < n ? i + 1 : 0]);
        if (side == SideBetween || side == SideAtStart || side == SideAtEnd)
            return PlaceOnBoundary;
        crossings += RayCrosses(p, outline[i], outline[i + 1 < n ? i + 1 : 0], side);
    }
    return crossings % 2 ? PlaceInside : PlaceOutside;
}

int PointInRegion(const CDPoint& p, const CFillRegion& region) {
    return PointInRegion(p, CFillRegionIndex(region, false));
}

int PointInRegion(const CDPoint& p, const CFillRegionIndex& region) {
    // The edges come ring by ring; a ring without any lies clear of p, and p is outside it.
    const std::vector<int>& edges = region.EdgesAtHeight(p);
    if (edges.empty() || region.EdgeAt(edges[0]).ring != 0)
        return PlaceOutside;
    size_t k = 0;
    const int place = RingPlace(p, region, edges, k);
    if (place != PlaceInside)
        return place;
    while (k < edges.size()) {
        const int inHole = RingPlace(p, region, edges, k);
        if (inHole == PlaceInside)
            return PlaceOutside;
        if (inHole == PlaceOnBoundary)
            return PlaceOnBoundary;
    }
    return PlaceInside;
}

int SegmentIntersection(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2,
                        CDPoint* out) {
    return Intersect(p1, p2, q1, q2, out);
}

bool SegmentCrossesRegion(const CDPoint& p, const CDPoint& q, const CFillRegion& region) {
    return SegmentCrossesRegion(p, q, CFillRegionIndex(region, false));
}

bool SegmentCrossesRegion(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region) {
    for (int i : region.EdgesNear(p, q)) {
        const CFillRegionIndex::Edge& e = region.EdgeAt(i);
        CDPoint at;
        if (Intersect(p, q, e.a, e.b, &at) == CrossProper)
            return true;
    }
    return false;
}

bool SegmentPassesHole(const CDPoint& p, const CDPoint& q, const CFillRegion& region) {
    return SegmentPassesHole(p, q, CFillRegionIndex(region, false));
}

bool SegmentPassesHole(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region) {
    if (region.Region().holes.empty())
        return false;
    CCrossPt3Array touches;
    SegmentCrossings(p, q, region, &touches);
    // Between two consecutive meetings with the boundary the segment is on one side of it.
    CDPoint from = p;
    for (INT_PTR k = 0; k <= touches.GetSize(); ++k) {
        const CDPoint to = k < touches.GetSize() ? touches[k].m_Point : q;
        if (std::fabs(to.x - from.x) >= kSame || std::fabs(to.y - from.y) >= kSame) {
            const CDPoint mid((from.x + to.x) / 2, (from.y + to.y) / 2);
            if (InsideAHole(mid, region))
                return true;
        }
        from = to;
    }
    return false;
}

bool SamePlace(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region) {
    return region.EdgesNear(p, q).empty();
}

bool JoinStaysInRegion(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region) {
    // Most joins come near no edge: then nothing is crossed or touched, and the join lies in a
    // hole only if its middle does.
    if (region.EdgesNear(p, q).empty()) {
        if (region.Region().holes.empty() || (std::fabs(q.x - p.x) < kSame && std::fabs(q.y - p.y) < kSame))
            return true;
        return !InsideAHole(CDPoint((p.x + q.x) / 2, (p.y + q.y) / 2), region);
    }
    return !SegmentCrossesRegion(p, q, region) && !SegmentPassesHole(p, q, region);
}

void SegmentCrossings(const CDPoint& p, const CDPoint& q, const CFillRegion& region, CCrossPt3Array* out) {
    SegmentCrossings(p, q, CFillRegionIndex(region, false), out);
}

void SegmentCrossings(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region, CCrossPt3Array* out) {
    for (int i : region.EdgesNear(p, q)) {
        const CFillRegionIndex::Edge& e = region.EdgeAt(i);
        CDPoint at;
        const int kind = Intersect(p, q, e.a, e.b, &at);
        if (kind != CrossProper && kind != CrossTouch)
            continue;
        const double d = SquaredDistance(p, at);
        INT_PTR k = 0;
        while (k < out->GetSize() && !(SquaredDistance(p, (*out)[k].m_Point) > d))
            ++k;
        out->InsertAt(k, CCrossingPoint3(at, e.index, -1, e.ring));
    }
}

bool BoundaryRun(const CCrossingPoint3& a, const CCrossingPoint3& b, const CFillRegion& region,
                 CCrossPt3Array* out, double pitch) {
    if (a.m_nRing < 0 || a.m_nRing != b.m_nRing || a.m_nRing >= region.RingCount() || a.m_nEdge < 0 ||
        b.m_nEdge < 0)
        return false;
    const COpenPath& ring = region.Ring(a.m_nRing);
    const int n = int(ring.GetSize());
    const int ea = a.m_nEdge, eb = b.m_nEdge;
    if (ea >= n || eb >= n)
        return false;
    std::vector<int> way;
    if (ea != eb) {
        std::vector<int> way1, way2;
        if (ea < eb) {
            for (int v = ea + 1; v <= eb; ++v)
                way1.push_back(v);
            for (int v = ea; v >= 0; --v)
                way2.push_back(v);
            for (int v = n - 1; v > eb; --v)
                way2.push_back(v);
        } else {
            for (int v = ea; v > eb; --v)
                way1.push_back(v);
            for (int v = ea + 1; v < n; ++v)
                way2.push_back(v);
            for (int v = 0; v <= eb; ++v)
                way2.push_back(v);
        }
        const auto length = [&](const std::vector<int>& vertices) {
            double sum = 0;
            CDPoint at = a.m_Point;
            for (int v : vertices) {
                sum += Distance(at, ring[v]);
                at = ring[v];
            }
            return sum + Distance(at, b.m_Point);
        };
        way = length(way2) <= length(way1) ? way2 : way1;
    }
    CFPoints line;
    line.Add(CFPoint(float(a.m_Point.x), float(a.m_Point.y)));
    for (int v : way)
        line.Add(CFPoint(float(ring[v].x), float(ring[v].y)));
    line.Add(CFPoint(float(b.m_Point.x), float(b.m_Point.y)));
    CFPoints inner;
    ExpandLinePartToRun_PreferVertex(line, 0, int(line.GetUpperBound()), float(pitch), &inner);
    out->Add(CCrossingPoint3(a.m_Point, -1, -1, -1));
    for (const CFPoint& p : inner)
        out->Add(CCrossingPoint3(CDPoint(double(p.x), double(p.y)), -1, -1, -1));
    out->Add(CCrossingPoint3(b.m_Point, -1, -1, -1));
    return true;
}

void ClipPathToRegion(const COpenPath& path, const CFillRegion& region, double connectPitch,
                      std::vector<CCrossPt3Array>* pieces) {
    ClipPathToRegion(path, CFillRegionIndex(region, false), connectPitch, pieces);
}

void ClipPathToRegion(const COpenPath& path, const CFillRegionIndex& index, double connectPitch,
                      std::vector<CCrossPt3Array>* pieces) {
    const INT_PTR n = path.GetSize();
    if (n == 0)
        return;
    // Away from every edge the path is inside whole or not at all, as the steps below find too.
    if (!index.ClearOfEdges(path)) {
        ClipPathNearEdges(path, index, connectPitch, pieces);
        return;
    }
    if (PointInRegion(path[0], index) != PlaceInside)
        return;
    CCrossPt3Array whole;
    whole.SetSize(n);
    for (INT_PTR i = 0; i < n; ++i)
        whole[i] = CCrossingPoint3(path[i], -1, int(i), -1);
    pieces->push_back(std::move(whole));
}

void ClipPathNearEdges(const COpenPath& path, const CFillRegionIndex& index, double connectPitch,
                       std::vector<CCrossPt3Array>* pieces) {
    const CFillRegion& region = index.Region();
    const INT_PTR n = path.GetSize();
    if (n == 0)
        return;
    CDPoint lo = path[0], hi = path[0];
    for (const CDPoint& p : path) {
        lo = CDPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = CDPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }

    // Room for every point and a crossing or two on each segment, and one list for the crossings.
    std::vector<CCrossingPoint3> work;
    work.reserve(size_t(n) * 3);
    CCrossPt3Array crossings;
    for (INT_PTR i = 0; i < n; ++i) {
        if (PointInRegion(path[i], index) == PlaceInside)
            work.emplace_back(path[i], -1, int(i), -1);
        if (i + 1 < n) {
            crossings.RemoveAll();
            SegmentCrossings(path[i], path[i + 1], index, &crossings);
            for (CCrossingPoint3 c : crossings) {
                c.m_nMotifSeg = int(i);
                work.push_back(c);
            }
        }
    }

    // Split where the path leaves the region between two points, or runs inside from one
    // crossing to a crossing of another motif segment.
    std::vector<CCrossPt3Array> split(1);
    for (size_t k = 0; k < work.size(); ++k) {
        split.back().Add(work[k]);
        if (k + 1 == work.size())
            break;
        const CCrossingPoint3& p = work[k];
        const CCrossingPoint3& q = work[k + 1];
        if (std::fabs(p.m_Point.x - q.m_Point.x) < kSame && std::fabs(p.m_Point.y - q.m_Point.y) < kSame)
            continue;
        const CDPoint mid((p.m_Point.x + q.m_Point.x) / 2, (p.m_Point.y + q.m_Point.y) / 2);
        const int place = PointInRegion(mid, index);
        if (place == PlaceOutside ||
            (place == PlaceInside && p.IsCrossing() && q.IsCrossing() && p.m_nMotifSeg != q.m_nMotifSeg))
            split.emplace_back();
    }
    if (split.back().GetSize() == 0)
        split.pop_back();

    // Join pieces that meet one ring, along it, where the run keeps to the motif's box.
    const auto inBox = [&](const CCrossPt3Array& run) {
        return std::all_of(run.begin(), run.end(), [&](const CCrossingPoint3& c) {
            return lo.x <= c.m_Point.x && c.m_Point.x <= hi.x && lo.y <= c.m_Point.y && c.m_Point.y <= hi.y;
        });
    };
    for (size_t i = 0; i < split.size(); ++i) {
        size_t j = i + 1;
        while (j < split.size()) {
            const CCrossingPoint3 last = split[i][split[i].GetUpperBound()];
            const CCrossingPoint3& first = split[j][0];
            CCrossPt3Array run;
            if (BoundaryRun(last, first, region, &run, connectPitch) && inBox(run)) {
                split[i].Append(run);
            } else if (last.IsCrossing() && last.m_nRing == first.m_nRing && last.m_nEdge == first.m_nEdge) {
                // Both on one edge: joined straight.
            } else {
                ++j;
                continue;
            }
            split[i].Append(split[j]);
            split.erase(split.begin() + long(j));
        }
    }
    for (CCrossPt3Array& piece : split)
        pieces->push_back(std::move(piece));
}

void RotatePoints(const CDPoint& centre, double degrees, COpenPath* path) {
    RotateAll(centre, degrees, path, [](CDPoint& p) -> CDPoint& { return p; });
}

void RotatePoints(const CDPoint& centre, double degrees, CCrossPt3Array* path) {
    RotateAll(centre, degrees, path, [](CCrossingPoint3& c) -> CDPoint& { return c.m_Point; });
}

void RemoveDuplicates(COpenPath* path) {
    RemoveRepeats(path, [](const CDPoint& p) -> const CDPoint& { return p; });
}

void RemoveDuplicates(CCrossPt3Array* path) {
    RemoveRepeats(path, [](const CCrossingPoint3& c) -> const CDPoint& { return c.m_Point; });
}

} // namespace motiffill
