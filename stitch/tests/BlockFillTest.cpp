// The row fills of blocks: row planning, half stitches and feathered edges, and the plain,
// radial, turning and gradation fills laid on small hand-made blocks.
#include "FigureSegs.h"
#include "FloatPoints.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/expander/internal/BlockRows.h"
#include "stitch/expander/internal/EXP2Blocks.h"
#include "stitch/expander/internal/LineSeg.h"
#include "stitch/patterns/internal/TransStamp.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The rows' ends (where each row goes to), in order.
FPts RowEnds(const CLineSegArray& rows) {
    FPts out;
    for (const CLineSeg& row : rows)
        out.push_back(row.m_ptEnd);
    return out;
}

FPts RowStarts(const CLineSegArray& rows) {
    FPts out;
    for (const CLineSeg& row : rows)
        out.push_back(row.m_ptStart);
    return out;
}

CFPoints List(const FPts& points) {
    return FList(points);
}

} // namespace

TEST(BlockRowPlanning, RowCountsFitTheKind) {
    // One quad 10 units long at density d: d / 10 rows before rounding.
    const struct {
        int kind, density, rows;
    } cases[] = {
        {3, 43, 5}, // 4.3 rounds to 4, even: up to 5
        {3, 37, 3}, // 3.7 rounds to 4, even: down to 3
        {2, 10, 2}, // 1 row, odd for a block that starts and ends on one rail
        {5, 43, 4}, // 4 fits
        {4, 45, 5}, // 4.5 rounds to 5
        {2, 0, 2},  // no density still lays a row, and the kind's parity
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetThreadDensity(c.density);
        expander.SetTurningPattern(TurningOff);
        CEXP2Blocks block(&expander, FigBlock(c.kind, {{{0, 0}, {0, 50}}, {{10, 0}, {10, 50}}}));
        block.PlanRows();
        EXPECT_EQ(block.GetRows(), c.rows) << c.kind << " at " << c.density;
        EXPECT_FLOAT_EQ(block.GetRowShare(0), float(c.rows)) << c.kind << " at " << c.density;
    }
}

TEST(BlockRowPlanning, SharesAmongQuads) {
    CExpander2 expander;
    expander.SetThreadDensity(50);
    expander.SetUseRadial(0);
    // Quads 5 and 15 units long: 10 rows, shared 2.5 and 7.5.
    CEXP2Blocks block(&expander, FigBlock(3, {{{0, 0}, {0, 50}}, {{5, 0}, {5, 50}}, {{20, 0}, {20, 50}}}));
    expander.SetTurningPattern(TurningOff);
    block.PlanRows();
    EXPECT_EQ(block.GetRows(), 11); // 10, odd for kind 3
    EXPECT_FLOAT_EQ(block.GetRowsUnrounded(), 10.0f);
    EXPECT_FLOAT_EQ(block.GetRowShare(0), 5 * 11 / 20.0f);
    EXPECT_FLOAT_EQ(block.GetRowShare(1), 15 * 11 / 20.0f);
    EXPECT_FLOAT_EQ(block.GetRowNatural(1), 7.5f);
    // The turning pattern leaves one row for rung 0.
    expander.SetTurningPattern(TurningConstDir);
    block.PlanRows();
    EXPECT_FLOAT_EQ(block.GetRowShare(0) + block.GetRowShare(1), 10.0f);

    // Quads that measure nothing give every row to the last one.
    // (Rail 1 stands still while rail 2 runs along the rung.)
    CEXP2Blocks flat(&expander, FigBlock(2, {{{0, 0}, {0, 50}}, {{0, 0}, {0, 40}}, {{0, 0}, {0, 30}}}));
    flat.PlanRows();
    EXPECT_EQ(flat.GetRows(), 2);
    EXPECT_FLOAT_EQ(flat.GetRowShare(0), 0.0f);
    EXPECT_FLOAT_EQ(flat.GetRowShare(1), 2.0f);
}

TEST(BlockRowPlanning, ABlockWithoutQuadsHasNowhereToShareRows) {
    // A figure segment of a single rung: the sanitizers watch the planning arrays; every fill lays
    // nothing.
    CExpander2 expander;
    for (int radial : {0, 1}) {
        expander.SetUseRadial(radial);
        CEXP2Blocks block(&expander, FigBlock(2, {{{0, 0}, {0, 50}}}));
        EXPECT_LT(block.GetLast(), 1);
        block.PlanRows();
        EXPECT_EQ(block.GetRows(), 2);
        CLineSegArray rows;
        block.FillPlain(rows);
        block.FillRadial(rows);
        block.FillTurning(rows);
        block.FillGradation(rows);
        EXPECT_TRUE(rows.empty());
    }
}

