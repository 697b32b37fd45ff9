// What an outline object, and the edit commands, ask of the text laid out along it (text on a
// path). The text object implements it; the outline keeps a pointer to it and never owns it.
#pragma once

#include "platform/core/base/Types.h"

#include <memory>

class CEmbObj;
class CEmbPath;

class CFittedText {
public:
    virtual ~CFittedText() = default;

    // The text as a design object: its area for invalidation, its stamps and its marker flag.
    virtual CEmbObj* GetTextObject() = 0;
    // Lays the letters out again along the outline's current path.
    virtual void RecalcLayout() = 0;
    // Marks the text as moved in the current operation, so that its own move is skipped.
    virtual void SetMovedMark(BOOL moved) = 0;
    // Adds the change to the text's offset along the path (subtracts it when the text runs
    // reversed) and lays the letters out again.
    virtual void MoveAlongPath(float change) = 0;
    // The path the text lies along, as a design file links the two once both are read.
    virtual void SetFittedPath(CEmbPath* /*path*/) {}
    // A free-standing text made from this one (a small text when the text is marked as one), laid
    // out once: what a copy writes in its place when the path stays behind. Null when the text
    // cannot stand alone; the copy then writes the text itself, without its link.
    virtual std::unique_ptr<CEmbObj> MakeReleasedText() { return nullptr; }

protected:
    CFittedText() = default;
    CFittedText(const CFittedText&) = default;
    CFittedText& operator=(const CFittedText&) = default;
};
