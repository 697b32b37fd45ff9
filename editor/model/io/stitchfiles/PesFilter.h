// CPesFilter: the stitches of a native design file ("#PES", versions "0001" to "0093"), read from
// its machine section alone: every machine part decoded and placed where its hooping, tile or half
// of the page puts it, a turned design turned back.
#pragma once

#include "editor/model/io/stitchfiles/StitchFilter.h"

class CColData;

class CPesFilter : public CStitchFilter {
public:
    // Parts that carry thread codes take their thread colours from the database (which stays the
    // caller's); without one, or for codes it does not know, the parts' machine colours.
    explicit CPesFilter(const CColData* colData = nullptr) : m_pColData(colData) {}

    // *error is 1 when the file is a native design file of a version this reader does not know,
    // else 0; of such a file the machine section alone is read, as one whole design (FALSE when
    // that fails). Strict reading takes only version "0090" files written by other programs than
    // the editor. Archive exceptions of a header or machine part cut short reach the caller.
    virtual BOOL ImportPes(CArchive& ar, CMorvSew* sew, int* error, BOOL strict);

private:
    // The machine section whose offset every version keeps after its version, as one part.
    BOOL ImportMachineSection(CArchive& ar, CMorvSew* sew);

    const CColData* m_pColData;
};