TEST(BlockRowPlanning, QuadMeasures) {
    const struct {
        const char* name;
        CFPoint p1, p2, q1, q2; // rung i, rung i + 1
        int halfStitch, featherTop, featherBottom;
        float length;
        int halfClass;
    } cases[] = {
        // Rail 1 gap 10, rail 2 gap 3: a wedge of ratio 3.33.
        // Gaps along the rails 9.95 and 2.99 (each the mean of the two corner distances).
        {"wedge", {0, 0}, {0, 50}, {10, 0}, {3, 50}, 1, 0, 0, 9.95171f, 1},
        {"wedge, half stitches off", {0, 0}, {0, 50}, {10, 0}, {3, 50}, 0, 0, 0, 9.95171f, 0},
        {"wedge, narrow rail feathered", {0, 0}, {0, 50}, {10, 0}, {3, 50}, 1, 0, 1, 9.95171f, 0},
        {"wedge, wide rail feathered", {0, 0}, {0, 50}, {10, 0}, {3, 50}, 1, 1, 0, 9.95171f, 1},
        {"wide rail on rail 2", {0, 0}, {0, 50}, {3, 0}, {10, 50}, 1, 0, 0, 9.95171f, 11},
        {"too short for half stitches", {0, 0}, {0, 50}, {2, 0}, {0.1f, 50}, 1, 0, 0, 1.99928f, 0},
        {"a triangle: rail 2 standing still", {0, 0}, {0, 50}, {10, 0}, {0, 50}, 1, 0, 0, 9.90290f, 5},
        {"rail 1 standing still, rail 2 barely moving", {0, 0}, {0, 50}, {0, 0}, {0.5f, 50}, 1, 0, 0, 0.0f, 0},
        {"collapsed first rung", {0, 0}, {0, 0}, {10, 0}, {10, 50}, 1, 0, 0, 10.0f, 0},
        // The rungs cross: the mean of the four diagonal distances.
        {"twisted", {0, 0}, {10, 50}, {10, 0}, {0, 50}, 0, 0, 0, 10.0f, 0},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetUseHalfStitch(c.halfStitch);
        expander.SetUseFeatherTop(c.featherTop);
        expander.SetUseFeatherBot(c.featherBottom);
        expander.SetUseRadial(0);
        CEXP2Blocks block(&expander, FigBlock(3, {{{0, 0}, {0, 50}}, {{10, 0}, {10, 50}}}));
        float length = -1;
        int halfClass = -1;
        block.MeasureQuad(c.p1, c.p2, c.q1, c.q2, length, halfClass);
        EXPECT_NEAR(length, c.length, 1e-4) << c.name;
        EXPECT_EQ(halfClass, c.halfClass) << c.name;
    }
}

