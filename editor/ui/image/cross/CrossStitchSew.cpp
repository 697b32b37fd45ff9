/*
 * Turns grid cells and grid lines into needle paths, one thread colour at a time. Each Build scans
 * the grid for a starting place, lets a depth-first walk fill m_Path, and passes the path to
 * AddWalk, which frames it with fasten stitches, appends it as one segment and empties it for the
 * next walk. Both walks end at the point where they began. What has been sewn is marked in the
 * object's own copies of the arrays, by a done flag in a cell's top bits or by kNoLine in a line
 * element, so a second Build on the same object finds nothing left.
 */
#include "editor/ui/image/cross/CrossStitchSew.h"

#include "stitch/expander/FastenStitch.h"
#include "stitch/model/SewSeg.h"

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kNoLine = 0xFFFF;
constexpr int kNoColour = 0x0FFF;

// Column and row steps of the cell walk's eight directions.
constexpr int kStepX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int kStepY[8] = {1, 1, 1, 0, -1, -1, -1, 0};

// Directions tried after entering a cell in direction 1, 3, 5 or 7: the straight neighbours from
// straight ahead, then the diagonal ones.
constexpr int kWalkOrder[8][8] = {
    {}, {1, 3, 5, 7, 0, 2, 4, 6}, {}, {3, 5, 7, 1, 2, 4, 6, 0},
    {}, {5, 7, 1, 3, 4, 6, 0, 2}, {}, {7, 1, 3, 5, 6, 0, 2, 4},
};

// The first corner a straight neighbour shares (its second is the next corner); for a diagonal
// neighbour the one corner it shares.
constexpr int kSharedCorner[8] = {1, 1, 2, 2, 3, 3, 0, 0};

bool Has(int set, int corner) {
    return (set >> corner) & 1;
}

// Extra round trips beyond the basic pair: 2 or 3 passes give 0, 4 or 5 give 1, 6 gives 2. The
// clamp keeps 0 and 1 passes from going negative.
int Repeats(int passes) {
    return std::max(0, passes / 2 - 1);
}

} // namespace

namespace CrossSew {

void AddWalk(CSew& sew, CArray<CPoint, CPoint>& path, DWORD thread) {
    const int n = int(path.GetSize());
    // The line Build also comes here with an empty path, at grid points where no walk started.
    if (n < 2) {
        path.RemoveAll();
        return;
    }
    CPoints head, tail, first, last, points;
    head.Add(path[0]);
    head.Add(path[1]);
    tail.Add(path[n - 2]);
    tail.Add(path[n - 1]);
    GetFirstFastenPoints(head, FastenFull, first);
    GetLastFastenPoints(tail, FastenShort, last);
    CPoint p;
    for (int i = 0; i < first.GetSize(); ++i) {
        first.GetAt(i, &p);
        points.Add(p);
    }
    for (int i = 0; i < n; ++i)
        points.Add(path[i]);
    for (int i = 0; i < last.GetSize(); ++i) {
        last.GetAt(i, &p);
        points.Add(p);
    }
    sew.Add(CSewSeg(SewSegStitch, UINT(thread), points, 1));
    path.RemoveAll();
}

} // namespace CrossSew

// ---- crosses

CCrossCellSew::CCrossCellSew(int passes, int cellSize, int columns, int rows, int originX, int originY,
                             const CWordArray& cells, const CDWordArray& colourIds)
    : m_nPasses(passes), m_nCellSize(cellSize), m_nColumns(columns), m_nRows(rows), m_nOriginX(originX),
      m_nOriginY(originY) {
    const int count = columns * rows;
    m_awCells.SetSize(count);
    for (int i = 0; i < count; ++i) {
        const WORD cell = i < cells.GetSize() ? cells[i] : kNoLine;
        // The low twelve bits hold the colour and the top four the done flag. An empty cell
        // becomes 0x1FFF, done from the start, while colour 5 becomes 0x0005, still to sew.
        m_awCells[i] = cell == kNoLine ? WORD(0x1000 | kNoColour) : WORD(cell & 0x0FFF);
    }
    m_adwColorIds.SetSize(colourIds.GetSize());
    for (int i = 0; i < colourIds.GetSize(); ++i)
        m_adwColorIds[i] = colourIds[i];
}

