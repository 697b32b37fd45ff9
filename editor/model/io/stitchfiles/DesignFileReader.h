// Reads one design file of any format the editor imports into stitch data, choosing the reader by
// the extension: the own readers (PES, PEC, HUS, DST, EXP, PCS, PHC) and, for the further
// formats, a linked-in converter. The import dialog reads every design of a folder this way.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"

#include "platform/core/strings/String.h"

class CColData;

struct DesignReadOptions {
    // Thread colours for the readers that need them and the machine-colour mapping; may be null.
    const CColData* colData = nullptr;
    // "ImportDSTJumpTrim".
    int dstJumpTrim = 3;
    // Whether the converters of the further formats may be used.
    BOOL useConverter = TRUE;
};

// FALSE, with design emptied, when no reader takes the extension, the file cannot be opened, or
// the reader or converter fails (its framework exceptions are caught here).
BOOL ReadDesignFile(const CString& path, CMorvSew& design, const DesignReadOptions& options = {});
