// The working records of the outline union and division: regions built from outline objects for
// the region library, their validity, and the division pass. Everything here lives for one
// command; whoever holds a record releases it with ReleaseRegionRecords.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "makerlibs/regionsplit/QXRegion.h"

#include "platform/core/base/Types.h"

#include <vector>

class CEmbPath;

struct RegionRecord {
    tagQXRegion* region = nullptr; // owned; null marks a source that leaves no piece
    CEmbPath* source = nullptr;    // not owned
    BOOL merged = FALSE;           // the region is the result of a union
};

// A new region from the object's integer outline and, as holes, the outlines of its direct holes
// in list order; a closing point that repeats the first is dropped. Release it with
// ReleaseQXRegion.
tagQXRegion* MakeQXRegion(CEmbPath& object);
// Frees the region's arrays and the record itself (null is ignored).
void ReleaseQXRegion(tagQXRegion* region);
// Each record's region, then the record; the array is emptied.
void ReleaseRegionRecords(std::vector<RegionRecord*>& records);
// Outer outline and holes truncated to integers: none crosses itself, no two cross.
BOOL IsRegionValid(const tagQXRegion& region);
// Every region of the list valid; TRUE for an empty list.
BOOL AreRegionsValid(const tagQXRegions& regions);
// Of the two objects, the one whose region part the sewing order reaches last; the first when
// neither has one there.
CEmbPath* PickLaterSewnObject(const CSewOrderList& order, CEmbPath* first, CEmbPath* second);
// Cuts each object by the whole regions of the objects before it in the array: the pieces of
// every object that was cut go to the results (a null-region marker when none remains); results
// the validity check refuses are thrown away and set invalid.
void DivideRegions(const std::vector<CEmbPath*>& objects, std::vector<RegionRecord*>& results, BOOL& invalid);
