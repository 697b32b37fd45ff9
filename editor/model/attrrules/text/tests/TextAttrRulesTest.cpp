// The text form's conversions, edit-box reading, spin positions, the enable table and the tab's
// sizes.
#include "editor/model/attrrules/text/TextAttrRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TextAttrRules;

// Whole turns are taken off first and a negative rest is brought up by 360: -400 leaves -40, shown
// as 320. A full turn in either direction gives 0, so 360 is not a value the box can show.
TEST(TextAttrRules, AngleBoxReducesAndClamps) {
    const struct {
        int typed, shown;
    } cases[] = {{370, 10}, {-30, 330}, {-400, 320}, {359, 359}, {360, 0}, {720, 0}, {-360, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampAngle(c.typed), c.shown) << c.typed;
}

// The shown angle is 360 less the stored one, as a whole number within one turn: 90.4 gives 269.6,
// shown as 270, and 400 counts as 40, shown as 320. A stored 359.6 must come out as 0, not as 360.
TEST(TextAttrRules, StoredAndShownAnglesTurnOppositeWays) {
    const struct {
        float stored;
        int shown;
    } cases[] = {{30.0f, 330},  {0.0f, 0},    {359.6f, 0},  {90.4f, 270},
                 {180.0f, 180}, {-30.0f, 30}, {400.0f, 320}};
    for (const auto& c : cases)
        EXPECT_EQ(ShownAngle(c.stored), c.shown) << c.stored;
    // Going to the stored angle and back must return the same number. 0 is the case to watch,
    // since 360 - 0 would leave the range.
    for (int shown : {0, 1, 90, 330, 359}) {
        const int stored = StoredAngle(shown);
        EXPECT_GE(stored, 0);
        EXPECT_LT(stored, 360);
        EXPECT_EQ(ShownAngle(float(stored)), shown) << shown;
    }
}

// The 100 passed to ReadWhole is the value of an empty box. A lone "-" or "." is not empty and
// reads as 0, and reading stops at the first character that does not fit, so "12x4" gives 12. The
// limits are 0 and 1000.
TEST(TextAttrRules, LineSpacingBox) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"", 100}, {"2000", 1000}, {"-5", 0}, {"150", 150}, {"-", 0}, {".", 0}, {"12x4", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampLineSpacing(ReadWhole(c.text, 100)), c.value) << '"' << c.text << '"';
}

// The limit depends on the unit: 100 mm or 3.94 inch either way. Rounding belongs to the display
// alone, so 1.234 keeps its value while the box shows "1.2". A half-typed "-" reads as zero
// without a minus sign.
TEST(TextAttrRules, LengthBoxReadsClampsAndShows) {
    const struct {
        const char* text;
        bool inch;
        float value;
        const char* shown;
    } cases[] = {
        {"-", false, 0.0f, "0.0"},       {"-.", false, 0.0f, "0.0"},      {"", false, 0.0f, "0.0"},
        {"250", false, 100.0f, "100.0"}, {"1.234", false, 1.234f, "1.2"}, {"-250", false, -100.0f, "-100.0"},
        {"5", true, 3.94f, "3.94"},      {"1.5", true, 1.5f, "1.50"},     {"2.5mm", false, 2.5f, "2.5"},
    };
    for (const auto& c : cases) {
        const float v = ClampLength(ReadDecimal(c.text), c.inch);
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
        EXPECT_EQ(FormatLength(v, c.inch), c.shown) << c.text;
    }
}

// The limit of the new unit is applied after the conversion: -200 mm would be about -7.87 inch and
// becomes -3.94.
TEST(TextAttrRules, UnitSwitchConvertsAndClamps) {
    EXPECT_EQ(FormatLength(ConvertLength(25.4f, true), true), "1.00");
    EXPECT_EQ(FormatLength(ConvertLength(100.0f, true), true), "3.94");
    // 3.94 inch is 100.076 mm, clamped.
    EXPECT_FLOAT_EQ(ConvertLength(3.94f, false), 100.0f);
    EXPECT_EQ(FormatLength(ConvertLength(1.0f, false), false), "25.4");
    EXPECT_FLOAT_EQ(ConvertLength(-200.0f, true), -3.94f);
}

// The second argument is the writing direction: 0 turns the sign, 1 keeps it. The same function
// serves both ways, with a division by the units per millimetre or inch towards the form and a
// multiplication towards the object.
TEST(TextAttrRules, ShiftYSignFollowsWritingDirection) {
    // A stored shift of +10 design units in millimetres.
    EXPECT_FLOAT_EQ(ShiftYSign(10.0f, 0) / float(DesignPerUnit(false)), -1.0f);
    EXPECT_FLOAT_EQ(ShiftYSign(10.0f, 1) / float(DesignPerUnit(false)), 1.0f);
    EXPECT_FLOAT_EQ(ShiftYSign(-2.54f, 0) * float(DesignPerUnit(true)), 2.54f * 254);
    // Zero keeps its sign, so it never shows as "-0.0".
    EXPECT_EQ(FormatLength(ShiftYSign(0.0f, 0), false), "0.0");
}

