/*
 * Checks how a CEmbLine turns its anchors into an outline, places itself, answers hits, judges its
 * region, stores itself and takes over a letter's sewing. Lines are built from anchors or points
 * through the fixture's design services, and the host's defaults in force at that moment supply
 * their sewing. Tests that need other defaults therefore change the host before they construct the
 * line. The record tests write a line to bytes and load it into another object, also with an old
 * version number and with a record cut short.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/base/LetterSewing.h"

namespace {

class EmbLineTest : public HostTest {};

// The rectangle is only a starting value: the constructor replaces it with the extent of the
// anchors, as ConstructionPlacesBasePointsAndPositions checks.
CEmbLine LineOf(const CDesignServices& design, std::vector<CAnchorPoint> anchors, BOOL open) {
    return CEmbLine(design, CRect(0, 0, 100, 100), anchors.data(), int(anchors.size()), open);
}

// An open line of n anchors has segments 0 to n - 2. Closing it adds segment n - 1, which returns
// to the first anchor and repeats that point at the end of the outline.
TEST_F(EmbLineTest, OutlineOfStraightSegments) {
    CEmbLine open = Polygon(design, {{0, 0}, {100, 0}}, TRUE);
    CPolylineBufI outline;
    open.GetOutline(outline);
    EXPECT_EQ(PointsOf(outline), (std::vector<CPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(open.GetLastAnchorSegment(), 0);
    EXPECT_FLOAT_EQ(open.GetAnchorSegmentLength(0), 100.0f);

    open.SetOpen(FALSE);
    // Asked again after SetOpen, the outline must show the new state and not the two points
    // returned before.
    open.GetOutline(outline);
    EXPECT_EQ(PointsOf(outline), (std::vector<CPoint>{{0, 0}, {100, 0}, {0, 0}}));
    EXPECT_EQ(open.GetLastAnchorSegment(), 1);
    EXPECT_FLOAT_EQ(open.GetAnchorSegmentLength(1), 100.0f);
}

// A segment is shaped by the second handle of its start (bit 0x01) and the first handle of its end
// (bit 0x10). With just one of them active, that handle serves as both control points. In the last
// case the active bits belong to the handles facing away from this segment, so the control points
// fall on the anchors and the segment runs straight.
TEST_F(EmbLineTest, HandlesMakeCubicSegments) {
    struct Case {
        const char* what;
        CAnchorPoint from, to;
        CPoint c1, c2; // the control points expected
    } cases[] = {
        // clang-format off
        {"start's second handle alone serves as both",
         Anchor(0, 0, 0x01, {}, {0, 100}), Anchor(100, 0), {0, 100}, {0, 100}},
        {"end's first handle alone serves as both",
         Anchor(0, 0), Anchor(100, 0, 0x10, {100, 100}), {100, 100}, {100, 100}},
        {"both handles",
         Anchor(0, 0, 0x01, {}, {0, 100}), Anchor(100, 0, 0x10, {100, 80}), {0, 100}, {100, 80}},
        {"inactive handles are ignored",
         Anchor(0, 0, 0x10, {50, 50}, {0, 100}), Anchor(100, 0, 0x01, {100, 80}), {0, 0}, {100, 0}},
        // clang-format on
    };
    for (const Case& c : cases) {
        CEmbLine line = LineOf(design, {c.from, c.to}, TRUE);
        CPolylineBufI outline, expected;
        line.GetOutline(outline);
        // The expected curve goes through the same buffer class, so both sides are divided into
        // points in the same way and can be compared exactly.
        expected.MoveTo(0, 0);
        expected.BezierTo(c.c1.x, c.c1.y, c.c2.x, c.c2.y, 100, 0);
        EXPECT_EQ(PointsOf(outline), PointsOf(expected)) << c.what;
        EXPECT_EQ(line.GetLastAnchorSegment(), 0) << c.what;
    }
}

TEST_F(EmbLineTest, ConstructionPlacesBasePointsAndPositions) {
    CEmbLine line = LineOf(design, {Anchor(0, 0), Anchor(200, 0), Anchor(200, 100)}, TRUE);
    // The constructor was given a rectangle of 100 by 100; the anchors reach to x = 200 and
    // decide.
    EXPECT_EQ(*line.GetShapeRect(), CRect(0, 0, 200, 100));
    CPoint base;
    line.GetSewAttrBasePoint(base);
    int k = 0;
    float f = 0;
    line.GetLineExitPos(k, f);
    // Three anchors on an open line make two segments, so the exit's starting place is the end of
    // segment 1, the last anchor.
    EXPECT_EQ(k, 1);
    EXPECT_EQ(f, 1.0f);

    // An offset outline takes the pattern's sewing in design coordinates.
    host.m_Default.m_bLineSew = TRUE;
    host.m_Default.m_nLineColor = 33;
    CEmbLine pattern = LineOf(design, {Anchor(0, 0), Anchor(10, 0)}, TRUE);
    // The pattern's shift must not reach the offset line, whose points are already in design
    // coordinates and would otherwise be moved twice.
    pattern.GetTransform()->Translate(500, 500);
    CPoints points;
    points.Add(CPoint(5, 5));
    points.Add(CPoint(50, 5));
    points.Add(CPoint(50, 50));
    CEmbLine offset(points, pattern);
    EXPECT_EQ(offset.GetLineColor(TRUE), 33u);
    EXPECT_TRUE(offset.GetTransform()->IsIdentity());
    CPoint p;
    offset.GetPointPos(2, p);
    EXPECT_EQ(p, CPoint(50, 50));
    EXPECT_EQ(*offset.GetShapeRect(), CRect(5, 5, 50, 50));

    const std::unique_ptr<CEmbObj> clone = line.Clone();
    // The cast shows that Clone makes a full CEmbLine through the base pointer and does not slice
    // it; the base class itself returns null.
    auto* copy = dynamic_cast<CEmbLine*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPointCount(), 3);
    copy->GetPointPos(1, p);
    EXPECT_EQ(p, CPoint(200, 0));
}

// Hit tests and selection work in device pixels, after placement and view. With 2 units per pixel
// and the move by 20, the anchors appear at (10, 0), (60, 0), (60, 50) and (62, 50).
TEST_F(EmbLineTest, AnchorPointsThroughThePlacementAndTheView) {
    host.m_nScale = 2;
    CEmbLine line = Polygon(design, {{0, 0}, {100, 0}, {100, 100}, {104, 100}}, TRUE);
    line.Move(20, 0);
    CPoint p;
    line.GetPointPos(1, p);
    EXPECT_EQ(p, CPoint(120, 0));
    // Anchors 2 and 3 are 2 pixels apart: the higher index wins.
    EXPECT_EQ(line.HitTestPoint(CPoint(61, 50)), 3);
    EXPECT_EQ(line.HitTestPoint(CPoint(55, 45)), 2);
    // Anchor 0 is at x = 10: five pixels away still hits, six does not.
    EXPECT_EQ(line.HitTestPoint(CPoint(15, 0)), 0);
    EXPECT_EQ(line.HitTestPoint(CPoint(16, 0)), -1);
    CDWordArray inRect;
    line.SelectPointsInRect(CRect(50, -1, 70, 60), inRect);
    EXPECT_EQ(std::vector<DWORD>(inRect.begin(), inRect.end()), (std::vector<DWORD>{1, 2, 3}));
    CDWordArray all;
    EXPECT_EQ(line.SelectAllPoints(all), 4);
    EXPECT_EQ(all.GetSize(), 4);

    // The anchor is given in the line's own coordinates and the placement adds 20, so it lands on
    // (20, 50) and the rectangle's left side is 20, not 0.
    CAnchorPoint moved = Anchor(0, 50);
    line.SetAnchorPoint(0, moved);
    EXPECT_EQ(*line.GetShapeRect(), CRect(20, 0, 124, 100));
    // Changing an anchor makes the stitches out of date. Index 4 is one past the last anchor and
    // must be refused with an exception.
    EXPECT_FALSE(line.IsLineStitchesValid());
    EXPECT_THROW(line.SetAnchorPoint(4, moved), CInvalidArgException);
}

// A region needs some area and an outline that does not cross itself. One unit of height over a
// width of 100 is enough, while points exactly on one line fail in any direction, including the
// steep slope of 100. Repeated points count once, so four anchors at two places still enclose
// nothing.
TEST_F(EmbLineTest, RegionValidity) {
    struct Case {
        const char* what;
        std::vector<CPoint> points;
        BOOL invalid;
    } cases[] = {
        {"a square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, FALSE},
        {"a triangle", {{0, 0}, {100, 0}, {50, 80}}, FALSE},
        {"all on one line", {{0, 0}, {50, 0}, {100, 0}, {30, 0}}, TRUE},
        {"nearly on one line", {{0, 0}, {100, 0}, {50, 1}}, FALSE},
        {"steep and on one line", {{0, 0}, {1, 100}, {2, 200}}, TRUE},
        {"crossing itself", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, TRUE},
        {"two distinct points", {{0, 0}, {100, 0}, {100, 0}, {0, 0}}, TRUE},
        {"one point", {{5, 5}, {5, 5}}, TRUE},
    };
    for (const Case& c : cases) {
        CPoints list;
        for (const CPoint& p : c.points)
            list.Add(p);
        CEmbLine line(design, CRect(0, 0, 100, 100), list, FALSE);
        EXPECT_EQ(line.IsRegionInvalid(), c.invalid) << c.what;
    }
}

// Only the flat line may cause work: its region sewing is switched off, and the sewing order and
// colour tab are each told once. The triangle must leave both alone.
TEST_F(EmbLineTest, InvalidRegionIsSwitchedOff) {
    host.m_Default.m_bRegionSew = TRUE;
    CEmbLine good = Polygon(design, {{0, 0}, {100, 0}, {100, 100}}, FALSE);
    EXPECT_EQ(good.RemoveRegionIfInvalid(), 0);
    EXPECT_TRUE(good.GetRegionSew());
    EXPECT_TRUE(host.m_OrderUpdates.empty());

    CEmbLine flat = Polygon(design, {{0, 0}, {100, 0}, {200, 0}}, FALSE);
    EXPECT_EQ(flat.RemoveRegionIfInvalid(), 1);
    EXPECT_FALSE(flat.GetRegionSew());
    EXPECT_EQ(host.m_OrderUpdates, (std::vector<std::pair<BOOL, BOOL>>{{FALSE, TRUE}}));
    EXPECT_EQ(host.m_nColorTabRefreshes, 1);
}

TEST_F(EmbLineTest, RecordRoundTrip) {
    CEmbLine line =
        LineOf(design, {Anchor(-5, 7, 0x19, {1, 2}, {-3, 4}), Anchor(300, -200, 0x04), Anchor(0, 90)}, FALSE);
    // Segment 2 is the closing segment of three anchors. 0.25 has an exact float value, so the
    // loaded fraction can be compared without a tolerance.
    line.SetLineEntryPos(2, 0.25f);
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const Bytes bytes = Store(medium, [&](CArchive& ar) { line.Serialize(ar); });
        // The in-memory form always holds the positions.
        host.m_nLoadVersion = medium == Medium::Memory ? 40 : 92;
        CEmbLine loaded;
        Load(medium, bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        ASSERT_EQ(loaded.GetPointCount(), 3);
        CAnchorPoint a;
        loaded.GetAnchorPoint(0, a);
        EXPECT_EQ(CPoint(a.x, a.y), CPoint(-5, 7));
        EXPECT_EQ(CPoint(a.m_ctrl1.x, a.m_ctrl1.y), CPoint(1, 2));
        EXPECT_EQ(CPoint(a.m_ctrl2.x, a.m_ctrl2.y), CPoint(-3, 4));
        EXPECT_EQ(a.m_nFlags, 0x19);
        loaded.GetAnchorPoint(1, a);
        EXPECT_EQ(CPoint(a.x, a.y), CPoint(300, -200));
        int k = 0;
        float f = 0;
        loaded.GetLineEntryPos(k, f);
        EXPECT_EQ(k, 2);
        EXPECT_EQ(f, 0.25f);
    }
    // The anchors follow CEmbPath's record: a 16-bit count and seven words per anchor.
    const Bytes path =
        Store(Medium::Memory, [&](CArchive& ar) { static_cast<CEmbPath&>(line).CEmbPath::Serialize(ar); });
    const Bytes whole = Store(Medium::Memory, [&](CArchive& ar) { line.Serialize(ar); });
    // Seven 16-bit words are 14 bytes per anchor, so three anchors and the count take 2 + 42 = 44
    // bytes. The count is stored low byte first.
    ASSERT_EQ(whole.size(), path.size() + 2 + 3 * 14);
    EXPECT_EQ(whole[path.size()], 3);
    EXPECT_EQ(whole[path.size() + 1], 0);

    // A record cut inside the anchors leaves the object as it was.
    Bytes cut = whole;
    // The cut falls in the last anchor, after the path part and the count have been read. The
    // target must keep both its two points and its open state, so nothing may be taken over before
    // the whole record is in.
    cut.resize(cut.size() - 5);
    CEmbLine target = Polygon(design, {{1, 1}, {2, 2}}, TRUE);
    EXPECT_THROW(Load(Medium::Memory, cut, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(target.GetPointCount(), 2);
    EXPECT_TRUE(target.IsOpen());
}

TEST_F(EmbLineTest, FilesBeforeVersion41StoreNoPositions) {
    CTilePat empty;
    host.m_MotifPats.Add(empty);
    host.m_TilePats.Add(empty);
    host.m_nLoadVersion = 40;
    Record r;
    // Each anchor is seven words beginning with x and y; the zeros leave its handles inactive.
    r.Version40Path(CRect(0, 0, 100, 100)).W(3).Ws({0, 0, 0, 0, 0, 0, 0}).Ws({100, 0, 0, 0, 0, 0, 0});
    r.Ws({100, 100, 0, 0, 0, 0, 0});
    CEmbLine loaded;
    Load(Medium::Disk, r.bytes(), [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetPointCount(), 3);
    // The exits go to the end of the closed line's last segment.
    int k = -1;
    float f = -1;
    loaded.GetLineExitPos(k, f);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(f, 1.0f);
}

// SetAttributesFrom copies the letter's line look and, unless lineOnly is set, its region look
// too. With regionOn at 0 the region attributes are still copied but the region is not sewn, and
// the E/V arrangement becomes 0. The cut needle and the direction angle stay the line's own in all
// three cases, and the direction type becomes 0 when the region look is copied.
TEST_F(EmbLineTest, LetterLookIsTakenOver) {
    CLetterSewing letter;
    letter.m_bHMirror = TRUE;
    CPathSewing& s = letter.m_Sewing;
    for (const PathAttrInfo& info : kPathAttrTable)
        if (IsIntAttr(info.attr))
            s.m_Attr.SetInt(info.attr, 500 + int(info.attr));
    // Each integer attribute holds 500 plus its own number, so a value such as 525 shows which
    // attribute it came from and a mix-up between two would be noticed.
    s.m_bLineSew = TRUE;
    s.m_LineKind = LINE_STEM;
    s.m_nLineColor = 21;
    s.m_bRegionSew = TRUE;
    s.m_RegionKind = REGION_PROG;
    s.m_nRegionColor = 22;
    // A copy of the defaults, which the new lines start with; an attribute equal to it was not
    // taken from the letter.
    const CPathAttributes own = host.m_Default.m_Attr;

    struct Case {
        const char* what;
        BYTE regionOn;
        BOOL lineOnly;
        BOOL region;
        int evArrange;
        bool regionAttrs;
    } cases[] = {
        {"line and region", 1, FALSE, TRUE, 524, true},
        {"region kept off", 0, FALSE, FALSE, 0, true},
        {"line only", 1, TRUE, FALSE, 524, false},
    };
    for (const Case& c : cases) {
        CEmbLine line = Polygon(design, {{0, 0}, {100, 0}, {100, 100}}, FALSE);
        line.SetAttributesFrom(letter, c.regionOn, c.lineOnly);
        const CPathAttributes& a = line.GetAttributes();
        EXPECT_TRUE(line.GetHMirror()) << c.what;
        EXPECT_FALSE(line.GetVMirror()) << c.what;
        EXPECT_EQ(line.GetLineKind(), LINE_STEM) << c.what;
        EXPECT_EQ(line.GetLineColor(TRUE), 21u) << c.what;
        EXPECT_EQ(line.GetRegionSew(), c.region) << c.what;
        EXPECT_EQ(a.Get<PathAttr::LineStemWidth>(), 525) << c.what;
        EXPECT_EQ(a.Get<PathAttr::LineEVArrange>(), c.evArrange) << c.what;
        EXPECT_EQ(a.Get<PathAttr::LineCutNeedle>(), own.Get<PathAttr::LineCutNeedle>()) << c.what;
        EXPECT_EQ(a.Get<PathAttr::RegionDensity>(),
                  c.regionAttrs && !c.lineOnly ? 540 : own.Get<PathAttr::RegionDensity>())
            << c.what;
        EXPECT_EQ(a.Get<PathAttr::RegionTileWidth>(), c.lineOnly ? own.Get<PathAttr::RegionTileWidth>() : 552)
            << c.what;
        EXPECT_EQ(a.Get<PathAttr::RegionDirectionAngle>(), own.Get<PathAttr::RegionDirectionAngle>())
            << c.what;
        EXPECT_EQ(a.Get<PathAttr::RegionDirectionType>(),
                  c.lineOnly ? own.Get<PathAttr::RegionDirectionType>() : 0)
            << c.what;
        EXPECT_EQ(line.GetRegionKind(), c.lineOnly ? host.m_Default.m_RegionKind : REGION_PROG) << c.what;
    }
}

} // namespace
