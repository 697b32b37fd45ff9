// The joins between neighbouring runs and blocks before a figure is sewn.
#include "FigureSegs.h"
#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/expander/internal/EXP2Blocks.h"
#include "stitch/expander/internal/EXP2Feeds.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/EXP2Runs.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int changed, removeThis, removeNext;
    bool operator==(const Outcome& o) const {
        return changed == o.changed && removeThis == o.removeThis && removeNext == o.removeNext;
    }
};

Outcome Join(CEXP2Seg& first, CEXP2Seg& second) {
    Outcome out{-1, -1, -1};
    out.changed = first.ConnectNext(&second, &out.removeThis, &out.removeNext);
    return out;
}

} // namespace

TEST(ExpanderJoins, RunIntoBlock) {
    CExpander2 expander;
    {
        // The run's last piece is the block's first rung: the run loses it, the block starts on
        // rail 2 where the piece began.
        CEXP2Runs run(&expander, FigRun({{0, 0}, {0, 100}, {50, 100}}));
        CEXP2Blocks block(&expander, FigBlock(SewFigBlock11, {{{50, 100}, {0, 100}}, {{50, 200}, {0, 200}}}));
        EXPECT_TRUE(Join(run, block) == (Outcome{1, 0, 0}));
        ExpectFPoints(run.GetPoints(), {{0, 0}, {0, 100}}, "run");
        EXPECT_EQ(block.GetType(), 4);
    }
    {
        // A run of only that piece goes altogether.
        CEXP2Runs run(&expander, FigRun({{0, 100}, {50, 100}}));
        CEXP2Blocks block(&expander, FigBlock(SewFigBlock12, {{{50, 100}, {0, 100}}, {{50, 200}, {0, 200}}}));
        EXPECT_TRUE(Join(run, block) == (Outcome{1, 1, 0}));
        EXPECT_EQ(block.GetType(), 5);
    }
    {
        // The rung the other way round: the block starts on rail 1.
        CEXP2Runs run(&expander, FigRun({{0, 0}, {0, 100}, {50, 100}}));
        CEXP2Blocks block(&expander, FigBlock(SewFigBlock21, {{{0, 100}, {50, 100}}, {{0, 200}, {50, 200}}}));
        EXPECT_TRUE(Join(run, block) == (Outcome{1, 0, 0}));
        EXPECT_EQ(block.GetType(), 2);
    }
    {
        // A block of one quad that is only a line becomes one more point of the run.
        CEXP2Runs run(&expander, FigRun({{-20, 0}, {0, 0}}));
        CEXP2Blocks block(&expander, FigBlock(SewFigBlock11, {{{0, 0}, {10, 0}}, {{10, 0}, {10, 0}}}));
        EXPECT_TRUE(Join(run, block) == (Outcome{1, 0, 1}));
        ExpectFPoints(run.GetPoints(), {{-20, 0}, {0, 0}, {10, 0}}, "run");
        CEXP2Blocks mirrored(&expander, FigBlock(SewFigBlock11, {{{10, 0}, {10, 20}}, {{10, 0}, {10, 0}}}));
        CEXP2Runs other(&expander, FigRun({{-20, 0}, {10, 20}}));
        EXPECT_TRUE(Join(other, mirrored) == (Outcome{1, 0, 1}));
        ExpectFPoints(other.GetPoints(), {{-20, 0}, {10, 20}, {10, 0}}, "other run");
    }
    {
        // Anything else: no join.
        CEXP2Runs run(&expander, FigRun({{0, 0}, {0, 100}}));
        CEXP2Blocks block(&expander, FigBlock(SewFigBlock11, {{{0, 100}, {50, 100}}, {{0, 200}, {50, 200}}}));
        EXPECT_TRUE(Join(run, block) == (Outcome{0, 0, 0}));
        CEXP2Runs next(&expander, FigRun({{0, 100}, {0, 0}}));
        EXPECT_TRUE(Join(run, next) == (Outcome{0, 0, 0}));
        CEXP2Feeds feed(&expander, CSewFigSeg(SewFigFeed, Pts({{0, 100}, {50, 100}}), 103));
        EXPECT_TRUE(Join(run, feed) == (Outcome{0, 0, 0}));
        EXPECT_EQ(block.GetType(), 2);
    }
}

