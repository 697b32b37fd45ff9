// CDda: the digital line of a pen stroke between two image pixels. The walk leaves the start
// point out and ends on the end point; its error term starts at half the longer distance.
#pragma once

#include "platform/core/base/Point.h"

class CDda {
public:
    virtual ~CDda() = default;

    void Init(CPoint start, CPoint end, CPoint& current) {
        stepX = end.x < start.x ? -1 : 1;
        deltaX = end.x < start.x ? start.x - end.x : end.x - start.x;
        stepY = end.y < start.y ? -1 : 1;
        deltaY = end.y < start.y ? start.y - end.y : end.y - start.y;
        if (deltaY < deltaX) {
            count = deltaX;
            error = deltaX >> 1;
        } else {
            count = deltaY;
            error = deltaY >> 1;
        }
        x = start.x;
        y = start.y;
        current = start;
        --count;
    }
    // The next point; false once the end point was given.
    bool Step(CPoint& current) {
        if (count < 0)
            return false;
        if (deltaY < deltaX) {
            error -= deltaY;
            if (error < 0) {
                error += deltaX;
                y += stepY;
            }
            x += stepX;
        } else {
            error -= deltaX;
            if (error < 0) {
                error += deltaY;
                x += stepX;
            }
            y += stepY;
        }
        --count;
        current = CPoint(x, y);
        return true;
    }

    int x = 0, y = 0;
    int stepX = 1, stepY = 1;
    int deltaX = 0, deltaY = 0;
    int error = 0;
    int count = 0;
};
