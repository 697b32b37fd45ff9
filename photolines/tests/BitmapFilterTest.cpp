// Resampling by area and the picture filters.
#include "photolines/tests/Pictures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Compares the whole block, header and row padding included, so equal colours alone are not
// enough. The size test comes first to keep memcmp inside both blocks, and two empty pictures
// count as different.
bool SameBlock(const CBitmapEx& a, const CBitmapEx& b) {
    return a.GetBlockSize() == b.GetBlockSize() && a.GetDIB() && b.GetDIB() &&
           std::memcmp(a.GetDIB(), b.GetDIB(), a.GetBlockSize()) == 0;
}

TEST(BitmapResample, AreasAverageExactly) {
    CBitmapEx three = MakePicture(3, 1, [](int x, int) { return x == 0 ? Rgb(255, 0, 0) : x == 1 ? Rgb(0, 255, 0) : Rgb(0, 0, 255); });
    CBitmapEx one;
    // An empty rectangle stands for the whole source. The three pixels share one target pixel
    // equally: 255 / 3 = 85 in each channel.
    one.ResamplingImage(three, 1, 1, CRect(0, 0, 0, 0), nullptr, nullptr);
    EXPECT_TRUE(SameRgb(one.GetColorDot(0, 0), Rgb(85, 85, 85)));

    const RGBQUAD c[4] = {Rgb(0, 0, 0), Rgb(100, 0, 0), Rgb(0, 200, 0), Rgb(40, 40, 41)};
    CBitmapEx four = MakePicture(2, 2, [&](int x, int y) { return c[y * 2 + x]; });
    CBitmapEx nine;
    // Going from 2 to 3 pixels uses a grid of LCM(2, 3) = 6 cells a side: a source pixel spans 3
    // cells and a target pixel 2. Target 0 lies wholly in source 0, while target 1 covers cells 2
    // and 3, one from each source pixel.
    nine.ResamplingImage24(four, 3, 3, CRect(0, 0, 0, 0), nullptr, nullptr);
    EXPECT_EQ(nine.GetBitCount(), 24);
    EXPECT_TRUE(SameRgb(nine.GetColorDot(0, 0), c[0]));
    EXPECT_TRUE(SameRgb(nine.GetColorDot(2, 0), c[1]));
    EXPECT_TRUE(SameRgb(nine.GetColorDot(0, 2), c[2]));
    EXPECT_TRUE(SameRgb(nine.GetColorDot(2, 2), c[3]));
    // (0 + 100 + 0 + 40) / 4, (0 + 0 + 200 + 40) / 4, 41 / 4 = 10.25.
    EXPECT_TRUE(SameRgb(nine.GetColorDot(1, 1), Rgb(35, 60, 10)));
    // The middle of the bottom edge: (0 + 100) / 2.
    EXPECT_TRUE(SameRgb(nine.GetColorDot(1, 0), Rgb(50, 0, 0)));

    CBitmapEx noise = Noise(13, 9, 5), same;
    same.ResamplingImage(noise, 13, 9, CRect(0, 0, 0, 0), nullptr, nullptr);
    EXPECT_TRUE(SameBlock(same, noise));
    CBitmapEx part;
    // The rectangle's right and bottom edges are exclusive, so (2, 1, 6, 4) is 4 x 3 and maps one
    // to one. Its y counts stored rows, as GetColorDot does.
    part.ResamplingImage(noise, 4, 3, CRect(2, 1, 6, 4), nullptr, nullptr);
    EXPECT_TRUE(SameRgb(part.GetColorDot(0, 0), noise.GetColorDot(2, 1)));
    EXPECT_TRUE(SameRgb(part.GetColorDot(3, 2), noise.GetColorDot(5, 3)));
}

TEST(BitmapResample, IndexedSourcesGiveTheSameImageAsTrueColour) {
    RGBQUAD table[3] = {Rgb(10, 200, 30), Rgb(250, 0, 90), Rgb(7, 7, 7)};
    CBitmapEx indexed;
    indexed.AllocBMP8(11, 7, table, 3, 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x)
            indexed.SetDot8(x, y, (x + 2 * y) % 3);
    CBitmapEx rgb;
    // The copy is converted so that indexed keeps its 8 bits for the first call. The results match
    // only if colours are averaged, not indices: the mean of indices 0 and 2 would be entry 1, an
    // unrelated colour.
    rgb.CopyHandle(indexed);
    rgb.IncreaseColorTrue();
    CBitmapEx a, b;
    a.ResamplingImage(indexed, 5, 4, CRect(0, 0, 0, 0), nullptr, nullptr);
    b.ResamplingImage24(rgb, 5, 4, CRect(0, 0, 0, 0), nullptr, nullptr);
    EXPECT_TRUE(SameBlock(a, b));
}

