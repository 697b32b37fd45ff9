// CRotateLine: the jump-reducing path. Colours are decided per square block, and for each thread
// colour routes are planned through the blocks that hold it, so its strokes are sewn block after
// block with short connections hidden under the strokes of colours sewn before it.
#include "photolines/lines/RotateLine.h"

#include "photolines/lines/internal/LineMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace toneplot;

namespace {

// A position counted in blocks, not pixels.
struct BlockCell {
    int x, y;
};

// A stroke of a block: its two ends.
struct BlockStroke {
    // In pixels of the working image; the preview scale is not applied.
    float x1, y1, x2, y2;
};

// Used to move one block at a time along an axis, or not at all when already level.
int Sign(int v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

} // namespace

float CRotateLine::distance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Counts colours and stroke centres per block, plans the routes of each colour, then colours the
// strokes and writes them in route order. The two planning steps share colourCounts:
// MakeBlockOrder moves counts between colours, and MakeStitchOrder must see the result.
void CRotateLine::ConvertToRotateLineJumpReduction(RotateLineParam* param, CBitmapEx& canvas, int W, int H,
                                                   double* directions, int* strengths) {
    std::vector<RGBQUAD> list;
    std::vector<int> indices;
    MakeRunList(param, true, list, indices);
    const int n = int(list.size());
    if (n == 0)
        return;
    // The block side is the stroke length, held at 1 or more because it divides below.
    const int B = std::max(1, param->lineLength);
    // Rounded up, so a partial block at the right or bottom still counts. W = 105 and B = 10 give
    // 11 blocks across, the last 5 pixels wide.
    const int BX = (W + B - 1) / B, BY = (H + B - 1) / B;
    // The background is no colour of the reduced image when it is a thread colour.
    const int tableCount = param->useBackground ? n - 1 : n;
    CBitmapEx reduced;
    if (tableCount >= 1)
        m_bmpRSP.MinimizedAverageError8(reduced, CRect(0, 0, 0, 0), list.data(), tableCount, nullptr, 0);
    // colourCounts holds n neighbouring entries per block, so colour c of block b is at b * n + c.
    // The later steps index it in the same way.
    std::vector<int> colourCounts(static_cast<size_t>(BX) * size_t(BY) * size_t(n), 0), strokeCounts(size_t(BX) * size_t(BY), 0);
    const bool haveReduced = reduced.GetDIB() && reduced.GetBitCount() == 8;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t block = size_t(y / B) * size_t(BX) + size_t(x / B);
            // Pixels beyond the reduced image count for no colour. The index is capped at n - 1 so
            // that it cannot run into the next block's entries.
            if (haveReduced && x < reduced.GetWidth() && y < reduced.GetHeight())
                ++colourCounts[block * size_t(n) + size_t(std::min(reduced.GetDot8(x, y), n - 1))];
            if (strengths[size_t(y) * size_t(W) + size_t(x)] > param->strengthThreshold)
                ++strokeCounts[block];
        }
    // One point array per list colour, holding its routes end to end. routeSizes gives the length
    // of each, without which the routes could not be told apart.
    std::unique_ptr<CFLPointArray[]> routes = std::make_unique<CFLPointArray[]>(size_t(n));
    std::vector<std::vector<int>> routeSizes(static_cast<size_t>(n));
    MakeBlockOrder(routes.get(), routeSizes.data(), strengths, colourCounts.data(), strokeCounts.data(), BX, BY, W, H,
                   B, list.data(), n, param->useMask, param->colorSpace);
    MakeStitchOrder(param, canvas, reduced, routes.get(), routeSizes.data(), strengths, directions, colourCounts.data(),
                    strokeCounts.data(), BX, BY, W, H, B, indices.data(), list.data(), n);
}

// Plans the routes colour by colour in list order. The order matters, because used carries the
// blocks of earlier colours forward and MakePassableArea hands small colour counts on to other
// colours.
void CRotateLine::MakeBlockOrder(CFLPointArray* routes, std::vector<int>* routeSizes, int* strengths,
                                 int* colourCounts, int* strokeCounts, int BX, int BY, int W, int H, int B,
                                 RGBQUAD* list, int n, int useMask, int colorSpace) {
    // States of a block for the current colour: 0 is closed, 1 may be passed through, 2 holds
    // enough of the colour to visit, 3 holds much of it.
    std::vector<BYTE> grid(static_cast<size_t>(BX) * size_t(BY));
    std::vector<int> used(static_cast<size_t>(BX) * size_t(BY), 0);
    CFLPointArray scratch;
    for (int c = 0; c < n; ++c) {
        std::fill(grid.begin(), grid.end(), 0);
        MakePassableArea(grid.data(), strengths, colourCounts, strokeCounts, used.data(), BX, BY, W, H, B, c, list, n,
                         useMask, colorSpace);
        for (int by = 0; by < BY; ++by)
            for (int bx = 0; bx < BX; ++bx) {
                // Pass-through blocks serve as links and start no route. TraceBlock sets the
                // blocks it visits to 0, so this scan does not start there again.
                if (grid[size_t(by) * size_t(BX) + size_t(bx)] <= 1)
                    continue;
                scratch.RemoveAll();
                TraceBlock(scratch, grid.data(), bx, by, BX, BY);
                // TraceBlock may drop a route as not worth sewing. Its blocks stay cleared and are
                // not tried again for this colour.
                if (scratch.GetSize() == 0)
                    continue;
                // The size and the points must be added together, since MakeStitchOrder finds the
                // route limits by adding up the sizes.
                routeSizes[c].push_back(scratch.GetSize());
                for (int i = 0; i < scratch.GetSize(); ++i)
                    routes[c].Add(scratch.GetAt(i), 1);
            }
    }
}

