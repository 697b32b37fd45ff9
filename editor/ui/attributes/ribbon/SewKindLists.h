// The stitch kinds that the ribbon's kind combos list, in the order the user sees them, with
// each kind's picture and name in the resource library. The resource library numbers its
// pictures: each picture's name has its number here.
#pragma once

#include "platform/core/base/Types.h"

#include <span>
#include <vector>

struct SewKindEntry {
    int kind;            // LineSewKind or RegionSewKind
    const char* bitmap;  // the picture's name
    UINT bitmapId;       // its number in the resource library
    UINT nameString;
};

namespace SewKindLists {

// List L (line kinds) and list R (region kinds).
std::span<const SewKindEntry> Lines();
std::span<const SewKindEntry> Regions();
// The tracing program's line and region kinds, with its own names (its resource library's).
constexpr int kTraceLineList = 8;
constexpr int kTraceRegionList = 9;
// The entries of a list type (0, 1, 3, 4, 5, 6, 7, 8, 9); empty for another.
std::vector<const SewKindEntry*> EntriesOf(int listType);
// The number of a picture by its name; 0 for an unknown name.
UINT BitmapIdOf(const char* name);

} // namespace SewKindLists
