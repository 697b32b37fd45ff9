// The monogram's input rules and layout: capitals only (lower case raised, the rest refused), the
// variant codes of the positional fonts by the number of letters, the heights of the outer
// letters of three, recorded heights kept while the count stays, and the way back to base codes.
#include "editor/ui/text/input/MonogramRules.h"

#include <gtest/gtest.h>

namespace {

CLetterList MonogramLetters(const char* codes, int font, float size) {
    CLetterList letters;
    for (const char* c = codes; *c; ++c) {
        auto letter = std::make_unique<CLetter>();
        letter->m_Code = WORD(*c);
        letter->m_FontID = font;
        letter->m_Size = size;
        letters.push_back(std::move(letter));
    }
    return letters;
}

TEST(MonogramRulesTest, OnlyCapitalsPassLowerCaseIsRaised) {
    struct Case {
        std::u16string typed, kept;
        bool changed, refused;
    };
    for (const Case& c : {Case{u"KMR", u"KMR", false, false}, Case{u"kmr", u"KMR", true, false},
                          Case{u"k1", u"K", true, true}, Case{u"-", u"", true, true}, Case{u"Zz", u"ZZ", true, false}}) {
        const CMonogramRules::Filtered f = CMonogramRules::FilterInput(c.typed);
        EXPECT_EQ(f.kept, c.kept);
        EXPECT_EQ(f.changed != FALSE, c.changed);
        EXPECT_EQ(f.refused != FALSE, c.refused);
    }
    EXPECT_TRUE(CMonogramRules::HasDoubleByte(u"A\u00e9"));
    EXPECT_FALSE(CMonogramRules::HasDoubleByte(u"AB"));
}

TEST(MonogramRulesTest, TheLayoutFollowsTheNumberOfLetters) {
    const float none[3] = {};
    struct Case {
        const char* codes;
        int variant[3];
        float height[3];
    };
    const float outer = float(300.0 * 8.0 / 11.0);
    for (const Case& c : {Case{"A", {'A' + 32}, {300}}, Case{"AB", {'A', 'B' + 64}, {300, 300}},
                          Case{"ABC", {'A', 'B' + 32, 'C' + 64}, {outer, 300, outer}}}) {
        CLetterList letters = MonogramLetters(c.codes, 400, 300.0f);
        CMonogramRules::ApplyLayout(letters, 0, none, 300.0f);
        for (size_t i = 0; i < letters.size(); ++i) {
            EXPECT_EQ(letters[i]->m_Code, c.variant[i]) << c.codes << " " << i;
            EXPECT_FLOAT_EQ(letters[i]->GetHeight(), c.height[i]) << c.codes << " " << i;
        }
        CMonogramRules::MapBackCodes(letters);
        for (size_t i = 0; i < letters.size(); ++i)
            EXPECT_EQ(letters[i]->m_Code, c.codes[i]);
    }
}

TEST(MonogramRulesTest, OtherFontsKeepTheirCodesAndAnUnchangedCountItsHeights) {
    const float recorded[3] = {100.0f, 250.0f, 90.0f};
    CLetterList letters = MonogramLetters("KMR", 5, 200.0f);
    CMonogramRules::ApplyLayout(letters, 3, recorded, 300.0f);
    EXPECT_EQ(letters[1]->m_Code, 'M');
    EXPECT_FLOAT_EQ(letters[0]->GetHeight(), 100.0f);
    EXPECT_FLOAT_EQ(letters[1]->GetHeight(), 250.0f);
    EXPECT_FLOAT_EQ(letters[2]->GetHeight(), 90.0f);
    EXPECT_FLOAT_EQ(CMonogramRules::ReferenceHeight(letters), 250.0f);
    // One letter deleted: the two left take the monogram height.
    letters.pop_back();
    CMonogramRules::ApplyLayout(letters, 3, recorded, 250.0f);
    EXPECT_FLOAT_EQ(letters[0]->GetHeight(), 250.0f);
    EXPECT_FLOAT_EQ(letters[1]->GetHeight(), 250.0f);
    // More than three letters are left alone.
    CLetterList four = MonogramLetters("ABCD", 400, 100.0f);
    CMonogramRules::ApplyLayout(four, 0, recorded, 300.0f);
    EXPECT_EQ(four[0]->m_Code, 'A');
    EXPECT_FLOAT_EQ(four[0]->GetHeight(), 100.0f);
}

} // namespace
