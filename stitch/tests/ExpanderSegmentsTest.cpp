// The run and block segments of the expander: their lock stitches, bodies and measures.
#include "FigureSegs.h"
#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/EXP2Blocks.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/EXP2Runs.h"
#include "stitch/expander/internal/EXP2SegArena.h"
#include "stitch/model/SewFigSeg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace {

// Copies the needle points laid so far. The buffer goes on growing from call to call, so a test
// that wants one step alone empties it with RemoveAll first.
std::vector<CPoint> Buffer(const CExpander2& expander) {
    std::vector<CPoint> out;
    for (int i = 0; i < expander.PointBuffer().GetSize(); ++i)
        out.push_back(expander.PointBuffer().GetAt(i));
    return out;
}

} // namespace

// The two locks change form at different pitches. Up to 25 the start lock is two points on the
// start and one 3 along; from 26 it goes to 3, 6 and 9 and back to 5. The end lock is the short
// one, 3 back and then the end, up to 50, and from 51 it goes 3, 6 and 3 back before the end.
TEST(RunSegments, LockTypeFollowsTheRunPitch) {
    const struct {
        int pitch;
        std::vector<CPoint> start, end;
    } cases[] = {
        {25, {{0, 0}, {0, 0}, {3, 0}}, {{97, 0}, {100, 0}}},
        {26, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {5, 0}}, {{97, 0}, {100, 0}}},
        {50, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {5, 0}}, {{97, 0}, {100, 0}}},
        {51, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {5, 0}}, {{97, 0}, {94, 0}, {97, 0}, {100, 0}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetRunPitch(c.pitch);
        CEXP2Runs run(&expander, FigRun({{0, 0}, {100, 0}}));
        run.AddFirstFastenStitch(0);
        EXPECT_EQ(Buffer(expander), c.start) << c.pitch;
        // Emptied so that the end lock is seen without the points of the start lock.
        expander.PointBuffer().RemoveAll();
        run.AddLastFastenStitch(1);
        EXPECT_EQ(Buffer(expander), c.end) << c.pitch;
    }
}

// The end lock looks at the last points of the run before it picks a form. A last piece of up to 3
// that follows stitches is just sewn back and forth: (50, 0) to (52, 1) is 2.24 long. After a feed
// the same piece gets the full lock, whose steps back of 3 and 6 stop at the piece's start, which
// is why (50, 0) comes three times.
TEST(RunSegments, EndLockRules) {
    // The limits are tested from both sides: lengths of 3 and 3.16, and a last point 1 or 2 away
    // from the point two before it. At 1 the run already ends in a turn-back and nothing is added,
    // even after a feed.
    const struct {
        const char* name;
        CSewFigSeg run;
        int noStitchBefore;
        int pitch;
        std::vector<CPoint> appended;
    } cases[] = {
        {"a tiny stitch after stitches: back and forth",
         FigRun({{50, 0}, {52, 1}}),
         0,
         60,
         {{50, 0}, {52, 1}}},
        {"the same after a feed: locked",
         FigRun({{50, 0}, {52, 1}}),
         1,
         60,
         {{50, 0}, {50, 0}, {50, 0}, {52, 1}}},
        {"exactly 3 long: back and forth", FigRun({{0, 0}, {3, 0}}), 0, 60, {{0, 0}, {3, 0}}},
        {"3.16 long: locked", FigRun({{0, 0}, {3, 1}}), 0, 60, {{0, 0}, {0, 0}, {0, 0}, {3, 1}}},
        {"ends in a turn-back: no lock", FigRun({{0, 0}, {100, 0}, {102, 1}, {101, 0}}), 1, 20, {}},
        {"the turn-back point 2 off: locked",
         FigRun({{0, 0}, {100, 0}, {103, 1}, {102, 0}}),
         1,
         60,
         {{103, 1}, {100, 0}, {103, 1}, {102, 0}}},
        {"a long last piece",
         FigRun({{500, 0}, {0, 0}, {0, 40}, {0, 100}}),
         1,
         60,
         {{0, 97}, {0, 94}, {0, 97}, {0, 100}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        // The cases with 60 are above 50, so where a lock is due it is the full one.
        expander.SetRunPitch(c.pitch);
        CEXP2Runs run(&expander, c.run);
        run.AddLastFastenStitch(c.noStitchBefore);
        EXPECT_EQ(Buffer(expander), c.appended) << c.name << ": " << Show(Buffer(expander));
    }
}

// The start lock needs a direction, and looks for a differing point among the first five only.
// With five equal points nothing is laid, though the run goes on to (10, 0); with four, the fifth
// point gives the direction.
TEST(RunSegments, StartLockFromTheFirstFivePoints) {
    CExpander2 expander;
    // Five equal points: nothing to lock along.
    CEXP2Runs flat(&expander, FigRun({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 0}, {20, 0}}));
    flat.AddFirstFastenStitch(0);
    EXPECT_EQ(expander.PointBuffer().GetSize(), 0);
    // The buffer was just found empty, so the second run can use the same expander without
    // clearing it.
    CEXP2Runs four(&expander, FigRun({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 0}, {20, 0}}));
    four.AddFirstFastenStitch(0);
    EXPECT_EQ(Buffer(expander), (std::vector<CPoint>{{0, 0}, {0, 0}, {3, 0}}));
}

