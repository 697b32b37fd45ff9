#include "FloatPoints.h"
#include "StitchSupport.h"

#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/RunStitchCount.h"

#include "geometry/Geocmn.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

bool Contains(const CFPoints& points, const CFPoint& p) {
    for (const CFPoint& q : points)
        if (q == p)
            return true;
    return false;
}

using Strategy = void (*)(const CFPoints&, int, int, float, CFPoints*);

} // namespace

TEST(RunSpacing, StraightRun) {
    const struct {
        const char* name;
        CFPoint a, b;
        float pitch;
        int includeEnd;
        FPts expected;
    } cases[] = {
        {"45 by 20: three stitches of 15", {0, 0}, {45, 0}, 20, 1, {{15, 0}, {30, 0}, {45, 0}}},
        {"end left out", {0, 0}, {45, 0}, 20, 0, {{15, 0}, {30, 0}}},
        {"no length: the end alone", {5, 5}, {5, 5}, 20, 1, {{5, 5}}},
        {"pitch 0: nothing", {0, 0}, {45, 0}, 0, 1, {}},
        {"negative pitch: nothing", {0, 0}, {45, 0}, -20, 1, {}},
        {"a pitch below a unit counts as one", {0, 0}, {0, 3}, 0.001f, 1, {{0, 1}, {0, 2}, {0, 3}}},
        {"shorter than the pitch: one stitch", {0, 0}, {-7, 0}, 20, 1, {{-7, 0}}},
    };
    for (const auto& c : cases) {
        CFPoints out;
        ExpandStraightToRun(c.a, c.b, c.pitch, c.includeEnd, out);
        ExpectFPoints(out, c.expected, c.name);
    }
}

// Where each stitch of a line lies along it, looked up for the short lines: the fraction a division
// gives.
TEST(RunSpacing, StraightRunStepsAsDivided) {
    // Divided at run time, not folded beside the table.
    volatile int count = 40;
    for (int n = 1; n <= count; ++n) {
        for (int i = 0; i <= n; ++i) {
            const volatile double divided = double(i) / n;
            ASSERT_EQ(StraightRunStep(i, n), float(divided)) << i << " of " << n;
        }
    }
}

// The stitch count of a straight line taken from a plain square root is the one the exact length
// gives, also where the length is a whole number of pitches or falls just beside one.
TEST(RunSpacing, StraightRunStitchesAsTheExactLength) {
    const auto exact = [](double dx, double dy, float pitch) { return CEMath::cell(Hypot(dx, dy) / pitch); };
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> pitches(1.0f, 130.0f);
    for (int i = 0; i < 20000; ++i) {
        const CFPoint a(coordinate(random), coordinate(random)), b(coordinate(random), coordinate(random));
        const float pitch = pitches(random);
        const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
        ASSERT_EQ(StraightRunStitches(dx, dy, pitch), exact(dx, dy, pitch)) << i;
    }
    // Whole numbers of pitches along the axes and along 3-4-5 lines, and the floats beside them.
    for (const float pitch : {1.0f, 2.5f, 20.0f, 25.0f, 127.0f})
        for (int k = 1; k < 200; ++k)
            for (const float scale : {1.0f, 0.6f, 0.8f}) {
                const float along = float(k) * pitch;
                for (const float length : {along, std::nextafter(along, 0.0f), std::nextafter(along, 1e9f)}) {
                    const double dx = double(length * scale), dy = scale == 1.0f ? 0.0 : double(length * (1.4f - scale));
                    ASSERT_EQ(StraightRunStitches(dx, dy, pitch), exact(dx, dy, pitch)) << pitch << " " << k;
                }
            }
    // Lengths beside the few whole numbers of pitches that are counted by the squares, at about
    // the squares' margin on either side and across it, along an axis and a slant.
    for (const float pitch : {1.0f, 7.3f, 20.0f, 127.0f})
        for (int k = 1; k <= 18; ++k)
            for (const double off : {-0x1p-28, -0x1p-30, -0x1p-31, -0x1p-32, -0x1p-50, 0x1p-50, 0x1p-32,
                                     0x1p-31, 0x1p-30, 0x1p-28})
                for (const double slant : {0.0, 0.6}) {
                    const double length = double(k) * pitch * (1 + off);
                    const double dx = length * std::sqrt(1 - slant * slant), dy = length * slant;
                    ASSERT_EQ(StraightRunStitches(dx, dy, pitch), exact(dx, dy, pitch))
                        << pitch << " " << k << " " << off << " " << slant;
                }
    const double nan = std::nan("");
    for (const double d : {0.0, 1e-30, 1e12, nan, double(INFINITY)})
        EXPECT_EQ(StraightRunStitches(d, 0.0, 20.0f), exact(d, 0.0, 20.0f)) << d;
    for (const float pitch : {0.0f, -20.0f, float(INFINITY), std::nanf("")})
        EXPECT_EQ(StraightRunStitches(30.0, 40.0, pitch), exact(30.0, 40.0, pitch)) << pitch;
}

