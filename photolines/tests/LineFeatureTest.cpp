// The feature image and the stroke directions. The window pass is checked pixel by pixel against
// the literal window loop written here.
#include "photolines/tests/LineProbe.h"

#include "photolines/lines/internal/LineMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The window loop over the feature image's red bytes, white outside.
void WindowReference(CBitmapEx& image, int d, int step, std::vector<double>& directions, std::vector<int>& strengths) {
    // d has to be odd. The loops below visit (2h + 1) squared cells, which for d = 4 would be 25
    // in a window of 16.
    const int W = image.GetWidth(), H = image.GetHeight(), h = d / 2;
    directions.assign(size_t(W) * H, 0);
    strengths.assign(size_t(W) * H, 0);
    std::vector<int> window(size_t(d) * d);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int i = 0;
            for (int wy = y - h; wy <= y + h; ++wy)
                for (int wx = x - h; wx <= x + h; ++wx)
                    window[size_t(i++)] =
                        wx < 0 || wx >= W || wy < 0 || wy >= H ? 255 : image.GetColorDot(wx, wy).rgbRed;
            // Sums of absolute differences between neighbours: along the row, from the upper left,
            // down the column, and from the upper right. Each cell looks only back and up, so no
            // pair is counted twice.
            long long Hs = 0, D1 = 0, V = 0, D2 = 0;
            for (int r = 0; r < d; ++r)
                for (int c = 0; c < d; ++c) {
                    const int e = window[size_t(r * d + c)];
                    if (c > 0)
                        Hs += std::abs(window[size_t(r * d + c - 1)] - e);
                    if (c > 0 && r > 0)
                        D1 += std::abs(window[size_t((r - 1) * d + c - 1)] - e);
                    if (r > 0)
                        V += std::abs(window[size_t((r - 1) * d + c)] - e);
                    if (r > 0 && c < d - 1)
                        D2 += std::abs(window[size_t((r - 1) * d + c + 1)] - e);
                }
            const long long t = Hs + D1 + V + D2;
            // For an odd d this is the middle cell, for example index 4 of 9.
            const int centre = window[size_t(d * d / 2)];
            // The darker the centre, the stronger the pixel; a white centre gives 0 whatever
            // surrounds it. The products come before the integer divisions, and changing that
            // order would change the truncated results.
            strengths[size_t(y) * W + x] = int((255 - centre) * t / 255 / ((2 * d - 2) * (2 * d - 2)));
            long long X, Y;
            // The excess of the stronger diagonal is added to both components, and the sign of X
            // records which diagonal it was. Equal diagonals take the second branch, so X is then
            // minus the row sum.
            if (D1 > D2) {
                X = Hs + (D1 - D2);
                Y = V + (D1 - D2);
            } else {
                X = -(Hs + (D2 - D1));
                Y = V + (D2 - D1);
            }
            // X = 0 is handled apart to avoid a division by zero. With only Y left, the angle
            // becomes 0 after the shift in the next line; with no differences at all it becomes 90
            // degrees. The shift moves the range from -90..90 to 0..180 before snapping to the
            // step.
            const double a = X != 0 ? std::atan(double(Y) / X) : Y != 0 ? -1.57079632675 : 0.0;
            directions[size_t(y) * W + x] = toneplot::Quantise(a + 1.57079632675, step);
        }
}

double Degrees(double radians) {
    // The shortened pi matches the half pi used for the angles, 1.57079632675. With a longer pi,
    // 90 degrees would come out about 2.6e-9 too low and miss the 1e-9 tolerance of the tests.
    return radians * 180 / 3.1415926535;
}

