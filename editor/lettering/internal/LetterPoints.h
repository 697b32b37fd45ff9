// Point access shared by the letter's sources.
#pragma once

#include "geometry/Points.h"

inline CPoint LetterPointAt(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}
