/*
 * Traces a curve like that of a pen on a rolling wheel, by adding a circling offset to points
 * stepped along a closed outline. Radius and speed of the circling follow from the perimeter, the
 * turns and the shape value, and oversized input is refused before the first point is added. A
 * curve that leaves the margin round the outline is scaled and moved into it at the end.
 */
#include "editor/ui/attributes/panels/FloralLine.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>

namespace {

// The generator's own value of two pi, kept so the curves come out as they always did.
constexpr double floralTwoPi = 6.283185307;

void FloralWiden(CRect& bounds, int x, int y) {
    bounds.left = std::min<LONG>(bounds.left, x);
    bounds.top = std::min<LONG>(bounds.top, y);
    bounds.right = std::max<LONG>(bounds.right, x);
    bounds.bottom = std::max<LONG>(bounds.bottom, y);
}

double FloralSegLength(const CPoint& a, const CPoint& b) {
    // Converted before subtracting, so that far-apart coordinates can't overflow an int.
    const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

bool MakeFloralLine(const FloralPolyline& outline, FloralPolyline* pResult, int nTurns, int nShape, int nSpacing,
                    CRect* pBounds) {
    const int m = outline.m_nCount;
    if (m < 2 || nTurns < 1 || nSpacing < 1 || pResult == nullptr || pBounds == nullptr)
        return false;
    // Points into the outline's buffer during all the appending, so *pResult has to be a different
    // polyline.
    const CPoint* p = outline.m_pBuf.get();
    // Far-out points would take the loops beyond the int range.
    for (int i = 0; i < m; ++i)
        if (std::abs(double(p[i].x)) > floral::kMaxCoord || std::abs(double(p[i].y)) > floral::kMaxCoord)
            return false;
    const int v = std::clamp(nShape, floral::kMinShape, floral::kMaxShape);

    // Shapes from 126 up circle one way, lower ones the other. amount runs from -25 to 100 in both
    // halves: 251 gives 100, 151 gives 0, 126 and 125 give -25, 0 gives 100.
    int delta = 1, base = 3, amount = v - 151;
    if (v < 126) {
        delta = -1;
        base = 1;
        amount = 100 - v;
    }

    double perimeter = FloralSegLength(p[m - 1], p[0]);
    for (int i = 1; i < m; ++i)
        perimeter += FloralSegLength(p[i - 1], p[i]);
    // No length, no loops: a zero-length outline gives no usable curve.
    if (!(perimeter > 0.0) || perimeter > floral::kMaxPerimeter)
        return false;

    CRect bounds;
    outline.GetBoundRect(&bounds);
    int mx = (bounds.right - bounds.left) / 10, my = (bounds.bottom - bounds.top) / 10;
    if (mx == 0 && my == 0)
        mx = my = 10;
    else if (mx == 0)
        mx = my;
    else if (my == 0)
        my = mx;
    const CRect frame(bounds.left - mx, bounds.top - my, bounds.right + mx, bounds.bottom + my);

    // The fraction closes the curve: 6 turns with base 3 make 19/6 circles a lap, so 19 whole
    // circles in the end.
    const double k = base + 1.0 / nTurns;
    const double omega = floralTwoPi * k / perimeter;
    const double bigR = perimeter / floralTwoPi;
    const double r = bigR / k;
    // Equals r when amount is 0. The clamped shape keeps it at r / 4 or more, so the division
    // below never meets zero.
    const double loop = amount * (bigR - delta * r) / 100.0 + r;
    // A step of h turns theta by h / r, which moves the circling point by loop * h / r = nSpacing.
    const double h = nSpacing * r / loop;
    // The points to come, estimated before any is made: every segment of every turn gives
    // about its length over h points, plus its two ends.
    if (!(h > 0.0) || double(nTurns) * (perimeter / h + 2.0 * m) > floral::kMaxPoints)
        return false;

    const int first = pResult->m_nCount;
    double t = 0.0;
    for (int turn = 0; turn < nTurns; ++turn) {
        CPoint q = p[m - 1];
        for (int i = 0; i < m; ++i) {
            const double len = FloralSegLength(q, p[i]);
            // At least one step, so a repeated outline point doesn't divide by zero.
            const int c = std::max(1, CEMath::round(len / h));
            const double dx = (double(p[i].x) - q.x) / c, dy = (double(p[i].y) - q.y) / c;
            for (int j = 0; j <= c; ++j) {
                const double theta = t * omega * delta;
                const int x = CEMath::round(q.x + j * dx + loop * std::cos(theta));
                const int y = CEMath::round(q.y + j * dy + loop * std::sin(theta));
                if (!pResult->AddPoint(x, y)) {
                    pResult->m_nCount = first;
                    return false;
                }
                FloralWiden(bounds, x, y);
                if (j < c)
                    t += len / c;
            }
            q = p[i];
        }
    }

    if (bounds.left >= frame.left && bounds.right <= frame.right && bounds.top >= frame.top &&
        bounds.bottom <= frame.bottom) {
        *pBounds = frame;
        return true;
    }

    const double bw = bounds.right - bounds.left, bh = bounds.bottom - bounds.top;
    const double sx = bw > 0 ? frame.Width() / bw : HUGE_VAL;
    const double sy = bh > 0 ? frame.Height() / bh : HUGE_VAL;
    const double s = std::min(sx, sy);
    int offX = frame.left, offY = frame.top;
    // The axis that sets the scale fills the frame; the other is centred in it.
    if (s == sx)
        offY = CEMath::round((frame.Height() - bh * s) / 2) + frame.top;
    else
        offX = CEMath::round((frame.Width() - bw * s) / 2) + frame.left;
    CRect moved = frame;
    CPoint* out = pResult->m_pBuf.get();
    for (int i = first; i < pResult->m_nCount; ++i) {
        out[i].x = CEMath::round((double(out[i].x) - bounds.left) * s) + offX;
        out[i].y = CEMath::round((double(out[i].y) - bounds.top) * s) + offY;
        FloralWiden(moved, out[i].x, out[i].y);
    }
    *pBounds = moved;
    return true;
}
