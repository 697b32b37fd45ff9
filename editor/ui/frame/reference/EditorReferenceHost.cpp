/*
 * Answers the reference window's questions from whatever editing view is active in the main frame
 * at that moment. Nothing is cached: HostView finds the view, EditingView gives its editing
 * interface and Design gets the document's design through the application, each anew on every
 * call. With no editing view the drawing and scrolling calls do nothing and the queries return
 * neutral values, so the window can outlast the design it shows.
 */
#include "editor/ui/frame/reference/EditorReferenceHost.h"

#include "editor/ui/parts/EditorApplication.h"
#include "editor/model/services/FrameIds.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/docview/Document.h"

// An active view of another kind counts as none. The check is made here once, and both EditingView
// and Design build on it.
CView* CEditorReferenceHost::HostView() const {
    CView* view = m_frame.FrameWindow().GetActiveView();
    return dynamic_cast<IEditingView*>(view) ? view : nullptr;
}

IEditingView* CEditorReferenceHost::EditingView() const {
    return dynamic_cast<IEditingView*>(HostView());
}

IReferenceDesign* CEditorReferenceHost::Design() const {
    CView* view = HostView();
    IEditorApplication* app = GetEditorApplication();
    // The view is tested first, so GetDocument is never called through a null pointer.
    return view && app ? app->ReferenceDesignOf(view->GetDocument()) : nullptr;
}

BOOL CEditorReferenceHost::GetObjectsBoundRect(CRect& bounds) const {
    IReferenceDesign* design = Design();
    return design ? design->GetObjectsBoundRect(bounds) : FALSE;
}

CRect CEditorReferenceHost::GetPageRect() const {
    IReferenceDesign* design = Design();
    // Without a design the page is an empty rectangle, which callers must not divide by.
    return design ? design->GetPageRect() : CRect(0, 0, 0, 0);
}

COLORREF CEditorReferenceHost::GetPageBackColor() const {
    IReferenceDesign* design = Design();
    // The system's window colour stands in when there is no design, here and for the hoop.
    return design ? design->GetPageBackColor() : GetSysColor(COLOR_WINDOW);
}

COLORREF CEditorReferenceHost::GetHoopColor() const {
    IReferenceDesign* design = Design();
    return design ? design->GetHoopColor() : GetSysColor(COLOR_WINDOW);
}

void CEditorReferenceHost::DrawPage(CDC* dc, const CRect& windowArea) {
    if (IReferenceDesign* design = Design())
        design->DrawHoop(dc, windowArea);
}

// A design is found only through the host view, so when there is one, the view passed on with it
// is there as well.
void CEditorReferenceHost::DrawDesign(CDC* dc) {
    // Each object draws its own stitches: the reference window's way.
    if (IReferenceDesign* design = Design())
        design->DrawStitches(dc, HostView(), TRUE);
}

CPoint CEditorReferenceHost::DeviceToLogicalPoint(CPoint device) const {
    IEditingView* view = EditingView();
    // Without a view the point comes back unconverted, still in device units.
    return view ? view->DeviceToLogicalPoint(device) : device;
}

int CEditorReferenceHost::GetMinimumZoom() const {
    IEditingView* view = EditingView();
    return view ? view->GetMinimumZoom() : 0;
}

CSize CEditorReferenceHost::GetFitSize() const {
    IEditingView* view = EditingView();
    return view ? view->GetFitSize() : CSize(0, 0);
}

void CEditorReferenceHost::SetFitSize(CSize size) {
    if (IEditingView* view = EditingView())
        view->SetFitSize(size);
}

void CEditorReferenceHost::ScrollToCenter(CPoint logical) {
    if (IEditingView* view = EditingView())
        view->ScrollToCenter(logical);
}

HCURSOR CEditorReferenceHost::GetHandleCursor(int code) const {
    IEditingView* view = EditingView();
    return view ? view->GetHandleCursor(code, FALSE) : nullptr;
}

void CEditorReferenceHost::RequestClose() {
    if (CWinApp* app = AfxGetApp())
        if (CWnd* main = app->m_pMainWnd)
            main->PostMessage(FrameIds::MsgCloseReferenceWindow);
}

void CEditorReferenceHost::SetStatusText(const CString& text) {
    m_frame.SetStatusText(text);
}
