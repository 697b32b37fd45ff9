// Finding a design point on a cubic Bezier segment, as the point-edit tool and the arc ends of
// the circle object do: the parameter t at which the curve passes the point, within a tolerance.
#pragma once

// The control points are x[0..3] and y[0..3]. 0 when the point lies outside the control points'
// box grown by the tolerances. Otherwise the real roots t in 0 .. 1 of x(t) = px are tried in
// ascending order, and the first whose rounded y(t) lies within tolY of py answers 1 with
// (px, y(t)) and t; failing that the same with the axes swapped; failing that a cubic without
// cubic terms answers 1 with t the point's share of the way from the first to the last control
// point along x (along y when they share x). Else 0.
int FindPointOnCubic(int px, int py, const int x[4], const int y[4], int& outX, int& outY, double& t,
                     int tolX, int tolY);

// A root of f in [a, b] (the ends swapped when given the wrong way round) by halving until the
// half-width is at most tol (tol below 0 counts as 0). found is false when f has the same sign at
// both ends; the end where |f| is smaller is answered then.
template <class F> double BisectRoot(F f, double a, double b, double tol, bool& found) {
    if (tol < 0.0)
        tol = 0.0;
    if (a > b) {
        const double s = a;
        a = b;
        b = s;
    }
    double fa = f(a), fb = f(b);
    found = true;
    if (fa == 0.0)
        return a;
    if (fb == 0.0)
        return b;
    if ((fa > 0.0) == (fb > 0.0)) {
        found = false;
        return (fa < 0.0 ? -fa : fa) <= (fb < 0.0 ? -fb : fb) ? a : b;
    }
    for (;;) {
        const double m = (a + b) / 2.0;
        const double fm = f(m);
        // Halving stops by itself once the interval can no longer shrink.
        if (fm == 0.0 || (b - a) / 2.0 <= tol || m == a || m == b)
            return m;
        if ((fm > 0.0) == (fa > 0.0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
}
