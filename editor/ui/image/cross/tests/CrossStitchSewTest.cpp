// The needle paths of crosses and lines in grid coordinates, the walks split by colour and by the
// cap on one walk, and the explicit stacks against the recursive walks on random grids.
#include "editor/ui/image/cross/CrossStitchSew.h"

#include "stitch/expander/FastenStitch.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

// An even cell size keeps cell centres on whole units: half a cell is 10, so neither Design nor
// Corner loses a fraction.
constexpr int kCell = 20;
constexpr WORD kSewNone = 0xFFFF;

using GridPath = std::vector<std::pair<double, double>>;

// Paths are written in cells with .5 for a centre, so (1.5, .5) becomes (30, 10).
std::vector<CPoint> Design(const GridPath& path) {
    std::vector<CPoint> points;
    for (const auto& [x, y] : path)
        points.emplace_back(int(x * kCell), int(y * kCell));
    return points;
}

// The segment a walk becomes: its fasten stitches around the path.
std::vector<CPoint> Fastened(const std::vector<CPoint>& path) {
    // The fasten stitches take their direction from the first two and the last two points, so a
    // path needs at least two points here.
    CPoints head, tail, first, last;
    head.Add(path[0]);
    head.Add(path[1]);
    tail.Add(path[path.size() - 2]);
    tail.Add(path.back());
    // The start gets the full fasten and the end the short one; the path itself stands unchanged
    // between them.
    GetFirstFastenPoints(head, FastenFull, first);
    GetLastFastenPoints(tail, FastenShort, last);
    std::vector<CPoint> out;
    CPoint p;
    for (int i = 0; i < first.GetSize(); ++i)
        first.GetAt(i, &p), out.push_back(p);
    out.insert(out.end(), path.begin(), path.end());
    for (int i = 0; i < last.GetSize(); ++i)
        last.GetAt(i, &p), out.push_back(p);
    return out;
}

// GetAt hands each point out through a pointer; copying them into a vector lets the tests compare
// whole paths with one ==.
std::vector<CPoint> PointsOf(const CSewSeg& seg) {
    std::vector<CPoint> out;
    const CPoints points = seg.GetPoints();
    CPoint p;
    for (int i = 0; i < points.GetSize(); ++i)
        points.GetAt(i, &p), out.push_back(p);
    return out;
}

// The stitch segments (feeds aside) of a built list.
std::vector<CSewSeg> Stitches(const CSew& sew) {
    std::vector<CSewSeg> out;
    for (int i = 0; i < sew.GetSize(); ++i)
        if (sew.GetAt(i).GetType() == SewSegStitch)
            out.push_back(sew.GetAt(i));
    return out;
}

// Cells are stored row by row, so (x, y) is at y * columns + x. Each cell not listed in `on` holds
// kSewNone.
CWordArray Cells(int columns, int rows, const std::vector<std::pair<int, int>>& on, WORD colour = 0) {
    CWordArray cells;
    cells.SetSize(columns * rows);
    for (int i = 0; i < columns * rows; ++i)
        cells[i] = kSewNone;
    for (const auto& [x, y] : on)
        cells[y * columns + x] = colour;
    return cells;
}

// Colour index i gets the id 500 + i, so a segment's GetColor tells which list entry it was sewn
// for.
CDWordArray Ids(int count) {
    CDWordArray ids;
    for (int i = 0; i < count; ++i)
        ids.Add(DWORD(500 + i));
    return ids;
}

// Sews a grid of the single colour 0 and returns one walk. If there is no segment at `index` the
// result is empty, so a comparison fails instead of reading past the list.
std::vector<CPoint> CrossSegment(int passes, int columns, int rows, const CWordArray& cells, int index = 0) {
    CCrossCellSew sew(passes, kCell, columns, rows, 0, 0, cells, Ids(1));
    sew.Build();
    const auto stitches = Stitches(sew);
    return index < int(stitches.size()) ? PointsOf(stitches[size_t(index)]) : std::vector<CPoint>{};
}

// ---- the walks as the recursion that the explicit stacks replace

struct RecursiveCells {
    int passes, columns, rows;
    // Both are stored row by row. The tests give an empty cell the colour 4095, which matches no
    // colour index that Build loops over.
    std::vector<int> colour, done;
    std::vector<CPoint> path;
    // Cells entered by the current walk, counting the one that is refused at the cap. Build sets
    // it back to 0 before each walk.
    int counter = 0;
    // The eight directions by index, with y growing downward: 1 is down, 3 right, 5 up and 7 left.
    // Even indexes are the diagonals, which is why Walk tests d % 2.
    static constexpr int dx[8] = {-1, 0, 1, 1, 1, 0, -1, -1}, dy[8] = {1, 1, 1, 0, -1, -1, -1, 0};

