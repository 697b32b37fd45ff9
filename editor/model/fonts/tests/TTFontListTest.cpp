/*
 * Checks the font list in two ways: on an empty list filled by hand, where order, repeated names
 * and lookups can be compared exactly, and on the list built from the installed fonts, where a few
 * facts, chiefly about DejaVu Sans, are asserted. The helpers turn entries into short strings for
 * the comparisons. The second test depends on the machine's fonts, so that face has to be
 * installed before it runs.
 */
#include "shared/letters/TTFontList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

LOGFONTA Face(const char* name, BYTE charset = ANSI_CHARSET) {
    LOGFONTA lf{};
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", name);
    lf.lfCharSet = charset;
    return lf;
}

// Writes an entry as name/charset number, so RUSSIAN_CHARSET on face b reads b/204 and a failed
// comparison prints plainly.
std::vector<std::string> Names(const std::vector<LOGFONTA>& list) {
    std::vector<std::string> names;
    for (const LOGFONTA& lf : list)
        names.emplace_back(std::string(lf.lfFaceName) + "/" + std::to_string(int(lf.lfCharSet)));
    return names;
}

} // namespace

TEST(TTFontListTest, FacesAreOrderedWithoutCaseAndListedOnceEach) {
    CTTFontList list(CTTFontList::Source::Empty);
    list.AddFont(Face("b"));
    list.AddFont(Face("A"));
    list.AddFont(Face("b", RUSSIAN_CHARSET)); // a second set of a listed face: full list only
    list.AddFont(Face("@b"));                 // a vertical face: full list only
    list.AddFont(Face("B", GREEK_CHARSET));   // same name but for case: after the other b's
    EXPECT_EQ(Names(list.FaceList()), (std::vector<std::string>{"A/0", "b/0"}));
    EXPECT_EQ(Names(list.FullList()), (std::vector<std::string>{"@b/0", "A/0", "b/0", "b/204", "B/161"}));

    ASSERT_NE(list.FindLogFont("b"), nullptr);
    EXPECT_EQ(list.FindLogFont("b")->lfCharSet, ANSI_CHARSET); // the first entry
    EXPECT_EQ(list.FindLogFont("a"), nullptr);                 // exact names only
    EXPECT_EQ(list.FindFace("@b"), nullptr);
    std::vector<LOGFONTA> sets;
    list.GetLogFontsOfFace("b", sets);
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"b/0", "b/204"}));
    // The index counts in the full list, where entry 0 is @b and entry 1 is A; in the face list A
    // would be entry 0. Index 9 lies past the five entries and gives an empty name.
    EXPECT_EQ(std::string(list.GetFaceName(1).GetString()), "A");
    EXPECT_TRUE(list.GetFaceName(9).IsEmpty());

    struct Case {
        const char* face;
        const char* vertical;
    } cases[] = {{"b", "@b"}, {"A", "A"}, {"@b", "@b"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(list.GetVerticalFace(c.face).GetString()), c.vertical) << c.face;
}

TEST(TTFontListTest, TheFontDatabaseListsFacesByTheLettersTheyMap) {
    CTTFontList list;
    std::vector<LOGFONTA> sets;
    list.GetLogFontsOfFace("DejaVu Sans", sets);
    ASSERT_FALSE(sets.empty()) << "DejaVu Sans is installed by the bootstrap";
    std::vector<int> charsets;
    for (const LOGFONTA& lf : sets)
        charsets.push_back(lf.lfCharSet);
    // Latin, Central European, Cyrillic and Greek letters are all there; kana are not.
    for (const int set : {ANSI_CHARSET, EASTEUROPE_CHARSET, RUSSIAN_CHARSET, GREEK_CHARSET})
        EXPECT_NE(std::find(charsets.begin(), charsets.end(), set), charsets.end()) << set;
    EXPECT_EQ(std::find(charsets.begin(), charsets.end(), SHIFTJIS_CHARSET), charsets.end());

    // No vertical faces are listed here, which is why GetVerticalFace below hands DejaVu Sans back
    // unchanged.
    for (const LOGFONTA& lf : list.FullList())
        EXPECT_NE(lf.lfFaceName[0], '@') << lf.lfFaceName;
    EXPECT_EQ(std::string(list.GetVerticalFace("DejaVu Sans").GetString()), "DejaVu Sans");
    EXPECT_NE(list.FindFace("DejaVu Sans"), nullptr);
    EXPECT_EQ(list.FindLogFont("No Such Face Here"), nullptr);
}
