/*
 * Checks the integer and float point, line and rectangle types for tolerant equality, line
 * geometry and edge rules. Cases are mostly run on the integer line first and then on the float
 * line, which adds a tolerance of about 0.01 and leaves results unrounded. Calls that answer
 * through an out parameter are tested for their return code and for what they leave in that
 * parameter.
 */
#include "geometry/FLine.h"
#include "geometry/FRect.h"
#include "geometry/LLine.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FPoint, EqualWithinOneHundredth) {
    const CFPoint p(1, 1);
    EXPECT_EQ(p == CFPoint(1.009f, 0.995f), 1);
    EXPECT_EQ(p == CFPoint(1.02f, 1), 0);
    EXPECT_EQ(p != CFPoint(1, 0.98f), 1);
    CFPoint q;
    q.SetPoint(CPoint(-3, 4));
    EXPECT_EQ(q == CFPoint(-3, 4), 1);
}

// The ends may be swapped, and in the float form they may also be slightly off: 10.005 matches 10
// with start and end exchanged.
TEST(LLine, EqualityIgnoresDirection) {
    EXPECT_EQ(CLLine({0, 0}, {10, 0}) == CLLine({10, 0}, {0, 0}), 1);
    EXPECT_EQ(CLLine({0, 0}, {10, 0}) == CLLine({0, 0}, {10, 1}), 0);
    EXPECT_EQ(CFLine({0, 0}, {10, 0}) == CFLine({10.005f, 0}, {0, 0.005f}), 1);
}

TEST(LLine, AngleAndLength) {
    // Angles are in degrees from the +x direction toward +y, up to 360: (0, 7) is at 90 and (0,
    // -5) at 270. The start point is subtracted first, so (0, 5) to (0, 0) is also 270.
    const struct {
        CPoint start, end;
        float angle, length;
    } cases[] = {
        {{0, 0}, {0, -5}, 270, 5},     {{0, 0}, {-1, 0}, 180, 1}, {{0, 5}, {0, 0}, 270, 5},
        {{0, 0}, {3, 4}, 53.1301f, 5}, {{0, 0}, {0, 7}, 90, 7},   {{2, 2}, {5, 2}, 0, 3},
    };
    for (const auto& c : cases) {
        const CLLine line(c.start, c.end);
        EXPECT_NEAR(line.GetAngle(), c.angle, 1e-3) << c.end.x << "," << c.end.y;
        EXPECT_FLOAT_EQ(line.GetLength(), c.length);
    }
    EXPECT_FLOAT_EQ(CFLine({0, 0}, {3, 4}).GetLength(), 5);
}

TEST(LLine, YAtXIsTheLineValueOrFailsOffAVerticalSegment) {
    float y = -1;
    EXPECT_EQ(CLLine({0, 0}, {10, 10}).GetYAxesValue(4, &y, 0), 1);
    EXPECT_FLOAT_EQ(y, 4);
    EXPECT_EQ(CLLine({0, 0}, {10, 10}).GetYAxesValue(4, &y, 1), 1);
    EXPECT_FLOAT_EQ(y, 40);
    // The x may lie beyond the ends: 25 is far outside 0 to 10, and the line carried on still
    // answers.
    EXPECT_EQ(CLLine({0, 3}, {10, 3}).GetYAxesValue(25, &y, 0), 1);
    EXPECT_FLOAT_EQ(y, 3);
    // Resetting y makes the next check meaningful: a failed call must leave the caller's value as
    // it was.
    y = -1;
    EXPECT_EQ(CLLine({5, 0}, {5, 10}).GetYAxesValue(4, &y, 0), 0);
    EXPECT_FLOAT_EQ(y, -1);
    // At its own x a vertical segment has no single y, and the y of the start point, 2, is the
    // answer.
    EXPECT_EQ(CLLine({5, 2}, {5, 10}).GetYAxesValue(5, &y, 0), 1);
    EXPECT_FLOAT_EQ(y, 2);
    // The float segment is vertical within 0.01 and answers at an x within 0.01.
    EXPECT_EQ(CFLine({5, 2}, {5.005f, 10}).GetYAxesValue(5.008f, &y, 0), 1);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_EQ(CFLine({5, 2}, {5.005f, 10}).GetYAxesValue(5.02f, &y, 0), 0);
}