TEST(BitmapResample, MasksKeepTheBackgroundWhereTheyAreOff) {
    CBitmapEx picture = Noise(8, 6, 2);
    CBitmapEx black = MakePicture(4, 3, [](int, int) { return Rgb(0, 0, 0); });
    RGBQUAD ground = Rgb(1, 2, 3);
    // The cast gives both list elements the type RGBQUAD*; a bare nullptr would stop the list's
    // type from being deduced. Without a background colour, masked-out pixels turn white.
    for (RGBQUAD* background : {static_cast<RGBQUAD*>(nullptr), &ground}) {
        CBitmapEx out;
        out.ResamplingImage(picture, 5, 5, CRect(0, 0, 0, 0), &black, background);
        const RGBQUAD expected = background ? ground : Rgb(255, 255, 255);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_TRUE(SameRgb(out.GetColorDot(x, y), expected));
    }
    // The background without a mask is not used; a mask that cannot be resampled leaves the
    // image as it was.
    CBitmapEx out;
    out.ResamplingImage(picture, 8, 6, CRect(0, 0, 0, 0), nullptr, &ground);
    EXPECT_TRUE(SameBlock(out, picture));
    CBitmapEx emptyMask;
    CBitmapEx kept = Noise(2, 2, 9);
    const BYTE* before = kept.GetDIB();
    // Comparing the block's address shows that the old picture was not replaced, here for an empty
    // mask and below for a target width of 0. A failed resampling thus keeps the target, while
    // AddRGB empties it.
    kept.ResamplingImage(picture, 3, 3, CRect(0, 0, 0, 0), &emptyMask, nullptr);
    EXPECT_EQ(kept.GetDIB(), before);
    kept.ResamplingImage(picture, 0, 3, CRect(0, 0, 0, 0), nullptr, nullptr);
    EXPECT_EQ(kept.GetDIB(), before);
    // A half mask: pixels on get the average.
    CBitmapEx half = MakePicture(2, 1, [](int x, int) { return x == 0 ? Rgb(0, 0, 0) : Rgb(130, 0, 0); });
    CBitmapEx grey = MakePicture(2, 1, [](int, int) { return Rgb(50, 60, 70); });
    CBitmapEx masked;
    masked.ResamplingImage(grey, 2, 1, CRect(0, 0, 0, 0), &half, &ground);
    EXPECT_TRUE(SameRgb(masked.GetColorDot(0, 0), ground));
    EXPECT_TRUE(SameRgb(masked.GetColorDot(1, 0), Rgb(50, 60, 70)));
}

TEST(BitmapResample, LargeReductionsDoNotOverflow) {
    // Each destination pixel covers 4000 x 3000 grid cells: 255 of them passes 2^31.
    CBitmapEx big;
    // The last argument fills the picture with white. A target pixel sums 4000 x 3000 = 12000000
    // cells, and 255 times that is 3060000000, above the 2147483647 that a signed 32-bit int
    // holds.
    ASSERT_NE(big.AllocTrueBMP(4000, 3000, 255), 0u);
    big.SetColorDot(3999, 2999, Rgb(0, 0, 0));
    CBitmapEx small;
    small.ResamplingImage24(big, 2999, 2249, CRect(0, 0, 0, 0), nullptr, nullptr);
    ASSERT_EQ(small.GetWidth(), 2999);
    ASSERT_EQ(small.GetHeight(), 2249);
    EXPECT_TRUE(SameRgb(small.GetColorDot(0, 0), Rgb(255, 255, 255)));
    EXPECT_TRUE(SameRgb(small.GetColorDot(1500, 1100), Rgb(255, 255, 255)));
    // The corner pixel is black on 2999 x 2249 of its 4000 x 3000 grid cells:
    // 255 x (1 - 6744751 / 12000000) + 0.5 = 112.17.
    EXPECT_TRUE(SameRgb(small.GetColorDot(2998, 2248), Rgb(112, 112, 112)));
}

