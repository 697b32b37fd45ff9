/*
 * Draws figures, stamps, feather patterns and masks on small canvases and reads the pixels back.
 * Each case makes its own DrawCanvas, draws one object through its device context and looks at a
 * few telling pixels, or counts a colour along a row or column. Thread colours come from the
 * installed colour table, so what is expected follows that table. Failure messages carry the
 * canvas as text where the shape matters.
 */
#include "DrawCanvas.h"
#include "StitchSupport.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/model/Mask.h"
#include "stitch/model/SewFig.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/gdi/objects/Pen.h"

namespace {

constexpr UINT kThread = 105;
const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);

// The test framework builds a new fixture for each test, so the colour table is set up anew each
// time.
class FigureDraw : public ::testing::Test {
protected:
    COLORREF Colour(UINT id) { return colors.Get()->GetRGBValue(id); }
    InstalledColors colors;
};

// One quadrilateral from (5, 5) to (35, 25); rung 0 on x = 5, the last rung on x = 35.
CSewFigSeg Block() {
    // The points come in pairs, one pair for each rung.
    return CSewFigSeg(SewFigBlock12, Pts({{5, 5}, {5, 25}, {35, 5}, {35, 25}}), kThread);
}

// Both ends are counted, so 6 to 24 is 19 pixels.
int CountInColumn(const DrawCanvas& canvas, int x, int fromY, int toY, COLORREF colour) {
    int n = 0;
    for (int y = fromY; y <= toY; ++y)
        n += canvas.Pixel(x, y) == colour;
    return n;
}

} // namespace

TEST_F(FigureDraw, BlocksFilledOrAsEdges) {
    const COLORREF c = Colour(kThread);
    const struct {
        const char* name;
        bool simple; // DrawSimple: filled, without outline and detail
        int fill, outline;
        COLORREF inside;
        bool rung0Dashed, lastRungBlack;
    } cases[] = {
        {"filled, no detail: quadrilaterals and a dashed rung 0", true, 1, 0, c, true, false},
        {"filled with detail: every rung dashed", false, 1, 0, c, true, true},
        {"edges and rungs only", false, 0, 0, white, false, true},
        {"filled with the outline on top", false, 1, 1, c, true, true},
    };
    for (const auto& k : cases) {
        DrawCanvas canvas(40, 30);
        const CSewFigSeg block = Block();
        if (k.simple)
            block.DrawSimple(&canvas.dc, colors.Get());
        else
            block.Draw(&canvas.dc, k.fill, 0, colors.Get(), k.outline);
        const auto picture = Picture(canvas.Rows(c));
        EXPECT_EQ(canvas.Pixel(20, 15), k.inside) << k.name << picture;
        // The rung spans y = 5 to 25. Counting from 6 to 24 leaves out its corners, which also
        // belong to the block's long edges.
        const int rung0 = CountInColumn(canvas, 5, 6, 24, black);
        // Dashed means some black but fewer than the full 19 pixels. Where the flag is false
        // nothing is checked about rung 0.
        if (k.rung0Dashed) {
            EXPECT_GT(rung0, 0) << k.name << picture;
            EXPECT_LT(rung0, 19) << k.name << picture;
        }
        EXPECT_EQ(CountInColumn(canvas, 35, 6, 24, black) > 0, k.lastRungBlack) << k.name << picture;
    }
}

TEST_F(FigureDraw, FeedsDashedRunsSolid) {
    const struct {
        SewFigSegType type;
        int fill;
        COLORREF colour;
        bool gaps;
    } cases[] = {{SewFigRun, 0, black, false}, {SewFigRun, 1, Colour(kThread), false}, {SewFigFeed, 0, black, true}};
    for (const auto& k : cases) {
        DrawCanvas canvas(40, 10);
        CSewFig fig;
        fig.Add(CSewFigSeg(k.type, Pts({{2, 5}, {20, 5}, {38, 5}}), kThread));
        fig.Draw(&canvas.dc, k.fill, 0, colors.Get(), 0);
        // Columns 2 to 37 of the row the line lies on. Column 38 is left out because GDI does not
        // draw the end point of a line. A dot in this stretch is a gap.
        const std::string row = canvas.Rows(k.colour)[5].substr(2, 36);
        EXPECT_NE(row.find('x'), std::string::npos) << k.type << " " << row;
        EXPECT_EQ(row.find('.') != std::string::npos, k.gaps) << k.type << " " << row;
    }
    // One point makes no line, even with fill and outline asked for.
    DrawCanvas nothing(40, 10);
    CSewFigSeg(SewFigRun, Pts({{2, 5}}), kThread).Draw(&nothing.dc, 1, 0, colors.Get(), 1);
    EXPECT_TRUE(nothing.IsBlank());
}

