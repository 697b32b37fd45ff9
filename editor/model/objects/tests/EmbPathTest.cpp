/*
 * Checks the sewing side of a path object: which settings it starts with and copies, which parts
 * count as sewn, how previews are drawn, and when cached stitches are built or dropped. Most tests
 * build a square, change it through its setters and compare the answers, often row by row from a
 * table of cases. The fixture's host supplies the defaults a new path takes and records the
 * objects that were invalidated. Stitches are made on request by the getters and kept until a
 * setter clears them, so the cache tests fill the caches before they make a change.
 */
#include "ObjectsSupport.h"

#include <functional>

namespace {

class EmbPathTest : public HostTest {};

TEST_F(EmbPathTest, NewObjectTakesTheDocumentsSewing) {
    // The defaults are set before the path is built, because its constructor takes them over. The
    // colours 120, 130 and 140 differ so that a mix-up between line, region and second region
    // colour shows.
    host.m_Default.m_bLineSew = TRUE;
    host.m_Default.m_LineKind = LINE_STEM;
    host.m_Default.m_nLineColor = 120;
    host.m_Default.m_bRegionSew = TRUE;
    host.m_Default.m_RegionKind = REGION_RADIAL;
    host.m_Default.m_nRegionColor = 130;
    host.m_Default.m_Attr.SetInt(PathAttr::RegionColor2, 140);
    host.m_Default.m_Attr.SetInt(PathAttr::RegionSpiralPitch, 33);
    host.m_Default.m_Attr.GetPattern(PathAttr::RegionMotif2Pat).m_wSize = 500;

    CEmbPath path(design, CRect(10, 20, 31, 41), TRUE);
    EXPECT_TRUE(path.IsOpen());
    EXPECT_EQ(path.GetLineKind(), LINE_STEM);
    EXPECT_EQ(path.GetLineColor(TRUE), 120u);
    EXPECT_EQ(path.GetRegionKind(), REGION_RADIAL);
    EXPECT_EQ(path.GetPartColor(EMB_PART_REGION), 130u);
    EXPECT_EQ(path.GetPartColor(EMB_PART_REGION2), 140u);
    EXPECT_EQ(path.GetRegionSpiralPitch(), 33);
    EXPECT_EQ(path.GetRegionMotif2Pat()->m_wSize, 500);
    // The base points sit at the rectangle's centre, integer halves.
    CPoint base;
    // The rectangle runs from 10 to 31 and from 20 to 41, so its centre is 41 / 2 = 20 and 61 / 2
    // = 30 with the remainders dropped.
    ASSERT_TRUE(path.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(20, 30));
    // Starting values that differ from the expected 0 and 1.0, so the checks pass only if the call
    // writes both.
    int k = -1;
    float f = -1.0f;
    path.GetLineExitPos(k, f);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(f, 1.0f);
}

TEST_F(EmbPathTest, CopyCarriesTheSewingButNoCachesHolesOrText) {
    CTestShape shape = Square(design);
    shape.SetRegionSew(TRUE, TRUE);
    shape.SetRegionKind(REGION_CCS);
    shape.SetSewAttribute<PathAttr::RegionCCirclePitch>(17);
    shape.SetLineExitPos(2, 0.25f);
    shape.InsertStamp(Stamp(5, 5, 4, 4), -1);
    shape.SetSewAttrBasePoint(CPoint(30, 40));
    CTestShape hole = Square(design, 10, FALSE, 40, 40);
    // CObList keeps bare pointers and does not delete what they point to, so hole stays owned by
    // this scope.
    CObList holes;
    holes.AddTail(&hole);
    shape.SetDoughnut(holes);
    FakeText text(design);
    shape.SetFittedText(&text);
    // Asked for before copying, so that the last check is about stitches the copy leaves behind
    // and not about a shape that was never asked for them.
    shape.GetRegionStitches(0);

    CTestShape copy(shape);
    EXPECT_EQ(copy.GetRegionCCirclePitch(), 17);
    EXPECT_EQ(copy.GetStampCount(), 1);
    int k = 0;
    float f = 0;
    copy.GetLineExitPos(k, f);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(f, 0.25f);
    CPoint base;
    copy.GetSewAttrBasePoint(base);
    EXPECT_EQ(base, CPoint(30, 40));
    EXPECT_FALSE(copy.HasDoughnutHoles());
    EXPECT_EQ(copy.GetFittedText(), nullptr);
    EXPECT_FALSE(copy.IsRegionStitchesValid());
}

TEST_F(EmbPathTest, CutworkLineIsSewnInTheFirstNeedlesColour) {
    CTestShape shape = Square(design);
    // The colour has to be set before the kind: once the line is cutwork, SetLineColor has no
    // effect, as the second call shows.
    shape.SetLineColor(120);
    shape.SetLineKind(LINE_CUT);
    shape.SetLineColor(130); // ignored on a cutwork line
    // The stored colour, 120, survives the change to cutwork. Only the colour of the part, which
    // is what gets sewn, becomes 96.
    EXPECT_EQ(shape.GetLineColor(TRUE), 120u);
    EXPECT_EQ(shape.GetPartColor(EMB_PART_LINE), 96u);
    EXPECT_TRUE(shape.IsSewnPath()); // line sewing is off: no cut line
    shape.SetLineSew(TRUE, TRUE);
    EXPECT_TRUE(shape.IsCutLine());
    EXPECT_FALSE(shape.IsSewnPath());
}

// One row: the outline and the region settings to apply, then whether the region and its second
// colour are expected to be sewn.
struct SewnCase {
    const char* name;
    BOOL open;
    RegionSewKind kind;
    int direction, gradation, color2;
    BOOL region, region2;
};

TEST_F(EmbPathTest, WhichPartsAreSewn) {
    // The first two rows meet every condition for a second colour: closed outline, fill or satin,
    // direction type 0, gradation on and second colour on. Each later row takes one of them away.
    // Only the open outline loses the region itself as well; the others still sew it in one
    // colour.
    const SewnCase cases[] = {
        {"fill with a second colour", FALSE, REGION_FILL, 0, 1, 1, TRUE, TRUE},
        {"satin with a second colour", FALSE, REGION_SATIN, 0, 1, 1, TRUE, TRUE},
        {"open outline", TRUE, REGION_FILL, 0, 1, 1, FALSE, FALSE},
        {"no gradation", FALSE, REGION_FILL, 0, 0, 1, TRUE, FALSE},
        {"no second colour", FALSE, REGION_PROG, 0, 1, 0, TRUE, FALSE},
        {"turning direction", FALSE, REGION_FILL, 1, 1, 1, TRUE, FALSE},
        {"motif fill", FALSE, REGION_MOTIF, 0, 1, 1, TRUE, FALSE},
    };
    for (const SewnCase& c : cases) {
        CTestShape shape = Square(design, 100, c.open);
        shape.SetRegionSew(TRUE, TRUE);
        shape.SetRegionKind(c.kind);
        shape.SetSewAttribute<PathAttr::RegionDirectionType>(c.direction);
        shape.SetSewAttribute<PathAttr::RegionGradation>(c.gradation);
        shape.SetSewAttribute<PathAttr::RegionUseColor2>(c.color2);
        EXPECT_EQ(shape.IsPartSewn(EMB_PART_REGION), c.region) << c.name;
        EXPECT_EQ(shape.IsPartSewn(EMB_PART_REGION2), c.region2) << c.name;
        // No row turns line sewing on, so the line must stay unsewn whatever the region settings
        // are.
        EXPECT_FALSE(shape.IsPartSewn(EMB_PART_LINE)) << c.name;
    }
}

TEST_F(EmbPathTest, PartCountsAndSewingOrder) {
    CTestShape shape = Square(design);
    // The number of parts depends on the argument: up to 59 was the last value giving two, and 60
    // already gives three.
    EXPECT_EQ(shape.GetPartCount(59), 2);
    EXPECT_EQ(shape.GetPartCount(60), 3);
    CSewOrderList list;
    shape.AppendSewOrderElements(list);
    const CSewOrderList* own = shape.GetSewOrderList();
    // The list filled by the caller and the object's own list must agree, so both go through the
    // same checks. Part numbers are not sewing positions: part 2 comes between 0 and 1.
    for (const CSewOrderList* l : {static_cast<const CSewOrderList*>(&list), own}) {
        ASSERT_EQ(l->GetCount(), 3);
        EXPECT_EQ(l->GetAt(l->FindIndex(0)).m_nPart, 0);
        EXPECT_EQ(l->GetAt(l->FindIndex(1)).m_nPart, 2);
        EXPECT_EQ(l->GetAt(l->FindIndex(2)).m_nPart, 1);
        EXPECT_EQ(l->GetHead().m_bThreadCut, 1);
    }
}

struct Flags {
    // The order matters, because the cases and the checks below fill the four flags by position.
    BOOL figure, line, region, under;
    bool operator==(const Flags&) const = default;
};

// Lets a failed comparison print the flags by name. GoogleTest finds the operator through the
// namespace of Flags, so the two have to stay in the same one.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "figure " << f.figure << " line " << f.line << " region " << f.region << " under " << f.under;
}

