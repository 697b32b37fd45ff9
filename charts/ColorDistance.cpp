/*
 * Colours become Lab through a table of linear channel values and a cube-root curve. Distances
 * stay squared, since Nearest needs only their order and a square root would not change it.
 * Nearest converts the wanted colour once and each candidate as it reaches it, keeping nothing
 * between calls.
 */
#include "charts/ColorDistance.h"

#include <array>
#include <cmath>
#include <limits>

namespace ColorDistance {

namespace {

// sRGB channel to linear light, once for each of the 256 values.
const std::array<double, 256> kLinear = [] {
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        table[std::size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
}();

// Both pieces give 24/116 at kEdge, so the curve has no jump there. At t = 0 the line gives
// 16/116, which makes L of black exactly 0.
double LabCurve(double t) {
    constexpr double kEdge = 216.0 / 24389.0;
    constexpr double kSlope = 24389.0 / 27.0 / 116.0;
    return t > kEdge ? std::cbrt(t) : kSlope * t + 16.0 / 116.0;
}

} // namespace

Lab ToLab(COLORREF color) {
    const double r = kLinear[GetRValue(color)], g = kLinear[GetGValue(color)], b = kLinear[GetBValue(color)];
    // Linear sRGB to XYZ, divided by the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // These weights add up to 1, the white's Y, so no divisor is needed.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Squared(const Lab& first, const Lab& second) {
    const double dL = first.L - second.L, da = first.a - second.a, db = first.b - second.b;
    return dL * dL + da * da + db * db;
}

double Squared(COLORREF first, COLORREF second) {
    return Squared(ToLab(first), ToLab(second));
}

int Nearest(COLORREF color, std::span<const COLORREF> table, int skip, const std::function<bool(int)>& usable) {
    const Lab wanted = ToLab(color);
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < int(table.size()); ++i) {
        // The skip test comes first, so usable is not asked about that entry.
        if (i == skip || (usable && !usable(i)))
            continue;
        const double d = Squared(wanted, ToLab(table[std::size_t(i)]));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace ColorDistance
