/*
 * Checks the table of path attributes, the value sets built from it, and how a shape takes values
 * over. The first tests walk or sample the table directly: unique names and keys, defaults by
 * language, and refusal of the wrong kind of value. The later ones follow one route: copy a
 * shape's attributes, change the copy, then hand it back with a set of flags saying which values
 * count. Their results are read from the shape's getters, cache states and bound rectangle.
 */
#include "ObjectsSupport.h"

#include <set>
#include <string>

namespace {

TEST(PathAttributesTable, HasOneRowPerAttributeWithItsOwnNameAndKey) {
    std::set<std::string> names, keys;
    int patterns = 0;
    for (const PathAttrInfo& info : kPathAttrTable) {
        // A set's insert reports false in second when the entry is already there, so a repeated
        // name fails here and is printed.
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        if (info.key) {
            EXPECT_TRUE(keys.insert(info.key).second) << info.key;
            // The key is the name behind "Path", with the unit ending for lengths and densities.
            EXPECT_EQ(std::string(info.key).rfind(std::string("Path") + info.name, 0), 0u) << info.key;
        }
        // The comparison adds 1 for a pattern row and 0 for others, so the sum must agree with the
        // constant kept beside the table.
        patterns += info.unit == AttrUnit::Pattern;
    }
    // Sets drop duplicates, so these sizes equal the row counts only while the insert checks above
    // hold. Adding an attribute means raising both numbers, or just the first if it has no key.
    EXPECT_EQ(names.size(), 109u);
    EXPECT_EQ(keys.size(), 108u); // the second region colour has no key
    EXPECT_EQ(patterns, kPathPatternCount);
}

struct DefaultCase {
    PathAttr attr;
    int value;
};

TEST(PathAttributesTable, BuiltInDefaults) {
    const DefaultCase cases[] = {
        {PathAttr::LineUndersew, 0},          {PathAttr::LineZigzagWidth, 20},   {PathAttr::LineZigzagDensity, 45},
        {PathAttr::LineMotifRunPitch, 100},   {PathAttr::LineEVStroke, 25},      {PathAttr::LineStemAngle, 45},
        {PathAttr::LineStemType, 1},          {PathAttr::LineCandleDensity, 1},  {PathAttr::LineCutRestType, 1},
        {PathAttr::RegionUndersewDens, 1},    {PathAttr::RegionDensity, 45},     {PathAttr::RegionDirectionAngle, 45},
        {PathAttr::RegionFillTurningType, 1}, {PathAttr::RegionTileWidth, 75},   {PathAttr::RegionMotif1Use, 1},
        {PathAttr::RegionMotif2Use, 0},       {PathAttr::RegionCrossTime, 2},    {PathAttr::RegionPipingDensity, 10},
        {PathAttr::RegionStipplingMotifInterval, 50}, {PathAttr::RegionNetFillInterval, 30},
    };
    // Language 0 takes the ordinary densities, 45, where the Japanese set tested below gives 40.
    const CPathAttributes values = CPathAttributes::BuiltIn(0);
    for (const DefaultCase& c : cases)
        EXPECT_EQ(values.GetInt(c.attr), c.value) << PathAttrInfoOf(c.attr).name;
    // Pattern attributes have defaults too: the gradation starts with its typical nodes, while the
    // tile pattern starts empty.
    EXPECT_EQ(values.GetGradation().GetParameterNum(), CGradPat::TypicalNodeCount);
    EXPECT_EQ(values.GetPattern(PathAttr::RegionTilePat).GetSize(), 0);
}

TEST(PathAttributesTable, JapaneseDensitiesHaveTheirOwnKeysAndDefaults) {
    const CPathAttributes values = CPathAttributes::BuiltIn(kJapaneseLanguageID);
    EXPECT_EQ(values.Get<PathAttr::LineZigzagDensity>(), 40);
    EXPECT_EQ(values.Get<PathAttr::RegionDensity>(), 40);
    EXPECT_STREQ(PathAttrKey(PathAttr::RegionDensity, kJapaneseLanguageID), "PathRegionDensity10_mm_J");
    EXPECT_STREQ(PathAttrKey(PathAttr::RegionDensity, 1033), "PathRegionDensity10_mm");
    // Only the densities change key with the language; a run pitch keeps the same key under
    // Japanese.
    EXPECT_STREQ(PathAttrKey(PathAttr::LineRunPitch, kJapaneseLanguageID), "PathLineRunPitch10_mm");
}

// Reading a pattern as a number, a number as a pattern, or writing a number over a pattern must
// throw, not convert.
TEST(PathAttributesTable, WrongKindOfValueIsRefused) {
    CPathAttributes values;
    EXPECT_THROW(values.GetInt(PathAttr::LineMotifPat), CInvalidArgException);
    EXPECT_THROW(values.GetPattern(PathAttr::LineMotifWidth), CInvalidArgException);
    EXPECT_THROW(values.SetInt(PathAttr::RegionGradationPat, 1), CInvalidArgException);
}

class SewAttributesTest : public HostTest {};

TEST_F(SewAttributesTest, OnlyFlaggedValuesAreStoredAndTheCachesAreCleared) {
    CTestShape shape = Square(design);
    shape.SetLineSew(TRUE, TRUE);
    shape.GetLineStitches(0);
    // The stitches must be valid beforehand, or the check after the change would pass without
    // anything having been cleared.
    ASSERT_TRUE(shape.IsLineStitchesValid());

    CPathAttributes values = shape.GetAttributes();
    values.SetInt(PathAttr::LineRunPitch, 33);
    // Changed in the copy but left out of the flags below, so the shape must keep its 25.
    values.SetInt(PathAttr::RegionCrossSize, 44);
    CTilePat motif;
    motif.m_wSize = 500;
    values.GetPattern(PathAttr::LineMotifPat) = motif;
    shape.SetSewAttributes(values, CPathAttrSet().Set(PathAttr::LineRunPitch).Set(PathAttr::LineMotifPat));

    EXPECT_EQ(shape.GetLineRunPitch(), 33);
    EXPECT_EQ(shape.GetRegionCrossSize(), 25);
    EXPECT_EQ(shape.GetLineMotifPat()->m_wSize, 500);
    EXPECT_FALSE(shape.IsLineStitchesValid());
    EXPECT_FALSE(shape.IsRegionStitchesValid());
    EXPECT_FALSE(shape.IsLineFigureValid());
}

// One set of flagged attributes and the margin expected round the square from 0 to 100. A margin
// of 11 means a rectangle from -11 to 111.
struct WidthCase {
    const char* name;
    LineSewKind kind;
    std::vector<PathAttr> applied;
    int margin;
};

// Half the width is used and rounded up, 21 giving 11 and 9 giving 5, but an E/V stroke counts
// whole, 40 giving 40. The candle case lists the candle size first and still expects 25, half of
// 50, not 16 from the motif height: table order decides, not the order of flagging.
TEST_F(SewAttributesTest, WidthAttributesSetTheBoundRectangleWhateverTheLineKind) {
    // Values: zigzag width 21, motif height 31, E/V stroke 40, stem width 9, candle size 50.
    const WidthCase cases[] = {
        {"zigzag width, half rounded", LINE_ZIGZAG, {PathAttr::LineZigzagWidth}, 11},
        {"E/V stroke on a zigzag line", LINE_ZIGZAG, {PathAttr::LineEVStroke}, 40},
        {"stem width on a run line", LINE_RUN, {PathAttr::LineStemWidth}, 5},
        {"the last in table order decides", LINE_RUN, {PathAttr::LineCandleSize, PathAttr::LineMotifHeight}, 25},
        {"no width attribute", LINE_RUN, {PathAttr::LineRunPitch}, 7},
    };
    for (const WidthCase& c : cases) {
        CTestShape shape = Square(design);
        shape.SetLineKind(c.kind);
        // A starting margin of 7 matches none of the widths, so the last case can tell an
        // untouched rectangle from a recomputed one.
        shape.SetBoundRect(CRect(-7, -7, 107, 107));
        CPathAttributes values = shape.GetAttributes();
        // All five widths are changed in every case; only the flags differ, so an unflagged width
        // that leaked into the rectangle would show.
        values.SetInt(PathAttr::LineZigzagWidth, 21);
        values.SetInt(PathAttr::LineMotifHeight, 31);
        values.SetInt(PathAttr::LineEVStroke, 40);
        values.SetInt(PathAttr::LineStemWidth, 9);
        values.SetInt(PathAttr::LineCandleSize, 50);
        CPathAttrSet apply;
        for (PathAttr a : c.applied)
            apply.Set(a);
        shape.SetSewAttributes(values, apply);
        EXPECT_EQ(*shape.GetBoundRect(), CRect(-c.margin, -c.margin, 100 + c.margin, 100 + c.margin)) << c.name;
    }
}

// The template form takes the attribute at compile time and accepts a number or a pattern, storing
// it without a separate flag set.
TEST_F(SewAttributesTest, OneAttributeAtATime) {
    CTestShape shape = Square(design);
    shape.SetSewAttribute<PathAttr::RegionNetFillInterval>(12);
    CGradPat gradation;
    gradation.SetTypicalPattern(4);
    shape.SetSewAttribute<PathAttr::RegionGradationPat>(gradation);
    EXPECT_EQ(shape.GetRegionNetFillInterval(), 12);
    EXPECT_TRUE(*shape.GetRegionGradationPat() == gradation);
}

} // namespace
