// Small helpers that the point-edit tool's sources share.
#pragma once

#include "editor/ui/view/tools/ToolView.h"

#include "platform/core/base/Point.h"

#include <cmath>

// Halves upward: the rounding of the split points, of a curve hit's y and of a stitch line's foot.
inline int PointEditRoundUp(double v) {
    return int(std::floor(v + 0.5));
}

inline CPoint PointEditToDesign(IToolView* view, CPoint device) {
    view->MapDeviceToLogical(device);
    return device;
}

// The point of an anchor or control point, as a plain point.
inline CPoint PointEditPlain(const CPoint& p) {
    return p;
}