TEST(LineFeature, TheWindowPassGivesTheWindowLoopsIntegersEverywhere) {
    for (auto [picture, d, step] : {std::tuple{GradientDisc(41, 33), 5u, 5}, std::tuple{Stripes(37, 29, 30), 7u, 3},
                                    std::tuple{Noise(23, 19, 8), 3u, 5}, std::tuple{TwoColourFigure(31, 27), 9u, 10}}) {
        LineProbe generator;
        generator.SetThreadCount(3);
        // A deep copy, because the conversion to grey rewrites the pixels and a shared block would
        // change the source picture too.
        generator.m_bmpLAP.CopyHandle(picture);
        generator.m_bmpLAP.ConvToGray(0, 0);
        const int W = picture.GetWidth(), H = picture.GetHeight();
        std::vector<double> directions(size_t(W) * H), expectedDirections;
        std::vector<int> strengths(size_t(W) * H), expectedStrengths;
        // CalcDegree takes the window size by reference and may change it, so it needs a variable
        // of its own.
        unsigned int window = d;
        generator.CalcDegree(W, H, directions.data(), strengths.data(), window, step);
        WindowReference(generator.m_bmpLAP, int(d), step, expectedDirections, expectedStrengths);
        // Strengths and directions are compared for exact equality, without a tolerance, so a
        // faster window pass must reproduce the truncations and the snapped angles as well.
        ASSERT_EQ(strengths, expectedStrengths) << d;
        ASSERT_EQ(directions, expectedDirections) << d;
    }
}

TEST(LineFeature, UniformAreasRunAtNinetyDegreesAndALoneDarkPixelAtFortyFive) {
    LineProbe generator;
    generator.m_bmpLAP.AllocTrueBMP(15, 15, 128);
    // The dark pixel lies outside the window checked below: around column 9, row 7 a window of 5
    // covers columns 7 to 11 and rows 5 to 9.
    generator.m_bmpLAP.SetColorDot(3, 12, Rgb(0, 0, 0));
    std::vector<double> directions(225);
    std::vector<int> strengths(225);
    unsigned int window = 4;
    generator.CalcDegree(15, 15, directions.data(), strengths.data(), window, 5);
    EXPECT_EQ(window, 5u); // made odd and written back
    EXPECT_EQ(strengths[7 * 15 + 9], 0);
    EXPECT_NEAR(Degrees(directions[7 * 15 + 9]), 90, 1e-9);
    // The picture's edge shows against the white beyond it.
    EXPECT_GT(strengths[0], 0);

    LineProbe lone;
    lone.m_bmpLAP.AllocTrueBMP(9, 9, 255);
    lone.m_bmpLAP.SetColorDot(4, 4, Rgb(0, 0, 0));
    std::vector<double> d(81);
    std::vector<int> s(81);
    unsigned int three = 3;
    // The dark centre differs by 255 from two neighbours in each of the four directions, so each
    // sum is 510 and the total 2040. Equal diagonals give X = -510 and Y = 510, an angle of -45
    // that the shift turns into 45.
    lone.CalcDegree(9, 9, d.data(), s.data(), three, 5);
    EXPECT_EQ(s[4 * 9 + 4], 127); // 255 x 2040 / 255 / 16
    EXPECT_NEAR(Degrees(d[4 * 9 + 4]), 45, 1e-9);
    // The corner's window reaches one pixel outside the picture, where white is assumed. On a
    // white picture that adds no difference, unlike on the grey one above.
    EXPECT_EQ(s[0], 0);
}

TEST(LineFeature, OneThreadAndManyGiveTheSameFeatures) {
    CBitmapEx picture = TwoColourFigure(120, 90);
    std::vector<int> strengths[2];
    std::vector<double> directions[2];
    for (int run = 0; run < 2; ++run) {
        LineProbe generator;
        // The picture is split among the threads, and a pixel's window can reach into a
        // neighbouring part, so a difference here would point to results depending on the split.
        generator.SetThreadCount(run == 0 ? 1 : 6);
        generator.SetBMPOrg(&picture);
        unsigned int window = 5;
        generator.ConvertToBmpLaplace(window, 5, 0);
        // Stops the test if the conversion failed, since the feature arrays are read without a
        // check right after.
        ASSERT_NE(generator.GetLAPpDIB(), nullptr);
        strengths[run].assign(generator.m_pFeature.get(), generator.m_pFeature.get() + 120 * 90);
        directions[run].assign(generator.m_pDegree.get(), generator.m_pDegree.get() + 120 * 90);
    }
    EXPECT_EQ(strengths[0], strengths[1]);
    EXPECT_EQ(directions[0], directions[1]);
}

