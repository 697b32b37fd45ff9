// The letter attributes of a text: the accessor families and their rounding rules, the bulk
// setter of sewing attributes, the text attributes, heights and fonts.
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace lettertest;

namespace {

// A text of plain letters (no shapes) at the identity placement, each letter set up by the
// function with its index.
std::unique_ptr<CEmbNText> PlainText(Design& design, int count, const std::function<void(CLetter&, int)>& setUp) {
    // The text takes the letters over, so a test reaches them later through GetLetter. With a
    // count of 0 the text has no letters and setUp is not called.
    CLetterList letters;
    for (int i = 0; i < count; ++i) {
        auto letter = std::make_unique<CLetter>();
        letter->m_FontID = 1;
        // Codes run on from A, so letter 1 is B and letter 2 is C. The font tests choose the
        // letter whose glyph fails by that code.
        letter->m_Code = WORD('A' + i);
        letter->m_Size = 100.0f;
        // Runs after the defaults above so that a test can replace them, as Sizes does with m_Size
        // and the vertical font test with m_Code.
        setUp(*letter, i);
        letters.push_back(std::move(letter));
    }
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 0, 0, 0, 100, 0, FALSE,
                                            0, 0, FALSE, FALSE, 1, 1);
    // Gives the letters their positions before the test starts. A test that then writes 12345 into
    // m_LayoutX can tell from its disappearance that the call it checks has laid the text out
    // again.
    text->RecalcLayout();
    return text;
}

// Keeps the order and any duplicates it is given. The order counts where values are paired with
// positions: Selection({2, 0}) with the values 41 and 42 gives letter 2 the 41.
CDWordArray Selection(std::initializer_list<DWORD> indexes) {
    CDWordArray selection;
    for (DWORD i : indexes)
        selection.Add(i);
    return selection;
}

