// Machine stitch block files: signature, version and one machine stitch block, decoded into
// stitches. The reader has no writer of its own: an accepted design is only walked.
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/StitchFiles.h"

#include "editor/model/io/stitchfiles/PecFilter.h"

int FuzzPecFile(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);
    CPecFilter pec;
    int error = 0;
    const auto design = ReadStitchFile(medium, input.Rest(), [&](CArchive& ar, CMorvSew& d) {
        const BOOL ok = pec.ImportPec(ar, &d, &error);
        FUZZ_CHECK(error == 0 || !ok);
        return ok;
    });
    if (design)
        WalkDesign(*design);
    return 0;
}
