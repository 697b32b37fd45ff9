/*
 * Plain integer geometry for the reference window, without windows or stored state. An extent goes
 * through DesignExtent, WithMargin and FitToClient to become a mapping. A hit code from HitTest
 * tells the caller which rectangle to compute for a drag, and ExtentForSize turns the released
 * size into a visible extent. The frame and drag functions work in whatever one unit their
 * arguments share.
 */
#include "shared/reference/ReferenceRules.h"

#include "platform/core/base/RectText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ReferenceRules {

CRect DesignExtent(const std::optional<CRect>& objects, const CRect& page, bool objectView) {
    CRect extent = objects ? *objects : page;
    if (!objectView)
        extent.UnionRect(CRect(extent), page);
    return extent;
}

CRect WithMargin(const CRect& extent) {
    const int longer = extent.Width() > extent.Height() ? extent.Width() : extent.Height();
    // A 1000 x 400 extent gets 50 on each side, 1100 x 500; a longer side under 200 gets the fixed
    // 10. An empty extent thus grows to 20 x 20, which keeps FitToClient from dividing by zero.
    const int margin = std::max(longer / 20, 10);
    CRect out = extent;
    out.InflateRect(margin, margin);
    return out;
}

CMapping FitToClient(const CRect& extent, CSize client) {
    CMapping m;
    const long long W = client.cx, H = client.cy;
    const long long w = extent.Width(), h = extent.Height();
    m.viewportExtent = client;
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0) {
        m.windowExtent = CSize(int(std::max(w, 1LL)), int(std::max(h, 1LL)));
        m.windowOrigin = extent.TopLeft();
        return m;
    }
    // The products compare proportions without division. The tighter axis fills the client and the
    // other window extent is enlarged around the centre: 1000 x 500 at the origin in a 400 x 400
    // client gives window height 1000 and origin y = 250 - 500 = -250, so the design takes the
    // middle half.
    if (W * h < w * H) {
        const int ey = int(H * w / W);
        m.windowExtent = CSize(int(w), ey);
        m.windowOrigin = CPoint(extent.left, (extent.top + extent.bottom) / 2 - ey / 2);
    } else {
        const int ex = int(W * h / H);
        m.windowExtent = CSize(ex, int(h));
        m.windowOrigin = CPoint((extent.left + extent.right) / 2 - ex / 2, extent.top);
    }
    return m;
}

CPoint ToDevice(const CMapping& m, CPoint design) {
    const auto axis = [](int value, int origin, int viewport, int window) {
        return window != 0 ? int((long long)(value - origin) * viewport / window) : 0;
    };
    return CPoint(axis(design.x, m.windowOrigin.x, m.viewportExtent.cx, m.windowExtent.cx),
                  axis(design.y, m.windowOrigin.y, m.viewportExtent.cy, m.windowExtent.cy));
}

CRect ToDevice(const CMapping& m, const CRect& design) {
    const CPoint a = ToDevice(m, design.TopLeft());
    const CPoint b = ToDevice(m, design.BottomRight());
    return CRect(a, b);
}

int HitTest(const CRect& frame, CPoint p) {
    const int w = frame.Width(), h = frame.Height();
    const int reachX = w / 4, reachY = h / 4;
    const auto zone = [&](CPoint corner, int sx, int sy) {
        // The 24 x 24 square around the corner, reaching at most a quarter into the frame.
        CRect r(corner.x - 12, corner.y - 12, corner.x + 12, corner.y + 12);
        if (sx > 0)
            r.right = std::min(r.right, corner.x + reachX);
        else
            r.left = std::max(r.left, corner.x - reachX);
        if (sy > 0)
            r.bottom = std::min(r.bottom, corner.y + reachY);
        else
            r.top = std::max(r.top, corner.y - reachY);
        return r.PtInRect(p);
    };
    // Corners come before the border because their squares overlap its band. The quarter limit
    // leaves room between them on a small frame: 40 wide, each reaches 10 inwards and 20 stay for
    // moving.
    if (zone(CPoint(frame.left, frame.top), 1, 1))
        return HitTopLeft;
    if (zone(CPoint(frame.right, frame.top), -1, 1))
        return HitTopRight;
    if (zone(CPoint(frame.right, frame.bottom), -1, -1))
        return HitBottomRight;
    if (zone(CPoint(frame.left, frame.bottom), 1, -1))
        return HitBottomLeft;
    CRect outer = frame;
    outer.InflateRect(5, 5);
    if (!outer.PtInRect(p))
        return HitNone;
    // On a frame narrower than 32 this rectangle turns inside out and contains no point, so the
    // whole interior counts as border and the frame can still be moved.
    CRect inner = frame;
    inner.DeflateRect(16, 16);
    if (inner.PtInRect(p))
        return HitNone;
    return HitBorder;
}

