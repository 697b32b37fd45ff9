// CDstFilter: DST stitch files: a 512-byte text header, then 3-byte records of displacements in
// signed powers of three. The file's y axis points up; one file unit is one design unit. The reader
// numbers the colour blocks 1 to 61 for the importing caller to map.
#pragma once

#include "editor/model/io/stitchfiles/StitchFilter.h"

class CDstFilter : public CStitchFilter {
public:
    // Jumps a writer uses to ask for a trim ("ExportDSTJumpTrim"), and from how many consecutive
    // jumps the reader takes a run of jumps for a trimmed move ("ImportDSTJumpTrim").
    int m_nExportJumpTrim = 3;
    int m_nImportJumpTrim = 3;

    BOOL Import(CArchive& ar, CMorvSew* sew) override;
    // FALSE, with nothing written, for a design without segments.
    BOOL Export(CArchive& ar, const CMorvSew* sew) override;
};
