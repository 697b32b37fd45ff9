// The region records that Regionsplit takes and returns: an outer outline with its holes, in
// 32-bit float design units. Outlines are closed implicitly (the first point is not repeated at
// the end).
//
// Whoever creates a record owns it. The arrays that Regionsplit puts into a record or a list are
// allocated with std::malloc; FreeQXRegion and FreeQXRegions release them (and the editor's own
// release of region records must use them, or std::free, likewise).
#pragma once

#include <cstdint>

struct tagQXPoint {
    float x;
    float y;
};

// One hole of a region.
struct tagQXRing {
    std::int32_t nPointCount;
    tagQXPoint* pPoints;
};

struct tagQXRegion {
    std::int32_t nPointCount; // outer outline
    tagQXPoint* pPoints;
    std::int32_t nHoleCount; // 0 when none
    tagQXRing* pHoles;       // null when none
};

struct tagQXRegions {
    std::int32_t nRegionCount;
    tagQXRegion* pRegions;
};

// Releases the point arrays and the hole array of a record and zeroes it; the record itself stays
// the caller's. Null is ignored.
void FreeQXRegion(tagQXRegion* region);
// Releases every region of the list, then the list's array, and zeroes the list.
void FreeQXRegions(tagQXRegions* regions);
// A deep copy of a region (outer outline and every hole) into a zeroed record, allocated as
// FreeQXRegion releases it. FALSE, the record left zeroed, when memory runs out.
bool CopyQXRegion(const tagQXRegion& source, tagQXRegion* copy);
