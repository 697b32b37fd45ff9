/*
 * Converts between real points and column coordinates, and compares, moves and measures those
 * coordinates along the column. Going in, SetPoint solves a small equation for one quad after
 * another and falls back on the column's outline test; going out, GetRealCoordinate has the column
 * interpolate its rails. The order tests look at quad and along alone, and the choice of an end or
 * of the nearer of two positions rests on them. A coordinate holds a bare pointer to its column,
 * so the column must outlive it, and changed rails move the point it stands for.
 */
#include "branching/FKCoPoint.h"

#include "branching/FKColumn.h"
#include "branching/internal/FKGeometry.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CFKCoPoints, CObject)

template <> void SerializeElements<CFKCoPoint>(CArchive&, CFKCoPoint*, INT_PTR) {
    // The MFC default would write the raw bytes of the objects, column pointer included, which
    // mean nothing once read back, so archiving is refused.
    AfxThrowNotSupportedException();
}

namespace {

constexpr double kPositionTolerance = 1e-6;
constexpr double kRootTolerance = 1e-7;

bool InUnitRange(double v) {
    // The small margin on both sides keeps a point on a shared rung or on a rail from being lost
    // to rounding. Accepted values are not clamped, so along or across can be stored about 1e-7
    // outside 0..1.
    return v >= -kRootTolerance && v <= 1.0000001;
}

// Along value a within quad i of the column: the bilinear position's across value, from the x
// equation unless the interpolated rung is (nearly) upright. False when the rung has no extent.
bool AcrossAt(const CFKColumn& c, int i, double a, const CFKFPoint& p, double& across) {
    const CFKFPoint r1 = c.PointAt(i, a, 0.0), r2 = c.PointAt(i, a, 1.0);
    const double dx = double(r2.x) - r1.x, dy = double(r2.y) - r1.y;
    if (std::fabs(dx) > kRootTolerance)
        across = (double(p.x) - r1.x) / dx;
    else if (dy != 0)
        across = (double(p.y) - r1.y) / dy;
    else
        return false;
    return true;
}

} // namespace

int CFKCoPoint::operator==(const CFKCoPoint& o) const {
    return m_pColumn == o.m_pColumn && m_Quad == o.m_Quad && std::fabs(m_Across - o.m_Across) <= 1e-6f &&
           std::fabs(m_Along - o.m_Along) <= 1e-6f;
}

CFKFPoint CFKCoPoint::GetRealCoordinate() const {
    if (!m_pColumn)
        return CFKFPoint();
    return m_pColumn->PointAt(m_Quad, m_Along, m_Across);
}

int CFKCoPoint::SetPoint(CFKFPoint p, int fromEnd) {
    CFKColumn* c = m_pColumn;
    if (!c || c->GetRungCount() < 2)
        return 0;
    const int last = c->GetLastQuad();
    const CFKFPoints& r1 = c->m_Rail1;
    const CFKFPoints& r2 = c->m_Rail2;
    for (int step = 0; step <= last; ++step) {
        const int i = fromEnd ? last - step : step;
        // p = A(a) + c (B(a) - A(a)) with A on rail 1 and B on rail 2; eliminating c leaves
        // k a^2 + b a + c0 = 0.
        const double ex = double(r1[i + 1].x) - r1[i].x, ey = double(r1[i + 1].y) - r1[i].y;
        const double fx = double(r2[i + 1].x) - r2[i].x, fy = double(r2[i + 1].y) - r2[i].y;
        const double dx = double(r2[i].x) - r1[i].x, dy = double(r2[i].y) - r1[i].y;
        const double hx = double(p.x) - r1[i].x, hy = double(p.y) - r1[i].y;
        const double gx = fx - ex, gy = fy - ey;
        // For example, rails from (0,0) to (0,10) and (4,0) to (4,10) with p = (1,5) give k = 0, b
        // = 40 and c0 = -20, so along is 20 / 40 = 0.5 and across is 1 / 4. k vanishes when the
        // two rail edges are parallel, which is why the linear case below is needed.
        const double k = -(ex * gy - ey * gx);
        const double b = (hx * gy - hy * gx) - (ex * dy - ey * dx);
        const double c0 = hx * dy - hy * dx;
        double roots[2];
        int count = 0;
        if (std::fabs(k) > kRootTolerance) {
            const double disc = b * b - 4 * k * c0;
            if (disc < kRootTolerance)
                continue;
            const double s = std::sqrt(disc);
            roots[count++] = (-b + s) / (2 * k);
            roots[count++] = (-b - s) / (2 * k);
        } else if (std::fabs(b) > kRootTolerance) {
            roots[count++] = -c0 / b;
        }
        for (int r = 0; r < count; ++r) {
            const double a = roots[r];
            double across = 0;
            if (!InUnitRange(a) || !AcrossAt(*c, i, a, p, across) || !InUnitRange(across))
                continue;
            // A point on a rung between two quads is stored as the start of the later one.
            // Searches from either end thus agree on it, which ReplaceToNearPair needs to tell a
            // point covered once from one covered twice.
            if (i != last && std::fabs(a - 1) < kRootTolerance) {
                m_Quad = i + 1;
                m_Along = 0.0f;
            } else {
                m_Quad = i;
                m_Along = float(a);
            }
            m_Across = float(across);
            return 1;
        }
    }
    CFKCoPoint onOutline;
    // The 0.5 margin also makes ChkPointIn and Locate accept points slightly outside the column.
    // Working on a separate object leaves this coordinate as it was when the test fails.
    if (c->IsPointOnBoundary(p, onOutline, 0.5, 0)) {
        *this = onOutline;
        return 1;
    }
    return 0;
}

