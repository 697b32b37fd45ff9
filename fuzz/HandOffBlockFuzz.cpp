// The tracing program's hand-off block as the editor reads it, on a document without a window:
// the design thread list, then one stitch list whose colours index it. A refused block raises the
// archive exception; a block that was read writes again into a block that reads the same.
//
// Input: the block.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/Media.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/services/WindowlessServices.h"

#include "stitch/model/Sew.h"

#include <span>

namespace {

struct CFuzzHandOff {
    CFuzzHandOff() : colData(SystemColorDB()), windowless(doc, 1033, colData) {
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
    }
    ~CFuzzHandOff() { doc.DeleteContents(); }
    CFuzzHandOff(const CFuzzHandOff&) = delete;
    CFuzzHandOff& operator=(const CFuzzHandOff&) = delete;

    bool Read(std::span<const BYTE> bytes, CSew& stitches) {
        return LoadFrom(Medium::Memory, bytes, [&](CArchive& ar) { doc.ReadHandOffBlock(ar, stitches); });
    }

    CColData colData;
    CWindowlessDocServices host;
    CHoopdeskDoc doc;
    CWindowlessServices windowless;
};

} // namespace

int FuzzHandOffBlock(const uint8_t* data, size_t size) {
    CFuzzHandOff first;
    CSew stitches;
    if (!first.Read(std::span<const BYTE>(data, size), stitches))
        return 0;
    const auto written = StoreOn(Medium::Memory, [&](CArchive& ar) { first.doc.WriteHandOffBlock(ar, stitches); });
    if (!written)
        return 0;
    CFuzzHandOff second;
    CSew again;
    FUZZ_CHECK(second.Read(*written, again));
    FUZZ_CHECK(again.GetStitchCount() == stitches.GetStitchCount());
    const auto rewritten = StoreOn(Medium::Memory, [&](CArchive& ar) { second.doc.WriteHandOffBlock(ar, again); });
    FUZZ_CHECK(rewritten.has_value() && *rewritten == *written);
    return 0;
}
