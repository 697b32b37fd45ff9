// The pattern clipboard: the exact bytes of a block, the class reference of later lines, a block
// pasted back, damaged blocks that leave nothing behind, and the round trip through the desktop's
// clipboard under the registered format.
#include "patternmaker/commands/PatternClipboard.h"

#include "patternmaker/model/PatternElements.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/clipboard/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Owns the lines in its list: CObList holds bare pointers, so the destructor deletes them, also
// when an ASSERT leaves a test early.
struct Lines {
    ~Lines() { Clear(); }
    void Clear() {
        while (!list.IsEmpty())
            delete static_cast<CLine*>(list.RemoveHead());
    }
    CLine* Add(std::initializer_list<CPoint> points) {
        CPoints p;
        for (CPoint q : points)
            p.Add(q);
        auto* line = new CLine(p);
        list.AddTail(line);
        return line;
    }
    CObList list;
};

// Copies the whole block by its GlobalSize, so a comparison also catches surplus bytes at the end.
// A block that cannot be locked gives an empty string.
std::string BytesOf(HGLOBAL block) {
    const auto* p = static_cast<const char*>(GlobalLock(block));
    std::string bytes = p ? std::string(p, GlobalSize(block)) : std::string();
    GlobalUnlock(block);
    return bytes;
}

// The caller frees the block. For an empty string the lock and the copy are skipped, as there is
// nothing to write.
HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

} // namespace

TEST(PatternClipboard, BlockBytes) {
    Lines one;
    one.Add({{0, 0}, {10, 20}});
    HGLOBAL block = patternclip::MakeBlock(one.list, nullptr);
    ASSERT_NE(block, nullptr);
    // The length is passed because the literal contains zero bytes, at the first of which a plain
    // string constructor would stop.
    const std::string expected("\x01\x00\xFF\xFF\x00\x00\x05\x00"
                               "CLine\x02\x00\x00\x00\x00\x00\x0A\x00\x14\x00",
                               23);
    EXPECT_EQ(BytesOf(block), expected);
    GlobalFree(block);
    // A second line refers to the class by its index: 01 80.
    one.Add({{-1, 5}});
    block = patternclip::MakeBlock(one.list, nullptr);
    const std::string two = BytesOf(block);
    // The first line's 23 bytes are followed by 2 for the class reference, 2 for the point count
    // and 4 for one point of two 16-bit numbers, 31 in all.
    ASSERT_EQ(two.size(), 23u + 2 + 2 + 4);
    EXPECT_EQ(two.substr(0, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(two.substr(23, 4), std::string("\x01\x80\x01\x00", 4));
    EXPECT_EQ(two.substr(27), std::string("\xFF\xFF\x05\x00", 4)); // -1 as its low 16 bits
    // Read back: equal lines, new ones.
    Lines read;
    // ReadBlock does not free the block, so the test still does so below.
    ASSERT_TRUE(patternclip::ReadBlock(block, read.list, nullptr));
    ASSERT_EQ(read.list.GetCount(), 2);
    POSITION a = one.list.GetHeadPosition(), b = read.list.GetHeadPosition();
    while (a && b)
        EXPECT_EQ(static_cast<CLine*>(one.list.GetNext(a))->GetPoints(),
                  static_cast<CLine*>(read.list.GetNext(b))->GetPoints());
    GlobalFree(block);
}

TEST(PatternClipboard, DamagedBlocksLeaveNothing) {
    // Two lines of one point each. The first ends at byte 19 and the second takes the remaining 8,
    // and the cases below cut the string at these places: 25 bytes lose the last y, 19 bytes end
    // just after the first line.
    const std::string good("\x02\x00\xFF\xFF\x00\x00\x05\x00"
                           "CLine\x01\x00\x01\x00\x02\x00\x01\x80\x01\x00\x03\x00\x04\x00",
                           27);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the second line ends early", good.substr(0, 25)},
        {"points beyond the block", std::string("\x01\x00\xFF\xFF\x00\x00\x05\x00" "CLine\xFF\xFF\x01\x00", 15)},
        {"schema 1", std::string("\x01\x00\xFF\xFF\x01\x00\x05\x00" "CLine\x00\x00", 15)},
        {"another class", std::string("\x01\x00\xFF\xFF\x00\x00\x05\x00" "CArea\x00\x00", 15)},
        {"a reference to the first line", good.substr(0, 19) + std::string("\x02\x80", 2)},
        {"a null record", std::string("\x01\x00\x00\x00", 4)},
        {"more lines than the block holds", std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6)},
        {"empty", std::string()},
    };
    // The empty list matters as much as the FALSE: in the case cut at 25 bytes the first line was
    // read whole before the second failed, and it must not reach the caller.
    for (const Case& c : cases) {
        HGLOBAL block = BlockOf(c.bytes);
        Lines read;
        EXPECT_FALSE(patternclip::ReadBlock(block, read.list, nullptr)) << c.what;
        EXPECT_TRUE(read.list.IsEmpty()) << c.what;
        GlobalFree(block);
    }
    // The undamaged bytes must be accepted, which shows that the refusals above come from the
    // damage and not from the sample itself.
    HGLOBAL block = BlockOf(good);
    Lines read;
    EXPECT_TRUE(patternclip::ReadBlock(block, read.list, nullptr));
    EXPECT_EQ(read.list.GetCount(), 2);
    GlobalFree(block);
}

TEST(PatternClipboard, LinesTooLongAreNotCopied) {
    Lines lines;
    CLine* line = lines.Add({});
    // The loop includes its bound, so it adds 65536 points, one more than a line may carry. The
    // modulo keeps x below 1024.
    for (int i = 0; i <= patternclip::kMaxPoints; ++i)
        line->m_Points.Add(CPoint(i % 1024, 0));
    EXPECT_EQ(patternclip::MakeBlock(lines.list, nullptr), nullptr);
}

TEST(PatternClipboard, CopyAndPasteThroughTheClipboard) {
    const UINT format = patternclip::RegisterFormat();
    EXPECT_EQ(format, RegisterClipboardFormat("Fillsmith Version 9.0"));
    Lines copied;
    copied.Add({{0, 0}, {10, 20}});
    copied.Add({{100, 200}, {300, 400}, {500, 600}});
    ASSERT_TRUE(patternclip::Copy(nullptr, format, copied.list, nullptr));
    // Pasting twice shows that a paste neither uses up nor frees the clipboard's block, and that
    // each paste makes lines of its own, which each selection deletes.
    for (int paste = 0; paste < 2; ++paste) {
        Lines selection;
        ASSERT_EQ(patternclip::Paste(nullptr, format, selection.list, nullptr), patternclip::PasteResult::Pasted);
        ASSERT_EQ(selection.list.GetCount(), 2);
        EXPECT_EQ(static_cast<CLine*>(selection.list.GetTail())->GetPoints(),
                  static_cast<CLine*>(copied.list.GetTail())->GetPoints());
    }
    // Nothing of ours on the clipboard: no data.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying removes the block copied above, so the next paste finds the clipboard open to it
    // but without the format.
    EmptyClipboard();
    CloseClipboard();
    Lines none;
    EXPECT_EQ(patternclip::Paste(nullptr, format, none.list, nullptr), patternclip::PasteResult::NoData);
    EXPECT_TRUE(none.list.IsEmpty());
}
