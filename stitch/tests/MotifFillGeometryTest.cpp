#include "stitch/motiffill/internal/MotifFillGeometry.h"

#include "DrawCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace motiffill;

namespace {

COpenPath Path(std::initializer_list<CDPoint> points) {
    COpenPath path;
    for (const CDPoint& p : points)
        path.Add(p);
    return path;
}

// A square of 100 with a square hole of 20 in its middle.
CFillRegion SquareWithHole() {
    CFillRegion region;
    region.outline = Path({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    region.holes.push_back(Path({{40, 40}, {60, 40}, {60, 60}, {40, 60}}));
    return region;
}

TEST(MotifFillGeometry, PointAgainstSegment) {
    const CDPoint a(0, 0), b(10, 0);
    struct Case {
        CDPoint p;
        int side;
    } const cases[] = {
        {{5, 1}, SideLeft},    {{5, -1}, SideRight},       {{11, 0}, SideBeyond},
        {{-1, 0}, SideBehind}, {{5, 0}, SideBetween},      {{0, 0}, SideAtStart},
        {{10, 0}, SideAtEnd},  {{1e-8, 0.0}, SideAtStart}, {{10 - 1e-6, 0.0}, SideBetween},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointVsSegment(c.p, a, b), c.side) << c.p.x << "," << c.p.y;
}

TEST(MotifFillGeometry, PointAgainstRegion) {
    const CFillRegion region = SquareWithHole();
    struct Case {
        CDPoint p;
        int place;
    } const cases[] = {
        {{10, 10}, PlaceInside},    {{0, 50}, PlaceOnBoundary},   {{100, 100}, PlaceOnBoundary},
        {{50, 50}, PlaceOutside},   {{40, 50}, PlaceOnBoundary},  {{150, 50}, PlaceOutside},
        {{-1, 0}, PlaceOutside},    {{30, 40}, PlaceInside}, // level with the hole's bottom edge
        {{110, 100}, PlaceOutside}, {{50.0, 0.001}, PlaceInside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInRegion(c.p, region), c.place) << c.p.x << "," << c.p.y;
}

TEST(MotifFillGeometry, SegmentIntersection) {
    struct Case {
        CDPoint p1, p2, q1, q2;
        int result;
        CDPoint at;
    } const cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, CrossProper, {5, 5}},
        {{0, 0}, {10, 0}, {10, 0}, {10, 10}, CrossTouch, {10, 0}},
        {{0, 0}, {10, 0}, {5, -5}, {5, 0}, CrossTouch, {5, 0}},
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, CrossNone, {}},
        {{0, 0}, {10, 0}, {20, 5}, {20, -5}, CrossNone, {}},
        {{0, 0}, {10, 0}, {10, 0}, {0, 0}, CrossSame, {0, 0}},
        // On one line: the end of q inside p is where they meet.
        {{0, 0}, {10, 0}, {-5, 0}, {5, 0}, CrossProper, {5, 0}},
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, CrossProper, {5, 0}},
        {{0, 0}, {10, 0}, {10, 0}, {20, 0}, CrossTouch, {10, 0}}, // q1 at p's end
        {{0, 0}, {10, 0}, {20, 0}, {30, 0}, CrossNone, {}},
    };
    for (const Case& c : cases) {
        CDPoint at;
        const int result = SegmentIntersection(c.p1, c.p2, c.q1, c.q2, &at);
        EXPECT_EQ(result, c.result) << c.q1.x << "," << c.q1.y;
        if (result != CrossNone && c.result == result) {
            EXPECT_TRUE(at.IsEqual(c.at)) << at.x << "," << at.y;
        }
    }
}

