/*
 * Checks the anchor edits of the letter tools on small hand-computed cases: automatic controls
 * taken from an anchor's neighbours, and the changes between corner, smooth, symmetric, cusp and
 * straight anchors. Each case builds its own anchors, since the edits work in place, and compares
 * rounded control points and flags.
 */
#include "shared/letters/AnchorEdits.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

namespace {

CAnchorPoint Anchor(int x, int y, int flags = 0, CPoint c1 = {}, CPoint c2 = {}) {
    CAnchorPoint a;
    a.x = x;
    a.y = y;
    a.m_nFlags = flags;
    a.m_ctrl1 = CCtrlPnt(c1.x, c1.y);
    a.m_ctrl2 = CCtrlPnt(c2.x, c2.y);
    return a;
}

CAnchorPoints Rail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a = Anchor(p.x, p.y);
        rail.Add(a);
    }
    return rail;
}

constexpr int kBoth = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;

} // namespace

TEST(AnchorEdits, AutoControlsTakeAQuarterOfTheNeighboursChord) {
    struct Case {
        int j;
        CPoint first, second;
        // The middle anchor's neighbours are (80,20) apart; a quarter is (20,5), taken off
        // (100,100) for the first control and added for the second.
        int flags;
    } cases[] = {
        {1, {80, 95}, {120, 105}, kBoth},
        {0, {50, 100}, {70, 100}, CAnchorPoint::FlagCtrl2},   // next only: D = (10, 0)
        {2, {130, 115}, {150, 125}, CAnchorPoint::FlagCtrl1}, // previous only: D = (-10, -5)
    };
    for (const Case& c : cases) {
        CAnchorPoints rail = Rail({{60, 100}, {100, 100}, {140, 120}});
        letteredit::SetAutoControls(rail, c.j);
        const CAnchorPoint& p = rail[c.j];
        EXPECT_EQ(CPoint(p.m_ctrl1), c.first) << c.j;
        EXPECT_EQ(CPoint(p.m_ctrl2), c.second) << c.j;
        EXPECT_EQ(p.m_nFlags, c.flags) << c.j;
    }
    // A lone anchor has no neighbour to take a direction from and keeps its flags at 0; an index
    // past the end throws.
    CAnchorPoints single = Rail({{5, 5}});
    letteredit::SetAutoControls(single, 0);
    EXPECT_EQ(single[0].m_nFlags, 0);
    EXPECT_THROW(letteredit::SetAutoControls(single, 1), CInvalidArgException);
}

TEST(AnchorEdits, SymmetricAndSmoothRealignACorner) {
    CAnchorPoint a = Anchor(0, 0, kBoth | letteredit::kKindCorner, {-10, 0}, {0, 30});
    letteredit::MakeAnchorSymmetric(a);
    // The line between the controls runs along (10,30). Both sides get the mean of the lengths 10
    // and 30, so 20 along it gives about (6.3,19.0).
    EXPECT_EQ(CPoint(a.m_ctrl1), CPoint(-6, -19));
    EXPECT_EQ(CPoint(a.m_ctrl2), CPoint(6, 19));
    EXPECT_EQ(a.m_nFlags & letteredit::kKindMask, letteredit::kKindSymmetric);

    // Smooth keeps each control's length: 10 and 30 along (10, 30) / |(10, 30)|.
    CAnchorPoint b = Anchor(0, 0, kBoth | letteredit::kKindCorner, {-10, 0}, {0, 30});
    letteredit::MakeAnchorSmooth(b);
    EXPECT_EQ(CPoint(b.m_ctrl1), CPoint(-3, -9));
    EXPECT_EQ(CPoint(b.m_ctrl2), CPoint(9, 28));
    // Smooth has no kind bit of its own, so just the two control flags remain.
    EXPECT_EQ(b.m_nFlags, kBoth);

    // One active control is mirrored; a smooth anchor stays as it is.
    CAnchorPoint c = Anchor(10, 10, CAnchorPoint::FlagCtrl1 | letteredit::kKindCorner, {4, 7}, {});
    letteredit::MakeAnchorSmooth(c);
    // The active control lies (-6,-3) from the anchor, so its mirror lies (6,3) on the other side.
    EXPECT_EQ(CPoint(c.m_ctrl2), CPoint(16, 13));
    CAnchorPoint d = Anchor(0, 0, kBoth, {-10, 0}, {0, 30});
    letteredit::MakeAnchorSmooth(d);
    EXPECT_EQ(CPoint(d.m_ctrl1), CPoint(-10, 0));

    // Kind bits 0x0C become symmetric without moving; cusp and straight move nothing.
    CAnchorPoint e = Anchor(0, 0, kBoth | letteredit::kKindMask, {-10, 0}, {0, 30});
    letteredit::MakeAnchorSymmetric(e);
    EXPECT_EQ(CPoint(e.m_ctrl1), CPoint(-10, 0));
    EXPECT_EQ(e.m_nFlags & letteredit::kKindMask, letteredit::kKindSymmetric);
    letteredit::MakeAnchorCusp(e);
    EXPECT_EQ(e.m_nFlags, kBoth | letteredit::kKindCorner);
    letteredit::MakeAnchorStraight(e);
    // Straight clears the control flags as well as the kind, yet leaves the control points'
    // coordinates in place.
    EXPECT_EQ(e.m_nFlags, 0);
    EXPECT_EQ(CPoint(e.m_ctrl2), CPoint(0, 30));
}