// Corners run top left, bottom left, bottom right, top right, so numbers that differ by 2 are
// diagonal opposites and an odd difference means a shared edge. Other numbers give the centre,
// rounded down: 12 in a cell of 25.
void CCrossCellSew::AddCorner(int x, int y, int corner) {
    const int left = m_nOriginX + x * m_nCellSize, top = m_nOriginY + y * m_nCellSize;
    switch (corner) {
    case 0: m_Path.Add(CPoint(left, top)); break;
    case 1: m_Path.Add(CPoint(left, top + m_nCellSize)); break;
    case 2: m_Path.Add(CPoint(left + m_nCellSize, top + m_nCellSize)); break;
    case 3: m_Path.Add(CPoint(left + m_nCellSize, top)); break;
    default: m_Path.Add(CPoint(left + m_nCellSize / 2, top + m_nCellSize / 2)); break;
    }
}

// The bounds come first because GetCellColor indexes without a check. Done cells still count here.
bool CCrossCellSew::Takes(int x, int y, int colour) const {
    return x >= 0 && y >= 0 && x < m_nColumns && y < m_nRows && GetCellColor(x, y) == colour;
}

// A cell whose index has no entry in the colour ids is never sewn. Cells left over by a walk that
// hit its limit are still undone and lie further on in the same scan, which starts new walks from
// them.
void CCrossCellSew::Build() {
    for (int c = 0; c < int(m_adwColorIds.GetSize()); ++c)
        for (int y = 0; y < m_nRows; ++y)
            for (int x = 0; x < m_nColumns; ++x)
                if (!IsCellDone(x, y) && GetCellColor(x, y) == c) {
                    m_nWalkCells = 0;
                    // Must be the same corner as the start that WalkCells gives its first cell,
                    // since the walk does not add that point itself.
                    AddCorner(x, y, 0);
                    WalkCells(x, y, c);
                    CrossSew::AddWalk(*this, m_Path, m_adwColorIds[c]);
                }
}

// Each frame is a cell whose cross is still open. The needle moves to a corner shared with a
// neighbour, everything reached through that neighbour is sewn, and its CloseCross brings the
// needle back to the same corner, so the parent's cur still holds when it resumes.
void CCrossCellSew::WalkCells(int startX, int startY, int colour) {
    struct Frame {
        int x, y, entry, start, visited, cur, next;
        bool stop;
    };
    std::vector<Frame> stack;
    const auto enter = [&](int x, int y, int entry, int start) {
        if (++m_nWalkCells > kMostWalkCells)
            return false;
        SetCellDone(x, y, 1);
        stack.push_back({x, y, entry, start, 1 << start, start, 0, false});
        return true;
    };
    enter(startX, startY, 3, 0);
    while (!stack.empty()) {
        const size_t top = stack.size() - 1;
        Frame& f = stack[top];
        // A stop travels down the stack one frame at a time: every open cross is completed, but no
        // further neighbour is tried.
        if (f.stop || f.next == 8) {
            CloseCross(f.x, f.y, f.start, f.visited, f.cur);
            const bool stop = f.stop;
            stack.pop_back();
            if (stop && !stack.empty())
                stack.back().stop = true;
            continue;
        }
        const int order = f.next++;
        const int d = kWalkOrder[f.entry][order];
        const int nx = f.x + kStepX[d], ny = f.y + kStepY[d];
        if (!Takes(nx, ny, colour) || IsCellDone(nx, ny))
            continue;
        int k, child;
        if (order >= 4) {
            // A diagonal neighbour joins only where no straight one of the colour lies between.
            if (Takes(nx, f.y, colour) || Takes(f.x, ny, colour))
                continue;
            k = kSharedCorner[d];
            child = (k + 2) % 4;
        } else {
            // P and Q are the ends of the shared edge; R lies opposite P, and S opposite Q. If the
            // needle is already at P or Q it stays there, otherwise the visited corners decide. In
            // a first cell, at corner 0 and going right, P is 2 and Q is 3; the needle is at R
            // with neither S nor Q visited, so Q is taken and the neighbour starts at its corner
            // 0.
            const int P = kSharedCorner[d], Q = (P + 1) % 4, R = (P + 2) % 4, S = (P + 3) % 4;
            bool takeP;
            if (f.cur == P)
                takeP = true;
            else if (f.cur == Q)
                takeP = false;
            else if (f.cur == S)
                takeP = !Has(f.visited, P) && Has(f.visited, Q) == Has(f.visited, R);
            else
                takeP = !Has(f.visited, P) && Has(f.visited, S) != Has(f.visited, Q);
            k = takeP ? P : Q;
            child = takeP ? (P + 3) % 4 : (Q + 1) % 4;
        }
        if (k != f.cur) {
            f.visited |= 1 << k;
            // Neighbouring corners are joined through the centre, not along the cell edge. In a
            // cell of 25 at the origin, going from corner 0 to 3 adds (12, 12) and (25, 0).
            if ((k - f.cur) & 1)
                AddCorner(f.x, f.y, 4);
            AddCorner(f.x, f.y, k);
            f.cur = k;
        }
        int entry;
        // A diagonal move counts as a horizontal one, so entry stays odd and never selects an
        // empty row of kWalkOrder.
        if (ny == f.y || nx != f.x)
            entry = nx > f.x ? 3 : 7;
        else
            entry = ny > f.y ? 1 : 5;
        // Entering a cell may reallocate the stack and invalidate f, hence the access by index.
        if (!enter(nx, ny, entry, child))
            stack[top].stop = true;
    }
}

