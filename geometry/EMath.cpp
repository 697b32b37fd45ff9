#include "geometry/EMath.h"

CRect CEMath::UnionRectComplete(CRect r1, CRect r2) {
    r1.NormalizeRect();
    r2.NormalizeRect();
    return CRect(min2(r1.left, r2.left), min2(r1.top, r2.top), max2(r1.right, r2.right),
                 max2(r1.bottom, r2.bottom));
}