template <class T> std::string Shown(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Overload resolution prefers this more specialised form for a vector. The values are parted by
// single spaces, 20 20 30 for three widths, and an empty vector gives an empty string.
template <class T> std::string Shown(const std::vector<T>& values) {
    std::string text;
    for (const T& v : values)
        text += (text.empty() ? "" : " ") + Shown(v);
    return text;
}

// Accessors write an int, a float, a UINT or a vector. Holding the written value as text lets them
// share one parameter type, with the returned BOOL kept beside it.
struct Answer {
    BOOL same;
    std::string reported;
};

struct AccessorCase {
    const char* name;
    // PlainText calls setUp with the indexes 0 to letters - 1, so the lists given to Sizes and
    // Angles must hold at least this many values.
    int letters;
    std::function<void(CLetter&, int)> setUp;
    std::function<Answer(CEmbText&)> ask;
    Answer expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AccessorCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const AccessorCase& c, std::ostream* os) { *os << c.name; }

class AccessorCases : public ::testing::TestWithParam<AccessorCase> {};

TEST_P(AccessorCases, SamenessAndReportedValue) {
    const AccessorCase& c = GetParam();
    Design design;
    auto text = PlainText(design, c.letters, c.setUp);
    const Answer answer = c.ask(*text);
    EXPECT_EQ(answer.same, c.expected.same);
    // Checked after a FALSE answer too, because the accessor has still written a value then: the
    // widths 20, 20, 30 answer FALSE and report 30.
    EXPECT_EQ(answer.reported, c.expected.reported);
}

// The casts are needed because a double in braces may not narrow to float. The list lives inside
// the lambda, which is called long after this function has returned, and it is indexed without a
// range check.
template <class... V> std::function<void(CLetter&, int)> Sizes(V... sizes) {
    return [list = std::vector<float>{float(sizes)...}](CLetter& l, int i) { l.m_Size = list[size_t(i)]; };
}
template <class... V> std::function<void(CLetter&, int)> Angles(V... angles) {
    return [list = std::vector<float>{float(angles)...}](CLetter& l, int i) { l.m_Angle = list[size_t(i)]; };
}

// Design lengths are not compared by their rounded values: 100.25 and 100.5 round to 100 and 101
// yet count as one, while 100.25 and 100.75 differ. Shifts of 3.4 and 3.6 likewise count as one.
// The values differ from letter to letter so that the report shows its source, the last letter
// asked: 101 comes from 100.5, and 4 from 3.6. For angles the family decides: 10.2 and 10.4 are
// one for GetAllLetterAngle, but differ for the raw and the each accessor.
const AccessorCase kAccessorCases[] = {
    {"DesignHeightsAQuarterApartAreOneReportedRoundedUp", 2, Sizes(100.25, 100.5),
     [](CEmbText& t) { int h = 0; const BOOL s = t.GetAllLetterHeightInDesign(&h); return Answer{s, Shown(h)}; },
     {TRUE, "101"}},
    {"DesignHeightsAHalfApartDiffer", 2, Sizes(100.25, 100.75),
     [](CEmbText& t) { int h = 0; const BOOL s = t.GetAllLetterHeightInDesign(&h); return Answer{s, Shown(h)}; },
     {FALSE, "101"}},
    {"ADesignHeightBeyondTheIntRangeIsHeldToIt", 2, Sizes(3e9, 3e9),
     [](CEmbText& t) { int h = 0; const BOOL s = t.GetAllLetterHeightInDesign(&h); return Answer{s, Shown(h)}; },
     {TRUE, "2147483647"}},
    {"SelectedDesignHeights", 3, Sizes(80, 100.25, 100.5),
     [](CEmbText& t) { int h = 0; const BOOL s = t.GetSelLetterHeightInDesign(Selection({1, 2}), &h); return Answer{s, Shown(h)}; },
     {TRUE, "101"}},
    {"HeightsWithinATenThousandthAreOne", 2, Sizes(50, 50.00005),
     [](CEmbText& t) { float h = 0; const BOOL s = t.GetAllLetterHeight(&h); return Answer{s, Shown(h)}; },
     {TRUE, "50"}},
    {"AnglesRoundingTogetherAreOneUnrounded", 2, Angles(10.2, 10.4),
     [](CEmbText& t) { float a = 0; const BOOL s = t.GetAllLetterAngle(&a); return Answer{s, Shown(a)}; },
     {TRUE, "10.4"}},
    {"EachAngleComparesWithinATenThousandth", 2, Angles(10.2, 10.4),
     [](CEmbText& t) { std::vector<float> a; const BOOL s = t.GetEachLetterAngle(Selection({0, 1}), a); return Answer{s, Shown(a)}; },
     {FALSE, "10.2 10.4"}},
    {"AnglesAHalfApartDiffer", 2, Angles(10.0, 10.5),
     [](CEmbText& t) { float a = 0; const BOOL s = t.GetAllLetterAngle(&a); return Answer{s, Shown(a)}; },
     {FALSE, "10.5"}},
    {"RawSelectedAngle", 2, Angles(10.2, 10.4),
     [](CEmbText& t) { float a = 0; const BOOL s = t.GetSelLetterAngleRaw(Selection({0, 1}), &a); return Answer{s, Shown(a)}; },
     {FALSE, "10.4"}},
    {"ShiftsAsDesignLengthsRounded", 2, [](CLetter& l, int i) { l.m_ShiftX = i == 0 ? 3.4f : 3.6f; },
     [](CEmbText& t) { float d = 0; const BOOL s = t.GetAllLetterShiftX(&d); return Answer{s, Shown(d)}; },
     {TRUE, "4"}},
    {"RegionColoursLastReported", 3, [](CLetter& l, int i) { l.m_RegionColor = i == 2 ? 7 : 5; },
     [](CEmbText& t) { UINT c = 0; const BOOL s = t.GetAllRegionColor(&c); return Answer{s, Shown(c)}; },
     {FALSE, "7"}},
    {"ZigzagWidthsOfAllLetters", 3, [](CLetter& l, int i) { l.m_LineZigzagWidth = i == 2 ? 30 : 20; },
     [](CEmbText& t) { int w = 0; const BOOL s = t.GetAllLineZigzagWidth(&w); return Answer{s, Shown(w)}; },
     {FALSE, "30"}},
    {"ZigzagWidthsOfEachLetter", 3, [](CLetter& l, int i) { l.m_LineZigzagWidth = i == 2 ? 30 : 20; },
     [](CEmbText& t) { std::vector<int> w; const BOOL s = t.GetEachLineZigzagWidth(Selection({0, 1, 2}), w); return Answer{s, Shown(w)}; },
     {FALSE, "20 20 30"}},
    {"ZigzagWidthsOfTheSelection", 3, [](CLetter& l, int i) { l.m_LineZigzagWidth = i == 2 ? 30 : 20; },
     [](CEmbText& t) { int w = 0; const BOOL s = t.GetSelLineZigzagWidth(Selection({1, 0}), &w); return Answer{s, Shown(w)}; },
     {TRUE, "20"}},
    {"RegionKindThroughItsVirtualGetters", 2, [](CLetter& l, int i) { l.m_RegionKind = i; },
     [](CEmbText& t) { int k = 0; const BOOL s = t.GetSelRegionKind(Selection({0, 1}), &k); return Answer{s, Shown(k)}; },
     {FALSE, "1"}},
    {"TileMirrorsOnlyEach", 2, [](CLetter& l, int) { l.m_RegionTileMirrorX = 1; },
     [](CEmbText& t) { std::vector<int> m; const BOOL s = t.GetEachRegionTileMirrorX(Selection({0, 1}), m); return Answer{s, Shown(m)}; },
     {TRUE, "1 1"}},
};

// The name becomes part of the test's name, so GoogleTest needs it to be unique in the table and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Text, AccessorCases, ::testing::ValuesIn(kAccessorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextAccessors, PatternsWithEqualPiecesButAnotherSizeDiffer) {
    Design design;
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(100, 100));
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    auto text = PlainText(design, 2, [&](CLetter& l, int i) {
        l.m_RegionTilePat.Add(piece);
        // Both letters get the same single piece, so m_wSize is the one thing in which their
        // patterns differ. The 500 reported below is the last letter's.
        l.m_RegionTilePat.m_wSize = WORD(i == 0 ? 750 : 500);
    });
    CTilePat reported;
    EXPECT_FALSE(text->GetAllRegionTilePat(&reported));
    EXPECT_EQ(reported.m_wSize, 500);
    // Making the sizes equal turns the answer to TRUE, which shows that the size alone had caused
    // the difference.
    text->GetLetter(0)->m_RegionTilePat.m_wSize = 500;
    EXPECT_TRUE(text->GetAllRegionTilePat(&reported));
}

