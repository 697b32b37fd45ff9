// The text commands: each changes what it lists and nothing else, and undo gives each letter its
// own former value back, also where the listed letters differed.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/LetterCmds.h"
#include "editor/model/commands/TextCmds.h"
#include "editor/model/commands/TextSewAttrCmds.h"
#include "editor/model/commands/TransformCmds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

using namespace cmdtest;

namespace {

// Keeps the order of the list as written, so a test can hand a command its letters out of order,
// as {4, 0, 2} below.
CDWordArray LetterIndexes(std::initializer_list<DWORD> list) {
    CDWordArray indexes;
    for (DWORD i : list)
        indexes.Add(i);
    return indexes;
}

// A pattern told apart by its seed.
CTilePat SeededPattern(int seed) {
    // The pattern is one line from (0, 0) to (seed, 1024). The seed is the x of its end point, so
    // seeds 300 and 600 give patterns that differ in that coordinate alone, while two calls with
    // one seed give equal patterns.
    CTilePat pattern;
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(seed, 1024));
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

// Declared without a body: a value type with no specialisation below then fails at link time
// instead of being tested with some default value.
template <class T> T SeededValue(int seed);
template <> int SeededValue<int>(int seed) {
    return seed;
}
template <> CTilePat SeededValue<CTilePat>(int seed) {
    return SeededPattern(seed);
}

std::string ValueText(int value) {
    return std::to_string(value);
}
// A pattern as its record's bytes.
std::string ValueText(const CTilePat& pattern) {
    // Turning the pattern into text lets attributes of both value types be compared as strings,
    // and a failed comparison prints the bytes that differ. The const_cast is needed because one
    // non-const Serialize does the storing.
    CMemFile file;
    {
        // The archive buffers what it writes. Closing it, in a scope that ends before the file is
        // read, puts all the bytes into the memory file; otherwise the text could come out short.
        CArchive ar(&file, CArchive::store);
        const_cast<CTilePat&>(pattern).Serialize(ar);
        ar.Close();
    }
    std::string text = "pattern";
    // Storing leaves the file position at the end, so without this the first Read would return 0
    // and each pattern would give the same bare "pattern".
    file.SeekToBegin();
    BYTE b = 0;
    while (file.Read(&b, 1) == 1)
        text += " " + std::to_string(int(b));
    return text;
}

// Each sewing attribute of the letters, by stem: its value as text and a setter by seed.
struct StemAccess {
    // The attribute's name as the macro list spells it. The test below compares it with the
    // stringised parameter names to find the one attribute it switches on, so both lists must use
    // the same stems.
    const char* stem;
    std::function<std::string(const CLetter&)> get;
    std::function<void(CLetter&, int)> set;
};

// The rows are expanded from EMB_LETTER_SEW_ATTRIBUTES, so an attribute added to that list is
// tested without an edit here. The vector is static and handed out by reference: its elements keep
// their addresses, and the test below relies on that when it tells one attribute from the others
// by pointer.
const std::vector<StemAccess>& SewStems() {
    static const std::vector<StemAccess> stems = {
#define TEXT_TEST_STEM(pair, stem, kind, key, all, sel, each)                                                \
    {#stem, [](const CLetter& l) { return ValueText(l.m_##stem); },                                          \
     [](CLetter& l, int seed) { l.m_##stem = SeededValue<EMB_LETTER_VALUE(kind)>(seed); }},
        EMB_LETTER_SEW_ATTRIBUTES(TEXT_TEST_STEM)
#undef TEXT_TEST_STEM
    };
    return stems;
}

// One string per letter, in letter order, so a whole text can be compared in a single assertion
// and a change to an unlisted letter shows up as well.
std::vector<std::string> Values(const CEmbText& text, const StemAccess& access) {
    std::vector<std::string> values;
    for (int i = 0; i < text.GetLetterCount(); ++i)
        values.push_back(access.get(*text.GetLetter(i)));
    return values;
}

} // namespace

// Through the listed-letters constructor with only the attribute applied: the parameter order
// places every value with its own attribute.
TEST(TextCmdsTest, EverySewingAttributeOfTwoLettersIsChangedAndEachGetsItsOwnBack) {
    for (const StemAccess& access : SewStems()) {
        SCOPED_TRACE(access.stem);
        Design d;
        CEmbNText* text = d.Add(d.NewText("HIOHI", 0, 0));
        // The five letters start with seeds 11 to 15, all different and none equal to the new 77.
        // An undo that gave both listed letters one common value would therefore be noticed.
        for (int i = 0; i < 5; ++i)
            access.set(*text->GetLetter(i), 11 + i);
        const std::vector<std::string> before = Values(*text, access);
        const std::string target = access.stem;
// Expands to a flag and a value for each letter attribute. The flag is true for the target alone,
// but the value is seeded with 77 everywhere, so a flag that lands on the wrong parameter changes
// the wrong attribute and is caught by the loop over the other stems.
#define TEXT_TEST_ARG_LETTER(stem)                                                                           \
    , std::string_view(#stem) == target, SeededValue<TextSewValue<&CLetterSewAttrChange::stem>>(77)
// The whole-text values are passed with their flag off, so the 2 must have no effect.
#define TEXT_TEST_ARG_WHOLE(stem) , FALSE, 2
        Design::Edit edit(d);
        edit.Run(
            new CTextSewAttrCmd(text, LetterIndexes({1, 3}) TEXT_SEW_ATTR_CMD_ARGS(
                                          TEXT_TEST_ARG_LETTER, TEXT_TEST_ARG_WHOLE, TEXT_TEST_ARG_LETTER)));
#undef TEXT_TEST_ARG_LETTER
#undef TEXT_TEST_ARG_WHOLE
        edit.Push();
        std::vector<std::string> done = before;
        // The expected text is read back from a scratch letter set with seed 77, so it takes the
        // same route through the field and ValueText as the real letters. Seeds 11, 12, 13, 14, 15
        // should become 11, 77, 13, 77, 15.
        CLetter probe;
        access.set(probe, 77);
        done[1] = done[3] = access.get(probe);
        EXPECT_EQ(Values(*text, access), done);
        // Nothing else of the letters changed.
        for (const StemAccess& other : SewStems())
            if (&other != &access) {
                // The other attributes were never set apart, so the five letters agree on them.
                // Letter 0 is not listed in the command and serves as the reference for letters 1
                // and 3.
                const std::string first = other.get(*text->GetLetter(0));
                for (int i = 1; i < 5; ++i)
                    EXPECT_EQ(other.get(*text->GetLetter(i)), first) << other.stem;
            }
        // The second round repeats undo and redo after both have already run once, so values lost
        // or overwritten in the exchange between text and command would show.
        for (int round = 0; round < 2; ++round) {
            d.Undo();
            EXPECT_EQ(Values(*text, access), before);
            d.Redo();
            EXPECT_EQ(Values(*text, access), done);
        }
    }
}

TEST(TextCmdsTest, TheWholeTextCommandReachesEveryLetterButNeverTheMirrorFlags) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIO", 0, 0));
    for (int i = 0; i < 3; ++i) {
        // The letters start with mirror X 0, 1, 0, mirror Y 1, 0, 1 and directions 0, 10, 20. The
        // mirror flags alternate so that any common value written to all letters would alter at
        // least one of them.
        text->GetLetter(i)->m_RegionTileMirrorX = i % 2;
        text->GetLetter(i)->m_RegionTileMirrorY = 1 - i % 2;
        text->GetLetter(i)->m_RegionTileDir = 10 * i;
    }
#define TEXT_TEST_ARG_ALL(stem) , TRUE, SeededValue<TextSewValue<&CLetterSewAttrChange::stem>>(5)
#define TEXT_TEST_ARG_WHOLE(stem) , TRUE, 1
// Expands to nothing because the whole-text constructor has no parameters for this third group of
// attributes. The checks on the mirror flags below hold the command to that.
#define TEXT_TEST_ARG_NONE(stem)
    Design::Edit edit(d);
    edit.Run(new CTextSewAttrCmd(
        text TEXT_SEW_ATTR_CMD_ARGS(TEXT_TEST_ARG_ALL, TEXT_TEST_ARG_WHOLE, TEXT_TEST_ARG_NONE)));
#undef TEXT_TEST_ARG_ALL
#undef TEXT_TEST_ARG_WHOLE
#undef TEXT_TEST_ARG_NONE
    edit.Push();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text->GetLetter(i)->m_RegionTileDir, 5);
        EXPECT_EQ(text->GetLetter(i)->m_RegionTileMirrorX, i % 2);
        EXPECT_EQ(text->GetLetter(i)->m_RegionTileMirrorY, 1 - i % 2);
    }
    EXPECT_EQ(text->GetLineConnectionPointType(), 1);
    EXPECT_EQ(text->GetRegionConnectionPointType(), 1);
    d.Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text->GetLetter(i)->m_RegionTileDir, 10 * i);
    EXPECT_EQ(text->GetLineConnectionPointType(), 0);
    EXPECT_EQ(text->GetRegionConnectionPointType(), 0);
}