    // Outside the grid the answer is false. A cell already sewn still counts as having its colour;
    // the callers check `done` themselves where that matters.
    bool Has(int x, int y, int c) const { return x >= 0 && y >= 0 && x < columns && y < rows && colour[size_t(y * columns + x)] == c; }
    // Corners are 0 top left, 1 bottom left, 2 bottom right, 3 top right, and 4 is the centre.
    // Corners one apart modulo 4 share a side and corners two apart are opposite; the parity tests
    // in Walk rest on this numbering. Offsets count half cells: corner 4 of cell (1, 0) is (30,
    // 10).
    void Corner(int x, int y, int k) {
        static constexpr int cx[5] = {0, 0, 2, 2, 1}, cy[5] = {0, 2, 2, 0, 1};
        path.emplace_back(x * kCell + cx[k] * kCell / 2, y * kCell + cy[k] * kCell / 2);
    }
    // Sews cell (x, y) and everything reached from it. The needle must already be at corner s; e
    // is the direction the cell was entered by. Each closing sequence ends at s again, so the
    // caller finds the needle where it left it. False means that the cap was hit somewhere below.
    bool Walk(int x, int y, int c, int e, int s) {
        // Neighbours are tried straight ones first, starting with the entry direction, then the
        // diagonals. Rows for even e are empty because the entry passed down is 1, 3, 5 or 7.
        static const int order[8][8] = {{}, {1, 3, 5, 7, 0, 2, 4, 6}, {}, {3, 5, 7, 1, 2, 4, 6, 0},
                                        {}, {5, 7, 1, 3, 4, 6, 0, 2}, {}, {7, 1, 3, 5, 6, 0, 2, 4}};
        // The refused cell returns before it is marked done, so Build's scan later finds it and
        // starts a new walk there. The 5000th cell is still sewn.
        if (++counter > 5000)
            return false;
        done[size_t(y * columns + x)] = 1;
        // V marks the corners the needle has stood on in this cell and cur is where it stands now.
        // Together they decide which corner to leave by and which closing sequence is left to sew.
        bool V[4] = {};
        V[s] = true;
        int cur = s;
        bool result = true;
        for (int i = 0; i < 8; ++i) {
            const int d = order[e][i];
            const int nx = x + dx[d], ny = y + dy[d];
            if (!Has(nx, ny, c) || done[size_t(ny * columns + nx)])
                continue;
            int k, child;
            if (d % 2 == 0) {
                // A diagonal step is taken only if neither cell beside it has the colour. Has
                // ignores `done`, so a neighbour that is already sewn blocks the step too.
                if (Has(nx, y, c) || Has(x, ny, c))
                    continue;
                // The two cells share one point, and k and child are its names in each of them.
                // For d = 2, corner 2 of this cell is corner 0 of the next.
                k = d == 0 ? 1 : d == 2 ? 2 : d == 4 ? 3 : 0;
                child = d == 0 ? 3 : d == 2 ? 0 : d == 4 ? 1 : 2;
            } else {
                // P and Q are the two ends of the side shared with the neighbour, and R and S the
                // two corners away from it. Going right, d = 3, gives P = 2, Q = 3, R = 0 and S =
                // 1.
                const int P = d == 1 ? 1 : d == 3 ? 2 : d == 5 ? 3 : 0;
                const int Q = (P + 1) % 4, R = (P + 2) % 4, S = (P + 3) % 4;
                // A needle already on the shared side stays where it is. Otherwise the visited
                // corners decide. Going right from a fresh cell with cur = 0, which is R, V[S] and
                // V[Q] are both false, so p is false and the needle leaves by Q, the top right
                // corner.
                bool p;
                if (cur == P)
                    p = true;
                else if (cur == Q)
                    p = false;
                else if (cur == S)
                    p = !V[P] && (V[Q] == V[R]);
                else
                    p = !V[P] && (V[S] != V[Q]);
                k = p ? P : Q;
                // The same point renamed for the neighbour: going right, P = 2 is its corner 1 and
                // Q = 3 its corner 0.
                const int childP[8] = {0, 0, 0, 1, 0, 2, 0, 3}, childQ[8] = {0, 3, 0, 0, 0, 1, 0, 2};
                child = p ? childP[d] : childQ[d];
            }
            // No stitch runs along a cell side. A move to an adjacent corner goes through the
            // centre, as 0 to 3 does by (.5, .5), while a move to the opposite corner is one
            // stitch along the diagonal.
            if (k != cur) {
                V[k] = true;
                if ((k - cur) % 2 != 0)
                    Corner(x, y, 4);
                Corner(x, y, k);
                cur = k;
            }
            // A diagonal step enters as a horizontal one, 3 or 7 by its x direction, so the entry
            // is odd and has a filled row in `order`.
            const int entry = (ny == y || nx != x) ? (nx > x ? 3 : 7) : (ny > y ? 1 : 5);
            // After a refusal the loop stops, but the closing stitches below are still sewn. Each
            // cell on the way back does the same, so a capped walk also returns to its start. On a
            // normal return the needle is at k again and cur still holds.
            if (!Walk(nx, ny, c, entry, child)) {
                result = false;
                break;
            }
        }
        // The extra back-and-forth repeats of each diagonal: passes 2 gives 0, 4 gives 1 and 6
        // gives 2. The max keeps passes below 2 from giving a negative count.
        const int A = (s + 1) % 4, B = (s + 2) % 4, D = (s + 3) % 4, C = 4, r = std::max(0, passes / 2 - 1);
        auto add = [&](std::initializer_list<int> corners) {
            for (int k : corners)
                Corner(x, y, k);
        };
        auto rep = [&](int a, int b) {
            for (int i = 0; i < r; ++i)
                add({a, b});
        };
        // True if k is next to the current corner, so that the needle has to pass the centre to
        // get there.
        auto odd = [&](int k) { return (k - cur) % 2 != 0; };
        // One bit for each corner other than s that the moves to neighbours have touched. Those
        // moves already sewed parts of the cross, so each case adds what is left and ends at s.
        const int key = (V[A] ? 4 : 0) + (V[B] ? 2 : 0) + (V[D] ? 1 : 0);
        switch (key) {
        // Nothing but s was touched, as in a cell without neighbours. With s = 0 and r = 0 this
        // gives centre, 1, 3, centre, 2, 0, the path expected for one cell at passes 2.
        case 0: add({C}), rep(A, D), add({A, D, C}), rep(B, s), add({B, s}); break;
        case 1: if (odd(A)) add({C}); rep(A, D), add({A, C}), rep(B, s), add({B, s}); break;
        case 2: add({C}), rep(D, A), add({D, A, C}), rep(s, B), add({s}); break;
        case 3: if (odd(A)) add({C}); rep(A, D), add({A, C}), rep(s, B), add({s}); break;
        case 4: if (odd(D)) add({C}); rep(D, A), add({D, C}), rep(B, s), add({B, s}); break;
        case 5: rep(A, D), add({C}), rep(B, s), add({B, s}); break;
        case 6: add({C}), rep(D, A), add({D, C}), rep(s, B), add({s}); break;
        default: rep(A, D), add({C}), rep(s, B), add({s}); break;
        }
        // The closing stitches are already in the path by now, whichever result goes up.
        return result;
    }
    std::vector<std::vector<CPoint>> Build(int colours) {
        std::vector<std::vector<CPoint>> walks;
        // Colour is the outer loop, then rows, then columns. This order fixes the order of the
        // walks, which the random test compares one by one.
        for (int c = 0; c < colours; ++c)
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < columns; ++x)
                    if (!done[size_t(y * columns + x)] && colour[size_t(y * columns + x)] == c) {
                        counter = 0;
                        // Walk adds only the moves it makes, so the start corner has to be put in
                        // first. It is corner 0, matching s = 0 in the call.
                        Corner(x, y, 0);
                        Walk(x, y, c, 3, 0);
                        walks.push_back(std::move(path));
                        // A vector that was moved from has unspecified contents, so it is emptied
                        // before the next walk uses it.
                        path.clear();
                    }
        return walks;
    }
};

} // namespace

