// Drawing the design into memory device contexts, read back as pixels.
#include "TopFixture.h"

namespace {

// Draws the design into a memory canvas and judges it by single pixels, chosen where a right and a
// wrong drawing differ. Draw uses a 1000 view starting at the canvas corner, so model coordinates
// are also pixel positions. Frames and handles are not drawn as such but recorded by the fake
// program in calls, which the tests empty before the drawing they check. The tests range over
// fills, holes, joins, dotted lines, selection marks and drawing order.
constexpr COLORREF kThread = RGB(0, 0, 128); // the fake's colour of every thread id
constexpr COLORREF kPaperWhite = RGB(255, 255, 255);

class DrawingTest : public TopTest {
protected:
    // Only makes the area; it has neither kind nor colour set for sewing and is not yet in the
    // model, so a test must do both before it shows.
    AreaItem* Square(float l, float t, float r, float b) {
        return Area({{l, t}, {r, t}, {r, b}, {l, b}});
    }
    // Both values are needed: with kind 0 or colour -1 an area is left out of the drawing.
    static void Sew(AreaItem* area) {
        area->regionSew.regionKind = 1;
        area->regionColour = 120;
    }
    void Draw(MemCanvas& canvas, bool underlayFrame = false) {
        const TraceViewInfo v{1000, CRect(0, 0, canvas.w, canvas.h)};
        model.DrawDesign(&canvas.dc, v, underlayFrame);
    }
};

TEST_F(DrawingTest, AnAreaWithoutKindOrColourIsNotDrawn) {
    AreaItem* noKind = Square(10, 10, 50, 50);
    noKind->regionSew.regionKind = 0;
    noKind->regionColour = 120;
    AreaItem* noColour = Square(60, 10, 90, 50);
    noColour->regionSew.regionKind = 1;
    noColour->regionColour = -1;
    Add({noKind, noColour});
    MemCanvas canvas(100, 60);
    Draw(canvas);
    EXPECT_EQ(canvas.Count(kPaperWhite), 100 * 60);
    // The same area appears once it is given a kind, so the blank canvas before was not caused by
    // its position or by the clip.
    Sew(noKind);
    Draw(canvas);
    EXPECT_EQ(canvas.Pixel(30, 30), kThread);
}

TEST_F(DrawingTest, AnAreaWithHolesIsFilledWithTheHolesOpen) {
    AreaItem* ring = Square(10, 10, 90, 90);
    Sew(ring);
    AreaItem* open = Square(30, 30, 50, 50);
    open->regionSew.regionKind = 0;
    AreaItem* sewn = Square(60, 60, 80, 80);
    sewn->regionSew.regionKind = 1; // a sewn hole is part of the area
    // The holes are linked by hand: child points to the first, next and prev join the two, and
    // each names the ring as its parent.
    ring->child = open;
    open->parent = ring;
    open->next = sewn;
    sewn->prev = open;
    sewn->parent = ring;
    Add({ring});
    MemCanvas canvas(100, 100);
    // The red ground tells a hole that was left open from one filled with white, which a white
    // canvas could not show.
    canvas.dc.FillSolidRect(0, 0, 100, 100, RGB(200, 0, 0));
    Draw(canvas);
    EXPECT_EQ(canvas.Pixel(20, 20), kThread);
    EXPECT_EQ(canvas.Pixel(40, 40), RGB(200, 0, 0)) << "the open hole shows what lies below";
    EXPECT_EQ(canvas.Pixel(70, 70), kThread);
    EXPECT_EQ(canvas.Pixel(5, 5), RGB(200, 0, 0));
}

TEST_F(DrawingTest, AClosedLineIsJoinedAtItsStartAnOpenOneHasCaps) {
    for (bool closed : {true, false}) {
        // Removes the line of the previous round, which would otherwise still ink the corner being
        // tested.
        model.ClearHistory();
        LineItem* line = Line({{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}});
        line->lineSew.kind = 2; // zigzag: mitred joins, flat caps
        line->lineSew.secondValue = 5; // 10 pixels wide
        if (closed)
            Close(line);
        Add({line});
        MemCanvas canvas(100, 100);
        Draw(canvas);
        // At a width of 10 the half is 5 and the tested corners are (16, 16) and (84, 16). With
        // flat caps the first side starts at x 20 and the last one stops at y 20, so neither
        // reaches (16, 16); only a join inks it.
        const int half = CGeocore::LineDrawWidth(line->lineSew, 1000) / 2;
        ASSERT_GT(half, 2);
        // The outer corner at the start point: inked by the join, left out by the two flat caps.
        EXPECT_EQ(canvas.Pixel(20 - half + 1, 20 - half + 1) == kThread, closed) << (closed ? "closed" : "open");
        EXPECT_EQ(canvas.Pixel(80 + half - 1, 20 - half + 1), kThread) << "the other corners are joined";
    }
}

TEST_F(DrawingTest, UnsewnLinesAreDottedDarkGrey) {
    for (int language : {0, kJapaneseLanguage}) {
        program.language = language;
        model.ClearHistory();
        LineItem* line = Line({{10, 20}, {90, 20}});
        line->lineSew.kind = 0;
        Add({line});
        MemCanvas canvas(100, 40);
        Draw(canvas);
        // The 76 columns from 12 to 87 leave out the line's ends. Each must be grey or a gap, and
        // asking for more than 10 of both rules out a solid line as well as a missing one.
        int grey = 0, gaps = 0;
        for (int x = 12; x < 88; ++x)
            (canvas.Pixel(x, 20) == RGB(64, 64, 64) ? grey : gaps) += 1;
        EXPECT_GT(grey, 10) << language;
        EXPECT_GT(gaps, 10) << "dotted";
    }
}

TEST_F(DrawingTest, ThePointToolShowsGreySquaresOnEveryLineButThePickedOne) {
    LineItem* picked = Line({{20, 20}, {80, 20}});
    LineItem* other = Line({{20, 60}, {80, 60}});
    Add({picked, other});
    model.SetDisplayMode(DISPLAY_FIGURE);
    // The press falls on the upper line and makes it the picked one, which is why only the lower
    // line shows grey squares.
    model.PressPoints(view, false, 50, 20);
    ASSERT_EQ(model.GetPickedLine(), picked);
    program.tool = 22;
    MemCanvas canvas(100, 100);
    Draw(canvas);
    // Each pixel is two off the end point in both directions: inside the square around it, but
    // clear of the line at y 60.
    EXPECT_EQ(canvas.Pixel(78, 62), RGB(192, 192, 192));
    EXPECT_EQ(canvas.Pixel(22, 58), RGB(192, 192, 192));
    EXPECT_NE(canvas.Pixel(78, 22), RGB(192, 192, 192));
}

TEST_F(DrawingTest, FigureModeHighlightsTheSelectionAndTheUnderlayFrameTakesItsFramesPlace) {
    LineItem* line = Line({{20, 20}, {80, 60}});
    Add({line});
    model.SetDisplayMode(DISPLAY_FIGURE);
    // The point (50, 40) is the middle of the line, so the press selects it. The same pixel later
    // shows which colour the line was drawn in.
    model.PressSelect(nullptr, view, false, 0, false, 50, 40);
    ASSERT_EQ(model.GetHitState(), HIT_SELECTION);
    MemCanvas canvas(100, 100);
    // The press may have recorded calls of its own; emptying the list makes the count below that
    // of the drawing alone.
    program.calls.clear();
    Draw(canvas, true);
    ASSERT_EQ(program.calls.size(), 1u);
    EXPECT_EQ(program.calls[0], "frame 255") << "the underlay's handles, no turn handle, no selection frame";
    // At y 20 the line itself is at x 20, so red at (50, 20) can only come from the frame's top
    // edge.
    EXPECT_EQ(canvas.Pixel(50, 20), RGB(255, 0, 0)) << "the underlay frame's red outline";
    EXPECT_EQ(canvas.Pixel(50, 40), RGB(255, 64, 0)) << "a selected line in the highlight colour";
    program.calls.clear();
    Draw(canvas, false);
    ASSERT_EQ(program.calls.size(), 1u);
    EXPECT_EQ(program.calls[0], "frame 511");
    // Outside the tracing view the selection is not drawn.
    MemCanvas other(100, 100);
    // Names the first canvas as the tracing view, so the second one is drawn without selection,
    // and its line keeps its ordinary black.
    program.tracingView = &canvas.dc;
    program.calls.clear();
    Draw(other, false);
    EXPECT_TRUE(program.calls.empty());
    EXPECT_EQ(other.Pixel(50, 40), RGB(0, 0, 0));
}

TEST_F(DrawingTest, AreasLieUnderLinesAndOutsideTheClipNothingIsConverted) {
    AreaItem* area = Square(10, 10, 90, 90);
    Sew(area);
    LineItem* line = Line({{0, 50}, {100, 50}});
    line->colour = 130;
    program.threadColours[130] = RGB(0, 128, 0);
    // The line is added before the area, so its place on top comes from the drawing order and not
    // from the order in the step.
    Add({line, area});
    MemCanvas canvas(100, 100);
    Draw(canvas);
    EXPECT_EQ(canvas.Pixel(50, 50), RGB(0, 128, 0)) << "the line lies over the area";
    EXPECT_EQ(canvas.Pixel(50, 30), kThread);
    // The area's extent ends near 90: a rectangle from 200 on misses it, while one from 80 on
    // overlaps its corner.
    EXPECT_EQ(COthc::ExtentMeetsRect(area, RECT{200, 200, 300, 300}), 0);
    EXPECT_EQ(COthc::ExtentMeetsRect(area, RECT{80, 80, 300, 300}), 1);
}

} // namespace
