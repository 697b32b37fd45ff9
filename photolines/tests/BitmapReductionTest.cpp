// Choosing thread colours for a picture, the colour-cube box operations, exact colour counts, and
// the library's sort.
#include "photolines/tests/Pictures.h"

#include "photolines/bitmap/QSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

TEST(BitmapSort, DescendingWithEveryExchangeAppliedToTheValues) {
    std::mt19937 random(11);
    for (int n : {0, 1, 2, 3, 17, 200}) {
        std::vector<int> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            keys[size_t(i)] = int(random() % 7);
            values[size_t(i)] = i * 1000 + keys[size_t(i)];
        }
        toneplot::QSort(0, n - 1, keys.data(), values.data());
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), std::greater<>())) << n;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(values[size_t(i)] % 1000, keys[size_t(i)]);
    }
    int keys[3] = {1, 2, 3}, values[3] = {1, 2, 3};
    toneplot::QSort(2, 1, keys, values);
    EXPECT_EQ(keys[0], 1);
}

// Regions of exact candidate colours: the dithering makes no error, so each candidate's use is
// its pixel count.
CBitmapEx Regions(const std::vector<std::pair<RGBQUAD, int>>& parts) {
    int total = 0;
    for (auto& p : parts)
        total += p.second;
    return MakePicture(total, 1, [&](int x, int) {
        for (auto& p : parts) {
            if (x < p.second)
                return p.first;
            x -= p.second;
        }
        return Rgb(0, 0, 0);
    });
}

TEST(BitmapOptimizeColor, ChosenColoursKeepTheSpacingLimitOfTheirCount) {
    const RGBQUAD a = Rgb(100, 100, 100), far = Rgb(0, 0, 255);
    struct Case {
        int n, limitSide; // the limit is limitSide squared
    };
    for (Case c : {Case{8, 63}, Case{64, 31}}) {
        for (int beyond : {0, 1}) {
            // b lies at exactly the limit (left out before the fill) or one beyond it.
            const RGBQUAD b = Rgb(100 + c.limitSide, 100 + beyond, 100);
            RGBQUAD candidates[3] = {a, b, far};
            CBitmapEx image = Regions({{a, 50}, {b, 30}, {far, 20}});
            int out[5] = {-9, -9, -9, -9, -9};
            CBitmapEx mask;
            image.GetOptimizeColor(c.n, out, nullptr, mask, 0, CRect(0, 0, 0, 0), 16, 3, candidates, -1, -1);
            const std::vector<int> expected = beyond ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 2, 1};
            EXPECT_EQ(std::vector<int>(out, out + 3), expected) << c.n << " " << beyond;
            EXPECT_EQ(out[3], -9);
        }
    }
}

TEST(BitmapOptimizeColor, FillsUpWithUnusedCandidatesInOrderOfUse) {
    RGBQUAD candidates[4] = {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 0, 0), Rgb(0, 255, 0)};
    CBitmapEx image = Regions({{candidates[2], 5}, {candidates[1], 9}});
    int out[6] = {-9, -9, -9, -9, -9, -9};
    CBitmapEx mask;
    image.GetOptimizeColor(6, out, nullptr, mask, 0, CRect(0, 0, 0, 0), 16, 4, candidates, -1, -1);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    std::vector<int> rest(out + 2, out + 4);
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{0, 3}));
    EXPECT_EQ(out[4], -9); // no more than the candidates
    int one[2] = {-9, -9};
    image.GetOptimizeColor(1, one, nullptr, mask, 0, CRect(0, 0, 0, 0), 16, 4, candidates, -1, -1);
    EXPECT_EQ(one[0], 1);
    EXPECT_EQ(one[1], -9);
    image.GetOptimizeColor(0, one, nullptr, mask, 0, CRect(0, 0, 0, 0), 16, 4, candidates, -1, -1);
    image.GetOptimizeColor(3, one, nullptr, mask, 0, CRect(0, 0, 0, 0), 16, 0, candidates, -1, -1);
    EXPECT_EQ(one[1], -9);
}

