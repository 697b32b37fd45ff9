// CFLPoint: the photo-line library's point with float coordinates.
#pragma once

#include <cmath>

class CFLPoint {
public:
    CFLPoint() = default;
    CFLPoint(const CFLPoint& other) : x(other.x), y(other.y) {}
    virtual ~CFLPoint() = default;

    CFLPoint& operator=(const CFLPoint& other) {
        if (&other != this) {
            x = other.x;
            y = other.y;
        }
        return *this;
    }

    // Every intermediate is rounded to float, as the line generator's comparisons expect.
    float Distance(CFLPoint other) const {
        const float dx = other.x - x;
        const float dy = other.y - y;
        const float dx2 = dx * dx;
        const float dy2 = dy * dy;
        const float sum = dx2 + dy2;
        return std::sqrt(sum);
    }

    float x = 0.0f;
    float y = 0.0f;
};
