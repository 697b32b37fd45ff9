/*
 * Holds the form's arithmetic and decisions as functions that keep no state, so that a result
 * depends on the arguments alone. One part converts, clamps and parses what the edit boxes, the
 * spins and the dial show. The other turns the tool and facts about the selected objects into an
 * Enabling: the groups to switch on and the defined flags to clear. ForTool is the entry to that
 * part and passes on to the function for the tool, where the order of the tests decides the
 * outcome.
 */
#include "editor/model/attrrules/text/TextAttrRules.h"

#include "geometry/Units.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cstdio>

namespace TextAttrRules {

// Rounds first, then mirrors the direction: 30 gives 330, and 0 gives 360 % 360 = 0. In C++ the
// remainder keeps the sign of the dividend, so 400 gives -40 and needs the correction to 320.
int ShownAngle(float stored) {
    const int shown = (360 - CEMath::round(stored)) % 360;
    // A stored angle outside 0..360 must still show within the dial's range.
    return shown < 0 ? shown + 360 : shown;
}

// The same mirroring undoes ShownAngle for whole angles from 0 to 359: 330 gives 30 again.
int StoredAngle(int shown) {
    const int stored = (360 - shown) % 360;
    return stored < 0 ? stored + 360 : stored;
}

// For example, 725 becomes 5, and -90 becomes 270.
int ClampAngle(int value) {
    int angle = value % 360;
    if (angle < 0)
        angle += 360;
    return std::clamp(angle, 0, 359);
}

int DesignPerUnit(bool inch) {
    return Units::TenthsPerUnit(inch);
}

float ClampLength(float shown, bool inch) {
    // 100 mm is about 3.937 inch, so the inch limit lets the largest metric value through a
    // conversion uncut; 3.94 inch is slightly over 100 mm and is cut back to 100.
    const float limit = inch ? 3.94f : 100.0f;
    return std::clamp(shown, -limit, limit);
}

std::string FormatLength(float shown, bool inch) {
    // Even the largest float has 39 digits before the point, so the text fits with its sign and
    // decimals.
    char text[64];
    std::snprintf(text, sizeof text, inch ? "%.2f" : "%.1f", double(shown));
    return text;
}

float ShiftYSign(float shiftY, int vertical) {
    // Zero is left out of the reversal because negating it gives -0.0, which FormatLength would
    // print with a minus sign.
    return vertical == 0 && shiftY != 0.0f ? -shiftY : shiftY;
}

float ConvertLength(float shown, bool toInch) {
    // The clamp uses the target unit, since it is the converted number that has to fit.
    return ClampLength(toInch ? float(Units::MmToInches(shown)) : float(Units::InchesToMm(shown)), toInch);
}

int ClampLineSpacing(int value) {
    return std::clamp(value, 0, 1000);
}

namespace {

// These are the states a box passes through before its first digit is typed.
bool TextAttrReadsAsEmpty(const std::string& text) {
    return text.empty() || text == "." || text == "-" || text == "-.";
}

} // namespace

int ReadWhole(const std::string& text, int emptyValue) {
    // Must come before the next test, which also accepts an empty text and would return 0 in place
    // of emptyValue.
    if (text.empty())
        return emptyValue;
    if (TextAttrReadsAsEmpty(text))
        return 0;
    size_t at = 0;
    const bool negative = text[0] == '-';
    if (negative || text[0] == '+')
        ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // The value is at most 1000000000 before this step, so the product cannot overflow a long
        // long, and the saturated result still fits an int.
        value = value * 10 + (text[at] - '0');
        // A box never holds more than a few digits; a pasted run of them saturates.
        if (value > 1000000000LL)
            value = 1000000000LL;
    }
    return int(negative ? -value : value);
}

// Reading stops at the first character that does not fit: "-2.25x" gives -2.25, and "2,5" gives 2
// because only a point starts the fraction.
float ReadDecimal(const std::string& text) {
    if (TextAttrReadsAsEmpty(text))
        return 0.0f;
    size_t at = 0;
    const bool negative = text[0] == '-';
    if (negative || text[0] == '+')
        ++at;
    double value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), 1e9);
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        // Each further digit counts a tenth of the one before: for ".25" the loop adds 2 x 0.1 and
        // then 5 x 0.01.
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
            value += (text[at] - '0') * scale;
    }
    return float(negative ? -value : value);
}

