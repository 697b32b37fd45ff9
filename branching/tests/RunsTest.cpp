/*
 * Checks the points that a column's runs, blocks and underlay are made of, against coordinates
 * known in advance. The columns are upright, so a position maps straight to coordinates: with
 * rungs 10 apart, At(across, quad, along) lies at x = across * width and y = quad * 10 + along *
 * 10. Each test builds its own column, calls one of the creating methods and reads the points or
 * segments back. Where there are several segments, their order counts, as the tests pick the block
 * or the underlay out by its index.
 */
#include "Support.h"

#include <cmath>

namespace {

// Takes the heights alone, rounded to hundredths, so that whole vectors can be compared with ==
// without failing on float noise.
std::vector<float> Ys(const CFKFPoints& points) {
    std::vector<float> ys;
    for (const CFKFPoint& p : points)
        ys.push_back(std::round(p.y * 100) / 100);
    return ys;
}

} // namespace

// A rung closer than 10 to the end gets no point of its own. To y = 55 the rung at 50 is only 5
// away, so the last middle point is 45 instead. To y = 25 a single point is left between the ends,
// halfway at 12.5.
TEST(FKRuns, RunsAlongTheMiddleKeepTenFromTheEnds) {
    TestColumn c = Upright(10, Heights(100, 10));
    const struct {
        int quad;
        float along;
        std::vector<float> ys;
    } cases[] = {
        {0, 0.9f, {0, 9}},
        {1, 1, {0, 10, 20}},
        {2, 0.5f, {0, 12.5f, 25}},
        {3, 1, {0, 10, 20, 30, 40}},
        {5, 0.5f, {0, 10, 20, 30, 40, 45, 55}},
    };
    for (const auto& t : cases) {
        CFKFPoints points;
        c.CreatePointsAlongEdge(c.At(0.5f, 0, 0), c.At(0.5f, t.quad, t.along), &points);
        EXPECT_EQ(Ys(points), t.ys) << "to " << t.quad << " " << t.along;
        // Both ends lie at across 0.5 of a column 10 wide, so the whole run has to stay on x = 5.
        for (const CFKFPoint& p : points)
            EXPECT_EQ(p.x, 5);
    }
    // Downward, from rail 2 to rail 1: the ends are the real points, the middle the middle.
    CFKFPoints points;
    c.CreatePointsAlongEdge(c.At(1, 3, 0), c.At(0, 0, 0), &points);
    ASSERT_EQ(points.GetSize(), 4);
    ExpectPoint(points[0], 10, 30);
    ExpectPoint(points[1], 5, 20);
    ExpectPoint(points[2], 5, 10);
    ExpectPoint(points[3], 0, 0);
    points.RemoveAll();
    // A run that ends where it starts gives no points at all, not even the one both ends share.
    // The list was emptied first, so the four points above can't hide this.
    c.CreatePointsAlongEdge(c.At(0, 3, 0), c.At(0, 3, 0), &points);
    EXPECT_TRUE(points.IsEmpty());
}

TEST(FKRuns, RunsToTheOtherSideTurnLate) {
    TestColumn narrow = Upright(4, Heights(40, 10));
    CFKFPoints points;
    // The column is 4 wide and both ends are on the height 5, so there is no length in which to
    // turn: the run goes straight across with just its two ends.
    narrow.CreatePointsToSide(narrow.At(0, 0, 0.5f), narrow.At(1, 0, 0.5f), 5, &points);
    ASSERT_EQ(points.GetSize(), 2);
    ExpectPoint(points[0], 0, 5);
    ExpectPoint(points[1], 4, 5);

    // From rail 1 low down to rail 2 high up: along the middle, turning 5 before the end.
    TestColumn c = Upright(10, Heights(100, 10));
    points.RemoveAll();
    c.CreatePointsToSide(c.At(0, 1, 0), c.At(1, 6, 0), 5, &points);
    // With at least three points, the last but one can't be the start, so the check on the turning
    // point below really looks at a middle point.
    ASSERT_GE(points.GetSize(), 3);
    ExpectPoint(points[0], 0, 10);
    ExpectPoint(points[points.GetSize() - 2], 5, 55);
    ExpectPoint(points.Last(), 10, 60);

    // The same side: a plain run along the middle.
    CFKFPoints plain, side;
    c.CreatePointsAlongEdge(c.At(0, 1, 0), c.At(0, 6, 0), &plain);
    // With both ends on rail 1 there is no side to change to, so the turning distance of 5 must
    // make no difference.
    c.CreatePointsToSide(c.At(0, 1, 0), c.At(0, 6, 0), 5, &side);
    EXPECT_EQ(Ys(plain), Ys(side));
}

