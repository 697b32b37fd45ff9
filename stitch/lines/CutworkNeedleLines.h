// The cutwork needle lines: an outline to be cut, divided among the four cutwork needles whose
// blades stand at 135, 0, 45 and 90 degrees, each segment to the needle nearest its direction,
// optionally with short uncut rests that hold the work together.
#pragma once

#include "stitch/lines/CutworkPoints.h"

extern "C" {

// How the outline's segments are shared out: cwNeedleModeSplit by direction into the four
// needle lists; cwNeedleModeTwo whole pieces to one diagonal and one axis needle; any other
// value whole pieces to A and B.
enum : int { cwNeedleModeSplit = 0, cwNeedleModeTwo = 2 };

// Appends the needle lines of outline to a (135 degrees), b (0), c (45) and d (90); nothing is
// removed from them. With bRest exactly 1 the outline is first cut into pieces between rests
// of 2.5 mm, about one per 50 mm.
void cwMakeNeedleLines(const cwPoints* outline, int bRest, int mode, cwPointsArray* a, cwPointsArray* b,
                       cwPointsArray* c, cwPointsArray* d);

} // extern "C"