struct ChangeCase {
    const char* name;
    std::function<void(CTestShape&)> change;
    Flags after; // TRUE: still valid
};

TEST_F(EmbPathTest, WhichChangeThrowsAwayWhichCache) {
    // Each row names the caches that survive one change. Moving the line entry, for example, drops
    // the line figure, the line stitches and the under-sewing but keeps the region, while a new
    // base point drops the region alone. Where a setter takes a second argument, FALSE keeps the
    // stitches, though SetLineSew drops the line figure even then.
    const ChangeCase cases[] = {
        {"open", [](CTestShape& s) { s.SetOpen(TRUE); }, {FALSE, FALSE, FALSE, FALSE}},
        {"line sewing, invalidating", [](CTestShape& s) { s.SetLineSew(TRUE, TRUE); }, {FALSE, FALSE, FALSE, FALSE}},
        {"line sewing, keeping", [](CTestShape& s) { s.SetLineSew(TRUE, FALSE); }, {FALSE, TRUE, TRUE, TRUE}},
        {"line kind", [](CTestShape& s) { s.SetLineKind(LINE_EV); }, {FALSE, FALSE, FALSE, FALSE}},
        {"line colour", [](CTestShape& s) { s.SetLineColor(5); }, {TRUE, FALSE, FALSE, FALSE}},
        {"region colour", [](CTestShape& s) { s.SetRegionColor(5); }, {TRUE, FALSE, FALSE, FALSE}},
        {"second colour", [](CTestShape& s) { s.SetRegionColor2(5); }, {TRUE, FALSE, FALSE, FALSE}},
        {"region kind", [](CTestShape& s) { s.SetRegionKind(REGION_PIPE); }, {TRUE, FALSE, FALSE, FALSE}},
        {"region sewing, keeping", [](CTestShape& s) { s.SetRegionSew(FALSE, FALSE); }, {TRUE, TRUE, TRUE, TRUE}},
        {"region sewing, invalidating", [](CTestShape& s) { s.SetRegionSew(TRUE, TRUE); }, {TRUE, FALSE, FALSE, FALSE}},
        {"part 2 colour", [](CTestShape& s) { s.SetPartColor(2, 5); }, {TRUE, TRUE, FALSE, FALSE}},
        {"attributes", [](CTestShape& s) { s.SetSewAttributes(s.GetAttributes(), {}); }, {FALSE, FALSE, FALSE, FALSE}},
        {"line entry", [](CTestShape& s) { s.SetLineEntryPos(1, 0.5f); }, {FALSE, FALSE, TRUE, FALSE}},
        {"region exit", [](CTestShape& s) { s.SetRegionExitPos(1, 0.5f); }, {FALSE, FALSE, FALSE, FALSE}},
        {"base point", [](CTestShape& s) { s.SetSewAttrBasePoint(CPoint(1, 1)); }, {TRUE, TRUE, FALSE, TRUE}},
        {"stamp", [](CTestShape& s) { s.InsertStamp(Stamp(1, 1, 2, 2), 0); }, {TRUE, TRUE, FALSE, FALSE}},
        {"all stitches", [](CTestShape& s) { s.InvalidateStitches(); }, {FALSE, FALSE, FALSE, FALSE}},
    };
    for (const ChangeCase& c : cases) {
        CTestShape shape = Square(design);
        // All settings come before the caches are filled, since these setters would clear them
        // again. REGION_RADIAL is a kind that has a base point, which the base point row needs.
        shape.SetSewAttribute<PathAttr::RegionUndersew>(1);
        shape.SetRegionSew(TRUE, TRUE);
        shape.SetRegionKind(REGION_RADIAL);
        shape.SetLineSew(TRUE, TRUE);
        shape.MakeZigzagLineFigure();
        shape.GetLineStitches(0);
        shape.GetRegionStitches(0);
        shape.MakeRegionUnderlay(0);
        // All four caches must be valid at this point, or a FALSE after the change would prove
        // nothing. The outer parentheses keep the preprocessor from splitting the braced lists at
        // their commas.
        ASSERT_EQ((Flags{TRUE, TRUE, TRUE, TRUE}),
                  (Flags{shape.IsLineFigureValid(), shape.IsLineStitchesValid(),
                         shape.IsRegionStitchesValid(), shape.IsUnderStitchesValid()}));
        c.change(shape);
        EXPECT_EQ((Flags{shape.IsLineFigureValid(), shape.IsLineStitchesValid(),
                         shape.IsRegionStitchesValid(), shape.IsUnderStitchesValid()}),
                  c.after)
            << c.name;
    }
}

