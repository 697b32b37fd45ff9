// The letters that follow an input dialog's text: one letter per character that is not a line
// break, each keeping its attributes through insertions, deletions, replaced selections and
// pastes of copied letters; line breaks as line starts; the letter a caret stands for.
#include "editor/model/fonts/TTFLetter.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/ui/text/input/TextInputText.h"
#include "editor/ui/text/input/TypedLetters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TypedLettersTest : public ::testing::Test {
protected:
    // The control's text goes from text to next with the caret after the change.
    bool Change(const std::u16string& next, int caret) {
        const bool applied = letters.ApplyTextChange(text, next, caret, TRUE) != FALSE;
        if (applied)
            text = next;
        return applied;
    }
    // Types s at the caret position.
    void Type(const std::u16string& s, int at) { ASSERT_TRUE(Change(text.substr(0, size_t(at)) + s + text.substr(size_t(at)), at + int(s.size()))); }
    void Delete(int from, int to) { ASSERT_TRUE(Change(text.substr(0, size_t(from)) + text.substr(size_t(to)), from)); }
    std::u16string Codes() const {
        std::u16string codes;
        for (const auto& letter : letters.Letters())
            codes += char16_t(letter->m_Code);
        return codes;
    }
    int FontOf(int i) const { return letters.Letters()[size_t(i)]->m_FontID; }
    void UseFont(int font) { letters.Template().SetFontId(font); }

    CTypedLetters letters;
    std::u16string text;
};

TEST_F(TypedLettersTest, TypedLettersTakeTheirNeighboursAttributes) {
    UseFont(3);
    Type(u"ab", 0);
    UseFont(7); // the template changes under the first letters: they keep their font
    Type(u"cd", 2);
    EXPECT_EQ(Codes(), u"abcd");
    // New letters copy the letter before them, whatever the template says.
    EXPECT_EQ(FontOf(2), 3);
    letters.Template().SetFontId(9);
    Type(u"x", 0); // at the start: the first letter's attributes
    EXPECT_EQ(FontOf(0), 3);
    EXPECT_EQ(Codes(), u"xabcd");
}

TEST_F(TypedLettersTest, LettersBetweenFontsFollowTheLetterBefore) {
    UseFont(3);
    Type(u"a", 0);
    UseFont(11);
    // A letter of another font, placed as the template gives it after a replaced selection.
    ASSERT_TRUE(letters.PrepareReplace(text, 0, 0) == FALSE);
    CLetterList mixed = letters.CopyLetters();
    auto other = letters.Template().MakeLetter('b', 100.0f);
    mixed.push_back(std::move(other));
    letters.SetLetters(std::move(mixed), {});
    text = u"ab";
    Type(u"x", 1);
    Type(u"y", 3);
    EXPECT_EQ(Codes(), u"axby");
    EXPECT_EQ(FontOf(1), 3);
    EXPECT_EQ(FontOf(3), 11);
}

TEST_F(TypedLettersTest, DeletionsRemoveTheirLettersOnly) {
    UseFont(3);
    Type(u"abcd", 0);
    letters.Letters()[2]->m_RegionColor = 42; // c
    Delete(1, 2);
    EXPECT_EQ(Codes(), u"acd");
    EXPECT_EQ(letters.Letters()[1]->m_RegionColor, 42u);
    // Backspace at the end and a deletion at the front.
    Delete(2, 3);
    Delete(0, 1);
    EXPECT_EQ(Codes(), u"c");
    EXPECT_EQ(letters.Letters()[0]->m_RegionColor, 42u);
}

TEST_F(TypedLettersTest, AWholeDeletedTextLeavesItsFirstLettersAttributesForTheNext) {
    UseFont(3);
    Type(u"ab", 0);
    letters.Letters()[0]->m_LineColor = 17;
    Delete(0, 2);
    EXPECT_EQ(letters.Count(), 0);
    Type(u"z", 0);
    EXPECT_EQ(letters.Letters()[0]->m_LineColor, 17u);
}

TEST_F(TypedLettersTest, AReplacedSelectionGivesTheTypedLetterTheReplacedOnesAttributes) {
    UseFont(3);
    Type(u"abcd", 0);
    letters.Letters()[1]->m_RegionKind = 5; // b
    // Select "bc" and type x: the selection goes first, then x comes.
    ASSERT_TRUE(letters.PrepareReplace(text, 1, 3));
    Delete(1, 3);
    Type(u"x", 1);
    EXPECT_EQ(Codes(), u"axd");
    EXPECT_EQ(letters.Letters()[1]->m_RegionKind, 5);
}

TEST_F(TypedLettersTest, PastedCopiesKeepTheirAttributesOtherTextTakesTheTemplate) {
    UseFont(3);
    Type(u"abcd", 0);
    letters.Letters()[1]->m_RegionColor = 8;
    letters.Letters()[2]->m_RegionColor = 9;
    letters.CopyLettersToClipboard(text, 1, 3); // cut "bc"
    Delete(1, 3);
    letters.Letters()[1]->m_RegionColor = 1; // d
    letters.BeginPaste();
    Type(u"bc", 2);
    letters.EndPaste();
    EXPECT_EQ(Codes(), u"adbc");
    EXPECT_EQ(letters.Letters()[2]->m_RegionColor, 8u);
    EXPECT_EQ(letters.Letters()[3]->m_RegionColor, 9u);
    // Other text than the copied letters: letters from the neighbour.
    letters.BeginPaste();
    Type(u"q", 4);
    EXPECT_FALSE(letters.IsPastePending());
    EXPECT_EQ(letters.Letters()[4]->m_RegionColor, 9u);
    EXPECT_EQ(letters.Letters()[4]->m_Code, 'q');
}

