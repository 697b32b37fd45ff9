// IColorTabHost: what the thread colour tab reads of the editor and how it applies a colour,
// without windows: the current tool and the document's defaults for new objects, the editing
// view's selection, the sewing-order window's selected parts, the design's sewing order and the
// main frame's colour operations. The editor's adapter fills it from the view, the window and the
// frame (whichever of them has landed); the tests use a fake.
//
// The colour tab's companion of ISewAttrSelection (SewAttrSelection.h): that interface carries the
// sewing attributes of the same two sources, this one their thread colours.
#pragma once

#include "platform/core/base/Types.h"

#include <vector>

// The document's current attributes of new objects that decide the colour targets of a tool.
struct ColorTabDefaults {
    int textFont = 0;
    int textLineColor = 0;
    int textRegionColor = 0;
    BOOL textLineSew = FALSE;
    BOOL textRegionSew = TRUE;
    int smallTextColor = 0;
    int monogramFont = 400;
    int monogramLineColor = 0;
    int monogramRegionColor = 0;
    BOOL monogramLineSew = FALSE;
    BOOL monogramRegionSew = TRUE;
    BOOL lineSew = TRUE;
    int lineKind = 1;
    int lineColor = 0;
    BOOL regionSew = TRUE;
    int regionKind = 0;
    int regionColor = 0;
    int regionColor2 = 0;
    // The region's gradation and the gradation's second colour are both on: the second colour is
    // in use.
    BOOL gradation = FALSE;
    BOOL gradationColor2 = FALSE;
    int punchColor = 0;
};

// The current tool and its in-progress state.
struct ColorTabTool {
    int tool = 0;
    BOOL curveDrawing = FALSE;
    BOOL punchDrawing = FALSE;
    BOOL curveOpen = FALSE; // the curve tool draws open curves
    int circleKind = 0;     // 1: arcs
};

// What all selected objects of the view are.
enum class ColorTabObjects {
    Monograms,
    SmallOrPathTexts, // small texts and texts bound to a path
    PlainTexts,       // the other texts
    Punch,
    Stitch,
    Outlines,
    ClosedOutlines,
    SecondColorOutlines, // outlines whose region kind can take a second colour (0-2)
};

// A colour part of the selected objects.
enum class ColorTabPart {
    MonogramLine,
    MonogramRegion,
    TextLine, // texts and small or path texts alike
    TextRegion,
    Punch,
    Stitch,
    Line,
    Region,
    Region2,
};

// A sewing switch of the selected objects.
enum class ColorTabSew { MonogramLine, MonogramRegion, TextLine, TextRegion, Line, Region, UseColor2 };

// The edit operations of the sewing-order window, one per command class of its undo steps.
enum class ColorTabOrderEdit {
    TextLineColor,     // CTextLineColorCmd
    TextColor,         // CTextColorCmd
    MonogramLineColor, // CMonogramLineColorCmd
    MonogramTextColor, // CMonogramTextColorCmd
    PunchColor,        // CPunchColorCmd
    LineColor,         // CLineColorCmd
    RegionColors,      // CRegionColorCmd and CRegion2ColorCmd
    ChangeColor,       // CChangeColorCmd
};

// One element of the design's sewing order whose part is present and sewn.
struct ColorTabOrderElement {
    int id = 0;                  // the part's thread id
    BOOL partSelected = FALSE;   // the part is selected in the view
    BOOL objectSelected = FALSE; // its object is selected in the view
    BOOL windowSelected = FALSE; // the element is selected in the sewing-order window
};

class IColorTabHost {
public:
    virtual ~IColorTabHost() = default;

    // ---- the tool and the defaults ----
    virtual ColorTabTool GetTool() = 0;
    virtual ColorTabDefaults GetDefaults() = 0;

    // ---- the view's selection ----
    virtual BOOL ViewHasSelection() = 0;
    virtual BOOL SelectionIsAll(ColorTabObjects kind) = 0;
    virtual BOOL SelectionHasCutLine() = 0;
    // All selected texts (monogram FALSE) or monograms use standard fonts.
    virtual BOOL SelectionUsesStandardFonts(BOOL monogram) = 0;
    // The distinct thread ids of the part among the selected objects, in selection order.
    virtual void GetSelectionPartColors(ColorTabPart part, std::vector<int>& ids) = 0;
    // The selection's common switch; FALSE when it differs.
    virtual BOOL GetSelectionSew(ColorTabSew which, BOOL& on) = 0;

    // ---- the sewing-order window ----
    virtual BOOL SewingOrderExists() = 0;
    // The mask of its selected parts (1 text line, 2 text region, 4 monogram line, 8 monogram
    // region, 16 small text, 32 punched object, 64 outline line, 128 outline region, 256 second
    // region colour, 512 stitch object).
    virtual int GetSewingOrderPartMask() = 0;
    virtual BOOL SewingOrderHasCutLine() = 0;
    virtual void GetSewingOrderColors(std::vector<int>& ids) = 0;
    virtual void ApplySewingOrderEdit(ColorTabOrderEdit edit, int id) = 0;
    // After an edit: the window re-selects its parts' objects in the view, shows the colour in its
    // swatch and keeps it as its common colour.
    virtual void AfterSewingOrderEdit(int id) = 0;

    // ---- the design ----
    virtual void GetSewingOrder(std::vector<ColorTabOrderElement>& elements) = 0;
    // Single parts (not whole objects) are selected in the view.
    virtual BOOL ViewHasPartSelection() = 0;

    // ---- the main frame ----
    // The colour of part 0 line, 1 region, 2 second region colour, for the selection or the defaults.
    virtual void ApplyThreadColor(int part, int id) = 0;
    // The frame's current-colour setter of a part kind (one mask bit); alone: the mask is that bit.
    virtual void SetCurrentPartColor(int bit, int id, BOOL alone) = 0;
    virtual void RefreshSewAttrPane(BOOL first, BOOL second) = 0;
    virtual void InvalidateViewSelection() = 0;

protected:
    IColorTabHost() = default;
    IColorTabHost(const IColorTabHost&) = default;
    IColorTabHost& operator=(const IColorTabHost&) = default;
};