TEST(TextCmdsTest, ConnectionPointTypesAloneLeaveTheLettersAlone) {
    struct Case {
        BOOL line;
        BOOL region;
    };
    for (const Case c : {Case{TRUE, FALSE}, Case{FALSE, TRUE}, Case{TRUE, TRUE}}) {
        Design d;
        CEmbNText* text = d.Add(d.NewText("HI", 0, 0));
        // The starting values 2 and 3 differ from each other and from the new 1 and 0. A swapped
        // pair, or a value applied although its flag is off, therefore gives a wrong number in at
        // least one case.
        text->SetConnectionPointTypes(2, 3);
        const std::string before = Snapshot(d);
        Design::Edit edit(d);
        // Letter 0 is listed, but the default-made change applies no attribute, so the connection
        // types are all that may move. With line TRUE and region FALSE the pair goes from 2, 3 to
        // 1, 3.
        edit.Run(
            new CTextSewAttrCmd(text, LetterIndexes({0}), CLetterSewAttrChange{}, c.line, 1, c.region, 0));
        edit.Push();
        EXPECT_EQ(text->GetLineConnectionPointType(), c.line ? 1 : 2);
        EXPECT_EQ(text->GetRegionConnectionPointType(), c.region ? 0 : 3);
        d.Undo();
        EXPECT_EQ(text->GetLineConnectionPointType(), 2);
        EXPECT_EQ(text->GetRegionConnectionPointType(), 3);
        EXPECT_EQ(Snapshot(d), before);
    }
}

TEST(TextCmdsTest, APatternComesBackAsAnEqualCopy) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HI", 0, 0));
    text->GetLetter(1)->m_RegionTilePat = SeededPattern(300);
    CLetterSewAttrChange change;
    change.RegionTilePat.m_bApply = TRUE;
    // A list of values with one entry, for the one listed letter.
    change.RegionTilePat.m_Values = {SeededPattern(600)};
    Design::Edit edit(d);
    edit.Run(new CTextSewAttrCmd(text, LetterIndexes({1}), change, FALSE, 0, FALSE, 0));
    edit.Push();
    EXPECT_TRUE(text->GetLetter(1)->m_RegionTilePat == SeededPattern(600));
    d.Undo();
    EXPECT_TRUE(text->GetLetter(1)->m_RegionTilePat == SeededPattern(300));
    // The command holds its own copy: changing the letter's pattern leaves the redo's alone.
    text->GetLetter(1)->m_RegionTilePat = SeededPattern(1);
    // The letter holds seed 1 at this point, yet the redo must bring seed 600: the result comes
    // from what the command holds and not from what the letter was left with.
    d.Redo();
    EXPECT_TRUE(text->GetLetter(1)->m_RegionTilePat == SeededPattern(600));
}

