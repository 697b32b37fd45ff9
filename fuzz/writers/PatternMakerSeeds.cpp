// Seeds of the pattern maker's clipboard block: one line, and three lines of which the later ones
// refer to the class by its index.
#include "fuzz/writers/Seeds.h"

#include "patternmaker/commands/PatternClipboard.h"
#include "patternmaker/model/PatternElements.h"

#include "platform/core/memory/GlobalMemory.h"

namespace {

SeedBytes BlockSeed(std::initializer_list<CPoints> lines) {
    CObList list;
    for (const CPoints& points : lines)
        list.AddTail(new CLine(points));
    HGLOBAL block = patternclip::MakeBlock(list, nullptr);
    while (!list.IsEmpty())
        delete static_cast<CLine*>(list.RemoveHead());
    SeedBytes bytes;
    if (!block)
        return bytes;
    const auto* p = static_cast<const BYTE*>(GlobalLock(block));
    bytes.assign(p, p + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

} // namespace

SeedList PatternClipboardBlockSeeds() {
    return {{"one-line", BlockSeed({Points({{0, 0}, {10, 20}})})},
            {"three-lines", BlockSeed({Points({{0, 512}, {1024, 512}}), Points({{5, 5}}),
                                       Points({{100, 100}, {900, 100}, {900, 900}, {100, 900}, {100, 100}})})}};
}