// The bodies leave out the start point of the run; the first point laid is the end of the first
// stitch. An edge of 45 at pitch 20 takes three stitches, as two would be 22.5 long.
TEST(RunSegments, Bodies) {
    CExpander2 expander;
    CEXP2Runs run(&expander, FigRun({{0, 0}, {45, 0}, {45, 45}}));
    run.Expand();
    // Run type 2 at pitch 20: the corner kept, 15-unit stitches, the end point last.
    EXPECT_EQ(Buffer(expander),
              (std::vector<CPoint>{{15, 0}, {30, 0}, {45, 0}, {45, 15}, {45, 30}, {45, 45}}));

    // A triple run ignores the run type.
    for (RUN_TYPE type : {RunEveryEdge, RunEqualIntervalWide}) {
        // The line of 40 is cut at 20, and each of its two stitches is sewn forward, back and
        // forward again: to 20, 0, 20 and then to 40, 20, 40.
        CExpander2 triple;
        triple.SetRunType(type);
        CEXP2Triples seg(&triple, FigRun({{0, 0}, {40, 0}}));
        seg.Expand();
        EXPECT_EQ(Buffer(triple), (std::vector<CPoint>{{20, 0}, {0, 0}, {20, 0}, {40, 0}, {20, 0}, {40, 0}}));
    }

    // A run block of two points is one row (1 of 1): tatami needles from the carried phase, the
    // deviation turned round for the last row (phase 70 of 40: 28 in), then the end point.
    CExpander2 rows;
    // From 28 the needles follow every 40, up to 188. The end point (200, 0) is expected twice.
    CEXP2RunBlocks block(&rows, FigRun({{0, 0}, {200, 0}}));
    block.Expand();
    EXPECT_EQ(Buffer(rows),
              (std::vector<CPoint>{{28, 0}, {68, 0}, {108, 0}, {148, 0}, {188, 0}, {200, 0}, {200, 0}}));
}