// The exit follows the end position: across 1 leaves at rail 2, across 0 and 0.5 at rail 1. The
// entry is the opposite rail. A start that isn't on the entry rail needs a run to get there first,
// and an end that isn't on the exit rail needs one afterwards.
TEST(FKRuns, BlocksEnterOppositeTheirExitRail) {
    TestColumn c = Upright(10, Heights(40, 10));
    const struct {
        const char* name;
        float fromAcross, toAcross;
        // Counts of the extra segments, 0 or 1. As at most one run comes first, runsBefore is also
        // the index of the block.
        int runsBefore, runsAfter;
        DWORD entry, exit;
    } cases[] = {
        {"rail 1 to rail 2", 0, 1, 0, 0, FKSEG_ENTRY_RAIL1, FKSEG_EXIT_RAIL2},
        {"rail 2 to rail 1", 1, 0, 0, 0, FKSEG_ENTRY_RAIL2, FKSEG_EXIT_RAIL1},
        {"rail 1 to rail 1", 0, 0, 1, 0, FKSEG_ENTRY_RAIL2, FKSEG_EXIT_RAIL1},
        {"middle to middle", 0.5f, 0.5f, 1, 1, FKSEG_ENTRY_RAIL2, FKSEG_EXIT_RAIL1},
    };
    for (const auto& t : cases) {
        // Adds the case's name to failure messages from this pass of the loop, since the cases
        // share the same checks.
        SCOPED_TRACE(t.name);
        CFKSew out;
        // Quad 0 and quad 2, each at half, are the heights 5 and 25. That gives four rungs with
        // two points each, rail 1 before rail 2, so even indexes are on rail 1. This holds for
        // either entry rail: the flags tell the entry, not the order of the points.
        c.CreateBlock(c.At(t.fromAcross, 0, 0.5f), c.At(t.toAcross, 2, 0.5f), &out);
        ASSERT_EQ(out.GetSize(), 1 + t.runsBefore + t.runsAfter);
        const CFKSewSeg& block = *out[t.runsBefore];
        EXPECT_EQ(block.m_Flags, FKSEG_COLUMN | t.entry | t.exit);
        // Rungs at 5, the vertices 10 and 20, and 25.
        ASSERT_EQ(block.m_Points.GetSize(), 8);
        ExpectPoint(block.m_Points[0], 0, 5);
        ExpectPoint(block.m_Points[3], 10, 10);
        ExpectPoint(block.m_Points[7], 10, 25);
        if (t.runsBefore) {
            EXPECT_EQ(out[0]->m_Flags, FKSEG_RUN);
            // The leading run must stop on the block's first rung, at y = 5, on the rail where the
            // block is entered: x = 10 for rail 2.
            ExpectPoint(out[0]->m_Points.Last(), t.entry == FKSEG_ENTRY_RAIL2 ? 10.0f : 0.0f, 5);
        }
    }
    // Downward the rungs come in walking order.
    CFKSew out;
    // From rail 2 to rail 1 no extra run is needed. The rungs come as 30, 20, 10, 0, and within
    // each one rail 1 is still first, so index 2 is rail 1 at 20 and index 6 is rail 1 at 0.
    c.CreateBlock(c.At(1, 3, 0), c.At(0, 0, 0), &out);
    ASSERT_EQ(out.GetSize(), 1);
    ASSERT_EQ(out[0]->m_Points.GetSize(), 8);
    ExpectPoint(out[0]->m_Points[2], 0, 20);
    ExpectPoint(out[0]->m_Points[6], 0, 0);
}

// The reduced column loses 5 at each end and 5 at each side. Columns 8 and 10 long have no length
// left after that, so the result is 0. One 40 long keeps the rungs 5, 10, 20, 30 and 35.
TEST(FKRuns, TheReducedBlock) {
    CFKFPoints r1, r2;
    EXPECT_EQ(Upright(20, {0, 8}).CreateReducedBlock(r1, r2), 0);
    EXPECT_EQ(Upright(20, {0, 4, 10}).CreateReducedBlock(r1, r2), 0);

    ASSERT_EQ(Upright(30, Heights(40, 10)).CreateReducedBlock(r1, r2), 1);
    ASSERT_EQ(r1.GetSize(), 5);
    ExpectPoint(r1[0], 5, 5);
    ExpectPoint(r2[0], 25, 5);
    ExpectPoint(r1[1], 5, 10);
    ExpectPoint(r2.Last(), 25, 35);

    // Narrower than 10: the middle line.
    ASSERT_EQ(Upright(8, Heights(30, 10)).CreateReducedBlock(r1, r2), 1);
    // The lists still held the wider column's points at x = 5 before this call, so the loop also
    // shows that they were replaced and not added to.
    for (INT_PTR i = 0; i < r1.GetSize(); ++i) {
        // The point's own y is passed back in, so only x is checked here.
        ExpectPoint(r1[i], 4, r1[i].y);
        EXPECT_TRUE(r1[i] == r2[i]);
    }
    EXPECT_NEAR(r1[0].y, 5, 1e-4);
}

