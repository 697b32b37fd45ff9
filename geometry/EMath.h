// CEMath: the numeric rules every geometry class, stitch generator and program shares, so that
// one floating-point result always becomes one integer coordinate.
#pragma once

#include "platform/core/base/Rect.h"

#include <climits>
#include <cmath>

class CEMath {
public:
    CEMath() = delete;

    static int min2(int a, int b) { return a < b ? a : b; }
    static float min2(float a, float b) { return b > a ? a : b; }
    static double min2(double a, double b) { return b > a ? a : b; }
    static int max2(int a, int b) { return a < b ? b : a; }
    static float max2(float a, float b) { return b > a ? b : a; }
    static double max2(double a, double b) { return b > a ? b : a; }

    static int min4(int a, int b, int c, int d) { return min2(min2(a, b), min2(c, d)); }
    static float min4(float a, float b, float c, float d) { return min2(min2(a, b), min2(c, d)); }
    static double min4(double a, double b, double c, double d) { return min2(min2(a, b), min2(c, d)); }
    static int max4(int a, int b, int c, int d) { return max2(max2(a, b), max2(c, d)); }
    static float max4(float a, float b, float c, float d) { return max2(max2(a, b), max2(c, d)); }
    static double max4(double a, double b, double c, double d) { return max2(max2(a, b), max2(c, d)); }

    // Nearest integer, halves away from zero. The float form adds the half in double, so a float
    // just below a half still rounds down.
    static int round(float x) { return round(double(x)); }
    static int round(double x) {
        // Within the int range the half goes away from zero in one addition: x - 0.5 is exactly
        // -(0.5 - x), so every coordinate rounds as in the general form, which the limits need.
        if (std::fabs(x) < 2147483646.0)
            return int(x + std::copysign(0.5, x));
        return x > 0 ? Trunc(x + 0.5) : -Trunc(0.5 - x);
    }
    static int floor(float x) { return floor(double(x)); }
    static int floor(double x) {
        const int t = Trunc(x);
        return x < t && t != INT_MIN ? t - 1 : t;
    }
    // The ceiling (the name is the one the whole system calls).
    static int cell(float x) { return cell(double(x)); }
    static int cell(double x) {
        const int t = Trunc(x);
        return x > t && t != INT_MAX ? t + 1 : t;
    }
    // The quotient in floating point, rounded; b is never 0.
    static int div_round(LONG a, LONG b) { return round(double(a) / double(b)); }

    // Strict tolerances: a difference of exactly tol is not within it.
    static int equal(float a, float b, float tol) { return equal(double(a), double(b), double(tol)); }
    static int equal(double a, double b, double tol) { return (a - b) < tol && (b - a) < tol; }
    // b exceeds a by more than |tol|.
    static int lessthan(float a, float b, float tol) { return lessthan(double(a), double(b), double(tol)); }
    static int lessthan(double a, double b, double tol) { return b > a - tol && b > a + tol; }
    // a exceeds b by more than |tol|.
    static int graterthan(float a, float b, float tol) {
        return graterthan(double(a), double(b), double(tol));
    }
    static int graterthan(double a, double b, double tol) { return b < a - tol && b < a + tol; }

    // The union of the two normalised rectangles; unlike CRect's union an empty rectangle (a
    // point or a line) still widens the result.
    static CRect UnionRectComplete(CRect r1, CRect r2);

private:
    // Truncation toward zero that saturates at the int range and gives 0 for NaN, so that no
    // value, however wild, makes the conversion undefined.
    static int Trunc(double v) {
        if (v >= 2147483647.0)
            return INT_MAX;
        if (v <= -2147483648.0)
            return INT_MIN;
        return v == v ? int(v) : 0;
    }
};
