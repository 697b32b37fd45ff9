#include "fontmaker/model/GlyphClipboard.h"

#include "shared/letters/FntPunch.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace testsupport;

namespace {

constexpr size_t kNotFound = size_t(-1);

std::unique_ptr<CFntPunch> ClipFigure(int x) {
    auto punch = std::make_unique<CFntPunch>();
    CSewFig figure;
    CAnchorPoints rail;
    for (CPoint p : {CPoint(x, 320), CPoint(x + 40, 560)}) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        rail.Add(a);
    }
    figure.Add(CSewFigSeg(SewFigRun, rail, CFntPunch::kFontFigureColor));
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

ByteVector BlockBytes(HGLOBAL block) {
    ByteVector bytes(GlobalSize(block));
    std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
    GlobalUnlock(block);
    return bytes;
}

HGLOBAL BlockOf(const ByteVector& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

size_t Find(const ByteVector& bytes, const ByteVector& what, size_t from = 0) {
    for (size_t i = from; i + what.size() <= bytes.size(); ++i)
        if (std::equal(what.begin(), what.end(), bytes.begin() + std::ptrdiff_t(i)))
            return i;
    return kNotFound;
}

} // namespace

TEST(GlyphClipboard, ThreeFiguresNameTheirClassOnceAndReadBackEqual) {
    std::vector<std::unique_ptr<CFntPunch>> owned;
    std::vector<CFntObj*> figures;
    for (int x : {300, 400, 500}) {
        owned.push_back(ClipFigure(x));
        figures.push_back(owned.back().get());
    }
    HGLOBAL block = glyphclip::MakeBlock(figures, nullptr);
    ASSERT_NE(block, nullptr);
    const ByteVector bytes = BlockBytes(block);
    // The list's count, then the class named once, then the class index 0x8001 twice.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 3);
    const ByteVector tag = NewClassTag("CFntPunch");
    const size_t first = Find(bytes, tag);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(Find(bytes, tag, first + 1), kNotFound);
    const ByteVector index = Words({0x8001});
    size_t later = Find(bytes, index, first + tag.size());
    ASSERT_NE(later, kNotFound);
    EXPECT_NE(Find(bytes, index, later + 2), kNotFound);

    std::vector<std::unique_ptr<CFntObj>> read;
    ASSERT_TRUE(glyphclip::ReadBlock(block, read, nullptr));
    GlobalFree(block);
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(StoreBytes(*read[i]), StoreBytes(*owned[i]));
}

TEST(GlyphClipboard, ADamagedBlockGivesNothing) {
    std::vector<std::unique_ptr<CFntPunch>> owned;
    std::vector<CFntObj*> figures;
    for (int x : {300, 400}) {
        owned.push_back(ClipFigure(x));
        figures.push_back(owned.back().get());
    }
    HGLOBAL good = glyphclip::MakeBlock(figures, nullptr);
    const ByteVector bytes = BlockBytes(good);
    GlobalFree(good);
    struct Case {
        const char* what;
        ByteVector bytes;
    } cases[] = {
        {"cut short", ByteVector(bytes.begin(), bytes.end() - 3)},
        {"a count beyond the bytes", Words({0x7000}) + ByteVector(bytes.begin() + 2, bytes.end())},
        {"another class", Words({1}) + NewClassTag("COneLetter") + ByteVector(40, 0)},
        {"a record named before", Words({3, 0xFFFF, 0, 9}) + ByteVector{'C', 'F', 'n', 't', 'P', 'u', 'n', 'c', 'h'} +
                                      ByteVector(bytes.begin() + 2 + 15, bytes.end()) + Words({0x0002})},
        {"empty", ByteVector{}},
    };
    for (const Case& c : cases) {
        HGLOBAL block = BlockOf(c.bytes);
        std::vector<std::unique_ptr<CFntObj>> read;
        EXPECT_FALSE(glyphclip::ReadBlock(block, read, nullptr)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
        GlobalFree(block);
    }
}