TEST(RunSpacing, RunTypesOnSmallPaths) {
    const FPts lShape{{0, 0}, {30, 0}, {30, 30}};
    const FPts straightEvery5{{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}, {25, 0}, {30, 0}};
    const struct {
        const char* name;
        Strategy strategy;
        FPts path;
        float pitch;
        FPts expected;
    } cases[] = {
        {"every edge: corner kept, end left to the caller",
         ExpandLinePartToRun_EveryEdge,
         lShape,
         20,
         {{15, 0}, {30, 0}, {30, 15}}},
        {"prefer vertex: 0.9 off the chord merges",
         ExpandLinePartToRun_PreferVertex,
         {{0, 0}, {50, 0.9f}, {100, 0}},
         20,
         {{20, 0}, {40, 0}, {60, 0}, {80, 0}}},
        {"prefer vertex: 1.1 off keeps the vertex",
         ExpandLinePartToRun_PreferVertex,
         {{0, 0}, {50, 1.1f}, {100, 0}},
         20,
         {{50.0f / 3, 1.1f / 3},
          {100.0f / 3, 2.2f / 3},
          {50, 1.1f},
          {200.0f / 3, 2.2f / 3},
          {250.0f / 3, 1.1f / 3}}},
        {"prefer vertex merges a whole straight line",
         ExpandLinePartToRun_PreferVertex,
         straightEvery5,
         20,
         {{15, 0}}},
        {"prefer vertex 2: the distances reach 15 after two edges",
         ExpandLinePartToRun_PreferVertex2,
         straightEvery5,
         20,
         {{10, 0}, {20, 0}}},
        {"prefer vertex 2: a first edge of 15 stands alone",
         ExpandLinePartToRun_PreferVertex2,
         {{0, 0}, {15, 0}, {16, 0}, {17, 0}},
         20,
         {{15, 0}}},
        {"shrink pitch: straight line, equal stitches",
         ExpandLinePartToRun_ShrinkPitch,
         {{0, 0}, {50, 0}, {90, 0}},
         20,
         {{18, 0}, {36, 0}, {54, 0}, {72, 0}}},
        // At pitch 45 the first stitch would pass 13 units off the corner; from 44 on it ends on it.
        {"shrink pitch: lowered until the corner is kept close",
         ExpandLinePartToRun_ShrinkPitch,
         {{0, 0}, {30, 0}, {30, 60}},
         50,
         {{30, 0}, {30, 30}}},
    };
    for (const auto& c : cases) {
        CFPoints out;
        c.strategy(FList(c.path), 0, int(c.path.size()) - 1, c.pitch, &out);
        ExpectFPoints(out, c.expected, c.name);
    }
}

TEST(RunSpacing, ShrinkPitchKeepsSkippedCornersNearTheirStitch) {
    // A zigzag whose corners a long stitch would cut: every stitch keeps the corners it passes
    // within 5 units, and the stitches are all equal along the path.
    const CFPoints path = FList({{0, 0}, {20, 12}, {40, 0}, {60, 12}, {80, 0}});
    CFPoints out;
    ExpandLinePartToRun_ShrinkPitch(path, 0, 4, 40, &out);
    ASSERT_GE(out.GetSize(), 2);
    CFPoints needles = FList({path[0]});
    for (const CFPoint& p : out)
        needles.Add(p);
    int vertex = 1;
    for (int i = 0; i + 1 < needles.GetSize() && vertex < 4; ++i) {
        while (vertex < 4 && needles[i + 1].x > path[vertex].x + 0.01f) {
            EXPECT_TRUE(CGeocmn::ChkPointOnSeg(path[vertex], needles[i], needles[i + 1], 5.0f)) << vertex;
            ++vertex;
        }
    }
}

