// The pieces of an interior division: cutting a region into small areas, turning their chains
// into rails, the blocks written over ranges of rungs, and the runs inside one area.
#include "stitch/model/SewFig.h"
#include "stitch/divider/internal/AreaDivider.h"
#include "stitch/divider/internal/AreaRunner.h"
#include "stitch/divider/internal/Blocker.h"
#include "stitch/divider/internal/DivideLineTbl.h"
#include "stitch/divider/internal/SmallAreaTbl.h"
#include "DividerShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using FPts = std::vector<CFPoint>;

std::unique_ptr<CPolylineBufF> Chain(const FPts& points) {
    auto chain = std::make_unique<CPolylineBufF>();
    for (const CFPoint& p : points)
        chain->AddPoint(p);
    return chain;
}

FPts Points(const CPolylineBufF& chain) {
    return FPts(chain.m_pBuf.get(), chain.m_pBuf.get() + chain.m_nCount);
}

std::string Show(const FPts& points) {
    std::string s;
    for (const CFPoint& p : points)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return s;
}

#define EXPECT_POINTS(actual, ...)                                                                           \
    do {                                                                                                     \
        const FPts expected_ = __VA_ARGS__;                                                                  \
        const FPts actual_ = (actual);                                                                       \
        EXPECT_TRUE(actual_ == expected_) << Show(actual_) << "\n expected " << Show(expected_);             \
    } while (0)

struct Division {
    CSmallAreaTbl areas;
    CDivideLineTbl lines;
    int result = 0;
};

std::unique_ptr<Division> Divide(const FPts& outline) {
    auto d = std::make_unique<Division>();
    const auto buf = Chain(outline);
    d->result = CAreaDivider(&d->areas, &d->lines).Divide(buf.get());
    return d;
}

} // namespace

TEST(AreaDivision, ConvexOutlineIsOneAreaScannedOnBothSides) {
    const auto d = Divide({{0, 0}, {100, -40}, {300, 0}, {250, 80}, {50, 60}});
    ASSERT_EQ(d->result, 1);
    ASSERT_EQ(d->areas.GetSize(), 1);
    EXPECT_EQ(d->lines.GetSize(), 0);
    EXPECT_EQ(d->areas.GetDoneFlags(0), AreaSide1Done | AreaSide2Done);
    // Both chains from the leftmost to the rightmost point; side 1 the one of smaller y.
    EXPECT_POINTS(Points(d->areas.GetSide1(0)), {{0, 0}, {100, -40}, {300, 0}});
    EXPECT_POINTS(Points(d->areas.GetSide2(0)), {{0, 0}, {50, 60}, {250, 80}, {300, 0}});
}

TEST(AreaDivision, OutlinesEveryVerticalCrossesOnceAreNotCut) {
    // U shapes open towards smaller and greater y, and a chain that steps back by no more than
    // the tolerance of 0.01.
    const FPts cases[] = {
        {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {70, 0}, {70, 70}, {30, 70}, {30, 0}},
        {{0, 100}, {0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 30}, {30, 30}, {30, 100}},
        {{0, 0}, {100, 0}, {99.995f, 10}, {200, 20}, {200, 100}, {0, 100}},
    };
    for (const FPts& outline : cases) {
        const auto d = Divide(outline);
        EXPECT_EQ(d->result, 1) << Show(outline);
        EXPECT_EQ(d->areas.GetSize(), 1) << Show(outline);
        EXPECT_EQ(d->lines.GetSize(), 0) << Show(outline);
    }
}

TEST(AreaDivision, ACIsCutWhereItsArmsFoldBack) {
    // A C open to the right: the left bar and the upper arm make one area, which the lower arm
    // leaves at the line down from the inner wall's lower corner.
    const auto d = Divide({{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 70}, {100, 70}, {100, 100}, {0, 100}});
    ASSERT_EQ(d->result, 1);
    ASSERT_EQ(d->areas.GetSize(), 2);
    ASSERT_EQ(d->lines.GetSize(), 1);
    EXPECT_TRUE(d->lines.GetLine(0) == CFLine(CFPoint(30, 70), CFPoint(30, 100)));
    int a1 = -1, a2 = -1;
    d->lines.GetAreas(0, &a1, &a2);
    EXPECT_EQ(a1, 0);
    EXPECT_EQ(a2, 1);
    EXPECT_POINTS(Points(d->areas.GetSide1(1)), {{30, 70}, {100, 70}});
    EXPECT_POINTS(Points(d->areas.GetSide2(1)), {{30, 70}, {30, 100}, {100, 100}, {100, 70}});
    // Every area's chains run left to right without stepping back.
    for (int a = 0; a < d->areas.GetSize(); ++a)
        for (const CPolylineBufF* side : {&d->areas.GetSide1(a), &d->areas.GetSide2(a)})
            for (int i = 1; i < side->m_nCount; ++i)
                EXPECT_GE(side->m_pBuf[size_t(i)].x, side->m_pBuf[size_t(i) - 1].x - 0.01f) << a;
}