// The direction (dx, dy) becomes (-dy, dx) from the same start: (3, 4) turns into (-4, 3), so a
// start of (1, 1) gives the end (-3, 4).
TEST(LLine, VerticalLineTurnsAboutTheStart) {
    CLLine out;
    CLLine({0, 0}, {10, 0}).setup_vertical_line(&out);
    EXPECT_EQ(out.m_ptStart, CPoint(0, 0));
    EXPECT_EQ(out.m_ptEnd, CPoint(0, 10));
    CLLine self({2, 3}, {2, 8});
    // The output may be the line itself, so the old end must be read in full before it is
    // overwritten. Writing x first would make y 3 + (-3 - 2) = -2 instead of 3.
    self.setup_vertical_line(&self);
    EXPECT_EQ(self.m_ptEnd, CPoint(-3, 3));
    CFLine fout;
    CFLine({1, 1}, {4, 5}).setup_vertical_line(&fout);
    EXPECT_EQ(fout.m_ptEnd == CFPoint(-3, 4), 1);
}

TEST(LLine, SideOfPoint) {
    const struct {
        CPoint start, end;
        CFPoint p;
        int side;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, -1}, 1},                                   // smaller y
        {{0, 0}, {10, 0}, {5, 0}, 1},                                    // on the line
        {{0, 0}, {10, 0}, {5, 1}, 0},     {{10, 0}, {0, 0}, {5, -1}, 1}, // whatever the direction
        {{0, 0}, {10, 10}, {5, 4.9f}, 1}, {{0, 0}, {10, 10}, {5, 5.1f}, 0},
        {{0, 0}, {0, 10}, {1, 5}, 1},                                   // vertical toward +y: right side
        {{0, 0}, {0, 10}, {0, 5}, 0},     {{0, 10}, {0, 0}, {1, 5}, 0}, // vertical toward -y: not right side
        {{0, 10}, {0, 0}, {-1, 5}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " " << c.end.x << "," << c.end.y
                                        << " p " << c.p.x << "," << c.p.y);
        EXPECT_EQ(CLLine(c.start, c.end).judge_place_of_point(c.p), c.side);
        CFLine f;
        f.SetLine(c.start, c.end);
        EXPECT_EQ(f.judge_place_of_point(c.p), c.side);
    }
    // Float tolerances: 0.005 to the right of a vertical segment is not right of it.
    EXPECT_EQ(CFLine({0, 0}, {0, 10}).judge_place_of_point({0.005f, 5}), 0);
    // A segment 0.005 long has both ends within the tolerance of each other, and a point one unit
    // to its right gets 0, where the long vertical segment gives 1.
    EXPECT_EQ(CFLine({0, 0}, {0, 0.005f}).judge_place_of_point({1, 0}), 0);
}

TEST(LLine, CrossingPointIsRounded) {
    CPoint cross(-1, -1);
    EXPECT_EQ(CLLine({0, 0}, {3, 3}).isCrossTwoLines(CLLine({0, 3}, {3, 0}), &cross), 1);
    EXPECT_EQ(cross, CPoint(2, 2));
    // The lines below are parallel; the reset shows that a failed call does not write the point.
    cross = CPoint(-1, -1);
    EXPECT_EQ(CLLine({0, 0}, {3, 3}).isCrossTwoLines(CLLine({0, 1}, {3, 4}), &cross), 0);
    EXPECT_EQ(cross, CPoint(-1, -1));
    CFPoint fcross;
    EXPECT_EQ(CFLine({0, 0}, {3, 3}).isCrossTwoLines(CFLine({0, 3}, {3, 0}), &fcross), 1);
    EXPECT_EQ(fcross == CFPoint(1.5f, 1.5f), 1);
}

