// The underlay inset of divided figures: rails drawn 1 mm towards each other, blocks that narrow
// too far cut and crossed by runs, and the runs at a block's ends bent to its new entry and exit.
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/underlay/ShrinkUndersewBlock.h"

#include "testsupport/Figures.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using testsupport::Pts;

namespace {

using Points = std::vector<CPoint>;

// A block from rungs (x, y on rail 1, y on rail 2).
CSewFigSeg Block(SewFigSegType kind, std::initializer_list<std::array<int, 3>> rungs, UINT color = 103) {
    CPoints points;
    for (const auto& [x, y1, y2] : rungs) {
        points.Add(x, y1);
        points.Add(x, y2);
    }
    return CSewFigSeg(kind, points, color);
}

CSewFigSeg RunSeg(std::initializer_list<CPoint> points) {
    return CSewFigSeg(SewFigRun, Pts(points), 103);
}

Points Anchors(const CAnchorPoints& side) {
    Points out;
    for (const CAnchorPoint& a : side)
        out.push_back(CPoint(a.x, a.y));
    return out;
}

struct Expected {
    SewFigSegType kind;
    Points side1, side2;
};

void ExpectFigure(const CSewFig& fig, const std::vector<Expected>& expected) {
    ASSERT_EQ(fig.GetSize(), int(expected.size()));
    for (int i = 0; i < fig.GetSize(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fig.GetAt(i).GetType(), expected[size_t(i)].kind);
        EXPECT_EQ(Anchors(fig.GetAt(i).GetPoints1()), expected[size_t(i)].side1);
        EXPECT_EQ(Anchors(fig.GetAt(i).GetPoints2()), expected[size_t(i)].side2);
    }
}

CSewFig Shrunk(std::initializer_list<CSewFigSeg> segs) {
    CSewFig fig;
    for (const CSewFigSeg& seg : segs)
        fig.Add(seg);
    ShrinkUndersewBlock(&fig);
    return fig;
}

} // namespace

TEST(UnderlayInset, RailsMoveTenUnitsTowardsEachOther) {
    // Each inner anchor is kept twice, as one step's end and the next step's start.
    ExpectFigure(
        Shrunk({Block(SewFigBlock11, {{0, 0, 40}, {10, 0, 40}, {20, 0, 40}}, 7)}),
        {{SewFigBlock11, {{0, 10}, {10, 10}, {10, 10}, {20, 10}}, {{0, 30}, {10, 30}, {10, 30}, {20, 30}}}});
    EXPECT_EQ(Shrunk({Block(SewFigBlock11, {{0, 0, 40}, {10, 0, 40}}, 7)}).GetAt(0).GetColor(), 7u);
    // On a slope the shift grows so that the rail moves 10 at right angles: 10 x 14.14 / 10.
    ExpectFigure(Shrunk({Block(SewFigBlock12, {{0, 0, 100}, {10, 10, 90}})}),
                 {{SewFigBlock12, {{0, 14}, {10, 24}}, {{0, 86}, {10, 76}}}});
}

TEST(UnderlayInset, ABlockTooNarrowForTheInsetBecomesARunAlongItsMiddle) {
    ExpectFigure(Shrunk({Block(SewFigBlock11, {{0, 0, 20}, {10, 0, 20}, {20, 0, 20}})}),
                 {{SewFigRun, {{0, 10}, {10, 10}, {20, 10}}, {}}});
}

TEST(UnderlayInset, ANarrowMiddleSplitsTheBlockIntoTwoJoinedByARun) {
    const CSewFig fig = Shrunk({Block(SewFigBlock11, {{0, 0, 40}, {10, 15, 25}, {20, 15, 25}, {30, 0, 40}})});
    ExpectFigure(fig, {{SewFigBlock11, {{0, 18}, {10, 20}}, {{0, 22}, {10, 20}}},
                       {SewFigRun, {{10, 20}, {20, 20}}, {}},
                       {SewFigBlock11, {{20, 20}, {30, 18}}, {{20, 20}, {30, 22}}}});
}

TEST(UnderlayInset, RunsWithAVerticalFirstOrLastStepAreBentToTheBlock) {
    const CSewFig fig =
        Shrunk({RunSeg({{0, 60}, {0, 0}}), Block(SewFigBlock11, {{0, 0, 40}, {10, 0, 40}, {20, 0, 40}}),
                RunSeg({{20, 0}, {20, 80}, {50, 80}}), Block(SewFigBlock12, {{50, 80, 120}, {70, 80, 120}})});
    // The last run is not bent (its last step is not vertical); a join takes the needle on.
    ExpectFigure(
        fig,
        {{SewFigRun, {{0, 60}, {0, 10}}, {}},
         {SewFigBlock11, {{0, 10}, {10, 10}, {10, 10}, {20, 10}}, {{0, 30}, {10, 30}, {10, 30}, {20, 30}}},
         {SewFigRun, {{20, 10}, {20, 80}, {50, 80}}, {}},
         {SewFigRun, {{50, 80}, {50, 90}}, {}},
         {SewFigBlock12, {{50, 90}, {70, 90}}, {{50, 110}, {70, 110}}}});
}

TEST(UnderlayInset, TheFirstRunAndRunsWithASlantedStartStayAsTheyAre) {
    const CSewFig fig = Shrunk({RunSeg({{-10, 5}, {0, 5}}), Block(SewFigBlock11, {{0, 0, 40}, {10, 0, 40}}),
                                RunSeg({{10, 0}, {30, 50}})});
    ExpectFigure(fig, {{SewFigRun, {{-10, 5}, {0, 5}}, {}},
                       {SewFigRun, {{0, 5}, {0, 10}}, {}},
                       {SewFigBlock11, {{0, 10}, {10, 10}}, {{0, 30}, {10, 30}}},
                       {SewFigRun, {{10, 10}, {10, 0}}, {}},
                       {SewFigRun, {{10, 0}, {30, 50}}, {}}});
}
