/*
 * Checks how an ellipse object turns a rectangle, a kind and two angles into anchors, outlines,
 * edit points, a run step and an archive record. The static helpers are tested first, because the
 * ring of anchors they build fixes what an angle means: y grows downwards, 0 degrees is the right
 * end of the rectangle, 90 the bottom and 180 the left. The object tests then reuse that quarter
 * from 90 to 180 degrees, so their expected points can be compared with the helper results. The
 * last two tests cover the search for a point on a cubic and the bisection on their own, without a
 * host.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/CubicPoint.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include <cmath>

namespace {

class EmbCircTest : public HostTest {};

// Compares exactly, with no tolerance, so it suits points that a polyline must hit on the unit,
// such as the ring's quarter points, and not points somewhere along a curve.
bool Contains(const std::vector<CPoint>& points, const CPoint& p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}

TEST_F(EmbCircTest, EllipseRingOfACircle) {
    CAnchorPoints ring;
    CEmbCirc::MakeEllipseAnchors(CRect(0, 0, 200, 200), ring);
    ASSERT_EQ(ring.GetSize(), 5);
    // The ring starts at the bottom, runs by left, top and right, and repeats the bottom as a
    // fifth anchor to close itself. The first control point belongs to the segment arriving at an
    // anchor, the second to the one leaving it: bottom to left is (100, 200), (45, 200), (0, 155),
    // (0, 100). The distance of 55 from the anchor is the usual 0.5523 of the radius 100, rounded.
    const CPoint points[] = {{100, 200}, {0, 100}, {100, 0}, {200, 100}, {100, 200}};
    const CPoint first[] = {{155, 200}, {0, 155}, {45, 0}, {200, 45}, {155, 200}};
    const CPoint second[] = {{45, 200}, {0, 45}, {155, 0}, {200, 155}, {45, 200}};
    for (int i = 0; i < 5; ++i) {
        const CAnchorPoint& a = ring.GetAt(i);
        EXPECT_EQ(CPoint(a.x, a.y), points[i]) << i;
        EXPECT_EQ(CPoint(a.m_ctrl1.x, a.m_ctrl1.y), first[i]) << i;
        EXPECT_EQ(CPoint(a.m_ctrl2.x, a.m_ctrl2.y), second[i]) << i;
        EXPECT_EQ(a.m_nFlags, 0) << i;
    }
}

TEST_F(EmbCircTest, ArcEndsLieOnTheRing) {
    const CRect r(0, 0, 200, 200);
    // A quarter between two ring anchors inserts nothing and is exactly that quarter.
    {
        CAnchorPoints ring;
        int s = -1, e = -1;
        // The two indexes tell where the arc's ends stand in the ring: 90 degrees is anchor 0 and
        // 180 is anchor 1, so the five anchors are enough.
        CEmbCirc::InsertArcPoints(r, 90.0f, 180.0f, ring, s, e, 0);
        EXPECT_EQ(ring.GetSize(), 5);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(e, 1);
        CPolylineBufI arc, quarter;
        CEmbCirc::MakeArcPolyline(arc, r, 90.0f, 180.0f);
        quarter.MoveTo(100, 200);
        quarter.BezierTo(45, 200, 0, 155, 0, 100);
        EXPECT_EQ(PointsOf(arc), PointsOf(quarter));
    }
    // Equal angles give the whole ellipse from that point round to it.
    {
        CPolylineBufI arc;
        // Thirty degrees lies between two anchors, so here a quarter has to be split. The start is
        // about (187, 150).
        CEmbCirc::MakeArcPolyline(arc, r, 30.0f, 30.0f);
        CPoint at30;
        CEmbCirc::PointAtAngle(r, 30.0f, at30);
        ASSERT_GT(arc.m_nCount, 20);
        // The end lies where the quarter was split, on the Bezier ring.
        EXPECT_NEAR(arc.m_pBuf[0].x, at30.x, 1);
        EXPECT_NEAR(arc.m_pBuf[0].y, at30.y, 1);
        EXPECT_EQ(arc.m_pBuf[size_t(arc.m_nCount - 1)], arc.m_pBuf[0]);
        for (const CPoint& q : {CPoint(100, 200), CPoint(0, 100), CPoint(100, 0), CPoint(200, 100)})
            EXPECT_TRUE(Contains(PointsOf(arc), q)) << q.x << "," << q.y;
    }
    // Angles grow along the ring: 45 to 315 degrees passes 90, 180 and 270.
    {
        CPolylineBufI arc;
        CEmbCirc::MakeArcPolyline(arc, r, 45.0f, 315.0f);
        const std::vector<CPoint> points = PointsOf(arc);
        EXPECT_TRUE(Contains(points, CPoint(100, 200)));
        EXPECT_TRUE(Contains(points, CPoint(0, 100)));
        EXPECT_TRUE(Contains(points, CPoint(100, 0)));
        // The right end is 0 degrees, the middle of the gap that the arc from 45 to 315 leaves
        // open.
        EXPECT_FALSE(Contains(points, CPoint(200, 100)));
        for (const CPoint& q : points)
            EXPECT_NEAR(std::hypot(q.x - 100.0, q.y - 100.0), 100.0, 1.5) << q.x << "," << q.y;
    }
}

TEST_F(EmbCircTest, PointAtAngleOfAnEllipseAndOfAFlatRectangle) {
    CPoint p;
    CEmbCirc::PointAtAngle(CRect(0, 0, 400, 200), 90.0f, p);
    EXPECT_EQ(p, CPoint(200, 200));
    CEmbCirc::PointAtAngle(CRect(0, 0, 400, 200), 180.0f, p);
    EXPECT_EQ(p, CPoint(0, 100));
    // The angle is the direction seen from the centre, not the ellipse's parameter. With half axes
    // 200 and 100, x = y gives 200 / sqrt(5) = 89.4, hence (289, 189); the parameter 45 degrees
    // would give about (341, 171).
    CEmbCirc::PointAtAngle(CRect(0, 0, 400, 200), 45.0f, p);
    // On the ellipse (x/a)^2 + (y/b)^2 = 1 in the direction of 45 degrees.
    EXPECT_EQ(p, CPoint(289, 189));
    // A rectangle without width or height has no direction to follow; the answer is its one point.
    CEmbCirc::PointAtAngle(CRect(10, 10, 10, 10), 90.0f, p);
    EXPECT_EQ(p, CPoint(10, 10));
}

TEST_F(EmbCircTest, OutlineOfEachKind) {
    CEmbCirc ellipse(design, CRect(0, 0, 200, 200), CircleEllipse);
    EXPECT_FALSE(ellipse.IsOpen());
    EXPECT_EQ(ellipse.GetLastAnchorSegment(), 0);
    EXPECT_EQ(ellipse.GetOutlinePointCount(), 12);

    CEmbCirc arc(design, CRect(0, 0, 200, 200), CircleArc, 90.0f, 180.0f);
    EXPECT_TRUE(arc.IsOpen());
    CPolylineBufI outline;
    arc.GetOutline(outline);
    EXPECT_EQ(outline.m_pBuf[0], CPoint(100, 200));
    EXPECT_EQ(outline.m_pBuf[size_t(outline.m_nCount - 1)], CPoint(0, 100));

    CEmbCirc sector(design, CRect(0, 0, 200, 200), CircleSector, 90.0f, 180.0f);
    EXPECT_FALSE(sector.IsOpen());
    sector.GetOutline(outline);
    const int n = outline.m_nCount;
    // A sector runs from the centre along one radius, round the arc and back along the other. That
    // makes segments 0, 1 and 2, and both radii measure 100.
    EXPECT_EQ(outline.m_pBuf[0], CPoint(100, 100));
    EXPECT_EQ(outline.m_pBuf[1], CPoint(100, 200));
    EXPECT_EQ(outline.m_pBuf[size_t(n - 2)], CPoint(0, 100));
    EXPECT_EQ(outline.m_pBuf[size_t(n - 1)], CPoint(100, 100));
    EXPECT_EQ(sector.GetLastAnchorSegment(), 2);
    EXPECT_FLOAT_EQ(sector.GetAnchorSegmentLength(0), 100.0f);
    EXPECT_FLOAT_EQ(sector.GetAnchorSegmentLength(2), 100.0f);

    CEmbCirc segment(design, CRect(0, 0, 200, 200), CircleSegment, 90.0f, 180.0f);
    segment.GetOutline(outline);
    // A circle segment starts and ends in the middle of its chord: (100, 200) and (0, 100) meet
    // halfway at (50, 150). The chord therefore counts as two segments, one before the arc and one
    // after it.
    EXPECT_EQ(outline.m_pBuf[0], CPoint(50, 150));
    EXPECT_EQ(outline.m_pBuf[size_t(outline.m_nCount - 1)], CPoint(50, 150));
    EXPECT_EQ(segment.GetLastAnchorSegment(), 2);

    // The kind changes the outline, never the open flag.
    sector.SetCircleShape(CircleArc, 0.0f, 90.0f);
    EXPECT_FALSE(sector.IsOpen());
}

TEST_F(EmbCircTest, ArcEndsAsEditPoints) {
    host.m_nScale = 2; // two design units per pixel
    CEmbCirc arc(design, CRect(0, 0, 200, 200), CircleArc, 90.0f, 180.0f);
    arc.GetTransform()->Translate(100, 0);
    CPoint pos;
    arc.GetPointPos(0, pos);
    EXPECT_EQ(pos, CPoint(200, 200));
    arc.GetPointPos(7, pos);
    EXPECT_EQ(pos, CPoint(100, 100));
    // Hits are tested in pixels, while the positions above are design units: at two units per
    // pixel the ends lie at (100, 100) and (50, 50). A distance of 5 pixels on an axis still hits,
    // 6 does not.
    EXPECT_EQ(arc.HitTestPoint(CPoint(104, 96)), 0);
    EXPECT_EQ(arc.HitTestPoint(CPoint(55, 45)), 1);
    EXPECT_EQ(arc.HitTestPoint(CPoint(56, 50)), -1);
    CDWordArray both;
    // This rectangle is in pixels too and holds both ends, yet only the start is reported. The end
    // is selected when the rectangle holds it alone, as below.
    arc.SelectPointsInRect(CRect(0, 0, 200, 200), both);
    EXPECT_EQ(both.GetSize(), 1);
    EXPECT_EQ(both.GetAt(0), 0u);
    CDWordArray end;
    arc.SelectPointsInRect(CRect(40, 40, 60, 60), end);
    EXPECT_EQ(end.GetSize(), 1);
    EXPECT_EQ(end.GetAt(0), 1u);

    CEmbCirc full(design, CRect(0, 0, 200, 200), CircleEllipse);
    CDWordArray none;
    full.SelectPointsInRect(CRect(-1000, -1000, 1000, 1000), none);
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(full.HitTestPoint(CPoint(50, 100)), -1);
    // A full ellipse has no ends to edit, so the caller's point must come back untouched.
    pos = CPoint(-7, -7);
    full.GetPointPos(0, pos);
    EXPECT_EQ(pos, CPoint(-7, -7));
}

// The expected steps follow the arc 2 * r * acos(1 - 1 / r), whose chord strays one unit from the
// circle, with the pitch as upper limit. For radius 100 this is 28.31: a pitch of 25 stays, one of
// 40 is shortened.
TEST_F(EmbCircTest, RunStepKeepsChordsWithinOneUnit) {
    struct Case {
        CRect rect;
        int pitch;
        float scale;
        float expected;
    } cases[] = {
        {{0, 0, 200, 200}, 25, 1.0f, 25.0f},  {{0, 0, 200, 200}, 40, 1.0f, 28.31f},
        {{0, 0, 100, 100}, 40, 2.0f, 28.31f}, // scaled to radius 100
        {{0, 0, 400, 400}, 40, 1.0f, 39.99f}, // radius 200: 40.0, just above the cap
        {{0, 0, 0, 0}, 30, 1.0f, 30.0f},      // no radius: no number, the pitch
    };
    for (const Case& c : cases) {
        host.m_Default.m_Attr.Get<PathAttr::LineRunPitch>() = c.pitch;
        CEmbCirc circle(design, c.rect, CircleEllipse);
        circle.Scale(0, 0, c.scale, c.scale);
        EXPECT_NEAR(circle.GetRunParam(), c.expected, 0.02f) << c.rect.right << " " << c.pitch;
        EXPECT_EQ(circle.GetRunType(), 4);
    }
}

TEST_F(EmbCircTest, RecordRoundTrip) {
    // The angles and the position 0.5 are exact in binary, which is why they can be compared with
    // EXPECT_EQ after the round trip.
    CEmbCirc arc(design, CRect(-10, 20, 190, 220), CircleSector, 30.5f, 200.25f);
    arc.SetLineEntryPos(1, 0.5f);
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const Bytes bytes = Store(medium, [&](CArchive& ar) { arc.Serialize(ar); });
        // The in-memory form always holds the positions.
        host.m_nLoadVersion = medium == Medium::Memory ? 40 : 92;
        CEmbCirc loaded;
        Load(medium, bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        int kind = 0;
        float start = 0, end = 0;
        loaded.GetCircleShape(kind, start, end);
        EXPECT_EQ(kind, CircleSector);
        EXPECT_EQ(start, 30.5f);
        EXPECT_EQ(end, 200.25f);
        EXPECT_EQ(loaded.GetEllipseRect(), CRect(-10, 20, 190, 220));
        int k = 0;
        float f = 0;
        loaded.GetLineEntryPos(k, f);
        EXPECT_EQ(k, 1);
        EXPECT_EQ(f, 0.5f);
    }
    // A cut record leaves the object as it was.
    Bytes bytes = Store(Medium::Memory, [&](CArchive& ar) { arc.Serialize(ar); });
    // The read fails only near the end of the record, after earlier values have been read. The old
    // rectangle survives only if nothing is taken over before the whole record is in.
    bytes.resize(bytes.size() - 3);
    CEmbCirc loaded(design, CRect(0, 0, 10, 10), CircleEllipse);
    EXPECT_THROW(Load(Medium::Memory, bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetEllipseRect(), CRect(0, 0, 10, 10));
}

TEST_F(EmbCircTest, FilesBeforeVersion41StoreNoPositions) {
    CTilePat empty;
    host.m_MotifPats.Add(empty);
    host.m_TilePats.Add(empty);
    host.m_nLoadVersion = 40;
    Record r;
    // After the common path part come the kind, the two angles and the rectangle, with no entry or
    // exit positions among them.
    r.Version40Path(CRect(0, 0, 200, 200)).W(CircleSector).F(90.0f).F(180.0f).Ws({0, 0, 200, 200});
    CEmbCirc loaded;
    Load(Medium::Disk, r.bytes(), [&](CArchive& ar) { loaded.Serialize(ar); });
    int kind = 0;
    float start = 0, end = 0;
    loaded.GetCircleShape(kind, start, end);
    EXPECT_EQ(kind, CircleSector);
    EXPECT_EQ(end, 180.0f);
    // The exits go to the end of the sector's last segment.
    int k = -1;
    float f = -1;
    loaded.GetLineExitPos(k, f);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(f, 1.0f);
    loaded.GetRegionExitPos(k, f);
    EXPECT_EQ(k, 2);
}

TEST_F(EmbCircTest, CopiesAndTrialAngles) {
    CEmbCirc arc(design, CRect(0, 0, 200, 200), CircleArc, 90.0f, 180.0f);
    const std::unique_ptr<CEmbObj> clone = arc.Clone();
    auto* copy = dynamic_cast<CEmbCirc*>(clone.get());
    ASSERT_NE(copy, nullptr);
    int kind = 0;
    float start = 0, end = 0;
    copy->GetCircleShape(kind, start, end);
    EXPECT_EQ(kind, CircleArc);
    EXPECT_EQ(start, 90.0f);
    EXPECT_TRUE(copy->IsOpen());

    // Outside a doughnut every angle may be tried; inside one the hole must stay inside.
    EXPECT_EQ(arc.TestCircleShape(0.0f, 10.0f), 1);
    CTestShape owner = Square(design, 300, FALSE, -50, -50);
    CEmbCirc hole(design, CRect(0, 0, 200, 200), CircleEllipse);
    CObList holes;
    holes.AddTail(&hole);
    owner.SetDoughnut(holes);
    EXPECT_EQ(hole.TestCircleShape(10.0f, 20.0f), 1);
    // The hole now spans x from 200 to 400 and no longer lies inside its owner, so the angles
    // accepted a moment ago are refused.
    hole.GetTransform()->Translate(200, 0);
    hole.Move(0, 0);
    EXPECT_EQ(hole.TestCircleShape(10.0f, 20.0f), 0);
    // A trial, accepted or refused, must not leave its angles in the object.
    hole.GetCircleShape(kind, start, end);
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 0.0f);
}

TEST_F(EmbCircTest, HorizontalDiameterInDesignCoordinates) {
    CEmbCirc circle(design, CRect(0, 0, 200, 101), CircleEllipse);
    circle.Rotate(0, 0, 90.0f);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The diameter lies on the rectangle's middle row, halved in whole numbers: 101 / 2 = 50. The
    // quarter turn maps (x, y) to (-y, x), so (0, 50) becomes (-50, 0) and (200, 50) becomes (-50,
    // 200).
    circle.GetHorizontalDiameter(x1, y1, x2, y2);
    EXPECT_NEAR(x1, -50.0f, 1e-3);
    EXPECT_NEAR(y1, 0.0f, 1e-3);
    EXPECT_NEAR(x2, -50.0f, 1e-3);
    EXPECT_NEAR(y2, 200.0f, 1e-3);
}

TEST(CubicPointTest, FindsPointsOnACubic) {
    const int x[4] = {0, 0, 100, 100}, y[4] = {0, 55, 100, 100};
    int ox = 0, oy = 0;
    double t = -1;
    EXPECT_EQ(FindPointOnCubic(200, 50, x, y, ox, oy, t, 5, 5), 0); // outside the box
    EXPECT_EQ(FindPointOnCubic(50, 73, x, y, ox, oy, t, 5, 5), 1);  // near the curve, found along x
    // At t = 0.5 the curve is at x = 50 and y = (3 * 55 + 3 * 100 + 100) / 8 = 70.6, rounded to
    // 71. The point at 73 is within the tolerance of 5; the one at 60 below is not.
    EXPECT_EQ(ox, 50);
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_EQ(oy, 71);
    EXPECT_EQ(FindPointOnCubic(50, 60, x, y, ox, oy, t, 5, 5), 0); // inside the box, off the curve
    const int lx[4] = {0, 10, 20, 30}, ly[4] = {0, 0, 0, 0};
    EXPECT_EQ(FindPointOnCubic(15, 2, lx, ly, ox, oy, t, 5, 5), 1);
    EXPECT_NEAR(t, 0.5, 1e-9);
    // All four control points coincide, so no t can be told from another; even a point two units
    // away is not found.
    const int px[4] = {7, 7, 7, 7};
    EXPECT_EQ(FindPointOnCubic(7, 9, px, px, ox, oy, t, 5, 5), 0); // a curve of one point
}

TEST(CubicPointTest, BisectionFindsSignChangesOnly) {
    bool found = false;
    // The limits may be given in either order; here the upper one comes first.
    EXPECT_NEAR(BisectRoot([](double u) { return u - 0.3; }, 1.0, 0.0, 1e-9, found), 0.3, 1e-8);
    EXPECT_TRUE(found);
    // There is no sign change between 0 and 1. The 0.0 returned here could also be a real root, as
    // in the next case, so callers must look at the flag.
    EXPECT_EQ(BisectRoot([](double u) { return u + 1.0; }, 0.0, 1.0, 1e-5, found), 0.0);
    EXPECT_FALSE(found);
    // The root lies exactly on a limit and counts as found, although no interval can ever be as
    // narrow as a tolerance of -1.
    EXPECT_EQ(BisectRoot([](double u) { return u; }, 0.0, 1.0, -1.0, found), 0.0);
    EXPECT_TRUE(found);
}

} // namespace