TEST(FLine, ParallelAndDirectionTests) {
    // The limit for parallel lies between these cases: a slope of 0.001 is already too much,
    // 0.0001 over 1000 still passes, and opposite directions count as parallel.
    const float a = 0.001f;
    const CFLine base({0, 0}, {100, 0});
    EXPECT_EQ(base.check_same_katamuki(CFLine({0, 5}, {100 * std::cos(a), 5 + 100 * std::sin(a)})), 0);
    EXPECT_EQ(base.check_same_katamuki(CFLine({0, 5}, {-50, 5})), 1);
    EXPECT_EQ(base.check_same_katamuki(CFLine({0, 0}, {1000, 0.0001f})), 1);

    // Two lines agree when their x signs and their y signs match, with zero counted as positive:
    // (-1, 1) agrees with (-2, 0) but not with (0, 1).
    const struct {
        CFPoint d1, d2;
        int same;
    } cases[] = {
        {{1, 1}, {2, 3}, 1},  {{0, 0}, {5, 1}, 1},  {{-1, 1}, {-2, 0}, 1},
        {{-1, 1}, {0, 1}, 0}, {{1, -1}, {1, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFLine({0, 0}, c.d1).check_same_direction(CFLine({7, 7}, {7 + c.d2.x, 7 + c.d2.y})), c.same)
            << c.d1.x << "," << c.d1.y << " vs " << c.d2.x << "," << c.d2.y;

    CFLine moved;
    CFLine({1, 2}, {4, 6}).setup_point_line({10, 10}, &moved);
    EXPECT_EQ(moved == CFLine({10, 10}, {13, 14}), 1);
}

TEST(FRect, EdgesEmptinessAndInflation) {
    CFRect r;
    r.SetRect(CRect(0, 0, 10, 10));
    // The left and top edges belong to the rectangle, the right and bottom edges do not, for float
    // and integer points alike.
    EXPECT_EQ(r.PtInRect(CFPoint(0, 0)), 1);
    EXPECT_EQ(r.PtInRect(CFPoint(9.99f, 5)), 1);
    EXPECT_EQ(r.PtInRect(CFPoint(10, 5)), 0);
    EXPECT_EQ(r.PtInRect(CPoint(5, 10)), 0);
    EXPECT_FLOAT_EQ(r.Width(), 10);

    // The first amount goes to top and bottom and the second to left and right, the reverse of the
    // x, y order of CRect::InflateRect.
    r.InflateRect(1, 2);
    EXPECT_FLOAT_EQ(r.top, -1);
    EXPECT_FLOAT_EQ(r.left, -2);
    EXPECT_FLOAT_EQ(r.bottom, 11);
    EXPECT_FLOAT_EQ(r.right, 12);

    CFRect reversed;
    reversed.top = 5;
    reversed.bottom = 2;
    reversed.left = 3;
    reversed.right = 1;
    // A reversed rectangle is not empty and reports a negative height, 2 - 5 = -3; a zero height,
    // as in flat below, is what makes one empty.
    EXPECT_EQ(reversed.IsRectEmpty(), 0);
    EXPECT_FLOAT_EQ(reversed.Height(), -3);
    reversed.NormalizeRect();
    EXPECT_FLOAT_EQ(reversed.top, 2);
    EXPECT_FLOAT_EQ(reversed.left, 1);
    CFRect flat = reversed;
    flat.bottom = flat.top;
    EXPECT_EQ(flat.IsRectEmpty(), 1);
    CFRect near = reversed;
    near.right += 0.005f;
    EXPECT_EQ(near == reversed, 1);
    near.right += 0.01f;
    EXPECT_EQ(near != reversed, 1);
}
