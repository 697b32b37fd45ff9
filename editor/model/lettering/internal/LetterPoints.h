// Point access shared by the letter's sources.
#pragma once

#include "geometry/Points.h"

inline CPoint LetterPointAt(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

// Truncation toward zero held to the int range (0 for a value that is no number): angles and
// lengths read from files may be any float.
inline int LetterTrunc(double v) {
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(v);
}
