// The search's rules: the name pattern, the ranges in order and in tenths of a millimetre, whole
// days, the words of a text criterion, and a design's match.
#include "browser/search/DesignSearch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The type text is the last three characters of the name in capitals, so "a.dst" gives "DST". The
// width of 150 and height of 300 are tenths of a millimetre, 15 by 30 mm, which the range test
// relies on.
std::unique_ptr<DesignListItem> Design(const char* name, int stitches = 1000) {
    auto made = std::make_unique<DesignListItem>();
    DesignListItem& item = *made;
    item.m_strFileName = name;
    const CString ext = CString(name).Right(3);
    item.m_strExt = ext;
    item.m_strExt.MakeUpper();
    item.m_nStitchCount = stitches;
    item.m_nColorCount = 3;
    item.m_nWidth = 150;
    item.m_nHeight = 300;
    return made;
}

SearchCriteria ByName(const char* name) {
    SearchCriteria c = SearchCriteria::Defaults();
    c.byName = 1;
    c.name = name;
    return c;
}

// The inverse of DesignSearch::UnixTime: the constant is the span from 1601 to 1970 in steps of
// 100 ns, and a second holds 10,000,000 of them. A t of 1 gives 116444736010000000.
DesignFileTime FileTime(std::time_t t) {
    return 116444736000000000ull + DesignFileTime(t) * 10000000ull;
}

} // namespace

TEST(DesignSearch, ANameMatchesAnywhereAndOneEndingInAQuestionMarkAtTheEnd) {
    const PreparedSearch rose = DesignSearch::Prepare(ByName("rose"), TRUE, FALSE);
    EXPECT_EQ(rose.pattern, "*rose*");
    for (const auto& [name, found] : {std::pair{"Rose.pes", true}, std::pair{"big-rose-2.dst", true},
                                      std::pair{"ros.pes", false}})
        EXPECT_EQ(DesignSearch::NameMatches(rose.pattern, name) != FALSE, found) << name;
    const PreparedSearch roses = DesignSearch::Prepare(ByName("rose?"), TRUE, FALSE);
    // Each question mark stands for exactly one character: "roses.pes" fits with the s, while
    // "rose.pes" has nothing left between "rose" and its dot.
    EXPECT_EQ(roses.pattern, "*rose?.???");
    EXPECT_TRUE(DesignSearch::NameMatches(roses.pattern, "roses.pes"));
    EXPECT_FALSE(DesignSearch::NameMatches(roses.pattern, "rose.pes"));
    EXPECT_EQ(DesignSearch::Prepare(ByName(""), TRUE, FALSE).pattern, "*");
}

TEST(DesignSearch, RangesAreOrderedAndLengthsTurnIntoTenths) {
    SearchCriteria c = SearchCriteria::Defaults();
    c.byStitches = 1;
    c.stitchesFrom = 5000;
    c.stitchesTo = 1000;
    c.byWidth = 1;
    c.widthFrom = 20;
    c.widthTo = 10;
    const PreparedSearch mm = DesignSearch::Prepare(c, TRUE, FALSE);
    EXPECT_EQ(mm.stitchFrom, 1000);
    EXPECT_EQ(mm.stitchTo, 5000);
    EXPECT_EQ(mm.widthFrom, 100);
    EXPECT_EQ(mm.widthTo, 200);
    // The width of 150 lies inside 100 to 200, so the stitch count alone decides. 1000 equals the
    // lower bound and still matches, 999 does not.
    EXPECT_TRUE(DesignSearch::Matches(mm, *Design("a.dst", 1000)));
    EXPECT_FALSE(DesignSearch::Matches(mm, *Design("a.dst", 999)));
    c.widthFrom = 1;
    c.widthTo = 2;
    const PreparedSearch inches = DesignSearch::Prepare(c, FALSE, FALSE);
    // An inch is 25.4 mm or 254 tenths, so 1 and 2 inches become 254 and 508.
    EXPECT_EQ(inches.widthFrom, 254);
    EXPECT_EQ(inches.widthTo, 508);
    // A design without stitches fails any number criterion.
    EXPECT_FALSE(DesignSearch::Matches(mm, *Design("a.dst", 0)));
}