TEST(TextAccessors, AnEmptyTextAndAnEmptySelectionWriteNothing) {
    Design design;
    auto empty = PlainText(design, 0, [](CLetter&, int) {});
    // Markers that the accessors below must leave alone. A FALSE with an untouched output means
    // there was no letter to ask, unlike the FALSE for differing letters, which comes with a
    // value.
    int value = -5;
    float measured = -5.0f;
    EXPECT_FALSE(empty->GetAllLineZigzagWidth(&value));
    EXPECT_FALSE(empty->GetAllLetterAngle(&measured));
    EXPECT_FALSE(empty->GetAllLetterHeightInDesign(&value));
    EXPECT_EQ(value, -5);
    EXPECT_EQ(measured, -5.0f);

    auto text = PlainText(design, 2, [](CLetter&, int) {});
    const CDWordArray none;
    // The vectors start with one element so that clearing them would be noticed as well as filling
    // them.
    std::vector<int> each{9};
    std::vector<float> heights{9.0f};
    EXPECT_FALSE(text->GetSelLineSew(none, &value));
    EXPECT_FALSE(text->GetEachLineSew(none, each));
    EXPECT_FALSE(text->GetSelLetterHeights(none, heights));
    EXPECT_EQ(value, -5);
    EXPECT_EQ(each, std::vector<int>{9});
    EXPECT_EQ(heights, std::vector<float>{9.0f});
    // An entry that is no letter index is refused when it is reached.
    EXPECT_THROW(text->GetSelLineSew(Selection({0, 2}), &value), CInvalidArgException);
}

