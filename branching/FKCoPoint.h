// CFKCoPoint: a position on a satin column in column coordinates (which quad, how far along it,
// how far across from rail 1 to rail 2). Every routing decision is made in these coordinates;
// real points are made from them only when needle points are written.
#pragma once

#include "branching/FKFPoint.h"

class CFKColumn;

class CFKCoPoint {
public:
    CFKCoPoint() = default;
    CFKCoPoint(CFKColumn* column, float across, int quad, float along)
        : m_pColumn(column), m_Across(across), m_Quad(quad), m_Along(along) {}
    CFKCoPoint(const CFKCoPoint&) = default;
    CFKCoPoint& operator=(const CFKCoPoint&) = default;
    virtual ~CFKCoPoint() = default;

    // Same column and quad, across and along each within 1e-6.
    int operator==(const CFKCoPoint& o) const;
    int operator!=(const CFKCoPoint& o) const { return !(*this == o); }

    // The real point; (0, 0) without a column.
    CFKFPoint GetRealCoordinate() const;
    // Finds the coordinate of p on this coordinate's column (which must be set), trying the quads
    // from the last when fromEnd is nonzero; failing that, a point within 0.5 of the outline. 1
    // when found (this changes), else 0 (this stays).
    int SetPoint(CFKFPoint p, int fromEnd);
    // Moves `distance` along the column (toward the last rung for direction 0, the first
    // otherwise), measured across rungs, with across snapped to a rail. 0 when the walk runs off
    // the column (out is then that end).
    int FindNearEdgePoint(int direction, double distance, CFKCoPoint& out) const;
    // This coordinate moved to an end of the column: with direction nonzero the end on other's
    // side, with 0 the far end. Across is kept.
    CFKCoPoint EdgeEndPoint(CFKCoPoint other, int direction) const;
    // 1 when p and q lie on the same side of this position (or at it).
    int IsInSameHalfPlane(CFKCoPoint p, CFKCoPoint q) const;
    // This position in the piece of the column that a cut at `at` leaves it in.
    void DividedParam(CFKCoPoint at, int& quad, float& along) const;
    // Whether the run along the column to p1 is no longer than the one to p2 (p1 taken at once
    // when it comes first on the way); length gets the length of the run to the one chosen.
    int P1NearThanP2(CFKCoPoint p1, CFKCoPoint p2, double& length) const;

    // Order along the column; across is ignored.
    BOOL IsBeforeOrAt(const CFKCoPoint& b) const;
    BOOL IsSamePosition(const CFKCoPoint& b) const;
    BOOL IsFirstPosition() const; // quad 0, along 0
    BOOL IsLastPosition() const;  // the last quad, along 1
    CFKCoPoint WithAcross(float across) const;

    CFKColumn* m_pColumn = nullptr;
    float m_Across = 0.0f; // 0 on rail 1, 1 on rail 2; -100 marks an exit not yet decided
    int m_Quad = 0;
    float m_Along = 0.0f; // 0 at rung m_Quad, 1 at rung m_Quad + 1
};

// Across value of an exit that the outbound pass decides.
inline constexpr float kFKUnsetAcross = -100.0f;

template <> void SerializeElements<CFKCoPoint>(CArchive& ar, CFKCoPoint* elements, INT_PTR count);

class CFKCoPoints : public CArray<CFKCoPoint, const CFKCoPoint&> {
    DECLARE_DYNAMIC(CFKCoPoints)
public:
    // The latest and earliest positions (the later element wins among equal ones); an empty array
    // leaves both alone.
    void FindMaxMinPoint(CFKCoPoint& max, CFKCoPoint& min) const;
};
