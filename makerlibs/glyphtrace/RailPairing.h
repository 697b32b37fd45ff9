// How the caller pairs a satin stroke's two rails into rungs: each rail's inner points are cast
// onto the other rail from the meeting point of the end rungs (or along the first rung where the
// end rungs run side by side), and the rails' points taken in turn; rails that still differ in
// length pair each point with its nearest. The tracer shapes its pieces by the same arithmetic.
#pragma once

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include <vector>

namespace glyphtrace {

// The crossing of line p1-p2 with line p3-p4; false for lines of one direction (within 0.01 by
// their angles, or by their slopes), and for two upright lines.
bool IntersectLines(Point& out, Point p1, Point p2, Point p3, Point p4);
// Line a-b against the segment c-d (bounds included); lines that never meet answer true with d,
// which the pairing relies on.
bool CrossSegment(Point& out, Point a, Point b, Point c, Point d);
// The zigzag: first rail's point, second rail's point, pair by pair; appended to out.
void PairRails(std::vector<Point>& out, const std::vector<Point>& a, const std::vector<Point>& b);

} // namespace glyphtrace
