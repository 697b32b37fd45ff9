/*
 * Checks the chart name rules and the thread edit checks with tables of cases, each run through
 * the function under test in a loop. Functions that change their arguments get fresh copies for
 * each case, so no case depends on the one before. Tests that need strings use the
 * ColorRulesStrings fixture, where a text such as "s1439" stands for string number 1439; those
 * that need charts fill a CColData with FillColorRulesDatabase.
 */
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/model/attrrules/colours/ThreadEditRules.h"

#include "ColorRulesFixture.h"

#include "charts/ChartData.h"
#include "charts/EmbThreadCol.h"

#include <gtest/gtest.h>

namespace {

class ChartNamesTest : public ColorRulesStrings {};

// Status and stored name must both fit before a name is replaced: "COUNTRY" changes with status 11
// but not with 10. The comparison is case-sensitive, as "embroidery" and "base light" stay as they
// are.
TEST_F(ChartNamesTest, ChartAndFleshToneNamesByStatus) {
    const struct {
        int status;
        const char* chart;
        const char* colour;
        const char* shownChart;
        const char* shownColour;
    } cases[] = {
        {10, "EMBROIDERY", "BASE LIGHT", "s1439", "BASE LIGHT"},
        {0, "EMBROIDERY", "x", "EMBROIDERY", "x"}, // a user thread keeps the name
        {11, "COUNTRY", "x", "s1441", "x"},
        {10, "COUNTRY", "x", "COUNTRY", "x"},
        {1, "Flesh Tone(EMBROIDERY)", "BASE LIGHT", "s1443", "s1444"},
        {1, "Flesh Tone(EMBROIDERY)", "HIGHLIGHT COCO", "s1443", "s1453"},
        {1, "Flesh Tone(EMBROIDERY)", "base light", "s1443", "base light"},
        {10, "Flesh Tone(EMBROIDERY)", "BASE LIGHT", "Flesh Tone(EMBROIDERY)", "BASE LIGHT"},
        {10, "embroidery", "x", "embroidery", "x"},
    };
    for (const auto& c : cases) {
        // Copies are needed because LocalizeChartNames rewrites both strings in place.
        CString chart = c.chart, colour = c.colour;
        LocalizeChartNames(c.status, chart, colour);
        EXPECT_EQ(chart, c.shownChart) << c.status << " " << c.chart;
        EXPECT_EQ(colour, c.shownColour) << c.status << " " << c.colour;
    }

    // With this fixture flag set, the flesh tone chart is still translated but the colour keeps
    // its stored name.
    emptyFleshNames = true;
    CString chart = "Flesh Tone(EMBROIDERY)", colour = "BASE LIGHT";
    LocalizeChartNames(1, chart, colour);
    EXPECT_EQ(chart, "s1443");
    EXPECT_EQ(colour, "BASE LIGHT");
}

// A maker chart name must match exactly; another case or a trailing blank leaves it unchanged.
TEST_F(ChartNamesTest, MakerChartNames) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"MORVANE EMBROIDERY", "s1438"},
        {"MORVANE COUNTRY", "s1440"},
        {"MORVANE Flesh Tone(EMBROIDERY)", "s1442"},
        {"Morvane EMBROIDERY", "Morvane EMBROIDERY"},
        {"MORVANE EMBROIDERY ", "MORVANE EMBROIDERY "},
        {"Mine", "Mine"},
    };
    for (const auto& c : cases) {
        CString name = c.stored;
        LocalizeMakerChartName(name);
        EXPECT_EQ(name, c.shown);
    }
    // The tracing program's own strings.
    CString country = "MORVANE COUNTRY";
    // The three numbers replace the default string ids in the order of the names in the table
    // above, so the second one, 1818, belongs to the country chart.
    LocalizeMakerChartName(country, 1816, 1818, 1820);
    EXPECT_EQ(country, "s1818");
}

// Each text is tried under language 1033 for the western column and 1041 for the Japanese one,
// because the same bytes can be letters in one and half of a double-byte character in the other.
TEST(ChartNamesTextTest, CharactersOfChartTexts) {
    const struct {
        const char* text;
        bool western, japanese;
    } cases[] = {
        {"", true, true},
        {"My Chart (2) abc", true, true},
        {"a-b", false, false},
        {"a_b", false, false},
        {"a.b", false, false},
        {"Caf\xE9", true, false},     // 0xE9 is a lead byte in the Japanese edition, with no trail
        {"Caf\xE9s", true, true},     // ... there 's' is its trail byte
        {"\x8A\x9F\xC0\xFF", true, false},
        {"\xD7", false, true},        // the multiplication sign; a half-width katakana byte
        {"\xB1\xB2", false, true},
        {"\x82\xA0", false, true},    // a double-byte character
        {"ab\x82", false, false},     // ends in a lead byte
        {"\x82\x20", false, false},
    };
    for (const auto& c : cases) {
        // IsValidChartText returns a BOOL, so it is compared with FALSE to get a bool that matches
        // the table's type.
        EXPECT_EQ(IsValidChartText(c.text, 1033) != FALSE, c.western) << c.text;
        EXPECT_EQ(IsValidChartText(c.text, 1041) != FALSE, c.japanese) << c.text;
    }
}

