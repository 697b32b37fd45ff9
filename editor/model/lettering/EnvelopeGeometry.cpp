// The envelope geometry: the straight formulas, the curved kinds' control points as a table, the
// forward mapping along the two curves and its inverse by bilinear patches.
#include "editor/model/lettering/EnvelopeGeometry.h"

#include <cmath>

namespace {

// ---- The curved kinds as data. A control point's x is one of the named divisions of the outer
// extent, its y the top (Y0) or bottom (Y1) plus a multiple of the kind's amplitude.
enum class EnvX : unsigned char { L, M, R, Q1, Q3, S1, S5, T1, T2 };
enum class EnvY : unsigned char { Top, Bottom };

// A table point without real coordinates, resolved by BuildCurved. With an outer box from 0 to
// 100, top 0, bottom 50 and an amplitude of 20, {M, Y1, -1} becomes (50, 30).
struct EnvPoint {
    EnvX x;
    EnvY y;
    signed char times; // of the amplitude, added to the base y
};

// One curve: a straight line from the box's left to its right (count 0), or one to three smooth
// curves through three points each, consecutive ones sharing their ends.
struct EnvCurve {
    int count;
    // Only the first count rows are read; the others stay zero.
    EnvPoint points[3][3];
};

struct EnvKind {
    // Halved for kinds whose two curves move towards each other or swing both ways. At rate 100
    // the middles of kind 17 then meet at H / 2, where a full amplitude would make them cross.
    bool halfAmplitude; // e = H k / 2 instead of d = H k
    EnvCurve top;
    EnvCurve bottom;
    // Where the rate handle sits: one of the points of the kind's own curves that moves with the
    // rate.
    EnvPoint handle;
};

constexpr EnvX L = EnvX::L, M = EnvX::M, R = EnvX::R, Q1 = EnvX::Q1, Q3 = EnvX::Q3, S1 = EnvX::S1, S5 = EnvX::S5,
               T1 = EnvX::T1, T2 = EnvX::T2;
constexpr EnvY Y0 = EnvY::Top, Y1 = EnvY::Bottom;
constexpr EnvCurve kEnvLine = {0, {}};

// Kinds 12 to 23.
constexpr EnvKind kCurvedKinds[12] = {
    // 12: the top sags.
    {false, {1, {{{L, Y0, 0}, {M, Y0, 1}, {R, Y0, 0}}}}, kEnvLine, {M, Y0, 1}},
    // 13: the bottom rises.
    {false, kEnvLine, {1, {{{L, Y1, 0}, {M, Y1, -1}, {R, Y1, 0}}}}, {M, Y1, -1}},
    // 14: the top arches.
    {false, {1, {{{L, Y0, 1}, {M, Y0, 0}, {R, Y0, 1}}}}, kEnvLine, {L, Y0, 1}},
    // 15: the bottom bows.
    {false, kEnvLine, {1, {{{L, Y1, -1}, {M, Y1, 0}, {R, Y1, -1}}}}, {L, Y1, -1}},
    // 16: bulge.
    {true, {1, {{{L, Y0, 1}, {M, Y0, 0}, {R, Y0, 1}}}}, {1, {{{L, Y1, -1}, {M, Y1, 0}, {R, Y1, -1}}}}, {L, Y0, 1}},
    // 17: pinch.
    {true, {1, {{{L, Y0, 0}, {M, Y0, 1}, {R, Y0, 0}}}}, {1, {{{L, Y1, 0}, {M, Y1, -1}, {R, Y1, 0}}}}, {M, Y0, 1}},
    // 18: arch.
    {false, {1, {{{L, Y0, 1}, {M, Y0, 0}, {R, Y0, 1}}}}, {1, {{{L, Y1, 0}, {M, Y1, -1}, {R, Y1, 0}}}}, {L, Y0, 1}},
    // 19: valley.
    {false, {1, {{{L, Y0, 0}, {M, Y0, 1}, {R, Y0, 0}}}}, {1, {{{L, Y1, -1}, {M, Y1, 0}, {R, Y1, -1}}}}, {M, Y0, 1}},
    // 20: two half waves, up then down.
    {true,
     {2, {{{L, Y0, 1}, {Q1, Y0, 0}, {M, Y0, 1}}, {{M, Y0, 1}, {Q3, Y0, 2}, {R, Y0, 1}}}},
     {2, {{{L, Y1, -1}, {Q1, Y1, -2}, {M, Y1, -1}}, {{M, Y1, -1}, {Q3, Y1, 0}, {R, Y1, -1}}}},
     {L, Y0, 1}},
    // 21: two half waves, down then up.
    {true,
     {2, {{{L, Y0, 1}, {Q1, Y0, 2}, {M, Y0, 1}}, {{M, Y0, 1}, {Q3, Y0, 0}, {R, Y0, 1}}}},
     {2, {{{L, Y1, -1}, {Q1, Y1, 0}, {M, Y1, -1}}, {{M, Y1, -1}, {Q3, Y1, -2}, {R, Y1, -1}}}},
     {L, Y0, 1}},
    // 22: three half waves, up, down, up.
    {true,
     {3,
      {{{L, Y0, 1}, {S1, Y0, 0}, {T1, Y0, 1}},
       {{T1, Y0, 1}, {M, Y0, 2}, {T2, Y0, 1}},
       {{T2, Y0, 1}, {S5, Y0, 0}, {R, Y0, 1}}}},
     {3,
      {{{L, Y1, -1}, {S1, Y1, -2}, {T1, Y1, -1}},
       {{T1, Y1, -1}, {M, Y1, 0}, {T2, Y1, -1}},
       {{T2, Y1, -1}, {S5, Y1, -2}, {R, Y1, -1}}}},
     {L, Y0, 1}},
    // 23: three half waves, down, up, down.
    {true,
     {3,
      {{{L, Y0, 1}, {S1, Y0, 2}, {T1, Y0, 1}},
       {{T1, Y0, 1}, {M, Y0, 0}, {T2, Y0, 1}},
       {{T2, Y0, 1}, {S5, Y0, 2}, {R, Y0, 1}}}},
     {3,
      {{{L, Y1, -1}, {S1, Y1, 0}, {T1, Y1, -1}},
       {{T1, Y1, -1}, {M, Y1, -2}, {T2, Y1, -1}},
       {{T2, Y1, -1}, {S5, Y1, 0}, {R, Y1, -1}}}},
     {L, Y0, 1}},
};

// The corner of the outer box the rate handle of a straight kind starts from: 0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left.
constexpr int kStraightHandleCorner[12] = {0, 1, 2, 3, 0, 1, 0, 3, 0, 1, 0, 1};

// The number of equal strips Undeform tries across a curved envelope, each treated as a flat-sided
// patch.
constexpr int kEnvelopeStrips = 128;
constexpr double kQuadEpsilon = 1e-7;
// Lets a point on the edge between two strips be found although rounding puts its u just outside 0
// to 1.
constexpr double kStripSlack = 0.000001;

} // namespace