// Completes the cross from cur and ends at s in every branch, as the parent frame requires. A and
// D form one diagonal, s and B the other, and the second is finished last. For s = 0 with no other
// corner visited the points are centre, 1, 3, centre, 2, 0; with four passes the pairs 1, 3 and 2,
// 0 each come twice.
void CCrossCellSew::CloseCross(int x, int y, int s, int visited, int cur) {
    const int A = (s + 1) % 4, B = (s + 2) % 4, D = (s + 3) % 4, C = 4;
    const int r = Repeats(m_nPasses);
    const auto add = [&](int corner) { AddCorner(x, y, corner); };
    const auto twice = [&](int first, int second) {
        for (int i = 0; i < r; ++i) {
            add(first);
            add(second);
        }
    };
    const auto oddFrom = [&](int corner) { return ((corner - cur) & 1) != 0; };
    const bool a = Has(visited, A), b = Has(visited, B), d = Has(visited, D);
    if (!a && !b && !d) {
        add(C), twice(A, D), add(A), add(D), add(C), twice(B, s), add(B), add(s);
    } else if (!a && !b && d) {
        // With s = 0, corner 1 lies straight across from a needle at 3; from 0 it shares an edge,
        // so the centre comes first.
        if (oddFrom(A))
            add(C);
        twice(A, D), add(A), add(C), twice(B, s), add(B), add(s);
    } else if (!a && b && !d) {
        add(C), twice(D, A), add(D), add(A), add(C), twice(s, B), add(s);
    } else if (!a && b && d) {
        if (oddFrom(A))
            add(C);
        twice(A, D), add(A), add(C), twice(s, B), add(s);
    } else if (a && !b && !d) {
        if (oddFrom(D))
            add(C);
        twice(D, A), add(D), add(C), twice(B, s), add(B), add(s);
    } else if (a && !b && d) {
        twice(A, D), add(C), twice(B, s), add(B), add(s);
    } else if (a && b && !d) {
        add(C), twice(D, A), add(D), add(C), twice(s, B), add(s);
    } else {
        twice(A, D), add(C), twice(s, B), add(s);
    }
}

// ---- lines

CCrossLineSew::CCrossLineSew(int passes, int cellSize, int columns, int rows, int originX, int originY,
                             const CWordArray& vertical, const CWordArray& horizontal, const CWordArray& backslash,
                             const CWordArray& slash, const CDWordArray& colourIds)
    : m_nPasses(passes), m_nCellSize(cellSize), m_nColumns(columns), m_nRows(rows), m_nOriginX(originX),
      m_nOriginY(originY) {
    // Short input is padded with kNoLine, so each copy has the size that GetElement's index
    // arithmetic assumes.
    const auto copy = [](CWordArray& to, const CWordArray& from, int size) {
        to.SetSize(size);
        for (int i = 0; i < size; ++i)
            to[i] = i < from.GetSize() ? from[i] : kNoLine;
    };
    copy(m_awVertical, vertical, (columns + 1) * rows);
    copy(m_awHorizontal, horizontal, columns * (rows + 1));
    copy(m_awBackslash, backslash, columns * rows);
    copy(m_awSlash, slash, columns * rows);
    m_adwColorIds.SetSize(colourIds.GetSize());
    for (int i = 0; i < colourIds.GetSize(); ++i)
        m_adwColorIds[i] = colourIds[i];
}

