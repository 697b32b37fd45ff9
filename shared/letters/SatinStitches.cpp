/*
 * Hit-tests a point against a satin column's zigzag by walking its points two at a time, trying
 * each band's inside before its four edges.
 */
#include "shared/letters/SatinStitches.h"

#include "geometry/Geocmn.h"
#include "geometry/Points.h"

BOOL PtOnSatinStitches(const CPoint& point, const CPoints& points, int tolerance) {
    const int m = points.GetSize();
    // Fewer than four points form no band and give FALSE; an odd last point is ignored.
    for (int i = 0; i + 3 < m; i += 2) {
        CPoint quad[4];
        points.GetAt(i, &quad[0]);
        points.GetAt(i + 2, &quad[1]);
        points.GetAt(i + 3, &quad[2]);
        points.GetAt(i + 1, &quad[3]);
        if (CGeocmn::ChkPointInPoly(point, quad, 4))
            return TRUE;
        for (int k = 0; k < 4; ++k)
            if (CGeocmn::ChkPointOnSeg(point, quad[k], quad[(k + 1) % 4], tolerance))
                return TRUE;
    }
    return FALSE;
}
