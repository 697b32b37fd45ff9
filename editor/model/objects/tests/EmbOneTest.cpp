/*
 * Checks how a stitch object splits its segments into colour parts, places and scales them, and is
 * copied, hit and drawn. The object keeps the stitches apart from the transform: Describe(one)
 * shows them unplaced, GetSew and GetPartSew give the placed copy. The rectangles and the outline
 * follow a separate extent, which may be larger than the stitches. Some tests first set the host's
 * scale or sewing order, which the object reads.
 */
#include "ObjectsSupport.h"

#include "platform/core/base/Exceptions.h"

namespace {

class EmbOneTest : public HostTest {
protected:
    // Two runs of colour 20 (the second after a feed), then one of colour 30.
    static CSew Sample() {
        return SewOf({Seg(20, {{0, 0}, {10, 0}}), Seg(20, {{10, 0}, {20, 0}}), Seg(30, {{20, 0}, {20, 10}})});
    }
};

TEST_F(EmbOneTest, KindTestsForTheObjectBaseClassPassItOver) {
    CEmbOne one;
    // CEmbOne derives from CEmbObj in C++, but its runtime class does not lead to that base. Code
    // that searches with IsKindOf for CEmbObj passes stitch objects by and must ask for CEmbOne.
    EXPECT_FALSE(one.IsKindOf(RUNTIME_CLASS(CEmbObj)));
    EXPECT_TRUE(one.IsKindOf(RUNTIME_CLASS(CEmbOne)));
    std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("CEmbOne"));
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CEmbOne)));
    EXPECT_EQ(static_cast<CEmbOne*>(created.get())->GetScalable(), 1);
}

struct PartsCase {
    const char* name;
    CSew stitches;
    std::vector<DWORD> starts; // empty: the constructor without a list
    std::string parts;
    CColorList colors;
    int points;
};

TEST_F(EmbOneTest, StitchesAreSplitIntoColourParts) {
    const CSewSeg red1 = Seg(20, {{0, 0}, {10, 0}}), red2 = Seg(20, {{10, 0}, {20, 0}});
    const CSewSeg blue = Seg(30, {{20, 0}, {20, 10}});
    const PartsCase cases[] = {
        {"a colour change starts a part", Sample(), {}, "20:(0,0 10,0) 20:(10,0 20,0) | 30:(20,0 20,10)",
         {{0, 20}, {2, 30}}, 6},
        {"a listed start splits one colour", SewOf({red1, red2}), {0, 1}, "20:(0,0 10,0) | 20:(10,0 20,0)",
         {{0, 20}, {1, 20}}, 4},
        {"without the list one colour is one part", SewOf({red1, red2}), {}, "20:(0,0 10,0) 20:(10,0 20,0)",
         {{0, 20}}, 4},
        {"feeds between runs go", SewOf({red1, Feed(20, {20, 0}, {50, 0}), Seg(20, {{50, 0}, {60, 0}})}), {},
         "20:(0,0 10,0) 20:(50,0 60,0)", {{0, 20}}, 4},
        {"satin columns go", SewOf({Seg(20, {{0, 0}, {0, 9}, {5, 0}, {5, 9}}, SewSegSatin11), red2}), {},
         "20:(10,0 20,0)", {{0, 20}}, 2},
        {"a part of nothing but a feed is not kept", SewOf({red1, Feed(30, {10, 0}, {20, 0}), blue}), {},
         "20:(0,0 10,0) | 30:(20,0 20,10)", {{0, 20}, {1, 30}}, 4},
        {"past the list's last start its colour goes on", SewOf({red1, blue}), {0}, "20:(0,0 10,0) | 20:(20,0 20,10)",
         {{0, 20}, {1, 20}}, 4},
        {"the list's colours are the listed segments'", SewOf({red1, blue}), {1, 0}, "30:(0,0 10,0) | 20:(20,0 20,10)",
         {{0, 30}, {1, 20}}, 4},
    };
    // Starts in the resulting list count the segments that are left: red, feed, blue puts blue at
    // 1, not 2. Given starts choose colours, not positions: with {1, 0} part 0 takes the colour of
    // segment 1 (30) and part 1 that of segment 0 (20), while the stitches stay in order.
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDWordArray starts;
        for (DWORD s : c.starts)
            starts.Add(s);
        // An empty vector stands for no list at all, not for a list without entries.
        CEmbOne one = c.starts.empty() ? StitchObject(design, DataOf(c.stitches), 1)
                                       : StitchObject(design, DataOf(c.stitches), 1, starts);
        EXPECT_EQ(Describe(one), c.parts);
        EXPECT_EQ(one.GetColorList(), c.colors);
        EXPECT_EQ(one.GetPointCount(), c.points);
        EXPECT_EQ(one.GetPartCount(10), int(c.colors.size()));
        EXPECT_EQ(one.GetPartCount(92), int(c.colors.size()));
    }
}

