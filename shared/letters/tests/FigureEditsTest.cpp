#include "shared/letters/FigureEdits.h"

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
