#include "ObjectsSupport.h"

#include <cmath>
#include <limits>

namespace {

class PathPositionsTest : public HostTest {};

TEST_F(PathPositionsTest, ResetRunsEachPartFromTheFirstAnchorToTheLast) {
    CTestShape closed = Square(design);
    closed.SetLineExitPos(1, 0.5f);
    closed.ResetOutlineParams();
    int k = -1;
    float f = -1;
    closed.GetLineEntryPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(0, 0.0f));
    closed.GetLineExitPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(3, 1.0f));
    closed.GetRegionExitPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(3, 1.0f));
    EXPECT_EQ(closed.GetLineEntryPoint(), CPoint(0, 0));
    EXPECT_EQ(closed.GetLineExitPoint(), CPoint(0, 0));
    EXPECT_EQ(closed.GetEndPoint(EMB_PART_REGION2), CPoint(0, 0));

    CTestShape open = Square(design, 100, TRUE);
    open.ResetOutlineParams();
    EXPECT_EQ(open.GetStartPoint(EMB_PART_LINE), CPoint(0, 0));
    EXPECT_EQ(open.GetEndPoint(EMB_PART_LINE), CPoint(0, 100));
}

struct AtCase {
    int k;
    float f;
    float x, y;   // the design point
    int seg;      // the outline segment holding it
    float t;      // and the fraction there
    int index;    // the outline point at or before it
};

TEST_F(PathPositionsTest, AnchorPositionsOnASquareOfFourSegmentsPerSide) {
    // Each side of 100 is four outline segments of 25; side k runs from point 4k to point 4k + 4.
    CTestShape square = Square(design, 100, FALSE, 0, 0, 4);
    const AtCase cases[] = {
        {1, 0.5f, 100, 50, 5, 1.0f, 5},     {1, 0.4f, 100, 40, 5, 0.6f, 5},
        {1, 0.0f, 100, 0, 4, 0.0f, 4},      {1, 1.0f, 100, 100, 7, 1.0f, 8},
        {3, 1.0f, 0, 0, 15, 1.0f, 16},      {0, 0.1f, 10, 0, 0, 0.4f, 0},
        {1, -0.5f, 100, -50, 4, 0.0f, 4},   {1, 1.5f, 100, 100, 7, 1.0f, 8},
    };
    for (const AtCase& c : cases) {
        float x = 0, y = 0;
        square.GetPointAtAnchorPos(c.k, c.f, x, y);
        EXPECT_NEAR(x, c.x, 1e-4) << c.k << " " << c.f;
        EXPECT_NEAR(y, c.y, 1e-4) << c.k << " " << c.f;
        int seg = -1;
        float t = -1;
        square.GetOutlineSegmentAt(c.k, c.f, seg, t);
        EXPECT_EQ(seg, c.seg) << c.k << " " << c.f;
        EXPECT_NEAR(t, c.t, 1e-5) << c.k << " " << c.f;
        square.GetOutlineSegmentAtF(c.k, c.f, seg, t);
        EXPECT_EQ(seg, c.seg) << c.k << " " << c.f;
        int index = -1;
        square.GetOutlineIndexAt(c.k, c.f, index);
        EXPECT_EQ(index, c.index) << c.k << " " << c.f;
    }
}

TEST_F(PathPositionsTest, ThePartsExampleOnASquareOfOneSegmentPerSide) {
    CTestShape square = Square(design);
    float x = 0, y = 0;
    square.GetPointAtAnchorPos(1, 0.5f, x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(100.0f, 50.0f));
    int seg = -1;
    float t = -1;
    square.GetOutlineSegmentAt(1, 0.5f, seg, t);
    EXPECT_EQ(std::pair(seg, t), std::pair(1, 0.5f));
    EXPECT_FLOAT_EQ(square.GetAnchorSegmentAngle(1, 0.5f), 90.0f);
    EXPECT_FLOAT_EQ(square.GetAnchorSegmentAngle(2, 0.0f), 180.0f);
    EXPECT_FLOAT_EQ(square.GetAnchorSegmentLength(2), 100.0f);
    EXPECT_FLOAT_EQ(square.GetAnchorSegmentLengthF(2), 100.0f);
}