TEST(TextCmdsTest, LetterValueCommandsChangeTheListedLettersAndGiveEachItsOwnBack) {
    struct Case {
        const char* name;
        // Reads the one field the command is meant to change, as text, so that colours, switches
        // and kinds fit one table.
        std::function<std::string(const CLetter&)> get;
        std::function<CEditCmd*(CEmbText*, const CDWordArray&)> make;
    };
    // Text and monogram commands for the same field stand next to each other and run against the
    // same ordinary text, so both forms must give the same result here.
    const std::vector<Case> cases = {
        {"region colour", [](const CLetter& l) { return std::to_string(l.m_RegionColor); },
         [](CEmbText* t, const CDWordArray& l) { return new CTextColorCmd(t, 99, l); }},
        {"monogram region colour", [](const CLetter& l) { return std::to_string(l.m_RegionColor); },
         [](CEmbText* t, const CDWordArray& l) { return new CMonogramTextColorCmd(t, 99, l); }},
        {"line colour", [](const CLetter& l) { return std::to_string(l.m_LineColor); },
         [](CEmbText* t, const CDWordArray& l) { return new CTextLineColorCmd(t, 98, l); }},
        {"monogram line colour", [](const CLetter& l) { return std::to_string(l.m_LineColor); },
         [](CEmbText* t, const CDWordArray& l) { return new CMonogramLineColorCmd(t, 98, l); }},
        {"line sewn", [](const CLetter& l) { return std::to_string(l.m_LineSew); },
         [](CEmbText* t, const CDWordArray& l) { return new CTextLineSewCmd(t, TRUE, l); }},
        {"monogram line sewn", [](const CLetter& l) { return std::to_string(l.m_LineSew); },
         [](CEmbText* t, const CDWordArray& l) { return new CMonogramLineSewCmd(t, TRUE, l); }},
        {"region sewn", [](const CLetter& l) { return std::to_string(l.m_RegionSew); },
         [](CEmbText* t, const CDWordArray& l) { return new CTextRegionSewCmd(t, FALSE, l); }},
        {"monogram region sewn", [](const CLetter& l) { return std::to_string(l.m_RegionSew); },
         [](CEmbText* t, const CDWordArray& l) { return new CMonogramRegionSewCmd(t, FALSE, l); }},
        {"region kind", [](const CLetter& l) { return std::to_string(l.m_RegionKind); },
         [](CEmbText* t, const CDWordArray& l) { return new CTextKindCmd(t, 2, l); }},
        {"monogram region kind", [](const CLetter& l) { return std::to_string(l.m_RegionKind); },
         [](CEmbText* t, const CDWordArray& l) { return new CMonogramTextKindCmd(t, 2, l); }},
        {"line kind", [](const CLetter& l) { return std::to_string(l.m_LineKind); },
         [](CEmbText* t, const CDWordArray& l) { return new CTextLineKindCmd(t, 3, l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d;
        CEmbNText* text = d.Add(d.NewText("HIOHI", 0, 0));
        // Letters 1 and 3 differ from each other and from the new value.
        text->GetLetter(1)->m_LineColor = 40;
        text->GetLetter(3)->m_LineColor = 41;
        text->GetLetter(3)->m_LineSew = TRUE;
        text->GetLetter(1)->m_RegionSew = TRUE;
        text->GetLetter(3)->m_RegionSew = TRUE;
        text->GetLetter(1)->m_RegionKind = 1;
        text->GetLetter(1)->m_LineKind = 2;
        // Captures by reference and reads the letters anew at each call, so it gives the current
        // state after every run, undo and redo.
        auto all = [&] {
            std::vector<std::string> values;
            for (int i = 0; i < 5; ++i)
                values.push_back(c.get(*text->GetLetter(i)));
            return values;
        };
        const std::vector<std::string> before = all();
        Design::Edit edit(d);
        edit.Run(c.make(text, LetterIndexes({1, 3})));
        edit.Push();
        const std::vector<std::string> done = all();
        EXPECT_EQ(done[0], before[0]);
        EXPECT_EQ(done[2], before[2]);
        EXPECT_EQ(done[4], before[4]);
        // The new value is not spelled out per case; the two listed letters have to end up equal.
        // For the line colour they start as 40 and 41 and both become 98, and the undo below must
        // separate them into 40 and 41 again.
        EXPECT_EQ(done[1], done[3]);
        for (int round = 0; round < 2; ++round) {
            d.Undo();
            EXPECT_EQ(all(), before);
            d.Redo();
            EXPECT_EQ(all(), done);
        }
    }
}

TEST(TextCmdsTest, AWholeTextRecolouringReachesEveryLetter) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIO", 0, 0));
    Design::Edit edit(d);
    edit.Run(new CTextColorCmd(text, 120));
    edit.Push();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text->GetLetter(i)->m_RegionColor, 120u);
    d.Undo();
    // NewText gives letter i the region colour 5 + i. The three letters thus had 5, 6 and 7 before
    // the common 120, and undo has to restore three different values.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text->GetLetter(i)->m_RegionColor, UINT(5 + i));
}

// ---- Contents, fonts, heights and layout

namespace {

// A single counter outside the template, because a static member would exist once for every Base
// and split the count. It is never reset, so tests must compare differences and not the absolute
// number.
int g_TextCmdsLetterDeaths = 0;

// A user-font letter as the font library makes one: a class of its own.
class TestUserLetter : public CLetter {
public:
    // Has to be requested explicitly, since declaring the copy constructor stops the compiler from
    // supplying a default one.
    TestUserLetter() = default;
    TestUserLetter(const TestUserLetter&) = default;
    // Must make its own class. A Clone inherited from CLetter would not make a TestUserLetter, and
    // the letter would lose its class whenever it was copied.
    std::unique_ptr<CLetter> Clone() const override { return std::make_unique<TestUserLetter>(*this); }
};

// Letters that count their deaths, copied in their own class.
template <class Base> class DyingLetter : public Base {
public:
    // Wraps a copy of an ordinary letter; the original is left as it is and its own death is not
    // counted.
    explicit DyingLetter(const Base& from) : Base(from) {}
    DyingLetter(const DyingLetter& other) : Base(other) {}
    // Counts every destroyed object of this template, temporaries and clones included. A test that
    // expects an exact number must therefore leave no other such letters dying in the span it
    // measures.
    ~DyingLetter() override { ++g_TextCmdsLetterDeaths; }
    // Overridden again so that copies stay counted and keep the same typeid. With the Clone of
    // Base they would drop out of the count and the class comparison would fail.
    std::unique_ptr<CLetter> Clone() const override { return std::make_unique<DyingLetter>(*this); }
};

std::vector<std::string> LetterClasses(const CEmbText& text) {
    std::vector<std::string> names;
    for (const auto& letter : text.GetLetters()) {
        // typeid applied to a reference to a polymorphic object gives the class it really has, not
        // CLetter. The names differ between compilers, so they are only fit to be compared with
        // each other.
        const CLetter& one = *letter;
        names.push_back(typeid(one).name());
    }
    return names;
}

std::vector<int> FontIds(const CEmbText& text) {
    std::vector<int> ids;
    for (const auto& letter : text.GetLetters())
        ids.push_back(letter->m_FontID);
    return ids;
}

} // namespace

TEST(TextCmdsTest, EditedCharactersKeepTheirLetterClassesAndLineBreaksAndTheStepFreesWhatItHolds) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIO", 0, 0));
    // The model is a clone because SetLetters below replaces the text's letters; a reference to
    // letter 0 itself could not be relied on after that.
    const std::unique_ptr<CLetter> copy = text->GetLetter(0)->Clone();
    const CLetter& model = *copy;
    {
        // The original letters are replaced by counting ones before the command is made, so the
        // state that undo must restore consists of three letters of a known class.
        CLetterList old;
        for (const auto& letter : text->GetLetters())
            old.push_back(std::make_unique<DyingLetter<CLetter>>(*letter));
        text->SetLetters(std::move(old), CLineStarts{}, TRUE);
    }
    const std::vector<std::string> before = LetterClasses(*text);
    CLetterList letters;
    lettertest::TestTrueTypeLetter trueType(model);
    trueType.SetFaceName("Serif");
    letters.push_back(std::make_unique<DyingLetter<lettertest::TestTrueTypeLetter>>(trueType));
    TestUserLetter user;
    user.m_Code = 'I';
    letters.push_back(std::make_unique<DyingLetter<TestUserLetter>>(user));
    letters.push_back(std::make_unique<DyingLetter<CLetter>>(model));
    letters.push_back(std::make_unique<DyingLetter<CLetter>>(model));
    Design::Edit edit(d);
    // The letters are moved into the command, so the local list must not be used afterwards. The
    // line starts {0, 2} make two lines: letters 0 and 1, then letters 2 and 3.
    edit.Run(new CEditTextCmd(text, std::move(letters), CLineStarts{0, 2}));
    edit.Push();
    const std::vector<std::string> after = LetterClasses(*text);
    ASSERT_EQ(after.size(), 4u);
    // The four new letters are of the TrueType, user, plain and plain classes. Copying them
    // through the base class would make these names equal.
    EXPECT_NE(after[0], after[1]);
    EXPECT_NE(after[1], after[2]);
    for (int round = 0; round < 3; ++round) {
        d.Undo();
        EXPECT_EQ(LetterClasses(*text), before);
        EXPECT_EQ(text->GetLineStarts(), CLineStarts{});
        d.Redo();
        EXPECT_EQ(LetterClasses(*text), after);
        EXPECT_EQ(text->GetLineStarts(), (CLineStarts{0, 2}));
    }
    // Undone, the step holds the four new letters; a new step discards it with them.
    d.Undo();
    // Taken after the last undo, when the text has its three old letters back and the step holds
    // the four new ones. Exactly four deaths may follow: a smaller number means a leak, a larger
    // one that letters of the text died too.
    const int deaths = g_TextCmdsLetterDeaths;
    Design::Edit other(d);
    other.Run(new CMoveCmd(text, 1, 1));
    other.Push();
    EXPECT_EQ(g_TextCmdsLetterDeaths - deaths, 4);
    EXPECT_EQ(LetterClasses(*text), before);
}