// Fills the grid for one colour: visited blocks by their pixel counts, then closed ones by the
// mask, then pass-through blocks along a tour of the visited ones. At the end, counts too small to
// visit are passed to a similar colour.
void CRotateLine::MakePassableArea(BYTE* grid, int* strengths, int* colourCounts, int* strokeCounts, int* used,
                                   int BX, int BY, int W, int H, int B, int colour, RGBQUAD* list, int n, int useMask,
                                   int /*colorSpace*/) {
    const size_t blocks = size_t(BX) * size_t(BY);
    // -1 marks a block that is not a tour point; sales_point skips negative entries.
    std::vector<float> xs(blocks, -1), ys(blocks, -1);
    // The record of used blocks starts afresh with the first colour and grows with the others, so
    // the colours must be taken from 0 upward.
    if (colour == 0)
        std::fill(used, used + blocks, 0);
    for (int by = 0; by < BY; ++by)
        for (int bx = 0; bx < BX; ++bx) {
            const size_t b = size_t(by) * size_t(BX) + size_t(bx);
            // The block's real area in pixels, smaller for blocks cut by the right or bottom
            // border.
            const int A = (std::min(W, (bx + 1) * B) - bx * B) * (std::min(H, (by + 1) * B) - by * B);
            const int S = strokeCounts[b];
            const int M = colourCounts[b * size_t(n) + size_t(colour)];
            // A block without stroke centres holds no tour point: routes end at empty areas.
            BYTE state = 0;
            if (S > 0) {
                // Pixels per stroke centre, the share of the block that one stroke stands for.
                // With A = 100 and S = 25, J is 4, low is 6 and high is 16: 5 pixels of the colour
                // leave the block closed, 6 give state 2 and 16 give state 3.
                const double J = double(A) / S;
                const long long low = Round(1.5 * J), high = 4 * Round(J);
                if (M >= low) {
                    xs[b] = float(bx);
                    ys[b] = float(by);
                    state = M >= high ? 3 : 2;
                }
            }
            grid[b] = state;
            // Lets later colours lead a connection through this block, even if they have no pixels
            // in it.
            if (state > 1)
                used[b] = 1;
        }
    if (useMask && m_bmpRSPMASK.GetDIB()) {
        for (int by = 0; by < BY; ++by)
            for (int bx = 0; bx < BX; ++bx) {
                const size_t b = size_t(by) * size_t(BX) + size_t(bx);
                if (grid[b] == 0)
                    continue;
                // One stroke centre on a mask pixel with a channel above 126 keeps the block.
                // Pixels with strength -1 are not asked, so a bright mask area without a stroke
                // centre does not count.
                bool inside = false;
                for (int y = by * B; y < std::min(H, (by + 1) * B) && !inside; ++y)
                    for (int x = bx * B; x < std::min(W, (bx + 1) * B) && !inside; ++x) {
                        if (strengths[size_t(y) * size_t(W) + size_t(x)] == -1)
                            continue;
                        const RGBQUAD m = m_bmpRSPMASK.GetColorDot(x, y);
                        inside = std::max({m.rgbRed, m.rgbGreen, m.rgbBlue}) > 126;
                    }
                if (!inside)
                    grid[b] = 0;
            }
    }
    // The tour: from the first tour point, the others inserted where they lengthen it least.
    size_t start = blocks;
    for (size_t b = 0; b < blocks; ++b)
        if (xs[b] >= 0) {
            start = b;
            break;
        }
    if (start < blocks) {
        std::vector<float> tourX(blocks), tourY(blocks);
        std::vector<int> order(blocks);
        tourX[0] = xs[start];
        tourY[0] = ys[start];
        order[0] = int(start);
        // The start is already in the tour, so it is taken out of the input; sales_point would
        // otherwise insert it a second time.
        xs[start] = ys[start] = -1;
        const int m = sales_point(xs.data(), ys.data(), tourX.data(), tourY.data(), order.data(), BX, BY);
        for (int k = 0; k + 1 < m; ++k) {
            const float x1 = tourX[size_t(k)], y1 = tourY[size_t(k)], x2 = tourX[size_t(k) + 1], y2 = tourY[size_t(k) + 1];
            // Blocks that touch, also at a corner, need no link, because a trace can step straight
            // from one to the other.
            if (std::fabs(x2 - x1) <= 1 && std::fabs(y2 - y1) <= 1)
                continue;
            // The first call tests the whole line and the second opens it. Opening while testing
            // would leave stray pass-through blocks when the line fails halfway.
            if (CheckPassableArea(grid, colourCounts, used, x1, y1, x2, y2, BX, colour, n, 1))
                CheckPassableArea(grid, colourCounts, used, x1, y1, x2, y2, BX, colour, n, 0);
        }
    }
    // A block with too little of the colour to visit gives it to the nearest colour present there.
    for (size_t b = 0; b < blocks; ++b) {
        // A reference, so that setting it to 0 below clears the entry in the shared table.
        // MakeStitchOrder then no longer offers this colour in the block.
        int& mine = colourCounts[b * size_t(n) + size_t(colour)];
        // Pass-through blocks have state 1 by now and keep their small count, so the few strokes
        // of the colour there can be sewn as the route passes.
        if (grid[b] != 0 || mine <= 0)
            continue;
        // Only a colour at a distance below 1.0 can receive the count. If there is none, the block
        // keeps it.
        double best = 1.0;
        int receiver = -1;
        for (int other = 0; other < n; ++other) {
            if (other == colour || colourCounts[b * size_t(n) + size_t(other)] <= 0)
                continue;
            const double d = m_bmpTool.ColorDistance2(list[colour], list[other]);
            if (d < best) {
                best = d;
                receiver = other;
            }
        }
        if (receiver >= 0) {
            colourCounts[b * size_t(n) + size_t(receiver)] += mine;
            mine = 0;
        }
    }
}

