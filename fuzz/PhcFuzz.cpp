// PHC embroidery files: header with its repeat grid, sections, blocks with thread tables and
// placements, machine stitch blocks, with the colour database or without. The reader has no
// writer of its own: an accepted design is only walked.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/StitchFiles.h"

#include "fuzz/layouts/StitchFilesLayout.h"

#include "editor/model/io/stitchfiles/PhcFilter.h"

int FuzzPhcFile(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const BYTE flags = input.Byte();
    CPhcFilter phc(flags & StitchFilesLayout::ColorDatabase ? &SystemColorDB() : nullptr);
    const auto design =
        ReadStitchFile(medium, input.Rest(), [&](CArchive& ar, CMorvSew& d) { return phc.Import(ar, &d); });
    if (design)
        WalkDesign(*design);
    return 0;
}