TEST(RunSpacing, SharpCornersOnlyAreKeptByTheIntervalTypes) {
    CFPoints out;
    ExpandLinePartToRun_PreferIntervalEquality(FList({{0, 0}, {40, 0}, {40, 40}}), 0, 2, 20, &out, 0, 2.0);
    ExpectFPoints(out, {{20, 0}, {40, 0}, {40, 20}}, "a right angle is a needle point");

    // A 30-degree bend: the stitches run on across it.
    const CFPoint bend(50, 0);
    const CFPoints gentle = FList({{0, 0}, bend, {50 + 50 * std::sqrt(3.0f) / 2, 25}});
    for (double tolerance : {2.0, 100.0}) {
        out.RemoveAll();
        ExpandLinePartToRun_PreferIntervalEquality(gentle, 0, 2, 12, &out, 0, tolerance);
        EXPECT_EQ(out.GetSize(), 8) << Show(out);
        EXPECT_FALSE(Contains(out, bend)) << Show(out);
    }
}

TEST(RunSpacing, RefinedWhereAStitchLeavesThePath) {
    // One stitch of the interval run would pass 5 units from the vertex; with tolerance 2.0 it is
    // split until every piece hugs the path, with 100.0 it is not.
    const CFPoints path = FList({{0, 0}, {10, 5}, {40, 0}});
    CFPoints wide;
    ExpandLinePartToRun_PreferIntervalEquality(path, 0, 2, 50, &wide, 0, 100.0);
    EXPECT_EQ(wide.GetSize(), 0);

    CFPoints close;
    ExpandLinePartToRun_PreferIntervalEquality(path, 0, 2, 50, &close, 0, 2.0);
    ASSERT_GE(close.GetSize(), 1);
    CFPoints needles = FList({path[0]});
    for (const CFPoint& p : close) {
        int seg = 0;
        float t = 0;
        EXPECT_LT(CGeocmn::GetPolyPointNearestPoint(path.GetData(), 3, p, seg, t), 0.001) << Show(close);
        needles.Add(p);
    }
    needles.Add(path[2]);
    bool nearVertex = false;
    for (int i = 0; i + 1 < needles.GetSize(); ++i)
        nearVertex = nearVertex || DistanceFromLine(needles[i], needles[i + 1], path[1]) < 2.0;
    EXPECT_TRUE(nearVertex) << Show(close);
}

TEST(RunSpacing, TriplePatternSewsEveryStitchThreeTimes) {
    CFPoints out;
    ExpandLinePartToRun_PreferIntervalEquality(FList({{0, 0}, {40, 0}}), 0, 1, 20, &out, 1, 100.0);
    ExpectFPoints(out, {{20, 0}, {0, 0}, {20, 0}, {40, 0}, {20, 0}}, "one stretch");

    // Two stretches: the corner is included once the stitch into it was tripled.
    out.RemoveAll();
    ExpandLinePartToRun_PreferIntervalEquality(FList({{0, 0}, {40, 0}, {40, 40}}), 0, 2, 20, &out, 1, 100.0);
    ExpectFPoints(out,
                  {{20, 0},
                   {0, 0},
                   {20, 0},
                   {40, 0},
                   {20, 0},
                   {40, 0},
                   {40, 20},
                   {40, 0},
                   {40, 20},
                   {40, 40},
                   {40, 20}},
                  "two stretches");
}

