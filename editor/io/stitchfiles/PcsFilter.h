// CPcsFilter: PCS stitch files: a short header with a table of RGB colours, then 9-byte records in
// fixed point (1536 per 10 design units), y pointing up. Reading matches each file colour to the
// nearest basic machine colour; writing carries a fixed table of 16 colours.
#pragma once

#include "editor/io/stitchfiles/StitchFilter.h"

#include "platform/core/collections/TypedArrays.h"

class CColData;

class CPcsFilter : public CStitchFilter {
public:
    // Writing needs the thread colour database to find each colour's basic machine colour; it
    // stays the caller's. Without one only reading works.
    explicit CPcsFilter(const CColData* colData = nullptr) : m_pColData(colData) {}

    // Reads from the file's current position; colours become basic machine colours 1 to 61.
    BOOL Import(CArchive& ar, CMorvSew* sew) override;
    // FALSE, with nothing written, for an empty design, one larger than 1200 x 1150, one of more
    // than 65535 stitch and jump records, or without a colour database.
    BOOL Export(CArchive& ar, const CMorvSew* sew) override;

private:
    const CColData* m_pColData;
    // Basic machine colour of each colour of the file being read.
    CWordArray m_ColorMap;
};
