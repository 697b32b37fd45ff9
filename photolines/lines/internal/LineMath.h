// The arithmetic every stage of the photo lines shares: the constants the stored results were made
// with (not the full double values), rounding halves away from zero, and directions quantised to
// the angle step.
#pragma once

#include <algorithm>
#include <cmath>

namespace toneplot {

constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 1.57079632675;

// Halves away from zero. A value beyond any position is held far out, and one that is no number
// becomes 0, so that a degenerate stroke never turns into an undefined integer.
inline long long Round(double v) {
    if (std::isnan(v))
        return 0;
    v = std::clamp(v, -1e15, 1e15);
    return v > 0 ? static_cast<long long>(v + 0.5) : v < 0 ? static_cast<long long>(v - 0.5) : 0;
}

inline int RoundInt(double v) {
    return int(std::clamp<long long>(Round(v), -2000000000ll, 2000000000ll));
}

// Truncation toward zero, held in range.
inline int Trunc(double v) {
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, -2e9, 2e9));
}

// The angle a (radians) as a multiple of step degrees, in radians. A step below 1 counts as 1.
inline double Quantise(double a, int step) {
    if (step < 1)
        step = 1;
    const long long degrees = step * Round(a * 180 / kPi / step);
    return double(degrees) * kPi / 180;
}

} // namespace toneplot