// Every stem of the table as text.
std::string FieldText(int value) { return Shown(value); }
// The snapshot macro picks the overload by the type of the field. A float field would be ambiguous
// between int and UINT and would stop the build, so a new type of attribute needs its own overload
// here.
std::string FieldText(UINT value) { return Shown(value); }
// Takes in what GetSize returns and the pattern's m_wSize, but not the content of the pieces. A
// piece replaced by another under the same two numbers would leave the snapshot equal.
std::string FieldText(const CTilePat& pattern) { return Shown(pattern.GetSize()) + "/" + Shown(pattern.m_wSize); }

std::vector<std::string> LetterSnapshot(const CLetter& letter) {
    std::vector<std::string> fields;
// Leads with the stem, giving for example LineEVStroke41, so that a test can find a field by its
// prefix. The other columns of the table are ignored.
#define EMB_TEST_SNAPSHOT(pair, stem, kind, key, all, sel, each) fields.push_back(#stem + FieldText(letter.m_##stem));
    // Expanding the attribute table itself brings a row added there into the snapshot without a
    // change here.
    EMB_LETTER_ATTRIBUTES(EMB_TEST_SNAPSHOT)
#undef EMB_TEST_SNAPSHOT
    return fields;
}

TEST(TextSewAttributes, OnlyThePairsWhoseFlagIsSetChange) {
    Design design;
    auto text = PlainText(design, 3, [](CLetter&, int) {});
    std::vector<std::vector<std::string>> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(LetterSnapshot(*text->GetLetter(i)));
    // Written after the snapshot is taken, which does not matter to the comparison as long as the
    // table has no LayoutX row.
    text->GetLetter(2)->m_LayoutX = 12345.0f; // the layout puts it back

    CLetterSewAttrChange change;
    change.LineEVStroke.m_bApply = TRUE;
    // Values go by position in the selection, not by letter index. For the selection {2, 0} letter
    // 2 gets 41 and letter 0 gets 42; letter 1 is not selected and keeps its value.
    change.LineEVStroke.m_Values = {41, 42};
    change.LineEVPitch.m_Values = {99, 99}; // flag clear: not applied
    text->SetSelLetterSewAttrs(Selection({2, 0}), change);

    EXPECT_EQ(text->GetLetter(2)->m_LineEVStroke, 41);
    EXPECT_EQ(text->GetLetter(0)->m_LineEVStroke, 42);
    EXPECT_NE(text->GetLetter(2)->m_LayoutX, 12345.0f);
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> after = LetterSnapshot(*text->GetLetter(i));
        // Fields that begin with LineEVStroke are passed over, and the rest must match the first
        // snapshot. For letter 1 the stroke is therefore not compared. LineEVPitch is, which
        // proves that its values of 99 were not applied.
        for (size_t f = 0; f < after.size(); ++f)
            if (after[f].rfind("LineEVStroke", 0) != 0) {
                EXPECT_EQ(after[f], before[size_t(i)][f]) << "letter " << i;
            }
    }
    // The setter must mark the derived data as out of date, since it was made from the old
    // attributes.
    EXPECT_FALSE(text->IsDerivedDataValid());

    // A value array shorter than the selection is refused before anything changes.
    change.LineEVStroke.m_Values = {7};
    // Letter 2 comes first in the selection and would already hold 7 if the values were written
    // before the lengths were compared. The 41 below shows that the check comes first.
    EXPECT_THROW(text->SetSelLetterSewAttrs(Selection({2, 0}), change), CInvalidArgException);
    EXPECT_EQ(text->GetLetter(2)->m_LineEVStroke, 41);
}

