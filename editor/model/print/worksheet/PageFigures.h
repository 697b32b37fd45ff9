// Two small drawing helpers of the printed pages.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

class CDC;

// A bitmap of the resource library with its top-left corner at (x, y), every pixel 2 x 2 logical
// units; nothing when the library lacks it.
void DrawResourceBitmap(CDC* dc, int x, int y, WORD id);
// The pixel size of a bitmap of the resource library; (0, 0) when the library lacks it.
CSize GetResourceBitmapSize(WORD id);
// The rectangle's outline with the current pen.
void DrawRectOutline(CDC* dc, const RECT* rect);
