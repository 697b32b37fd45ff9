/*
 * Holds an affine mapping in six floats and applies it, or its inverse, to points, point lists and
 * anchor paths. The public overloads pick a direction and pass on to the private maps, which all
 * get their numbers from Map and then round or narrow them. Whatever changes the elements must end
 * in Update, directly or through a constructor or assignment, because comparison relies on the
 * identity flag kept there.
 */
#include "geometry/AffineTrans.h"

#include "geometry/AnchorPoints.h"
#include "geometry/EMath.h"
#include "geometry/Points.h"

#include "platform/core/archive/Archive.h"

#include <cmath>

IMPLEMENT_SERIAL(CAffineTrans, CObject, 0)

namespace {

// CEMath::round, always inline: the path maps round every anchor and handle, and gcc would call
// the shared one out of line.
[[gnu::always_inline]] inline int Round(double v) {
    // The bound leaves room for the added half, so the cast can't overflow. Adding the half with
    // the sign of v and cutting takes 2.5 to 3 and -2.5 to -3. Larger values and NaN, which fails
    // the comparison, go to the shared function.
    if (std::fabs(v) < 2147483646.0)
        return int(v + std::copysign(0.5, v));
    return CEMath::round(v);
}

// Cuts toward zero on both sides: 2.7 gives 2 and -2.7 gives -2.
int RoundCut(double v) {
    return v >= 0 ? CEMath::floor(v) : CEMath::cell(v);
}

} // namespace

CAffineTrans::CAffineTrans(const CAffineTrans& other)
    : CObject(other), m_11(other.m_11), m_12(other.m_12), m_21(other.m_21), m_22(other.m_22),
      m_dx(other.m_dx), m_dy(other.m_dy) {
    Update();
}

CAffineTrans& CAffineTrans::operator=(const CAffineTrans& other) {
    m_11 = other.m_11;
    m_12 = other.m_12;
    m_21 = other.m_21;
    m_22 = other.m_22;
    m_dx = other.m_dx;
    m_dy = other.m_dy;
    Update();
    return *this;
}

CAffineTrans::CAffineTrans(float m11, float m12, float m21, float m22, float dx, float dy)
    : m_11(m11), m_12(m12), m_21(m21), m_22(m22), m_dx(dx), m_dy(dy) {
    Update();
}

// The comparison is exact, so an element off by a single rounding step already makes the mapping
// count as no identity.
void CAffineTrans::Update() {
    m_bIdentity = m_11 == 1 && m_22 == 1 && m_12 == 0 && m_21 == 0 && m_dx == 0 && m_dy == 0;
}

int CAffineTrans::operator==(const CAffineTrans& o) const {
    // When just one side is the identity the elements must differ, so the flags settle the answer.
    if (m_bIdentity || o.m_bIdentity)
        return m_bIdentity && o.m_bIdentity;
    return m_11 == o.m_11 && m_12 == o.m_12 && m_21 == o.m_21 && m_22 == o.m_22 && m_dx == o.m_dx &&
           m_dy == o.m_dy;
}

void CAffineTrans::Matrix(float* m11, float* m12, float* m21, float* m22, float* dx, float* dy) const {
    *m11 = m_11;
    *m12 = m_12;
    *m21 = m_21;
    *m22 = m_22;
    *dx = m_dx;
    *dy = m_dy;
}

float CAffineTrans::RotateAngle() const {
    // Here +x maps onto the y axis or to nothing, and the quotient below would divide by zero. A
    // zero m_12 gives 90 too.
    if (m_11 == 0)
        return m_12 < 0 ? 270.0f : 90.0f;
    // The arctangent only covers -90 to 90 degrees, so the signs choose the half turn: m_11 = -1,
    // m_12 = 1 gives -45 + 180 = 135, and m_11 = 1, m_12 = -1 gives -45 + 360 = 315.
    const float a = float(std::atan(double(m_12) / m_11) * 57.29578);
    if (m_11 < 0)
        return a + 180.0f;
    if (m_12 < 0)
        return a + 360.0f;
    return a;
}

