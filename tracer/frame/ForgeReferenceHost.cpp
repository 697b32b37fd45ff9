/*
 * Answers the reference window's questions by passing them to the active tracing view, found
 * afresh through View() on each call. Outside stages 5 to 7, or without a tracing view, View()
 * gives null and the answers fall back to empty sizes, a zero zoom or no drawing. The one state
 * kept between calls is m_fitSize, which SetFitSize stores and the next ScrollToCenter uses up.
 * Closing goes the other way, as a message posted to the frame.
 */
#include "tracer/frame/ForgeReferenceHost.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/view/TraceforgeView.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

// The cast gives null for no view as well as for a view of another class, and without a context
// the stage counts as 0, so one range test covers these cases. Callers must test the result before
// using it.
CTraceforgeView* CForgeReferenceHost::View() const {
    auto* view = dynamic_cast<CTraceforgeView*>(m_frame.GetActiveView());
    CForgeContext* c = view ? view->Context() : nullptr;
    // Only the figure stages have a design to show.
    const int stage = c ? c->Values().designStage : 0;
    return stage >= 5 && stage <= 7 ? view : nullptr;
}

CView* CForgeReferenceHost::HostView() const {
    return View();
}

BOOL CForgeReferenceHost::GetObjectsBoundRect(CRect& bounds) const {
    CTraceforgeView* view = View();
    return view && view->FigureBounds(bounds) ? TRUE : FALSE;
}

CRect CForgeReferenceHost::GetPageRect() const {
    CTraceforgeView* view = View();
    return view ? view->SheetModelRect() : CRect(0, 0, 0, 0);
}

COLORREF CForgeReferenceHost::GetPageBackColor() const {
    return GetSysColor(COLOR_WINDOW);
}

COLORREF CForgeReferenceHost::GetHoopColor() const {
    return GetSysColor(COLOR_WINDOW);
}

void CForgeReferenceHost::DrawPage(CDC* dc, const CRect& windowArea) {
    if (CTraceforgeView* view = View())
        view->DrawReferencePage(dc, windowArea);
}

void CForgeReferenceHost::DrawDesign(CDC* dc) {
    if (CTraceforgeView* view = View())
        view->DrawReferenceDesign(dc);
}

CPoint CForgeReferenceHost::DeviceToLogicalPoint(CPoint device) const {
    CTraceforgeView* view = View();
    // Without a view the point comes back unchanged, still in device units.
    return view ? view->DeviceToModel(device) : device;
}

int CForgeReferenceHost::GetMinimumZoom() const {
    // The extent of the view's shorter side at the largest zoom.
    CTraceforgeView* view = View();
    if (!view)
        return 0;
    CRect client;
    view->GetClientRect(&client);
    // At least 1 with a view, even when the client area is empty, so that 0 stays the answer for
    // no view. The product is taken before the division to keep the fraction: a shorter side of
    // 600 and a limit of 4000 would give 150.
    return std::max(1, std::min(client.Width(), client.Height()) * 1000 / CPageGeometry::GetSystemZoomLimit());
}

CSize CForgeReferenceHost::GetFitSize() const {
    CTraceforgeView* view = View();
    return view ? view->VisibleModelSize() : CSize(0, 0);
}

void CForgeReferenceHost::SetFitSize(CSize size) {
    // Taken with the centre the window gives next.
    m_fitSize = size;
}

void CForgeReferenceHost::ScrollToCenter(CPoint logical) {
    CTraceforgeView* view = View();
    if (!view)
        return;
    // A stored size counts once and only when both sides are positive. After SetFitSize(400, 300)
    // the first call zooms to 400 by 300 around the point; the next one keeps the visible extent
    // and just moves the centre.
    const CSize extent = m_fitSize.cx > 0 && m_fitSize.cy > 0 ? m_fitSize : view->VisibleModelSize();
    m_fitSize = CSize(0, 0);
    view->ZoomToModelExtent(extent, logical);
}

HCURSOR CForgeReferenceHost::GetHandleCursor(int code) const {
    // Codes 2 and 6 share one diagonal cursor, 4 and 8 the other; codes not listed give null.
    if (code == 1)
        return ::LoadCursor(nullptr, IDC_SIZEALL);
    if (code == 2 || code == 6)
        return ::LoadCursor(nullptr, IDC_SIZENWSE);
    if (code == 4 || code == 8)
        return ::LoadCursor(nullptr, IDC_SIZENESW);
    return nullptr;
}

CString CForgeReferenceHost::ProfileSection() const {
    return ForgeIds::Section;
}

void CForgeReferenceHost::RequestClose() {
    // Posted, not sent, so the caller returns before CMainFrame::OnCloseReference destroys the
    // window.
    m_frame.PostMessage(ForgeIds::FmCloseReference);
}

void CForgeReferenceHost::SetStatusText(const CString& text) {
    m_frame.SetMessageText(text);
}

CString CForgeReferenceHost::GetPaneTitle(int pane) const {
    return AfxLoadString(pane == 0 ? ForgeIds::RefDesignTab : ForgeIds::RefPictureTab);
}

CSize CForgeReferenceHost::GetPanePictureSize() const {
    CTraceforgeView* view = View();
    return view ? view->ReferencePictureSize() : CSize(0, 0);
}

void CForgeReferenceHost::DrawPanePicture(CDC* dc, const CRect& target) {
    if (CTraceforgeView* view = View())
        view->DrawReferencePicture(dc, target);
}
