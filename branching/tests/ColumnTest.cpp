/*
 * Exercises positions on a satin column, each given by a quad, a fraction along it and a fraction
 * across it from rail 1 to rail 2. The tests turn such positions into real points and back, walk
 * them along the column, order them, carry them over to the pieces of a cut, and trace and search
 * the outline. Most use an upright column with rail 1 at x = 0 and rail 2 at x = 10, so expected
 * values can be read off directly. Note the argument order: At takes across, quad, along, while
 * ExpectCoPoint takes quad, along, across.
 */
#include "Support.h"

TEST(FKColumn, CornersAndRealPoints) {
    TestColumn two = Upright(10, {0, 20});
    ExpectCoPoint(two.GetVertex3(), 0, 1, 0);
    ExpectCoPoint(two.GetVertex4(), 0, 1, 1);
    ExpectPoint(two.GetVertex4().GetRealCoordinate(), 10, 20);

    TestColumn c = Upright(10, {0, 10, 20});
    // Quad 1 runs from y = 10 to 20, so half along is y = 15, and half across the width of 10 is x
    // = 5.
    ExpectPoint(c.At(0.5f, 1, 0.5f).GetRealCoordinate(), 5, 15);
    ExpectPoint(c.At(1, 0, 0.25f).GetRealCoordinate(), 10, 2.5f);
    EXPECT_TRUE(c.At(0, 1, 0).IsBeforeOrAt(c.At(1, 1, 0)));
    EXPECT_TRUE(c.At(0, 1, 0.3f).IsSamePosition(c.At(1, 1, 0.3f)));
    // The quad counts before the fraction: half along quad 1 lies after the end of quad 0,
    // although 0.5 is less than 1.
    EXPECT_FALSE(c.At(0, 1, 0.5f).IsBeforeOrAt(c.At(0, 0, 1)));
}

TEST(FKColumn, SetPointFindsTheCoordinateOfARealPoint) {
    TestColumn c = Upright(10, {0, 10, 20});
    // A point on the rung shared by two quads belongs to the later one at along 0, whichever end
    // the search starts from. A point slightly outside is pulled onto the edge, so 0.4 beyond rail
    // 1 gives across 0, while 0.6 is refused.
    const struct {
        const char* name;
        CFKFPoint p;
        int fromEnd;
        int found;
        int quad;
        float along, across;
    } cases[] = {
        {"inside", {2.5f, 15}, 0, 1, 1, 0.5f, 0.25f},
        {"on the shared rung, forward", {5, 10}, 0, 1, 1, 0, 0.5f},
        {"on the shared rung, from the end", {5, 10}, 1, 1, 1, 0, 0.5f},
        {"0.4 outside rail 1", {-0.4f, 5}, 0, 1, 0, 0.5f, 0},
        {"0.6 outside rail 1", {-0.6f, 5}, 0, 0, 0, 0, 0},
        {"beyond the last rung", {5, 20.3f}, 1, 1, 1, 1, 0.5f},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        CFKCoPoint at = c.At(0, 0, 0);
        ASSERT_EQ(at.SetPoint(t.p, t.fromEnd), t.found);
        if (t.found)
            ExpectCoPoint(at, t.quad, t.along, t.across);
    }

    // A skewed quad: the bilinear inverse, not a projection.
    TestColumn skew({{0, 0}, {0, 10}}, {{10, 0}, {20, 10}});
    CFKCoPoint at = skew.At(0, 0, 0);
    // Half along, the rung runs from (0, 5) to (15, 5), so x = 7.5 is its middle.
    ASSERT_EQ(at.SetPoint(CFKFPoint(7.5f, 5), 0), 1);
    ExpectCoPoint(at, 0, 0.5f, 0.5f);
    // The width grows with y: at 9.5 it is 19.5, which takes in x = 19, but at 1 it is 11, which
    // leaves out x = 12.
    EXPECT_TRUE(skew.ChkPointIn(CFKFPoint(19, 9.5f)));
    EXPECT_FALSE(skew.ChkPointIn(CFKFPoint(12, 1)));
    EXPECT_FALSE(skew.ChkPointIn(CFKFPoint(-3, 5)));
}