TEST(RunSegments, EveryEdgeRunLaysWhatTheRunSpacingPlaces) {
    // The run type that cuts each edge on its own lays its points without a list between: the
    // needle points must be those of the spacing's list, each one laid as a needle point, then the
    // end point. Runs kept in the segment and in a list of their own, short and long edges,
    // repeated points, pitches below a unit and moves beyond the forced division's limit.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-400, 400), count(2, 9), pick(0, 5);
    // Six pitches for the six values of pick; a longer or shorter table needs the range of pick
    // changed with it.
    const int pitches[] = {0, 1, 7, 20, 127, 1000};
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<CPoint> points(size_t(count(random)));
        // About one point in six repeats the one before it. The first point is left out, as it has
        // none before it.
        for (CPoint& p : points)
            p = pick(random) == 0 && &p != points.data() ? (&p)[-1] : CPoint(coordinate(random), coordinate(random));
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        // Forced division alternates from trial to trial and has to be the same on both sides of
        // the comparison, or long moves would be split on one side only.
        const int pitch = pitches[pick(random)], forced = trial % 2;
        CExpander2 expander;
        expander.SetRunType(RunEveryEdge);
        expander.SetRunPitch(pitch);
        expander.SetUseForcedDivision(forced);
        CEXP2Runs run(&expander, CSewFigSeg(SewFigRun, list, 103));
        run.Expand();

        // This expander is not asked to expand anything; it lends its point buffer to the
        // reference path.
        CExpander2 plain;
        CFPoints path = FloatPoints(CSewFigSeg(SewFigRun, list, 103)), inner;
        // The list ends before the last point of the path, which is why that point is appended on
        // its own afterwards.
        ExpandLinePartToRun_EveryEdge(path, 0, int(path.GetSize()) - 1, float(pitch), &inner);
        for (const CFPoint& p : inner)
            AppendNeedlePoint(p, &plain.PointBuffer(), forced);
        AppendNeedlePoint(path[path.GetSize() - 1], &plain.PointBuffer(), forced);
        // Stops at the first trial that differs, so the message names the one to look into.
        ASSERT_EQ(Buffer(expander), Buffer(plain)) << "trial " << trial;
    }
}

TEST(RunSegments, NearlyStraightRunLaysWhatTheRunSpacingPlaces) {
    // Run types 2 and 3 lay their points without a list between too: the needle points must be
    // those of the spacing's list, then the end point. Arcs of every bend (a ring of the region
    // libraries, nearly straight stretches whose chords grow past the measured ones), jittered
    // by a unit or two, some points repeated, random corners, pitches below a unit and long.
    std::mt19937 random(11);
    // Of the 16 values of kind, 0 repeats the point before, 1 throws in a random corner and 2
    // shifts the point by up to two units; the rest stay on the arc.
    std::uniform_int_distribution<int> count(2, 30), pick(0, 5), kind(0, 15), jitter(-2, 2);
    std::uniform_real_distribution<double> radius(30, 3000), step(2, 25), angle(0, 6.283);
    const int pitches[] = {0, 1, 7, 20, 35, 127};
    for (int trial = 0; trial < 200; ++trial) {
        // The angle between points is the step divided by the radius, so neighbours lie 2 to 25
        // units apart along the arc whatever its radius: at radius 1000 a step of 10 is 0.01
        // radians.
        const double r = radius(random), a0 = angle(random), da = step(random) / r;
        std::vector<CPoint> points(size_t(count(random)));
        for (size_t k = 0; k < points.size(); ++k) {
            const double a = a0 + da * double(k);
            const int choice = kind(random);
            const int off = choice == 2 ? jitter(random) : 0;
            // The first point has nothing to repeat and falls through to the arc.
            if (choice == 0 && k > 0)
                points[k] = points[k - 1];
            else if (choice == 1)
                points[k] = CPoint(int(angle(random) * 100) - 300, int(angle(random) * 100) - 300);
            else
                points[k] = CPoint(int(std::lround(r * std::cos(a))) + off, int(std::lround(r * std::sin(a))) - off);
        }
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        const int pitch = pitches[pick(random)], forced = trial % 2;
        // The type changes with a period of three and the forced division with a period of two, so
        // six trials in a row meet every pairing of the two.
        const RUN_TYPE type = trial % 3 == 0 ? RunPreferVertex2 : RunPreferVertex;
        CExpander2 expander;
        expander.SetRunType(type);
        expander.SetRunPitch(pitch);
        expander.SetUseForcedDivision(forced);
        CEXP2Runs run(&expander, CSewFigSeg(SewFigRun, list, 103));
        run.Expand();

        CExpander2 plain;
        // The reference takes the same points through the spacing function of the chosen type and
        // appends them one by one, with the end point last.
        CFPoints path = FloatPoints(CSewFigSeg(SewFigRun, list, 103)), inner;
        (type == RunPreferVertex ? ExpandLinePartToRun_PreferVertex : ExpandLinePartToRun_PreferVertex2)(
            path, 0, int(path.GetSize()) - 1, float(pitch), &inner);
        for (const CFPoint& p : inner)
            AppendNeedlePoint(p, &plain.PointBuffer(), forced);
        AppendNeedlePoint(path[path.GetSize() - 1], &plain.PointBuffer(), forced);
        ASSERT_EQ(Buffer(expander), Buffer(plain)) << "trial " << trial;
    }
}

