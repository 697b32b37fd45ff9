#include "shared/letters/Placement.h"

#include "shared/letters/LetterServices.h"

#include "geometry/AffineTrans.h"

#include <cmath>
#include <cstdlib>

// A placement takes the 16-bit coordinates of a shape into the design. One that takes them
// beyond +-2^29 (or is not a number) is damaged: the outline code adds and subtracts design
// coordinates as ints. The map is affine, so the corners of the 16-bit square bound it.
bool IsPlacementInRange(const CAffineTrans& trans) {
    constexpr double kLimit = double(1 << 29);
    float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
    trans.Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
    for (const double x : {-32768.0, 32767.0}) {
        for (const double y : {-32768.0, 32767.0}) {
            const double mx = m11 * x + m21 * y + dx, my = m12 * x + m22 * y + dy;
            if (!(std::abs(mx) <= kLimit && std::abs(my) <= kLimit))
                return false;
        }
    }
    return true;
}

BOOL BoundIntersectsRect(const CRect& boundRect, const CRect& rect, const ILetterView& view) {
    CRect bound = boundRect;
    bound.NormalizeRect();
    CRect query = rect;
    query.NormalizeRect();

    // Four screen pixels in design units, so that flat objects can still be caught.
    CPoint p4(4, 0), p0(0, 0);
    view.DeviceToLogicalPoint(p4);
    view.DeviceToLogicalPoint(p0);
    int t = p4.x - p0.x;
    if (std::abs(t) < 2)
        t = 1;
    if (bound.Height() < 10) {
        bound.top -= t;
        bound.bottom += t;
    }
    if (bound.Width() < 10) {
        bound.left -= t;
        bound.right += t;
    }
    CRect meet;
    return meet.IntersectRect(bound, query);
}