TEST_F(PathPositionsTest, FromAnOutlinePositionBackToAnAnchorPosition) {
    CTestShape square = Square(design, 100, FALSE, 0, 0, 4);
    int k = -1;
    float f = -1;
    square.AnchorPosFromOutlinePos(5, 0.5f, k, f);
    EXPECT_EQ(k, 1);
    EXPECT_FLOAT_EQ(f, 0.375f);
    square.AnchorPosFromOutlinePos(15, 1.0f, k, f);
    EXPECT_EQ(k, 3);
    EXPECT_FLOAT_EQ(f, 1.0f);
    square.AnchorPosFromOutlinePos(16, 0.0f, k, f); // the closing point
    EXPECT_EQ(k, 3);
    EXPECT_FLOAT_EQ(f, 1.0f);
}

TEST_F(PathPositionsTest, PositionsNearestToADesignPoint) {
    CTestShape square = Square(design, 100, FALSE, 0, 0, 4);
    square.SetRegionEntryNear(60, -10);
    square.SetLineExitNear(110, 50);
    int k = -1;
    float f = -1;
    square.GetRegionEntryPos(k, f);
    EXPECT_EQ(k, 0);
    EXPECT_FLOAT_EQ(f, 0.6f);
    square.GetLineExitPos(k, f);
    EXPECT_EQ(k, 1);
    EXPECT_FLOAT_EQ(f, 0.5f);
    EXPECT_EQ(square.GetLineExitPoint(), CPoint(100, 50));
}

struct OffsetCase {
    const char* name;
    int anchors;
    BOOL open;
    int k;
    float f, distance;
    int k2;
    float f2;
};

TEST_F(PathPositionsTest, ShiftingAlongTheOutline) {
    const OffsetCase cases[] = {
        {"closed, over the start", 4, FALSE, 3, 0.9f, 20, 0, 0.1f},
        {"closed, back over the start", 4, FALSE, 0, 0.1f, -20, 3, 0.9f},
        {"closed, at the very end of a segment", 4, FALSE, 1, 1.0f, 0, 2, 0.0f},
        {"closed, more than a lap", 4, FALSE, 0, 0.5f, 450, 1, 0.0f},
        {"closed, within the segment", 4, FALSE, 2, 0.25f, 50, 2, 0.75f},
        {"open, stops at the end", 5, TRUE, 3, 0.9f, 20, 3, 1.0f},
        {"open, stops at the start", 5, TRUE, 0, 0.1f, -20, 0, 0.0f},
        {"open, end of the last segment", 3, TRUE, 1, 1.0f, 0, 1, 1.0f},
        {"open, back into the previous segment", 5, TRUE, 2, 0.1f, -30, 1, 0.8f},
    };
    for (const OffsetCase& c : cases) {
        std::vector<CPoint> anchors;
        for (int i = 0; i < c.anchors; ++i) // a zigzag of sides 100
            anchors.emplace_back(100 * i, (i % 2) * 0);
        CTestShape shape = c.open ? CTestShape(design, anchors, TRUE) : Square(design);
        int k = -1;
        float f = -1;
        shape.OffsetAnchorPos(c.k, c.f, c.distance, k, f);
        EXPECT_EQ(k, c.k2) << c.name;
        EXPECT_NEAR(f, c.f2, 1e-5) << c.name;
    }
}

