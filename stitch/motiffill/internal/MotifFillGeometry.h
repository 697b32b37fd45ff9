// The double-precision geometry of the motif fill: points and paths, where a point lies against
// a region with holes, where a segment crosses the region's boundary, one motif instance clipped
// into the pieces inside the region, and runs along the boundary between two crossings. The
// tolerances and tie-breaks are part of the fill's result.
#pragma once

#include "platform/core/collections/Array.h"

#include <vector>

class CDC;

class CDPoint {
public:
    CDPoint() = default;
    CDPoint(double px, double py) : x(px), y(py) {}
    CDPoint(int px, int py) : x(px), y(py) {}

    // Both coordinates within 0.0001 (strict).
    bool IsEqual(const CDPoint& o) const;

    double x = 0;
    double y = 0;
};

// A point of a clipped motif with where it came from. Edge e of a ring runs from vertex e to
// vertex e + 1 (the last edge back to vertex 0); ring 0 is the outline, ring h + 1 hole h. A
// point without an edge is an inner point, one with an edge a boundary crossing (or a corner).
class CCrossingPoint3 {
public:
    CCrossingPoint3() = default;
    CCrossingPoint3(const CDPoint& p, int edge, int motifSeg, int ring)
        : m_Point(p), m_nEdge(edge), m_nMotifSeg(motifSeg), m_nRing(ring) {}

    // Coordinates within 0.0001 and the three indexes equal.
    bool operator==(const CCrossingPoint3& o) const;
    bool IsCrossing() const { return m_nEdge != -1; }

    CDPoint m_Point;
    int m_nEdge = -1;
    int m_nMotifSeg = -1;
    int m_nRing = -1;
};

using CCrossPt3Array = CArray<CCrossingPoint3, const CCrossingPoint3&>;
using CDoubleArray = CArray<double, double>;

// A path or outline of the fill, with the pen it is drawn in.
class COpenPath : public CArray<CDPoint, const CDPoint&> {
public:
    // A solid line through the points, each moved by (dx, dy) and rounded half away from zero,
    // closed back to the first point when the closed flag is set.
    void Draw(CDC* dc, double dx, double dy) const;

    int m_nPenWidth = 1;
    int m_nPenColor = 0;
    int m_bClosed = 0;
};

// The region to fill: an outline and its holes, all implicitly closed.
struct CFillRegion {
    COpenPath outline;
    std::vector<COpenPath> holes;

    int RingCount() const { return 1 + int(holes.size()); }
    const COpenPath& Ring(int r) const { return r == 0 ? outline : holes[size_t(r - 1)]; }
};

namespace motiffill {

// A region's edges sorted into bands across y (for points) and across x (for segments), so that
// a query looks only at the edges it can meet and still gets the answer that looking at every
// edge gives: an edge is passed over only when it lies farther from the point or segment than
// the tests' tolerances and their rounding can reach. Regions with coordinates that are not
// finite or beyond 1e7 are searched edge by edge. Refers to the region, which must stay as it
// is while the index is used; one thread at a time.
class CFillRegionIndex {
public:
    struct Edge {
        CDPoint a, b;
        int ring = 0;
        int index = 0; // edge `index` of ring `ring`
        double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
        double xReach = 0, yReach = 0; // how far the tolerances let a meeting lie off the edge
        bool flat = false;             // no steeper than diagonal
    };

    // prune false: every query looks at every edge (the reference the pruning is tested against).
    explicit CFillRegionIndex(const CFillRegion& region, bool prune = true);
    CFillRegionIndex(const CFillRegionIndex&) = delete;
    CFillRegionIndex& operator=(const CFillRegionIndex&) = delete;

    const CFillRegion& Region() const { return m_region; }

    const Edge& EdgeAt(int i) const { return m_edges[size_t(i)]; }
    // The edges (numbers for EdgeAt, in the order of ring and edge) that may hold p or be
    // crossed by a ray from p along x. The list holds until the next query.
    const std::vector<int>& EdgesAtHeight(const CDPoint& p) const;
    // The edges, in that order, that segment p-q may meet.
    const std::vector<int>& EdgesNear(const CDPoint& p, const CDPoint& q) const;
    // Whether no edge comes near the path: then none of its segments meets an edge, and all its
    // points (every point of its box) lie in the same place.
    bool ClearOfEdges(const COpenPath& path) const;

private:
    struct Reach;
    // An edge filed in a bin, with the first of the bins it is filed in.
    struct Filed {
        int edge = 0;
        int firstBin = 0;
    };
    using Bins = std::vector<std::vector<Filed>>;
    // The edges that `keep` picks among those in the bins over [low, high], in order, into m_found.
    template <class Keep>
    void Gather(const Bins& bins, double low, double high, double origin, double scale, Keep keep) const;
    // Whether `keep` picks any edge in the bins over [low, high].
    template <class Keep>
    bool Any(const Bins& bins, double low, double high, double origin, double scale, Keep keep) const;
    void GatherAll() const;
    static int Bin(double v, double low, double scale, int count);
    static bool Clear(const Edge& e, const Reach& reach);

