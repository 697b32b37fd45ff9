// The letter record, its placement and length conversions, and its figures from the font shape.
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/LetterOutlineCache.h"

#include "editor/model/objects/punch/EmbPunch.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "makerlibs/regionsplit/Regionsplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lettertest;

namespace {

// A letter whose own box is the inner box (l, t)-(r, b), without margins.
std::unique_ptr<CLetter> BoxLetter(int l, int t, int r, int b, float size) {
    // The layout point keeps its default, which the tests built on this helper rely on:
    // ScaleAndWidth expects the anchor to land at (0, 0) without setting one.
    auto letter = std::make_unique<CLetter>();
    letter->m_LetterSew.m_Mask.SetMask(l, t, r, b, 0, 0, 0, 0);
    letter->m_Size = size;
    return letter;
}

// Exact comparison: ring order, the point each ring starts at and its running direction all count,
// so the same outline begun at another vertex is unequal. It takes any container with size() and
// indexing whose elements carry m_nCount and m_pBuf, so one template serves both m_FigOutlines and
// m_Outline.
template <class Rings> bool SameRings(const Rings& a, const Rings& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The counts must agree before the points are read, since k runs over both buffers with
        // a's count as its limit.
        if (a[i].m_nCount != b[i].m_nCount)
            return false;
        for (int k = 0; k < a[i].m_nCount; ++k)
            if (a[i].m_pBuf[size_t(k)].x != b[i].m_pBuf[size_t(k)].x || a[i].m_pBuf[size_t(k)].y != b[i].m_pBuf[size_t(k)].y)
                return false;
    }
    return true;
}

// Transform writes its result through two pointers; this wraps it as a value so that expectations
// can compare points directly.
CFPoint Mapped(const CAffineTrans& t, float x, float y) {
    CFPoint p;
    t.Transform(x, y, &p.x, &p.y);
    return p;
}

} // namespace

// Builds a letter from the services under two languages. Of the defaults checked here only the
// zigzag density depends on the language: 40 for 1041 (Japanese), 45 for 0.
TEST(LetterRecord, DefaultsFollowTheEditionAndTheChart) {
    Design design;
    for (int language : {0, IDesignApplication::LanguageJapanese}) {
        // Must be set before the letter is constructed, because the defaults are taken from the
        // services at that moment.
        design.fake.m_nLanguage = language;
        const CLetter letter(design.services);
        EXPECT_EQ(letter.m_LineZigzagDensity, language == 1041 ? 40 : 45);
        // The fake's database has no threads: the colour stays 0.
        EXPECT_EQ(letter.m_LineColor, 0u);
        EXPECT_FLOAT_EQ(letter.m_Scale, 1.0f);
        EXPECT_TRUE(letter.m_RegionSew);
        EXPECT_FALSE(letter.m_LineSew);
        EXPECT_EQ(letter.m_LineKind, 1);
        EXPECT_EQ(letter.m_LineZigzagWidth, 20);
        EXPECT_EQ(letter.m_LineRunPitch, 20);
        EXPECT_EQ(letter.m_LineRunTime, 1);
        EXPECT_EQ(letter.m_LineTriplePitch, 20);
        EXPECT_EQ(letter.m_RegionUndersewDens, 1);
        // -1 means no old index; a copied letter falls back to the same value.
        EXPECT_EQ(letter.m_OldIndex, -1);
    }
}

