// Whether a design point lies on the bands of a satin column, as the hit tests of zigzag lines
// and letters ask it.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

class CPoints;

// The points alternate between the column's two sides; each band is the quadrilateral of points
// i, i + 2, i + 3, i + 1 (i even). TRUE when the point lies inside a band or within the tolerance
// of its edges.
BOOL PtOnSatinStitches(const CPoint& point, const CPoints& points, int tolerance);
