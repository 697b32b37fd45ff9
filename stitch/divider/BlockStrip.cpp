#include "stitch/divider/internal/BlockStrip.h"

#include "geometry/AffineTrans.h"
#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kApart = 0.01f; // half the gap between rungs developed onto one x

double SquaredLength(double x, double y) {
    return x * x + y * y;
}

CFPoint Transformed(const CAffineTrans& t, const CFPoint& p) {
    CFPoint out;
    t.Transform(p.x, p.y, &out.x, &out.y);
    return out;
}

// The rung turned by degrees about its midpoint.
void TurnAboutMiddle(const CFPoint& a, const CFPoint& b, float degrees, CFPoint* ta, CFPoint* tb) {
    const float mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    CAffineTrans t;
    t.Translate(-mx, -my);
    t.Rotate(degrees);
    t.Translate(mx, my);
    *ta = Transformed(t, a);
    *tb = Transformed(t, b);
}

// The root that lies in the quad, a root a little outside it taken as its edge.
bool PickRoot(double r, double* t) {
    if (r >= 0 && r <= 1)
        *t = r;
    else if (r > -0.1 && r < 0)
        *t = 0;
    else if (r > 1 && r < 1.1)
        *t = 1;
    else
        return false;
    return true;
}

} // namespace

void FootOnLine(CFPoint p, CFPoint a, CFPoint b, CFPoint* out) {
    const double bx = double(b.x) - a.x, by = double(b.y) - a.y;
    const double len2 = SquaredLength(bx, by);
    if (len2 < 0.01) {
        *out = a;
        return;
    }
    const float u = float(((double(p.x) - a.x) * bx + (double(p.y) - a.y) * by) / len2);
    *out = CFPoint((1 - u) * a.x + u * b.x, (1 - u) * a.y + u * b.y);
}

int IsOnLine(CFPoint a, CFPoint b, CFPoint t) {
    const double cross =
        (double(t.x) - a.x) * (double(b.y) - a.y) - (double(t.y) - a.y) * (double(b.x) - a.x);
    return std::fabs(cross) < 0.01;
}

void PlaceNextRung(int k, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint q0, CFPoint q1, CFPoint q2,
                   CFPoint q3, CFPoint* out1, CFPoint* out2) {
    if (SquaredLength(double(p1.x) - p0.x, double(p1.y) - p0.y) < 0.01) {
        // The rung before is a point: the new one is turned so that the step from it to the new
        // rung's line follows the step the strip took last time.
        CFPoint r0, r2;
        FootOnLine(p0, p2, p3, &r0);
        if (k == 0) {
            r2 = CFPoint(p0.x + float(std::hypot(double(r0.x) - p0.x, double(r0.y) - p0.y)), p0.y);
        } else {
            CFPoint r1;
            FootOnLine(q2, q0, q1, &r1);
            r2 = CFPoint(q2.x - r1.x + p0.x, q2.y - r1.y + p0.y);
        }
        const float a = CGeocmn::Angle(p0.x, p0.y, r0.x, r0.y, r2.x, r2.y);
        CAffineTrans t;
        t.Translate(-p0.x, -p0.y);
        t.Rotate(a);
        t.Translate(q2.x, q2.y);
        *out1 = Transformed(t, p2);
        *out2 = Transformed(t, p3);
        return;
    }
    // Both rungs turned halfway towards each other are parallel; the similarity that lays rung k
    // on its developed place lays rung k + 1 beside it.
    float a = CGeocmn::Angle(0.0f, 0.0f, p1.x - p0.x, p1.y - p0.y, p3.x - p2.x, p3.y - p2.y);
    if (a >= 180 && a <= 360)
        a -= 360;
    CFPoint u0, u1, w2, w3;
    TurnAboutMiddle(p0, p1, a / 2, &u0, &u1);
    TurnAboutMiddle(p2, p3, -a / 2, &w2, &w3);
    const double ex = double(u0.x) - u1.x, ey = double(u0.y) - u1.y;
    const double len2 = SquaredLength(ex, ey);
    double cs = 1, sn = 0;
    if (!CEMath::equal(len2, 0.0, 0.01)) {
        cs = (ex * (double(q2.x) - q3.x) + ey * (double(q2.y) - q3.y)) / len2;
        sn = (ex * (double(q2.y) - q3.y) - ey * (double(q2.x) - q3.x)) / len2;
    }
    const CAffineTrans m(float(cs), float(sn), float(-sn), float(cs), float(q2.x - (cs * u0.x - sn * u0.y)),
                         float(q2.y - (sn * u0.x + cs * u0.y)));
    *out1 = Transformed(m, w2);
    *out2 = Transformed(m, w3);
}