TEST(FKColumn, WalkingAlongTheColumn) {
    TestColumn c = Upright(10, {0, 10, 20});
    CFKCoPoint out;
    // Distance 0 only snaps across to a rail.
    ASSERT_EQ(c.At(0.3f, 0, 0.5f).FindNearEdgePoint(0, 0, out), 1);
    ExpectCoPoint(out, 0, 0.5f, 0);
    ASSERT_EQ(c.At(0.7f, 0, 0.5f).FindNearEdgePoint(1, 0, out), 1);
    ExpectCoPoint(out, 0, 0.5f, 1);

    // Direction 0 walks towards the last rung: y = 5 plus 7 is 12, or 0.2 into quad 1. Direction 1
    // walks back: 15 less 7 is 8, or 0.8 into quad 0.
    ASSERT_EQ(c.At(0, 0, 0.5f).FindNearEdgePoint(0, 7, out), 1);
    ExpectCoPoint(out, 1, 0.2f, 0);
    ASSERT_EQ(c.At(1, 1, 0.5f).FindNearEdgePoint(1, 7, out), 1);
    ExpectCoPoint(out, 0, 0.8f, 1);

    // Beyond the ends: 0 and the end.
    EXPECT_EQ(c.At(0, 0, 0.5f).FindNearEdgePoint(0, 100, out), 0);
    ExpectCoPoint(out, 1, 1, 0);
    EXPECT_EQ(c.At(0, 1, 0.5f).FindNearEdgePoint(1, 100, out), 0);
    ExpectCoPoint(out, 0, 0, 0);

    // Across a slanted rung the step is measured square to it.
    TestColumn slant({{0, 0}, {0, 10}}, {{10, 0}, {10, 20}});
    // The quad is 10 long on rail 1 and 20 on rail 2, 15 on average, so a step of 7.5 covers half
    // of it and ends at y = 5 on rail 1.
    ASSERT_EQ(slant.At(0, 0, 0).FindNearEdgePoint(0, 7.5, out), 1);
    ExpectCoPoint(out, 0, 0.5f, 0);
}

TEST(FKColumn, EndsHalfPlanesAndPieces) {
    TestColumn c = Upright(10, Heights(50, 10));
    const CFKCoPoint mid = c.At(0.3f, 2, 0.5f);
    // With 1 the result is the column end on the reference's side, with 0 the opposite end. A
    // reference at the position itself counts as on the start side. The fraction across, 0.3, is
    // carried over.
    ExpectCoPoint(mid.EdgeEndPoint(mid, 1), 0, 0, 0.3f);
    ExpectCoPoint(mid.EdgeEndPoint(mid, 0), 4, 1, 0.3f);
    ExpectCoPoint(mid.EdgeEndPoint(c.At(0, 4, 0), 1), 4, 1, 0.3f);
    ExpectCoPoint(mid.EdgeEndPoint(c.At(0, 4, 0), 0), 0, 0, 0.3f);

    // The second point is at the same position as mid, which still counts as the start side.
    EXPECT_TRUE(mid.IsInSameHalfPlane(c.At(0, 0, 0), c.At(1, 2, 0.5f)));
    EXPECT_TRUE(mid.IsInSameHalfPlane(c.At(0, 3, 0), c.At(1, 4, 1)));
    EXPECT_FALSE(mid.IsInSameHalfPlane(c.At(0, 0, 0), c.At(1, 3, 0)));

    // Positions before the cut stay in the first piece, with the cut quad rescaled: 0.2 of 0.4
    // becomes 0.5. From the cut on, quads count from 0 again: (0.7 - 0.4) / 0.6 is 0.5, and quad 4
    // becomes 2. The cut itself opens the second piece.
    const CFKCoPoint cut = c.At(0, 2, 0.4f);
    const struct {
        int quad;
        float along;
        int pieceQuad;
        float pieceAlong;
    } pieces[] = {
        {1, 0.5f, 1, 0.5f}, {2, 0.2f, 2, 0.5f}, {2, 0.7f, 0, 0.5f}, {2, 0.4f, 0, 0}, {4, 0.25f, 2, 0.25f}};
    for (const auto& p : pieces) {
        int quad = -1;
        float along = -1;
        c.At(0, p.quad, p.along).DividedParam(cut, quad, along);
        EXPECT_EQ(quad, p.pieceQuad) << p.quad << " " << p.along;
        EXPECT_NEAR(along, p.pieceAlong, 1e-5f) << p.quad << " " << p.along;
    }
}

