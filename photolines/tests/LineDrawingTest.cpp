// The colour decision of a stroke and the drawing primitives.
#include "photolines/tests/LineProbe.h"

#include <gtest/gtest.h>

namespace {

// A generator whose working image is one colour, with a blank preview of the given scale.
struct Stage {
    // The last entry is the colour the canvas is filled with. Canvas pixels of that colour count
    // as blank and are not sampled.
    std::vector<RGBQUAD> table{Rgb(200, 0, 0), Rgb(245, 245, 245), Rgb(255, 255, 255), Rgb(254, 254, 254)};
    LineProbe generator;
    RotateLineParam param;
    CBitmapEx canvas;
    // The parameters point into this array, so a copied Stage would go on using the flags of the
    // one it was copied from.
    int flags[3] = {1, 1, 1};

    Stage(RGBQUAD picture, double scale, int size = 10) {
        generator.SetUsableColor(4, 3, 2, 3, table.data());
        generator.m_bmpRSP.AllocTrueBMP(size, size, picture);
        param.previewScale = scale;
        param.useFlags = flags;
        // A scale of 0 asks for a canvas of no size, which the last test relies on.
        canvas.AllocTrueBMP(int(size * scale), int(size * scale), 254);
    }
    // Answers the chosen position in colours, or -1, and fills the three channel estimates. The
    // stroke is horizontal, reaching half its length to either side. The working size is passed as
    // a fixed 10 x 10, so the stage must keep its default size.
    int Decide(int x, int y, int length, RGBQUAD* colours, int count, int backPos, int (&estimate)[3]) {
        const double ex = 1.0 * length * 0.5;
        return generator.CheckAroundColor(&param, canvas, length, x, y, 10, 10, ex, 0.0, 0.0, 0.0, 0.0, 1.0,
                                          estimate[0], estimate[1], estimate[2], colours, count, backPos);
    }
};

TEST(LineDrawing, AtPreviewScaleTwoTheCanvasCentreOfThreeFourIsSevenNine) {
    Stage stage(Rgb(100, 100, 100), 2.0);
    // Only the canvas pixel beside the sampling centre (7, 9) is drawn: one canvas sample.
    stage.canvas.SetColorDot(7, 10, Rgb(0, 0, 0));
    // The grey of the picture itself is entry 1. Were the black canvas sample missed, the estimate
    // would be 100 and entry 1 would win; counted, it raises the estimate to 150, which is entry
    // 0.
    RGBQUAD colours[3] = {Rgb(150, 150, 150), Rgb(100, 100, 100), Rgb(255, 255, 255)};
    int estimate[3];
    const int p = stage.Decide(3, 4, 2, colours, 3, 2, estimate);
    // ((L + C) x 100 - 0) / L with L = 2 and C = 1.
    EXPECT_EQ(estimate[0], 150);
    EXPECT_EQ(estimate[2], 150);
    EXPECT_EQ(p, 0);
    int overlaps = 0;
    // The call paints the canvas and also records the stroke, in canvas coordinates, under index
    // 0. Both effects are checked.
    stage.generator.DrawPreview(&stage.param, stage.canvas, 10, 10, 3, 4, 1.0, 0.0, 0, 0.0, 0.0, colours[0],
                                overlaps, 1);
    // Drawn about (3 x 2 + 1, 4 x 2 + 1); the half extent is in working pixels.
    EXPECT_EQ(stage.generator.Strokes(0), (std::vector<std::vector<float>>{{6, 9, 8, 9}}));
    EXPECT_TRUE(SameRgb(stage.canvas.GetColorDot(6, 9), colours[0]));
    EXPECT_TRUE(SameRgb(stage.canvas.GetColorDot(8, 9), colours[0]));
}

TEST(LineDrawing, EstimatesNearTheBackgroundBecomeTheBackgroundOnlyWhenItIsNoThread) {
    RGBQUAD colours[3] = {Rgb(200, 0, 0), Rgb(245, 245, 245), Rgb(255, 255, 255)};
    int estimate[3];
    Stage near(Rgb(250, 250, 250), 1.0);
    // With a blank canvas the estimate is the picture's own 250, which is 5 per channel away from
    // both 245 and 255. Distance cannot decide, so the background flag does.
    near.param.useBackground = 0;
    EXPECT_EQ(near.Decide(5, 5, 4, colours, 3, 2, estimate), 2);
    near.param.useBackground = 1;
    EXPECT_EQ(near.Decide(5, 5, 4, colours, 3, 2, estimate), 1);
    Stage white(Rgb(255, 255, 255), 1.0);
    white.param.useBackground = 1; // the background is then no candidate
    // The estimate equals entry 2 exactly, yet the answer is entry 1, because an excluded
    // background loses even a perfect match.
    EXPECT_EQ(white.Decide(5, 5, 4, colours, 3, 2, estimate), 1);
    white.param.useBackground = 0;
    // The answer is used as an index elsewhere, so -1 has to be tested for first.
    EXPECT_EQ(white.Decide(5, 5, 4, colours, 3, 2, estimate), 2);
    // Too short to sample on its main axis.
    EXPECT_EQ(white.Decide(5, 5, 0, colours, 3, 2, estimate), -1);
}

TEST(LineDrawing, EstimatesOutsideTheChannelRangeGoToTheNearestColourAsTheyAre) {
    Stage stage(Rgb(200, 0, 100), 1.0);
    // The whole canvas is repainted in a drawn colour, so every canvas sample counts, unlike in
    // the tests with a blank one.
    stage.canvas.FreeBMP();
    stage.canvas.AllocTrueBMP(10, 10, Rgb(0, 255, 100));
    RGBQUAD colours[3] = {Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(255, 255, 255)};
    int estimate[3];
    const int p = stage.Decide(5, 5, 2, colours, 3, 2, estimate);
    // Nine picture samples, six drawn canvas samples: ((2 + 6) x mean - sum) / 2.
    EXPECT_EQ(estimate[0], 800);
    // Green worked through: the picture's mean is 0 and six canvas samples of 255 sum to 1530, so
    // (0 - 1530) / 2 = -765. Negative values and values above 255 are kept, not clamped.
    EXPECT_EQ(estimate[1], -765);
    EXPECT_EQ(estimate[2], 100);
    CBitmapEx tool;
    // The expected index comes from the class's own nearest-colour search over the raw estimates,
    // so both sides use the same distance measure.
    EXPECT_EQ(p, tool.CompColor(800, -765, 100, 0, 2, colours));
}

TEST(LineDrawing, CollinearOverlappingStrokesMergeAndVerticalOnesNever) {
    CRotateLine generator;
    // Strokes are stored as consecutive point pairs, so a size of 2 means one stroke and 4 means
    // two.
    CFLPointArray strokes;
    strokes.Add(FLPoint(0, 0), 1);
    strokes.Add(FLPoint(4, 0), 1);
    // The new stroke from 3 to 8 overlaps the stored one from 0 to 4. The stored pair is widened
    // to 0 to 8 and no second pair is added.
    generator.OptimizeNew(strokes, FLPoint(3, 0), FLPoint(8, 0), 1);
    ASSERT_EQ(strokes.GetSize(), 2);
    EXPECT_EQ(strokes.GetAt(0).x, 0);
    EXPECT_EQ(strokes.GetAt(1).x, 8);
    // A stroke inside another is taken into the new one.
    CFLPointArray inner;
    inner.Add(FLPoint(2, 1), 1);
    inner.Add(FLPoint(3, 1), 1);
    generator.OptimizeNew(inner, FLPoint(0, 1), FLPoint(9, 1), 1);
    EXPECT_EQ(inner.GetSize(), 2);
    EXPECT_EQ(inner.GetAt(0).x, 0);
    CFLPointArray vertical;
    vertical.Add(FLPoint(0, 0), 1);
    vertical.Add(FLPoint(0, 4), 1);
    // These overlap between 3 and 4 on the same column and would merge if they lay flat; being
    // vertical, both are kept.
    generator.OptimizeNew(vertical, FLPoint(0, 3), FLPoint(0, 8), 1);
    EXPECT_EQ(vertical.GetSize(), 4);
    // Apart in angle by more than the tolerance.
    EXPECT_EQ(generator.OptimizePoints(FLPoint(0, 0), FLPoint(10, 0), FLPoint(2, 0), FLPoint(12, 0.4f), 1), 0);
    // The second stroke spans 10 units across. A rise of 0.4 is a slope of 0.04 and is refused
    // with 0; a rise of 0.1 is a slope of 0.01 and passes with a non-zero result.
    EXPECT_EQ(generator.OptimizePoints(FLPoint(0, 0), FLPoint(10, 0), FLPoint(2, 0), FLPoint(12, 0.1f), 1), 6);
}

TEST(LineDrawing, SegmentsRasterOnePixelPerStepOfTheLongerAxis) {
    LineProbe generator;
    RGBQUAD table[2] = {Rgb(10, 20, 30), Rgb(254, 254, 254)};
    generator.SetUsableColor(2, 1, 0, 1, table);
    CBitmapEx canvas;
    canvas.AllocTrueBMP(10, 5, Rgb(0, 0, 0));
    int overlaps = 0;
    // The longer axis is x, from 2 to 6 after rounding, which gives five pixels. At column 4 the
    // line is halfway between the rows, at 1.5, and goes to row 2.
    generator.DrawEachDot(canvas, FLPoint(2.4f, 1.0f), FLPoint(5.6f, 2.0f), 10, 5, Rgb(255, 255, 255), overlaps, 0, 0);
    const std::vector<std::pair<int, int>> expected{{2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}};
    int drawn = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            if (canvas.GetColorDot(x, y).rgbRed == 255) {
                ++drawn;
                EXPECT_NE(std::find(expected.begin(), expected.end(), std::pair{x, y}), expected.end()) << x << "," << y;
            }
    // Each hit is a different pixel and is in the expected list, so a count of five means that
    // none of the expected pixels is missing.
    EXPECT_EQ(drawn, 5);
    // A segment whose ends coincide draws nothing, not even its one pixel.
    generator.DrawEachDot(canvas, FLPoint(1, 1), FLPoint(1, 1), 10, 5, Rgb(9, 9, 9), overlaps, 0, 0);
    EXPECT_TRUE(SameRgb(canvas.GetColorDot(1, 1), Rgb(0, 0, 0)));
}

TEST(LineDrawing, LaterColoursOfTheRunCoverEarlierOnesUnlessForced) {
    LineProbe generator;
    RGBQUAD table[4] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(255, 255, 255), Rgb(254, 254, 254)};
    generator.SetUsableColor(4, 3, 2, 3, table);
    // SortTmpUseColor fixes the run order that the covering rule depends on, so it has to be
    // called before the first dot is drawn with that rule.
    int list[3] = {1, 0, 2}, sorted[3];
    generator.SortTmpUseColor(3, sorted, list); // white, red, black
    CBitmapEx canvas;
    canvas.AllocTrueBMP(4, 1, 254);
    BYTE* bits = canvas.FindBitmapBits();
    int overlaps = 0;
    // The first dot falls on a blank pixel and is no overlap.
    generator.DrawEachDot2(bits, canvas.GetStride(), 0, 0, table[1], overlaps, 1, 0);
    EXPECT_EQ(overlaps, 0);
    EXPECT_TRUE(SameRgb(canvas.GetColorDot(0, 0), table[1]));
    generator.DrawEachDot2(bits, canvas.GetStride(), 0, 0, table[2], overlaps, 1, 0); // earlier: stays red
    EXPECT_TRUE(SameRgb(canvas.GetColorDot(0, 0), table[1]));
    generator.DrawEachDot2(bits, canvas.GetStride(), 0, 0, table[0], overlaps, 1, 0); // later: covers
    EXPECT_TRUE(SameRgb(canvas.GetColorDot(0, 0), table[0]));
    generator.DrawEachDot2(bits, canvas.GetStride(), 0, 0, table[2], overlaps, 1, 1); // forced
    EXPECT_TRUE(SameRgb(canvas.GetColorDot(0, 0), table[2]));
    // The three later dots met a pixel already drawn, and the refused one is counted along with
    // the two that changed the colour.
    EXPECT_EQ(overlaps, 3);
}

