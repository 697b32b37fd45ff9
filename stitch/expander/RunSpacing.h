// Running stitches along a line: the placement strategies of the run types and the part runners
// that apply one to a section of a route, forward or backward, single or triple. A strategy
// appends the needle points strictly between the first and the last point of the stretch
// path[from..to] (the caller adds both ends) and does nothing unless 0 <= from < to < size. A pitch
// below one unit counts as one unit.
#pragma once

#include "stitch/expander/Expander2Enums.h"

#include "geometry/FPoint.h"

// (1 - t) a + t b.
inline CFPoint InterpolateFPoint(const CFPoint& a, const CFPoint& b, float t) {
    const double s = 1.0 - double(t);
    return CFPoint(float(s * a.x + double(t) * b.x), float(s * a.y + double(t) * b.y));
}
// The distance of c from the infinite line through a and b; 0 when a and b coincide.
double DistanceFromLine(const CFPoint& a, const CFPoint& b, const CFPoint& c);

// The straight line from a to b cut into equal stitches of at most the pitch: the points after a,
// b itself only with bIncludeEnd. A pitch of 0 or less gives nothing.
void ExpandStraightToRun(const CFPoint& a, const CFPoint& b, float pitch, int bIncludeEnd, CFPoints& out);

// Run type 0: every edge cut on its own; every vertex a needle point.
void ExpandLinePartToRun_EveryEdge(const CFPoints& path, int from, int to, float pitch, CFPoints* out);
// Run type 1: equal stitches over the whole stretch, the pitch lowered a unit at a time until no
// skipped vertex lies more than 5 units off its stitch.
void ExpandLinePartToRun_ShrinkPitch(const CFPoints& path, int from, int to, float pitch, CFPoints* out);
// Run type 2: runs of edges whose vertices lie within 1 unit of the chord merged and cut into equal
// stitches; the other vertices kept.
void ExpandLinePartToRun_PreferVertex(const CFPoints& path, int from, int to, float pitch, CFPoints* out);
// Run type 3: as type 2, a merged run also ending once the distances from its first point to its
// vertices add up to 15 units.
void ExpandLinePartToRun_PreferVertex2(const CFPoints& path, int from, int to, float pitch, CFPoints* out);
// Run types 4 and 5: turns of 60 degrees or more kept as needle points, equal stitches between,
// refined where a skipped vertex lies the tolerance or more off a stitch. With bTriple every stitch
// is sewn forward, back and forward.
void ExpandLinePartToRun_PreferIntervalEquality(const CFPoints& path, int from, int to, float pitch,
                                                CFPoints* out, int bTriple, double tolerance);
// One stretch between two kept corners; its end only with bIncludeEnd.
void ExpandLinePartToRun_EqualInterval(const CFPoints& path, int from, int to, float pitch, int bIncludeEnd,
                                       CFPoints* out, int bTriple, double tolerance);
// Points inserted between a and b where the straight stitch would leave the passed vertices by the
// tolerance or more; the point from which the last inserted stitch toward b starts (a when none).
CFPoint RefineRunStitch(const CFPoint& a, const CFPoint& b, const CFPoint* passed, int count, CFPoints* out,
                        int bTriple, double tolerance);

// One part of a route path made of the sections 0..a, a..b and c..last, chosen with its direction
// by the part code (0/1 c..last forward/backward, 2/3 0..a, 4/5 a..b, 6 a..last backward, other
// a..last forward), its inner points placed by the run type. bAddFirst adds the part's first
// point, bAddLast its last one (not when the part is a single point).
void ExpandPathPartToRun(const CFPoints& path, int a, int b, int c, RUN_TYPE runType, int code, float pitch,
                         int bAddFirst, int bAddLast, CFPoints* out);
// The same with the triple codes (0 c..last backward, 1 a..b forward, 2/3 0..a forward/backward,
// 4/5 a..last backward/forward, then tripled: 6 c..last forward, 7/8 0..a forward/backward, 9 a..b
// backward, 10/11 a..last backward/forward). Only run type 5 places points; with any other a part
// is one straight stitch.
void ExpandPathPartToTriple(const CFPoints& path, int a, int b, int c, RUN_TYPE runType, int code,
                            float pitch, int bAddFirst, int bAddLast, CFPoints* out);