TEST(BitmapOptimizeColor, TheMaskDecidesWhichPixelsCount) {
    RGBQUAD candidates[2] = {Rgb(255, 0, 0), Rgb(0, 0, 255)};
    // Blue is the larger part, but only the red part lies inside the mask.
    CBitmapEx image = Regions({{candidates[0], 4}, {candidates[1], 12}});
    CBitmapEx mask = MakePicture(16, 1, [](int x, int) { return x < 4 ? Rgb(255, 255, 255) : Rgb(0, 0, 0); });
    int out[1];
    image.GetOptimizeColor(1, out, nullptr, mask, 1, CRect(0, 0, 0, 0), 16, 2, candidates, -1, -1);
    EXPECT_EQ(out[0], 0);
    image.GetOptimizeColor(1, out, nullptr, mask, 0, CRect(0, 0, 0, 0), 16, 2, candidates, -1, -1);
    EXPECT_EQ(out[0], 1);
}

// A 4-level cube: cells of 64 values.
struct SmallCube : ::testing::Test {
    static constexpr int L = 4;
    std::vector<int> hist = std::vector<int>(64, 0);
    CBitmapEx tool;
    int& At(int r, int g, int b) { return hist[size_t((r * L + g) * L + b)]; }
};

TEST_F(SmallCube, HistogramCellsRunRedSlowestAndCountEveryPixel) {
    CBitmapEx image = MakePicture(3, 2, [](int x, int y) {
        return x == 0 ? Rgb(255, 255, 255) : Rgb(64 * x, 0, 63 * y);
    });
    std::vector<int> big(4096, -1);
    CBitmapEx mask;
    ASSERT_EQ(image.CalcHistogram(big.data(), mask, 0, CRect(0, 0, 3, 2), 16), 1);
    EXPECT_EQ(big[4095], 2);
    ASSERT_EQ(image.CalcHistogram(hist.data(), mask, 0, CRect(0, 0, 3, 2), L), 1);
    EXPECT_EQ(At(3, 3, 3), 2);
    EXPECT_EQ(At(1, 0, 0), 2);
    EXPECT_EQ(At(2, 0, 0), 2);
    EXPECT_EQ(tool.CountColor(0, 3, 0, 3, 0, 3, hist.data(), L), 6);
    EXPECT_EQ(tool.CountColor(3, 2, 0, 3, 0, 3, hist.data(), L), 0);
    // Only the masked-in column counts; a mask that cannot be resampled leaves hist alone.
    CBitmapEx on = MakePicture(3, 2, [](int x, int) { return x == 0 ? Rgb(200, 0, 0) : Rgb(0, 0, 0); });
    ASSERT_EQ(image.CalcHistogram(hist.data(), on, 1, CRect(0, 0, 3, 2), L), 1);
    EXPECT_EQ(tool.CountColor(0, 3, 0, 3, 0, 3, hist.data(), L), 2);
    EXPECT_EQ(At(3, 3, 3), 2);
    EXPECT_EQ(image.CalcHistogram(hist.data(), on, 1, CRect(0, 0, 0, 0), L), 0);
    EXPECT_EQ(At(3, 3, 3), 2);
}