TEST(MotifFillGeometry, CrossingsAlongASegment) {
    const CFillRegion region = SquareWithHole();
    CCrossPt3Array crossings;
    SegmentCrossings({-10, 50}, {110, 50}, region, &crossings);
    ASSERT_EQ(crossings.GetSize(), 4);
    const double xs[] = {0, 40, 60, 100};
    const int rings[] = {0, 1, 1, 0}, edges[] = {3, 3, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(crossings[i].m_Point.x, xs[i]);
        EXPECT_EQ(crossings[i].m_nRing, rings[i]);
        EXPECT_EQ(crossings[i].m_nEdge, edges[i]);
        EXPECT_EQ(crossings[i].m_nMotifSeg, -1);
    }
    EXPECT_TRUE(SegmentCrossesRegion({-10, 50}, {110, 50}, region));
    // Touching a vertex is a crossing point but does not cross the region.
    CCrossPt3Array touch;
    SegmentCrossings({-10, 10}, {10, -10}, region, &touch);
    EXPECT_GE(touch.GetSize(), 1);
    EXPECT_TRUE(touch[0].m_Point.IsEqual({0, 0}));
    EXPECT_FALSE(SegmentCrossesRegion({-10, 10}, {10, -10}, region));
}

TEST(MotifFillGeometry, SegmentsThroughAHole) {
    const CFillRegion region = SquareWithHole();
    const struct {
        const char* what;
        CDPoint p, q;
        bool passes;
    } cases[] = {
        {"across the hole from edge to edge", {40, 50}, {60, 50}, true},
        {"across the hole from corner to corner", {40, 40}, {60, 60}, true},
        {"from outside the hole into it", {20, 50}, {50, 50}, true},
        {"along the hole's edge", {30, 40}, {70, 40}, false},
        {"past the hole", {10, 20}, {90, 20}, false},
        {"up to the hole's edge", {20, 50}, {40, 50}, false},
        {"outside the outline", {-10, 50}, {-10, 90}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SegmentPassesHole(c.p, c.q, region), c.passes) << c.what;
        EXPECT_EQ(SegmentPassesHole(c.q, c.p, region), c.passes) << c.what << ", reversed";
    }
    CFillRegion solid = region;
    solid.holes.clear();
    EXPECT_FALSE(SegmentPassesHole({40, 50}, {60, 50}, solid));
}