void UnrollAlongRails(const CFPoints& side1, const CFPoints& side2, CFPoints* strip1, CFPoints* strip2) {
    const INT_PTR n = std::min(side1.GetSize(), side2.GetSize());
    strip1->SetSize(n);
    strip2->SetSize(n);
    if (n == 0)
        return;
    const float len = float(std::hypot(double(side1[0].x) - side2[0].x, double(side1[0].y) - side2[0].y));
    (*strip1)[0] = side1[0];
    (*strip2)[0] = CFPoint(side1[0].x, side1[0].y + len);
    for (INT_PTR i = 1; i < n; ++i) {
        const INT_PTR before = i >= 2 ? i - 2 : 0;
        PlaceNextRung(int(i - 1), side1[i - 1], side2[i - 1], side1[i], side2[i], (*strip1)[before],
                      (*strip2)[before], (*strip1)[i - 1], (*strip2)[i - 1], &(*strip1)[i], &(*strip2)[i]);
    }
}

void DevelopStrip(const CFPoints& side1, const CFPoints& side2, const CFPoints& rung1, const CFPoints& rung2,
                  int bUseBlockSewDir, int constSewDir, CFPoints* strip1, CFPoints* strip2) {
    if (bUseBlockSewDir) {
        UnrollAlongRails(side1, side2, strip1, strip2);
    } else {
        const INT_PTR n = std::min(rung1.GetSize(), rung2.GetSize());
        strip1->SetSize(n);
        strip2->SetSize(n);
        CAffineTrans t;
        t.Rotate(float(constSewDir - 90));
        for (INT_PTR i = 0; i < n; ++i) {
            const CFPoint p1 = Transformed(t, rung1[i]), p2 = Transformed(t, rung2[i]);
            const float m = (p1.x + p2.x) / 2;
            (*strip1)[i] = CFPoint(m, p1.y);
            (*strip2)[i] = CFPoint(m, p2.y);
        }
    }
    CFPoints& s1 = *strip1;
    CFPoints& s2 = *strip2;
    const INT_PTR n = s1.GetSize();
    if (n == 0)
        return;
    const INT_PTR last = n - 1;

    // x advances by the distance between neighbouring rungs, always in the direction of the
    // first move, so that a block folding back on itself still develops straight.
    float sign = 1;
    bool found = false;
    CFPoint carry1 = s1[0], carry2 = s2[0];
    for (INT_PTR i = 1; i <= last; ++i) {
        const CFPoint old1 = carry1, old2 = carry2;
        if (!found) {
            const float dx = s1[i].x - s1[i - 1].x;
            if (dx > 0) {
                sign = 1;
                found = true;
            } else if (dx < 0) {
                sign = -1;
                found = true;
            }
        }
        carry1.x += std::fabs(s1[i].x - s1[i - 1].x) * sign;
        carry1.y = s1[i].y;
        carry2.x += std::fabs(s2[i].x - s2[i - 1].x) * sign;
        carry2.y = s2[i].y;
        s1[i - 1] = old1;
        s2[i - 1] = old2;
    }
    s1[last] = carry1;
    s2[last] = carry2;

    // Rungs that share an x are set apart.
    for (INT_PTR i = 0; i < last; ++i) {
        const float way = s1[last].x - s1[0].x;
        if (way * (s1[i + 1].x - s1[i].x) > 0)
            continue;
        const float c = (s1[i].x + s1[i + 1].x) / 2;
        s1[i].x = way < 0 ? c + kApart : c - kApart;
        s1[i + 1].x = way < 0 ? c - kApart : c + kApart;
        s2[i].x = s1[i].x;
        s2[i + 1].x = s1[i + 1].x;
    }

    // Every rung as long as the longest.
    INT_PTR longest = 0;
    double best = -1;
    for (INT_PTR i = 0; i <= last; ++i) {
        const double len = SquaredLength(double(s1[i].x) - s2[i].x, double(s1[i].y) - s2[i].y);
        if (len > best) {
            best = len;
            longest = i;
        }
    }
    const float y1 = s1[longest].y, y2 = s2[longest].y;
    for (INT_PTR i = 0; i <= last; ++i) {
        s1[i].y = y1;
        s2[i].y = y2;
    }
}

