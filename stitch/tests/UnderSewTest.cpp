// Underlays: the preparation of the satin column, every underlay form on a rectangle, and the line
// underlay's run path.
#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/underlay/UnderSew.h"
#include "stitch/underlay/internal/UnderSewColumn.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

CPoints PairPoints(std::initializer_list<std::pair<CPoint, CPoint>> pairs) {
    CPoints points;
    for (const auto& [a, b] : pairs) {
        points.Add(a);
        points.Add(b);
    }
    return points;
}

Column MakeColumn(std::initializer_list<std::pair<CPoint, CPoint>> pairs) {
    return ColumnFromPoints(PairPoints(pairs));
}

std::vector<CPoint> Flat(const Column& column) {
    std::vector<CPoint> out;
    for (const ColumnPair& p : column) {
        out.push_back(p.a);
        out.push_back(p.b);
    }
    return out;
}

// A column 100 long and 40 wide, entered on rail 1 at (0, 0). Prepared it runs from x = 5 to 95
// with its sides at y = 5 and 35.
CSewFigSeg Rectangle(SewFigSegType kind = SewFigBlock12) {
    return CSewFigSeg(kind, PairPoints({{{0, 0}, {0, 40}}, {{50, 0}, {50, 40}}, {{100, 0}, {100, 40}}}), 7);
}

std::vector<CPoint> Stitches(const CSew& sew) {
    std::vector<CPoint> out;
    for (int i = 0; i < sew.GetSize(); ++i)
        for (const CPoint& p : AsVector(sew.GetAt(i).GetPoints()))
            out.push_back(p);
    return out;
}

// Whether the points appear in this order among the stitches.
bool Passes(const std::vector<CPoint>& stitches, const std::vector<CPoint>& points) {
    auto at = stitches.begin();
    for (const CPoint& p : points) {
        at = std::find(at, stitches.end(), p);
        if (at == stitches.end())
            return false;
        ++at;
    }
    return true;
}

} // namespace

TEST(UnderSewColumn, Narrowing) {
    Column column = MakeColumn({{{0, 0}, {10, 0}}, {{0, 10}, {12, 10}}, {{0, 20}, {-20, 20}}});
    NarrowColumn(column);
    EXPECT_EQ(Flat(column), (std::vector<CPoint>{{5, 0}, {5, 0}, {5, 10}, {7, 10}, {-5, 20}, {-15, 20}}));
}

