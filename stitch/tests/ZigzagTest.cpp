// Zigzag blocks along a line: the rails, the joints at vertices, the crossing over at hairpins and
// the fallback corner, the corner treatments at sharp corners (the very sharp corner below a width
// of 60 and the corner cut from 60 on), the one-pair form for under-sewing, closed outlines, and
// the reduced outline.
#include "DividerShapes.h"

#include "stitch/divider/Divider.h"
#include "stitch/divider/internal/Chidori.h"

#include <cmath>

using namespace shapes;

namespace {

CPolylineBufI Line(std::initializer_list<CPoint> points) {
    CPolylineBufI buf;
    for (const CPoint& p : points)
        buf.AddPoint(p);
    return buf;
}

CSewFig Zigzag(const CPolylineBufI& line, int width, SharpCornerType corner = SharpCornerCrossOver,
               ZigzagBlockOutputType output = ZigzagForSatin, int open = 1, int* switched = nullptr) {
    CSewFig fig;
    CChidori chidori(width, corner, output);
    chidori.MakeChidoriBlock(line, &fig, open);
    if (switched)
        *switched = chidori.GetIsSwitched();
    return fig;
}

std::vector<CPoint> PointsOf(const CSewFigSeg& seg) {
    std::vector<CPoint> out;
    const std::vector<CPoint> s1 = AnchorsOf(seg.GetPoints1()), s2 = AnchorsOf(seg.GetPoints2());
    for (size_t i = 0; i < s1.size(); ++i) {
        out.push_back(s1[i]);
        if (i < s2.size())
            out.push_back(s2[i]);
    }
    return out;
}

double Distance(CPoint a, CPoint b) {
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

// A line that runs leg units to the right and turns back at the given angle to run as far again.
CPolylineBufI Spike(double degrees, int leg) {
    const double a = (180 - degrees) * M_PI / 180;
    return Line(
        {{0, 0}, {leg, 0}, {int(std::lround(leg + leg * std::cos(a))), int(std::lround(leg * std::sin(a)))}});
}

} // namespace

TEST(Zigzag, StraightLineIsOneBlockBetweenTheRailEnds) {
    const CSewFig fig = Zigzag(Line({{0, 0}, {100, 0}}), 40);
    ASSERT_EQ(fig.GetSize(), 1);
    EXPECT_EQ(fig.GetAt(0).GetType(), SewFigBlock12);
    EXPECT_EQ(fig.GetAt(0).GetColor(), 103u);
    // Rail 1 on the right of the line as the design plane's cross product tells it (smaller y).
    EXPECT_EQ(PointsOf(fig.GetAt(0)), (std::vector<CPoint>{{0, -20}, {0, 20}, {100, -20}, {100, 20}}));
}

TEST(Zigzag, RepeatedVerticesAreSkippedAndAPointLineMakesNothing) {
    EXPECT_EQ(Zigzag(Line({{5, 5}, {5, 5}, {5, 5}}), 40).GetSize(), 0);
    EXPECT_EQ(Zigzag(Line({{5, 5}}), 40).GetSize(), 0);
    const CSewFig plain = Zigzag(Line({{0, 0}, {100, 0}, {100, 100}}), 40);
    const CSewFig repeated = Zigzag(Line({{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 100}}), 40);
    ASSERT_EQ(repeated.GetSize(), 1);
    EXPECT_EQ(PointsOf(repeated.GetAt(0)), PointsOf(plain.GetAt(0)));
}

TEST(Zigzag, RightAngleOfANarrowColumnTakesTheRailCrossings) {
    // The crossings lie 1.41 widths apart, below the 1.8 of a wide joint.
    const CSewFig fig = Zigzag(Line({{0, 0}, {100, 0}, {100, 100}}), 40, SharpCornerCut);
    ASSERT_EQ(fig.GetSize(), 1);
    EXPECT_EQ(PointsOf(fig.GetAt(0)),
              (std::vector<CPoint>{{0, -20}, {0, 20}, {120, -20}, {80, 20}, {120, 100}, {80, 100}}));
}

TEST(Zigzag, HairpinsCrossTheZigzagOverToTheOtherRail) {
    int switched = -1;
    Zigzag(Line({{0, 0}, {400, 0}, {0, 30}}), 40, SharpCornerCrossOver, ZigzagForSatin, 1, &switched);
    EXPECT_EQ(switched, 1);
    Zigzag(Line({{0, 0}, {400, 0}, {0, 30}, {400, 60}}), 40, SharpCornerCrossOver, ZigzagForSatin, 1,
           &switched);
    EXPECT_EQ(switched, 0);
    // A line that turns straight back swaps the rails too.
    Zigzag(Line({{0, 0}, {400, 0}, {100, 0}}), 40, SharpCornerCrossOver, ZigzagForSatin, 1, &switched);
    EXPECT_EQ(switched, 1);
    // Without a corner treatment the crossings stay as they are.
    Zigzag(Line({{0, 0}, {400, 0}, {0, 30}}), 40, SharpCornerType(2), ZigzagForSatin, 1, &switched);
    EXPECT_EQ(switched, 0);
}

TEST(Zigzag, VerySharpCornerBelowWidth60SplitsTheColumnAtTheSpike) {
    // Legs long enough that the inner rails cross beside the first leg, and legs so short that
    // they cross behind it: the corner is built from the rails' crossings or from their ends.
    for (int leg : {2000, 500}) {
        SCOPED_TRACE(leg);
        const CSewFig fig = Zigzag(Spike(5, leg), 59, SharpCornerCut);
        ASSERT_EQ(fig.GetSize(), 3);
        EXPECT_TRUE(fig.GetAt(0).GetType() == SewFigBlock11 || fig.GetAt(0).GetType() == SewFigBlock12);
        EXPECT_EQ(fig.GetAt(1).GetType(), SewFigRun);
        EXPECT_EQ(fig.GetAt(2).GetType(), SewFigBlock12);
        // The run leaves from the first block's last point on its exit rail and reaches into the
        // spike, out near where the column's outer edges meet, 680 units beyond the vertex; the
        // second block starts there.
        const std::vector<CPoint> run = AnchorsOf(fig.GetAt(1).GetPoints1());
        ASSERT_EQ(run.size(), 2u);
        EXPECT_EQ(fig.GetAt(0).GetEndPoint(), CPoint(run[0]));
        EXPECT_GT(run[1].x - leg, 550);
        const std::vector<CPoint> second = PointsOf(fig.GetAt(2));
        ASSERT_EQ(second.size(), 6u + 2u); // six corner points, then the rails' ends
        EXPECT_EQ(second[0], run[1]);
        EXPECT_LT(Distance(second[0], second[1]), 15);
    }
}

TEST(Zigzag, CornerCutFromWidth60AddsAFanWithoutSplitting) {
    // Ten points, or twelve when the corner does not reach past the new segment; eight from the
    // vertex when the inner rails cross behind the first leg.
    for (auto [leg, counts] : {std::pair{2000, std::pair{10u, 12u}}, std::pair{500, std::pair{8u, 8u}}}) {
        SCOPED_TRACE(leg);
        const CSewFig fig = Zigzag(Spike(5, leg), 60, SharpCornerCut);
        ASSERT_EQ(fig.GetSize(), 1);
        const size_t corner = PointsOf(fig.GetAt(0)).size() - 4;
        EXPECT_TRUE(corner == counts.first || corner == counts.second) << corner;
    }
}

TEST(Zigzag, UnderSewingKeepsEachSharpCornerToOnePair) {
    for (int width : {59, 60}) {
        const CSewFig fig = Zigzag(Spike(5, 2000), width, SharpCornerCut, ZigzagForUnderSew);
        ASSERT_EQ(fig.GetSize(), 1) << width;
        EXPECT_EQ(PointsOf(fig.GetAt(0)).size(), 6u) << width;
    }
}

TEST(Zigzag, CornerCutBehindAShortSegmentStartsAtTheVertex) {
    // The inner rails cross far behind the 20-unit segment: the corner is cut at the vertex.
    const CSewFig fig = Zigzag(Line({{0, 0}, {20, 0}, {-240, 150}, {-500, 300}}), 80, SharpCornerCut);
    ASSERT_EQ(fig.GetSize(), 1);
    const std::vector<CPoint> points = PointsOf(fig.GetAt(0));
    ASSERT_GE(points.size(), 2u + 8u);
    const std::vector<CPoint> corner(points.begin() + 2, points.begin() + 10);
    EXPECT_TRUE(corner[0] == CPoint(20, 0) || corner[1] == CPoint(20, 0));
    EXPECT_EQ(corner[4], corner[5]); // B twice
}

TEST(Zigzag, ClosedOutlineIsOneRingWhoseEndsMeet) {
    const Outline square = Square(200);
    const CSewFig fig = Zigzag(Buffer(square), 40, SharpCornerCrossOver, ZigzagForSatin, 0);
    ASSERT_EQ(fig.GetSize(), 1);
    const std::vector<CPoint> points = PointsOf(fig.GetAt(0));
    // Every corner gets the rails' crossings; the ring starts with the pair it ends with.
    const std::vector<CPoint> corners{{-20, -20}, {20, 20},   {220, -20}, {180, 20},  {220, 220},
                                      {180, 180}, {-20, 220}, {20, 180},  {-20, -20}, {20, 20}};
    EXPECT_EQ(PointsOf(fig.GetAt(0)), corners);
}

TEST(Zigzag, ReducedOutlineOfASquareIsTheSquareInsetAndClosed) {
    const CChidori chidori(30, SharpCornerCrossOver, ZigzagForSatin);
    for (const Outline& square : {Square(200), Closed({{0, 0}, {0, 200}, {200, 200}, {200, 0}})}) {
        CPolylineBufI out;
        chidori.MakeReducedOutline(Buffer(square), &out);
        ASSERT_EQ(out.m_nCount, 5);
        EXPECT_EQ(out.m_pBuf[0], out.m_pBuf[4]);
        for (int i = 0; i < 4; ++i) {
            const CPoint p = out.m_pBuf[size_t(i)];
            EXPECT_TRUE((p.x == 30 || p.x == 170) && (p.y == 30 || p.y == 170)) << p.x << "," << p.y;
        }
    }
    // Short segments after the first long one are bridged: a top side cut into ten-unit steps
    // is inset at every stretch whose squared steps add up to more than the width squared.
    Outline stepped{{0, 0}, {200, 0}, {200, 200}};
    for (int x = 190; x >= 0; x -= 10)
        stepped.push_back({x, 200});
    stepped.push_back({0, 0});
    CPolylineBufI out;
    chidori.MakeReducedOutline(Buffer(stepped), &out);
    std::vector<CPoint> points;
    for (int i = 0; i < out.m_nCount; ++i)
        points.push_back(out.m_pBuf[size_t(i)]);
    // The last bridge is parallel to the one before it and starts a point at its own start.
    EXPECT_EQ(points, (std::vector<CPoint>{{30, 30}, {170, 30}, {170, 170}, {10, 170}, {30, 170}, {30, 30}}));
}

TEST(Zigzag, NoReducedOutlineWithoutASegmentLongerThanTheWidth) {
    CPolylineBufI out;
    CChidori(30, SharpCornerCrossOver, ZigzagForSatin).MakeReducedOutline(Buffer(Square(30)), &out);
    EXPECT_EQ(out.m_nCount, 0);
}

TEST(Zigzag, DividerHandsOnTheSwitchAndTheOpenFlag) {
    CDivider open(DivideZigzag, 0, 1, 40, 1, nullptr, 0, 0, 0, 0, MotifHAsDrawn, MotifVAsDrawn,
                  UnderRunStraight, SharpCornerCrossOver, ZigzagForSatin);
    CSewFig fig;
    EXPECT_EQ(open.Divide(Line({{0, 0}, {400, 0}, {0, 30}}), &fig, 0, 0), 1);
    EXPECT_EQ(open.GetIsChidoriSwitched(), 1);
    ASSERT_EQ(fig.GetSize(), 1);
    EXPECT_EQ(PointsOf(fig.GetAt(0)).size(), 6u);
}
namespace {

// The fallback corner of sharp-corner type 0, which the joint builds where the crossing of the
// swapped rails lies far from the vertex.
class FallbackCorner : public CChidori {
public:
    explicit FallbackCorner(int width) : CChidori(width, SharpCornerCrossOver, ZigzagForSatin) {}
    std::vector<CPoint> Build(const CFLine& p1, const CFLine& p2, const CFLine& n2, CPoint* x1, CPoint* x2) {
        Joint j;
        j.p1 = p1;
        j.p2 = p2;
        j.n2 = n2;
        m_Current.RemoveAll();
        chidori_expert_revise(j);
        *x1 = j.x1;
        *x2 = j.x2;
        std::vector<CPoint> out;
        for (int i = 0; i < m_Current.GetSize(); ++i) {
            CPoint p;
            m_Current.GetAt(i, &p);
            out.push_back(p);
        }
        return out;
    }
};

CFLine FLine(float x0, float y0, float x1, float y1) {
    return CFLine(CFPoint(x0, y0), CFPoint(x1, y1));
}

} // namespace

TEST(Zigzag, FallbackCornerStepsAWidthBeyondTheRailInWholeUnits) {
    struct Case {
        CFLine p1;
        int width;
        CPoint beyond;
    };
    // The step's components from the rail's slope, each rounded; straight along an axis when a
    // component, or the x step, is zero.
    const Case cases[] = {
        {FLine(0, 0, 30, 40), 50, {60, 80}},     {FLine(30, 40, 0, 0), 50, {-30, -40}},
        {FLine(0, 0, 0, 40), 50, {0, 90}},       {FLine(0, 40, 0, 0), 50, {0, -50}},
        {FLine(0, 0, -40, 0), 50, {-90, 0}},     {FLine(0, 0, 1, 1000), 1, {1, 1001}},
        {FLine(0, 0, 10.7f, 0.9f), 20, {31, 1}}, // the direction's components truncated: (10, 0)
    };
    for (const Case& c : cases) {
        CPoint x1, x2;
        const std::vector<CPoint> points =
            FallbackCorner(c.width).Build(c.p1, FLine(5, 5, 6, 6), FLine(7, 8, 9, 9), &x1, &x2);
        const CPoint end(CEMath::round(c.p1.m_ptEnd.x), CEMath::round(c.p1.m_ptEnd.y));
        EXPECT_EQ(points, (std::vector<CPoint>{end, {6, 6}, end, c.beyond}));
        EXPECT_EQ(x1, end);
        EXPECT_EQ(x2, CPoint(7, 8));
    }
}