int CFKCoPoint::FindNearEdgePoint(int direction, double distance, CFKCoPoint& out) const {
    out = *this;
    out.m_Across = m_Across <= 0.5f ? 0.0f : 1.0f;
    if (distance <= 0)
        return 1;
    const CFKColumn* c = m_pColumn;
    if (!c || c->GetRungCount() < 2)
        return 0;
    const int last = c->GetLastQuad();
    const bool forward = direction == 0;
    double remaining = distance;
    int quad = std::clamp(m_Quad, 0, last);
    double s0 = m_Along;
    while (true) {
        const CFKFPoint a = c->PointAt(quad, s0, 0.0), b = c->PointAt(quad, s0, 1.0);
        const int next = forward ? quad + 1 : quad;
        const CFKFPoint n1 = c->m_Rail1[next], n2 = c->m_Rail2[next];
        // The step to the next rung: the mean distance of its two points from the line of this one.
        double step;
        const double len = fk::Distance(a, b);
        if (len > 0) {
            auto off = [&](const CFKFPoint& q) {
                return std::fabs((double(b.x) - a.x) * (double(q.y) - a.y) -
                                 (double(q.x) - a.x) * (double(b.y) - a.y)) /
                       len;
            };
            step = (off(n1) + off(n2)) / 2;
        } else {
            step = (fk::Distance(a, n1) + fk::Distance(a, n2)) / 2;
        }
        if (step >= remaining) {
            // Since remaining stays above zero, step is not zero here. With 3 left of a step of
            // 10, going forward from along 0.2 gives 0.2 + 0.8 * 0.3 = 0.44, and going back from
            // 0.5 gives 0.7 * 0.5 = 0.35.
            const double f = remaining / step;
            out.m_Quad = quad;
            out.m_Along = float(forward ? s0 + (1 - s0) * f : (1 - f) * s0);
            return 1;
        }
        remaining -= step;
        if (forward) {
            if (quad + 1 > last) {
                out.m_Quad = last;
                out.m_Along = 1.0f;
                return 0;
            }
            ++quad;
            s0 = 0.0;
        } else {
            if (quad - 1 < 0) {
                out.m_Quad = 0;
                out.m_Along = 0.0f;
                return 0;
            }
            --quad;
            s0 = 1.0;
        }
    }
}

CFKCoPoint CFKCoPoint::EdgeEndPoint(CFKCoPoint other, int direction) const {
    CFKCoPoint result = *this;
    const int last = m_pColumn ? m_pColumn->GetLastQuad() : 0;
    const bool otherFirst = other.IsSamePosition(*this) || other.IsBeforeOrAt(*this);
    // Equal positions count as other coming first: a nonzero direction then leads to the first
    // rung and 0 to the last. With other in quad 1 and this in quad 3 the answer is the same.
    const bool firstEnd = direction ? otherFirst : !otherFirst;
    result.m_Quad = firstEnd ? 0 : last;
    result.m_Along = firstEnd ? 0.0f : 1.0f;
    return result;
}

