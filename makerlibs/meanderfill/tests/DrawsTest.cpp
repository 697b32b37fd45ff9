// The stippling's inline draws against the standard library's forms they replace: the same values
// and the same words taken from the generator, so the stitches do not move.
#include "makerlibs/meanderfill/internal/Draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

namespace {

TEST(Draws, ShuffledFourIsTheLibrarysShuffle) {
    for (const std::mt19937::result_type seed : {0x5eed1eu, 1u, 0xffffffffu}) {
        std::mt19937 ours(seed), theirs(seed);
        for (int i = 0; i < 20000; ++i) {
            std::array<int, 4> expected = {0, 1, 2, 3};
            std::shuffle(expected.begin(), expected.end(), theirs);
            ASSERT_EQ(meanderfill::ShuffledFour(ours), expected) << "seed " << seed << " draw " << i;
        }
        EXPECT_EQ(ours, theirs);
    }
}

TEST(Draws, ShuffledFourIndexTakesTheSameDrawsAndOrder) {
    std::mt19937 ours(0x5eed1e), theirs(0x5eed1e);
    for (int i = 0; i < 20000; ++i) {
        const std::array<int, 4> expected = meanderfill::ShuffledFour(theirs);
        const int index = meanderfill::ShuffledFourIndex(ours);
        ASSERT_EQ(meanderfill::OrderOf(index), expected) << "draw " << i;
        // The table's choice is the first open direction in that order.
        for (int open = 0; open < 16; ++open) {
            int first = -1;
            for (const int d : expected)
                if ((open >> d) & 1) {
                    first = d;
                    break;
                }
            ASSERT_EQ(meanderfill::kFirstOpen.first[size_t(index)][size_t(open)], first) << "open " << open;
        }
    }
    EXPECT_EQ(ours, theirs);
}

TEST(Draws, DrawUpToIsTheLibrarysUniformReal) {
    // Widths as the rotations ask for them (a hundredth of a cell's width), and odd ones.
    for (const double width : {0.01 * 2.0, 0.01 * 50.0, 0.5, 1.0, 3.0e-7, 1234.5678}) {
        std::mt19937 ours(0x5eed1e), theirs(0x5eed1e);
        for (int i = 0; i < 20000; ++i) {
            const double expected = std::uniform_real_distribution<double>(0, width)(theirs);
            ASSERT_EQ(meanderfill::DrawUpTo(ours, width), expected) << "width " << width << " draw " << i;
        }
        EXPECT_EQ(ours, theirs);
    }
}

} // namespace
