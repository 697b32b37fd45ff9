// Anchor lists equal in every field their record holds (positions, handles and flags), for the
// targets that check what was stored reads back.
#pragma once

#include "geometry/AnchorPoints.h"

inline bool SameAnchors(const CAnchorPoints& a, const CAnchorPoints& b) {
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        const CAnchorPoint &p = a[i], &q = b[i];
        if (p != q || p.m_ctrl1 != q.m_ctrl1 || p.m_ctrl2 != q.m_ctrl2 || p.m_nFlags != q.m_nFlags)
            return false;
    }
    return true;
}
