/*
 * Each overload passes its point count and an index reader to one template, which tests every
 * segment against the later ones and stops at the first meeting pair.
 */
#include "editor/model/objects/path/PolylineSelfCross.h"

#include "geometry/LLine.h"

namespace {

template <class PointAt> BOOL SelfCross(int n, PointAt at) {
    for (int i = 0; i + 1 < n; ++i) {
        const CLLine a(at(i), at(i + 1));
        for (int j = i + 2; j <= n; ++j) {
            const CLLine b(at(j - 1), at(j == n ? 0 : j));
            // With four points, segment 0-1 skips 1-2 and the closing 3-0, so only 2-3 is tested.
            if (a.m_ptStart == b.m_ptEnd || a.m_ptEnd == b.m_ptStart)
                continue;
            CPoint cross;
            if (a.isCrossTwoLines(b, &cross))
                return TRUE;
        }
    }
    return FALSE;
}

} // namespace

BOOL ChkPolylineSelfCross(const CPoints& polyline) {
    return SelfCross(polyline.GetSize(), [&](int i) {
        CPoint p;
        polyline.GetAt(i, &p);
        return p;
    });
}

BOOL ChkPolylineSelfCross(const CPolylineBufI& polyline) {
    return SelfCross(polyline.m_nCount, [&](int i) { return polyline.m_pBuf[size_t(i)]; });
}