TEST(CrossStitchCells, TheNeedlePathsOfSmallGroups) {
    // Paths are in cell units without fasten stitches; Fastened adds those before the comparison.
    // Going from passes 2 to 4 sews each diagonal of the lone cell one more time out and back.
    struct Case {
        const char* what;
        int passes, columns, rows;
        std::vector<std::pair<int, int>> cells;
        GridPath path;
    } cases[] = {
        {"one cell", 2, 1, 1, {{0, 0}}, {{0, 0}, {.5, .5}, {0, 1}, {1, 0}, {.5, .5}, {1, 1}, {0, 0}}},
        {"one cell, passes 4", 4, 1, 1, {{0, 0}},
         {{0, 0}, {.5, .5}, {0, 1}, {1, 0}, {0, 1}, {1, 0}, {.5, .5}, {1, 1}, {0, 0}, {1, 1}, {0, 0}}},
        {"two cells side by side", 2, 2, 1, {{0, 0}, {1, 0}},
         {{0, 0}, {.5, .5}, {1, 0}, {1.5, .5}, {1, 1}, {2, 0}, {1.5, .5}, {2, 1}, {1, 0}, {0, 1}, {.5, .5}, {1, 1}, {0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrossSegment(c.passes, c.columns, c.rows, Cells(c.columns, c.rows, c.cells)), Fastened(Design(c.path)))
            << c.what;
}

TEST(CrossStitchCells, CornersJoinDiagonallyUnlessAStraightNeighbourLiesBetween) {
    CCrossCellSew sew(2, kCell, 2, 2, 0, 0, Cells(2, 2, {{0, 0}, {1, 1}}), Ids(1));
    sew.Build();
    auto stitches = Stitches(sew);
    ASSERT_EQ(stitches.size(), 1u) << "one walk";
    // The head repeats the walk's first two points, so its point count tells where the path proper
    // begins within the segment.
    CPoints head, first;
    head.Add(CPoint(0, 0));
    head.Add(CPoint(kCell, kCell));
    GetFirstFastenPoints(head, FastenFull, first);
    const size_t fasten = size_t(first.GetSize());
    const std::vector<CPoint> diagonal = PointsOf(stitches[0]);
    // Stops the test before the indexes below could run past a short segment.
    ASSERT_GT(diagonal.size(), fasten + 3);
    EXPECT_EQ(diagonal[fasten], CPoint(0, 0));
    // Corner 0 to corner 2 is a single stitch with no centre point. The next point, (30, 30), is
    // already the centre of cell (1, 1).
    EXPECT_EQ(diagonal[fasten + 1], CPoint(kCell, kCell));
    EXPECT_EQ(diagonal[fasten + 2], CPoint(kCell * 3 / 2, kCell * 3 / 2));

    // With (1, 0) of the colour too the walk reaches (1, 1) through it: no diagonal move from (0, 0).
    const std::vector<CPoint> through = CrossSegment(2, 2, 2, Cells(2, 2, {{0, 0}, {1, 0}, {1, 1}}));
    // The fields are filled in declaration order: passes, columns, rows, colour, done, path,
    // counter. Cell (0, 1) is the empty one, with 4095 and done set.
    RecursiveCells reference{2, 2, 2, {0, 0, 4095, 0}, {0, 0, 1, 0}, {}, 0};
    const auto walks = reference.Build(1);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(through, Fastened(walks[0]));
    EXPECT_EQ(walks[0][2], CPoint(kCell, 0)) << "to (1, 0) first, along the straight neighbour";
}

TEST(CrossStitchCells, AnotherColourBetweenSplitsTheWalkAndAFeedJoinsThem) {
    CWordArray cells = Cells(3, 1, {{0, 0}, {2, 0}});
    // The row now reads 0, 1, 0. The two cells of colour 0 do not touch, so they need two walks,
    // and both come before colour 1.
    cells[1] = 1;
    CCrossCellSew sew(2, kCell, 3, 1, 0, 0, cells, Ids(2));
    sew.Build();
    const auto stitches = Stitches(sew);
    ASSERT_EQ(stitches.size(), 3u);
    EXPECT_EQ(stitches[0].GetColor(), 500u);
    EXPECT_EQ(stitches[1].GetColor(), 500u);
    EXPECT_EQ(stitches[2].GetColor(), 501u) << "colours in list order";
    int feeds = 0;
    for (int i = 0; i < sew.GetSize(); ++i)
        feeds += sew.GetAt(i).GetType() == SewSegFeed ? 1 : 0;
    // Three stitch segments have two gaps between them, and each gap takes one feed.
    EXPECT_EQ(feeds, 2);
    EXPECT_EQ(sew.GetStitchCount() > 0, true);
    sew.Build();
    EXPECT_EQ(Stitches(sew).size(), 3u) << "building again adds nothing";
}

TEST(CrossStitchCells, AWalkStopsAfterFiveThousandCells) {
    // Cells of 6 units, so that the row's 30,006 units fit the stitch coordinates.
    constexpr int cell = 6;
    // One cell more than a walk may take.
    std::vector<std::pair<int, int>> row;
    for (int x = 0; x < 5001; ++x)
        row.emplace_back(x, 0);
    CCrossCellSew sew(2, cell, 5001, 1, 0, 0, Cells(5001, 1, row), Ids(1));
    sew.Build();
    const auto stitches = Stitches(sew);
    ASSERT_EQ(stitches.size(), 2u);
    std::vector<CPoint> last;
    // The path of a single cell moved to column 5000: the new walk starts at its own corner 0,
    // with no trace of the first walk.
    for (const auto& [x, y] : GridPath{{5000, 0}, {5000.5, .5}, {5000, 1}, {5001, 0}, {5000.5, .5}, {5001, 1}, {5000, 0}})
        last.emplace_back(int(x * cell), int(y * cell));
    EXPECT_EQ(PointsOf(stitches[1]), Fastened(last)) << "the last cell alone";
    EXPECT_EQ(PointsOf(stitches[0]).back(), CPoint(0, 0)) << "the first walk ends at corner 0 of its start cell";
}

TEST(CrossStitchCells, TheStackWalkFollowsTheRecursionOnRandomGrids) {
    // A fixed seed gives the same grids on each run, so the trial number in a failure message is
    // enough to find the case again.
    std::mt19937 random(1234);
    for (int trial = 0; trial < 200; ++trial) {
        const int columns = 1 + int(random() % 9), rows = 1 + int(random() % 9), colours = 1 + int(random() % 3);
        // Gives 2, 4 or 6 passes, that is 0, 1 or 2 extra repeats.
        const int passes = 2 + 2 * int(random() % 3);
        CWordArray cells;
        cells.SetSize(columns * rows);
        RecursiveCells reference{passes, columns, rows, {}, {}, {}, 0};
        for (int i = 0; i < columns * rows; ++i) {
            // Two of the colours + 2 values mean empty. With one colour about two thirds of the
            // cells are empty, which gives separate groups and diagonal contacts.
            const int v = int(random() % (colours + 2));
            cells[i] = v < colours ? WORD(v) : kSewNone;
            reference.colour.push_back(v < colours ? v : 4095);
            reference.done.push_back(v < colours ? 0 : 1);
        }
        CCrossCellSew sew(passes, kCell, columns, rows, 0, 0, cells, Ids(colours));
        sew.Build();
        const auto stitches = Stitches(sew);
        const auto walks = reference.Build(colours);
        // The counts must agree before walks[w] and stitches[w] can be indexed together. These
        // grids have at most 81 cells, so the cap plays no part here.
        ASSERT_EQ(stitches.size(), walks.size()) << trial;
        for (size_t w = 0; w < walks.size(); ++w)
            ASSERT_EQ(PointsOf(stitches[w]), Fastened(walks[w])) << trial << " walk " << w;
    }
}

// ---- lines

namespace {

struct LineGrid {
    int columns, rows;
    // There is one more column of vertical edges and one more row of horizontal edges than there
    // are cells; the diagonals have one entry per cell. A 3 x 3 grid has 12, 12, 9 and 9 elements.
    CWordArray vertical, horizontal, backslash, slash;
    LineGrid(int c, int r) : columns(c), rows(r) {
        vertical.SetSize((c + 1) * r);
        horizontal.SetSize(c * (r + 1));
        backslash.SetSize(c * r);
        slash.SetSize(c * r);
        for (CWordArray* a : {&vertical, &horizontal, &backslash, &slash})
            for (int i = 0; i < a->GetSize(); ++i)
                (*a)[i] = kSewNone;
    }
};

// The recursive line walk, on copies of the arrays.
struct RecursiveLines {
    // Walk erases elements as it sews them, so this has to be a copy of its own.
    LineGrid grid;
    int passes;
    std::vector<CPoint> path;
    // Finds the element leaving node (x, y) in direction `step` and moves x and y to its other
    // end. Steps turn from 0, down, through 2, right, and 4, up, to 6, left, with the diagonals
    // between. Where the grid has no such element the result is null and the node is unchanged.
    WORD* Element(int& x, int& y, int step) {
        const int C = grid.columns, R = grid.rows;
        switch (step) {
        // The node is moved before the index is formed, so the index takes the step back: y - 1 is
        // the row the edge was in.
        case 0: if (x >= 0 && x <= C && y >= 0 && y < R) { y += 1; return &grid.vertical[(y - 1) * (C + 1) + x]; } break;
        case 1: if (x >= 0 && x < C && y >= 0 && y < R) { x += 1, y += 1; return &grid.backslash[(y - 1) * C + x - 1]; } break;
        case 2: if (x >= 0 && x < C && y >= 0 && y <= R) { x += 1; return &grid.horizontal[y * C + x - 1]; } break;
        case 3: if (x >= 0 && x < C && y >= 1 && y <= R) { x += 1, y -= 1; return &grid.slash[y * C + x - 1]; } break;
        case 4: if (x >= 0 && x <= C && y >= 1 && y <= R) { y -= 1; return &grid.vertical[y * (C + 1) + x]; } break;
        case 5: if (x >= 1 && x <= C && y >= 1 && y <= R) { x -= 1, y -= 1; return &grid.backslash[y * C + x]; } break;
        // The same element that step 2 finds from its left end: step 2 from (1, 1) and step 6 from
        // (2, 1) both give horizontal[y * C + 1].
        case 6: if (x >= 1 && x <= C && y >= 0 && y <= R) { x -= 1; return &grid.horizontal[y * C + x]; } break;
        case 7: if (x >= 1 && x <= C && y >= 0 && y < R) { x -= 1, y += 1; return &grid.slash[(y - 1) * C + x]; } break;
        }
        return nullptr;
    }
    // Records the arrival at the node, then sews out and back along each element of the colour
    // that is left there. The path therefore ends at the node it started from.
    void Walk(int x, int y, int c) {
        path.emplace_back(x * kCell, y * kCell);
        for (int step = 0; step < 8; ++step) {
            // Element changes its arguments, and x and y are still needed for the way back and the
            // next steps.
            int ox = x, oy = y;
            WORD* e = Element(ox, oy, step);
            if (!e || *e != c)
                continue;
            *e = kSewNone;
            // The element is erased before this call. Otherwise the far node would find it again
            // by the opposite step and the recursion would not end.
            Walk(ox, oy, c);
            path.emplace_back(x * kCell, y * kCell);
            // Out and back are already two passes; each turn adds two more. Passes 6 gives two
            // turns, so an edge without branches has seven points.
            for (int i = 0; i < std::max(0, passes / 2 - 1); ++i) {
                path.emplace_back(ox * kCell, oy * kCell);
                path.emplace_back(x * kCell, y * kCell);
            }
        }
    }
    std::vector<std::vector<CPoint>> Build(int colours) {
        std::vector<std::vector<CPoint>> walks;
        for (int c = 0; c < colours; ++c)
            for (int y = 0; y <= grid.rows; ++y)
                for (int x = 0; x <= grid.columns; ++x)
                    for (int step = 0; step < 8; ++step) {
                        // Fresh copies for each step, because a successful Element call moves them
                        // to the far end.
                        int ox = x, oy = y;
                        WORD* e = Element(ox, oy, step);
                        if (e && *e == c) {
                            Walk(x, y, c);
                            if (path.size() > 1)
                                walks.push_back(path);
                            path.clear();
                            // The walk has already tried all eight steps at this node, so no
                            // element of the colour is left here to start another.
                            break;
                        }
                    }
        return walks;
    }
};

// Builds the line sewing for a grid and returns the points of each walk, fasten stitches included.
std::vector<std::vector<CPoint>> LineWalks(const LineGrid& grid, int passes, int colours) {
    CCrossLineSew sew(passes, kCell, grid.columns, grid.rows, 0, 0, grid.vertical, grid.horizontal, grid.backslash,
                      grid.slash, Ids(colours));
    sew.Build();
    std::vector<std::vector<CPoint>> out;
    for (const CSewSeg& seg : Stitches(sew))
        out.push_back(PointsOf(seg));
    return out;
}

} // namespace

TEST(CrossStitchLines, OneEdgeIsSewnOutAndBackByThePasses) {
    LineGrid grid(3, 3);
    // Index 4 is row 1, column 1, so the scan meets its left node (1, 1) first and the walk starts
    // there.
    grid.horizontal[1 * 3 + 1] = 0; // from (1, 1) to (2, 1)
    const auto two = LineWalks(grid, 2, 1);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0], Fastened(Design({{1, 1}, {2, 1}, {1, 1}})));
    const auto six = LineWalks(grid, 6, 1);
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0], Fastened(Design({{1, 1}, {2, 1}, {1, 1}, {2, 1}, {1, 1}, {2, 1}, {1, 1}})));
}

