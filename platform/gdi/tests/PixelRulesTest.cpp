// The platform's pixel rules for aliased drawing, as exact pixel tables.
#include "Canvas.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/gdi/dc/internal/Raster.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Rows = std::vector<std::string>;

TEST(PixelRules, LinesLeaveOutTheirEndPoint) {
    struct Case {
        const char* name;
        POINT from, to;
        Rows expected;
    } cases[] = {
        {"horizontal", {1, 1}, {6, 1}, {"........", ".#####..", "........", "........"}},
        {"leftward", {6, 2}, {1, 2}, {"........", "........", "..#####.", "........"}},
        {"vertical", {3, 0}, {3, 3}, {"...#....", "...#....", "...#....", "........"}},
        {"diagonal", {0, 0}, {4, 4}, {"#.......", ".#......", "..#.....", "...#...."}},
        // Nearest rows: 0, 0.4, 0.8, 1.2, 1.6 round to 0, 0, 1, 1, 2.
        {"shallow", {0, 0}, {5, 2}, {"##......", "..##....", "....#...", "........"}},
        // Halfway rows stay on the row the line starts from.
        {"tie", {0, 0}, {4, 2}, {"##......", "..##....", "........", "........"}},
        {"steep", {7, 0}, {6, 4}, {".......#", ".......#", ".......#", "......#."}},
        {"point", {2, 2}, {2, 2}, {"........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 4);
        canvas.dc.MoveTo(c.from);
        canvas.dc.LineTo(c.to);
        EXPECT_EQ(canvas.Rows(), c.expected) << c.name << Picture(canvas.Rows());
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(c.to)) << c.name;
    }
}

TEST(PixelRules, PolylineVerticesAreDrawnOnce) {
    // With the inverting mix mode a pixel drawn twice would come back white.
    Canvas canvas(7, 5);
    canvas.dc.SetROP2(R2_NOT);
    const POINT closed[] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}};
    canvas.dc.Polyline(closed, 5);
    EXPECT_EQ(canvas.Rows(), (Rows{".......", ".#####.", ".#...#.", ".#####.", "......."}))
        << Picture(canvas.Rows());

    Canvas joined(7, 5);
    joined.dc.SetROP2(R2_NOT);
    joined.dc.MoveTo(1, 1);
    for (const POINT& p : closed)
        joined.dc.LineTo(p);
    EXPECT_EQ(joined.Rows(), canvas.Rows());
}

