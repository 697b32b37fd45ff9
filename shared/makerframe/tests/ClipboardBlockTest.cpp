#include "shared/makerframe/ClipboardBlock.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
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

// A fault of the archive, writing or reading a block: the makers are answered with no block or
// FALSE, the editor has it passed on to its command; a block that reads is read whole either way.
TEST(MakerClipboardBlock, AFaultIsAnsweredOrPassedOnAsTheProgramAsks) {
    const auto failingWrite = [](CArchive&) -> BOOL {
        AfxThrowArchiveException(CArchiveException::genericException, CString("write"));
        return TRUE;
    };
    EXPECT_EQ(makerclip::MakeBlock(nullptr, failingWrite), nullptr);
    EXPECT_THROW(makerclip::MakeBlock(nullptr, failingWrite, makerclip::Faults::PassOn), CArchiveException);

    HGLOBAL block = makerclip::MakeBlock(
        nullptr,
        [](CArchive& ar) {
            ar << int(7) << int(11);
            return TRUE;
        },
        makerclip::Faults::PassOn, GMEM_MOVEABLE | GMEM_DDESHARE);
    ASSERT_NE(block, nullptr);
    for (makerclip::Faults faults : {makerclip::Faults::Answer, makerclip::Faults::PassOn}) {
        int first = 0, second = 0;
        EXPECT_TRUE(makerclip::ReadBlock(
            block, nullptr, [&](CArchive& ar, size_t) { ar >> first >> second; }, faults));
        EXPECT_EQ(first, 7);
        EXPECT_EQ(second, 11);
        // Reading past the end: a damaged block.
        const auto tooFar = [](CArchive& ar, size_t) {
            int value = 0;
            for (int i = 0; i < 4; ++i)
                ar >> value;
        };
        if (faults == makerclip::Faults::Answer) {
            EXPECT_FALSE(makerclip::ReadBlock(block, nullptr, tooFar, faults));
            EXPECT_FALSE(makerclip::ReadOwnBlock(makerclip::CopyBlock(block), nullptr, tooFar, faults));
        } else {
            EXPECT_THROW(makerclip::ReadBlock(block, nullptr, tooFar, faults), CArchiveException);
            EXPECT_THROW(makerclip::ReadOwnBlock(makerclip::CopyBlock(block), nullptr, tooFar, faults),
                         CArchiveException);
        }
    }
    EXPECT_FALSE(makerclip::ReadOwnBlock(nullptr, nullptr, [](CArchive&, size_t) {}));
    GlobalFree(block);
}
