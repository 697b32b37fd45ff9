// What the candlewick, E/V and stem generators share: the working copy of an outline without
// repeated points, the short-way test of a closed outline, the spacing of a stretch between
// corners, the single-precision steps along a segment and the walk of a line by its stretches.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"
#include "stitch/model/internal/PointMath.h"

#include <vector>

namespace linewalk {

// The outline's points as floats, each point that equals the one before it left out. A start or
// end index follows its point: it falls by one for every dropped point at or before it.
CFPoints WithoutRepeats(const CPolylineBufI& line, int* start, int* end);

// For a closed outline: going from start to end in index order is not longer than going the
// other way round, the segments between min(start, end) and max(start, end) against half the
// whole length.
bool IsShortWay(const CPolylineBufI& line, int start, int end);

// The spacing of a stretch of the given length for the wanted interval: the whole count of
// steps whose spacing lies nearest the interval, the smaller count on a tie, at least one. An
// interval of 0 or less gives one step, so that no walk can stall on a spacing of 0.
double StretchSpacing(double length, double interval);

// The direction of a to b in radians, from the single-precision arc tangent.
float Direction(const CFPoint& a, const CFPoint& b);

// p moved by dist in direction a, the coordinates kept in single precision.
CFPoint Advance(const CFPoint& p, double dist, float a);

// Whether the step moves p at all in single precision. Far from the origin a short spacing may
// not: a walk then goes on to the next vertex once a full spacing fails to move it, rather than
// stand still.
inline bool Moves(const CFPoint& p, double dist, float a) {
    const CFPoint q = Advance(p, dist, a);
    return q.x != p.x || q.y != p.y;
}

// How far the line turns at b, from the direction a to b to the direction b to c, in radians
// in (-pi, pi]; positive turns counterclockwise with the y axis up.
double TurnAngle(const CFPoint& a, const CFPoint& b, const CFPoint& c);

// The spacing of each stretch of p, the stretches cut at the corner vertices (ascending).
std::vector<double> StretchSpacings(const CFPoints& p, const std::vector<int>& corners, double interval);

// Walks p from its first point to its last: a point every spacing of its stretch and each vertex
// between, the stretches cut at the corner vertices (ascending). step(pos, from, a, k) gets a point
// on segment k, direction a, the walk having stood at from before it; vertex(k, corner, from) gets
// vertex k with the index of its corner, or -1, and where the walk stood before its last point.
// Neither end of p is handed on.
template <class Step, class Vertex>
void WalkStretches(const CFPoints& p, const std::vector<int>& corners, const std::vector<double>& spacing,
                   Step step, Vertex vertex) {
    const int m = int(p.GetSize());
    size_t stretch = 0;
    CFPoint pos = p[0], from = p[0];
    double rem = spacing[0];
    int k = 0;
    while (k < m - 1) {
        const double seg = Distance(pos, p[k + 1]);
        const float a = Direction(p[k], p[k + 1]);
        if (rem < seg && !CEMath::equal(seg, rem, 0.01) && (Moves(pos, rem, a) || rem < spacing[stretch])) {
            from = pos;
            pos = Advance(pos, rem, a);
            step(pos, from, a, k);
            rem = spacing[stretch];
            continue;
        }
        pos = p[k + 1];
        rem -= seg;
        ++k;
        if (k >= m - 1)
            break;
        if (stretch < corners.size() && corners[stretch] == k) {
            vertex(k, int(stretch), from);
            rem = spacing[++stretch];
        } else {
            vertex(k, -1, from);
        }
    }
}

// The running stitches of a run between two strokes or knots, of about pitch, sharp corners of
// the run kept: its inner points (not its ends); none for a run of fewer than two points.
CFPoints RunPoints(const CFPoints& run, float pitch);
// The same, rounded and appended to out.
void WriteRun(const CFPoints& run, float pitch, CPolylineBufI* out);

inline void WritePoint(const CFPoint& p, CPolylineBufI* out) {
    out->AddPoint(CPoint(CEMath::round(p.x), CEMath::round(p.y)));
}

} // namespace linewalk
