// The three forms of CGeocmn's families seen as one: a point source read by index. Used only
// inside the library.
#pragma once

#include "geometry/Geocmn.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>

namespace geocmn {

struct IntArray {
    const CPoint* pts;
    UINT n;
    UINT size() const { return n; }
    const CPoint& operator[](UINT i) const { return pts[i]; }
};

struct FloatArray {
    const CFPoint* pts;
    UINT n;
    UINT size() const { return n; }
    const CFPoint& operator[](UINT i) const { return pts[i]; }
};

struct IntList {
    // The list must hold at least `need` points: a list form asked for more raises the
    // invalid-argument exception, as reading past its end would.
    explicit IntList(const CPoints& l, UINT need = 0) : list(l) {
        if (UINT(l.GetSize()) < need)
            AfxThrowInvalidArgException();
    }
    UINT size() const { return UINT(list.GetSize()); }
    CPoint operator[](UINT i) const {
        CPoint p;
        list.GetAt(int(i), &p);
        return p;
    }
    const CPoints& list;
};

// Point equality of each form: exact for integers, within 0.01 for floats.
inline bool Same(const CPoint& a, const CPoint& b) {
    return a == b;
}
inline bool Same(const CFPoint& a, const CFPoint& b) {
    return a == b;
}

// r / d within [0, 1], tested without dividing.
template <class T> bool InUnit(T r, T d) {
    return d > 0 ? (0 <= r && r <= d) : (d <= r && r <= 0);
}

// The ranges [a1, a2] and [b1, b2] (either order) do not overlap; touching ranges overlap.
template <class T> bool RangesApart(T a1, T a2, T b1, T b2) {
    return std::max(a1, a2) < std::min(b1, b2) || std::max(b1, b2) < std::min(a1, a2);
}

// The determinant part of the segment test of p1-p2 against p3-p4: collinear when the
// directions are parallel and p1 lies on the other line, parallel when not, else a crossing
// when both line parameters lie in [0, 1].
template <class T> int Determinant(T x1, T y1, T x2, T y2, T x3, T y3, T x4, T y4) {
    const T d = (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3);
    const T r = (x1 - x3) * (y4 - y3) - (y1 - y3) * (x4 - x3);
    if (d == 0)
        return r == 0 ? SEG_COLLINEAR : SEG_PARALLEL;
    const T u = (x1 - x3) * (y2 - y1) - (y1 - y3) * (x2 - x1);
    return InUnit(r, d) && InUnit(u, d) ? SEG_CROSS : SEG_NO_CROSS;
}

} // namespace geocmn
