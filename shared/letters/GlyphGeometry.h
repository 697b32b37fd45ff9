// The geometry of TrueType glyphs that the editor's and the font maker's converters share:
// cubics and the traced quadratic contours flattened into points, the line crossings and the rail
// pairing of satin strokes, and the extent of converted elements.
#pragma once

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "geometry/FPoint.h"
#include "geometry/FRect.h"
#include "platform/core/base/Types.h"

#include <vector>

// One element of a converted glyph: type 0 a polyline, a satin type (5 in the editor, 3 in the
// font maker) a column whose even points lie on the first rail and odd points on the second.
struct CTypeAndPoints {
    int m_Type = 0;
    std::vector<CFPoint> m_Points;
};
using CTypeAndPointsArray = std::vector<CTypeAndPoints>;

namespace glyphgeom {

constexpr int kMaxFlattenDepth = 16;

// Appends the cubic's flattening, without its first point. Halving stops at depth 16 or at a
// point that is not finite, so a hostile control point cannot make it run away.
BOOL FlattenCubic(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3);
// A contour's quadratics raised to cubics and flattened, from its first point on; nothing for an
// empty contour.
std::vector<CFPoint> FlattenContour(const glyphtrace::Contour& contour);
// The crossing of line p1-p2 with line p3-p4; FALSE for lines of one direction.
BOOL IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4);
// Line a-b against the segment c-d; lines that never cross answer TRUE with d, which the rail
// pairing relies on.
BOOL CrossSegment(CFPoint& out, CFPoint a, CFPoint b, CFPoint c, CFPoint d);
// The zigzag of a satin stroke: its rails' points alternate, each rail's interior points cast
// onto the other rail from the meeting point of the end rungs (or along the start rung when they
// do not meet); rails that still differ in length pair each point with its nearest.
void PairRails(std::vector<CFPoint>& out, const std::vector<CFPoint>& a, const std::vector<CFPoint>& b);
// Smallest and largest x and y over every point, from 1e10 and -1e10.
CFRect GetElementsExtent(const CTypeAndPointsArray& elements);

} // namespace glyphgeom
