/*
 * Shows a small picture of the host's design with a red frame around the part visible in the
 * host's view, and lets the mouse move, redraw or resize that frame. GetMapping fits the design to
 * the client area, and OnPrepareDC applies it for drawing and for both conversions. The picture is
 * cached and rebuilt at idle or paint time once marked stale, while the frame is drawn over it
 * separately. A drag is tracked in client pixels in m_rcDrag; on release ApplyRect converts it and
 * sets the host's zoom and scroll.
 */
#include "shared/reference/ReferenceView.h"

#include "shared/reference/ReferenceHost.h"
#include "shared/reference/ReferenceWindow.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CReferenceView, CView)

BEGIN_MESSAGE_MAP(CReferenceView, CView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEACTIVATE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CReferenceView::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Where the frame may be dragged to, in design units.
constexpr CRect kReferenceMoveLimit(-5000, -5000, 7000, 7000);
// The drag rectangle's lines.
constexpr CSize kReferenceDragSize(2, 2);

} // namespace

CReferenceView::CReferenceView() = default;

CReferenceView::~CReferenceView() = default;

// ---- what the view shows ----

IReferenceHost* CReferenceView::Host() const {
    const auto* window = dynamic_cast<const CReferenceWindow*>(GetParent());
    return window ? window->GetHost() : nullptr;
}

CView* CReferenceView::EditingViewWindow() const {
    IReferenceHost* host = Host();
    return host ? host->HostView() : nullptr;
}

// Gives the host only while it has a view, so one null test covers both a missing host and a
// missing view.
IReferenceHost* CReferenceView::EditingView() const {
    return EditingViewWindow() ? Host() : nullptr;
}

IReferenceHost* CReferenceView::Design() const {
    return EditingView();
}

BOOL CReferenceView::IsObjectView() const {
    const auto* window = dynamic_cast<const CReferenceWindow*>(GetParent());
    return window && window->IsObjectView();
}

CRect CReferenceView::GetDesignExtent() const {
    IReferenceHost* design = Design();
    if (!design)
        return CRect(0, 0, 0, 0);
    CRect objects;
    const std::optional<CRect> bounds =
        design->GetObjectsBoundRect(objects) ? std::optional<CRect>(objects) : std::nullopt;
    return ReferenceRules::DesignExtent(bounds, design->GetPageRect(), IsObjectView() != FALSE);
}

// Worked out afresh from the current design and client size on each call, so there is nothing to
// invalidate after an edit or a resize. On FALSE the caller's mapping is left untouched.
BOOL CReferenceView::GetMapping(ReferenceRules::CMapping& mapping) {
    if (!GetSafeHwnd() || !EditingView())
        return FALSE;
    CRect client;
    GetClientRect(&client);
    mapping = ReferenceRules::FitToClient(ReferenceRules::WithMargin(GetDesignExtent()), client.Size());
    return TRUE;
}

BOOL CReferenceView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    // No class cursor: the view sets its own as the mouse moves.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return TRUE;
}

void CReferenceView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    ReferenceRules::CMapping mapping;
    if (dc && GetMapping(mapping)) {
        m_Mapping = mapping;
        // The mode must come first: under the default MM_TEXT the system ignores calls that set
        // the extents.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(mapping.windowExtent);
        dc->SetViewportExt(mapping.viewportExtent);
        dc->SetWindowOrg(mapping.windowOrigin);
    }
    CView::OnPrepareDC(dc, info);
}

// Converts through a DC prepared like the one for the picture, so frame and design share the same
// mapping. When GetMapping fails, the DC keeps its default mapping and the numbers come back
// unchanged.
CRect CReferenceView::DesignToDeviceRect(const CRect& design) {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    POINT corners[2] = {design.TopLeft(), design.BottomRight()};
    dc.LPtoDP(corners, 2);
    return CRect(corners[0], corners[1]);
}

