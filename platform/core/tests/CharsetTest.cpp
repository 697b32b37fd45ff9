// Character codes of fonts' character sets to UTF-16.
#include "platform/core/strings/Charset.h"

#include <gtest/gtest.h>

TEST(Charset, CodesOfOneAndTwoBytes) {
    const BYTE single[] = {0x41, 0x00};
    const BYTE dual[] = {0x82, 0xA0};
    // A zero second byte marks a code of one byte, so the result is 0x41 and not 0x4100.
    EXPECT_EQ(MakeDbcsChar(single), 0x41);
    EXPECT_EQ(MakeDbcsChar(dual), 0x82A0);
    EXPECT_EQ(MakeDbcsChar(nullptr), 0);
}

TEST(Charset, CodePagesOfTheSets) {
    // Set 1 and set 100 both give page 0, so that result alone does not tell them apart.
    const std::pair<BYTE, UINT> cases[] = {{0, 1252},   {1, 0},      {2, 42},     {128, 932},  {130, 1361},
                                           {204, 1251}, {222, 874},  {255, 1},    {100, 0}};
    for (const auto& [set, page] : cases)
        EXPECT_EQ(CharsetToCodePage(set), page) << int(set);
}

TEST(Charset, CharactersToUtf16) {
    EXPECT_EQ(CharToUnicode(0x82A0, 128), 0x3042);
    EXPECT_EQ(CharToUnicode(0x41, 0), 0x41);
    // In code page 1252 the byte 0x80 is the euro sign, so widening the byte is not enough.
    EXPECT_EQ(CharToUnicode(0x80, 0), 0x20AC);
    EXPECT_EQ(CharToUnicode(0xC1, 204), 0x0411);
    // Symbol codes are not converted.
    EXPECT_EQ(CharToUnicode(0xF0A7, 2), 0xF0A7);
    EXPECT_EQ(CharToUnicode(0xFFFF, 128), 0);
}
