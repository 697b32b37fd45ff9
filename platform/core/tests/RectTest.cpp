/*
 * Pins the rectangle arithmetic: which points count as inside, how edges move, and what union and
 * intersection give for touching and empty rectangles.
 */
#include "platform/core/base/Rect.h"

#include <gtest/gtest.h>

TEST(CRectBehaviour, PointTestExcludesRightAndBottom) {
    const CRect r(0, 0, 10, 5);
    struct Case {
        CPoint p;
        BOOL inside;
    } cases[] = {{{0, 0}, TRUE}, {{9, 4}, TRUE}, {{10, 0}, FALSE}, {{0, 5}, FALSE}, {{-1, 2}, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 5);
    // Halves are cut: (0 + 5) / 2 gives 2.
    EXPECT_EQ(r.CenterPoint(), CPoint(5, 2));
}

TEST(CRectBehaviour, NormaliseInflateOffset) {
    // Left 10 lies beyond right 2, so the rectangle counts as empty until its edges are swapped.
    CRect r(10, 8, 2, 1);
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(2, 1, 10, 8));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(1, -1, 11, 10));
    // Each edge has its own amount: 1 + 1, -1 + 1, 11 - 2 and 10 - 2 give (2, 0, 9, 8).
    r.DeflateRect(1, 1, 2, 2);
    EXPECT_EQ(r, CRect(2, 0, 9, 8));
    r.OffsetRect(-2, 3);
    EXPECT_EQ(r, CRect(0, 3, 7, 11));
    // TopLeft refers to the rectangle's own corner; the other corner stays, so the size changes.
    r.TopLeft() = CPoint(1, 1);
    EXPECT_EQ(r, CRect(1, 1, 7, 11));
}

TEST(CRectBehaviour, UnionAndIntersection) {
    struct Case {
        CRect a, b, unionRect, intersection;
        BOOL intersects;
    } cases[] = {
        {{0, 0, 4, 4}, {2, 2, 6, 6}, {0, 0, 6, 6}, {2, 2, 4, 4}, TRUE},
        {{0, 0, 4, 4}, {4, 0, 8, 4}, {0, 0, 8, 4}, {0, 0, 0, 0}, FALSE}, // touching edges
        {{0, 0, 4, 4}, {5, 5, 5, 9}, {0, 0, 4, 4}, {0, 0, 0, 0}, FALSE}, // empty operand ignored
        {{3, 3, 3, 3}, {1, 1, 1, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}, FALSE},
    };
    for (const Case& c : cases) {
        CRect u, i;
        u.UnionRect(c.a, c.b);
        // Without an overlap the result is set to all zeros as well as FALSE being returned.
        EXPECT_EQ(i.IntersectRect(c.a, c.b), c.intersects);
        EXPECT_EQ(u, c.unionRect);
        EXPECT_EQ(i, c.intersection);
        EXPECT_EQ(c.a | c.b, c.unionRect);
        EXPECT_EQ(c.a & c.b, c.intersection);
    }
}
