/*
 * Turns combo positions into stored kinds and back through order tables, and works out from plain
 * input values which ribbon category, attribute controls and button states apply. The choice
 * functions fill a CChoice through Show, or return a default one to leave the category alone.
 * RegionSewRule builds on LineSewRule and lets cutwork override it. The colour rules read
 * sewingState instead of computing it, so a switch rule must run first and its state be put into
 * their input.
 */
#include "editor/ui/frame/mainframe/ContextRules.h"

#include <array>

namespace {

// The combos list the kinds in the user's order, not in the order of the stored values.
constexpr std::array<int, 8> kLineKindOfItem = {0, 1, 4, 2, 5, 6, 3, 7};
// Kind 8 stands at item 3 and pushes kinds 3 to 7 down by one, so kind 3 is item 4. Each kind
// occurs once, which keeps the reverse lookup unambiguous.
constexpr std::array<int, 11> kRegionKindOfItem = {0, 1, 2, 8, 3, 4, 5, 6, 7, 9, 10};
// The punch combo uses the first five region entries, kinds 0, 1, 2, 8 and 3; reordering those
// changes both combos.
constexpr int kPunchItems = 5;

int ItemOfKind(const int* kinds, int count, int kind) {
    for (int i = 0; i < count; ++i)
        if (kinds[i] == kind)
            return i;
    return -1;
}

} // namespace

int LineKindFromComboIndex(int index) {
    return index >= 0 && index < int(kLineKindOfItem.size()) ? kLineKindOfItem[size_t(index)] : -1;
}

int RegionKindFromComboIndex(int index) {
    return index >= 0 && index < int(kRegionKindOfItem.size()) ? kRegionKindOfItem[size_t(index)] : 0;
}

int PunchKindFromComboIndex(int index) {
    return index >= 0 && index < kPunchItems ? kRegionKindOfItem[size_t(index)] : 0;
}

int ComboIndexFromLineKind(int kind) {
    return ItemOfKind(kLineKindOfItem.data(), int(kLineKindOfItem.size()), kind);
}

int ComboIndexFromRegionKind(int kind) {
    return ItemOfKind(kRegionKindOfItem.data(), int(kRegionKindOfItem.size()), kind);
}

int ComboIndexFromPunchKind(int kind) {
    // Kind 4 is region item 5, outside the five searched, so it gives item 0, which reads back as
    // kind 0.
    const int item = ItemOfKind(kRegionKindOfItem.data(), kPunchItems, kind);
    return item < 0 ? 0 : item;
}

