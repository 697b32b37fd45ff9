// The stitches of native design files: the header of every version, the machine parts with
// their extra blocks, placed by hooping, tile or half; strict or not, with the colour database
// or without; a version it does not know gives its machine section alone. The reader has no
// writer of its own: an accepted design is only walked.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/StitchFiles.h"

#include "fuzz/layouts/StitchFilesLayout.h"

#include "editor/model/io/stitchfiles/PesFilter.h"

int FuzzPesFile(const uint8_t* data, size_t size) {
    using namespace StitchFilesLayout;
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const BYTE flags = input.Byte();
    CPesFilter pes(flags & ColorDatabase ? &SystemColorDB() : nullptr);
    int error = 0;
    const auto design = ReadStitchFile(medium, input.Rest(), [&](CArchive& ar, CMorvSew& d) {
        const BOOL ok = pes.ImportPes(ar, &d, &error, (flags & Strict) ? TRUE : FALSE);
        // The error out tells a version the reader does not know, whether its section read or not.
        FUZZ_CHECK(error == 0 || error == 1);
        return ok;
    });
    if (design)
        WalkDesign(*design);
    return 0;
}
