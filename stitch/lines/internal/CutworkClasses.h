// The needle classes of cutwork segments: 0 the 135-degree needle, 1 the 0-degree, 2 the
// 45-degree and 3 the 90-degree needle (list A to D).
#pragma once

namespace cutwork {

// The class of a segment's slope dy/dx; both boundaries, at 22.5 and 67.5 degrees, belong to
// the diagonals.
int SlopeClass(double slope);
// The class of a segment by its differences; a segment without length counts as upright.
int SegmentClass(int dx, int dy);

} // namespace cutwork
