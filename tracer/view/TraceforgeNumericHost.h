// The numeric size and rotate dialogs over the tracing view: the dialogs measure the selection
// frame the engine held when they opened, their previews edit the figures with no history step
// and are taken back before the answer is applied as one step.
#pragma once

#include "editor/ui/attributes/panels/DegreeControl.h"
#include "editor/ui/dialogs/NumericDialogHost.h"

#include "geometry/FRect.h"

class CTraceforgeView;
class CNumSetSize;
class CNumSetRotate;

class CForgeNumericHost : public INumericDialogHost {
public:
    // reference: the selection's frame in model units.
    CForgeNumericHost(CTraceforgeView& view, const CFRect& reference);
    // A preview still kept is taken back.
    ~CForgeNumericHost() override;
    CForgeNumericHost(const CForgeNumericHost&) = delete;
    CForgeNumericHost& operator=(const CForgeNumericHost&) = delete;

    CPoint GetMainWindowOrigin() override;
    int GetUnit() override;
    CRect GetSelectionOutlineRect() override;
    CRect GetSelectionFrameRect() override;
    CRect GetSelectionDeviceRect() override;
    void InvalidateViewRect(const CRect& deviceRect) override;
    void RotateSelectionNoUndo(int cx, int cy, float angle) override;
    BOOL PreviewSelectionSize(float sx, float sy, BOOL keepPattern) override;
    CWnd* CreateAngleDial(CWnd* parent, const CRect& square, UINT id) override { return m_Dial.Create(parent, square, id); }
    void SetDialAngle(CWnd* dial, int degrees) override { m_Dial.SetAngle(dial, degrees); }
    int GetDialAngle(CWnd* dial) override { return m_Dial.GetAngle(dial); }
    void TakeBackSizePreview() override;

    // The turn the previews stand at, in the dialog's degrees.
    int PreviewDegrees() const { return m_nDegrees; }
    void TakeBack();

private:
    CTraceforgeView& m_View;
    CFRect m_rcReference;
    int m_nDegrees = 0;
    CHostedAngleDial m_Dial;
};
