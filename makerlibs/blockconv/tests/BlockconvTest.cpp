/*
 * Synthetic stitching goes through ConvertStitchesToBlocks, and the record kinds, their order and
 * their measured values are compared with the shape that was put in. Input is built in design
 * units of 0.1 mm, while widths and spacings in the records are in mm, so expectations divide by
 * 10. A Converted object holds the output of one conversion and frees its records when the test
 * ends. Tests assert the list of kinds before they read a record by position, since that access
 * relies on the record existing.
 */
#include "makerlibs/blockconv/Blockconv.h"

#include "makerlibs/blockconv/tests/BlockconvShapes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace {

using namespace blockconvtest;

struct Converted {
    STBBlockList blocks;
    STBStampAreas areas;
    int result = 0;
    Converted() = default;
    // A copy would hold the same raw record pointers, and both destructors would delete them.
    Converted(const Converted&) = delete;
    ~Converted() { FreeSTBBlockData(&blocks); }

    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const SDataType* r : blocks)
            kinds.push_back(r->nKind);
        return kinds;
    }
    // The cast to a reference throws when the record is of another type, which fails the test. The
    // index must lie inside the list; nothing here checks it.
    template <class T> const T& At(std::size_t i) const {
        auto it = blocks.begin();
        std::advance(it, std::ptrdiff_t(i));
        return dynamic_cast<const T&>(**it);
    }
};

// Records are appended to the list, so each conversion needs a fresh Converted for its kinds to
// compare exactly.
void Convert(Converted& out, const std::vector<SStitchToConvert>& in, bool withAreas = false,
             SStitchToBlockParams params = {}) {
    out.result = ConvertStitchesToBlocks(params, in, &out.blocks, withAreas ? &out.areas : nullptr);
}

// Kinds are dropped and repeats kept, so the result equals a record's points only for pure stitch
// input in which no two neighbours coincide.
STBPoints StitchPoints(const std::vector<SStitchToConvert>& in) {
    STBPoints points;
    for (const auto& r : in)
        points.push_back({r.x, r.y});
    return points;
}

TEST(Blockconv, SatinColumnGivesItsNeedlePointsAndPairSpacing) {
    // 4.5 lines per mm: a pair every 2 / 4.5 mm.
    std::vector<SStitchToConvert> in;
    AddSatin(in, 100, 100, 40, 20.0 / 4.5, 30);
    Converted out;
    Convert(out, in);
    ASSERT_EQ(out.Kinds(), std::vector<int>{STB_BLOCK});
    const auto& block = out.At<SDataBlock>(0);
    EXPECT_EQ(block.bFill, 0);
    // Each row advances about 2.22 units; a is twice that over 10, about 0.444 mm, and 2 / 0.444
    // gives back 4.5 lines per mm.
    EXPECT_NEAR(2.0 / block.a, 4.5, 0.45);
    EXPECT_EQ(block.points, StitchPoints(in));
}

TEST(Blockconv, FillBlockGivesRowSpacingStitchLengthAndOffset) {
    struct Case {
        double rowSpacing, stitchLength, offset;
    } cases[] = {{4.0, 40.0, 0.25}, {3.0, 30.0, 0.5}, {5.0, 25.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stitchLength);
        std::vector<SStitchToConvert> in;
        // The step from one row to the next is a stitch of 3 to 5 units, which the reader skips as
        // a short turn, so it pairs the long rows on either side.
        AddFill(in, 0, 0, 300, 40, c.rowSpacing, c.stitchLength, c.offset);
        Converted out;
        Convert(out, in);
        ASSERT_EQ(out.Kinds(), std::vector<int>{STB_BLOCK});
        const auto& block = out.At<SDataBlock>(0);
        EXPECT_EQ(block.bFill, 1);
        EXPECT_NEAR(block.a, 2.0 * c.rowSpacing / 10.0, 0.05 * block.a);
        EXPECT_NEAR(block.b, c.stitchLength / 10.0, 0.1);
        // The offset survives the wrap of the phase: with length 40 and offset 0.25 the phases run
        // 0, 10, 20, 30, 0, and the last step of -30 becomes 10, again a quarter.
        EXPECT_NEAR(block.c, c.offset, 0.05);
        // One point per row, alternating sides: the first row's start, then every row's end.
        ASSERT_EQ(block.points.size(), 41u);
        EXPECT_EQ(block.points[0], (STBPoint{0, 0}));
        EXPECT_EQ(block.points[1], (STBPoint{300, 0}));
        EXPECT_EQ(block.points[2], (STBPoint{0, int(std::lround(c.rowSpacing))}));
    }
}