TEST(UnderSewColumn, Trimming) {
    // Rail steps of 3 and 10 first: the first pair goes (3 counted), the next moves 2 along each
    // rail.
    Column column = MakeColumn({{{0, 0}, {0, 50}}, {{3, 0}, {10, 50}}, {{30, 0}, {40, 50}}, {{60, 0}, {70, 50}}});
    ASSERT_TRUE(TrimColumnStart(column));
    EXPECT_EQ(Flat(column), (std::vector<CPoint>{{5, 0}, {12, 50}, {30, 0}, {40, 50}, {60, 0}, {70, 50}}));
    ASSERT_TRUE(TrimColumnEnd(column));
    EXPECT_EQ(Flat(column), (std::vector<CPoint>{{5, 0}, {12, 50}, {30, 0}, {40, 50}, {55, 0}, {65, 50}}));

    // Two pairs 4 apart: the first goes and only one is left.
    Column shortColumn = MakeColumn({{{0, 0}, {0, 50}}, {{4, 0}, {4, 50}}});
    EXPECT_FALSE(TrimColumnStart(shortColumn));
    CSew out;
    EXPECT_EQ(CreateUnderSew(CSewFigSeg(SewFigBlock12, PairPoints({{{0, 0}, {0, 50}}, {{4, 0}, {4, 50}}}), 7),
                             UndersewEdge, UndersewDense, 1, &out),
              0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(UnderSewColumn, CrossingRailsGetAPinch) {
    Column column = MakeColumn({{{0, 0}, {0, 20}}, {{20, 20}, {20, 0}}});
    PinchCrossings(column);
    EXPECT_EQ(Flat(column), (std::vector<CPoint>{{0, 0}, {0, 20}, {10, 10}, {10, 10}, {20, 20}, {20, 0}}));
    // Coinciding points stop the walk.
    Column touching = MakeColumn({{{0, 0}, {0, 20}}, {{0, 20}, {20, 0}}});
    PinchCrossings(touching);
    EXPECT_EQ(touching.size(), 2u);
}

TEST(UnderSewColumn, FoldsAreChamfered) {
    // The column runs out to x = 30 and straight back: the turning pair is set back 5 toward
    // each neighbour.
    Column column = MakeColumn({{{0, 0}, {0, 20}}, {{30, 0}, {30, 20}}, {{0, 0}, {0, 20}}});
    ChamferFolds(column);
    EXPECT_EQ(Flat(column), (std::vector<CPoint>{{0, 0}, {0, 20}, {25, 0}, {25, 20}, {25, 0}, {25, 20}, {0, 0},
                                                 {0, 20}}));
    // A straight column has no fold.
    Column straight = MakeColumn({{{0, 0}, {0, 20}}, {{30, 0}, {30, 20}}, {{60, 0}, {60, 20}}});
    ChamferFolds(straight);
    EXPECT_EQ(straight.size(), 3u);
}

TEST(UnderSewColumn, ParallelRunCounts) {
    const struct {
        double width;
        int density, count;
    } cases[] = {{100, 0, 8}, {20, 0, 2}, {100, 1, 6}, {100, 2, 4}, {100, 9, 4}, {0, 0, 2}, {30, 0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ParallelRunCount(c.width, c.density), c.count) << c.width << " at " << c.density;
}

TEST(UnderSew, EveryFormOnARectangle) {
    const CPoint s{0, 0}, e{5, 5};
    const struct {
        const char* name;
        int punchType;
        std::vector<CPoint> passes; // in order, after the run from S to E
    } cases[] = {
        // (The runs' straight stretches are re-spaced at the run pitch; their corners stay.)
        {"edge run", UndersewEdge, {{5, 35}, {95, 35}, {95, 5}, {5, 5}}},
        {"centre run and zigzag", UndersewCenterZigzag, {{5, 20}, {95, 20}, {95, 35}, {5, 5}}},
        {"edge, then centre", UndersewEdgeCenter, {{5, 35}, {95, 35}, {95, 5}, {5, 5}, {5, 20}, {95, 20}, {95, 35}, {5, 5}}},
        // 30 wide at 7 per 100: 3 runs, lowered to an even 2, then back to the entry.
        {"parallel runs", UndersewParallel, {{95, 5}, {95, 35}, {5, 35}, {5, 5}}},
        {"centre, then parallel", UndersewCenterParallel, {{95, 20}, {95, 35}, {5, 5}, {95, 5}, {95, 35}, {5, 35}}},
        {"other: only the runs there and back", 5, {}},
    };
    for (const auto& c : cases) {
        CSew out;
        ASSERT_EQ(CreateUnderSew(Rectangle(), c.punchType, UndersewDense, 0, &out), 1) << c.name;
        const std::vector<CPoint> got = Stitches(out);
        ASSERT_FALSE(got.empty()) << c.name;
        EXPECT_TRUE(got.front() == s) << c.name;
        EXPECT_TRUE(got.back() == s) << c.name;
        std::vector<CPoint> expected{s, e};
        expected.insert(expected.end(), c.passes.begin(), c.passes.end());
        expected.push_back(s);
        EXPECT_TRUE(Passes(got, expected)) << c.name << ": " << Show(got);
        for (const CPoint& p : got)
            EXPECT_TRUE(p.x >= 0 && p.x <= 95 && p.y >= 0 && p.y <= 35) << c.name << ": " << Show(got);
        EXPECT_EQ(out.GetAt(0).GetColor(), 7u) << c.name;
    }
    CSew only;
    CreateUnderSew(Rectangle(), 5, UndersewDense, 0, &only);
    EXPECT_EQ(Stitches(only), (std::vector<CPoint>{{0, 0}, {5, 5}, {0, 0}})) << Show(Stitches(only));

    // A start lock adds fasten stitches before the underlay.
    CSew locked;
    CreateUnderSew(Rectangle(), 5, UndersewDense, 1, &locked);
    EXPECT_GT(Stitches(locked).size(), 3u);
}

TEST(UnderSew, ParallelRunsOfATaperedColumnFollowItsNarrowestPair) {
    // A column 1000 long: its runs are the stretches of stitches that go mostly along it, one way
    // (the short ones at its ends, to and from the entry, left out).
    const auto runs = [](const CSewFigSeg& column) {
        CSew out;
        CreateUnderSew(column, UndersewParallel, UndersewDense, 0, &out);
        const std::vector<CPoint> got = Stitches(out);
        int count = 0, direction = 0;
        for (size_t i = 1; i < got.size(); ++i) {
            const int dx = got[i].x - got[i - 1].x, dy = got[i].y - got[i - 1].y;
            const int along = std::abs(dx) >= 10 && std::abs(dx) > std::abs(dy) ? (dx > 0 ? 1 : -1) : 0;
            if (along != 0 && along != direction)
                ++count;
            direction = along;
        }
        return count;
    };
    const auto column = [](int left, int middle, int right) {
        return CSewFigSeg(SewFigBlock12,
                          PairPoints({{{0, 0}, {0, left}}, {{500, 0}, {500, middle}}, {{1000, 0}, {1000, right}}}),
                          7);
    };
    // 40 wide, 30 once prepared: 3 runs by the density, lowered to an even 2.
    const int narrow = runs(column(40, 40, 40));
    EXPECT_EQ(narrow, 2);
    EXPECT_EQ(runs(column(40, 120, 200)), narrow);
    EXPECT_EQ(runs(column(200, 120, 40)), narrow);
    EXPECT_EQ(runs(column(200, 40, 200)), narrow);
    // As wide as its wide end it would get more.
    EXPECT_GT(runs(column(200, 200, 200)), narrow);
}

TEST(UnderSew, EntryOnRail2) {
    // Kind 5 enters at rail 2's first point, (0, 40): the edge run goes round the other way.
    CSew out;
    ASSERT_EQ(CreateUnderSew(Rectangle(SewFigBlock22), UndersewEdge, UndersewDense, 0, &out), 1);
    EXPECT_TRUE(Passes(Stitches(out), {{0, 40}, {5, 35}, {95, 35}, {95, 5}, {5, 5}, {5, 35}, {0, 40}}))
        << Show(Stitches(out));
}

TEST(LineUnderSew, LineCounts) {
    // The column after trimming: pairs at x = 5, 50 and 95, 40 wide.
    const struct {
        int width, odd, points;
        int lastX; // where the path ends
    } cases[] = {
        {40, 0, 12, 5},  // 4 lines: two passes out and back
        {30, 0, 6, 5},   // 2 lines
        {80, 0, 24, 5},  // 8 lines
        {19, 1, 3, 95},  // one centre line
        {20, 1, 9, 95},  // 3 lines, ending at the column's end
        {30, 1, 15, 95}, // 5 lines
    };
    for (const auto& c : cases) {
        CSewFig fig;
        fig.Add(Rectangle());
        ASSERT_EQ(CreateLineUnderSew(fig, c.width, c.odd, 0), 1) << c.width;
        ASSERT_EQ(fig.GetSize(), 1);
        const std::vector<CPoint> path = AsVector(fig.GetAt(0).GetPoints());
        EXPECT_EQ(fig.GetAt(0).GetType(), SewFigRun);
        EXPECT_EQ(fig.GetAt(0).GetColor(), 7u);
        EXPECT_EQ(int(path.size()), c.points) << c.width << ": " << Show(path);
        EXPECT_EQ(path.back().x, c.lastX) << c.width << ": " << Show(path);
    }
}

TEST(LineUnderSew, LinesAcrossTheColumn) {
    // Width 40 and 4 lines: 5 units (5 per 40 of width) from the rails, the rest in 3 steps.
    CSewFig fig;
    fig.Add(Rectangle());
    ASSERT_EQ(CreateLineUnderSew(fig, 40, 0, 0), 1);
    EXPECT_EQ(AsVector(fig.GetAt(0).GetPoints()),
              (std::vector<CPoint>{{5, 35}, {50, 35}, {95, 35}, {95, 25}, {50, 25}, {5, 25}, {5, 15}, {50, 15},
                                   {95, 15}, {95, 5}, {50, 5}, {5, 5}}));
    // A trimmed start: four more cuts of 5.
    CSewFig trimmed;
    trimmed.Add(Rectangle());
    ASSERT_EQ(CreateLineUnderSew(trimmed, 40, 0, 1), 1);
    EXPECT_EQ(AsVector(trimmed.GetAt(0).GetPoints()).front(), CPoint(25, 35));
}

TEST(LineUnderSew, TooShortOrEmpty) {
    CSewFig empty;
    EXPECT_EQ(CreateLineUnderSew(empty, 40, 0, 0), 0);
    CSewFig tooShort;
    tooShort.Add(CSewFigSeg(SewFigBlock12, PairPoints({{{0, 0}, {0, 50}}, {{4, 0}, {4, 50}}}), 7));
    EXPECT_EQ(CreateLineUnderSew(tooShort, 40, 0, 0), 0);
    EXPECT_EQ(tooShort.GetSize(), 0);
    // A column given no width keeps no margin and still ends.
    CSewFig noWidth;
    noWidth.Add(Rectangle());
    EXPECT_EQ(CreateLineUnderSew(noWidth, 0, 0, 0), 1);
}