void BilinearPoint(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, float s, float t, float* x, float* y) {
    *x = (1 - s) * ((1 - t) * p0.x + t * p1.x) + s * ((1 - t) * p2.x + t * p3.x);
    *y = (1 - s) * ((1 - t) * p0.y + t * p1.y) + s * ((1 - t) * p2.y + t * p3.y);
}

void InverseBilinear(CFPoint s0, CFPoint s1, CFPoint s2, CFPoint s3, float px, float py, float* s, float* t) {
    const double ax = double(s0.x) - s1.x - s2.x + s3.x, ay = double(s0.y) - s1.y - s2.y + s3.y;
    const double bx = double(s2.x) - s0.x, by = double(s2.y) - s0.y;
    const double cx = double(s0.x) - s1.x, cy = double(s0.y) - s1.y;
    const double dx = double(px) - s0.x, dy = double(py) - s0.y;
    const double A = cx * ay - cy * ax;
    const double B = cx * by + dx * ay - cy * bx - dy * ax;
    const double C = dx * by - dy * bx;
    double r1 = 0, r2 = 0;
    if (std::fabs(A) >= 0.1) {
        const double root = std::sqrt(B * B - 4 * A * C); // not a number when negative: no root taken
        r1 = (-B + root) / (2 * A);
        r2 = (-B - root) / (2 * A);
    } else if (std::fabs(B) >= 0.1) {
        r1 = r2 = float(-C / B);
    } else {
        // A quad without area: the feet on its first rung and its first rail.
        const CFPoint p(px, py);
        CFPoint foot;
        const double rung = std::hypot(double(s1.x) - s0.x, double(s1.y) - s0.y);
        const double rail = std::hypot(double(s2.x) - s0.x, double(s2.y) - s0.y);
        double tt = 0, ss = 0;
        if (rung > 0.1) {
            FootOnLine(p, s0, s1, &foot);
            tt = std::hypot(double(foot.x) - s0.x, double(foot.y) - s0.y) / rung;
        }
        if (rail > 0.1) {
            FootOnLine(p, s0, s2, &foot);
            ss = std::hypot(double(foot.x) - s0.x, double(foot.y) - s0.y) / rail;
        }
        *t = float(std::clamp(tt, 0.0, 1.0));
        *s = float(std::clamp(ss, 0.0, 1.0));
        return;
    }
    double tt = 0;
    if (!PickRoot(r1, &tt) && !PickRoot(r2, &tt))
        tt = 0;
    const double divisor = tt * ax + bx;
    *t = float(tt);
    // A strip quad always has extent along x; one given from elsewhere may not.
    *s = divisor != 0 ? float((tt * cx + dx) / divisor) : 0.0f;
}

void MapQuadPoint(CFPoint r0, CFPoint r1, CFPoint r2, CFPoint r3, CFPoint s0, CFPoint s1, CFPoint s2,
                  CFPoint s3, CFPoint p, CFPoint* out) {
    float s = 0, t = 0;
    InverseBilinear(s0, s1, s2, s3, p.x, p.y, &s, &t);
    BilinearPoint(r0, r1, r2, r3, s, t, &out->x, &out->y);
}

void MapStripPoint(const CFPoints& side1, const CFPoints& side2, const CFPoints& strip1,
                   const CFPoints& strip2, CFPoint p, CFPoint* out) {
    const INT_PTR n = std::min({side1.GetSize(), side2.GetSize(), strip1.GetSize(), strip2.GetSize()});
    const auto quad = [&](INT_PTR i, CFPoint* q) {
        q[0] = strip1[i];
        q[1] = strip2[i];
        q[2] = strip2[i + 1];
        q[3] = strip1[i + 1];
    };
    INT_PTR chosen = -1;
    CFPoint q[4];
    for (INT_PTR i = 0; i + 1 < n && chosen < 0; ++i) {
        quad(i, q);
        if (CGeocmn::ChkPointInPoly2(p, q, 4) == 1)
            chosen = i;
    }
    for (INT_PTR i = 0; i + 1 < n && chosen < 0; ++i) {
        quad(i, q);
        if (CGeocmn::ChkPointOnPoly(p, q, 4, 1.0f) != GEO_NOT_FOUND)
            chosen = i;
    }
    if (chosen < 0) {
        *out = p;
        return;
    }
    const INT_PTR i = chosen;
    MapQuadPoint(side1[i], side2[i], side1[i + 1], side2[i + 1], strip1[i], strip2[i], strip1[i + 1],
                 strip2[i + 1], p, out);
}