TEST(DesignSearch, OneDayFindsAnyTimeOfItAndAPhcFailsADate) {
    SearchCriteria c = SearchCriteria::Defaults();
    std::tm noon{};
    noon.tm_year = 124;
    noon.tm_mon = 2;
    noon.tm_mday = 5;
    noon.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving time applies on that day, so
    // the result is local noon in any time zone.
    noon.tm_isdst = -1;
    const std::time_t day = std::mktime(&noon);
    c.byDate = 1;
    // Both ends are the same noon. Only widening them to the whole day lets the other times below
    // match.
    c.dateFrom = day;
    c.dateTo = day;
    const PreparedSearch p = DesignSearch::Prepare(c, TRUE, FALSE);
    // Counted from noon, these are the day's first second (00:00:00), 11:59:59, noon itself and
    // the last second (23:59:59).
    for (int offset : {-12 * 3600, -1, 0, 11 * 3600 + 3599}) {
        auto item = Design("a.dst");
        item->m_ftLastWrite = FileTime(day + offset);
        EXPECT_TRUE(DesignSearch::Matches(p, *item)) << offset;
    }
    auto next = Design("a.dst");
    // Twelve hours after noon is midnight of the next day, the first second that must fail.
    next->m_ftLastWrite = FileTime(day + 12 * 3600);
    EXPECT_FALSE(DesignSearch::Matches(p, *next));
    auto phc = Design("a.phc");
    // The time lies within the range, so it is the type that makes this design fail.
    phc->m_ftLastWrite = FileTime(day);
    EXPECT_FALSE(DesignSearch::Matches(p, *phc));
}

TEST(DesignSearch, TextWordsNeedEveryWordInAnyOrderAndCase) {
    EXPECT_EQ(DesignSearch::SplitWords("red  rose", TRUE, FALSE), (std::vector<CString>{"red", "rose"}));
    // Leading and trailing blanks and the line break pair give no empty words.
    EXPECT_EQ(DesignSearch::SplitWords(" Red\r\nROSE ", TRUE, FALSE), (std::vector<CString>{"red", "rose"}));
    // The ideographic space separates only in the Japanese code page.
    EXPECT_EQ(DesignSearch::SplitWords("a\x81\x40" "b", FALSE, TRUE).size(), 2u);
    // The literal is written in two pieces because a b straight after \x40 would be read as a
    // further hexadecimal digit.
    EXPECT_EQ(DesignSearch::SplitWords("a\x81\x40" "b", FALSE, FALSE).size(), 1u);

    SearchCriteria c = SearchCriteria::Defaults();
    c.byType = 1;
    c.types[0] = 1; // PES
    c.byText[0] = 1;
    c.text[0] = "red  rose";
    const PreparedSearch p = DesignSearch::Prepare(c, TRUE, FALSE);
    auto both = std::make_shared<PesDesignInfo>(), one = std::make_shared<PesDesignInfo>();
    // The words stand in the opposite order, in other letter cases and beside a comma, and must
    // still be found.
    both->m_strDesignText[0] = "A ROSE, deep Red";
    one->m_strDesignText[0] = "a rose";
    auto a = Design("a.pes"), b = Design("b.pes"), dst = Design("c.dst");
    a->m_pPesInfo = both;
    b->m_pPesInfo = one;
    EXPECT_TRUE(DesignSearch::Matches(p, *a));
    EXPECT_FALSE(DesignSearch::Matches(p, *b));
    EXPECT_TRUE(DesignSearch::Matches(p, *dst)); // other types match without their texts
    a->m_pPesInfo = b->m_pPesInfo = nullptr;
    // Without the type criterion the texts are not searched.
    c.byType = 0;
    // The text criterion is still checked and still has its words; only the type criterion has
    // changed since the first Prepare.
    EXPECT_FALSE(DesignSearch::Prepare(c, TRUE, FALSE).textOn[0]);
}
