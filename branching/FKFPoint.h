// CFKFPoint, CFKFPoints, CFKFPointsArray: the float points in which Forkpath's host passes
// needle points in and out, in design units.
#pragma once

#include "platform/core/collections/Array.h"

class CFKFPoint {
public:
    CFKFPoint() = default;
    CFKFPoint(float px, float py) : x(px), y(py) {}
    CFKFPoint(const CFKFPoint&) = default;
    CFKFPoint& operator=(const CFKFPoint&) = default;
    virtual ~CFKFPoint() = default;

    // Equal when both coordinates differ by less than 0.001.
    int operator==(const CFKFPoint& o) const;
    int operator!=(const CFKFPoint& o) const { return !(*this == o); }

    float x = 0.0f;
    float y = 0.0f;
};

// The points have no archive form of their own: nothing stores them.
template <> void SerializeElements<CFKFPoint>(CArchive& ar, CFKFPoint* elements, INT_PTR count);

class CFKFPoints : public CArray<CFKFPoint, const CFKFPoint&> {
    DECLARE_DYNAMIC(CFKFPoints)
public:
    CFKFPoints() = default;
    CFKFPoints(const CFKFPoints&) = default;
    CFKFPoints& operator=(const CFKFPoints&) = default;

    void Reverse();
    // The sum of the segment lengths; with closed nonzero the closing segment is added.
    double PathLength(int closed) const;
    const CFKFPoint& First() const { return GetAt(0); }
    const CFKFPoint& Last() const { return GetAt(GetSize() - 1); }
};

template <> void SerializeElements<CFKFPoints>(CArchive& ar, CFKFPoints* elements, INT_PTR count);

class CFKFPointsArray : public CArray<CFKFPoints, const CFKFPoints&> {
    DECLARE_DYNAMIC(CFKFPointsArray)
};
