#include "platform/core/base/RectText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using RectText::Layout;

constexpr std::nullopt_t kNone = std::nullopt;

constexpr Layout kLayouts[] = {Layout::Columns, Layout::LeadingNumbers, Layout::AsWritten, Layout::Words,
                               Layout::WordsWithoutPlus};

const char* Name(Layout layout) {
    switch (layout) {
    case Layout::Columns:
        return "columns";
    case Layout::LeadingNumbers:
        return "leading numbers";
    case Layout::AsWritten:
        return "as written";
    case Layout::Words:
        return "words";
    case Layout::WordsWithoutPlus:
        return "words without plus";
    }
    return "?";
}

// A text and what each layout reads of it, in the order of kLayouts. The cases are the ones each
// window's own reading was tested with; a case per difference, both sides of it.
struct ParseCase {
    const char* text;
    std::optional<CRect> read[5];
};

const ParseCase kParseCases[] = {
    // The written form itself.
    {"0010 0020 0850 0700", {CRect(10, 20, 850, 700), CRect(10, 20, 850, 700), CRect(10, 20, 850, 700),
                             CRect(10, 20, 850, 700), CRect(10, 20, 850, 700)}},
    {"-050 -020 0300 0200", {CRect(-50, -20, 300, 200), CRect(-50, -20, 300, 200), CRect(-50, -20, 300, 200),
                             CRect(-50, -20, 300, 200), CRect(-50, -20, 300, 200)}},
    // Unordered and empty rectangles are the callers' to judge.
    {"0930 0000 0010 0700", {CRect(930, 0, 10, 700), CRect(930, 0, 10, 700), CRect(930, 0, 10, 700),
                             CRect(930, 0, 10, 700), CRect(930, 0, 10, 700)}},
    // A plus sign is never written.
    {"+010 0000 0930 -700", {CRect(10, 0, 930, -700), CRect(10, 0, 930, -700), kNone, CRect(10, 0, 930, -700), kNone}},
    // Anything after the fourth number: not looked at by the fixed places.
    {"0010 0020 0850 0700 x", {CRect(10, 20, 850, 700), CRect(10, 20, 850, 700), kNone, kNone, kNone}},
    {"0100 0050 0600 0550 0001", {CRect(100, 50, 600, 550), CRect(100, 50, 600, 550), kNone, kNone, kNone}},
    // Blanks in other places: the words readings find the numbers, the fixed places what stands there.
    {"10 0 930 700", {kNone, CRect(10, 930, 0, 0), kNone, CRect(10, 0, 930, 700), CRect(10, 0, 930, 700)}},
    {"  5   6  105  106 ", {kNone, CRect(5, 6, 5, 6), kNone, CRect(5, 6, 105, 106), CRect(5, 6, 105, 106)}},
    {" -20 10 880 610 ", {kNone, CRect(-20, 10, 0, 0), kNone, CRect(-20, 10, 880, 610), CRect(-20, 10, 880, 610)}},
    // Numbers wider than four characters move the places after them.
    {"-1200 0100 -300 0700", {CRect(-1200, 100, -300, 700), CRect(-1200, 100, -300, 700),
                              CRect(-1200, 100, -300, 700), CRect(-1200, 100, -300, 700),
                              CRect(-1200, 100, -300, 700)}},
    {"-1234 0050 0600 0550", {CRect(-1234, 50, 600, 550), CRect(-1234, 50, 600, 550), CRect(-1234, 50, 600, 550),
                              CRect(-1234, 50, 600, 550), CRect(-1234, 50, 600, 550)}},
    {"0000 0000 0000 12345", {CRect(0, 0, 0, 12345), CRect(0, 0, 0, 12345), CRect(0, 0, 0, 12345),
                              CRect(0, 0, 0, 12345), CRect(0, 0, 0, 12345)}},
    // Numbers beyond a screen's reach; the leading numbers take any int, 0 beyond one.
    {"0050 0000 0910 07000000", {kNone, CRect(50, 0, 910, 7000000), kNone, kNone, kNone}},
    {"99999999999 1 2 3", {kNone, CRect(0, 1, 2, 3), kNone, kNone, kNone}},
    {"0 0 4294967996 600", {kNone, CRect(0, 294967996, 600, 0), kNone, kNone, kNone}},
    {"1000001 1 2 3", {kNone, CRect(1000001, 1, 2, 0), kNone, kNone, kNone}},
    {"-1000000 1 2 3", {kNone, CRect(-1000000, 1, 2, 0), kNone, CRect(-1000000, 1, 2, 3), CRect(-1000000, 1, 2, 3)}},
    // A field must end where its number does: no half-read numbers, but for the leading numbers.
    {"00x0 0000 0910 0700", {kNone, CRect(0, 0, 910, 700), kNone, kNone, kNone}},
    {"0010 0010 10x0 0730", {kNone, CRect(10, 10, 10, 730), kNone, kNone, kNone}},
    {"0010 00-0 0910 0700", {kNone, CRect(10, 0, 910, 700), kNone, kNone, kNone}},
    {"0100 0050 0900 0650x", {kNone, CRect(100, 50, 900, 650), kNone, kNone, kNone}},
    {"- 10 0000 0910 0700", {kNone, CRect(0, 0, 910, 700), kNone, kNone, kNone}},
    {"---- 0100 0700 0600", {kNone, CRect(0, 100, 700, 600), kNone, kNone, kNone}},
    {"0100,0100,0700,0600", {kNone, CRect(100, 100, 700, 600), kNone, kNone, kNone}},
    // Too few numbers, or none: the leading numbers read 0 where the text ends.
    {"", {kNone, kNone, kNone, kNone, kNone}},
    {"12", {kNone, CRect(12, 0, 0, 0), kNone, kNone, kNone}},
    {"abcd", {kNone, CRect(0, 0, 0, 0), kNone, kNone, kNone}},
    {"0010 0020 0850", {kNone, CRect(10, 20, 850, 0), kNone, kNone, kNone}},
    {"0010 0020 0850 ", {kNone, CRect(10, 20, 850, 0), kNone, kNone, kNone}},
};

