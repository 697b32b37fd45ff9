/*
 * Builds chains of straight and cubic sections and answers length and position queries on them.
 * CCurveSectArray owns the sections; its add methods append to the chain, and AddSmoothCurve gets
 * the cubic handles from SmoothHandles. GetPointAtRatio sums the section lengths, walks the chain
 * to the section that holds the target distance and hands the rest to that section's GetPointAt.
 * The first length query fills each section's cache, so the length methods are not const.
 */
#include "editor/model/objects/shapes/CurveSect.h"

#include "platform/core/base/Exceptions.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CCurveSect, CObject)
IMPLEMENT_DYNAMIC(CLineSect, CCurveSect)
IMPLEMENT_DYNAMIC(CBezSect, CCurveSect)

namespace {

constexpr int kLengthDepth = 10;

double Dist(const CFPoint& a, const CFPoint& b) {
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

CFPoint Mid(const CFPoint& a, const CFPoint& b) {
    return CFPoint(float((double(a.x) + b.x) / 2.0), float((double(a.y) + b.y) / 2.0));
}

// Halves the cubic at its midpoint until depth runs out, then takes the control polygon as the
// length. Each level doubles the pieces, so raising kLengthDepth by one doubles the cost.
double BezLength(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, int depth) {
    if (depth == 0)
        return Dist(p0, p1) + Dist(p1, p2) + Dist(p2, p3);
    const CFPoint a = Mid(p0, p1), b = Mid(p1, p2), c = Mid(p2, p3);
    const CFPoint d = Mid(a, b), e = Mid(b, c), f = Mid(d, e);
    return BezLength(p0, a, d, f, depth - 1) + BezLength(f, e, c, p3, depth - 1);
}

// The control points of the first half of a smooth curve through a, b, c: the handle at b is
// parallel to the chord from a to c and a third of |ab| long; the handle at a points towards
// where the one at b leaves off.
void SmoothHandles(const CFPoint& a, const CFPoint& b, const CFPoint& c, CFPoint& ca, CFPoint& cb) {
    const double len = Dist(a, b);
    // When a and c coincide there is no chord to follow and ac would be a zero divisor, so the
    // handle collapses onto b.
    if (c.x == a.x && c.y == a.y) {
        cb = b;
    } else {
        const double ac = Dist(a, c);
        cb = CFPoint(float(b.x - (double(c.x) - a.x) * len / (3.0 * ac)),
                     float(b.y - (double(c.y) - a.y) * len / (3.0 * ac)));
    }
    const CFPoint q(float(cb.x - (double(b.x) - a.x) / 3.0), float(cb.y - (double(b.y) - a.y) / 3.0));
    // Happens for instance when a equals b: len is 0, cb lands on b, and dividing by aq would be 0
    // / 0.
    if (q == a) {
        ca = a;
    } else {
        const double aq = Dist(a, q);
        ca = CFPoint(float(a.x + (double(q.x) - a.x) * len / (3.0 * aq)),
                     float(a.y + (double(q.y) - a.y) * len / (3.0 * aq)));
    }
}

} // namespace

float CLineSect::GetLength() {
    if (!m_bLengthValid) {
        m_fLength = float(Dist(m_Start, m_End));
        m_bLengthValid = 1;
    }
    return m_fLength;
}

CFPoint CLineSect::GetPointAt(float t) const {
    return CFPoint((1.0f - t) * m_Start.x + t * m_End.x, (1.0f - t) * m_Start.y + t * m_End.y);
}

float CBezSect::GetLength() {
    if (!m_bLengthValid) {
        m_fLength = float(BezLength(m_P[0], m_P[1], m_P[2], m_P[3], kLengthDepth));
        m_bLengthValid = 1;
    }
    return m_fLength;
}

CFPoint CBezSect::GetPointAt(float t) const {
    const float s = 1.0f - t;
    const float w0 = s * s * s, w1 = 3.0f * t * s * s, w2 = 3.0f * t * t * s, w3 = t * t * t;
    return CFPoint(w0 * m_P[0].x + w1 * m_P[1].x + w2 * m_P[2].x + w3 * m_P[3].x,
                   w0 * m_P[0].y + w1 * m_P[1].y + w2 * m_P[2].y + w3 * m_P[3].y);
}

CCurveSectArray& CCurveSectArray::operator=(const CCurveSectArray& other) {
    if (&other == this)
        return *this;
    // Clearing comes after the self-assignment test, because it would destroy the very sections
    // about to be cloned.
    RemoveAll();
    m_Sects.reserve(other.m_Sects.size());
    for (const std::unique_ptr<CCurveSect>& s : other.m_Sects)
        m_Sects.push_back(s->Clone());
    return *this;
}

void CCurveSectArray::AddLine(const CFPoint& a, const CFPoint& b) {
    m_Sects.push_back(std::make_unique<CLineSect>(a, b));
}

void CCurveSectArray::AddSmoothCurve(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
    CFPoint ca, cb1, cc, cb2;
    SmoothHandles(a, b, c, ca, cb1);
    // The second half is computed backwards from c, so its handles are swapped when the section
    // from b to c is built.
    SmoothHandles(c, b, a, cc, cb2);
    m_Sects.push_back(std::make_unique<CBezSect>(a, ca, cb1, b));
    m_Sects.push_back(std::make_unique<CBezSect>(b, cb2, cc, c));
}

float CCurveSectArray::GetLength() {
    float sum = 0.0f;
    for (const std::unique_ptr<CCurveSect>& s : m_Sects)
        sum += s->GetLength();
    return sum;
}

CFPoint CCurveSectArray::GetPointAtRatio(float ratio) {
    if (m_Sects.empty())
        return CFPoint();
    ratio = ratio < 0.0f ? 0.0f : ratio > 1.0f ? 1.0f : ratio;
    float target = GetLength() * ratio;
    for (const std::unique_ptr<CCurveSect>& s : m_Sects) {
        const float len = s->GetLength();
        // The strict comparison skips zero-length sections, so the division never sees 0. Lines of
        // 30 and 10 at ratio 0.9 give target 36; the first leaves 6, and the second answers at t =
        // 0.6.
        if (len > target)
            return s->GetPointAt(target / len);
        target -= len;
    }
    // Reached at ratio 1, or when rounding leaves a remainder after the last section.
    return m_Sects.back()->GetPointAt(1.0f);
}

CCurveSect* CCurveSectArray::GetAt(int i) const {
    if (i < 0 || i >= GetSize())
        AfxThrowInvalidArgException();
    return m_Sects[size_t(i)].get();
}
