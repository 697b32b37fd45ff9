#include "StitchSupport.h"

#include "stitch/model/Mask.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/core/base/Exceptions.h"

#include <array>

namespace {

CTilePat Pattern(int mark) {
    CTilePat pattern;
    CPoints line = Pts({{0, 0}, {1024, mark}});
    CPatData piece(PolyTypeLine, &line, CPoint());
    pattern.Add(piece);
    return pattern;
}

class StampTest : public ::testing::Test {
protected:
    void SetUp() override { form.m_pTilePatArray = &table; }
    // Archives on the medium carrying the form the test sets.
    ArchiveBytes IO(Medium medium) const { return WithForms(medium, form); }
    CStampInfo::SerialForm form;
    CTilePatArray table = [] {
        CTilePatArray t;
        for (int mark : {10, 20}) {
            CTilePat p = Pattern(mark);
            t.Add(p);
        }
        return t;
    }();
};

std::array<CPoint, 4> Corners(const CStampInfo& stamp) {
    std::array<CPoint, 4> c;
    stamp.GetCornerPoint(c.data());
    return c;
}

std::array<CPoint, 9> Handles(const CStampInfo& stamp) {
    std::array<CPoint, 9> h;
    stamp.GetHandlePoint(h.data());
    return h;
}

} // namespace

TEST_F(StampTest, BoxCornersHandlesAndBounds) {
    CTilePat pattern = Pattern(10);
    CStampInfo stamp(&pattern, 0, 0, 101, 50, 0);
    EXPECT_EQ(stamp.GetBounds(), CRect(-50, -25, 51, 25));
    EXPECT_EQ(Corners(stamp), (std::array<CPoint, 4>{{{-51, -25}, {-51, 26}, {51, 26}, {51, -25}}}));
    EXPECT_EQ(Handles(stamp), (std::array<CPoint, 9>{{{-51, -25}, {-51, 26}, {51, 26}, {51, -25}, {-51, 0},
                                                      {0, 26}, {51, 0}, {0, -25}, {0, 15}}}));
    EXPECT_EQ(stamp.Contains(CPoint(40, 20)), 1);
    EXPECT_EQ(stamp.Contains(CPoint(40, 30)), 0);

    // 90 degrees turns the box by 360 - 90 about its centre: (x, y) goes to (y, -x).
    CStampInfo turned(&pattern, 100, 100, 40, 20, 90);
    EXPECT_EQ(Corners(turned), (std::array<CPoint, 4>{{{90, 120}, {111, 120}, {111, 80}, {90, 80}}}));
    EXPECT_EQ(Handles(turned)[8], CPoint(15, 0));
    EXPECT_EQ(turned.GetBounds(), CRect(90, 80, 110, 120)); // from the integer corners
    EXPECT_EQ(turned.Contains(CPoint(105, 85)), 1);
    EXPECT_EQ(turned.Contains(CPoint(125, 100)), 0);

    // Mirroring changes only the drawing.
    CStampInfo mirrored(turned);
    mirrored.m_bHMirror = 1;
    EXPECT_EQ(Corners(mirrored), Corners(turned));
    EXPECT_EQ(Handles(mirrored), Handles(turned));
    EXPECT_EQ(mirrored.GetBounds(), turned.GetBounds());
    EXPECT_FALSE(mirrored == turned);
    mirrored.m_bHMirror = 0;
    EXPECT_TRUE(mirrored == turned);

    mirrored.MovePos(5, -5);
    EXPECT_EQ(mirrored.GetBounds(), CRect(95, 75, 115, 115));

    CStampInfo wide(&pattern, 0, 0, 100, 10, 0);
    EXPECT_EQ(wide.GetBounds(500).Width(), 200);
    EXPECT_EQ(wide.GetBounds().Width(), 100);
}

