// The page drawing routines, read back pixel by pixel from memory device contexts.
#include "tracer/common/drawing/SheetDrawing.h"

#include "DrawingFixture.h"
#include "tracer/common/TraceProgramValues.h"
#include "tracer/common/drawing/ThreadColours.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kGridDot = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// The order of the members matters: colours refers to colData, and painter refers to values and
// colours, so each is built after what it uses. Language 0 puts the fixed colours at indexes 96 to
// 98.
class SheetDrawingTest : public ::testing::Test {
protected:
    CColData colData;
    CTraceProgramValues values{TraceHostRecord{}};
    CThreadColours colours{colData, 0};
    CSheetPainter painter{values, colours};
};

TEST_F(SheetDrawingTest, TheSheetRectangleAtAZoom) {
    // The model is 1000 x 24 = 24000 units wide and the page 100 x 1000 / 50 = 2000, so the
    // centred page starts at (24000 - 2000) / 2 = 11000.
    EXPECT_EQ(SheetRectAtZoom(1000, 100, 100), CRect(11000, 11000, 13000, 13000));
    // W = (int)(w x z / 50): 130 x 333 / 50 = 865.8; the model 7992 wide.
    EXPECT_EQ(SheetRectAtZoom(333, 130, 50), CRect((7992 - 865) / 2, (7992 - 333) / 2, (7992 - 865) / 2 + 865,
                                                   (7992 - 333) / 2 + 333));
}

TEST_F(SheetDrawingTest, ASmallSpacingIsDoubledUntilItReachesFiveUnits) {
    // Zoom 100: the 100 mm page spans 1100..1300, the model centre is 1200; grid 0.75 mm gives a
    // spacing of 1.5 units, drawn at 6.
    SheetCanvas canvas(300, 300);
    // Moves logical 1050 to pixel 0, so the 300-pixel bitmap covers 1050 to 1349 on both axes.
    // Pixel takes logical coordinates, which lets the checks use model positions.
    canvas.dc.SetViewportOrg(-1050, -1050);
    ViewGeometry g;
    g.zoom = 100;
    g.visible = CRect(1050, 1050, 1350, 1350);
    values.designStage = 5;
    // The spacing goes 1.5, 3, 6, which is two doublings, and the result is 1 + 2 = 3. Columns and
    // rows are counted from the centre 1200, so 1206 and 1194 are columns and 1212 and 1170 are
    // rows.
    EXPECT_EQ(painter.DrawSheetGrid(&canvas.dc, 0.75f, g, 5, 1, 100, 100), 3);
    EXPECT_EQ(canvas.Pixel(1206, 1212), kGridDot);
    EXPECT_EQ(canvas.Pixel(1194, 1170), kGridDot);
    EXPECT_EQ(canvas.Pixel(1203, 1212), kWhite) << "between two columns";
    EXPECT_EQ(canvas.Pixel(1200, 1150), kLightGrey) << "the axis column through the centre";
    EXPECT_EQ(canvas.Pixel(1150, 1200), kLightGrey) << "the axis row";
    EXPECT_EQ(canvas.Pixel(1094, 1212), kWhite) << "no dots outside the page";
    EXPECT_EQ(canvas.Pixel(1100, 1150), kBlack) << "the border";

    SheetCanvas plain(300, 300);
    plain.dc.SetViewportOrg(-1050, -1050);
    EXPECT_EQ(painter.DrawSheetGrid(&plain.dc, 0.75f, g, 5, 0, 100, 100), 0) << "no grid without the flag";
    EXPECT_EQ(plain.Pixel(1206, 1212), kWhite);
    EXPECT_EQ(painter.DrawSheetGrid(&plain.dc, 0.75f, g, 6, 1, 100, 100), 0) << "no grid outside mode 5";
    EXPECT_EQ(painter.DrawSheetGrid(&plain.dc, 0.0f, g, 5, 1, 100, 100), 1) << "a spacing of 0 draws nothing";
}