// A spin control holds whole numbers, so a step is 0.1 mm or 0.01 inch: 1.25 mm is 12.5 steps and
// becomes 13, and 3.94 inch is 394.
TEST(TextAttrRules, SpinPositions) {
    EXPECT_EQ(LengthSpinPosition(1.25f, false), 13); // halves away from zero
    EXPECT_EQ(LengthSpinPosition(-1.25f, false), -13);
    EXPECT_EQ(LengthSpinPosition(3.94f, true), 394);
    EXPECT_FLOAT_EQ(LengthFromSpin(1, false), 0.1f);
    EXPECT_FLOAT_EQ(LengthFromSpin(-394, true), -3.94f);
    // Negative angles down to -180 are brought up by one turn, so -1 gives 359. Anything lower, as
    // -181 shows, starts the spin at 0.
    const struct { int box, position; } boxes[] = {{-1, 359}, {-180, 180}, {-181, 0}, {0, 0}, {200, 200}};
    for (const auto& c : boxes)
        EXPECT_EQ(AngleSpinPosition(c.box), c.position) << c.box;
    // One step down from 0 and one up from 359 wrap round.
    EXPECT_EQ(AngleFromSpin(AngleSpinPosition(0) - 1), 359);
    EXPECT_EQ(AngleFromSpin(AngleSpinPosition(359) + 1), 0);
    EXPECT_EQ(AngleFromSpin(-10), 350);
}

namespace {

using K = TextObjectFacts;

// Facts that are not set here keep the defaults of TextObjectFacts, so each row states just what
// sets its objects apart.
TextObjectFacts TextAttrObj(K::Kind kind) {
    TextObjectFacts o;
    o.kind = kind;
    return o;
}

TextObjectFacts TextAttrPlain(bool lines, bool field, bool maintained) {
    TextObjectFacts o = TextAttrObj(K::Plain);
    o.severalLines = lines;
    o.nameField = field;
    o.maintained = maintained;
    return o;
}

TextObjectFacts TextAttrPath(bool perStep, bool spread) {
    TextObjectFacts o = TextAttrObj(K::Path);
    o.oneLetterPerStep = perStep;
    o.spread = spread;
    return o;
}

// Each digit names a group counted from 1, so "12" turns on e.on[0] and e.on[1], and an empty
// string turns on none. The index is not checked here: use digits from '1' up to the number of
// groups.
Enabling TextAttrOn(const std::string& groups, unsigned cleared) {
    Enabling e;
    for (char g : groups)
        e.on[size_t(g - '1')] = true;
    e.cleared = cleared;
    return e;
}

// Writes the groups in the same digits as the tables, so a failed row prints something like "12
// cleared 0" that can be held against its expected string.
std::string TextAttrShow(const Enabling& e) {
    std::string s;
    for (size_t i = 0; i < e.on.size(); ++i)
        if (e.on[i])
            s += char('1' + i);
    return s + " cleared " + std::to_string(e.cleared);
}

// The two shifts are left out: selected monograms keep groups 1 and 2 on, and their values stay
// shown.
constexpr unsigned kFive = ClearAngle | ClearSpacing | ClearLineSpacing | ClearDirection | ClearAlignment;

} // namespace