// A join between two pieces is sewn straight only when it keeps to the material; far from any
// edge the index answers without looking at one, and must still see a hole all round the join.
TEST(MotifFillGeometry, JoinsThatKeepToTheRegion) {
    CFillRegion region;
    region.outline = Path({{0, 0}, {300, 0}, {300, 300}, {0, 300}});
    region.holes.push_back(Path({{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
    const CFillRegionIndex index(region);
    const struct {
        const char* what;
        CDPoint p, q;
        bool stays;
    } cases[] = {
        {"in the material, far from every edge", {20.0, 40.0}, {60.0, 45.0}, true},
        {"inside the hole, far from its edges", {130.0, 140.0}, {170.0, 150.0}, false},
        {"of one point inside the hole", {150.0, 150.0}, {150.0, 150.0}, true},
        {"of a tiny length inside the hole", {150.0, 150.0}, {150 + 1e-8, 150.0}, true},
        {"into the hole", {50.0, 150.0}, {150.0, 150.0}, false},
        {"across the hole from edge to edge", {100.0, 150.0}, {200.0, 150.0}, false},
        {"along the hole's edge", {120.0, 100.0}, {180.0, 100.0}, true},
        {"out across the outline", {250.0, 150.0}, {350.0, 150.0}, false},
        {"outside the outline, far from it", {400.0, 400.0}, {420.0, 410.0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinStaysInRegion(c.p, c.q, index), c.stays) << c.what;
        EXPECT_EQ(JoinStaysInRegion(c.q, c.p, index), c.stays) << c.what << ", reversed";
    }
    CFillRegion solid = region;
    solid.holes.clear();
    EXPECT_TRUE(JoinStaysInRegion({130, 140}, {170, 150}, CFillRegionIndex(solid)));
}

TEST(MotifFillGeometry, RunsAlongTheBoundary) {
    const CFillRegion region = SquareWithHole();
    CCrossPt3Array run;
    // On one edge: straight.
    ASSERT_TRUE(BoundaryRun({{10, 0}, 0, 0, 0}, {{90, 0}, 0, 0, 0}, region, &run, 20));
    EXPECT_TRUE(run[0].m_Point.IsEqual({10, 0}));
    EXPECT_TRUE(run[run.GetUpperBound()].m_Point.IsEqual({90, 0}));
    for (const CCrossingPoint3& c : run)
        EXPECT_DOUBLE_EQ(c.m_Point.y, 0);
    // Opposite edges, equally far both ways: the way through vertex 0.
    run.RemoveAll();
    ASSERT_TRUE(BoundaryRun({{100, 50}, 1, 0, 0}, {{0, 50}, 3, 0, 0}, region, &run, 200));
    std::vector<bool> seen(4);
    for (const CCrossingPoint3& c : run)
        for (int v = 0; v < 4; ++v)
            seen[size_t(v)] = seen[size_t(v)] || c.m_Point.IsEqual(region.outline[v]);
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_FALSE(seen[2] || seen[3]);
    // Different rings are never joined.
    run.RemoveAll();
    EXPECT_FALSE(BoundaryRun({{10, 0}, 0, 0, 0}, {{40, 50}, 3, 0, 1}, region, &run, 20));
    EXPECT_EQ(run.GetSize(), 0);
}

TEST(MotifFillGeometry, ClippingAMotif) {
    const CFillRegion region = SquareWithHole();
    std::vector<CCrossPt3Array> pieces;
    // Straight through the hole: two pieces, each from the outline to the hole.
    ClipPathToRegion(Path({{-10, 50}, {110, 50}}), region, 20, &pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].GetSize(), 2);
    EXPECT_EQ(pieces[0][0].m_nRing, 0);
    EXPECT_EQ(pieces[0][1].m_nRing, 1);
    EXPECT_EQ(pieces[1][0].m_nRing, 1);

    // Out across one edge and back in across the next, round the corner: joined by a run along
    // the outline through the corner.
    pieces.clear();
    ClipPathToRegion(Path({{20, 5}, {-10, -10}, {5, 20}}), region, 20, &pieces);
    ASSERT_EQ(pieces.size(), 1u);
    const CCrossPt3Array& joined = pieces[0];
    EXPECT_TRUE(joined[0].m_Point.IsEqual({20, 5}));
    EXPECT_TRUE(joined[joined.GetUpperBound()].m_Point.IsEqual({5, 20}));
    bool corner = false;
    for (const CCrossingPoint3& c : joined) {
        EXPECT_GE(c.m_Point.x, 0);
        EXPECT_GE(c.m_Point.y, 0);
        corner = corner || c.m_Point.IsEqual({0, 0});
    }
    EXPECT_TRUE(corner);

    // Leaving the square's bounding box is no way round: out across the bottom and back in
    // across the top, the pieces stay apart.
    pieces.clear();
    ClipPathToRegion(Path({{50, 10}, {50, -10}, {150, -10}, {150, 110}, {50, 110}, {50, 90}}), region, 20,
                     &pieces);
    EXPECT_EQ(pieces.size(), 2u);
}

TEST(MotifFillGeometry, RotationAndDuplicates) {
    COpenPath a = Path({{10, 0}, {10, 5}});
    RotatePoints({0, 0}, 450, &a);
    EXPECT_EQ(a[0].x, 0);
    EXPECT_EQ(a[0].y, 10);
    EXPECT_EQ(a[1].x, -5);
    COpenPath b = Path({{10, 0}});
    RotatePoints({0, 0}, -90, &b);
    EXPECT_EQ(b[0].x, 0);
    EXPECT_EQ(b[0].y, -10);

    COpenPath d = Path({{0, 0}, {0.00005, 0.0}, {1, 1}, {1, 1}, {0, 0}});
    RemoveDuplicates(&d);
    EXPECT_EQ(d.GetSize(), 3);
}

// A closed path draws back to its first point; points are moved and rounded half away from zero.
TEST(MotifFillGeometry, DrawingAPath) {
    COpenPath path = Path({{0.6, 0.6}, {4.6, 0.6}, {4.6, 3.6}});
    path.m_nPenColor = int(RGB(255, 0, 0));
    DrawCanvas open(8, 6), closed(8, 6);
    path.Draw(&open.dc, 1, 1);
    path.m_bClosed = 1;
    path.Draw(&closed.dc, 1, 1);
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(open.Pixel(2, 2), red) << Picture(open.Rows(red));
    EXPECT_EQ(open.Pixel(6, 2), red) << Picture(open.Rows(red));
    EXPECT_NE(open.Pixel(4, 4), red) << Picture(open.Rows(red));
    EXPECT_EQ(closed.Pixel(4, 4), red) << Picture(closed.Rows(red));
    EXPECT_GT(closed.Count(red), open.Count(red));
}

// Regions for the edge index: axis-aligned edges, collinear and repeated points, holes of one and
// two points, turned and far-off coordinates (beyond the index's bound, searched edge by edge).
std::vector<CFillRegion> IndexRegions() {
    std::vector<CFillRegion> regions;
    regions.push_back(SquareWithHole());
    CFillRegion ring;
    for (int i = 0; i < 40; ++i) {
        const double a = 6.283185307179586 * i / 40, r = i % 2 ? 70 : 100;
        ring.outline.Add(CDPoint(200 + r * std::cos(a), 150 + r * std::sin(a)));
    }
    ring.holes.push_back(Path({{180, 140}, {200, 130}, {215, 150}, {190, 165}}));
    ring.holes.push_back(Path({{230, 150}}));
    ring.holes.push_back(Path({{160, 150}, {170, 150}}));
    regions.push_back(ring);
    regions.push_back(
        {Path({{0, 0}, {50, 0}, {100, 0}, {100, 0}, {100, 60}, {60, 60}, {60, 20}, {40, 20}, {40, 60}, {0, 60}}),
         {Path({{10, 10}, {20, 10}, {20, 40}, {10, 40}})}});
    CFillRegion turned = ring;
    RotatePoints({200, 150}, 37, &turned.outline);
    for (COpenPath& hole : turned.holes)
        RotatePoints({200, 150}, 37, &hole);
    regions.push_back(turned);
    CFillRegion far = SquareWithHole();
    for (COpenPath* path : {&far.outline, &far.holes[0]})
        for (CDPoint& p : *path)
            p.x += 2e7;
    regions.push_back(far);
    return regions;
}

// The same pieces, point for point and bit for bit.
::testing::AssertionResult SamePieces(const std::vector<CCrossPt3Array>& a, const std::vector<CCrossPt3Array>& b) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " pieces against " << b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].GetSize() != b[i].GetSize())
            return ::testing::AssertionFailure() << "piece " << i << ": " << a[i].GetSize() << " points against "
                                                 << b[i].GetSize();
        for (INT_PTR j = 0; j < a[i].GetSize(); ++j)
            if (!(a[i][j] == b[i][j] && a[i][j].m_Point.x == b[i][j].m_Point.x &&
                  a[i][j].m_Point.y == b[i][j].m_Point.y))
                return ::testing::AssertionFailure() << "piece " << i << " point " << j;
    }
    return ::testing::AssertionSuccess();
}

