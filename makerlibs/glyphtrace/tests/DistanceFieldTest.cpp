/*
 * Checks DistanceToOutside against a slow search over every pixel on random rasters, against a bar
 * whose distances can be counted by hand, and with sizes that do not fit the pixels given. The
 * random generator has a fixed seed, so a failing raster comes back on the next run.
 */
#include "makerlibs/glyphtrace/DistanceField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Every pixel against every outside pixel, the raster's border included.
std::vector<float> BruteDistance(const std::vector<uint8_t>& inside, int w, int h) {
    std::vector<float> d(inside.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside[size_t(y * w + x)])
                continue;
            double best = 1e30;
            // One ring of pixels beyond the raster is enough, since anything farther out is
            // farther away than some pixel of the ring. The bounds are tested before the pixel is
            // read, so the ring never indexes the vector.
            for (int oy = -1; oy <= h; ++oy)
                for (int ox = -1; ox <= w; ++ox) {
                    const bool outside = ox < 0 || oy < 0 || ox >= w || oy >= h || !inside[size_t(oy * w + ox)];
                    if (outside)
                        best = std::min(best, double(ox - x) * (ox - x) + double(oy - y) * (oy - y));
                }
            d[size_t(y * w + x)] = float(std::sqrt(best));
        }
    return d;
}

} // namespace

TEST(DistanceFieldTest, TheFieldIsTheExactDistanceToTheNearestOutsidePixel) {
    std::mt19937 random(35);
    // The third number is the percentage of pixels inside: 100 fills the raster, so the single
    // pixel has only the border to measure to and gets 1; 0 leaves none inside and the field all
    // zero.
    for (const auto& [w, h, fill] : {std::tuple{1, 1, 100}, std::tuple{9, 4, 80}, std::tuple{17, 23, 60},
                                      std::tuple{31, 12, 95}, std::tuple{20, 20, 0}}) {
        std::vector<uint8_t> inside(size_t(w * h));
        for (auto& p : inside)
            p = int(random() % 100) < fill;
        const auto field = glyphtrace::DistanceToOutside(inside, w, h);
        const auto brute = BruteDistance(inside, w, h);
        ASSERT_EQ(field.size(), brute.size());
        for (size_t i = 0; i < field.size(); ++i)
            ASSERT_NEAR(field[i], brute[i], 1e-4) << w << "x" << h << " at " << i;
    }
}

TEST(DistanceFieldTest, ABarsHalfWidthLiesOnItsCentreLine) {
    // A bar 9 pixels tall across a 40-pixel raster with outside rows above and below.
    const int w = 40, h = 13;
    std::vector<uint8_t> inside(size_t(w * h), 0);
    for (int y = 2; y < 11; ++y)
        for (int x = 0; x < w; ++x)
            inside[size_t(y * w + x)] = 1;
    const auto field = glyphtrace::DistanceToOutside(inside, w, h);
    // Rows 2 to 10 are inside, so from row 6 the nearest outside rows, 1 and 11, are both 5 away;
    // column 20 is at least 20 from the sides, which therefore do not count.
    EXPECT_FLOAT_EQ(field[size_t(6 * w + 20)], 5.0f);
    EXPECT_FLOAT_EQ(field[size_t(2 * w + 20)], 1.0f);
    EXPECT_FLOAT_EQ(field[size_t(0 * w + 20)], 0.0f);
}

TEST(DistanceFieldTest, AWrongSizeIsRefused) {
    const std::vector<uint8_t> four(4, 1);
    EXPECT_TRUE(glyphtrace::DistanceToOutside(four, 0, 4).empty());
    EXPECT_TRUE(glyphtrace::DistanceToOutside(four, 3, 1).empty());
    // Here the product is 4, just as many as the pixels, so comparing the product with the count
    // would not refuse it.
    EXPECT_TRUE(glyphtrace::DistanceToOutside(four, -2, -2).empty());
    EXPECT_TRUE(glyphtrace::DistanceToOutside(four, 1 << 13, 1 << 12).empty());
    EXPECT_EQ(glyphtrace::DistanceToOutside(four, 2, 2).size(), 4u);
}
