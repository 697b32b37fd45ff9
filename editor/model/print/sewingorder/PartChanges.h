// A thread colour from the thread-colour pane, or a sew type from the ribbon, applied to exactly
// the parts selected in the sewing-order strip: one command per present selected part that the
// operation accepts, each done at once on the design's objects. A text command names its one
// letter, so two letters of one text give two commands.
#pragma once

#include "editor/model/print/sewingorder/SelectedParts.h"

#include "platform/core/base/Types.h"

#include <memory>

class CAge;
class CObList;

enum class SewOrderColourOperation {
    Stitch,         // stitch-data objects, the part's colour
    Line,           // outlines, any part
    Region,         // outlines: region (part 0) and second region colour (part 2)
    TextLine,       // texts, a letter's line
    MonogramLine,   // texts, a letter's line, as a monogram
    TextRegion,     // texts, a letter's region
    MonogramRegion, // texts, a letter's region, as a monogram
    Punch,          // punched objects
    Part,           // any object, the part's colour
};

// The colour operation that the thread-colour pane uses for a part mask of the present
// selected parts (GetSelectedPartMask).
SewOrderColourOperation ColourOperationForMask(int mask);

// The colour step; null when no selected part is accepted (nothing changed).
std::unique_ptr<CAge> BuildColourStep(const SewOrderSelection& selection, SewOrderColourOperation operation,
                                      UINT colour, CObList& objects);

enum class SewOrderKindOperation {
    Line,           // outlines, any part; the cut line kind switches the region off too
    Region,         // outlines, any part
    Punch,          // punched objects
    TextRegion,     // texts, a letter's region
    TextLine,       // texts, a letter's line
    MonogramRegion, // monograms, a letter's region
};

// Appends the sew-type commands to the caller's step.
void AppendKindCommands(const SewOrderSelection& selection, SewOrderKindOperation operation, int kind,
                        CObList& step, CObList& objects);