// The grid holds no drawn elements, yet an element is found wherever one could exist: the answer
// depends on position, not on colour. Not found are the steps that leave the grid, such as down
// from the bottom node (2, 2).
TEST(CrossStitchLines, GetElementFindsEachStepAndItsOtherEnd) {
    LineGrid grid(2, 2);
    CCrossLineSew sew(2, kCell, 2, 2, 0, 0, grid.vertical, grid.horizontal, grid.backslash, grid.slash, Ids(1));
    const struct {
        int step, x, y, endX, endY;
        bool found;
    } cases[] = {
        {0, 2, 1, 2, 2, true}, {0, 2, 2, 2, 2, false}, {1, 1, 1, 2, 2, true}, {1, 2, 1, 2, 1, false},
        {2, 1, 2, 2, 2, true}, {3, 0, 1, 1, 0, true}, {3, 0, 0, 0, 0, false}, {4, 0, 1, 0, 0, true},
        {5, 1, 1, 0, 0, true}, {5, 0, 1, 0, 1, false}, {6, 2, 0, 1, 0, true}, {7, 2, 0, 1, 1, true},
        {7, 2, 2, 2, 2, false},
    };
    for (const auto& c : cases) {
        // GetElement moves the node it is given, so it works on copies and the case keeps its
        // start for the message.
        int x = c.x, y = c.y;
        const WORD* element = sew.GetElement(x, y, c.step);
        EXPECT_EQ(element != nullptr, c.found) << "step " << c.step << " at " << c.x << "," << c.y;
        if (element)
            EXPECT_EQ(CPoint(x, y), CPoint(c.endX, c.endY)) << "step " << c.step;
    }
}

