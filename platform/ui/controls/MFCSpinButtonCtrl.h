// CMFCSpinButtonCtrl: the framework's spin button, an up-down control that paints itself: its
// WM_PAINT draws through the virtual OnDraw, which derived classes override (and may call for the
// standard look). The arrow under the mouse shows hot, the one held down pressed.
#pragma once

#include "platform/ui/controls/SpinButtonCtrl.h"

class CMFCSpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CMFCSpinButtonCtrl)
public:
    CMFCSpinButtonCtrl() = default;
    ~CMFCSpinButtonCtrl() override = default;

    // The whole control, into dc (client coordinates).
    virtual void OnDraw(CDC* dc);

protected:
    // The two arrow buttons: up (or left) first.
    void GetButtonRects(CRect& first, CRect& second) const;
    BOOL IsHorizontal() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    BOOL m_bIsButtonPressedUp = FALSE;
    BOOL m_bIsButtonPressedDown = FALSE;
    BOOL m_bIsButtonHighlightedUp = FALSE;
    BOOL m_bIsButtonHighlightedDown = FALSE;
};