TEST(ExpanderJoins, BlocksSharingARung) {
    CExpander2 expander;
    {
        CEXP2Blocks first(&expander, FigBlock(SewFigBlock11, {{{0, -100}, {0, -50}}, {{0, 0}, {0, 50}}}));
        CEXP2Blocks second(
            &expander,
            FigBlock(SewFigBlock12, {{{0, 0}, {0, 50}}, {{100, 0}, {100, 50}}, {{200, 0}, {200, 50}}}));
        EXPECT_TRUE(Join(first, second) == (Outcome{1, 0, 1}));
        EXPECT_EQ(first.GetLast(), 3);
        EXPECT_EQ(first.GetType(), 3); // it ends where the second block ended
        ExpectFPoints(first.GetSide1(), {{0, -100}, {0, 0}, {100, 0}, {200, 0}}, "rail 1");
        ExpectFPoints(first.GetSide2(), {{0, -50}, {0, 50}, {100, 50}, {200, 50}}, "rail 2");
    }
    {
        // The shared rung given the other way round: the second block's rails are swapped in.
        CEXP2Blocks first(&expander, FigBlock(SewFigBlock21, {{{0, -100}, {0, -50}}, {{0, 0}, {0, 50}}}));
        CEXP2Blocks second(&expander, FigBlock(SewFigBlock12, {{{0, 50}, {0, 0}}, {{100, 50}, {100, 0}}}));
        EXPECT_TRUE(Join(first, second) == (Outcome{1, 0, 1}));
        EXPECT_EQ(first.GetType(), 4); // starts on rail 2 as before, ends on its rail 1
        ExpectFPoints(first.GetSide1(), {{0, -100}, {0, 0}, {100, 0}}, "rail 1");
        ExpectFPoints(first.GetSide2(), {{0, -50}, {0, 50}, {100, 50}}, "rail 2");
    }
    {
        // A collapsed last rung is no shared rung.
        CEXP2Blocks first(&expander, FigBlock(SewFigBlock11, {{{0, -100}, {0, -50}}, {{0, 0}, {0, 0}}}));
        CEXP2Blocks second(&expander, FigBlock(SewFigBlock11, {{{0, 0}, {0, 0}}, {{100, 0}, {100, 50}}}));
        EXPECT_TRUE(Join(first, second) == (Outcome{0, 0, 0}));
        EXPECT_EQ(first.GetLast(), 1);
    }
}

TEST(ExpanderJoins, FlatTrianglesAtAJointAreDropped) {
    CExpander2 expander;
    {
        // The next block's first quad is flat: (0, 75) on its rung 1, rail 2 not moving.
        CEXP2Blocks first(&expander, FigBlock(SewFigBlock12, {{{-100, 0}, {-100, 100}}, {{0, 50}, {0, 75}}}));
        CEXP2Blocks second(
            &expander,
            FigBlock(SewFigBlock22, {{{0, 75}, {0, 100}}, {{0, 50}, {0, 100}}, {{100, 50}, {100, 100}}}));
        EXPECT_TRUE(Join(first, second) == (Outcome{1, 0, 0}));
        EXPECT_EQ(second.GetLast(), 1);
        EXPECT_EQ(first.GetType(), 2);  // ends on rail 1 ...
        EXPECT_EQ(second.GetType(), 3); // ... where the second now starts
        EXPECT_TRUE(first.GetEndPoint() == second.GetStartPoint());
    }
    {
        // This block's last quad is flat: (0, 25) on its rung before, rail 2 not moving.
        CEXP2Blocks first(
            &expander,
            FigBlock(SewFigBlock11, {{{-100, 0}, {-100, 100}}, {{0, 0}, {0, 100}}, {{0, 25}, {0, 100}}}));
        CEXP2Blocks second(&expander, FigBlock(SewFigBlock22, {{{0, 0}, {0, 25}}, {{100, 0}, {100, 25}}}));
        EXPECT_TRUE(Join(first, second) == (Outcome{1, 0, 0}));
        EXPECT_EQ(first.GetLast(), 1);
        EXPECT_EQ(first.GetType(), 2);
        EXPECT_EQ(second.GetType(), 3);
        EXPECT_TRUE(first.GetEndPoint() == second.GetStartPoint());
    }
}