TEST(BitmapResample, LeastCommonMultiples) {
    CBitmapEx tool;
    EXPECT_EQ(tool.LCM(4, 6), 12);
    EXPECT_EQ(tool.LCM(6, 4), 12);
    EXPECT_EQ(tool.LCM(5, 5), 5);
    EXPECT_EQ(tool.LCM(2999, 4000), 11996000);
}

TEST(BitmapFilters, GreyStretchesItsRangeInSinglePrecision) {
    // The greys 10 to 17 span 7 steps and the top one lands on 254, one short of 255, while the
    // pair below spans a single step and does reach 255. These values pin the rounding, so a
    // change in the arithmetic of the stretch would show here.
    CBitmapEx ramp = MakePicture(8, 1, [](int x, int) { return Rgb(10 + x, 10 + x, 10 + x); });
    ramp.ConvToGray(1, 0);
    EXPECT_TRUE(SameRgb(ramp.GetColorDot(0, 0), Rgb(0, 0, 0)));
    EXPECT_TRUE(SameRgb(ramp.GetColorDot(7, 0), Rgb(254, 254, 254)));
    CBitmapEx pair = MakePicture(2, 1, [](int x, int) { return Rgb(40 + x, 40 + x, 40 + x); });
    pair.ConvToGray(1, 0);
    EXPECT_TRUE(SameRgb(pair.GetColorDot(1, 0), Rgb(255, 255, 255)));
    // A flat picture has a range of 0, which leaves nothing to divide by, so the grey must come
    // through unchanged.
    CBitmapEx flat = MakePicture(3, 2, [](int, int) { return Rgb(70, 70, 70); });
    flat.ConvToGray(1, 0);
    EXPECT_TRUE(SameRgb(flat.GetColorDot(2, 1), Rgb(70, 70, 70)));
    CBitmapEx colour = MakePicture(1, 1, [](int, int) { return Rgb(255, 0, 0); });
    colour.ConvToGray(0, 0);
    EXPECT_TRUE(SameRgb(colour.GetColorDot(0, 0), Rgb(76, 76, 76)));
}

TEST(BitmapFilters, SepiaTintsGreyAndClampsWhite) {
    CBitmapEx grey = MakePicture(2, 1, [](int x, int) { return x ? Rgb(255, 255, 255) : Rgb(100, 100, 100); });
    grey.ConvToGray(1, 1);
    EXPECT_TRUE(SameRgb(grey.GetColorDot(0, 0), Rgb(0, 0, 0))); // stretched to 0 first
    CBitmapEx plain = MakePicture(2, 1, [](int x, int) { return x ? Rgb(255, 255, 255) : Rgb(100, 100, 100); });
    // The first argument asks for the stretch, the second for the tint. The tint scales: 100
    // becomes 125, 115, 100, whereas the 0 left by the stretch above stays 0. White would pass 255
    // in red and green and is clamped.
    plain.ConvToGray(0, 1);
    EXPECT_TRUE(SameRgb(plain.GetColorDot(0, 0), Rgb(125, 115, 100)));
    EXPECT_TRUE(SameRgb(plain.GetColorDot(1, 0), Rgb(255, 255, 255)));
    // With the stretch asked for, a flat picture stays flat before its tint.
    for (auto [level, tinted] : {std::pair{100, Rgb(125, 115, 100)}, std::pair{255, Rgb(255, 255, 255)}}) {
        // A lambda cannot capture a structured binding in C++17, so the level is copied into a
        // plain variable first.
        const int grey = level;
        CBitmapEx flat = MakePicture(3, 2, [grey](int, int) { return Rgb(grey, grey, grey); });
        flat.ConvToGray(1, 1);
        EXPECT_TRUE(SameRgb(flat.GetColorDot(2, 1), tinted)) << grey;
    }
    // Works on the tinted result of the conversion above and gets the original grey of 100 back,
    // so the order of these calls matters.
    plain.ConvSepiaToGray();
    EXPECT_TRUE(SameRgb(plain.GetColorDot(0, 0), Rgb(100, 100, 100)));
    RGBQUAD table[1] = {Rgb(100, 100, 100)};
    CBitmapEx indexed;
    indexed.AllocBMP8(2, 2, table, 1, 0);
    indexed.ConvToGray(0, 1);
    EXPECT_TRUE(SameRgb(indexed.GetColorDot(1, 1), Rgb(125, 115, 100)));
}

