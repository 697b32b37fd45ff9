// Segmentor: the engine of picture segmentation and tracing; here its Bezier fit of a dense
// point path into the fitted polygon record the drawing tools read.
#pragma once

#include "platform/core/base/Point.h"

#include <array>
#include <vector>

// Floats of one node of a fitted polygon: [1], [2] the node; [3], [4] the first control of the
// section to the next node; [5], [6] its second control; [0], [7], [8] unused (zero). The last
// node's controls repeat its point.
inline constexpr int kGTNodeFloats = 9;

struct CGTPolygon {
    int m_nCount = 0;
    std::vector<std::array<float, kGTNodeFloats>> m_nodes;

    void Clear() {
        m_nCount = 0;
        m_nodes.clear();
    }
};

class CSegmentor {
public:
    // Largest distance, in the points' units, of an input point from the fitted sections; the
    // callers truncate the floats to whole units, which the margin to 3 units leaves room for.
    static constexpr double kFitTolerance = 1.5;

    // Fits cubic sections to the path; fewer than two distinct points give a count of 0 (no fit).
    // Returns the node count.
    int ConvertToBezier(const CPoint* points, int count, CGTPolygon* result) const;
};
