// PCS stitch files: the colour table matched to machine colours and the fixed-point records. An
// accepted design is written as PCS again (which refuses designs too large for the format) and
// read back.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/StitchFiles.h"

#include "editor/model/io/stitchfiles/PcsFilter.h"

int FuzzPcsFile(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);
    CPcsFilter pcs(&SystemColorDB());
    const auto read = [&](CArchive& ar, CMorvSew& design) { return pcs.Import(ar, &design); };
    const auto design = ReadStitchFile(medium, input.Rest(), read);
    if (design)
        CheckWrittenAgain(medium, *design, read,
                          [&](CArchive& ar, const CMorvSew& d) { return pcs.Export(ar, &d); });
    return 0;
}
