#include "shared/letters/FigureEdits.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

namespace {

CAnchorPoints EditRail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        rail.Add(a);
    }
    return rail;
}

CDWordArray Indices(std::initializer_list<DWORD> list) {
    CDWordArray a;
    for (DWORD v : list)
        a.Add(v);
    return a;
}

std::vector<CPoint> Side(const CAnchorPoints& rail) {
    std::vector<CPoint> out;
    for (INT_PTR i = 0; i < rail.GetSize(); ++i)
        out.push_back(rail[i]);
    return out;
}

// Two joined blocks: the first of two rungs (points 0 to 3), the second of three (its joint is
// point 3, then 4 to 8).
CSewFig TwoBlocks() {
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigBlock12, EditRail({{0, 0}, {0, 10}}), EditRail({{20, 0}, {20, 10}}), 120));
    figure.Add(CSewFigSeg(SewFigBlock12, EditRail({{20, 10}, {0, 20}, {0, 30}}), EditRail({{20, 12}, {20, 20}, {20, 30}}), 120));
    return figure;
}

} // namespace

TEST(FigureEdits, RungPartnersOfBlockPoints) {
    const CSewFig figure = TwoBlocks();
    struct Case {
        int index;
        BOOL found;
        int partner;
    } cases[] = {{0, TRUE, 1}, {1, TRUE, 0}, {3, TRUE, 2}, {4, FALSE, 0}, {5, TRUE, 6}, {8, TRUE, 7}};
    for (const Case& c : cases) {
        int partner = -1;
        EXPECT_EQ(letteredit::GetRungPartner(figure, c.index, partner), c.found) << c.index;
        if (c.found)
            EXPECT_EQ(partner, c.partner) << c.index;
    }
    CDWordArray selection = Indices({5, 0});
    letteredit::AddRungPartners(figure, selection);
    EXPECT_EQ(selection.GetSize(), 4);
    EXPECT_EQ(selection[0], 0u);
    EXPECT_EQ(selection[3], 6u);
}

TEST(FigureEdits, DeletingEveryRungIsRefused) {
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigBlock12, EditRail({{0, 0}, {0, 10}, {0, 20}}), EditRail({{20, 0}, {20, 10}, {20, 20}}), 120));
    CSewFig before = figure;
    EXPECT_FALSE(letteredit::DeleteFigurePoints(figure, Indices({0, 1, 2, 3, 4, 5})));
    EXPECT_EQ(Side(figure.GetAt(0).GetPoints1()), Side(before.GetAt(0).GetPoints1()));
    // One rung of three goes; the block keeps two.
    EXPECT_TRUE(letteredit::DeleteFigurePoints(figure, Indices({2, 3})));
    EXPECT_EQ(Side(figure.GetAt(0).GetPoints1()), (std::vector<CPoint>{{0, 0}, {0, 20}}));
}

TEST(FigureEdits, TheSecondBlocksFirstRungGoesWholeAndRejoinsTheFirst) {
    CSewFig figure = TwoBlocks();
    EXPECT_TRUE(letteredit::DeleteFigurePoints(figure, Indices({4})));
    ASSERT_EQ(figure.GetSize(), 2);
    EXPECT_EQ(Side(figure.GetAt(0).GetPoints2()), (std::vector<CPoint>{{20, 0}, {20, 10}})); // the joint stays
    EXPECT_EQ(Side(figure.GetAt(1).GetPoints1()), (std::vector<CPoint>{{20, 10}, {0, 30}}));
    EXPECT_EQ(Side(figure.GetAt(1).GetPoints2()), (std::vector<CPoint>{{20, 20}, {20, 30}}));
}

TEST(FigureEdits, JointsAndConversionsFindTheirAnchors) {
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigRun, EditRail({{0, 0}, {0, 50}}), 121));
    figure.Add(CSewFigSeg(SewFigBlock12, EditRail({{0, 50}, {0, 60}, {0, 100}}), EditRail({{20, 50}, {30, 60}, {20, 100}}), 120));
    // Point 1 is the run's last point and the block's joint: conversions act on the block's anchor.
    int next = -1;
    EXPECT_TRUE(letteredit::IsJoinPoint(figure, 1, &next));
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(letteredit::IsJoinPoint(figure, 3));
    const letteredit::FigurePointPlace joint = letteredit::LocateConvertiblePoint(figure, 1);
    EXPECT_EQ(joint.segment, 1);
    EXPECT_EQ(joint.local, 0);
    EXPECT_THROW(letteredit::LocateConvertiblePoint(figure, 0), CInvalidArgException);
    EXPECT_THROW(letteredit::IsJoinPoint(figure, 7), CInvalidArgException);

    // Curved on the block's side-2 middle anchor (point 4): a quarter of its neighbours' chord.
    letteredit::MakeCurved(figure, 4, FALSE);
    const CAnchorPoint& middle = figure.GetAt(1).GetPoints2()[1];
    EXPECT_EQ(middle.m_nFlags & 0x11, 0x11);
    EXPECT_EQ(CPoint(middle.m_ctrl1), CPoint(30, 48));
    EXPECT_EQ(CPoint(middle.m_ctrl2), CPoint(30, 72));
    letteredit::MakeStraight(figure, 4, FALSE);
    EXPECT_EQ(figure.GetAt(1).GetPoints2()[1].m_nFlags, 0);

    // Inserted points land on their rail; beyond the end they are appended.
    CAnchorPoint extra;
    extra.x = 5;
    extra.y = 80;
    letteredit::InsertEditPoint(figure, 5, extra); // block local 4: side 1 before anchor 2
    EXPECT_EQ(Side(figure.GetAt(1).GetPoints1()), (std::vector<CPoint>{{0, 50}, {0, 60}, {5, 80}, {0, 100}}));
    extra.x = 25;
    letteredit::InsertEditPoint(figure, 8, extra); // last index 7: odd distance, side 2
    EXPECT_EQ(figure.GetAt(1).GetPoints2().GetSize(), 4);
}
