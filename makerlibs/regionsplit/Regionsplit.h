// Regionsplit: the region operations of the lettering, the editing view and the satin router.
// Inputs are read only; an input must be a valid record (an outer outline of at least three
// points, finite coordinates within +-1e7, holes inside it), else the call fails with 0. Results
// keep their holes. Outer outlines of results turn one way (positive shoelace sum
// x[i]*y[i+1] - x[i+1]*y[i]) and holes the other; no outline touches or crosses itself.
// Failure leaves the result untouched; on success it must be released with FreeQXRegion(s).
#pragma once

#include "makerlibs/regionsplit/QXRegion.h"

// The overlap of a and b as one or more regions. 0 when they do not overlap (touching along an
// edge or at a point is no overlap).
int CreateIntersection(const tagQXRegion* a, const tagQXRegion* b, tagQXRegions* result);

// a and b united into one region. 0 when they neither overlap nor share an edge (regions that
// meet only at points stay apart).
int CreateUnion(const tagQXRegion* a, const tagQXRegion* b, tagQXRegion* result);

// What remains of target once the area of cutter is taken out of it: the pieces that replace the
// target, none when the cutter covers it. 0 when the two do not overlap.
int CreateDivide(const tagQXRegion* target, const tagQXRegion* cutter, tagQXRegions* result);