CRect CReferenceView::DeviceToDesignRect(const CRect& device) {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    POINT corners[2] = {device.TopLeft(), device.BottomRight()};
    dc.DPtoLP(corners, 2);
    return CRect(corners[0], corners[1]);
}

// ---- the picture ----

void CReferenceView::RedrawDesign() {
    if (!EditingView())
        return;
    // The view's wheel and every edit ask for a new picture; it is made once for all of them.
    m_bPictureStale = TRUE;
    Invalidate(TRUE);
}

// Marks the picture stale but asks for no repaint; the next paint or idle pass rebuilds it.
void CReferenceView::ClearPicture() {
    m_Picture.DeleteObject();
    m_bPictureStale = TRUE;
}

void CReferenceView::BuildPicture() {
    // Cleared before the work, so a build that returns early is not tried again until something
    // marks the picture stale once more.
    m_bPictureStale = FALSE;
    m_Picture.DeleteObject();
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty() || !EditingView())
        return;
    CWaitCursor wait;
    CClientDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc) ||
        !m_Picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* old = memory.SelectObject(&m_Picture);
    IReferenceHost* design = Design();
    const BOOL objectView = IsObjectView();
    const COLORREF background = !design      ? GetSysColor(COLOR_WINDOW)
                                : objectView ? design->GetHoopColor()
                                             : design->GetPageBackColor();
    const COLORREF oldBack = memory.GetBkColor();
    // The client rectangle is in pixels, so the fill must come before OnPrepareDC changes the
    // mapping. The background colour is put back because the fill changes it and would otherwise
    // affect what the host draws.
    memory.FillSolidRect(&client, background);
    memory.SetBkColor(oldBack);
    OnPrepareDC(&memory);
    if (design) {
        if (!objectView) {
            CRect area = client;
            // The whole client in logical units, which is more than the design extent: it takes in
            // the margin and the spare strips beside the fitted design.
            memory.DPtoLP(&area);
            area.NormalizeRect();
            design->DrawPage(&memory, area);
        }
        design->DrawDesign(&memory);
    }
    memory.SelectObject(old);
    ++m_nPictureBuilds;
}

LRESULT CReferenceView::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // Several RedrawDesign calls before an idle pass cost one build. A hidden view stays stale and
    // is built when it is visible again.
    if (m_bPictureStale && IsWindowVisible()) {
        BuildPicture();
        Invalidate(FALSE);
    }
    return 0;
}

BOOL CReferenceView::OnEraseBkgnd(CDC*) {
    // The picture covers the whole view.
    return TRUE;
}

