/*
 * Checks how a rail of anchors is built from clicks, settled, cut and balanced against its
 * partner. Anchors are kept in design units and polylines in device pixels, with the conversion
 * passed in as a function. A click adds an anchor and fills two polylines, one with the section
 * that is now final and one with the section still open. A curved section depends on the point
 * after it, so it becomes final one click later. Settling, cutting and balancing work on the
 * anchors alone.
 */
#include "shared/letters/PunchRails.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<CPoint>;

// Flag 0 leaves both controls inactive on their anchors, so the sections are straight lines.
CAnchorPoints PlainRail(const Points& points) {
    CAnchorPoints rail;
    for (CPoint p : points)
        AppendPunchRailAnchor(rail, p, 0);
    return rail;
}

Points RailPoints(const CAnchorPoints& rail) {
    Points points;
    for (INT_PTR i = 0; i < rail.GetSize(); ++i)
        points.emplace_back(rail[i].x, rail[i].y);
    return points;
}

// First and Last need at least one point; on an empty polyline Last would read before the buffer.
// The tests therefore assert the count before they call them.
CPoint First(const CPolylineBufI& polyline) { return polyline.m_pBuf[0]; }
CPoint Last(const CPolylineBufI& polyline) { return polyline.m_pBuf[polyline.m_nCount - 1]; }

// Twice the design units, so that a piece left in design units shows.
const PunchRailToDevice kDoubled = [](CPoint p) { return CPoint(2 * p.x, 2 * p.y); };

} // namespace

TEST(PunchRails, CurvedClicksGetRoundedArcControlsAndTheSettlingTruncates) {
    CAnchorPoints rail;
    CPolylineBufI settled, pending;
    // The first point has no section to draw yet, only an active control leading out.
    AddPunchRailPoint(rail, {0, 0}, {0, 0}, true, kDoubled, settled, pending);
    EXPECT_EQ(rail[0].m_nFlags, CAnchorPoint::FlagCtrl2);
    EXPECT_EQ(settled.m_nCount + pending.m_nCount, 0);

    // With two points there is no third to give an arc, so the open section is shown as its chord,
    // two points long.
    AddPunchRailPoint(rail, {100, 0}, {200, 0}, true, kDoubled, settled, pending);
    EXPECT_EQ(rail[1].m_nFlags, CAnchorPoint::FlagCtrl1);
    EXPECT_EQ(settled.m_nCount, 0);
    ASSERT_EQ(pending.m_nCount, 2);
    EXPECT_EQ(Last(pending), CPoint(200, 0));

    // New buffers, so that the counts speak for this click alone.
    CPolylineBufI settled3, pending3;
    AddPunchRailPoint(rail, {200, 0}, {400, 0}, true, kDoubled, settled3, pending3);
    // Collinear points: the thirds of the chord, rounded half away from zero.
    EXPECT_EQ(CPoint(rail[0].m_ctrl2), CPoint(33, 0));
    // A third of 100 is 33.33 and two thirds are 66.67, which round to 33 and 67. Truncation would
    // give 66 here.
    EXPECT_EQ(CPoint(rail[1].m_ctrl1), CPoint(67, 0));
    EXPECT_EQ(rail[1].m_nFlags, CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2);
    ASSERT_GE(settled3.m_nCount, 2);
    EXPECT_EQ(First(settled3), CPoint(0, 0));
    // The settled piece ends where the pending one starts, at the middle anchor (100, 0) doubled,
    // so the two join without a gap.
    EXPECT_EQ(Last(settled3), CPoint(200, 0));
    ASSERT_GE(pending3.m_nCount, 2);
    EXPECT_EQ(First(pending3), CPoint(200, 0));
    EXPECT_EQ(Last(pending3), CPoint(400, 0));

    SettlePunchRailEnd(rail);
    EXPECT_EQ(CPoint(rail[1].m_ctrl2), CPoint(133, 0));
    // Two thirds along the last section is 166.67. Settling cuts it to 166, where the rounding of
    // a click would give 167.
    EXPECT_EQ(CPoint(rail[2].m_ctrl1), CPoint(166, 0));
}

TEST(PunchRails, AStraightClickAfterACurvePointLeavesTheSectionALine) {
    CAnchorPoints rail = PlainRail({{0, 0}});
    CPolylineBufI settled, pending;
    // The device point (7, 7) does not match (50, 50) doubled, so the result shows which of the
    // two ends the line.
    AddPunchRailPoint(rail, {50, 50}, {7, 7}, false, kDoubled, settled, pending);
    ASSERT_EQ(settled.m_nCount, 2);
    EXPECT_EQ(First(settled), CPoint(0, 0));
    EXPECT_EQ(Last(settled), CPoint(7, 7)) << "the click's own pixel ends the line";
    EXPECT_EQ(pending.m_nCount, 0);

    CPolylineBufI settled2, pending2;
    AddPunchRailPoint(rail, {100, 0}, {200, 0}, true, kDoubled, settled2, pending2);
    EXPECT_EQ(settled2.m_nCount, 0);
    ASSERT_EQ(pending2.m_nCount, 2);
    // The next section's start is converted afresh from the anchor: (50, 50) becomes (100, 100),
    // not the pixel (7, 7) of the earlier click.
    EXPECT_EQ(First(pending2), CPoint(100, 100));
    // A curved click gives the straight anchor before it no out-control.
    EXPECT_EQ(rail[1].m_nFlags, 0);
}