TEST_F(EmbOneTest, BadPartStartsAreRefused) {
    // The segments are numbered 0-2, so a start of 3 is refused here, although loading a record
    // accepts starts past the end.
    EXPECT_THROW(StitchObject(design, DataOf(Sample()), 1, Indexes({0, 3})), CInvalidArgException);
    CEmbOne one;
    const CColorList none;
    // A colour list without entries is refused while there are stitches to colour; without
    // stitches it is accepted and gives no parts.
    EXPECT_THROW(one.SetSew(Sample(), &none), CInvalidArgException);
    one.SetSew(CSew(), &none);
    EXPECT_EQ(one.GetPartCount(0), 0);
}

TEST_F(EmbOneTest, TheRectanglesComeFromTheExtent) {
    CMask mask;
    mask.SetMask(-10, -20, 110, 120, 0, 0, 0, 0);
    CEmbOne one = StitchObject(design, DataOf(Sample(), mask), 1);
    EXPECT_EQ(*one.GetShapeRect(), CRect(-10, -20, 110, 120));
    EXPECT_EQ(*one.GetBoundRect(), CRect(-10, -20, 110, 120));

    // Turned, the rectangles hold the turned extent, not the turned stitches.
    CEmbOne diagonal = StitchObject(design, DataOf(SewOf({Seg(20, {{0, 0}, {100, 100}})})), 1);
    // Half the diagonal of the 100-unit square is 70.7, so the turned extent reaches from 50 -
    // 70.7 = -20.7 to 120.7, rounded to -21 and 121. The stitch line itself becomes vertical at x
    // = 50, and a rectangle around it has no width.
    diagonal.Rotate(50, 50, 45.0f);
    EXPECT_EQ(*diagonal.GetShapeRect(), CRect(-21, -21, 121, 121));
    EXPECT_EQ(*diagonal.GetBoundRect(), CRect(-21, -21, 121, 121));
    CRect stitches;
    diagonal.GetSew()->GetMinRect(&stitches, 1);
    EXPECT_EQ(stitches, CRect(50, -21, 50, 121));
}

TEST_F(EmbOneTest, WholeTurnsDoNothingAndNegativeAnglesTurnTheOtherWay) {
    for (float angle : {-360.0f, 0.0f, 360.0f, 720.0f}) {
        SCOPED_TRACE(angle);
        CEmbOne one = StitchObject(design, DataOf(Sample()), 1);
        one.Rotate(5, 5, angle);
        EXPECT_TRUE(one.GetTransform()->IsIdentity());
        EXPECT_EQ(*one.GetShapeRect(), CRect(0, 0, 20, 10));
    }
    CEmbOne minus = StitchObject(design, DataOf(Sample()), 1),
            plus = StitchObject(design, DataOf(Sample()), 1);
    minus.Rotate(5, 5, -90.0f);
    plus.Rotate(5, 5, 270.0f);
    EXPECT_TRUE(*minus.GetTransform() == *plus.GetTransform());
    // About (5, 5), the side that reached 15 units along x now reaches 15 along y, to 5 - 15 =
    // -10.
    EXPECT_EQ(*minus.GetShapeRect(), CRect(0, -10, 10, 10));
}

TEST_F(EmbOneTest, AnObjectThatMayNotBeScaledStillMoves) {
    CEmbOne fixed = StitchObject(design, DataOf(Sample()), 0);
    fixed.Scale(0, 0, -1.0f, 1.0f);
    EXPECT_TRUE(fixed.GetTransform()->IsIdentity());
    EXPECT_FALSE(fixed.GetHMirror());
    // The result is TRUE although nothing was scaled, so it does not tell whether the transform
    // changed.
    EXPECT_TRUE(fixed.KeepPatternScale(0, 0, 2.0f, 2.0f));
    EXPECT_TRUE(fixed.GetTransform()->IsIdentity());
    fixed.Move(5, 7);
    EXPECT_EQ(*fixed.GetShapeRect(), CRect(5, 7, 25, 17));
    EXPECT_EQ(Describe(*fixed.GetSew()), "20:(5,7 15,7) 20:(15,7 25,7) 30:(25,7 25,17)");

    CEmbOne scalable = StitchObject(design, DataOf(Sample()), 1);
    scalable.Scale(0, 0, 2.0f, 3.0f);
    EXPECT_EQ(*scalable.GetShapeRect(), CRect(0, 0, 40, 30));
    EXPECT_EQ(Describe(*scalable.GetPartSew(1)), "30:(40,0 40,30)");
}

