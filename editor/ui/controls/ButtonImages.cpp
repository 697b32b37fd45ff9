/*
 * Puts pictures on buttons through the messages BM_SETIMAGE and BM_GETIMAGE. Bitmaps are loaded on
 * each call and deleted when replaced or cleared, whereas icons are borrowed from the application
 * and not deleted here.
 */
#include "editor/ui/controls/ButtonImages.h"

#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"

void SetButtonBitmap(CButton* button, UINT bitmapId) {
    // A failed load gives null, which is still sent, so the button loses its old picture and that
    // bitmap is deleted.
    auto* bitmap = static_cast<HBITMAP>(
        LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(bitmapId), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    auto* previous = reinterpret_cast<HBITMAP>(
        button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (previous)
        DeleteObject(previous);
}

void ClearButtonBitmap(CButton* button) {
    if (auto* bitmap = reinterpret_cast<HBITMAP>(button->SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0)))
        DeleteObject(bitmap);
}

void SetButtonIcon(CButton* button, UINT iconId) {
    const auto* icons = dynamic_cast<const IButtonIcons*>(AfxGetApp());
    HICON icon = icons ? icons->GetButtonIcon(iconId) : nullptr;
    if (icon)
        button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}
