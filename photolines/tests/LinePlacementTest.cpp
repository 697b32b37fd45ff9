// Where strokes go: thinning, filling, the mask and the spreading per block.
#include "photolines/tests/LineProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(LinePlacement, WithoutPlacementTheArraysStayAsTheyCame) {
    CRotateLine generator;
    RotateLineParam param;
    param.placeLines = 0;
    std::vector<double> directions(16, 0.5);
    std::vector<int> strengths(16, 77);
    generator.CheckDeg(&param, 4, 4, directions.data(), strengths.data());
    // CheckDeg can write the threshold back into the parameters, as the next test shows where it
    // becomes 0. Without placement it has to stay at 40.
    EXPECT_EQ(param.strengthThreshold, 40);
    EXPECT_EQ(strengths, std::vector<int>(16, 77));
    EXPECT_EQ(directions, std::vector<double>(16, 0.5));
}

TEST(LinePlacement, AllZeroStrengthsGiveAboutOneStrokePerBlockRow) {
    const int W = 24, H = 24, B = 6;
    CRotateLine generator;
    generator.m_nProgressStep = 1;
    RotateLineParam param;
    param.lineLength = B;
    std::vector<double> directions(W * H, 0);
    std::vector<int> strengths(W * H, 0);
    generator.CheckDeg(&param, W, H, directions.data(), strengths.data());
    EXPECT_EQ(param.strengthThreshold, 0);
    // Filled-in strokes carry the threshold plus one, here 0 + 1 = 1, and cleared pixels carry -1.
    // No pixel may be left at its initial 0.
    for (int s : strengths)
        ASSERT_TRUE(s == -1 || s == 1) << s;
    for (int by = 0; by < H / B; ++by)
        for (int bx = 0; bx < W / B; ++bx) {
            int kept = 0;
            for (int y = by * B; y < by * B + B; ++y)
                for (int x = bx * B; x < bx * B + B; ++x)
                    kept += strengths[size_t(y * W + x)] == 1;
            // A block has 36 pixels and strokes are 6 long, so 36 / 6 = 6 strokes cover it once.
            // That is the lower limit.
            EXPECT_GE(kept, B) << bx << "," << by;
            EXPECT_LE(kept, 10) << bx << "," << by; // round(1.6 x 36 / 6)
        }
}

TEST(LinePlacement, AStrokeOfEightClearsWeakPixelsFromMinusFourToPlusThree) {
    const int W = 20, H = 5, x = 10, y = 2;
    CRotateLine generator;
    std::vector<double> directions(W * H, 0);
    std::vector<int> strengths(W * H, 5);
    // With a threshold of 10 the pixels at 5 are weak, while this one at 100 lies in the stroke's
    // reach and must survive.
    strengths[size_t(y * W + x - 2)] = 100;
    generator.CheckEachDot(x, y, W, H, 8, directions.data(), strengths.data(), 10);
    for (int px = 0; px < W; ++px) {
        const int s = strengths[size_t(y * W + px)];
        // The stroke centred on column 10 reaches columns 6 to 13. Column 8 is kept for its
        // strength and column 10 because it is the centre itself; the other six are cleared.
        if (px == x - 2)
            EXPECT_EQ(s, 100);
        else if (px >= x - 4 && px <= x + 3 && px != x)
            EXPECT_EQ(s, -1) << px;
        else
            EXPECT_EQ(s, 5) << px;
    }
    // A level stroke clears along its own row only, so the row below keeps its values.
    for (int px = 0; px < W; ++px)
        EXPECT_EQ(strengths[size_t((y + 1) * W + px)], 5);
    // Mostly vertical: offsets along the rows.
    std::vector<double> up(W * H, 3.1415926535 / 2);
    std::vector<int> column(W * H, 5);
    // A length of 4 reaches from -2 to +1, which is rows 0 to 3 around row 2. Row 4 lies just
    // outside and stays, as does the centre.
    generator.CheckEachDot(x, y, W, H, 4, up.data(), column.data(), 10);
    EXPECT_EQ(column[size_t(0 * W + x)], -1);
    EXPECT_EQ(column[size_t(1 * W + x)], -1);
    EXPECT_EQ(column[size_t(2 * W + x)], 5);
    EXPECT_EQ(column[size_t(3 * W + x)], -1);
    EXPECT_EQ(column[size_t(4 * W + x)], 5);
}