// The kind tells on which rail a block starts and ends: 2 is rail 1 for both, 3 ends on rail 2, 4
// starts on rail 2 and ends on rail 1. Dropping a collapsed rung at an end can therefore change
// the kind: a block that started on rail 1 becomes 4 when its first rung goes and rail 2 stood
// still.
TEST(BlockSegments, RailsAndTrimming) {
    const struct {
        const char* name;
        CSewFigSeg seg;
        int kind, last;
        FPts side1, side2;
    } cases[] = {
        {"collapsed first rung, rail 2 still: starts on rail 2",
         FigBlock(SewFigBlock11, {{{0, 0}, {0, 0}}, {{10, 10}, {0, 0}}, {{20, 10}, {20, 0}}}),
         4,
         1,
         {{10, 10}, {20, 10}},
         {{0, 0}, {20, 0}}},
        {"the same with two rungs: kept",
         FigBlock(SewFigBlock11, {{{0, 0}, {0, 0}}, {{10, 10}, {0, 0}}}),
         2,
         1,
         {{0, 0}, {10, 10}},
         {{0, 0}, {0, 0}}},
        {"collapsed first rung, rail 1 still: starts on rail 1",
         FigBlock(SewFigBlock22, {{{0, 0}, {0, 0}}, {{0, 0}, {10, 10}}, {{20, 0}, {20, 10}}}),
         3,
         1,
         {{0, 0}, {20, 0}},
         {{10, 10}, {20, 10}}},
        {"last rung collapsed onto rail 1: ends on rail 1",
         FigBlock(SewFigBlock12, {{{0, 0}, {0, 10}}, {{10, 0}, {10, 10}}, {{10, 0}, {10, 0}}}),
         2,
         1,
         {{0, 0}, {10, 0}},
         {{0, 10}, {10, 10}}},
        {"last rung collapsed onto rail 2: ends on rail 2",
         FigBlock(SewFigBlock11, {{{0, 0}, {0, 10}}, {{10, 0}, {10, 10}}, {{10, 10}, {10, 10}}}),
         3,
         1,
         {{0, 0}, {10, 0}},
         {{0, 10}, {10, 10}}},
    };
    // GetLast is the index of the last rung kept. Three rungs with one dropped give 1, and so do
    // two rungs with none dropped: a block is not trimmed below two.
    for (const auto& c : cases) {
        CExpander2 expander;
        const CEXP2Blocks block(&expander, c.seg);
        EXPECT_EQ(block.GetType(), c.kind) << c.name;
        EXPECT_EQ(block.GetLast(), c.last) << c.name;
        ExpectFPoints(block.GetSide1(), c.side1, std::string(c.name) + ", rail 1");
        ExpectFPoints(block.GetSide2(), c.side2, std::string(c.name) + ", rail 2");
    }
    // A single rung has no needle points: no reading past the rails.
    CExpander2 expander;
    // No points, a collapsed rung and a proper single rung: each has to report a last index below
    // 1, so that a loop over pairs of neighbouring rungs has nothing to do.
    for (const CPoints& points : {CPoints(), Pts({{5, 5}, {5, 5}}), Pts({{0, 0}, {0, 50}})}) {
        const CEXP2Blocks block(&expander, CSewFigSeg(SewFigBlock11, points, 103));
        EXPECT_LT(block.GetLast(), 1);
    }
}

