// The rectangle and the special shape sewn through the outline object's line and region stitches.
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"

#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>

namespace {

// Sews rectangles and special shapes with both a line and a region, then checks the needle points
// against each shape's own geometry. The fixture sets the host's defaults before a test body
// builds its shapes, and the tests set no sewing attributes on the shapes themselves. Stitch lists
// are flattened to plain points, which are then measured against the outline, the entry and exit
// points, or the corners.
class ShapeSewingTest : public HostTest {
protected:
    ShapeSewingTest() {
        host.m_Default.m_bLineSew = TRUE;
        host.m_Default.m_LineKind = LINE_RUN;
        host.m_Default.m_nLineColor = 31;
        host.m_Default.m_bRegionSew = TRUE;
        host.m_Default.m_RegionKind = REGION_FILL;
        host.m_Default.m_nRegionColor = 5;
    }
};

std::vector<CPoint> NeedlePointsOf(const CSew& sew) {
    std::vector<CPoint> points;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        // Feeds are left out, so the front and back of the result are the first and last stitched
        // points, not stops of a travelling needle.
        if (seg.GetType() == SewSegFeed)
            continue;
        const CPoints list = seg.GetPoints();
        for (int k = 0; k < list.GetSize(); ++k) {
            CPoint p;
            list.GetAt(k, &p);
            points.push_back(p);
        }
    }
    return points;
}

double Gap(const CPoint& a, const CPoint& b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// How far the point lies outside the closed outline (0 inside).
double OutsideOf(const CPoint& p, CEmbPath& path) {
    CPolylineBufI outline;
    path.GetOutline(outline);
    // The inside test has to come first, because the distance to the outline also grows inwards:
    // the middle of a 400 x 300 square is 150 from its nearest edge, yet must count as 0.
    if (CGeocmn::ChkPointInPoly(p, outline.m_pBuf.get(), UINT(outline.m_nCount)))
        return 0.0;
    return DistanceToOutline(p, path);
}

TEST_F(ShapeSewingTest, RegionAndLineStayOnTheirShape) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CEmbPath>()> make;
    } cases[] = {
        {"square", [&] { return std::make_unique<CEmbRect>(design, CRect(0, 0, 400, 300), FALSE); }},
        {"rounded", [&] { return std::make_unique<CEmbRect>(design, CRect(0, 0, 400, 300), TRUE); }},
        {"star", [&] { return std::make_unique<CEmbSpecialShape>(design, CRect(0, 0, 400, 400), 4); }},
        {"heart", [&] { return std::make_unique<CEmbSpecialShape>(design, CRect(0, 0, 400, 400), 1); }},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CEmbPath> shape = c.make();
        const std::vector<CPoint> region = NeedlePointsOf(*shape->GetRegionStitches(StopBothEnds));
        // Stops the test on a short list, since front() and back() below need at least one point.
        ASSERT_GT(region.size(), 200u) << c.what;
        double outside = 0;
        for (const CPoint& p : region)
            outside = std::max(outside, OutsideOf(p, *shape));
        EXPECT_LE(outside, 1.5) << c.what;
        EXPECT_LE(Gap(region.front(), shape->GetRegionEntryPoint()), 2.0) << c.what;
        EXPECT_LE(Gap(region.back(), shape->GetRegionExitPoint()), 2.0) << c.what;

        const std::vector<CPoint> line = NeedlePointsOf(*shape->GetLineStitches(StopBothEnds));
        ASSERT_GT(line.size(), 20u) << c.what;
        // Unlike the region, the line is measured on both sides of the outline, so a point too far
        // inside fails as well.
        double off = 0;
        for (const CPoint& p : line)
            off = std::max(off, DistanceToOutline(p, *shape));
        EXPECT_LE(off, 1.5) << c.what;
    }
}

TEST_F(ShapeSewingTest, TheRunAlongASquareKeepsItsCorners) {
    // The rectangle's run keeps sharp corners as needle points; the rounded one has no needle
    // near where its corners were cut off.
    CEmbRect square(design, CRect(0, 0, 400, 300), FALSE);
    const std::vector<CPoint> line = NeedlePointsOf(*square.GetLineStitches(StopBothEnds));
    // The corners are searched for by exact equality, with no tolerance.
    for (const CPoint& corner : {CPoint(0, 0), CPoint(400, 0), CPoint(400, 300), CPoint(0, 300)})
        EXPECT_NE(std::find(line.begin(), line.end(), corner), line.end()) << corner.x << "," << corner.y;

    // Radius 100: the arc passes the corner at 100 (sqrt 2 - 1).
    CEmbRect rounded(design, CRect(0, 0, 400, 300), TRUE);
    // With the arc's centre at (100, 100), the corner (0, 0) is 141.4 away and the arc 41.4; less
    // the tolerance of 1.5, the bound is about 39.9.
    const double cut = 100 * (std::sqrt(2.0) - 1) - 1.5;
    for (const CPoint& p : NeedlePointsOf(*rounded.GetLineStitches(StopBothEnds)))
        EXPECT_GT(std::hypot(p.x, p.y), cut) << p.x << "," << p.y;
    for (const CPoint& p : NeedlePointsOf(*rounded.GetRegionStitches(StopBothEnds)))
        EXPECT_GT(std::hypot(p.x, p.y), cut) << p.x << "," << p.y;
}

} // namespace
