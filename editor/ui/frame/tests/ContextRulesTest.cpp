// The contextual ribbon's rules as tables: the combos' item order, the category and controls for
// a selection, for the sewing-order window's parts and for the frame mode, and the truth tables
// of the line and region sewing switches and colour buttons.
#include "editor/ui/frame/mainframe/ContextRules.h"

#include <gtest/gtest.h>

namespace {

using namespace ContextRules;

// Checks the rules of ContextRules as plain functions: each test builds an input by hand, calls a
// rule and compares what it returns, with no window or frame started. The combo maps come first,
// then the choice of ribbon category and controls for a selection, a part mask, a frame mode and a
// busy state. The sewing switch tests build on Outline, a baseline CSewInput whose fields they
// then override one step at a time. In the table tests each row streams its name or key into the
// failure message, so a failing row can be told from the others.
TEST(SewKindMaps, ItemsAndKindsBothWays) {
    // An item outside the line list, such as 8 or -1, answers -1. Items and kinds differ in order:
    // item 2 is kind 4 and item 3 is kind 2, so an index must never be stored as a kind.
    const std::pair<int, int> lines[] = {{0, 0}, {2, 4}, {3, 2}, {6, 3}, {7, 7}, {8, -1}, {-1, -1}};
    for (const auto& [item, kind] : lines)
        EXPECT_EQ(LineKindFromComboIndex(item), kind) << item;
    // Unlike the line list, the region list answers kind 0 for items outside it, here 11 and -1.
    const std::pair<int, int> regions[] = {{3, 8}, {4, 3}, {9, 9}, {10, 10}, {11, 0}, {-1, 0}};
    for (const auto& [item, kind] : regions)
        EXPECT_EQ(RegionKindFromComboIndex(item), kind) << item;
    // The punch list agrees with the region list on item 3, kind 8, but has its own end: item 5
    // already answers 0.
    EXPECT_EQ(PunchKindFromComboIndex(3), 8);
    EXPECT_EQ(PunchKindFromComboIndex(5), 0);
    EXPECT_EQ(ComboIndexFromLineKind(4), 2);
    // Kind 9 exists for regions but not for lines, so the line list has no item for it and answers
    // -1.
    EXPECT_EQ(ComboIndexFromLineKind(9), -1);
    EXPECT_EQ(ComboIndexFromRegionKind(8), 3);
    EXPECT_EQ(ComboIndexFromRegionKind(11), -1);
    EXPECT_EQ(ComboIndexFromPunchKind(3), 4);
    // Kinds the punch list does not hold show its first item.
    EXPECT_EQ(ComboIndexFromPunchKind(9), 0);
}

// One row of the selection table: kinds is the input, and the fields after it are the expected
// members of the returned CChoice.
struct SelectionCase {
    const char* name;
    CSelectionKinds kinds;
    // Independent of controls: the "closed outlines" row expects no change of category and still
    // expects the Region control.
    bool change;
    UINT category;
    // Control flags joined with |. The whole mask is compared, so a flag too many fails a row just
    // as a missing one does.
    unsigned controls;
    bool regionNotApply;
};

// Starts from a default CSelectionKinds, so a row names just the fields that matter to it. The
// parameter is a plain function pointer, which means the lambdas passed in cannot capture
// anything.
CSelectionKinds Kinds(void (*set)(CSelectionKinds&)) {
    CSelectionKinds kinds;
    set(kinds);
    return kinds;
}

// Several rows set more than one flag to fix which one wins. Tool 19 with allPaths still gives
// ContextNone, so the tool goes before the selection, and rectangles keep ContextRect although
// allPaths is set too. allCircles alone gives RegionOff with regionNotApply; adding allClosed
// gives a usable Region.
TEST(ContextRules, ForTheViewsSelection) {
    const SelectionCase cases[] = {
        {"pan tool", Kinds([](CSelectionKinds& k) { k.tool = 19; k.allPaths = TRUE; }), true, ContextNone, 0, false},
        {"stamp tool", Kinds([](CSelectionKinds& k) { k.tool = 17; k.allPunch = TRUE; }), true, ContextNone, 0, false},
        {"monograms", Kinds([](CSelectionKinds& k) { k.allMonogram = TRUE; }), true, ContextText,
         MonogramFonts | TextRegion | TextLine | SizeList, false},
        {"texts on a path", Kinds([](CSelectionKinds& k) { k.allPathText = TRUE; }), true, ContextText,
         SmallTextFonts | TextRegion | TextLine | SizeList, false},
        {"plain texts", Kinds([](CSelectionKinds& k) { k.allPlainText = TRUE; }), true, ContextText,
         TextFonts | TextRegion | TextLine | SizeList, false},
        {"punched", Kinds([](CSelectionKinds& k) { k.allPunch = TRUE; }), true, ContextPunch, Punch, false},
        {"lines", Kinds([](CSelectionKinds& k) { k.canOpenClose = TRUE; k.allPaths = TRUE; }), true, ContextOpenClose,
         Line | Region, false},
        {"rectangles", Kinds([](CSelectionKinds& k) { k.allRects = TRUE; k.allPaths = TRUE; }), true, ContextRect,
         Line | Region | CornerRadius, false},
        {"arcs", Kinds([](CSelectionKinds& k) { k.allCircles = TRUE; }), true, ContextOutline, Line | RegionOff, true},
        {"circles", Kinds([](CSelectionKinds& k) { k.allCircles = TRUE; k.allClosed = TRUE; }), true, ContextOutline,
         Line | Region, false},
        {"outlines", Kinds([](CSelectionKinds& k) { k.allPaths = TRUE; }), true, ContextOutline, Line | Region, false},
        {"closed outlines", Kinds([](CSelectionKinds& k) { k.allClosed = TRUE; }), false, 0, Region, false},
        {"stitch data", Kinds([](CSelectionKinds& k) { k.allStitch = TRUE; }), true, ContextStitch, StitchColor, false},
        {"mixed", CSelectionKinds(), true, ContextNone, 0, false},
    };
    for (const SelectionCase& c : cases) {
        const CChoice choice = ForSelection(c.kinds);
        EXPECT_EQ(choice.change, c.change) << c.name;
        EXPECT_EQ(choice.category, c.category) << c.name;
        EXPECT_EQ(choice.controls, c.controls) << c.name;
        EXPECT_EQ(choice.regionNotApply, c.regionNotApply) << c.name;
        // A selection never asks for its category to be brought to the front in these rows,
        // whereas each part mask below does.
        EXPECT_FALSE(choice.activate) << c.name;
    }
    EXPECT_TRUE(ForSelection(CSelectionKinds()).invalidateFrame);
}

// The mask is a sum of bits. 4 gives the monogram fonts and 4 + 1 = 5 the text fonts; 8 and 8 + 2
// = 10 differ in the same way. 384 = 256 + 128 is still one outline case, but 96 = 64 + 32 mixes
// outline and punch and gives no category.
TEST(ContextRules, ForTheSewingOrderWindowsParts) {
    const std::tuple<int, UINT, unsigned> cases[] = {
        {4, ContextText, MonogramFonts | TextRegionOff | TextLine | SizeList},
        {5, ContextText, TextFonts | TextRegionOff | TextLine | SizeList},
        {8, ContextText, MonogramFonts | TextRegion | TextLineOff | SizeList},
        {10, ContextText, TextFonts | TextRegion | TextLineOff | SizeList},
        {16, ContextText, SmallTextFonts | TextRegion | TextLine | SizeList},
        {32, ContextPunch, Punch},
        {64, ContextOutline, Line | RegionOff},
        {384, ContextOutline, LineOff | Region},
        {512, ContextStitch, StitchColor},
        {96, ContextNone, 0},
    };
    for (const auto& [mask, category, controls] : cases) {
        const CChoice choice = ForPartMask(mask);
        EXPECT_EQ(choice.category, category) << mask;
        EXPECT_EQ(choice.controls, controls) << mask;
        EXPECT_TRUE(choice.activate) << mask;
    }
}

TEST(ContextRules, ForTheFrameModeAndWhileBusy) {
    // Masking with the three font flags leaves the other text controls out of the comparison.
    // Between this line and the next only the second argument changes, 8 to 7, and the fonts
    // change with it.
    EXPECT_EQ(ForFrameMode(3, 8, 0).controls & (TextFonts | SmallTextFonts | MonogramFonts), unsigned(MonogramFonts));
    EXPECT_EQ(ForFrameMode(3, 7, 0).controls & (TextFonts | SmallTextFonts | MonogramFonts), unsigned(SmallTextFonts));
    const CChoice arcs = ForFrameMode(4, 10, 1);
    EXPECT_EQ(arcs.category, ContextOutline);
    EXPECT_TRUE(arcs.regionNotApply);
    EXPECT_EQ(arcs.controls, unsigned(Line | RegionOff));
    EXPECT_EQ(ForFrameMode(11, 9, 0).category, ContextRect);
    EXPECT_EQ(ForFrameMode(7, 13, 0).category, ContextPunch);
    EXPECT_EQ(ForFrameMode(0, 0, 0).category, ContextNone);
    // No category is itself a change here, unlike the next call, which asks for the ribbon to be
    // left as it is.
    EXPECT_TRUE(ForFrameMode(0, 0, 0).change);
    EXPECT_FALSE(ForFrameMode(13, 18, 0).change);
    EXPECT_EQ(WhileBusy(7).controls, unsigned(PunchOff));
    EXPECT_EQ(WhileBusy(6).category, ContextOpenClose);
    EXPECT_TRUE(WhileBusy(12).change);
    EXPECT_FALSE(WhileBusy(3).change);
}

// Gives a CSewInput with a view, the outline category, a value and the apply flag; the remaining
// fields keep their defaults. Callers overwrite the category when they need another one.
CSewInput Outline(int value, bool apply = true) {
    CSewInput in;
    in.view = true;
    in.category = ContextOutline;
    in.value = value;
    in.controlsApply = apply;
    return in;
}

// Each row departs from a switch that is on and enabled. A dialog or controls that do not apply
// disable the switch but keep its check at 1, while selected parts, no category or no view also
// clear it. Small text clears the check yet stays enabled.
TEST(SewingSwitches, LineSwitchTruthTable) {
    struct Case {
        const char* name;
        CSewInput in;
        int check;
        bool enabled;
    };
    CSewInput parts = Outline(1);
    parts.partsSelected = true;
    CSewInput dialog = Outline(1);
    dialog.dialogOpen = true;
    CSewInput small = Outline(1);
    small.category = ContextText;
    small.textSubKind = 1;
    CSewInput none = Outline(1);
    none.category = ContextNone;
    CSewInput noView = Outline(1);
    noView.view = false;
    const Case cases[] = {
        {"on", Outline(1), 1, true},        {"off", Outline(0), 0, true},     {"not apply", Outline(1, false), 1, false},
        {"parts", parts, 0, false},         {"dialog", dialog, 1, false},     {"small text", small, 0, true},
        {"no category", none, 0, false},    {"no view", noView, 0, false},
    };
    for (const Case& c : cases) {
        const CSewState state = LineSewRule(c.in);
        EXPECT_EQ(state.check, c.check) << c.name;
        EXPECT_EQ(state.enabled, c.enabled) << c.name;
    }
}

TEST(SewingSwitches, RegionSwitchWithCutworkLines) {
    CSewInput defaults = Outline(1);
    defaults.defaultCutSewn = true;
    const CSewState byDefault = RegionSewRule(defaults);
    EXPECT_EQ(byDefault.check, 0);
    EXPECT_FALSE(byDefault.enabled);
    EXPECT_TRUE(byDefault.writesDefaultRegion);
    CSewInput selected = Outline(1);
    selected.selectionCount = 2;
    selected.defaultCutSewn = true; // the default does not count with a selection
    EXPECT_EQ(RegionSewRule(selected).check, 1);
    // The default's flag is still set, so this step shows the selection's own cutwork disabling
    // the switch.
    selected.selectionHasCut = true;
    EXPECT_FALSE(RegionSewRule(selected).enabled);
}

// The inputs are changed in steps, so each expectation depends on the assignments above it and
// their order matters.
TEST(SewingSwitches, ColourButtons) {
    CSewInput line = Outline(1);
    line.sewingState = 1;
    EXPECT_TRUE(LineColorEnabled(line));
    line.defaultCut = true;
    EXPECT_FALSE(LineColorEnabled(line));
    line.selectionCount = 1; // the default's cutwork does not count with a selection
    EXPECT_TRUE(LineColorEnabled(line));
    // Value 0 and controls that do not apply would not suggest a colour, but selected parts enable
    // the button until colorDisabled is set.
    CSewInput parts = Outline(0, false);
    parts.partsSelected = true;
    EXPECT_TRUE(LineColorEnabled(parts));
    parts.colorDisabled = true;
    EXPECT_FALSE(LineColorEnabled(parts));
    // Small texts: no line colour, a region colour.
    CSewInput small = Outline(0);
    small.category = ContextText;
    small.textSubKind = 1;
    EXPECT_FALSE(LineColorEnabled(small));
    EXPECT_TRUE(RegionColorEnabled(small, nullptr));
    // The punch category's region colour is always there and counts as sewn.
    CSewInput punch = Outline(0, false);
    punch.category = ContextPunch;
    // Starts at 0, so the 1 expected below must have been written by the call. The other calls
    // pass null, as the state is optional.
    int state = 0;
    EXPECT_TRUE(RegionColorEnabled(punch, &state));
    EXPECT_EQ(state, 1);
    CSewInput region = Outline(1);
    region.sewingState = 1;
    region.defaultCutSewn = true;
    EXPECT_FALSE(RegionColorEnabled(region, nullptr));
    CSewInput dialog = Outline(1);
    dialog.sewingState = 1;
    dialog.dialogOpen = true;
    EXPECT_FALSE(RegionColorEnabled(dialog, nullptr));
}

} // namespace
