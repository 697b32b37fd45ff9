// The text attribute form's rules without a window: the conversions between what the text objects
// store and what the form shows (angles, lengths in millimetres or inches, the sign of the shift
// along y, the line spacing), the reading and clamping of the edit boxes, the spin positions, and
// which control groups the tool and the selection enable.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace TextAttrRules {

// ---- angles: the dial counts counter-clockwise, the letters store the other way ----
// Shown = (360 - round(stored)) mod 360, never negative.
int ShownAngle(float stored);
// Stored = (360 - shown) mod 360.
int StoredAngle(int shown);
// The angle box's value brought into range: the remainder by 360, plus 360 when negative,
// clamped to 0..359.
int ClampAngle(int value);

// ---- lengths: a design unit is 0.1 mm ----
// Design units per display unit: 254 for inches, 10 for millimetres.
int DesignPerUnit(bool inch);
// Clamped to -3.94..3.94 inch or -100..100 mm.
float ClampLength(float shown, bool inch);
// "%.2f" for inches, "%.1f" for millimetres.
std::string FormatLength(float shown, bool inch);
// The shift along y keeps its stored sign for vertical text and is reversed for horizontal text
// (0 stays 0); the same rule takes it back.
float ShiftYSign(float shiftY, int vertical);
// A length between the two display units, clamped to the new unit's range.
float ConvertLength(float shown, bool toInch);

// ---- line spacing: a whole percentage ----
int ClampLineSpacing(int value);

// ---- reading an edit box ----
// Empty gives emptyValue (100 for the line spacing), ".", "-" and "-." 0; otherwise the leading whole number,
// the reading stopping at the first character that does not fit (0 when none fits).
int ReadWhole(const std::string& text, int emptyValue);
// The same for a decimal number with a fraction.
float ReadDecimal(const std::string& text);

// ---- spins ----
// The position a length spin takes from its box: round(value x 100) in inches, x 10 in mm.
int LengthSpinPosition(float shown, bool inch);
float LengthFromSpin(int position, bool inch);
// The angle spin's position from its box: -180..-1 become +360, below -180 become 0.
int AngleSpinPosition(int boxValue);
// The angle a spin position gives: 360 and above 0, negative p + 360.
int AngleFromSpin(int position);

// ---- the enable groups ----
enum Group {
    ShiftX,
    ShiftY,
    Angle,
    Spacing,
    LineSpacing,
    Direction,
    Alignment,
    Deformation,
    NameDrop,
    kGroups
};

// The defined flags a refresh clears (the seven values of the first groups).
enum Cleared : unsigned {
    ClearShiftX = 1u << 0,
    ClearShiftY = 1u << 1,
    ClearAngle = 1u << 2,
    ClearSpacing = 1u << 3,
    ClearLineSpacing = 1u << 4,
    ClearDirection = 1u << 5,
    ClearAlignment = 1u << 6,
    ClearSeven = 0x7Fu,
};

struct Enabling {
    std::array<bool, kGroups> on{};
    unsigned cleared = 0;
    bool operator==(const Enabling&) const = default;
};

// One selected object, as far as the table asks.
struct TextObjectFacts {
    enum Kind { NotText, Plain, Small, Path, Monogram };
    Kind kind = Plain;
    bool severalLines = false;
    bool nameField = false;
    bool maintained = false;
    // A path text that fits one letter per step, or spreads its letters.
    bool oneLetterPerStep = false;
    bool spread = false;
};

// The tools as the form tells them apart.
enum Tool {
    ToolSelect = 0,
    ToolPointEdit1 = 1,
    ToolPointEdit2 = 2,
    ToolZoom1 = 4,
    ToolZoom2 = 5,
    ToolText = 6,
    ToolSmallText = 7,
    ToolMonogram = 8,
    ToolPunch = 13
};

bool ShowsSelection(int tool);
// Something is selected and all of it is text.
bool SelectionIsAllText(const std::vector<TextObjectFacts>& objects);
bool IsTextTool(int tool);

// The select and zoom tools: the first row of the table that matches the selection.
Enabling ForSelection(const std::vector<TextObjectFacts>& objects);
// The point-edit tools.
Enabling ForPointEdit(const std::vector<TextObjectFacts>& objects);
// The text tool by its default name-field and maintain flags.
Enabling ForTextTool(bool defaultNameField, bool defaultMaintained);
// Any tool: the selection is only asked for by the tools that show it.
Enabling ForTool(int tool, const std::vector<TextObjectFacts>& objects, bool defaultNameField,
                 bool defaultMaintained);

// ---- the tab's sizes ----
struct PaneSize {
    int cx = 0, cy = 0;
    bool operator==(const PaneSize&) const = default;
};
// 297 x 400, wider (322) for the Japanese user interface.
PaneSize TabDefaultSize(bool japanese);
// 297 x 330 (322 wide in Japanese) scaled by the screen's horizontal dots per inch, truncated.
PaneSize TabMinimumSize(int logPixelsX, bool japanese);

} // namespace TextAttrRules
