/*
 * Checks number reading, inch conversion, and the parsers and formatters against literal texts.
 * Most parser tests start from a target that already holds something, so that a replaced, an
 * emptied and an untouched target can be told apart. Refused values are compared with the state
 * before the call. The writing tests pin the exact text, and for patterns also read it back and
 * compare.
 */
#include "editor/model/attrsets/AttrSetValues.h"

#include "stitch/patterns/FeatherPat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Builds a pattern of a single piece. The polylines and the piece are named variables because the
// CArray of CPoints takes its argument as a non-const reference, which a temporary cannot bind to.
CTilePat Pattern(WORD size, const std::vector<std::vector<CPoint>>& polylines, POLY_TYPE kind,
                 CPoint setPoint) {
    CTilePat pattern;
    pattern.m_wSize = size;
    CArray<CPoints, CPoints&> lines;
    for (const auto& points : polylines) {
        CPoints line;
        for (CPoint p : points)
            line.Add(p);
        lines.Add(line);
    }
    CPatData piece(kind, &lines, setPoint);
    pattern.Add(piece);
    return pattern;
}

// A target with recognisable contents: the size 321 appears in none of the parsed texts, so
// finding it afterwards means that the size was kept.
CTilePat Marked() {
    return Pattern(321, {{{7, 7}}}, PolyTypeArea, CPoint(1, 1));
}

} // namespace

TEST(AttrSetValues, NumbersReadAsAtoiReadsThem) {
    // The sign has to touch the digits, so "- 5" gives 0, and "0x1F" stops at the x after reading
    // 0. Numbers out of range end at INT_MAX or INT_MIN instead of wrapping.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"  12", 12},
        {"\t\n12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-2", -2},
        {"+7", 7},
        {"- 5", 0},
        {"--5", 0},
        {"0x1F", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CAttrSetValues::Atoi(text), value) << '"' << text << '"';
}

TEST(AttrSetValues, InchImagesOfMetricValues) {
    // 15 tenths of a millimetre are about 5.9 hundredths of an inch and round to 6; 127 are
    // exactly 50. The negative case, about -7.9, rounds to -8.
    const std::pair<int, int> lengths[] = {{1, 0},  {3, 1},    {5, 2},    {10, 4},    {15, 6},
                                           {20, 8}, {100, 39}, {127, 50}, {381, 150}, {-20, -8}};
    for (const auto& [metric, inch] : lengths)
        EXPECT_EQ(CAttrSetValues::LengthToInch(metric), inch) << metric;
    // 25 lines per 10 mm make exactly 63.5 lines per inch in single precision, which rounds up.
    const std::pair<int, int> densities[] = {{40, 102}, {45, 114}, {25, 64}, {75, 191}, {125, 318}};
    for (const auto& [metric, inch] : densities)
        EXPECT_EQ(CAttrSetValues::DensityToInch(metric), inch) << metric;
}

TEST(AttrSetValues, PatternWithAndWithoutItsSize) {
    const CTilePat expected = Pattern(600, {{{0, 0}, {100, 100}}}, PolyTypeArea2, CPoint(0, 0));
    CTilePat read = Marked();
    // Read in order: size 600, one piece, kind 2, one polyline, two points (0,0) and (100,100),
    // then the set point (0,0).
    ASSERT_TRUE(CAttrSetValues::ParseTilePat(read, "D600,1,2,1,2,0,0,100,100,0,0"));
    EXPECT_TRUE(read == expected);

    // Without its "D" item the size stays as the reader set it.
    read.m_wSize = 500;
    ASSERT_TRUE(CAttrSetValues::ParseTilePat(read, "1,2,1,2,0,0,100,100,0,0"));
    EXPECT_EQ(read.m_wSize, 500);
    EXPECT_EQ(read.GetSize(), 1);
    EXPECT_TRUE(read.GetAt(0) == expected.GetAt(0));

    // The size is 16 bits.
    ASSERT_TRUE(CAttrSetValues::ParseTilePat(read, "D65537,0"));
    EXPECT_EQ(read.m_wSize, 1);
    EXPECT_EQ(read.GetSize(), 0);
}

TEST(AttrSetValues, EmptyPatternValues) {
    // "D" alone sets the size to 0, because no digits follow it, and the missing piece count reads
    // as 0. "x" is no "D" item but a count that reads as 0, so the size stays 321. All of these
    // succeed and empty the pattern.
    for (const char* value : {"", "0", "-3", "D", "x"}) {
        CTilePat read = Marked();
        ASSERT_TRUE(CAttrSetValues::ParseTilePat(read, value)) << value;
        EXPECT_EQ(read.GetSize(), 0) << value;
        EXPECT_EQ(read.m_wSize, std::string(value) == "D" ? 0 : 321) << value;
    }
}

// Items missing at the end read as 0 as long as the counts are met: here the set point.
TEST(AttrSetValues, PatternEndingEarlyReadsZeros) {
    CTilePat read;
    // After the piece count seven numbers are left, enough for one piece. The two points use up
    // the last four, so both parts of the set point read as 0.
    ASSERT_TRUE(CAttrSetValues::ParseTilePat(read, "D750,1,0,1,2,5,6,7,8"));
    EXPECT_TRUE(read == Pattern(750, {{{5, 6}, {7, 8}}}, PolyTypeLine, CPoint(0, 0)));
}

