#include "geometry/FRect.h"

#include <utility>

void CFRect::SetRect(const CRect& r) {
    top = float(r.top);
    left = float(r.left);
    bottom = float(r.bottom);
    right = float(r.right);
}

int CFRect::operator==(const CFRect& r) const {
    return this == &r ||
           (CEMath::equal(top, r.top, kPointTolerance) && CEMath::equal(left, r.left, kPointTolerance) &&
            CEMath::equal(bottom, r.bottom, kPointTolerance) &&
            CEMath::equal(right, r.right, kPointTolerance));
}

void CFRect::InflateRect(float a, float b) {
    top -= a;
    left -= b;
    bottom += a;
    right += b;
}

void CFRect::NormalizeRect() {
    if (bottom < top)
        std::swap(top, bottom);
    if (right < left)
        std::swap(left, right);
}