TEST_F(SheetDrawingTest, WithAxesTheGridIsLinesAndTheAxesAreBlueGrey) {
    SheetCanvas canvas(300, 300);
    canvas.dc.SetViewportOrg(-1050, -1050);
    ViewGeometry g;
    g.zoom = 100;
    g.visible = CRect(1050, 1050, 1350, 1350);
    values.withAxes = 1;
    // 5 mm at this zoom is 5 x 100 / 50 = 10 units, wide enough without doubling, so the result is
    // 1. The probes at 1157 lie between grid positions on one axis, where a dotted grid would
    // leave white and only a continuous line can show.
    EXPECT_EQ(painter.DrawSheetGrid(&canvas.dc, 5.0f, g, 5, 1, 100, 100), 1); // spacing 10
    EXPECT_EQ(canvas.Pixel(1210, 1157), kLightGrey);
    EXPECT_EQ(canvas.Pixel(1157, 1190), kLightGrey);
    EXPECT_EQ(canvas.Pixel(1200, 1157), RGB(102, 102, 153));
    EXPECT_EQ(canvas.Pixel(1157, 1200), RGB(102, 102, 153));
    EXPECT_EQ(canvas.Pixel(1205, 1157), kWhite);
}

TEST_F(SheetDrawingTest, TheShadowHasAtLeastOneLine) {
    // The line count is cut to a whole number before the minimum applies: zoom 200 gives 0.8, cut
    // to 0 and raised to 1, while 300 gives 1.2 and 500 gives exactly 2.
    struct Case {
        int zoom;
        int lines; // (int)(zoom x 0.2 / 50), at least 1
    } cases[] = {{200, 1}, {300, 1}, {500, 2}, {1000, 4}};
    for (const Case& c : cases) {
        const CRect sheet = SheetRectAtZoom(c.zoom, 10, 10);
        SheetCanvas canvas(sheet.Width() + 40, sheet.Height() + 40);
        // Leaves a margin of 20 pixels around the sheet, so the shadow and the white beyond it
        // both fall on the bitmap.
        canvas.dc.SetViewportOrg(-(sheet.left - 20), -(sheet.top - 20));
        ViewGeometry g;
        g.zoom = c.zoom;
        g.visible = CRect(sheet.left - 20, sheet.top - 20, sheet.right + 20, sheet.bottom + 20);
        // With a grid flag of 0 only the border and its shadow are drawn, so no grid dot can
        // disturb the probes.
        painter.DrawSheetGrid(&canvas.dc, 5.0f, g, 5, 0, 10, 10);
        const int midY = (sheet.top + sheet.bottom) / 2;
        // The right edge of a rectangle is exclusive: the outline occupies right - 1 and the first
        // shadow line is at right itself. At zoom 1000 the shadow fills right to right + 3, and
        // right + 4 must be white.
        EXPECT_EQ(canvas.Pixel(sheet.right - 1, midY), kBlack) << c.zoom << " the outline";
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(canvas.Pixel(sheet.right + i, midY), kBlack) << c.zoom << " shadow line " << i;
        EXPECT_EQ(canvas.Pixel(sheet.right + c.lines, midY), kWhite) << c.zoom;
        EXPECT_EQ(canvas.Pixel(sheet.left + c.lines, sheet.bottom + c.lines - 1), kBlack) << c.zoom << " along the bottom";
        EXPECT_EQ(canvas.Pixel(sheet.right - 2, midY), kWhite) << c.zoom << " the page itself is not painted";
    }
}