// Fills a letter's stitch cache, copies the letter and checks that what can be computed again is
// left behind while the font shape and its stitches come along.
TEST(LetterRecord, CopyDropsTheCachesAndKeepsTheShape) {
    Design design;
    // Declared before the letter, so it is destroyed after it: the letter is only attached by
    // SetText and is not in the text's own, empty, letter list.
    CEmbNText text(design.services, {}, {}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    auto letter = FontLetter(1, 'H', 200.0f, ShapeH());
    letter->SetText(&text);
    // Any value other than -1 would do; it makes the reset in the copy visible.
    letter->m_OldIndex = 3;
    // Asking for the stitches is what computes them and raises m_bRegionSewValid. Without this
    // call the cleared flag in the copy would prove nothing.
    letter->GetRegionStitches();
    ASSERT_TRUE(letter->m_bRegionSewValid);
    ASSERT_GT(letter->GetRegionStitches()->GetSize(), 0);

    const CLetter copy(*letter);
    EXPECT_FALSE(copy.m_bRegionSewValid);
    EXPECT_FALSE(copy.m_bLineSewValid);
    EXPECT_EQ(copy.GetColumnSet(), nullptr);
    EXPECT_EQ(copy.m_OldIndex, -1);
    // The figures scaled to the letter's size and the unscaled font shape are both data rather
    // than cache, so they must survive the copy.
    EXPECT_EQ(copy.m_LetterSew.m_Sew.GetSize(), letter->m_LetterSew.m_Sew.GetSize());
    EXPECT_EQ(copy.m_OneLetter.GetFigures().size(), 3u);
    EXPECT_EQ(copy.GetLineFig().GetSize(), 0);
    EXPECT_TRUE(copy.GetDesignOutlineCache().empty());
}

TEST(LetterRecord, CloneKeepsTheClass) {
    TestTrueTypeLetter tt;
    tt.m_bVerticalFace = TRUE;
    // Called through a base reference, so the result can only be a TrueType letter if the class is
    // chosen by the object itself. Text code holding plain CLetter pointers depends on this.
    const auto copy = static_cast<const CLetter&>(tt).Clone();
    EXPECT_TRUE(copy->IsTrueType());
    EXPECT_TRUE(copy->IsVerticalFace());
    EXPECT_NE(dynamic_cast<TestTrueTypeLetter*>(copy.get()), nullptr);
}

// The codes count a 3 by 3 grid row by row: code % 3 picks left, middle or right, code / 3 picks
// top, middle or bottom. Code 5 is column 2, row 1: (301, 200). The odd width 301 shows that
// halves are kept, as 150.5, and not cut to whole units.
TEST(LetterPlacement, AnchorsOfTheInnerBox) {
    const auto letter = BoxLetter(0, 0, 301, 400, 100.0f);
    struct Case {
        int code;
        float x, y;
    } cases[] = {{0, 0, 0}, {4, 150.5f, 200.0f}, {5, 301, 200}, {7, 150.5f, 400}, {8, 301, 400}};
    for (const Case& c : cases) {
        float x = -1, y = -1;
        letter->GetAnchorPos(c.code, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.code;
        EXPECT_FLOAT_EQ(y, c.y) << c.code;
    }
    float x = -7, y = -7;
    // 9 lies outside the grid's 0..8. The outputs are then left untouched, so callers must give
    // them a value beforehand.
    letter->GetAnchorPos(9, &x, &y);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);
}

TEST(LetterPlacement, ScaleAndWidth) {
    const auto letter = BoxLetter(0, 0, 200, 400, 100.0f);
    // The size is the height the box is scaled to, and the width follows by the same factor: 100 /
    // 400 = 0.25, and 200 * 0.25 = 50.
    EXPECT_FLOAT_EQ(letter->GetWidth(), 50.0f);
    // Anchor 7 (100, 400) goes to the layout point; 400 units of height become 100.
    const CAffineTrans t = letter->GetTransform(TRUE);
    // The middle of the top edge lies 400 units above anchor 7. At a factor of 0.25 it lands 100
    // above the layout point, which is (0, 0) here; y grows downwards.
    const CFPoint top = Mapped(t, 100, 0);
    EXPECT_NEAR(top.x, 0.0f, 1e-4);
    EXPECT_NEAR(top.y, -100.0f, 1e-4);
}

TEST(LetterPlacement, FullWidthParenthesisTurnsInVerticalWriting) {
    Design design;
    for (BOOL vertical : {TRUE, FALSE}) {
        // The writing direction is given to the constructor, so each case needs its own text.
        CEmbNText text(design.services, {}, {}, 0, 0, 0, 100, 0, vertical, 0, 0, FALSE, FALSE, 1, 1);
        auto letter = BoxLetter(0, 0, 100, 100, 100.0f);
        letter->SetText(&text);
        // U+FF08, the full-width left parenthesis.
        letter->m_Code = 0xFF08;
        letter->m_Angle = 30.7f;
        float ax = 0, ay = 0;
        letter->GetFontAnchorPoint(&ax, &ay);
        // A point one unit right of the anchor shows the turn.
        const CAffineTrans t = letter->GetTransform(FALSE);
        // Taking the difference of two mapped points cancels the translation, so only the turn is
        // left to measure.
        const CFPoint o = Mapped(t, ax, ay), p = Mapped(t, ax + 1, ay);
        const double degrees = std::atan2(p.y - o.y, p.x - o.x) * 180.0 / 3.14159265358979;
        // In vertical writing the bracket gets a quarter turn on top of its own angle, and the
        // fraction of that angle is dropped: 30.7 becomes 30, and 30 + 90 = 120. Rounding would
        // give 121. In horizontal writing the angle is used as it is.
        EXPECT_NEAR(degrees, vertical ? 120.0 : 30.7, 1e-3) << vertical;
    }
}

// m_ShiftY moves a letter across the line of writing, so its axis depends on the text: down for
// horizontal writing, to the right for vertical. A TrueType letter with a vertical face in
// vertical writing moves along y again, with the sign reversed.
TEST(LetterPlacement, ShiftAcrossTheWritingDirection) {
    Design design;
    struct Case {
        BOOL vertical;
        bool trueTypeVertical;
        float dx, dy;
    } cases[] = {{FALSE, false, 0, 15}, {TRUE, false, 15, 0}, {TRUE, true, 0, -15}};
    for (const Case& c : cases) {
        CEmbNText text(design.services, {}, {}, 0, 0, 0, 100, 0, c.vertical, 0, 0, FALSE, FALSE, 1, 1);
        std::unique_ptr<CLetter> letter;
        if (c.trueTypeVertical) {
            auto tt = std::make_unique<TestTrueTypeLetter>();
            tt->m_bVerticalFace = TRUE;
            letter = std::move(tt);
        } else {
            letter = std::make_unique<CLetter>();
        }
        letter->m_LetterSew.m_Mask.SetMask(0, 0, 100, 100, 0, 0, 0, 0);
        letter->m_Size = 100.0f;
        letter->SetText(&text);
        float ax = 0, ay = 0;
        letter->GetFontAnchorPoint(&ax, &ay);
        const CFPoint before = Mapped(letter->GetTransform(FALSE), ax, ay);
        // Changed between two GetTransform calls with everything else equal, so the difference of
        // the mapped anchors is the shift alone. It also shows that the transform follows the
        // field at once.
        letter->m_ShiftY = 15.0f;
        const CFPoint after = Mapped(letter->GetTransform(FALSE), ax, ay);
        EXPECT_NEAR(after.x - before.x, c.dx, 1e-4);
        EXPECT_NEAR(after.y - before.y, c.dy, 1e-4);
    }
}

// A box without height gives no scale factor, as that would divide by zero. The factor is taken as
// 1 and the box's corner (10, 20) goes to the layout point, so (13, 24) lands at (500 + 3, 600 +
// 4).
TEST(LetterPlacement, AnEmptyBoxStandsAtItsLayoutPointUnscaled) {
    auto letter = BoxLetter(10, 20, 10, 20, 100.0f);
    letter->m_LayoutX = 500;
    letter->m_LayoutY = 600;
    EXPECT_TRUE(letter->HasEmptyBox());
    EXPECT_EQ(letter->GetWidth(), 0.0f);
    const CFPoint p = Mapped(letter->GetTransform(TRUE), 13, 24);
    EXPECT_FLOAT_EQ(p.x, 503.0f);
    EXPECT_FLOAT_EQ(p.y, 604.0f);
    EXPECT_EQ(letter->GetRegionStitches()->GetSize(), 0);
}

TEST(LetterPlacement, LengthsAcrossACollapsedAxisComeBackUnchanged) {
    Design design;
    CEmbNText text(design.services, {}, {}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    // Size 100 over a box of height 100 makes the letter's own factor 1, so the results below show
    // the text's transform alone.
    auto letter = BoxLetter(0, 0, 100, 100, 100.0f);
    letter->SetText(&text);
    // x is scaled by 2 and y by 3. Going to the letter divides, 30 / 3 = 10 for a height and 30 /
    // 2 = 15 for an offset along x; going back to the design multiplies and keeps the sign.
    text.SetTransform(CAffineTrans(2.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(letter->DesignHeightToLetter(30.0f), 10.0f);
    EXPECT_FLOAT_EQ(letter->LetterHeightToDesign(-10.0f), -30.0f);
    EXPECT_FLOAT_EQ(letter->DesignOffsetToLetter(30.0f), 15.0f);
    // With y scaled by 0 there is nothing to divide by, so lengths along y come back as given.
    text.SetTransform(CAffineTrans(2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(letter->DesignHeightToLetter(30.0f), 30.0f);
    EXPECT_FLOAT_EQ(letter->DesignShiftToLetter(30.0f), 30.0f);
    EXPECT_FLOAT_EQ(text.DesignToLocalLengthY(30.0f), 30.0f);
}

TEST(LetterPlacement, MinimumHeightOfSmallTextFonts) {
    Design design;
    CEmbSText small(design.services, {}, {}, 0, 0, 0, 100, 0, FALSE);
    CEmbNText plain(design.services, {}, {}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    CLetter letter;
    // The same font gives 30 or 50 depending on the class of the text the letter is attached to,
    // so the limit has to be asked for again after SetText.
    letter.m_FontID = 303;
    letter.SetText(&small);
    EXPECT_EQ(letter.GetMinimumHeight(), 30.0);
    letter.SetText(&plain);
    EXPECT_EQ(letter.GetMinimumHeight(), 50.0);
}

// The limits apply when the font shape is scaled into the letter: sizes 30 and 1500 give boxes 50
// and 1000 high, while 200 passes unchanged.
TEST(LetterFigures, HeightIsHeldTo50To1000) {
    struct Case {
        float size;
        int boxHeight;
    } cases[] = {{30.0f, 50}, {200.0f, 200}, {1500.0f, 1000}};
    for (const Case& c : cases) {
        const auto letter = FontLetter(1, 'H', c.size, ShapeH());
        EXPECT_EQ(letter->m_LetterSew.m_Mask.FHeight(), c.boxHeight) << c.size;
    }
}

// A box that would scale past the int range, or a size that is not a number, is refused like a
// shape without height: an empty box and no stitches, instead of an undefined conversion.
TEST(LetterFigures, BoxBeyondTheIntRangeIsRefused) {
    // A height of 1 at size 200 means a factor of 200: the left edge would become 4e11 and the
    // margin 6e9, both past the int limit of about 2.1e9. The third case needs its own test, since
    // every ordered comparison with a NaN is false.
    struct Case {
        const char* name;
        CMask mask;
        float size;
    } cases[] = {
        {"huge left over a one-unit height", CMask(2000000000, 600, 260, 1, 0, 0, 0, 0), 200.0f},
        {"huge margin over a one-unit height", CMask(300, 600, 260, 1, 0, 0, 0, 30000000), 200.0f},
        {"size not a number", CMask(300, 600, 260, 300, 0, 0, 0, 0), std::numeric_limits<float>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        COneLetter shape = ShapeH();
        shape.m_Mask = c.mask;
        const auto letter = FontLetter(1, 'H', c.size, shape);
        EXPECT_EQ(letter->m_LetterSew.m_Mask.FHeight(), 0) << c.name;
        EXPECT_EQ(letter->m_LetterSew.m_Mask.FWidth(), 0) << c.name;
        EXPECT_EQ(letter->m_LetterSew.m_Sew.GetSize(), 0) << c.name;
    }
    // At the edge of the range the box still scales.
    COneLetter shape = ShapeH();
    // Height 1000 at size 1000 gives a factor of 1, so the large left edge comes through exactly.
    shape.m_Mask = CMask(1000000, 600, 260, 1000, 0, 0, 0, 0);
    const auto letter = FontLetter(1, 'H', 1000.0f, shape);
    EXPECT_EQ(letter->m_LetterSew.m_Mask.Left(), 1000000);
    EXPECT_EQ(letter->m_LetterSew.m_Mask.FHeight(), 1000);
}

// A column's points alternate between its two rails. The polygon starts at the first point,
// crosses to the second rail, follows it to the end and returns along the first rail, which makes
// a closed ring without crossings.
TEST(LetterFigures, ColumnPolygonOfThreeRailPairs) {
    CPoints points;
    for (int x : {0, 5, 10}) {
        points.Add(CPoint(x, 0));
        points.Add(CPoint(x, 10));
    }
    const auto polygons = CLetter::ColumnPolygons(points);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<CFPoint> expected{{0, 0}, {0, 10}, {5, 10}, {10, 10}, {10, 0}, {5, 0}};
    EXPECT_EQ(polygons[0], expected);
}

TEST(LetterFigures, ColumnPolygonEdgeCases) {
    // Returns only the number of polygons. In the first case the pairs stand at x = 0, 5, 5, 9;
    // the cut falls between the two equal pairs and leaves the columns 0..5 and 5..9.
    auto make = [](std::vector<CPoint> pts) {
        CPoints points;
        for (const CPoint& p : pts)
            points.Add(p);
        return CLetter::ColumnPolygons(points).size();
    };
    // A repeated pair splits the column; one pair alone is dropped.
    EXPECT_EQ(make({{0, 0}, {0, 10}, {5, 0}, {5, 10}, {5, 0}, {5, 10}, {9, 0}, {9, 10}}), 2u);
    // A polygon needs at least two pairs; one pair, half a pair or no points at all give an empty
    // result.
    EXPECT_EQ(make({{0, 0}, {0, 10}}), 0u);
    EXPECT_EQ(make({{0, 0}}), 0u);
    EXPECT_EQ(make({}), 0u);
    // An odd last point is ignored.
    EXPECT_EQ(make({{0, 0}, {0, 10}, {5, 0}, {5, 10}, {7, 7}}), 1u);
}

TEST(LetterFigures, AnOUnitesIntoOneContourAndOneHole) {
    const auto letter = FontLetter(1, 'O', 300.0f, ShapeO());
    ASSERT_EQ(letter->m_FigOutlines.size(), 2u);
    // The directions run parallel to the outlines, one for each ring at the same index: 1 marks an
    // outer contour, 0 a hole.
    ASSERT_EQ(letter->m_FigOutlineDirs.GetSize(), 2);
    EXPECT_EQ(letter->m_FigOutlineDirs[0], 1);
    EXPECT_EQ(letter->m_FigOutlineDirs[1], 0);
    EXPECT_EQ(letter->m_Outline.size(), 2u);
    EXPECT_TRUE(letter->HasLineOutline() == FALSE); // line sewing is off
}

// The outlines a letter takes from the font services' cache are those it would make, and a shape
// of other columns finds none of another's, however alike.
TEST(LetterFigures, OutlinesFromTheCacheAreTheLettersOwn) {
    const COneLetter shapes[] = {ShapeO(), ShapeH(), ShapeI(),
                                 Shape(300, 560, {Stem(320, 361, 320, 580), Bar(360, 500, 430, 470),
                                                  Stem(500, 540, 320, 580)})};
    // Shared by both rounds; a cache made inside the loop would never be asked for an outline it
    // already holds.
    CLetterOutlineCache cache;
    for (int round = 0; round < 2; ++round) // the first makes and keeps, the second finds
        for (const COneLetter& shape : shapes) {
            // Font, code and size are the same for all four shapes, so a lookup by these alone
            // would hand one shape's outlines to another. Only the columns tell them apart.
            const auto own = FontLetter(1, 'A', 300.0f, shape);
            auto cached = std::make_unique<CLetter>();
            // These must match the letter made above and be set before SetOneLetter, which builds
            // the outlines.
            cached->m_FontID = 1;
            cached->m_Code = 'A';
            cached->m_Size = 300.0f;
            cached->SetOneLetter(shape, TRUE, &cache);
            EXPECT_TRUE(SameRings(cached->m_FigOutlines, own->m_FigOutlines)) << round;
            EXPECT_TRUE(SameRings(cached->m_Outline, own->m_Outline)) << round;
            // Stops the test on a mismatch, as the loop below indexes both arrays with one count.
            ASSERT_EQ(cached->m_FigOutlineDirs.GetSize(), own->m_FigOutlineDirs.GetSize());
            for (INT_PTR i = 0; i < own->m_FigOutlineDirs.GetSize(); ++i)
                EXPECT_EQ(cached->m_FigOutlineDirs[i], own->m_FigOutlineDirs[i]);
        }
}

TEST(LetterFigures, AShapeWithoutFiguresGetsThePlaceholderSegment) {
    COneLetter empty;
    const auto letter = FontLetter(1, 'x', 100.0f, empty);
    ASSERT_EQ(letter->m_LetterSew.m_Sew.GetSize(), 1);
    EXPECT_TRUE(letter->m_FigOutlines.empty());
}

// A run of no anchors, as a font file may hold: it drops out, and the letter's ends come from
// what is left (the placeholder when nothing is).
TEST(LetterFigures, ARunWithoutPointsDropsOut) {
    CSewFig empty;
    empty.Add(CSewFigSeg(SewFigRun, CAnchorPoints(), 120));
    COneLetter alone = Shape(300, 600, {});
    alone.AddFigure(Figure({empty.GetAt(0)}));
    COneLetter withStem = Shape(300, 600, {Stem(320, 360, 320, 580)});
    withStem.AddFigure(Figure({empty.GetAt(0)}));
    Design design;
    for (const COneLetter* shape : {&alone, &withStem}) {
        CLetterList letters;
        letters.push_back(FontLetter(35, 'x', 200.0f, *shape));
        CEmbText text(design.services, std::move(letters), {}, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
        const CSew& own = text.GetLetter(0)->m_LetterSew.m_Sew;
        // One segment in both cases, for different reasons: the placeholder for the lone run, the
        // stem for the other shape. Had the empty run been kept, the second would have two.
        ASSERT_EQ(own.GetSize(), 1);
        // The placeholder has 2 points, the stem 28.
        EXPECT_EQ(own.GetAt(0).GetPoints().GetSize(), shape == &alone ? 2 : 28);
        EXPECT_NO_THROW(text.GetStartPoint(0));
        EXPECT_NO_THROW(text.GetEndPoint(0));
    }
}

// The region switch is off and the line switch on throughout. Fonts 1 and 410 obey both; 24, 350
// and 600 have no line part and sew their region whatever the switches say.
TEST(LetterFigures, PartTestsByFont) {
    struct Case {
        int font;
        BOOL regionOn, lineOn;
    } cases[] = {{1, FALSE, TRUE}, {24, TRUE, FALSE}, {350, TRUE, FALSE}, {600, TRUE, FALSE}, {410, FALSE, TRUE}};
    for (const Case& c : cases) {
        CLetter letter;
        letter.m_FontID = c.font;
        letter.m_RegionSew = FALSE;
        letter.m_LineSew = TRUE;
        EXPECT_EQ(letter.IsRegionPartSewn(), c.regionOn) << c.font;
        EXPECT_EQ(letter.IsLinePartSewn(), c.lineOn) << c.font;
    }
}

TEST(LetterFigures, TrueTypeContoursOuterFirstThenHole) {
    TestTrueTypeLetter letter;
    letter.m_LetterSew.m_Mask.SetMask(0, 0, 100, 100, 0, 0, 0, 0);
    letter.m_Size = 100.0f;
    // The box's bottom centre stands where it is: letter units are design units.
    letter.m_LayoutX = 50.0f;
    letter.m_LayoutY = 100.0f;
    // A triangle one way, its counter the other way, and a ring the hole's way inside the
    // triangle's box but outside the triangle.
    CPolylineBufArray outline{Ring({{0, 0}, {100, 0}, {0, 100}}), Ring({{10, 10}, {10, 30}, {30, 30}, {30, 10}}),
                              Ring({{80, 80}, {80, 95}, {95, 95}, {95, 80}})};
    // The ring at (80, 80) is the interesting one: it lies within the triangle's box, but 80 + 80
    // is past the slanted side x + y = 100. A test by bounding box alone would take it for a hole.
    letter.SetGlyphRegion(outline);
    CPolylineBufArray contours;
    CByteArray dirs;
    letter.GetOutlineContours(contours, dirs);
    ASSERT_EQ(contours.size(), 3u);
    ASSERT_EQ(dirs.GetSize(), 3);
    // The isolated ring lies in no outer contour: handed out at once as an outer contour.
    EXPECT_EQ(contours[0].m_pBuf[0], CPoint(80, 80));
    // The ring runs the hole's way, yet is reported as 1: lying outside every outer contour
    // overrides its running direction.
    EXPECT_EQ(dirs[0], 1);
    // Point 1 identifies the triangle and also shows that it was not reversed, which would put (0,
    // 100) here.
    EXPECT_EQ(contours[1].m_pBuf[1], CPoint(100, 0));
    EXPECT_EQ(dirs[1], 1);
    // The counter comes directly after the triangle that encloses it.
    EXPECT_EQ(dirs[2], 0);
}

TEST(LetterToPunch, TakesTheRegionSewingAndLeavesTheRest) {
    Design design;
    CLetter letter(design.services);
    // The punch below starts with the opposite vertical mirror, so this 0 must actively clear it
    // and not merely be skipped.
    letter.m_RegionTileMirrorX = 1;
    letter.m_RegionTileMirrorY = 0;
    letter.m_RegionKind = 2;
    letter.m_RegionColor = 11;
    letter.m_RegionUndersew = 1;
    letter.m_RegionUndersewType = 3;
    letter.m_RegionUndersewDens = 2;
    // The one line setting among the region ones: the punch takes its run pitch from here.
    letter.m_LineRunPitch = 27;
    letter.m_RegionDensity = 51;
    letter.m_RegionFillPitch = 44;
    letter.m_RegionFillFrequency = 33;
    letter.m_RegionFillTurningType = 1;
    letter.m_RegionHalfStitch = 1;
    letter.m_RegionTilePat.m_wSize = 600;
    letter.m_RegionTileWidth = 81;
    letter.m_RegionTileHeight = 82;
    letter.m_RegionTileOffsetDir = 1;
    letter.m_RegionTileRowOffset = 4;
    letter.m_RegionTileColumnOffset = 5;
    letter.m_RegionTileDir = 6;
    letter.m_RegionTileUseStepPitchFrequency = 1;
    letter.m_RegionPullCompensation = 7;

    CSewFig figure;
    // The stem spans x from 0 to 40, which is the width expected of the shape rectangle at the
    // end.
    figure.Add(Stem(0, 40, 0, 100));
    // Differs from the letter's colour 11, so that the punch's colour and the figure's own can be
    // told apart.
    CEmbPunch::SetFigureColor(figure, 3);
    CEmbPunch punch;
    punch.SetFigure(figure);
    punch.SetVMirror(TRUE);
    // A copy: the changes below reach the punch only through SetPunchAttributes.
    CPunchAttributes before = punch.GetAttributes();
    // Both feather flags start at 1 because taking over a letter's settings must turn them off.
    // Motif1Width has no counterpart in the letter and must keep its 66.
    before.SetInt(PunchAttr::UseFeatherTop, 1);
    before.SetInt(PunchAttr::UseFeatherBot, 1);
    before.SetInt(PunchAttr::Motif1Width, 66);
    punch.SetPunchAttributes(before, CPunchAttrSet::All());

    punch.SetAttributesFromLetter(letter);
    EXPECT_TRUE(punch.GetHMirror());
    EXPECT_FALSE(punch.GetVMirror());
    EXPECT_EQ(punch.GetBlockKind(), 2);
    EXPECT_EQ(punch.GetColor(), 11u);
    // The figure keeps its own colours.
    EXPECT_EQ(punch.GetFigure().GetAt(0).GetColor(), 3u);
    const std::pair<PunchAttr, int> taken[] = {
        {PunchAttr::UseUnderSew, 1},       {PunchAttr::UnderSewType, 3},     {PunchAttr::UnderSewDensity, 2},
        {PunchAttr::RunPitch, 27},         {PunchAttr::ThreadDensity, 51},   {PunchAttr::TatamiPitch, 44},
        {PunchAttr::TatamiDeviation, 33},  {PunchAttr::UseTurningPattern, 1}, {PunchAttr::UseHalfStitch, 1},
        {PunchAttr::TileWidth, 81},        {PunchAttr::TileHeight, 82},      {PunchAttr::TileOffsetDir, 1},
        {PunchAttr::TileRowOffset, 4},     {PunchAttr::TileColumnOffset, 5}, {PunchAttr::TileDirection, 6},
        {PunchAttr::UseTileTatami, 1},     {PunchAttr::PullCompLength, 7},   {PunchAttr::UseFeatherTop, 0},
        {PunchAttr::UseFeatherBot, 0},     {PunchAttr::Motif1Width, 66},
    };
    // The attribute's number is added to the message, as the loop would not otherwise tell which
    // entry failed.
    for (const auto& [attr, value] : taken)
        EXPECT_EQ(punch.GetAttributes().GetInt(attr), value) << int(attr);
    EXPECT_EQ(punch.GetAttributes().GetTilePattern(PunchAttr::TilePat).m_wSize, 600);
    // The rectangles follow the figure.
    EXPECT_EQ(punch.GetShapeRect()->Width(), 40);
}
