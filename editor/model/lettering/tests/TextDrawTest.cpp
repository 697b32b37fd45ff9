// Texts and letters drawn into memory bitmaps (one pixel a design unit): the outline pens, the
// zigzag preview, stamps clipped to the letters, the not-XOR feedback, the edit-point markers and
// handles; and the hit tests of letters, markers and a name field's frame.
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/LetteringSupport.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include "platform/gdi/dc/DC.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace lettertest;

namespace {

// A context drawing into another one's bitmap: the view's client area in the tests.
class BorrowedDC : public CDC {
public:
    explicit BorrowedDC(HDC handle) { Attach(handle); }
    // The handle still belongs to the canvas. Detaching it keeps the base destructor from deleting
    // a context that the canvas goes on using.
    ~BorrowedDC() override { Detach(); }
};

// "HH" of ShapeH at size 300 from x = 20 on the baseline y = 350: letter 0 spans x 20..280 with
// stems at x 40..80 and 200..240 (y 70..330), letter 1 x 290..550.
std::unique_ptr<CEmbNText> Word(Design& design) {
    // The second letter starts 270 further right, 260 for the width and 10 for the gap, which puts
    // its stems at x 310..350 and 470..510. The hit tests below use these numbers.
    CLetterList letters;
    letters.push_back(FontLetter(1, 'H', 300, ShapeH(), 5));
    letters.push_back(FontLetter(1, 'H', 300, ShapeH(), 5));
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 20, 350, 10,
                                            100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

struct PenCase {
    const char* name;
    BOOL lineSew, regionSew;
    // Chooses which field of the letter gives the width. It has no effect with line sewing off, as
    // NothingSewn shows: kind 2, but not the motif's 52.
    int kind;
    UINT style;
    int width;
};

void PrintTo(const PenCase& c, std::ostream* os) {
    *os << c.name;
}

class OutlinePen : public ::testing::TestWithParam<PenCase> {};

TEST_P(OutlinePen, StyleWidthAndColour) {
    const PenCase& c = GetParam();
    Design design;
    auto text = Word(design);
    CLetter& letter = *text->GetLetter(0);
    letter.m_LineSew = c.lineSew;
    letter.m_RegionSew = c.regionSew;
    letter.m_LineKind = c.kind;
    letter.m_LineColor = 9;
    // The five measures all differ, so a width taken from the wrong field is noticed. The EV pen
    // is twice its stroke, 2 * 25 = 50.
    letter.m_LineZigzagWidth = 21;
    letter.m_LineMotifHeight = 52;
    letter.m_LineEVStroke = 25;
    letter.m_LineStemWidth = 23;
    letter.m_LineCandleSize = 54;
    // Filled with 99 to show which fields GetOutlinePen writes. For PS_NULL it sets the style
    // alone, which is why RegionOnly expects a width of 99.
    LOGPEN pen{99, POINT{99, 99}, 99};
    letter.GetOutlinePen(&pen, FALSE);
    EXPECT_EQ(pen.lopnStyle, c.style);
    EXPECT_EQ(pen.lopnWidth.x, c.width);
    if (c.style == PS_SOLID) {
        EXPECT_EQ(pen.lopnWidth.y, c.width);
        // The fake's colour of thread 9, drawn as its own value.
        EXPECT_EQ(pen.lopnColor, RGB(9, 0, 1) | 0x02000000u);
        // The same letter asked with the other flag: the width is not looked at again, but the
        // colour must change.
        letter.GetOutlinePen(&pen, TRUE);
        EXPECT_EQ(pen.lopnColor, RGB(103, 0, 1) | 0x02000000u);
    } else if (c.style == PS_DOT) {
        EXPECT_EQ(pen.lopnColor, RGB(0, 0, 0));
    } else {
        EXPECT_EQ(pen.lopnColor, 99u); // no pen: the record stays as it was
    }
}

// A solid pen of width 0 is drawn by GDI one pixel wide, so Run and Cut still show. Triple has
// region sewing off to prove that line sewing is enough for a solid pen.
INSTANTIATE_TEST_SUITE_P(Letter, OutlinePen,
                         ::testing::Values(PenCase{"Zigzag", TRUE, TRUE, 0, PS_SOLID, 21},
                                           PenCase{"Run", TRUE, TRUE, 1, PS_SOLID, 0},
                                           PenCase{"Motif", TRUE, TRUE, 2, PS_SOLID, 52},
                                           PenCase{"EV", TRUE, TRUE, 3, PS_SOLID, 50},
                                           PenCase{"Triple", TRUE, FALSE, 4, PS_SOLID, 3},
                                           PenCase{"Stem", TRUE, TRUE, 5, PS_SOLID, 23},
                                           PenCase{"Candle", TRUE, TRUE, 6, PS_SOLID, 54},
                                           PenCase{"Cut", TRUE, TRUE, 7, PS_SOLID, 0},
                                           PenCase{"NothingSewn", FALSE, FALSE, 2, PS_DOT, 0},
                                           PenCase{"RegionOnly", FALSE, TRUE, 2, PS_NULL, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

// A letter whose line figure the test sets.
class FigureLetter : public CLetter {
public:
    // Copies an ordinary letter, so the shape from FontLetter is kept. The using declaration below
    // opens the line figure to the test.
    explicit FigureLetter(const CLetter& letter) : CLetter(letter) {}
    using CLetter::m_LineFig;
};

TEST(LetterDrawing, AZigzagBlockOfSixPointsIsTwoQuadrilaterals) {
    Design design;
    CLetterList letters;
    letters.push_back(std::make_unique<FigureLetter>(*FontLetter(1, 'H', 300, ShapeH(), 5)));
    // Taken before the list is moved into the text. Moving a unique_ptr leaves the object where it
    // is, so the pointer stays good as long as the text keeps the letter.
    auto* letter = static_cast<FigureLetter*>(letters.front().get());
    CEmbNText text(design.services, std::move(letters), CLineStarts{}, 20, 350, 10, 100, 0, FALSE, 0, 0,
                   FALSE, FALSE, 1, 1);
    // Has to come before the figure is set, so that the layout cannot discard it.
    text.RecalcLayout();
    letter->m_LineSew = TRUE;
    letter->m_LineKind = 0;
    letter->m_bLineSewValid = TRUE; // the figure below stays
    // The points alternate between the two rails: P0, P2, P4 on the upper one and P1, P3, P5 on
    // the lower. Three pairs at x 20, 100 and 180 therefore enclose two quadrilaterals.
    CPoints rails;
    for (const CPoint& p :
         {CPoint(20, 20), CPoint(20, 60), CPoint(100, 20), CPoint(100, 60), CPoint(180, 30), CPoint(180, 50)})
        rails.Add(p);
    letter->m_LineFig.RemoveAll();
    letter->m_LineFig.Add(CSewFigSeg(SewFigBlock12, rails, 9));
    CPoints pair;
    // Placed so that the point (300, 40), checked at the end, lies right on the line between the
    // two. Even a thin stroke there would be noticed.
    pair.Add(CPoint(300, 20));
    pair.Add(CPoint(300, 60));
    letter->m_LineFig.Add(CSewFigSeg(SewFigBlock12, pair, 9)); // one rail pair: nothing
    LetterCanvas canvas(400, 100);
    letter->Draw(&canvas.dc, TRUE);
    EXPECT_TRUE(canvas.Inked(60, 40));   // in (P0, P2, P3, P1)
    EXPECT_TRUE(canvas.Inked(140, 40));  // in (P2, P4, P5, P3)
    // The upper edge falls from y 20 at x 100 to y 30 at x 180, so at x 170 it is at 28.75, and y
    // 24 is just above it. A plain rectangle from y 20 to 60 would have inked this point.
    EXPECT_FALSE(canvas.Inked(170, 24)); // outside the narrowing second quadrilateral
    EXPECT_FALSE(canvas.Inked(300, 40));
}

TEST(LetterDrawing, StitchesAndThePreviewFollowTheSewingFlags) {
    Design design;
    auto text = Word(design);
    CLetter& letter = *text->GetLetter(0);
    for (const auto& [region, inked] : {std::pair{TRUE, true}, std::pair{FALSE, false}}) {
        letter.m_RegionSew = region;
        LetterCanvas canvas(600, 400);
        letter.Draw(&canvas.dc, FALSE);
        // The point (60, 200) lies in the left stem, x 40..80 and y 70..330, so it is inked
        // exactly when the region stitches are drawn.
        EXPECT_EQ(canvas.Inked(60, 200), inked) << region;
    }
    // Line and region sewing off: the outline shows dotted; region on and line off: nothing.
    letter.m_RegionSew = FALSE;
    letter.m_LineSew = FALSE;
    LetterCanvas dotted(600, 400);
    letter.Draw(&dotted.dc, TRUE);
    EXPECT_GT(dotted.InkCount(), 0);
    letter.m_RegionSew = TRUE;
    LetterCanvas none(600, 400);
    letter.Draw(&none.dc, TRUE);
    EXPECT_EQ(none.InkCount(), 0);
}

// The stamp, drawn with each region part while the stamp tool is current, shows inside that
// letter's columns only; a selected text shows it whole.
TEST(TextDrawing, StampsAreClippedToEachLettersRegion) {
    Design design;
    // Stamps appear in these drawings while this tool is current; the last check resets the tool
    // and expects none.
    design.fake.m_nTool = IDesignApplication::ToolStampSet;
    auto text = Word(design);
    CPoints diagonal;
    diagonal.Add(CPoint(0, 0));
    diagonal.Add(CPoint(1024, 1024));
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &diagonal, CPoint(0, 0));
    pattern.Add(piece);
    // Broad enough to reach both letters, so that the parts of either one have a piece of the
    // diagonal to show.
    text->GetStamps().push_back(CStampInfo(&pattern, 290, 200, 560, 300, 0));
    // Draws the part twice, with the last argument TRUE for the picture without stamps and FALSE
    // for the one with them, and returns the pixels that differ. A stamp pixel that falls on one
    // already inked does not show up as a difference.
    auto stampPixels = [&](int part, bool selected) {
        design.fake.m_pSelected = selected ? text.get() : nullptr;
        LetterCanvas plain(600, 400), shown(600, 400);
        text->Draw(&plain.dc, part, TRUE);
        text->Draw(&shown.dc, part, FALSE);
        std::vector<CPoint> pixels;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                if (shown.Inked(x, y) != plain.Inked(x, y))
                    pixels.push_back(CPoint(x, y));
        return pixels;
    };
    const std::vector<CPoint> first = stampPixels(0, false), second = stampPixels(2, false);
    // The loops below would prove nothing on an empty list.
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    for (const CPoint& p : first)
        EXPECT_TRUE(p.x >= 20 && p.x <= 280) << p.x;
    for (const CPoint& p : second)
        EXPECT_TRUE(p.x >= 290 && p.x <= 550) << p.x;
    // Parts go in pairs, 2 * letter for the region and 2 * letter + 1 for the line. Parts 1 and 3
    // are lines and carry no stamp.
    EXPECT_TRUE(stampPixels(1, false).empty());
    EXPECT_TRUE(stampPixels(3, false).empty());
    // Selected: the whole stamp over the region part, the gaps between the columns included.
    const std::vector<CPoint> whole = stampPixels(0, true);
    // Part 0 alone now shows more than both clipped parts together, since the diagonal also
    // crosses the space that belongs to no column.
    EXPECT_GT(whole.size(), first.size() + second.size());
    design.fake.m_nTool = 0;
    EXPECT_TRUE(stampPixels(0, false).empty());
}

TEST(TextDrawing, DraggedLettersDrawnTwiceLeaveTheViewAsItWas) {
    Design design;
    auto text = Word(design);
    LetterCanvas view(600, 400);
    // A coloured area under part of the word, so that the feedback is drawn over white and over
    // colour.
    view.dc.FillSolidRect(100, 100, 300, 100, RGB(200, 40, 40));
    // DrawSelectedLetters asks the application for a client context instead of taking one. Each
    // call gets a new context on the same bitmap, so the second drawing meets the pixels of the
    // first.
    design.fake.m_MakeClientDC = [&view] { return std::make_unique<BorrowedDC>(view.dc.GetSafeHdc()); };
    std::vector<bool> before;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            before.push_back(view.Inked(x, y));
    const int inkBefore = view.InkCount();
    CDWordArray both;
    both.Add(0);
    both.Add(1);
    text->DrawSelectedLetters(both);
    // Makes sure that the first call drew something; otherwise two calls without effect would pass
    // as a clean restore.
    EXPECT_NE(view.InkCount(), inkBefore);
    text->DrawSelectedLetters(both);
    std::vector<bool> after;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            after.push_back(view.Inked(x, y));
    EXPECT_EQ(after, before);
}

TEST(TextDrawing, MarkersOfTheLettersAndHandlesOfTheSelectedOnes) {
    Design design;
    auto text = Word(design);
    LetterCanvas handles(600, 400);
    // The handles go to the client context and the markers to the one passed in. Separate canvases
    // keep the ink of one out of the checks on the other.
    design.fake.m_MakeClientDC = [&handles] { return std::make_unique<BorrowedDC>(handles.dc.GetSafeHdc()); };
    LetterCanvas markers(600, 400);
    CDWordArray selected;
    selected.Add(1);
    text->DrawPoints(&markers.dc, &markers.dc, selected);
    // Counts the ink in a square of 15 by 15 pixels around the centre. The letters themselves are
    // not drawn on this canvas, so it can come from the markers alone.
    auto inkAround = [&markers](CPoint c) {
        int n = 0;
        for (int y = c.y - 7; y <= c.y + 7; ++y)
            for (int x = c.x - 7; x <= c.x + 7; ++x)
                n += markers.Inked(x, y);
        return n;
    };
    CPoint centre;
    text->GetPointPos(0, centre);
    EXPECT_FALSE(markers.Inked(centre.x, centre.y)); // a white diamond edged black
    EXPECT_GT(inkAround(centre), 0);
    text->GetPointPos(1, centre);
    EXPECT_TRUE(markers.Inked(centre.x, centre.y)); // filled black
    // Looks for a single pure green pixel and leaves both loops at the first one, so the test does
    // not depend on where the handles sit.
    bool green = false;
    for (int y = 0; y < 400 && !green; ++y)
        for (int x = 0; x < 600 && !green; ++x)
            green = handles.Pixel(x, y) == RGB(0, 255, 0);
    EXPECT_TRUE(green);
    // A name field draws no markers.
    text->SetFrame(TRUE);
    LetterCanvas framed(600, 400);
    text->DrawPoints(&framed.dc, &framed.dc, selected);
    EXPECT_EQ(framed.InkCount(), 0);
}

TEST(TextHits, AMarkerAtTheEdgeOfTheIntRangeIsHitWithoutOverflow) {
    // A letter a hostile record places far out: its centre is held to the int range.
    Design design;
    auto text = Word(design);
    // Written straight into the letter after Word has laid the text out; another layout would put
    // the position back.
    text->GetLetter(1)->m_LayoutX = 3e9f;
    CPoint far;
    text->GetPointPos(1, far);
    ASSERT_EQ(far.x, std::numeric_limits<int>::max());
    // The box around the marker would reach past INT_MAX on its right side, and signed overflow is
    // undefined, so the test has to work without adding to the centre. The bounds stay the usual
    // ones: 5 away is a hit, 6 is not.
    EXPECT_EQ(text->HitTestLetter(CPoint(far.x - 5, far.y)), 1);
    EXPECT_EQ(text->HitTestLetter(CPoint(far.x, far.y + 5)), 1);
    EXPECT_EQ(text->HitTestLetter(CPoint(far.x - 6, far.y)), -1);
}

TEST(TextHits, AMarkerHoldsFiveBeforeItsCentreAndNotSixAfter) {
    Design design;
    auto text = Word(design);
    CPoint centre;
    text->GetPointPos(1, centre);
    EXPECT_EQ(text->HitTestLetter(CPoint(centre.x - 5, centre.y)), 1);
    EXPECT_EQ(text->HitTestLetter(CPoint(centre.x + 6, centre.y)), -1);
    // A corner of the box is a hit as well. The area tested is a square, although the marker is
    // drawn as a diamond.
    EXPECT_EQ(text->HitTestLetter(CPoint(centre.x + 5, centre.y - 5)), 1);
    // Between the markers but on a letter's column; on empty space.
    EXPECT_EQ(text->HitTestPoint(CPoint(60, 100)), 0);
    EXPECT_EQ(text->HitTestPoint(CPoint(150, 100)), -1);
    CDWordArray inRect;
    // Letter 0 ends at x 280, where the rectangle begins, so its marker in the middle of the
    // letter is left out.
    text->SelectPointsInRect(CRect(280, 0, 600, 400), inRect);
    ASSERT_EQ(inRect.GetSize(), 1);
    EXPECT_EQ(inRect[0], 1u);
}

TEST(TextHits, RegionsOutlinesAndTheFrameOfAnEmptyName) {
    Design design;
    auto text = Word(design);
    // The second argument is a part: 0 is the region of letter 0, 2 that of letter 1, and -1
    // accepts a hit on any part.
    EXPECT_TRUE(text->HitTestStitches(CPoint(60, 100), 0));
    EXPECT_FALSE(text->HitTestStitches(CPoint(60, 100), 2));
    EXPECT_FALSE(text->HitTestStitches(CPoint(150, 100), -1)); // between the stems
    // x 310 is the left edge of the second letter's first stem, 40 + 270, so the edge counts as
    // inside.
    EXPECT_TRUE(text->PtInRegion(CPoint(310, 100)));

    text->SetFrame(TRUE);
    text->SetNames({u"Ann", u""});
    // Name 1 is empty and has no letters to hit, so the frame answers for it.
    text->SetNameIndex(1);
    // The corners go row by row, not around the frame. The edges belong to it: x 800 is inside and
    // 801 is not.
    text->m_FrameCorners = {CPoint(600, 0), CPoint(800, 0), CPoint(600, 100), CPoint(800, 100)};
    for (const auto& [point, inside] :
         {std::pair{CPoint(700, 50), TRUE}, std::pair{CPoint(800, 50), TRUE}, std::pair{CPoint(600, 0), TRUE},
          std::pair{CPoint(801, 50), FALSE}, std::pair{CPoint(700, -1), FALSE}}) {
        EXPECT_EQ(text->HitTestStitches(point, 0), inside) << point.x << "," << point.y;
        EXPECT_EQ(text->HitTestStitches(point, -1), inside) << point.x << "," << point.y;
    }
    // With the name Ann there are letters to hit, and a point inside the frame but off the letters
    // is a miss.
    text->SetNameIndex(0);
    EXPECT_FALSE(text->HitTestStitches(CPoint(700, 50), -1));
    // There are two names, so 5 is out of range. Setting it is accepted, and the exception comes
    // from the hit test that needs the name.
    text->SetNameIndex(5);
    EXPECT_THROW(text->HitTestStitches(CPoint(700, 50), 0), CInvalidArgException);
}

// A TrueType letter whose region sewing is off is passed by: the letters after it still answer.
TEST(TextHits, ARegionTestPassesATrueTypeLetterWithoutRegionSewing) {
    Design design;
    CLetterList letters;
    auto glyph = std::make_unique<TestTrueTypeLetter>();
    glyph->m_Size = 300.0f;
    // Leaves the first letter with a line but no region. The region test must go on to the next
    // letter here instead of ending its search.
    glyph->m_RegionSew = FALSE;
    CMorvSew square;
    square.m_Mask = CMask(0, 100, 100, 100, 0, 0, 0, 0);
    glyph->SetShape('A', -1, square);
    glyph->SetGlyphRegion({Ring({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100)})});
    letters.push_back(std::move(glyph));
    letters.push_back(FontLetter(1, 'H', 300, ShapeH(), 5));
    CEmbNText text(design.services, std::move(letters), CLineStarts{}, 20, 350, 0, 100, 0, FALSE, 0, 0, FALSE,
                   FALSE, 1, 1);
    text.RecalcLayout();
    text.PrepareLetters();
    CLetter& first = *text.GetLetter(0);
    // The outline cache read below is filled by this call, so it has to come first.
    first.PrepareLineOutline();
    ASSERT_FALSE(first.GetDesignOutlineCache().empty());
    const CPoint onOutline = first.GetDesignOutlineCache()[0].m_pBuf[0];
    // Proves that the point does hit the letter through its outline, so the FALSE below is due to
    // the region sewing and not to a badly chosen point.
    ASSERT_TRUE(first.HitTest(onOutline, -1));
    EXPECT_FALSE(text.PtInRegion(onOutline));
    CPoint inSecond;
    text.GetPointPos(1, inSecond);
    // Measured from the second letter's own box, because its position depends on the width of the
    // glyph before it.
    const CRect box = text.GetLetter(1)->GetBoundRect();
    EXPECT_TRUE(text.PtInRegion(CPoint(box.left + 40, box.top + 100)));
}

TEST(TextOutlines, ColumnsBecomeClosedPolygons) {
    Design design;
    auto text = Word(design);
    CPolylineBufArray polygons;
    text->AddOutlinePolygon(polygons);
    ASSERT_EQ(polygons.size(), 6u); // three columns a letter
    for (const CPolylineBufI& p : polygons) {
        // Must stop the test on failure, since the next line indexes with the count. More than 3
        // is the least for a closed shape, as a triangle with its first point repeated has 4.
        ASSERT_GT(p.m_nCount, 3);
        EXPECT_EQ(p.m_pBuf[0], p.m_pBuf[size_t(p.m_nCount - 1)]);
    }
}

} // namespace
