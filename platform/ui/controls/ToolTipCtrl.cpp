/*
 * Registers tools with a tooltips_class32 window and controls when and how their tips show. Calls
 * that name a tool go through Info, which fills the TOOLINFO whose window and id the control uses
 * to find it. A tool must therefore be addressed later with the same window and id it was added
 * with.
 */
#include "platform/ui/controls/ToolTipCtrl.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// Id 0 with no rectangle switches to whole-window addressing, so DelTool(window) builds the same
// key as AddTool(window, text) did.
TOOLINFO Info(CWnd* window, UINT_PTR toolId, LPCRECT rect, LPCTSTR text) {
    TOOLINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = window ? window->m_hWnd : nullptr;
    info.uId = toolId;
    // A tool without a rectangle and without an id is the whole window.
    if (!rect && toolId == 0 && window) {
        // TTF_IDISHWND says that uId holds a window handle; TTF_SUBCLASS lets the control watch
        // that window's mouse messages itself, without RelayEvent.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
        // The parent becomes the window that gets the tip's notifications; a window without a
        // parent stays in that role itself.
        if (CWnd* parent = window->GetParent())
            info.hwnd = parent->m_hWnd;
    }
    if (rect)
        info.rect = *rect;
    info.lpszText = const_cast<LPSTR>(text);
    return info;
}

} // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // Popup and topmost, so the tip can lie over other windows and outside the parent's client
    // area.
    return CWnd::CreateEx(WS_EX_TOPMOST, "tooltips_class32", nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, 0);
}
BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, LPCRECT rect, UINT_PTR toolId) {
    TOOLINFO info = Info(window, toolId, rect, text);
    return BOOL(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}
BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT rect, UINT_PTR toolId) {
    // The string id travels in the place of the text pointer, so the value must not be read as
    // text on the way.
    return AddTool(window, MAKEINTRESOURCE(textId), rect, toolId);
}
void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR toolId) {
    TOOLINFO info = Info(window, toolId, nullptr, nullptr);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
}
void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR toolId) {
    TOOLINFO info = Info(window, toolId, nullptr, text);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
}
void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* window, UINT_PTR toolId) {
    UpdateTipText(MAKEINTRESOURCE(textId), window, toolId);
}
void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR toolId, LPCRECT rect) {
    TOOLINFO info = Info(window, toolId, rect, nullptr);
    SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&info));
}
void CToolTipCtrl::Activate(BOOL activate) {
    SendMessage(TTM_ACTIVATE, WPARAM(activate));
}
void CToolTipCtrl::SetDelayTime(UINT delay) {
    // TTDT_AUTOMATIC derives the initial, reshow and autopop times from this one value; the
    // two-argument form sets the one that duration names.
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, LPARAM(delay));
}
void CToolTipCtrl::SetDelayTime(DWORD duration, int time) {
    SendMessage(TTM_SETDELAYTIME, duration, time);
}
int CToolTipCtrl::SetMaxTipWidth(int width) {
    return int(SendMessage(TTM_SETMAXTIPWIDTH, 0, width));
}
void CToolTipCtrl::RelayEvent(LPMSG msg) {
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}
void CToolTipCtrl::Pop() {
    SendMessage(TTM_POP);
}
void CToolTipCtrl::Update() {
    SendMessage(TTM_UPDATE);
}
COLORREF CToolTipCtrl::GetTipBkColor() const {
    return COLORREF(SendMessage(TTM_GETTIPBKCOLOR));
}
void CToolTipCtrl::SetTipBkColor(COLORREF color) {
    SendMessage(TTM_SETTIPBKCOLOR, WPARAM(color));
}
int CToolTipCtrl::GetToolCount() const {
    return int(SendMessage(TTM_GETTOOLCOUNT));
}
