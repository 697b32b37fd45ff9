// The browser's PES writer: the design's stitches as one stitch object of a native design file
// written by the editor's own writer (in the version it gives the hoop) over a document without
// windows, on the smallest standard hoop whose machine class holds them, by size and by stitch
// data (as a card's check moves a design up a class), else a page of the design's size when no
// hoop is large enough, so that the editor opens the file and machines read its machine section.
// A design that no class holds is refused with its reason.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"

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
    // The same into bytes; the machine section's label is the title's (the file's name without
    // its extension).
    BOOL WriteBytes(const CMorvSew& design, std::vector<std::uint8_t>& bytes, const CString& title = CString());

    // The hoop of the editor's table a design of width x height tenths of a millimetre is put on;
    // -1 for none (a page of its own size).
    static int SheetIdForSize(int width, int height);
    // The standard hoops whose fields hold a design of that size, from the smallest.
    static std::vector<int> SheetIdsForSize(int width, int height);

    CMorvSew m_Sew;
    // After a refusal: why, as the text of a message (its id) whose %d is m_nRefusalValue.
    UINT m_nRefusal = 0;
    int m_nRefusalValue = 0;
    // After a write: the hoop it was written on (-1 a page of its own size).
    int m_nSheetUsed = -1;

private:
    const CColData* m_pColData;
};