TEST_F(EmbPathTest, OpeningMovesPositionsOffTheClosingSegment) {
    CTestShape shape = Square(design);
    // The closed square has segments 0 to 3, and opening it removes segment 3. Both line positions
    // lie there, so they move to the end of segment 2, whether their fraction was 0.4 or 1.0. The
    // region positions, on segments 2 and 0, stay as they are.
    shape.SetLineEntryPos(3, 0.4f);
    shape.SetLineExitPos(3, 1.0f);
    shape.SetRegionEntryPos(2, 0.5f);
    shape.SetRegionExitPos(0, 0.1f);
    shape.SetOpen(TRUE);
    int k = 0;
    float f = 0;
    shape.GetLineEntryPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(2, 1.0f));
    shape.GetLineExitPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(2, 1.0f));
    shape.GetRegionEntryPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(2, 0.5f));
    shape.GetRegionExitPos(k, f);
    EXPECT_EQ(std::pair(k, f), std::pair(0, 0.1f));
    EXPECT_EQ(shape.GetLastAnchorSegment(), 2);
    EXPECT_EQ(*shape.GetShapeRect(), CRect(0, 0, 100, 100));
}

TEST_F(EmbPathTest, OpeningAndClosingLaysAFittedTextOutAgain) {
    CTestShape shape = Square(design);
    FakeText text(design);
    shape.SetFittedText(&text);
    shape.SetOpen(TRUE);
    EXPECT_EQ(text.m_nLayouts, 1);
    // One change lays the text out once but invalidates its object twice. The comparison covers
    // the whole list, so nothing else may have been invalidated, the shape included.
    EXPECT_EQ(host.m_Invalidated, (std::vector<CEmbObj*>{&text.m_object, &text.m_object}));
    shape.SetOpen(FALSE);
    EXPECT_EQ(text.m_nLayouts, 2);
}