// One object can decide for the whole selection: a single non-text turns every group off, and a
// single path text brings the path row to the plain text beside it. Spread letters also lose group
// 4 and the spacing, and one letter per step loses group 1 and the x shift as well. Group 9 goes
// off as soon as one plain text has several lines.
TEST(TextAttrRules, EnableTableForTheSelectTool) {
    const struct {
        const char* name;
        std::vector<TextObjectFacts> objects;
        Enabling expected;
    } rows[] = {
        {"nothing", {}, TextAttrOn("", ClearSeven)},
        {"not all text",
         {TextAttrPlain(false, false, false), TextAttrObj(K::NotText)},
         TextAttrOn("", ClearSeven)},
        {"all monograms", {TextAttrObj(K::Monogram), TextAttrObj(K::Monogram)}, TextAttrOn("12", kFive)},
        {"monogram mixed in",
         {TextAttrObj(K::Monogram), TextAttrPlain(false, false, false)},
         TextAttrOn("", ClearSeven)},
        {"path text",
         {TextAttrPath(false, false), TextAttrPlain(false, false, false)},
         TextAttrOn("12346", ClearAlignment | ClearLineSpacing)},
        {"spread path text",
         {TextAttrPath(false, true)},
         TextAttrOn("1236", ClearAlignment | ClearLineSpacing | ClearSpacing)},
        {"path text one letter per step",
         {TextAttrPath(true, false)},
         TextAttrOn("236", ClearAlignment | ClearLineSpacing | ClearSpacing | ClearShiftX)},
        {"all small texts", {TextAttrObj(K::Small), TextAttrObj(K::Small)}, TextAttrOn("1234567", 0)},
        {"small text beside a name field",
         {TextAttrObj(K::Small), TextAttrPlain(false, true, false)},
         TextAttrOn("", ClearSeven)},
        {"small text beside plain text",
         {TextAttrObj(K::Small), TextAttrPlain(true, false, false)},
         TextAttrOn("1234567", 0)},
        {"plain one-line texts", {TextAttrPlain(false, false, false)}, TextAttrOn("123456789", 0)},
        {"plain, several lines",
         {TextAttrPlain(false, false, false), TextAttrPlain(true, false, false)},
         TextAttrOn("12345678", 0)},
        {"name field among several lines",
         {TextAttrPlain(false, true, false), TextAttrPlain(true, false, false)},
         TextAttrOn("8", ClearSeven)},
        {"maintained name field",
         {TextAttrPlain(false, true, true)},
         TextAttrOn("789", ClearSeven & ~ClearAlignment)},
        {"name field", {TextAttrPlain(false, true, false)}, TextAttrOn("89", ClearSeven)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TextAttrShow(ForSelection(row.objects)), TextAttrShow(row.expected)) << row.name;
        // The zoom tools ask the same table.
        EXPECT_EQ(ForTool(ToolZoom2, row.objects, false, false), ForSelection(row.objects)) << row.name;
    }
}

// The two flags at the end count for the text tool alone in these rows: the small text tool is
// given both and still has groups 1 to 7. The text tool in turn ignores the mixed selection it is
// handed, and maintained without a name field changes nothing.
TEST(TextAttrRules, EnableForTheOtherTools) {
    const std::vector<TextObjectFacts> monograms{TextAttrObj(K::Monogram)};
    // A name field with several lines beside a small text would turn every group off under the
    // select tool; point editing still leaves groups 1 to 3 on.
    const std::vector<TextObjectFacts> texts{TextAttrPlain(true, true, false), TextAttrObj(K::Small)};
    const std::vector<TextObjectFacts> mixed{TextAttrObj(K::Monogram), TextAttrObj(K::Small)};
    // Alignment is kept out of this mask because a maintained name field still shows it; the row
    // for a field that is not maintained adds it.
    const unsigned fiveLengths = ClearShiftX | ClearShiftY | ClearAngle | ClearSpacing | ClearLineSpacing;
    const struct {
        const char* name;
        Enabling got, expected;
    } rows[] = {
        {"point edit monograms", ForTool(ToolPointEdit1, monograms, false, false), TextAttrOn("12", kFive)},
        {"point edit texts", ForTool(ToolPointEdit2, texts, false, false),
         TextAttrOn("123", ClearSpacing | ClearLineSpacing | ClearDirection | ClearAlignment)},
        {"point edit mixed", ForTool(ToolPointEdit1, mixed, false, false), TextAttrOn("", ClearSeven)},
        {"text tool", ForTool(ToolText, mixed, false, true), TextAttrOn("123456789", 0)},
        {"text tool, name field", ForTool(ToolText, {}, true, false),
         TextAttrOn("689", fiveLengths | ClearAlignment)},
        {"text tool, maintained", ForTool(ToolText, {}, true, true), TextAttrOn("6789", fiveLengths)},
        {"small text tool", ForTool(ToolSmallText, {}, true, true), TextAttrOn("1234567", 0)},
        {"monogram tool", ForTool(ToolMonogram, {}, false, false), TextAttrOn("12", 0)},
        {"punch tool", ForTool(ToolPunch, texts, false, false), TextAttrOn("", ClearSeven)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TextAttrShow(row.got), TextAttrShow(row.expected)) << row.name;
}

// From 96 to 144 both sides grow by half: 330 becomes 495, and 297 becomes 445.5, cut to 445. The
// second argument adds width only, 38 at 144.
TEST(TextAttrRules, TabSizes) {
    // The parentheses round PaneSize are needed: the macro would otherwise take the comma inside
    // the braces as the end of its argument.
    EXPECT_EQ(TabMinimumSize(144, false), (PaneSize{445, 495}));
    EXPECT_EQ(TabMinimumSize(144, true), (PaneSize{483, 495}));
    EXPECT_EQ(TabMinimumSize(96, false), (PaneSize{297, 330}));
    EXPECT_EQ(TabDefaultSize(true), (PaneSize{322, 400}));
}
