// Access to the protected members the library uses between its classes, and small columns to try them on.
#pragma once

#include "branching/FKColumnSet.h"

#include <gtest/gtest.h>

#include <vector>

// The using lines make protected members public for the tests without changing what they do.
class TestSet : public CFKColumnSet {
public:
    using CFKColumnSet::AddLink;
    using CFKColumnSet::ChangeToHonuiTreeRootColumn;
    using CFKColumnSet::DecideClosestPoint;
    using CFKColumnSet::DecideFurthestPoint;
    using CFKColumnSet::GetColumns;
    using CFKColumnSet::GetEntryCoPoint;
    using CFKColumnSet::GetExitCoPoint;
    using CFKColumnSet::GetFirstLink;
    using CFKColumnSet::GetLastLink;
    using CFKColumnSet::GetLinks;
    using CFKColumnSet::IsConnected;
    using CFKColumnSet::SetEntryCoPoint;
    using CFKColumnSet::SetExitCoPoint;
    using CFKColumnSet::SplitColumn;
    using CFKColumnSet::SplitColumn1ByColumn2;

    // By default at scale 3 and with the closest connection, so a test names only what it varies.
    explicit TestSet(double scale = 3.0, FKConnectType type = FKCONNECT_CLOSEST) {
        SetScale(scale);
        SetConnectType(type);
    }
    // The set keeps ownership of the column. An index past the end throws from at() instead of
    // reading beyond the list.
    CFKColumn* Column(size_t i) const { return GetColumns().at(i).get(); }
};

class TestColumn : public CFKColumn {
public:
    using CFKColumn::CreatePointsAlongEdge;
    using CFKColumn::CreatePointsToSide;
    using CFKColumn::CreateRunAlongEdge;
    using CFKColumn::DecideChildrenExpandOrder;

    // Points with the same index on the two rails form a rung, so pass lists of equal length.
    TestColumn(const std::vector<CFKFPoint>& rail1, const std::vector<CFKFPoint>& rail2) {
        for (const CFKFPoint& p : rail1)
            m_Rail1.Add(p);
        for (const CFKFPoint& p : rail2)
            m_Rail2.Add(p);
        // The flags are cleared first, as clearing them afterwards would wipe the self-crossing
        // mark that the next call may set.
        m_Flags = 0;
        SetSelfCrossFlag();
    }
    // The position is built with this object's address, so take it from a named column that lives
    // as long as the position is used.
    CFKCoPoint At(float across, int quad, float along) { return CFKCoPoint(this, across, quad, along); }
};

// An upright column: rail 1 at x = 0, rail 2 at x = width, rungs at the given heights.
inline TestColumn Upright(float width, const std::vector<float>& ys) {
    std::vector<CFKFPoint> r1, r2;
    for (float y : ys) {
        r1.push_back(CFKFPoint(0, y));
        r2.push_back(CFKFPoint(width, y));
    }
    return TestColumn(r1, r2);
}

// Heights from 0 to length, one rung every step.
inline std::vector<float> Heights(float length, float step) {
    std::vector<float> ys;
    // The small allowance keeps the last rung when summed float steps land just above length.
    // Heights(40, 10) gives five heights, 0 to 40. The step must be positive or the loop won't
    // end.
    for (float y = 0; y <= length + 1e-3f; y += step)
        ys.push_back(y);
    return ys;
}

inline void ExpectPoint(const CFKFPoint& p, float x, float y, float tolerance = 1e-3f) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

// The order here is quad, along, across, while At takes across first. The quad must match exactly,
// so the end of one quad doesn't pass for the start of the next.
inline void ExpectCoPoint(const CFKCoPoint& c, int quad, float along, float across, float tolerance = 1e-4f) {
    EXPECT_EQ(c.m_Quad, quad);
    EXPECT_NEAR(c.m_Along, along, tolerance);
    EXPECT_NEAR(c.m_Across, across, tolerance);
}