TEST(TextCmdsTest, AFontChangeOfSelectedLettersGivesEachItsOwnFontBack) {
    Design d;
    for (WORD c : {'H', 'I', 'O'}) {
        // Shapes are registered by font and character code. Fonts 1 and 2 get all three characters
        // of the text, so either font can supply the shape of any listed letter.
        d.host.m_Fonts.m_Shapes[{1, c}] = lettertest::ShapeO();
        d.host.m_Fonts.m_Shapes[{2, c}] = lettertest::ShapeI();
    }
    CEmbNText* text = d.Add(d.NewText("HIOHI", 0, 0));
    std::vector<LOGFONTA> faces(1);
    // Letter 3 starts in font 2 and letter 1 in font 0. Undo therefore has to give two different
    // fonts back after both letters had font 1.
    text->SetFont(LetterIndexes({3}), {2}, faces);
    ASSERT_EQ(FontIds(*text), (std::vector<int>{0, 0, 0, 2, 0}));
    Design::Edit edit(d);
    edit.Run(new CTextFontCmd(text, 1, nullptr, LetterIndexes({1, 3})));
    edit.Push();
    EXPECT_EQ(FontIds(*text), (std::vector<int>{0, 1, 0, 1, 0}));
    d.Undo();
    EXPECT_EQ(FontIds(*text), (std::vector<int>{0, 0, 0, 2, 0}));
    d.Redo();
    EXPECT_EQ(FontIds(*text), (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST(TextCmdsTest, TheTrueTypeCountIsThatOfTheHeldEntries) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIOHI", 0, 0));
    LOGFONTA face{};
    std::snprintf(face.lfFaceName, LF_FACESIZE, "%s", "Serif");
    Design::Edit edit(d);
    // Font id -1 together with a face selects TrueType; a built-in font is given by its id and a
    // null face. The letters are listed out of order on purpose of the call: 4, 0, 2.
    auto* toTrueType = edit.Run(new CTextFontCmd(text, -1, &face, LetterIndexes({4, 0, 2})));
    EXPECT_EQ(toTrueType->GetTrueTypeLetterCount(), 0) << "it holds the former built-in fonts";
    // Once run, a command holds the entries it replaced. This one covers the whole text and
    // replaced three TrueType letters, so it reports 3, while the first replaced built-in fonts
    // and reports 0.
    auto* back = edit.Run(new CTextFontCmd(text, 0, nullptr));
    EXPECT_EQ(back->GetTrueTypeLetterCount(), 3);
    edit.Push();
    EXPECT_EQ(FontIds(*text), (std::vector<int>{0, 0, 0, 0, 0}));
    // Running the commands may already have reported progress. Clearing it makes the first entry
    // after the undo belong to that undo, which makes three TrueType letters again and so
    // announces 2 * 3 = 6.
    d.host.m_Fonts.m_Progress.clear();
    d.Undo();
    EXPECT_EQ(FontIds(*text), (std::vector<int>{0, 0, 0, 0, 0}));
    // The store's progress covers twice the TrueType letters the step makes again.
    ASSERT_FALSE(d.host.m_Fonts.m_Progress.empty());
    EXPECT_EQ(d.host.m_Fonts.m_Progress.front(), 6);
}

TEST(TextCmdsTest, AHeightBelowTheMinimumIsRaisedAndUndoRestoresExactly) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HI", 0, 0));
    CLetter* letter = text->GetLetter(1);
    const float minimum = float(letter->GetMinimumHeight());
    // The letter starts below its minimum itself.
    letter->m_Scale = letter->DesignHeightToLetter(minimum / 2.0f) / letter->m_Size;
    const float start = letter->GetHeight();
    Design::Edit edit(d);
    edit.Run(new CTextHeightCmd(text, minimum / 4.0f, LetterIndexes({1})));
    edit.Push();
    EXPECT_FLOAT_EQ(letter->LetterHeightToDesign(letter->GetHeight()), minimum);
    d.Undo();
    // Compared exactly, not approximately. The former height lies below the minimum, so an undo
    // that went through the same raising as the command would return the minimum instead.
    EXPECT_EQ(letter->GetHeight(), start);
    d.Redo();
    EXPECT_FLOAT_EQ(letter->LetterHeightToDesign(letter->GetHeight()), minimum);
}

TEST(TextCmdsTest, TheBasePointShiftAndBack) {
    for (int alignment : {0, 1, 2}) {
        SCOPED_TRACE(alignment);
        Design d;
        CEmbNText* text = d.Add(d.NewText("HI", 0, 0));
        // The empty index array goes with a change that sets the alignment alone. The lambda is
        // called on the spot to build that change.
        text->SetTextAttrs(CDWordArray(), [&] {
            CTextAttrChange change;
            change.m_bAlignment = TRUE;
            change.m_Alignment = alignment;
            return change;
        }());
        const CFPoint start = text->GetBasePointF();
        Design::Edit edit(d);
        edit.Run(new CTextShiftPosCmd(text, 30.0f));
        edit.Push();
        // How much of the shift reaches the base point depends on the alignment: for a shift of 30
        // it moves by 0 under alignment 0, by 15 under 1 and by 30 under 2.
        EXPECT_EQ(text->GetBasePointF().x, start.x + (alignment == 2   ? 30.0f
                                                      : alignment == 1 ? 15.0f
                                                                       : 0.0f));
        d.Undo();
        EXPECT_EQ(text->GetBasePointF().x, start.x);
    }
}

TEST(TextCmdsTest, AnAngleOfTwoLettersAndEachOwnAngleBack) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIOHI", 0, 0));
    text->GetLetter(3)->m_Angle = 10.0f;
    Design::Edit edit(d);
    // The arguments are pairs of a flag and a value, and the third pair, the angle, is the one
    // applied. The angles go from 0, 0, 0, 10, 0 to 0, 30, 0, 30, 0 and back.
    edit.Run(new CTextAttrCmd(text, LetterIndexes({1, 3}), FALSE, 0.0f, FALSE, 0.0f, TRUE, 30.0f));
    edit.Push();
    std::vector<float> angles;
    for (int i = 0; i < 5; ++i)
        angles.push_back(text->GetLetter(i)->m_Angle);
    EXPECT_EQ(angles, (std::vector<float>{0, 30, 0, 30, 0}));
    d.Undo();
    angles.clear();
    for (int i = 0; i < 5; ++i)
        angles.push_back(text->GetLetter(i)->m_Angle);
    EXPECT_EQ(angles, (std::vector<float>{0, 0, 0, 10, 0}));
}

