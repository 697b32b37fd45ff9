/*
 * Checks the punch object as a whole: how its figure is brought into normal form, what it takes
 * over from the document, and how attributes, colours, stamps and placement behave. Construction
 * reads the host's punch settings and normalises the figure, so host values are set before the
 * object is made. The figure then stays in object coordinates while moves and turns change the
 * placement, and rectangles, end points and hit tests answer in design coordinates. Changes that
 * affect the sewing discard the derived data that GetStitches builds.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/punch/EmbPunch.h"

#include "testsupport/SewFigures.h"

#include <string>
#include <vector>

using testsupport::BlockSegment;
using testsupport::ColumnSegment;
using testsupport::FigureOf;
using testsupport::RunSegment;

namespace {

std::vector<CPoint> RailOf(const CAnchorPoints& rail) {
    std::vector<CPoint> points;
    for (const CAnchorPoint& a : rail)
        points.push_back(CPoint(a.x, a.y));
    return points;
}

} // namespace

class PunchTest : public HostTest {
protected:
    CEmbPunch Punch(const CSewFig& figure) const { return CEmbPunch(design, CRect(0, 0, 1, 1), figure); }
};

// ---- Normalisation

TEST_F(PunchTest, EveryBlockIsNormalisedToEnterOnSide1AndLeaveOnSide2) {
    struct Case {
        std::string name;
        SewFigSegType type;
        std::vector<CPoint> side1, side2; // after normalising
        CPoint runEnd;                    // of the run leading in
    };
    // The block's rails as given: side 1 along y 0, side 2 along y 20.
    const std::vector<Case> cases = {
        {"type 2 swaps its rails and moves its start", SewFigBlock11, {{50, 20}, {90, 20}}, {{50, 0}, {90, 0}},
         {50, 20}},
        {"type 4 swaps its rails, its start stays", SewFigBlock21, {{50, 20}, {90, 20}}, {{50, 0}, {90, 0}}, {50, 0}},
        {"type 5 keeps its rails and moves its start", SewFigBlock22, {{50, 0}, {90, 0}}, {{50, 20}, {90, 20}},
         {50, 0}},
        {"type 3 stays", SewFigBlock12, {{50, 0}, {90, 0}}, {{50, 20}, {90, 20}}, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run ends where the block entered before: side 2 for types 4 and 5.
        const bool enteredOnSide2 = c.type == SewFigBlock21 || c.type == SewFigBlock22;
        const CPoint entry = enteredOnSide2 ? CPoint(50, 20) : CPoint(50, 0);
        CSewFig figure;
        figure.Add(RunSegment({{0, 0}, entry}));
        figure.Add(BlockSegment({{50, 0}, {90, 0}}, {{50, 20}, {90, 20}}, 103, c.type));
        CEmbPunch::NormalizeFigure(figure);
        ASSERT_EQ(figure.GetSize(), 2);
        EXPECT_EQ(figure.GetAt(1).GetType(), SewFigBlock12);
        EXPECT_EQ(RailOf(figure.GetAt(1).GetPoints1()), c.side1);
        EXPECT_EQ(RailOf(figure.GetAt(1).GetPoints2()), c.side2);
        const CAnchorPoints& run = figure.GetAt(0).GetPoints1();
        // Type 4 entered at (50, 20), which is where side 1 starts after the swap, so its run is
        // expected to end at the entry unchanged.
        EXPECT_EQ(CPoint(run[1].x, run[1].y), c.type == SewFigBlock21 ? entry : c.runEnd);
    }
}

// Sharing an x is not enough to meet: block 2 leaves at (60, 10) and block 3 enters at (60, 0), so
// a run goes in between them. The last block enters at (100, 10), exactly where the given run
// ends, and needs no extra one. Five segments become seven.
TEST_F(PunchTest, NeighbouringBlocksThatDoNotMeetAreJoinedByARun) {
    CSewFig figure = FigureOf({ColumnSegment(0, 0, 2, 20, 10, 7), ColumnSegment(40, 0, 2, 20, 10),
                               ColumnSegment(60, 0, 2, 20, 10), RunSegment({{80, 10}, {100, 10}}),
                               ColumnSegment(100, 10, 2, 20, 10)});
    CEmbPunch::NormalizeFigure(figure);
    // Blocks 1-2 and 2-3 do not meet (each ends on side 2, 10 below the next start); the run
    // before the last block leads into it.
    std::vector<int> types;
    for (int i = 0; i < figure.GetSize(); ++i)
        types.push_back(figure.GetAt(i).GetType());
    EXPECT_EQ(types, (std::vector<int>{3, 1, 3, 1, 3, 1, 3}));
    const CSewFigSeg& join = figure.GetAt(1);
    EXPECT_EQ(RailOf(join.GetPoints1()), (std::vector<CPoint>{{20, 10}, {40, 0}}));
    EXPECT_EQ(join.GetColor(), 7u) << "the colour of the block before";
}

TEST_F(PunchTest, ANewObjectTakesTheDocumentsPunchSewingAndNormalisesItsFigure) {
    host.m_Punch.m_BlockKind = REGION_FILL;
    host.m_Punch.m_nColor = 21;
    host.m_Punch.m_Attr.Get<PunchAttr::RunPitch>() = 33;
    host.m_Punch.m_Attr.Get<PunchAttr::Motif2Pat>().m_wSize = 512;
    CEmbPunch punch = Punch(FigureOf({BlockSegment({{0, 20}, {50, 25}}, {{0, 0}, {50, 0}}, 5, SewFigBlock21)}));
    EXPECT_EQ(punch.GetBlockKind(), REGION_FILL);
    EXPECT_EQ(punch.GetColor(), 21u);
    EXPECT_EQ(punch.GetRunPitch(), 33);
    EXPECT_EQ(punch.GetMotif2Pat().m_wSize, 512);
    EXPECT_EQ(punch.GetFigure().GetAt(0).GetType(), SewFigBlock12);
    EXPECT_EQ(punch.GetFigure().GetAt(0).GetColor(), 5u) << "the segments keep their colours for now";
    // The constructor was given a one-unit rectangle; the extent found here is that of the
    // figure's anchors.
    EXPECT_EQ(*punch.GetShapeRect(), CRect(0, 0, 50, 25));
    EXPECT_EQ(*punch.GetBoundRect(), CRect(0, 0, 50, 25));
    EXPECT_EQ(punch.GetStampCount(), 0);
}

// ---- Sewing

TEST_F(PunchTest, SettingAttributesStoresOnlyThoseApplied) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {100, 0}})}));
    punch.GetStitches(StopNone);
    ASSERT_TRUE(punch.IsDerivedDataValid());
    const CPunchAttributes before = punch.GetAttributes();
    CPunchAttributes values;
    values.Get<PunchAttr::RunPitch>() = 77;
    values.Get<PunchAttr::FeatherTopPat>() = CFeatherPat(5);
    values.Get<PunchAttr::UseMotif2>() = 1;

    punch.SetPunchAttributes(values, CPunchAttrSet());
    EXPECT_TRUE(punch.GetAttributes() == before);
    EXPECT_FALSE(punch.IsDerivedDataValid()) << "cleared even with nothing applied";

    // The set picks what is taken from the values. UseMotif2 is 1 there but not in the set, so the
    // object keeps its own setting.
    punch.SetPunchAttributes(values, CPunchAttrSet().Set(PunchAttr::RunPitch).Set(PunchAttr::FeatherTopPat));
    EXPECT_EQ(punch.GetRunPitch(), 77);
    EXPECT_TRUE(punch.GetFeatherTopPat() == CFeatherPat(5));
    EXPECT_EQ(punch.GetUseMotif2(), before.Get<PunchAttr::UseMotif2>());
}

TEST_F(PunchTest, TheColourGoesToEverySegment) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {10, 0}}, 4), ColumnSegment(10, 0, 2, 10, 10, 5)}));
    // The object is a single part, so the index 3 makes no difference: part 0 and both segments
    // end up with colour 9.
    punch.SetPartColor(3, 9);
    EXPECT_EQ(punch.GetPartColor(0), 9u);
    for (int i = 0; i < punch.GetFigure().GetSize(); ++i)
        EXPECT_EQ(punch.GetFigure().GetAt(i).GetColor(), 9u);
}

TEST_F(PunchTest, AFigureOfFeedsIsNotSewnAndHoldsNoStamps) {
    CEmbPunch feeds = Punch(FigureOf({RunSegment({{0, 0}, {10, 0}}, 103, SewFigFeed)}));
    EXPECT_FALSE(feeds.IsPartSewn(0));
    EXPECT_FALSE(feeds.CanHaveStamps());
    CEmbPunch block = Punch(FigureOf({ColumnSegment(0, 0, 2, 10, 10)}));
    EXPECT_TRUE(block.IsPartSewn(0));
    EXPECT_TRUE(block.CanHaveStamps());
    // A sewn block is not enough for stamps; the motif kind rules them out although the figure is
    // the same.
    block.SetBlockKind(REGION_MOTIF);
    EXPECT_FALSE(block.CanHaveStamps());
    EXPECT_EQ(block.GetPartCount(10), 1);
    EXPECT_EQ(block.GetSewOrderList()->GetCount(), 1);
}

// ---- Placement and stamps

TEST_F(PunchTest, StampsFollowTurnsAndMirroringsOnly) {
    struct Case {
        std::string name;
        bool rotate;
        float a, b;
        int angleBefore, angleAfter;
        int hMirror, vMirror;
        bool centreMoves; // with the object's placement
    };
    // A stamp at (30, 10); operations about (0, 0) of an object placed at the identity.
    const std::vector<Case> cases = {
        {"turn by 90", true, 90, 0, 10, 280, 0, 0, true},
        {"turn by 350", true, 350, 0, 350, 0, 0, 0, true},
        {"mirror (1, -1)", false, 1, -1, 0, 360, 0, 1, true},
        {"mirror (-1, 1)", false, -1, 1, 30, 330, 1, 0, true},
        {"scale (2, 2)", false, 2, 2, 30, 30, 0, 0, false},
        {"scale (1, 1)", false, 1, 1, 30, 30, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 3, 30, 20)}));
        punch.InsertStamp(Stamp(30, 10, 20, 20, c.angleBefore), -1);
        if (c.rotate)
            punch.Rotate(0, 0, c.a);
        else
            punch.Scale(0, 0, c.a, c.b);
        const CStampInfo stamp = punch.GetStamp(0);
        EXPECT_EQ(stamp.m_nAngle, c.angleAfter);
        EXPECT_EQ(stamp.m_bHMirror, c.hMirror);
        EXPECT_EQ(stamp.m_bVMirror, c.vMirror);
        // The expected centre is carried through the placement as it stands after the operation,
        // so the arithmetic of the turn is not repeated here.
        CPoint centre(30, 10);
        if (c.centreMoves)
            punch.ObjectToDesign(centre);
        EXPECT_EQ(CPoint(stamp.m_nCenterX, stamp.m_nCenterY), centre);
    }
}

// The calls read an index differently. At -1, reading and deleting take the last stamp and
// inserting appends, but setting does nothing. Inserting at the count appends too, while past the
// count the call is ignored and leaves the derived data valid.
TEST_F(PunchTest, StampIndexesFollowTheirRanges) {
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 3, 30, 20)}));
    punch.InsertStamp(Stamp(1, 0, 5, 5), -1);
    punch.InsertStamp(Stamp(2, 0, 5, 5), -1);
    punch.GetStitches(StopNone);
    punch.InsertStamp(Stamp(3, 0, 5, 5), 2); // at the count: appended
    EXPECT_FALSE(punch.IsDerivedDataValid());
    punch.GetStitches(StopNone);
    punch.InsertStamp(Stamp(4, 0, 5, 5), 4); // past the count: nothing
    EXPECT_TRUE(punch.IsDerivedDataValid());
    ASSERT_EQ(punch.GetStampCount(), 3);
    EXPECT_EQ(punch.GetStamp(-1).m_nCenterX, 3);
    EXPECT_EQ(punch.GetStamp(3).m_nCenterX, 0) << "a default stamp outside the range";
    punch.SetStamp(Stamp(9, 0, 5, 5), -1); // -1 names no stamp here
    EXPECT_EQ(punch.GetStamp(2).m_nCenterX, 3);
    punch.DeleteStamp(-1);
    EXPECT_EQ(punch.GetStampCount(), 2);
    int index = 0;
    // The boxes around x 1 and x 2 are 5 wide and both cover (2, 0), so the result depends on
    // which stamp is preferred.
    EXPECT_EQ(punch.HitTestStamp(CPoint(2, 0), &index).m_nCenterX, 2);
    EXPECT_EQ(index, 1) << "the last stamp lies on top";
}

// Move and MoveShape both shift the placement, but just Move takes the stamps along: the centre
// goes from 30 to 35 and stays there while the block moves another 5. The object starts at the
// first point of side 1 and ends at the last point of side 2.
TEST_F(PunchTest, MovingCarriesTheStampsAndMovingTheShapeLeavesThem) {
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 3, 30, 20)}));
    punch.InsertStamp(Stamp(30, 10, 20, 20), -1);
    punch.Move(5, 7);
    EXPECT_EQ(*punch.GetShapeRect(), CRect(5, 7, 65, 27));
    EXPECT_EQ(punch.GetStamp(0).m_nCenterX, 35);
    punch.MoveShape(5, 0);
    EXPECT_EQ(*punch.GetBoundRect(), CRect(10, 7, 70, 27));
    EXPECT_EQ(punch.GetStamp(0).m_nCenterX, 35);
    EXPECT_EQ(punch.GetStartPoint(0), CPoint(10, 7));
    EXPECT_EQ(punch.GetEndPoint(0), CPoint(70, 27));
    EXPECT_EQ(punch.GetFigure().GetAt(0).GetPoints1()[0].x, 0) << "the figure stays in object coordinates";
}

// The expected box is built from the five distinct anchors after each is turned, so it does not
// depend on the sense of the turn. A figure 150 wide and 20 high must come out 20 wide and 150
// high.
TEST_F(PunchTest, RectanglesFollowATurn) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {100, 0}}), ColumnSegment(100, 0, 2, 50, 20)}));
    punch.Rotate(0, 0, 90);
    CRect expected;
    bool first = true;
    for (CPoint p : {CPoint(0, 0), CPoint(100, 0), CPoint(150, 0), CPoint(100, 20), CPoint(150, 20)}) {
        punch.ObjectToDesign(p);
        if (first)
            expected = CRect(p, p);
        first = false;
        expected = CRect(std::min<LONG>(expected.left, p.x), std::min<LONG>(expected.top, p.y),
                         std::max<LONG>(expected.right, p.x), std::max<LONG>(expected.bottom, p.y));
    }
    EXPECT_EQ(*punch.GetShapeRect(), expected);
    EXPECT_EQ(expected.Width(), 20);
    EXPECT_EQ(expected.Height(), 150);
}

// ---- Hit tests and outlines

TEST_F(PunchTest, StitchHitsTakeRunsAndBlocksTheRegionOnlyBlocks) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {100, 0}}), ColumnSegment(100, 0, 3, 30, 40)}));
    // The run now lies on y 10 and the block covers 110 to 170 by 10 to 50. A pick 4 from the run
    // hits and one 6 away misses; with the halved tolerance 3 misses too. A run has no area, so a
    // point right on it is still outside the region.
    punch.Move(10, 10);
    EXPECT_TRUE(punch.HitTestStitches(CPoint(60, 14), 0));
    EXPECT_FALSE(punch.HitTestStitches(CPoint(60, 16), 0));
    EXPECT_TRUE(punch.HitTestStitches(CPoint(150, 40), 0));
    EXPECT_FALSE(punch.PtInRegion(CPoint(60, 10)));
    EXPECT_TRUE(punch.PtInRegion(CPoint(150, 40)));
    // Zoomed far out the tolerance halves to 2.
    host.m_nZoomH = 15;
    EXPECT_FALSE(punch.HitTestStitches(CPoint(60, 13), 0));
    EXPECT_TRUE(punch.HitTestStitches(CPoint(60, 11), 0));
}

// A run stays an open line. A block goes forward along side 1, back along side 2 and repeats its
// first point, so 3 + 3 anchors give 7 points.
TEST_F(PunchTest, OutlinePolygonsCloseBlocksAroundBothRails) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {50, 0}}), ColumnSegment(50, 0, 3, 20, 10)}));
    CPolylineBufArray polygons;
    punch.AddOutlinePolygon(polygons);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(PointsOf(polygons[0]), (std::vector<CPoint>{{0, 0}, {50, 0}}));
    EXPECT_EQ(PointsOf(polygons[1]),
              (std::vector<CPoint>{{50, 0}, {70, 0}, {90, 0}, {90, 10}, {70, 10}, {50, 10}, {50, 0}}));
}

TEST_F(PunchTest, DrawingShowsTheFigureAndTheStampsWhileAStampToolIsCurrent) {
    host.m_Punch.m_nColor = 500; // a thread the database does not hold: drawn black
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(10, 10, 3, 40, 40)}));
    // A stamp reaching below the block: a level line across its box at y 60.
    CStampInfo stamp = Stamp(50, 60, 60, 20);
    CPoints across;
    // The piece is laid out in a square of 1024 units that is fitted to the stamp's box, so 512 is
    // the middle and the line lands on y 60. The block ends at y 50, so black pixels there come
    // from the stamp.
    across.Add(CPoint(0, 512));
    across.Add(CPoint(1024, 512));
    CPatData piece(PolyTypeLine, &across, CPoint(0, 0));
    stamp.m_TilePat.Add(piece);
    punch.InsertStamp(stamp, -1);
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    // Draws on a fresh canvas each time, so nothing left from an earlier case can be counted. One
    // black pixel on the line is enough to say that the stamp shows.
    auto stampShows = [&](BOOL noStamps) {
        Canvas canvas(120, 90);
        punch.Draw(&canvas.dc, 0, noStamps);
        EXPECT_EQ(canvas.Pixel(30, 30), kBlack) << "the block is filled";
        EXPECT_NE(canvas.Pixel(5, 5), kBlack);
        int onLine = 0;
        for (int x = 25; x < 75; ++x)
            onLine += canvas.Pixel(x, 60) == kBlack;
        return onLine > 0;
    };
    EXPECT_FALSE(stampShows(FALSE)) << "another tool";
    host.m_nTool = IDesignApplication::ToolStampSet;
    EXPECT_FALSE(stampShows(FALSE)) << "clipped to the blocks";
    host.m_pSelected = &punch;
    EXPECT_FALSE(stampShows(FALSE)) << "selected is not being edited";
    host.m_pStampEditTarget = &punch;
    EXPECT_TRUE(stampShows(FALSE)) << "the stamps of the object being edited, whole";
    // The argument wins over the editing state, which on its own would show the stamp as in the
    // check before.
    EXPECT_FALSE(stampShows(TRUE));
    punch.SetBlockKind(REGION_MOTIF);
    EXPECT_FALSE(stampShows(FALSE)) << "a kind without stamps";
}