// Walks the blocks on a straight line from the first point up to, but without, the second, one
// step at a time along the longer axis. With testOnly it returns 0 at the first block that is
// neither used nor holds the colour; otherwise it opens the blocks and returns 1.
int CRotateLine::CheckPassableArea(BYTE* grid, int* colourCounts, int* used, float x1, float y1, float x2, float y2,
                                   int BX, int colour, int n, int testOnly) {
    const auto cell = [&](long long cx, long long cy) -> bool {
        const size_t b = size_t(cy) * size_t(BX) + size_t(cx);
        if (testOnly)
            return used[b] || colourCounts[b * size_t(n) + size_t(colour)] > 0;
        // Raises closed blocks only, so that states 2 and 3 on the line are not lowered to 1.
        if (grid[b] == 0)
            grid[b] = 1;
        used[b] = 1;
        return true;
    };
    const long long rx1 = Round(x1), ry1 = Round(y1), rx2 = Round(x2), ry2 = Round(y2);
    // Stepping along the longer axis leaves no gaps, and its difference is not 0, so the slope can
    // be divided. From (0, 0) to (3, 1) the blocks are (0, 0), (1, 0) and (2, 1). Equal end points
    // touch no block and count as passable.
    if (std::fabs(y2 - y1) < std::fabs(x2 - x1)) {
        const double slope = (double(y2) - y1) / (double(x2) - x1);
        const long long s = rx2 > rx1 ? 1 : -1;
        for (long long X = rx1; X != rx2; X += s)
            if (!cell(X, Round(y1 + double(X - rx1) * slope)))
                return 0;
    } else if (ry1 != ry2) {
        const double slope = (double(x2) - x1) / (double(y2) - y1);
        const long long s = ry2 > ry1 ? 1 : -1;
        for (long long Y = ry1; Y != ry2; Y += s)
            if (!cell(Round(x1 + double(Y - ry1) * slope), Y))
                return 0;
    }
    return 1;
}

// Builds an open tour by cheapest insertion. The caller puts the first point in the tour arrays,
// which need room for BX * BY entries. order receives the grid index of each point, and the result
// is the tour length.
int CRotateLine::sales_point(float* xs, float* ys, float* tourX, float* tourY, int* order, int BX, int BY) {
    int m = 1;
    const int points = BX * BY;
    // Block 0 can be skipped: if it is a tour point, it is the first in row order and so already
    // the start.
    for (int i = 1; i < points; ++i) {
        if (xs[i] < 0)
            continue;
        const float px = xs[i], py = ys[i];
        // The search starts beyond any cost, so that no point is left out of a large grid.
        float best = std::numeric_limits<float>::infinity();
        int at = 0;
        // An inner place costs the detour, an end place just the one new leg. With points at 0 and
        // 10 on a line, a new one at 4 costs 4 in front, 4 + 6 - 10 = 0 between and 6 behind, so
        // it goes between. A tie keeps the earlier place.
        for (int k = 0; k <= m; ++k) {
            float cost;
            if (k == 0)
                cost = distance(px, py, tourX[0], tourY[0]);
            else if (k == m)
                cost = distance(tourX[m - 1], tourY[m - 1], px, py);
            else
                cost = distance(tourX[k - 1], tourY[k - 1], px, py) + distance(px, py, tourX[k], tourY[k]) -
                       distance(tourX[k - 1], tourY[k - 1], tourX[k], tourY[k]);
            if (cost < best) {
                best = cost;
                at = k;
            }
        }
        // Source and target overlap, so the entries are moved from the back; copying from the
        // front would overwrite entries not yet moved.
        std::copy_backward(tourX + at, tourX + m, tourX + m + 1);
        std::copy_backward(tourY + at, tourY + m, tourY + m + 1);
        std::copy_backward(order + at, order + m, order + m + 1);
        tourX[at] = px;
        tourY[at] = py;
        order[at] = i;
        ++m;
        // Marks the point as used up; the input arrays hold no tour points afterwards.
        xs[i] = ys[i] = -1;
    }
    return m;
}

