/*
 * Wraps the standard BUTTON window class: nearly every method sends one button message and casts
 * the reply, so the state lives in the window and the calls need one to exist. Drawing runs the
 * other way, from the reflected WM_DRAWITEM to the virtual DrawItem.
 */
#include "platform/ui/controls/Button.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/resources/Resources.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("BUTTON", text, style, rect, parent, id);
}
int CButton::GetCheck() const {
    return int(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, WPARAM(check));
}
UINT CButton::GetState() const {
    return UINT(SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL highlight) {
    SendMessage(BM_SETSTATE, WPARAM(highlight));
}
UINT CButton::GetButtonStyle() const {
    // The low word holds the button's own styles; the high word holds the general WS_ ones.
    return UINT(GetStyle() & 0xFFFF);
}
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}
HICON CButton::SetIcon(HICON icon) {
    // Returns the icon shown before, or null. The button does not destroy either icon, so both
    // stay the caller's to release.
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON));
}
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CButton::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}
void CButton::Click() {
    SendMessage(BM_CLICK);
}
// Without an override an owner-drawn button paints nothing, though the message still counts as
// handled.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
