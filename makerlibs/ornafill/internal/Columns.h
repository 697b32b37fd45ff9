// The region cut into satin columns: strips that each scan line of a sweep crosses once, turned
// so that their stitches run across the strip's long side. Used only inside the library.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"

#include <atomic>
#include <vector>

namespace ornafill {

// One column: the ends of its scan lines, line by line along the column, in design coordinates.
struct Column {
    std::vector<fillgeometry::Pt> left, right;
};

// The direction of the region's long axis (radians), from its second moments of area.
double LongAxis(const std::vector<fillgeometry::Ring>& rings);

// Cuts the region into columns whose scan lines lie `step` apart. The first sweep runs along the
// long axis; a column that comes out wider than long is swept again crosswise. False when
// cancelled.
bool CutColumns(const std::vector<fillgeometry::Ring>& rings, double step, const std::atomic<bool>* cancel,
                std::vector<Column>& columns);

} // namespace ornafill
