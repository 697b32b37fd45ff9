/*
 * Draws small embroidery paths on 64 by 64 canvases and judges the result by counting pixels of
 * known colours, then probes hit testing and the order of sewing. The fixture gives line and
 * region distinct colours, builds shapes from point lists and switches their parts on. Part
 * numbers run through it all: 0 is the region, 1 the line and 2 the region's second colour. Zoom,
 * current tool and selection are read from the shared host object, so tests set them there before
 * drawing or hit testing.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbLine.h"

namespace {

class PathDrawTest : public HostTest {
protected:
    PathDrawTest() {
        host.m_Default.m_nLineColor = 200;   // drawn RGB(200, 0, 1)
        host.m_Default.m_nRegionColor = 120; // drawn RGB(120, 0, 1)
    }

    // The bound rectangle is fixed at 0 to 100 whatever the points are, even for the hit-test
    // shapes that reach 200 or 300.
    CEmbLine Shape(std::initializer_list<CPoint> points, BOOL open) {
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        return CEmbLine(design, CRect(0, 0, 100, 100), list, open);
    }
    // Sides run from 10 to 50, giving an outline of 160 pixels and an inside of about 1600, the
    // numbers behind the pixel limits below.
    CEmbLine Square(BOOL open = FALSE) { return Shape({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, open); }

    static void Sew(CEmbPath& path, BOOL line, BOOL region, LineSewKind kind = LINE_RUN) {
        path.SetLineSew(line, TRUE);
        path.SetLineKind(kind);
        path.SetRegionSew(region, TRUE);
    }
};

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
const COLORREF kLine = RGB(200, 0, 1), kRegion = RGB(120, 0, 1);

// Counts everything drawn, provided the canvas starts white and measures 64 by 64; another size
// would need another total.
int NotWhite(const Canvas& canvas) {
    return 64 * 64 - canvas.Count(kWhite);
}

// Each row switches parts on and draws one part number. An open shape never shows a region, and a
// dotted black outline stands in where neither a sewn line nor a visible region would show the
// shape.
TEST_F(PathDrawTest, WhatEachPartShows) {
    struct Case {
        const char* what;
        BOOL open, line, region;
        int part;
        COLORREF color; // the colour drawn, white for nothing
        int minPixels;
    } cases[] = {
        {"open, region on, line off: no region", TRUE, FALSE, TRUE, 0, kWhite, 0},
        {"open, region on, line off: the dotted outline", TRUE, FALSE, TRUE, 1, kBlack, 40},
        {"closed, region on, line off: the region shows the shape", FALSE, FALSE, TRUE, 1, kWhite, 0},
        {"closed, region on: filled in its colour", FALSE, FALSE, TRUE, 0, kRegion, 1600},
        {"closed, line on: the line in its colour", FALSE, TRUE, FALSE, 1, kLine, 150},
        {"closed, nothing sewn: the dotted outline", FALSE, FALSE, FALSE, 1, kBlack, 60},
        {"second colour not sewn", FALSE, TRUE, TRUE, 2, kWhite, 0},
        {"line on, another part number", FALSE, TRUE, FALSE, 7, kWhite, 0},
    };
    for (const Case& c : cases) {
        // A fresh canvas and shape for each row keep pixels and settings of one case out of the
        // next.
        Canvas canvas(64, 64);
        CEmbLine square = Square(c.open);
        Sew(square, c.line, c.region);
        square.Draw(&canvas.dc, c.part, FALSE);
        if (c.color == kWhite) {
            EXPECT_EQ(NotWhite(canvas), 0) << c.what;
        } else {
            EXPECT_GE(canvas.Count(c.color), c.minPixels) << c.what;
            // Equal counts mean that no other colour was drawn, which the minimum alone would not
            // reveal.
            EXPECT_EQ(canvas.Count(c.color), NotWhite(canvas)) << c.what;
        }
    }
    // In the sewing-order window an unsewn line is not shown.
    Canvas canvas(64, 64);
    CEmbLine open = Square(TRUE);
    Sew(open, FALSE, FALSE);
    // Draw gives an unsewn shape a dotted outline, as the table above expects; the list version
    // must leave the canvas blank.
    open.DrawPartInList(&canvas.dc, 1, FALSE);
    EXPECT_EQ(NotWhite(canvas), 0);
}

// With both parts sewn, drawing part 0 gives the fill plus an outline in black, not in the line's
// colour. The point 30, 30 is the middle of the square and 5, 5 lies outside it.
TEST_F(PathDrawTest, RegionPreviewWithTheLineOutlined) {
    Canvas canvas(64, 64);
    CEmbLine square = Square();
    Sew(square, TRUE, TRUE);
    square.Draw(&canvas.dc, 0, FALSE);
    EXPECT_EQ(canvas.Pixel(30, 30), kRegion);
    EXPECT_GT(canvas.Count(kBlack), 40); // the dotted outline over the fill
    EXPECT_EQ(canvas.Pixel(5, 5), kWhite);
    // Drawn with the flag set, the fill alone.
    Canvas plain(64, 64);
    square.Draw(&plain.dc, 0, TRUE);
    EXPECT_EQ(plain.Count(kBlack), 0);
    EXPECT_EQ(plain.Pixel(30, 30), kRegion);
}

// The outline is 160 pixels long, so a run line gives about 160 and a triple line about 480. The
// stem covers 60 x 60 less 20 x 20, or 3200. The ranges leave room for how corners are drawn.
TEST_F(PathDrawTest, LinePensSuggestTheStitchWidth) {
    struct Case {
        LineSewKind kind;
        int minPixels, maxPixels;
    } cases[] = {
        {LINE_RUN, 150, 170},    // one pixel wide round the 40 x 40 square
        {LINE_TRIPLE, 400, 520}, // three pixels wide
        {LINE_STEM, 2800, 3300}, // the stem width, 20: from 0 to 60 less the inside from 20 to 40
    };
    for (const Case& c : cases) {
        Canvas canvas(64, 64);
        CEmbLine square = Square();
        Sew(square, TRUE, FALSE, c.kind);
        square.Draw(&canvas.dc, 1, FALSE);
        EXPECT_GE(canvas.Count(kLine), c.minPixels) << c.kind;
        EXPECT_LE(canvas.Count(kLine), c.maxPixels) << c.kind;
    }
    // A cutwork line in a list is the plain dotted pen in the first needle's colour.
    Canvas canvas(64, 64);
    CEmbLine square = Square();
    Sew(square, TRUE, FALSE, LINE_CUT);
    square.DrawPartInList(&canvas.dc, 1, FALSE);
    EXPECT_GT(canvas.Count(RGB(96, 0, 1)), 40);
    EXPECT_EQ(canvas.Count(RGB(96, 0, 1)), NotWhite(canvas));
}

// XOR with the same pen twice gives back the old pixel, so a second identical draw must erase the
// first. That holds only if Draw respects the raster mode set on the device context and draws the
// same pixels both times.
TEST_F(PathDrawTest, FeedbackDrawnTwiceRestoresThePicture) {
    for (LineSewKind kind : {LINE_RUN, LINE_TRIPLE, LINE_STEM}) {
        Canvas canvas(64, 64);
        // A coloured band of 20 x 64, or 1280 pixels, checks the restoring over a background that
        // is not white. It is filled before the raster mode changes and leaves 2816 white pixels.
        canvas.dc.FillSolidRect(20, 0, 20, 64, RGB(10, 200, 30));
        CEmbLine square = Square();
        Sew(square, TRUE, FALSE, kind);
        canvas.dc.SetROP2(R2_XORPEN);
        square.Draw(&canvas.dc, 1, TRUE);
        EXPECT_GT(canvas.Count(kWhite), 0) << kind;
        // Fewer white pixels than before proves that the first draw did something; otherwise
        // drawing nothing twice would pass as well.
        EXPECT_LT(canvas.Count(kWhite), 64 * 64 - 20 * 64) << kind;
        square.Draw(&canvas.dc, 1, TRUE);
        EXPECT_EQ(canvas.Count(kWhite), 64 * 64 - 20 * 64) << kind;
        EXPECT_EQ(canvas.Count(RGB(10, 200, 30)), 20 * 64) << kind;
    }
    Canvas canvas(64, 64);
    CEmbLine square = Square();
    // R2_NOT inverts what is on the canvas and ignores the pen's colour, so two passes cancel here
    // too.
    canvas.dc.SetROP2(R2_NOT);
    square.DrawOutline(&canvas.dc);
    EXPECT_GT(NotWhite(canvas), 40);
    square.DrawOutline(&canvas.dc);
    EXPECT_EQ(NotWhite(canvas), 0);
}

// The last argument separates feedback from a real drawing: with TRUE the mark set by Move stays,
// with FALSE it is cleared. DrawOutline clears it as well.
TEST_F(PathDrawTest, DrawingForTheViewClearsTheMovedMark) {
    Canvas canvas(64, 64);
    CEmbLine square = Square();
    Sew(square, TRUE, FALSE);
    square.Move(1, 1);
    ASSERT_TRUE(square.GetMovedMark());
    square.Draw(&canvas.dc, 1, TRUE);
    EXPECT_TRUE(square.GetMovedMark());
    square.Draw(&canvas.dc, 1, FALSE);
    EXPECT_FALSE(square.GetMovedMark());
    // The mark has just been cleared, so the shape must move again for the DrawOutline check to
    // mean anything.
    square.Move(1, 1);
    square.DrawOutline(&canvas.dc);
    EXPECT_FALSE(square.GetMovedMark());
}

TEST_F(PathDrawTest, StampsShowWhileAStampToolIsCurrent) {
    // A stamp wider than the square: a level line across its box.
    CStampInfo stamp = Stamp(30, 30, 60, 20);
    // Pattern coordinates span 1024, so a height of 512 is the middle of the stamp and lands on
    // row 30, the row scanned below.
    CPoints across;
    across.Add(CPoint(0, 512));
    across.Add(CPoint(1024, 512));
    CPatData piece(PolyTypeLine, &across, CPoint(0, 0));
    stamp.m_TilePat.Add(piece);

    // Returns whether black was found inside and outside the square on row 30. Only the stamp can
    // be black there: the region has its own colour, and with the line unsewn no dotted outline is
    // added. The edges at 10 and 50 count as inside.
    auto draw = [&](CEmbLine& square) {
        Canvas canvas(64, 64);
        square.Draw(&canvas.dc, 0, FALSE);
        // Black pixels on the stamp's row outside the square.
        int outside = 0, inside = 0;
        for (int x = 0; x < 64; ++x) {
            if (canvas.Pixel(x, 30) != kBlack)
                continue;
            (x < 10 || x > 50 ? outside : inside)++;
        }
        return std::make_pair(inside > 0, outside > 0);
    };
    CEmbLine square = Square();
    Sew(square, FALSE, TRUE);
    square.SetRegionKind(REGION_FILL);
    square.InsertStamp(stamp, -1);
    CEmbLine other = Square();

    EXPECT_EQ(draw(square), std::make_pair(false, false)); // another tool
    // From here on each check builds on the host state left by the one before, so their order
    // matters.
    host.m_nTool = IDesignApplication::ToolStampSet;
    EXPECT_EQ(draw(square), std::make_pair(true, false)); // clipped to the region
    // The host keeps the shape's address, so the selected shape has to outlive the draws that
    // follow.
    host.m_pSelected = &square;
    EXPECT_EQ(draw(square), std::make_pair(true, true)); // the selected object's whole
    host.m_pSelected = &other;
    EXPECT_EQ(draw(square), std::make_pair(false, false)); // hidden behind another selection
    // Clearing the selection first leaves the region kind as the reason for the hidden stamp, not
    // another selected object.
    host.m_pSelected = nullptr;
    host.m_nTool = IDesignApplication::ToolStampEdit;
    square.SetRegionKind(REGION_MOTIF);
    EXPECT_EQ(draw(square), std::make_pair(false, false)); // a kind without stamps
}

// A run line is hit at 4 but not at 6 while the zoom is at least twice the minimum of 10; at 19
// the reach shrinks, so 4 misses and 1 still hits. Wide kinds reach as far as their stitches: a
// stem of width 20 is hit at 10 and missed at 11, and an E/V line is hit at its full stroke of 25.
TEST_F(PathDrawTest, HitTestTolerancesFollowZoomAndWidth) {
    struct Case {
        const char* what;
        BOOL line;
        LineSewKind kind;
        int zoom;  // the view's zoom; the minimum is 10
        int apart; // how far beside the line the point lies
        BOOL hit;
    } cases[] = {
        {"run, 4 beside", TRUE, LINE_RUN, 100, 4, TRUE},
        {"run, 6 beside", TRUE, LINE_RUN, 100, 6, FALSE},
        {"run zoomed out, 4 beside", TRUE, LINE_RUN, 19, 4, FALSE},
        {"run zoomed out, 1 beside", TRUE, LINE_RUN, 19, 1, TRUE},
        {"run at twice the minimum", TRUE, LINE_RUN, 20, 4, TRUE},
        {"no line sewn, 4 beside", FALSE, LINE_RUN, 100, 4, TRUE},
        {"no line sewn zoomed out, 2 beside", FALSE, LINE_RUN, 10, 2, FALSE},
        {"stem within half its width", TRUE, LINE_STEM, 100, 10, TRUE},
        {"stem beyond half its width", TRUE, LINE_STEM, 100, 11, FALSE},
        {"E and V within its stroke", TRUE, LINE_EV, 100, 25, TRUE},
        {"motif zoomed out, within half its height", TRUE, LINE_MOTIF, 10, 25, TRUE},
    };
    for (const Case& c : cases) {
        host.m_nZoomH = c.zoom;
        // A level line from 0 to 200, probed at its middle, keeps the ends out of it, so only the
        // distance beside the line counts.
        CEmbLine line = Shape({{0, 0}, {200, 0}}, TRUE);
        Sew(line, c.line, FALSE, c.kind);
        EXPECT_EQ(line.HitTestStitches(CPoint(100, c.apart), EMB_PART_LINE), c.hit) << c.what;
        // The same distance on the other side must give the same answer, here also through the
        // request for any part.
        EXPECT_EQ(line.HitTestStitches(CPoint(100, -c.apart), EMB_PART_ANY), c.hit) << c.what;
        EXPECT_FALSE(line.HitTestStitches(CPoint(100, c.apart), EMB_PART_REGION)) << c.what;
    }
    // The vertical zoom counts as well: at 15 it is below twice the minimum, so a point 4 beside
    // the line misses although the horizontal zoom is 100.
    host.m_nZoomH = 100;
    host.m_nZoomV = 15;
    CEmbLine line = Shape({{0, 0}, {200, 0}}, TRUE);
    Sew(line, TRUE, FALSE);
    EXPECT_FALSE(line.HitTestStitches(CPoint(100, 4), EMB_PART_LINE));
}

TEST_F(PathDrawTest, RegionHitTests) {
    CEmbLine owner = Shape({{0, 0}, {300, 0}, {300, 300}, {0, 300}}, FALSE);
    Sew(owner, FALSE, TRUE);
    EXPECT_TRUE(owner.HitTestStitches(CPoint(150, 150), EMB_PART_REGION));
    EXPECT_TRUE(owner.HitTestStitches(CPoint(150, 150), EMB_PART_ANY));
    EXPECT_TRUE(owner.PtInRegion(CPoint(150, 150)));
    EXPECT_FALSE(owner.PtInRegion(CPoint(350, 150)));
    // The second colour is hit only while it is sewn with a gradation.
    EXPECT_FALSE(owner.HitTestStitches(CPoint(150, 150), EMB_PART_REGION2));
    // Both settings are needed before the second colour can be hit: its use and the gradation.
    owner.SetSewAttribute<PathAttr::RegionUseColor2>(1);
    owner.SetSewAttribute<PathAttr::RegionGradation>(1);
    EXPECT_TRUE(owner.HitTestStitches(CPoint(150, 150), EMB_PART_REGION2));
    // An unknown part number misses even at a point inside the region.
    EXPECT_FALSE(owner.HitTestStitches(CPoint(150, 150), 5));

    // A point inside a hole is not in the owner's region.
    CEmbLine hole = Shape({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, FALSE);
    CObList holes;
    // A CObList holds bare pointers and does not delete them, so the hole can live on the stack as
    // long as it outlasts their use.
    holes.AddTail(&hole);
    owner.SetDoughnut(holes);
    EXPECT_FALSE(owner.HitTestStitches(CPoint(150, 150), EMB_PART_REGION));
    // The point 50, 150 lies between the outer edge at 0 and the hole's edge at 100, so the region
    // round the hole must still be hit.
    EXPECT_TRUE(owner.HitTestStitches(CPoint(50, 150), EMB_PART_REGION));

    // An open outline has no region.
    CEmbLine open = Shape({{0, 0}, {300, 0}, {300, 300}, {0, 300}}, TRUE);
    // The region is switched on here, so it is the open outline alone that makes both tests miss.
    Sew(open, FALSE, TRUE);
    EXPECT_FALSE(open.HitTestStitches(CPoint(150, 150), EMB_PART_REGION));
    EXPECT_FALSE(open.PtInRegion(CPoint(150, 150)));
}

TEST_F(PathDrawTest, PartsAreSewnRegionFirstLineLast) {
    CEmbLine square = Square();
    CSewOrderList* list = square.GetSewOrderList();
    // Had the second call appended, the list would hold 6 elements instead of 3.
    list = square.GetSewOrderList(); // rebuilt, not added to
    ASSERT_EQ(list->GetCount(), 3);
    std::vector<int> parts;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        // GetNext returns the current element and moves pos on; pos becomes null after the tail,
        // which ends the loop.
        const CSewOrderElement& e = list->GetNext(pos);
        EXPECT_EQ(e.m_pObject, &square);
        parts.push_back(e.m_nPart);
    }
    // The numbers are not in rising order: the region comes first, its second colour next, and the
    // line last.
    EXPECT_EQ(parts, (std::vector<int>{0, 2, 1}));
}

} // namespace
