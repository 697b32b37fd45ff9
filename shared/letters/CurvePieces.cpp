/*
 * Works on one cubic piece of a path, given as four control points. Hit testing rejects points
 * outside the widened control box, then solves the cubic for the parameter on one axis and
 * compares the other coordinate, and repeats this with the axes exchanged. The parameter found
 * that way is what a split takes to cut the piece in two. Arithmetic is done in doubles, and
 * results are rounded to whole coordinates at the end.
 */
#include "shared/letters/CurvePieces.h"

#include <algorithm>
#include <cmath>

namespace curvepiece {

namespace {

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int PieceRound(double v) {
    return int(std::floor(v + 0.5));
}

double PieceCubeRoot(double v) {
    return v < 0 ? -std::cbrt(-v) : std::cbrt(v);
}

} // namespace

// Shifting by u removes the square term, leaving y^3 + 3py - q = 0 with t = y - u; the sign of
// delta then picks the method. For t^3 - 6t^2 + 11t - 6, u is -2, q is 0 and delta is negative,
// and the roots come out as 3, 1, 2, so they are not sorted.
BOOL SolveCubic(double a, double b, double c, double d, double re[3], double im[3]) {
    for (int i = 0; i < 3; ++i)
        re[i] = im[i] = 0;
    if (a == 0)
        return FALSE;
    const double u = b / (3 * a);
    const double p = c / (3 * a) - u * u;
    const double q = -((2 * u * u - c / a) * u + d / a);
    const double delta = q * q + 4 * p * p * p;
    const double w = std::sqrt(std::fabs(delta));
    // One real root and a conjugate pair. When delta is 0, A equals B, the imaginary parts vanish
    // and the pair is a real double root.
    if (delta >= 0) {
        const double A = PieceCubeRoot((q + w) / 2);
        const double B = PieceCubeRoot((q - w) / 2);
        re[0] = A + B - u;
        re[1] = re[2] = -(A + B) / 2 - u;
        im[1] = (A - B) * std::sqrt(3.0) / 2;
        im[2] = -im[1];
    } else {
        // Three real roots by the cosine form. A negative delta means p is negative, so the square
        // root of -p exists.
        const double pi = std::acos(-1.0);
        const double phi = q == 0 ? pi / 2 : std::atan2(w, q);
        const double m = 2 * std::sqrt(-p);
        re[0] = m * std::cos(phi / 3) - u;
        re[1] = -m * std::cos((pi - phi) / 3) - u;
        re[2] = -m * std::cos((pi + phi) / 3) - u;
    }
    return TRUE;
}

BOOL SolveAt(int x, int y, const int xs[4], const int ys[4], int tolerance, CPoint& foot, double& t) {
    const double a = double(xs[3]) + 3.0 * (double(xs[1]) - xs[2]) - xs[0];
    const double b = 3.0 * (double(xs[0]) - 2.0 * xs[1] + xs[2]);
    const double c = 3.0 * (double(xs[1]) - xs[0]);
    double re[3], im[3];
    // Taking x off the constant term makes the roots the parameters where the curve crosses that
    // x. A zero cubic term ends the search here.
    if (!SolveCubic(a, b, c, double(xs[0]) - x, re, im))
        return FALSE;
    const double ya = double(ys[3]) + 3.0 * (double(ys[1]) - ys[2]) - ys[0];
    const double yb = 3.0 * (double(ys[0]) - 2.0 * ys[1] + ys[2]);
    const double yc = 3.0 * (double(ys[1]) - ys[0]);
    for (int i = 0; i < 3; ++i) {
        if (im[i] != 0 || re[i] < 0 || re[i] > 1)
            continue;
        const double r = re[i];
        const int yr = PieceRound(((ya * r + yb) * r + yc) * r + ys[0]);
        // The comparison is strict, so a distance equal to the tolerance misses. The first root
        // that fits wins, in the solver's order, even if a later one is nearer.
        if (std::abs(LONGLONG(yr) - y) < tolerance) {
            t = r;
            foot = CPoint(x, yr);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL HitTest(int x, int y, const CPoint p[4], int tx, int ty, CPoint& foot, double& t) {
    const int xs[4] = {p[0].x, p[1].x, p[2].x, p[3].x};
    const int ys[4] = {p[0].y, p[1].y, p[2].y, p[3].y};
    // A cubic stays within the box of its control points, so nothing on the curve is lost by this
    // early exit.
    const int left = std::min({xs[0], xs[1], xs[2], xs[3]}) - tx;
    const int right = std::max({xs[0], xs[1], xs[2], xs[3]}) + tx;
    const int top = std::min({ys[0], ys[1], ys[2], ys[3]}) - ty;
    const int bottom = std::max({ys[0], ys[1], ys[2], ys[3]}) + ty;
    if (x < left || x > right || y < top || y > bottom)
        return FALSE;
    if (SolveAt(x, y, xs, ys, ty, foot, t))
        return TRUE;
    CPoint swapped;
    // Where the piece runs steeply, a small step in x moves y far past the tolerance; solving for
    // y catches those points. The foot comes back with its axes exchanged.
    if (SolveAt(y, x, ys, xs, tx, swapped, t)) {
        foot = CPoint(swapped.y, swapped.x);
        return TRUE;
    }
    // Whole 64-bit numbers make the zero test exact. Evenly spaced x values 0, 10, 20, 30 give 30
    // + 3 * (10 - 20) - 0 = 0.
    const LONGLONG ax = LONGLONG(xs[3]) + 3LL * (LONGLONG(xs[1]) - xs[2]) - xs[0];
    const LONGLONG ay = LONGLONG(ys[3]) + 3LL * (LONGLONG(ys[1]) - ys[2]) - ys[0];
    if (ax == 0 && ay == 0) {
        // Both cubic terms vanish: the press counts anywhere in the widened box.
        if (xs[3] != xs[0]) {
            t = std::fabs(double(x) - xs[0]) / std::fabs(double(xs[3]) - xs[0]);
            return TRUE;
        }
        if (ys[3] != ys[0]) {
            t = std::fabs(double(y) - ys[0]) / std::fabs(double(ys[3]) - ys[0]);
            return TRUE;
        }
    }
    return FALSE;
}

void Controls(const CAnchorPoint& b, const CAnchorPoint& a, CPoint p[4]) {
    const BOOL aOut = (a.m_nFlags & CAnchorPoint::FlagCtrl2) != 0;
    const BOOL bIn = (b.m_nFlags & CAnchorPoint::FlagCtrl1) != 0;
    p[0] = a;
    p[3] = b;
    p[1] = aOut ? static_cast<const CPoint&>(a.m_ctrl2) : static_cast<const CPoint&>(b.m_ctrl1);
    p[2] = bIn ? static_cast<const CPoint&>(b.m_ctrl1) : static_cast<const CPoint&>(a.m_ctrl2);
}

// The outer anchors must be filled in by the caller, as only one handle and the kind bits of each
// change. On one axis, 0, 10, 20, 30 split at 0.5 gives q = 5, 15, 25, r = 10, 20 and the new
// anchor at 15.
void Split(const CPoint p[4], CAnchorPoint triple[3], double t) {
    auto lerp = [t](double a, double b) { return (b - a) * t + a; };
    double q[3][2], r[2][2], s[2];
    for (int k = 0; k < 3; ++k) {
        q[k][0] = lerp(p[k].x, p[k + 1].x);
        q[k][1] = lerp(p[k].y, p[k + 1].y);
    }
    for (int k = 0; k < 2; ++k) {
        r[k][0] = lerp(q[k][0], q[k + 1][0]);
        r[k][1] = lerp(q[k][1], q[k + 1][1]);
    }
    s[0] = lerp(r[0][0], r[1][0]);
    s[1] = lerp(r[0][1], r[1][1]);
    constexpr int kCornerBits = 0x0C;
    constexpr int kSymmetric = 0x04;
    CAnchorPoint& prev = triple[0];
    prev.m_ctrl2 = CCtrlPnt(PieceRound(q[0][0]), PieceRound(q[0][1]));
    // The split shortens this handle but not the one on the anchor's other side, so equal lengths
    // can no longer be claimed.
    if (prev.m_nFlags & kSymmetric)
        prev.m_nFlags &= ~kCornerBits;
    CAnchorPoint& next = triple[2];
    next.m_ctrl1 = CCtrlPnt(PieceRound(q[2][0]), PieceRound(q[2][1]));
    if (next.m_nFlags & kSymmetric)
        next.m_nFlags &= ~kCornerBits;
    CAnchorPoint& made = triple[1];
    made.x = PieceRound(s[0]);
    made.y = PieceRound(s[1]);
    made.m_ctrl1 = CCtrlPnt(PieceRound(r[0][0]), PieceRound(r[0][1]));
    made.m_ctrl2 = CCtrlPnt(PieceRound(r[1][0]), PieceRound(r[1][1]));
    // Plain assignment also clears the kind bits, which makes the anchor smooth; its handles lie
    // on one line through it, apart from rounding.
    made.m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
}

} // namespace curvepiece