TEST(CrossStitchLines, TheStackWalkFollowsTheRecursionOnRandomGrids) {
    std::mt19937 random(99);
    for (int trial = 0; trial < 200; ++trial) {
        const int columns = 1 + int(random() % 7), rows = 1 + int(random() % 7), colours = 1 + int(random() % 3);
        const int passes = 2 + 2 * int(random() % 3);
        LineGrid grid(columns, rows);
        for (CWordArray* a : {&grid.vertical, &grid.horizontal, &grid.backslash, &grid.slash})
            for (int i = 0; i < a->GetSize(); ++i) {
                const int v = int(random() % (colours + 2));
                (*a)[i] = v < colours ? WORD(v) : kSewNone;
            }
        // The reference works on its own copy of the grid, so its erasing does not reach the
        // arrays that LineWalks gets below.
        RecursiveLines reference{grid, passes, {}};
        const auto expected = reference.Build(colours);
        const auto built = LineWalks(grid, passes, colours);
        // Checked first so that built[w] exists for each expected walk.
        ASSERT_EQ(built.size(), expected.size()) << trial;
        for (size_t w = 0; w < expected.size(); ++w)
            ASSERT_EQ(built[w], Fastened(expected[w])) << trial << " walk " << w;
    }
}

TEST(CrossStitchLines, ALongWalkNeedsNoDeepStack) {
    // One colour's horizontal edges along a 200 x 200 grid: one walk of 40,200 elements.
    LineGrid grid(200, 200);
    // 200 columns by 201 lines of nodes make 40,200 horizontal edges.
    for (int i = 0; i < grid.horizontal.GetSize(); ++i)
        grid.horizontal[i] = 0;
    // One vertical edge joins each line of nodes to the next, at the right end for even y and at
    // the left end for odd y. This makes one winding line of 40,200 + 200 = 40,400 elements.
    for (int y = 0; y < 200; ++y)
        grid.vertical[y * 201 + (y % 2 ? 0 : 200)] = 0;
    const auto walks = LineWalks(grid, 2, 1);
    ASSERT_EQ(walks.size(), 1u);
    // The start point plus two points for each element. The fasten stitches add more, hence "at
    // least".
    EXPECT_GE(walks[0].size(), 1u + 2u * 40400u) << "every element out and back";
    EXPECT_EQ(walks[0].back(), CPoint(0, 0));
}
