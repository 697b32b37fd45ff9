/*
 * Blends an image onto a device context by copying the target area into a bitmap, painting over it
 * with Qt and copying the result back. Going through the existing pixels lets transparent parts
 * show what was there.
 */
#include "platform/ui/ribbon/internal/ImageBlend.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <QPainter>

namespace ImageBlend {

void Draw(CDC* dc, const QImage& image, const CRect& dest, BYTE alpha) {
    if (!dc || image.isNull() || dest.IsRectEmpty() || alpha == 0)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap under;
    if (!under.CreateCompatibleBitmap(dc, dest.Width(), dest.Height()))
        return;
    CBitmap* old = memory.SelectObject(&under);
    memory.BitBlt(0, 0, dest.Width(), dest.Height(), dc, dest.left, dest.top, SRCCOPY);
    // The memory context lets go of the bitmap (and of its painter) while Qt draws on it.
    memory.SelectObject(old);
    if (QImage* pixels = BitmapImage(under)) {
        QPainter painter(pixels);
        painter.setOpacity(alpha / 255.0);
        // Smoothing is only for scaled pictures; at equal size the pixels go over unfiltered.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, image.size() != QSize(dest.Width(), dest.Height()));
        painter.drawImage(QRect(0, 0, dest.Width(), dest.Height()), image);
    }
    old = memory.SelectObject(&under);
    dc->BitBlt(dest.left, dest.top, dest.Width(), dest.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the context, so it is selected out first.
    memory.SelectObject(old);
}

} // namespace ImageBlend
