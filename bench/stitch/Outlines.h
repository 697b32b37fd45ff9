// The region outlines that the fill benchmarks share, and the divider that cuts them into the
// blocks and runs of a tatami fill.
#pragma once

#include "stitch/divider/Divider.h"

#include "platform/core/base/Point.h"

#include <cmath>
#include <vector>

using Outline = std::vector<CPoint>;

// The outline closed, as the divider takes it.
inline CPolylineBufI OutlineBuffer(const Outline& outline) {
    CPolylineBufI buf;
    for (const CPoint& p : outline)
        buf.AddPoint(p);
    buf.AddPoint(outline.front());
    return buf;
}

// 100 x 100 mm.
inline Outline SquareOutline() {
    return {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
}

// 50 spikes of 200 mm across round 120 mm, each edge divided into perEdge points: 5,000 points
// by default, 100 with the edges whole.
inline Outline StarOutline(int perEdge = 50) {
    const int spikes = 50;
    Outline out;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double r0 = k % 2 ? 600 : 1000, r1 = k % 2 ? 1000 : 600;
        const double a0 = k * M_PI / spikes, a1 = (k + 1) * M_PI / spikes;
        const double x0 = 1000 + r0 * std::cos(a0), y0 = 1000 + r0 * std::sin(a0);
        const double x1 = 1000 + r1 * std::cos(a1), y1 = 1000 + r1 * std::sin(a1);
        for (int i = 0; i < perEdge; ++i)
            out.push_back({int(std::lround(x0 + (x1 - x0) * i / perEdge)),
                           int(std::lround(y0 + (y1 - y0) * i / perEdge))});
    }
    return out;
}

// Tatami fill sewn at 45 degrees.
inline CDivider FillDivider() {
    return CDivider(DivideFill, 45, 0, 0, 0, nullptr, 0, 0, 0, 0, MotifHAsDrawn, MotifVAsDrawn,
                    UnderRunStraight, SharpCornerCrossOver, ZigzagForSatin);
}
