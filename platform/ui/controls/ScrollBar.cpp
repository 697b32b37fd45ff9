/*
 * Forwards to CWnd's scroll functions with SB_CTL, which names the control itself instead of a
 * window's own horizontal or vertical bar. The CWnd:: in front of the calls is needed: the methods
 * here hide the base ones of the same name, and unqualified calls would not compile.
 */
#include "platform/ui/controls/ScrollBar.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Styles.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SCROLLBAR", nullptr, style, rect, parent, id);
}
int CScrollBar::GetScrollPos() const {
    return CWnd::GetScrollPos(SB_CTL);
}
int CScrollBar::SetScrollPos(int pos, BOOL redraw) {
    return CWnd::SetScrollPos(SB_CTL, pos, redraw);
}
void CScrollBar::GetScrollRange(LPINT minPos, LPINT maxPos) const {
    CWnd::GetScrollRange(SB_CTL, minPos, maxPos);
}
void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL redraw) {
    CWnd::SetScrollRange(SB_CTL, minPos, maxPos, redraw);
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
    // mask chooses which fields of info are wanted.
    return CWnd::GetScrollInfo(SB_CTL, info, mask);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
    return CWnd::SetScrollInfo(SB_CTL, info, redraw);
}
int CScrollBar::GetScrollLimit() {
    return CWnd::GetScrollLimit(SB_CTL);
}
void CScrollBar::ShowScrollBar(BOOL show) {
    CWnd::ShowScrollBar(SB_CTL, show);
}
BOOL CScrollBar::EnableScrollBar(UINT arrows) {
    // 0 for arrows enables both.
    return CWnd::EnableScrollBar(SB_CTL, arrows);
}
