// The alignment marks of the hoop parts of a custom page.
#include "StitchDataSupport.h"

#include <vector>

namespace {

using namespace stitchdata;

using Points = std::vector<CPoint>;

// Appends the pieces in the given order, which matters because the expected points are compared
// one by one. An empty piece adds nothing.
Points Join(std::initializer_list<Points> pieces) {
    Points all;
    for (const Points& p : pieces)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Every 7.0 mm from one end, the first point left out.
Points Down(int x, int from, int to) {
    // Y falls by 70 per step, in units of 0.1 mm. Down(0, 900, 0) gives 830, 760 and so on to 60,
    // twelve points, because the next value, -10, lies past the end.
    Points p;
    for (int y = from - 70; y >= to; y -= 70)
        p.push_back({x, y});
    return p;
}
Points Across(int y, int from, int to) {
    // The end itself is left out unless the distance is a multiple of 70. Across(0, 0, 800) stops
    // at 770, so the expected lines add the corner at 800 as a separate piece.
    Points p;
    for (int x = from + 70; x <= to; x += 70)
        p.push_back({x, y});
    return p;
}

// A custom page of 200 x 200 mm on hoop 0 with a 10 mm overlap: tile 0 is (0, 0, 900, 900) and
// tile 1 (800, 0, 1700, 900).
struct Marks : StitchDocFixture {
    Marks() { CustomPage(200, 200); }
    const CSew part = SewOf({{SewSegStitch, 20, Line(300, 500, 400)}});
};

TEST_F(Marks, LinesAlongTheEdgesOfTile) {
    // Tile 0: L 0, T 0, R 900, B 900; the far lines lie 10 mm inside, at 800.
    const Points leftEdge =
        Join({{{0, 900}, {0, 880}, {0, 900}, {0, 880}}, Down(0, 900, 0), {{0, 3}, {0, 0}, {0, 3}, {0, 0}}});
    // Has no starting tick, so it can follow leftEdge directly: that line ends at (0, 0), where
    // this one begins. The case with only the top mark puts the tick in front itself.
    const Points topTail = Join({Across(0, 0, 800), {{797, 0}, {800, 0}, {797, 0}, {800, 0}}});
    const Points bottomEdge = Join({{{0, 800}, {20, 800}, {0, 800}, {20, 800}},
                                    Across(800, 0, 800),
                                    {{797, 800}, {800, 800}, {797, 800}, {800, 800}}});
    // Also without its tick. After a bottom line, which ends at (800, 800), the case table adds
    // the bare point (800, 900) and the line then runs up from there.
    const Points rightTail = Join({Down(800, 900, 0), {{800, 3}, {800, 0}, {800, 3}, {800, 0}}});
    struct Case {
        const char* what;
        int left, top, right, bottom;
        // Points of the mark segment expected before and after the part's own stitches. An empty
        // list means that no segment is added on that side.
        Points before, after;
    };
    const Case cases[] = {
        {"left", 1, 0, 0, 0, leftEdge, {}},
        {"top", 0, 1, 0, 0, Join({{{0, 0}, {20, 0}, {0, 0}, {20, 0}}, topTail}), {}},
        {"left and top: one line, the top without its tick", 1, 1, 0, 0, Join({leftEdge, topTail}), {}},
        {"bottom", 0, 0, 0, 1, {}, bottomEdge},
        {"right", 0, 0, 1, 0, {}, Join({{{800, 900}, {800, 880}, {800, 900}, {800, 880}}, rightTail})},
        {"bottom and right: the right line without its tick",
         0,
         0,
         1,
         1,
         {},
         Join({bottomEdge, {{800, 900}}, rightTail})},
        {"all four", 1, 1, 1, 1, Join({leftEdge, topTail}), Join({bottomEdge, {{800, 900}}, rightTail})},
    };
    ASSERT_EQ(Down(0, 900, 0).size(), 12u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // AddPartMarks inserts into the data it is given, so each case starts from a fresh copy.
        CSew sew = part;
        doc.AddPartMarks(sew, 0, c.left, c.top, c.right, c.bottom);
        // Left and top share one segment, and so do bottom and right. All four marks therefore
        // give 1 + 1 + 1 = 3 segments, not five.
        const int expectedSize = 1 + (c.before.empty() ? 0 : 1) + (c.after.empty() ? 0 : 1);
        ASSERT_EQ(sew.GetSize(), expectedSize);
        // Walks the segments in sewing order. It moves on only when a mark comes first, so the
        // part's own stitches are looked for at index 0 or 1.
        int at = 0;
        if (!c.before.empty()) {
            const CSewSeg mark = sew.GetAt(at++);
            EXPECT_EQ(mark.GetType(), SewSegStitch);
            EXPECT_EQ(mark.GetColor(), 104u);
            CSew one;
            one.InsertAt(0, mark);
            EXPECT_EQ(AllPoints(one), c.before);
        }
        CSew own;
        own.InsertAt(0, sew.GetAt(at++));
        EXPECT_EQ(AllPoints(own), AllPoints(part)) << "the part's own stitches in between";
        if (!c.after.empty()) {
            const CSewSeg mark = sew.GetAt(at);
            EXPECT_EQ(mark.GetColor(), 104u);
            CSew one;
            one.InsertAt(0, mark);
            EXPECT_EQ(AllPoints(one), c.after);
        }
    }
}

// A tall tile: partial hoop 1 gives tiles 170 mm high, a left line of 25 points after its tick.
TEST_F(Marks, LeftLineOfATallTile) {
    // Replaces the page that the fixture's constructor has set up.
    CustomPage(300, 300, 1);
    CArray<CRect, CRect&> tiles;
    int columns = 0, rows = 0;
    ASSERT_TRUE(doc.m_WrkSheet.GetPartialHoopRects(tiles, &columns, &rows, FALSE));
    const CRect tile = tiles[1];
    ASSERT_EQ(tile.Height(), 1700);
    CSew sew = part;
    doc.AddPartMarks(sew, 1, 1, 0, 0, 0);
    CSew mark;
    mark.InsertAt(0, sew.GetAt(0));
    const Points points = AllPoints(mark);
    // Four tick points, 24 steps and four closing points. In a height of 1700 the 24th step
    // reaches 1680, and a 25th would need 1750.
    ASSERT_EQ(points.size(), 4u + 24u + 4u);
    // Indexes 0 to 3 hold the tick, so step k is found at index 3 + k.
    for (int k = 1; k <= 24; ++k)
        EXPECT_EQ(points[size_t(3 + k)], CPoint(tile.left, tile.bottom - 70 * k)) << k;
    EXPECT_EQ(points.back(), CPoint(tile.left, tile.top));
    EXPECT_EQ(points[points.size() - 2], CPoint(tile.left, tile.top + 3));
}

TEST_F(Marks, PartsGetTheMarksTheirNeighboursCallFor) {
    CSewArray parts;
    parts.Add(part);
    parts.Add(part);
    CSew empty;
    parts.Add(empty);
    // The three arrays run in parallel: entry i of each describes the same part. With three
    // columns, tile 8 is cell (2, 2), since 2 * 3 + 2 = 8.
    CWordArray tiles;
    tiles.Add(0);
    tiles.Add(1);
    tiles.Add(8);
    CTileCellArray cells;
    cells.Add(CPoint(0, 0));
    cells.Add(CPoint(1, 0));
    cells.Add(CPoint(2, 2));
    doc.AddAlignmentMarks(parts, tiles, cells);
    ASSERT_EQ(parts.GetSize(), 3);
    // The left part: its stitches, then the right-edge line at R - 100 = 800.
    ASSERT_EQ(parts[0].GetSize(), 2);
    EXPECT_EQ(AllPoints(parts[0]).front(), AllPoints(part).front());
    CSew after;
    after.InsertAt(0, parts[0].GetAt(1));
    EXPECT_EQ(AllPoints(after).front(), CPoint(800, 900));
    EXPECT_EQ(AllPoints(after)[1], CPoint(800, 880));
    // The right part: the left-edge line with its tick at (L, B) = (800, 900), then its stitches.
    ASSERT_EQ(parts[1].GetSize(), 2);
    CSew before;
    before.InsertAt(0, parts[1].GetAt(0));
    EXPECT_EQ(AllPoints(before).front(), CPoint(800, 900));
    EXPECT_EQ(AllPoints(parts[1]).back(), AllPoints(part).back());
    // No neighbour, no stitches: it stays empty.
    EXPECT_EQ(parts[2].GetSize(), 0);

    // Direction 0 from (1, 0) finds the listed cell (0, 0). That is its only neighbour in the
    // list, so direction 2 finds none. Direction 7 from (2, 1) reaches (2, 2).
    EXPECT_EQ(CHoopdeskDoc::HasNeighbourPart(CPoint(1, 0), cells, 0), 1);
    EXPECT_EQ(CHoopdeskDoc::HasNeighbourPart(CPoint(1, 0), cells, 2), 0);
    EXPECT_EQ(CHoopdeskDoc::HasNeighbourPart(CPoint(2, 1), cells, 7), 1) << "any other direction is down";
}

TEST_F(Marks, SinglePartIsUnchanged) {
    CSewArray parts;
    parts.Add(part);
    CWordArray tiles;
    // Tile 4 is the centre of the 3 x 3 tiles, with a tile on every side. It still gets no marks,
    // because only cells in the list count as neighbours.
    tiles.Add(4);
    CTileCellArray cells;
    cells.Add(CPoint(1, 1));
    doc.AddAlignmentMarks(parts, tiles, cells);
    ASSERT_EQ(parts.GetSize(), 1);
    EXPECT_EQ(parts[0].GetSize(), 1);
    EXPECT_EQ(AllPoints(parts[0]), AllPoints(part));
}

TEST_F(Marks, IndexesOutsideTheTilesRaise) {
    CSew sew = part;
    // The page has nine tiles, so 8 is the last index and 9 is the first one beyond it.
    EXPECT_THROW(doc.AddPartMarks(sew, 9, 1, 0, 0, 0), CInvalidArgException);
    EXPECT_THROW(doc.AddPartMarks(sew, -1, 1, 0, 0, 0), CInvalidArgException);
    CSewArray parts;
    parts.Add(part);
    CWordArray tiles;
    CTileCellArray cells;
    cells.Add(CPoint(0, 0));
    // One part but no tile index to go with it.
    EXPECT_THROW(doc.AddAlignmentMarks(parts, tiles, cells), CInvalidArgException);
    Hoop(0);
    EXPECT_THROW(doc.AddPartMarks(sew, 0, 1, 0, 0, 0), CInvalidArgException) << "a page without tiles";
}

} // namespace
