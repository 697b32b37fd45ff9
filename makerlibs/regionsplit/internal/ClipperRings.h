// Region records to Clipper's integer paths and back. Used only inside the library.
#pragma once

#include "makerlibs/regionsplit/QXRegion.h"

#include "makerlibs/polyclip/PolyClip.h"

#include <vector>

namespace regionsplit {

// The outer outline and the holes of a valid record; false for an invalid one (see Regionsplit.h).
// An outline that collapses to fewer than three distinct points at the integer scale of the
// polygon adapter is invalid, as is a coordinate beyond its limit.
bool ToPaths(const tagQXRegion* region, ClipperLib::Paths& paths);

// Every outer outline of the tree with its holes, as owned records (islands inside holes are
// regions of their own). Each record must be released with FreeQXRegion; a failed allocation
// releases what was made and throws std::bad_alloc.
std::vector<tagQXRegion> ToRegions(const ClipperLib::PolyTree& tree);

// The regions as a list whose array is allocated for the caller; releases them on failure.
void MoveToList(std::vector<tagQXRegion>& regions, tagQXRegions* list);

// Releases every record of the vector and empties it.
void FreeAll(std::vector<tagQXRegion>& regions);

} // namespace regionsplit