TEST_F(EmbOneTest, PartColours) {
    CEmbOne one = StitchObject(design, DataOf(Sample()), 1);
    EXPECT_EQ(one.GetPartColor(1), 30u);
    // The getter answers UINT(-1) for a part that does not exist, where the setter throws.
    EXPECT_EQ(one.GetPartColor(2), UINT(-1));
    EXPECT_EQ(one.GetPartColor(-1), UINT(-1));
    EXPECT_THROW(one.SetPartColor(2, 40), CInvalidArgException);

    // Reading the placed copy before the recolouring matters: a copy kept from here would still
    // show 20 below.
    ASSERT_EQ(Describe(*one.GetPartSew(0)), "20:(0,0 10,0) 20:(10,0 20,0)");
    one.SetPartColor(0, 40);
    EXPECT_EQ(Describe(one), "40:(0,0 10,0) 40:(10,0 20,0) | 30:(20,0 20,10)");
    EXPECT_EQ(one.GetColorList(), (CColorList{{0, 40}, {2, 30}}));
    // The design-space copy follows.
    EXPECT_EQ(Describe(*one.GetPartSew(0)), "40:(0,0 10,0) 40:(10,0 20,0)");

    CDWordArray colors;
    CWordArray parts;
    parts.Add(1);
    parts.Add(0);
    // Colours come in the order of the parts asked for, here 1 and then 0. TRUE means that they
    // agree, which holds for an empty request too.
    EXPECT_FALSE(one.GetPartColors(parts, colors));
    ASSERT_EQ(colors.GetSize(), 2);
    EXPECT_EQ(colors[0], 30u);
    EXPECT_EQ(colors[1], 40u);
    one.SetPartColors(Indexes({0, 1}), 50);
    EXPECT_TRUE(one.GetPartColors(parts, colors));
    EXPECT_TRUE(one.GetPartColors(CWordArray(), colors));
    EXPECT_EQ(colors.GetSize(), 0);
}

TEST_F(EmbOneTest, PartsInSewingOrder) {
    CEmbOne one = StitchObject(design, DataOf(Sample()), 1),
            other = StitchObject(design, DataOf(Sample()), 1);
    const CSewOrderList* own = one.GetSewOrderList();
    ASSERT_EQ(own->GetCount(), 2);
    EXPECT_TRUE(own->GetHead() == CSewOrderElement(&one, 0));
    EXPECT_TRUE(own->GetTail() == CSewOrderElement(&one, 1));

    // The design sews part 1 before part 0, and the other object's entry must be passed over.
    host.m_SewOrder.AddTail(CSewOrderElement(&other, 0));
    host.m_SewOrder.AddTail(CSewOrderElement(&one, 1));
    host.m_SewOrder.AddTail(CSewOrderElement(&one, 0));
    one.Move(0, 100);
    CSew out;
    CColorList colors;
    CWordArray parts;
    one.GetPartStitchesInSewOrder(out, colors, parts);
    // The parts are joined as the design is sewn: a feed leads to the second one.
    EXPECT_EQ(Describe(out), "30:(20,100 20,110) 20:F(20,110 0,100) 20:(0,100 10,100) 20:(10,100 20,100)");
    // The second start is the feed, segment 1: it has the colour of the part it leads to and
    // counts as its beginning.
    EXPECT_EQ(colors, (CColorList{{0, 30}, {1, 20}}));
    ASSERT_EQ(parts.GetSize(), 2);
    EXPECT_EQ(parts[0], 1);
    EXPECT_EQ(parts[1], 0);
}

