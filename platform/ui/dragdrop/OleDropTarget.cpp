/*
 * Connects a drop target object to one window and hands the drag on to that window when it is a
 * view. Register enters the object in the window's drop site, which then makes the callbacks, and
 * Revoke takes it out again.
 */
#include "platform/ui/dragdrop/OleDropTarget.h"

#include "platform/ui/docview/View.h"
#include "platform/ui/dragdrop/OleClientItem.h"
#include "platform/ui/dragdrop/internal/DropSites.h"

namespace {

// The runtime class check is what makes the static_cast valid; null and other windows give null.
CView* ViewOf(CWnd* window) {
    return window && window->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(window) : nullptr;
}

} // namespace

COleDropTarget::~COleDropTarget() {
    // An override of Revoke in a derived class does not run here, as that part of the object is
    // already gone.
    COleDropTarget::Revoke();
}

BOOL COleDropTarget::Register(CWnd* window) {
    // A target serves one window at a time, so a set m_hWnd means Revoke has to come first.
    if (!window || !::IsWindow(window->m_hWnd) || m_hWnd)
        return FALSE;
    if (!DropSites::SetTarget(window->m_hWnd, this))
        return FALSE;
    m_hWnd = window->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd)
        return;
    // The window may be gone or have another target by now, so only this object's own entry is
    // removed.
    if (DropSites::TargetOf(m_hWnd) == this)
        DropSites::SetTarget(m_hWnd, nullptr);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
    CView* view = ViewOf(window);
    return view ? view->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
    CView* view = ViewOf(window);
    return view ? view->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) {
    CView* view = ViewOf(window);
    return view ? view->OnDrop(data, effect, point) : FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point) {
    CView* view = ViewOf(window);
    return view ? view->OnDropEx(data, dropDefault, dropList, point) : DROPEFFECT(-1);
}

void COleDropTarget::OnDragLeave(CWnd* window) {
    if (CView* view = ViewOf(window))
        view->OnDragLeave();
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* window, DWORD keyState, CPoint point) {
    CView* view = ViewOf(window);
    if (!view)
        return DROPEFFECT_NONE;
    const DROPEFFECT answer = view->OnDragScroll(keyState, point);
    // Only the bare flag asks for the scrolling here. DROPEFFECT_SCROLL with DROPEFFECT_COPY, for
    // instance, is passed on as the view's own answer.
    if (answer != DROPEFFECT_SCROLL)
        return answer;
    return DropSites::ScrollNearEdge(window->m_hWnd, keyState, point);
}

BOOL COleClientItem::CanCreateFromData(const COleDataObject*) {
    return FALSE;
}
