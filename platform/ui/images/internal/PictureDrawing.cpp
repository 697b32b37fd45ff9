/*
 * Blends by round trip: the context's pixels are copied into a bitmap, the picture is painted over
 * that copy, and the result is copied back to the same place.
 */
#include "platform/ui/images/internal/PictureDrawing.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <QPainter>

namespace PictureDrawing {

bool Blend(CDC* dc, const QImage& picture, const CRect& dest, const QRect& source) {
    const int width = dest.Width(), height = dest.Height();
    if (!dc || picture.isNull() || width <= 0 || height <= 0 || source.isEmpty())
        return false;
    CDC memory;
    CBitmap backdrop;
    if (!memory.CreateCompatibleDC(dc) || !backdrop.CreateCompatibleBitmap(dc, width, height))
        return false;
    CBitmap* old = memory.SelectObject(&backdrop);
    memory.BitBlt(0, 0, width, height, dc, dest.left, dest.top, SRCCOPY);
    // The bitmap is painted on while no context holds it.
    memory.SelectObject(old);
    if (QImage* pixels = BitmapImage(backdrop)) {
        // The painter must be gone before the bitmap is selected again, and the end of this block
        // sees to that.
        QPainter painter(pixels);
        // Smoothing is only for a change of size: 16 by 16 onto 16 by 16 keeps the pixels sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, width != source.width() || height != source.height());
        painter.drawImage(QRect(0, 0, width, height), picture, source);
    }
    old = memory.SelectObject(&backdrop);
    const BOOL drawn = dc->BitBlt(dest.left, dest.top, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    return drawn != FALSE;
}

} // namespace PictureDrawing
