// Joining strokes into polylines: the connection test over the preview, breaks, merged joints,
// the short-polyline pass and the output units.
#include "photolines/tests/LineProbe.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBlack = 0, kRed = 1, kWhite = 2;

// Black, red and a white background; the run order is white, red, black, so black is sewn last
// and covers the others.
struct Scene {
    RGBQUAD table[4] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(255, 255, 255), Rgb(254, 254, 254)};
    int flags[3] = {1, 1, 1};
    LineProbe generator;
    RotateLineParam param;

    explicit Scene(double scale = 1.0, int width = 60, int height = 30) {
        generator.SetUsableColor(4, 3, kWhite, 3, table);
        param.useFlags = flags;
        param.useBackground = 0;
        param.useMask = 0;
        param.lineLength = 6;
        param.outputScale = scale;
        param.outputHeight = height;
        std::vector<RGBQUAD> colours;
        std::vector<int> indices;
        generator.MakeRunList(&param, false, colours, indices);
        generator.m_bmpRLINE.AllocTrueBMP(width, height, 254);
        generator.m_bmpRSP.AllocTrueBMP(width, height, 200);
        generator.m_nProgressStep = 1;
    }
    // A stroke of the colour, drawn into the preview too.
    void Stroke(int t, float x1, float y1, float x2, float y2) {
        generator.AddStroke(t, x1, y1, x2, y2);
        int overlaps = 0;
        generator.DrawEachDot(generator.m_bmpRLINE, FLPoint(x1, y1), FLPoint(x2, y2), 60, 30, table[t], overlaps, 0, 0);
    }
    void Paint(int t, int x1, int x2, int y) {
        for (int x = x1; x <= x2; ++x)
            generator.m_bmpRLINE.SetColorDot(x, y, table[t]);
    }
    // The polylines of the group of table index t, in output units.
    std::vector<std::vector<std::pair<float, float>>> Lines(int t) {
        std::vector<std::vector<std::pair<float, float>>> out;
        RotateLines* lines = generator.GetRLines();
        for (int g = 0; g < lines->count; ++g) {
            if (generator.GetUseColor(g) != t)
                continue;
            for (int p = 0; p < lines->groups[g].polylineCount; ++p) {
                std::vector<std::pair<float, float>> line;
                const CFLPointArray& a = lines->groups[g].polylines[p];
                for (int i = 0; i < a.GetSize(); ++i)
                    line.push_back({a.GetAt(i).x, a.GetAt(i).y});
                out.push_back(line);
            }
        }
        return out;
    }
};

using Polylines = std::vector<std::vector<std::pair<float, float>>>;

TEST(LineConnect, AConnectionUnderColoursSewnLaterIsJoinedWhateverItsLength) {
    Scene scene;
    scene.Stroke(kRed, 10, 10, 14, 10);
    scene.Stroke(kRed, 40, 10, 44, 10);
    scene.Paint(kBlack, 15, 39, 10);
    EXPECT_EQ(scene.generator.ConnectLines(&scene.param), 0);
    EXPECT_EQ(scene.Lines(kRed), (Polylines{{{100, 200}, {140, 200}, {400, 200}, {440, 200}}}));
    // The black group has no strokes: one empty polyline. The background is no group.
    EXPECT_EQ(scene.Lines(kBlack), (Polylines{{}}));
    EXPECT_EQ(scene.generator.GetRLines()->count, 2);
    EXPECT_EQ(scene.generator.GetUseColor(0), kRed);
}

TEST(LineConnect, AVisibleConnectionBreaksWhenLongAndIsJoinedWhenShort) {
    Scene far;
    far.Stroke(kBlack, 10, 20, 14, 20);
    far.Stroke(kBlack, 40, 20, 44, 20);
    far.Paint(kRed, 15, 39, 20); // red lies under black: the stitch over it shows
    far.generator.ConnectLines(&far.param);
    EXPECT_EQ(far.Lines(kBlack).size(), 2u);
    Scene near;
    near.Stroke(kBlack, 10, 25, 14, 25);
    near.Stroke(kBlack, 18, 25, 22, 25);
    near.Paint(kRed, 15, 17, 25);
    near.generator.ConnectLines(&near.param);
    EXPECT_EQ(near.Lines(kBlack).size(), 1u);
    EXPECT_EQ(near.Lines(kBlack)[0].size(), 4u);
}

TEST(LineConnect, PointsWithinOneOutputUnitBecomeTheirMidpoint) {
    Scene scene;
    scene.Stroke(kRed, 10, 10, 14, 10);
    scene.Stroke(kRed, 14.5f, 10, 20, 10);
    EXPECT_EQ(scene.generator.ConnectLines(&scene.param), 1);
    EXPECT_EQ(scene.Lines(kRed), (Polylines{{{100, 200}, {142.5f, 200}, {200, 200}}}));
}

