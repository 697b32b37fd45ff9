// The one parse of numbers from outside: whole texts and the leading numbers atoi reads, within
// the range a field allows and never wrapped.
#include "platform/core/strings/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

// The whole text must be one number: blanks around it and a single sign are allowed, anything else
// gives no value. Both limits belong to the range, so 100 is read and 101 is not. 4294967396 is
// 2^32 + 100 and would pass as 100 if it were cut to 32 bits.
TEST(Numbers, WholeTextsWithinTheirRange) {
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"42", 42},          {" -7 ", -7},        {"+5", 5},          {"0", 0},
        {"100", 100},        {"101", {}},         {"-101", {}},       {"", {}},
        {" ", {}},           {"-", {}},           {"+-5", {}},        {"--5", {}},
        {"5x", {}},          {"x5", {}},          {"1 2", {}},        {"0x10", {}},
        {"4294967396", {}},  {"99999999999999999999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInteger(c.text, -100, 100), c.value) << '"' << c.text << '"';
    // With the full range of the type no limit can turn a value away, so the last of these three
    // shows that overflow is noticed while the digits are read.
    EXPECT_EQ(ParseInteger("9223372036854775807", LLONG_MIN, LLONG_MAX), LLONG_MAX);
    EXPECT_EQ(ParseInteger("-9223372036854775808", LLONG_MIN, LLONG_MAX), LLONG_MIN);
    EXPECT_EQ(ParseInteger("9223372036854775808", LLONG_MIN, LLONG_MAX), std::nullopt);
}

// The sign stands before the 0x mark, so -0x10 is -16, here the lower limit itself, while 0x-5 is
// no number. 0x10000 is one above the upper limit 0xFFFF.
TEST(Numbers, HexadecimalAfterTheirMarkDecimalOtherwise) {
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"0x1234", 0x1234}, {"0X00ff", 0xFF},  {" 0xAbC ", 0xABC}, {"4660", 4660},
        // A leading zero is decimal: the C library's base 0 would read 0256 as 174.
        {"0256", 256},      {"0x", {}},        {"x12", {}},        {"0x-5", {}},
        {"0xg", {}},        {"0x10000", {}},   {"0x1 2", {}},      {"0x0", 0},
        {"-0x10", -16},     {"0xFFFFFFFFFFFFFFFFFF", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseIntegerOrHex(c.text, -0x10, 0xFFFF), c.value) << '"' << c.text << '"';
}

// Reading stops at the first character that cannot continue the number, so 7.5 gives 7. No digits
// and a number out of range both give no value.
TEST(Numbers, LeadingNumbersAsAtoiReadsThemButNeverWrapped) {
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"100,100,39,39,", 100},
        {"  -12abc", -12},
        {"7.5", 7},
        {"abc", {}},
        {"", {}},
        // atoi would give 100: the low 32 bits of 4294967396.
        {"4294967396,100,39,39,", {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"-2147483648", -2147483647LL - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text, INT_MIN, INT_MAX), c.value) << '"' << c.text << '"';
    // The second argument is returned when no int can be read, be it too large or missing; left
    // out, it is 0.
    EXPECT_EQ(LeadingInt("4294967396", -1), -1);
    EXPECT_EQ(LeadingInt("12 mm"), 12);
    EXPECT_EQ(LeadingInt("mm"), 0);
}

TEST(Numbers, FieldsKeptWithinLimitsTakeTheNearerLimit) {
    // A number beyond a limit becomes that limit, even one too long for any integer type. The last
    // argument is only for texts without a number, as "deg" below.
    EXPECT_EQ(LeadingIntWithin("45", 0, 359, -1), 45);
    EXPECT_EQ(LeadingIntWithin("99999999999999999999999999", 0, 359, -1), 359);
    EXPECT_EQ(LeadingIntWithin("-4294967396", -100, 100, 0), -100);
    EXPECT_EQ(LeadingIntWithin("4294967396", -100, 100, 0), 100) << "not the 100 of its low 32 bits by chance";
    EXPECT_EQ(LeadingIntWithin("4294967306", -100, 100, 0), 100) << "nor the 10 of them";
    EXPECT_EQ(LeadingIntWithin("deg", 0, 359, 7), 7);
}
