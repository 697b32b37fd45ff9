/*
 * Draws a round dial with a red needle and turns mouse positions into an angle, kept in radians
 * counter-clockwise from the right. A press captures the mouse and starts a drag; positions then
 * go through SetAngleFromPoint, which stores the angle, repaints and sends the parent the change
 * message. SetAngle takes degrees from code and sends nothing. CHostedAngleDial owns one dial and
 * ignores angles set back during that message.
 */
#include "editor/ui/attributes/panels/DegreeControl.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <cmath>

namespace {

// Half away from zero, as the dial's coordinates and degrees round.
int DialRound(double v) {
    return int(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5));
}

} // namespace

IMPLEMENT_DYNAMIC(CDegreeControl, CWnd)

BEGIN_MESSAGE_MAP(CDegreeControl, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_ENABLE()
END_MESSAGE_MAP()

BOOL CDegreeControl::PreCreateWindow(CREATESTRUCT& cs) {
    // CHostedAngleDial passes no class name, so one is registered here, without a cursor because
    // OnMouseMove sets it.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    return CWnd::PreCreateWindow(cs);
}

void CDegreeControl::RedrawNow() {
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDegreeControl::SetAngle(int degrees) {
    m_dAngle = degrees * kDegree;
    RedrawNow();
}

int CDegreeControl::GetAngle() const {
    // Angles from the mouse are negative in the lower half of the dial, so -90 becomes 270.
    // Rounding comes first: -0.4 turns into 0, not 360.
    int degrees = DialRound(m_dAngle * 180.0 / kPi);
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

double CDegreeControl::SnapAngle(double angle) {
    const double s = kSnapStep;
    // The two ends of the atan2 range meet at the far left, so 172.5 degrees and up and anything
    // below -172.5 give the one value pi.
    if (angle >= kPi - s / 2 || angle < -(kPi - s / 2))
        return kPi;
    // Each step owns the half-open span around it: 0.5 radians (28.6 degrees) lies in 22.5 to
    // 37.5, so k = 2 gives 30 degrees.
    for (int k = -11; k <= 11; ++k)
        if (k * s - s / 2 <= angle && angle < k * s + s / 2)
            return k * s;
    return angle;
}

void CDegreeControl::SetAngleFromPoint(CPoint pt, BOOL snap) {
    CRect r;
    GetClientRect(&r);
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // Screen y grows downwards, so the y difference is reversed to make angles above the centre
    // positive. The exact centre gives 0.
    m_dAngle = std::atan2(double(c.y - pt.y), double(pt.x - c.x));
    if (snap)
        m_dAngle = SnapAngle(m_dAngle);
    RedrawNow();
    // SendMessage returns only after the parent has handled the change, so the flag covers
    // whatever the parent does in reply.
    m_bNotifying = TRUE;
    if (CWnd* parent = GetParent())
        parent->SendMessage(m_nChangeMessage, 0, 0);
    m_bNotifying = FALSE;
}

void CDegreeControl::RotatePointAbout(POINT& p, int cx, int cy, double a) {
    // A point 10 right of the centre turned by pi/2 lands 10 above it. Results are rounded to
    // whole pixels, so callers turn fresh points at each paint; turning the same point repeatedly
    // would add up the errors.
    const double dx = p.x - cx, dy = p.y - cy;
    const double x = cx + dx * std::cos(a) + dy * std::sin(a);
    const double y = cy - dx * std::sin(a) + dy * std::cos(a);
    p.x = DialRound(x);
    p.y = DialRound(y);
}

void CDegreeControl::OnLButtonDown(UINT flags, CPoint pt) {
    m_bDragging = TRUE;
    // With the capture, moves and the release still arrive when the pointer leaves the dial.
    SetCapture();
    SetAngleFromPoint(pt, (flags & MK_SHIFT) != 0);
    CWnd::OnLButtonDown(flags, pt);
}

void CDegreeControl::OnMouseMove(UINT flags, CPoint pt) {
    if (HCURSOR cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursorId)))
        ::SetCursor(cursor);
    if (m_bDragging)
        SetAngleFromPoint(pt, (flags & MK_SHIFT) != 0);
    CWnd::OnMouseMove(flags, pt);
}

void CDegreeControl::OnLButtonUp(UINT flags, CPoint pt) {
    m_bDragging = FALSE;
    ReleaseCapture();
    CWnd::OnLButtonUp(flags, pt);
}

void CDegreeControl::OnEnable(BOOL enable) {
    CWnd::OnEnable(enable);
    RedrawNow();
}

void CDegreeControl::OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    const BOOL enabled = IsWindowEnabled();
    {
        // Brush and pen die at the end of this block, so the old ones are selected back before it.
        CBrush disc(enabled ? RGB(255, 255, 255) : GetSysColor(COLOR_3DFACE));
        CPen outline(PS_SOLID, 1, enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_3DSHADOW));
        CBrush* oldBrush = dc.SelectObject(&disc);
        CPen* oldPen = dc.SelectObject(&outline);
        dc.Ellipse(&r);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    if (!enabled)
        return;
    r.left += 1;
    r.top += 1;
    CRgn clip;
    clip.CreateEllipticRgnIndirect(&r);
    dc.SelectClipRgn(&clip);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int w = r.right - r.left;
    CPen grey(PS_SOLID, 1, RGB(128, 128, 128));
    if (m_nStyle == 1) {
        CPen* old = dc.SelectObject(&grey);
        CRect q = r;
        q.DeflateRect(w / 5, w / 5);
        POINT corners[4] = {{q.left, q.top}, {q.right, q.top}, {q.right, q.bottom}, {q.left, q.bottom}};
        for (POINT& p : corners)
            RotatePointAbout(p, cx, cy, m_dAngle);
        const POINT outline[5] = {corners[3], corners[0], corners[1], corners[2], corners[3]};
        dc.Polyline(outline, 5);
        dc.SelectObject(old);
    } else if (m_nStyle == 2) {
        CPen* old = dc.SelectObject(&grey);
        const int step = int((r.bottom - r.top) / 8.0);
        for (int k = -4; k <= 4; ++k) {
            const int y = cy + k * step;
            // Two Bezier curves joined at (cx, y) lead from the left middle to the right middle.
            // Before the turn, k = 0 is a straight line and k = -4 bulges up by four steps.
            POINT arch[7] = {{r.left, cy}, {r.left, y},  {cx, y},      {cx, y},
                             {cx, y},      {r.right, y}, {r.right, cy}};
            for (POINT& p : arch)
                RotatePointAbout(p, cx, cy, m_dAngle);
            dc.PolyBezier(arch, 7);
        }
        dc.SelectObject(old);
    }
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    CPen* old = dc.SelectObject(&red);
    const double fx = (r.left + r.right) / 2.0, fy = (r.top + r.bottom) / 2.0;
    const double tx = fx + std::cos(m_dAngle) * w / 2, ty = fy - std::sin(m_dAngle) * w / 2;
    dc.MoveTo(DialRound(fx), DialRound(fy));
    dc.LineTo(DialRound(tx), DialRound(ty));
    // Half the opening of the arrowhead, 30 degrees. At angle 0 the barbs start about 7 left of
    // the tip, one 4 above it and one 4 below.
    const double a = 0.5235987755833333;
    dc.MoveTo(DialRound(tx - 8 * std::cos(a - m_dAngle)), DialRound(ty - 8 * std::sin(a - m_dAngle)));
    dc.LineTo(DialRound(tx), DialRound(ty));
    dc.MoveTo(DialRound(tx - 8 * std::cos(a + m_dAngle)), DialRound(ty + 8 * std::sin(a + m_dAngle)));
    dc.LineTo(DialRound(tx), DialRound(ty));
    dc.SelectObject(old);
    dc.SelectClipRgn(nullptr);
}

CWnd* CHostedAngleDial::Create(CWnd* parent, const CRect& square, UINT id) {
    m_pDial = std::make_unique<CDegreeControl>();
    if (!m_pDial->Create(nullptr, "DegreeControl", WS_CHILD | WS_VISIBLE, square, parent, id)) {
        m_pDial.reset();
        return nullptr;
    }
    return m_pDial.get();
}

void CHostedAngleDial::SetAngle(CWnd* dial, int degrees) {
    // After a failed Create both pointers can be null and equal, hence the second test before the
    // flag is read.
    if (dial == m_pDial.get() && m_pDial && !m_pDial->m_bNotifying)
        m_pDial->SetAngle(degrees);
}

int CHostedAngleDial::GetAngle(CWnd* dial) const {
    return dial == m_pDial.get() && m_pDial ? m_pDial->GetAngle() : 0;
}