TEST(BitmapFilters, WhiteningLeavesDarkPixelsAndLiftsEdges) {
    CBitmapEx picture = MakePicture(3, 1, [](int x, int) { return Rgb(60 * x + 60, 60 * x + 60, 60 * x + 60); });
    CBitmapEx copy;
    copy.CopyHandle(picture);
    // The picture holds 60, 120 and 180. A value equal to the threshold already turns white, as
    // 120 does here.
    copy.ConvToWhite(120);
    EXPECT_TRUE(SameRgb(copy.GetColorDot(0, 0), Rgb(60, 60, 60)));
    EXPECT_TRUE(SameRgb(copy.GetColorDot(1, 0), Rgb(255, 255, 255)));
    // Edge pixels (first byte below 50) become threshold + 1 when lighter, the rest whiten at
    // the threshold.
    CBitmapEx edges = MakePicture(2, 1, [](int x, int) { return x == 0 ? Rgb(0, 0, 0) : Rgb(255, 255, 255); });
    CBitmapEx lap;
    lap.CopyHandle(picture);
    lap.ConvToWhiteLap(edges, 100);
    EXPECT_TRUE(SameRgb(lap.GetColorDot(0, 0), Rgb(60, 60, 60)));
    EXPECT_TRUE(SameRgb(lap.GetColorDot(1, 0), Rgb(255, 255, 255)));
    EXPECT_TRUE(SameRgb(lap.GetColorDot(2, 0), Rgb(255, 255, 255)));
    CBitmapEx lifted;
    lifted.CopyHandle(picture);
    // Column 0 is an edge and its 60 is lighter than 30, so it becomes 30 + 1 = 31; without the
    // edge it would have gone white. At threshold 100 the same pixel was too dark to change.
    lifted.ConvToWhiteLap(edges, 30);
    EXPECT_TRUE(SameRgb(lifted.GetColorDot(0, 0), Rgb(31, 31, 31)));
}

TEST(BitmapFilters, LaplaceOfUniformIsWhiteAndOfALonePixelBlack) {
    CBitmapEx flat = MakePicture(7, 6, [](int, int) { return Rgb(90, 20, 200); });
    flat.ConvToLaplace();
    // The loop includes the border pixels: missing neighbours must not look like an edge.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_TRUE(SameRgb(flat.GetColorDot(x, y), Rgb(255, 255, 255)));
    CBitmapEx lone = MakePicture(5, 5, [](int x, int y) { return x == 3 && y == 2 ? Rgb(255, 255, 255) : Rgb(0, 0, 0); });
    lone.ConvToLaplace();
    // The dark response falls on the neighbour (2, 2), while the bright pixel itself comes out
    // white. Dark marks an edge, which is also how ConvToWhiteLap reads its edge picture.
    EXPECT_TRUE(SameRgb(lone.GetColorDot(2, 2), Rgb(0, 0, 0)));
    EXPECT_TRUE(SameRgb(lone.GetColorDot(3, 2), Rgb(255, 255, 255)));
}

TEST(BitmapFilters, UnsharpKeepsUniformInteriorsAndSharpensSteps) {
    CBitmapEx flat = MakePicture(9, 9, [](int, int) { return Rgb(80, 80, 80); });
    // With argument k the result is ((17 + k) x pixel - ring sum) / (k + 1), where the ring is the
    // 16 outer pixels of a 5 x 5 window. For k = 0 on flat 80 that is 1360 - 1280 = 80. Dot (2, 2)
    // is the first whose ring lies wholly inside.
    flat.ConvToUnSharp(0);
    EXPECT_TRUE(SameRgb(flat.GetColorDot(4, 4), Rgb(80, 80, 80)));
    EXPECT_TRUE(SameRgb(flat.GetColorDot(2, 2), Rgb(80, 80, 80)));
    // A corner pixel has 5 ring members: (17 x 80 - 5 x 80) / 1 clamps at 255.
    EXPECT_TRUE(SameRgb(flat.GetColorDot(0, 0), Rgb(255, 255, 255)));
    CBitmapEx step = MakePicture(9, 9, [](int x, int) { return x < 5 ? Rgb(100, 100, 100) : Rgb(110, 110, 110); });
    step.ConvToUnSharp(3);
    // At x = 4 the ring holds 9 pixels of 100 and 7 of 110: (20 x 100 - 900 - 770) / 4 = 82.5,
    // truncated; at x = 5, 7 of 100 and 9 of 110: (20 x 110 - 700 - 990) / 4 = 127.5.
    EXPECT_EQ(step.GetColorDot(4, 4).rgbRed, 82);
    EXPECT_EQ(step.GetColorDot(5, 4).rgbRed, 127);
    EXPECT_EQ(step.GetColorDot(5, 4).rgbBlue, 127);
    CBitmapEx kept = MakePicture(3, 3, [](int, int) { return Rgb(9, 9, 9); });
    // An argument of -1 would make the divisor k + 1 zero; the picture is left as it was.
    kept.ConvToUnSharp(-1);
    EXPECT_TRUE(SameRgb(kept.GetColorDot(0, 0), Rgb(9, 9, 9)));
}

