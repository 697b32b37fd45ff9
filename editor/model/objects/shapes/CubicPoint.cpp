/*
 * Turns each axis of a Bezier segment into a polynomial in t, solves one axis for the wanted
 * coordinate and checks the other axis at every root found. FindPointOnCubic rejects by bounding
 * box first, then calls Along for x and again with the axes swapped. Nothing is shared between
 * calls, and the outputs are written only on success.
 */
#include "editor/model/objects/shapes/CubicPoint.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Roots a hair outside 0 .. 1 from rounding still count.
constexpr double kRootSlack = 1e-9;

struct Cubic {
    double a, b, c, d; // a t^3 + b t^2 + c t + d

    // The sums are made in int, so the coordinates must leave room for them; being whole, they let
    // the solver test a and b for exactly zero. Control values 0, 0, 30, 30 give a = -60, b = 90,
    // c = 0, d = 0, and At(0.5) = 15.
    static Cubic Of(const int p[4]) {
        return Cubic{double(-p[0] + 3 * p[1] - 3 * p[2] + p[3]), double(3 * p[0] - 6 * p[1] + 3 * p[2]),
                     double(-3 * p[0] + 3 * p[1]), double(p[0])};
    }
    double At(double t) const { return ((a * t + b) * t + c) * t + d; }
};

// The real roots of a t^3 + b t^2 + c t + d = 0 that lie in 0 .. 1, ascending.
std::vector<double> RootsInUnit(double a, double b, double c, double d) {
    std::vector<double> roots;
    if (a == 0.0) {
        if (b == 0.0) {
            // A constant polynomial gives no root even when d is 0 and every t would do; a
            // vertical line is therefore found by the swapped-axes try.
            if (c != 0.0)
                roots.push_back(-d / c);
        } else {
            const double disc = c * c - 4.0 * b * d;
            if (disc == 0.0) {
                roots.push_back(-c / (2.0 * b));
            } else if (disc > 0.0) {
                const double s = std::sqrt(disc);
                roots.push_back((-c - s) / (2.0 * b));
                roots.push_back((-c + s) / (2.0 * b));
            }
        }
    } else {
        // Depressed cubic u^3 + p u + q = 0 with t = u - b / 3a.
        const double A = b / a, B = c / a, C = d / a;
        const double p = B - A * A / 3.0;
        const double q = 2.0 * A * A * A / 27.0 - A * B / 3.0 + C;
        const double shift = -A / 3.0;
        const double disc = q * q / 4.0 + p * p * p / 27.0;
        // A positive discriminant means a single real root, taken by Cardano's formula.
        if (disc > 0.0) {
            const double s = std::sqrt(disc);
            roots.push_back(std::cbrt(-q / 2.0 + s) + std::cbrt(-q / 2.0 - s) + shift);
        } else if (p == 0.0) {
            roots.push_back(shift);
        } else {
            // Here p is negative, since the discriminant is not positive and p is not 0, so the
            // square root is real. The clamp keeps rounding from pushing acos out of its domain.
            const double r = std::sqrt(-p / 3.0);
            const double cosArg = std::clamp(3.0 * q / (2.0 * p * r), -1.0, 1.0);
            const double phi = std::acos(cosArg) / 3.0;
            for (int k = 0; k < 3; ++k)
                roots.push_back(2.0 * r * std::cos(phi - 2.0 * kPi * k / 3.0) + shift);
        }
    }
    std::vector<double> inside;
    for (double t : roots) {
        if (t >= -kRootSlack && t <= 1.0 + kRootSlack)
            inside.push_back(std::clamp(t, 0.0, 1.0));
    }
    std::sort(inside.begin(), inside.end());
    return inside;
}

// A root of u(t) = pu whose v(t) rounds to within tolV of pv.
bool Along(int pu, int pv, const int u[4], const int v[4], int tolV, double& t, int& outV) {
    const Cubic cu = Cubic::Of(u), cv = Cubic::Of(v);
    for (double r : RootsInUnit(cu.a, cu.b, cu.c, cu.d - pu)) {
        const int vr = CEMath::round(cv.At(r));
        if (std::abs(vr - pv) <= tolV) {
            t = r;
            outV = vr;
            return true;
        }
    }
    return false;
}

} // namespace

int FindPointOnCubic(int px, int py, const int x[4], const int y[4], int& outX, int& outY, double& t,
                     int tolX, int tolY) {
    const int minX = std::min({x[0], x[1], x[2], x[3]}), maxX = std::max({x[0], x[1], x[2], x[3]});
    const int minY = std::min({y[0], y[1], y[2], y[3]}), maxY = std::max({y[0], y[1], y[2], y[3]});
    if (px < minX - tolX || px > maxX + tolX || py < minY - tolY || py > maxY + tolY)
        return 0;
    int v = 0;
    if (Along(px, py, x, y, tolY, t, v)) {
        outX = px;
        outY = v;
        return 1;
    }
    if (Along(py, px, y, x, tolX, t, v)) {
        outX = v;
        outY = py;
        return 1;
    }
    // Also reached by a curved segment the point is off: x 0, 10, 20, 30 and y 0, 30, 30, 0 with
    // point (15, 10) and tolerances of 2 give t = 0.5 and the point itself.
    if (Cubic::Of(x).a == 0.0 && Cubic::Of(y).a == 0.0) {
        if (x[3] != x[0])
            t = std::fabs(double(px - x[0])) / std::fabs(double(x[3] - x[0]));
        else if (y[3] != y[0])
            t = std::fabs(double(py - y[0])) / std::fabs(double(y[3] - y[0]));
        else
            return 0; // a curve of one point has no share of the way
        outX = px;
        outY = py;
        return 1;
    }
    return 0;
}
