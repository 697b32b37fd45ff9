// The editing view's wizard and floral line seams answered with the editor's dialogs: each runs
// its dialog modally over the seam's values and hands the chosen values back on OK.
#pragma once

#include "editor/ui/parts/ViewFrame.h"

class CWnd;

namespace viewwizards {

// The applique wizard; multiNeedleHoop: the active design page is a hoop of the multi-needle
// family, the only one that offers a piece kind.
BOOL RunApplique(CWnd* parent, IViewFrame::AppliqueWizardValues& values, BOOL multiNeedleHoop);
// The cutwork wizard with its direction dial.
BOOL RunCutwork(CWnd* parent, IViewFrame::CutworkWizardValues& values);
// The floral line dialog over the outline; FALSE on Cancel or when no curve was made.
BOOL RunFloralLine(CWnd* parent, COLORREF outlineColor, COLORREF floralColor, const CPoints& outline,
                   CPoints& result);

} // namespace viewwizards
