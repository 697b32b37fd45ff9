// The piping fill of blocks: line counts, shifts, the spacing of a line, the dense clean-up, and
// whole blocks sewn point by point.
#include "FigureSegs.h"
#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/expander/internal/Piping.h"

#include <vector>

namespace {

CSewFig PipingBlock(SewFigSegType kind, std::initializer_list<std::pair<CPoint, CPoint>> rungs) {
    return Figure({FigBlock(kind, rungs)});
}

std::vector<CPoint> SewPiping(CSewFig fig, int density, int pitch = 30) {
    CExpander2 expander;
    expander.SetUsePiping(1);
    expander.SetPipingDensity(density);
    expander.SetPipingPitch(pitch);
    expander.SetStopPattern(StopNone);
    CSew result;
    EXPECT_EQ(expander.Expand(fig, &result), ExpandStatus::Complete);
    std::vector<CPoint> out;
    for (int i = 0; i < result.GetSize(); ++i)
        for (const CPoint& p : AsVector(result.GetAt(i).GetPoints()))
            out.push_back(p);
    return out;
}

} // namespace

TEST(Piping, LineCountsAreOdd) {
    const struct {
        int density;
        float width;
        int lines;
    } cases[] = {
        {45, 20, 9},  // 9.0
        {50, 20, 11}, // 10.0 exactly: up
        {47, 20, 9},  // 9.4 rounds to 9
        {48, 20, 9},  // 9.6 rounds to 10, above the value: down
        {45, 0, 1},   // no width: one line
        {-45, 20, 1}, // a negative density still lays one line
    };
    for (const auto& c : cases)
        EXPECT_EQ(PipingLineCount(c.density, c.width), c.lines) << c.density << " x " << c.width;
}

TEST(Piping, ShiftsGrowByTheDeviation) {
    const float expected[] = {0, 9, 18, 27, 6}; // 0, 30, 60, 90, 20 percent of 30
    for (int j = 1; j <= 5; ++j)
        EXPECT_FLOAT_EQ(PipingShift(j, 30, 30), expected[j - 1]) << j;
    EXPECT_FLOAT_EQ(PipingShift(2, -30, 30), 21); // 70 percent, not before the line's start
}

