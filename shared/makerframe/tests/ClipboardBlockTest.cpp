#include "shared/makerframe/ClipboardBlock.h"

#include "platform/core/memory/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block && !bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

std::string BytesOf(HGLOBAL block) {
    const SIZE_T size = GlobalSize(block);
    if (size == 0)
        return std::string();
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text(bytes, size);
    GlobalUnlock(block);
    return text;
}

} // namespace

// The copy the editor's paste and the makers' readers work on: the same bytes in a block of its
// own, the clipboard's block left as it was; an empty block copies to an empty block.
TEST(MakerClipboardBlock, CopiesABlockIntoABlockOfItsOwn) {
    for (const std::string& bytes : {std::string("\x01\x02\0\x03", 4), std::string("one block"), std::string()}) {
        HGLOBAL block = BlockOf(bytes);
        ASSERT_NE(block, nullptr);
        HGLOBAL copy = makerclip::CopyBlock(block);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, block);
        EXPECT_EQ(BytesOf(copy), bytes);
        EXPECT_EQ(BytesOf(block), bytes);
        GlobalFree(copy);
        GlobalFree(block);
    }
    EXPECT_EQ(makerclip::CopyBlock(nullptr), nullptr);
}