TEST(LineConnect, ALoneTwoPointPolylineIsDroppedAndAShortOneNearAnotherJoinsIt) {
    Scene scene;
    scene.Stroke(kRed, 10, 10, 14, 10);
    scene.Stroke(kRed, 14.5f, 10, 20, 10);
    scene.Stroke(kRed, 50, 25, 54, 25);
    EXPECT_EQ(scene.generator.ConnectLines(&scene.param), 1);
    EXPECT_EQ(scene.Lines(kRed), (Polylines{{{100, 200}, {142.5f, 200}, {200, 200}}, {}}));

    // At an output scale of 4 the search box of 5 x 4 tenths reaches 8 pixels: a short polyline
    // near another is sewn into it as an excursion from the nearest point and back.
    Scene scaled(4.0);
    scaled.param.lineLength = 2;
    scaled.param.jumpLimit = 0.5f;
    scaled.Stroke(kRed, 10, 10, 20, 10);
    scaled.Stroke(kRed, 23, 10, 35, 10);
    scaled.Stroke(kRed, 38, 16, 44, 16);
    scaled.Paint(kRed, 10, 35, 10);
    EXPECT_EQ(scaled.generator.ConnectLines(&scaled.param), 1);
    // Before the pass: (10, 10) (21.5, 10) (35, 10), then a break, then (38, 16) (44, 16). The
    // first, examined first, finds (38, 16) nearest its last point and goes in after it.
    const std::pair<float, float> a{25, 275}, m{53.75f, 275}, b{87.5f, 275}, c{95, 260}, d{110, 260};
    EXPECT_EQ(scaled.Lines(kRed), (Polylines{{}, {c, b, m, a, m, b, d}}));
}

TEST(LineConnect, OutputPointsAreTenthsOfTheOutputUnitMeasuredDown) {
    Scene scene(4.0, 60, 100);
    scene.generator.m_bmpRLINE.FreeBMP();
    scene.generator.m_bmpRLINE.AllocTrueBMP(60, 100, 254);
    scene.generator.AddStroke(kRed, 8, 40, 20, 40);
    scene.generator.ConnectLines(&scene.param);
    ASSERT_EQ(scene.Lines(kRed).size(), 1u);
    EXPECT_EQ(scene.Lines(kRed)[0][0], (std::pair<float, float>{20, 900}));
    EXPECT_EQ(scene.Lines(kRed)[0][1], (std::pair<float, float>{50, 900}));
}

TEST(LineConnect, RoutedStrokesAreJoinedWithinARouteAndTestedBetweenRoutes) {
    Scene scene;
    scene.param.reduceJumps = 1;
    scene.generator.m_blockSizes.assign(3, {});
    scene.generator.m_hasBlockSizes = true;
    scene.generator.m_blockSizes[kRed] = {2, 1};
    scene.Stroke(kRed, 10, 10, 14, 10);
    scene.Stroke(kRed, 40, 10, 44, 10); // over blank preview, but within the route
    scene.Stroke(kRed, 50, 25, 54, 25); // the next route, over blank preview and far
    scene.generator.ConnectLines(&scene.param);
    const Polylines lines = scene.Lines(kRed);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 4u);
    EXPECT_EQ(lines[1].size(), 2u); // no short-polyline pass on routes
}

TEST(LineConnect, NoUsableColourGivesNoGroups) {
    Scene scene;
    scene.Stroke(kRed, 10, 10, 14, 10);
    scene.flags[0] = scene.flags[1] = scene.flags[2] = 0;
    EXPECT_EQ(scene.generator.ConnectLines(&scene.param), 0);
    EXPECT_EQ(scene.generator.GetRLines()->count, 0);
    EXPECT_EQ(scene.generator.GetRLines()->groups, nullptr);
}

TEST(LineConnect, TheMaskCountsOnlyWhereThereIsOne) {
    Scene scene;
    const double plain = scene.generator.CheckPath(Rgb(0, 0, 0), 1, 3, 3, 1, 2.0, 0);
    EXPECT_DOUBLE_EQ(plain, 1.0 / 2.0);
    scene.generator.m_bmpRSPMASK.AllocTrueBMP(10, 10, Rgb(255, 255, 255));
    scene.generator.m_bmpRSPMASK.SetColorDot(3, 3, Rgb(0, 0, 0));
    // Masked out, the fabric shows: twice the distance of the background to the thread.
    EXPECT_NEAR(scene.generator.CheckPath(Rgb(0, 0, 0), 1, 3, 3, 1, 2.0, 0), 2 * std::sqrt(2.0) / 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(scene.generator.CheckPath(Rgb(0, 0, 0), 1, 4, 3, 1, 2.0, 0), plain);
    EXPECT_DOUBLE_EQ(scene.generator.CheckPath(Rgb(0, 0, 0), 1, 3, 3, 0, 2.0, 0), plain);
}

TEST(LineConnect, TheUnusedStrokeSortOrdersStrokesByTheirUpperEnd) {
    CRotateLine generator;
    CFLPointArray strokes;
    for (auto [x1, y1, x2, y2] : {std::tuple{5.f, 9.f, 5.f, 3.f}, std::tuple{1.f, 1.f, 2.f, 1.f},
                                  std::tuple{4.f, 2.f, 0.f, 2.f}, std::tuple{7.f, 1.f, 8.f, 5.f}}) {
        strokes.Add(FLPoint(x1, y1), 1);
        strokes.Add(FLPoint(x2, y2), 1);
    }
    generator.SortPoints1(strokes);
    std::vector<std::pair<float, float>> firsts;
    for (int k = 0; k < strokes.GetSize(); k += 2)
        firsts.push_back({strokes.GetAt(k).x, strokes.GetAt(k).y});
    EXPECT_EQ(firsts, (std::vector<std::pair<float, float>>{{1, 1}, {7, 1}, {0, 2}, {5, 3}}));
    EXPECT_EQ(strokes.GetAt(7).y, 9);
}

} // namespace