TEST(LineFeature, SmoothingKeepsEdgesAndFlattensSpecks) {
    // A step from 40 to 200 with one bright speck on the dark side.
    CBitmapEx step = MakePicture(12, 9, [](int x, int y) {
        const int v = x == 2 && y == 4 ? 90 : x < 6 ? 40 : 200;
        return Rgb(v, v, v);
    });
    LineProbe generator;
    generator.EdgePreservingSmooth(step);
    // The pixels on either side of the step keep their values exactly: for each there is a mask
    // lying wholly on its own side, with no deviation, and that one is preferred to a mask across
    // the edge.
    EXPECT_EQ(step.GetColorDot(5, 4).rgbRed, 40);
    EXPECT_EQ(step.GetColorDot(6, 4).rgbRed, 200);
    // The speck keeps the mean of the first least deviating mask: (6 x 40 + 90) / 7.
    EXPECT_EQ(step.GetColorDot(2, 4).rgbRed, 47);
    EXPECT_EQ(step.GetColorDot(2, 4).rgbBlue, 47);
}

TEST(LineFeature, PrewittDirectionsRunAlongTheGradient) {
    CBitmapEx ramp = MakePicture(8, 8, [](int x, int) { return Rgb(20 * x, 0, 0); });
    LineProbe generator;
    generator.SetBMPOrg(&ramp);
    unsigned int window = 3;
    // The last argument is 1 here and 0 in the other tests; it selects the gradient pass in place
    // of the window pass.
    generator.ConvertToBmpLaplace(window, 5, 1);
    // Columns x + 1 and x - 1 differ by 40 in three rows: gx 120, gy 0.
    EXPECT_EQ(generator.m_pFeature[3 * 8 + 3], 120);
    EXPECT_NEAR(Degrees(generator.m_pDegree[3 * 8 + 3]), 90, 1e-9);
}

TEST(LineFeature, ResamplingAveragesByAreaOnTheCommonGrid) {
    LineProbe generator;
    // 3 x 3 to 2 x 2: the grid is 6 x 6; a target cell is 3 x 3 grid units, divisor 9. Source
    // (0, 0) lends 2 x 2 units to target (0, 0), (1, 0) and (0, 1) 1 x 2, (1, 1) 1 x 1.
    double* directions = new double[9];
    int* strengths = new int[9];
    for (int i = 0; i < 9; ++i) {
        directions[i] = 30 * 3.1415926535 / 180;
        strengths[i] = 0;
    }
    // Indices 0, 1 and 4 are the top left, top middle and centre cells of the 3 x 3 source. The
    // middle cells straddle the target border and are shared out by area.
    strengths[0] = 9;
    strengths[1] = 9;
    strengths[4] = 18;
    // The call takes the addresses of both pointers, so the arrays are freed through the pointers
    // as it leaves them, not through saved addresses.
    generator.ResamplingFeature(&directions, &strengths, 3, 3, 2, 2, 5);
    EXPECT_EQ(strengths[0], 8); // (9 x 4 + 9 x 2 + 18 x 1) / 9
    EXPECT_EQ(strengths[1], 4); // (9 x 2 + 18 x 1) / 9
    // The lower cells receive only their share of the centre, 18 x 1 / 9 = 2.
    EXPECT_EQ(strengths[2], 2);
    EXPECT_EQ(strengths[3], 2);
    // All source directions are 30 degrees, so any weighting must give 30 again, and as a multiple
    // of the step 5 it is not moved by snapping.
    EXPECT_NEAR(Degrees(directions[0]), 30, 1e-9);
    delete[] directions;
    delete[] strengths;

    // Without any strength the direction is 0.
    double* flat = new double[4]{1, 1, 1, 1};
    int* none = new int[4]{0, 0, 0, 0};
    // Directions are weighted by strength. Without any weight the answer is 0, not the common
    // value 1 of the sources.
    generator.ResamplingFeature(&flat, &none, 2, 2, 1, 1, 5);
    EXPECT_EQ(flat[0], 0.0);
    delete[] flat;
    delete[] none;
}