// Even steps go down, right, up and left, odd ones along the diagonals between them. A step and
// the step four further on see one element from its two ends: with three columns, step 3 from (1,
// 2) reads slash element 4 and moves to (2, 1), and step 7 from there reads element 4 again and
// returns. On null, x and y are unchanged.
WORD* CCrossLineSew::GetElement(int& x, int& y, int step) {
    const int C = m_nColumns, R = m_nRows;
    switch (step) {
    case 0:
        if (x < 0 || x > C || y < 0 || y >= R)
            return nullptr;
        return &m_awVertical[y++ * (C + 1) + x];
    case 1:
        if (x < 0 || x >= C || y < 0 || y >= R)
            return nullptr;
        return &m_awBackslash[y++ * C + x++];
    case 2:
        if (x < 0 || x >= C || y < 0 || y > R)
            return nullptr;
        return &m_awHorizontal[y * C + x++];
    case 3:
        if (x < 0 || x >= C || y < 1 || y > R)
            return nullptr;
        return &m_awSlash[--y * C + x++];
    case 4:
        if (x < 0 || x > C || y < 1 || y > R)
            return nullptr;
        return &m_awVertical[--y * (C + 1) + x];
    case 5:
        if (x < 1 || x > C || y < 1 || y > R)
            return nullptr;
        return &m_awBackslash[--y * C + --x];
    case 6:
        if (x < 1 || x > C || y < 0 || y > R)
            return nullptr;
        return &m_awHorizontal[y * C + --x];
    case 7:
        if (x < 1 || x > C || y < 0 || y >= R)
            return nullptr;
        return &m_awSlash[y++ * C + --x];
    default:
        return nullptr;
    }
}

// There is one more grid point than cells each way, hence the inclusive bounds. One matching
// element is enough to start, since the walk follows all connected elements of the colour.
void CCrossLineSew::Build() {
    for (int c = 0; c < int(m_adwColorIds.GetSize()); ++c)
        for (int y = 0; y <= m_nRows; ++y)
            for (int x = 0; x <= m_nColumns; ++x) {
                for (int step = 0; step < 8; ++step) {
                    int ex = x, ey = y;
                    const WORD* element = GetElement(ex, ey, step);
                    if (element && *element == c) {
                        WalkLines(x, y, c);
                        break;
                    }
                }
                CrossSew::AddWalk(*this, m_Path, m_adwColorIds[c]);
            }
}

// Lays each element out, back and r more round trips, 2 + 2r stitches in all: 4 passes give 4, and
// so do 5.
void CCrossLineSew::WalkLines(int startX, int startY, int colour) {
    struct Frame {
        int x, y, step, otherX, otherY;
    };
    const int r = Repeats(m_nPasses);
    const auto point = [&](int x, int y) { return CPoint(m_nOriginX + x * m_nCellSize, m_nOriginY + y * m_nCellSize); };
    std::vector<Frame> stack;
    m_Path.Add(point(startX, startY));
    stack.push_back({startX, startY, 0, 0, 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.step == 8) {
            stack.pop_back();
            if (stack.empty())
                break;
            // Back from the far end: the element once more, out and back r times.
            const Frame& parent = stack.back();
            m_Path.Add(point(parent.x, parent.y));
            for (int i = 0; i < r; ++i) {
                m_Path.Add(point(parent.otherX, parent.otherY));
                m_Path.Add(point(parent.x, parent.y));
            }
            continue;
        }
        int ox = f.x, oy = f.y;
        // The step advances before the descent, so the frame resumes with the next direction.
        // Erasing the element on the way out keeps a closed loop from being sewn endlessly.
        WORD* element = GetElement(ox, oy, f.step++);
        if (!element || *element != colour)
            continue;
        *element = kNoLine;
        // Stored before the push, which may move f; the return trip reads the far end from this
        // frame.
        f.otherX = ox, f.otherY = oy;
        m_Path.Add(point(ox, oy));
        stack.push_back({ox, oy, 0, 0, 0});
    }
}
