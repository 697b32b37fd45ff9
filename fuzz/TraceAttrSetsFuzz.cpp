// The attribute-set files as the tracing program reads them into its default sewing attributes:
// the chosen set (by name from the user's file, else the factory set), its line keys and its
// region keys, and the pattern values alone. Whatever is read keeps the run times even and sizes
// no pattern beyond the numbers the input holds.
//
// Input: a language byte (odd: the Japanese edition), a line-kind byte, then the file, which
// serves as both the factory and the user's set file.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/TempFolder.h"

#include "tracer/common/DefaultAttrs.h"

#include <filesystem>

namespace {

INT_PTR Items(const CTilePat& pattern) {
    INT_PTR items = 0;
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        items += 1;
        for (int l = 0; l < pattern.GetAt(p).GetPolyNum(); ++l)
            items += 1 + pattern.GetAt(p).GetPolyAt(l).GetSize();
    }
    return items;
}

} // namespace

int FuzzTraceAttributeSets(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    TraceHostRecord host;
    host.language = input.Byte() % 2 ? kJapaneseLanguage : 1033;
    const BYTE kind = BYTE(input.Byte() % 5);
    static const bool folder = std::filesystem::create_directories(fuzzfolder::Path() + "/Settings");
    (void)folder;
    fuzzfolder::Write("Settings/sastu.txt", input.Rest());
    fuzzfolder::Write("Settings/sastd.txt", input.Rest());
    host.installFolder = CString(fuzzfolder::Path());
    host.userDataFolder = CString(fuzzfolder::Path());
    host.factorySetName = "Standard";
    host.readSetName = [] { return CString("Mine"); };

    CTraceDefaultAttrs attrs(host);
    attrs.SetDefaultLineKind(kind);
    const LineAttrRecord& line = attrs.GetDefaultLineAttr();
    const SewAttrRecord& region = attrs.GetDefaultSewAttr();
    attrs.LoadDefaultAttrSet(0, true);
    attrs.LoadDefaultAttrSet(0, false);
    attrs.SetDefaultLineKind(TRACE_LINE_ZIGZAG);
    attrs.SetDefaultLineKind(TRACE_LINE_RUN);
    FUZZ_CHECK(line.firstValue % 2 == 0);
    FUZZ_CHECK(attrs.GetDefaultLineValues().runTime % 2 == 0);
    const INT_PTR bound = INT_PTR(size);
    for (const CTilePat* p : {&region.tilePat, &region.motif1Pat, &region.motif2Pat, &region.stipplingMotifPat})
        FUZZ_CHECK(Items(*p) <= bound);
    FUZZ_CHECK(region.gradationPat.GetParameterNum() <= bound + CGradPat::TypicalNodeCount);

    CTilePat alone;
    CTraceDefaultAttrs::ParsePatternValue(input.RestText(), alone);
    FUZZ_CHECK(Items(alone) <= bound);
    return 0;
}
