// CFPoint and CFPoints: the float point of the design plane and an array of them. Two float
// points are equal when both coordinates differ by less than 0.01.
#pragma once

#include "geometry/EMath.h"

#include "platform/core/collections/Array.h"
#include "platform/core/base/Point.h"

// The tolerance of float point equality throughout the geometry.
inline constexpr float kPointTolerance = 0.01f;

// A plain value (no virtual destructor: nothing derives from it, and arrays of it stay compact).
class CFPoint {
public:
    CFPoint() = default;
    CFPoint(float px, float py) : x(px), y(py) {}

    int operator==(const CFPoint& o) const {
        return this == &o ||
               (CEMath::equal(x, o.x, kPointTolerance) && CEMath::equal(y, o.y, kPointTolerance));
    }
    int operator!=(const CFPoint& o) const { return !(*this == o); }
    void SetPoint(const CFPoint& p) { *this = p; }
    void SetPoint(const CPoint& p) {
        x = float(p.x);
        y = float(p.y);
    }

    float x = 0.0f;
    float y = 0.0f;
};

class CFPoints : public CArray<CFPoint, CFPoint> {
    DECLARE_DYNAMIC(CFPoints)
};
