// What the candlewick, E/V and stem generators share: the working copy of an outline without
// repeated points, the short-way test of a closed outline, the spacing of a stretch between
// corners, and the single-precision steps along a segment.
#pragma once

#include "geometry/FPoint.h"
#include "shared/PolylineBuf.h"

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

double Distance(const CFPoint& a, const CFPoint& b);

// How far the line turns at b, from the direction a to b to the direction b to c, in radians
// in (-pi, pi]; positive turns counterclockwise with the y axis up.
double TurnAngle(const CFPoint& a, const CFPoint& b, const CFPoint& c);

// The spacing of each stretch of p, the stretches cut at the corner vertices (ascending).
std::vector<double> StretchSpacings(const CFPoints& p, const std::vector<int>& corners, double interval);

// The running stitches of a run between two strokes or knots, of about pitch, sharp corners of
// the run kept: its inner points (not its ends); none for a run of fewer than two points.
CFPoints RunPoints(const CFPoints& run, float pitch);
// The same, rounded and appended to out.
void WriteRun(const CFPoints& run, float pitch, CPolylineBufI* out);

inline void WritePoint(const CFPoint& p, CPolylineBufI* out) {
    out->AddPoint(CPoint(CEMath::round(p.x), CEMath::round(p.y)));
}

} // namespace linewalk
