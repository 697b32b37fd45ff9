/*
 * Checks the point and segment containers at the library's boundary: tolerant point equality, path
 * length, and the deep copying and deletion of owned segments.
 */
#include "Support.h"

#include "platform/core/base/Exceptions.h"

TEST(FKBoundaryTypes, PointsAreEqualWithinAThousandth) {
    EXPECT_TRUE(CFKFPoint(1, 2) == CFKFPoint(1.0009f, 1.9991f));
    // The tolerance applies to a single axis: 0.0011 in x is enough to differ although y is equal.
    EXPECT_FALSE(CFKFPoint(1, 2) == CFKFPoint(1.0011f, 2));
    EXPECT_TRUE(CFKFPoint(1, 2) != CFKFPoint(1, 2.002f));
}

TEST(FKBoundaryTypes, PathLengthAndReverse) {
    CFKFPoints points;
    for (const CFKFPoint& p : {CFKFPoint(0, 0), CFKFPoint(3, 4), CFKFPoint(3, 0)})
        points.Add(p);
    EXPECT_DOUBLE_EQ(points.PathLength(0), 9.0);
    // The argument 1 closes the path: 5 + 4 is 9 open, and the way back from (3, 0) to (0, 0) adds
    // 3.
    EXPECT_DOUBLE_EQ(points.PathLength(1), 12.0);
    points.Reverse();
    ExpectPoint(points[0], 3, 0);
    ExpectPoint(points[2], 0, 0);
    EXPECT_DOUBLE_EQ(CFKFPoints().PathLength(1), 0.0);
}

TEST(FKBoundaryTypes, SewOwnsAndCopiesItsSegments) {
    CFKSew sew;
    for (int i = 0; i < 3; ++i) {
        auto* seg = new CFKSewSeg;
        seg->m_Points.Add(CFKFPoint(float(i), 0));
        seg->m_Flags = FKSEG_COLUMN | FKSEG_ENTRY_RAIL2 | FKSEG_EXIT_RAIL1 | FKSEG_UNDERLAY;
        sew.Add(seg);
    }
    EXPECT_EQ(sew[0]->GetKind(), FKSEG_COLUMN);
    EXPECT_EQ(sew[0]->GetEntryRail(), 1u);
    EXPECT_EQ(sew[0]->GetExitRail(), 2u);
    EXPECT_TRUE(sew[0]->IsUnderlay());

    CFKSew copy(sew);
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_NE(copy[1], sew[1]);
    copy[1]->m_Points[0].x = 7;
    EXPECT_EQ(sew[1]->m_Points[0].x, 1);
    copy.RemoveAt(0);
    EXPECT_EQ(copy[0]->m_Points[0].x, 7);
    // Two segments are left, so five from index 1 are refused before any is deleted.
    EXPECT_THROW(copy.RemoveAt(1, 5), CInvalidArgException);
    copy = sew;
    EXPECT_EQ(copy.GetSize(), 3);
    sew.RemoveAll();
    EXPECT_EQ(sew.GetSize(), 0);
    // Deleting what it owns is checked by the sanitizers when the lists go.
}