TEST(Piping, SpacingOneLine) {
    const CFPoints line = FList({{0, 0}, {50, 0}, {100, 0}});
    CFPoints out;
    ASSERT_EQ(SpacePipingLine(line, 30, 0, &out), 1);
    ExpectFPoints(out, OnX({0, 30, 60, 90, 100}), "shift 0");
    out.RemoveAll();
    SpacePipingLine(line, 30, 9, &out);
    ExpectFPoints(out, OnX({0, 9, 39, 69, 100}), "shift 9: 99 lies 1 from the end");
    out.RemoveAll();
    EXPECT_EQ(SpacePipingLine(FList({{5, 5}}), 30, 0, &out), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(Piping, NearDistance) {
    EXPECT_FLOAT_EQ(PipingNearDistance(30, 45), 3.0f);
    EXPECT_FLOAT_EQ(PipingNearDistance(10, 45), 2.0f); // 1.0 raised
    EXPECT_FLOAT_EQ(PipingNearDistance(80, 30), 5.0f); // 6.67 lowered
    EXPECT_FLOAT_EQ(PipingNearDistance(40, 0), 4.0f);  // no density: the pitch decides
}

TEST(Piping, CornersAreSetBackInTurn) {
    // The point on F0 goes; its predecessor lies 50 from it, so a point 0.1 of the way to the
    // nearer neighbour takes its place. The one near G0 (the same counter) is set back by 0.3.
    CFPoints points = FList({{-50, 0}, {0, 0}, {0, 30}, {0, 60}, {0, 90}, {0, 120}, {0, 150}, {0, 180}});
    CleanPipingCorners(points, {0, 0}, {1000, 1000}, {0, 91}, {3000, 3000}, 30, 45);
    ExpectFPoints(points, {{-50, 0}, {0, 3}, {0, 30}, {0, 60}, {0, 99}, {0, 120}, {0, 150}, {0, 180}}, "cleaned");

    // Before the first point on F0 or F1 nothing is examined.
    CFPoints early = FList({{-50, 0}, {0, 0}, {0, 30}, {0, 60}, {0, 90}});
    CleanPipingCorners(early, {500, 500}, {1000, 1000}, {0, 0}, {3000, 3000}, 30, 45);
    EXPECT_EQ(early.GetSize(), 5);

    // Lists too short for the corner phase pass unchanged.
    CFPoints tiny = FList({{0, 0}, {1, 0}, {2, 0}});
    CleanPipingCorners(tiny, {0, 0}, {1, 0}, {2, 0}, {3, 0}, 30, 45);
    EXPECT_EQ(tiny.GetSize(), 3);
}

TEST(Piping, ABlockFromRailToRail) {
    // Kind 3, 100 long and 20 wide at density 25: five lines 5 apart, sewn 1 to 5 and turning at
    // the ends, each shifted by 30 percent of the pitch more than the one before; the first
    // line's first point is where the block starts.
    const std::vector<CPoint> expected{
        {0, 0},    {30, 0},   {60, 0},   {90, 0},   {100, 0},  // line 1
        {100, 5},  {69, 5},   {39, 5},   {9, 5},    {0, 5},    // line 2, backward, shift 9
        {0, 10},   {18, 10},  {48, 10},  {78, 10},  {100, 10}, // line 3, shift 18
        {100, 15}, {87, 15},  {57, 15},  {27, 15},  {0, 15},   // line 4, shift 27
        {0, 20},   {6, 20},   {36, 20},  {66, 20},  {96, 20},  {100, 20}, // line 5, shift 6
    };
    const std::vector<CPoint> got = SewPiping(PipingBlock(SewFigBlock12, {{{0, 0}, {0, 20}}, {{100, 0}, {100, 20}}}), 25);
    EXPECT_EQ(got, expected) << Show(got);
}

TEST(Piping, ABlockFromRail1BackToRail1) {
    // Kind 2: a leading run across the first rung (20 long: one stitch), then lines 5 down to 1,
    // the first point of line 5 sewn.
    const std::vector<CPoint> expected{
        {0, 0},    {0, 20},   {6, 20},   {36, 20},  {66, 20}, {96, 20}, {100, 20},
        {100, 15}, {87, 15},  {57, 15},  {27, 15},  {0, 15},  {0, 10},  {18, 10},
        {48, 10},  {78, 10},  {100, 10}, {100, 5},  {69, 5},  {39, 5},  {9, 5},
        {0, 5},    {0, 0},    {30, 0},   {60, 0},   {90, 0},  {100, 0},
    };
    const std::vector<CPoint> got = SewPiping(PipingBlock(SewFigBlock11, {{{0, 0}, {0, 20}}, {{100, 0}, {100, 20}}}), 25);
    EXPECT_EQ(got, expected) << Show(got);
}

TEST(Piping, LinesTooCloseAtARungDropTheirTurns) {
    // 16 wide at the first rung: five lines 4 apart there, so lines 2 and 4 leave out their
    // points at it; at the last rung (20 wide, 5 apart) every line keeps its point.
    const std::vector<CPoint> got =
        SewPiping(PipingBlock(SewFigBlock12, {{{0, 0}, {0, 16}}, {{100, 0}, {100, 20}}}), 25);
    std::vector<CPoint> atFirst, atLast;
    for (const CPoint& p : got) {
        if (p.x == 0)
            atFirst.push_back(p);
        if (p.x == 100)
            atLast.push_back(p);
    }
    EXPECT_EQ(atFirst, (std::vector<CPoint>{{0, 0}, {0, 8}, {0, 16}})) << Show(atFirst);
    EXPECT_EQ(atLast.size(), 5u) << Show(atLast);
}

TEST(Piping, PitchesOfZeroOrLessEnd) {
    for (int pitch : {0, -30}) {
        const std::vector<CPoint> got =
            SewPiping(PipingBlock(SewFigBlock12, {{{0, 0}, {0, 20}}, {{100, 0}, {100, 20}}}), 25, pitch);
        // One-unit steps along five lines of 100.
        EXPECT_GT(got.size(), 400u) << pitch;
        EXPECT_LT(got.size(), 520u) << pitch;
    }
    // Dense piping: the clean-up runs and ends.
    const std::vector<CPoint> dense =
        SewPiping(PipingBlock(SewFigBlock12, {{{0, 0}, {0, 40}}, {{100, 0}, {100, 40}}}), 60);
    EXPECT_FALSE(dense.empty());
    EXPECT_TRUE(dense.back() == CPoint(100, 40));
}
