// CFRect: a float rectangle, kept as top, left, bottom, right. Its right and bottom edges are
// outside it, as for CRect.
#pragma once

#include "geometry/FPoint.h"

#include "platform/core/base/Rect.h"

class CFRect {
public:
    void SetRect(const CFRect& r) { *this = r; }
    void SetRect(const CRect& r);
    // All four values within 0.01.
    int operator==(const CFRect& r) const;
    int operator!=(const CFRect& r) const { return !(*this == r); }

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    // a moves the top and bottom edges, b the left and right edges.
    void InflateRect(float a, float b);
    void NormalizeRect();
    // Exact comparison: a reversed rectangle is not empty.
    int IsRectEmpty() const { return bottom == top || right == left; }
    int PtInRect(CFPoint p) const { return top <= p.y && p.y < bottom && left <= p.x && p.x < right; }
    int PtInRect(CPoint p) const { return PtInRect(CFPoint(float(p.x), float(p.y))); }

    float top = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
};
