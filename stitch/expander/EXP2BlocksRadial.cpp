// The radial fill of blocks: the plain fill's walk over the quads, but a quad whose rungs lean
// toward a common centre outside the block is laid as a fan of rays one pitch apart along its outer
// rail, as around the inside of a curve.
#include "stitch/expander/internal/EXP2Blocks.h"

#include "stitch/expander/internal/BlockRows.h"
#include "stitch/expander/internal/LineSeg.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>
#include <numbers>

namespace {

[[gnu::always_inline]] inline double DistanceTo(double x0, double y0, const CFPoint& p) {
    return Hypot(double(p.x) - x0, double(p.y) - y0);
}

// The direction of p seen from (cx, cy), radians in [-std::numbers::pi, std::numbers::pi).
double Direction(double cx, double cy, const CFPoint& p) {
    double a = CGeocmn::Angle(cx, cy, cx + 1, cy, double(p.x), double(p.y)) * std::numbers::pi / 180;
    if (a >= std::numbers::pi)
        a -= 2 * std::numbers::pi;
    return a;
}

// A ray from (cx, cy) at an angle, its direction worked out once for the rows that share it.
struct FanRay {
    double cx, cy;
    double dx, dy; // cos and sin of the angle

    FanRay(double x, double y, double angle) : cx(x), cy(y), dx(std::cos(angle)), dy(std::sin(angle)) {}
    FanRay(double x, double y, double cosine, double sine) : cx(x), cy(y), dx(cosine), dy(sine) {}
};

// Where the ray meets the line through g0 and g1; g0 when they are one point or the ray runs along
// the line.
[[gnu::always_inline]] inline CFPoint RayCross(const FanRay& ray, const CFPoint& g0, const CFPoint& g1) {
    if (g0 == g1)
        return g0;
    double x = 0, y = 0;
    if (!CGeocmn::GetSegSegCrossPoint(ray.cx, ray.cy, ray.cx + ray.dx, ray.cy + ray.dy, double(g0.x),
                                      double(g0.y), double(g1.x), double(g1.y), &x, &y))
        return g0;
    return CFPoint(float(x), float(y));
}

// g0 set back from g1 by the carry s of share r, then j / (r + s) of the way to g1.
CFPoint Interpolated(const CFPoint& g0, const CFPoint& g1, float s, float r, int j) {
    const double f = -double(s) / r;
    const double x0 = g0.x + (double(g1.x) - g0.x) * f, y0 = g0.y + (double(g1.y) - g0.y) * f;
    const double t = double(j) / (double(r) + s);
    return CFPoint(float(x0 + (g1.x - x0) * t), float(y0 + (g1.y - y0) * t));
}

} // namespace

void CEXP2Blocks::FillRadial(CLineSegArray& rows) {
    FillQuads(rows, true);
}

int CEXP2Blocks::FanGeometry(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, float s,
                             FanQuad& fan) const {
    fan = FanQuad();
    if (a == b || c == d)
        return 0;
    double t = 0, u = 0;
    if (!LineCrossParams(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, t, u))
        return 0;
    if (!((t < 0 && u < 0) || (t > 1 && u > 1) || (t == 0 && u == 0) || (t == 1 && u == 1)))
        return 0;
    const double ox = (1 - t) * a.x + t * b.x, oy = (1 - t) * a.y + t * b.y;
    fan.outer = FartherAtMost(ox, oy, b, d, a, c) ? 1 : 0;
    const CFPoint& p = fan.outer ? a : b;
    const CFPoint& q = fan.outer ? c : d;
    const double alpha = Direction(ox, oy, p);
    double beta = Direction(ox, oy, q);
    fan.sign = (double(p.x) - ox) * (double(q.y) - oy) - (double(p.y) - oy) * (double(q.x) - ox) >= 0 ? 1 : -1;
    if (fan.sign > 0 && beta < alpha)
        beta += 2 * std::numbers::pi;
    else if (fan.sign < 0 && beta > alpha)
        beta -= 2 * std::numbers::pi;
    fan.angleMin = CEMath::min2(alpha, beta);
    fan.angleMax = CEMath::max2(alpha, beta);
    const double step = 100.0 / RowDensity();
    const double radius = DistanceTo(ox, oy, p);
    fan.angle = radius > 0 ? alpha + fan.sign * step / radius * (1 - double(s)) : alpha;
    fan.cx = ox;
    fan.cy = oy;
    fan.step = step;
    fan.fan = 1;
    return 1;
}

void CEXP2Blocks::GetFanRowEnds(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d,
                                FanQuad& fan, int startSide, float r0, float r, float s, int halfClass, int j,
                                int m, bool last, CFPoint& start, CFPoint& finish, int& startPercent,
                                int& finishPercent) const {
    // Class 0, every quad without half stitches, reaches 100 at both ends.
    if (halfClass == 0) {
        startPercent = 100;
        finishPercent = 100;
    } else {
        HalfStitchPercents(startSide, halfClass, j, m, startPercent, finishPercent);
    }
    const bool fromRail1 = (j % 2 != 0) == (startSide == 1);
    const CFPoint &g0 = fromRail1 ? a : b, &g1 = fromRail1 ? c : d;
    const CFPoint &h0 = fromRail1 ? b : a, &h1 = fromRail1 ? d : c;
    if (fan.fan) {
        const double step = fan.step;
        const CFPoint &o0 = fan.outer ? a : b, &o1 = fan.outer ? c : d;
        // The ray at the fan's angle and one pitch along the outer rail from it, as an angle.
        const auto outerRay = [&](double angle) {
            const FanRay along(fan.cx, fan.cy, angle);
            fan.dx = along.dx;
            fan.dy = along.dy;
            fan.outerCross = RayCross(along, o0, o1);
            const double rho = DistanceTo(fan.cx, fan.cy, fan.outerCross);
            fan.pitch = rho > 0 ? step / rho : 0.0;
        };
        if (!fan.ahead)
            outerRay(fan.angle);
        const double angle = fan.angle;
        const FanRay along(fan.cx, fan.cy, fan.dx, fan.dy);
        const CFPoint x = fan.outerCross;
        const double pitch = fan.pitch;
        fan.angle += fan.sign * pitch;
        // The next row's ray first: it waits on this one's pitch alone, and is then worked out
        // beside this row instead of after it.
        fan.ahead = j < m;
        if (fan.ahead)
            outerRay(fan.angle);
        double theta = angle;
        if (r != 0)
            theta += fan.sign * pitch * (1 - j) * (double(r) - r0) / r;
        theta = CEMath::max2(fan.angleMin, CEMath::min2(fan.angleMax, theta));
        const bool same = theta == angle && std::signbit(theta) == std::signbit(angle);
        if (same) {
            // The row lies on the ray already taken to the outer rail: that crossing is one end.
            const bool outerStarts = (fan.outer != 0) == fromRail1;
            start = outerStarts ? x : RayCross(along, g0, g1);
            finish = outerStarts ? RayCross(along, h0, h1) : x;
        } else {
            const FanRay ray(fan.cx, fan.cy, theta);
            start = RayCross(ray, g0, g1);
            finish = RayCross(ray, h0, h1);
        }
    } else if (r == 0) {
        start = g0;
        finish = h0;
    } else {
        start = Interpolated(g0, g1, s, r, j);
        finish = Interpolated(h0, h1, s, r, j);
    }
    if (last) {
        start = EndsOnSide1() ? d : c;
        finish = EndsOnSide1() ? c : d;
    }
}
