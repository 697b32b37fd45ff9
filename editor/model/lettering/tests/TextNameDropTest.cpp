// Letters from strings and fonts, and name-drop texts: the names shown, the sewing order of a name
// field, the first letter's look passed on.
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace lettertest;

namespace {

// Tests letters made for strings and fonts, and name fields that show one name of a list.
// NameField builds the field most tests start from: a word in font 1 at size 200 with region
// colour 5, where an empty word gives a field without letters. The tests then change its names,
// fonts or first letter and read the result back from the text, its frame letters or the fake
// design. CodesOf and OrderOf flatten the letters and the sewing order into plain values, so that
// a whole state is compared at once.
std::unique_ptr<CEmbNText> NameField(Design& design, const char* word, BOOL vertical = FALSE) {
    CLetterList letters;
    for (const char* c = word; *c; ++c)
        letters.push_back(FontLetter(1, WORD(*c), 200, ShapeH(), 5));
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 1000, 1000,
                                            10, 100, 0, vertical, 0, 0, TRUE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

std::u16string CodesOf(const CEmbText& text) {
    std::u16string codes;
    for (int i = 0; i < text.GetLetterCount(); ++i)
        codes += char16_t(text.GetLetter(i)->m_Code);
    return codes;
}

// Lists the sewing order as pairs of object and part, front to back.
std::vector<std::pair<CEmbObj*, int>> OrderOf(const CSewOrderList& order) {
    std::vector<std::pair<CEmbObj*, int>> parts;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        // GetNext returns the element at pos and moves pos on; pos is null after the last one,
        // which ends the loop.
        const CSewOrderElement& e = order.GetNext(pos);
        parts.push_back({e.m_pObject, e.m_nPart});
    }
    return parts;
}

TEST(LettersFromStrings, TheVerticalSwapOfBuiltInLettersOnly) {
    for (const BOOL vertical : {FALSE, TRUE}) {
        Design design;
        // Both fonts get both glyphs, so a swap wrongly made in user font 600 would show as ShapeI
        // instead of a missing shape.
        for (const int font : {1, 600}) {
            design.fonts.m_Shapes[{font, 0x30FC}] = ShapeO();
            design.fonts.m_Shapes[{font, 0xFF5C}] = ShapeI();
        }
        // The field has no letters of its own here; it lends its direction and services to the
        // separate list passed in.
        auto text = NameField(design, "", vertical);
        CLetterList letters;
        letters.push_back(FontLetter(1, 0x30FC, 200, ShapeH()));
        letters.push_back(FontLetter(600, 0x30FC, 200, ShapeH()));
        letters.push_back(FontLetter(1, 0xFF5C, 200, ShapeH()));
        text->MakeLettersForString(letters);
        // In a vertical text the sound mark 0x30FC of font 1 takes the shape of 0xFF5C, and the
        // reverse below. The swap touches the shape alone: m_Code stays as typed.
        EXPECT_EQ(letters[0]->m_OneLetter.m_Right, (vertical ? ShapeI() : ShapeO()).m_Right) << vertical;
        EXPECT_EQ(letters[0]->m_Code, 0x30FC);
        EXPECT_EQ(letters[1]->m_OneLetter.m_Right, ShapeO().m_Right) << vertical; // a user font: no swap
        EXPECT_EQ(letters[2]->m_OneLetter.m_Right, (vertical ? ShapeO() : ShapeI()).m_Right) << vertical;
    }
}

TEST(LettersFromStrings, AGlyphThatCannotBeMadeStopsTheString) {
    Design design;
    design.fonts.m_GlyphFails = {WORD('b')};
    auto text = NameField(design, "x");
    CLetterList letters;
    for (const char c : {'a', 'b', 'c'}) {
        auto letter = std::make_unique<TestTrueTypeLetter>();
        letter->m_Code = WORD(c);
        letter->SetFaceName("Serif");
        letters.push_back(std::move(letter));
    }
    text->MakeLettersForString(letters);
    EXPECT_EQ(letters[0]->m_LetterSew.m_Sew.GetSize(), 1);
    EXPECT_EQ(letters[0]->m_Outline.size(), 1u);
    // The failing letter b gets no region, and c after it stays as empty as it was made, so a
    // caller can find a list that is filled up to the failure.
    EXPECT_EQ(letters[1]->m_LetterSew.m_Sew.GetSize(), 0);
    EXPECT_EQ(letters[2]->m_LetterSew.m_Sew.GetSize(), 0);
    EXPECT_EQ(design.fake.m_Messages, std::vector<UINT>{8851});
    // Region and outline of a, the region of b; c is never asked.
    EXPECT_EQ(design.fonts.m_GlyphFaces, (std::vector<std::string>{"Serif", "Serif", "Serif"}));
}

TEST(FrameLetterFonts, TheClassFollowsTheFontAndAFailureLeavesTheLetter) {
    Design design;
    design.fonts.m_Shapes[{5, 'A'}] = ShapeI();
    // The failure is set for 'C', the last of three letters, so the two before it show that their
    // conversion stands.
    design.fonts.m_GlyphFails = {WORD('C')};
    auto text = NameField(design, "ABC", TRUE);
    text->MakeFrameLetters();
    ASSERT_EQ(text->GetFrameLetters().size(), 3u);
    CDWordArray all;
    text->GetAllNameDropLetterIndexes(all);
    ASSERT_EQ(all.GetSize(), 3);
    // One face per index in the selection; the first entry stays blank because that letter goes to
    // font 5 by its id.
    std::vector<LOGFONTA> faces(3);
    std::snprintf(faces[1].lfFaceName, LF_FACESIZE, "Serif");
    faces[2] = faces[1];
    // Set to TRUE beforehand, so that the FALSE checked below can come only from the glyph that
    // failed.
    design.fake.SetTrueTypeConversionOK(TRUE);
    // Ids and faces pair up with the indexes by position. Id -1 asks for TrueType and takes the
    // face at the same position, here "Serif".
    text->SetSelFont(all, {5, -1, -1}, faces);

    const CLetterList& frame = text->GetFrameLetters();
    EXPECT_EQ(frame[0]->m_FontID, 5);
    EXPECT_EQ(frame[0]->m_OneLetter.m_Right, ShapeI().m_Right);
    EXPECT_TRUE(frame[1]->IsTrueType());
    EXPECT_EQ(frame[1]->m_RegionColor, 5u);
    EXPECT_EQ(frame[1]->GetFaceName(), "Serif");
    EXPECT_FALSE(frame[2]->IsTrueType()); // its glyph failed: as it was
    EXPECT_EQ(frame[2]->m_FontID, 1);
    EXPECT_FALSE(design.fake.IsTrueTypeConversionOK());
    EXPECT_EQ(design.fake.m_Messages, std::vector<UINT>{8851});

    // Back to a built-in font: a plain letter again, with its colours.
    text->ConvertLettersForFont(1, 'B', 5, CMorvSew(), {}, {}, nullptr, &frame[0]->m_OneLetter);
    EXPECT_FALSE(text->GetFrameLetters()[1]->IsTrueType());
    EXPECT_EQ(text->GetFrameLetters()[1]->m_RegionColor, 5u);
    EXPECT_EQ(text->GetFrameLetters()[1]->GetText(), text.get());
}

struct NameCase {
    const char* name;
    std::vector<std::u16string> names;
    // Position asked for; it may be -1 or lie past the end of the list.
    int index;
    std::u16string shown;
    // Length of the name list after the call, which differs from the starting length when the
    // index made it grow.
    size_t listSize;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class NamesShown : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamesShown, LettersAndList) {
    const NameCase& c = GetParam();
    Design design;
    auto text = NameField(design, "Abcd");
    // The other three letters keep colour 5 from NameField, so a 9 on each letter afterwards
    // proves that it was copied from letter 0.
    text->GetLetter(0)->m_RegionColor = 9;
    text->SetNames(c.names);
    text->SetNameDropText(text.get(), c.index);
    EXPECT_EQ(CodesOf(*text), c.shown);
    EXPECT_EQ(text->GetNames().size(), c.listSize);
    EXPECT_EQ(text->GetNameCount(), int(c.listSize));
    for (int i = 0; i < text->GetLetterCount(); ++i) {
        EXPECT_EQ(text->GetLetter(i)->m_RegionColor, 9u) << i; // each a copy of the first letter
        EXPECT_EQ(text->GetLetter(i)->GetText(), text.get());
    }
}

// Index 5 in a list of three makes it 5 + 1 = 6 entries long, and the empty entry there shows as
// one space. With -1 the list keeps its length and entry 0 is shown.
INSTANTIATE_TEST_SUITE_P(
    NameDrop, NamesShown,
    ::testing::Values(NameCase{"IndexPastTheListGrowsIt", {u"Ann", u"Bo", u"Cy"}, 5, u" ", 6},
                      NameCase{"MinusOneShowsTheFirst", {u"Ann", u"Bo", u"Cy"}, -1, u"Ann", 3},
                      NameCase{"AnEmptyNameShowsASpace", {u"Ann", u""}, 1, u" ", 2},
                      NameCase{"AName", {u"Ann", u"Bo"}, 1, u"Bo", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NameDrop, AnEmptyListShowsNothingAndATextWithoutLettersIsRefused) {
    Design design;
    auto text = NameField(design, "Ab");
    text->SetNameDropText(text.get(), 0);
    EXPECT_EQ(CodesOf(*text), u"Ab");
    auto empty = NameField(design, "");
    empty->SetNames({u"X"});
    // The letters of a name are copies of the first letter, so a text without one has nothing to
    // copy and throws.
    EXPECT_THROW(empty->SetNameDropText(empty.get(), 0), CInvalidArgException);
    EXPECT_THROW(empty->MatchLettersToFirst(), CInvalidArgException);
}

// A 4-letter field showing a 7-letter name: the field's regions where its region 0 stood, its
// lines where its line 1 stood, everything else in its order.
TEST(NameDrop, TheFieldsPartsStandTogetherInTheSewingOrder) {
    // Letter k owns part 2k, its region, and part 2k + 1, its line. Four letters thus start with
    // parts 0 to 7 and seven end with 0 to 13, while the order grows from 11 to 17 elements.
    Design design;
    auto text = NameField(design, "Abcd");
    auto other = NameField(design, "Z");
    CEmbText* t = text.get();
    CEmbText* o = other.get();
    const std::vector<std::pair<CEmbObj*, int>> before = {{o, 0}, {t, 0}, {t, 2}, {o, 1}, {t, 4}, {t, 6},
                                                          {t, 1}, {t, 3}, {o, 2}, {t, 5}, {t, 7}};
    for (const auto& [object, part] : before)
        design.fake.m_SewOrder.AddTail(CSewOrderElement(object, part));
    text->SetNames({u"Abigail"});
    text->SetNameDropText(text.get(), 0);
    std::vector<std::pair<CEmbObj*, int>> expected = {{o, 0}};
    for (int k = 0; k < 7; ++k)
        expected.push_back({t, 2 * k});
    expected.push_back({o, 1});
    for (int k = 0; k < 7; ++k)
        expected.push_back({t, 2 * k + 1});
    expected.push_back({o, 2});
    EXPECT_EQ(OrderOf(design.fake.m_SewOrder), expected);
    EXPECT_EQ(text->GetLetterCount(), 7);
}

// Differs from a name field in its answer to IsMonogram alone, so the sewing order below is kept
// because of that answer.
class MonogramLike : public CEmbNText {
public:
    using CEmbNText::CEmbNText;
    BOOL IsMonogram() const override { return TRUE; }
};

TEST(NameDrop, AMonogramKeepsItsSewingOrder) {
    Design design;
    CLetterList letters;
    letters.push_back(FontLetter(1, 'A', 200, ShapeH()));
    letters.push_back(FontLetter(1, 'B', 200, ShapeH()));
    MonogramLike text(design.services, std::move(letters), CLineStarts{}, 0, 0, 0, 100, 0, FALSE, 0, 0, TRUE,
                      FALSE, 1, 1);
    for (int part : {0, 2, 1, 3})
        design.fake.m_SewOrder.AddTail(CSewOrderElement(&text, part));
    text.SetNames({u"XYZ"});
    text.SetNameDropText(&text, 0);
    EXPECT_EQ(text.GetLetterCount(), 3);
    // Three letters would have parts 0 to 5, yet the order still lists the four parts of the two
    // old letters.
    EXPECT_EQ(OrderOf(design.fake.m_SewOrder),
              (std::vector<std::pair<CEmbObj*, int>>{{&text, 0}, {&text, 2}, {&text, 1}, {&text, 3}}));
}

TEST(NameDrop, MatchLettersToFirstGivesEveryLetterTheFirstOnesLook) {
    Design design;
    auto text = NameField(design, "Abc");
    CLetter& first = *text->GetLetter(0);
    first.m_Size = 100.0f;
    first.SetRegionColor(7);
    first.m_LineColor = 8;
    first.m_LineSew = TRUE;
    first.m_LineKind = 3;
    first.m_RegionKind = 2;
    text->GetLetter(1)->m_Size = 50.0f;
    text->GetLetter(1)->m_FontID = 5;
    text->GetLetter(2)->m_Size = 0.0f;
    text->GetLetter(2)->m_Scale = 1.5f;
    text->MatchLettersToFirst();
    const CLetter& second = *text->GetLetter(1);
    // Sizes stay different and the scale makes up for it: size 100 against 50 gives a scale of 2.
    EXPECT_FLOAT_EQ(second.m_Scale, 2.0f);
    EXPECT_EQ(second.m_FontID, 1);
    EXPECT_EQ(second.m_RegionColor, 7u);
    // The colour is also held by the letter's sewing data, which has to follow m_RegionColor.
    EXPECT_EQ(second.m_LetterSew.m_Sew.GetAt(0).GetColor(), 7u);
    EXPECT_EQ(second.m_LineColor, 8u);
    EXPECT_TRUE(second.m_LineSew);
    EXPECT_EQ(second.m_LineKind, 3);
    EXPECT_EQ(second.m_RegionKind, 2);
    EXPECT_EQ(text->GetLetter(2)->m_Scale, 1.5f); // size 0: no scale gives it the height
}

TEST(NameDrop, FrameLettersTakeTheFirstLettersFlagsAndColours) {
    Design design;
    auto text = NameField(design, "Ab");
    // The frame letters are made before the first letter changes, so the new values can reach them
    // only through the three copy calls.
    text->MakeFrameLetters();
    CLetter& first = *text->GetLetter(0);
    first.m_LineSew = TRUE;
    first.m_RegionSew = FALSE;
    first.m_LineKind = 6;
    first.m_RegionKind = 1;
    first.m_RegionColor = 12;
    first.m_LineColor = 13;
    text->CopySewFlagsToFrameLetters();
    text->CopyRegionColorToFrameLetters();
    text->CopyLineColorToFrameLetters();
    for (const auto& letter : text->GetFrameLetters()) {
        EXPECT_TRUE(letter->m_LineSew);
        EXPECT_FALSE(letter->m_RegionSew);
        EXPECT_EQ(letter->m_LineKind, 6);
        EXPECT_EQ(letter->m_RegionKind, 1);
        EXPECT_EQ(letter->m_RegionColor, 12u);
        EXPECT_EQ(letter->m_LetterSew.m_Sew.GetAt(0).GetColor(), 12u);
        EXPECT_EQ(letter->m_LineColor, 13u);
    }
}

TEST(NameDrop, CopiedNameDataOwnsItsNames) {
    Design design;
    auto source = NameField(design, "Ab");
    source->SetNames({u"One", u"Two"});
    source->SetNameIndex(1);
    source->m_FrameCorners = {CPoint(1, 2), CPoint(3, 2), CPoint(1, 4), CPoint(3, 4)};
    auto copy = NameField(design, "Cd");
    copy->CopyNameDropData(*source);
    // The source is destroyed before the checks, so names merely shared with it would be dangling
    // by then.
    source.reset();
    EXPECT_EQ(copy->GetNames(), (std::vector<std::u16string>{u"One", u"Two"}));
    EXPECT_EQ(copy->GetNameIndex(), 1);
    EXPECT_EQ(copy->GetNameCount(), 2);
    EXPECT_EQ(copy->m_FrameCorners[3], CPoint(3, 4));
}

} // namespace
