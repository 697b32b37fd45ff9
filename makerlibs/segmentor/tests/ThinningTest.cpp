// The thinning of marked line areas: the centre line of a bar, the pictures it leaves alone, and
// the same pixels as the extra modules' thinning by the same two sub-iterations, which the engine
// used before, on strokes, discs, frames and noise drawn at random, also along the picture's edges.
#include "makerlibs/segmentor/Thinning.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/ximgproc.hpp>

#include <cstring>
#include <random>
#include <vector>

namespace {

// The bar covers rows 2 to 8 and columns 3 to 26, so three rows go from either side and row 5
// stays. The ends are eaten unevenly, three columns on the left and four on the right, because the
// two sub-iterations remove pixels from different sides.
TEST(Thinning, ABarBecomesOneLineAlongItsMiddleRow) {
    const int w = 30, h = 11;
    std::vector<std::uint8_t> pixels(std::size_t(w * h), 0);
    for (int y = 2; y <= 8; ++y)
        for (int x = 3; x <= 26; ++x)
            pixels[std::size_t(y * w + x)] = 255;
    segmentor::ThinToCentreLines(pixels, w, h);
    int first = -1, last = -1, count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[std::size_t(y * w + x)]) {
                EXPECT_EQ(y, 5) << "x " << x;
                EXPECT_EQ(pixels[std::size_t(y * w + x)], 255);
                // The scan meets the pixels from left to right within a row, so the first hit and
                // the latest hit are the ends of the line.
                first = first < 0 ? x : first;
                last = x;
                ++count;
            }
    EXPECT_EQ(first, 6);
    EXPECT_EQ(last, 22);
    // With the pixels on one row, a count equal to the span of 22 - 6 + 1 = 17 means the line has
    // no gap.
    EXPECT_EQ(count, last - first + 1);
}

TEST(Thinning, PicturesWithoutAnInsideAndShortBuffersAreLeftAlone) {
    // Two rows have no pixel with all eight neighbours inside the picture: only set to 255.
    std::vector<std::uint8_t> thin{0, 1, 7, 255, 3, 0};
    segmentor::ThinToCentreLines(thin, 3, 2);
    EXPECT_EQ(thin, (std::vector<std::uint8_t>{0, 255, 255, 255, 255, 0}));
    std::vector<std::uint8_t> empty(25, 0);
    segmentor::ThinToCentreLines(empty, 5, 5);
    EXPECT_EQ(empty, std::vector<std::uint8_t>(25, 0));
    // A 3 x 3 picture needs nine bytes and gets eight. The values stay 9, so the function must
    // return before it sets non-zero pixels to 255.
    std::vector<std::uint8_t> shorter(8, 9);
    segmentor::ThinToCentreLines(shorter, 3, 3);
    EXPECT_EQ(shorter, std::vector<std::uint8_t>(8, 9));
    std::vector<std::uint8_t> none;
    // A negative width must be refused before it is turned into a buffer size.
    segmentor::ThinToCentreLines(none, -4, 3);
    EXPECT_TRUE(none.empty());
}

TEST(Thinning, TheSamePixelsAsTheExtraModulesThinning) {
    // The seed is fixed, so a failing round comes back when the same build runs again.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        // Sides run from 1 to 48, which includes pictures too small to have an inside pixel.
        const int w = 1 + int(random() % 48), h = 1 + int(random() % 48);
        cv::Mat picture(h, w, CV_8U, cv::Scalar(0));
        const int shapes = 1 + int(random() % 5);
        for (int s = 0; s < shapes; ++s) {
            const cv::Point a(int(random() % unsigned(w)), int(random() % unsigned(h)));
            const cv::Point b(int(random() % unsigned(w)), int(random() % unsigned(h)));
            switch (random() % 4) {
            case 0:
                cv::line(picture, a, b, 255, 1 + int(random() % 9));
                break;
            case 1:
                cv::circle(picture, a, 1 + int(random() % 20), 255, random() % 2 ? cv::FILLED : 1 + int(random() % 6));
                break;
            case 2:
                cv::rectangle(picture, a, b, 255, random() % 2 ? cv::FILLED : 1 + int(random() % 5));
                break;
            // Sets up to a third of the pixels, as the same one may be drawn twice; a picture of
            // fewer than three pixels gets none.
            default:
                for (int i = 0; i < w * h / 3; ++i)
                    picture.data[random() % unsigned(w * h)] = 255;
            }
        }
        // Full edge lines are added in 80 and 58 of the 400 rounds, both at once when the round
        // divides by 35, to compare the treatment of pixels without eight neighbours.
        if (round % 5 == 0)
            picture.row(0).setTo(255);
        if (round % 7 == 0)
            picture.col(w - 1).setTo(255);
        cv::Mat expected;
        cv::ximgproc::thinning(picture, expected, cv::ximgproc::THINNING_ZHANGSUEN);
        // A cv::Mat that allocates its own data has no gaps between rows, so w * h bytes from its
        // start are the whole picture. The copy gives both routines the same input.
        std::vector<std::uint8_t> pixels(picture.data, picture.data + std::size_t(w * h));
        segmentor::ThinToCentreLines(pixels, w, h);
        ASSERT_EQ(std::memcmp(pixels.data(), expected.data, std::size_t(w * h)), 0)
            << "round " << round << ", " << w << " x " << h;
    }
}

} // namespace
