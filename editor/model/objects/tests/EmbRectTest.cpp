/*
 * Checks a rectangle object with square or rounded corners: how its outline is built, how its
 * corner radius is stored and limited, and how it fares under placement, holes and archiving. The
 * outline is a chain of numbered anchor segments that starts and ends in the middle of the bottom
 * edge; square corners give segments 0 to 4, rounded ones 0 to 8. Entry and exit positions are a
 * segment number with a fraction along it, so their meaning depends on the numbering in force. The
 * tests build their objects on the fixture's design and steer the default radius and the file
 * version through its host, which has to be set before the load or construction that reads it.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbRect.h"

#include <cmath>

namespace {

class EmbRectTest : public HostTest {
protected:
    // The outline in object coordinates with the polyline index that ends each anchor segment.
    struct Built {
        std::vector<CPoint> points;
        std::vector<CPoint> ends; // the point that ends each anchor segment
    };
    // The anchors are indices into the points of the same outline, so both have to come from one
    // MakeOutlinePolyline call. A segment without length still has its entry, which is why the
    // same point can stand twice in a row in ends.
    static Built Build(CEmbRect& rect) {
        CPolylineBufI outline;
        CWordArray anchors;
        rect.MakeOutlinePolyline(outline, anchors);
        Built b{PointsOf(outline), {}};
        for (INT_PTR k = 0; k < anchors.GetSize(); ++k)
            b.ends.push_back(b.points[anchors.GetAt(k)]);
        return b;
    }
    // Gives all four positions one value, so that a radius change that carries some of them and
    // forgets another shows up in the check.
    static void SetAllPositions(CEmbRect& rect, int k, float f) {
        rect.SetLineEntryPos(k, f);
        rect.SetLineExitPos(k, f);
        rect.SetRegionEntryPos(k, f);
        rect.SetRegionExitPos(k, f);
    }
};

// The start's x is (-5 + 100) / 2 = 47; from there the points run left, up, along the top and down
// again. The start splits the bottom edge in two, so four sides make five segments. Rounded
// corners add four arcs, which makes nine, 0 to 8.
TEST_F(EmbRectTest, ANewRectangleTakesTheDesignsRadiusAndStartsAtTheBottomMiddle) {
    CEmbRect square(design, CRect(-5, 0, 100, 61), FALSE);
    EXPECT_EQ(square.GetRadius(), 0);
    EXPECT_EQ(square.GetRect(), CRect(-5, 0, 100, 61));
    const Built b = Build(square);
    EXPECT_EQ(b.points, (std::vector<CPoint>{{47, 61}, {-5, 61}, {-5, 0}, {100, 0}, {100, 61}, {47, 61}}));
    EXPECT_EQ(b.ends.size(), 5u);
    EXPECT_EQ(square.GetRunType(), 4);
    int k = -1;
    float f = -1;
    square.GetLineExitPos(k, f);
    EXPECT_EQ(k, 4);
    EXPECT_EQ(f, 1.0f);
    square.GetRegionEntryPos(k, f);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(f, 0.0f);
    // Both base points at the centre, each sum halved towards zero.
    square.SetRegionKind(REGION_RADIAL);
    CPoint base;
    ASSERT_TRUE(square.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(47, 30));
    square.SetRegionKind(REGION_CCS);
    ASSERT_TRUE(square.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(47, 30));

    CEmbRect rounded(design, CRect(0, 0, 300, 300), TRUE);
    EXPECT_EQ(rounded.GetRadius(), 100);
    rounded.GetRegionExitPos(k, f);
    EXPECT_EQ(k, 8);
    EXPECT_EQ(rounded.GetLastAnchorSegment(), 8);
    // A radius the record cannot hold is held to what it can.
    host.m_nCornerRadius = 40000;
    // The rectangle is 10 x 10 here, yet the full maximum comes back: the stored radius is limited
    // by the record's range, not by the size of the rectangle.
    EXPECT_EQ(CEmbRect(design, CRect(0, 0, 10, 10), TRUE).GetRadius(), CEmbRect::kMaxRadius);
}

// In the rounded numbering even segments are straight and odd ones are arcs. The radius used is
// the smallest of the one set and half the width and height. For 101 x 61 at 300 that is min(300,
// 50, 30) = 30, with the centre at (60, 50). The top edge then runs from 60 - 20 = 40 to 60 + 20 =
// 80, and the odd unit falls to the right-hand arcs, which span 31 across where the left-hand ones
// span 30.
TEST_F(EmbRectTest, RoundedOutlinesLimitTheRadiusToTheRectangle) {
    struct Case {
        const char* what;
        CRect rect;
        int radius;
        std::vector<CPoint> ends; // start, then the end of segments 0 to 8
    } cases[] = {
        // R = 30, hx = 20, hy = 0: the vertical straight pieces have no length.
        {"100 x 60 at 40",
         {0, 0, 100, 60},
         40,
         {{50, 60}, {30, 60}, {0, 30}, {0, 30}, {30, 0}, {70, 0}, {100, 30}, {100, 30}, {70, 60}, {50, 60}}},
        {"200 x 100 at 20",
         {0, 0, 200, 100},
         20,
         {{100, 100},
          {20, 100},
          {0, 80},
          {0, 20},
          {20, 0},
          {180, 0},
          {200, 20},
          {200, 80},
          {180, 100},
          {100, 100}}},
        // A circle: every straight piece is a point.
        {"100 x 100 at 50",
         {0, 0, 100, 100},
         50,
         {{50, 100},
          {50, 100},
          {0, 50},
          {0, 50},
          {50, 0},
          {50, 0},
          {100, 50},
          {100, 50},
          {50, 100},
          {50, 100}}},
        // Odd sizes: the centre and the limit truncate.
        {"101 x 61 at 300",
         {10, 20, 111, 81},
         300,
         {{60, 81},
          {40, 81},
          {10, 50},
          {10, 50},
          {40, 20},
          {80, 20},
          {111, 50},
          {111, 50},
          {80, 81},
          {60, 81}}},
    };
    for (const Case& c : cases) {
        CEmbRect rect(design, c.rect, TRUE);
        rect.SetRadius(c.radius);
        const Built b = Build(rect);
        // The start is put in front because ends begins with the end of segment 0, not with its
        // beginning.
        std::vector<CPoint> ends{b.points.front()};
        ends.insert(ends.end(), b.ends.begin(), b.ends.end());
        EXPECT_EQ(ends, c.ends) << c.what;
        // The limit applies while the outline is made. The radius set is kept, so a rectangle with
        // 40 set and 30 drawn still reports 40.
        EXPECT_EQ(rect.GetRadius(), c.radius) << c.what;
    }

    // The first case point by point: the arcs are cubics with handles of k = 17.
    CEmbRect rect(design, CRect(0, 0, 100, 60), TRUE);
    rect.SetRadius(40);
    CPolylineBufI expected;
    expected.MoveTo(50, 60);
    expected.LineTo(30, 60);
    // From (30, 60) to (0, 30) the handles lie 17 along the edges towards the corner: 30 - 17 = 13
    // on the bottom edge and 30 + 17 = 47 on the left one.
    expected.BezierTo(13, 60, 0, 47, 0, 30);
    // The left edge has no length at this radius but keeps its place as segment 2, so the segments
    // after it keep their numbers.
    expected.LineTo(0, 30);
    expected.BezierTo(0, 13, 13, 0, 30, 0);
    expected.LineTo(70, 0);
    expected.BezierTo(87, 0, 100, 13, 100, 30);
    expected.LineTo(100, 30);
    expected.BezierTo(100, 47, 87, 60, 70, 60);
    expected.LineTo(50, 60);
    // Both sides flatten their curves through the same polyline class, so the comparison does not
    // depend on how many points an arc is broken into.
    EXPECT_EQ(Build(rect).points, PointsOf(expected));
    EXPECT_EQ(rect.GetAnchorSegmentLength(2), 0.0f);
    EXPECT_EQ(rect.GetAnchorSegmentLength(6), 0.0f);
}

TEST_F(EmbRectTest, HandleLengthOfAQuarterCircle) {
    // The expected values are the radius times 4/3 * (sqrt(2) - 1), about 0.5523, rounded to the
    // nearest integer: 30 gives 16.57 and so 17, 40 gives 22.09 and so 22.
    const int cases[][2] = {{0, 0}, {1, 1}, {3, 2}, {30, 17}, {40, 22}, {100, 55}, {32767, 18097}};
    for (const auto& c : cases)
        EXPECT_EQ(CEmbRect::GetHandleLength(c[0]), c[1]) << c[0];
}

// Straight segment k of the square numbering is segment 2k of the rounded one, and its fraction
// carries over both ways. An arc has no counterpart among square corners, so an odd k goes to the
// end of segment (k - 1) / 2. Arc 5, for instance, joins the top edge to the right one and becomes
// segment 2 at 1.0, the top right corner.
TEST_F(EmbRectTest, ARadiusChangeCarriesThePositionsToTheOtherNumbering) {
    struct Case {
        int from, to;
        int k;
        float f;
        int held; // the radius stored
        int k2;
        float f2;
    } cases[] = {
        {0, 100, 3, 0.25f, 100, 6, 0.25f},   // the right edge
        {0, 40000, 2, 0.5f, 32767, 4, 0.5f}, // held to 16 bits
        {100, 0, 5, 0.4f, 0, 2, 1.0f},       // an arc: onto its corner
        {100, 0, 6, 0.3f, 0, 3, 0.3f},       // a straight piece keeps its fraction
        {100, 0, 8, 1.0f, 0, 4, 1.0f},       {100, -7, 7, 0.5f, 0, 3, 1.0f}, // below 0: square corners
        {100, 50, 5, 0.4f, 50, 5, 0.4f}, // between two radii nothing moves
        {0, 0, 3, 0.25f, 0, 3, 0.25f},       {0, -7, 3, 0.25f, 0, 3, 0.25f},
    };
    for (const Case& c : cases) {
        CEmbRect rect(design, CRect(0, 0, 300, 200), c.from != 0);
        // The starting radius is set before the positions, so that k is counted in the numbering
        // that belongs to it.
        rect.SetRadius(c.from);
        SetAllPositions(rect, c.k, c.f);
        rect.SetRadius(c.to);
        EXPECT_EQ(rect.GetRadius(), c.held) << c.from << " to " << c.to;
        // No expected position is -1, so a getter that leaves its outputs untouched fails the
        // comparison.
        int k = -1;
        float f = -1;
        for (int which = 0; which < 4; ++which) {
            which == 0   ? rect.GetLineEntryPos(k, f)
            : which == 1 ? rect.GetLineExitPos(k, f)
            : which == 2 ? rect.GetRegionEntryPos(k, f)
                         : rect.GetRegionExitPos(k, f);
            EXPECT_EQ(k, c.k2) << c.from << " to " << c.to << " position " << which;
            EXPECT_EQ(f, c.f2) << c.from << " to " << c.to << " position " << which;
        }
    }
    // The shape follows at once: a square has 5 anchor segments again.
    CEmbRect rect(design, CRect(0, 0, 300, 200), TRUE);
    rect.SetRadius(0);
    EXPECT_EQ(rect.GetLastAnchorSegment(), 4);
    EXPECT_EQ(*rect.GetShapeRect(), CRect(0, 0, 300, 200));
}

// The second Move has no effect until the mark is cleared. The start (50, 60) therefore lands on
// (60, 80); applied twice, the offset would take it to (70, 100).
TEST_F(EmbRectTest, PlacementChangesOnlyTheTransformAndOncePerEdit) {
    CEmbRect rect(design, CRect(0, 0, 100, 60), TRUE);
    rect.SetRadius(20);
    rect.Move(10, 20);
    rect.Move(10, 20); // reached a second time in the same edit
    CPolylineBufI outline;
    rect.GetOutline(outline);
    EXPECT_EQ(outline.m_pBuf[0], CPoint(60, 80));
    EXPECT_EQ(*rect.GetShapeRect(), CRect(10, 20, 110, 80));
    // Ends the first edit, so that the rotation counts as a new one.
    rect.ClearMovedMark(FALSE);
    rect.Rotate(0, 0, 90.0f);
    rect.GetOutline(outline);
    // The expected start is taken through the object's own transform, so the check holds whichever
    // way a positive angle turns.
    CPoint start(50, 60);
    rect.ObjectToDesign(start);
    EXPECT_EQ(outline.m_pBuf[0], start);
    CRect bounds;
    outline.GetBoundRect(&bounds);
    // The shape's rectangle encloses the outline as placed. A quarter turn swaps its sides, 100 x
    // 60 becoming 60 x 100, while the object's own rectangle stays as it was.
    EXPECT_EQ(*rect.GetShapeRect(), bounds);
    EXPECT_EQ(bounds.Width(), 60);
    EXPECT_EQ(bounds.Height(), 100);
    // The rectangle and radius are those of the tool.
    EXPECT_EQ(rect.GetRect(), CRect(0, 0, 100, 60));
    EXPECT_EQ(rect.GetRadius(), 20);
}

// A radius of 100 makes a circle of the 200 x 200 square and cuts away the corner where the hole
// lies, while a radius of 5 trims too little to reach it. The same radius is accepted before the
// hole is added, so the refusal comes from the hole.
TEST_F(EmbRectTest, ARadiusThatWouldCutAHoleIsRefusedAndLeftOut) {
    CEmbRect owner(design, CRect(0, 0, 200, 200), FALSE);
    EXPECT_TRUE(owner.CanSetRadius(100)); // outside a doughnut
    CTestShape corner = Square(design, 20, FALSE, 5, 5);
    CObList holes;
    holes.AddTail(&corner);
    owner.SetDoughnut(holes);
    EXPECT_FALSE(owner.CanSetRadius(100));
    EXPECT_TRUE(owner.CanSetRadius(5));
    // CanSetRadius only answers the question; even after a yes the radius is unchanged.
    EXPECT_EQ(owner.GetRadius(), 0);
    CPolylineBufI outline;
    owner.GetOutline(outline);
    // Six points are the square outline: the start, four corners and the start again. An arc would
    // have added more.
    EXPECT_EQ(outline.m_nCount, 6);
}

TEST_F(EmbRectTest, RecordRoundTrip) {
    CEmbRect rect(design, CRect(-10, 20, 290, 220), TRUE);
    rect.SetRadius(35);
    // Differs from the default start, so a load that reset the positions instead of reading them
    // would be noticed.
    rect.SetLineEntryPos(3, 0.5f);
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const Bytes bytes = Store(medium, [&](CArchive& ar) { rect.Serialize(ar); });
        // The memory form holds the positions whatever the document's version.
        host.m_nLoadVersion = medium == Medium::Memory ? 40 : 92;
        CEmbRect loaded;
        Load(medium, bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetRadius(), 35);
        EXPECT_EQ(loaded.GetRect(), CRect(-10, 20, 290, 220));
        int k = -1;
        float f = -1;
        loaded.GetLineEntryPos(k, f);
        EXPECT_EQ(k, 3);
        EXPECT_EQ(f, 0.5f);
        loaded.GetRegionExitPos(k, f);
        EXPECT_EQ(k, 8);
        EXPECT_EQ(f, 1.0f);
    }
}

TEST_F(EmbRectTest, AVersion40FileRecordResetsThePositions) {
    CTilePat empty;
    host.m_MotifPats.Add(empty);
    host.m_TilePats.Add(empty);
    host.m_nLoadVersion = 40;
    Record r;
    // The rectangle's own part of the record is five 16-bit words: the radius, then left, top,
    // right and bottom.
    r.Version40Path(CRect(0, 0, 100, 60)).Ws({40, 0, 0, 100, 60});
    CEmbRect loaded;
    Load(Medium::Disk, r.bytes(), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetRadius(), 40);
    EXPECT_EQ(loaded.GetRect(), CRect(0, 0, 100, 60));
    int k = -1;
    float f = -1;
    loaded.GetLineExitPos(k, f);
    // The reset puts the exit at the end of the last segment, which depends on the radius just
    // read: 40 means rounded corners and so segment 8.
    EXPECT_EQ(k, 8);
    EXPECT_EQ(f, 1.0f);

    // A radius below 0 is read as square corners; values sign-extend.
    Record negative;
    // Read into the object that already holds radius 40, so the load has to replace the old radius
    // and bring the outline back to five segments.
    negative.Version40Path(CRect(0, 0, 100, 60)).Ws({-3, -100, -60, 0, 0});
    Load(Medium::Disk, negative.bytes(), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetRadius(), 0);
    EXPECT_EQ(loaded.GetRect(), CRect(-100, -60, 0, 0));
    EXPECT_EQ(loaded.GetLastAnchorSegment(), 4);
}

// Serialize may change the rectangle and radius only once the whole record has been read. The
// target starts with another rectangle and radius 0, so a value taken over from a partial record
// would show. The cuts run from an empty record to one that lacks its last byte.
TEST_F(EmbRectTest, EveryCutOfTheRecordIsRefusedAndLeavesTheObject) {
    CEmbRect rect(design, CRect(0, 0, 100, 60), TRUE);
    const Bytes bytes = Store(Medium::Memory, [&](CArchive& ar) { rect.Serialize(ar); });
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const Bytes part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        CEmbRect loaded(design, CRect(1, 2, 3, 4), FALSE);
        EXPECT_THROW(Load(Medium::Memory, part, [&](CArchive& ar) { loaded.Serialize(ar); }),
                     CArchiveException)
            << cut;
        EXPECT_EQ(loaded.GetRect(), CRect(1, 2, 3, 4)) << cut;
        EXPECT_EQ(loaded.GetRadius(), 0) << cut;
    }
}

// Each rectangle has one coordinate outside -32768 to 32767. Cut to 16 bits, 32768 would come back
// as -32768 and 40000 as -25536, so storing throws instead.
TEST_F(EmbRectTest, ARectangleBeyond16BitsIsNotStoredWrapped) {
    for (const CRect& r : {CRect(0, 0, 32768, 10), CRect(-32769, 0, 10, 10), CRect(0, 0, 10, 40000)}) {
        CEmbRect rect(design, r, FALSE);
        EXPECT_THROW(Store(Medium::Memory, [&](CArchive& ar) { rect.Serialize(ar); }), CArchiveException)
            << r.left << " " << r.right << " " << r.bottom;
    }
    // The limits themselves are allowed. The range applies to each coordinate and not to the
    // width, which is 65535 here.
    CEmbRect edge(design, CRect(-32768, -32768, 32767, 32767), FALSE);
    EXPECT_NO_THROW(Store(Medium::Memory, [&](CArchive& ar) { edge.Serialize(ar); }));
}

TEST_F(EmbRectTest, ReadAndWrittenAsItsOwnClass) {
    CEmbRect rect(design, CRect(0, 0, 100, 60), TRUE);
    // Cloned through the base interface, so the cast below fails if the copy is not a rectangle
    // object itself.
    const std::unique_ptr<CEmbObj> clone = rect.Clone();
    auto* copy = dynamic_cast<CEmbRect*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRadius(), 100);
    EXPECT_EQ(copy->GetRect(), CRect(0, 0, 100, 60));

    // Writing through a CObject pointer stores the class ahead of the data, unlike a direct
    // Serialize call. That is what lets ReadObject create the right type.
    const Bytes bytes = Store(Medium::Disk, [&](CArchive& ar) { ar << static_cast<const CObject*>(&rect); });
    std::unique_ptr<CObject> read;
    // With no class requested ReadObject accepts whatever the record names. The caller owns the
    // object it returns, hence the unique_ptr.
    Load(Medium::Disk, bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(nullptr)); });
    ASSERT_NE(dynamic_cast<CEmbRect*>(read.get()), nullptr);
    EXPECT_STREQ(read->GetRuntimeClass()->m_lpszClassName, "CEmbRect");
    EXPECT_EQ(static_cast<CEmbRect*>(read.get())->GetRadius(), 100);
}

} // namespace
