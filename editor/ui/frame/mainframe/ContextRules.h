// The rules of the contextual ribbon: the order in which the sew-kind combos list the stored
// kinds, which contextual category the selection, the sewing-order window's parts or the current
// tool call for and which attribute controls follow, and the check and enabled states of the
// line and region sewing switches and colour buttons. Pure functions of what the frame reads.
#pragma once

#include "platform/core/base/Types.h"

// The combos' item order against the stored kinds; values outside the tables as the frame
// expects them (a line index gives -1, a region or punch index 0; a kind without an item -1, a
// punch kind 0).
int LineKindFromComboIndex(int index);
int RegionKindFromComboIndex(int index);
int PunchKindFromComboIndex(int index);
int ComboIndexFromLineKind(int kind);
int ComboIndexFromRegionKind(int kind);
int ComboIndexFromPunchKind(int kind);

namespace ContextRules {

constexpr UINT ContextNone = 0;
constexpr UINT ContextOutline = 8429;
constexpr UINT ContextOpenClose = 8430;
constexpr UINT ContextRect = 8440;
constexpr UINT ContextText = 8442;
constexpr UINT ContextPunch = 8450;
constexpr UINT ContextStitch = 8457;
constexpr int LineKindCut = 7;

// The attribute controls a context update refreshes ("Off": the update that only disables).
enum EControl : unsigned {
    TextFonts = 1u << 0,
    SmallTextFonts = 1u << 1,
    MonogramFonts = 1u << 2,
    TextRegion = 1u << 3,
    TextRegionOff = 1u << 4,
    TextLine = 1u << 5,
    TextLineOff = 1u << 6,
    SizeList = 1u << 7,
    Punch = 1u << 8,
    PunchOff = 1u << 9,
    Line = 1u << 10,
    Region = 1u << 11,
    RegionOff = 1u << 12,
    CornerRadius = 1u << 13,
    StitchColor = 1u << 14,
    LineOff = 1u << 15,
};

struct CChoice {
    bool change = false; // false: the category stays as it is
    UINT category = ContextNone;
    bool activate = false;
    unsigned controls = 0;
    bool regionNotApply = false; // region-controls-apply cleared before the region update
    bool invalidateFrame = false;
};

struct CSelectionKinds {
    int tool = 0;
    BOOL allMonogram = FALSE;
    BOOL allPathText = FALSE;
    BOOL allPlainText = FALSE;
    BOOL allPunch = FALSE;
    BOOL canOpenClose = FALSE;
    BOOL allRects = FALSE;
    BOOL allCircles = FALSE;
    BOOL allClosed = FALSE;
    BOOL allPaths = FALSE;
    BOOL allStitch = FALSE;
};

// The editor is busy drawing, splitting or copying: by the frame mode.
CChoice WhileBusy(int frameMode);
// Objects are selected in the view.
CChoice ForSelection(const CSelectionKinds& selection);
// Parts are selected in the sewing-order window (the mask of their kinds, above 0).
CChoice ForPartMask(int mask);
// Nothing is selected: by the frame mode, the current tool and the circle tool's kind.
CChoice ForFrameMode(int frameMode, int tool, int circleKind);

// ---- the sewing switches and colour buttons (commands 317, 318, 313, 315) ----
struct CSewInput {
    bool view = false;
    UINT category = ContextNone;
    int textSubKind = 0;          // 0 text, 1 small text, 2 monogram
    bool partsSelected = false;   // the sewing-order window has parts selected
    int selectionCount = 0;
    bool dialogOpen = false;      // the text or monogram dialog
    bool controlsApply = false;   // line- or region-controls-apply
    bool colorDisabled = false;   // line- or region-colour-disabled
    // The value in force: the default with nothing selected, else the selection's common value
    // (0 when they differ).
    int value = 0;
    // Cutwork lines: the selection holds one / the default line kind is cutwork with line
    // sewing on / a selected line part belongs to a cutwork line.
    bool selectionHasCut = false;
    bool defaultCutSewn = false;
    bool defaultCut = false;
    bool partIsCut = false;
    int sewingState = 0;          // the state the switch rule computed (for the colour rules)
};

struct CSewState {
    int state = 0;
    int check = 0;
    bool enabled = false;
    // The rule's say on the default outline region sewing (318 only): its check value.
    bool writesDefaultRegion = false;
};

bool IsOutlineCategory(UINT category);
CSewState LineSewRule(const CSewInput& in);
CSewState RegionSewRule(const CSewInput& in);
bool LineColorEnabled(const CSewInput& in);
// The region colour button; punch category: enabled, and the region-sewing state becomes 1.
bool RegionColorEnabled(const CSewInput& in, int* regionSewingState);

} // namespace ContextRules
