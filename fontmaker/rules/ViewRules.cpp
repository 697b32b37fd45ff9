/*
 * Works out grid lines, snapped points, zoom extents and scroll and preview sizes from the values
 * passed in, keeping no state. GridSpacing is the common base of the grid lines, snapping and key
 * moves, so all three agree on the same points around (450, 600).
 */
#include "fontmaker/rules/ViewRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GlyphView {

namespace {

int RoundHalfAway(double v) {
    return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

int MulDivOr(int a, int b, int c, int fallback) {
    if (c == 0)
        return fallback;
    // The product needs 64 bits; half the divisor is added to round to nearest.
    const std::int64_t r = (std::int64_t(a) * b + (c / 2)) / c;
    return r < 0 || r > INT32_MAX ? fallback : int(r);
}

} // namespace

int GridSpacing(int index) {
    return index == 0 ? 10 : index == 1 ? 30 : 60;
}

int ValidGridIndex(int stored) {
    return stored < 0 || stored > 2 ? 1 : stored;
}

std::vector<int> GridXs(int index) {
    const int d = GridSpacing(index);
    std::vector<int> xs;
    for (int k = 0; k <= kCentreX / d; ++k) {
        // The centre line is added once, the others in pairs.
        xs.push_back(kCentreX - k * d);
        if (k)
            xs.push_back(kCentreX + k * d);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

std::vector<int> GridYs(int index) {
    const int d = GridSpacing(index);
    std::vector<int> ys;
    for (int k = 0; k <= kBaseLine / d; ++k)
        ys.push_back(kBaseLine - k * d);
    for (int k = 0; k <= (kPageSize - kBaseLine) / d; ++k)
        ys.push_back(kBaseLine + k * d);
    std::sort(ys.begin(), ys.end());
    return ys;
}

CPoint SnapToGrid(CPoint point, int index) {
    const int d = GridSpacing(index);
    const float qx = float(point.x - kCentreX) / float(d);
    const float qy = float(point.y - kBaseLine) / float(d);
    // Halves go outward from the anchor: for spacing 10, x = 455 gives 460 and y = 595 gives 590.
    return CPoint(d * RoundHalfAway(qx) + kCentreX, d * RoundHalfAway(qy) + kBaseLine);
}

CPoint KeyMovedCorner(CPoint corner, int dx, int dy, bool snap, int index) {
    // One unit more than half the spacing carries a corner on a line past the midpoint, so it
    // snaps onward, not back: 450 + 6 = 456 becomes 460.
    const int step = snap ? GridSpacing(index) / 2 + 1 : 5;
    const CPoint moved(corner.x + dx * step, corner.y + dy * step);
    return snap ? SnapToGrid(moved, index) : moved;
}

int ZoomOutExtent(int extent) {
    return extent <= kWorld / 2 ? extent * 2 : kWorld;
}

int ZoomInExtent(int extent, int minimum) {
    return std::max(extent / 2, minimum);
}

int ZoomRectExtent(int size, int extent, int minimum) {
    if (size >= minimum && size <= kWorld)
        return size;
    // Under a twentieth of the minimum, 5 for 100, the rectangle counts as a click and halves the
    // extent.
    if (size < minimum / 20)
        return std::max(minimum, extent / 2);
    if (size < minimum)
        return minimum;
    return extent;
}

int ScrollTotal(int clientWidth, int clientHeight, int extentX, int extentY) {
    const int cx = MulDivOr(kWorld, clientWidth, extentX, kWorld);
    const int cy = MulDivOr(kWorld, clientHeight, extentY, kWorld);
    return std::min(cx, cy);
}

CPoint PreviewOrigin(int w, int h) {
    const int s = std::max(1, std::min(w, h));
    // The shorter side shows all 900 units; the longer one gets a negative origin: 300 x 200 gives
    // (180000 - 270000) / 400 = -225 for x.
    return CPoint(RoundHalfAway(double(s * 900 - w * 900) / (2.0 * s)),
                  RoundHalfAway(double(s * 900 - h * 900) / (2.0 * s)));
}

} // namespace GlyphView