std::vector<CRect> FrameEdgeAreas(const CRect& frame, CSize client) {
    std::vector<CRect> edges{CRect(frame.left, frame.top, frame.right, frame.top),
                             CRect(frame.left, frame.bottom, frame.right, frame.bottom),
                             CRect(frame.left, frame.top, frame.left, frame.bottom),
                             CRect(frame.right, frame.top, frame.right, frame.bottom)};
    const CRect area(0, 0, client.cx, client.cy);
    bool meets = false;
    for (CRect& edge : edges) {
        // The edges start with no width or no height, and such a rectangle intersects nothing;
        // they must be enlarged before the test.
        edge.InflateRect(4, 4);
        CRect common;
        meets = common.IntersectRect(edge, area) || meets;
    }
    if (!meets)
        return {CRect(client.cx - 1, 0, client.cx, 1)};
    return edges;
}

CRect MoveRect(const CRect& frame, CPoint anchor, CPoint point, const CRect& limit) {
    CRect r = frame;
    r.OffsetRect(point.x - anchor.x, point.y - anchor.y);
    // Right before left and bottom before top: a frame larger than the limit ends up aligned with
    // its left and top sides.
    if (r.right > limit.right)
        r.OffsetRect(limit.right - r.right, 0);
    if (r.left < limit.left)
        r.OffsetRect(limit.left - r.left, 0);
    if (r.bottom > limit.bottom)
        r.OffsetRect(0, limit.bottom - r.bottom);
    if (r.top < limit.top)
        r.OffsetRect(0, limit.top - r.top);
    return r;
}

CRect NewRect(CPoint anchor, CPoint point, double aspect, int minW, int minH) {
    CRect r(anchor, point);
    r.NormalizeRect();
    const bool leftwards = anchor.x >= point.x;
    // The height alone sets the size, and the horizontal distance gives just the direction. From
    // (100, 100) to (130, 150) with aspect 2 the height is 50 and the width 100, so x runs from
    // 100 to 200.
    const int width = int(r.Height() * aspect);
    if (leftwards)
        r.left = r.right - width;
    else
        r.right = r.left + width;
    if (r.Width() < minW) {
        const bool upwards = anchor.y >= point.y;
        if (leftwards)
            r.left = r.right - minW;
        else
            r.right = r.left + minW;
        if (upwards)
            r.top = r.bottom - minH;
        else
            r.bottom = r.top + minH;
    }
    return r;
}

CRect CornerRect(const CRect& frame, int hit, CPoint point, double aspect, int minW, int minH) {
    CRect r = frame;
    const bool left = hit == HitTopLeft || hit == HitBottomLeft;
    const bool top = hit == HitTopLeft || hit == HitTopRight;
    (top ? r.top : r.bottom) = point.y;
    // Height and width keep their signs, so pulling a corner past the fixed one flips both axes.
    // With (0, 0)-(200, 100), aspect 2 and the bottom right corner at y = -30, the width is -60
    // and the result is (-60, -30)-(0, 0) once normalized.
    const int height = r.bottom - r.top;
    const int width = int(height * aspect);
    if (left)
        r.left = r.right - width;
    else
        r.right = r.left + width;
    if (std::abs(r.right - r.left) < minW) {
        // The dragged corner goes the minimum away from the fixed one, on the side it went.
        const int fixedX = left ? r.right : r.left;
        const int fixedY = top ? r.bottom : r.top;
        const bool flippedX = left ? point.x > fixedX : point.x < fixedX;
        const bool flippedY = top ? point.y > fixedY : point.y < fixedY;
        const int dx = (left != flippedX) ? -minW : minW;
        const int dy = (top != flippedY) ? -minH : minH;
        (left ? r.left : r.right) = fixedX + dx;
        (top ? r.top : r.bottom) = fixedY + dy;
    }
    r.NormalizeRect();
    return r;
}

// With minimum 200 and current 1000: 13000 gives 12000, 300 stays, 150 gives 200, and 9 (below 200
// / 20) counts as a click and gives 500.
int ExtentForSize(int s, int current, int minimum) {
    if (s > kLargestExtent)
        return kLargestExtent;
    if (s >= minimum)
        return s;
    if (s >= minimum / 20)
        return minimum;
    // A click: twice the zoom, never below the smallest extent.
    const int half = current / 2;
    return half >= minimum ? half : minimum;
}

std::optional<CRect> ParseStoredRect(const CString& text) {
    std::optional<CRect> rect = RectText::Parse(text, RectText::Layout::Words);
    if (rect)
        rect->NormalizeRect();
    return rect;
}

} // namespace ReferenceRules