// Moves a point by the straight formula of its kind, in coordinates counted from the inner left
// and the envelope's top. A kind outside 0 to 11, or a zero length in the divisor, leaves the
// point alone. The examples below use W 100, H 50 and rate 40, so k is 0.4.
void CDeformEnvelope::MapPointLinear(int kind, float rate, CFPoint& point) const {
    const float k = rate / 100.0f;
    const float W = m_InnerRight - m_InnerLeft, H = m_EnvelopeBottom - m_EnvelopeTop;
    const float u = point.x - m_InnerLeft, v = point.y - m_EnvelopeTop;
    float nu = u, nv = v;
    // Kinds 6, 7, 10 and 11 divide by the height, the others by the width.
    const bool byHeight = kind == 6 || kind == 7 || kind == 10 || kind == 11;
    if (kind < 0 || kind > 11 || (byHeight ? H == 0.0f : W == 0.0f))
        return;
    // Kinds 0 to 3 move one corner and keep the other three. For kind 0 the top left goes from 0
    // to 50 * 1 * 0.4 = 20, while the factor (W - u) is 0 along the right side and (H - v) is 0
    // along the bottom.
    switch (kind) {
    case 0:
        nv = v + (H - v) * ((W - u) / W) * k;
        break;
    case 1:
        nv = v + (H - v) * (u / W) * k;
        break;
    case 2:
        nv = v - (u / W) * k * v;
        break;
    case 3:
        nv = v - ((W - u) / W) * k * v;
        break;
    case 4:
        // Kinds 4 to 7 narrow one side evenly about its middle and keep the opposite one. For kind
        // 4 the left side shrinks from 0..50 to 10..40, and at u = W the added term is 0.
        nv = v + (v - H / 2) * (u / W - 1) * k;
        break;
    case 5:
        nv = v - (v - H / 2) * (u / W) * k;
        break;
    case 6:
        nu = u + (u - W / 2) * (v / H - 1) * k;
        break;
    case 7:
        nu = u - (u - W / 2) * (v / H) * k;
        break;
    case 8:
        // Kinds 8 to 11 slant the whole box and thin it by 1 - k. For kind 8 the left side covers
        // 20 to 50 and the right side 0 to 30; kind 9 is its mirror image, and 10 and 11 do the
        // same in x.
        nv = (1 - k) * v - (u - W) * (k * H / W);
        break;
    case 9:
        nv = (k * H / W) * u + (1 - k) * v;
        break;
    case 10:
        nu = (1 - k) * u - (v - H) * (k * W / H);
        break;
    case 11:
        nu = (k * W / H) * v + (1 - k) * u;
        break;
    default:
        break;
    }
    point = CFPoint(nu + m_InnerLeft, nv + m_EnvelopeTop);
}