TEST(TextCmdsTest, VerticalWritingReshapesTheProlongedSoundMarkOfBuiltInFontsOnly) {
    Design d;
    // The two codes get shapes with different figure counts, so the count alone tells which shape
    // a letter carries. In vertical writing the built-in letter takes the shape registered under
    // 65372, going from three figures to two, while its m_Code stays 12540.
    d.host.m_Fonts.m_Shapes[{0, 12540}] = lettertest::ShapeH(); // three figures
    d.host.m_Fonts.m_Shapes[{0, 65372}] = lettertest::ShapeI(); // two
    CLetterList letters;
    letters.push_back(lettertest::FontLetter(0, 12540, 100.0f, lettertest::ShapeH()));
    // Has the same code and shape as letter 0 but font id -1, so the kind of font is what decides
    // that its three figures stay.
    auto trueType = std::make_unique<lettertest::TestTrueTypeLetter>(
        *lettertest::FontLetter(0, 12540, 100.0f, lettertest::ShapeH()));
    trueType->m_FontID = -1;
    letters.push_back(std::move(trueType));
    auto* text = d.Add(new CEmbNText(d.Services(), std::move(letters), CLineStarts{}, 0, 0, 0, 100, 0, FALSE,
                                     0, 0, FALSE, FALSE, 1, 1));
    auto figures = [&](int i) { return text->GetLetter(i)->m_OneLetter.GetFigures().size(); };
    ASSERT_EQ(figures(0), 3u);
    ASSERT_EQ(figures(1), 3u);
    text->GetLetter(1)->m_ShiftY = 7.0f;
    Design::Edit edit(d);
    // Of the seven pairs of flag and value, the sixth is applied: it turns vertical writing on.
    edit.Run(new CTextAttrCmd(text, FALSE, 0, FALSE, 0, FALSE, 0, FALSE, 0, FALSE, 0, TRUE, TRUE, FALSE, 0));
    edit.Push();
    EXPECT_TRUE(text->IsVertical());
    EXPECT_EQ(figures(0), 2u);
    EXPECT_EQ(text->GetLetter(0)->m_Code, 12540);
    EXPECT_EQ(figures(1), 3u);
    // The shifts across the writing direction change their sense with it.
    EXPECT_EQ(text->GetLetter(1)->m_ShiftY, -7.0f);
    d.Undo();
    EXPECT_FALSE(text->IsVertical());
    EXPECT_EQ(figures(0), 3u);
    EXPECT_EQ(text->GetLetter(1)->m_ShiftY, 7.0f);
}