TEST(TextSewAttributes, TheTableHoldsTheFiftyTwoPairsInOrder) {
    int pairs = 0;
    for (const LetterAttrInfo& row : kLetterAttrTable)
        if (row.pair != 0) {
            // Rows with pair 0 are skipped and the others must count up from 1. After a gap the
            // counter stays behind, so pairs 1, 2, 4 fail at 4 and at the rows after it.
            EXPECT_EQ(row.pair, ++pairs) << row.stem;
        }
    EXPECT_EQ(pairs, kLetterSewAttrPairCount);
    // The two pattern stems and the two mirrors without a key sit where the command expects them.
    EXPECT_TRUE(kLetterAttrTable[8].pattern);
    // These are positions among all rows, counted from 0 and including those without a pair. A row
    // inserted further up shifts them even when the pair numbers stay right.
    EXPECT_TRUE(kLetterAttrTable[41].pattern);
    EXPECT_EQ(kLetterAttrTable[48].key, nullptr);
    EXPECT_EQ(kLetterAttrTable[49].key, nullptr);
    EXPECT_STREQ(kLetterAttrTable[19].stem, "LineEVStroke");
}

TEST(TextAttrs, ANewWritingDirectionTurnsTheSelectedShiftsOnly) {
    Design design;
    // Shifts of 10, 20 and 30 tell the letters apart, and none is 0, whose change of sign would
    // not be seen.
    auto text = PlainText(design, 3, [](CLetter& l, int i) { l.m_ShiftY = 10.0f * float(i + 1); });
    CTextAttrChange change;
    // m_bVertical says that the direction is to be applied, and m_Vertical is the direction
    // itself. The direction belongs to the whole text, while the change of sign reaches the
    // selected letters.
    change.m_bVertical = TRUE;
    change.m_Vertical = TRUE;
    text->SetTextAttrs(Selection({0, 2}), change);
    EXPECT_EQ(text->GetLetter(0)->m_ShiftY, -10.0f);
    EXPECT_EQ(text->GetLetter(1)->m_ShiftY, 20.0f);
    EXPECT_EQ(text->GetLetter(2)->m_ShiftY, -30.0f);
    EXPECT_TRUE(text->IsVertical());

    // The same direction again turns nothing; given shifts are taken as they are.
    text->SetTextAttrs(Selection({0}), change);
    EXPECT_EQ(text->GetLetter(0)->m_ShiftY, -10.0f);
    change.m_ShiftY.m_bApply = TRUE;
    change.m_ShiftY.m_Values = {5.0f};
    // This call changes the direction back and gives a shift at once. Letter 1 ends at the given
    // 5, neither negated nor derived from its old 20, and letter 0, not selected, stays at -10.
    change.m_Vertical = FALSE;
    text->SetTextAttrs(Selection({1}), change);
    EXPECT_EQ(text->GetLetter(1)->m_ShiftY, 5.0f);
    EXPECT_EQ(text->GetLetter(0)->m_ShiftY, -10.0f);
}

TEST(TextHeights, KeepMinimumHoldsTheDesignHeightAtTheLettersMinimum) {
    Design design;
    for (const auto& [keep, scale] : {std::pair{TRUE, 0.5f}, std::pair{FALSE, 0.2f}}) {
        // A new text for each round, since the call changes m_Scale. From size 100, a height of 20
        // means a scale of 20 / 100 = 0.2; with keep set the scale stops at 0.5, a height of 50.
        auto text = PlainText(design, 1, [](CLetter&, int) {});
        text->SetSelLetterHeight(Selection({0}), {20.0f}, keep);
        EXPECT_FLOAT_EQ(text->GetLetter(0)->m_Scale, scale) << keep;
    }
}

// Two TrueType letters of one face, the second with its vertical form.
std::unique_ptr<CEmbNText> FaceText(Design& design, const char* first, const char* second) {
    // Used for font queries, so the letters get no code and the text is not laid out, unlike in
    // PlainText.
    CLetterList letters;
    for (const char* face : {first, second}) {
        auto letter = std::make_unique<TestTrueTypeLetter>();
        letter->m_Size = 100.0f;
        letter->SetFaceName(face);
        letters.push_back(std::move(letter));
    }
    return std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 0, 0, 0, 100, 0, FALSE, 0,
                                       0, FALSE, FALSE, 1, 1);
}

