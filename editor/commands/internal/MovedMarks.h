// The moved mark of a design object, cleared: an outline object clears its own and, with family,
// those of its whole doughnut family; a text on a path clears its own; other objects have none.
#pragma once

#include "editor/objects/base/EmbObj.h"
#include "editor/objects/base/FittedText.h"
#include "editor/objects/path/EmbPath.h"

namespace commands_internal {

inline void ClearMovedMarkOf(CEmbObj* object, BOOL family) {
    if (auto* path = dynamic_cast<CEmbPath*>(object))
        path->ClearMovedMark(family);
    else if (auto* pathText = dynamic_cast<CFittedText*>(object))
        pathText->SetMovedMark(FALSE);
}

} // namespace commands_internal