void CAffineTrans::Translate(float tx, float ty) {
    m_dx += tx;
    m_dy += ty;
    Update();
}

// Scaling comes after the mapping and is about the origin, so the offsets grow as well: dx = 10
// with sx = 2 becomes 20.
void CAffineTrans::Scale(float sx, float sy) {
    m_11 *= sx;
    m_21 *= sx;
    m_dx *= sx;
    m_12 *= sy;
    m_22 *= sy;
    m_dy *= sy;
    Update();
}

// The new elements are computed as a whole before the assignment, since each pair needs both old
// values.
void CAffineTrans::Rotate(float degrees) {
    const double r = double(degrees) * 0.017453292;
    const float c = float(std::cos(r)), s = float(std::sin(r));
    *this = CAffineTrans(c * m_11 - s * m_12, s * m_11 + c * m_12, c * m_21 - s * m_22, s * m_21 + c * m_22,
                         c * m_dx - s * m_dy, s * m_dx + c * m_dy);
}

// Points go through t first. For a doubling and a t that shifts x by 3, dx becomes 3 * 2 = 6 here,
// but 3 in PostMultiply. As the result is built apart, t may be this same object.
void CAffineTrans::PreMultiply(const CAffineTrans& t) {
    *this = CAffineTrans(t.m_11 * m_11 + t.m_12 * m_21, t.m_11 * m_12 + t.m_12 * m_22,
                         t.m_21 * m_11 + t.m_22 * m_21, t.m_21 * m_12 + t.m_22 * m_22,
                         t.m_dx * m_11 + t.m_dy * m_21 + m_dx, t.m_dx * m_12 + t.m_dy * m_22 + m_dy);
}

void CAffineTrans::PostMultiply(const CAffineTrans& t) {
    *this = CAffineTrans(m_11 * t.m_11 + m_12 * t.m_21, m_11 * t.m_12 + m_12 * t.m_22,
                         m_21 * t.m_11 + m_22 * t.m_21, m_21 * t.m_12 + m_22 * t.m_22,
                         m_dx * t.m_11 + m_dy * t.m_21 + t.m_dx, m_dx * t.m_12 + m_dy * t.m_22 + t.m_dy);
}

// Needs a determinant other than zero. The offsets are chosen to bring the old offset back to the
// origin: for a doubling with dx = 6, d is 4 and the new dx is -12 / 4 = -3, so 6 maps to 0.5 * 6
// - 3 = 0.
void CAffineTrans::Invert() {
    const float d = Det();
    *this = CAffineTrans(m_22 / d, -m_12 / d, -m_21 / d, m_11 / d, (m_21 * m_dy - m_22 * m_dx) / d,
                         (m_12 * m_dx - m_11 * m_dy) / d);
}

// The inverse takes u and v as floats, as the stored results were always made.
void CAffineTrans::Map(Direction dir, double x, double y, double* ox, double* oy) const {
    if (dir == Direction::Forward) {
        *ox = m_11 * x + m_21 * y + m_dx;
        *oy = m_12 * x + m_22 * y + m_dy;
        return;
    }
    // Takes off the offset, divides by the determinant and only then multiplies by the elements.
    // For a doubling with dx = 6, x = 10 gives u = 4 / 4 = 1 and the result 1 * 2 = 2.
    const double d = Det();
    const float u = float((x - m_dx) / d), v = float((y - m_dy) / d);
    *ox = double(u) * m_22 - double(v) * m_21;
    *oy = double(v) * m_11 - double(u) * m_12;
}

// The inputs come by value, so callers may pass the same variables as source and target.
void CAffineTrans::MapFloat(Direction dir, float x, float y, float* ox, float* oy) const {
    double fx = 0, fy = 0;
    Map(dir, x, y, &fx, &fy);
    *ox = float(fx);
    *oy = float(fy);
}

// Inline into the list and path maps, their loops' one step (used only in this file).
[[gnu::always_inline]] inline void CAffineTrans::MapRound(Direction dir, int x, int y, int* ox,
                                                          int* oy) const {
    double fx = 0, fy = 0;
    Map(dir, x, y, &fx, &fy);
    *ox = Round(fx);
    *oy = Round(fy);
}