TEST_F(TypedLettersTest, LineBreaksAreLineStartsAndMakeNoLetters) {
    Type(u"abcd", 0);
    Type(u"\r", 2);
    EXPECT_EQ(Codes(), u"abcd");
    EXPECT_EQ(letters.LineStarts(), (CLineStarts{2}));
    Type(u"\r", 5);
    EXPECT_EQ(letters.LineStarts(), (CLineStarts{2, 4}));
    Delete(2, 3);
    EXPECT_EQ(letters.LineStarts(), (CLineStarts{4}));
    EXPECT_EQ(letters.Count(), 4);
}

TEST_F(TypedLettersTest, AReplacementInPlaceChangesNoLetter) {
    Type(u"ab", 0);
    EXPECT_FALSE(Change(u"xb", 1));
    EXPECT_FALSE(Change(u"x", 1)); // shorter, but not a plain deletion
    EXPECT_EQ(Codes(), u"ab");
}

TEST_F(TypedLettersTest, TheCurrentLetterOfACaretOrSelection) {
    Type(u"ab\rc", 0);
    struct Case {
        int cpMin, cpMax, letter;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 2, 1}, Case{3, 3, 1}, Case{4, 4, 2}, Case{1, 2, 1},
                         Case{2, 4, 1}, Case{3, 4, 2}})
        EXPECT_EQ(letters.GetCurrentLetterIndex(text, c.cpMin, c.cpMax), c.letter) << c.cpMin << ".." << c.cpMax;
    CTypedLetters empty;
    EXPECT_EQ(empty.GetCurrentLetterIndex(u"", 0, 0), -1);
}

TEST_F(TypedLettersTest, LettersAreOfTheClassTheirFontAsksFor) {
    struct Case {
        int font;
        bool trueType, user;
    };
    for (const Case c : {Case{-1, true, false}, Case{5, false, false}, Case{600, false, true}}) {
        CLetterTemplate templ;
        templ.SetFontId(c.font);
        templ.SetHeight(120.0f);
        auto letter = templ.MakeLetter('A', templ.Height());
        EXPECT_EQ(dynamic_cast<CTTFLetter*>(letter.get()) != nullptr, c.trueType) << c.font;
        EXPECT_EQ(dynamic_cast<CUDLetter*>(letter.get()) != nullptr, c.user) << c.font;
        EXPECT_EQ(letter->m_Size, 120.0f);
        EXPECT_EQ(letter->m_Scale, 1.0f);
    }
}

// Fonts whose TrueType glyphs cannot be made; the font files' letters come as placeholders.
class FailingGlyphFonts : public IFontServices {
public:
    BOOL LoadFontLetter(WORD, int, COneLetter*) override {
        ++loaded;
        return FALSE;
    }
    BOOL FontFileExists(int) override { return FALSE; }
    BOOL MakeTrueTypeGlyphRegion(const LOGFONTA*, WORD, UINT, CMorvSew*) override { return FALSE; }
    BOOL MakeTrueTypeGlyphOutline(const LOGFONTA*, WORD, UINT, CMorvSew*, CPolylineBufArray*,
                                  CPolylineBufArray*) override {
        return FALSE;
    }
    void BeginTrueTypeProgress(int) override {}
    void EndTrueTypeProgress() override {}
    const LOGFONTA* FindLogFont(const CString&) override { return nullptr; }
    CString GetVerticalFace(const CString& face) override { return face; }
    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter&) override { return nullptr; }
    std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter&) override { return nullptr; }
    int loaded = 0;
};

TEST_F(TypedLettersTest, AGlyphThatCannotBeMadeInsertsNothingAndIsReported) {
    FailingGlyphFonts fonts;
    letters.SetFonts(&fonts);
    UseFont(3);
    Type(u"a", 0); // a font letter that is missing still comes, as a placeholder
    EXPECT_EQ(fonts.loaded, 1);
    EXPECT_EQ(letters.Count(), 1);
    CTypedLetters typed;
    typed.SetFonts(&fonts);
    typed.Template().SetFontId(-1);
    EXPECT_FALSE(typed.ApplyTextChange(u"", u"b", 1, TRUE));
    EXPECT_EQ(typed.Count(), 0);
    EXPECT_TRUE(typed.GlyphFailed());
}

TEST(TextInputTextTest, TextsAndLetterCodesGoBothWays) {
    struct Case {
        std::u16string text;
        std::u16string codes;
        CLineStarts starts;
    };
    for (const Case& c : {Case{u"ab\rcd", u"abcd", {2}}, Case{u"\r\rab", u"ab", {0, 0}}, Case{u"ab\r\r", u"ab", {2, 2}},
                          Case{u"", u"", {}}}) {
        std::vector<WORD> codes;
        CLineStarts starts;
        SplitLineStarts(c.text, codes, starts);
        EXPECT_EQ(std::u16string(codes.begin(), codes.end()), c.codes);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(BuildTextString(codes, starts), c.text);
    }
    EXPECT_TRUE(IsCharacterKey('A'));
    EXPECT_TRUE(IsCharacterKey(13));
    EXPECT_FALSE(IsCharacterKey(46)); // Delete
    EXPECT_EQ(std::string(StripVerticalFacePrefix("@Gothic")), "Gothic");
}

} // namespace
