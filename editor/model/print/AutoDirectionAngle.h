// The stitch direction of a region from its outline: 90, 0, 45 or 135 degrees, after the largest
// of the outline's extents along the axes and along the diagonals (width first, then height,
// then the extent across the turned box). Used where regions are made without a direction of
// their own, such as imported clip art.
#pragma once

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include "platform/core/base/Point.h"

#include <vector>

inline int GetAutoDirectionAngle(const CPoint* points, int count) {
    if (!points || count <= 0)
        return 90;
    int left = 0, top = 0, right = 0, bottom = 0;
    CGeocmn::GetBounds(points, UINT(count), &left, &top, &right, &bottom);
    const int width = right - left, height = bottom - top;
    const float cx = float((left + right) / 2.0), cy = float((top + bottom) / 2.0);
    CAffineTrans turn;
    turn.Translate(-cx, -cy);
    turn.Rotate(-45.0f);
    turn.Translate(cx, cy);
    std::vector<CPoint> turned(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        turn.Transform(int(points[i].x), int(points[i].y), &x, &y);
        turned[size_t(i)] = CPoint(x, y);
    }
    int l45 = 0, t45 = 0, r45 = 0, b45 = 0;
    CGeocmn::GetBounds(turned.data(), UINT(count), &l45, &t45, &r45, &b45);
    const int width45 = r45 - l45, height45 = b45 - t45;
    const int largest = CEMath::max4(width, height, width45, height45);
    if (largest == width)
        return 90;
    if (largest == height)
        return 0;
    return largest == width45 ? 45 : 135;
}
