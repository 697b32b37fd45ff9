// The design list block as another program may have put it on the clipboard or in a drag: a block
// that was read holds only absolute paths below 260 characters without ".." parts, and writing
// them again gives the block's bytes up to its double NUL; the real file test never crashes.
//
// Input: one byte for the form (even: the clipboard's, odd: a drag's), then the block.
#include "fuzz/support/FuzzCheck.h"

#include "browser/files/DesignListBlock.h"

#include <cstdint>
#include <cstring>

int FuzzDesignListBlock(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const DesignListForm form = data[0] % 2 == 0 ? DesignListForm::Clipboard : DesignListForm::Drag;
    const uint8_t* block = data + 1;
    const size_t length = size - 1;
    DesignListContent content;
    if (ReadDesignListBlock(block, length, form, content, [](const CString&) { return true; })) {
        FUZZ_CHECK(!content.paths.empty());
        for (const CString& path : content.paths) {
            FUZZ_CHECK(path.GetLength() > 0 && path.GetLength() < DesignPathLimit && path[0] == '/');
            FUZZ_CHECK(path.Find("/../") < 0 && path.Right(3) != "/..");
        }
        const auto again = MakeDesignListBlock(content.paths, form, content.cut);
        FUZZ_CHECK(again.size() <= length && std::memcmp(again.data(), block, again.size()) == 0);
    } else {
        FUZZ_CHECK(content.paths.empty());
    }
    DesignListContent real;
    ReadDesignListBlock(block, length, form, real);
    return 0;
}