TEST_F(PathPositionsTest, ShiftingEndsOnDegenerateOutlinesAndValues) {
    CTestShape point(design, {{5, 5}, {5, 5}, {5, 5}}, FALSE);
    int k = -1;
    float f = -1;
    point.OffsetAnchorPos(0, 0.5f, 10, k, f);
    EXPECT_EQ(f, 0.0f);
    point.OffsetAnchorPos(1, 0.5f, -10, k, f);
    EXPECT_EQ(f, 0.0f);

    CTestShape square = Square(design);
    square.OffsetAnchorPos(0, 0.5f, 4e6f + 60, k, f); // ten thousand laps, then 110 on
    EXPECT_EQ(k, 1);
    EXPECT_NEAR(f, 0.1f, 1e-3);
    square.OffsetAnchorPos(0, 0.5f, -4e6f - 60, k, f);
    EXPECT_EQ(k, 3);
    EXPECT_NEAR(f, 0.9f, 1e-3);
    square.OffsetAnchorPos(2, 0.5f, std::numeric_limits<float>::quiet_NaN(), k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(2, 0.0f));
    square.OffsetAnchorPos(2, 0.5f, std::numeric_limits<float>::infinity(), k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(2, 0.0f));
}

TEST_F(PathPositionsTest, AnchorSegmentsTheShapeDoesNotHaveAreRefused) {
    CTestShape square = Square(design);
    float x = 0, y = 0;
    int k = 0;
    float f = 0;
    EXPECT_THROW(square.GetPointAtAnchorPos(4, 0.5f, x, y), CInvalidArgException);
    EXPECT_THROW(square.GetAnchorSegmentLength(-1), CInvalidArgException);
    EXPECT_THROW(square.OffsetAnchorPos(7, 0.5f, 1, k, f), CInvalidArgException);
    square.SetLineEntryPos(9, 0.0f); // stored as it is: the editing code keeps it in range
    EXPECT_THROW(square.GetLineEntryPoint(), CInvalidArgException);
}

TEST_F(PathPositionsTest, AnUnchangedPositionKeepsTheStitches) {
    CTestShape square = Square(design);
    square.SetLineSew(TRUE, TRUE);
    square.SetRegionSew(TRUE, TRUE);
    square.SetLineEntryPos(1, 0.5f);
    square.GetLineStitches(0);
    square.GetRegionStitches(0);

    square.SetLineEntryPos(1, 0.5f + 5e-7f);
    EXPECT_TRUE(square.IsLineStitchesValid());
    square.SetLineEntryPos(1, 0.5f + 1e-5f);
    EXPECT_FALSE(square.IsLineStitchesValid());
    EXPECT_TRUE(square.IsRegionStitchesValid());
    int k = 0;
    float f = 0;
    square.GetEntryPos(EMB_PART_LINE, k, f);
    EXPECT_FLOAT_EQ(f, 0.5f + 1e-5f);

    square.SetEntryPos(EMB_PART_REGION2, 2, 0.5f);
    square.GetRegionEntryPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(2, 0.5f));
}

TEST_F(PathPositionsTest, PositionsSurviveMovingScalingAndTurning) {
    CTestShape square = Square(design);
    square.SetLineEntryPos(1, 0.5f);
    square.Rotate(50, 50, 90.0f);
    square.ClearMovedMark(TRUE);
    square.Move(10, 0);
    square.ClearMovedMark(TRUE);
    square.Scale(0, 0, 2.0f, 2.0f);
    int k = 0;
    float f = 0;
    square.GetLineEntryPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(1, 0.5f));
    // (100, 50) turned a quarter about (50, 50) is (50, 100); moved and doubled, (120, 200).
    EXPECT_EQ(square.GetLineEntryPoint(), CPoint(120, 200));
}

TEST_F(PathPositionsTest, RegionPointsOnTheFloatOutline) {
    CTestShape square = Square(design, 11);
    square.Scale(0, 0, 0.5f, 0.5f);
    square.SetRegionEntryPos(1, 0.5f);
    square.SetRegionExitPos(3, 1.0f);
    const CFPoint entry = square.GetRegionEntryPointF();
    EXPECT_FLOAT_EQ(entry.x, 5.5f);
    EXPECT_FLOAT_EQ(entry.y, 2.75f);
    const CFPoint exit = square.GetRegionExitPointF();
    EXPECT_FLOAT_EQ(exit.x, 0.0f);
    EXPECT_FLOAT_EQ(exit.y, 0.0f);
    EXPECT_EQ(square.GetRegionEntryPoint(), CPoint(6, 3));
}

} // namespace