TEST(RectText, ReadsTheNumbersAsEachLayoutFindsThem) {
    for (const ParseCase& c : kParseCases)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(RectText::Parse(c.text, kLayouts[i]), c.read[i]) << '"' << c.text << "\" " << Name(kLayouts[i]);
}

TEST(RectText, WhatIsWrittenReadsBackInEveryLayout) {
    EXPECT_STREQ(RectText::Format(CRect(-4, 12, 316, 412)).GetString(), "-004 0012 0316 0412");
    EXPECT_STREQ(RectText::Format(CRect(-1920, 0, 12000, 1024)).GetString(), "-1920 0000 12000 1024");
    // Monitors left of and above the main one, and desktops wider than four digits.
    const CRect rects[] = {
        CRect(10, 20, 850, 700),        CRect(-8, 20, 1200, 900),          CRect(-999, -999, 9999, 9999),
        CRect(0, 0, 0, 0),              CRect(-1920, 0, -100, 1080),       CRect(-1920, -1080, -100, -20),
        CRect(-3840, -2160, 0, 0),      CRect(10000, 200, 12000, 1024),    CRect(-12345, -99999, 99999, 100000),
        CRect(-1000, 5, 10000, -10000), CRect(-1000000, -1, 1000000, 1),
    };
    for (const CRect& rect : rects)
        for (Layout layout : kLayouts)
            EXPECT_EQ(RectText::Parse(RectText::Format(rect), layout), rect)
                << RectText::Format(rect).GetString() << ' ' << Name(layout);
}

// Every text written with numbers of four characters reads at the places it always did.
TEST(RectText, AnOldTextReadsAtItsFixedPlaces) {
    const int values[] = {-999, -100, -10, -1, 0, 1, 99, 999, 1000, 5000, 9999};
    for (int a : values)
        for (int b : values) {
            const CString text = RectText::Format(CRect(a, b, b, a));
            const auto at = [&text](int place) { return RectText::FieldAt(text, place).value_or(-77777); };
            const CRect fixed(at(0), at(5), at(10), at(15));
            EXPECT_EQ(fixed, CRect(a, b, b, a)) << text.GetString();
            for (Layout layout : kLayouts)
                EXPECT_EQ(RectText::Parse(text, layout), fixed) << text.GetString() << ' ' << Name(layout);
        }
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