void CDeformEnvelope::Build(int kind, float rate) {
    if (kind >= 0 && kind <= 11)
        BuildStraight(kind, rate);
    else if (IsCurvedKind(kind))
        BuildCurved(kind, rate);
    else {
        // An unknown kind leaves both curves empty, which Deform answers with the unchanged point
        // and Undeform with FALSE.
        m_TopCurve.RemoveAll();
        m_BottomCurve.RemoveAll();
    }
    // Measured now, so that the mappings only read the lengths.
    m_TopCurve.GetLength();
    m_BottomCurve.GetLength();
}

void CDeformEnvelope::BuildStraight(int kind, float rate) {
    m_TopCurve.RemoveAll();
    m_BottomCurve.RemoveAll();
    const float L = m_OuterLeft, R = m_OuterRight, Y0v = m_EnvelopeTop, Y1v = m_EnvelopeBottom;
    const CFPoint corners[4] = {CFPoint(L, Y0v), CFPoint(R, Y0v), CFPoint(R, Y1v), CFPoint(L, Y1v)};
    // The handle starts at a corner that its kind moves and goes through the same formula as the
    // box, so it stays on the deformed corner at any rate. The kind must be 0 to 11, as it indexes
    // the corner table.
    m_RateHandle = corners[kStraightHandleCorner[kind]];
    MapPointLinear(kind, rate, m_RateHandle);
    CFPoint mapped[4] = {corners[0], corners[1], corners[2], corners[3]};
    for (CFPoint& p : mapped)
        MapPointLinear(kind, rate, p);
    m_TopCurve.AddLine(mapped[0], mapped[1]);
    // Drawn from left to right like the top line, though the corners run round the box: the same
    // ratio on both curves must mean the same place across the envelope.
    m_BottomCurve.AddLine(mapped[3], mapped[2]);
}

