// The region that a fill covers, for the stitch-fill stand-ins (Ornafill, Meanderfill): an outer
// outline less its holes, cleaned into rings that neither touch nor cross, with the queries the
// generators ask of it (inside, crossings of a segment, scan-line intervals, nearness to the
// outline). Used only inside those libraries.
#pragma once

#include "makerlibs/polyclip/Scale.h"
#include "platform/core/base/Hypot.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fillgeometry {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
inline double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
// As the C library's hypot, bit for bit.
inline double Length(Pt a) { return Hypot(a.x, a.y); }
inline double Distance(Pt a, Pt b) { return Length(a - b); }
inline Pt Lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }
// a turned by the angle whose cosine and sine are given.
inline Pt Rotate(Pt a, double c, double s) { return {a.x * c - a.y * s, a.x * s + a.y * c}; }
// The point of segment a-b nearest to p.
Pt NearestOnSegment(Pt p, Pt a, Pt b);

using Ring = std::vector<Pt>;

// Coordinates beyond this are a broken record, not a region.
inline constexpr double kCoordinateLimit = polyclip::kCoordinateLimit;

// Cleans an outer outline and its holes into rings: outer rings turn counterclockwise (positive
// shoelace sum), holes clockwise; parts of holes outside the outer outline are ignored, and a
// region that a hole cuts apart gives several outer rings. False when a coordinate is not finite
// or beyond the limit, when the outer outline has fewer than three distinct points, or when
// nothing of the region remains. Holes with fewer than three distinct points are ignored. A
// repeated closing point is allowed.
bool CleanRegion(const Ring& outer, const std::vector<Ring>& holes, std::vector<Ring>& rings);

// Twice the signed area of a ring (positive counterclockwise).
double RingArea2(const Ring& ring);

struct Box {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// floor(v) within [0, count - 1], clamped before it becomes an int (a point far off the region
// would overflow one); 0 for a value that is not a number. Below 0 and beyond count - 1 the floor
// changes nothing, and between them it is the truncation, which needs no call.
inline int ClampedIndex(double v, int count) {
    return !(v >= 0.0) ? 0 : (v >= double(count - 1) ? count - 1 : int(v));
}

// The rings of a cleaned region with an edge index. Inside means inside an odd number of rings.
class RegionIndex {
public:
    explicit RegionIndex(std::vector<Ring> rings);

    const std::vector<Ring>& Rings() const { return m_rings; }
    const Box& Bounds() const { return m_bounds; }

