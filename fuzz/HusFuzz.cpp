// HUS stitch files, which the reader opens by their path: header, colour indices and the three
// compressed blocks of commands and coordinates. An accepted design is written as HUS again and
// read back.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/StitchFiles.h"
#include "fuzz/support/TempFolder.h"

#include "editor/model/io/stitchfiles/HusFilter.h"

#include <string>

int FuzzHusFile(const uint8_t* data, size_t size) {
    static const std::string path = fuzzfolder::Path() + "/design.hus";
    static const std::string again = fuzzfolder::Path() + "/again.hus";
    fuzzfolder::Write("design.hus", std::span(data, size));
    CHusFilter hus(&SystemColorDB());
    CMorvSew design;
    if (!hus.ImportHus(path.c_str(), &design))
        return 0;
    WalkDesign(design);
    if (hus.ExportHus(again.c_str(), &design)) {
        CMorvSew back;
        FUZZ_CHECK(hus.ImportHus(again.c_str(), &back));
    }
    return 0;
}
