// CAffineTrans: the 2-D affine mapping of placements, views, stamps and patterns:
//   x' = m11 x + m21 y + dx,   y' = m12 x + m22 y + dy.
// Integer mappings round with CEMath::round (halves away from zero); TransformRoundCut truncates.
// Archived as the six floats m11, m12, m21, m22, dx, dy.
#pragma once

#include "platform/core/base/Object.h"

class CAnchorPoints;
class CPoints;

class CAffineTrans : public CObject {
    DECLARE_SERIAL(CAffineTrans)
public:
    CAffineTrans() = default;
    CAffineTrans(const CAffineTrans& other);
    CAffineTrans& operator=(const CAffineTrans& other);
    CAffineTrans(float m11, float m12, float m21, float m22, float dx, float dy);

    // Two identities are equal; otherwise the six elements are compared exactly.
    int operator==(const CAffineTrans& other) const;
    int operator!=(const CAffineTrans& other) const { return !(*this == other); }
    int IsIdentity() const { return m_bIdentity; }
    void Matrix(float* m11, float* m12, float* m21, float* m22, float* dx, float* dy) const;
    float Det() const { return m_11 * m_22 - m_12 * m_21; }
    int Invertible() const { return Det() != 0; }
    // The direction of the image of +x, degrees 0 to below 360 (scaling and shear not taken out).
    float RotateAngle() const;

    // Each of these is applied after the current mapping, except PreMultiply (before it).
    void Translate(float tx, float ty);
    void Scale(float sx, float sy);
    // About the origin; a positive angle turns +x toward +y.
    void Rotate(float degrees);
    void PreMultiply(const CAffineTrans& t);
    void PostMultiply(const CAffineTrans& t);
    // Callers check Invertible first.
    void Invert();

    void Transform(float* x, float* y) const;
    // Inline, as Map and MapFloat make it: the fills map every rung point through this one.
    void Transform(float x, float y, float* ox, float* oy) const {
        *ox = float(m_11 * double(x) + m_21 * double(y) + m_dx);
        *oy = float(m_12 * double(x) + m_22 * double(y) + m_dy);
    }
    void Transform(int* x, int* y) const;
    void Transform(int x, int y, int* ox, int* oy) const;
    void TransformRoundCut(int x, int y, int* ox, int* oy) const;
    void Transform(CPoints* pts) const;
    // Point i of src into index i of dst, which must hold as many points already (a missing
    // index raises the invalid-argument exception, the points before it written).
    void Transform(const CPoints& src, CPoints* dst) const;
    // Every anchor and both its control points, whatever the flags.
    void Transform(CAnchorPoints* path) const;

    // The inverse mapping, without changing the transform (callers check Invertible).
    void InverseTransform(float* x, float* y) const;
    void InverseTransform(float x, float y, float* ox, float* oy) const;
    void InverseTransform(int* x, int* y) const;
    void InverseTransform(int x, int y, int* ox, int* oy) const;
    void InverseTransform(CPoints* pts) const;
    void InverseTransform(const CPoints& src, CPoints* dst) const;
    void InverseTransform(CAnchorPoints* path) const;

    void Serialize(CArchive& ar) override;

private:
    enum class Direction { Forward, Inverse };

    void Update();
    void Map(Direction dir, double x, double y, double* ox, double* oy) const;
    void MapFloat(Direction dir, float x, float y, float* ox, float* oy) const;
    void MapRound(Direction dir, int x, int y, int* ox, int* oy) const;
    void MapList(Direction dir, const CPoints& src, CPoints* dst) const;
    void MapPath(Direction dir, CAnchorPoints* path) const;

    int m_bIdentity = 1; // exactly the identity's six elements
    float m_11 = 1.0f;
    float m_12 = 0.0f;
    float m_21 = 0.0f;
    float m_22 = 1.0f;
    float m_dx = 0.0f;
    float m_dy = 0.0f;
};
