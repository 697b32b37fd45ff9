// The hole list of an outer path put back exactly as it was kept: the same paths in the same
// order, each with the outer path as its owner. Appending the missing ones would put a hole
// released from the middle of the list back at its end.
#pragma once

#include "editor/model/objects/path/EmbPath.h"

#include "platform/core/collections/TypedLists.h"

namespace commands_internal {

// also: further paths whose owner link is cleared with the current holes.
inline void RestoreHoles(CEmbPath& outer, const CObList& kept, const CObList* also = nullptr) {
    CObList now;
    outer.GetDoughnutHoles(now);
    if (also)
        now.AddTail(const_cast<CObList*>(also));
    outer.ClearDoughnut(now);
    outer.SetDoughnut(kept);
}

} // namespace commands_internal
