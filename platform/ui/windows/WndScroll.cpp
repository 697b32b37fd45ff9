/*
 * Serves the scroll bar calls of CWnd by passing SCROLLINFO records to ScrollBars, which works on
 * the bar of the given window. The position and range calls go through GetScrollInfo and
 * SetScrollInfo with a mask for the fields they use, so the tests for a missing window or bar sit
 * in those two.
 */
#include "platform/ui/windows/Wnd.h"

#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/ScrollBars.h"
#include "platform/ui/windows/internal/WindowState.h"

int CWnd::GetScrollPos(int bar) const {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(bar, &info, SIF_POS) ? info.nPos : 0;
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) {
    // Must be read before the new position is stored, as the old one is the result.
    const int old = GetScrollPos(bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(bar, &info, redraw);
    return old;
}

void CWnd::GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    // The result can be ignored because info starts zeroed: without a bar the caller gets the
    // range 0 to 0.
    GetScrollInfo(bar, &info, SIF_RANGE);
    if (minPos)
        *minPos = info.nMin;
    if (maxPos)
        *maxPos = info.nMax;
}

void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(bar, &info, redraw);
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const {
    WindowState* state = StateOf(this);
    if (!state || !info || !ScrollBars::Find(*state, bar))
        return FALSE;
    // The mask argument replaces whatever fMask the caller had filled in.
    info->fMask = mask;
    ScrollBars::Get(*state, bar, *info);
    return TRUE;
}

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
    WindowState* state = StateOf(this);
    if (!state || !info || !ScrollBars::Find(*state, bar))
        return FALSE;
    ScrollBars::Set(*state, bar, *info, redraw != FALSE);
    return TRUE;
}

int CWnd::GetScrollLimit(int bar) const {
    WindowState* state = StateOf(this);
    ScrollBarState* s = state ? ScrollBars::Find(*state, bar) : nullptr;
    // Never answers below the bar's minimum, even when Limit comes out lower.
    return s ? std::max(ScrollBars::Limit(*s), s->min) : 0;
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) {
    if (WindowState* state = StateOf(this))
        ScrollBars::Show(*state, int(bar), show != FALSE);
}

BOOL CWnd::EnableScrollBar(int bar, UINT arrows) {
    WindowState* state = StateOf(this);
    if (!state)
        return FALSE;
    // The bar is switched as a whole: any value other than ESB_DISABLE_BOTH enables it.
    ScrollBars::Enable(*state, bar, arrows != ESB_DISABLE_BOTH);
    return TRUE;
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const {
    return nullptr;
}

void CWnd::EnableScrollBarCtrl(int bar, BOOL enable) {
    ShowScrollBar(UINT(bar), enable);
}
