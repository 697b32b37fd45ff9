// CPecFilter: machine stitch block files ("#PEC", version "0001"): one machine stitch block as the
// machines read it, decoded into stitches with the machines' basic colours.
#pragma once

#include "editor/model/io/stitchfiles/StitchFilter.h"

class CPecFilter : public CStitchFilter {
public:
    // *error is 1 when the file is a stitch block file of a version this reader does not know,
    // else 0. Archive exceptions of a block cut short reach the caller.
    virtual BOOL ImportPec(CArchive& ar, CMorvSew* sew, int* error);
};