struct PenCase {
    const char* name;
    LineSewKind kind;
    BOOL lineSew;
    UINT style;
    int width;
    COLORREF color;
};

TEST_F(EmbPathTest, PreviewPensSuggestTheLineStitch) {
    // Thread colour i draws as RGB(i, 0, 1); the line colour is 50.
    const COLORREF line = RGB(50, 0, 1), black = RGB(0, 0, 0);
    // Widths follow the attributes of the kind where it has a width: 20 for zigzag, and 2 * 25 =
    // 50 for an E/V stroke of 25. A run line has width 0, which GDI draws one pixel wide. An
    // unsewn line is dotted black, and cutwork is dotted in colour 96 instead of the line's 50.
    const PenCase cases[] = {
        {"not sewn", LINE_ZIGZAG, FALSE, PS_DOT, 0, black}, {"zigzag", LINE_ZIGZAG, TRUE, PS_SOLID, 20, line},
        {"motif", LINE_MOTIF, TRUE, PS_SOLID, 50, line},    {"E/V twice the stroke", LINE_EV, TRUE, PS_SOLID, 50, line},
        {"triple", LINE_TRIPLE, TRUE, PS_SOLID, 3, line},   {"stem", LINE_STEM, TRUE, PS_SOLID, 20, line},
        {"candle", LINE_CANDLE, TRUE, PS_SOLID, 50, line},  {"run", LINE_RUN, TRUE, PS_SOLID, 0, line},
        {"cutwork", LINE_CUT, TRUE, PS_DOT, 6, RGB(96, 0, 1)},
    };
    for (const PenCase& c : cases) {
        CTestShape shape = Square(design);
        shape.SetLineColor(50);
        shape.SetLineKind(c.kind);
        shape.SetLineSew(c.lineSew, TRUE);
        LOGPEN pen{};
        LOGBRUSH brush{};
        shape.GetPartPenAndBrush(EMB_PART_LINE, pen, brush);
        EXPECT_EQ(pen.lopnStyle, c.style) << c.name;
        // LOGPEN stores the width as a point, of which GDI uses only x.
        EXPECT_EQ(pen.lopnWidth.x, c.width) << c.name;
        EXPECT_EQ(pen.lopnColor, c.color) << c.name;
        EXPECT_EQ(brush.lbStyle, BS_HOLLOW) << c.name;
    }
}