TEST(AreaDivision, OutlinesThatCannotBeCutFailInsteadOfRunningOn) {
    // A loop that crosses itself, a line, and a single point: each ends with a result.
    const FPts cases[] = {
        {{0, 0}, {100, 100}, {100, 0}, {0, 100}, {50, -50}, {60, 150}},
        {{0, 0}, {100, 0}, {50, 0}},
        {{5, 5}},
    };
    for (const FPts& outline : cases) {
        const auto d = Divide(outline);
        EXPECT_LE(d->areas.GetSize(), int(outline.size()) + 1) << Show(outline);
    }
}

namespace {

// A star-shaped outline round (500, 500) of n points at random radii, on a grid of the step: many
// points share a vertical, many edges lie level. With a hole, a circle of points round the middle
// is joined to the outer loop by a slit, as outlines with holes reach the division.
FPts GridStar(std::mt19937& random, int n, float step, bool hole) {
    std::uniform_real_distribution<double> radius(250, 480);
    const auto snapped = [step](double v) { return float(std::round(v / step) * step); };
    FPts out;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = radius(random);
        out.push_back({snapped(500 + r * std::cos(a)), snapped(500 + r * std::sin(a))});
    }
    if (hole) {
        out.push_back(out.front());
        for (int i = 0; i <= 40; ++i) {
            const double a = -2 * M_PI * i / 40;
            out.push_back({snapped(600 + 150 * std::cos(a)), snapped(500 + 150 * std::sin(a))});
        }
    }
    return out;
}

} // namespace

// Each cut joins the areas whose sides hold both its ends, ascending, an equal cut before it
// taking the first: the look-up by cells answers as the walk over every side of every area.
TEST(AreaDivision, EveryCutJoinsTheAreasHoldingBothEnds) {
    std::mt19937 random(23);
    int cuts = 0, divided = 0;
    for (int k = 0; k < 24; ++k) {
        const FPts outline = GridStar(random, 40 + 40 * k, k % 3 == 0 ? 1.0f : 10.0f, k % 2 == 1);
        const auto d = Divide(outline);
        if (d->result != 1)
            continue;
        ++divided;
        const CSmallAreaTbl& areas = d->areas;
        const auto holds = [&](int a, const CFPoint& p) {
            float least = 0, greatest = -1;
            for (const CPolylineBufF* side : {&areas.GetSide1(a), &areas.GetSide2(a)})
                for (int i : {0, side->m_nCount - 1})
                    if (i >= 0) {
                        const float x = side->m_pBuf[size_t(i)].x;
                        least = greatest < least ? x : std::min(least, x);
                        greatest = std::max(greatest, x);
                    }
            return p.x > least - 0.01f && p.x < greatest + 0.01f &&
                   (areas.GetSide1(a).HasPoint(p) || areas.GetSide2(a).HasPoint(p));
        };
        for (int i = 0; i < d->lines.GetSize(); ++i, ++cuts) {
            const CFLine& line = d->lines.GetLine(i);
            int skip = 0;
            for (int j = 0; j < i; ++j)
                skip += d->lines.GetLine(j) == line ? 1 : 0;
            int want1 = -1, want2 = -1;
            for (int a = 0; a < areas.GetSize() && want2 < 0; ++a) {
                if (!holds(a, line.m_ptStart) || !holds(a, line.m_ptEnd))
                    continue;
                if (want1 >= 0)
                    want2 = a;
                else if (skip > 0)
                    --skip;
                else
                    want1 = a;
            }
            int got1 = -1, got2 = -1;
            d->lines.GetAreas(i, &got1, &got2);
            EXPECT_EQ(got1, want1) << "outline " << k << " cut " << i;
            EXPECT_EQ(got2, want2) << "outline " << k << " cut " << i;
        }
    }
    EXPECT_GE(divided, 12);
    EXPECT_GE(cuts, 200) << "the outlines are cut often enough to tell";
}

