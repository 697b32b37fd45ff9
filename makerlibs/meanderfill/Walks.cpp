#include "makerlibs/meanderfill/internal/Walks.h"

#include <algorithm>
#include <array>
#include <limits>

namespace meanderfill {

using fillgeometry::Distance;

namespace {

constexpr int kNone = -1;
constexpr int kCancelLook = 256;
// Each pass takes the cells beside the cycles; a few reach the cells beside those.
constexpr int kMaxSideStepPasses = 8;

using Links = std::vector<std::array<int, 2>>;

void Replace(std::array<int, 2>& links, int from, int to) {
    if (links[0] == from)
        links[0] = to;
    else if (links[1] == from)
        links[1] = to;
}

bool Linked(const std::array<int, 2>& links, int cell) { return links[0] == cell || links[1] == cell; }

// Random depth-first spanning trees of the usable coarse cells; each tree's fine cells go into
// one cycle through `links`. Returns a fine cell of each cycle.
std::vector<int> TreeCycles(const CellGrid& grid, std::mt19937& random, Links& links, std::vector<char>& covered) {
    const int cols = grid.CoarseCols(), rows = grid.CoarseRows();
    std::vector<char> usable(size_t(cols) * size_t(rows)), seen(usable.size(), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            usable[size_t(r * cols + c)] = grid.CoarseUsable(c, r);
    constexpr int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    std::vector<int> roots;
    // Each coarse cell starts as the small cycle round its four fine cells.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!usable[size_t(r * cols + c)])
                continue;
            const auto q = grid.Corners(c, r);
            for (int k = 0; k < 4; ++k) {
                links[size_t(q[size_t(k)])] = {q[size_t((k + 3) % 4)], q[size_t((k + 1) % 4)]};
                covered[size_t(q[size_t(k)])] = 1;
            }
        }
    // A tree edge between two coarse cells swaps the two facing sides of their cycles for the two
    // steps across, which joins the cycles into one.
    const auto join = [&](int c, int r, int d) {
        const auto a = grid.Corners(c, r);
        const auto b = grid.Corners(c + dx[d], r + dy[d]);
        int a0, a1, b0, b1; // a0 faces b0, a1 faces b1
        switch (d) {
        case kRight: a0 = a[1], a1 = a[2], b0 = b[0], b1 = b[3]; break;
        case kDown: a0 = a[3], a1 = a[2], b0 = b[0], b1 = b[1]; break;
        case kLeft: a0 = a[0], a1 = a[3], b0 = b[1], b1 = b[2]; break;
        default: a0 = a[0], a1 = a[1], b0 = b[3], b1 = b[2]; break;
        }
        Replace(links[size_t(a0)], a1, b0);
        Replace(links[size_t(a1)], a0, b1);
        Replace(links[size_t(b0)], b1, a0);
        Replace(links[size_t(b1)], b0, a1);
    };
    std::vector<std::pair<int, int>> stack;
    for (int start = 0; start < cols * rows; ++start) {
        if (!usable[size_t(start)] || seen[size_t(start)])
            continue;
        roots.push_back(grid.Corners(start % cols, start / cols)[0]);
        seen[size_t(start)] = 1;
        stack.push_back({start % cols, start / cols});
        while (!stack.empty()) {
            const auto [c, r] = stack.back();
            std::array<int, 4> order = {0, 1, 2, 3};
            std::shuffle(order.begin(), order.end(), random);
            bool moved = false;
            for (int d : order) {
                const int nc = c + dx[d], nr = r + dy[d];
                if (nc < 0 || nr < 0 || nc >= cols || nr >= rows)
                    continue;
                const size_t next = size_t(nr * cols + nc);
                if (!usable[next] || seen[next] || !grid.CoarseJoined(c, r, d))
                    continue;
                seen[next] = 1;
                join(c, r, d);
                stack.push_back({nc, nr});
                moved = true;
                break;
            }
            if (!moved)
                stack.pop_back();
        }
    }
    return roots;
}

// Side steps: two joined usable cells beside two linked cells of a cycle, the four making a
// square, go into the cycle between them.
void AddSideSteps(const CellGrid& grid, Links& links, std::vector<char>& covered) {
    for (int pass = 0, changed = 1; changed && pass < kMaxSideStepPasses; ++pass) {
        changed = 0;
        for (int f1 = 0; f1 < grid.CellCount(); ++f1) {
            if (!grid.Usable(f1) || covered[size_t(f1)])
                continue;
            for (int d = 0; d < 4 && !covered[size_t(f1)]; ++d) {
                const int f2 = grid.Neighbour(f1, d);
                if (f2 < 0 || covered[size_t(f2)] || !grid.Joined(f1, d))
                    continue;
                for (int side : {(d + 1) % 4, (d + 3) % 4}) {
                    const int a = grid.Neighbour(f1, side), b = grid.Neighbour(f2, side);
                    if (a < 0 || b < 0 || !covered[size_t(a)] || !covered[size_t(b)] || !Linked(links[size_t(a)], b) ||
                        !grid.Joined(f1, side) || !grid.Joined(f2, side))
                        continue;
                    Replace(links[size_t(a)], b, f1);
                    Replace(links[size_t(b)], a, f2);
                    links[size_t(f1)] = {a, f2};
                    links[size_t(f2)] = {f1, b};
                    covered[size_t(f1)] = covered[size_t(f2)] = 1;
                    changed = 1;
                    break;
                }
            }
        }
    }
}

// An open walk through fine cells no cycle took, always stepping to the free neighbour with the
// fewest free neighbours of its own, so that chains are followed to their ends.
Walk FreeWalk(const CellGrid& grid, int start, std::vector<char>& covered) {
    const auto freeNeighbours = [&](int cell) {
        int n = 0;
        for (int d = 0; d < 4; ++d) {
            const int other = grid.Neighbour(cell, d);
            n += other >= 0 && grid.Joined(cell, d) && !covered[size_t(other)];
        }
        return n;
    };
    Walk walk;
    for (int cell = start; cell != kNone;) {
        walk.cells.push_back(cell);
        covered[size_t(cell)] = 1;
        int next = kNone, fewest = 5;
        for (int d = 0; d < 4; ++d) {
            const int other = grid.Neighbour(cell, d);
            if (other < 0 || !grid.Joined(cell, d) || covered[size_t(other)])
                continue;
            if (const int n = freeNeighbours(other); n < fewest) {
                fewest = n;
                next = other;
            }
        }
        cell = next;
    }
    return walk;
}

} // namespace

std::vector<Walk> BuildWalks(const CellGrid& grid, std::mt19937& random) {
    Links links(size_t(grid.CellCount()), {kNone, kNone});
    std::vector<char> covered(size_t(grid.CellCount()), 0);
    const std::vector<int> roots = TreeCycles(grid, random, links, covered);
    AddSideSteps(grid, links, covered);
    std::vector<Walk> walks;
    for (int root : roots) {
        Walk walk;
        walk.closed = true;
        int previous = links[size_t(root)][0];
        int cell = root;
        do {
            walk.cells.push_back(cell);
            const int next = links[size_t(cell)][0] == previous ? links[size_t(cell)][1] : links[size_t(cell)][0];
            previous = cell;
            cell = next;
        } while (cell != root && walk.cells.size() <= size_t(grid.CellCount()));
        walks.push_back(std::move(walk));
    }
    // Cells left over: chains along the outline and parts too narrow for a coarse cell. An end
    // of a chain (fewest usable neighbours) starts its walk.
    std::vector<std::pair<int, int>> starts;
    for (int cell = 0; cell < grid.CellCount(); ++cell) {
        if (!grid.Usable(cell) || covered[size_t(cell)])
            continue;
        int n = 0;
        for (int d = 0; d < 4; ++d) {
            const int other = grid.Neighbour(cell, d);
            n += other >= 0 && grid.Joined(cell, d) && !covered[size_t(other)];
        }
        starts.push_back({n, cell});
    }
    std::stable_sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [n, cell] : starts) {
        if (covered[size_t(cell)])
            continue;
        Walk walk = FreeWalk(grid, cell, covered);
        if (walk.cells.size() >= 2)
            walks.push_back(std::move(walk));
    }
    return walks;
}

