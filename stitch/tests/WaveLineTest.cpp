// The wavy feedback line: one wave period per 20 units along the outline, its amplitude 10 units
// on either side, turned with the outline; an outline that cannot be divided comes back as it is.
#include "stitch/lines/WaveLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CPolylineBufI Line(std::vector<CPoint> points) {
    CPolylineBufI line;
    for (const CPoint& p : points)
        line.AddPoint(p);
    return line;
}

std::vector<CPoint> PointsOf(const CPolylineBufI& line) {
    return std::vector<CPoint>(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
}

TEST(WaveLine, FortyUnitsMakeTwoPeriods) {
    const CPolylineBufI wave = MakeWavePolyline(Line({CPoint(0, 0), CPoint(40, 0)}));
    const std::vector<CPoint> points = PointsOf(wave);
    ASSERT_EQ(points.size(), 21u);
    // The start, then each period from its own start: segment boundaries twice in a row.
    EXPECT_EQ(points[0], CPoint(0, 0));
    EXPECT_EQ(points[1], CPoint(0, 0));
    EXPECT_EQ(points[3], CPoint(4, -10));
    EXPECT_EQ(points[10], CPoint(20, 0));
    EXPECT_EQ(points[11], CPoint(20, 0));
    EXPECT_EQ(points[17], CPoint(34, 10));
    EXPECT_EQ(points[20], CPoint(40, 0));
    for (const CPoint& p : points)
        EXPECT_LE(std::abs(p.y), 10);
}

TEST(WaveLine, TheWaveTurnsWithTheSegmentAndStretchesWithIt) {
    CPolylineBufI result;
    result.MoveTo(0, 0);
    AppendWaveSegment(result, CFPoint(0, 0), CFPoint(0, 40));
    const std::vector<CPoint> points = PointsOf(result);
    ASSERT_EQ(points.size(), 11u);
    // (4, -10) stretched to (8, -10) and turned a quarter toward +y.
    EXPECT_EQ(points[3], CPoint(10, 8));
    EXPECT_EQ(points[10], CPoint(0, 40));
}

TEST(WaveLine, AnOutlineThatCannotBeDividedComesBackUnchanged) {
    const CPolylineBufI single = Line({CPoint(5, 5)});
    EXPECT_EQ(PointsOf(MakeWavePolyline(single)), PointsOf(single));
    const CPolylineBufI empty;
    EXPECT_EQ(MakeWavePolyline(empty).m_nCount, 0);
}

} // namespace