TEST_F(EmbPathTest, RegionPreviewIsFilledOnlyWhereSewn) {
    CTestShape shape = Square(design);
    shape.SetRegionColor(60);
    // Giving the second colour a value does not make that part sewn, so its brush is still
    // expected to be hollow below.
    shape.SetRegionColor2(70);
    shape.SetRegionSew(TRUE, TRUE);
    LOGPEN pen{};
    LOGBRUSH brush{};
    shape.GetPartPenAndBrush(EMB_PART_REGION, pen, brush);
    EXPECT_EQ(pen.lopnStyle, PS_DOT);
    EXPECT_EQ(brush.lbStyle, BS_SOLID);
    EXPECT_EQ(brush.lbColor, RGB(60, 0, 1));
    shape.GetPartPenAndBrush(EMB_PART_REGION2, pen, brush);
    EXPECT_EQ(brush.lbStyle, BS_HOLLOW); // no gradation, no second colour
}

// ---- Stitch caches

TEST_F(EmbPathTest, PartsWithoutStitchesGetOneStitchAtTheirEntryPoint) {
    CTestShape shape = Square(design, 100, FALSE, 0, 0);
    shape.SetLineSew(TRUE, TRUE);
    shape.SetLineKind(LINE_CUT);
    shape.SetRegionSew(TRUE, TRUE);
    shape.SetRegionColor(61);
    // Segment 1 runs from (100, 0) to (100, 100), so fraction 0.5 is (100, 50). The region entry,
    // fraction 0 of segment 2, is the corner (100, 100).
    shape.SetLineEntryPos(1, 0.5f);
    shape.SetRegionEntryPos(2, 0.0f);

    const CSew* line = shape.GetLineStitches(0);
    ASSERT_EQ(line->GetSize(), 1);
    const CSewSeg seg = line->GetAt(0);
    EXPECT_EQ(seg.GetType(), SewSegStitch);
    EXPECT_EQ(seg.GetColor(), 96u);
    // The placeholder is a stitch of no length: two points, both at the entry position. The
    // rectangle of such a part therefore has no width or height.
    EXPECT_EQ(seg.GetPoints().GetSize(), 2);
    EXPECT_EQ(line->GetStartPoint(), CPoint(100, 50));
    EXPECT_EQ(line->GetEndPoint(), CPoint(100, 50));

    const CSew* region = shape.GetRegionStitches(0);
    ASSERT_EQ(region->GetSize(), 1);
    EXPECT_EQ(region->GetAt(0).GetColor(), 61u);
    EXPECT_EQ(region->GetStartPoint(), CPoint(100, 100));
    EXPECT_EQ(shape.GetPartRect(EMB_PART_REGION), CRect(100, 100, 100, 100));
}

