// DST stitch files: the header's extents and the records in powers of three, with any number of
// jumps taken for a trimmed move. An accepted design is written as DST again and read back.
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/StitchFiles.h"

#include "fuzz/layouts/StitchFilesLayout.h"

#include "editor/model/io/stitchfiles/DstFilter.h"

int FuzzDstFile(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);
    CDstFilter dst;
    dst.m_nImportJumpTrim = input.Byte() % StitchFilesLayout::kJumpTrimChoices;
    const auto read = [&](CArchive& ar, CMorvSew& design) { return dst.Import(ar, &design); };
    const auto design = ReadStitchFile(medium, input.Rest(), read);
    if (design)
        CheckWrittenAgain(medium, *design, read,
                          [&](CArchive& ar, const CMorvSew& d) { return dst.Export(ar, &d); });
    return 0;
}
