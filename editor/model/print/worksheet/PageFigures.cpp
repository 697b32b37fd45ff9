/*
 * Draws resource bitmaps and plain outlines for the page painters; a bitmap that cannot be loaded
 * or measured leaves the page untouched.
 */
#include "editor/model/print/worksheet/PageFigures.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/GdiTypes.h"

void DrawResourceBitmap(CDC* dc, int x, int y, WORD id) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(UINT(id)))
        return;
    BITMAP info{};
    if (!bitmap.GetBitmap(&info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    // The bitmap must leave the memory context again before both are destroyed at the end of the
    // function.
    CBitmap* old = memory.SelectObject(&bitmap);
    dc->StretchBlt(x, y, 2 * info.bmWidth, 2 * info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    memory.SelectObject(old);
}

CSize GetResourceBitmapSize(WORD id) {
    CBitmap bitmap;
    BITMAP info{};
    if (!bitmap.LoadBitmap(UINT(id)) || !bitmap.GetBitmap(&info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

// Drawn as lines, so the brush fills nothing and the right and bottom edges lie on the given
// coordinates.
void DrawRectOutline(CDC* dc, const RECT* rect) {
    dc->MoveTo(rect->left, rect->top);
    dc->LineTo(rect->right, rect->top);
    dc->LineTo(rect->right, rect->bottom);
    dc->LineTo(rect->left, rect->bottom);
    dc->LineTo(rect->left, rect->top);
}