TEST_F(EmbPathTest, StitchesAreBuiltOnceUntilAChangeClearsThem) {
    CTestShape shape = Square(design);
    shape.SetLineSew(TRUE, TRUE);
    shape.SetRegionSew(TRUE, TRUE);
    shape.GetLineStitches(0);
    shape.GetLineStitches(1); // another stop pattern changes nothing while valid
    shape.GetRegionStitches(0);
    shape.GetRegionStitches(0);
    EXPECT_EQ(shape.m_nLineBuilds, 1);
    EXPECT_EQ(shape.m_nRegionBuilds, 1);
    // A new region colour clears the line stitches as well as the region's, so both build counters
    // go up to 2.
    shape.SetRegionColor(9);
    shape.GetLineStitches(0);
    shape.GetRegionStitches(0);
    EXPECT_EQ(shape.m_nLineBuilds, 2);
    EXPECT_EQ(shape.m_nRegionBuilds, 2);
}

TEST_F(EmbPathTest, PartsThatAreNotSewnAnswerEmptyLists) {
    CTestShape shape = Square(design, 100, TRUE);
    shape.SetRegionSew(TRUE, TRUE);
    EXPECT_EQ(shape.GetLineStitches(0)->GetSize(), 0);
    EXPECT_EQ(shape.GetRegionStitches(0)->GetSize(), 0); // open outline
    EXPECT_EQ(shape.GetRegion2Stitches(0)->GetSize(), 0);
    // A sum of zero shows that neither builder ran: the empty lists come from the parts not being
    // sewn, not from a build without result.
    EXPECT_EQ(shape.m_nLineBuilds + shape.m_nRegionBuilds, 0);
    EXPECT_EQ(shape.GetPartRect(EMB_PART_LINE), CRect(0, 0, 0, 0));
}

TEST_F(EmbPathTest, DegenerateRegionMakesNothingAndStaysInvalid) {
    // Three points on one line pass the point count but enclose no area, so the region gets its
    // placeholder without the builder being called. The two-point outline further down fails the
    // count and gets no stitch at all.
    CTestShape flat(design, {{0, 0}, {100, 0}, {50, 0}}, FALSE);
    flat.SetRegionSew(TRUE, TRUE);
    EXPECT_EQ(flat.GetRegionStitches(0)->GetSize(), 1); // no area: the placeholder
    EXPECT_EQ(flat.m_nRegionBuilds, 0);
    CTestShape line(design, {{0, 0}, {100, 0}}, FALSE);
    line.SetRegionSew(TRUE, TRUE);
    EXPECT_EQ(line.GetRegionStitches(0)->GetSize(), 0); // three points: nothing at all
    EXPECT_FALSE(line.IsRegionStitchesValid());
}

TEST_F(EmbPathTest, UnderSewingIsJoinedToTheFrontOfTheRegion) {
    class WithUnderlay : public CTestShape {
    public:
        explicit WithUnderlay(const CDesignServices& services) : CTestShape(Square(services)) {}
        // Stands in for a real under-sewing builder with a single segment in colour 44, which
        // starts at (10, 10) so that it can be told from the region's own stitch at (0, 0).
        void GenerateRegionUnderlay() override {
            CPoints pts;
            pts.Add(CPoint(10, 10));
            pts.Add(CPoint(20, 10));
            UnderStitches()->Add(CSewSeg(SewSegStitch, 44, pts, 0));
        }
    } shape(design);
    shape.SetRegionSew(TRUE, TRUE);
    shape.SetRegionColor(45);
    shape.SetSewAttribute<PathAttr::RegionUndersew>(1);
    const CSew* region = shape.GetRegionStitches(0);
    ASSERT_GE(region->GetSize(), 2);
    EXPECT_EQ(region->GetStartPoint(), CPoint(10, 10));
    EXPECT_EQ(region->GetEndPoint(), CPoint(0, 0)); // the placeholder at the region entry
    // Joining uses up the separate list, yet the under-sewing still counts as valid. A null list
    // must therefore not be taken to mean that it has yet to be built.
    EXPECT_EQ(shape.UnderStitches(), nullptr);
    EXPECT_TRUE(shape.IsUnderStitchesValid());
}

} // namespace
