// What the combo box and list box classes share: the owner-drawn item messages their parent
// reflects to them, and an item's text fetched by its length first. Internal.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Wnd.h"

namespace ItemBoxes {

// Hands WM_DRAWITEM, WM_MEASUREITEM and WM_DELETEITEM to the box's own handlers; FALSE for
// other messages.
template <class Box> BOOL ReflectOwnerDraw(Box& box, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM:
        box.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        box.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        box.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// The item's text through the box's length and text messages; empty for an item it does not have.
inline void ItemText(const CWnd& box, UINT lengthMessage, UINT textMessage, int index, CString& text) {
    const int length = int(box.SendMessage(lengthMessage, WPARAM(index)));
    if (length < 0) {
        text.Empty();
        return;
    }
    box.SendMessage(textMessage, WPARAM(index), reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
    text.ReleaseBuffer();
}

} // namespace ItemBoxes