// Point i is read before index i is written, so src and dst may be the same list, as in the
// in-place overloads.
void CAffineTrans::MapList(Direction dir, const CPoints& src, CPoints* dst) const {
    for (int i = 0; i < src.GetSize(); ++i) {
        CPoint p;
        src.GetAt(i, &p);
        MapRound(dir, p.x, p.y, &p.x, &p.y);
        dst->SetAt(i, p);
    }
}

void CAffineTrans::MapPath(Direction dir, CAnchorPoints* path) const {
    // A handle on its anchor maps where the anchor does, and one where the handle before it was
    // (the unused handles of a straight path all lie at one place) where that one did: each
    // mapped once.
    CPoint handleFrom, handleTo;
    bool mappedHandle = false;
    for (CAnchorPoint& a : *path) {
        // The old place is kept because the handles, not yet mapped, must be compared with it and
        // not with the mapped anchor.
        const CPoint at = a;
        MapRound(dir, a.x, a.y, &a.x, &a.y);
        for (CPoint* p : {static_cast<CPoint*>(&a.m_ctrl1), static_cast<CPoint*>(&a.m_ctrl2)}) {
            if (*p == at) {
                *p = a;
            } else if (mappedHandle && *p == handleFrom) {
                *p = handleTo;
            } else {
                // Must be saved before the mapping overwrites it. The pair outlives the anchor, so
                // a run of handles at one place is mapped once along the path; equal input gives
                // equal output, so the shortcut changes no result.
                handleFrom = *p;
                MapRound(dir, p->x, p->y, &p->x, &p->y);
                handleTo = *p;
                mappedHandle = true;
            }
        }
    }
}

void CAffineTrans::Transform(float* x, float* y) const {
    MapFloat(Direction::Forward, *x, *y, x, y);
}
void CAffineTrans::Transform(int* x, int* y) const {
    MapRound(Direction::Forward, *x, *y, x, y);
}
void CAffineTrans::Transform(int x, int y, int* ox, int* oy) const {
    MapRound(Direction::Forward, x, y, ox, oy);
}
void CAffineTrans::Transform(CPoints* pts) const {
    MapList(Direction::Forward, *pts, pts);
}
void CAffineTrans::Transform(const CPoints& src, CPoints* dst) const {
    MapList(Direction::Forward, src, dst);
}
void CAffineTrans::Transform(CAnchorPoints* path) const {
    MapPath(Direction::Forward, path);
}

void CAffineTrans::TransformRoundCut(int x, int y, int* ox, int* oy) const {
    double fx = 0, fy = 0;
    Map(Direction::Forward, x, y, &fx, &fy);
    *ox = RoundCut(fx);
    *oy = RoundCut(fy);
}

void CAffineTrans::InverseTransform(float* x, float* y) const {
    MapFloat(Direction::Inverse, *x, *y, x, y);
}
void CAffineTrans::InverseTransform(float x, float y, float* ox, float* oy) const {
    MapFloat(Direction::Inverse, x, y, ox, oy);
}
void CAffineTrans::InverseTransform(int* x, int* y) const {
    MapRound(Direction::Inverse, *x, *y, x, y);
}
void CAffineTrans::InverseTransform(int x, int y, int* ox, int* oy) const {
    MapRound(Direction::Inverse, x, y, ox, oy);
}
void CAffineTrans::InverseTransform(CPoints* pts) const {
    MapList(Direction::Inverse, *pts, pts);
}
void CAffineTrans::InverseTransform(const CPoints& src, CPoints* dst) const {
    MapList(Direction::Inverse, src, dst);
}
void CAffineTrans::InverseTransform(CAnchorPoints* path) const {
    MapPath(Direction::Inverse, path);
}

// Writing and reading must keep the same order of the six floats. The identity flag is not stored,
// so Update works it out after reading.
void CAffineTrans::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_11 << m_12 << m_21 << m_22 << m_dx << m_dy;
        return;
    }
    ar >> m_11 >> m_12 >> m_21 >> m_22 >> m_dx >> m_dy;
    Update();
}