TEST(Blockconv, RunsKeepTheirNeedlePointsAndLongRunsCarryTheirLongestStitch) {
    std::vector<SStitchToConvert> shortRun;
    AddRun(shortRun, 0, 0, 300, 120, 10);
    std::vector<SStitchToConvert> longRun;
    AddRun(longRun, 0, 0, 100, 0, 4);
    // This stitch is 120 units long, above the 80 that make a long run at p2 = 1.0, and gives the
    // width of 12 mm.
    longRun.push_back({STB_INPUT_STITCH, 220, 0});
    Converted a, b;
    Convert(a, shortRun);
    Convert(b, longRun);
    ASSERT_EQ(a.Kinds(), std::vector<int>{STB_RUN});
    EXPECT_EQ(a.At<SDataPoints>(0).points, StitchPoints(shortRun));
    ASSERT_EQ(b.Kinds(), std::vector<int>{STB_WIDE_RUN});
    EXPECT_DOUBLE_EQ(b.At<SDataWideRun>(0).dWidth, 12.0);
    EXPECT_EQ(b.At<SDataWideRun>(0).points, StitchPoints(longRun));
}

TEST(Blockconv, KeepsSewingOrderFeedsAndColourParts) {
    std::vector<SStitchToConvert> in;
    AddRun(in, 0, 0, 100, 0, 5);
    // The first satin stitch is under 3 degrees off the run before it and so joins the run's row.
    // The reader has to trim that row back to (100, 0) for the block to start there.
    AddSatin(in, 100, 0, 40, 4.0, 20);
    AddRun(in, 100, 80, 100, 200, 6);
    in.push_back({STB_INPUT_FEED, 400, 400});
    in.push_back({STB_INPUT_FEED, 600, 400});
    in.push_back({STB_INPUT_COLOR_CHANGE, 600, 400});
    AddFill(in, 600, 400, 200, 20, 4.0, 40.0, 0.25);
    Converted out;
    Convert(out, in);
    const std::vector<int> kinds{STB_RUN, STB_BLOCK, STB_RUN, STB_FEED, STB_PART_END, STB_BLOCK};
    ASSERT_EQ(out.Kinds(), kinds);
    EXPECT_EQ(out.result, int(kinds.size()));
    // Neighbours meet at the needle point they share.
    EXPECT_EQ(out.At<SDataPoints>(0).points.back(), out.At<SDataBlock>(1).points.front());
    EXPECT_EQ(out.At<SDataBlock>(1).points.back(), out.At<SDataPoints>(2).points.front());
    // The feed opens with (100, 200), the last stitch of the run it leaves from.
    EXPECT_EQ(out.At<SDataPoints>(3).points, (STBPoints{{100, 200}, {400, 400}, {600, 400}}));
}

// Irregular back-and-forth stitching: neither satin nor fill.
std::vector<SStitchToConvert> PatternedStitching() {
    std::vector<SStitchToConvert> in;
    const int lengths[] = {30, 70, 45, 90, 20, 60};
    for (int k = 0; k < 40; ++k) {
        // The swings reach 70, 90 and 60 in turn while y steps by 13, 13 and -8. Every third pair
        // of stitches is over 20 degrees off opposite, so at most three rows chain, one short of
        // the four a block needs.
        const int x = k % 2 ? lengths[k % 6] : 0;
        in.push_back({STB_INPUT_STITCH, x, 6 * k + (k % 3) * 7});
    }
    return in;
}

TEST(Blockconv, PatternedStitchingIsAStampAreaOnlyWhenAreasAreAsked) {
    const auto in = PatternedStitching();
    Converted withAreas, without;
    Convert(withAreas, in, true);
    Convert(without, in, false);
    ASSERT_EQ(withAreas.areas.size(), 1u);
    ASSERT_EQ(withAreas.areas[0].size(), 1u);
    // All 39 stitches qualify as one area: at least 16 are needed, and 38 reversals are far more
    // than one in three.
    EXPECT_EQ(withAreas.areas[0][0], StitchPoints(in));
    ASSERT_EQ(withAreas.Kinds(), std::vector<int>{STB_FEED});
    EXPECT_EQ(withAreas.At<SDataPoints>(0).points, (STBPoints{StitchPoints(in).front(), StitchPoints(in).back()}));
    for (const SDataType* r : without.blocks)
        EXPECT_TRUE(r->nKind == STB_RUN || r->nKind == STB_WIDE_RUN);
}

