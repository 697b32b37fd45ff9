// The image adjustment dialog's picks: the colours of a 5 x 5 block and their merge with those
// offered before, and the zoom slider's set-up.
#include "tracer/dialogs/ImageAdjustRules.h"

#include <gtest/gtest.h>

namespace {

using ImageAdjustRules::Candidates;

TEST(ImageAdjustPick, AUniformBlockGivesOneColour) {
    unsigned char block[25];
    std::fill(std::begin(block), std::end(block), 7);
    EXPECT_EQ(ImageAdjustRules::DominantColours(block), std::vector<int>{7});
}

TEST(ImageAdjustPick, FiveColoursOfFiveEachComeInIndexOrder) {
    unsigned char block[25];
    const unsigned char colours[5] = {40, 3, 17, 9, 200};
    for (int i = 0; i < 25; ++i)
        block[i] = colours[i % 5];
    EXPECT_EQ(ImageAdjustRules::DominantColours(block), (std::vector<int>{3, 9, 17, 40, 200}));
    // Four of one colour do not count; more come first.
    unsigned char mixed[25];
    for (int i = 0; i < 25; ++i)
        mixed[i] = i < 4 ? 1 : i < 10 ? 2 : 3;
    EXPECT_EQ(ImageAdjustRules::DominantColours(mixed), (std::vector<int>{3, 2}));
}

TEST(ImageAdjustPick, ASixthColourReplacesTheLastChecked) {
    Candidates five;
    five.count = 5;
    five.index = {1, 2, 3, 4, 5};
    five.checked = {true, true, true, true, true};
    const Candidates after = ImageAdjustRules::Merge(five, {9});
    EXPECT_EQ(after.count, 5);
    EXPECT_EQ(after.index, (std::array<int, 5>{9, 1, 2, 3, 4}));
    EXPECT_EQ(after.checked, (std::array<bool, 5>{true, true, true, true, true}));
}

TEST(ImageAdjustPick, UncheckedColoursComeAfterTheCheckedUnchecked) {
    Candidates before;
    before.count = 3;
    before.index = {1, 2, 3, -1, -1};
    before.checked = {false, true, false, false, false};
    const Candidates after = ImageAdjustRules::Merge(before, {3});
    EXPECT_EQ(after.count, 3);
    EXPECT_EQ(after.index, (std::array<int, 5>{3, 2, 1, -1, -1}));
    EXPECT_EQ(after.checked, (std::array<bool, 5>{true, true, false, false, false}));
    // No colour reached five pixels: nothing changes.
    EXPECT_EQ(ImageAdjustRules::Merge(before, {}).index, before.index);
}

TEST(ImageAdjustZoom, APictureThatFitsAt2000OrMoreDisablesTheSlider) {
    const auto small = ImageAdjustRules::SetUpZoom(400, 300, 100, 80);
    EXPECT_EQ(small.fitZoom, 3750);
    EXPECT_FALSE(small.enabled);
    const auto large = ImageAdjustRules::SetUpZoom(400, 300, 1000, 500);
    EXPECT_EQ(large.fitZoom, 400);
    EXPECT_TRUE(large.enabled);
    EXPECT_EQ(ImageAdjustRules::ZoomOfPosition(large, 20), 400);
    EXPECT_EQ(ImageAdjustRules::ZoomOfPosition(large, 0), 2000);
    EXPECT_NEAR(ImageAdjustRules::ZoomOfPosition(large, 10), 894, 1);
}

// The preview's parameters (colours 1, 2; flag 0; settings 5, 3) sent twice convert once; a third
// colour, another flag state or another setting converts again, and so does anything after Forget.
TEST(ImageAdjustConversion, TheSameParametersTwiceConvertOnce) {
    ImageAdjustRules::Conversion last;
    const int picked[] = {1, 2, 7};
    EXPECT_FALSE(last.Same(2, picked, 0, 5, 3)) << "nothing made yet";
    last.Take(2, picked, 0, 5, 3);
    EXPECT_TRUE(last.Same(2, picked, 0, 5, 3));
    EXPECT_FALSE(last.Same(3, picked, 0, 5, 3));
    EXPECT_FALSE(last.Same(1, picked, 0, 5, 3));
    EXPECT_FALSE(last.Same(2, picked, 1, 5, 3));
    EXPECT_FALSE(last.Same(2, picked, 0, 4, 3));
    EXPECT_FALSE(last.Same(2, picked, 0, 5, 2));
    last.Take(2, picked, 4, 5, 3);
    EXPECT_TRUE(last.Same(2, picked, 1, 5, 3)) << "both flags on count as equal";
    last.Forget();
    EXPECT_FALSE(last.Same(2, picked, 4, 5, 3));
}

} // namespace