void CDeformEnvelope::BuildCurved(int kind, float rate) {
    m_TopCurve.RemoveAll();
    m_BottomCurve.RemoveAll();
    // The rows start at kind 12, so kind 20 reads row 8. A kind outside 12 to 23 must not get
    // here.
    const EnvKind& row = kCurvedKinds[kind - 12];
    const float L = m_OuterLeft, R = m_OuterRight, Y0v = m_EnvelopeTop, Y1v = m_EnvelopeBottom;
    const float H = Y1v - Y0v, k = rate / 100.0f;
    const float amplitude = row.halfAmplitude ? H * k / 2 : H * k;
    // Indexed by the value of EnvX, so the order must be that of the enumeration: the ends and the
    // middle, then quarters, sixths and thirds. A new division has to go into both at the same
    // place.
    const float xs[] = {L,
                        (L + R) / 2,
                        R,
                        (3 * L + R) / 4,
                        (L + 3 * R) / 4,
                        (5 * L + R) / 6,
                        (L + 5 * R) / 6,
                        (2 * L + R) / 3,
                        (L + 2 * R) / 3};
    auto at = [&](const EnvPoint& p) {
        const float base = p.y == EnvY::Top ? Y0v : Y1v;
        const float y = p.times == 0 ? base : base + float(p.times) * amplitude;
        return CFPoint(xs[int(p.x)], y);
    };
    // Each row of three points adds one section; since neighbouring rows share an end point, the
    // sections join into one curve.
    auto build = [&](const EnvCurve& curve, CCurveSectArray& out, float lineY) {
        if (curve.count == 0) {
            out.AddLine(CFPoint(L, lineY), CFPoint(R, lineY));
            return;
        }
        for (int i = 0; i < curve.count; ++i)
            out.AddSmoothCurve(at(curve.points[i][0]), at(curve.points[i][1]), at(curve.points[i][2]));
    };
    build(row.top, m_TopCurve, Y0v);
    build(row.bottom, m_BottomCurve, Y1v);
    m_RateHandle = at(row.handle);
}

// Takes the points at the same ratio on both curves and goes between them by the point's share of
// the height. With kind 0 at rate 40 on a box of 100 by 50, (50, 25) gets T (50, 10), B (50, 50)
// and r 0.5, so it goes to (50, 30), as the straight formula gives.
CFPoint CDeformEnvelope::Deform(const CFPoint& point) const {
    const float width = m_OuterRight - m_OuterLeft;
    if (width == 0.0f || m_TopCurve.GetSize() == 0 || m_BottomCurve.GetSize() == 0)
        return point;
    const float s = (point.x - m_OuterLeft) / width;
    const CFPoint T = m_TopCurve.GetPointAtRatio(s), B = m_BottomCurve.GetPointAtRatio(s);
    // Where the curves meet, every height falls on the same point.
    if (T == B)
        return T;
    const float height = m_EnvelopeBottom - m_EnvelopeTop;
    if (height == 0.0f)
        return point;
    const float r = (point.y - m_EnvelopeTop) / height;
    return CFPoint(T.x + (B.x - T.x) * r, T.y + (B.y - T.y) * r);
}

// Fills q with an upright strip of the undeformed box and r with its image between the curves,
// both in the order top left, top right, bottom left, bottom right. FromPatch relies on this
// order.
void CDeformEnvelope::GetStrip(float s0, float s1, CFPoint q[4], CFPoint r[4]) const {
    const float L = m_OuterLeft, R = m_OuterRight;
    const float x0 = s0 * R + (1 - s0) * L, x1 = s1 * R + (1 - s1) * L;
    q[0] = CFPoint(x0, m_EnvelopeTop);
    q[1] = CFPoint(x1, m_EnvelopeTop);
    q[2] = CFPoint(x0, m_EnvelopeBottom);
    q[3] = CFPoint(x1, m_EnvelopeBottom);
    r[0] = m_TopCurve.GetPointAtRatio(s0);
    r[1] = m_TopCurve.GetPointAtRatio(s1);
    r[2] = m_BottomCurve.GetPointAtRatio(s0);
    r[3] = m_BottomCurve.GetPointAtRatio(s1);
}

// Blends the four corners, u going across and v down. Values outside 0 to 1 carry on beyond the
// patch, which is how points outside the envelope get a place.
CFPoint CDeformEnvelope::FromPatch(const CFPoint q[4], double u, double v) {
    const double x = (1 - v) * ((1 - u) * q[0].x + u * q[1].x) + v * ((1 - u) * q[2].x + u * q[3].x);
    const double y = (1 - v) * ((1 - u) * q[0].y + u * q[1].y) + v * ((1 - u) * q[2].y + u * q[3].y);
    return CFPoint(float(x), float(y));
}