TEST(PunchRails, TwoAnchorsSettleAtTheThirdsWithIntegerDivision) {
    CAnchorPoints rail;
    AppendPunchRailAnchor(rail, {0, 0}, CAnchorPoint::FlagCtrl2);
    AppendPunchRailAnchor(rail, {-100, 50}, CAnchorPoint::FlagCtrl1);
    SettlePunchRailEnd(rail);
    // -100 / 3 gives -33 and 50 / 3 gives 16, both cut towards zero. The second control is the end
    // less that same third: -100 + 33 = -67 and 50 - 16 = 34. Two thirds worked out directly would
    // give -66 and 33.
    EXPECT_EQ(CPoint(rail[0].m_ctrl2), CPoint(-33, 16));
    EXPECT_EQ(CPoint(rail[1].m_ctrl1), CPoint(-67, 34));

    // Inactive controls stay on their anchors.
    CAnchorPoints plain = PlainRail({{0, 0}, {-100, 50}, {-200, 0}});
    SettlePunchRailEnd(plain);
    EXPECT_EQ(CPoint(plain[1].m_ctrl2), CPoint(-100, 50));
    EXPECT_EQ(CPoint(plain[2].m_ctrl1), CPoint(-200, 0));
}

TEST(PunchRails, ACutEndKeepsItsInControlFlagAndTheRestAsAsked) {
    struct Case {
        int flags;
        EPunchRailEnd keep;
        int expected;
    };
    const int curve = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    // With an in-control, both settings keep that flag alone. They part only where there is none:
    // InControlOnly clears the flags, InControlOrAsItWas leaves them as they were.
    const Case cases[] = {
        {curve, EPunchRailEnd::InControlOnly, CAnchorPoint::FlagCtrl1},
        {curve, EPunchRailEnd::InControlOrAsItWas, CAnchorPoint::FlagCtrl1},
        {CAnchorPoint::FlagCtrl2, EPunchRailEnd::InControlOnly, 0},
        {CAnchorPoint::FlagCtrl2, EPunchRailEnd::InControlOrAsItWas, CAnchorPoint::FlagCtrl2},
    };
    for (const Case& c : cases) {
        CAnchorPoints rail;
        AppendPunchRailAnchor(rail, {10, 10}, c.flags);
        // Moved off the anchor so that its return to (10, 10) shows. It returns in every case,
        // even in the one where the out-control's flag stays set.
        rail[0].m_ctrl2 = CCtrlPnt(30, 40);
        CleanPunchRailEnd(rail, c.keep);
        EXPECT_EQ(rail[0].m_nFlags, c.expected) << c.flags;
        EXPECT_EQ(CPoint(rail[0].m_ctrl2), CPoint(10, 10)) << c.flags;
    }
}