TEST_F(StampTest, ArchiveFormsCarryThePatternByIndexOrWhole) {
    CTilePat second = Pattern(20);
    CStampInfo stamp(&second, -3, 4, 50, 60, 45);
    stamp.m_bVMirror = 1;
    const struct {
        int version;
        Medium medium;
        Bytes stored;
    } cases[] = {
        {1, Medium::Disk, Words({-3, 4, 50, 60, 45, 0, 1, 1})},
        {0, Medium::Disk, Words({-3, 4, 50, 60, 45, 1})},
        {0, Medium::Memory, Words({-3, 4, 50, 60, 45, 750, 1, 0, 0, 0, 1, 2, 0, 0, 1024, 20})},
    };
    for (const auto& c : cases) {
        form.m_Version = StampFormatVersion(c.version);
        const ArchiveBytes io = IO(c.medium);
        EXPECT_EQ(io.StoreObject(stamp), c.stored) << c.version;
        CStampInfo loaded;
        loaded.m_bVMirror = 7;
        io.LoadObject(loaded, c.stored);
        EXPECT_TRUE(loaded.GetTilePat() == second) << c.version;
        EXPECT_EQ(loaded.GetBounds(), stamp.GetBounds()) << c.version;
        EXPECT_EQ(loaded.m_bVMirror, c.version == 1 ? 1 : 7) << c.version;
    }

    // An index past the table leaves the pattern; a negative one is damage.
    form.m_Version = StampVersionMirrors;
    CStampInfo kept(&second, 0, 0, 1, 1, 0);
    IO(Medium::Disk).LoadObject(kept, Words({0, 0, 1, 1, 0, 0, 0, 5}));
    EXPECT_TRUE(kept.GetTilePat() == second);
    EXPECT_THROW(IO(Medium::Disk).LoadObject(kept, Words({0, 0, 1, 1, 0, 0, 0, -1})), CArchiveException);
}

TEST_F(StampTest, WhatTheFormCannotCarryIsRefused) {
    CTilePat stray = Pattern(30);
    CStampInfo missing(&stray, 0, 0, 10, 10, 0);
    EXPECT_THROW(IO(Medium::Disk).StoreObject(missing), CArchiveException);
    EXPECT_NO_THROW(IO(Medium::Memory).StoreObject(missing));
    form.m_pTilePatArray = nullptr;
    EXPECT_THROW(IO(Medium::Disk).StoreObject(missing), CArchiveException);

    CTilePat first = Pattern(10);
    CStampInfo far(&first, 40000, 0, 10, 10, 0);
    EXPECT_THROW(IO(Medium::Memory).StoreObject(far), CArchiveException);
}

TEST(Mask, EdgesFromTheInnerBoxAndMargins) {
    CMask mask;
    mask.SetMask(100, 200, 400, 600, 10, 20, 30, 40);
    const struct {
        const char* name;
        int (CMask::*edge)() const;
        int value;
    } edges[] = {{"Left", &CMask::Left, 90},     {"Bottom", &CMask::Bottom, 640},  {"FLeft", &CMask::FLeft, 100},
                 {"FRight", &CMask::FRight, 400}, {"FTop", &CMask::FTop, 200},      {"FBottom", &CMask::FBottom, 600},
                 {"Right", &CMask::Right, 420},  {"Top", &CMask::Top, 170},        {"Width", &CMask::Width, 330},
                 {"Height", &CMask::Height, 470}, {"FWidth", &CMask::FWidth, 300}, {"FHeight", &CMask::FHeight, 400}};
    for (const auto& e : edges)
        EXPECT_EQ((mask.*e.edge)(), e.value) << e.name;
}

TEST(Mask, ArchiveFormIsEightSignedWords) {
    CMask mask(-3, 640, 300, 400, 10, 30, 20, 40);
    const Bytes expected = Words({-3, 640, 300, 400, 10, 30, 20, 40});
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        EXPECT_EQ(ArchiveBytes(medium).StoreObject(mask), expected);
        const CMask loaded = ArchiveBytes(medium).RoundTrip(mask);
        EXPECT_EQ(loaded.Left(), -3);
        EXPECT_EQ(loaded.Top(), mask.Top());
        EXPECT_EQ(loaded.Right(), mask.Right());
    }
    // A field the word cannot hold is refused rather than read back as something else.
    CMask far(70000, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_THROW(ArchiveBytes(Medium::Disk).StoreObject(far), CArchiveException);
}
