// A stored window rectangle brought back onto the desktop's work area with its size kept.
#pragma once

#include "platform/core/base/Rect.h"

// Shifted onto the work area: right edge, then bottom, then left, then top.
inline CRect KeepOnWorkArea(CRect rect, const CRect& work) {
    auto shift = [&rect](int dx, int dy) {
        rect.left += dx;
        rect.right += dx;
        rect.top += dy;
        rect.bottom += dy;
    };
    if (rect.right > work.right)
        shift(work.right - rect.right, 0);
    if (rect.bottom > work.bottom)
        shift(0, work.bottom - rect.bottom);
    if (rect.left < work.left)
        shift(work.left - rect.left, 0);
    if (rect.top < work.top)
        shift(0, work.top - rect.top);
    return rect;
}
