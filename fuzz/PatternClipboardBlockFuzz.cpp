// The pattern maker's clipboard block, which any program may put under its format: the lines read
// are new CLine objects with their points, a refused block leaves nothing behind, and the lines
// read copy again into a block that reads back equal.
//
// Input: the block.
#include "fuzz/support/FuzzCheck.h"

#include "patternmaker/commands/PatternClipboard.h"
#include "patternmaker/model/PatternElements.h"

#include "platform/core/memory/GlobalMemory.h"

#include <cstdint>
#include <cstring>

namespace {

struct Lines {
    ~Lines() {
        while (!list.IsEmpty())
            delete static_cast<CLine*>(list.RemoveHead());
    }
    CObList list;
};

} // namespace

int FuzzPatternClipboardBlock(const uint8_t* data, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return 0;
    if (size > 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    Lines read;
    const BOOL ok = patternclip::ReadBlock(block, read.list, nullptr);
    GlobalFree(block);
    if (!ok) {
        FUZZ_CHECK(read.list.IsEmpty());
        return 0;
    }
    // Each record a line of its own, its points held to the block's bytes.
    size_t points = 0;
    for (POSITION pos = read.list.GetHeadPosition(); pos;) {
        const auto* line = static_cast<const CLine*>(read.list.GetNext(pos));
        FUZZ_CHECK(line->GetRuntimeClass() == RUNTIME_CLASS(CLine));
        points += size_t(line->m_Points.GetSize());
    }
    FUZZ_CHECK(4 * points + 2 * size_t(read.list.GetCount()) <= size);
    HGLOBAL again = patternclip::MakeBlock(read.list, nullptr);
    FUZZ_CHECK(again != nullptr);
    Lines back;
    FUZZ_CHECK(patternclip::ReadBlock(again, back.list, nullptr));
    GlobalFree(again);
    FUZZ_CHECK(back.list.GetCount() == read.list.GetCount());
    for (POSITION a = read.list.GetHeadPosition(), b = back.list.GetHeadPosition(); a && b;)
        FUZZ_CHECK(static_cast<CLine*>(read.list.GetNext(a))->GetPoints() ==
                   static_cast<CLine*>(back.list.GetNext(b))->GetPoints());
    return 0;
}
