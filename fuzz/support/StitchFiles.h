// A stitch file through a filter's reader, and what a reader promises of a design it accepted:
// its segments can be walked and boxed as the editor does on import, and the format's own writer
// (where there is one) writes it as a file the reader takes again.
#pragma once

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/Media.h"

#include "editor/model/io/stitchfiles/MorvSew.h"

#include <optional>
#include <span>
#include <vector>

// The design when read(ar, design) gave TRUE. Archive and file exceptions, which the PEC and PES
// readers let reach their caller, are refusals too.
template <class Read>
std::optional<CMorvSew> ReadStitchFile(Medium medium, std::span<const BYTE> bytes, Read&& read) {
    std::optional<CMorvSew> design;
    LoadFrom(medium, bytes, [&](CArchive& ar) {
        CMorvSew d;
        if (read(ar, d))
            design = std::move(d);
    });
    return design;
}

inline void WalkDesign(const CMorvSew& design) {
    CRect box;
    design.m_Sew.GetMinRect(&box, 1);
    for (int i = 0; i < design.m_Sew.GetSize(); ++i) {
        const CSewSeg seg = design.m_Sew.GetAt(i);
        const CPoints points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
        }
    }
}

// Writes an accepted design with write(ar, design); when the writer takes it, the reader must
// take what it wrote.
template <class Read, class Write>
void CheckWrittenAgain(Medium medium, const CMorvSew& design, Read&& read, Write&& write) {
    WalkDesign(design);
    std::optional<std::vector<BYTE>> stored;
    bool written = false;
    stored = StoreOn(medium, [&](CArchive& ar) { written = write(ar, design); });
    if (!stored || !written)
        return;
    FUZZ_CHECK(ReadStitchFile(medium, *stored, read).has_value());
}