TEST(LineFeature, AWorkingRectangleOfTheWorkingSizeIsCutOutAsItIs) {
    CBitmapEx picture = Stripes(30, 20, 45);
    LineProbe generator;
    generator.SetBMPOrg(&picture);
    // The rectangle is 20 x 10, the same as the working size requested below, so values are copied
    // and not averaged.
    generator.SetBMPOrgRect(CRect(5, 3, 25, 13));
    unsigned int window = 3;
    generator.ConvertToBmpLaplace(window, 5, 0);
    RotateLineParam param;
    param.placeLines = 0;
    Features features;
    ASSERT_EQ(generator.CreateRotateLines(&param, 20, 10, &features.directions, &features.strengths), 1);
    const CRect r = generator.GetOrgRect();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            // The full feature arrays are as wide as the picture, 30, while the cut-out is 20
            // wide, hence the two different row steps. The rectangle is read back from the
            // generator and not assumed.
            const size_t from = size_t(y + r.top) * 30 + size_t(x + r.left);
            ASSERT_EQ(features.strengths[y * 20 + x], generator.m_pFeature[from]);
            ASSERT_EQ(features.directions[y * 20 + x], generator.m_pDegree[from]);
        }
    // No features yet: nothing to cut out.
    LineProbe fresh;
    fresh.SetBMPOrg(&picture);
    Features none;
    // The features have to be computed by ConvertToBmpLaplace first. Without them the call answers
    // 0 and leaves the output pointer null.
    EXPECT_EQ(fresh.CreateRotateLines(&param, 20, 10, &none.directions, &none.strengths), 0);
    EXPECT_EQ(none.directions, nullptr);
    // A mask that cannot be brought to the working size.
    CBitmapEx emptyMask;
    generator.SetBMPMask(&emptyMask);
    // The same call succeeded above without a mask, so the 0 comes from the empty mask alone.
    EXPECT_EQ(generator.CreateRotateLines(&param, 20, 10, &none.directions, &none.strengths), 0);
}

TEST(LineFeature, AnIndexedPictureGivesTheFeaturesOfItsTrueColourForm) {
    RGBQUAD table[3] = {Rgb(20, 20, 20), Rgb(200, 180, 40), Rgb(250, 250, 250)};
    CBitmapEx indexed;
    indexed.AllocBMP8(40, 30, table, 3, 2);
    // The left edge shifts with y % 3, which gives differences along the diagonals as well as
    // along rows and columns.
    for (int y = 5; y < 25; ++y)
        for (int x = 8 + y % 3; x < 30; ++x)
            indexed.SetDot8(x, y, x < 20 ? 0 : 1);
    CBitmapEx rgb;
    // The deep copy keeps the expansion to 24 bits away from the indexed original, which must
    // still be indexed when its turn comes.
    rgb.CopyHandle(indexed);
    rgb.IncreaseColorTrue();
    std::vector<int> strengths[2];
    CBitmapEx* pictures[2] = {&indexed, &rgb};
    for (int i = 0; i < 2; ++i) {
        LineProbe generator;
        generator.SetBMPOrg(pictures[i]);
        unsigned int window = 3;
        generator.ConvertToBmpLaplace(window, 5, 0);
        strengths[i].assign(generator.m_pFeature.get(), generator.m_pFeature.get() + 1200);
    }
    EXPECT_EQ(strengths[0], strengths[1]);
    EXPECT_EQ(indexed.GetBitCount(), 8); // the source itself is left as it is
}

TEST(LineFeature, AnEmptySourceLeavesTheFeatureImageEmpty) {
    CBitmapEx empty;
    LineProbe generator;
    generator.SetBMPOrg(&empty);
    unsigned int window = 5;
    generator.ConvertToBmpLaplace(window, 5, 0);
    // Both the feature image and the strength array stay null, so code that reads either after a
    // conversion has to check for null first.
    EXPECT_EQ(generator.GetLAPpDIB(), nullptr);
    EXPECT_EQ(generator.m_pFeature, nullptr);
}

} // namespace
