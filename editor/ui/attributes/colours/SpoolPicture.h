// The small spool in a thread's colour that the colour tab and the colour list dialog show: two
// white flanges joined by a narrower body filled with the colour.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

class CDC;

void DrawSpoolPicture(CDC* dc, const CRect& rect, COLORREF color);