TEST(TextCmdsTest, ReadyValuesOfAnUnknownSelectorChangeNothing) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIO", 0, 0));
    const std::string before = Snapshot(d);
    Design::Edit edit(d);
    // Two ready values for two listed letters, but selector 3 matches no attribute. The step is
    // still pushed, so its undo must be as harmless as its run.
    edit.Run(new CTextAttrCmd(text, LetterIndexes({0, 1}), 3, std::vector<float>{5.0f, 6.0f}));
    edit.Push();
    EXPECT_EQ(Snapshot(d), before);
    d.Undo();
    EXPECT_EQ(Snapshot(d), before);
}

TEST(TextCmdsTest, TheTextSpacingIsHeldInObjectUnits) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIO", 0, 0));
    // Object units of half a design unit.
    text->Scale(0, 0, 0.5f, 0.5f);
    Design::Edit edit(d);
    edit.Run(new CTextAttrCmd(text, FALSE, 0, FALSE, 0, FALSE, 0, TRUE, 20.0f, FALSE, 0, FALSE, 0, FALSE, 0));
    edit.Push();
    // The 20 passed to the command are design units. With the object scaled by a half, one design
    // unit is two object units, so the text stores 20 / 0.5 = 40.
    EXPECT_FLOAT_EQ(text->GetTextSpacing(), 40.0f);
    d.Undo();
    EXPECT_FLOAT_EQ(text->GetTextSpacing(), 0.0f);
}

TEST(TextCmdsTest, EditedLettersUndoneAndRedoneGiveTheSewingOrderBackAsItWas) {
    Design d;
    CEmbNText* text = d.NewText("HI", 0, 0);
    CEmbRect* rect = d.NewRect(300, 0);
    d.doc.m_ObjList.AddTail(text);
    d.doc.m_ObjList.AddTail(rect);
    // The text's parts among the rectangle's, as the sewing-order window may leave them.
    CSewOrderList& order = d.doc.GetSewOrderList();
    // The order is written by hand, with each of the text's four parts and the rectangle's three
    // parts listed once. The text's parts are scattered and not ascending, so an undo that rebuilt
    // a regular order could not reproduce it.
    for (const auto& [object, part] : std::vector<std::pair<CEmbObj*, int>>{
             {text, 2}, {rect, 0}, {text, 0}, {rect, 2}, {text, 3}, {rect, 1}, {text, 1}}) {
        CSewOrderElement e(object, part);
        order.AddTail(e);
    }
    const std::string before = d.Order();
    CLetterList letters = d.Letters("OHI");
    // The dialog keeps the old letter 0 as the new letter 1.
    letters[1]->m_OldIndex = 0;
    Design::Edit edit(d);
    edit.Run(new CEditTextCmd(text, std::move(letters), CLineStarts{}));
    edit.Push();
    const std::string after = d.Order();
    EXPECT_NE(after, before);
    for (int round = 0; round < 2; ++round) {
        d.Undo();
        EXPECT_EQ(d.Order(), before);
        d.Redo();
        EXPECT_EQ(d.Order(), after);
    }
}

// ---- Name fields: texts laid out in a frame

namespace {

// A name field of the letters, its name-drop letters made from them.
CEmbNText* FramedText(Design& d, const char* letters) {
    CEmbNText* text = d.Add(d.NewText(letters, 0, 300));
    text->SetFrame(TRUE);
    // The name-drop letters are made from the letters as they are at this moment. Values a test
    // writes into the text's letters later do not reach them, and several tests below depend on
    // that difference.
    text->MakeFrameLetters();
    return text;
}

template <class Value> std::vector<Value> EachOf(const CLetterList& letters, Value CLetter::*field) {
    std::vector<Value> values;
    // Unary * binds tighter than .*, so this reads the field of the letter pointed to. The field
    // pointer also fixes the element type of the result.
    for (const auto& letter : letters)
        values.push_back(*letter.*field);
    return values;
}

} // namespace