TEST_F(SmallCube, BoxesShrinkSplitAtTheMedianAndAverage) {
    At(1, 2, 0) = 3;
    At(2, 2, 1) = 5;
    At(2, 1, 3) = 2;
    int r0 = -1, r1 = 9, g0 = 0, g1 = 3, b0 = 0, b1 = 3;
    tool.GetOutRect(r0, r1, g0, g1, b0, b1, hist.data(), L);
    EXPECT_EQ(std::vector<int>({r0, r1, g0, g1, b0, b1}), std::vector<int>({1, 2, 1, 2, 0, 3}));
    // Red slices hold 3 and 7: the walk stops before the last slice, which forms the upper part.
    int s0 = r0, s1 = r1, t0 = g0, t1 = g1, u0 = b0, u1 = b1;
    EXPECT_EQ(tool.SeparateRect(s0, s1, t0, t1, u0, u1, hist.data(), 10, 0, L), 3);
    EXPECT_EQ(s0, 1);
    // Blue slices 3, 5, 0, 2: the median falls in slice 1, with more below it (3) than above (2),
    // so slice 1 goes up.
    s0 = r0, s1 = r1, t0 = g0, t1 = g1, u0 = b0, u1 = b1;
    EXPECT_EQ(tool.SeparateRect(s0, s1, t0, t1, u0, u1, hist.data(), 10, 2, L), 3);
    EXPECT_EQ(u0, 0);
    // Slices 1, 5, 4: fewer below the median slice (1) than above (4), so it joins the lower part.
    std::vector<int> line(64, 0);
    line[0] = 1;
    line[1] = 5;
    line[2] = 4;
    int e0 = 0, e1 = 0, f0 = 0, f1 = 0, h0 = 0, h1 = 2;
    EXPECT_EQ(tool.SeparateRect(e0, e1, f0, f1, h0, h1, line.data(), 10, 2, L), 6);
    EXPECT_EQ(h0, 1);
    // Everything in the first slice: no split unless that slice is 0.
    std::vector<int> first(64, 0);
    first[size_t((1 * L + 0) * L + 0)] = 4;
    int a0 = 1, a1 = 3, c0 = 0, c1 = 3, d0 = 0, d1 = 3;
    EXPECT_EQ(tool.SeparateRect(a0, a1, c0, c1, d0, d1, first.data(), 4, 0, L), -1);
    first[size_t((1 * L + 0) * L + 0)] = 0;
    first[0] = 4;
    a0 = 0;
    EXPECT_EQ(tool.SeparateRect(a0, a1, c0, c1, d0, d1, first.data(), 4, 0, L), 4);
    EXPECT_EQ(a0, 0);
    a0 = a1 = 2;
    EXPECT_EQ(tool.SeparateRect(a0, a1, c0, c1, d0, d1, first.data(), 4, 0, L), -1);

    // Mean of cell indices times 64, plus a half: red (3 x 1 + 7 x 2) / 10 = 1.7 -> 109.
    const RGBQUAD mean = tool.CalcAveColInRect(0, 3, 0, 3, 0, 3, hist.data(), L);
    EXPECT_TRUE(SameRgb(mean, Rgb(109, 115, 70)));
    EXPECT_TRUE(SameRgb(tool.CalcAveColInRect(0, 0, 0, 0, 0, 0, hist.data(), L), Rgb(0, 0, 0)));
}

TEST_F(SmallCube, NearestColoursAreTakenOnceAndMayStayInTheBox) {
    RGBQUAD table[3] = {Rgb(10, 10, 10), Rgb(70, 10, 10), Rgb(20, 20, 20)};
    int taken[3] = {0, 0, 0};
    EXPECT_EQ(tool.GetNearestColor(Rgb(12, 12, 12), 0, 3, 0, 3, 0, 3, L, 3, table, taken, 0), 0);
    EXPECT_EQ(tool.GetNearestColor(Rgb(12, 12, 12), 0, 3, 0, 3, 0, 3, L, 3, table, taken, 0), 2);
    EXPECT_EQ(tool.GetNearestColor(Rgb(12, 12, 12), 0, 0, 0, 3, 0, 3, L, 3, table, taken, 1), -1);
    EXPECT_EQ(tool.GetNearestColor(Rgb(12, 12, 12), 1, 1, 0, 3, 0, 3, L, 3, table, taken, 1), 1);
    EXPECT_EQ(std::vector<int>(taken, taken + 3), std::vector<int>({1, 1, 1}));
    EXPECT_EQ(tool.GetNearestColor(Rgb(0, 0, 0), 0, 3, 0, 3, 0, 3, L, 0, table, taken, 0), -1);
    EXPECT_EQ(tool.IsUseColorInRect(1, 3, 0, 3, 0, 3, L, 3, table), 1);
    EXPECT_EQ(tool.IsUseColorInRect(2, 3, 0, 3, 0, 3, L, 3, table), 0);
}

TEST(BitmapHistValue, DuplicatedListColoursAreEachCounted) {
    RGBQUAD red = Rgb(255, 0, 0);
    CBitmapEx image;
    image.AllocBinBMP(4, 2, &red, nullptr);
    image.SetDot(0, 0, 0);
    RGBQUAD list[3] = {Rgb(255, 255, 255), Rgb(255, 255, 255), red};
    int hist[3] = {-1, -1, -1};
    image.CalcHistValue(hist, 3, list);
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(std::vector<int>(hist, hist + 3), std::vector<int>({7, 7, 1}));
}

} // namespace