// The index looks only at the edges a query can meet; every answer is the one that looking at
// all the edges gives, also for points and segments on edges and vertices, along edges, upright,
// of one point, and for whole paths.
TEST(MotifFillGeometry, TheEdgeIndexAnswersAsEveryEdgeDoes) {
    std::mt19937 random(5);
    for (const CFillRegion& region : IndexRegions()) {
        const CFillRegionIndex index(region), every(region, false);
        std::vector<CDPoint> points;
        double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
        for (int r = 0; r < region.RingCount(); ++r)
            for (const CDPoint& p : region.Ring(r)) {
                points.push_back(p);
                left = std::min(left, p.x), right = std::max(right, p.x);
                top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            }
        const size_t vertices = points.size();
        for (size_t i = 0; i + 1 < vertices; ++i)
            points.push_back({(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2});
        std::uniform_real_distribution<double> x(left - 20, right + 20), y(top - 20, bottom + 20);
        while (points.size() < 400)
            points.push_back({x(random), y(random)});
        // A point that is no number is searched edge by edge, whatever its path.
        points.push_back({std::numeric_limits<double>::quiet_NaN(), top});
        for (const CDPoint& p : points)
            ASSERT_EQ(PointInRegion(p, index), PointInRegion(p, every)) << p.x << "," << p.y;

        std::uniform_int_distribution<size_t> pick(0, points.size() - 1);
        std::uniform_real_distribution<double> step(-30, 30);
        long samePlace = 0;
        for (int k = 0; k < 3000; ++k) {
            const CDPoint p = points[pick(random)];
            CDPoint q = k % 3 == 0 ? points[pick(random)] : CDPoint(p.x + step(random), p.y + step(random));
            if (k % 7 == 0)
                q.x = p.x; // upright
            if (k % 11 == 0)
                q.y = p.y; // level
            if (k % 13 == 0)
                q = p;
            CCrossPt3Array a, b;
            SegmentCrossings(p, q, index, &a);
            SegmentCrossings(p, q, every, &b);
            ASSERT_EQ(a.GetSize(), b.GetSize()) << p.x << "," << p.y << " " << q.x << "," << q.y;
            for (INT_PTR i = 0; i < a.GetSize(); ++i)
                ASSERT_TRUE(a[i] == b[i] && a[i].m_Point.x == b[i].m_Point.x && a[i].m_Point.y == b[i].m_Point.y);
            ASSERT_EQ(SegmentCrossesRegion(p, q, index), SegmentCrossesRegion(p, q, every));
            ASSERT_EQ(SegmentPassesHole(p, q, index), SegmentPassesHole(p, q, every));
            const bool stays = !SegmentCrossesRegion(p, q, every) && !SegmentPassesHole(p, q, every);
            ASSERT_EQ(JoinStaysInRegion(p, q, index), stays) << p.x << "," << p.y << " " << q.x << "," << q.y;
            // Along a segment no edge comes near, every point is where its start is.
            if (SamePlace(p, q, index)) {
                const int place = PointInRegion(p, every);
                ASSERT_EQ(PointInRegion(q, every), place) << p.x << "," << p.y << " " << q.x << "," << q.y;
                ASSERT_EQ(PointInRegion(CDPoint((p.x + q.x) / 2, (p.y + q.y) / 2), every), place);
                ASSERT_TRUE(place != PlaceInside || stays);
                ++samePlace;
            }
        }

        // Short motif paths all over the region: near edges they are clipped, away from them
        // taken whole or dropped whole, as clipping edge by edge does.
        long clear = 0;
        for (int k = 0; k < 400; ++k) {
            COpenPath path;
            CDPoint at = points[pick(random)];
            for (int i = 0; i < 6; ++i) {
                path.Add(at);
                at = CDPoint(at.x + step(random) / 3, at.y + step(random) / 3);
            }
            if (k % 50 == 0)
                path.Add(points.back());
            clear += index.ClearOfEdges(path);
            std::vector<CCrossPt3Array> a, b, c;
            ClipPathToRegion(path, index, 7, &a);
            ClipPathToRegion(path, every, 7, &b);
            ASSERT_TRUE(SamePieces(a, b));
            // Clear of the edges or not, the steps of the clip give what the shortcut gives.
            ClipPathNearEdges(path, index, 7, &c);
            ASSERT_TRUE(SamePieces(c, b));
        }
        EXPECT_FALSE(every.ClearOfEdges(Path({{left, top}, {left + 1, top + 1}})));
        EXPECT_FALSE(SamePlace({left, top}, {left + 1, top + 1}, every));
        if (right < 1e7) {
            EXPECT_GT(clear, 0);
            EXPECT_GT(samePlace, 0);
        } else {
            EXPECT_EQ(clear, 0);
        }
    }
}

} // namespace