TEST(RunSpacing, DegenerateStretchesEnd) {
    const CFPoints same = FList({{3, 3}, {3, 3}, {3, 3}});
    const Strategy strategies[] = {ExpandLinePartToRun_EveryEdge, ExpandLinePartToRun_ShrinkPitch,
                                   ExpandLinePartToRun_PreferVertex, ExpandLinePartToRun_PreferVertex2};
    for (Strategy s : strategies) {
        for (float pitch : {0.0f, -5.0f, 20.0f}) {
            CFPoints out;
            s(same, 0, 2, pitch, &out);
            s(FList({{0, 0}, {100, 0}}), 0, 1, pitch, &out);
            EXPECT_LE(out.GetSize(), 102);
            // Stretches outside the path give nothing.
            CFPoints none;
            s(same, 1, 1, pitch, &none);
            s(same, 2, 5, pitch, &none);
            s(same, -1, 1, pitch, &none);
            EXPECT_EQ(none.GetSize(), 0);
        }
    }
    for (float pitch : {0.0f, -5.0f}) {
        CFPoints out;
        ExpandLinePartToRun_PreferIntervalEquality(same, 0, 2, pitch, &out, 1, 2.0);
        ExpandLinePartToRun_PreferIntervalEquality(FList({{0, 0}, {100, 0}}), 0, 1, pitch, &out, 0, 2.0);
        EXPECT_EQ(out.GetSize(), 99); // one-unit steps, the end left to the caller
    }
}

TEST(RunSpacing, PartRunnerCodes) {
    // Sections of a straight path 0, 10, ..., 60: A 0..2, B 2..4, C 5..6.
    const CFPoints path = FList({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}});
    const struct {
        int code;
        std::vector<float> xs;
    } cases[] = {
        {0, {50, 60}},
        {1, {60, 50}},
        {2, {0, 10, 20}},
        {3, {20, 10, 0}},
        {4, {20, 30, 40}},
        {5, {40, 30, 20}},
        {6, {60, 50, 40, 30, 20}},
        {7, {20, 30, 40, 50, 60}},
        {99, {20, 30, 40, 50, 60}},
    };
    for (const auto& c : cases) {
        CFPoints out;
        ExpandPathPartToRun(path, 2, 4, 5, RunEveryEdge, c.code, 100, 1, 1, &out);
        FPts expected;
        for (float x : c.xs)
            expected.push_back({x, 0});
        ExpectFPoints(out, expected, "code " + std::to_string(c.code));

        // Without its first point the part adds only what follows it.
        CFPoints tail;
        ExpandPathPartToRun(path, 2, 4, 5, RunEveryEdge, c.code, 100, 0, 1, &tail);
        EXPECT_EQ(tail.GetSize(), out.GetSize() - 1) << c.code;
    }
    CFPoints single;
    ExpandPathPartToRun(path, 0, 4, 5, RunPreferVertex, 2, 20, 1, 1, &single);
    ExpectFPoints(single, {{0, 0}}, "a part of one point");
}

TEST(RunSpacing, TriplePartRunnerCodes) {
    const CFPoints path = FList({{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}});
    const struct {
        int code;
        std::vector<float> xs; // with run type 5, pitch 20
    } cases[] = {
        {0, {80, 60}},
        {1, {40, 60}},
        {2, {0, 20, 40}},
        {3, {40, 20, 0}},
        {4, {80, 60, 40}},
        {5, {40, 60, 80}},
        {6, {60, 80, 60, 80}},
        {7, {0, 20, 0, 20, 40, 20, 40}},
        {8, {40, 20, 40, 20, 0, 20, 0}},
        {9, {60, 40, 60, 40}},
        {10, {80, 60, 80, 60, 40, 60, 40}},
        {11, {40, 60, 40, 60, 80, 60, 80}},
    };
    for (const auto& c : cases) {
        CFPoints out;
        ExpandPathPartToTriple(path, 2, 3, 3, RunEqualIntervalWide, c.code, 20, 1, 1, &out);
        FPts expected;
        for (float x : c.xs)
            expected.push_back({x, 0});
        ExpectFPoints(out, expected, "code " + std::to_string(c.code));
    }
    // Any other run type: one straight stitch per part.
    CFPoints straight;
    ExpandPathPartToTriple(path, 2, 3, 3, RunEqualInterval, 7, 20, 1, 1, &straight);
    ExpectFPoints(straight, {{0, 0}, {40, 0}}, "run type 4");
}
