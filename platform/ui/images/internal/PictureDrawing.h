// Pictures with an alpha channel drawn over what a context already shows (icons on buttons,
// pictures made with an alpha channel). Internal.
#pragma once

#include "platform/core/base/Rect.h"

#include <QImage>

class CDC;

namespace PictureDrawing {

// The source part of picture, stretched to dest (logical units of dc), blended over what dc
// shows there. The context's pixels are read back, so it must be one that can be read (a window,
// a memory context, an image); FALSE when the context cannot take it.
bool Blend(CDC* dc, const QImage& picture, const CRect& dest, const QRect& source);

} // namespace PictureDrawing
