/*
 * Gives a bar its place along a frame edge, its idle update and the routing of its controls'
 * messages. During a frame's layout OnSizeParent asks CalcFixedLayout for a size, takes that strip
 * from the shared rectangle and leaves the rest for the next bar. At idle OnIdleUpdateCmdUI picks
 * the frame whose handlers decide and passes it to the derived class's OnUpdateCmdUI.
 */
#include "platform/ui/windows/ControlBar.h"

#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    CSize size = m_sizeDefault;
    // Stretching replaces only the length along the edge: a default of 200 x 30 becomes 32767 x 30
    // for a horizontal bar.
    if (stretch) {
        if (horizontal)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CFrameWnd* CControlBar::GetDockingFrame() const {
    return GetParentFrame();
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: {
        // What the bar's controls send goes on to the bar's owner when the bar leaves it.
        LRESULT result = 0;
        // The bar's own message map comes first; only what it leaves unhandled reaches the owner.
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CWnd* owner = GetOwner();
        return owner ? owner->SendMessage(message, wParam, lParam) : 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CControlBar::PostNcDestroy() {
    // Only a bar made with new may set m_bAutoDelete; with it unset, the object outlives its
    // window and belongs to whoever made it.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!layout || !(GetStyle() & WS_VISIBLE))
        return 0;
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    const BOOL horizontal = (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const CSize size = CalcFixedLayout(layout->bStretch, horizontal);
    CRect area(layout->rect);
    switch (align) {
    case CBRS_ALIGN_TOP:
        // With a rectangle from 0 to 600 and a height of 30, the bar takes 0 to 30 and the next
        // bar starts at 30. Only the thickness of the computed size counts; the length comes from
        // the rectangle.
        area.bottom = area.top + size.cy;
        layout->rect.top = area.bottom;
        break;
    case CBRS_ALIGN_BOTTOM:
        area.top = area.bottom - size.cy;
        layout->rect.bottom = area.top;
        break;
    case CBRS_ALIGN_LEFT:
        area.right = area.left + size.cx;
        layout->rect.left = area.right;
        break;
    case CBRS_ALIGN_RIGHT:
        area.left = area.right - size.cx;
        layout->rect.right = area.left;
        break;
    default:
        // A bar without exactly one alignment bit takes no space and is not moved.
        return 0;
    }
    // A query still shrinks the rectangle, so the caller learns what would be left, but no window
    // moves.
    if (!layout->bQuery)
        MoveWindow(&area);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    // A bar shown in its frame follows its commands also while the frame is hidden (readied
    // behind the splash): its style says whether it is shown, not its frame's.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CWnd* owner = GetOwner();
    CFrameWnd* target = owner && owner->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(owner)
                                                                           : GetParentFrame();
    if (target)
        OnUpdateCmdUI(target, BOOL(wParam));
    return 0;
}