TEST(BitmapFilters, ChannelSeparationAndRecombination) {
    struct Case {
        int channel, shift;
        RGBQUAD expected;
    };
    // Where the shift shows, it adds 255 - 100 = 155, taken from the pixel's largest channel and
    // not from the one picked: blue 20 becomes 175, not 255. Channel 7 keeps all three and lifts
    // them together.
    for (Case c : {Case{0, 1, Rgb(255, 0, 0)}, Case{1, 0, Rgb(0, 50, 0)}, Case{2, 1, Rgb(0, 0, 175)},
                   Case{3, 1, Rgb(100, 100, 100)}, Case{7, 1, Rgb(255, 205, 175)}}) {
        CBitmapEx pixel = MakePicture(1, 1, [](int, int) { return Rgb(100, 50, 20); });
        pixel.GetColorFactor(c.channel, c.shift);
        EXPECT_TRUE(SameRgb(pixel.GetColorDot(0, 0), c.expected)) << c.channel;
    }
    CBitmapEx reds = MakePicture(2, 2, [](int, int) { return Rgb(10, 99, 99); });
    CBitmapEx greens = MakePicture(2, 2, [](int, int) { return Rgb(99, 20, 99); });
    CBitmapEx blues = MakePicture(2, 2, [](int, int) { return Rgb(99, 99, 30); });
    CBitmapEx sum = Noise(3, 3, 1);
    sum.AddRGB(reds, greens, blues);
    EXPECT_TRUE(SameRgb(sum.GetColorDot(1, 1), Rgb(10, 20, 30)));
    EXPECT_EQ(std::memcmp(sum.GetDIB(), reds.GetDIB(), 40), 0);
    CBitmapEx wide = MakePicture(3, 2, [](int, int) { return Rgb(1, 1, 1); });
    // A 3 x 2 green picture does not match the 2 x 2 others, so sum loses the picture it held.
    sum.AddRGB(reds, wide, blues);
    EXPECT_EQ(sum.GetDIB(), nullptr);
}

TEST(BitmapFilters, ResultsDoNotDependOnTheNumberOfThreads) {
    CBitmapEx source = Noise(157, 143, 4);
    CBitmapEx one, all;
    one.SetThreadCount(1);
    all.SetThreadCount(0);
    // For resampling the thread count is set on the target, for the filters below on the picture
    // being changed. The 143 rows do not divide evenly among 7 threads, and both filters read
    // neighbouring rows, so mistakes where the shares meet would show.
    one.ResamplingImage24(source, 101, 89, CRect(3, 5, 150, 140), nullptr, nullptr);
    all.ResamplingImage24(source, 101, 89, CRect(3, 5, 150, 140), nullptr, nullptr);
    EXPECT_TRUE(SameBlock(one, all));
    all.SetThreadCount(5);
    for (int pass = 0; pass < 2; ++pass) {
        CBitmapEx a, b;
        a.CopyHandle(source);
        b.CopyHandle(source);
        a.SetThreadCount(1);
        b.SetThreadCount(7);
        if (pass == 0) {
            a.ConvToLaplace();
            b.ConvToLaplace();
        } else {
            a.ConvToUnSharp(2);
            b.ConvToUnSharp(2);
        }
        EXPECT_TRUE(SameBlock(a, b)) << pass;
        // Without this check, filters that did nothing would pass the comparison above.
        EXPECT_FALSE(SameBlock(a, source)) << pass;
    }
}

} // namespace