TEST(PixelRules, RectangleAndEllipseLeaveOutRightAndBottom) {
    CBrush red(RGB(255, 0, 0));
    struct Case {
        const char* name;
        bool nullPen;
        bool ellipse;
        Rows expected;
    } cases[] = {
        {"rectangle", false, false, {"........", ".#####..", ".#rrr#..", ".#####..", "........"}},
        // Without a pen the filled area loses its right and bottom rows.
        {"rectangle without pen", true, false, {"........", ".rrrr...", ".rrrr...", "........", "........"}},
        {"ellipse", false, true, {"........", "..###...", ".#rrr#..", "..###...", "........"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 5);
        canvas.dc.SelectObject(&red);
        if (c.nullPen)
            canvas.dc.SelectStockObject(NULL_PEN);
        if (c.ellipse)
            canvas.dc.Ellipse(1, 1, 6, 4);
        else
            canvas.dc.Rectangle(1, 1, 6, 4);
        EXPECT_EQ(canvas.Rows(), c.expected) << c.name << Picture(canvas.Rows());
        canvas.dc.SelectStockObject(WHITE_BRUSH);
        canvas.dc.SelectStockObject(BLACK_PEN);
    }
}

TEST(PixelRules, EllipseIsSymmetricAndTouchesItsBox) {
    Canvas canvas(12, 10);
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    canvas.dc.Ellipse(1, 1, 11, 9);
    EXPECT_EQ(canvas.Rows(), (Rows{
                                 "............",
                                 "....####....",
                                 "..########..",
                                 ".##########.",
                                 ".##########.",
                                 ".##########.",
                                 ".##########.",
                                 "..########..",
                                 "....####....",
                                 "............",
                             }))
        << Picture(canvas.Rows());
}

TEST(PixelRules, FillRectCoversLeftTopToRightBottomExclusive) {
    Canvas canvas(6, 4);
    CBrush blue(RGB(0, 0, 255));
    const CRect box(1, 1, 4, 3);
    canvas.dc.FillRect(box, &blue);
    canvas.dc.FillRect(CRect(5, 3, 5, 9), &blue); // empty: nothing
    EXPECT_EQ(canvas.Rows(), (Rows{"......", ".bbb..", ".bbb..", "......"}));
}

TEST(PixelRules, PolygonFillModes) {
    // A five-pointed star drawn in one stroke: its centre is inside only with winding fill. The
    // apex (5, 0) lies on a left and a right edge at once and stays empty; row 4 is the arms'
    // top edge and is filled, row 10 their bottom and is not.
    const POINT star[] = {{1, 10}, {5, 0}, {9, 10}, {0, 4}, {10, 4}};
    struct Case {
        int mode;
        Rows expected;
    } cases[] = {
        {ALTERNATE,
         {
             "...........",
             ".....#.....",
             ".....#.....",
             "....###....",
             "####...###.",
             "..#....##..",
             ".......#...",
             "...##.##...",
             "..##..###..",
             "..#.....#..",
             "...........",
         }},
        {WINDING,
         {
             "...........",
             ".....#.....",
             ".....#.....",
             "....###....",
             "##########.",
             "..#######..",
             "...#####...",
             "...#####...",
             "..##..###..",
             "..#.....#..",
             "...........",
         }},
    };
    for (const Case& c : cases) {
        Canvas canvas(11, 11);
        canvas.dc.SelectStockObject(BLACK_BRUSH);
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SetPolyFillMode(c.mode);
        canvas.dc.Polygon(star, 5);
        EXPECT_EQ(canvas.Rows(), c.expected) << c.mode << Picture(canvas.Rows());
    }
}

TEST(PixelRules, PolygonWithoutPenFillsLeftTopEdgesOnly) {
    Canvas canvas(8, 8);
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    canvas.dc.SelectStockObject(NULL_PEN);
    const POINT triangle[] = {{1, 1}, {7, 1}, {1, 7}};
    canvas.dc.Polygon(triangle, 3);
    EXPECT_EQ(canvas.Rows(), (Rows{"........", ".######.", ".#####..", ".####...", ".###....", ".##.....",
                                   ".#......", "........"}))
        << Picture(canvas.Rows());
}

TEST(PixelRules, StyledCosmeticLinesAndOpaqueGaps) {
    CPen dot(PS_DOT, 0, RGB(0, 0, 0));
    Canvas canvas(14, 2);
    canvas.dc.SelectObject(&dot);
    canvas.dc.SetBkColor(RGB(255, 0, 0));
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(14, 0);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(7, 1);
    canvas.dc.LineTo(14, 1); // the pattern runs on from the previous segment
    EXPECT_EQ(canvas.Rows(), (Rows{"###rrr###rrr##", "###...###...##"})) << Picture(canvas.Rows());
    canvas.dc.SelectStockObject(BLACK_PEN);
}

TEST(PixelRules, ClippedLinesDrawExactlyTheirVisiblePixels) {
    // Lines from far outside, in every direction, against a clip rectangle: the pixels drawn are
    // the line's own pixels inside the clip, and nothing is written outside the bitmap.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-40, 60);
    for (int trial = 0; trial < 300; ++trial) {
        Canvas canvas(20, 16);
        canvas.dc.IntersectClipRect(2, 3, 17, 13);
        const int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random),
                  y1 = coordinate(random);
        canvas.dc.MoveTo(x0, y0);
        canvas.dc.LineTo(x1, y1);
        std::vector<std::string> expected(16, std::string(20, '.'));
        for (const QPoint& p : Raster::LinePixels(x0, y0, x1, y1))
            if (p.x() >= 2 && p.x() < 17 && p.y() >= 3 && p.y() < 13)
                expected[size_t(p.y())][size_t(p.x())] = '#';
        ASSERT_EQ(canvas.Rows(), expected) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(PixelRules, FarCoordinatesAreCheap) {
    // A line across a few thousand million logical units only walks its visible pixels.
    Canvas canvas(8, 8);
    canvas.dc.MoveTo(-2000000000, 4);
    canvas.dc.LineTo(2000000000, 4);
    EXPECT_EQ(canvas.Rows()[4], "########");
}

} // namespace
