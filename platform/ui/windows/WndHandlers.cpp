// The default handlers of the window messages: the default handling, and for the messages a
// parent receives about a control, the control's own handling first (reflection).
#include "platform/ui/windows/Wnd.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

int CWnd::OnCreate(LPCREATESTRUCT) {
    return int(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Default();
    if (WindowState* state = StateOf(this))
        Lifecycle::Detach(*state);
    PostNcDestroy();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return BOOL(Default());
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar* scrollBar) {
    if (scrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(scrollBar)->m_hWnd))
        return;
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* scrollBar) {
    if (scrollBar && ReflectLastMsg(reinterpret_cast<CWnd*>(scrollBar)->m_hWnd))
        return;
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return BOOL(Default());
}
void CWnd::OnMouseLeave() {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return BOOL(Default());
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* window, UINT) {
    LRESULT brush = 0;
    if (window && ReflectLastMsg(window->m_hWnd, &brush))
        return reinterpret_cast<HBRUSH>(brush);
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    if (item && ReflectLastMsg(item->hwndItem))
        return;
    Default();
}
void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT) {
    if (CWnd* child = GetDlgItem(id); child && ReflectLastMsg(child->m_hWnd))
        return;
    Default();
}
void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT item) {
    if (item && ReflectLastMsg(item->hwndItem))
        return;
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*) {
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    return int(Default());
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD) {
    Default();
}
UINT CWnd::OnPowerBroadcast(UINT, LPARAM) {
    return UINT(Default());
}
BOOL CWnd::OnDeviceChange(UINT, DWORD_PTR) {
    return BOOL(Default());
}
BOOL CWnd::OnHelpInfo(HELPINFO*) {
    return BOOL(Default());
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnDropFiles(HDROP) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return UINT(Default());
}
BOOL CWnd::OnQueryNewPalette() {
    return BOOL(Default());
}
void CWnd::OnPaletteChanged(CWnd*) {
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