// Whatever letters are listed, a name field's letters change together to the first entry's value
// and undo gives them all the first letter's former value; the colours reach the name-drop
// letters too. The monogram forms know no frames.
TEST(TextCmdsTest, AFrameTextsLettersChangeTogetherAndItsNameDropLettersFollowTheColours) {
    struct Case {
        const char* name;
        UINT CLetter::*field;
        std::function<CEditCmd*(CEmbText*)> make;
        // True where the command treats the name field as a unit: it changes all letters and
        // undoes to the first one's value. The flag after it says whether the name-drop letters
        // are expected to change as well.
        bool frame;
        bool follows;
    };
    const std::vector<Case> cases = {
        {"region colour", &CLetter::m_RegionColor,
         [](CEmbText* t) { return new CTextColorCmd(t, 99, LetterIndexes({2})); }, true, true},
        {"line colour", &CLetter::m_LineColor,
         [](CEmbText* t) { return new CTextLineColorCmd(t, 99, LetterIndexes({2})); }, true, true},
        {"monogram region colour", &CLetter::m_RegionColor,
         [](CEmbText* t) { return new CMonogramTextColorCmd(t, 99, LetterIndexes({2})); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d;
        CEmbNText* text = FramedText(d, "HIO");
        for (int i = 0; i < 3; ++i)
            text->GetLetter(i)->*c.field = UINT(20 + i);
        const std::vector<UINT> frameBefore = EachOf(text->GetFrameLetters(), c.field);
        Design::Edit edit(d);
        edit.Run(c.make(text));
        edit.Push();
        // The round brackets matter: (3, 99) is three letters of 99, while {3, 99} would be two
        // elements. With letter 2 listed, 20, 21, 22 becomes 99, 99, 99 for a frame command and
        // returns as 20, 20, 20; the monogram command gives 20, 21, 99 and returns 20, 21, 22.
        const std::vector<UINT> done = c.frame ? std::vector<UINT>(3, 99) : std::vector<UINT>({20, 21, 99});
        const std::vector<UINT> undone = c.frame ? std::vector<UINT>(3, 20) : std::vector<UINT>({20, 21, 22});
        EXPECT_EQ(EachOf(text->GetLetters(), c.field), done);
        EXPECT_EQ(EachOf(text->GetFrameLetters(), c.field),
                  c.follows ? std::vector<UINT>(3, 99) : frameBefore);
        for (int round = 0; round < 2; ++round) {
            d.Undo();
            EXPECT_EQ(EachOf(text->GetLetters(), c.field), undone);
            if (c.follows)
                EXPECT_EQ(EachOf(text->GetFrameLetters(), c.field), std::vector<UINT>(3, 20));
            d.Redo();
            EXPECT_EQ(EachOf(text->GetLetters(), c.field), done);
        }
    }
}

TEST(TextCmdsTest, AFrameTextsKindChangeReachesEveryLetterButNotTheNameDropLetters) {
    Design d;
    CEmbNText* text = FramedText(d, "HIO");
    // Letter 1 is both the listed one and the one that differs. Undo still gives 0, 0, 0: its
    // former kind 1 is replaced by the kind of letter 0.
    text->GetLetter(1)->m_RegionKind = 1;
    Design::Edit edit(d);
    edit.Run(new CTextKindCmd(text, 2, LetterIndexes({1})));
    edit.Push();
    EXPECT_EQ(EachOf(text->GetLetters(), &CLetter::m_RegionKind), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(EachOf(text->GetFrameLetters(), &CLetter::m_RegionKind), (std::vector<int>{0, 0, 0}));
    d.Undo();
    EXPECT_EQ(EachOf(text->GetLetters(), &CLetter::m_RegionKind), (std::vector<int>{0, 0, 0}));
}

// A name field has one font: a change of one letter's font reaches all letters and the name-drop
// letters; undo gives them all the first letter's former font, though they differed; the frame
// is re-based on the name-drop letters and keeps its place in the design.
TEST(TextCmdsTest, AFontChangeOnAFrameTextGivesEveryLetterOneFont) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIO", 0, 300));
    std::vector<LOGFONTA> faces(1);
    // Sets the fonts to 0, 2, 0 before the frame exists. The undo below must give 0, 0, 0, so
    // letter 1 does not get its font 2 back.
    text->SetFont(LetterIndexes({1}), {2}, faces);
    text->SetFrame(TRUE);
    text->MakeFrameLetters();
    text->UpdateFrameCorners();
    // A copy, because UpdateFrameCorners computes the corners into the same member again after the
    // font change. The new corners may be off by up to 2 units in each direction.
    const std::vector<CPoint> corners = text->m_FrameCorners;
    Design::Edit edit(d);
    auto* command = edit.Run(new CTextFontCmd(text, 1, nullptr, LetterIndexes({2})));
    edit.Push();
    EXPECT_EQ(FontIds(*text), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(EachOf(text->GetFrameLetters(), &CLetter::m_FontID), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(command->GetTrueTypeLetterCount(), 0);
    text->UpdateFrameCorners();
    for (size_t k = 0; k < corners.size(); ++k) {
        EXPECT_NEAR(text->m_FrameCorners[k].x, corners[k].x, 2) << k;
        EXPECT_NEAR(text->m_FrameCorners[k].y, corners[k].y, 2) << k;
    }
    for (int round = 0; round < 2; ++round) {
        d.Undo();
        EXPECT_EQ(FontIds(*text), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(EachOf(text->GetFrameLetters(), &CLetter::m_FontID), (std::vector<int>{0, 0, 0}));
        d.Redo();
        EXPECT_EQ(FontIds(*text), (std::vector<int>{1, 1, 1}));
    }
}

// A name field without letters has no first letter to take a value from: nothing changes.
TEST(TextCmdsTest, AFrameTextWithoutLettersIsLeftAlone) {
    Design d;
    CEmbNText* text = FramedText(d, "");
    const std::string start = Snapshot(d);
    Design::Edit edit(d);
    // Index 0 is listed although the text has no letter 0. The command has to notice the empty
    // text before it looks up either the listed or the first letter.
    EXPECT_NO_THROW(edit.Run(new CTextColorCmd(text, 99, LetterIndexes({0}))));
    EXPECT_NO_THROW(edit.Run(new CTextLineColorCmd(text, 99)));
    EXPECT_NO_THROW(edit.Run(new CTextFontCmd(text, 1, nullptr, LetterIndexes({0}))));
    edit.Push();
    EXPECT_EQ(Snapshot(d), start);
    EXPECT_NO_THROW(d.Undo());
    EXPECT_EQ(Snapshot(d), start);
}

namespace {

// Gives the codes as stored, with any shift of a positional font still in them.
std::vector<int> Codes(const CEmbText& text) {
    std::vector<int> codes;
    for (const auto& letter : text.GetLetters())
        codes.push_back(letter->m_Code);
    return codes;
}

} // namespace

// The positional fonts 400 and 401 keep a letter under its code shifted by its place; a change
// of font takes the shift off or puts it on, and undo and redo give codes and fonts back each
// time.
TEST(TextCmdsTest, AMonogramFontChangeMovesTheCodesAndUndoGivesThemBack) {
    struct Case {
        const char* name;
        int from;
        // Only a view of its elements, which live as long as the array of cases they are
        // initialised in. Keep the cases in a plain array: copied into a std::vector, they would
        // point at elements that are gone.
        std::initializer_list<WORD> codes;
        std::vector<DWORD> selection; // empty: the whole monogram
        int to;
        std::vector<int> codesAfter;
        std::vector<int> fontsAfter;
    };
    // The shift is 0, 32 or 64. For A, B, C at three places the stored codes are 65, 98 and 131,
    // and leaving font 400 makes them 65, 66 and 67. With letter 2 alone selected only 131
    // changes, to 67. A change from 400 to 401 leaves 98 as it is, and the fourth of four letters
    // has no shift.
    const Case cases[] = {
        {"one letter", 400, {'A' + 32}, {}, 410, {'A'}, {410}},
        {"two letters", 401, {'A', 'B' + 64}, {}, 411, {'A', 'B'}, {411, 411}},
        {"three letters", 400, {'A', 'B' + 32, 'C' + 64}, {}, 410, {'A', 'B', 'C'}, {410, 410, 410}},
        {"four letters", 400, {'A', 'B' + 32, 'C' + 64, 'A'}, {}, 410, {'A', 'B', 'C', 'A'}, {410, 410, 410, 410}},
        {"the last of three", 400, {'A', 'B' + 32, 'C' + 64}, {2}, 410, {'A', 'B' + 32, 'C'}, {400, 400, 410}},
        {"into a positional font", 410, {'A', 'B', 'C'}, {}, 401, {'A', 'B' + 32, 'C' + 64}, {401, 401, 401}},
        {"between positional fonts", 400, {'A', 'B' + 32}, {}, 401, {'A', 'B' + 32}, {401, 401}},
        {"between other fonts", 410, {'A', 'B'}, {1}, 411, {'A', 'B'}, {410, 411}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d;
        CEmbMText* monogram = d.Add(d.NewMonogram(c.from, c.codes));
        const std::vector<int> codesBefore = Codes(*monogram), fontsBefore = FontIds(*monogram);
        Design::Edit edit(d);
        CDWordArray selection;
        for (DWORD i : c.selection)
            selection.Add(i);
        // An empty selection in the table means the constructor without a list, which covers the
        // whole monogram; it is not passed on as an empty list.
        if (c.selection.empty())
            edit.Run(new CMonogramTextFontCmd(monogram, c.to, nullptr));
        else
            edit.Run(new CMonogramTextFontCmd(monogram, c.to, nullptr, selection));
        edit.Push();
        EXPECT_EQ(Codes(*monogram), c.codesAfter);
        EXPECT_EQ(FontIds(*monogram), c.fontsAfter);
        for (int round = 0; round < 2; ++round) {
            d.Undo();
            EXPECT_EQ(Codes(*monogram), codesBefore) << "undo " << round;
            EXPECT_EQ(FontIds(*monogram), fontsBefore) << "undo " << round;
            d.Redo();
            EXPECT_EQ(Codes(*monogram), c.codesAfter) << "redo " << round;
            EXPECT_EQ(FontIds(*monogram), c.fontsAfter) << "redo " << round;
        }
    }
}

// The store counts the TrueType letters a monogram's font step makes again, as a text's; the
// shift of the positional font comes off on the way to TrueType and back on the way back.
TEST(TextCmdsTest, AMonogramFontStepCountsItsTrueTypeLetters) {
    Design d;
    CEmbMText* monogram = d.Add(d.NewMonogram(400, {'A', 'B' + 32, 'C' + 64}));
    LOGFONTA face{};
    std::snprintf(face.lfFaceName, LF_FACESIZE, "%s", "Serif");
    Design::Edit edit(d);
    // Letter 2 loses its shift of 64 and goes from 131 to 67, letter 0 had none to lose, and the
    // unlisted letter 1 keeps 98 along with font 400.
    auto* toTrueType = edit.Run(new CMonogramTextFontCmd(monogram, -1, &face, LetterIndexes({2, 0})));
    EXPECT_EQ(toTrueType->GetTrueTypeLetterCount(), 0) << "it holds the former positional fonts";
    EXPECT_EQ(Codes(*monogram), (std::vector<int>{'A', 'B' + 32, 'C'}));
    // Runs over the whole monogram although letter 1 is already in font 400. Its code must stay 98
    // and not be shifted a second time, while letter 2 goes from 67 back to 131.
    auto* back = edit.Run(new CMonogramTextFontCmd(monogram, 400, nullptr));
    EXPECT_EQ(back->GetTrueTypeLetterCount(), 2);
    edit.Push();
    EXPECT_EQ(Codes(*monogram), (std::vector<int>{'A', 'B' + 32, 'C' + 64}));
    d.host.m_Fonts.m_Progress.clear();
    d.Undo();
    EXPECT_EQ(FontIds(*monogram), (std::vector<int>{400, 400, 400}));
    EXPECT_EQ(Codes(*monogram), (std::vector<int>{'A', 'B' + 32, 'C' + 64}));
    ASSERT_FALSE(d.host.m_Fonts.m_Progress.empty());
    // The undo makes the two letters TrueType again on its way back, and the progress is twice
    // that number.
    EXPECT_EQ(d.host.m_Fonts.m_Progress.front(), 4);
}

// A selection that names no letter of the monogram is refused before any code moves.
TEST(TextCmdsTest, AMonogramFontChangeOfAMissingLetterChangesNothing) {
    Design d;
    CEmbMText* monogram = d.Add(d.NewMonogram(400, {'A', 'B' + 32}));
    Design::Edit edit(d);
    // The valid index 1 comes before the missing 5. Checking the indexes one at a time while
    // changing letters would already have taken the shift off letter 1, turning 98 into 66.
    auto* command = new CMonogramTextFontCmd(monogram, 410, nullptr, LetterIndexes({1, 5}));
    CObList& objects = d.doc.m_ObjList;
    // Do is called directly and not through Run, so the command that throws stays with the test,
    // which deletes it on the next line.
    EXPECT_ANY_THROW(command->Do(objects));
    delete command;
    EXPECT_EQ(Codes(*monogram), (std::vector<int>{'A', 'B' + 32}));
    EXPECT_EQ(FontIds(*monogram), (std::vector<int>{400, 400}));
}