TEST(BlockRowPlanning, HalfStitchGrades) {
    // Ratios of the wide rail to the narrow one.
    const struct {
        double wide, narrow;
        int grade;
    } cases[] = {
        {10, 4, 0}, {10, 3, 1}, {26, 10, 1},
        {39, 10, 1}, // 3.9 in single precision lies above 3.9
        {39.1, 10, 2}, {52, 10, 3}, {65, 10, 4},
        {78, 10, 4}, // as 7.8
        {78.1, 10, 5}, {10, 0, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HalfStitchGrade(c.wide, c.narrow), c.grade) << c.wide << "/" << c.narrow;
}

TEST(BlockRowPlanning, HalfStitchPercentages) {
    // Class 1 (rail 2 narrow), rows starting on rail 1, 9 rows in the quad.
    const struct {
        int j, start, finish;
    } classOne[] = {
        {1, 100, 100}, // the quad's first row is whole
        {2, 100, 100}, // row 2 keeps its start (on rail 2); its finish lies on the wide rail
        {3, 100, 96},  // odd, k = 1: its finish toward rail 2
        {4, 96, 100},  // even, rail 1 not narrow: k = 1, at its start on rail 2
        {5, 100, 100}, // k = 2 reads 100
        {6, 100, 100},
        {7, 100, 80}, // k = 3
        {8, 80, 100}, // m - 1: its finish whole, its start takes k = 3
        {9, 100, 100},
    };
    for (const auto& c : classOne) {
        int start = 0, finish = 0;
        HalfStitchPercents(1, 1, c.j, 9, start, finish);
        EXPECT_EQ(start, c.start) << "row " << c.j;
        EXPECT_EQ(finish, c.finish) << "row " << c.j;
    }
    // Class 14 (rail 1 narrow) reads the fourth table, ten entries long, wrapping.
    int start = 0, finish = 0;
    HalfStitchPercents(1, 14, 3, 30, start, finish); // odd from rail 1, k = 1
    EXPECT_EQ(start, 70);
    EXPECT_EQ(finish, 100);
    HalfStitchPercents(1, 14, 23, 30, start, finish); // k = 11 reads entry 1
    EXPECT_EQ(start, 70);
    HalfStitchPercents(1, 14, 4, 30, start, finish); // even, the quad starting on the narrow rail: k = 2
    EXPECT_EQ(start, 100);
    EXPECT_EQ(finish, 95);
    HalfStitchPercents(1, 0, 3, 9, start, finish);
    EXPECT_EQ(start + finish, 200);
}

TEST(BlockRowPlanning, FeatheredAndHalfStitchedEnds) {
    const struct {
        const char* name;
        int row;
        float length;      // of the row, from rail 1 at y = 0 toward rail 2
        int finishPercent; // half stitches at the finish end
        int feather;
        float finishY;
        int finishMoved;
    } cases[] = {
        {"entry 100 cuts nothing", 3, 50, 100, 1, 50, 0},
        {"entry 0 cuts the whole maximum length", 5, 50, 100, 1, 40, 1},
        {"a row shorter than the cut collapses", 5, 8, 100, 1, 0, 1},
        {"half stitches without feathering", 3, 50, 80, 0, 40, 1},
        {"the block's last row keeps its end", 7, 50, 50, 0, 50, 0},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetUseFeatherBot(c.feather);
        // Bottom pattern index for a row from rail 1: (row - 1) / 2; rows 3 and 5 read 100 and 0.
        CFeatherPat bottom;
        bottom.RemoveAll();
        bottom.Add(50);
        bottom.Add(100);
        bottom.Add(0);
        expander.SetFeatherBotPat(&bottom);
        expander.SetFeatherBotMaxLen(10);
        expander.SetTurningPattern(TurningOff);
        expander.SetThreadDensity(70); // 7 rows in the 10-unit quad
        CEXP2Blocks block(&expander, FigBlock(3, {{{0, 0}, {0, 50}}, {{10, 0}, {10, 50}}}));
        block.PlanRows();
        ASSERT_EQ(block.GetRows(), 7);
        CFPoint start(0, 0), finish(0, c.length);
        int startMoved = -1, finishMoved = -1;
        block.ShapeRowEnds(start, finish, c.row, 100, c.finishPercent, startMoved, finishMoved);
        EXPECT_TRUE(start == CFPoint(0, 0)) << c.name;
        EXPECT_NEAR(finish.y, c.finishY, 1e-4) << c.name;
        EXPECT_EQ(startMoved, 0) << c.name;
        EXPECT_EQ(finishMoved, c.finishMoved) << c.name;
    }
    // A feather pattern without entries cuts nothing.
    CExpander2 expander;
    CFeatherPat empty;
    empty.RemoveAll();
    expander.SetUseFeatherTop(1);
    expander.SetFeatherTopPat(&empty);
    expander.SetFeatherTopMaxLen(10);
    CEXP2Blocks block(&expander, FigBlock(3, {{{0, 0}, {0, 50}}, {{10, 0}, {10, 50}}}));
    block.PlanRows();
    CFPoint start(0, 50), finish(0, 0); // row 2 runs from rail 2 to rail 1
    int startMoved = -1, finishMoved = -1;
    block.ShapeRowEnds(start, finish, 2, 100, 100, startMoved, finishMoved);
    EXPECT_TRUE(finish == CFPoint(0, 0));
    EXPECT_EQ(finishMoved, 0);
}

TEST(BlockFills, PlainRowsKeepOnePitchAcrossQuads) {
    // Quads 5 and 5 at 50 rows per 100: 5 rows, shares 2.5 and 2.5. Quad 0 lays rows at 0.4 and
    // 0.8 of its length (x = 2, 4) and carries half a row; quad 1 goes on one pitch apart and
    // sets the last row onto its last rung, ending on rail 2.
    CExpander2 expander;
    expander.SetThreadDensity(50);
    expander.SetTurningPattern(TurningOff);
    expander.SetUseRadial(0);
    CEXP2Blocks block(&expander, FigBlock(3, {{{0, 0}, {0, 50}}, {{5, 0}, {5, 50}}, {{10, 0}, {10, 50}}}));
    CLineSegArray rows;
    block.FillPlain(rows);
    // Satin rows: each from where the needle stands to the row's finish.
    ExpectFPoints(List(RowEnds(rows)), {{2, 50}, {4, 0}, {6, 50}, {8, 0}, {10, 50}}, "finishes");
    ExpectFPoints(List(RowStarts(rows)), {{0, 0}, {2, 50}, {4, 0}, {6, 50}, {8, 0}}, "starts");
    for (const CLineSeg& row : rows)
        EXPECT_EQ(row.m_LeadIn.GetSize(), 0);
}

TEST(BlockFills, PlainRowsWithTheTurningPattern) {
    // The first row lies on rung 0 and the shares sum to one row fewer: 5 rows at x = 0, 2.5,
    // 5, 7.5, 10, each from rail to rail.
    CExpander2 expander;
    expander.SetThreadDensity(50);
    expander.SetTurningPattern(TurningConstDir);
    expander.SetUseRadial(0);
    CEXP2Blocks block(&expander, FigBlock(3, {{{0, 0}, {0, 50}}, {{10, 0}, {10, 50}}}));
    CLineSegArray rows;
    block.FillPlain(rows);
    ExpectFPoints(List(RowStarts(rows)), {{0, 0}, {2.5f, 50}, {5, 0}, {7.5f, 50}, {10, 0}}, "starts");
    ExpectFPoints(List(RowEnds(rows)), {{0, 50}, {2.5f, 0}, {5, 50}, {7.5f, 0}, {10, 50}}, "finishes");
}

TEST(BlockFills, PlainRowsPassACollapsedRung) {
    // A bow tie: the middle rung is one point. The first row of the second quad gets it as a
    // lead-in point, and the needle goes on from there.
    CExpander2 expander;
    expander.SetThreadDensity(20);
    expander.SetTurningPattern(TurningOff);
    expander.SetUseRadial(0);
    CEXP2Blocks block(&expander, FigBlock(3, {{{0, 0}, {0, 50}}, {{20, 25}, {20, 25}}, {{40, 0}, {40, 50}}}));
    CLineSegArray rows;
    block.FillPlain(rows);
    ASSERT_FALSE(rows.empty());
    int withLeadIn = 0;
    for (const CLineSeg& row : rows) {
        if (row.m_LeadIn.GetSize() == 0)
            continue;
        ++withLeadIn;
        ExpectFPoints(row.m_LeadIn, {{20, 25}}, "lead-in");
        EXPECT_TRUE(row.m_ptStart == CFPoint(20, 25));
    }
    EXPECT_EQ(withLeadIn, 1);
}

TEST(BlockFills, FanMeasureAndGeometry) {
    // A quarter fan around (0, 0): rung 0 on the x axis from 100 (rail 1) to 50 (rail 2), rung 1
    // on the y axis.
    const CFPoint a(100, 0), b(50, 0), c(0, 100), d(0, 50);
    double t = 0, u = 0;
    EXPECT_EQ(LineCrossParams(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, t, u), 1);
    EXPECT_DOUBLE_EQ(t, 2.0);
    EXPECT_DOUBLE_EQ(u, 2.0);
    EXPECT_EQ(LineCrossParams(0, 0, 10, 0, 0, 5, 10, 5, t, u), 0); // parallel

    // Along the chord x + y = 100, in pitches of 0.1 around the centre: the integral of
    // 100 / (cos + sin) over a quarter turn, 100 sqrt(2) ln(1 + sqrt(2)).
    EXPECT_NEAR(FanArcLength(a, c, 0, 0, 0.1), 100 * std::sqrt(2.0) * std::log(1 + std::sqrt(2.0)), 0.2);
    EXPECT_EQ(FanArcLength(a, c, 100, 0, 0.1), 0.0);

    CExpander2 expander;
    expander.SetThreadDensity(45);
    CEXP2Blocks block(&expander, FigBlock(3, {{{100, 0}, {50, 0}}, {{0, 100}, {0, 50}}}));
    CEXP2Blocks::FanQuad fan;
    ASSERT_EQ(block.FanGeometry(a, b, c, d, 0.0f, fan), 1);
    EXPECT_NEAR(fan.cx, 0, 1e-9);
    EXPECT_NEAR(fan.cy, 0, 1e-9);
    EXPECT_EQ(fan.outer, 1);
    EXPECT_EQ(fan.sign, 1);
    EXPECT_NEAR(fan.angleMin, 0, 1e-9);
    EXPECT_NEAR(fan.angleMax, M_PI / 2, 1e-6);
    const double step = 100.0 / 45;
    EXPECT_NEAR(fan.angle, step / 100, 1e-9); // one pitch after rung 0's outer point

    // With the share equal to its natural count the rays lie one pitch apart along the outer
    // rail, from the centre through both rails.
    double previous = 0;
    for (int j = 1; j <= 3; ++j) {
        const double angle = fan.angle;
        CFPoint start, finish;
        int sp = 0, fp = 0;
        block.GetFanRowEnds(a, b, c, d, fan, 1, 50.0f, 50.0f, 0.0f, 0, j, 50, false, start, finish, sp, fp);
        EXPECT_NEAR(std::atan2(start.y, start.x), angle, 1e-5) << j;
        EXPECT_NEAR(std::atan2(finish.y, finish.x), angle, 1e-5) << j;
        EXPECT_NEAR(start.x + start.y, j % 2 != 0 ? 100 : 50, 1e-3) << j; // odd rows from rail 1
        if (j > 1) {
            const double rho = 100 / (std::cos(previous) + std::sin(previous));
            EXPECT_NEAR((angle - previous) * rho, step, 1e-4) << j;
        }
        previous = angle;
    }

    // A ray beyond the quad is held at its end.
    fan.angle = 4;
    CFPoint start, finish;
    int sp = 0, fp = 0;
    block.GetFanRowEnds(a, b, c, d, fan, 1, 50.0f, 50.0f, 0.0f, 0, 1, 50, false, start, finish, sp, fp);
    EXPECT_TRUE(start == c) << start.x << "," << start.y;

    // Rung lines meeting between the rails, or a collapsed rung: no fan.
    EXPECT_EQ(block.FanGeometry({0, 0}, {0, 50}, {10, 10}, {10, 40}, 0.0f, fan), 0);
    EXPECT_EQ(block.FanGeometry({0, 0}, {0, 50}, {10, 20}, {-10, 30}, 0.0f, fan), 0);
    EXPECT_EQ(block.FanGeometry({0, 0}, {0, 0}, {10, 10}, {10, 40}, 0.0f, fan), 0);
}

TEST(BlockFills, RadialRowsFanAroundTheInsideOfACurve) {
    // A quarter ring between radii 50 and 100 in three quads: every row lies on a ray from the
    // centre, and the last on the last rung.
    CExpander2 expander;
    expander.SetTurningPattern(TurningConstDir); // rows from rail to rail, the first on rung 0
    CPoints points;
    for (int k = 0; k <= 3; ++k) {
        const double angle = M_PI / 2 * k / 3;
        points.Add(CPoint(int(std::lround(100 * std::cos(angle))), int(std::lround(100 * std::sin(angle)))));
        points.Add(CPoint(int(std::lround(50 * std::cos(angle))), int(std::lround(50 * std::sin(angle)))));
    }
    CEXP2Blocks block(&expander, CSewFigSeg(SewFigSegType(3), points, 103));
    CLineSegArray rows;
    block.FillRadial(rows);
    ASSERT_EQ(int(rows.size()), block.GetRows());
    for (size_t k = 0; k < rows.size(); ++k) {
        const CFPoint &from = rows[k].m_ptStart, &to = rows[k].m_ptEnd;
        // Both ends on the rails (chords of the circles, their rung points rounded) ...
        for (const CFPoint& p : {from, to}) {
            const double r = std::hypot(p.x, p.y);
            EXPECT_TRUE((r > 95 && r < 101) || (r > 47 && r < 51)) << k << ": " << r;
        }
        // ... and on one ray from the centre.
        EXPECT_LT(std::fabs(from.x * to.y - from.y * to.x) / std::hypot(from.x, from.y) / std::hypot(to.x, to.y),
                  0.02)
            << k;
    }
    EXPECT_TRUE(rows.front().m_ptStart == CFPoint(100, 0));
    EXPECT_TRUE(rows.back().m_ptEnd == CFPoint(0, 50));
}

TEST(BlockFills, TurningRowsOnTheDivisionPositions) {
    // A rectangle 30 long between rail 1 at y = 0 and rail 2 at y = 50; at a sewing direction of
    // 90 degrees the positions are x coordinates.
    const struct {
        const char* name;
        std::vector<float> positions;
        FPts starts, finishes;
    } cases[] = {
        {"three positions inside", {5, 15, 25, 35}, {{5, 0}, {15, 50}, {25, 0}}, {{5, 50}, {15, 0}, {25, 50}}},
        {"four: an extra row first",
         {5, 12, 19, 26},
         {{5, 0}, {5, 50}, {12, 0}, {19, 50}, {26, 0}},
         {{5, 50}, {5, 0}, {12, 50}, {19, 0}, {26, 50}}},
        {"none inside: one row through the start", {100}, {{0, 0}}, {{0, 50}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetConstSewDir(90);
        expander.SetTurningPattern(TurningConstDir);
        CEXP2Blocks block(&expander, FigBlock(3, {{{0, 0}, {0, 50}}, {{30, 0}, {30, 50}}}));
        block.MeasureExtent();
        CPositionArray& positions = expander.DivPositions();
        positions.RemoveAll();
        for (float p : c.positions)
            positions.Add(p);
        CLineSegArray rows;
        block.FillTurning(rows);
        ExpectFPoints(List(RowStarts(rows)), c.starts, std::string(c.name) + " starts");
        ExpectFPoints(List(RowEnds(rows)), c.finishes, std::string(c.name) + " finishes");
    }
}

TEST(BlockFills, TurningRowsTravelAlongTheRails) {
    // Rail 1 bulges out at x = 20, rail 2 bends away after it: the row at x = 25 is reached along
    // rail 1 past the bulge, and the last row passes the rest of rail 2 on the way out.
    CExpander2 expander;
    expander.SetConstSewDir(90);
    CEXP2Blocks block(
        &expander,
        FigBlock(3, {{{0, 0}, {0, 50}}, {{20, -20}, {20, 50}}, {{30, 0}, {30, 80}}, {{40, 0}, {40, 80}}}));
    block.MeasureExtent();
    CPositionArray& positions = expander.DivPositions();
    positions.RemoveAll();
    for (float p : {5.0f, 15.0f, 25.0f})
        positions.Add(p);
    CLineSegArray rows;
    block.FillTurning(rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].m_LeadIn.GetSize(), 0); // rail 2 from x = 5 to 15: nothing to pass
    ExpectFPoints(List(RowStarts(rows)), {{5, -5}, {15, 50}, {25, -10}}, "starts");
    ExpectFPoints(List(RowEnds(rows)), {{5, 50}, {15, -15}, {25, 65}}, "finishes");
    ExpectFPoints(rows[2].m_LeadIn, {{20, -20}}, "rail-1 point passed");
    ExpectFPoints(rows[2].m_LeadOut, {{30, 80}}, "rail-2 point after the last row");
}

TEST(BlockFills, GradationRowsIncludeTheRowAfterTheBlock) {
    const struct {
        const char* name;
        int kind;
        std::vector<float> positions;
        FPts finishes;
    } cases[] = {
        // Inside: 5, 15, 25; the row after (35) is laid too and finishes at the end point.
        {"kind 2, four rows", 2, {-5, 5, 15, 25, 35}, {{5, 50}, {15, 0}, {25, 50}, {30, 0}}},
        // Three rows for a kind that needs an even count: one stitch across rung 0 first.
        {"kind 2, an extra stitch", 2, {5, 15, 25, 35}, {{0, 50}, {15, 0}, {25, 50}, {30, 0}}},
        // The figure's outermost position is skipped at the start.
        {"kind 2, from the second position", 2, {5, 15, 25}, {{15, 50}, {30, 0}}},
        // A single position: one row, at it, finishing at the end point.
        {"one position", 3, {12}, {{30, 50}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetConstSewDir(90);
        expander.SetTurningPattern(TurningOff);
        expander.SetUseGrad(1);
        CEXP2Blocks block(&expander, FigBlock(c.kind, {{{0, 0}, {0, 50}}, {{30, 0}, {30, 50}}}));
        block.MeasureExtent();
        CPositionArray& positions = expander.DivPositions();
        positions.RemoveAll();
        for (float p : c.positions)
            positions.Add(p);
        CLineSegArray rows;
        block.FillGradation(rows);
        ExpectFPoints(List(RowEnds(rows)), c.finishes, c.name);
    }
}