int CFKCoPoint::IsInSameHalfPlane(CFKCoPoint p, CFKCoPoint q) const {
    return (p.IsBeforeOrAt(*this) && q.IsBeforeOrAt(*this)) || (IsBeforeOrAt(p) && IsBeforeOrAt(q));
}

void CFKCoPoint::DividedParam(CFKCoPoint at, int& quad, float& along) const {
    if (m_Quad < at.m_Quad) {
        quad = m_Quad;
        along = m_Along;
    } else if (m_Quad == at.m_Quad) {
        // With the cut at along 0.5, a position at 0.25 in the same quad becomes 0.25 / 0.5 = 0.5
        // of the first piece's last quad, and one at 0.75 becomes (0.75 - 0.5) / 0.5 = 0.5 of the
        // second piece's quad 0. A position exactly at the cut starts the second piece. The result
        // does not say which piece is meant, so the caller has to know.
        if (at.m_Along > m_Along) {
            quad = m_Quad;
            along = m_Along / at.m_Along;
        } else if (at.m_Along < m_Along) {
            quad = 0;
            along = (m_Along - at.m_Along) / (1 - at.m_Along);
        } else {
            quad = 0;
            along = 0.0f;
        }
    } else {
        quad = m_Quad - at.m_Quad;
        along = m_Along;
    }
}

int CFKCoPoint::P1NearThanP2(CFKCoPoint p1, CFKCoPoint p2, double& length) const {
    CFKColumn* c = m_pColumn;
    auto runLength = [&](const CFKCoPoint& to) {
        CFKFPoints points;
        if (c)
            c->CreatePointsAlongEdge(*this, to, &points);
        return points.PathLength(0);
    };
    if (IsSamePosition(p1)) {
        length = runLength(p1);
        return 1;
    }
    if (IsSamePosition(p2)) {
        length = runLength(p2);
        return 0;
    }
    const bool between =
        (p1.IsBeforeOrAt(*this) && IsBeforeOrAt(p2)) || (p2.IsBeforeOrAt(*this) && IsBeforeOrAt(p1));
    if (!between) {
        // Both lie on one side: the one nearer in column order comes first on the way.
        const bool after = IsBeforeOrAt(p1);
        const bool firstIsP1 = after ? p1.IsBeforeOrAt(p2) : p2.IsBeforeOrAt(p1);
        length = runLength(firstIsP1 ? p1 : p2);
        return firstIsP1 ? 1 : 0;
    }
    // The positions lie on opposite sides, so order cannot decide and both runs are measured; a
    // tie goes to p1.
    const double to1 = runLength(p1), to2 = runLength(p2);
    if (to2 >= to1) {
        length = to1;
        return 1;
    }
    length = to2;
    return 0;
}

BOOL CFKCoPoint::IsBeforeOrAt(const CFKCoPoint& b) const {
    // The tolerance applies within one quad: along 1 in quad 2 names the same rung as along 0 in
    // quad 3, yet comes strictly before it.
    return m_Quad < b.m_Quad || (m_Quad == b.m_Quad && m_Along <= b.m_Along + kPositionTolerance);
}

BOOL CFKCoPoint::IsSamePosition(const CFKCoPoint& b) const {
    return m_Quad == b.m_Quad && std::fabs(double(m_Along) - b.m_Along) <= kPositionTolerance;
}

BOOL CFKCoPoint::IsFirstPosition() const {
    return m_Quad == 0 && m_Along < kPositionTolerance;
}

BOOL CFKCoPoint::IsLastPosition() const {
    return m_pColumn && m_Quad == m_pColumn->GetLastQuad() &&
           std::fabs(double(m_Along) - 1) < kPositionTolerance;
}

CFKCoPoint CFKCoPoint::WithAcross(float across) const {
    CFKCoPoint p = *this;
    p.m_Across = across;
    return p;
}

void CFKCoPoints::FindMaxMinPoint(CFKCoPoint& max, CFKCoPoint& min) const {
    if (IsEmpty())
        return;
    max = min = GetAt(0);
    for (const CFKCoPoint& e : *this) {
        if (e.IsBeforeOrAt(min))
            min = e;
        if (max.IsBeforeOrAt(e))
            max = e;
    }
}
