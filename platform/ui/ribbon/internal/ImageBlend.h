// Pictures with an alpha channel drawn onto a device context: what the context shows under the
// picture is read back, the picture is laid over it, and the result written again, so that the
// context's clipping applies as to any drawing. Internal to the ribbon and its images.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <QImage>

class CDC;

namespace ImageBlend {
// Draws image scaled to dest (logical units of an MM_TEXT context) with its transparency times
// alpha / 255.
void Draw(CDC* dc, const QImage& image, const CRect& dest, BYTE alpha = 255);
} // namespace ImageBlend