TEST(FKColumn, LatestAndEarliestPositions) {
    TestColumn c = Upright(10, Heights(40, 10));
    CFKCoPoints points;
    for (const CFKCoPoint& p : {c.At(0.1f, 1, 0.5f), c.At(0.2f, 3, 0), c.At(0.3f, 0, 0.25f), c.At(0.4f, 3, 0),
                                c.At(0.5f, 0, 0.25f)})
        points.Add(p);
    // The 9s are markers: an empty list must leave both outputs as they were.
    CFKCoPoint max(&c, 9, 9, 9), min = max;
    CFKCoPoints().FindMaxMinPoint(max, min);
    EXPECT_EQ(max.m_Quad, 9);
    points.FindMaxMinPoint(max, min);
    // Among equal positions the later element wins both ways.
    ExpectCoPoint(max, 3, 0, 0.4f);
    ExpectCoPoint(min, 0, 0.25f, 0.5f);
}

TEST(FKColumn, Outlines) {
    TestColumn c = Upright(10, {0, 10, 20});
    CFKFPoints outline;
    c.GetBoundary(outline, nullptr, 0);
    // The outline goes up rail 1 and back down rail 2, so index 3 is the last point of rail 2 and
    // index 5 its first.
    ASSERT_EQ(outline.GetSize(), 6);
    ExpectPoint(outline[2], 0, 20);
    ExpectPoint(outline[3], 10, 20);
    ExpectPoint(outline[5], 10, 0);

    const CFKCoPoint cut = c.At(0, 1, 0.5f);
    // The last argument picks the part: 1 gives the stretch up to the cut, 0 the stretch from the
    // cut to the end. The cut's own rung at y = 15 closes either part.
    c.GetBoundary(outline, &cut, 1);
    ASSERT_EQ(outline.GetSize(), 6);
    ExpectPoint(outline[2], 0, 15);
    ExpectPoint(outline[3], 10, 15);
    c.GetBoundary(outline, &cut, 0);
    ASSERT_EQ(outline.GetSize(), 4);
    ExpectPoint(outline[0], 0, 15);
    ExpectPoint(outline[3], 10, 15);

    // Rails that share their first point list it once.
    TestColumn fan({{0, 0}, {0, 10}, {0, 20}}, {{0, 0}, {10, 10}, {10, 20}});
    fan.GetBoundary(outline, nullptr, 0);
    EXPECT_EQ(outline.GetSize(), 5);
}

TEST(FKColumn, PointsOnTheOutline) {
    TestColumn c = Upright(10, {0, 10, 20});
    // On an end rung, snapping moves the point to the nearer rail: 0.3 across becomes 0 and 0.7
    // becomes 1. The tolerance passed below is 0.1, which accepts the point 0.05 off rail 1.
    const struct {
        const char* name;
        CFKFPoint p;
        int snap;
        int found;
        int quad;
        float along, across;
    } cases[] = {
        {"rail 1", {0.05f, 15}, 0, 1, 1, 0.5f, 0},     {"rail 2", {10, 5}, 0, 1, 0, 0.5f, 1},
        {"first rung", {3, 0}, 0, 1, 0, 0, 0.3f},      {"first rung snapped", {3, 0}, 1, 1, 0, 0, 0},
        {"last rung snapped", {7, 20}, 1, 1, 1, 1, 1}, {"inside", {5, 5}, 0, 0, 0, 0, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        CFKCoPoint at;
        ASSERT_EQ(c.IsPointOnBoundary(t.p, at, 0.1, t.snap), t.found);
        if (t.found) {
            EXPECT_EQ(at.m_pColumn, &c);
            ExpectCoPoint(at, t.quad, t.along, t.across);
        }
    }
    // A rail segment of no extent is passed over: the point lies on the next one.
    TestColumn collapsed({{0, 0}, {0, 0}, {0, 10}}, {{10, 0}, {10, 5}, {10, 10}});
    CFKCoPoint at;
    ASSERT_EQ(collapsed.IsPointOnBoundary(CFKFPoint(0, 0), at, 0.01, 0), 1);
    ExpectCoPoint(at, 1, 0, 0);
}
