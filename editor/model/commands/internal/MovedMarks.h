// The moved mark of a design object, cleared: an outline object clears its own and, with family,
// those of its whole doughnut family; a text on a path clears its own; other objects have none.
// A text on a path and the outline that carries it move each other, so each clears the other's
// mark as well: a mark left on either would make the next move of the pair skip it.
#pragma once

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/path/EmbPath.h"

namespace commands_internal {

// The outline's mark (its family's with family) and those of the texts the outlines carry.
inline void ClearOutlineAndTextMarks(CEmbPath* path, BOOL family) {
    path->ClearMovedMark(family);
    CObList outlines;
    if (family && path->IsInDoughnut()) {
        CEmbPath* root = path->GetDoughnutRoot();
        outlines.AddTail(root);
        root->GetDoughnutMembers(outlines);
    } else {
        outlines.AddTail(path);
    }
    for (POSITION pos = outlines.GetHeadPosition(); pos;)
        if (auto* outline = dynamic_cast<CEmbPath*>(outlines.GetNext(pos)))
            if (CFittedText* text = outline->GetFittedText())
                text->SetMovedMark(FALSE);
}

inline void ClearMovedMarkOf(CEmbObj* object, BOOL family) {
    if (auto* path = dynamic_cast<CEmbPath*>(object)) {
        ClearOutlineAndTextMarks(path, family);
    } else if (auto* pathText = dynamic_cast<CFittedText*>(object)) {
        pathText->SetMovedMark(FALSE);
        if (auto* text = dynamic_cast<CEmbAText*>(object); text && text->GetPath())
            ClearOutlineAndTextMarks(text->GetPath(), family);
    }
}

} // namespace commands_internal