std::vector<int> OpenWalk(const Walk& walk, const CellGrid& grid, Pt from, Pt to) {
    std::vector<int> path = walk.cells;
    if (!walk.closed) {
        if (Distance(grid.Centre(path.back()), from) < Distance(grid.Centre(path.front()), from))
            std::reverse(path.begin(), path.end());
        return path;
    }
    size_t start = 0;
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < path.size(); ++i)
        if (const double d = Distance(grid.Centre(path[i]), from); d < best) {
            best = d;
            start = i;
        }
    std::rotate(path.begin(), path.begin() + std::ptrdiff_t(start), path.end());
    // Either way round ends beside the start; take the one whose end lies nearer `to`.
    if (path.size() > 2 && Distance(grid.Centre(path[1]), to) < Distance(grid.Centre(path.back()), to))
        std::reverse(path.begin() + 1, path.end());
    return path;
}

int EndDrawLimits::Patience(int cells) const {
    if (patiencePerCell < 0 || patienceBase < 0)
        return std::numeric_limits<int>::max();
    return int(std::min<long>(std::numeric_limits<int>::max(), long(patiencePerCell) * cells + patienceBase));
}

int DrawEndToward(std::vector<int>& path, const CellGrid& grid, Pt to, RotationScratch& scratch,
                  std::mt19937& random, const std::atomic<bool>* cancel, const EndDrawLimits& limits) {
    std::vector<int>& position = scratch.position;
    std::vector<int>& visits = scratch.visits;
    const int k = int(path.size()) - 1;
    if (k < 2)
        return 0;
    for (int i = 0; i <= k; ++i)
        position[size_t(path[size_t(i)])] = i;
    const auto distance = [&](int cell) { return Distance(grid.Centre(cell), to); };
    const auto rotate = [&](int i) {
        std::reverse(path.begin() + i + 1, path.end());
        for (int j = i + 1; j <= k; ++j)
            position[size_t(path[size_t(j)])] = j;
    };
    // Each step takes the rotation whose new end lies nearest `to`, counting every earlier visit
    // of that end as a cell's width farther, so that the end leaves the pockets where nearer
    // steps run out. The rotations made since the nearest end so far are undone at the end (each
    // undoes itself).
    const double cell = Distance(grid.Centre(grid.Cell(0, 0)), grid.Centre(grid.Cell(1, 0)));
    const int steps = int(std::min<long>(limits.rotations, limits.work / std::max(k, 1)));
    const int patience = limits.Patience(k + 1);
    // No end can come nearer than the path's nearest cell; a gain counts only when it exceeds
    // 1e-9, so an end this near can gain nothing more.
    double nearest = std::numeric_limits<double>::max();
    for (int c : path)
        nearest = std::min(nearest, distance(c));
    double best = distance(path[size_t(k)]);
    std::vector<int> sinceBest;
    int rotations = 0;
    for (int step = 0; step < steps && best > nearest + 1e-9 && int(sinceBest.size()) < patience; ++step) {
        // A rotation moves up to the whole path: a look at the flag every few hundred keeps a
        // cancel prompt on the longest paths.
        if (step % kCancelLook == 0 && cancel && cancel->load(std::memory_order_relaxed))
            break;
        const int end = path[size_t(k)], before = path[size_t(k) - 1];
        ++visits[size_t(end)];
        int pick = -1;
        double pickScore = std::numeric_limits<double>::max();
        for (int d = 0; d < 4; ++d) {
            const int other = grid.Neighbour(end, d);
            if (other < 0 || !grid.Joined(end, d) || other == before || position[size_t(other)] < 0)
                continue;
            const int i = position[size_t(other)];
            const int next = path[size_t(i) + 1];
            const double score = distance(next) + cell * visits[size_t(next)] +
                                 std::uniform_real_distribution<double>(0, 0.01 * cell)(random);
            if (score < pickScore) {
                pickScore = score;
                pick = i;
            }
        }
        if (pick < 0)
            break;
        rotate(pick);
        ++rotations;
        sinceBest.push_back(pick);
        if (const double now = distance(path[size_t(k)]); now < best - 1e-9) {
            best = now;
            sinceBest.clear();
        }
    }
    for (auto it = sinceBest.rbegin(); it != sinceBest.rend(); ++it)
        rotate(*it);
    for (int c : path) {
        position[size_t(c)] = -1;
        visits[size_t(c)] = 0;
    }
    return rotations;
}

