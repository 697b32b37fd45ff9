#include "OrnafillCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace {

using namespace ornafilltest;

// 300 by 300 with a 100 by 100 hole in the middle: four bands 100 wide round the hole.
const Ring kOuter = Square(0, 0, 300);
const Ring kHole = Square(100, 100, 100);
const tagOFPoint kEntry(0, 50), kExit(300, 250), kCentre(150, 150);

Pt ToPt(const tagOFPoint& p) { return {p.x, p.y}; }

fillgeometry::RegionIndex Region() {
    std::vector<Ring> rings;
    EXPECT_TRUE(fillgeometry::CleanRegion(kOuter, {kHole}, rings));
    return fillgeometry::RegionIndex(rings);
}

using Generate = std::function<int(const tagOFRegion*, tagOFStitches*, const std::atomic<bool>*)>;

struct Kind {
    const char* name;
    Generate generate;
    double spacing;   // the widest gap the cover may leave
    double outside;   // how far a stitch may stray out of the region
};

int Satin(const tagOFRegion* region, tagOFStitches* result, const std::atomic<bool>* cancel, float spacing = 4,
          int split = 0) {
    tagOFSatinParam param;
    param.fLineSpacing = spacing;
    param.ptStart = kEntry;
    param.ptEnd = kExit;
    param.nOption2 = split;
    return SatinStitchGeneration(region, &param, result, cancel);
}

int Cross(const tagOFRegion* region, tagOFStitches* result, const std::atomic<bool>* cancel, tagOFPoint corner = {0, 0},
          int repeat = 2) {
    tagOFCrossParam param;
    param.pt1 = kEntry;
    param.pt2 = kExit;
    param.pt3 = corner;
    param.nCrossSize = 25;
    param.nCrossRepeat = repeat;
    param.fMinArm = 0.25f;
    param.fMinCover = 0.5f;
    return CrossStitchGeneration(region, &param, result, cancel);
}

int Radial(const tagOFRegion* region, tagOFStitches* result, const std::atomic<bool>* cancel) {
    tagOFRadialParam param;
    param.fLineSpacing = 10;
    param.fMaxRays = 1000;
    param.pt1 = kEntry;
    param.pt2 = kExit;
    param.ptCenter = kCentre;
    return RadialStitchGeneration(region, &param, result, cancel);
}

int Circles(const tagOFRegion* region, tagOFStitches* result, const std::atomic<bool>* cancel) {
    tagOFCCircleParam param;
    param.fLineSpacing = 10;
    param.fSmoothing = 20;
    param.pt1 = kEntry;
    param.pt2 = kExit;
    param.ptCenter = kCentre;
    return CCircleStitchGeneration(region, &param, result, cancel);
}

int Spiral(const tagOFRegion* region, tagOFStitches* result, const std::atomic<bool>* cancel) {
    tagOFSpiralParam param;
    param.fLineSpacing = 10;
    param.fSmoothing = 20;
    param.pt1 = kEntry;
    param.pt2 = kExit;
    return SpiralStitchGeneration(region, &param, result, cancel);
}

const Kind kKinds[] = {
    {"satin", [](auto r, auto s, auto c) { return Satin(r, s, c); }, 4, 0.01},
    {"cross", [](auto r, auto s, auto c) { return Cross(r, s, c); }, 25, 0.01},
    {"radial", Radial, 10, 0.01},
    {"concentric circles", Circles, 10, 0.01},
    {"spiral", Spiral, 10, 0.01},
};

TEST(OrnafillGeneration, EveryKindStaysInsideCoversAndRunsFromStartToEnd) {
    const fillgeometry::RegionIndex region = Region();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        tagOFRegion record;
        FillRegion(record, kOuter, {kHole});
        tagOFStitches result;
        ASSERT_EQ(kind.generate(&record, &result, nullptr), 1);
        const std::vector<Item> items = Read(result);
        ASSERT_FALSE(items.empty());
        // In sewing order without gaps: each item begins where the one before ended.
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_LT(fillgeometry::Distance(items[i - 1].points.back(), items[i].points.front()), 1e-3) << i;
        EXPECT_LT(fillgeometry::Distance(items.front().points.front(), ToPt(kEntry)), 1e-3);
        EXPECT_LT(fillgeometry::Distance(items.back().points.back(), ToPt(kExit)), 1e-3);
        const std::vector<Segment> runs = Segments(items, false);
        ASSERT_FALSE(runs.empty());
        EXPECT_LE(WorstOutside(runs, region), kind.outside);
        EXPECT_LE(WorstGap(runs, region, 7, kind.spacing), kind.spacing);
    }
}