int LengthSpinPosition(float shown, bool inch) {
    // Rounding matters because a decimal such as 1.27 has no exact float, and truncating a product
    // just below 127 would lose a step.
    return CEMath::round(shown * (inch ? 100.0f : 10.0f));
}

float LengthFromSpin(int position, bool inch) {
    return float(position) / (inch ? 100.0f : 10.0f);
}

// -90 becomes 270 and -200 becomes 0, while values of 360 and above pass through unchanged.
int AngleSpinPosition(int boxValue) {
    if (boxValue < -180)
        return 0;
    return boxValue < 0 ? boxValue + 360 : boxValue;
}

// Lets the spin wrap around: one step above 359 gives 0, and one step below 0 gives 359.
int AngleFromSpin(int position) {
    if (position >= 360)
        return 0;
    return position < 0 ? position + 360 : position;
}

// These must stay the tools that ForTool sends to ForSelection or ForPointEdit, because a refresh
// collects the selection's facts just for them.
bool ShowsSelection(int tool) {
    return tool == ToolSelect || tool == ToolPointEdit1 || tool == ToolPointEdit2 || tool == ToolZoom1 ||
           tool == ToolZoom2;
}

bool IsTextTool(int tool) {
    return tool == ToolText || tool == ToolSmallText || tool == ToolMonogram;
}

namespace {

Enabling TextAttrGroups(std::initializer_list<Group> groups, unsigned cleared) {
    Enabling result;
    for (Group g : groups)
        result.on[g] = true;
    result.cleared = cleared;
    return result;
}

constexpr unsigned kClearFive =
    ClearAngle | ClearSpacing | ClearLineSpacing | ClearDirection | ClearAlignment;

// True for an empty list, which is why SelectionIsAllText tests for emptiness itself.
template <typename Pred> bool TextAttrAll(const std::vector<TextObjectFacts>& objects, Pred pred) {
    return std::all_of(objects.begin(), objects.end(), pred);
}
template <typename Pred> bool TextAttrAny(const std::vector<TextObjectFacts>& objects, Pred pred) {
    return std::any_of(objects.begin(), objects.end(), pred);
}

} // namespace

bool SelectionIsAllText(const std::vector<TextObjectFacts>& objects) {
    return !objects.empty() &&
           TextAttrAll(objects, [](const TextObjectFacts& o) { return o.kind != TextObjectFacts::NotText; });
}

// The first matching case wins, so the order carries meaning: once the monogram cases are passed,
// no monogram is left, and after the path and small cases only plain texts remain.
Enabling ForSelection(const std::vector<TextObjectFacts>& objects) {
    using K = TextObjectFacts;
    if (!SelectionIsAllText(objects))
        return TextAttrGroups({}, ClearSeven);
    if (TextAttrAll(objects, [](const K& o) { return o.kind == K::Monogram; }))
        return TextAttrGroups({ShiftX, ShiftY}, kClearFive);
    if (TextAttrAny(objects, [](const K& o) { return o.kind == K::Monogram; }))
        return TextAttrGroups({}, ClearSeven);
    // A single path text decides for the whole selection. One letter per step rules out the x
    // shift and the spacing; spread letters rule out the spacing alone.
    if (TextAttrAny(objects, [](const K& o) { return o.kind == K::Path; })) {
        const bool perStep =
            TextAttrAny(objects, [](const K& o) { return o.kind == K::Path && o.oneLetterPerStep; });
        const bool spread = TextAttrAny(objects, [](const K& o) { return o.kind == K::Path && o.spread; });
        Enabling result = TextAttrGroups({ShiftY, Angle, Direction}, ClearAlignment | ClearLineSpacing);
        result.on[ShiftX] = !perStep;
        result.on[Spacing] = !perStep && !spread;
        // A group switched off here must also lose its defined flag, or its value would still
        // count as common to the selection.
        if (!result.on[Spacing])
            result.cleared |= ClearSpacing;
        if (!result.on[ShiftX])
            result.cleared |= ClearShiftX;
        return result;
    }
    const bool anyNameField = TextAttrAny(objects, [](const K& o) { return o.nameField; });
    if (TextAttrAny(objects, [](const K& o) { return o.kind == K::Small; })) {
        const bool allSmall = TextAttrAll(objects, [](const K& o) { return o.kind == K::Small; });
        // Small texts mixed with others lose every group as soon as one object has a name field; a
        // selection of small texts alone ignores that flag.
        if (!allSmall && anyNameField)
            return TextAttrGroups({}, ClearSeven);
        return TextAttrGroups({ShiftX, ShiftY, Angle, Spacing, LineSpacing, Direction, Alignment}, 0);
    }
    const bool severalLines = TextAttrAny(objects, [](const K& o) { return o.severalLines; });
    if (!anyNameField) {
        Enabling result = TextAttrGroups(
            {ShiftX, ShiftY, Angle, Spacing, LineSpacing, Direction, Alignment, Deformation}, 0);
        // One text with several lines is enough to switch the name-drop group off.
        result.on[NameDrop] = !severalLines;
        return result;
    }
    if (severalLines)
        return TextAttrGroups({Deformation}, ClearSeven);
    // A maintained name field keeps the alignment usable, so its bit is taken out of the mask:
    // 0x7F without 0x40 leaves 0x3F.
    if (TextAttrAny(objects, [](const K& o) { return o.nameField && o.maintained; }))
        return TextAttrGroups({Alignment, Deformation, NameDrop}, ClearSeven & ~unsigned(ClearAlignment));
    return TextAttrGroups({Deformation, NameDrop}, ClearSeven);
}

