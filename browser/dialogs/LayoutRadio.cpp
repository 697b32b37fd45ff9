/*
 * Loads the layout pictures and puts them on the radio buttons with BM_SETIMAGE, which lends the
 * bitmap to the button and leaves it to the radio to delete. SetLayout and the destructors
 * therefore keep one order: take the picture off the button, then free the bitmaps. SetLayout goes
 * on to load the new ones and show them. Without a window the bitmaps are still loaded, but no
 * message is sent.
 */
#include "browser/dialogs/LayoutRadio.h"

#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"

namespace {

HBITMAP LoadMappedPicture(UINT id) {
    return static_cast<HBITMAP>(
        LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

void Free(HBITMAP& bitmap) {
    if (bitmap)
        DeleteObject(bitmap);
    // The null lets Free run again on the same member, as when the destructor follows SetLayout.
    bitmap = nullptr;
}

} // namespace

CLayoutRadio::~CLayoutRadio() {
    if (GetSafeHwnd())
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, 0);
    Free(portraitPicture);
    Free(landscapePicture);
}

UINT CLayoutRadio::PortraitPictureOf(int layout) {
    switch (layout) {
    case 0: return 152;
    case 1: return 154;
    case 2: return 156;
    default: return 158;
    }
}

void CLayoutRadio::SetLayout(int layout, int isPortrait) {
    m_nLayout = layout;
    portrait = isPortrait;
    if (GetSafeHwnd())
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, 0);
    Free(portraitPicture);
    Free(landscapePicture);
    // Both orientations are loaded here, so SetPortrait swaps handles without loading anything.
    portraitPicture = LoadMappedPicture(PortraitPictureOf(layout));
    landscapePicture = LoadMappedPicture(LandscapePictureOf(layout));
    Show();
}

void CLayoutRadio::SetPortrait(int isPortrait) {
    portrait = isPortrait;
    Show();
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CLayoutRadio::Show() {
    // Recorded even without a window: layout 1 gives 154 for portrait and 155 for landscape.
    m_nShown = portrait ? PortraitPictureOf(m_nLayout) : LandscapePictureOf(m_nLayout);
    if (GetSafeHwnd())
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(portrait ? portraitPicture : landscapePicture));
}

CLayoutRadio2::~CLayoutRadio2() {
    if (GetSafeHwnd())
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, 0);
    Free(picture);
}

UINT CLayoutRadio2::PictureOf(int layout) {
    return layout == 0 ? 165 : layout == 1 ? 164 : 163;
}

void CLayoutRadio2::SetLayout(int layout) {
    if (GetSafeHwnd())
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, 0);
    Free(picture);
    picture = LoadMappedPicture(PictureOf(layout));
    if (GetSafeHwnd())
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}
