/*
 * Exercises the way from a font face and a character to a sewing figure in stages: face lookup and
 * character codes, style mapping, contours made from stroke pieces, stitches made from contours,
 * and finally a whole letter. The stitch tests feed hand-made contours straight to BuildStitches,
 * so they run with a null face list and need no installed font. Coordinates are compared exactly
 * there, so a change in rounding or rung spacing fails them. The last test needs DejaVu Sans and
 * skips itself without it.
 */
#include "fontmaker/truetype/GlyphConverter.h"

#include "shared/letters/TTFontList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace {

LOGFONTA Face(const char* name, BYTE charset = 0) {
    LOGFONTA lf{};
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", name);
    lf.lfCharSet = charset;
    return lf;
}

// The control point is the midpoint of the two ends, so the quadratic curve is a plain straight
// segment.
glyphtrace::Contour Line(float x0, float y0, float x1, float y1) {
    return {glyphtrace::Quad{x0, y0, (x0 + x1) / 2, (y0 + y1) / 2, x1, y1}};
}

// Two upright sides at x 0 and x 20, both running from y0 to y1, so the rung at a height y joins
// (0, y) to (20, y).
glyphtrace::Stroke Piece(float y0, float y1) { return {Line(0, y0, 0, y1), Line(20, y0, 20, y1)}; }

CTypeAndPoints Contour(int type, std::initializer_list<CFPoint> points) {
    CTypeAndPoints c;
    c.m_Type = type;
    c.m_Points = points;
    return c;
}

std::vector<CPoint> Points(const CSewSeg& seg) {
    std::vector<CPoint> out;
    const CPoints points = seg.GetPoints();
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        out.push_back(p);
    }
    return out;
}

} // namespace

TEST(FontMakerFaces, MvAndVerticalFacesAndCodePages) {
    // The faces come from the AddFace calls alone, so the lookups below do not depend on what is
    // installed.
    CTTFontList list(CTTFontList::Source::Empty);
    list.AddFace(Face("MV Face Boli"));
    list.AddFace(Face("@Mincho", 128));
    list.AddFace(Face("Mincho", 0));
    list.AddFace(Face("Mincho", 128));
    list.AddFace(Face("Symbols", 2));
    EXPECT_EQ(list.FindFace("MV Face Boli"), nullptr);
    EXPECT_EQ(list.FindEntry("MV Face Boli"), nullptr);
    // A vertical face is hidden from FindFace but still reachable through FindEntry, while the MV
    // face above is found by neither.
    EXPECT_EQ(list.FindFace("@Mincho"), nullptr);
    EXPECT_NE(list.FindEntry("@Mincho"), nullptr);
    EXPECT_EQ(list.FindEntry("mincho"), nullptr); // exact names only
    std::vector<LOGFONTA> entries;
    list.GetEntries("Mincho", entries);
    // Two entries remain because the name is listed once for each character set; "@Mincho" counts
    // as another name.
    ASSERT_EQ(entries.size(), 2u);

    // Hiragana A exists only under the second set: Shift-JIS 0x82 0xA0, the set switched.
    LOGFONTA mincho = Face("Mincho", 0);
    EXPECT_EQ(list.GetGlyphCode(mincho, 0x3042), 0x82A0);
    EXPECT_EQ(mincho.lfCharSet, 128);
    LOGFONTA latin = Face("Mincho", 0);
    // A character the given set already has leaves the set as it was, so the argument is changed
    // only when another entry supplies the code.
    EXPECT_EQ(list.GetGlyphCode(latin, 'A'), 'A');
    EXPECT_EQ(latin.lfCharSet, 0);
    LOGFONTA symbols = Face("Symbols", 2);
    EXPECT_EQ(list.GetGlyphCode(symbols, 0xF041), 0xF041);
}

