/*
 * Compares points within a tolerance, measures and reverses point lists, and makes an attempt to
 * archive either type throw.
 */
#include "branching/FKFPoint.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CFKFPoints, CObject)
IMPLEMENT_DYNAMIC(CFKFPointsArray, CObject)

int CFKFPoint::operator==(const CFKFPoint& o) const {
    // The tolerance makes equality non-transitive: x values 0, 0.0006 and 0.0012 match their
    // neighbours, but the first and last differ.
    return std::fabs(x - o.x) < 0.001f && std::fabs(y - o.y) < 0.001f;
}

template <> void SerializeElements<CFKFPoint>(CArchive&, CFKFPoint*, INT_PTR) {
    AfxThrowNotSupportedException();
}

template <> void SerializeElements<CFKFPoints>(CArchive&, CFKFPoints*, INT_PTR) {
    AfxThrowNotSupportedException();
}

void CFKFPoints::Reverse() {
    std::reverse(begin(), end());
}

double CFKFPoints::PathLength(int closed) const {
    const INT_PTR n = GetSize();
    double length = 0.0;
    for (INT_PTR i = 1; i < n; ++i) {
        const CFKFPoint& a = GetAt(i - 1);
        const CFKFPoint& b = GetAt(i);
        length += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    }
    // With two points the closing segment counts the same stretch twice.
    if (closed && n > 1)
        length += std::hypot(double(GetAt(0).x) - GetAt(n - 1).x, double(GetAt(0).y) - GetAt(n - 1).y);
    return length;
}