TEST(OrnafillGeneration, SatinTravelsStayInsideAndStitchesRunAcrossTheBands) {
    const fillgeometry::RegionIndex region = Region();
    tagOFRegion record;
    FillRegion(record, kOuter, {kHole});
    tagOFStitches result;
    ASSERT_EQ(Satin(&record, &result, nullptr), 1);
    const std::vector<Item> items = Read(result);
    EXPECT_LE(WorstOutside(Segments(items, true), region), 0.01);
    // Each band is 100 wide and 300 or 100 long: the stitches cross it, they never run along it.
    double longest = 0;
    for (const Segment& s : Segments(items, false))
        longest = std::max(longest, fillgeometry::Distance(s.a, s.b));
    EXPECT_GT(longest, 99);
    EXPECT_LT(longest, 101);
}

TEST(OrnafillGeneration, SatinSplitsLongStitchesWithOptionTwo) {
    tagOFRegion record;
    FillRegion(record, kOuter, {kHole});
    tagOFStitches result;
    ASSERT_EQ(Satin(&record, &result, nullptr, 4, 1), 1);
    for (const Segment& s : Segments(Read(result), false))
        EXPECT_LE(fillgeometry::Distance(s.a, s.b), kSatinSplitLength + 1e-3);
}

TEST(OrnafillGeneration, SatinZigzagsWithItsSpacingOnEachSide) {
    // A bar 20 high: one column, needle points alternating top and bottom, 4 apart on each side.
    tagOFRegion record;
    FillRegion(record, {{0, 0}, {200, 0}, {200, 20}, {0, 20}});
    tagOFSatinParam param;
    param.fLineSpacing = 4;
    param.ptStart = tagOFPoint(0, 0);
    param.ptEnd = tagOFPoint(200, 20);
    tagOFStitches result;
    ASSERT_EQ(SatinStitchGeneration(&record, &param, &result), 1);
    const std::vector<Item> items = Read(result);
    std::vector<Pt> needles;
    for (const Item& item : items)
        if (!item.travel)
            needles.insert(needles.end(), item.points.begin(), item.points.end());
    ASSERT_GT(needles.size(), 90u);
    for (size_t i = 2; i < needles.size(); ++i) {
        EXPECT_NEAR(std::fabs(needles[i].y - needles[i - 1].y), 20, 1e-3) << i;
        EXPECT_NEAR(std::fabs(needles[i].x - needles[i - 2].x), 4, 1e-3) << i;
    }
}

TEST(OrnafillGeneration, CrossesSitOnTheGridWithTheirArmsSewnRepeatTimes) {
    for (int repeat : {1, 2, 3}) {
        tagOFRegion record;
        FillRegion(record, kOuter, {kHole});
        tagOFStitches result;
        ASSERT_EQ(Cross(&record, &result, nullptr, {0, 0}, repeat), 1);
        const std::vector<Segment> runs = Segments(Read(result), false);
        // 12 x 12 cells less the 4 x 4 of the hole, two arms each.
        EXPECT_EQ(runs.size(), size_t(128 * 2 * repeat));
        for (const Segment& s : runs) {
            EXPECT_NEAR(std::fabs(s.b.x - s.a.x), 25, 1e-3);
            EXPECT_NEAR(std::fabs(s.b.y - s.a.y), 25, 1e-3);
            EXPECT_NEAR(std::remainder(s.a.x, 25), 0, 1e-3);
            EXPECT_NEAR(std::remainder(s.a.y, 25), 0, 1e-3);
        }
    }
}

