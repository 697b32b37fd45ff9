/*
 * Ties a view to its document and its frame for as long as its window lives. Creation attaches the
 * view to the document in the creation context, and a click makes it the frame's active view.
 * Painting runs OnPrepareDC and then OnDraw on the same context, and a command the window does not
 * handle goes on to the document. When the window is destroyed the frame lets go of the view
 * first, then the object deletes itself and its destructor detaches it from the document.
 */
#include "platform/ui/docview/View.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/windows/internal/WindowClasses.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::IsSelected(const CObject*) const {
    return FALSE;
}

// With GetMaxPage() at 0xFFFF, page 1 goes on and page 2 clears m_bContinuePrinting. OnPaint
// passes no info, so nothing happens there.
void CView::OnPrepareDC(CDC*, CPrintInfo* info) {
    // A document whose length is not known prints its first page only.
    if (info)
        info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView* activateView, CView*) {
    if (!activate || activateView != this)
        return;
    // The view takes the focus when its frame is the active window.
    WindowState* state = StateOf(this);
    // Only another active window keeps the focus away; with no active window at all the view still
    // takes it.
    QWidget* top = state && state->widget ? state->widget->window() : nullptr;
    if (top && (QApplication::activeWindow() == top || !QApplication::activeWindow()))
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = WindowClasses::kFrameOrView;
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

// The view must come from new, and nothing may use it after this call.
void CView::PostNcDestroy() {
    delete this;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The pointer is cast as it stands, so the creator must pass a CCreateContext or null.
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    // Without this the frame would keep a pointer to a view that PostNcDestroy is about to delete.
    if (CFrameWnd* frame = GetParentFrame())
        if (frame->GetActiveView() == this)
            frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message) {
    const int result = CWnd::OnMouseActivate(topWindow, hitTest, message);
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    // A click makes the view its frame's active view.
    if (CFrameWnd* frame = GetParentFrame())
        if (frame->GetActiveView() != this)
            frame->SetActiveView(this);
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}