// A count the numbers that follow cannot meet refuses the whole value: nothing is sized from it
// and the target keeps its pattern, size included.
TEST(AttrSetValues, PatternCountsBeyondTheNumbersAreRefused) {
    // In the first value nine numbers follow the piece count, but five pieces need twenty. The
    // last value passes that check with thirteen for two pieces, and its first piece reads
    // completely; the second then asks for two points with one number left. The whole value is
    // refused all the same, without keeping the first piece.
    for (const char* value : {
             "D600,5,0,1,2,0,0,10,10,0,0",       // five pieces of at least four numbers
             "2000000000",                       // a count without numbers
             "D600,1,0,2000000000,2,0,0,1,1",    // polylines
             "D600,1,0,1,2000000000,0,0,1,1",    // points
             "D600,1,0,1,3,0,0,1,1,2",           // three points need six numbers
             "D600,2,0,1,2,0,0,1,1,0,0,0,1,2,0", // the second piece's points run out
         }) {
        CTilePat read = Marked();
        EXPECT_FALSE(CAttrSetValues::ParseTilePat(read, value)) << value;
        EXPECT_TRUE(read == Marked()) << value;
    }
}

TEST(AttrSetValues, PatternsWrittenReadBackEqual) {
    CTilePat written =
        Pattern(750, {{{0, 0}, {10, 5}}, {{-3, 4}, {2, -1}, {9, 9}}}, PolyTypeArea, CPoint(-2, 3));
    CArray<CPoints, CPoints&> lines;
    CPoints line;
    line.Add(CPoint(1, 2));
    lines.Add(line);
    CPatData second(PolyTypeLine, &lines, CPoint(4, 4));
    written.Add(second);
    const std::string text = CAttrSetValues::FormatTilePat(written);
    // Two pieces: the first has kind 1, polylines of two and three points and the set point
    // (-2,3); the second has kind 0, one polyline with the single point (1,2) and the set point
    // (4,4).
    EXPECT_EQ(text, "D750,2,1,2,2,0,0,10,5,3,-3,4,2,-1,9,9,-2,3,0,1,1,1,2,4,4");
    CTilePat read;
    // Differs from the written 750, so the comparison holds only if the "D" item really sets the
    // size.
    read.m_wSize = 500;
    ASSERT_TRUE(CAttrSetValues::ParseTilePat(read, text));
    EXPECT_TRUE(read == written);
    EXPECT_EQ(CAttrSetValues::FormatTilePat(CTilePat()), "D750,0");
}

TEST(AttrSetValues, GradationSteps) {
    CGradPat read;
    read.SetTypicalPattern(1);
    const CGradPat before = read;
    // The middle step of 120 is held to 100, and the text written from it further down shows 100
    // as well.
    ASSERT_TRUE(CAttrSetValues::ParseGradPat(read, "3,10,120,50"));
    ASSERT_EQ(read.GetParameterNum(), 3);
    EXPECT_EQ(read.GetPercentAt(0), 10);
    EXPECT_EQ(read.GetPercentAt(1), 100);
    EXPECT_EQ(read.GetPercentAt(2), 50);
    EXPECT_EQ(CAttrSetValues::FormatGradPat(read), "3,10,100,50");

    CGradPat refused = before;
    // Three steps are announced but only two numbers follow. The next value announces INT_MAX
    // steps with one number, and must be refused before anything is sized from it.
    EXPECT_FALSE(CAttrSetValues::ParseGradPat(refused, "3,10,120"));
    EXPECT_FALSE(CAttrSetValues::ParseGradPat(refused, "2147483647,1"));
    EXPECT_TRUE(refused == before);
    // A negative count clears the gradation and ignores the numbers after it; this counts as
    // success, not as a refusal.
    for (const char* empty : {"", "0", "-4,1,2"}) {
        CGradPat cleared = before;
        ASSERT_TRUE(CAttrSetValues::ParseGradPat(cleared, empty)) << empty;
        EXPECT_EQ(cleared.GetParameterNum(), 0) << empty;
    }
}

TEST(AttrSetValues, WordLists) {
    CFeatherPat read(3);
    const CFeatherPat before = read;
    // 65537 does not fit 16 bits and is stored as 1.
    ASSERT_TRUE(CAttrSetValues::ParseWordList(read, "3,1,65537,7"));
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read.GetAt(0), 1);
    EXPECT_EQ(read.GetAt(1), 1);
    EXPECT_EQ(read.GetAt(2), 7);
    // The largest word must be written as 65535 and not as -1.
    read.SetAt(1, 65535);
    EXPECT_EQ(CAttrSetValues::FormatWordList(read), "3,1,65535,7");

    CFeatherPat refused = before;
    EXPECT_FALSE(CAttrSetValues::ParseWordList(refused, "4,1,2,3"));
    EXPECT_TRUE(refused == before);
    for (const char* empty : {"", "0", "-1,5"}) {
        CFeatherPat cleared = before;
        ASSERT_TRUE(CAttrSetValues::ParseWordList(cleared, empty)) << empty;
        EXPECT_EQ(cleared.GetSize(), 0) << empty;
    }
}

// An empty item inside the list is a number that reads as 0; a comma at the end opens none.
TEST(AttrSetValues, EmptyItemsInsideAndACommaAtTheEnd) {
    CFeatherPat read;
    ASSERT_TRUE(CAttrSetValues::ParseWordList(read, "3,,5,6"));
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read.GetAt(0), 0);
    EXPECT_EQ(read.GetAt(1), 5);
    EXPECT_EQ(read.GetAt(2), 6);
    // The closing comma opens no item, so after the count only 1 and 2 are left for three values
    // and the list is refused.
    EXPECT_FALSE(CAttrSetValues::ParseWordList(read, "3,1,2,"));
}