TEST_F(SheetDrawingTest, OnlyTheSewingStageUsesTheUsersColours) {
    // Both stages run with the same chosen colours, so stage 5 proves that they are ignored there
    // and stage 6 that they are used.
    values.backColorIndex = 0;  // black
    values.pageColorIndex = 13; // red
    struct Case {
        int stage;
        COLORREF background, page, border;
    } cases[] = {{5, kLightGrey, kWhite, kBlack}, {6, kBlack, kRed, kBlack}};
    for (const Case& c : cases) {
        values.designStage = c.stage;
        SheetCanvas canvas(100, 100);
        canvas.dc.SetViewportOrg(-2370, -2370);
        ViewGeometry g;
        // The page is 10 x 200 / 50 = 40 units in a model of 4800, so it starts at (4800 - 40) / 2
        // = 2380.
        g.zoom = 200; // a 10 mm page at 2380..2420
        g.visible = CRect(2370, 2370, 2470, 2470);
        painter.FillViewBackground(&canvas.dc, g.visible);
        painter.DrawSheetPage(&canvas.dc, g, 10, 10);
        EXPECT_EQ(canvas.Pixel(2372, 2372), c.background) << c.stage;
        EXPECT_EQ(canvas.Pixel(2400, 2400), c.page) << c.stage;
        EXPECT_EQ(canvas.Pixel(2380, 2400), c.border) << c.stage;
    }
    // The border turns white only in combination: the loop above has shown a black one on the red
    // page at the same stage 6.
    values.pageColorIndex = 0;
    values.designStage = 6;
    SheetCanvas canvas(100, 100);
    painter.DrawSheetBorder(&canvas.dc, CRect(10, 10, 50, 50), 1);
    EXPECT_EQ(canvas.Pixel(10, 30), kWhite) << "black on black would not show: a white border";
}

TEST_F(SheetDrawingTest, SelectionHandlesAndTheRotationKnob) {
    SheetCanvas canvas(300, 300);
    ViewGeometry g;
    g.visible = CRect(0, 0, 300, 300);
    const CRect r(100, 100, 200, 160);
    // 0x1FF asks for the eight handles (0xFF) and the knob (0x100). The handles sit outside the
    // rectangle, so the upper left one starts at 100 - 8 = 92 and the right-hand ones at 200.
    DrawSelectionHandles(r, &canvas.dc, g, 0x1FF);
    // mx = (100 + 200 - 7) / 2 = 146, my = (100 + 160 - 7) / 2 = 126.
    const POINT corners[] = {{92, 92}, {146, 92}, {200, 92}, {92, 126}, {200, 126}, {92, 160}, {146, 160}, {200, 160}};
    for (const POINT& p : corners) {
        EXPECT_EQ(canvas.Pixel(p.x, p.y), kBlack) << p.x << "," << p.y;
        EXPECT_EQ(canvas.Pixel(p.x + 7, p.y + 7), kBlack) << p.x << "," << p.y;
        EXPECT_EQ(canvas.Pixel(p.x + 8, p.y + 3), kWhite) << p.x << "," << p.y;
    }
    EXPECT_EQ(canvas.Pixel(150, 81), kRed) << "the knob in (145, 76)-(155, 86)";
    EXPECT_EQ(canvas.Pixel(150, 88), kWhite);

    SheetCanvas part(300, 300);
    g.visible = CRect(0, 0, 150, 150);
    // 0x01 is the upper left handle and 0x04 the upper right one. The latter starts at x = 200,
    // past 150 + 8 = 158, so it is skipped although its flag is set.
    DrawSelectionHandles(r, &part.dc, g, 0x04 | 0x01);
    EXPECT_EQ(part.Pixel(92, 92), kBlack);
    EXPECT_EQ(part.Pixel(203, 95), kWhite) << "a handle beyond 8 units of the visible rectangle is left out";
}