TEST(ChartNamesTextTest, CountryThreadsBecomeEmbroideryThreads) {
    CColData db;
    FillColorRulesDatabase(db);
    // Number 66 of the second set is basic colour 1 of the first, the chart's thread "001".
    const UINT basic = db.ConvToBasicColor(66);
    // An ASSERT stops the test here, since the code "001" and the red colour expected below hold
    // only for basic colour 1.
    ASSERT_EQ(basic, 1u);
    const struct {
        int status;
        const char* description;
        bool converted;
    } cases[] = {{11, "66", true}, {11, "95", false}, {11, "65", false}, {11, "none", false}, {10, "66", false}};
    // Just the first case converts. The others fail on the description, 95, 65 or a text without a
    // number, or on status 10.
    for (const auto& c : cases) {
        // The thread starts with user chart "Mine", id 77 and a near-black colour, values that
        // differ from every expected result, so a field left unconverted shows up.
        CEmbThreadCol thread("C1", RGB(1, 1, 1), c.description, c.status, "COUNTRY", "Mine", 77);
        ConvertCountryThread(thread, &db);
        if (!c.converted) {
            // A refused thread must keep its description.
            EXPECT_EQ(thread.GetDescription(), c.description);
            continue;
        }
        // The new description is the basic colour number as plain decimal text, "1", unlike the
        // code "001".
        CString number;
        number.Format("%u", basic);
        EXPECT_EQ(thread.GetStatus(), 10);
        EXPECT_EQ(thread.GetDescription(), number);
        EXPECT_EQ(thread.GetChartName(), "EMBROIDERY");
        EXPECT_EQ(thread.GetUserChartName(), "");
        // The former id 77 is reset to 0, just as the user chart name is emptied.
        EXPECT_EQ(thread.GetID(), 0u);
        EXPECT_EQ(thread.GetCode(), "001");
        EXPECT_EQ(thread.GetColor(), RGB(255, 0, 0));
    }
}

// Covers trimming, the empty name, forbidden characters and names already taken, which are
// compared ignoring case. The language matters: "S1440" is taken under 1041, where it equals a
// translated maker name, and free under 1033.
TEST_F(ChartNamesTest, NewChartNames) {
    CColData db;
    FillColorRulesDatabase(db);
    const struct {
        const char* name;
        int language;
        UINT message;
        const char* kept;
    } cases[] = {
        {"  My Threads ", 1033, 0, "My Threads"},
        {"   ", 1033, 1437, ""},
        {"My-Threads", 1033, 1435, "My-Threads"},
        {"mine", 1033, 1432, "mine"},
        {"wrenfield", 1033, 1432, "wrenfield"},
        {"Ver4 Option Color", 1033, 0, "Ver4 Option Color"},
        {"ver4 option color", 1041, 1432, "ver4 option color"},
        {"S1440", 1041, 1432, "S1440"}, // a translated maker chart name
        {"S1440", 1033, 0, "S1440"},
    };
    for (const auto& c : cases) {
        CString name = c.name;
        EXPECT_EQ(CheckNewChartName(name, db, c.language), c.message) << c.name;
        // The trimmed name is checked for refused names too, so trimming has to happen before any
        // refusal: three blanks come back as an empty text with message 1437.
        EXPECT_EQ(name, c.kept);
    }
}

// Thread 0 of chart 2 is the violet one. Its data counts as a duplicate for a new thread or when
// row 1 is edited, but not when row 0 itself is. The "moss" cases repeat this with row 2.
TEST(ThreadEditRulesTest, CodeNamesAndDuplicates) {
    CColData db;
    FillColorRulesDatabase(db);
    // User chart 2: 300 "7" "" "Violet" (128, 0, 255), 201 "002" "EMBROIDERY" "2" blue.
    const struct {
        const char* code;
        const char* chart;
        const char* name;
        COLORREF color;
        int editedRow;
        UINT message;
        int control;
    } cases[] = {
        {" 123456 ", "X", "Y", 0, -1, 0, 0},
        {"12a", "X", "Y", 0, -1, 1436, 1419},
        {"1234567", "X", "Y", 0, -1, 1436, 1419},
        {"", "X", "Y", 0, -1, 0, 0},
        {"1", "X-1", "Y", 0, -1, 1435, 1420},
        {"1", "X", "Y.", 0, -1, 1435, 1421},
        {"7", "", "VIOLET", RGB(128, 0, 255), -1, 1434, 0},     // the same, names ignoring case
        {"7", "", "violet ", RGB(128, 0, 255), 1, 1434, 0},
        {"7", "", "Violet", RGB(128, 0, 254), -1, 0, 0},        // differs only in colour
        {"7", "", "Violet", RGB(128, 0, 255), 0, 0, 0},         // the edited thread itself
        {"8", "HOME", "moss", RGB(10, 20, 30), -1, 1434, 0},
        {"8", "HOME", "moss", RGB(10, 20, 30), 2, 0, 0},
    };
    for (const auto& c : cases) {
        CString code = c.code, chart = c.chart, name = c.name;
        // The arguments 2 and 1033 are the chart searched for duplicates and the language of the
        // name check.
        const ThreadEditCheck check = CheckThreadEdit(code, chart, name, c.color, c.editedRow, db, 2, 1033);
        EXPECT_EQ(check.message, c.message) << c.code << "/" << c.chart << "/" << c.name;
        EXPECT_EQ(check.control, c.control) << c.code << "/" << c.chart << "/" << c.name;
    }
    // Trimming is checked on the caller's own strings, with blanks on both sides of two texts and
    // behind the third.
    CString code = " 12 ", chart = " A ", name = "B  ";
    CheckThreadEdit(code, chart, name, 0, -1, db, 2, 1033);
    EXPECT_EQ(code, "12");
    EXPECT_EQ(chart, "A");
    EXPECT_EQ(name, "B");
}

} // namespace
