// CFLPoint: a point with float coordinates, the unit of the photo-line strokes and of the tracing
// engine's float outlines. Kept header-only, so that a library that needs only the point does not
// link the photo-line library for it.
#pragma once

#include <cmath>

class CFLPoint {
public:
    float x = 0.0f;
    float y = 0.0f;

    CFLPoint() = default;
    CFLPoint(const CFLPoint& other) : x(other.x), y(other.y) {}
    virtual ~CFLPoint() = default;

    CFLPoint& operator=(const CFLPoint& other) {
        if (this != &other) {
            x = other.x;
            y = other.y;
        }
        return *this;
    }

    // The Euclidean distance, every intermediate held in float (stored strokes compare lengths
    // computed this way).
    float Distance(CFLPoint other) const {
        const float dx = other.x - x;
        const float dy = other.y - y;
        const float dx2 = dx * dx;
        const float dy2 = dy * dy;
        const float sum = dx2 + dy2;
        return std::sqrt(sum);
    }
};