// The run adds nothing to the region. The fill covers the whole canvas, but only the block's area
// turns red; (2, 2) and (37, 27) lie close to the run and outside the block, and stay white.
TEST_F(FigureDraw, TheClipRegionBecomesTheBlocks) {
    DrawCanvas canvas(40, 30);
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, Pts({{0, 0}, {39, 29}}), kThread));
    fig.Add(Block());
    fig.SetClipRegion(&canvas.dc);
    canvas.dc.FillSolidRect(0, 0, 40, 30, RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(20, 15), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(2, 2), white);
    EXPECT_EQ(canvas.Pixel(37, 27), white);
}

TEST(PatternDraw, StampsDrawTheirLinesInTheTurnedBox) {
    CTilePat pattern;
    CPoints across = Pts({{0, 512}, {1024, 512}}), diagonal = Pts({{0, 0}, {1024, 1024}});
    CPoints area = Pts({{0, 0}, {1024, 0}, {1024, 1024}});
    CPatData pieces[] = {CPatData(PolyTypeLine, &across, CPoint()), CPatData(PolyTypeArea, &area, CPoint())};
    for (CPatData& p : pieces)
        pattern.Add(p);
    const struct {
        const char* name;
        // Turning by 90 swaps the drawn and the blank pixel of the first row. A magnification of
        // 500 moves the line from height 20 to height 10, while 0 leaves the stamp as it is.
        int angle, hMirror, mag;
        CPoint on, off;
    } cases[] = {
        {"across the box", 0, 0, 0, {12, 20}, {20, 12}},
        {"turned upright", 90, 0, 0, {20, 12}, {12, 20}},
        {"magnified about the origin", 0, 0, 500, {2, 10}, {12, 20}},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(40, 40);
        CStampInfo stamp(&pattern, 20, 20, 20, 10, c.angle);
        stamp.m_bHMirror = c.hMirror;
        stamp.Draw(&canvas.dc, c.mag);
        EXPECT_EQ(canvas.Pixel(c.on.x, c.on.y), black) << c.name << Picture(canvas.Rows(black));
        EXPECT_EQ(canvas.Pixel(c.off.x, c.off.y), white) << c.name << Picture(canvas.Rows(black));
        EXPECT_LE(canvas.Count(black), 21) << c.name << ": area pieces are not drawn";
    }

    CTilePat slant;
    CPatData piece(PolyTypeLine, &diagonal, CPoint());
    slant.Add(piece);
    // The box runs from 10 to 30, so the diagonal passes (12, 12). Mirrored about the centre at x
    // = 20 it passes x = 40 - 12 = 28 at the same height.
    for (int mirror : {0, 1}) {
        DrawCanvas canvas(40, 40);
        CStampInfo stamp(&slant, 20, 20, 20, 20, 0);
        stamp.m_bHMirror = mirror;
        stamp.Draw(&canvas.dc);
        EXPECT_EQ(canvas.Pixel(mirror ? 28 : 12, 12), black) << mirror << Picture(canvas.Rows(black));
    }
}

TEST(PatternDraw, FeatherPreviewAndMask) {
    const COLORREF frame = RGB(0, 0, 255), line = RGB(255, 0, 0);
    DrawCanvas canvas(100, 70);
    CFeatherPat(10).Draw(&canvas.dc, 0, 0, 99, 69, 1.0, 1, frame, line);
    EXPECT_EQ(canvas.Pixel(0, 30), frame);
    EXPECT_EQ(canvas.Pixel(50, 69), frame);
    // Value 100 at step 0: from 2 above the bottom to 62 above it, at x = 2.
    EXPECT_EQ(CountInColumn(canvas, 2, 1, 68, line), 60);
    EXPECT_EQ(canvas.Pixel(2, 67), line);
    EXPECT_EQ(CountInColumn(canvas, 18, 1, 68, line), 0); // value 0 draws no length

    DrawCanvas top(100, 70);
    // At half scale step 0 moves from x = 2 to x = 1 and its line shrinks from 60 to 30 pixels.
    // With the flag at 0 the lines hang from the top, so this one begins at y = 1, just inside the
    // frame.
    CFeatherPat(10).Draw(&top.dc, 0, 0, 99, 69, 0.5, 0, frame, line);
    EXPECT_EQ(CountInColumn(top, 1, 1, 68, line), 30);
    EXPECT_EQ(top.Pixel(1, 1), line);

    DrawCanvas masked(40, 40);
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CPen* before = masked.dc.SelectObject(&red);
    // The right side is 5 + 20 + 1 + 3 = 29 and the top 30 - 10 - 2 - 4 = 14. The box comes out
    // black, not in the red pen selected before the call, and its inside stays blank.
    CMask(5, 30, 20, 10, 1, 2, 3, 4).Draw(&masked.dc); // outer box (5, 14) to (29, 30)
    EXPECT_EQ(masked.Pixel(5, 20), black);
    EXPECT_EQ(masked.Pixel(28, 14), black);
    EXPECT_EQ(masked.Pixel(15, 20), white);
    // SelectObject returns the pen it replaces, so this one call checks the mask's clean-up and
    // also takes the red pen out of the device context before that pen is destroyed.
    EXPECT_EQ(masked.dc.SelectObject(before), &red) << "the previous pen is selected back";
}