TEST(FontMakerConverter, TemplateStylesSetWeightAndItalic) {
    const LOGFONTA face = Face("Sans");
    struct Case {
        int style;
        LONG weight;
        // Bit 0 of the style gives italic and bit 1 gives weight 700, so style 3 = 1 + 2 gives
        // both.
        BYTE italic;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 700, 0}, {3, 700, 1}};
    for (const Case& c : cases) {
        const LOGFONTA font = CFontTTFSew::StyledFont(face, c.style);
        EXPECT_EQ(font.lfWeight, c.weight) << c.style;
        EXPECT_EQ(font.lfItalic, c.italic) << c.style;
    }
}

TEST(FontMakerConverter, StrokePiecesJoinOnTheirSharedRungOrTurnBack) {
    CTypeAndPointsArray contours;
    // The gap of 0.005 between 100 and 100.005 still counts as the same rung: 4 + 4 points less
    // the 2 shared ones leave 6.
    CFontTTFSew::AddStrokeContour({Piece(0, 100), Piece(100.005f, 200)}, 0, 0, contours);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].m_Type, 3);
    EXPECT_EQ(contours[0].m_Points.size(), 6u); // the shared rung once

    contours.clear();
    CFontTTFSew::AddStrokeContour({Piece(0, 100), Piece(300, 400)}, 0, 0, contours);
    ASSERT_EQ(contours[0].m_Points.size(), 6u); // the second taken backwards without its last rung
    // The first piece fills indexes 0 to 3, so index 4 opens the second. Its rung at y 300 is
    // entered from the side at x 20, which shows the reversed direction.
    EXPECT_FLOAT_EQ(contours[0].m_Points[4].y, 300);
    EXPECT_FLOAT_EQ(contours[0].m_Points[4].x, 20);

    // A piece without a side is skipped; a plain contour of one point gets it twice.
    contours.clear();
    CFontTTFSew::AddStrokeContour({glyphtrace::Stroke{Line(0, 0, 0, 10), {}}}, 0, 0, contours);
    EXPECT_TRUE(contours.empty());
    // The two numbers after the points are an origin that is subtracted: x becomes 5 - 1 = 4.
    CFontTTFSew::AddPlainContour({{5, 6}}, 1, 1, contours);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].m_Points.size(), 2u);
    EXPECT_FLOAT_EQ(contours[0].m_Points[1].x, 4);
}

TEST(FontMakerConverter, FarRungsGetIntermediateOnes) {
    CFontTTFSew sew(nullptr);
    // The black box equals the contour's own 10 by 200 box, so the scale is 1 and the expected
    // points are unscaled.
    sew.m_BlackBoxX = 10;
    sew.m_BlackBoxY = 200;
    sew.BuildStitches({Contour(3, {{0, 0}, {10, 0}, {0, 200}, {10, 200}})});
    ASSERT_EQ(sew.m_Sew.GetSize(), 1);
    const CSewSeg seg = sew.m_Sew.GetAt(0);
    EXPECT_EQ(seg.GetType(), SewSegSatin12);
    EXPECT_EQ(seg.GetColor(), 120u);
    // D = 40000: ceil(200 / 70.7) - 1 = 2 rungs at thirds, divided as integers.
    EXPECT_EQ(Points(seg), (std::vector<CPoint>{{0, 0}, {10, 0}, {0, 66}, {10, 66}, {0, 133}, {10, 133}, {0, 200}, {10, 200}}));

    // A contour box without width keeps scale 1 across.
    CFontTTFSew flat(nullptr);
    flat.m_BlackBoxX = 50;
    flat.m_BlackBoxY = 100;
    // The height of 50 is stretched to the black box's 100, so y 50 becomes 100, while x stays at
    // 7 although the box is 50 wide.
    flat.BuildStitches({Contour(0, {{7, 0}, {7, 50}})});
    EXPECT_EQ(Points(flat.m_Sew.GetAt(0)), (std::vector<CPoint>{{7, 0}, {7, 100}}));
}

