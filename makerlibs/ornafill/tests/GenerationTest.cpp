#include "OrnafillCheck.h"

#include "makerlibs/ornafill/internal/Rings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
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
    double entryReach; // how far from the entry the first stitched run may begin
    double exitReach;  // how far from the exit the last one may end; 0: the kind ends where its cover does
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
    {"satin", [](auto r, auto s, auto c) { return Satin(r, s, c); }, 4, 0.01, 60, 60},
    {"cross", [](auto r, auto s, auto c) { return Cross(r, s, c); }, 25, 0.01, 40, 0},
    {"radial", Radial, 10, 0.01, 1, 1},
    {"concentric circles", Circles, 10, 0.01, 10, 60},
    {"spiral", Spiral, 10, 0.01, 10, 0},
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
        // The travels to the entry and from the exit are short: the stitches themselves begin
        // near the one and end near the other.
        const auto firstRun = std::find_if(items.begin(), items.end(), [](const Item& i) { return !i.travel; });
        const auto lastRun = std::find_if(items.rbegin(), items.rend(), [](const Item& i) { return !i.travel; });
        ASSERT_NE(firstRun, items.end());
        EXPECT_LE(fillgeometry::Distance(firstRun->points.front(), ToPt(kEntry)), kind.entryReach);
        if (kind.exitReach > 0) {
            EXPECT_LE(fillgeometry::Distance(lastRun->points.back(), ToPt(kExit)), kind.exitReach);
        }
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

Ring Circle(double radius, int points) {
    Ring ring;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * std::numbers::pi * i / points;
        ring.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return ring;
}

Ring Turned(Ring ring, double degrees) {
    const double c = std::cos(degrees * std::numbers::pi / 180), s = std::sin(degrees * std::numbers::pi / 180);
    for (Pt& p : ring)
        p = fillgeometry::Rotate(p, c, s);
    return ring;
}

