#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/path/MkDntOl.h"

#include "geometry/Geocmn.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

template <class Polyline> Polyline Poly(std::initializer_list<CPoint> points) {
    Polyline p;
    for (const CPoint& q : points) {
        if constexpr (std::is_same_v<Polyline, CPolylineBufI>)
            p.AddPoint(q);
        else
            p.AddPoint(CFPoint(float(q.x), float(q.y)));
    }
    return p;
}

// An axis-parallel box, closed, in the order (left, top), (right, top), ...
template <class Polyline> Polyline Box(int l, int t, int r, int b) {
    return Poly<Polyline>({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

template <class Polyline> std::vector<CPoint> Rounded(const Polyline& p) {
    std::vector<CPoint> points;
    for (int i = 0; i < p.m_nCount; ++i)
        points.push_back(CPoint(CEMath::round(double(p.m_pBuf[size_t(i)].x)), CEMath::round(double(p.m_pBuf[size_t(i)].y))));
    return points;
}

template <class Polyline> int IndexOf(const Polyline& p, const CPoint& q, int from = 0) {
    const std::vector<CPoint> points = Rounded(p);
    for (size_t i = size_t(from); i < points.size(); ++i)
        if (points[i] == q)
            return int(i);
    return -1;
}

template <class Polyline> bool Contains(const Polyline& p, double x, double y) {
    const std::vector<CPoint> points = Rounded(p);
    std::vector<CFPoint> f;
    for (const CPoint& q : points)
        f.push_back(CFPoint(float(q.x), float(q.y)));
    return CGeocmn::ChkPointInPoly(CFPoint(float(x), float(y)), f.data(), UINT(f.size())) != 0;
}

// Whether two segments of the outline cross at a point inside both (meeting at an end, running
// along each other and the bridges there and back do not count).
template <class Polyline> bool CrossesProperly(const Polyline& p) {
    const int n = p.m_nCount;
    auto at = [&](int i) { return CFPoint(float(p.m_pBuf[size_t(i)].x), float(p.m_pBuf[size_t(i)].y)); };
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 2; j + 1 < n; ++j) {
            const CFPoint a = at(i), b = at(i + 1), c = at(j), d = at(j + 1);
            float t = 0, s = 0;
            if (CGeocmn::ChkSegSegCross(a, b, c, d) != 1 || !CGeocmn::GetSegSegCrossParam(a, b, c, d, &t, &s))
                continue;
            if (t > 0.001f && t < 0.999f && s > 0.001f && s < 0.999f)
                return true;
        }
    return false;
}

template <class Maker> class DoughnutMakerTest : public HostTest {
protected:
    using Polyline = typename Maker::Polyline;

    // Joins the outer box (0, 0)-(100, 100) with the holes.
    Polyline Join(std::vector<Polyline> holes, BOOL lowest = FALSE, int* entry = nullptr, int* exit = nullptr) {
        Polyline outer = Box<Polyline>(0, 0, 100, 100);
        std::vector<Polyline*> pointers;
        for (Polyline& h : holes)
            pointers.push_back(&h);
        Maker maker(outer, pointers, 0, 0, lowest);
        Polyline out;
        int e = 0, x = 0;
        EXPECT_TRUE(maker.Make(&out, &e, &x));
        if (entry)
            *entry = e;
        if (exit)
            *exit = x;
        return out;
    }
};

using Makers = ::testing::Types<CMkDntOlI, CMkDntOlF>;
TYPED_TEST_SUITE(DoughnutMakerTest, Makers);

TYPED_TEST(DoughnutMakerTest, OneHoleIsReachedOverABridgeDownToTheOuterOutline) {
    using Polyline = typename TestFixture::Polyline;
    const Polyline joined = this->Join({Box<Polyline>(40, 40, 60, 60)});
    // The outer box turned round; the hole starts at its right lower corner and is reached from
    // the bottom edge straight below it.
    const std::vector<CPoint> expected{{0, 0},   {0, 100},  {60, 100}, {60, 60},  {40, 60},  {40, 40}, {40, 40},
                                       {60, 40}, {60, 60},  {60, 60},  {60, 100}, {100, 100}, {100, 0}, {0, 0}};
    EXPECT_EQ(Rounded(joined), expected);
}

TYPED_TEST(DoughnutMakerTest, TheJoinedOutlineCoversTheRegionLessItsHoles) {
    using Polyline = typename TestFixture::Polyline;
    struct Case {
        const char* what;
        std::vector<std::array<int, 4>> holes;
    } cases[] = {
        {"two holes side by side", {{10, 40, 30, 60}, {60, 40, 80, 60}}},
        {"the upper hole's bridge ends on the lower hole", {{30, 20, 50, 40}, {20, 60, 70, 80}}},
        {"listed lower first", {{20, 60, 70, 80}, {30, 20, 50, 40}}},
        {"three in a column", {{42, 5, 48, 15}, {40, 30, 60, 45}, {35, 60, 65, 90}}},
    };
    for (const Case& c : cases) {
        for (BOOL lowest : {FALSE, TRUE}) {
            std::vector<Polyline> holes;
            for (const auto& h : c.holes)
                holes.push_back(Box<Polyline>(h[0], h[1], h[2], h[3]));
            const Polyline joined = this->Join(holes, lowest);
            EXPECT_FALSE(CrossesProperly(joined)) << c.what;
            // Sample points off every edge and bridge.
            for (double x = 2.5; x < 100; x += 5)
                for (double y = 2.5; y < 100; y += 5) {
                    bool inHole = false;
                    for (const auto& h : c.holes)
                        inHole = inHole || (h[0] < x && x < h[2] && h[1] < y && y < h[3]);
                    EXPECT_EQ(Contains(joined, x, y), !inHole) << c.what << " lowest " << lowest << " at " << x << ", " << y;
                }
        }
    }
}

TYPED_TEST(DoughnutMakerTest, HolesNeverReachedMakeNoOutline) {
    using Maker = TypeParam;
    using Polyline = typename TestFixture::Polyline;
    // Two holes on one place: from their lowest points each bridge ends on the other hole at
    // once, and the walk round the outer outline meets neither.
    Polyline outer = Box<Polyline>(0, 0, 100, 100);
    Polyline first = Box<Polyline>(40, 40, 60, 60), second = Box<Polyline>(40, 40, 60, 60);
    std::vector<Polyline*> holes{&first, &second};
    Maker lowest(outer, holes, 0, 0, TRUE);
    Polyline out;
    int entry = 0, exit = 0;
    EXPECT_FALSE(lowest.Make(&out, &entry, &exit));
    // From their right sides both are reached, one through the other.
    Polyline again = Box<Polyline>(40, 40, 60, 60), twin = Box<Polyline>(40, 40, 60, 60);
    std::vector<Polyline*> pair{&again, &twin};
    Maker rightmost(outer, pair, 0, 0, FALSE);
    Polyline joined;
    EXPECT_TRUE(rightmost.Make(&joined, &entry, &exit));
    EXPECT_EQ(joined.m_nCount, 23);
}

TYPED_TEST(DoughnutMakerTest, TheUpperHoleIsReachedThroughTheLowerOne) {
    using Polyline = typename TestFixture::Polyline;
    const Polyline joined = this->Join({Box<Polyline>(30, 20, 50, 40), Box<Polyline>(20, 60, 70, 80)});
    // The lower hole's bridge leaves it at (70, 80) for the outer outline; the upper one's at
    // (50, 40) ends on the lower hole's top edge.
    const int lowerBridge = IndexOf(joined, CPoint(70, 100));
    const int upperBridge = IndexOf(joined, CPoint(50, 60));
    ASSERT_GE(lowerBridge, 0);
    ASSERT_GE(upperBridge, 0);
    EXPECT_EQ(IndexOf(joined, CPoint(50, 100)), -1);
    EXPECT_LT(lowerBridge, upperBridge);
    EXPECT_EQ(Rounded(joined)[size_t(upperBridge + 1)], CPoint(50, 40));
}

TYPED_TEST(DoughnutMakerTest, BridgesOnOneSegmentAreTakenInTheirOrderAlongIt) {
    using Polyline = typename TestFixture::Polyline;
    // The farther hole is listed first; both bridges end on the bottom edge, which the turned
    // outer outline walks from x = 0.
    const Polyline joined = this->Join({Box<Polyline>(60, 40, 80, 60), Box<Polyline>(10, 40, 30, 60)});
    const int nearer = IndexOf(joined, CPoint(30, 100)), farther = IndexOf(joined, CPoint(80, 100));
    ASSERT_GE(nearer, 0);
    ASSERT_GE(farther, 0);
    EXPECT_LT(nearer, farther);
}

TYPED_TEST(DoughnutMakerTest, WhereEachHoleStarts) {
    using Polyline = typename TestFixture::Polyline;
    // Rightmost point (70, 45) without the lowest-point mode, the first lowest (60, 60) with it.
    auto hole = [] { return Poly<Polyline>({{40, 40}, {70, 45}, {60, 60}, {45, 60}, {40, 40}}); };
    const Polyline plain = this->Join({hole()});
    const int q = IndexOf(plain, CPoint(70, 100));
    ASSERT_GE(q, 0);
    EXPECT_EQ(Rounded(plain)[size_t(q + 1)], CPoint(70, 45));

    const Polyline lowest = this->Join({hole()}, TRUE);
    const int r = IndexOf(lowest, CPoint(60, 100));
    ASSERT_GE(r, 0);
    EXPECT_EQ(Rounded(lowest)[size_t(r + 1)], CPoint(60, 60));
    // Restarted in place and left open: the walk closes it over the bridge.
    EXPECT_EQ(Rounded(lowest)[size_t(r + 6)], CPoint(60, 60));
}

TYPED_TEST(DoughnutMakerTest, ABridgeStopsAtTheClosingSegmentOfAHoleRestartedAtItsLowestPoint) {
    using Polyline = typename TestFixture::Polyline;
    // The lower hole, restarted at its lowest point (70, 85), is open at X = (30, 40): its segment
    // from X back to its start is the first that the upper hole's bridge at x = 55 meets.
    Polyline lower = Poly<Polyline>({{30, 40}, {70, 85}, {35, 60}, {30, 40}});
    Polyline upper = Poly<Polyline>({{50, 10}, {60, 10}, {55, 30}, {50, 10}});
    const Polyline joined = this->Join({lower, upper}, TRUE);
    EXPECT_FALSE(CrossesProperly(joined));
    EXPECT_GE(IndexOf(joined, CPoint(55, 68)), 0);
}

TYPED_TEST(DoughnutMakerTest, WithoutHolesTheOuterOutlineTurnedWithItsIndexes) {
    using Polyline = typename TestFixture::Polyline;
    // Ten points running the other way round; entry 2 and exit 5 follow the turn.
    Polyline outer = Poly<Polyline>({{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100},
                                     {0, 66}, {0, 33}, {0, 0}});
    TypeParam maker(outer, {}, 2, 5, FALSE);
    Polyline out;
    int entry = -1, exit = -1;
    ASSERT_TRUE(maker.Make(&out, &entry, &exit));
    ASSERT_EQ(out.m_nCount, 10);
    EXPECT_EQ(entry, 7);
    EXPECT_EQ(exit, 4);
    EXPECT_EQ(Rounded(out)[7], CPoint(100, 0));
    EXPECT_EQ(Rounded(out)[1], CPoint(0, 33));
}

TYPED_TEST(DoughnutMakerTest, AHoleOutsideTheOutlineHasNoBridge) {
    using Polyline = typename TestFixture::Polyline;
    Polyline outer = Box<Polyline>(0, 0, 100, 100);
    Polyline hole = Box<Polyline>(40, 140, 60, 160);
    std::vector<Polyline*> holes{&hole};
    TypeParam maker(outer, holes, 0, 0, FALSE);
    Polyline out;
    int entry = 0, exit = 0;
    EXPECT_FALSE(maker.Make(&out, &entry, &exit));
}

// ---- The outline object's joined outlines

class PathDoughnutTest : public HostTest {
protected:
    PathDoughnutTest() {
        owner.SetRegionColor(120); // drawn RGB(120, 0, 1)
        owner.SetRegionSew(TRUE, TRUE);
        holes.AddTail(&hole);
        owner.SetDoughnut(holes);
    }
    CEmbLine Shape(std::initializer_list<CPoint> points) {
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        return CEmbLine(design, CRect(0, 0, 100, 100), list, FALSE);
    }

    CEmbLine owner = Shape({{0, 0}, {300, 0}, {300, 300}, {0, 300}});
    CEmbLine hole = Shape({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    CObList holes;
};

TEST_F(PathDoughnutTest, PointsInTheHoleAreNotInTheRegion) {
    EXPECT_TRUE(owner.PtInRegion(CPoint(50, 150)));
    EXPECT_TRUE(owner.PtInRegion(CPoint(250, 250)));
    EXPECT_FALSE(owner.PtInRegion(CPoint(150, 150)));
    EXPECT_FALSE(owner.PtInRegion(CPoint(350, 150)));
}

TEST_F(PathDoughnutTest, TheRegionPreviewLeavesTheHoleUnfilled) {
    Canvas canvas(40, 40, -10);
    owner.Draw(&canvas.dc, EMB_PART_REGION, TRUE);
    const COLORREF region = RGB(120, 0, 1);
    EXPECT_EQ(canvas.Pixel(5, 15), region);
    EXPECT_EQ(canvas.Pixel(25, 25), region);
    EXPECT_EQ(canvas.Pixel(15, 15), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(35, 15), RGB(255, 255, 255));
}

TEST_F(PathDoughnutTest, StampsOfAnUnselectedObjectAreClippedToItsRegion) {
    // A stamp across the whole object, its pattern a line along its middle row.
    CStampInfo stamp = Stamp(150, 150, 300, 20);
    CPoints across;
    across.Add(CPoint(0, 512));
    across.Add(CPoint(1024, 512));
    CPatData piece(PolyTypeLine, &across, CPoint(0, 0));
    stamp.m_TilePat.Add(piece);
    owner.SetRegionKind(REGION_FILL);
    owner.InsertStamp(stamp, -1);
    host.m_nTool = IDesignApplication::ToolStampSet;
    host.m_nScale = 10;

    Canvas canvas(40, 40, -10);
    owner.Draw(&canvas.dc, EMB_PART_REGION, FALSE);
    int inHole = 0, inRegion = 0;
    for (int x = 0; x < 30; ++x) {
        if (canvas.Pixel(x, 15) != RGB(0, 0, 0))
            continue;
        (x > 10 && x < 20 ? inHole : inRegion)++;
    }
    EXPECT_GT(inRegion, 0);
    EXPECT_EQ(inHole, 0);
}

TEST_F(PathDoughnutTest, TheFloatOutlineJoinsTheHoleAlongTheSewingDirection) {
    struct Case {
        const char* what;
        RegionSewKind kind;
        int direction, piping;
        double expected; // the bridge's direction in degrees, y up, modulo 180
    } cases[] = {
        {"fill at 90", REGION_FILL, 90, 0, 90},
        {"fill at 45", REGION_FILL, 45, 0, 45},
        {"fill at 0", REGION_FILL, 0, 0, 0},
        {"piping at 300 runs across 30", REGION_PIPE, 45, 300, 30},
    };
    for (const Case& c : cases) {
        owner.SetRegionKind(c.kind);
        owner.SetSewAttribute<PathAttr::RegionDirectionAngle>(c.direction);
        owner.SetSewAttribute<PathAttr::RegionPipingDirection>(c.piping);
        CPolylineBufF joined;
        int entry = 0, exit = 0;
        ASSERT_TRUE(owner.MakeDoughnutOutlineF(joined, entry, exit, 0)) << c.what;
        // The bridge is the one segment walked both ways.
        bool found = false;
        for (int i = 0; i + 1 < joined.m_nCount && !found; ++i) {
            const CFPoint a = joined.m_pBuf[size_t(i)], b = joined.m_pBuf[size_t(i + 1)];
            if (a == b)
                continue;
            for (int j = i + 2; j + 1 < joined.m_nCount && !found; ++j) {
                if (!(joined.m_pBuf[size_t(j)] == b && joined.m_pBuf[size_t(j + 1)] == a))
                    continue;
                found = true;
                double angle = std::atan2(-(double(b.y) - a.y), double(b.x) - a.x) * 180 / std::numbers::pi;
                angle = std::fmod(angle + 360.0, 180.0);
                const double off = std::min(std::fabs(angle - c.expected), 180 - std::fabs(angle - c.expected));
                EXPECT_LT(off, 1.0) << c.what << ": " << angle;
            }
        }
        EXPECT_TRUE(found) << c.what;
        EXPECT_EQ(Rounded(joined)[size_t(entry)], owner.GetRegionEntryPoint()) << c.what;
    }
}

TEST_F(PathDoughnutTest, FlatOutlinesAreLeftOut) {
    // A flat hole is dropped; the outline stays the owner's alone.
    CEmbLine flat = Shape({{120, 150}, {180, 150}});
    CObList more;
    more.AddTail(&flat);
    owner.ClearDoughnut(holes);
    owner.SetDoughnut(more);
    CPolylineBufI joined;
    int entry = 0, exit = 0;
    ASSERT_TRUE(owner.MakeDoughnutOutline(joined, entry, exit, FALSE, 0));
    EXPECT_EQ(joined.m_nCount, 5);
    CPolylineBufF joinedF;
    ASSERT_TRUE(owner.MakeDoughnutOutlineF(joinedF, entry, exit, 0));
    EXPECT_EQ(joinedF.m_nCount, 5);

    // A flat owner has no joined float outline.
    CEmbLine line = Shape({{0, 0}, {300, 0}});
    EXPECT_FALSE(line.MakeDoughnutOutlineF(joinedF, entry, exit, 0));
}

TEST_F(PathDoughnutTest, AnOutlineThatCrossesItselfEndsWithItsPositionsAtSegmentEnds) {
    // A bow tie: whatever the positions, the outline crosses itself.
    CEmbLine bow = Shape({{0, 0}, {300, 300}, {300, 0}, {0, 300}});
    CEmbLine small = Shape({{20, 140}, {40, 140}, {40, 160}, {20, 160}});
    CObList one;
    one.AddTail(&small);
    bow.SetDoughnut(one);
    bow.SetRegionEntryPos(0, 0.3f);
    bow.SetRegionExitPos(2, 0.6f);
    CPolylineBufI joined;
    int entry = 0, exit = 0;
    bow.MakeDoughnutOutline(joined, entry, exit, FALSE, 0);
    int k = 0;
    float f = 0;
    bow.GetRegionEntryPos(k, f);
    EXPECT_EQ(f, 0.0f);
    bow.GetRegionExitPos(k, f);
    EXPECT_EQ(f, 1.0f);
    // A second build starts from the beginning again.
    bow.SetRegionEntryPos(0, 0.7f);
    bow.MakeDoughnutOutline(joined, entry, exit, FALSE, 0);
    bow.GetRegionEntryPos(k, f);
    EXPECT_EQ(f, 1.0f);
}

} // namespace
