#include "ObjectsSupport.h"

#include <cmath>

namespace {

class PathOutlineTest : public HostTest {};

struct PointCase {
    float t;
    CPoint expected;
};

TEST_F(PathOutlineTest, PointAtAPathFractionOfAClosedSquare) {
    CTestShape square = Square(design);
    EXPECT_EQ(square.GetOutlineLength(), 400);
    const PointCase cases[] = {
        {0.0f, {0, 0}},     {0.125f, {50, 0}}, {0.25f, {100, 0}}, {0.5f, {100, 100}}, {1.0f, {0, 0}},
        {1.25f, {100, 0}},  {-0.75f, {100, 0}}, {-1.0f, {0, 0}},  {2.5f, {100, 100}}, {0.999f, {0, 0}},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(square.GetOutlinePoint(c.t), c.expected) << c.t;
}

TEST_F(PathOutlineTest, OpenOutlineGoesOnBeyondItsEnds) {
    CTestShape line(design, {{0, 0}, {100, 0}}, TRUE);
    const PointCase cases[] = {{1.5f, {150, 0}}, {-0.5f, {-50, 0}}, {0.5f, {50, 0}}, {1.0f, {100, 0}}};
    for (const PointCase& c : cases)
        EXPECT_EQ(line.GetOutlinePoint(c.t), c.expected) << c.t;
    CTestShape bent(design, {{0, 0}, {0, 100}, {100, 100}}, TRUE);
    EXPECT_EQ(bent.GetOutlinePoint(1.25f), CPoint(150, 100));
    EXPECT_EQ(bent.GetOutlinePoint(-0.25f), CPoint(0, -50));
}

TEST_F(PathOutlineTest, OffsettingAPathFraction) {
    CTestShape line(design, {{0, 0}, {200, 0}}, TRUE);
    EXPECT_FLOAT_EQ(line.OffsetOutlineParam(0.5f, TRUE, 10), 0.55f);
    EXPECT_FLOAT_EQ(line.OffsetOutlineParam(0.5f, FALSE, 10), 0.45f);
    EXPECT_FLOAT_EQ(line.OffsetOutlineParam(0.99f, TRUE, 10), 1.04f); // neither wrapped nor clamped
    CTestShape point(design, {{5, 5}}, TRUE);
    EXPECT_EQ(point.OffsetOutlineParam(0.5f, TRUE, 10), 0.5f);
    EXPECT_EQ(point.GetOutlinePoint(0.7f), CPoint(5, 5));
    EXPECT_EQ(point.GetOutlineAngle(0.7f), 0.0f);
}

double Wrapped(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double AngleGap(double a, double b) {
    const double d = std::fabs(Wrapped(a) - Wrapped(b));
    return std::min(d, 360.0 - d);
}

CTestShape Circle(const CDesignServices& design, int points, bool counterclockwise) {
    std::vector<CPoint> anchors;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * M_PI * i / points * (counterclockwise ? 1 : -1);
        anchors.emplace_back(int(std::lround(2000 + 1000 * std::cos(a))), int(std::lround(2000 + 1000 * std::sin(a))));
    }
    return CTestShape(design, anchors, FALSE);
}

TEST_F(PathOutlineTest, DirectionRunsSmoothlyRoundAFineCircle) {
    for (bool ccw : {true, false}) {
        CTestShape circle = Circle(design, 72, ccw);
        double previous = circle.GetOutlineAngle(0.0f);
        for (int i = 1; i <= 400; ++i) {
            const float t = float(i) / 400.0f;
            const double angle = circle.GetOutlineAngle(t);
            // The tangent of the circle at the point's polar angle.
            const CPoint p = circle.GetOutlinePoint(t);
            const double polar = std::atan2(p.y - 2000.0, p.x - 2000.0) * 180.0 / M_PI;
            EXPECT_LT(AngleGap(angle, polar + (ccw ? 90.0 : -90.0)), 0.5) << "t " << t << (ccw ? " ccw" : " cw");
            // No jumps at the vertices: a step of 1/400 of the way turns by 0.9 degrees.
            EXPECT_LT(AngleGap(angle, previous), 1.5) << "t " << t;
            previous = angle;
        }
    }
}

TEST_F(PathOutlineTest, DirectionJumpsAtASharpCorner) {
    CTestShape square = Square(design);
    EXPECT_FLOAT_EQ(square.GetOutlineAngle(0.24f), 0.0f);
    EXPECT_FLOAT_EQ(square.GetOutlineAngle(0.26f), 90.0f);
    EXPECT_FLOAT_EQ(square.GetOutlineAngle(0.74f), 180.0f);
    EXPECT_FLOAT_EQ(square.GetOutlineAngle(0.76f), 270.0f);
}

TEST_F(PathOutlineTest, OpenOutlineKeepsTheStraightAngleBeforeItsFirstCornerAndAfterItsLast) {
    // A gentle bend, so that the inner corner is smoothed.
    CTestShape bent(design, {{0, 0}, {1000, 0}, {2000, 10}}, TRUE);
    EXPECT_FLOAT_EQ(bent.GetOutlineAngle(0.1f), 0.0f);
    EXPECT_FLOAT_EQ(bent.GetOutlineAngle(-0.5f), 0.0f);
    const float last = CLLine(CPoint(1000, 0), CPoint(2000, 10)).GetAngle();
    EXPECT_FLOAT_EQ(bent.GetOutlineAngle(0.9f), last);
    EXPECT_FLOAT_EQ(bent.GetOutlineAngle(1.5f), last);
    // Near the corner the direction lies between the two.
    const double middle = Wrapped(bent.GetOutlineAngle(0.5f)); // not normalised by itself
    EXPECT_GT(middle, 0.0);
    EXPECT_LT(middle, last);
}

TEST_F(PathOutlineTest, TheOutlineFollowsThePlacement) {
    CTestShape shape = Square(design, 11);
    shape.Scale(0, 0, 0.5f, 0.5f);
    CPolylineBufI outline;
    shape.GetOutline(outline);
    CPolylineBufF outlineF;
    shape.GetOutlineF(outlineF);
    ASSERT_EQ(outline.m_nCount, 5);
    ASSERT_EQ(outlineF.m_nCount, 5);
    EXPECT_EQ(outline.m_pBuf[2], CPoint(6, 6)); // 5.5 rounds away from zero
    EXPECT_FLOAT_EQ(outlineF.m_pBuf[2].x, 5.5f);
    EXPECT_EQ(*shape.GetShapeRect(), CRect(0, 0, 6, 6));
}

TEST_F(PathOutlineTest, TheOutlineIsBuiltOncePerChange) {
    CTestShape shape = Square(design);
    const int built = shape.m_nOutlineBuilds;
    shape.GetOutlineLength();
    shape.GetOutlinePoint(0.3f);
    shape.GetLastAnchorSegment();
    EXPECT_EQ(shape.m_nOutlineBuilds, built);
    shape.Move(5, 5);
    shape.ClearMovedMark(TRUE);
    EXPECT_EQ(shape.m_nOutlineBuilds, built); // lazily
    EXPECT_EQ(shape.GetOutlinePoint(0.0f), CPoint(5, 5));
    EXPECT_EQ(shape.m_nOutlineBuilds, built + 1);
    CPolylineBufArray polygons;
    shape.AddOutlinePolygon(polygons);
    shape.AddOutlinePolygon(polygons);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[1].m_nCount, 5);
}

TEST_F(PathOutlineTest, ATextFittedToTheOutlineSeesItCurrent) {
    CTestShape shape = Square(design);
    FakeText text(design);
    shape.SetFittedText(&text);
    const int built = shape.m_nOutlineBuilds;
    shape.Move(10, 0);
    // Brought up to date at once, so that the text can lay itself out along it.
    EXPECT_EQ(shape.m_nOutlineBuilds, built + 1);
    EXPECT_EQ(text.m_nLayouts, 1);
    shape.RefitText();
    EXPECT_EQ(text.m_nLayouts, 2);
    EXPECT_EQ(host.m_Invalidated.size(), 4u);
}

TEST_F(PathOutlineTest, AnEditOfTheShapeInvalidatesTheObjectAndItsRelatives) {
    CTestShape owner = Square(design, 100);
    CTestShape hole = Square(design, 10, FALSE, 20, 20);
    CObList holes;
    holes.AddTail(&hole);
    owner.SetDoughnut(holes);
    hole.SetRegionSew(TRUE, TRUE);
    owner.SetRegionSew(TRUE, TRUE);
    hole.GetRegionStitches(0);
    owner.GetRegionStitches(0);
    FakeText text(design);
    hole.SetFittedText(&text);

    hole.SetAnchor(2, CPoint(50, 50));
    EXPECT_EQ(*hole.GetShapeRect(), CRect(20, 20, 50, 50));
    EXPECT_FALSE(hole.IsRegionStitchesValid());
    EXPECT_FALSE(owner.IsRegionStitchesValid());
    EXPECT_EQ(text.m_nLayouts, 1);
}

TEST_F(PathOutlineTest, BoundRectangleLeavesRoomForTheLineStitch) {
    CTestShape shape = Square(design);
    shape.SetLineSew(TRUE, TRUE);
    shape.SetLineKind(LINE_MOTIF);
    EXPECT_EQ(*shape.GetBoundRect(), CRect(-25, -25, 125, 125));
    shape.SetLineKind(LINE_RUN);
    EXPECT_EQ(*shape.GetBoundRect(), CRect(0, 0, 100, 100));
    shape.SetLineKind(LINE_EV);
    EXPECT_EQ(*shape.GetBoundRect(), CRect(-25, -25, 125, 125));
    shape.SetLineSew(FALSE, TRUE);
    EXPECT_EQ(*shape.GetBoundRect(), CRect(0, 0, 100, 100));
}

struct ThinCase {
    const char* name;
    std::vector<CFPoint> points;
    float tolerance;
    int protectedA, protectedB; // -1: none
    std::vector<int> kept;      // indexes of the input points that remain
    int newA, newB;
};

TEST_F(PathOutlineTest, ThinningKeepsTheCornersProtectedPointsAndLongSegments) {
    std::vector<CFPoint> straight;
    for (int i = 0; i < 10; ++i)
        straight.emplace_back(float(10 * i), 0.0f);
    const ThinCase cases[] = {
        {"straight", straight, 1.0f, -1, -1, {0, 9}, -1, -1},
        {"protected point", straight, 1.0f, 4, -1, {0, 4, 9}, 1, -1},
        {"two protected points", straight, 1.0f, 7, 2, {0, 2, 7, 9}, 2, 1},
        {"a corner", {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {20, 20}}, 1.0f, -1, -1, {0, 2, 4}, -1, -1},
        {"a bump within the tolerance", {{0, 0}, {10, 0.9f}, {20, 0}}, 1.0f, -1, -1, {0, 2}, -1, -1},
        {"a bump at the tolerance", {{0, 0}, {10, 1.0f}, {20, 0}}, 1.0f, -1, -1, {0, 1, 2}, -1, -1},
        {"long segments keep their ends", {{0, 0}, {10, 0}, {1020, 0}, {1030, 0}, {1040, 0}}, 1.0f, -1, -1,
         {0, 1, 2, 4}, -1, -1},
        {"coming back onto the anchor ends it", {{0, 0}, {10, 0}, {20, 0}, {0, 0}, {5, 5}, {9, 9}}, 1.0f, -1, -1,
         {0, 2}, -1, -1},
        {"two points", {{0, 0}, {10, 0}}, 1.0f, -1, -1, {0, 1}, -1, -1},
    };
    for (const ThinCase& c : cases) {
        CPolylineBufF polyline;
        for (const CFPoint& p : c.points)
            polyline.AddPoint(p);
        int a = c.protectedA, b = c.protectedB;
        CEmbPath::ThinOutlineF(polyline, c.tolerance, a >= 0 ? &a : nullptr, b >= 0 ? &b : nullptr);
        std::vector<CFPoint> expected;
        for (int i : c.kept)
            expected.push_back(c.points[size_t(i)]);
        ASSERT_EQ(polyline.m_nCount, int(expected.size())) << c.name;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(polyline.m_pBuf[i] == expected[i]) << c.name << " point " << i;
        if (c.newA >= 0) {
            EXPECT_EQ(a, c.newA) << c.name;
        }
        if (c.newB >= 0) {
            EXPECT_EQ(b, c.newB) << c.name;
        }
    }
}

TEST_F(PathOutlineTest, DoughnutPointCountAddsTheHoles) {
    CTestShape owner = Square(design, 1000);
    owner.m_nPointCount = 7;
    CTestShape hole1 = Square(design, 10, FALSE, 100, 100), hole2 = Square(design, 10, FALSE, 300, 300);
    hole1.m_nPointCount = hole2.m_nPointCount = 12;
    CObList holes;
    holes.AddTail(&hole1);
    holes.AddTail(&hole2);
    owner.SetDoughnut(holes);
    EXPECT_EQ(owner.GetDoughnutOutlinePointCount(), 31);
    CEmbPath plain;
    EXPECT_EQ(plain.GetOutlinePointCount(), 10);
}

} // namespace
