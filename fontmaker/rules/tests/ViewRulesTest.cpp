/*
 * Checks the view arithmetic at its edges: grid ends and counts, halves in snapping, zoom limits,
 * and the fallback for a zero extent.
 */
#include "fontmaker/rules/ViewRules.h"

#include <gtest/gtest.h>

using namespace GlyphView;

TEST(GlyphViewRules, GridLines) {
    const std::vector<int> xs1 = GridXs(1), ys1 = GridYs(1);
    // 450 / 30 = 15 lines on each side of the centre, and the centre once.
    EXPECT_EQ(xs1.size(), 31u);
    EXPECT_EQ(xs1.front(), 0);
    EXPECT_EQ(xs1.back(), 900);
    // The line at 600 is drawn twice (once from each side of the baseline).
    EXPECT_EQ(ys1.size(), 32u);
    EXPECT_EQ(ys1.front(), 0);
    EXPECT_EQ(ys1.back(), 900);
    const std::vector<int> xs2 = GridXs(2);
    // 450 is no multiple of 60, so the outer lines stop 7 * 60 = 420 from the centre.
    EXPECT_EQ(xs2.front(), 30);
    EXPECT_EQ(xs2.back(), 870);
    EXPECT_EQ(GridYs(2).front(), 0);
    EXPECT_EQ(GridYs(2).back(), 900);
}

TEST(GlyphViewRules, StoredGridIndex) {
    EXPECT_EQ(ValidGridIndex(5), 1);
    EXPECT_EQ(ValidGridIndex(-1), 1);
    EXPECT_EQ(ValidGridIndex(2), 2);
}

TEST(GlyphViewRules, Snapping) {
    struct Case {
        // The first two points lie exactly halfway between grid points and go away from (450, 600)
        // on both axes.
        CPoint in, out;
    } cases[] = {{{455, 595}, {460, 590}}, {{445, 605}, {440, 610}}, {{453, 604}, {450, 600}}};
    for (const Case& c : cases)
        EXPECT_EQ(SnapToGrid(c.in, 0), c.out);
}

TEST(GlyphViewRules, ArrowKeysMoveTheSelectionCorner) {
    struct Case {
        CPoint corner;
        int dx, dy;
        bool snap;
        int index;
        CPoint out;
    } cases[] = {
        {{453, 600}, 1, 0, true, 0, {460, 600}},
        {{453, 604}, 1, 0, true, 0, {460, 600}},
        {{450, 600}, 0, -1, true, 1, {450, 570}},
        {{450, 600}, -1, 0, true, 2, {390, 600}},
        {{453, 604}, 0, 1, false, 0, {453, 609}},
    };
    // With snapping, 453 + 6 = 459 lands on 460, and a y of 604 is pulled to 600 although the key
    // moves only x.
    for (const Case& c : cases)
        EXPECT_EQ(KeyMovedCorner(c.corner, c.dx, c.dy, c.snap, c.index), c.out) << c.corner.x << "," << c.corner.y;
}

TEST(GlyphViewRules, ZoomSteps) {
    EXPECT_EQ(ZoomOutExtent(2251), 4500);
    // 2250 is the largest extent that is doubled; from 2251 on the result is set to 4500.
    EXPECT_EQ(ZoomOutExtent(2250), 4500);
    EXPECT_EQ(ZoomOutExtent(1000), 2000);
    EXPECT_EQ(ZoomInExtent(150, 100), 100);
    EXPECT_EQ(ZoomInExtent(4500, 100), 2250);
    // A rectangle above 4500 keeps the extent, one between 5 and 100 gives 100, a click halves.
    EXPECT_EQ(ZoomRectExtent(5000, 2000, 100), 2000);
    EXPECT_EQ(ZoomRectExtent(50, 2000, 100), 100);
    EXPECT_EQ(ZoomRectExtent(0, 2000, 100), 1000);
    EXPECT_EQ(ZoomRectExtent(400, 2000, 100), 400);
}

TEST(GlyphViewRules, ScrollAndPreview) {
    EXPECT_EQ(ScrollTotal(800, 600, 4500, 4500), 600);
    // A zero extent makes that axis 4500, so the other axis decides the smaller total.
    EXPECT_EQ(ScrollTotal(800, 600, 0, 4500), 600);
    EXPECT_EQ(PreviewOrigin(300, 200), CPoint(-225, 0));
}