// A letter size from a damaged file beyond the int range: its design height is held to it.
TEST(TextHeights, ADesignHeightBeyondTheIntRangeIsHeldToIt) {
    Design design;
    CLetterList letters;
    letters.push_back(FontLetter(1, 'H', 300, ShapeH()));
    // Set after FontLetter has built the letter at size 300. 3e9 lies above INT_MAX, 2147483647,
    // and converting such a float to int is undefined in C++, so the accessor has to limit it
    // before the conversion.
    letters.back()->m_Size = 3e9f;
    CEmbNText text(design.services, std::move(letters), CLineStarts{}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1,
                   1);
    int height = 0;
    EXPECT_TRUE(text.GetAllLetterHeightInDesign(&height));
    EXPECT_EQ(height, INT_MAX);
    CDWordArray selection;
    selection.Add(0);
    // Cleared so that the second check cannot pass on the value left by the first call.
    height = 0;
    EXPECT_TRUE(text.GetSelLetterHeightInDesign(selection, &height));
    EXPECT_EQ(height, INT_MAX);
}

TEST(TextFonts, AVerticalFaceMatchesItsHorizontalFaceForAllButNotForEach) {
    Design design;
    auto text = FaceText(design, "Serif", "@Serif");
    int font = 0;
    LOGFONTA face{};
    EXPECT_TRUE(text->GetAllFont(&font, &face));
    // -1 stands for a TrueType letter in place of a font number; the face then tells which one.
    EXPECT_EQ(font, -1);
    EXPECT_STREQ(face.lfFaceName, "Serif"); // the first letter's
    std::vector<int> fonts;
    std::vector<LOGFONTA> faces;
    // Serif and @Serif count as one face for the whole text but as two here, and for
    // IsSelSameTTFFace below as well.
    EXPECT_FALSE(text->GetEachFont(Selection({0, 1}), fonts, faces));
    EXPECT_STREQ(faces[1].lfFaceName, "@Serif");
    CString name;
    EXPECT_TRUE(text->GetAllTTFFaceName(name));
    EXPECT_EQ(name, "Serif");
    EXPECT_FALSE(text->IsSelSameTTFFace(Selection({0, 1})));

    auto other = FaceText(design, "Serif", "Sans");
    EXPECT_FALSE(other->GetAllFont(&font, &face));
    EXPECT_FALSE(other->GetAllTTFFaceName(name));
}

TEST(TextFonts, AGlyphThatCannotBeMadeLeavesItsLetterAndThoseAfterIt) {
    Design design;
    // B is letter 1, the middle one. Letter 2 could be converted but must stay as it is too,
    // because the conversion stops at the first failure.
    design.fonts.m_GlyphFails = {WORD('B')};
    auto text = PlainText(design, 3, [](CLetter& l, int) { l.m_RegionColor = 9; });
    std::vector<LOGFONTA> faces(3);
    std::snprintf(faces[1].lfFaceName, LF_FACESIZE, "Serif");
    faces[0] = faces[2] = faces[1];
    // Shows below that the text is laid out again even though the conversion stopped early.
    text->GetLetter(0)->m_LayoutX = 12345.0f;
    text->SetFont(Selection({0, 1, 2}), {-1, -1, -1}, faces);

    EXPECT_TRUE(text->GetLetter(0)->IsTrueType());
    EXPECT_EQ(text->GetLetter(0)->m_FontID, -1);
    EXPECT_EQ(text->GetLetter(0)->GetFaceName(), "Serif");
    // The sewing data built from the new glyph takes the letter's own region colour, 9.
    EXPECT_EQ(text->GetLetter(0)->m_LetterSew.m_Sew.GetAt(0).GetColor(), 9u);
    for (int i : {1, 2}) {
        EXPECT_FALSE(text->GetLetter(i)->IsTrueType()) << i;
        EXPECT_EQ(text->GetLetter(i)->m_FontID, 1) << i;
    }
    // One message for the whole call, although two letters kept their font.
    EXPECT_EQ(design.fake.m_Messages, std::vector<UINT>{8851});
    EXPECT_FALSE(design.fake.IsTrueTypeConversionOK());
    EXPECT_NE(text->GetLetter(0)->m_LayoutX, 12345.0f);
}

