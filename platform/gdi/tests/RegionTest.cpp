// Regions: which pixels they hold, how they combine, and clipping with them.
#include "Canvas.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Rgn.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

// The region's pixels in [0, w) x [0, h) as rows.
Rows Membership(const CRgn& rgn, int w, int h) {
    Rows rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        // Each string is one row of pixels from top to bottom, the layout Canvas::Rows() also has,
        // so a region and a drawing can be compared directly.
        for (int x = 0; x < w; ++x)
            row += rgn.PtInRegion(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(Regions, Membership) {
    // Pixels are points: an arrow's tip at (0, 0) and its right corner (6, 3) lie on its edges'
    // right-hand or lower sides and stay out.
    const POINT arrow[] = {{0, 0}, {6, 3}, {0, 6}, {2, 3}};
    // The pictures follow half-open edges. For the arrow's row 1, the left edge crosses at x = 2/3
    // and the right edge at x = 2, so only pixel 1 is in; row 2 runs from 4/3 to 4 and holds
    // pixels 2 and 3.
    struct Case {
        const char* name;
        std::function<void(CRgn&)> make;
        Rows expected;
    } cases[] = {
        {"rectangle", [](CRgn& r) { r.CreateRectRgn(1, 1, 4, 3); }, {"......", ".###..", ".###..", "......"}},
        {"reversed corners",
         [](CRgn& r) { r.CreateRectRgn(4, 3, 1, 1); },
         {"......", ".###..", ".###..", "......"}},
        {"ellipse",
         [](CRgn& r) { r.CreateEllipticRgn(0, 0, 6, 4); },
         {".####.", "######", "######", ".####."}},
        {"polygon",
         [&](CRgn& r) { r.CreatePolygonRgn(arrow, 4, ALTERNATE); },
         {"......", ".#....", "..##..", "..####", "..##..", ".#....", "......"}},
    };
    for (const Case& c : cases) {
        CRgn rgn;
        c.make(rgn);
        // The expected picture also sets the area probed, so its rows must be equally long and
        // there must be at least one.
        EXPECT_EQ(Membership(rgn, int(c.expected[0].size()), int(c.expected.size())), c.expected) << c.name;
    }
}

TEST(Regions, PolygonRegionHoldsWhatThePolygonFills) {
    // Both fill modes: the region is exactly the pixels a polygon without pen fills.
    const POINT star[] = {{1, 10}, {5, 0}, {9, 10}, {0, 4}, {10, 4}};
    // The star crosses itself, so the modes differ in its middle: ALTERNATE leaves the centre
    // open, WINDING fills it.
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas canvas(11, 11);
        canvas.dc.SelectStockObject(BLACK_BRUSH);
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SetPolyFillMode(mode);
        canvas.dc.Polygon(star, 5);
        CRgn rgn;
        ASSERT_TRUE(rgn.CreatePolygonRgn(star, 5, mode));
        EXPECT_EQ(Membership(rgn, 11, 11), canvas.Rows()) << mode;
    }
    CRgn ellipse;
    // The region ends before x = 9 and y = 7, which is 8 by 6 pixels, the same pixels the figure
    // drawn below covers with its larger box.
    ellipse.CreateEllipticRgn(1, 1, 9, 7);
    Canvas canvas(10, 8);
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    canvas.dc.SelectStockObject(NULL_PEN);
    canvas.dc.Ellipse(1, 1, 10, 8); // a null pen makes the figure one pixel smaller
    EXPECT_EQ(Membership(ellipse, 10, 8), canvas.Rows());
}

TEST(Regions, Combinations) {
    CRgn a, b;
    a.CreateRectRgn(0, 0, 4, 4);
    b.CreateRectRgn(2, 2, 6, 6);
    // The squares share the 2 by 2 pixels from (2, 2) to (4, 4). The shared part and a copy of the
    // first square are single rectangles, hence SIMPLEREGION; the other modes leave stepped or
    // split shapes.
    struct Case {
        int mode;
        int type;
        Rows expected;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {"......", "......", "..##..", "..##..", "......", "......"}},
        {RGN_OR, COMPLEXREGION, {"####..", "####..", "######", "######", "..####", "..####"}},
        {RGN_XOR, COMPLEXREGION, {"####..", "####..", "##..##", "##..##", "..####", "..####"}},
        {RGN_DIFF, COMPLEXREGION, {"####..", "####..", "##....", "##....", "......", "......"}},
        {RGN_COPY, SIMPLEREGION, {"####..", "####..", "####..", "####..", "......", "......"}},
    };
    for (const Case& c : cases) {
        CRgn result;
        // CombineRgn replaces the contents of an existing region, so the destination is made
        // first, here as an empty one.
        result.CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.type) << c.mode;
        EXPECT_EQ(Membership(result, 6, 6), c.expected) << c.mode;
    }
    // The destination may be a source, as when regions are gathered one by one.
    CRgn gathered;
    gathered.CreateRectRgn(0, 0, 0, 0);
    // Empty or a square is just that square, still one rectangle; the second square then makes the
    // shape complex.
    EXPECT_EQ(gathered.CombineRgn(&gathered, &a, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(gathered.CombineRgn(&gathered, &b, RGN_OR), COMPLEXREGION);
    CRgn both;
    both.CreateRectRgn(0, 0, 0, 0);
    both.CombineRgn(&a, &b, RGN_OR);
    EXPECT_TRUE(gathered.EqualRgn(&both));
    // A destination that was never made is an error.
    CRgn missing;
    EXPECT_EQ(missing.CombineRgn(&a, &b, RGN_OR), ERROR);
    CRgn empty;
    empty.CreateRectRgn(0, 0, 0, 0);
    // The destination exists here, so the errors come from the arguments: 99 is no combine mode,
    // and RGN_OR needs both sources.
    EXPECT_EQ(empty.CombineRgn(&a, &b, 99), ERROR);
    EXPECT_EQ(empty.CombineRgn(&a, nullptr, RGN_OR), ERROR);
}

TEST(Regions, BoxOffsetAndRectangles) {
    CRgn rgn;
    rgn.CreateEllipticRgn(10, 20, 30, 26);
    CRect box;
    EXPECT_EQ(rgn.GetRgnBox(box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(10, 20, 30, 26));
    // The region moves in place by (-10, 5), so its box goes from (10, 20, 30, 26) to (0, 25, 20,
    // 31).
    EXPECT_EQ(rgn.OffsetRgn(-10, 5), COMPLEXREGION);
    rgn.GetRgnBox(box);
    EXPECT_EQ(box, CRect(0, 25, 20, 31));
    EXPECT_TRUE(rgn.RectInRegion(CRect(8, 27, 9, 28)));
    EXPECT_FALSE(rgn.RectInRegion(CRect(20, 25, 30, 31))); // right edge is outside
    EXPECT_FALSE(rgn.RectInRegion(CRect(5, 5, 5, 9)));     // empty rectangle
    CRgn none;
    // Zero width is enough to make the region empty, whatever its height. Its box then reads as
    // all zeros, not as the corners it was made from.
    none.CreateRectRgn(3, 3, 3, 9);
    EXPECT_EQ(none.GetRgnBox(box), NULLREGION);
    EXPECT_EQ(box, CRect(0, 0, 0, 0));
}

TEST(Regions, ClipRegionsLimitDrawing) {
    Canvas canvas(8, 6);
    CRgn clip;
    clip.CreateEllipticRgn(0, 0, 8, 6);
    EXPECT_EQ(canvas.dc.SelectClipRgn(&clip), COMPLEXREGION);
    clip.SetRectRgn(0, 0, 1, 1); // the context keeps its own copy
    // Columns 3 and 4 are cut from the ellipse already selected. The fill below covers the whole
    // canvas, so the picture it leaves is the clip itself.
    EXPECT_EQ(canvas.dc.ExcludeClipRect(3, 0, 5, 6), COMPLEXREGION);
    CBrush black(RGB(0, 0, 0));
    canvas.dc.FillRect(CRect(0, 0, 8, 6), &black);
    EXPECT_EQ(canvas.Rows(), (Rows{"..#..#..", ".##..##.", "###..###", "###..###", ".##..##.", "..#..#.."}))
        << Picture(canvas.Rows());
    EXPECT_TRUE(canvas.dc.PtVisible(2, 2));
    EXPECT_FALSE(canvas.dc.PtVisible(4, 2));
    EXPECT_FALSE(canvas.dc.RectVisible(CRect(3, 1, 5, 5)));
    // One visible pixel is enough: column 5 lies beyond the cut, while the rectangle before it
    // held only the cut columns.
    EXPECT_TRUE(canvas.dc.RectVisible(CRect(3, 1, 6, 5)));
    CRect box;
    // The box spans the gap, so it is still the full extent of the ellipse.
    EXPECT_EQ(canvas.dc.GetClipBox(box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 8, 6));

    // Null removes the clip, leaving the surface's own rectangle; the next intersection therefore
    // yields exactly its own rectangle.
    EXPECT_EQ(canvas.dc.SelectClipRgn(nullptr), SIMPLEREGION);
    canvas.dc.IntersectClipRect(2, 1, 4, 3);
    EXPECT_EQ(canvas.dc.GetClipBox(box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(2, 1, 4, 3));
    // The pixel exists on the surface but lies outside the clip, so its colour is not returned.
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), CLR_INVALID);
}

TEST(Regions, ClipGatheredFromAnEmptyRegion) {
    // Clip regions built up figure by figure start from an empty clip; "or" then adds to it.
    Canvas canvas(8, 4);
    CRgn empty, left, right;
    empty.CreateRectRgn(0, 0, 0, 0);
    left.CreateRectRgn(0, 0, 2, 4);
    right.CreateRectRgn(6, 1, 8, 3);
    // Selecting an empty region differs from selecting none: here nothing can be drawn until
    // something is added.
    EXPECT_EQ(canvas.dc.SelectClipRgn(&empty), NULLREGION);
    canvas.dc.SelectClipRgn(&left, RGN_OR);
    EXPECT_EQ(canvas.dc.SelectClipRgn(&right, RGN_OR), COMPLEXREGION);
    canvas.dc.FillSolidRect(0, 0, 8, 4, RGB(0, 0, 0));
    EXPECT_EQ(canvas.Rows(), (Rows{"##......", "##....##", "##....##", "##......"}));
    // Without a clip region, "or" adds to the whole surface.
    canvas.dc.SelectClipRgn(nullptr);
    // The surface already contains the left rectangle, so the union stays one rectangle.
    EXPECT_EQ(canvas.dc.SelectClipRgn(&left, RGN_OR), SIMPLEREGION);
}

TEST(Regions, FillFrameInvertPaint) {
    Canvas canvas(7, 6);
    CRgn rgn;
    rgn.CreateRectRgn(1, 1, 6, 5);
    CBrush red(RGB(255, 0, 0)), blue(RGB(0, 0, 255));
    canvas.dc.FillRgn(&rgn, &red);
    // The frame lies inside the region's edge and is drawn over the fill: of the 5 by 4 pixels, 3
    // by 2 stay red.
    canvas.dc.FrameRgn(&rgn, &blue, 1, 1);
    EXPECT_EQ(canvas.Rows(), (Rows{".......", ".bbbbb.", ".brrrb.", ".brrrb.", ".bbbbb.", "......."}));
    const std::vector<COLORREF> before = canvas.Pixels();
    canvas.dc.InvertRgn(&rgn);
    EXPECT_EQ(canvas.Pixel(3, 3), RGB(0, 255, 255));
    // Inverting is its own opposite, so a second pass must restore every pixel, blue frame
    // included.
    canvas.dc.InvertRgn(&rgn);
    EXPECT_EQ(canvas.Pixels(), before);
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    // PaintRgn takes the brush selected in the context, where FillRgn was handed one; row 2 shows
    // it covering frame and fill alike.
    canvas.dc.PaintRgn(&rgn);
    EXPECT_EQ(canvas.Rows()[2], ".#####.");
    canvas.dc.SelectStockObject(WHITE_BRUSH);
}

} // namespace
