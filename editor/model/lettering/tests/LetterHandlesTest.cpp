// The handles of letter editing (hit tests and the values a drag gives), the outline tolerance of
// the letter hit test, the text's stamps and the measurement of its run of letters.
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

using namespace lettertest;

namespace {

// "HH" of ShapeH at size 300 from x = 20 on the baseline y = 350: letter 0's box runs from
// (20, 50) to (280, 350), its stems at x 40..80 and 200..240.
std::unique_ptr<CEmbNText> HandleWord(Design& design, BOOL vertical = FALSE) {
    CLetterList letters;
    letters.push_back(FontLetter(1, 'H', 300, ShapeH(), 5));
    letters.push_back(FontLetter(1, 'H', 300, ShapeH(), 5));
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 20, 350, 10,
                                            100, 0, vertical, 0, 0, FALSE, FALSE, 1, 1);
    // The layout has to run before handles, anchors or boxes are asked for, because the tests rely
    // on the positions it gives the letters.
    text->RecalcLayout();
    return text;
}

CPoint RectCentre(const CRect& r) {
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The code given here names a handle's shape (0 for rotate, 2 for size) and is not the answer of
// the hit test, which reports the same two handles as 3 and 4. The diamond is passed because the
// call takes it, but the centre comes from the rectangle alone.
CPoint HandleCentre(CLetter& letter, IDesignView& view, int code) {
    CRect rect;
    POINT diamond[4] = {};
    letter.GetHandleShape(code, view, &rect, diamond);
    return RectCentre(rect);
}

} // namespace

