// The three forms of CGeocmn's families seen as one: a point source read by index. Used only
// inside the library.
#pragma once

#include "geometry/Geocmn.h"

#include "platform/core/Exceptions.h"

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
inline bool Same(const CPoint& a, const CPoint& b) { return a == b; }
inline bool Same(const CFPoint& a, const CFPoint& b) { return a == b; }

// r / d within [0, 1], tested without dividing.
template <class T>
bool InUnit(T r, T d) {
    return d > 0 ? (0 <= r && r <= d) : (d <= r && r <= 0);
}

} // namespace geocmn
