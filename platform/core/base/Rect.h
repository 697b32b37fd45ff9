// CRect: the framework's integer rectangle. Right and bottom are exclusive: a point is inside when
// left <= x < right and top <= y < bottom, and a rectangle with no area is empty.
#pragma once

#include "platform/core/base/Point.h"

#include <algorithm>

// Gives the plain four-edge RECT its geometry: measuring, hit tests, moving, growing and
// combining. The edges are the only state and are stored as given, so a rectangle can be inverted
// until NormalizeRect orders it. Moves come down to OffsetRect and changes of size to InflateRect,
// while the & and | operators go through IntersectRect and UnionRect. Compound operators change
// this rectangle; the binary ones return a new one.
class CRect : public tagRECT {
public:
    constexpr CRect() : tagRECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : tagRECT(r) {}
    // The pointer is read at once, so it must not be null.
    constexpr CRect(LPCRECT r) : tagRECT(*r) {}
    constexpr CRect(POINT topLeft, SIZE size)
        : tagRECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight)
        : tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are inverted: left 10 and right 4 give -6.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    // Refers to this rectangle's own left and top, so writing through it moves that corner alone
    // and changes the size. The const overload returns a copy instead.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction towards zero, so edges 0 and 5 give 2, and -5 and 0 give
    // -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Inverted rectangles count as empty too, not just those of zero width or height.
    constexpr BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
    // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With the far edges excluded, neighbours that share an edge never both claim a point: x = 20
    // is outside 10..20 and inside 20..30. An inverted rectangle contains no point.
    constexpr BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr BOOL EqualRect(const RECT& r) const {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }

    constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRect(POINT tl, POINT br) { SetRect(tl.x, tl.y, br.x, br.y); }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void CopyRect(const RECT& r) { SetRect(r.left, r.top, r.right, r.bottom); }

    // Each axis is ordered separately, so (10, 0, 4, 5) becomes (4, 0, 10, 5).
    constexpr void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // Both sides move, so the width grows by twice x and the height by twice y.
    constexpr void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
    constexpr void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    constexpr void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // The four fields of r are amounts for the four sides here, not coordinates.
    constexpr void InflateRect(const RECT& r) { InflateRect(r.left, r.top, r.right, r.bottom); }
    // Taking off more than half the extent inverts the rectangle: (0, 0, 10, 10) deflated by 6 is
    // (6, 6, 4, 4), which tests as empty.
    constexpr void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    constexpr void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    constexpr void OffsetRect(int x, int y) { left += x; top += y; right += x; bottom += y; }
    constexpr void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    constexpr void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    constexpr void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    constexpr void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }

    // The intersection; when it has no area the result is the empty rectangle (0, 0, 0, 0) and
    // the call returns FALSE.
    constexpr BOOL IntersectRect(const RECT& a, const RECT& b) {
        // Built in a local first, because operator&= passes this rectangle as an operand.
        // Rectangles that only touch, such as 0..10 and 10..20, give left = right = 10 and so no
        // intersection.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // The smallest rectangle holding both; an empty operand is ignored. Returns FALSE (and the
    // empty rectangle) when both are empty.
    constexpr BOOL UnionRect(const RECT& a, const RECT& b) {
        // Both tests are made before anything is written, as operator|= passes this rectangle as
        // one of the operands.
        const bool ea = CRect(a).IsRectEmpty(), eb = CRect(b).IsRectEmpty();
        if (ea && eb) {
            SetRectEmpty();
            return FALSE;
        }
        if (ea) {
            *this = b;
        } else if (eb) {
            *this = a;
        } else {
            // The four arguments are computed before SetRect stores any edge, so an operand that
            // is this rectangle is still read unchanged.
            SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom));
        }
        return TRUE;
    }

    // Compares edges, not areas, so two empty rectangles at different places are unequal.
    constexpr bool operator==(const RECT& r) const { return EqualRect(r); }
    friend constexpr bool operator==(const CRect& a, const CRect& b) { return a.EqualRect(b); }
    constexpr bool operator!=(const RECT& r) const { return !EqualRect(r); }
    constexpr void operator+=(POINT p) { OffsetRect(p); }
    constexpr void operator+=(SIZE s) { OffsetRect(s); }
    constexpr void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    constexpr void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
    // The BOOL result is dropped; a caller can learn of a missing overlap from IsRectEmpty
    // afterwards.
    constexpr void operator&=(const RECT& r) { IntersectRect(*this, r); }
    constexpr void operator|=(const RECT& r) { UnionRect(*this, r); }
    constexpr CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
    constexpr CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    constexpr CRect operator+(SIZE s) const { CRect r(*this); r.OffsetRect(s); return r; }
    constexpr CRect operator-(SIZE s) const { CRect r(*this); r.OffsetRect(-s.cx, -s.cy); return r; }
    constexpr CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(*this, o); return r; }
    constexpr CRect operator|(const RECT& o) const { CRect r; r.UnionRect(*this, o); return r; }
};