TEST(Blockconv, StampAreasHaveOneEntryPerColourPart) {
    auto in = PatternedStitching();
    in.push_back({STB_INPUT_COLOR_CHANGE, in.back().x, in.back().y});
    AddRun(in, 0, 0, 100, 0, 5);
    in.push_back({STB_INPUT_COLOR_CHANGE, 100, 0});
    Converted out;
    Convert(out, in, true);
    // An entry is opened at the start and at each colour change, so the second change leaves a
    // third, empty one although no stitches follow.
    ASSERT_EQ(out.areas.size(), 3u);
    EXPECT_EQ(out.areas[0].size(), 1u);
    EXPECT_TRUE(out.areas[1].empty());
    EXPECT_TRUE(out.areas[2].empty());
}

TEST(Blockconv, LoosenessFactorsDecideWhatCountsAsABlock) {
    // A zig-zag whose stitches are 30 degrees off opposite: a block only with a loose p3.
    std::vector<SStitchToConvert> slanted;
    // Half the pair spacing is 40 x 0.2679, and 0.2679 is the tangent of 15 degrees; two stitches
    // leaning 15 degrees each way make the 30. The limit is 20 degrees at factor 1.0 and 40 at
    // 2.0.
    AddSatin(slanted, 0, 0, 40, 2.0 * 40 * 0.2679, 12);
    // Zig-zag stitches 3 mm apart: a block only with a loose p4.
    std::vector<SStitchToConvert> sparse;
    // Rows lie 30 units apart against a limit of 20 at factor 1.0 and 40 at 2.0. Their angle,
    // about 17 degrees, already passes at 1.0, so the gap decides there.
    AddSatin(sparse, 0, 0, 200, 60.0, 12);
    struct Case {
        const std::vector<SStitchToConvert>* in;
        double factor;
        bool block;
    } cases[] = {{&slanted, 1.0, false}, {&slanted, 2.0, true},
                 {&sparse, 1.0, false},  {&sparse, 2.0, true}, {&sparse, 0.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        SStitchToBlockParams params;
        // p1 stays at 1.0, so four rows are required in every case.
        params.p3 = params.p4 = params.p5 = params.p6 = c.factor;
        Converted out;
        Convert(out, *c.in, false, params);
        EXPECT_EQ(out.Kinds() == std::vector<int>{STB_BLOCK}, c.block);
    }
}

TEST(Blockconv, OtherModesConvertNothing) {
    std::vector<SStitchToConvert> in;
    AddRun(in, 0, 0, 100, 0, 5);
    SStitchToBlockParams params;
    params.nMode = 2;
    Converted out;
    Convert(out, in, true, params);
    EXPECT_EQ(out.result, -1);
    EXPECT_TRUE(out.blocks.empty());
}

TEST(Blockconv, HostileInputGivesWellFormedRecords) {
    // The extreme corners would overflow 32-bit differences; the reader subtracts in double. Kinds
    // 99 and -5 are ignored, and the second colour change closes a part without stitches.
    std::vector<SStitchToConvert> in{
        {STB_INPUT_STITCH, INT_MIN, INT_MIN}, {STB_INPUT_STITCH, INT_MAX, INT_MAX},
        {STB_INPUT_STITCH, INT_MIN, INT_MAX}, {99, 1, 1},
        {STB_INPUT_COLOR_CHANGE, 0, 0},       {STB_INPUT_COLOR_CHANGE, 0, 0},
        {-5, 0, 0},                           {STB_INPUT_STITCH, 7, 7},
        {STB_INPUT_STITCH, 7, 7},             {STB_INPUT_FEED, 7, 7}};
    SStitchToBlockParams params;
    // Not a number counts as 1.0, so four rows are still needed, and 1e300 is cut to 5.0.
    params.p1 = std::numeric_limits<double>::quiet_NaN();
    params.p4 = 1e300;
    Converted out;
    Convert(out, in, true, params);
    EXPECT_EQ(out.areas.size(), 3u);
    const std::vector<int> kinds{STB_WIDE_RUN, STB_PART_END, STB_PART_END, STB_RUN, STB_FEED};
    EXPECT_EQ(out.Kinds(), kinds);
    // The repeated stitch collapses to one point, which still gives a run record. The feed to the
    // same place likewise gets no separate starting point.
    EXPECT_EQ(out.At<SDataPoints>(3).points, (STBPoints{{7, 7}}));
}

} // namespace