    // Points on the outline may count either way.
    bool Contains(Pt p) const;
    // The sorted parameters t in [0, 1] at which segment a-b meets the outline (a touch at a
    // vertex may be reported twice).
    void Crossings(Pt a, Pt b, std::vector<double>& ts) const;
    // The pieces [t0, t1] of segment a-b inside the region, in order; pieces shorter than
    // minLength are dropped.
    std::vector<std::pair<double, double>> Clip(Pt a, Pt b, double minLength = 1e-6) const;
    // The same into `pieces`, whose storage is used again (for the many clips of one generation).
    void Clip(Pt a, Pt b, double minLength, std::vector<std::pair<double, double>>& pieces) const;
    // The edges kept for many segments that all run along one direction (the chords a sweep
    // tries through its points): in bands by their offset across it, so that a segment meets
    // only the edges whose offsets reach its own.
    struct Along {
        Pt dir;
        double low = 0.0, scale = 0.0; // bands per unit of offset
        int bands = 1;
        // Each band's edges one after the other, with their offsets and what the crossing test
        // asks of them: a band is read front to back without a look elsewhere.
        struct Entry {
            double low, high; // the edge's offsets
            Pt a, s;          // its start and b - a
            double ss;        // s's length squared
        };
        std::vector<std::uint32_t> start;
        // Every entry is written once its band is known: laid without clearing it first.
        std::unique_ptr<Entry[]> entries;
        int Band(double offset) const { return ClampedIndex((offset - low) * scale, bands); }
    };
    Along EdgesAlong(Pt dir) const;
    // Clip of a segment along the kept direction: the same pieces, from the edges that can meet
    // it (a segment that does not run that way is clipped as any other).
    void Clip(const Along& along, Pt a, Pt b, double minLength, std::vector<std::pair<double, double>>& pieces) const;
    // The first piece of Clip(along, a, b, 0.0) that reaches into [lo, hi] (begins at or before
    // hi and ends at or after lo), found without testing the pieces far from it; false when none
    // does.
    bool PieceMeeting(const Along& along, Pt a, Pt b, double lo, double hi,
                      std::pair<double, double>& piece) const;
    // Whether segment a-b lies inside the region: it meets the outline nowhere but within
    // `endSlack` of its ends, and its middle is inside.
    bool SegmentInside(Pt a, Pt b, double endSlack = 1e-3) const;
    // The x values where the horizontal line at y crosses the outline, sorted: consecutive pairs
    // are the intervals inside.
    void LineCrossings(double y, std::vector<double>& xs) const;
    // Whether some outline edge passes within r of p.
    bool NearOutline(Pt p, double r) const;
    // The point of the outline nearest to p (searched edge by edge).
    Pt NearestOutlinePoint(Pt p) const;

private:
    struct Edge {
        Pt a, b;
        Pt s;      // b - a
        double ss; // its length squared
    };
    // Inline: every segment query walks cells.
    int CellX(double x) const { return ClampedIndex((x - m_bounds.left) / m_cellW, m_nCols); }
    int CellY(double y) const { return ClampedIndex((y - m_bounds.top) / m_cellH, m_nRows); }
    // By the band height's inverse: the bands an edge is filed in and the band a query looks in
    // come from this one function, which grows with y, so every edge level with y is found.
    int BandOf(double y) const { return ClampedIndex((y - m_bounds.top) * m_bandScale, m_nBands); }
    // Visits the cells segment a-b passes in order, until the visit returns true.
    template <class Visit> void VisitCellsAlong(Pt a, Pt b, Visit visit) const;
    // Visits each edge filed in the cells segment a-b passes, once, until the visit returns true.
    template <class Visit> void VisitEdgesAlong(Pt a, Pt b, Visit visit) const;
    // The sorted crossings of a segment, from the edges kept along its direction when it runs
    // that way.
    void AlongCrossings(const Along& along, Pt a, Pt b, std::vector<double>& ts) const;
    // Where segment a-(a + r) meets the edge, as its parameter held within [0, 1]; false when it
    // does not. rr is r's length squared.
    static bool CrossingAt(Pt a, Pt r, double rr, Pt ea, Pt es, double ess, double& t);
    // Adds where segment a-(a + r) meets the edge, if it does.
    static void AddCrossing(Pt a, Pt r, double rr, Pt ea, Pt es, double ess, std::vector<double>& ts);
    // Whether segment a-b meets the outline at some parameter strictly between lo and hi, as
    // Crossings finds them.
    bool CrossesWithin(Pt a, Pt b, double lo, double hi) const;
    // The pieces of segment a-b inside, from its sorted crossings.
    void Pieces(Pt a, Pt b, double minLength, const std::vector<double>& ts,
                std::vector<std::pair<double, double>>& pieces) const;

    std::vector<Ring> m_rings;
    std::vector<Edge> m_edges;
    Box m_bounds;
    // Edges by horizontal band, for the inside test and scan lines.
    int m_nBands = 1;
    double m_bandScale = 1.0; // bands per unit of y
    std::vector<std::uint32_t> m_bandStart, m_bandEdges;
    // What the inside test asks of each band entry, beside it in band order: the edge's span in y
    // and x and the edge's part of the rounding slack (1 + |low x| + |high x|, summed in the order
    // the test sums it), so an edge the test's line misses is passed over without a look at the
    // edge itself.
    struct BandEdge {
        double ylo, yhi, xlo, xhi, slack;
    };
    std::vector<BandEdge> m_bandInfo;
    // Edges by grid cell (their bounding boxes), for segment and nearness queries.
    int m_nCols = 1, m_nRows = 1;
    double m_cellW = 1.0, m_cellH = 1.0;
    std::vector<std::uint32_t> m_cellStart, m_cellEdges;
    mutable std::vector<std::uint32_t> m_stamp;
    mutable std::uint32_t m_stampValue = 0;
    // Crossing parameters of the clip and inside queries, kept for their storage.
    mutable std::vector<double> m_ts;
};

} // namespace fillgeometry
