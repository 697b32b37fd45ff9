/*
 * Paints an up-down control as two arrow buttons and tracks which one is pressed or under the
 * mouse. GetButtonRects divides the client area for both painting and hit tests, so what is drawn
 * and what reacts agree. The mouse handlers update the state flags, invalidate the window and then
 * pass the message on to CSpinButtonCtrl; nothing here changes a value. OnPaint later reads the
 * flags through the virtual OnDraw.
 */
#include "platform/ui/controls/MFCSpinButtonCtrl.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CMFCSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CMFCSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// A filled arrow in the middle of the button, pointing up, down, left or right.
void DrawSpinArrow(CDC* dc, const CRect& button, int direction, COLORREF color) {
    // A quarter of the shorter side, but at least 2 so that tiny buttons still show an arrow. A 17
    // by 24 button gives 4: the up arrow's base runs from c.x - 4 to c.x + 4 at c.y + 2, with its
    // tip at c.y - 3.
    const int size = std::max(2, std::min(button.Width(), button.Height()) / 4);
    const CPoint c((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    POINT points[3];
    switch (direction) {
    case 0: // up
        points[0] = {c.x - size, c.y + size / 2};
        points[1] = {c.x + size, c.y + size / 2};
        points[2] = {c.x, c.y - size / 2 - 1};
        break;
    case 1: // down
        points[0] = {c.x - size, c.y - size / 2};
        points[1] = {c.x + size, c.y - size / 2};
        points[2] = {c.x, c.y + size / 2 + 1};
        break;
    case 2: // left
        points[0] = {c.x + size / 2, c.y - size};
        points[1] = {c.x + size / 2, c.y + size};
        points[2] = {c.x - size / 2 - 1, c.y};
        break;
    default: // right
        points[0] = {c.x - size / 2, c.y - size};
        points[1] = {c.x - size / 2, c.y + size};
        points[2] = {c.x + size / 2 + 1, c.y};
        break;
    }
    // The pen has the fill's colour, so the outline merges with the arrow.
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(points, 3);
    // Both old objects go back before the local pen and brush are destroyed.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

} // namespace

BOOL CMFCSpinButtonCtrl::IsHorizontal() const {
    return (GetStyle() & UDS_HORZ) != 0;
}

void CMFCSpinButtonCtrl::GetButtonRects(CRect& first, CRect& second) const {
    CRect client;
    GetClientRect(&client);
    first = second = client;
    if (IsHorizontal()) {
        first.right = second.left = client.left + client.Width() / 2;
    } else {
        // An odd pixel goes to the second button: a height of 21 splits into 10 and 11. The shared
        // edge belongs to the second one too, as PtInRect leaves out the bottom and right edges.
        first.bottom = second.top = client.top + client.Height() / 2;
    }
}

void CMFCSpinButtonCtrl::OnDraw(CDC* dc) {
    CRect first, second;
    GetButtonRects(first, second);
    const BOOL enabled = IsWindowEnabled();
    const COLORREF arrow = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const bool horizontal = IsHorizontal() != FALSE;
    // Pairs each half with its flags and arrow. The "Up" flags stand for the left button and the
    // "Down" flags for the right one when the control is horizontal.
    const struct {
        CRect rect;
        BOOL pressed;
        BOOL hot;
        int direction;
    } buttons[2] = {{first, m_bIsButtonPressedUp, m_bIsButtonHighlightedUp, horizontal ? 2 : 0},
                    {second, m_bIsButtonPressedDown, m_bIsButtonHighlightedDown, horizontal ? 3 : 1}};
    for (const auto& b : buttons) {
        CRect face = b.rect;
        COLORREF fill = GetSysColor(COLOR_BTNFACE);
        // Pressed wins over hot, and a disabled control shows no hot face.
        if (b.hot && !b.pressed && enabled)
            fill = GetSysColor(COLOR_3DLIGHT);
        dc->FillSolidRect(&face, fill);
        dc->DrawEdge(&face, b.pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        CRect inner = b.rect;
        // Only the arrow moves by a pixel; face and edge stay in place.
        if (b.pressed)
            inner.OffsetRect(1, 1);
        DrawSpinArrow(dc, inner, b.direction, arrow);
    }
}

void CMFCSpinButtonCtrl::OnPaint() {
    // CPaintDC must be made even if OnDraw paints nothing: it validates the window, and without
    // that WM_PAINT would keep coming.
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CMFCSpinButtonCtrl::OnEraseBkgnd(CDC*) {
    // An override of OnDraw has to cover it as well, since nothing else clears the background.
    return TRUE; // OnDraw covers the whole control
}

void CMFCSpinButtonCtrl::OnLButtonDown(UINT flags, CPoint point) {
    CRect first, second;
    GetButtonRects(first, second);
    m_bIsButtonPressedUp = first.PtInRect(point);
    // At most one button is pressed; a point outside both leaves both flags clear.
    m_bIsButtonPressedDown = !m_bIsButtonPressedUp && second.PtInRect(point);
    Invalidate();
    CSpinButtonCtrl::OnLButtonDown(flags, point);
}

void CMFCSpinButtonCtrl::OnLButtonUp(UINT flags, CPoint point) {
    // Cleared wherever the button is released, not just over the arrow that was pressed.
    m_bIsButtonPressedUp = m_bIsButtonPressedDown = FALSE;
    Invalidate();
    CSpinButtonCtrl::OnLButtonUp(flags, point);
}

void CMFCSpinButtonCtrl::OnMouseMove(UINT flags, CPoint point) {
    CRect first, second;
    GetButtonRects(first, second);
    const BOOL hotUp = first.PtInRect(point), hotDown = !hotUp && second.PtInRect(point);
    // Repaints only when the hot button changes, so moving within one arrow causes no redraw.
    if (hotUp != m_bIsButtonHighlightedUp || hotDown != m_bIsButtonHighlightedDown) {
        m_bIsButtonHighlightedUp = hotUp;
        m_bIsButtonHighlightedDown = hotDown;
        Invalidate();
    }
    CSpinButtonCtrl::OnMouseMove(flags, point);
}
