#include "platform/core/base/RectText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using RectText::Layout;

struct ParseCase {
    const char* text;
    Layout layout;
    std::optional<CRect> expected;
};

// The programs differ in how they find the numbers; a case per difference, both sides of it.
const ParseCase kParseCases[] = {
    {"0010 0020 0850 0700", Layout::Columns, CRect(10, 20, 850, 700)},
    {"0010 0020 0850 0700", Layout::Words, CRect(10, 20, 850, 700)},
    {"-004 0012 0316 0412", Layout::Columns, CRect(-4, 12, 316, 412)},
    {"+010 0000 0930 -700", Layout::Columns, CRect(10, 0, 930, -700)},
    // Unordered and empty rectangles are the callers' to judge.
    {"0930 0000 0010 0700", Layout::Columns, CRect(930, 0, 10, 700)},
    // Anything after the fourth number's blank is not looked at by the fixed places.
    {"0010 0020 0850 0700 x", Layout::Columns, CRect(10, 20, 850, 700)},
    {"0010 0020 0850 0700 x", Layout::Words, std::nullopt},
    // Blanks in other places: only the words reading finds the numbers.
    {"10 0 930 700", Layout::Columns, std::nullopt},
    {"  5   6  105  106 ", Layout::Words, CRect(5, 6, 105, 106)},
    // Numbers wider than four characters.
    {"-1200 0100 -300 0700", Layout::Columns, std::nullopt},
    {"-1200 0100 -300 0700", Layout::Words, CRect(-1200, 100, -300, 700)},
    {"0000 0000 0000 12345", Layout::Columns, std::nullopt},
    {"0000 0000 0000 -1234", Layout::Columns, CRect(0, 0, 0, -1234)},
    {"0050 0000 0910 07000000", Layout::Columns, std::nullopt},
    {"99999999999 1 2 3", Layout::Words, std::nullopt},
    {"1000001 1 2 3", Layout::Words, std::nullopt},
    {"-1000000 1 2 3", Layout::Words, CRect(-1000000, 1, 2, 3)},
    // A field must end where its number does: no half-read numbers.
    {"00x0 0000 0910 0700", Layout::Columns, std::nullopt},
    {"0010 0010 10x0 0730", Layout::Words, std::nullopt},
    {"0010 00-0 0910 0700", Layout::Columns, std::nullopt},
    {"- 10 0000 0910 0700", Layout::Columns, std::nullopt},
    // Too few numbers, or none.
    {"", Layout::Columns, std::nullopt},
    {"", Layout::Words, std::nullopt},
    {"0010 0020 0850", Layout::Columns, std::nullopt},
    {"0010 0020 0850", Layout::Words, std::nullopt},
    {"0010 0020 0850 ", Layout::Columns, std::nullopt},
    {"abcd", Layout::Columns, std::nullopt},
};

TEST(RectText, ReadsTheNumbersAsEachLayoutFindsThem) {
    for (const ParseCase& c : kParseCases)
        EXPECT_EQ(RectText::Parse(c.text, c.layout), c.expected)
            << '"' << c.text << "\" " << (c.layout == Layout::Columns ? "columns" : "words");
}

TEST(RectText, WhatIsWrittenReadsBack) {
    const CRect narrow[] = {CRect(10, 20, 850, 700), CRect(-8, 20, 1200, 900), CRect(-999, -999, 9999, 9999)};
    EXPECT_STREQ(RectText::Format(CRect(-4, 12, 316, 412)).GetString(), "-004 0012 0316 0412");
    for (const CRect& rect : narrow) {
        EXPECT_EQ(RectText::Parse(RectText::Format(rect), Layout::Columns), rect);
        EXPECT_EQ(RectText::Parse(RectText::Format(rect), Layout::Words), rect);
    }
    // Wider numbers push the fields out of their places; the words reading still finds them.
    const CRect wide(-1280, 0, 12000, 1024);
    EXPECT_STREQ(RectText::Format(wide).GetString(), "-1280 0000 12000 1024");
    EXPECT_EQ(RectText::Parse(RectText::Format(wide), Layout::Words), wide);
}

TEST(RectText, AFieldAtAPlace) {
    const CString text("0640 -480 12 x");
    EXPECT_EQ(RectText::FieldAt(text, 0), 640);
    EXPECT_EQ(RectText::FieldAt(text, 5), -480);
    EXPECT_EQ(RectText::FieldAt(text, 10), 12);
    EXPECT_EQ(RectText::FieldAt(text, 13), std::nullopt);
    EXPECT_EQ(RectText::FieldAt(text, 14), std::nullopt);
    EXPECT_EQ(RectText::FieldAt(text, -1), std::nullopt);
}

} // namespace