// Finds the patch parameters of the point in the deformed strip and reads the same parameters off
// the undeformed one. The point is changed only when TRUE is returned.
BOOL CDeformEnvelope::Undeform(int kind, CFPoint& point) const {
    if (m_TopCurve.GetSize() == 0 || m_BottomCurve.GetSize() == 0)
        return FALSE;
    CFPoint q[4], r[4];
    double u = 0.0, v = 0.0;
    auto solve = [&](float s0, float s1) {
        GetStrip(s0, s1, q, r);
        // The corners are passed as left pair, then right pair, so that u runs across and v down,
        // as FromPatch expects.
        return SolveQuadParameters(point, r[0], r[2], r[1], r[3], &u, &v) != FALSE;
    };
    // The curves of a straight kind are single lines, so one patch covers the whole envelope.
    if (!IsCurvedKind(kind)) {
        if (!solve(0.0f, 1.0f))
            return FALSE;
        point = FromPatch(q, u, v);
        return TRUE;
    }
    for (int i = 0; i < kEnvelopeStrips; ++i) {
        // Only u is tested, so a point above or below the envelope still finds its strip. The
        // first strip that fits is taken.
        if (solve(float(i) / kEnvelopeStrips, float(i + 1) / kEnvelopeStrips) && u >= -kStripSlack &&
            u <= 1.0 + kStripSlack) {
            point = FromPatch(q, u, v);
            return TRUE;
        }
    }
    // Beyond the ends the outer strips extend the envelope.
    if ((solve(0.0f, 0.2f) && u < 1.0) || (solve(0.8f, 1.0f) && u > 0.0)) {
        // The condition stops at the first strip that holds, so q, u and v belong to the strip
        // that matched.
        point = FromPatch(q, u, v);
        return TRUE;
    }
    return FALSE;
}

// Solves P = E + v(F - E), where E lies at u on A to C and F at u on B to D. Since P, E and F must
// be in line, u is a root of a quadratic. For A (0, 0), B (0, 10), C (10, 0), D (10, 10) and P (5,
// 2), a is 0, b 100 and c -50, so u is 0.5 and v 0.2.
BOOL SolveQuadParameters(const CFPoint& P, const CFPoint& A, const CFPoint& B, const CFPoint& C, const CFPoint& D,
                         double* u, double* v) {
    const double Px = P.x, Py = P.y, Ax = A.x, Ay = A.y, Bx = B.x, By = B.y, Cx = C.x, Cy = C.y, Dx = D.x, Dy = D.y;
    const double a = (Ay - Cy) * (Dx - Bx) - (Dy - By) * (Ax - Cx);
    const double b = (By - Ay) * (Cx - Ax) + (Px - Ax) * (Cy - Ay + By - Dy) + (Ay - Cy) * (Bx - Ax) +
                     (Py - Ay) * (Ax - Cx - Bx + Dx);
    const double c = (Py - Ay) * (Bx - Ax) - (Px - Ax) * (By - Ay);
    double candidates[2] = {0.0, 0.0};
    int count = 0;
    // With A to C parallel to B to D the square term vanishes and the equation is linear; dividing
    // by 2a would then fail. If b vanishes too, nothing determines u.
    if (std::fabs(a) <= kQuadEpsilon) {
        if (std::fabs(b) <= kQuadEpsilon)
            return FALSE;
        candidates[count++] = -c / b;
    } else {
        const double disc = b * b - 4 * a * c;
        if (disc < kQuadEpsilon)
            return FALSE;
        const double root = std::sqrt(disc);
        candidates[count++] = (-b + root) / (2 * a);
        candidates[count++] = (-b - root) / (2 * a);
    }
    // A candidate is passed over only when E and F coincide and give no v. No range is imposed on
    // u or v here; the strip search in Undeform tests u itself.
    for (int i = 0; i < count; ++i) {
        const double cu = candidates[i];
        const double Ex = (1 - cu) * Ax + cu * Cx, Ey = (1 - cu) * Ay + cu * Cy;
        const double Fx = (1 - cu) * Bx + cu * Dx, Fy = (1 - cu) * By + cu * Dy;
        const double dx = Fx - Ex, dy = Fy - Ey;
        double cv = 0.0;
        // v is read from x if the segment E to F has any width, otherwise from y, so an upright
        // segment does not divide by zero.
        if (std::fabs(dx) > kQuadEpsilon)
            cv = (Px - Ex) / dx;
        else if (std::fabs(dy) > kQuadEpsilon)
            cv = (Py - Ey) / dy;
        else
            continue;
        *u = cu;
        *v = cv;
        return TRUE;
    }
    return FALSE;
}