TEST(OrnafillGeneration, CrossCellsAtTheEdgeFollowTheCoverShare) {
    // The grid shifted by half a cell: the cells along the edges lie half inside.
    const auto crosses = [](float minCover) {
        tagOFRegion record;
        FillRegion(record, Square(0, 0, 100));
        tagOFCrossParam param;
        param.pt1 = tagOFPoint(0, 0);
        param.pt2 = tagOFPoint(100, 100);
        param.pt3 = tagOFPoint(12.5f, 12.5f);
        param.nCrossSize = 25;
        param.nCrossRepeat = 1;
        param.fMinArm = 0.25f;
        param.fMinCover = minCover;
        tagOFStitches result;
        EXPECT_EQ(CrossStitchGeneration(&record, &param, &result), 1);
        return Segments(Read(result), false).size();
    };
    // The 3 x 3 cells inside; the edge cells half inside with both arms cut to half; the corner
    // cells a quarter inside, where one arm keeps half its length and the other only touches.
    struct Case {
        float minCover;
        size_t arms;
    } cases[] = {{0.6f, 3 * 3 * 2}, {0.5f, 3 * 3 * 2 + 12 * 2}, {0.25f, 3 * 3 * 2 + 12 * 2 + 4}};
    for (const Case& c : cases)
        EXPECT_EQ(crosses(c.minCover), c.arms) << c.minCover;
}

TEST(OrnafillGeneration, RaysPointAtTheCentreAndRingsKeepTheirRadius) {
    tagOFRegion record;
    FillRegion(record, kOuter, {kHole});
    tagOFStitches rays, rings;
    ASSERT_EQ(Radial(&record, &rays, nullptr), 1);
    ASSERT_EQ(Circles(&record, &rings, nullptr), 1);
    const Pt c = ToPt(kCentre);
    for (const Segment& s : Segments(Read(rays), false))
        EXPECT_LT(std::fabs(fillgeometry::Cross(s.a - c, s.b - c)) / fillgeometry::Distance(s.a, s.b), 0.01);
    for (const Segment& s : Segments(Read(rings), false)) {
        const double r = fillgeometry::Distance(s.a, c) / 10 - 0.5;
        EXPECT_LT(std::fabs(r - std::round(r)) * 10, 0.3);
    }
}

TEST(OrnafillGeneration, InvalidInputGivesZeroAndAnEmptyResult) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Ring outer;
        float spacing;
    } cases[] = {
        {"two points", {{0, 0}, {10, 0}}, 4},
        {"not finite", {{0, 0}, {nan, 0}, {10, 10}}, 4},
        {"spacing zero", Square(0, 0, 100), 0},
        {"spacing not finite", Square(0, 0, 100), nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagOFRegion record;
        FillRegion(record, c.outer);
        // A result that held items is emptied.
        tagOFStitches result;
        tagOFRegion square;
        FillRegion(square, Square(0, 0, 100));
        ASSERT_EQ(Satin(&square, &result, nullptr), 1);
        EXPECT_EQ(Satin(&record, &result, nullptr, c.spacing), 0);
        EXPECT_EQ(result.nItemCount, 0);
        EXPECT_EQ(result.pItems, nullptr);
    }
    tagOFStitches result;
    EXPECT_EQ(Satin(nullptr, &result, nullptr), 0);
    tagOFRegion square;
    FillRegion(square, Square(0, 0, 100));
    for (int repeat : {0, 101})
        EXPECT_EQ(Cross(&square, &result, nullptr, {0, 0}, repeat), 0);
}

TEST(OrnafillGeneration, ARaisedFlagStopsEveryKind) {
    std::atomic<bool> cancel{true};
    for (const Kind& kind : kKinds) {
        tagOFRegion record;
        FillRegion(record, kOuter, {kHole});
        tagOFStitches result;
        EXPECT_EQ(kind.generate(&record, &result, &cancel), 0) << kind.name;
        EXPECT_EQ(result.nItemCount, 0) << kind.name;
    }
}

TEST(OrnafillGeneration, CancellingEndsALongSatinQuickly) {
    // 2 m square at a spacing of 0.05: far more than a second of work.
    tagOFRegion record;
    FillRegion(record, Square(0, 0, 20000));
    tagOFStitches result;
    std::atomic<bool> cancel{false};
    int answer = -1;
    std::thread worker([&] { answer = Satin(&record, &result, &cancel, 0.05f); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto raised = std::chrono::steady_clock::now();
    cancel = true;
    worker.join();
    const auto waited = std::chrono::steady_clock::now() - raised;
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(result.nItemCount, 0);
    EXPECT_LT(waited, std::chrono::seconds(2));
}

} // namespace
