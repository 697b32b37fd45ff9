// CPoint and CSize: the framework's integer point and extent.
#pragma once

#include "platform/core/base/Types.h"

// Adds comparison and arithmetic to the plain SIZE and POINT structures without adding any data.
// Points and sizes convert into each other implicitly, x to cx and y to cy, so either can be
// passed where the other is expected. The operators work on the two components separately and in
// 32-bit integers, so callers must keep sums and differences within that range.
class CSize : public tagSIZE {
public:
    constexpr CSize() : tagSIZE{0, 0} {}
    constexpr CSize(int x, int y) : tagSIZE{x, y} {}
    constexpr CSize(SIZE s) : tagSIZE(s) {}
    constexpr CSize(POINT p) : tagSIZE{p.x, p.y} {}

    constexpr bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    friend constexpr bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    constexpr bool operator!=(const SIZE& s) const { return !(*this == s); }
    constexpr void operator+=(SIZE s) { cx += s.cx; cy += s.cy; }
    constexpr void operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; }
    constexpr void SetSize(int x, int y) { cx = x; cy = y; }
    constexpr CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    constexpr CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
};

// Holds no fields or virtual functions of its own, so it keeps the layout of tagPOINT; CRect
// depends on this when it hands out its corners as CPoint references.
class CPoint : public tagPOINT {
public:
    constexpr CPoint() : tagPOINT{0, 0} {}
    constexpr CPoint(int x, int y) : tagPOINT{x, y} {}
    constexpr CPoint(POINT p) : tagPOINT(p) {}
    constexpr CPoint(SIZE s) : tagPOINT{s.cx, s.cy} {}
    // A packed coordinate pair as window messages carry it: x in the low word, y in the high one.
    explicit constexpr CPoint(DWORD packed)
        : tagPOINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

    constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
    constexpr void Offset(POINT p) { Offset(p.x, p.y); }
    constexpr void Offset(SIZE s) { Offset(s.cx, s.cy); }
    constexpr void SetPoint(int nx, int ny) { x = nx; y = ny; }

    constexpr bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    // Two points (sizes, rectangles) compare without going through the base, so that C++20's
    // reversed comparison finds no second candidate as good.
    friend constexpr bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    constexpr bool operator!=(const POINT& p) const { return !(*this == p); }
    // The compound operators return nothing, so they cannot be chained or used inside a larger
    // expression.
    constexpr void operator+=(SIZE s) { x += s.cx; y += s.cy; }
    constexpr void operator-=(SIZE s) { x -= s.cx; y -= s.cy; }
    constexpr void operator+=(POINT p) { x += p.x; y += p.y; }
    constexpr void operator-=(POINT p) { x -= p.x; y -= p.y; }
    constexpr CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    constexpr CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    constexpr CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The distance between two points is a size, whereas subtracting a SIZE gives a moved point:
    // (10, 10) - (4, 3) is the extent (6, 7), and adding that to (4, 3) leads back to (10, 10).
    constexpr CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
};
