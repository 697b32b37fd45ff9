// The small geometric routines the branching code shares, on float points computed in double.
// Used only inside the library.
#pragma once

#include "branching/FKFPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fk {

double Distance(const CFKFPoint& a, const CFKFPoint& b);
// Appends p unless it repeats the last point.
inline void AddDistinct(CFKFPoints& points, const CFKFPoint& p) {
    if (points.IsEmpty() || p != points.Last())
        points.Add(p);
}
CFKFPoint Lerp(const CFKFPoint& a, const CFKFPoint& b, double t);
// |(a - c) x (b - c)| / 2.
double TriangleArea(const CFKFPoint& a, const CFKFPoint& b, const CFKFPoint& c);

// Where p lies against the directed segment a->b: 0 left, 1 right, 2 beyond b, 3 behind a,
// 4 between a and b, 5 at a, 6 at b (sides with the y axis up).
unsigned ClassifyPointToSegment(const CFKFPoint& p, const CFKFPoint& a, const CFKFPoint& b);

// Results of SegmentCrossing.
enum : int {
    FK_CROSS = 0,    // the segments cross properly
    FK_TOUCH = 1,    // they meet at an end of one of them
    FK_APART = 2,    // no crossing
    FK_SAME_ENDS = 3 // the same end points, in either order
};
// p0->p1 against q0->q1, with the crossing (or touching) point in x.
int SegmentCrossing(const CFKFPoint& p0, const CFKFPoint& p1, const CFKFPoint& q0, const CFKFPoint& q1,
                    CFKFPoint& x);

// 1 inside, 0 on the boundary, -1 outside the closed polygon (last point joined to the first).
int PointInPolygon(const CFKFPoint& p, const CFKFPoints& polygon);

// Every crossing of the edges of closed outline a with those of closed outline b, a's edges
// outermost, a point equal to the one added last skipped.
void OutlineCrossings(const CFKFPoints& a, const CFKFPoints& b, CFKFPoints& out);
// The crossings of one segment with the edges of a closed outline, consecutive duplicates merged.
void SegmentOutlineCrossings(const CFKFPoint& a, const CFKFPoint& b, const CFKFPoints& outline,
                             CFKFPoints& out);

// The nearest point of segment a-b to p (a for a point segment).
CFKFPoint NearestOnSegment(const CFKFPoint& p, const CFKFPoint& a, const CFKFPoint& b);
// Over the edges of a closed polyline; the first edge wins ties. The distance, or -1 for no points.
double NearestOnClosed(const CFKFPoint& p, const CFKFPoints& polyline, CFKFPoint& nearest);
// Over the edges i -> i+1 of an open polyline, with the winning edge's index; a one-point
// polyline is that point (edge 0). The distance, or -1 for no points.
double NearestOnOpen(const CFKFPoint& p, const CFKFPoints& polyline, CFKFPoint& nearest, int& edge);

// The closest points of two outlines: each vertex of a against b's edges (cyclic), then each
// vertex of b against a, a later pair only when strictly nearer. The distance, or -1 when either
// is empty.
double ClosestPoints(const CFKFPoints& a, const CFKFPoints& b, CFKFPoint& onA, CFKFPoint& onB);

// Bounding boxes of point lists, and whether two of them are farther apart than a distance.
struct Box {
    double left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};
Box BoxOf(const CFKFPoints& points);
// A lower bound of the distance between anything in a and anything in b.
double BoxGap(const Box& a, const Box& b);

// Calls test(i, j) for the pairs of segments of a chain (segment i from point i to the next; with
// closed, the last back to the first) whose spans along the chain's longer extent come within
// SegmentCrossing's reach of each other: no other pair can meet. A sweep over the sorted spans
// finds them, so a long chain without crossings costs little. True at the first pair test accepts.
template <class Test> bool AnyNearSegmentPair(const CFKFPoints& points, bool closed, Test test) {
    const INT_PTR count = points.GetSize();
    const INT_PTR segments = closed ? count : count - 1;
    const Box box = BoxOf(points);
    const bool alongX = box.right - box.left >= box.bottom - box.top;
    struct Span {
        INT_PTR index;
        double low, high;
    };
    std::vector<Span> spans;
    double longest = 0, shortest = -1;
    for (INT_PTR i = 0; i < segments; ++i) {
        const CFKFPoint& a = points[i];
        const CFKFPoint& b = points[(i + 1) % count];
        const double u = alongX ? a.x : a.y, v = alongX ? b.x : b.y;
        spans.push_back({i, std::min(u, v), std::max(u, v)});
        const double length = std::max(std::fabs(double(b.x) - a.x), std::fabs(double(b.y) - a.y));
        longest = std::max(longest, length);
        if (length > 0 && (shortest < 0 || length < shortest))
            shortest = length;
    }
    const double reach = 2e-5 * longest + (shortest > 0 ? 1e-5 / shortest : 0) + 0.002;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
    for (size_t a = 0; a < spans.size(); ++a)
        for (size_t b = a + 1; b < spans.size() && spans[b].low <= spans[a].high + reach; ++b)
            if (test(spans[a].index, spans[b].index))
                return true;
    return false;
}

} // namespace fk
