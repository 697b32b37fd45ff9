// What the outlines' consumer makes of a fitted polygon, and where that fails its check: the
// anchors are rounded to whole design units, handles that cross are shortened to their crossing,
// and the path is flattened; a ring that crosses or touches itself or another ring of its region,
// or folds back on itself, is refused there. The engine straightens the border runs that do so.
#pragma once

#include "makerlibs/segmentor/Segmentor.h"

#include <utility>
#include <vector>

namespace segmentor {

// A flattened ring; segment i runs from points[i] to points[i + 1] (the last one back to the
// first) and comes from the polygon's line source[i].
struct FlatRing {
    std::vector<CPoint> points;
    std::vector<int> source;
};

FlatRing FlattenAsConsumer(const CGTPolygon& polygon);

// The (ring, line) pairs whose segments cross, touch or fold back within one region.
std::vector<std::pair<int, int>> FindOutlineConflicts(const std::vector<FlatRing>& rings);

} // namespace segmentor
