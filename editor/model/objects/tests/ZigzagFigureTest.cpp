/*
 * Tests how a line sewn as a zigzag is planned, built, stitched and drawn. The outline is cut at
 * an entry and an exit into travel runs and satin pieces, these become the segments of a figure,
 * and the stitches, bounds, drawing and hit tests follow from that figure. The fixture sets the
 * host's line defaults, and the tests that vary them do so before making the line. Entry and exit
 * are set next where a test needs them, since the split depends on them, and the results are read
 * last.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbLine.h"

#include <cmath>

namespace {

class ZigzagFigureTest : public HostTest {
protected:
    // The width of 20 puts the sides of the satin 10 units from the line, and the distances,
    // rectangles and pixels expected below rest on that.
    ZigzagFigureTest() {
        host.m_Default.m_bLineSew = TRUE;
        host.m_Default.m_LineKind = LINE_ZIGZAG;
        host.m_Default.m_nLineColor = 31;
        host.m_Default.m_Attr.Get<PathAttr::LineZigzagWidth>() = 20;
    }

    CEmbLine Line(std::initializer_list<CPoint> points, BOOL open) {
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        return CEmbLine(design, CRect(0, 0, 1, 1), list, open);
    }
    // A square of side 300, its anchors clockwise on the page, or the other way round.
    CEmbLine Square(BOOL open, bool reversed = false) {
        return reversed ? Line({{0, 0}, {0, 300}, {300, 300}, {300, 0}}, open)
                        : Line({{0, 0}, {300, 0}, {300, 300}, {0, 300}}, open);
    }
};

using Points = std::vector<CPoint>;

Points Of(const CPolylineBufI& p) {
    return {p.m_pBuf.get(), p.m_pBuf.get() + p.m_nCount};
}

Points Of(const CSewFigSeg& seg) {
    Points points;
    const CPoints& list = seg.GetPoints();
    for (int i = 0; i < list.GetSize(); ++i) {
        CPoint p;
        list.GetAt(i, &p);
        points.push_back(p);
    }
    return points;
}

// The kinds of the figure's segments: "R" run or feed, "B" block.
std::string Kinds(const CSewFig& fig) {
    std::string kinds;
    for (int i = 0; i < fig.GetSize(); ++i)
        kinds += CSewFigSeg::IsBlock(fig.GetAt(i).GetType()) ? "B" : "R";
    return kinds;
}

TEST_F(ZigzagFigureTest, SplitTakesTheShorterWayToTheExit) {
    struct Case {
        const char* what;
        BOOL open;
        // A position is a segment index and a fraction along that segment. On the square, segment
        // 2 runs from (300, 300) to (0, 300), so a fraction of 0.75 lands on (75, 300).
        int entrySeg;
        float entryFrac;
        int exitSeg;
        float exitFrac;
        // Listed in sewing order. A closed line uses the first pair: the run goes from entry to
        // exit by the shorter way, and the satin returns over it and on round to the exit. With a
        // perimeter of 1200, an exit 675 ahead is 525 behind, so that run goes backward; at
        // exactly 600 it goes forward. An open line runs from the entry to the end away from the
        // exit and sews satin up to the exit, then runs on to the other end and sews back.
        Points run1, satin1, run2, satin2;
    } cases[] = {
        // clang-format off
        {"closed, entry at the exit: no travel run, the satin all round", FALSE, 0, 0.5f, 0, 0.5f,
         {{150, 0}},
         {{150, 0}, {0, 0}, {0, 300}, {300, 300}, {300, 0}, {150, 0}}, {}, {}},
        {"closed, exit ahead and near: forward run, satin back round", FALSE, 0, 0.5f, 1, 0.5f,
         {{150, 0}, {300, 0}, {300, 150}},
         {{300, 150}, {300, 0}, {0, 0}, {0, 300}, {300, 300}, {300, 150}}, {}, {}},
        {"closed, exit ahead but far: backward run through the start", FALSE, 0, 0.5f, 2, 0.75f,
         {{150, 0}, {0, 0}, {0, 300}, {75, 300}},
         {{75, 300}, {0, 300}, {0, 0}, {150, 0}, {300, 0}, {300, 300}, {75, 300}}, {}, {}},
        {"closed, exit behind and near: backward run", FALSE, 1, 0.5f, 0, 0.5f,
         {{300, 150}, {300, 0}, {150, 0}},
         {{150, 0}, {300, 0}, {300, 300}, {0, 300}, {0, 0}, {150, 0}}, {}, {}},
        {"closed, halfway either way counts as near", FALSE, 0, 0.5f, 2, 0.5f,
         {{150, 0}, {300, 0}, {300, 300}, {150, 300}},
         {{150, 300}, {300, 300}, {300, 0}, {0, 0}, {0, 300}, {150, 300}}, {}, {}},
        {"closed, entry on a corner stays in the satin", FALSE, 1, 0.0f, 2, 0.5f,
         {{300, 0}, {300, 300}, {150, 300}},
         {{150, 300}, {300, 300}, {300, 0}, {0, 0}, {0, 300}, {150, 300}}, {}, {}},
        {"open, exit at the end: one satin piece", TRUE, 0, 0.5f, 2, 1.0f,
         {{150, 0}, {0, 0}},
         {{0, 0}, {300, 0}, {300, 300}, {0, 300}}, {{0, 300}}, {{0, 300}}},
        {"open, exit inside: two pieces meet there", TRUE, 0, 0.5f, 1, 0.5f,
         {{150, 0}, {0, 0}},
         {{0, 0}, {300, 0}, {300, 150}}, {{300, 150}, {300, 300}, {0, 300}}, {{0, 300}, {300, 300}, {300, 150}}},
        {"open, exit before the entry", TRUE, 2, 0.5f, 0, 0.5f,
         {{150, 300}, {0, 300}},
         {{0, 300}, {300, 300}, {300, 0}, {150, 0}}, {{150, 0}, {0, 0}}, {{0, 0}, {150, 0}}},
        // clang-format on
    };
    for (const Case& c : cases) {
        CEmbLine line = Square(c.open);
        line.SetLineEntryPos(c.entrySeg, c.entryFrac);
        line.SetLineExitPos(c.exitSeg, c.exitFrac);
        CPolylineBufI r1, z1, r2, z2;
        int entry = 0, exit = 0;
        line.SplitZigzagLine(r1, z1, r2, z2, entry, exit);
        EXPECT_EQ(Of(r1), c.run1) << c.what;
        EXPECT_EQ(Of(z1), c.satin1) << c.what;
        EXPECT_EQ(Of(r2), c.run2) << c.what;
        EXPECT_EQ(Of(z2), c.satin2) << c.what;
    }
}

TEST_F(ZigzagFigureTest, FigureOfEachRoute) {
    struct Case {
        const char* what;
        BOOL open;
        int exitSeg;
        float exitFrac;
        BOOL undersew;
        // Joins count as R too. Under-sewing puts two more R segments before the first satin piece
        // and none before the second: RRBRRRB becomes RRRRBRRRB.
        std::string kinds;
    } cases[] = {
        {"closed, exit ahead: run, join, satin", FALSE, 1, 0.5f, FALSE, "RRB"},
        {"open, exit at the end: run, join, satin", TRUE, 2, 1.0f, FALSE, "RRB"},
        {"open, exit inside: two runs and two satin pieces", TRUE, 1, 0.5f, FALSE, "RRBRRRB"},
        {"open, exit inside with under-sewing: one under-sewing for both", TRUE, 1, 0.5f, TRUE, "RRRRBRRRB"},
    };
    for (const Case& c : cases) {
        host.m_Default.m_Attr.Get<PathAttr::LineUndersew>() = c.undersew;
        CEmbLine line = Square(c.open);
        line.SetLineEntryPos(0, 0.5f);
        line.SetLineExitPos(c.exitSeg, c.exitFrac);
        line.MakeZigzagLineFigure();
        EXPECT_TRUE(line.IsLineFigureValid()) << c.what;
        EXPECT_EQ(Kinds(line.GetLineFigure()), c.kinds) << c.what;
        EXPECT_EQ(line.GetLineFigure().GetStartPoint(), CPoint(150, 0)) << c.what;
    }
}

TEST_F(ZigzagFigureTest, PiecesMeetAtTheExitThroughTheJoint) {
    CEmbLine line = Line({{0, 0}, {300, 0}, {300, 300}, {0, 300}}, TRUE);
    line.SetLineEntryPos(0, 0.5f);
    line.SetLineExitPos(1, 0.5f);
    line.MakeZigzagLineFigure();
    const CSewFig& fig = line.GetLineFigure();
    // This must hold before the fixed indexes below make sense: 2 and 6 are the satin pieces, 4 is
    // the second travel run.
    ASSERT_EQ(Kinds(fig), "RRBRRRB");
    // Both satin pieces end on a rung across the exit (300, 150).
    for (int s : {2, 6}) {
        const Points p = Of(fig.GetAt(s));
        ASSERT_GE(p.size(), 2u);
        // The last two points of a block are the two ends of its last rung; their midpoint lies on
        // the line.
        const CPoint a = p[p.size() - 2], b = p[p.size() - 1];
        EXPECT_EQ((a.x + b.x) / 2, 300) << s;
        EXPECT_EQ(a.y, 150) << s;
        EXPECT_EQ(b.y, 150) << s;
    }
    // The second travel run starts at the middle of the second piece's last rung.
    EXPECT_EQ(Of(fig.GetAt(4)).front(), CPoint(300, 150));
    EXPECT_EQ(Of(fig.GetAt(4)).back(), CPoint(0, 300));
}

TEST_F(ZigzagFigureTest, EndFlagsOfAClosedColumn) {
    struct Case {
        bool reversed;
        BOOL undersew;
        // Bit 1 stands for a fixed start and bit 2 for a fixed end. Under-sewing clears bit 1 on
        // the clockwise square, but leaves bit 2 on the reversed one.
        DWORD ends;
    } cases[] = {{false, FALSE, 1}, {false, TRUE, 0}, {true, FALSE, 2}, {true, TRUE, 2}};
    for (const Case& c : cases) {
        host.m_Default.m_Attr.Get<PathAttr::LineUndersew>() = c.undersew;
        CEmbLine square = Square(FALSE, c.reversed);
        square.SetLineEntryPos(0, 0.5f);
        // With the exit on the entry there is no travel run, so the column goes all the way round
        // and both its ends lie at that one point.
        square.SetLineExitPos(0, 0.5f);
        square.MakeZigzagLineFigure();
        EXPECT_EQ(square.GetZigzagEnds(), c.ends) << c.reversed << c.undersew;
        // The fixed end's stitch is sewn once more.
        const CSew* sew = square.GetLineStitches(1);
        ASSERT_GT(sew->GetSize(), 0);
        const CPoints first = sew->GetAt(0).GetPoints();
        const CPoints last = sew->GetAt(sew->GetSize() - 1).GetPoints();
        CPoint p0, p2, q1, q3;
        first.GetAt(0, &p0);
        // A stitch sewn once more goes across, back and across again, so points two apart
        // coincide. The last segment is read from its end in the same way.
        first.GetAt(2, &p2);
        last.GetAt(last.GetSize() - 1, &q1);
        last.GetAt(last.GetSize() - 3, &q3);
        EXPECT_EQ(p0 == p2, (c.ends & 1) != 0) << c.reversed << c.undersew;
        EXPECT_EQ(q1 == q3, (c.ends & 2) != 0) << c.reversed << c.undersew;
    }
}

TEST_F(ZigzagFigureTest, SatinStitchesCoverTheOutlineAndTheBoundRectangle) {
    for (BOOL open : {TRUE, FALSE}) {
        CEmbLine line = Line({{100, 100}, {400, 100}, {400, 300}, {150, 300}}, open);
        line.UpdateShapeRect();
        line.SetLineEntryPos(1, 0.5f);
        line.SetLineExitPos(2, 0.5f);
        const CSew* sew = line.GetLineStitches(0);
        int satin = 0;
        double farthest = 0;
        for (int i = 0; i < sew->GetSize(); ++i) {
            const CSewSeg seg = sew->GetAt(i);
            EXPECT_EQ(seg.GetColor(), 31u);
            const CPoints points = seg.GetPoints();
            for (int k = 0; k < points.GetSize(); ++k) {
                CPoint p;
                points.GetAt(k, &p);
                const double d = DistanceToOutline(p, line);
                farthest = std::max(farthest, d);
                // Travel runs lie on the outline and are not counted; only points near the sides,
                // 10 units out, pass the limit of 8.
                satin += d > 8.0;
            }
        }
        // Half the width, or at the sharpest corner (76 degrees) on its bisector 10 / sin 38.
        EXPECT_LE(farthest, 17.5) << open;
        EXPECT_GT(satin, 100) << open; // the needle swings out to the column's sides
        // The shape grown by the satin blocks, not by half the width all round.
        const CRect r = *line.GetBoundRect();
        // Half the width beyond the outermost anchors: 400 + 10, 300 + 10 and 100 - 10.
        EXPECT_EQ(r.right, 410) << open;
        EXPECT_EQ(r.bottom, 310) << open;
        EXPECT_EQ(r.top, 90) << open;
        // An open line starts square to its first segment; the closed one's corner juts out.
        EXPECT_EQ(r.left < 100, !open) << open;
    }
}

TEST_F(ZigzagFigureTest, PreviewDrawsTheBandsAndHitTestsFindThem) {
    host.m_Default.m_Attr.Get<PathAttr::LineZigzagWidth>() = 20;
    CEmbLine line = Line({{20, 30}, {100, 30}}, TRUE);
    // Never built: the hit test finds no band and tests the outline.
    EXPECT_FALSE(line.HitTestStitches(CPoint(60, 39), EMB_PART_LINE));
    EXPECT_TRUE(line.HitTestStitches(CPoint(60, 34), EMB_PART_LINE));

    line.InvalidateStitches();
    Canvas canvas(128, 64);
    // Drawing builds the figure, so the hit tests that need it missing have to come first.
    line.Draw(&canvas.dc, EMB_PART_LINE, FALSE);
    EXPECT_TRUE(line.IsLineFigureValid());
    const COLORREF color = RGB(31, 0, 1);
    EXPECT_EQ(canvas.Pixel(60, 30), color);
    EXPECT_EQ(canvas.Pixel(60, 24), color);
    EXPECT_EQ(canvas.Pixel(60, 36), color);
    EXPECT_EQ(canvas.Pixel(60, 45), RGB(255, 255, 255));
    // The band is 80 long and 20 wide, 1600 pixels; the limits of 1260 and 1848 leave room for
    // rounding at its edges.
    EXPECT_GE(canvas.Count(color), 70 * 18);
    EXPECT_LE(canvas.Count(color), 84 * 22);
    // The same point missed before the drawing; nine units off the line is inside the band's ten.
    EXPECT_TRUE(line.HitTestStitches(CPoint(60, 39), EMB_PART_LINE));
    EXPECT_FALSE(line.HitTestStitches(CPoint(60, 50), EMB_PART_LINE));
}

} // namespace
