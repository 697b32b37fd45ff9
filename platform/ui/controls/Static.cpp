/*
 * Puts text, an icon or a bitmap into a STATIC window through STM_ messages, and routes owner
 * drawing, which arrives through OnChildNotify, to a virtual DrawItem.
 */
#include "platform/ui/controls/Static.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("STATIC", text, style, rect, parent, id);
}
HICON CStatic::SetIcon(HICON icon) {
    // The icon shown before comes back as the result.
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
}
HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(STM_GETICON));
}
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}
// Draws nothing by default; a derived class overrides it to paint an owner-drawn control.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        // TRUE marks the message as dealt with, even when DrawItem is not overridden.
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