void CReferenceView::OnDraw(CDC* dc) {
    if (m_bPictureStale)
        BuildPicture();
    if (!HasPicture())
        return;
    // Pixels one to one for the picture and the frame.
    dc->SetWindowExt(dc->GetViewportExt());
    // With equal window and viewport extents and a zero origin, one unit is one pixel. Both the
    // copy and DrawVisibleFrame rely on this, since the latter draws with device coordinates.
    dc->SetWindowOrg(0, 0);
    BITMAP info{};
    m_Picture.GetBitmap(&info);
    CDC memory;
    if (memory.CreateCompatibleDC(dc)) {
        CBitmap* old = memory.SelectObject(&m_Picture);
        dc->BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    // The first update since a paint draws its frame and later ones just compute, so a count of 2
    // or more means the newest frame is not on screen. The count is zeroed before the call because
    // UpdateVisibleArea draws only when it finds 0.
    if (m_nPendingUpdates >= 2) {
        // Moves were only computed since the last paint: the newest is drawn now.
        m_nPendingUpdates = 0;
        UpdateVisibleArea();
    } else {
        DrawVisibleFrame(dc, FALSE);
    }
    m_nPendingUpdates = 0;
}

// ---- the frame of the visible area ----

void CReferenceView::DrawVisibleFrame(CDC* dc, BOOL computeOnly) {
    // Takes the corners of the host view's client area in design units as the new frame. With
    // computeOnly the stored rectangles are still updated, so hit tests and drags use the newest
    // frame even before it is painted.
    IReferenceHost* view = EditingView();
    CView* window = EditingViewWindow();
    if (!view || !window)
        return;
    CRect client;
    window->GetClientRect(&client);
    m_rcVisible =
        CRect(view->DeviceToLogicalPoint(client.TopLeft()), view->DeviceToLogicalPoint(client.BottomRight()));
    const CRect device = DesignToDeviceRect(m_rcVisible);
    m_rcPrevVisible = m_rcVisible;
    if (computeOnly || !dc)
        return;
    CPen red;
    red.CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
    CPen* oldPen = dc->SelectObject(&red);
    // The null brush keeps the rectangle from filling its inside and hiding the design.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&device);
    // The pen must be out of the DC before the local object is destroyed.
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(static_cast<CBrush*>(oldBrush));
    CRect inner = device;
    inner.DeflateRect(1, 1);
    dc->DrawDragRect(&inner, kReferenceDragSize, nullptr, kReferenceDragSize);
}

void CReferenceView::InvalidateFrameEdges(const CRect& frame) {
    CRect client;
    GetClientRect(&client);
    for (const CRect& area : ReferenceRules::FrameEdgeAreas(frame, client.Size()))
        InvalidateRect(&area, TRUE);
}

void CReferenceView::UpdateVisibleArea() {
    if (!GetSafeHwnd())
        return;
    // Must run before DrawVisibleFrame, which overwrites m_rcPrevVisible; afterwards the old
    // frame's place would be lost and its lines would stay on screen. For three updates between
    // paints, pending is 0, 1 and 2: the first draws, the others compute.
    InvalidateFrameEdges(DesignToDeviceRect(m_rcPrevVisible));
    CClientDC dc(this);
    // The first move after a paint is drawn at once; later ones wait for the paint.
    const int pending = m_nPendingUpdates++;
    DrawVisibleFrame(&dc, pending);
}

// ---- the mouse ----

int CReferenceView::HitTest(CPoint point) {
    return ReferenceRules::HitTest(DesignToDeviceRect(m_rcVisible), point);
}

void CReferenceView::UpdateCursor(int hit) {
    HCURSOR cursor = nullptr;
    if (hit != ReferenceRules::HitNone) {
        if (IReferenceHost* view = EditingView())
            cursor = view->GetHandleCursor(hit);
    } else {
        cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(ReferenceIds::NewRectCursor), nullptr),
                              MAKEINTRESOURCE(ReferenceIds::NewRectCursor));
    }
    if (cursor)
        ::SetCursor(cursor);
}

double CReferenceView::Aspect() const {
    return m_rcVisible.Height() != 0 ? double(m_rcVisible.Width()) / double(m_rcVisible.Height()) : 1.0;
}

// The view's smallest extent is in design units, while drags are in pixels. If it maps to 20
// pixels and the visible area is 400 x 200, the minimum is 40 x 20, which keeps the frame's
// proportion.
void CReferenceView::MinimumSize(int& minW, int& minH) {
    IReferenceHost* view = EditingView();
    const int m = view ? view->GetMinimumZoom() : 0;
    const CRect square = DesignToDeviceRect(CRect(0, 0, m, m));
    minH = square.Height();
    minW =
        m_rcVisible.Height() != 0 ? int((long long)minH * m_rcVisible.Width() / m_rcVisible.Height()) : minH;
}

// The offset is the whole way from the anchor, so it is applied to the visible frame and not to
// the last drag rectangle, which would add up the earlier moves.
CRect CReferenceView::CalcMoveRect(CPoint point) {
    return ReferenceRules::MoveRect(DesignToDeviceRect(m_rcVisible), m_ptAnchor, point,
                                    DesignToDeviceRect(kReferenceMoveLimit));
}

CRect CReferenceView::CalcNewRect(CPoint point) {
    int minW = 0, minH = 0;
    MinimumSize(minW, minH);
    return ReferenceRules::NewRect(m_ptAnchor, point, Aspect(), minW, minH);
}