// HitTestHandles answers 1 for shift, 2 for the letter's body, 3 for rotate, 4 for size and 0 for
// a miss. The gap between the stems lies inside the letter's box yet answers 0, so the body is its
// shape rather than its box.
TEST(LetterHandles, EachHandleAndTheBodyAnswerWithTheirCodes) {
    Design design;
    auto text = HandleWord(design);
    CLetter& letter = *text->GetLetter(0);
    IDesignView& view = design.fake;
    struct Case {
        const char* name;
        CPoint point;
        int code;
    };
    // The shift handle is centred on the bottom edge of the box: (20 + 280) / 2 = 150 at y 350. A
    // point 7 units below that centre still hits it.
    const Case cases[] = {
        {"shift handle at the bottom centre", CPoint(150, 350), 1},
        {"shift handle's diamond edge", CPoint(150, 357), 1},
        {"rotate handle inside the corner", HandleCentre(letter, view, 0), 3},
        {"size handle inside the corner", HandleCentre(letter, view, 2), 4},
        {"a stem", CPoint(60, 100), 2},
        {"between the stems", CPoint(150, 120), 0},
        {"outside", CPoint(0, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(letter.HitTestHandles(view, c.point.x, c.point.y), c.code) << c.name;
    // The rotate handle is 10 pixels in from the corner, the size handle 13.
    EXPECT_EQ(HandleCentre(letter, view, 0), CPoint(27, 58));
    // From the corner (280, 50) this is 9 to the left and 10 down. A distance of 13 along the
    // diagonal is about 9.2 on each axis, and whole coordinates take up the rest.
    EXPECT_EQ(HandleCentre(letter, view, 2), CPoint(271, 60));
    EXPECT_FALSE(letter.HitTestHandle(4, view, 150, 200)); // no handle of the centre
    // Two design units a pixel: the same handles at half the distance on screen.
    design.fake.m_nScale = 2;
    // Handles keep their size on screen, not in the design. At scale 2 the 14 units are 7 pixels
    // and hit; at scale 1 they are 14 pixels and miss.
    EXPECT_EQ(letter.HitTestHandles(view, 150 + 14, 350), 1);
    design.fake.m_nScale = 1;
    EXPECT_EQ(letter.HitTestHandles(view, 150 + 14, 350), 0);
}

// An ordinary letter and a monogram letter go through the same checks, so the difference shown
// comes from the kind of text that owns the letter. The size handle has to stay available in both.
TEST(LetterHandles, AMonogramLetterHasNoRotateHandle) {
    Design design;
    auto word = HandleWord(design);
    CLetterList letters;
    letters.push_back(FontLetter(400, 'H', 300, ShapeH(), 5));
    CEmbMText monogram(design.services, std::move(letters), FALSE, 0, CLineStarts{}, 20, 350, 0, 100, 0,
                       FALSE, 0, 0);
    monogram.RecalcLayout();
    for (CLetter* letter : {word->GetLetter(0), monogram.GetLetter(0)}) {
        const bool inMonogram = letter->GetText()->IsMonogram();
        const CPoint rotate = HandleCentre(*letter, design.fake, 0);
        EXPECT_EQ(letter->HitTestHandle(0, design.fake, rotate.x, rotate.y), inMonogram ? FALSE : TRUE);
        // Exactly one of the two must be true: either the spot answers as the rotate handle or the
        // letter is in a monogram. The second test may still answer something other than 3 there.
        EXPECT_NE(letter->HitTestHandles(design.fake, rotate.x, rotate.y) == 3, inMonogram);
        const CPoint size = HandleCentre(*letter, design.fake, 2);
        EXPECT_EQ(letter->HitTestHandles(design.fake, size.x, size.y), 4);
    }
}

// The search follows the selection and not the order of the letters. The result is the handle's
// code, and the letter goes out through the index.
TEST(LetterHandles, SelectedLettersAnswerInSelectionOrderButNotInANameField) {
    Design design;
    auto text = HandleWord(design);
    CDWordArray selection;
    selection.Add(1);
    selection.Add(0);
    int index = 99;
    EXPECT_EQ(text->HitTestSelectedLetters(design.fake, selection, 150, 350, &index), 1);
    // Letter 0 stands second in the selection, so the 0 here is the letter's own number and not
    // its place in the selection.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(text->HitTestSelectedLetters(design.fake, selection, 0, 0, &index), 0);
    // A search that finds nothing writes -1. This differs from a name field, where the search does
    // not take place and the caller's value stays.
    EXPECT_EQ(index, -1);
    text->SetFrame(TRUE);
    index = 99;
    EXPECT_EQ(text->HitTestSelectedLetters(design.fake, selection, 150, 350, &index), 0);
    EXPECT_EQ(index, 99);
    // The text has letters 0 and 1, so 5 names no letter. The point used below misses both real
    // letters, so no hit can end the search before the bad entry is met.
    selection.Add(5);
    text->SetFrame(FALSE);
    EXPECT_THROW(text->HitTestSelectedLetters(design.fake, selection, 0, 0, &index), CInvalidArgException);
}

TEST(LetterHandles, ProjectionOnALine) {
    CFPoint q;
    float t = 0.0f;
    CLetter::ProjectOnLine(CFPoint(5, 7), CFPoint(0, 0), CFPoint(10, 0), &q, &t);
    EXPECT_FLOAT_EQ(q.x, 5.0f);
    EXPECT_FLOAT_EQ(q.y, 0.0f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    CLetter::ProjectOnLine(CFPoint(-20, 3), CFPoint(0, 0), CFPoint(10, 0), &q, &t);
    EXPECT_FLOAT_EQ(t, -2.0f);
    // One point within 0.01: no line.
    CLetter::ProjectOnLine(CFPoint(5, 7), CFPoint(1, 1), CFPoint(1.005f, 1), &q, &t);
    // When the two ends are this close the first one is the answer and t is 0, which avoids
    // dividing by a length of almost nothing.
    EXPECT_FLOAT_EQ(q.x, 1.0f);
    EXPECT_FLOAT_EQ(t, 0.0f);
}

// The drag comes in design units, while the shift is a length of the unscaled text. In a text
// scaled by 2 a drag of -20 therefore gives -10, and the part of the drag along the baseline is
// dropped.
TEST(LetterDrags, AShiftDragUpwardIsNegative) {
    struct Case {
        const char* name;
        BOOL vertical;
        float scale;
        int dx, dy;
        float shift;
    };
    const Case cases[] = {
        {"up", FALSE, 1.0f, 0, -20, -20.0f},
        {"down", FALSE, 1.0f, 0, 20, 20.0f},
        {"sideways moves nothing", FALSE, 1.0f, 15, 0, 0.0f},
        {"up in a text scaled twice", FALSE, 2.0f, 0, -20, -10.0f},
    };
    for (const Case& c : cases) {
        Design design;
        auto text = HandleWord(design, c.vertical);
        text->Scale(0, 0, c.scale, c.scale);
        CLetter& letter = *text->GetLetter(0);
        // Starting from no shift makes the result the drag's own distance.
        letter.m_ShiftY = 0.0f;
        // The start value matches no expected result, so a call that wrote nothing would fail,
        // also in the sideways case that expects 0.
        float shift = 99.0f;
        text->DragLetterShift(c.dx, c.dy, 0, &shift);
        EXPECT_NEAR(shift, c.shift, 1e-3) << c.name;
    }
    // In vertical writing the shift runs across the column: towards the bottom-right anchor is
    // positive.
    Design design;
    auto text = HandleWord(design, TRUE);
    CLetter& letter = *text->GetLetter(0);
    // The direction across the column is taken from anchor 7 to anchor 8 instead of being assumed,
    // so the check holds however the vertical layout places the letter.
    const CPoint a7 = letter.AnchorPoint(7), a8 = letter.AnchorPoint(8);
    const double length = std::hypot(double(a8.x - a7.x), double(a8.y - a7.y));
    float shift = 0.0f;
    // The drag is 20 units along that direction, rounded to whole coordinates on each axis. The
    // rounding is why the tolerance below is half a unit.
    letter.DragShift(int(std::lround(20 * (a8.x - a7.x) / length)),
                     int(std::lround(20 * (a8.y - a7.y) / length)), &shift);
    EXPECT_NEAR(shift, 20.0f, 0.5f);
    // The word has two letters, so index 2 is the first one out of range.
    EXPECT_THROW(text->DragLetterShift(0, 0, 2, &shift), CInvalidArgException);
}

// Dragging down lowers the height: 300 - 270 = 30 is below the minimum and is held at 50. The
// minimum falls to 30 for font 303 in a small text, while font 1 in the same kind of text keeps
// 50.
TEST(LetterDrags, TheSizeDragStopsAtTheMinimumHeight) {
    struct Case {
        const char* name;
        bool small;
        int font;
        float scale;
        int dy;
        float height;
    };
    // The third case and the small-text cases use almost the same drag, down to a height of 10, so
    // the differing results show the minimum alone.
    const Case cases[] = {
        {"up by 100", false, 1, 1.0f, -100, 400.0f},
        {"down to 30 gives 50", false, 1, 1.0f, 270, 50.0f},
        {"down to 10 gives 50", false, 1, 1.0f, 290, 50.0f},
        {"small text font 303 down to 10 gives 30", true, 303, 1.0f, 290, 30.0f},
        {"small text font 1 down to 10 gives 50", true, 1, 1.0f, 290, 50.0f},
        // 600 design units less 100 make 500, a letter height of 250.
        {"a text scaled twice", false, 1, 2.0f, 100, 250.0f},
    };
    for (const Case& c : cases) {
        Design design;
        CLetterList letters;
        letters.push_back(FontLetter(c.font, 'H', 300, ShapeH(), 5));
        std::unique_ptr<CEmbNText> text;
        // The text kind is chosen here because the minimum depends on it together with the font.
        // Both kinds are held through the same base pointer and are laid out and scaled alike
        // afterwards.
        if (c.small)
            text = std::make_unique<CEmbSText>(design.services, std::move(letters), CLineStarts{}, 20, 350,
                                               10, 100, 0, FALSE);
        else
            text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 20, 350,
                                               10, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
        text->RecalcLayout();
        text->Scale(0, 0, c.scale, c.scale);
        float height = 0.0f;
        text->DragLetterHeight(0, c.dy, 0, &height);
        EXPECT_NEAR(height, c.height, 1e-2) << c.name;
    }
}

// The result must lie in the range from 0 up to but not including 360, whatever angle the letter
// already has and whichever way it is turned.
TEST(LetterDrags, ARotateDragGivesAnAngleFromZeroToBelow360) {
    Design design;
    auto text = HandleWord(design);
    CLetter& letter = *text->GetLetter(0);
    // Without a drag the angle stays, reduced to a full turn.
    for (const auto& [angle, expected] :
         {std::pair{0.0f, 0.0f}, std::pair{360.0f, 0.0f}, std::pair{720.0f, 0.0f}, std::pair{-30.0f, 330.0f},
          std::pair{-1e-6f, 0.0f}, std::pair{359.5f, 359.5f}}) {
        // The angle is written straight into the letter so that values outside one turn, such as
        // 720 or -30, reach the reduction.
        letter.m_Angle = angle;
        float result = -1.0f;
        text->DragLetterAngle(0, 0, 0, &result);
        EXPECT_NEAR(result, expected, 1e-3) << angle;
        EXPECT_GE(result, 0.0f);
        // The strict limit matters for the angle of -1e-6. Adding 360 to it in float rounds to
        // exactly 360, which must become 0 and not be returned as it is.
        EXPECT_LT(result, 360.0f);
    }
    // The rotate handle carried 45 degrees either way about the letter's layout point.
    letter.m_Angle = 350.0f;
    const CFPoint c = letter.TransformPointF(300.0f, 300.0f); // anchor 0
    // The layout point comes in the letter's own font coordinates and has to go through the same
    // transformation as the anchor before the two can be used together.
    float ax = 0.0f, ay = 0.0f;
    letter.GetFontAnchorPoint(&ax, &ay);
    const CFPoint a = letter.TransformPointF(ax, ay);
    std::vector<float> results;
    // Each pass turns the anchor about the layout point and hands over the difference between its
    // new and old place, which is what a mouse drag of the handle would supply. Both turns start
    // from the same 350 degrees, since DragAngle only reports the value.
    for (double turn : {45.0, -45.0}) {
        const double r = turn * 3.14159265358979 / 180.0;
        const double x = a.x + (c.x - a.x) * std::cos(r) - (c.y - a.y) * std::sin(r);
        const double y = a.y + (c.x - a.x) * std::sin(r) + (c.y - a.y) * std::cos(r);
        float result = -1.0f;
        letter.DragAngle(int(std::lround(x - c.x)), int(std::lround(y - c.y)), &result);
        EXPECT_GE(result, 0.0f);
        EXPECT_LT(result, 360.0f);
        results.push_back(result);
    }
    // The two results are 350 + 45 = 395, reduced to 35, and 350 - 45 = 305. Their sum of 340 and
    // difference of 270 hold in either order, so the test does not fix which way a positive turn
    // goes on screen.
    EXPECT_NEAR(std::fmod(results[0] + results[1], 360.0f), 340.0f, 0.5f);
    EXPECT_NEAR(std::fabs(results[0] - results[1]), 270.0f, 0.5f); // 35 and 305
}

// The offset is the signed distance between the two drag points along the writing direction,
// divided by the text's scale on that axis. Movement across the direction is ignored, such as the
// 40 down in the second case.
TEST(LetterDrags, AnOffsetDragMeasuresAlongTheWritingDirection) {
    struct Case {
        const char* name;
        BOOL vertical;
        float sx, sy;
        int x0, y0, x1, y1;
        float offset;
    };
    // Horizontal text uses x and its scale: 30 / 2 = 15. Vertical text uses y and its scale, so
    // going from 30 up to 0 at scale 3 gives -30 / 3 = -10.
    const Case cases[] = {
        {"right", FALSE, 1, 1, 0, 0, 30, 5, 30.0f},
        {"left", FALSE, 1, 1, 30, 0, 0, 40, -30.0f},
        {"a text twice as wide", FALSE, 2, 1, 0, 0, 30, 0, 15.0f},
        {"vertical writing runs down", TRUE, 1, 1, 0, 0, 7, 25, 25.0f},
        {"vertical writing up", TRUE, 1, 3, 0, 30, 0, 0, -10.0f},
    };
    for (const Case& c : cases) {
        Design design;
        auto text = HandleWord(design, c.vertical);
        text->Scale(0, 0, c.sx, c.sy);
        float offset = 0.0f;
        text->DragLetterOffset(c.x0, c.y0, c.x1, c.y1, 0, &offset);
        EXPECT_NEAR(offset, c.offset, 1e-3) << c.name;
    }
}

// A TrueType square letter (0..100, size 300) with a line outline and no region sewing: its left
// edge runs at design x = 20 from y = 50 to 350.
TEST(LetterHits, OutlineToleranceFollowsTheLineKindAndTheZoom) {
    // off is the distance in design units to the left of the outline's left edge at which the
    // letter is clicked. The cases come in pairs around a limit, one that just hits and one that
    // does not.
    struct Case {
        const char* name;
        bool zoomedIn;
        int kind;
        BOOL lineSew;
        int off;
        BOOL hit;
    };
    // Line sewing off keeps the zigzag's columns (its line figure) unbuilt: the outline alone.
    const Case cases[] = {
        {"run, zoomed in, 1 off", true, 1, TRUE, 1, TRUE},
        {"run, zoomed in, 2 off", true, 1, TRUE, 2, FALSE},
        {"zigzag outline, zoomed in, 2 off", true, 0, FALSE, 2, TRUE},
        {"zigzag outline, zoomed in, 3 off", true, 0, FALSE, 3, FALSE},
        {"zigzag columns 20 wide, zoomed in, 3 off", true, 0, TRUE, 3, TRUE},
        {"zigzag columns 20 wide, zoomed in, 20 off", true, 0, TRUE, 20, FALSE},
        {"run, 5 off", false, 1, TRUE, 5, TRUE},
        {"run, 6 off", false, 1, TRUE, 6, FALSE},
        {"motif of height 30, zoomed in, 15 off", true, 2, TRUE, 15, TRUE},
        {"motif of height 30, zoomed in, 16 off", true, 2, TRUE, 16, FALSE},
    };
    for (const Case& c : cases) {
        Design design;
        // The lower value counts as zoomed in. There a run is hit only within 1 unit, while at the
        // other value it is still hit from 5 units away.
        design.fake.m_nZoomH = c.zoomedIn ? 15 : 100;
        CLetterList letters;
        auto glyph = std::make_unique<TestTrueTypeLetter>();
        glyph->m_Size = 300.0f;
        glyph->m_RegionSew = FALSE;
        glyph->m_LineSew = c.lineSew;
        glyph->m_LineKind = c.kind;
        // Set in each case but of effect for the motif kind, whose tolerance is half the height:
        // 30 / 2 = 15 hits and 16 misses, even when zoomed in.
        glyph->m_LineMotifHeight = 30;
        CMorvSew square;
        square.m_Mask = CMask(0, 100, 100, 100, 0, 0, 0, 0);
        glyph->SetShape('A', -1, square);
        glyph->SetGlyphRegion({Ring({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100)})});
        letters.push_back(std::move(glyph));
        CEmbNText text(design.services, std::move(letters), CLineStarts{}, 20, 350, 0, 100, 0, FALSE, 0, 0,
                       FALSE, FALSE, 1, 1);
        text.RecalcLayout();
        CLetter& letter = *text.GetLetter(0);
        // The cached outline read below is filled by this call, so it has to come after the layout
        // and before the cache is used.
        letter.PrepareLineOutline();
        ASSERT_FALSE(letter.GetDesignOutlineCache().empty());
        // The left edge is measured on the outline that the letter really uses and not taken as
        // 20. A difference of one unit from rounding would otherwise upset cases that are
        // themselves one unit apart.
        int left = INT_MAX;
        const CPolylineBufI& ring = letter.GetDesignOutlineCache()[0];
        for (int i = 0; i < ring.m_nCount; ++i)
            left = std::min(left, ring.m_pBuf[i].x);
        // y = 200 is halfway down the edge from 50 to 350, far from the corners, so the distance
        // to the outline is purely horizontal.
        EXPECT_EQ(letter.HitTest(CPoint(left - c.off, 200), 1), c.hit) << c.name;
    }
}

// One letter that sews a region is enough: the text answers TRUE although its second letter has
// region sewing off. A text without letters answers FALSE.
TEST(TextStamps, OnlyLettersThatSewARegionTakeStamps) {
    Design design;
    auto glyphs = [](BOOL firstRegion) {
        CLetterList letters;
        for (BOOL region : {firstRegion, FALSE}) {
            auto glyph = std::make_unique<TestTrueTypeLetter>();
            glyph->m_Size = 100.0f;
            glyph->m_RegionSew = region;
            letters.push_back(std::move(glyph));
        }
        return letters;
    };
    CEmbNText off(design.services, glyphs(FALSE), CLineStarts{}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE,
                  1, 1);
    CEmbNText on(design.services, glyphs(TRUE), CLineStarts{}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1,
                 1);
    CEmbNText none(design.services, CLetterList{}, CLineStarts{}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE,
                   1, 1);
    EXPECT_FALSE(off.CanHaveStamps());
    EXPECT_TRUE(on.CanHaveStamps());
    EXPECT_FALSE(none.CanHaveStamps());
    EXPECT_TRUE(HandleWord(design)->CanHaveStamps());
}

// Index -1 means the end of the list in each call, so it appends on insertion and picks the last
// stamp on reading or deleting. Other indices out of range are ignored or answered with a stamp of
// width 0. A change that does take effect must clear the letters' cached region sewing, since
// stamps alter it.
TEST(TextStamps, IndexRulesAndTheLetterCachesCleared) {
    Design design;
    auto text = HandleWord(design);
    CTilePat pattern;
    auto stamp = [&pattern](int x) { return CStampInfo(&pattern, x, 100, 40, 40, 0); };
    int index = 5;
    // With no stamps the miss is reported twice, by a stamp of width 0 and by index -1.
    EXPECT_EQ(text->HitTestStamp(CPoint(100, 100), &index).m_nWidth, 0);
    EXPECT_EQ(index, -1);
    text->DeleteStamp(-1); // nothing to delete
    EXPECT_EQ(text->GetStampCount(), 0);
    EXPECT_EQ(text->GetStamp(-1).m_nWidth, 0);

    // The flag is set by hand, with no sewing worked out, so that the insertion below has
    // something visible to clear.
    text->GetLetter(0)->m_bRegionSewValid = TRUE;
    text->InsertStamp(stamp(100), -1);
    EXPECT_FALSE(text->GetLetter(0)->m_bRegionSewValid);
    text->InsertStamp(stamp(110), 1); // at the count: appended
    text->InsertStamp(stamp(120), 3); // past the count: nothing
    text->InsertStamp(stamp(90), 0);
    // The list grows from 100 to 100, 110, ignores 120, and becomes 90, 100, 110 once 90 is put in
    // front.
    ASSERT_EQ(text->GetStampCount(), 3);
    EXPECT_EQ(text->GetStamp(0).m_nCenterX, 90);
    EXPECT_EQ(text->GetStamp(-1).m_nCenterX, 110);
    EXPECT_EQ(text->GetStamp(3).m_nWidth, 0);
    // Overlapping stamps: the later one lies on top.
    EXPECT_EQ(text->HitTestStamp(CPoint(105, 100), &index).m_nCenterX, 110);
    // The stamps are 40 wide, so the ones centred at 90, 100 and 110 reach over x 105 alike. The
    // highest index wins.
    EXPECT_EQ(index, 2);

    text->GetLetter(1)->m_bRegionSewValid = TRUE;
    // The list has indices 0 to 2. An index that changes nothing must not throw away the letters'
    // sewing either, as the next check shows.
    text->SetStamp(stamp(300), 3); // no such stamp
    EXPECT_TRUE(text->GetLetter(1)->m_bRegionSewValid);
    text->SetStamp(stamp(300), 1);
    EXPECT_FALSE(text->GetLetter(1)->m_bRegionSewValid);
    EXPECT_EQ(text->GetStamp(1).m_nCenterX, 300);
    // The list is 90, 300, 110 by now. Deleting -1 takes away 110, then deleting 0 takes away 90,
    // which leaves 300.
    text->DeleteStamp(-1);
    text->DeleteStamp(0);
    ASSERT_EQ(text->GetStampCount(), 1);
    EXPECT_EQ(text->GetStamp(0).m_nCenterX, 300);
}

// The results are lengths in the design, so they grow with the scale along the writing direction
// and ignore the scale across it. A horizontal text made 3 times taller measures the same, while a
// vertical one measures 3 times as much.
TEST(TextRun, ShiftsSpacingsAndAdvancesInDesignLengths) {
    struct Case {
        const char* name;
        BOOL vertical;
        float sx, sy;
        float a, b, c, d, e;
    };
    const Case cases[] = {
        {"horizontal", FALSE, 1, 1, 25, 5, 300, 35, 5},
        {"horizontal, taller text", FALSE, 1, 3, 25, 5, 300, 35, 5},
        {"horizontal, wider text", FALSE, 2, 1, 50, 10, 600, 70, 10},
        // In vertical writing every letter advances by its height, 100.
        {"vertical, taller text", TRUE, 1, 3, 75, 15, 900, 105, 15},
    };
    for (const Case& k : cases) {
        Design design;
        CLetterList letters;
        // The outlines are 300, 360 and 240 wide. At a third of that size the letters advance by
        // 100, 120 and 80, which makes the 300 of the horizontal cases, or 600 at double width.
        letters.push_back(FontLetter(1, 'A', 100, Shape(300, 600, {Stem(320, 580, 320, 580)})));
        letters.push_back(FontLetter(1, 'B', 100, Shape(300, 660, {Stem(320, 640, 320, 580)})));
        letters.push_back(FontLetter(1, 'C', 100, Shape(300, 540, {Stem(320, 520, 320, 580)})));
        letters[1]->m_ShiftX = 5.0f;
        CEmbNText text(design.services, std::move(letters), CLineStarts{}, 0, 0, 10, 100, 0, k.vertical, 0, 0,
                       FALSE, FALSE, 1, 1);
        text.RecalcLayout();
        text.Scale(0, 0, k.sx, k.sy);
        float a = 0, b = 0, c = 0, d = 0, e = 0;
        text.MeasureLetterRun(&a, &b, &c, &d, &e);
        EXPECT_NEAR(a, k.a, 1e-3) << k.name;
        EXPECT_NEAR(b, k.b, 1e-3) << k.name;
        EXPECT_NEAR(c, k.c, 1e-3) << k.name;
        EXPECT_NEAR(d, k.d, 1e-3) << k.name;
        EXPECT_NEAR(e, k.e, 1e-3) << k.name;
        // No frame letters: an empty run.
        text.MeasureFrameLetterRun(&a, &b, &c, &d, &e);
        // The variables still hold the results of the run before, so zeros here show that an empty
        // run writes its outputs and does not leave them alone.
        EXPECT_EQ(std::vector<float>({a, b, c, d, e}), std::vector<float>(5, 0.0f)) << k.name;
    }
}

// Either kind of sewing on a single letter makes the text count as sewn.
TEST(TextRun, ALetterIsSewnByItsLineOrItsRegion) {
    for (const auto& [region, line, sewn] :
         {std::tuple{FALSE, FALSE, FALSE}, std::tuple{TRUE, FALSE, TRUE}, std::tuple{FALSE, TRUE, TRUE}}) {
        Design design;
        auto text = HandleWord(design);
        // Region sewing is switched off for both letters first, so that letter 1 cannot answer for
        // the one under test.
        text->GetLetter(0)->m_RegionSew = text->GetLetter(1)->m_RegionSew = FALSE;
        text->GetLetter(0)->m_RegionSew = region;
        text->GetLetter(0)->m_LineSew = line;
        EXPECT_EQ(text->HasSewnLetter(), sewn);
    }
    Design design;
    CEmbNText empty(design.services, CLetterList{}, CLineStarts{}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE,
                    1, 1);
    // No letters means nothing sewn, so callers need no separate check for an empty text.
    EXPECT_FALSE(empty.HasSewnLetter());
}

namespace {

// An ordinary text that answers the owner's questions of the other text kinds: letters laid out
// in design space (and run backward), or deformed by the identity.
class OwnerKindText : public CEmbNText {
public:
    using CEmbNText::CEmbNText;
    BOOL LaysOutInDesign() const override { return m_bInDesign; }
    BOOL RunsBackward() const override { return m_bBackward; }
    BOOL DeformsLetters() const override { return m_bDeformed; }
    // With the flags off this is an ordinary text. The tests switch them on after the layout has
    // run, so the letters stand where an ordinary text puts them and only the drag code sees the
    // other kind.
    BOOL m_bInDesign = FALSE, m_bBackward = FALSE, m_bDeformed = FALSE;
};

std::unique_ptr<OwnerKindText> OwnerKindWord(Design& design) {
    CLetterList letters;
    letters.push_back(FontLetter(1, 'H', 300, ShapeH(), 5));
    auto text = std::make_unique<OwnerKindText>(design.services, std::move(letters), CLineStarts{}, 20, 350,
                                                10, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

} // namespace

// Along a path or a circle the drag's sign follows the mirroring of the text, whichever way the
// letters run.
TEST(LetterDrags, AnOffsetDragOfLettersLaidOutInDesignSpace) {
    struct Case {
        const char* name;
        BOOL backward;
        bool mirrored;
        float offset;
    };
    // The drag goes 30 units to the right in each case. Mirroring turns the sign and running
    // backward does not, so the two backward rows must match the two forward ones.
    const Case cases[] = {
        {"forward", FALSE, false, 30.0f},
        {"backward", TRUE, false, 30.0f},
        {"forward, mirrored", FALSE, true, -30.0f},
        {"backward, mirrored", TRUE, true, -30.0f},
    };
    for (const Case& c : cases) {
        Design design;
        auto text = OwnerKindWord(design);
        text->m_bInDesign = TRUE;
        text->m_bBackward = c.backward;
        // A horizontal scale of -1 mirrors the text without changing its size, so the distance
        // stays 30 and only the sign turns.
        if (c.mirrored)
            text->Scale(0, 0, -1.0f, 1.0f);
        float offset = 0.0f;
        text->DragLetterOffset(100, 100, 130, 100, 0, &offset);
        EXPECT_NEAR(offset, c.offset, 1e-3) << c.name;
    }
}

// Deformed letters take the size drag's distance as it is: no minimum, no conversion.
TEST(LetterDrags, TheSizeDragOfDeformedLettersIsNotHeld) {
    Design design;
    auto text = OwnerKindWord(design);
    text->m_bDeformed = TRUE;
    float height = 0.0f;
    // 300 - 290 = 10, well under the minimum of 50 that holds for ordinary letters.
    text->DragLetterHeight(0, 290, 0, &height);
    EXPECT_NEAR(height, 10.0f, 1e-3);
    // The same letter and the same drag with the flag off give 50 again, so the missing minimum
    // comes from the deformation alone.
    text->m_bDeformed = FALSE;
    text->DragLetterHeight(0, 290, 0, &height);
    EXPECT_NEAR(height, 50.0f, 1e-3);
}
