// Which object class the pane edits and which line and region panel groups it shows: from the
// objects selected in the view, else from the parts selected in the sewing-order window, else from
// the tool in force (the main frame's context flags) and the document's default kinds.
//
// Line pane codes: 1 zigzag, 2 run, 3 triple run, 4 motif line, 5 E/V, 6 stem, 7 candlewicking,
// 8 cutwork, 9 punched run, 10-16 the text zigzag to candlewicking. Region pane codes: 1 satin,
// 2 fill, 3 programmable fill, 4 piping, 5 motif fill, 6 cross, 7 concentric circles, 8 radial,
// 9 spiral, 10 stippling, 11 net fill, 12-14 text satin, fill and programmable fill, 15-19
// punched satin, fill, programmable fill, piping and motif fill. 0 hides the group.
#pragma once

#include "editor/model/attrrules/sewing/SewAttrDefaults.h"
#include "editor/model/attrrules/sewing/SewAttrSelection.h"

#include <vector>

struct SewAttrPaneCodes {
    int target = 0;
    int lineCode = 0;
    int regionCode = 0;
    int monogram = 0; // the text target is a monogram

    bool operator==(const SewAttrPaneCodes&) const = default;
};

// The main frame's context flags: which object class and parts the tool in force makes.
struct SewAttrContextFlags {
    BOOL punch = FALSE;
    BOOL shapeLine = FALSE;
    BOOL shapeRegion = FALSE;
    BOOL textLine = FALSE;
    BOOL textRegion = FALSE;
    BOOL text = FALSE;
    BOOL monogramLine = FALSE;
    BOOL monogramRegion = FALSE;
    BOOL monogram = FALSE;
};

namespace SewAttrPaneCodeRules {

// A stored line kind (isLine) or region kind as a pane code for the target; 0 for a kind the
// target has no panels for.
int KindToPaneCode(int kind, BOOL isLine, int target);
// The view's selected objects; while the layout-copy tool shows a copy nothing is edited.
SewAttrPaneCodes FromObjects(const std::vector<SewAttrObjectKinds>& objects, BOOL layoutCopyShown);
// The sewing-order window's selected parts: their mask and common kinds (valid: they share one).
SewAttrPaneCodes FromParts(int mask, BOOL lineKindValid, int lineKind, BOOL regionKindValid, int regionKind);
// Nothing selected: the tool's context flags with the document's default kinds.
SewAttrPaneCodes FromContext(const SewAttrContextFlags& flags, const SewAttrDefaultKinds& defaults);
// A font id whose letters the pane's line panels can describe: not 600 or more, not 300 to 399
// (small text fonts), not 24 or 28.
bool IsStandardFontId(int font);

} // namespace SewAttrPaneCodeRules