TEST(OrnafillGeneration, SatinStitchesCrossBandsThatTurn) {
    // Bands of a known width that bend or lie askew: a stitch across one is about as long as the
    // band is wide, one along it far longer. Corners allow a diagonal or two.
    struct Case {
        const char* name;
        Ring outer;
        std::vector<Ring> holes;
        double width;
        tagOFPoint start, end;
    } cases[] = {
        {"ring", Circle(300, 120), {Circle(200, 120)}, 100, {300, 0}, {-300, 0}},
        {"askew bar", Turned({{0, 0}, {400, 0}, {400, 60}, {0, 60}}, 30), {}, 60, {0, 0}, {346, 200}},
        {"L", {{0, 0}, {400, 0}, {400, 80}, {80, 80}, {80, 400}, {0, 400}}, {}, 80, {0, 400}, {400, 40}},
        {"S",
         {{0, 0}, {300, 0}, {300, 60}, {60, 60}, {60, 120}, {300, 120}, {300, 300}, {0, 300}, {0, 240}, {240, 240},
          {240, 180}, {0, 180}},
         {},
         60,
         {0, 0},
         {0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagOFRegion record;
        FillRegion(record, c.outer, c.holes);
        tagOFSatinParam param;
        param.fLineSpacing = 4;
        param.ptStart = c.start;
        param.ptEnd = c.end;
        tagOFStitches result;
        ASSERT_EQ(SatinStitchGeneration(&record, &param, &result), 1);
        const std::vector<Item> items = Read(result);
        std::vector<Ring> rings;
        ASSERT_TRUE(fillgeometry::CleanRegion(c.outer, c.holes, rings));
        const fillgeometry::RegionIndex region(rings);
        EXPECT_LE(WorstOutside(Segments(items, false), region), 0.01);
        EXPECT_LE(WorstOutside(Segments(items, true), region), 0.01);
        EXPECT_LE(WorstGap(Segments(items, false), region, 7, 4), 4);
        std::vector<double> lengths;
        for (const Segment& s : Segments(items, false))
            lengths.push_back(fillgeometry::Distance(s.a, s.b));
        std::sort(lengths.begin(), lengths.end());
        EXPECT_LE(lengths[lengths.size() * 9 / 10], 1.25 * c.width);
        EXPECT_LE(lengths.back(), 2 * c.width);
    }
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

TEST(OrnafillGeneration, CrossesAsOnePointArrayAreTheItemsCrosses) {
    const auto param = [](int repeat) {
        tagOFCrossParam p;
        p.pt1 = kEntry;
        p.pt2 = kExit;
        p.pt3 = tagOFPoint(5, 5);
        p.nCrossSize = 25;
        p.nCrossRepeat = repeat;
        p.fMinArm = 0.25f;
        p.fMinCover = 0.5f;
        return p;
    };
    tagOFRegion record;
    FillRegion(record, kOuter, {kHole});
    for (const int repeat : {1, 2, 3}) {
        SCOPED_TRACE(repeat);
        const tagOFCrossParam p = param(repeat);
        tagOFStitches items;
        tagOFFlatStitches flat;
        ASSERT_EQ(CrossStitchGeneration(&record, &p, &items), 1);
        ASSERT_EQ(CrossStitchGeneration(&record, &p, &flat), 1);
        ASSERT_EQ(flat.nItemCount, items.nItemCount);
        std::int32_t next = 0;
        for (std::int32_t i = 0; i < items.nItemCount; ++i) {
            const tagOFStitchItem& item = items.pItems[i];
            const tagOFFlatItem& piece = flat.pItems[i];
            ASSERT_EQ(piece.nKind, item.nKind) << i;
            ASSERT_EQ(piece.nFirst, next) << i;
            ASSERT_EQ(piece.nPointCount, item.nPointCount) << i;
            for (std::int32_t k = 0; k < item.nPointCount; ++k) {
                ASSERT_EQ(flat.pPoints[next + k].x, item.pPoints[k].x) << i << " " << k;
                ASSERT_EQ(flat.pPoints[next + k].y, item.pPoints[k].y) << i << " " << k;
            }
            next += item.nPointCount;
        }
        EXPECT_EQ(flat.nPointCount, next);
    }
    // Settings out of range, or a raised flag: nothing, and what the result held let go of.
    tagOFFlatStitches flat;
    const tagOFCrossParam good = param(2), bad = param(0);
    ASSERT_EQ(CrossStitchGeneration(&record, &good, &flat), 1);
    EXPECT_EQ(CrossStitchGeneration(&record, &bad, &flat), 0);
    EXPECT_EQ(flat.nItemCount, 0);
    EXPECT_EQ(flat.pItems, nullptr);
    EXPECT_EQ(flat.nPointCount, 0);
    EXPECT_EQ(flat.pPoints, nullptr);
    const std::atomic<bool> cancel{true};
    ASSERT_EQ(CrossStitchGeneration(&record, &good, &flat), 1);
    EXPECT_EQ(CrossStitchGeneration(&record, &good, &flat, &cancel), 0);
    EXPECT_EQ(flat.nPointCount, 0);
    EXPECT_EQ(flat.pPoints, nullptr);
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

// A region whose two long edges lie along rays from the origin, from `inner` to 1000 farther out,
// about 1000 wide: the rings about the origin cross those edges square.
Ring Keystone(double inner) {
    const double angle = std::min(1000 / inner, 0.7), outer = inner + 1000;
    return {{inner, 0}, {outer, 0}, {outer * std::cos(angle), outer * std::sin(angle)},
            {inner * std::cos(angle), inner * std::sin(angle)}};
}

TEST(OrnafillGeneration, RingsBeginAtTheRingThroughTheEntryAndEndAtTheRingThroughTheExit) {
    // The first stitch lies on the ring through the first point and the last on the ring through
    // the second, each within half a spacing of it; where the outline crosses the rings square
    // there, the stitch lies within half a spacing of the point itself. When both points lie on
    // one ring, that ring is sewn first and the tour ends two rings from it.
    const double spacing = 10;
    struct Case {
        const char* name;
        Ring outer;
        std::vector<Ring> holes;
        tagOFPoint entry, exit, centre;
        bool square;     // the outline crosses the rings square at the entry and the exit
        int exitRingOff; // rings between the last one sewn and the one through the exit
    } cases[] = {
        {"centre in the hole", kOuter, {kHole}, kEntry, tagOFPoint(300, 200), kCentre, false, 0},
        {"the other way round", kOuter, {kHole}, tagOFPoint(300, 200), kEntry, kCentre, false, 0},
        {"both on one ring", kOuter, {kHole}, kEntry, kExit, kCentre, false, 2},
        {"centre inside", Square(0, 0, 300), {}, tagOFPoint(0, 50), tagOFPoint(300, 250), tagOFPoint(40, 200), false,
         0},
        {"keystone about its apex", Keystone(100), {}, tagOFPoint(673, 0), {}, tagOFPoint(0, 0), true, 0},
        {"keystone far from its apex", Keystone(80'000), {}, tagOFPoint(80'573, 0), {}, tagOFPoint(0, 0), true, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.square) {
            // The exit on the other long edge, 427 from its inner end.
            const Pt a = c.outer[3], b = c.outer[2];
            const Pt exit = fillgeometry::Lerp(a, b, 427 / fillgeometry::Distance(a, b));
            c.exit = tagOFPoint(float(exit.x), float(exit.y));
        }
        tagOFRegion record;
        FillRegion(record, c.outer, c.holes);
        tagOFCCircleParam param;
        param.fLineSpacing = float(spacing);
        param.fSmoothing = 20;
        param.pt1 = c.entry;
        param.pt2 = c.exit;
        param.ptCenter = c.centre;
        tagOFStitches result;
        ASSERT_EQ(CCircleStitchGeneration(&record, &param, &result), 1);
        const std::vector<Item> items = Read(result);
        const auto firstRun = std::find_if(items.begin(), items.end(), [](const Item& i) { return !i.travel; });
        const auto lastRun = std::find_if(items.rbegin(), items.rend(), [](const Item& i) { return !i.travel; });
        ASSERT_NE(firstRun, items.end());
        const Pt centre = ToPt(c.centre), entry = ToPt(c.entry), exit = ToPt(c.exit);
        const Pt begins = firstRun->points.front(), ends = lastRun->points.back();
        const double slack = spacing / 2 + 0.01;
        EXPECT_LE(std::fabs(fillgeometry::Distance(begins, centre) - fillgeometry::Distance(entry, centre)), slack);
        EXPECT_LE(std::fabs(fillgeometry::Distance(ends, centre) - fillgeometry::Distance(exit, centre)),
                  slack + c.exitRingOff * spacing);
        if (c.square) {
            EXPECT_LE(fillgeometry::Distance(begins, entry), slack);
            EXPECT_LE(fillgeometry::Distance(ends, exit), slack);
        }
    }
}

TEST(OrnafillGeneration, RingsLeftOutAroundACentreOffTheRegionChangeNoStitch) {
    // Centres in the hole, just outside and well outside on every side (to the right the region's
    // directions straddle the half turn), against every ring and chord laid out.
    const tagOFPoint centres[] = {kCentre,     {-30, 150},   {150, 310},      {350, -40},       {2'000, 150},
                                  {2'000, 290}, {150, -1'500}, {-1'000, 1'200}, {-1'500, -1'500}, {299, 301}};
    const std::pair<tagOFPoint, tagOFPoint> ends[] = {{kEntry, kExit}, {{300, 20}, {150, 0}}};
    for (const tagOFPoint& centre : centres)
        for (const auto& [entry, exit] : ends)
            for (const float spacing : {6.0f, 23.5f}) {
                SCOPED_TRACE(testing::Message() << centre.x << ", " << centre.y << " spacing " << spacing << " entry "
                                                << entry.x << ", " << entry.y);
                tagOFRegion record;
                FillRegion(record, kOuter, {kHole});
                tagOFCCircleParam param;
                param.fLineSpacing = spacing;
                param.fSmoothing = 20;
                param.pt1 = entry;
                param.pt2 = exit;
                param.ptCenter = centre;
                tagOFStitches skipping, whole;
                ornafill::RingWork skipped, laid;
                ASSERT_EQ(ornafill::GenerateCCircle(&record, &param, &skipping, nullptr, &skipped), 1);
                ASSERT_EQ(ornafill::GenerateCCircle(&record, &param, &whole, nullptr, &laid, true), 1);
                const std::vector<Item> a = Read(skipping), b = Read(whole);
                ASSERT_EQ(a.size(), b.size());
                for (size_t i = 0; i < a.size(); ++i) {
                    ASSERT_EQ(a[i].travel, b[i].travel) << i;
                    ASSERT_EQ(a[i].points.size(), b[i].points.size()) << i;
                    for (size_t k = 0; k < a[i].points.size(); ++k) {
                        ASSERT_EQ(a[i].points[k].x, b[i].points[k].x) << i << " " << k;
                        ASSERT_EQ(a[i].points[k].y, b[i].points[k].y) << i << " " << k;
                    }
                }
                EXPECT_LE(skipped.chords, laid.chords);
            }
}

TEST(OrnafillGeneration, AFarCentreCostsOnlyTheRingsThatReachTheRegion) {
    // 100 x 100 mm with the centre straight above it: about 100 rings reach it, whatever the
    // distance, and each of them only over the square's width.
    const double spacing = 10, smoothing = 20;
    for (const float distance : {10'000.0f, 80'000.0f, 5'000'000.0f}) {
        SCOPED_TRACE(distance);
        tagOFRegion record;
        FillRegion(record, Square(0, 0, 1000));
        tagOFCCircleParam param;
        param.fLineSpacing = float(spacing);
        param.fSmoothing = float(smoothing);
        param.pt1 = tagOFPoint(0, 1000);
        param.pt2 = tagOFPoint(1000, 0);
        param.ptCenter = tagOFPoint(500, -distance);
        tagOFStitches result;
        ornafill::RingWork work;
        ASSERT_EQ(ornafill::GenerateCCircle(&record, &param, &result, nullptr, &work), 1);
        const double nearest = distance, farthest = std::hypot(500.0, double(distance) + 1000);
        EXPECT_LE(work.rings, std::int64_t(std::ceil((farthest - nearest) / spacing)) + 1);
        EXPECT_GE(work.rings, 100);
        // Every ring crosses the square over about 1000 units, a chord per smoothing length.
        EXPECT_LE(work.chords, work.rings * std::int64_t(1100 / smoothing + 8));
        // And the rings keep their smoothing however large they are.
        for (const Segment& s : Segments(Read(result), false))
            EXPECT_LE(fillgeometry::Distance(s.a, s.b), smoothing + 0.01);
    }
}

TEST(OrnafillGeneration, RingsThatWouldTakeTooMuchWorkFailAtOnce) {
    // 2 m square at a spacing of 0.1 about its middle: some hundred million chords. The call
    // refuses before it clips any.
    tagOFRegion record;
    FillRegion(record, Square(0, 0, 20'000));
    tagOFCCircleParam param;
    param.fLineSpacing = 0.1f;
    param.fSmoothing = 20;
    param.pt1 = tagOFPoint(0, 0);
    param.pt2 = tagOFPoint(20'000, 20'000);
    param.ptCenter = tagOFPoint(10'000, 10'000);
    tagOFStitches result;
    ornafill::RingWork work;
    EXPECT_EQ(ornafill::GenerateCCircle(&record, &param, &result, nullptr, &work), 0);
    EXPECT_EQ(result.nItemCount, 0);
    EXPECT_EQ(work.chords, 0);
}

TEST(OrnafillGeneration, SpiralPointsLieNoFartherApartThanTheSmoothing) {
    // The turns of a square region are straight for hundreds of units: the points along them
    // follow the smoothing, and a finer smoothing gives more of them on the same path.
    size_t before = 0;
    for (const float smoothing : {400.0f, 20.0f, 2.0f}) {
        SCOPED_TRACE(smoothing);
        tagOFRegion record;
        FillRegion(record, kOuter, {kHole});
        tagOFSpiralParam param;
        param.fLineSpacing = 10;
        param.fSmoothing = smoothing;
        param.pt1 = kEntry;
        param.pt2 = kExit;
        tagOFStitches result;
        ASSERT_EQ(SpiralStitchGeneration(&record, &param, &result), 1);
        const std::vector<Segment> runs = Segments(Read(result), false);
        double longest = 0;
        for (const Segment& s : runs)
            longest = std::max(longest, fillgeometry::Distance(s.a, s.b));
        EXPECT_LE(longest, smoothing + 1e-3);
        EXPECT_GT(runs.size(), before);
        before = runs.size();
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
    // 2 m square with a hole at a spacing of 0.05: many seconds of work. The flag goes up at
    // moments that fall in different stages (cutting, turning the columns, sewing).
    for (int afterMs : {100, 1000, 3000}) {
        SCOPED_TRACE(afterMs);
        tagOFRegion record;
        FillRegion(record, Square(0, 0, 20000), {Square(5000, 5000, 3000)});
        tagOFStitches result;
        std::atomic<bool> cancel{false};
        int answer = -1;
        std::thread worker([&] { answer = Satin(&record, &result, &cancel, 0.05f); });
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        const auto raised = std::chrono::steady_clock::now();
        cancel = true;
        worker.join();
        const auto waited = std::chrono::steady_clock::now() - raised;
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(result.nItemCount, 0);
        EXPECT_LT(waited, std::chrono::seconds(1));
    }
}

} // namespace