TEST_F(EmbOneTest, StartAndEndPointsGoThroughThePlacement) {
    CEmbOne one =
        StitchObject(design, DataOf(SewOf({Seg(20, {{0, 0}, {10, 0}}), Seg(30, {{10, 0}, {21, 3}})})), 1);
    // (0, 0) lands on (0.5, -0.5) and rounds to (1, -1); (21, 3) lands on (21.5, 2.5) and rounds
    // to (22, 3).
    one.SetTransform(CAffineTrans(1, 0, 0, 1, 0.5f, -0.5f));
    EXPECT_EQ(one.GetStartPoint(0), CPoint(1, -1)); // halves away from zero
    EXPECT_EQ(one.GetEndPoint(1), CPoint(22, 3));
    EXPECT_THROW(one.GetStartPoint(2), CInvalidArgException);
    EXPECT_THROW(one.GetEndPoint(-1), CInvalidArgException);

    CRect rect;
    one.Move(10, 0);
    one.GetPartDesignRect(1, rect);
    EXPECT_EQ(rect, CRect(21, -1, 32, 3));
    EXPECT_THROW(one.GetPartDesignRect(2, rect), CInvalidArgException);
}

TEST_F(EmbOneTest, ACopyKeepsTheStitchesWithoutFeedsAndRecountsItsColourParts) {
    CEmbOne one = StitchObject(
        design, DataOf(SewOf({Seg(20, {{0, 0}, {10, 0}, {20, 0}}), Seg(30, {{20, 0}, {20, 10}})})), 0);
    ASSERT_TRUE(one.InsertFeedSegment(2, CPoint(15, 5)));
    ASSERT_EQ(one.GetColorList(), (CColorList{{0, 20}, {3, 30}}));
    one.Move(3, 4);

    // With its feed the original starts part 1 at segment 3. The copy has segments 0-2, so that
    // start would lie past its end and must be recounted as 2.
    const std::unique_ptr<CEmbObj> clone = one.Clone();
    ASSERT_TRUE(clone && clone->IsKindOf(RUNTIME_CLASS(CEmbOne)));
    CEmbOne& copy = static_cast<CEmbOne&>(*clone);
    EXPECT_EQ(Describe(copy), "20:(0,0 10,0) 20:(15,5 20,0) | 30:(20,0 20,10)");
    EXPECT_EQ(copy.GetColorList(), (CColorList{{0, 20}, {2, 30}}));
    EXPECT_EQ(copy.GetPointCount(), 6);
    EXPECT_EQ(copy.GetScalable(), 0);
    EXPECT_EQ(*copy.GetShapeRect(), *one.GetShapeRect());
    EXPECT_EQ(Describe(*copy.GetPartSew(1)), "30:(23,4 23,14)");
}

TEST_F(EmbOneTest, NeedleLinesAreHitWithinFiveUnits) {
    CEmbOne one =
        StitchObject(design, DataOf(SewOf({Seg(20, {{0, 0}, {100, 0}}), Seg(30, {{0, 50}, {100, 50}})})), 1);
    one.Move(0, 100);
    const struct {
        CPoint point;
        int part;
        BOOL hit;
    } cases[] = {
        {{50, 104}, -1, TRUE}, {{50, 104}, 0, TRUE},   {{50, 104}, 1, FALSE}, {{50, 110}, -1, FALSE},
        {{50, 4}, -1, FALSE},  {{50, 148}, 1, TRUE},   {{50, 148}, 2, FALSE},
    };
    // After the move the lines lie at y = 100 and 150. Part -1 tests both: (50, 104) is 4 away and
    // hits, (50, 110) is 10 away and misses. A part that does not exist gives no hit instead of
    // throwing.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " part " << c.part);
        EXPECT_EQ(one.HitTestStitches(c.point, c.part), c.hit);
    }
}

TEST_F(EmbOneTest, PointHitsPreferThePointDrawnLast) {
    CEmbOne one = StitchObject(design, DataOf(SewOf({Seg(20, {{0, 0}, {3, 0}})})), 1);
    const struct {
        int x;
        int index;
    } cases[] = {{1, 1}, {-5, 0}, {-6, -1}, {8, 1}, {9, -1}};
    // The points lie at x = 0 and 3 and are hit up to 5 units away, 5 included. At x = 1 both are
    // in reach, and the later one wins although the first is nearer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(one.HitTestPoint(CPoint(c.x, 0)), c.index);
    }
}