TEST_F(SheetDrawingTest, AClosedOutlineHasOneHandleWhereItEndsOnItsStart) {
    SheetCanvas canvas(100, 100);
    // The last point repeats the first. Inverting the same box twice would leave white, so the
    // black corner at 17 (20 - 3) proves that it was drawn once.
    const POINT points[] = {{20, 20}, {40, 20}, {40, 40}, {20, 20}};
    const CPSelIndex none;
    DrawPointHandles(&canvas.dc, CRect(0, 0, 100, 100), points, 4, none, 0);
    EXPECT_EQ(canvas.Pixel(17, 17), kBlack) << "drawn twice it would have cancelled itself";
    EXPECT_EQ(canvas.Pixel(43, 20), kBlack);
    EXPECT_EQ(canvas.Pixel(20, 20), kWhite) << "a hollow box";
    DrawPointHandles(&canvas.dc, CRect(0, 0, 100, 100), points, 4, none, 0);
    EXPECT_EQ(canvas.Pixel(17, 17), kWhite) << "drawing again restores the pixels";
    EXPECT_EQ(canvas.Pixel(43, 20), kWhite);

    CPSelIndex second;
    second.Add(1);
    second.Add(7); // beyond the outline: ignored
    // Flag 0x2 gives the first point type 2, and 0x4 shifted right by one gives the last point
    // type 2 as well. Not-exclusive-or on white yields the pen's own colour, so the red can be
    // checked directly, but only because the earlier handles were first removed by the second
    // drawing.
    DrawPointHandles(&canvas.dc, CRect(0, 0, 100, 100), points, 4, second, 0x2 | 0x4);
    EXPECT_EQ(canvas.Pixel(40, 20), kBlack) << "a selected point is a filled square";
    EXPECT_EQ(canvas.Pixel(37, 17), kBlack);
    EXPECT_EQ(canvas.Pixel(16, 16), kRed) << "a junction end has the red double box";
}

TEST_F(SheetDrawingTest, PointMarksAndBoxes) {
    SheetCanvas canvas(100, 100);
    // The filled marks exclude their right and bottom edge: type 0 covers 17 to 22 around 20, and
    // type 1 covers 46 to 52 around 50. The centres are 30 units apart so that no mark inverts
    // another.
    DrawPointMark(0, &canvas.dc, 20, 20);
    EXPECT_EQ(canvas.Pixel(17, 17), kBlack);
    EXPECT_EQ(canvas.Pixel(22, 22), kBlack);
    EXPECT_EQ(canvas.Pixel(23, 23), kWhite);
    DrawPointMark(1, &canvas.dc, 50, 20);
    EXPECT_EQ(canvas.Pixel(46, 16), kBlack);
    EXPECT_EQ(canvas.Pixel(52, 22), kBlack);
    EXPECT_EQ(canvas.Pixel(53, 22), kWhite);
    DrawPointMark(2, &canvas.dc, 80, 20);
    EXPECT_EQ(canvas.Pixel(77, 17), kRed);
    EXPECT_EQ(canvas.Pixel(83, 23), kRed);
    EXPECT_EQ(canvas.Pixel(84, 20), kWhite);
    // Type 1 is two nested outlines, 3 and 4 units from the centre, so 17 and 16 are black and 18
    // is already the hollow inside.
    DrawPointBox(&canvas.dc, 1, 20, 60);
    EXPECT_EQ(canvas.Pixel(17, 60), kBlack);
    EXPECT_EQ(canvas.Pixel(16, 60), kBlack);
    EXPECT_EQ(canvas.Pixel(18, 60), kWhite);
}