// Picks the neighbour to step to and returns its table position plus 1, or 0 if there is none; dx
// and dy are set only when one is found.
char CRotateLine::CheckTraceBlock(BYTE* grid, int x, int y, int& dx, int& dy, int BX, int BY) {
    static constexpr int kNeighbours[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    int best = 0;
    char found = 0;
    for (int i = 0; i < 8; ++i) {
        const int nx = x + kNeighbours[i][0], ny = y + kNeighbours[i][1];
        if (nx < 0 || nx >= BX || ny < 0 || ny >= BY)
            continue;
        const int state = grid[size_t(ny) * size_t(BX) + size_t(nx)];
        // States 2 and 3 rank alike and above pass-through. A diagonal block with the colour
        // therefore beats a straight pass-through one, while equal ranks go to the earlier table
        // entry, the straight ones first.
        const int value = state > 1 ? 3 : state;
        if (value > best) {
            best = value;
            found = char(i + 1);
            dx = kNeighbours[i][0];
            dy = kNeighbours[i][1];
        }
    }
    return found;
}

// Walks from a block to unvisited neighbours as far as it can, then goes back over its own path
// until another neighbour opens. The blocks gone over again are entered in the route too, so
// consecutive entries stay neighbours. Visited blocks are set to 0 in the caller's grid.
void CRotateLine::TraceBlock(CFLPointArray& route, BYTE* grid, int x, int y, int BX, int BY) {
    // The states before the walk, needed later to tell colour blocks from pass-through ones after
    // the grid has been cleared.
    const std::vector<BYTE> copy(grid, grid + size_t(BX) * size_t(BY));
    const auto stateAt = [&](CFLPoint p) { return int(copy[size_t(p.y) * size_t(BX) + size_t(p.x)]); };
    const auto same = [](CFLPoint p, int cx, int cy) { return int(p.x) == cx && int(p.y) == cy; };
    std::vector<BlockCell> turns;
    // back is the route index of the first dead end, with 10000 meaning none yet. forward is the
    // route's length after the last step onto a new block. previous is the last direction code, 0
    // before the first step.
    int back = 10000, forward = 0, previous = 0;
    int cx = x, cy = y;
    grid[size_t(cy) * size_t(BX) + size_t(cx)] = 0;
    route.Add(FLPoint(float(cx), float(cy)), 1);
    for (;;) {
        int dx = 0, dy = 0;
        const char next = CheckTraceBlock(grid, cx, cy, dx, dy, BX, BY);
        if (next != 0) {
            // A turn is stored where the direction changes, so the path between two stored turns
            // is straight. The way back moves straight toward the last turn and would cut across
            // blocks off the path if a bend were missing.
            if (next != previous)
                turns.push_back({cx, cy});
            previous = next;
            cx += dx;
            cy += dy;
            grid[size_t(cy) * size_t(BX) + size_t(cx)] = 0;
            if (route.GetSize() == 0 || !same(route.GetAt(route.GetSize() - 1), cx, cy))
                route.Add(FLPoint(float(cx), float(cy)), 1);
            forward = route.GetSize();
            continue;
        }
        // Reached with no turn stored only when the starting block has no neighbour, since the
        // first step stores the start and the way back ends the loop once the last turn is gone.
        if (turns.empty()) {
            // A starting block with no neighbour on any route: a route only when it holds much.
            if (copy[size_t(y) * size_t(BX) + size_t(x)] != 3)
                route.RemoveAll();
            // -1 tells the trimming below that there was no step forward.
            forward = -1;
            break;
        }
        // Back along the way we came, toward the last turning point, until a block has an
        // unvisited neighbour.
        bool resumed = false;
        while (!turns.empty() && !resumed) {
            const BlockCell turn = turns.back();
            if (cx == turn.x && cy == turn.y) {
                const char again = CheckTraceBlock(grid, cx, cy, dx, dy, BX, BY);
                if (again != 0) {
                    // The turn stays on the stack. The main loop finds the same neighbour again,
                    // and because previous already equals its code, the turn is not stored twice.
                    previous = again;
                    resumed = true;
                } else {
                    turns.pop_back();
                }
                continue;
            }
            // One block per axis, so a diagonal stretch is walked back diagonally.
            cx += Sign(turn.x - cx);
            cy += Sign(turn.y - cy);
            const int size = route.GetSize();
            // The entry before the last equals the present block when the step just left the tip
            // of a dead end. From A, B, C back to B, a pass-through C is removed and leaves A, B;
            // a C with the colour stays and gives A, B, C, B.
            if (size >= 2 && same(route.GetAt(size - 2), cx, cy)) {
                // Going back over the block we came from: a pass-through dead end is not visited
                // at all; a dead end that holds the colour marks where the route could start.
                if (stateAt(route.GetAt(size - 1)) < 2) {
                    route.RemoveAt(size - 1);
                } else {
                    // The smallest index is kept, so later dead ends do not replace the first.
                    back = std::min(back, size - 1);
                    route.Add(FLPoint(float(cx), float(cy)), 1);
                }
            } else {
                route.Add(FLPoint(float(cx), float(cy)), 1);
            }
            // A block passed on the way back may have an open neighbour too. It becomes a new
            // turn, so that the walk returns through it before going on to the older turns.
            if (cx != turn.x || cy != turn.y) {
                const char again = CheckTraceBlock(grid, cx, cy, dx, dy, BX, BY);
                if (again != 0) {
                    turns.push_back({cx, cy});
                    previous = again;
                    resumed = true;
                }
            }
        }
        if (!resumed)
            break;
    }
    // The route starts at its first dead end when that saves more than ending at the last block
    // reached forward, and only when every block of the colour it skips is visited later.
    const int size = route.GetSize();
    // True when each colour block before index back occurs again at or after it, so cutting the
    // start loses no block that has to be sewn.
    const auto prefixCovered = [&] {
        for (int i = 0; i < std::min(back, size); ++i) {
            const CFLPoint p = route.GetAt(i);
            if (stateAt(p) < 2)
                continue;
            bool later = false;
            for (int j = back; j < size && !later; ++j)
                later = same(route.GetAt(j), int(p.x), int(p.y));
            if (!later)
                return false;
        }
        return true;
    };
    const auto removeFirst = [&](int count) {
        for (int i = count - 1; i >= 0; --i)
            route.RemoveAt(i);
    };
    // Compares the back entries saved at the start with the size - forward - 1 entries saved at
    // the end. With size 9, forward 6 and back 2 it is 2 against 2, and the start is cut if its
    // blocks are covered.
    if (back >= size - forward - 1 && size >= back && prefixCovered())
        removeFirst(back);
    else if (forward >= 0)
        while (route.GetSize() > forward + 1)
            route.RemoveAt(route.GetSize() - 1);
    else if (size >= back && prefixCovered())
        removeFirst(back);
    // A single block is worth a route of its own only in state 3.
    if (route.GetSize() == 1 && stateAt(route.GetAt(0)) <= 2)
        route.RemoveAll();
}

// Orders strokes by cheapest insertion and turns each the better way round. Stroke i has its ends
// at 2i and 2i + 1. The output must already hold the first stroke, or the first two for fixedEnds
// 3. Bit 1 keeps the first stroke in front and bit 2 keeps the last one at the end.
void CRotateLine::sales_line(float* xs, float* ys, float* outX, float* outY, int count, int fixedEnds) {
    const int m = fixedEnds == 3 ? 2 : 1;
    for (int i = m; i < count; ++i) {
        const float ax = xs[2 * i], ay = ys[2 * i], bx = xs[2 * i + 1], by = ys[2 * i + 1];
        float best = std::numeric_limits<float>::infinity();
        int at = -1;
        bool reversed = false;
        for (int k = 0; k <= i; ++k) {
            // Nothing may go in front of a fixed first stroke, nor, by the next test, behind a
            // fixed last one.
            if (k == 0 && (fixedEnds == 1 || fixedEnds == 3))
                continue;
            if (k == i && (fixedEnds == 2 || fixedEnds == 3))
                continue;
            // A stroke goes between the end of the one before and the start of the one after. At
            // either end of the sequence that side costs nothing.
            const bool hasPrev = k > 0, hasNext = k < i;
            const float ex = hasPrev ? outX[2 * (k - 1) + 1] : 0, ey = hasPrev ? outY[2 * (k - 1) + 1] : 0;
            const float sx = hasNext ? outX[2 * k] : 0, sy = hasNext ? outY[2 * k] : 0;
            float stored = 0, turned = 0;
            if (hasPrev) {
                stored += distance(ex, ey, ax, ay);
                turned += distance(ex, ey, bx, by);
            }
            if (hasNext) {
                stored += distance(bx, by, sx, sy);
                turned += distance(ax, ay, sx, sy);
            }
            // With the previous end at (0, 0) and a stroke from (9, 0) to (1, 0), the stored way
            // costs 9 and the turned way 1, so it is turned. Equal costs keep it as stored. The
            // leg subtracted below is the same both ways and cannot change this choice.
            const bool turn = turned < stored;
            float cost = turn ? turned : stored;
            if (hasPrev && hasNext)
                cost -= distance(ex, ey, sx, sy);
            if (cost < best) {
                best = cost;
                at = k;
                reversed = turn;
            }
        }
        if (at < 0)
            at = i;
        // Each stroke takes two entries, so everything from the chosen place on moves up by two.
        std::copy_backward(outX + 2 * at, outX + 2 * i, outX + 2 * i + 2);
        std::copy_backward(outY + 2 * at, outY + 2 * i, outY + 2 * i + 2);
        outX[2 * at] = reversed ? bx : ax;
        outY[2 * at] = reversed ? by : ay;
        outX[2 * at + 1] = reversed ? ax : bx;
        outY[2 * at + 1] = reversed ? ay : by;
        xs[2 * i] = ys[2 * i] = xs[2 * i + 1] = ys[2 * i + 1] = -1;
    }
}

// First gives each stroke centre of a block one of the colours left there and draws it on the
// canvas, then follows each colour's routes and writes out its strokes. The first part must be
// finished before the second, because a travel stroke may lie along any stroke its block holds in
// this or an earlier colour.
void CRotateLine::MakeStitchOrder(RotateLineParam* param, CBitmapEx& canvas, CBitmapEx& /*reducedImage*/,
                                  CFLPointArray* routes, std::vector<int>* routeSizes, int* strengths,
                                  double* directions, int* colourCounts, int* /*strokeCounts*/, int BX, int BY, int W,
                                  int H, int B, int* listIndices, RGBQUAD* list, int n) {
    const size_t blocks = size_t(BX) * size_t(BY);
    // The strokes of each block by list colour.
    std::vector<std::vector<BlockStroke>> held(blocks * size_t(n));
    const double s = param->previewScale;
    const int canvasWidth = Trunc(W * s), canvasHeight = Trunc(H * s);
    const double half = B * 0.5;
    int overlaps = 0;
    struct Centre {
        int x, y;
        int red, green, blue;
    };
    std::vector<Centre> centres;
    std::vector<int> present(static_cast<size_t>(n));
    for (int by = 0; by < BY; ++by) {
        for (int bx = 0; bx < BX; ++bx) {
            const size_t b = size_t(by) * size_t(BX) + size_t(bx);
            int first = -1;
            for (int c = 0; c < n; ++c) {
                // Uses the counts after MakeBlockOrder has moved them, so a colour that gave its
                // pixels away is not offered. first is the lowest list colour present.
                present[size_t(c)] = colourCounts[b * size_t(n) + size_t(c)] > 0;
                if (present[size_t(c)] && first < 0)
                    first = c;
            }
            if (first < 0)
                continue;
            centres.clear();
            for (int y = by * B; y < std::min(H, (by + 1) * B); ++y)
                for (int x = bx * B; x < std::min(W, (bx + 1) * B); ++x) {
                    const size_t at = size_t(y) * size_t(W) + size_t(x);
                    // -1 means that there is no stroke to place. colourStroke writes the same mark
                    // once a stroke has its colour.
                    if (strengths[at] == -1)
                        continue;
                    const double a = directions[at];
                    Centre centre{x, y, 0, 0, 0};
                    // The colours for the whole block are estimated before the first of its
                    // strokes is drawn, so the block's own strokes do not enter its estimates.
                    // Strokes of blocks done earlier are already on the canvas.
                    CheckAroundColor(param, canvas, B, x, y, W, H, std::cos(a) * B * 0.5, B * std::sin(a) * 0.5, a,
                                     std::tan(a), std::sin(a), std::cos(a), centre.red, centre.green, centre.blue,
                                     list, n, 0);
                    centres.push_back(centre);
                }
            if (centres.empty())
                continue;
            // The block's first stroke is the one whose estimate lies nearest its first colour.
            int best = 200000, firstStroke = 0;
            for (size_t i = 0; i < centres.size(); ++i) {
                const int d = m_bmpTool.DisColorRGB(centres[i].red, centres[i].green, centres[i].blue, list[first].rgbRed,
                                                    list[first].rgbGreen, list[first].rgbBlue);
                if (d < best) {
                    best = d;
                    firstStroke = int(i);
                }
            }
            bool havePrevious = false;
            CFLPoint previousEnd;
            const auto colourStroke = [&](size_t i, int c, bool joined) {
                const Centre& centre = centres[i];
                const size_t at = size_t(centre.y) * size_t(W) + size_t(centre.x);
                // Changes the caller's array: the strength is lost and the pixel is no longer a
                // stroke centre.
                strengths[at] = -1;
                const double a = directions[at];
                // The ends are kept inside the working image, as the plain path keeps its own: no
                // stitch lands beyond the picture.
                CFLPoint start, end;
                SetStartEndPoint(float(centre.x - half * std::cos(a)), float(centre.y - half * std::sin(a)),
                                 float(centre.x + half * std::cos(a)), float(centre.y + half * std::sin(a)), W, H, start,
                                 end, std::fabs(std::cos(a)) > std::fabs(std::sin(a)));
                held[b * size_t(n) + size_t(c)].push_back({start.x, start.y, end.x, end.y});
                // The connection from the previous stroke is drawn on the canvas but not stored.
                // The sewn order is worked out later, per colour, and may join other strokes.
                if (joined && havePrevious)
                    DrawEachDot(canvas, previousEnd, start, canvasWidth, canvasHeight, list[c], overlaps,
                                param->placeLines, 0);
                DrawEachDot(canvas, start, end, canvasWidth, canvasHeight, list[c], overlaps, param->placeLines, 0);
                previousEnd = end;
                havePrevious = true;
            };
            colourStroke(size_t(firstStroke), first, false);
            for (size_t i = 0; i < centres.size(); ++i) {
                if (int(i) == firstStroke)
                    continue;
                // The choice is limited to the colours present in the block. If the chosen colour
                // space finds none, space 0 is tried, and then the block's first colour is taken,
                // so no centre is left without a thread.
                int c = m_bmpTool.CompColor(centres[i].red, centres[i].green, centres[i].blue, param->colorSpace, n,
                                            present.data(), list);
                if (c < 0)
                    c = m_bmpTool.CompColor(centres[i].red, centres[i].green, centres[i].blue, 0, n, present.data(), list);
                colourStroke(i, c < 0 ? first : c, true);
            }
        }
        m_nProgress += B;
        ShowProgress();
    }

    // Each colour's strokes in the order of its routes.
    const float far = float(W) * float(H);
    for (int c = 0; c < n; ++c) {
        // Routes are kept by list position but results by thread number, and listIndices leads
        // from one to the other.
        const int t = listIndices[c];
        if (t < 0 || t >= m_nUseColor || !m_hasBlockSizes)
            continue;
        CFLPointArray& out = m_pLinePoints[size_t(t)];
        std::vector<int>& sizes = m_blockSizes[size_t(t)];
        // How many route points still lead into each block that holds the colour. A block's
        // strokes are sewn at its last visit, and earlier visits just travel through.
        std::vector<int> entries(blocks, 0);
        const CFLPointArray& points = routes[c];
        const int K = points.GetSize();
        for (int k = 0; k < K; ++k) {
            const CFLPoint p = points.GetAt(k);
            const size_t b = size_t(p.y) * size_t(BX) + size_t(p.x);
            if (colourCounts[b * size_t(n) + size_t(c)] > 0)
                ++entries[b];
        }
        // No stroke has been sewn yet. prev is not reset between the routes of a colour, so a new
        // route begins near the end of the one before.
        CFLPoint prev = FLPoint(-1, -1);
        size_t route = 0;
        // The index of the first point after the current route; it moves on by the next route's
        // size.
        int routeEnd = routeSizes[c].empty() ? K : routeSizes[c][0];
        int emitted = 0;
        // Each stroke adds two points, its start and its end, and becomes the place from which the
        // next one is chosen.
        const auto emit = [&](float x1, float y1, float x2, float y2) {
            out.Add(FLPoint(x1, y1), 1);
            out.Add(FLPoint(x2, y2), 1);
            prev = FLPoint(x2, y2);
            ++emitted;
        };
        for (int k = 0; k < K; ++k) {
            // Closes the finished route before the first point of the next one is handled. A route
            // without strokes leaves no entry in sizes.
            if (k == routeEnd && route + 1 < routeSizes[c].size()) {
                if (emitted > 0)
                    sizes.push_back(emitted);
                emitted = 0;
                ++route;
                routeEnd += routeSizes[c][route];
            }
            const CFLPoint p = points.GetAt(k);
            const size_t b = size_t(p.y) * size_t(BX) + size_t(p.x);
            const bool hasNext = k < K - 1;
            CFLPoint next = FLPoint(-1, -1);
            if (hasNext) {
                const CFLPoint q = points.GetAt(k + 1);
                // The middle of the next block in pixels: with B = 10, block 3 gives 35. It may
                // belong to the following route.
                next = FLPoint(float(int(q.x) * B + B / 2), float(int(q.y) * B + B / 2));
            }
            std::vector<BlockStroke>& mine = held[b * size_t(n) + size_t(c)];
            const int m = int(mine.size());
            // Sewing at the last visit leaves the strokes on top of the travel strokes made
            // earlier in the same block.
            if (entries[b] == 1 && m > 0) {
                // The block's last entry: all its strokes of the colour.
                entries[b] = 0;
                // Ends are numbered through: end e belongs to stroke e / 2, and e ^ 1 is its other
                // end. Ends 4 and 5 are those of stroke 2.
                std::vector<float> xs, ys;
                for (const BlockStroke& st : mine) {
                    xs.insert(xs.end(), {st.x1, st.x2});
                    ys.insert(ys.end(), {st.y1, st.y2});
                }
                const auto endDistance = [&](int e, CFLPoint to) { return distance(xs[size_t(e)], ys[size_t(e)], to.x, to.y); };
                int firstEnd = -1, lastEnd = -1;
                // At the colour's very first block with several strokes the entry is left open,
                // because there is no earlier stroke to start near.
                if (!(k == 0 && m > 1)) {
                    float best = far;
                    for (int e = 0; e < 2 * m; ++e)
                        if (endDistance(e, prev) < best) {
                            best = endDistance(e, prev);
                            firstEnd = e;
                        }
                    if (firstEnd < 0)
                        firstEnd = 0;
                }
                // The exit is the end nearest the next block. It must belong to another stroke
                // than the entry, since one stroke cannot be both first and last among several.
                if (hasNext && m > 1) {
                    float best = far;
                    for (int e = 0; e < 2 * m; ++e)
                        if ((firstEnd < 0 || e / 2 != firstEnd / 2) && endDistance(e, next) < best) {
                            best = endDistance(e, next);
                            lastEnd = e;
                        }
                    // Nothing lay below the bound: take the first end that does not belong to the
                    // entry stroke.
                    if (lastEnd < 0)
                        for (int e = 0; e < 2 * m && lastEnd < 0; ++e)
                            if (firstEnd < 0 || e / 2 != firstEnd / 2)
                                lastEnd = e;
                }
                if (m == 1) {
                    const int e = firstEnd < 0 ? 0 : firstEnd;
                    emit(xs[size_t(e)], ys[size_t(e)], xs[size_t(e ^ 1)], ys[size_t(e ^ 1)]);
                    continue;
                }
                // The input for the insertion: the fixed strokes first, oriented, then the others
                // as stored.
                std::vector<float> inX, inY;
                const auto put = [&](int from, int to) {
                    inX.insert(inX.end(), {xs[size_t(from)], xs[size_t(to)]});
                    inY.insert(inY.end(), {ys[size_t(from)], ys[size_t(to)]});
                };
                // Bit 1 stands for a fixed entry stroke and bit 2 for a fixed exit stroke, as
                // sales_line reads them.
                int fixedEnds = 0;
                if (firstEnd >= 0) {
                    put(firstEnd, firstEnd ^ 1);
                    fixedEnds |= 1;
                }
                if (lastEnd >= 0) {
                    // Turned so that the chosen end comes last and faces the next block.
                    put(lastEnd ^ 1, lastEnd);
                    fixedEnds |= 2;
                }
                for (int j = 0; j < m; ++j)
                    if ((firstEnd < 0 || j != firstEnd / 2) && (lastEnd < 0 || j != lastEnd / 2))
                        put(2 * j, 2 * j + 1);
                std::vector<float> outX(inX.size()), outY(inY.size());
                // With no fixed stroke at all, the first stored stroke is the seed, so the count
                // is still 1.
                const int fixedCount = fixedEnds == 3 ? 2 : 1;
                // sales_line expects its output to begin with these strokes, placed in the same
                // order and direction.
                std::copy(inX.begin(), inX.begin() + 2 * fixedCount, outX.begin());
                std::copy(inY.begin(), inY.begin() + 2 * fixedCount, outY.begin());
                sales_line(inX.data(), inY.data(), outX.data(), outY.data(), m, fixedEnds);
                for (int j = 0; j < m; ++j)
                    emit(outX[size_t(2 * j)], outY[size_t(2 * j)], outX[size_t(2 * j + 1)], outY[size_t(2 * j + 1)]);
                continue;
            }
            // A travel stroke along a stroke of this colour or of one sewn before it; not used up.
            float best = far;
            int bestColour = -1, bestStroke = -1;
            bool turned = false;
            for (int c2 = 0; c2 <= c; ++c2) {
                const std::vector<BlockStroke>& strokes = held[b * size_t(n) + size_t(c2)];
                for (size_t j = 0; j < strokes.size(); ++j)
                    for (int dir = 0; dir < 2; ++dir) {
                        const BlockStroke& st = strokes[j];
                        const float inX = dir ? st.x2 : st.x1, inY = dir ? st.y2 : st.y1;
                        const float outX = dir ? st.x1 : st.x2, outY = dir ? st.y1 : st.y2;
                        float cost = 0;
                        // Before the first route point there is no earlier stitch, so only the way
                        // onward counts.
                        if (k > 0)
                            cost += distance(prev.x, prev.y, inX, inY);
                        if (hasNext)
                            cost += distance(outX, outY, next.x, next.y);
                        if (cost < best) {
                            best = cost;
                            bestColour = c2;
                            bestStroke = int(j);
                            turned = dir == 1;
                        }
                    }
            }
            // Without any stroke of these colours in the block nothing is added, and the next
            // stroke is reached directly from prev.
            if (bestColour >= 0) {
                const BlockStroke& st = held[b * size_t(n) + size_t(bestColour)][size_t(bestStroke)];
                if (turned)
                    emit(st.x2, st.y2, st.x1, st.y1);
                else
                    emit(st.x1, st.y1, st.x2, st.y2);
            }
            // Counts down to 1, the value that marks the last visit. A block entered three times
            // gets a travel stroke on the first two visits and its own strokes on the third.
            if (entries[b] >= 2)
                --entries[b];
        }
        // The last route has no following point to close it, so its count is added here.
        if (emitted > 0)
            sizes.push_back(emitted);
    }
}
