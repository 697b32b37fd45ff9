// CNumSetRotate: the rotate-by-number dialog (layout 1675). The angle is typed, spun or set on
// the dial; Apply previews it on the selection through the host's no-undo rotation, and OK and
// Cancel turn the preview back by completing the full turn before the dialog closes. The caller
// then rotates for real about the pivot by 360 - angle as one undo step.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/NumericDialogHost.h"

#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CScrollBar;
struct NMHDR;

class CNumSetRotate : public CDialog {
public:
    enum { IDD = 1675 };
    static constexpr UINT ApplyId = 1676;
    static constexpr UINT DialFrameId = 1677;
    static constexpr UINT AngleEditId = 1678;
    static constexpr UINT AngleSpinId = 1679;
    static constexpr UINT DialId = 7039;
    static constexpr UINT AngleChangedMessage = 13312;

    explicit CNumSetRotate(CWnd* parent = nullptr, INumericDialogHost* host = nullptr);

    // -90 gives 270, 360 gives 0, -360 gives 0.
    static int NormalizeAngle(int angle);

    BOOL OnInitDialog() override;

    int m_nAngle = 0;
    CPoint m_ptPivot{0, 0};
    // The angle the last Apply showed; 0 when no preview is on the page.
    int m_nPreviewAngle = 0;
    // Greyed OK and Apply say why in their tips.
    CGreyedTips m_Greyed;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnAngleEditChange();
    afx_msg void OnAngleSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnApply();
    afx_msg LRESULT OnDialAngleChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void EnableOkAndApply(BOOL enable);
    void RotateAndInvalidate(float angle);

    INumericDialogHost* m_pHost;
    INumericDialogHost m_NoHost;
    CWnd* m_pDial = nullptr;
    CSpinButtonCtrl m_Spin;
};
