// EXP stitch files: displacement records and control records, with the blocks numbered or
// coloured from the converter's colour table. An accepted design is written as EXP again and
// read back.
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/StitchFiles.h"

#include "fuzz/layouts/StitchFilesLayout.h"

#include "editor/model/io/stitchfiles/ExpFilter.h"

int FuzzExpFile(const uint8_t* data, size_t size) {
    using namespace StitchFilesLayout;
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const int tableLength = input.Byte() % kColorTableChoices;
    CExpFilter exp;
    if (tableLength > 0)
        exp.SetColorTable(kColorTable, tableLength);
    const auto read = [&](CArchive& ar, CMorvSew& design) { return exp.Import(ar, &design); };
    const auto design = ReadStitchFile(medium, input.Rest(), read);
    if (design)
        CheckWrittenAgain(medium, *design, read,
                          [&](CArchive& ar, const CMorvSew& d) { return exp.Export(ar, &d); });
    return 0;
}