    const CFillRegion& m_region;
    std::vector<Edge> m_edges;
    bool m_prune = false;
    double m_scale = 0;     // the largest coordinate of the region
    double m_xReach = 0;    // the largest reach of an edge across x
    double m_longest = 0;   // the longest edge
    double m_xLow = 0, m_xScale = 1, m_yLow = 0, m_yScale = 1; // bins start there, so many a unit
    Bins m_xBins, m_yBins;
    mutable std::vector<int> m_found;
};

// Results of PointVsSegment.
enum : int {
    SideLeft = 0,
    SideRight = 1,
    SideBeyond = 2, // on the line past b
    SideBehind = 3, // on the line before a
    SideBetween = 4,
    SideAtStart = 5,
    SideAtEnd = 6
};

// Results of PointInPolygon and PointInRegion.
enum : int { PlaceInside = 0, PlaceOnBoundary = 1, PlaceOutside = 2 };

// Results of SegmentIntersection.
enum : int { CrossProper = 0, CrossTouch = 1, CrossNone = 2, CrossSame = 3 };

int PointVsSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b);
// Crossing count over the edges, the last one back to the first point.
int PointInPolygon(const CDPoint& p, const COpenPath& outline);
// Inside the outline and no hole; on any boundary counts as on the boundary.
int PointInRegion(const CDPoint& p, const CFillRegion& region);
int PointInRegion(const CDPoint& p, const CFillRegionIndex& region);
int SegmentIntersection(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2,
                        CDPoint* out);
// Whether the segment properly crosses an edge of the outline or of a hole.
bool SegmentCrossesRegion(const CDPoint& p, const CDPoint& q, const CFillRegion& region);
bool SegmentCrossesRegion(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region);
// Whether any stretch of the segment lies inside a hole: it crosses a hole's edge, or runs through
// the hole from one touch of its boundary to another.
bool SegmentPassesHole(const CDPoint& p, const CDPoint& q, const CFillRegion& region);
bool SegmentPassesHole(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region);
// Neither SegmentCrossesRegion nor SegmentPassesHole: a straight join from p to q keeps to the region.
bool JoinStaysInRegion(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region);
// Whether no edge comes near the segment from p to q (or they are the same point): then every
// point of it lies in the same place, and a join from p inside the region stays in it.
bool SamePlace(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region);
// The crossings and touches of the segment with every edge, nearest p first (equal distances in
// the order found), each with its ring and edge.
void SegmentCrossings(const CDPoint& p, const CDPoint& q, const CFillRegion& region, CCrossPt3Array* out);
void SegmentCrossings(const CDPoint& p, const CDPoint& q, const CFillRegionIndex& region, CCrossPt3Array* out);
// The pieces of a motif path that lie in the region, pieces that meet the same ring joined by
// runs along it (divided at connectPitch) when those stay within the path's bounding box.
void ClipPathToRegion(const COpenPath& path, const CFillRegion& region, double connectPitch,
                      std::vector<CCrossPt3Array>* pieces);
void ClipPathToRegion(const COpenPath& path, const CFillRegionIndex& region, double connectPitch,
                      std::vector<CCrossPt3Array>* pieces);
// ClipPathToRegion without its shortcut for a path clear of every edge (ClearOfEdges), which lies
// inside whole, as one piece of all its points without an edge or a ring, each with its index as
// the motif segment, or outside whole; the pieces are the same either way.
void ClipPathNearEdges(const COpenPath& path, const CFillRegionIndex& region, double connectPitch,
                       std::vector<CCrossPt3Array>* pieces);
// The shorter run along their ring from crossing a to crossing b (the way through vertex 0 on a
// tie), a and b included, divided at the pitch; false, out untouched, when they are not on one
// ring.
bool BoundaryRun(const CCrossingPoint3& a, const CCrossingPoint3& b, const CFillRegion& region,
                 CCrossPt3Array* out, double pitch);
// Turns every point about the centre; quarter turns are exact.
void RotatePoints(const CDPoint& centre, double degrees, COpenPath* path);
void RotatePoints(const CDPoint& centre, double degrees, CCrossPt3Array* path);
// Removes every point equal (IsEqual) to the one before it.
void RemoveDuplicates(COpenPath* path);
void RemoveDuplicates(CCrossPt3Array* path);

} // namespace motiffill
