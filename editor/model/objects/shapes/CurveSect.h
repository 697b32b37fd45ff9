// Curve sections: the float edges of a deformed text's envelope. Each edge is a chain of straight
// and cubic sections built from the envelope's control points; the text asks the chain for the
// point at a fraction of its length. A section computes its length once and keeps it, since a
// cubic's length costs a thousand splits and the text asks for many points along one chain.
#pragma once

#include "geometry/FPoint.h"

#include "platform/core/base/Object.h"

#include <memory>
#include <vector>

class CCurveSect : public CObject {
    DECLARE_DYNAMIC(CCurveSect)
public:
    ~CCurveSect() override = default;

    // A heap copy of the same class, cached length included.
    virtual std::unique_ptr<CCurveSect> Clone() const = 0;
    // Computed on the first call, then kept.
    virtual float GetLength() = 0;
    // t 0 is the start, 1 the end.
    virtual CFPoint GetPointAt(float t) const = 0;

protected:
    CCurveSect() = default;
    CCurveSect(const CCurveSect&) = default;
    CCurveSect& operator=(const CCurveSect&) = default;

    float m_fLength = 0.0f;
    int m_bLengthValid = 0;
};

class CLineSect : public CCurveSect {
    DECLARE_DYNAMIC(CLineSect)
public:
    CLineSect(const CFPoint& start, const CFPoint& end) : m_Start(start), m_End(end) {}
    CLineSect(const CLineSect&) = default;

    std::unique_ptr<CCurveSect> Clone() const override { return std::make_unique<CLineSect>(*this); }
    float GetLength() override;
    CFPoint GetPointAt(float t) const override;

private:
    CFPoint m_Start;
    CFPoint m_End;
};

class CBezSect : public CCurveSect {
    DECLARE_DYNAMIC(CBezSect)
public:
    CBezSect(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3)
        : m_P{p0, p1, p2, p3} {}
    CBezSect(const CBezSect&) = default;

    std::unique_ptr<CCurveSect> Clone() const override { return std::make_unique<CBezSect>(*this); }
    // The control polygon's length summed over the 1024 pieces of ten halvings.
    float GetLength() override;
    CFPoint GetPointAt(float t) const override;

    const CFPoint& GetControlPoint(int i) const { return m_P[i]; }

private:
    CFPoint m_P[4];
};

// An owning chain of sections.
class CCurveSectArray {
public:
    CCurveSectArray() = default;
    CCurveSectArray(const CCurveSectArray& other) { *this = other; }
    // Clones of the other's sections, cached lengths included.
    CCurveSectArray& operator=(const CCurveSectArray& other);
    ~CCurveSectArray() = default;

    void AddLine(const CFPoint& a, const CFPoint& b);
    // Two cubic sections a to b and b to c, tangent at b to the chord from a to c.
    void AddSmoothCurve(const CFPoint& a, const CFPoint& b, const CFPoint& c);
    float GetLength();
    // The ratio is clamped to 0 .. 1; an empty chain answers (0, 0).
    CFPoint GetPointAtRatio(float ratio);
    void RemoveAll() { m_Sects.clear(); }

    int GetSize() const { return int(m_Sects.size()); }
    // An index outside the chain raises the invalid-argument exception.
    CCurveSect* GetAt(int i) const;

private:
    std::vector<std::unique_ptr<CCurveSect>> m_Sects;
};