TEST_F(SheetDrawingTest, TheEdgesOfSelectedPointsAreDrawnOnce) {
    SheetCanvas canvas(140, 20);
    const POINT points[] = {{10, 10}, {30, 10}, {50, 10}, {70, 10}, {90, 10}, {110, 10}};
    CPSelIndex selected;
    // Added in descending order and adjacent on purpose. Both points touch segment 2-3, which
    // would vanish if it were inverted once for each of them.
    selected.Add(3);
    selected.Add(2);
    DrawSelectedPointEdges(points, &canvas.dc, 6, selected, false);
    // The probes are at the middle of each segment, away from the shared points, where two strokes
    // can meet and cancel.
    EXPECT_EQ(canvas.Pixel(20, 10), kWhite) << "0-1";
    EXPECT_EQ(canvas.Pixel(40, 10), kGreen) << "1-2";
    EXPECT_EQ(canvas.Pixel(60, 10), kGreen) << "2-3, once";
    EXPECT_EQ(canvas.Pixel(80, 10), kGreen) << "3-4";
    EXPECT_EQ(canvas.Pixel(100, 10), kWhite) << "4-5";

    SheetCanvas closed(120, 120);
    const POINT square[] = {{10, 10}, {100, 10}, {100, 100}, {10, 100}};
    // Point 0 touches 0-1 and, because the outline is closed, also 3-0.
    CPSelIndex first;
    first.Add(0);
    DrawSelectedPointEdges(square, &closed.dc, 4, first, true);
    EXPECT_EQ(closed.Pixel(50, 10), kGreen) << "0-1";
    EXPECT_EQ(closed.Pixel(10, 50), kGreen) << "the closing segment";
    EXPECT_EQ(closed.Pixel(100, 50), kWhite);
}

TEST_F(SheetDrawingTest, SpokesAndTheTurnedFrameUndoThemselves) {
    SheetCanvas canvas(100, 100);
    const POINT points[] = {{50, 50}, {90, 50}, {50, 90}};
    // Sets a known mode, so that both the returned value and the mode left in the context can be
    // compared with it.
    canvas.dc.SetROP2(R2_COPYPEN);
    EXPECT_EQ(DrawXorSpokes(&canvas.dc, points, 3), R2_COPYPEN);
    EXPECT_EQ(canvas.dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(canvas.Pixel(70, 50), kBlack);
    EXPECT_EQ(canvas.Pixel(50, 70), kBlack);
    DrawXorSpokes(&canvas.dc, points, 3);
    EXPECT_EQ(canvas.Pixel(70, 50), kWhite);

    // The frame is only 6 units high; half of the 8 extra units go above it, which moves the top
    // edge from 40 to 36.
    DrawRotatedFrame(&canvas.dc, CRect(40, 40, 60, 46), 0.0);
    EXPECT_EQ(canvas.Pixel(50, 36), kBlack) << "a low frame is made 8 units higher";
    DrawRotatedFrame(&canvas.dc, CRect(40, 40, 60, 46), 0.0);
    EXPECT_EQ(canvas.Pixel(50, 36), kWhite);
    const double quarter = 1.5707963267948966;
    // The 60 x 20 frame turns about its centre (50, 50) and then spans 40 to 60 across and 20 to
    // 80 down. (40, 30) lies on a long side; (30, 40) would be on the top edge if the frame had
    // not turned.
    DrawRotatedFrame(&canvas.dc, CRect(20, 40, 80, 60), quarter);
    EXPECT_EQ(canvas.Pixel(40, 30), kBlack) << "turned a quarter: the long sides run down";
    EXPECT_EQ(canvas.Pixel(30, 40), kWhite);
}

TEST_F(SheetDrawingTest, AFocusRectangleIsNormalisedAndWidened) {
    SheetCanvas canvas(100, 100);
    // The corners are given in reverse, so the rectangle must first become 20 to 60; widening by 4
    // then puts its left edge at 16. With exact set it stays at 20, and 16 remains white.
    DrawDragFocusRect(CRect(60, 60, 20, 20), &canvas.dc, false);
    EXPECT_NE(canvas.Pixel(16, 40) & 0xFFFFFF, kWhite);
    EXPECT_EQ(canvas.Pixel(20, 40), kWhite);
    SheetCanvas exact(100, 100);
    DrawDragFocusRect(CRect(60, 60, 20, 20), &exact.dc, true);
    EXPECT_EQ(exact.Pixel(16, 40), kWhite);
}

} // namespace