CRect CReferenceView::CalcCornerRect(CPoint point) {
    int minW = 0, minH = 0;
    MinimumSize(minW, minH);
    return ReferenceRules::CornerRect(DesignToDeviceRect(m_rcVisible), m_nHitCode, point, Aspect(), minW,
                                      minH);
}

// The hit code selects the drag mode: 1 draws a new rectangle, 2 moves the frame, 3 drags a
// corner. A corner drag needs no anchor, as the opposite corner of the frame is its fixed point.
void CReferenceView::OnLButtonDown(UINT, CPoint point) {
    m_nHitCode = HitTest(point);
    UpdateCursor(m_nHitCode);
    switch (m_nHitCode) {
    case ReferenceRules::HitBorder:
        m_nDragMode = 2;
        m_rcDrag = DesignToDeviceRect(m_rcVisible);
        m_ptAnchor = point;
        break;
    case ReferenceRules::HitNone:
        m_nDragMode = 1;
        // Empty until the mouse moves. Released like this, its size is 0, which ExtentForSize
        // treats as a click that zooms in.
        m_rcDrag = CRect(point, point);
        m_ptAnchor = point;
        break;
    default:
        m_nDragMode = 3;
        m_rcDrag = CalcCornerRect(point);
        break;
    }
    CClientDC dc(this);
    dc.DrawDragRect(&m_rcDrag, kReferenceDragSize, nullptr, kReferenceDragSize);
    // With the capture, moves and the release still arrive when the mouse leaves the window, so
    // the drag can end.
    SetCapture();
}

void CReferenceView::OnMouseMove(UINT, CPoint point) {
    UpdateCursor(m_nHitCode);
    if (m_nDragMode == 0) {
        // Updated only between drags: during one the code from the press must stay, since
        // CalcCornerRect uses it to know which corner is held.
        m_nHitCode = HitTest(point);
        return;
    }
    const CRect next = m_nDragMode == 2   ? CalcMoveRect(point)
                       : m_nDragMode == 3 ? CalcCornerRect(point)
                                          : CalcNewRect(point);
    CClientDC dc(this);
    // One call removes the previous rectangle and draws the next. m_rcDrag must match what is on
    // screen, or the old lines would not be removed; hence it is replaced after the call.
    dc.DrawDragRect(&next, kReferenceDragSize, &m_rcDrag, kReferenceDragSize);
    m_rcDrag = next;
}

void CReferenceView::OnLButtonUp(UINT, CPoint) {
    if (m_nDragMode != 0) {
        CClientDC dc(this);
        const CRect none(0, 0, 0, 0);
        // A zero-size rectangle draws nothing new and just removes the last one. This comes before
        // ApplyRect, whose zoom and scroll can change the frame and the picture below.
        dc.DrawDragRect(&none, CSize(0, 0), &m_rcDrag, kReferenceDragSize);
        ApplyRect();
    }
    m_nDragMode = 0;
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
}

void CReferenceView::ApplyRect() {
    IReferenceHost* view = EditingView();
    if (!view)
        return;
    const CRect r = DeviceToDesignRect(m_rcDrag);
    const int m = view->GetMinimumZoom();
    // Read before SetFitSize, because a click halves the present extent: with 4000 x 2000 shown
    // and a minimum of 200, an empty rectangle gives 2000 x 1000, centred on the clicked point.
    const CSize current = view->GetFitSize();
    view->SetFitSize(CSize(ReferenceRules::ExtentForSize(std::abs(r.Width()), current.cx, m),
                           ReferenceRules::ExtentForSize(std::abs(r.Height()), current.cy, m)));
    // The view's scroll tells this window where its frame is now.
    view->ScrollToCenter(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

int CReferenceView::OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message) {
    // Not the view's own activation: the editing view stays the frame's active view.
    return CWnd::OnMouseActivate(topWindow, hitTest, message);
}
