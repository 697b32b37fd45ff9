// CExpFilter: EXP stitch files: headerless 2-byte displacement records with 0x80-prefixed control
// records, y pointing up. The same data carries designs to and from the converter control, whose
// colours come separately in a colour table.
#pragma once

#include "editor/model/io/stitchfiles/StitchFilter.h"

#include "platform/core/collections/TypedArrays.h"

class CExpFilter : public CStitchFilter {
public:
    // The next imports take colour block n's colour from table[n] (the table stays the caller's
    // and must outlive the imports); without a table the blocks are numbered 1 to 61. Blocks
    // beyond the table keep its last colour.
    void SetColorTable(const UINT* table, int count);

    // Reads from the file's current position (a memory file serves for converted designs). 80 02
    // records are jumps in data of this program's form (plain stitches, 80 02 jumps) and stitches
    // in data that holds another jump code or no plain stitch.
    BOOL Import(CArchive& ar, CMorvSew* sew) override;
    // FALSE, with nothing written, for a design without segments. Jumps are written as 80 02.
    BOOL Export(CArchive& ar, const CMorvSew* sew) override;
    // The bytes Export writes, into the caller's array (unchanged on FALSE).
    BOOL ExportExpToBytes(const CMorvSew& sew, CByteArray& bytes);

private:
    const UINT* m_pColorTable = nullptr;
    int m_nColorCount = 0;
    BOOL m_bUseColorTable = FALSE;
};