TEST(FontMakerConverter, JoinsAfterASatinColumn) {
    CFontTTFSew sew(nullptr);
    // Together the contours span 0 to 100 both ways, which again gives scale 1.
    sew.m_BlackBoxX = 100;
    sew.m_BlackBoxY = 100;
    // A run starting on the column's last rung's first point starts on its last point instead; a
    // column whose first rung touches the last one gets a bridge first.
    sew.BuildStitches({Contour(3, {{0, 0}, {10, 0}, {0, 50}, {10, 50}}), Contour(0, {{0, 50}, {50, 100}}),
                       Contour(3, {{90, 0}, {100, 0}, {90, 40}, {100, 40}}),
                       Contour(3, {{90, 40}, {80, 60}, {90, 100}, {80, 100}})});
    std::vector<SewSegType> types;
    for (int i = 0; i < sew.m_Sew.GetSize(); ++i)
        types.push_back(sew.m_Sew.GetAt(i).GetType());
    // An assertion rather than an expectation, because segments 1 and 4 are read by index below.
    ASSERT_GE(types.size(), 5u);
    EXPECT_EQ(Points(sew.m_Sew.GetAt(1)).front(), CPoint(10, 50));
    // column, run, feed, column, bridge, column
    EXPECT_EQ(types, (std::vector<SewSegType>{SewSegSatin12, SewSegStitch, SewSegFeed, SewSegSatin12, SewSegSatin12,
                                              SewSegSatin12}));
    // The bridge swings between the two ends of the last rung at y 40 and finishes on (90, 40),
    // the point where the next column begins.
    EXPECT_EQ(Points(sew.m_Sew.GetAt(4)), (std::vector<CPoint>{{100, 40}, {90, 40}, {100, 40}, {90, 40}}));
    CSewFig figure;
    sew.BuildSewFig(figure);
    std::vector<SewFigSegType> kinds;
    // Feeds are left out, so the check fixes the order of the sewn parts and not where feeds fall
    // between them.
    for (int i = 0; i < figure.GetSize(); ++i)
        if (figure.GetAt(i).GetType() != SewFigFeed)
            kinds.push_back(figure.GetAt(i).GetType());
    EXPECT_EQ(kinds, (std::vector<SewFigSegType>{SewFigBlock12, SewFigRun, SewFigBlock12, SewFigBlock12, SewFigBlock12}));
}

TEST(FontMakerConverter, ALetterOfAnInstalledFaceBecomesSatinColumns) {
    CTTFontList faces;
    const LOGFONTA* listed = faces.FindEntry("DejaVu Sans");
    if (!listed)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    CFontTTFSew sew(&faces);
    CSewFig figure;
    ASSERT_TRUE(sew.ConvertGlyph(*listed, 'A', 0, figure));
    int blocks = 0;
    for (int i = 0; i < figure.GetSize(); ++i) {
        EXPECT_EQ(figure.GetAt(i).GetColor(), 120u);
        blocks += figure.GetAt(i).GetType() == SewFigBlock12;
    }
    EXPECT_GT(blocks, 0);
    EXPECT_GT(sew.m_Mask.FHeight(), 0);

    // A tracer held past a short wait limit is cancelled: the conversion fails and leaves the
    // placeholder stitch.
    CFontTTFSew held(&faces, std::chrono::milliseconds(50));
    // The hook returns only once the cancel flag is set, so this conversion can end through the 50
    // ms limit and not by finishing its trace.
    held.SetTraceHookForTest([](const std::atomic<bool>& cancel) {
        while (!cancel.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    CSewFig none;
    EXPECT_FALSE(held.ConvertGlyph(*listed, 'A', 0, none));
    EXPECT_EQ(none.GetSize(), 0);
    ASSERT_EQ(held.m_Sew.GetSize(), 1);
    EXPECT_EQ(held.m_Sew.GetAt(0).GetType(), SewSegStitch);
}