TEST(LineDrawing, EndsAreClippedToTheBoxAlongTheSegment) {
    CRotateLine generator;
    CFLPoint start, end;
    // The segment runs from (4, 4) to (-2, 1) with slope 0.5, so it meets x = 0 at y = 2. The ends
    // come back ordered along the main axis: the clipped left end is the start although it was
    // given second.
    generator.SetStartEndPoint(4, 4, -2, 1, 10, 10, start, end, 1);
    EXPECT_EQ(start.x, 0);
    EXPECT_FLOAT_EQ(start.y, 2);
    EXPECT_EQ(end.x, 4);
    // The last argument is 0 for a segment that runs mainly in y. A box of 10 ends at coordinate
    // 9.
    generator.SetStartEndPoint(5, 8, 5, 15, 10, 10, start, end, 0);
    EXPECT_EQ(start.y, 8);
    EXPECT_EQ(end.y, 9);
    // With slope 1, stopping at x = 9 would leave y at 10, still outside. The y limit decides,
    // giving (8, 9).
    generator.SetStartEndPoint(6, 7, 12, 13, 10, 10, start, end, 1);
    EXPECT_EQ(end.x, 8);
    EXPECT_EQ(end.y, 9);
}

TEST(LineDrawing, TotalPathCountsEachStrokeAtLeastTheStrokeLength) {
    LineProbe generator;
    RGBQUAD table[4] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(255, 255, 255), Rgb(254, 254, 254)};
    generator.SetUsableColor(4, 3, 2, 3, table);
    generator.AddStroke(0, 0, 0, 3, 0);
    generator.AddStroke(0, 0, 0, 0, 10);
    generator.AddStroke(1, 0, 0, 20, 0);
    generator.AddStroke(2, 0, 0, 100, 0);
    int flags[3] = {1, 0, 1};
    // The stroke of length 3 counts as 6 and the one of 10 as it is: 16. Index 1 is switched off
    // by its flag, and the background's 100 is added only when the second argument is 1, even
    // though its own flag is set.
    EXPECT_DOUBLE_EQ(generator.TotalPath(6, 0, flags), 16);
    EXPECT_DOUBLE_EQ(generator.TotalPath(6, 1, flags), 116);
}

TEST(LineDrawing, NoPreviewMeansNoStrokes) {
    Stage stage(Rgb(10, 10, 10), 0.0);
    CBitmapEx before;
    before.AllocTrueBMP(2, 2, 7);
    // The preview is given a known block beforehand, so that an unchanged pointer shows the call
    // returned before replacing it.
    stage.generator.m_bmpRLINE.SetMembers(before);
    std::vector<double> directions(100, 0);
    // Every pixel has a non-zero strength, so the missing strokes cannot be put down to an image
    // without features.
    std::vector<int> strengths(100, 50);
    EXPECT_EQ(stage.generator.DecideColorForRotateLine(&stage.param, 10, 10, directions.data(), strengths.data()), 0);
    EXPECT_EQ(stage.generator.GetRLINEpDIB(), before.GetDIB());
    EXPECT_EQ(stage.generator.TotalPointSize(), 0);
}

} // namespace