TEST(LinePlacement, ACornerBlockOfNinePixelsKeepsOneOrTwoStrokes) {
    const int W = 11, H = 11, B = 8, T = 10;
    struct Case {
        double mean;
        // Despite the name this is the exact number expected, since the check below tests for
        // equality.
        int most;
    };
    // The nine pixels sum to 9 x 11 = 99. A mean of 0.1 gives 99 / (0.1 x 8), about 124 lines,
    // held at round(1.6 x 9 / 8) = 2. A mean of 1e9 gives practically none, yet one stroke is
    // still kept.
    for (Case c : {Case{0.1, 2}, Case{1e9, 1}}) {
        CRotateLine generator;
        CBitmapEx occupancy;
        occupancy.AllocBinBMP(W, H, nullptr, nullptr);
        std::vector<double> directions(W * H, 0);
        std::vector<int> strengths(W * H, -1);
        // Blocks of 8 on an 11 pixel side leave columns and rows 8 to 10 for block (1, 1).
        for (int y = 8; y < 11; ++y)
            for (int x = 8; x < 11; ++x)
                strengths[size_t(y * W + x)] = T + 1;
        int count = 0;
        generator.CheckDegSpread(occupancy, 1, 1, B, count, W, H, directions.data(), strengths.data(), c.mean, T, 1.0);
        int kept = 0;
        for (int s : strengths)
            kept += s == T + 1;
        // The count reports the pixels above the threshold as they were before thinning, not the
        // strokes kept.
        EXPECT_EQ(count, 9);
        EXPECT_EQ(kept, c.most) << c.mean;
    }
}

TEST(LinePlacement, StrongEdgesAreTakenFirstThenFreeSpace) {
    const int W = 8, H = 8, B = 8, T = 10;
    CRotateLine generator;
    CBitmapEx occupancy;
    occupancy.AllocBinBMP(W, H, nullptr, nullptr);
    std::vector<double> directions(W * H, 0);
    std::vector<int> strengths(W * H, -1);
    // Two strong edge strokes on one row, filled-in ones on others.
    strengths[size_t(3 * W + 2)] = 90;
    strengths[size_t(3 * W + 5)] = 80;
    for (int y : {0, 6})
        strengths[size_t(y * W + 4)] = T + 1;
    int count = 0;
    // All four lie above the threshold: 192 over a mean of 1 x 8 is 24, held at round(1.6 x 8) = 13
    // lines, so the quota of strong picks is 13 - 8 = 5. The two strong ones go first although
    // they share a row; the filled-in ones follow by free space.
    generator.CheckDegSpread(occupancy, 0, 0, B, count, W, H, directions.data(), strengths.data(), 1.0, T, 1.0);
    // One block covers the whole picture, so the count is that of the four candidates set above;
    // the other pixels hold -1 and are no candidates.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(strengths[size_t(3 * W + 2)], 90);
    EXPECT_EQ(strengths[size_t(3 * W + 5)], 80);
    EXPECT_EQ(strengths[size_t(0 * W + 4)], T + 1);
    EXPECT_EQ(strengths[size_t(6 * W + 4)], T + 1);
}

TEST(LinePlacement, MaskedPixelsHoldNoStrokeEvenOnStrongEdges) {
    CBitmapEx picture = Stripes(80, 60, 20);
    // The stripes run across both halves of the mask, so strong edges also fall on the black,
    // blocked side.
    CBitmapEx mask = MakePicture(80, 60, [](int x, int) { return x < 40 ? Rgb(0, 0, 0) : Rgb(255, 255, 255); });
    CRotateLine generator;
    generator.m_nProgressStep = 4;
    generator.SetBMPOrg(&picture);
    generator.SetBMPMask(&mask);
    unsigned int window = 3;
    generator.ConvertToBmpLaplace(window, 5, 0);
    // Output size and picture size agree at scale 1, so working pixels match picture pixels and
    // the mask border stays at column 40.
    generator.MakeRSP(80, 60, 1.0, &picture);
    RotateLineParam param;
    param.lineLength = 5;
    Features f;
    // The loops below read the arrays handed over here, so a failure has to end the test at once.
    ASSERT_EQ(generator.CreateRotateLines(&param, 80, 60, &f.directions, &f.strengths), 1);
    // Pixels are counted against the threshold as it stands in param after the call, because
    // placement may have changed it.
    int right = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            if (x < 40)
                ASSERT_EQ(f.strengths[y * 80 + x], -1) << x << "," << y;
            else
                right += f.strengths[y * 80 + x] > param.strengthThreshold;
        }
    // Without this check the test would also pass if no stroke had been placed anywhere.
    EXPECT_GT(right, 40);
}

} // namespace
