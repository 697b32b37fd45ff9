// The browser's PES writer: the design's stitches as one stitch object of a native design file
// written by the editor's own writer (in the version it gives the hoop) over a document without
// windows, on the smallest
// standard hoop that holds them (else a page of the design's size), so that the editor opens the
// file and machines read its machine section.
#pragma once

#include "editor/io/stitchfiles/MorvSew.h"

#include "platform/core/base/Types.h"

#include <cstdint>
#include <vector>

class CArchive;
class CColData;

class CPESConverter {
public:
    explicit CPESConverter(const CColData* colData = nullptr) : m_pColData(colData) {}
    // FALSE when the design has no stitches or a stage of the writer fails; else the file's bytes
    // are written to the archive.
    BOOL Write(CArchive& ar, const CMorvSew& design);
    // The same into bytes.
    BOOL WriteBytes(const CMorvSew& design, std::vector<std::uint8_t>& bytes);

    // The hoop of the editor's table a design of width x height tenths of a millimetre is put on;
    // -1 for none (a page of its own size).
    static int SheetIdForSize(int width, int height);

    CMorvSew m_Sew;

private:
    const CColData* m_pColData;
};