Enabling ForPointEdit(const std::vector<TextObjectFacts>& objects) {
    using K = TextObjectFacts;
    if (SelectionIsAllText(objects)) {
        if (TextAttrAll(objects, [](const K& o) { return o.kind == K::Monogram; }))
            return TextAttrGroups({ShiftX, ShiftY}, kClearFive);
        // Monogram texts mixed with other texts fall through to the last return, where no group is
        // enabled.
        if (!TextAttrAny(objects, [](const K& o) { return o.kind == K::Monogram; }))
            return TextAttrGroups({ShiftX, ShiftY, Angle},
                                  ClearSpacing | ClearLineSpacing | ClearDirection | ClearAlignment);
    }
    return TextAttrGroups({}, ClearSeven);
}

Enabling ForTextTool(bool defaultNameField, bool defaultMaintained) {
    if (!defaultNameField)
        return TextAttrGroups(
            {ShiftX, ShiftY, Angle, Spacing, LineSpacing, Direction, Alignment, Deformation, NameDrop}, 0);
    // With a name field the direction stays available for new text, unlike in ForSelection, and
    // the alignment does so only when maintain is on.
    const unsigned cleared = ClearShiftX | ClearShiftY | ClearAngle | ClearSpacing | ClearLineSpacing;
    if (defaultMaintained)
        return TextAttrGroups({Direction, Alignment, Deformation, NameDrop}, cleared);
    return TextAttrGroups({Direction, Deformation, NameDrop}, cleared | ClearAlignment);
}

Enabling ForTool(int tool, const std::vector<TextObjectFacts>& objects, bool defaultNameField,
                 bool defaultMaintained) {
    switch (tool) {
    case ToolSelect:
    case ToolZoom1:
    case ToolZoom2:
        return ForSelection(objects);
    case ToolPointEdit1:
    case ToolPointEdit2:
        return ForPointEdit(objects);
    case ToolText:
        return ForTextTool(defaultNameField, defaultMaintained);
    case ToolSmallText:
        return TextAttrGroups({ShiftX, ShiftY, Angle, Spacing, LineSpacing, Direction, Alignment}, 0);
    case ToolMonogram:
        // Nothing needs clearing here: LoadToolDefaults has already reset the five flags besides
        // the shifts when it loaded the monogram defaults.
        return TextAttrGroups({ShiftX, ShiftY}, 0);
    default:
        return TextAttrGroups({}, ClearSeven);
    }
}

PaneSize TabDefaultSize(bool japanese) {
    return {japanese ? 322 : 297, 400};
}

PaneSize TabMinimumSize(int logPixelsX, bool japanese) {
    // Both sides follow the horizontal resolution, as the pane always has.
    return {(japanese ? 322 : 297) * logPixelsX / 96, 330 * logPixelsX / 96};
}

} // namespace TextAttrRules