namespace ContextRules {

namespace {

CChoice Show(UINT category, unsigned controls, bool activate) {
    CChoice choice;
    choice.change = true;
    choice.category = category;
    choice.controls = controls;
    choice.activate = activate;
    return choice;
}

constexpr unsigned kTextRow = TextRegion | TextLine | SizeList;

} // namespace

CChoice WhileBusy(int frameMode) {
    switch (frameMode) {
    case 7:
        return Show(ContextPunch, PunchOff, false);
    case 6:
        return Show(ContextOpenClose, 0, false);
    case 12:
    case 13:
        return Show(ContextNone, 0, false);
    default:
        return CChoice();
    }
}

// The first test that holds decides, so the order matters when several flags are set: allRects
// with allClosed gives the rectangle category with its corner radius, not the bare region refresh
// further down.
CChoice ForSelection(const CSelectionKinds& s) {
    if (s.tool == 19 || s.tool == 16 || s.tool == 17)
        return Show(ContextNone, 0, false);
    if (s.allMonogram)
        return Show(ContextText, MonogramFonts | kTextRow, false);
    if (s.allPathText)
        return Show(ContextText, SmallTextFonts | kTextRow, false);
    if (s.allPlainText)
        return Show(ContextText, TextFonts | kTextRow, false);
    if (s.allPunch)
        return Show(ContextPunch, Punch, false);
    if (s.canOpenClose)
        return Show(ContextOpenClose, Line | Region, false);
    if (s.allRects)
        return Show(ContextRect, Line | Region | CornerRadius, false);
    if (s.allCircles) {
        CChoice choice = Show(ContextOutline, Line | (s.allClosed ? Region : RegionOff), false);
        choice.regionNotApply = !s.allClosed;
        return choice;
    }
    if (s.allPaths)
        return Show(ContextOutline, Line | Region, false);
    if (s.allClosed) {
        // Made without Show so that change stays false: only the region controls are refreshed.
        CChoice choice;
        choice.controls = Region;
        return choice;
    }
    if (s.allStitch)
        return Show(ContextStitch, StitchColor, false);
    CChoice mixed = Show(ContextNone, 0, false);
    mixed.invalidateFrame = true;
    return mixed;
}

// The switch matches whole masks, not single bits: 5 (1 + 4), 10 (2 + 8) and 384 (128 + 256) are
// the combinations it knows, and another such as 3 ends in ContextNone. Mask 4 alone gives the
// monogram fonts, but 5 the plain text fonts.
CChoice ForPartMask(int mask) {
    switch (mask) {
    case 4:
        return Show(ContextText, MonogramFonts | TextRegionOff | TextLine | SizeList, true);
    case 1:
    case 5:
        return Show(ContextText, TextFonts | TextRegionOff | TextLine | SizeList, true);
    case 8:
        return Show(ContextText, MonogramFonts | TextRegion | TextLineOff | SizeList, true);
    case 2:
    case 10:
        return Show(ContextText, TextFonts | TextRegion | TextLineOff | SizeList, true);
    case 16:
        return Show(ContextText, SmallTextFonts | kTextRow, true);
    case 32:
        return Show(ContextPunch, Punch, true);
    case 64:
        return Show(ContextOutline, Line | RegionOff, true);
    case 128:
    case 256:
    case 384:
        return Show(ContextOutline, LineOff | Region, true);
    case 512:
        return Show(ContextStitch, StitchColor, true);
    default:
        return Show(ContextNone, 0, true);
    }
}

// tool counts only in mode 3 and circleKind only in mode 4. Modes 12 and 13 leave the category
// alone here, whereas WhileBusy switches it to ContextNone.
CChoice ForFrameMode(int frameMode, int tool, int circleKind) {
    switch (frameMode) {
    case 3: {
        const unsigned fonts = tool == 7 ? SmallTextFonts : tool == 8 ? MonogramFonts : TextFonts;
        return Show(ContextText, fonts | kTextRow, true);
    }
    case 4: {
        const bool arcs = circleKind == 1;
        CChoice choice = Show(ContextOutline, Line | (arcs ? RegionOff : Region), true);
        choice.regionNotApply = arcs;
        return choice;
    }
    case 5:
        return Show(ContextOutline, Line | Region, true);
    case 6:
        return Show(ContextOpenClose, Line | Region, true);
    case 7:
        return Show(ContextPunch, Punch, true);
    case 11:
        return Show(ContextRect, Line | Region | CornerRadius, true);
    case 12:
    case 13:
        return CChoice();
    default:
        return Show(ContextNone, 0, true);
    }
}

bool IsOutlineCategory(UINT category) {
    return category == ContextOutline || category == ContextOpenClose || category == ContextRect;
}

namespace {

bool SwitchCategory(const CSewInput& in) {
    return in.category == ContextText || IsOutlineCategory(in.category);
}

// Selected parts give 0 whatever value holds, and so does text with textSubKind 1.
int SwitchState(const CSewInput& in) {
    if (!in.view || in.partsSelected)
        return 0;
    if (in.category == ContextText)
        return in.textSubKind == 1 ? 0 : in.value;
    return IsOutlineCategory(in.category) ? in.value : 0;
}

} // namespace

CSewState LineSewRule(const CSewInput& in) {
    CSewState out;
    out.state = SwitchState(in);
    // state keeps the value itself while check is reduced to 0 or 1: a value of 3 gives state 3
    // and check 1.
    out.check = SwitchCategory(in) && out.state != 0 ? 1 : 0;
    out.enabled = in.view && SwitchCategory(in) && in.controlsApply && !in.partsSelected && !in.dialogOpen;
    return out;
}

CSewState RegionSewRule(const CSewInput& in) {
    CSewState out = LineSewRule(in);
    if (IsOutlineCategory(in.category) && in.view && !in.partsSelected) {
        // With nothing selected the default line kind decides, otherwise the selection does. Text
        // keeps the line rule's result even with cutwork.
        const bool cut = in.selectionCount == 0 ? in.defaultCutSewn : in.selectionHasCut;
        if (cut) {
            out.state = 0;
            out.check = 0;
            out.enabled = false;
        }
    }
    // Depends on the category alone, so it stays true when cutwork has just cleared check to 0.
    out.writesDefaultRegion = SwitchCategory(in);
    return out;
}

bool LineColorEnabled(const CSewInput& in) {
    bool cut = in.selectionHasCut;
    // The default kind counts only when neither parts nor objects are selected.
    if (!cut)
        cut = in.partsSelected ? in.partIsCut : (in.defaultCut && in.selectionCount == 0);
    if (!in.view || in.colorDisabled || in.dialogOpen)
        return false;
    if (in.category == ContextText) {
        if (in.textSubKind == 1)
            return false;
        return in.partsSelected || (in.sewingState != 0 && in.controlsApply);
    }
    if (in.category == ContextNone)
        return false;
    // partsSelected needs its own test because SwitchState gives 0 while parts are selected, which
    // would otherwise disable the button.
    return ((in.sewingState != 0 && in.controlsApply) || in.partsSelected) && !cut;
}

// regionSewingState may be null and is written only for the punch category, once the view, colour
// and dialog checks have passed; otherwise the caller's value is left as it was.
bool RegionColorEnabled(const CSewInput& in, int* regionSewingState) {
    const bool cut = (in.defaultCutSewn && in.selectionCount == 0) || in.selectionHasCut;
    if (!in.view || in.colorDisabled || in.dialogOpen)
        return false;
    if (in.category == ContextPunch) {
        if (regionSewingState)
            *regionSewingState = 1;
        return true;
    }
    if (in.category == ContextText) {
        if (in.textSubKind == 1 || in.partsSelected)
            return true;
        return !(in.sewingState == 0 && in.controlsApply);
    }
    if (in.category == ContextNone)
        return false;
    return ((in.sewingState != 0 && in.controlsApply) || in.partsSelected) && !cut;
}

} // namespace ContextRules