TEST(FKRuns, UnderlayKinds) {
    TestColumn c = Upright(40, Heights(100, 10));
    const CFKCoPoint from = c.At(0, 0, 0), to = c.At(1, 9, 1);
    {
        // No underlay bits: one run.
        CFKSew out;
        c.CreateUnderlay(from, to, &out, 0);
        ASSERT_EQ(out.GetSize(), 1);
        ExpectPoint(out[0]->m_Points[0], 0, 0);
        ExpectPoint(out[0]->m_Points.Last(), 40, 100);
    }
    {
        // A column too short for the inset: one run as well, whatever the bits.
        TestColumn shortColumn = Upright(40, {0, 8});
        CFKSew out;
        shortColumn.CreateUnderlay(shortColumn.At(0, 0, 0), shortColumn.At(1, 0, 1), &out, FKUNDER_KINDS);
        EXPECT_EQ(out.GetSize(), 1);
    }
    {
        // The inset block: rungs of the inset column, marked underlay.
        CFKSew out;
        c.CreateUnderlay(from, to, &out, FKUNDER_INSET);
        ASSERT_EQ(out.GetSize(), 3);
        const CFKSewSeg& block = *out[1];
        EXPECT_EQ(block.m_Flags, FKSEG_COLUMN | FKSEG_ENTRY_RAIL1 | FKSEG_EXIT_RAIL2 | FKSEG_UNDERLAY);
        // Eleven rungs: the inset ends at 5 and 95 and the nine old rungs from 10 to 90 between
        // them.
        ASSERT_EQ(block.m_Points.GetSize(), 2 * 11);
        ExpectPoint(block.m_Points[0], 5, 5);
        ExpectPoint(block.m_Points[1], 35, 5);
        ExpectPoint(block.m_Points.Last(), 35, 95);
    }
    {
        // The contour run: round the inset column and back to where it began.
        CFKSew out;
        c.CreateUnderlay(from, to, &out, FKUNDER_CONTOUR);
        ASSERT_EQ(out.GetSize(), 3);
        const CFKFPoints& contour = out[1]->m_Points;
        EXPECT_TRUE(contour[0] == contour.Last());
        ExpectPoint(contour[0], 5, 5);
        // The 22 rail points of the inset column and two more, among them the return to the start.
        EXPECT_EQ(contour.GetSize(), 2 + 2 * 11);
    }
}

// The count comes from the width less 10, cut to a whole number and raised to an even one of at
// least 2. Width 14 leaves 4: (4 * 7 + 50) / 100 = 0.78, cut to 0, raised to 2. The density bits
// lower the factor from 7 to 5 or 3.
TEST(FKRuns, LengthwisePassesFollowTheNarrowestWidth) {
    const struct {
        float width;
        DWORD density;
        int passes;
    } cases[] = {
        {40, 0, 2},                   // (30 * 7 + 50) / 100 = 2.6 -> 2
        {110, 0, 8},                  // 7.5 -> 7, odd -> 8
        {110, 1 << 3, 6},             // (100 * 5 + 50) / 100 = 5.5 -> 5 -> 6
        {110, 2 << 3, 4},             // 3.5 -> 3 -> 4
        {110, 3 << 3, 4}, {14, 0, 2}, // 0 -> 2
    };
    for (const auto& t : cases) {
        TestColumn c = Upright(t.width, Heights(100, 10));
        CFKSew out;
        // Ending near the start, so that the passes start and end at the first rung.
        c.CreateUnderlay(c.At(0, 0, 0), c.At(0.25f, 0, 0), &out, FKUNDER_PASSES | t.density);
        ASSERT_EQ(out.GetSize(), 3) << t.width;
        const CFKFPoints& passes = out[1]->m_Points;
        // Every pass has one point on each of the 11 rungs of the inset column.
        ASSERT_EQ(passes.GetSize(), t.passes * 11) << t.width << " " << t.density;
        // Entered at rail 1's first rung, left at rail 2's first rung, every pass square across.
        ExpectPoint(passes[0], t.width <= 10 ? t.width / 2 : 5, 5);
        // The first pass ends at index 10, at the far rung 95. The even number of passes is what
        // brings the last one back to 5.
        EXPECT_NEAR(passes.Last().y, 5, 1e-4);
        EXPECT_NEAR(passes[10].y, 95, 1e-4);
    }
}