TEST_F(EmbOneTest, PointsAreSelectedByTheirDevicePositions) {
    host.m_nScale = 2;
    CEmbOne one = StitchObject(
        design,
        DataOf(SewOf({Seg(20, {{0, 0}, {10, 0}}), Feed(20, {10, 0}, {20, 0}), Seg(30, {{20, 0}, {30, 0}})})),
        1);
    CDWordArray selected;
    // At scale 2 the points stand at 0, 5, 10 and 15 on the device, so 4-11 takes the second and
    // third. The feed between them uses up no index.
    one.SelectPointsInRect(CRect(4, -1, 11, 1), selected);
    ASSERT_EQ(selected.GetSize(), 2);
    EXPECT_EQ(selected[0], 1u);
    EXPECT_EQ(selected[1], 2u);
}

TEST_F(EmbOneTest, SelectedPointsAreFilledAndTheOthersOutlined) {
    Canvas canvas(60, 30);
    CEmbOne one = StitchObject(design, DataOf(SewOf({Seg(20, {{10, 10}, {30, 10}})})), 1);
    // DrawPoints must set its own raster mode, or the boxes would invert the canvas instead of
    // showing their colours, and then restore the caller's.
    const int rop = canvas.dc.SetROP2(R2_NOT);
    one.DrawPoints(&canvas.dc, &canvas.dc, Indexes({0}));
    EXPECT_EQ(canvas.dc.GetROP2(), R2_NOT);
    canvas.dc.SetROP2(rop);

    const COLORREF red = RGB(200, 0, 0), grey = RGB(70, 70, 70), white = RGB(255, 255, 255);
    // A box reaches 4 pixels either side of its point: (14, 14) is drawn, (15, 15) is not. The
    // middle is black for a selected point and left white for the others.
    EXPECT_EQ(canvas.Pixel(6, 6), red);
    EXPECT_EQ(canvas.Pixel(14, 14), red);
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(15, 15), white);
    EXPECT_EQ(canvas.Pixel(26, 6), grey);
    EXPECT_EQ(canvas.Pixel(34, 14), grey);
    EXPECT_EQ(canvas.Pixel(30, 10), white);
}

TEST_F(EmbOneTest, DrawingShowsThePartAndOnRequestTheExtentFrame) {
    CMask mask;
    mask.SetMask(5, 5, 55, 25, 0, 0, 0, 0);
    // Threads the database does not hold are drawn black.
    CEmbOne one = StitchObject(
        design, DataOf(SewOf({Seg(500, {{10, 15}, {50, 15}}), Seg(501, {{10, 20}, {50, 20}})}), mask), 1);
    const COLORREF white = RGB(255, 255, 255);
    {
        Canvas canvas(60, 30);
        one.Draw(&canvas.dc, 0, TRUE);
        EXPECT_NE(canvas.Pixel(30, 15), white);
        EXPECT_EQ(canvas.Pixel(30, 20), white);
        EXPECT_EQ(canvas.Pixel(5, 5), white);
    }
    {
        Canvas canvas(60, 30);
        one.Draw(&canvas.dc, 1, FALSE);
        EXPECT_NE(canvas.Pixel(30, 20), white);
        // The dotted frame along the extent's edges.
        int frame = 0;
        // The two edges have 2 * 51 = 102 pixels; fewer than that being drawn shows the gaps
        // between the dots.
        for (int x = 5; x <= 55; ++x)
            frame += (canvas.Pixel(x, 5) != white) + (canvas.Pixel(x, 25) != white);
        EXPECT_GT(frame, 20);
        EXPECT_LT(frame, 102);
        EXPECT_THROW(one.Draw(&canvas.dc, 2, TRUE), CInvalidArgException);
    }
}

TEST_F(EmbOneTest, TheOutlinePolygonIsTheExtent) {
    CMask mask;
    mask.SetMask(0, 0, 100, 50, 0, 0, 0, 0);
    CEmbOne one = StitchObject(design, DataOf(Sample(), mask), 1);
    one.Move(10, 0);
    CPolylineBufArray polygons;
    one.AddOutlinePolygon(polygons);
    ASSERT_EQ(polygons.size(), 1u);
    // The outline starts at (10, 50) twice and ends there, which closes it. Its right edge is the
    // mask's 100 plus the move of 10; the stitches reach no further than 30.
    const std::vector<CPoint> points(polygons[0].m_pBuf.get(), polygons[0].m_pBuf.get() + polygons[0].m_nCount);
    EXPECT_EQ(points, (std::vector<CPoint>{{10, 50}, {10, 50}, {10, 0}, {110, 0}, {110, 50}, {10, 50}}));
}

} // namespace