TEST(TextFonts, WhileAConversionWaitsTheTextIsSeenWithEveryLetterAsItWas) {
    for (const bool failing : {false, true}) {
        Design design;
        // C is letter 2, so in the failing round letters 0 and 1 end up as TrueType and letters 2
        // and 3 do not.
        if (failing)
            design.fonts.m_GlyphFails = {WORD('C')};
        auto text = PlainText(design, 4, [](CLetter& l, int) { l.m_RegionColor = 9; });
        std::vector<LOGFONTA> faces(4);
        std::snprintf(faces[0].lfFaceName, LF_FACESIZE, "Serif");
        faces[1] = faces[2] = faces[3] = faces[0];
        // A repaint that comes while a glyph is converted: the letters it finds, and their fonts.
        std::vector<std::vector<int>> seen;
        // Called from inside SetFont. It reads the text through references to local variables, so
        // it must not be called once they are gone, and it is reset right after the conversion.
        design.fonts.m_WhileConverting = [&] {
            std::vector<int> fonts;
            for (int i = 0; i < text->GetLetterCount(); ++i)
                fonts.push_back(text->GetLetter(i)->IsTrueType() ? -1 : text->GetLetter(i)->m_FontID);
            seen.push_back(fonts);
        };
        text->SetFont(Selection({0, 1, 2, 3}), {-1, -1, -1, -1}, faces);
        design.fonts.m_WhileConverting = nullptr;

        // Without this the loop below would pass when the callback had not run at all. Its
        // expected value is font 1 four times, also for letters whose new glyph is already made.
        ASSERT_FALSE(seen.empty()) << failing;
        for (const std::vector<int>& fonts : seen)
            EXPECT_EQ(fonts, std::vector<int>(4, 1)) << failing;
        // Afterwards the letters before a failed glyph have their new font, the rest their old.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(text->GetLetter(i)->IsTrueType(), !failing || i < 2 ? TRUE : FALSE) << failing << i;
    }
}

TEST(TextFonts, AVerticalTextLoadsTheSwappedShapeButKeepsTheCode) {
    Design design;
    // Both codes get a shape, and the test tells them apart by m_Right alone, so ShapeI and ShapeO
    // must differ there.
    design.fonts.m_Shapes[{5, 0xFF5C}] = ShapeI();
    design.fonts.m_Shapes[{5, 0x30FC}] = ShapeO();
    auto text = PlainText(design, 1, [](CLetter& l, int) { l.m_Code = 0x30FC; });
    // Stays empty: font 5 is not TrueType, so no face is needed for it.
    std::vector<LOGFONTA> faces;
    text->SetFont(Selection({0}), {5}, faces);
    EXPECT_EQ(text->GetLetter(0)->m_OneLetter.m_Right, ShapeO().m_Right);

    CTextAttrChange vertical;
    vertical.m_bVertical = vertical.m_Vertical = TRUE;
    // An empty selection still changes the direction of the text; it just leaves no letter whose
    // shift could turn.
    text->SetTextAttrs(Selection({}), vertical);
    // Sets the font the letter already has. The shape must be loaded again all the same, now the
    // one of 0xFF5C, while m_Code stays 0x30FC.
    text->SetFont(Selection({0}), {5}, faces);
    EXPECT_EQ(text->GetLetter(0)->m_Code, 0x30FC);
    EXPECT_EQ(text->GetLetter(0)->m_OneLetter.m_Right, ShapeI().m_Right);
    EXPECT_EQ(text->GetLetter(0)->m_FontID, 5);
}

} // namespace