TEST(PunchRails, AFinishedColumnCutsTheLongerFirstRailAndAClickCutKeepsTheFirstAnchor) {
    CAnchorPoints rail0 = PlainRail({{0, 0}, {100, 0}, {200, 0}});
    CAnchorPoints rail1 = PlainRail({{0, 50}, {100, 50}});
    // This anchor has no in-control, so InControlOrAsItWas by itself would leave the flag set, as
    // in the test of the cut end above.
    rail0[1].m_nFlags = CAnchorPoint::FlagCtrl2;
    rail0[1].m_ctrl2 = CCtrlPnt(150, 0);
    // The third anchor of rail 0 has no partner on rail 1, so it goes and both rails end with two.
    FinishPunchColumn(rail0, rail1, EPunchRailEnd::InControlOrAsItWas);
    EXPECT_EQ(RailPoints(rail0), (Points{{0, 0}, {100, 0}}));
    // The out-control went onto the anchor, where the check deactivates it.
    EXPECT_EQ(rail0[1].m_nFlags & CAnchorPoint::FlagCtrl2, 0);

    CAnchorPoints traced = PlainRail({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    CutPunchRailClick(traced, 2);
    EXPECT_EQ(RailPoints(traced), (Points{{0, 0}, {10, 0}}));
    // Five are asked of a rail of two. The cut stops at the first anchor, so the rail does not
    // become empty.
    CutPunchRailClick(traced, 5);
    EXPECT_EQ(RailPoints(traced), (Points{{0, 0}}));
}

TEST(PunchRails, PreviewsFollowThePointerAndComeBackAfterATakeBack) {
    CAnchorPoints rail;
    AppendPunchRailAnchor(rail, {0, 0}, CAnchorPoint::FlagCtrl2);
    AppendPunchRailAnchor(rail, {100, 0}, CAnchorPoint::FlagCtrl1);
    CPolylineBufI pending;
    // The pointer is already in device pixels and is not doubled; the last anchor is, from (100,
    // 0) to (200, 0).
    PunchRailMovePreview(rail, false, {300, 100}, kDoubled, pending);
    ASSERT_EQ(pending.m_nCount, 2);
    EXPECT_EQ(First(pending), CPoint(200, 0));
    EXPECT_EQ(Last(pending), CPoint(300, 100));

    // The pointer now serves as the third point of the arc, so the section before it bends too and
    // has to be drawn again from its start.
    PunchRailMovePreview(rail, true, {300, 100}, kDoubled, pending);
    ASSERT_GT(pending.m_nCount, 3);
    EXPECT_EQ(First(pending), CPoint(0, 0)) << "the curved preview starts with the section before the last point";
    EXPECT_EQ(Last(pending), CPoint(300, 100));

    CPolylineBufI preview;
    PunchRailPreviewAfterTakeBack(rail, kDoubled, preview);
    ASSERT_EQ(preview.m_nCount, 2);
    EXPECT_EQ(Last(preview), CPoint(200, 0));
    // One anchor makes no section. The buffer still holds two points from the call before, so a
    // count of 0 shows that it is emptied.
    rail.SetSize(1);
    PunchRailPreviewAfterTakeBack(rail, kDoubled, preview);
    EXPECT_EQ(preview.m_nCount, 0);
}

TEST(PunchRails, ATracedRunAndASingleClickAreResampledToListsOfEqualLength) {
    // Rail 0: a first click and a traced run of 6 points; rail 1: a first click and one more.
    CAnchorPoints rail0 = PlainRail({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}});
    CAnchorPoints rail1 = PlainRail({{0, 50}, {60, 50}});
    // The 6 and the 1 count the points after each rail's first anchor. Rail 1's single section of
    // 60 units is split into 6 steps of 10 to match the traced run, and the common count comes
    // back.
    EXPECT_EQ(BalancePunchRails(rail0, rail1, 6, 1), 6);
    EXPECT_EQ(RailPoints(rail0), (Points{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}}));
    EXPECT_EQ(RailPoints(rail1), (Points{{0, 50}, {10, 50}, {20, 50}, {30, 50}, {40, 50}, {50, 50}, {60, 50}}));
    EXPECT_EQ(rail1[3].m_nFlags, 0);
    EXPECT_EQ(rail1[3].m_ctrl1, rail1[3].m_ctrl2);
}

TEST(PunchRails, TheLimitsRefuseABalancingBeyondTheAnchorCountOrWithoutTheClicksAnchors) {
    struct Case {
        const char* name;
        Points rail0, rail1;
        SPunchRailLimits limits;
        int expected;
        size_t size0, size1;
    };
    const Points run{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}};
    const Points pair{{0, 50}, {60, 50}};
    // The limit includes the first anchor: 1 + 6 = 7 anchors pass at 7 and fail at 6. A refusal
    // returns -1 and the rails keep their sizes, here 7 and 2. A collapsed pair that is taken gets
    // dropped, which leaves a count of 0 and one anchor on each rail.
    const Case cases[] = {
        {"one anchor too many", run, pair, {6, false}, -1, 7, 2},
        {"exactly the most anchors", run, pair, {7, false}, 6, 7, 7},
        // A traced point on the click's start: every pair after the first repeats it.
        {"a collapsed pair, taken", {{0, 0}, {0, 0}}, {{0, 50}, {0, 50}}, {}, 0, 1, 1},
        {"a collapsed pair, refused", {{0, 0}, {0, 0}}, {{0, 50}, {0, 50}}, {SPunchRailLimits{}.maxAnchors, true}, -1, 2, 2},
    };
    for (const Case& c : cases) {
        CAnchorPoints rail0 = PlainRail(c.rail0), rail1 = PlainRail(c.rail1);
        const int count0 = int(c.rail0.size()) - 1, count1 = int(c.rail1.size()) - 1;
        EXPECT_EQ(BalancePunchRails(rail0, rail1, count0, count1, c.limits), c.expected) << c.name;
        EXPECT_EQ(size_t(rail0.GetSize()), c.size0) << c.name;
        EXPECT_EQ(size_t(rail1.GetSize()), c.size1) << c.name;
    }
}