TEST(ExpanderJoins, BlockIntoRun) {
    CExpander2 expander;
    const struct {
        const char* name;
        CSewFigSeg run;
        Outcome outcome;
        int kind;
        FPts left;
    } cases[] = {
        {"the run starts across the last rung to rail 1",
         FigRun({{0, 50}, {0, 0}, {-50, -50}}),
         {1, 0, 0},
         2,
         {{0, 0}, {-50, -50}}},
        {"to rail 2", FigRun({{0, 0}, {0, 50}, {-50, 100}}), {1, 0, 0}, 3, {{0, 50}, {-50, 100}}},
        {"a run of only that piece goes", FigRun({{0, 0}, {0, 50}}), {1, 0, 1}, 3, {{0, 0}, {0, 50}}},
        {"elsewhere: no join", FigRun({{0, 0}, {10, 0}}), {0, 0, 0}, 2, {{0, 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        CEXP2Blocks block(&expander, FigBlock(SewFigBlock11, {{{-100, 0}, {-100, 50}}, {{0, 0}, {0, 50}}}));
        CEXP2Runs run(&expander, c.run);
        EXPECT_TRUE(Join(block, run) == c.outcome) << c.name;
        EXPECT_EQ(block.GetType(), c.kind) << c.name;
        ExpectFPoints(run.GetPoints(), c.left, c.name);
    }
}

// A run keeps a few points in itself and more in a list: the joins that drop a piece at either
// end or add a point work alike on both sides of that limit and across it, and the run expands as
// a run made with the points the join left.
TEST(ExpanderJoins, RunsOfEveryLengthJoinAlike) {
    CExpander2 expander;
    const auto stairs = [](int n) {
        CPoints points;
        for (int i = 0; i < n; ++i)
            points.Add(CPoint(40 * i, i % 2 ? 40 : 0));
        return points;
    };
    const auto floats = [](const CPoints& points, int from, int to) {
        FPts out;
        for (int i = from; i < to; ++i) {
            CPoint p;
            points.GetAt(i, &p);
            out.push_back(CFPoint(float(p.x), float(p.y)));
        }
        return out;
    };
    const auto expanded = [&](CEXP2Runs& run) {
        CEXP2PointBuffer& buffer = expander.PointBuffer();
        buffer.RemoveAll();
        run.AddFirstFastenStitch(1);
        run.AddNeedlePoint(run.GetStartPoint());
        run.Expand();
        run.AddLastFastenStitch(1);
        std::vector<CPoint> out;
        for (int i = 0; i < buffer.GetSize(); ++i)
            out.push_back(buffer.GetAt(i));
        return out;
    };
    for (const int n : {2, 3, 5, 6, 7, 9}) {
        const CPoints points = stairs(n);
        CPoint last, beforeLast, first, second;
        points.GetAt(n - 1, &last);
        points.GetAt(n - 2, &beforeLast);
        points.GetAt(0, &first);
        points.GetAt(1, &second);
        const CPoint far(last.x + 40, last.y);
        const struct {
            const char* name;
            bool blockFirst; // the block before the run
            CSewFigSeg block;
            Outcome outcome;
            FPts left;
        } cases[] = {
            {"last piece dropped", false, FigBlock(SewFigBlock11, {{last, beforeLast}, {{last.x, 200}, {0, 200}}}),
             {1, n == 2 ? 1 : 0, 0}, floats(points, 0, n == 2 ? n : n - 1)},
            {"far point taken", false, FigBlock(SewFigBlock11, {{last, far}, {far, far}}), {1, 0, 1},
             [&] {
                 FPts grown = floats(points, 0, n);
                 grown.push_back(CFPoint(float(far.x), float(far.y)));
                 return grown;
             }()},
            {"first piece dropped", true, FigBlock(SewFigBlock11, {{{-100, 0}, {-100, 40}}, {second, first}}),
             {1, 0, n == 2 ? 1 : 0}, floats(points, n == 2 ? 0 : 1, n)},
        };
        for (const auto& c : cases) {
            const std::string name = std::string(c.name) + " of " + std::to_string(n);
            CEXP2Runs run(&expander, CSewFigSeg(SewFigRun, points, 103));
            CEXP2Blocks block(&expander, c.block);
            EXPECT_TRUE((c.blockFirst ? Join(block, run) : Join(run, block)) == c.outcome) << name;
            ExpectFPoints(run.GetPoints(), c.left, name);
            EXPECT_TRUE(run.GetStartPoint() == c.left.front()) << name;
            EXPECT_TRUE(run.GetEndPoint() == c.left.back()) << name;
            CPoints rest;
            for (const CFPoint& p : c.left)
                rest.Add(CPoint(int(p.x), int(p.y)));
            CEXP2Runs made(&expander, CSewFigSeg(SewFigRun, rest, 103));
            EXPECT_EQ(expanded(run), expanded(made)) << name;
        }
    }
}

TEST(ExpanderJoins, TheDriverJoinsUntilNothingChanges) {
    // Three blocks in a row sharing their rungs become one; a feed between two blocks keeps them
    // apart.
    CSewFig joined;
    joined.Add(FigBlock(SewFigBlock12, {{{0, 0}, {0, 50}}, {{100, 0}, {100, 50}}}));
    joined.Add(FigBlock(SewFigBlock11, {{{100, 0}, {100, 50}}, {{200, 0}, {200, 50}}}));
    joined.Add(FigBlock(SewFigBlock11, {{{200, 0}, {200, 50}}, {{300, 0}, {300, 50}}}));
    CExpander2 expander;
    expander.SetStopPattern(StopNone);
    CSew result;
    EXPECT_EQ(expander.Expand(joined, &result), ExpandStatus::Complete);
    // One block of kind 2 and no feed anywhere: 300 units at 45 rows per 100 give 135 rows, 136
    // for a block that starts and ends on rail 1, the first on rung 0 and the others 300 / 135
    // apart, the last on the joined block's last rung.
    ASSERT_EQ(result.GetSize(), 1);
    const std::vector<CPoint> points = AsVector(result.GetAt(0).GetPoints());
    ASSERT_GE(points.size(), 136u);
    EXPECT_TRUE(points.front() == CPoint(0, 0));
    EXPECT_TRUE(points.back() == CPoint(300, 0));
    int rowEnds = 0;
    for (const CPoint& p : points) {
        EXPECT_TRUE(p.x >= 0 && p.x <= 300 && p.y >= 0 && p.y <= 50) << p.x << "," << p.y;
        if (p.y != 0 && p.y != 50)
            continue;
        const double row = p.x * 135 / 300.0;
        EXPECT_LE(std::abs(row - std::round(row)) * 300 / 135, 0.5) << p.x;
        ++rowEnds;
    }
    EXPECT_GE(rowEnds, 136);

    CSewFig apart;
    apart.Add(FigBlock(SewFigBlock11, {{{0, 0}, {0, 50}}, {{100, 0}, {100, 50}}}));
    apart.Add(CSewFigSeg(SewFigFeed, Pts({{100, 0}}), 103));
    apart.Add(FigBlock(SewFigBlock11, {{{100, 0}, {100, 50}}, {{200, 0}, {200, 50}}}));
    expander.Expand(apart, &result);
    EXPECT_EQ(result.GetSize(), 2); // two stitch segments; the feed between them has one point
}