// A long chain is walked for its first few look-ups and then searched by x: either way the
// first point equal to the one asked for (within the tolerance), as the chain's own search finds.
TEST(AreaDivision, ChainLookUpsFindAsTheChainDoes) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> grid(0, 60);
    FPts points;
    for (int i = 0; i < 400; ++i)
        points.push_back({float(grid(random)) * 0.5f, float(grid(random)) * 0.5f});
    CSmallAreaTbl areas;
    areas.AddArea(Chain(points), Chain(FPts(points.rbegin(), points.rend())));
    std::uniform_int_distribution<int> pick(0, 399);
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 60; ++k) {
            CFPoint p = points[size_t(pick(random))];
            if (k % 3 == 1)
                p.x += 0.004f; // within the tolerance
            else if (k % 3 == 2)
                p.y += 0.25f; // most likely nowhere
            for (const int side : {0, 1})
                ASSERT_EQ(areas.FindPoint(0, side, p), areas.GetSide(0, side).FindPoint(p)) << k;
        }
        // A new chain starts its count again.
        std::reverse(points.begin(), points.end());
        areas.SetSide(0, 1, Chain(points));
    }
}

TEST(Blocker, ChainsAreMergedByXIntoRailsOfEqualLength) {
    struct Case {
        FPts side1, side2, rail1, rail2;
    };
    // clang-format off
    const Case cases[] = {
        // Points at the same x: the rails are the chains.
        {{{0, 0}, {10, -5}, {20, 0}}, {{0, 0}, {10, 5}, {20, 0}}, {{0, 0}, {10, -5}, {20, 0}}, {{0, 0}, {10, 5}, {20, 0}}},
        // Side 2 gains the point on its segment at x = 10.
        {{{0, 0}, {10, -5}, {20, 0}}, {{0, 0}, {20, 10}}, {{0, 0}, {10, -5}, {20, 0}}, {{0, 0}, {10, 5}, {20, 10}}},
        // After a rung at a shared x the next point comes from the chain's own next segment.
        {{{0, 0}, {10, -10}, {20, -10}, {30, 0}},
         {{0, 0}, {10, 10}, {25, 40}, {30, 0}},
         {{0, 0}, {10, -10}, {20, -10}, {25, -5}, {30, 0}},
         {{0, 0}, {10, 10}, {20, 30}, {25, 40}, {30, 0}}},
        // Chains given right to left are turned round first.
        {{{20, 0}, {0, 0}}, {{20, 10}, {0, 10}}, {{0, 0}, {20, 0}}, {{0, 10}, {20, 10}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        CSmallAreaTbl areas;
        areas.AddArea(Chain(c.side1), Chain(c.side2));
        CBlocker(&areas).MakeBlocks();
        EXPECT_POINTS(Points(areas.GetSide1(0)), c.rail1);
        EXPECT_POINTS(Points(areas.GetSide2(0)), c.rail2);
    }
}

TEST(Blocker, BlocksRunOverRungsWithRunsAlongVerticalEdges) {
    struct Case {
        const char* name;
        FPts rail1, rail2;
        int from, to, entry, exit;
        std::vector<SewFigSegType> kinds;
        std::vector<CPoint> side1, side2;
    };
    const FPts top{{0, 0}, {10, 0}, {20, 0}, {30, 0}}, bottom{{0, 40}, {10, 40}, {20, 40}, {30, 40}};
    // clang-format off
    const Case cases[] = {
        {"one rung, one rail", top, bottom, 2, 2, 1, 1, {}, {}, {}},
        {"one rung across", top, bottom, 2, 2, 1, 0, {SewFigBlock12}, {{20, 0}}, {{20, 40}}},
        {"two rungs untrimmed", {{0, 0}, {0, 10}}, {{0, 40}, {0, 30}}, 0, 1, 1, 1, {SewFigBlock11}, {{0, 0}, {0, 10}},
         {{0, 40}, {0, 30}}},
        {"backwards on rail 2", top, bottom, 3, 1, 0, 1, {SewFigBlock12}, {{30, 40}, {20, 40}, {10, 40}},
         {{30, 0}, {20, 0}, {10, 0}}},
        // The first rung stands on the vertical edge x = 0 with the second: the block starts at
        // the second rung after a run along the edge to its nearer end.
        {"vertical entry, near end on the entry rail",
         {{0, 0}, {0, 5}, {10, 0}, {20, 0}}, {{0, 40}, {0, 30}, {10, 40}, {20, 40}}, 0, 3, 1, 1,
         {SewFigRun, SewFigBlock11}, {{0, 5}, {10, 0}, {20, 0}}, {{0, 30}, {10, 40}, {20, 40}}},
        {"vertical entry, near end on the other rail",
         {{0, 0}, {0, 38}, {10, 0}, {20, 0}}, {{0, 40}, {0, 35}, {10, 40}, {20, 40}}, 0, 3, 1, 0,
         {SewFigRun, SewFigBlock22}, {{0, 38}, {10, 0}, {20, 0}}, {{0, 35}, {10, 40}, {20, 40}}},
        {"vertical exit", {{0, 0}, {10, 0}, {20, 0}, {20, 5}}, {{0, 40}, {10, 40}, {20, 40}, {20, 30}}, 0, 3, 1, 0,
         {SewFigBlock12, SewFigRun}, {{0, 0}, {10, 0}, {20, 0}}, {{0, 40}, {10, 40}, {20, 40}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSmallAreaTbl areas;
        areas.AddArea(Chain(c.rail1), Chain(c.rail2));
        CFPoint current;
        CSewFig fig;
        CBlocker(&areas, &current).AddBlockIfAny(&fig, 0, c.from, c.to, c.entry, c.exit);
        ASSERT_EQ(fig.GetSize(), int(c.kinds.size()));
        for (int i = 0; i < fig.GetSize(); ++i) {
            EXPECT_EQ(fig.GetAt(i).GetType(), c.kinds[size_t(i)]);
            if (CSewFigSeg::IsBlock(fig.GetAt(i).GetType())) {
                EXPECT_EQ(shapes::AnchorsOf(fig.GetAt(i).GetPoints1()), c.side1);
                EXPECT_EQ(shapes::AnchorsOf(fig.GetAt(i).GetPoints2()), c.side2);
            }
        }
        for (int i = 1; i < fig.GetSize(); ++i)
            EXPECT_EQ(fig.GetAt(i - 1).GetEndPoint(), fig.GetAt(i).GetStartPoint());
    }
}

TEST(Blocker, TheNeedleEndsOnTheExitRailAndRungsOffTheRailsWriteNothing) {
    CSmallAreaTbl areas;
    areas.AddArea(Chain({{0, 0}, {10, 0}, {20, 0}}), Chain({{0, 40}, {10, 40}, {20, 40}}));
    CFPoint current;
    CBlocker blocker(&areas, &current);
    CSewFig fig;
    blocker.AddBlockIfAny(&fig, 0, 0, 2, 1, 1);
    EXPECT_TRUE(current == CFPoint(20, 0));
    blocker.AddBlockIfAny(&fig, 0, 2, 0, 1, 0);
    EXPECT_TRUE(current == CFPoint(0, 40));
    blocker.AddBlockIfAny(&fig, 0, 0, 3, 1, 0);
    blocker.AddBlockIfAny(&fig, 0, -1, 2, 1, 0);
    EXPECT_EQ(fig.GetSize(), 2);
    EXPECT_TRUE(current == CFPoint(0, 40));
}

TEST(Blocker, ABlockerWithoutNeedlePositionWritesTheSameBlocks) {
    CSmallAreaTbl areas;
    areas.AddArea(Chain({{0, 0}, {10, 0}, {20, 0}, {20, 5}}), Chain({{0, 40}, {10, 40}, {20, 40}, {20, 30}}));
    CFPoint current;
    CSewFig tracked, untracked;
    CBlocker(&areas, &current).AddBlock(&tracked, 0, 0, 3, 1, SewFigBlock12);
    CBlocker(&areas).AddBlock(&untracked, 0, 0, 3, 1, SewFigBlock12);
    ASSERT_EQ(untracked.GetSize(), 2);
    ASSERT_EQ(untracked.GetSize(), tracked.GetSize());
    for (int i = 0; i < tracked.GetSize(); ++i) {
        EXPECT_EQ(untracked.GetAt(i).GetType(), tracked.GetAt(i).GetType());
        EXPECT_EQ(shapes::AnchorsOf(untracked.GetAt(i).GetPoints1()), shapes::AnchorsOf(tracked.GetAt(i).GetPoints1()));
        EXPECT_EQ(shapes::AnchorsOf(untracked.GetAt(i).GetPoints2()), shapes::AnchorsOf(tracked.GetAt(i).GetPoints2()));
    }
}

TEST(AreaRunner, RoutesInsideOneArea) {
    // Rail 1 bulges down into the middle of the area at rung 3, so the straight way from rung 1
    // to rung 5 leaves the area there and bends.
    const FPts rail1{{0, 0}, {10, 0}, {20, 0}, {30, 30}, {40, 0}, {50, 0}, {60, 0}};
    const FPts rail2{{0, 40}, {10, 40}, {20, 40}, {30, 40}, {40, 40}, {50, 40}, {60, 40}};
    struct Case {
        const char* name;
        UnderRunRouteType route;
        int from, to, fromRail, toRail;
        std::vector<CPoint> points; // empty: nothing written
    };
    // clang-format off
    const Case cases[] = {
        {"same place", UnderRunAlongRail, 3, 3, 1, 1, {}},
        {"across a rung, straight", UnderRunStraight, 3, 3, 1, 0, {{30, 30}, {30, 40}}},
        {"across a rung, inside", UnderRunInside, 3, 3, 1, 0, {{30, 30}, {30, 40}}},
        {"across a rung, along", UnderRunAlongRail, 3, 3, 1, 0, {{30, 30}, {30, 40}}},
        {"along rail 2 backwards", UnderRunAlongRail, 5, 2, 0, 0, {{50, 40}, {40, 40}, {30, 40}, {20, 40}}},
        {"along rail 2 then across", UnderRunAlongRail, 5, 2, 0, 1, {{50, 40}, {40, 40}, {30, 40}, {20, 40}, {20, 0}}},
        {"inside rail 2", UnderRunInside, 0, 2, 0, 0, {{0, 40}, {10, 35}, {20, 40}}},
        // The rung at 3 is 10 long: 5 inside is its middle.
        {"inside rail 1 over a short rung", UnderRunInside, 2, 4, 1, 1, {{20, 0}, {30, 35}, {40, 0}}},
        {"other values run along the rail", UnderRunRouteType(7), 2, 4, 1, 1, {{20, 0}, {30, 30}, {40, 0}}},
        {"straight where it stays inside", UnderRunStraight, 0, 2, 0, 1, {{0, 40}, {20, 0}}},
        {"straight, bent at the middle rung", UnderRunStraight, 1, 5, 1, 1, {{10, 0}, {30, 35}, {50, 0}}},
        {"straight, bent backwards", UnderRunStraight, 5, 1, 1, 1, {{50, 0}, {30, 35}, {10, 0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSmallAreaTbl areas;
        areas.AddArea(Chain(rail1), Chain(rail2));
        CDivideLineTbl lines;
        CFPoint current(-1, -1);
        CSewFig fig;
        CAreaRunner(&areas, &lines, c.route, &current).Run(&fig, 0, c.from, c.to, c.fromRail, c.toRail);
        if (c.points.empty()) {
            EXPECT_EQ(fig.GetSize(), 0);
            continue;
        }
        ASSERT_EQ(fig.GetSize(), 1);
        EXPECT_EQ(fig.GetAt(0).GetType(), SewFigRun);
        EXPECT_EQ(shapes::AnchorsOf(fig.GetAt(0).GetPoints1()), c.points);
        EXPECT_TRUE(current == CFPoint(float(c.points.back().x), float(c.points.back().y)));
    }
}

TEST(AreaRunner, PointAlongLineIsClampedToTheLine) {
    const CFLine line(CFPoint(0, 0), CFPoint(0, 4));
    EXPECT_TRUE(CAreaRunner::PointAlongLine(line, 5.0f, 1) == CFPoint(0, 4));
    EXPECT_TRUE(CAreaRunner::PointAlongLine(line, 1.0f, 0) == CFPoint(0, 3));
    EXPECT_TRUE(CAreaRunner::PointAlongLine(CFLine(CFPoint(2, 2), CFPoint(2, 2)), 1.0f, 0) == CFPoint(2, 2));
}
