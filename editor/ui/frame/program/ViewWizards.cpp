/*
 * Runs the applique, cutwork and floral line dialogs for the editing view. Each function fills the
 * dialog's members from its arguments, runs it modally and copies the members back only once the
 * result is accepted, so a FALSE return leaves the caller's data unchanged. The cutwork dialog
 * also receives three callbacks through which it makes, turns and reads its direction dial.
 */
#include "editor/ui/frame/program/ViewWizards.h"

#include "editor/ui/attributes/panels/DegreeControl.h"
#include "editor/ui/attributes/panels/FloralLineDlg.h"
#include "editor/ui/dialogs/AppliqueWizardDlg.h"
#include "editor/ui/dialogs/CutWorkWizardDlg.h"

#include "geometry/Points.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <memory>

namespace viewwizards {

// The unit, the hole permission and the hoop flag only go in; the four measures go in and come
// back; the piece, tack-down, cover kind and hole choices only come back.
BOOL RunApplique(CWnd* parent, IViewFrame::AppliqueWizardValues& values, BOOL multiNeedleHoop) {
    CAppliqueWizardDlg dialog(parent);
    dialog.m_nUnit = values.unit;
    // The dialog works in float, the caller in double. A width of 0.12 that the dialog leaves
    // alone still returns as about 0.1199999973 after OK, so the measures should not be compared
    // exactly with what went in.
    dialog.m_fCoverWidth = float(values.width);
    dialog.m_fCoverDensity = float(values.density);
    dialog.m_fCoverInterval = float(values.interval);
    dialog.m_fCoverPitch = float(values.pitch);
    dialog.m_bHoleAllowed = values.hasHoles;
    dialog.m_bMultiNeedleHoop = multiNeedleHoop;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    values.piece = dialog.m_bPiece;
    values.pieceKind = dialog.m_nPieceKind;
    values.tackDown = dialog.m_bTackDown;
    values.tackDownKind = dialog.m_nTackDownKind;
    values.coverKind = dialog.m_nCoverKind;
    values.hole = dialog.m_bHole;
    values.width = double(dialog.m_fCoverWidth);
    values.density = double(dialog.m_fCoverDensity);
    values.interval = double(dialog.m_fCoverInterval);
    values.pitch = double(dialog.m_fCoverPitch);
    return TRUE;
}

// Only the unit goes in. The other fields of values are not shown to the dialog, which starts from
// its own settings and overwrites them on OK.
BOOL RunCutwork(CWnd* parent, IViewFrame::CutworkWizardValues& values) {
    CCutWorkWizardDlg dialog(parent);
    dialog.m_nUnit = values.unit;
    // The dialog sees the dial only as a CWnd. The two callbacks below cast it to CDegreeControl
    // without a check, so they depend on this one making exactly that type. If the window cannot
    // be created, the object is released and the dialog gets null.
    dialog.m_createDial = [](CWnd* owner, const CRect& rect, UINT id) -> std::unique_ptr<CWnd> {
        auto dial = std::make_unique<CDegreeControl>();
        // The dial registers its own window class.
        if (!dial->Create(nullptr, "DegreeControl", WS_CHILD | WS_VISIBLE, rect, owner, id))
            return nullptr;
        return dial;
    };
    dialog.m_setDialAngle = [](CWnd* dial, int degrees) {
        // While the dial tells of its own turn it keeps its exact angle.
        auto* control = static_cast<CDegreeControl*>(dial);
        if (!control->m_bNotifying)
            control->SetAngle(degrees);
    };
    dialog.m_getDialAngle = [](CWnd* dial) { return static_cast<CDegreeControl*>(dial)->GetAngle(); };
    if (dialog.DoModal() != IDOK)
        return FALSE;
    values.preRun = dialog.m_bPreRun;
    values.cutwork = dialog.m_bCutwork;
    values.postRun = dialog.m_bPostRun;
    values.netFill = dialog.m_bNetFill;
    values.satin = dialog.m_bSatin;
    values.netFillPattern = dialog.m_nNetFillPattern;
    values.netDirection = dialog.m_nNetDirection;
    values.netInterval = double(dialog.m_fNetInterval);
    values.satinWidth = double(dialog.m_fSatinWidth);
    values.satinDensity = double(dialog.m_fSatinDensity);
    return TRUE;
}

BOOL RunFloralLine(CWnd* parent, COLORREF outlineColor, COLORREF floralColor, const CPoints& outline,
                   CPoints& result) {
    CFloralLineDlg dialog(parent);
    dialog.m_rgbOutline = outlineColor;
    dialog.m_rgbFloral = floralColor;
    // The outline is copied point by point. If the dialog's buffer cannot take a point, the
    // function returns FALSE before anything is shown.
    for (int i = 0; i < outline.GetSize(); ++i) {
        CPoint point;
        outline.GetAt(i, &point);
        if (!dialog.m_outline.AddPoint(point))
            return FALSE;
    }
    if (dialog.DoModal() != IDOK || dialog.m_result.m_nCount == 0)
        return FALSE;
    // Cleared only now, after OK with at least one point, so the new curve replaces the old points
    // and a cancelled run keeps them.
    result.RemoveAll();
    for (int i = 0; i < dialog.m_result.m_nCount; ++i)
        result.Add(dialog.m_result.m_pBuf[size_t(i)]);
    return TRUE;
}

} // namespace viewwizards
