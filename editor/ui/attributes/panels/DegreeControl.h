// CDegreeControl: a round dial that shows an angle as a red needle and lets the user set it with
// the mouse (Shift snaps to 15 degrees). It tells its parent of a change with message 13312 (or the
// one its owner chose) and answers GetAngle in whole degrees 0 to 359. The direction panels, the
// text attribute pane, the stamp and rotation dialogs, the photo-stitch dialogs and the cutwork
// wizard embed it.
#pragma once

#include "platform/ui/windows/Wnd.h"

#include <memory>

class CDegreeControl : public CWnd {
    DECLARE_DYNAMIC(CDegreeControl)
public:
    static constexpr UINT WM_ANGLE_CHANGED = 13312;
    static constexpr UINT kCursorId = 161;
    static constexpr double kPi = 3.1415926535;
    static constexpr double kSnapStep = 0.26179938779166667; // 15 degrees
    static constexpr double kDegree = 0.017453292519444445;

    CDegreeControl() = default;
    ~CDegreeControl() override = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void SetAngle(int degrees);
    int GetAngle() const;
    void SetAngleFromPoint(CPoint pt, BOOL snap);

    // The angle to the nearest multiple of 15 degrees, halves upwards; the far left is pi.
    static double SnapAngle(double angle);
    // Turns p about (cx, cy) by a, counter-clockwise on screen.
    static void RotatePointAbout(POINT& p, int cx, int cy, double a);

    double m_dAngle = 0.0;
    BOOL m_bDragging = FALSE;
    // 0 none, 1 a turned square, 2 nine turned arches.
    int m_nStyle = 0;
    // TRUE while the change message is on its way: owners then leave the angle alone.
    BOOL m_bNotifying = FALSE;
    // What the parent is sent when the user turned the dial (a program may have its own number).
    UINT m_nChangeMessage = WM_ANGLE_CHANGED;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint pt);
    afx_msg void OnMouseMove(UINT flags, CPoint pt);
    afx_msg void OnLButtonUp(UINT flags, CPoint pt);
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    void RedrawNow();
};

// The dial a numeric dialog's host makes in the dialog on its asking (the rotate dialog's), kept
// while the host lives: the editor's and the tracer's hosts give the same dial.
class CHostedAngleDial {
public:
    CWnd* Create(CWnd* parent, const CRect& square, UINT id);
    // The angle set unless the dial itself is telling of a turn.
    void SetAngle(CWnd* dial, int degrees);
    int GetAngle(CWnd* dial) const;

private:
    std::unique_ptr<CDegreeControl> m_pDial;
};