int NearestWalk(const CellGrid& grid, const std::vector<int>& owner, Pt p) {
    const int col = grid.ColAt(p.x), row = grid.RowAt(p.y);
    const double spacing = grid.Spacing();
    int best = kNone;
    double bestDistance = std::numeric_limits<double>::max();
    const auto look = [&](int c, int r) {
        const int cell = grid.Cell(c, r);
        const int walk = owner[size_t(cell)];
        if (walk < 0)
            return;
        const double d = Distance(grid.Centre(cell), p);
        if (d < bestDistance || (d == bestDistance && walk < best)) {
            bestDistance = d;
            best = walk;
        }
    };
    const int cols = grid.Cols(), rows = grid.Rows();
    for (int ring = 0; ring <= std::max(cols, rows); ++ring) {
        // The ring's sides that lie on the grid, each corner once.
        const int c0 = std::max(col - ring, 0), c1 = std::min(col + ring, cols - 1);
        const int r0 = std::max(row - ring + 1, 0), r1 = std::min(row + ring - 1, rows - 1);
        if (row - ring >= 0)
            for (int c = c0; c <= c1; ++c)
                look(c, row - ring);
        if (ring > 0 && row + ring < rows)
            for (int c = c0; c <= c1; ++c)
                look(c, row + ring);
        if (ring > 0 && col - ring >= 0)
            for (int r = r0; r <= r1; ++r)
                look(col - ring, r);
        if (ring > 0 && col + ring < cols)
            for (int r = r0; r <= r1; ++r)
                look(col + ring, r);
        // Cells of the next ring lie at least ring + 1/2 spacings from p (p lies in the middle
        // cell, or beyond the grid's edge on the middle cell's side); half a spacing to spare
        // keeps rounding from hiding an equal one.
        if (best != kNone && ring * spacing > bestDistance)
            break;
    }
    return best;
}

} // namespace meanderfill