// The start lock runs slantwise towards the other rail, at the distances 0, 3, 6, 9 and 5 of the
// run's long lock. On a 45 degree slant each distance is divided by 1.414: 9 gives 6.36, laid as
// 6, and 5 gives 3.54, laid as 4. The end lock lies along the last rung instead.
TEST(BlockSegments, StartAndEndPointsAndLocks) {
    // The tatami pitch decides on the end lock with the run's limit of 50, but only while tatami
    // is on: with it off, a pitch of 40 still gets the full lock.
    const struct {
        const char* name;
        SewFigSegType kind;
        int tatami, pitch;
        CFPoint start, end;
        std::vector<CPoint> first, last;
    } cases[] = {
        {"kind 2, tatami pitch 50: short end lock",
         SewFigBlock11,
         1,
         50,
         {0, 0},
         {100, 0},
         {{0, 0}, {2, 2}, {4, 4}, {6, 6}, {4, 4}},
         {{100, 3}, {100, 0}}},
        {"kind 3, pitch 51: full end lock",
         SewFigBlock12,
         1,
         51,
         {0, 0},
         {100, 100},
         {{0, 0}, {2, 2}, {4, 4}, {6, 6}, {4, 4}},
         {{100, 97}, {100, 94}, {100, 97}, {100, 100}}},
        {"kind 5, tatami off",
         SewFigBlock22,
         0,
         40,
         {0, 100},
         {100, 100},
         {{0, 100}, {2, 98}, {4, 96}, {6, 94}, {4, 96}},
         {{100, 97}, {100, 94}, {100, 97}, {100, 100}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetUseTatami(c.tatami);
        expander.SetTatamiPitch(c.pitch);
        CEXP2Blocks block(&expander, FigBlock(c.kind, {{{0, 0}, {0, 100}}, {{100, 0}, {100, 100}}}));
        EXPECT_TRUE(block.GetStartPoint() == c.start) << c.name;
        EXPECT_TRUE(block.GetEndPoint() == c.end) << c.name;
        block.AddFirstFastenStitch(1);
        EXPECT_EQ(Buffer(expander), c.first) << c.name << ": " << Show(Buffer(expander));
        expander.PointBuffer().RemoveAll();
        block.AddLastFastenStitch(0);
        EXPECT_EQ(Buffer(expander), c.last) << c.name << ": " << Show(Buffer(expander));
    }

    // A collapsed last rung: the guide comes from the farther point of the rung before (rail 1 on
    // a tie) to the end.
    CExpander2 expander;
    // The square block's guide, its last rung, is missing here as that rung is a point. Both ends
    // of the first rung are 53.85 from (50, 20), so the tie gives rail 1 and the guide runs from
    // (0, 0). Going 3 back along it gives (47.2, 18.9), laid as (47, 19), and 6 back gives (44.4,
    // 17.8), laid as (44, 18).
    expander.SetUseTatami(0);
    CEXP2Blocks wedge(&expander, FigBlock(SewFigBlock11, {{{0, 0}, {0, 40}}, {{50, 20}, {50, 20}}}));
    wedge.AddLastFastenStitch(0);
    EXPECT_EQ(Buffer(expander), (std::vector<CPoint>{{47, 19}, {44, 18}, {47, 19}, {50, 20}}));
}

// The length is added at both ends of a rung, along the rung: 0 to 100 becomes -10 to 110, so the
// rung grows by twice the length. The last argument asks for the widening; without it the rails
// come back as they are.
TEST(BlockSegments, PullCompensationWidensRungs) {
    CExpander2 expander;
    expander.SetPullCompLength(10);
    CEXP2Blocks block(&expander, FigBlock(SewFigBlock11, {{{0, 0}, {0, 100}}, {{50, 50}, {50, 50}}}));
    CFPoint p1, p2;
    block.GetRungPoints(0, p1, p2, 1);
    EXPECT_TRUE(p1 == CFPoint(0, -10) && p2 == CFPoint(0, 110));
    block.GetRungPoints(0, p1, p2, 0);
    EXPECT_TRUE(p1 == CFPoint(0, 0) && p2 == CFPoint(0, 100));
    // A collapsed rung has no direction to widen along, so it stays a point.
    block.GetRungPoints(1, p1, p2, 1); // collapsed
    EXPECT_TRUE(p1 == CFPoint(50, 50) && p2 == CFPoint(50, 50));
    // Piping turns the widening off even where it is asked for. The block was built before the
    // switch was set, so the setting has to be read from the expander at each call and not kept in
    // the block.
    expander.SetUsePiping(1);
    block.GetRungPoints(0, p1, p2, 1);
    EXPECT_TRUE(p1 == CFPoint(0, 0) && p2 == CFPoint(0, 100));
}

// MeasureExtent does two things: it sets the block's own limits and entry side, and it widens the
// extent held by the expander, which therefore gathers over the blocks measured.
TEST(BlockSegments, ExtentAcrossTheSewingDirection) {
    CExpander2 expander;
    expander.SetConstSewDir(90); // the frame is not turned: across is plain x
    CEXP2Blocks block(&expander, FigBlock(SewFigBlock11, {{{30, 0}, {50, 100}}, {{10, 0}, {70, 100}}}));
    block.MeasureExtent();
    EXPECT_FLOAT_EQ(block.GetAcrossMin(), 10);
    EXPECT_FLOAT_EQ(block.GetAcrossMax(), 70);
    EXPECT_EQ(block.GetEntryAtMin(), 1);          // 30 is nearer 10 than 70
    EXPECT_FLOAT_EQ(expander.GetExtentMax(), 70); // the expander's extent widened

    // A block of this kind is entered on rail 2, so the entry is at x = 40, exactly half of 0 to
    // 80, and counts as being at the low side. One unit further, at 41, the high side is nearer.
    CEXP2Blocks middle(&expander, FigBlock(SewFigBlock21, {{{0, 0}, {40, 0}}, {{0, 10}, {80, 10}}}));
    middle.MeasureExtent();
    EXPECT_EQ(middle.GetEntryAtMin(), 1); // exactly midway
    CEXP2Blocks far(&expander, FigBlock(SewFigBlock21, {{{0, 0}, {41, 0}}, {{0, 10}, {80, 10}}}));
    far.MeasureExtent();
    EXPECT_EQ(far.GetEntryAtMin(), 0);
    // The third block on this expander: the maximum has moved from 70 to 80.
    EXPECT_FLOAT_EQ(expander.GetExtentMax(), 80);

    // Sewn at 0 degrees the rows run across y.
    CExpander2 turned;
    // Here the frame is turned, so the results carry the rounding of the rotation and are compared
    // with a tolerance. The y values 30, 60, 10 and 90 give the limits.
    turned.SetConstSewDir(0);
    CEXP2Blocks across(&turned, FigBlock(SewFigBlock11, {{{0, 30}, {100, 60}}, {{0, 10}, {100, 90}}}));
    across.MeasureExtent();
    EXPECT_NEAR(across.GetAcrossMin(), 10, 0.01);
    EXPECT_NEAR(across.GetAcrossMax(), 90, 0.01);
}

// The sign depends on the direction of travel along the rails together with the rail the block is
// entered on. Changing either one of them alone turns the sign round, as the second and third
// cases show against the first.
TEST(BlockSegments, Orientation) {
    // In the fourth case the rung 3 away lies towards +x and would give -1 if it counted; the
    // result +1 comes from the rung at -100. In the last case no rung is far enough away, and the
    // sign falls back to +1.
    const struct {
        const char* name;
        CSewFigSeg seg;
        int sign;
    } cases[] = {
        {"rails along x, rung 0 rail 1 at the top",
         FigBlock(SewFigBlock11, {{{0, 0}, {0, 100}}, {{100, 0}, {100, 100}}}), -1},
        {"the same entered on rail 2", FigBlock(SewFigBlock21, {{{0, 0}, {0, 100}}, {{100, 0}, {100, 100}}}),
         1},
        {"the other way along", FigBlock(SewFigBlock11, {{{100, 0}, {100, 100}}, {{0, 0}, {0, 100}}}), 1},
        {"a rung within 4 tells nothing; the next does",
         FigBlock(SewFigBlock11, {{{0, 0}, {0, 100}}, {{3, 0}, {3, 100}}, {{-100, 0}, {-100, 100}}}), 1},
        {"nothing tells: +1", FigBlock(SewFigBlock11, {{{0, 0}, {0, 100}}, {{2, 0}, {2, 100}}}), 1},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        const CEXP2Blocks block(&expander, c.seg);
        EXPECT_EQ(block.GetOrientation(), c.sign) << c.name;
    }
}

// The edge run follows a rail from the start point to the end point, so it exists only for kinds
// that start and end on the same rail: x = 0 for rail 1, x = 50 for rail 2. The edge of 100 is cut
// into three, and just the inner points 33 and 67 are laid, without the ends.
TEST(BlockSegments, EdgeRunWhenNoRowsAreMade) {
    const struct {
        SewFigSegType kind;
        std::vector<CPoint> expected;
    } cases[] = {
        {SewFigBlock11, {{0, 33}, {0, 67}}},
        {SewFigBlock22, {{50, 33}, {50, 67}}},
        {SewFigBlock12, {}},
        {SewFigBlock21, {}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        CEXP2Blocks block(&expander, FigBlock(c.kind, {{{0, 0}, {50, 0}}, {{0, 100}, {50, 100}}}));
        block.AddEdgeRun();
        EXPECT_EQ(Buffer(expander), c.expected) << c.kind;
    }
}

// The room the expander's segments share: every object gets room of its own, aligned, also when
// it is larger than a block, and the blocks serve again after a reset without overlapping.
TEST(ExpanderSegmentRoom, ObjectsOfEverySizeGetRoomOfTheirOwn) {
    CEXP2SegArena room;
    // Small, odd and very large sizes are mixed on purpose: after a size of 3 the next address has
    // to be moved up to meet its alignment.
    const size_t sizes[] = {24, 200, 8, 5000, 100000, 72, 16 * 1024, 3, 40000, 128};
    // The first round takes fresh room; the later ones run on what Reset gave back.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::pair<unsigned char*, size_t>> taken;
        for (int k = 0; k < 40; ++k) {
            // Ten sizes against a cycle of three: within 30 objects each size is asked for with
            // both alignments.
            const size_t size = sizes[size_t(k) % std::size(sizes)], align = k % 3 == 0 ? 16 : 8;
            auto* at = static_cast<unsigned char*>(room.Allocate(size, align));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % align, 0u) << round << " " << k;
            // Each object is filled with its own value from 1 to 40. The values are checked only
            // after all objects have been handed out, so a later one that writes into an earlier
            // one shows up.
            std::memset(at, k + 1, size);
            taken.emplace_back(at, size);
        }
        // No two overlap (the sanitizer build sees any write past a block).
        std::vector<std::pair<unsigned char*, size_t>> sorted = taken;
        // Sorted by address, so that comparing neighbours is enough to rule out an overlap between
        // any two.
        std::sort(sorted.begin(), sorted.end());
        for (size_t k = 1; k < sorted.size(); ++k)
            EXPECT_LE(sorted[k - 1].first + sorted[k - 1].second, sorted[k].first) << round << " " << k;
        for (size_t k = 0; k < taken.size(); ++k) {
            const auto [at, size] = taken[k];
            EXPECT_TRUE(std::all_of(at, at + size, [&](unsigned char c) { return c == k + 1; }))
                << round << " " << k;
        }
        // Comes after the checks, as the room handed out may be given to other objects from here
        // on; the list of addresses ends with the round.
        room.Reset();
    }
}
