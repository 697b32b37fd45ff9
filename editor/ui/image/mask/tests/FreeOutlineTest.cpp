// The free outline's hit tests, drag limit, deletion and the joining of traced outlines.
#include "editor/ui/image/mask/FreeOutline.h"

#include "geometry/FPoint.h"

#include <gtest/gtest.h>

namespace {

TEST(FreeOutline, PointsAreHitWithinFiveAndEdgesInsertWhereTheMouseIs) {
    const std::vector<CPoint> square = {{10, 10}, {110, 10}, {110, 60}, {10, 60}};
    EXPECT_EQ(FreeOutline::HitPoint(square, CPoint(14, 6)), 0);
    EXPECT_EQ(FreeOutline::HitPoint(square, CPoint(15, 10)), -1);
    EXPECT_EQ(FreeOutline::HitPoint(square, CPoint(106, 64)), 2);
    // Edges: 1 for the top (point 0 to 1), 0 for the closing edge on the left.
    EXPECT_EQ(FreeOutline::HitEdge(square, CPoint(60, 14)), 1);
    EXPECT_EQ(FreeOutline::HitEdge(square, CPoint(113, 30)), 2);
    EXPECT_EQ(FreeOutline::HitEdge(square, CPoint(6, 35)), 0);
    EXPECT_EQ(FreeOutline::HitEdge(square, CPoint(60, 35)), -1);
    // A slanted edge is tested at the mouse's x when wider than tall.
    const std::vector<CPoint> slant = {{0, 0}, {100, 20}, {0, 40}};
    EXPECT_EQ(FreeOutline::HitEdge(slant, CPoint(50, 13)), 1);
    EXPECT_EQ(FreeOutline::HitEdge(slant, CPoint(50, 17)), -1);
}

TEST(FreeOutline, ADragStopsSelectedPointsAtThePictureEdge) {
    const std::vector<CPoint> points = {{10, 10}, {90, 10}, {90, 50}};
    CPSelIndex selected;
    selected.Add(1);
    selected.Add(2);
    EXPECT_EQ(FreeOutline::LimitOffset(points, selected, CPoint(30, 5), CSize(100, 60)), CPoint(10, 5));
    EXPECT_EQ(FreeOutline::LimitOffset(points, selected, CPoint(-5, 30), CSize(100, 60)), CPoint(-5, 10));
    CPSelIndex first;
    first.Add(0);
    EXPECT_EQ(FreeOutline::LimitOffset(points, first, CPoint(-50, 0), CSize(100, 60)), CPoint(-10, 0));
}

TEST(FreeOutline, DeleteLeavesAtLeastThreePoints) {
    auto outline = [](int n) {
        CFPoints points;
        for (int i = 0; i < n; ++i)
            points.Add(CFPoint(float(i * 100), float(i % 2 * 100)));
        return points;
    };
    struct Case {
        int points;
        std::vector<DWORD> selected;
        bool removed;
        int left;
    };
    const std::vector<Case> cases = {
        {3, {0}, false, 3}, {5, {0, 2, 4}, false, 5}, {5, {1, 3}, true, 3}, {5, {}, false, 5}};
    for (const Case& c : cases) {
        CFPoints points = outline(c.points);
        CPSelIndex selected;
        for (DWORD i : c.selected)
            selected.Add(i);
        EXPECT_EQ(FreeOutline::DeleteSelected(points, selected), c.removed);
        EXPECT_EQ(points.GetSize(), c.left);
        if (c.removed) {
            EXPECT_EQ(selected.GetSize(), 0);
            EXPECT_EQ(points[1].x, 200.0f);
        }
    }
}

TEST(FreeOutline, OutlinesAreJoinedOutAndBackOverTheirNearestPoints) {
    // A: a0..a3, B: b0..b3 with the nearest pair (a2, b1).
    const std::vector<CPoint> a = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<CPoint> b = {{300, 100}, {150, 150}, {300, 300}, {400, 200}};
    const std::vector<CPoint> joined = FreeOutline::Join({a, b});
    const std::vector<CPoint> expected = {a[2], a[3], a[0], a[1], a[2], b[1], b[2], b[3], b[0], b[1]};
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(FreeOutline::Join({a}), a);
    // Three outlines: the middle one is passed out and back between its two bridges.
    const std::vector<CPoint> c = {{600, 100}, {700, 100}, {700, 200}};
    const std::vector<CPoint> three = FreeOutline::Join({a, b, c});
    EXPECT_EQ(three.front(), a[2]);
    EXPECT_EQ(three.size(), 4u + 1 + 4 + 1 + 3 + 0 + 1 + 1);
}

} // namespace
