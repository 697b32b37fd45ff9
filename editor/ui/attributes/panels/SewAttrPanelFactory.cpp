// The roots' panels by their place in the order of creation. A panel whose class is not there
// yet answers null: the root leaves it out and the arrangement table still names it.
#include "editor/ui/attributes/panels/LineChoicePanels.h"
#include "editor/ui/attributes/panels/LineEV.h"
#include "editor/ui/attributes/panels/LineNumPanels.h"
#include "editor/ui/attributes/panels/PatternPanels.h"
#include "editor/ui/attributes/panels/RegionDetailPanels.h"
#include "editor/ui/attributes/panels/RegionCrossPanels.h"
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/RegionFeatherPanels.h"
#include "editor/ui/attributes/panels/RegionMotifPanels.h"
#include "editor/ui/attributes/panels/RegionNetFillPattern.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/RegionProgFillPanels.h"
#include "editor/ui/attributes/panels/RegionUndersewPanels.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"
#include "editor/ui/attributes/panels/SmallChoicePanels.h"
#include "editor/ui/attributes/panels/TextConnectionPoint.h"

// The case numbers are the bit numbers used in the rows of SewAttrArrangement, so renumbering a
// panel means changing both. Line code 2, for instance, has bits 5 and 6 and shows the run pitch
// and run time built here.
CAttrBaseDialog* CreateLinePanel(int number, CWnd* parent) {
    switch (number) {
    case 1:
        return new CLineUndersew(parent);
    case 2:
        return new CLineZigzagWidth(parent);
    case 3:
        return new CLineDensity(parent);
    case 4:
        return new CHalfStitchBase(FALSE, parent);
    case 5:
        // The run and punched run rows use this one; the triple run row uses panel 7, the same
        // class built with 1.
        return new CLineRunPitch(0, parent);
    case 6:
        return new CLineRunTime(parent);
    case 7:
        return new CLineRunPitch(1, parent);
    case 8:
        return new CSharpCornerType(parent);
    case 9:
        return new CMotifPatternBase(FALSE, 0, parent);
    case 10:
        // One class serves three rows: 0 for motif, 1 for stem (panel 16) and 2 for candlewicking
        // (panel 20).
        return new CLineStartEnd(parent, 0);
    case 11:
        return new CLineEV(parent);
    case 12:
        return new CLineStemWidth(parent);
    case 13:
        return new CLineStemSpace(parent);
    case 14:
        return new CLineStemAngle(parent);
    case 15:
        return new CLineStemType(parent);
    case 16:
        return new CLineStartEnd(parent, 1);
    case 17:
        return new CLineCandleDensity(parent);
    case 18:
        return new CLineCandleSize(parent);
    case 19:
        return new CLineCandleSpace(parent);
    case 20:
        return new CLineStartEnd(parent, 2);
    // No entry of kLineRows holds this number; LineRow adds it for the text codes, and the line
    // root enables the panel through the same constant.
    case SewAttrArrangement::kLineConnectionPoint:
        return new CTextConnectionPoint(parent, FALSE);
    case 22:
        return new CLineCutRest(parent);
    case 23:
        return new CLineCutNeedle(parent);
    default:
        return nullptr;
    }
}

// CRegionSewRoot also looks panels up by these numbers and casts them to the class it expects,
// such as 3 to CRegionDensity. If a number moved to another class, the cast would give null and
// the rule depending on it would be skipped silently.
CAttrBaseDialog* CreateRegionPanel(int number, CWnd* parent) {
    switch (number) {
    case 1:
        return new CRegionUndersew(parent);
    case 2:
        // Answers the same use and density fields as panel 1; PullPanelFor chooses between the two
        // by the pull target.
        return new CPunchUndersew(parent);
    case 3:
        return new CRegionDensity(0, parent);
    case 4:
        return new CRegionDensity(1, parent);
    case 5:
        return new CRegionDirection(parent);
    case 6:
        return new CRegionPipingDirection(parent);
    case 7:
        return new CRegionTurningType(parent);
    case 8:
        return new CHalfStitchBase(TRUE, parent);
    case 9:
        return new CRunningRouteType(parent);
    case 10:
        return new CRegionStepPitch(0, parent);
    case 11:
        return new CRegionFrequency(0, parent);
    case 12:
        return new CRegionPullComp(parent);
    case SewAttrArrangement::kRegionConnectionPoint:
        return new CTextConnectionPoint(parent, TRUE);
    case 14:
        // For the programmable fill codes 3, 14 and 17, pitch, frequency and turning type are
        // pulled from this panel instead of 10, 11 and 7.
        return new CRegionProgFill(parent);
    case 15:
        // Shared by codes 5 and 19, for which the root switches the path mode on and off.
        return new CRegionMotif(parent, TRUE);
    case 16:
        return new CRegionCrossSize(parent);
    case 17:
        return new CRegionCrossTimes(parent);
    case 18:
        return new CRegionFeather(parent);
    case 19:
        return new CRegionDensity(2, parent);
    case 20:
        return new CRegionStepPitch(1, parent);
    case 21:
        return new CRegionDensity(3, parent);
    case 22:
        return new CRegionStepPitch(2, parent);
    case 23:
        return new CRegionDensity(4, parent);
    case 24:
        return new CRegionStepPitch(3, parent);
    case 25:
        // Starts with use 6, which the root keeps for code 4 and changes to 5 for code 18.
        return new CRegionDensity(6, parent);
    case 26:
        return new CRegionStepPitch(4, parent);
    case 27:
        return new CRegionFrequency(1, parent);
    case 28:
        // EnableFillParameterPanels switches this panel for stippling, and panels 25 to 27 for
        // other codes.
        return new CRegionStepPitch(5, parent);
    case 29:
        return new CRegionStipplingSpace(parent);
    case 30:
        return new CRegionStipplingMotif(parent);
    case 31:
        return new CRegionPipingMotif(parent);
    case 32:
        return new CRegionNetFillPattern(parent);
    case 33:
        return new CRegionNetFillInterval(parent);
    case 34:
        return new CRegionNetFillDirection(parent);
    default:
        return nullptr;
    }
}
