#include "makerlibs/meanderfill/internal/Walks.h"

#include "makerlibs/meanderfill/internal/Draws.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace meanderfill {

using fillgeometry::Distance;

namespace {

constexpr int kNone = -1;
constexpr int kCancelLook = 256;
// Each pass takes the cells beside the cycles; a few reach the cells beside those.
constexpr int kMaxSideStepPasses = 8;

using Links = std::vector<std::array<int, 2>>;

// The first link to `from` becomes one to `to`, chosen without a branch (which side a link lies
// on is not to be foreseen).
void Replace(std::array<int, 2>& links, int from, int to) {
    const int first = -int(links[0] == from);
    const int second = -int(links[1] == from) & ~first;
    links[0] = (to & first) | (links[0] & ~first);
    links[1] = (to & second) | (links[1] & ~second);
}

bool Linked(const std::array<int, 2>& links, int cell) { return links[0] == cell || links[1] == cell; }

// Random depth-first spanning trees of the usable coarse cells; each tree's fine cells go into
// one cycle through `links`. Returns a fine cell of each cycle.
std::vector<int> TreeCycles(const CellGrid& grid, std::mt19937& random, Links& links, std::vector<char>& covered) {
    const int cols = grid.CoarseCols(), rows = grid.CoarseRows();
    std::vector<char> usable;
    std::vector<std::uint8_t> open;
    grid.CoarseCells(usable, open);
    std::vector<int> roots;
    const int fine = grid.Cols();
    // The tree grows depth first over a stack of coarse cells. Each coarse cell's open directions
    // are known (see CoarseCells) and kept free of the neighbours seen as the tree grows; the
    // first open unseen direction in the drawn order is then looked up, not found by a branch a
    // direction.
    const int step[4] = {1, cols, -1, -cols};
    std::vector<char> seen(usable.size(), 0);
    // Each coarse cell's open directions toward cells not seen yet: a cell seen is taken out of
    // its open neighbours' (the opening is mutual), so a step reads one word of its own, not a
    // word of each neighbour. Directions that are not open clear a spare word past the cells.
    std::vector<std::uint8_t> unseenWays(open);
    unseenWays.push_back(0);
    const int spare = int(open.size());
    const auto see = [&](int at) {
        seen[size_t(at)] = 1;
        const unsigned bits = open[size_t(at)];
        for (int d = 0; d < 4; ++d) {
            const int other = (bits >> d) & 1 ? at + step[d] : spare;
            unseenWays[size_t(other)] &= std::uint8_t(~(1u << ((d + 2) & 3)));
        }
    };
    // Each coarse cell's sides crossed by the tree (bit d: the side toward d).
    std::vector<std::uint8_t> crossed(usable.size(), 0);
    std::vector<int> stack;
    stack.reserve(usable.size());
    for (int start = 0; start < cols * rows; ++start) {
        if (!usable[size_t(start)] || seen[size_t(start)])
            continue;
        roots.push_back(grid.Corners(start % cols, start / cols)[0]);
        see(start);
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            const int order = ShuffledFourIndex(random);
            const int d = kFirstOpen.first[size_t(order)][unseenWays[size_t(at)]];
            if (d < 0) {
                stack.pop_back();
                continue;
            }
            const int next = at + step[d];
            see(next);
            crossed[size_t(at)] |= std::uint8_t(1u << d);
            crossed[size_t(next)] |= std::uint8_t(1u << ((d + 2) & 3));
            stack.push_back(next);
        }
    }
    // Each tree's fine cells in one cycle: each coarse cell is the small cycle round its four fine
    // cells (its Corners, each linked to the one before and the one after), but a side the tree
    // crosses swaps its step for the two steps across it, which joins the cycles into one. So
    // each link of a fine cell is the one along a side of its coarse cell, or the step across that
    // side where the tree crosses it, in the place the small cycle gave it.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const size_t at = size_t(r * cols + c);
            if (!usable[at])
                continue;
            const unsigned x = crossed[at];
            const bool right = x & (1u << kRight), down = x & (1u << kDown), left = x & (1u << kLeft),
                       up = x & (1u << kUp);
            const int q0 = grid.Cell(2 * c, 2 * r), q1 = q0 + 1, q2 = q0 + 1 + fine, q3 = q0 + fine;
            links[size_t(q0)] = {left ? q0 - 1 : q3, up ? q0 - fine : q1};
            links[size_t(q1)] = {up ? q1 - fine : q0, right ? q1 + 1 : q2};
            links[size_t(q2)] = {right ? q2 + 1 : q1, down ? q2 + fine : q3};
            links[size_t(q3)] = {down ? q3 + fine : q2, left ? q3 - 1 : q0};
            covered[size_t(q0)] = covered[size_t(q1)] = covered[size_t(q2)] = covered[size_t(q3)] = 1;
        }
    return roots;
}

// Side steps: two joined usable cells beside two linked cells of a cycle, the four making a
// square, go into the cycle between them. `loose` holds the usable cells no cycle took, in
// increasing order (a cell, once taken, stays taken), and is left holding those still not taken.
void AddSideSteps(const CellGrid& grid, Links& links, std::vector<char>& covered, std::vector<int>& loose) {
    for (int pass = 0, changed = 1; changed && pass < kMaxSideStepPasses; ++pass) {
        changed = 0;
        std::erase_if(loose, [&](int cell) { return covered[size_t(cell)] != 0; });
        for (const int f1 : loose) {
            if (covered[size_t(f1)])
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
    std::erase_if(loose, [&](int cell) { return covered[size_t(cell)] != 0; });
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
    std::vector<int> loose;
    grid.UsableNotTaken(covered, loose);
    AddSideSteps(grid, links, covered, loose);
    std::vector<Walk> walks;
    // Each cycle is followed both ways round from its root at once, into two buffers, until the
    // two ways meet; the way back is then laid after the way on, reversed. Every look-up waits on
    // the one before it on its own way only, so the two ways' look-ups overlap. The links are
    // mutual (each change above links two cells to each other), so the ways meet where the cycle
    // followed one way would close. Where the two have taken more cells than there are, the links
    // went wrong, and the cycle is followed one way as a cycle closes (a cell at most once, and
    // one more).
    const auto after = [&](int cell, int previous) {
        // The link that is not the way back, chosen without a branch (which way a cycle turns is
        // not to be foreseen).
        const std::array<int, 2> both = links[size_t(cell)];
        const int back = -int(both[0] == previous);
        return (both[1] & back) | (both[0] & ~back);
    };
    const size_t cells = size_t(grid.CellCount());
    std::vector<int> on(cells + 1), back(cells + 1);
    for (int root : roots) {
        Walk walk;
        walk.closed = true;
        size_t onCount = 1, backCount = 0;
        on[0] = root;
        int onCell = root, onPrevious = links[size_t(root)][0];
        int backCell = root, backPrevious = links[size_t(root)][1];
        bool met = false;
        while (onCount + backCount <= cells) {
            const int onNext = after(onCell, onPrevious), backNext = after(backCell, backPrevious);
            if (onNext == backCell) {
                met = true;
                break;
            }
            on[onCount++] = onNext;
            if (onNext == backNext) {
                met = true;
                break;
            }
            back[backCount++] = backNext;
            onPrevious = onCell;
            onCell = onNext;
            backPrevious = backCell;
            backCell = backNext;
        }
        if (met) {
            walk.cells.resize(onCount + backCount);
            std::copy(on.begin(), on.begin() + std::ptrdiff_t(onCount), walk.cells.begin());
            std::reverse_copy(back.begin(), back.begin() + std::ptrdiff_t(backCount),
                              walk.cells.begin() + std::ptrdiff_t(onCount));
        } else {
            int previous = links[size_t(root)][0];
            int cell = root;
            size_t length = 0;
            do {
                on[length++] = cell;
                const int next = after(cell, previous);
                previous = cell;
                cell = next;
            } while (cell != root && length <= cells);
            walk.cells.assign(on.begin(), on.begin() + std::ptrdiff_t(length));
        }
        walks.push_back(std::move(walk));
    }
    // Cells left over: chains along the outline and parts too narrow for a coarse cell. An end
    // of a chain (fewest usable neighbours) starts its walk.
    std::vector<std::pair<int, int>> starts;
    for (const int cell : loose) {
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

namespace {

// The cells of the path that can lie nearest the point, by their place in it. Squared distances
// find them (a length and its square agree to a few units of the last place), and only these need
// measuring: the cells, in order, whose square lies within a hair of the least one so far, dropped
// again when a lesser one comes.
struct NearCandidate {
    size_t at;
    double square;
    Pt d;
};

std::vector<NearCandidate> NearestCandidates(const CellGrid& grid, const std::vector<int>& path, Pt point) {
    constexpr double kHair = 1e-12;
    std::vector<NearCandidate> candidates;
    double least = std::numeric_limits<double>::max();
    const auto take = [&](size_t i, double square) {
        if (square > least * (1 + kHair))
            return;
        if (square < least) {
            least = square;
            std::erase_if(candidates, [&](const NearCandidate& c) { return c.square > least * (1 + kHair); });
        }
        candidates.push_back({i, square, grid.Centre(path[i]) - point});
    };
    const int cols = grid.Cols(), rows = grid.Rows();
    if (path.size() <= size_t(cols) + size_t(rows)) {
        for (size_t i = 0; i < path.size(); ++i) {
            const Pt d = grid.Centre(path[i]) - point;
            take(i, d.x * d.x + d.y * d.y);
        }
        return candidates;
    }
    // A centre's x depends on its column alone and its y on its row, so each square is the sum
    // of two from tables, rounded as when worked out whole; the tables pay for a path longer
    // than the grid is wide and high.
    std::vector<double> across(static_cast<size_t>(cols)), down(static_cast<size_t>(rows));
    for (int c = 0; c < cols; ++c) {
        const double dx = grid.Centre(grid.Cell(c, 0)).x - point.x;
        across[size_t(c)] = dx * dx;
    }
    for (int r = 0; r < rows; ++r) {
        const double dy = grid.Centre(grid.Cell(0, r)).y - point.y;
        down[size_t(r)] = dy * dy;
    }
    for (size_t i = 0; i < path.size(); ++i) {
        const int row = grid.Row(path[i]);
        take(i, across[size_t(path[i] - row * cols)] + down[size_t(row)]);
    }
    return candidates;
}

// The cells of the square ring `ring` cells about (col, row) that lie on the grid, each corner
// once, row above, row below, column left, column right: the order ties are met in.
template <class Look> void LookAtRing(const CellGrid& grid, int col, int row, int ring, Look&& look) {
    const int cols = grid.Cols(), rows = grid.Rows();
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
}

// The cell that `position` marks (nonnegative) with the least `measure`, the lowest position
// among equals, and its measure: the grid is searched ring by ring about p as NearestWalk
// searches it, until no cell beyond the rings can come nearer. nullopt once the rings have looked
// at more than `budget` cells, where a scan of the marked cells costs less.
struct Least {
    int cell;
    double value;
};

template <class Measure>
std::optional<Least> LeastAbout(const CellGrid& grid, const std::vector<int>& position, Pt p, size_t budget,
                                Measure measure) {
    const int col = grid.ColAt(p.x), row = grid.RowAt(p.y);
    const double spacing = grid.Spacing();
    Least least{kNone, std::numeric_limits<double>::max()};
    size_t looked = 0;
    const auto look = [&](int c, int r) {
        const int cell = grid.Cell(c, r);
        ++looked;
        if (position[size_t(cell)] < 0)
            return;
        const double value = measure(cell);
        if (least.cell == kNone || value < least.value ||
            (value == least.value && position[size_t(cell)] < position[size_t(least.cell)]))
            least = {cell, value};
    };
    for (int ring = 0; ring <= std::max(grid.Cols(), grid.Rows()); ++ring) {
        LookAtRing(grid, col, row, ring, look);
        if (least.cell != kNone && ring * spacing > least.value)
            break;
        if (looked > budget)
            return std::nullopt;
    }
    return least;
}

} // namespace

std::vector<int> OpenWalk(Walk walk, const CellGrid& grid, Pt from, Pt to, RotationScratch* scratch) {
    std::vector<int> path = std::move(walk.cells);
    if (!walk.closed) {
        if (Distance(grid.Centre(path.back()), from) < Distance(grid.Centre(path.front()), from))
            std::reverse(path.begin(), path.end());
        return path;
    }
    // The first cell nearest `from`: by rings about it, the cells marked with their places, or
    // else measured among the few that can be.
    size_t start = 0;
    std::optional<Least> least;
    if (scratch) {
        for (size_t i = 0; i < path.size(); ++i)
            scratch->position[size_t(path[i])] = int(i);
        least = LeastAbout(grid, scratch->position, from, path.size(),
                           [&](int cell) { return Distance(grid.Centre(cell), from); });
        if (least)
            start = size_t(scratch->position[size_t(least->cell)]);
        for (const int cell : path)
            scratch->position[size_t(cell)] = -1;
    }
    if (!least) {
        double best = std::numeric_limits<double>::max();
        for (const NearCandidate& c : NearestCandidates(grid, path, from))
            if (const double length = fillgeometry::Length(c.d); length < best) {
                best = length;
                start = c.at;
            }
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

namespace {

// A path under rotations, each of which reverses the part after one of its cells. The path is
// held in blocks, runs of one storage read forward or backward: a rotation splits at most one
// block and turns the order of the blocks after it, which costs the blocks and a block's length
// (about the square root of the path's length each) instead of the cells moved. `position` gives
// each cell's storage slot.
class BlockPath {
public:
    explicit BlockPath(RotationScratch& scratch) : m_s(scratch) {}

    void Lay(const std::vector<int>& path) {
        const int n = int(path.size());
        m_s.store = path;
        m_s.work += n;
        m_s.blockAt.resize(size_t(n));
        m_s.blocks.clear();
        m_s.sequence.clear();
        int side = 1;
        while (side * side < n)
            ++side;
        for (int begin = 0; begin < n; begin += side) {
            const int id = int(m_s.blocks.size());
            m_s.blocks.push_back({begin, std::min(side, n - begin), id, false});
            m_s.sequence.push_back(id);
        }
        for (int i = 0; i < n; ++i)
            m_s.position[size_t(path[size_t(i)])] = i;
        for (const RotationScratch::Block& b : m_s.blocks)
            std::fill_n(m_s.blockAt.begin() + b.begin, b.size, b.order);
        // Each rotation adds a block at most: laid afresh after twice `side` of them.
        m_blockLimit = int(m_s.sequence.size()) + 2 * side;
    }

    void Read(std::vector<int>& path) const {
        path.clear();
        for (const int id : m_s.sequence) {
            const RotationScratch::Block& b = m_s.blocks[size_t(id)];
            if (b.reversed)
                for (int i = b.begin + b.size - 1; i >= b.begin; --i)
                    path.push_back(m_s.store[size_t(i)]);
            else
                path.insert(path.end(), m_s.store.begin() + b.begin, m_s.store.begin() + b.begin + b.size);
        }
    }

    int End() const { return Last(m_s.sequence.back()); }
    // The cell before the end (the path has three cells at least).
    int BeforeEnd() const {
        const RotationScratch::Block& b = m_s.blocks[size_t(m_s.sequence.back())];
        if (b.size >= 2)
            return m_s.store[size_t(b.reversed ? b.begin + 1 : b.begin + b.size - 2)];
        return Last(m_s.sequence[m_s.sequence.size() - 2]);
    }
    // The cell after `cell`, which is not the end.
    int Next(int cell) const {
        const int slot = m_s.position[size_t(cell)];
        const RotationScratch::Block& b = m_s.blocks[size_t(m_s.blockAt[size_t(slot)])];
        if (!b.reversed && slot + 1 < b.begin + b.size)
            return m_s.store[size_t(slot) + 1];
        if (b.reversed && slot > b.begin)
            return m_s.store[size_t(slot) - 1];
        return First(m_s.sequence[size_t(b.order) + 1]);
    }
    // Reverses the part of the path after `cell`.
    void ReverseAfter(int cell, std::vector<int>& spare) {
        const int slot = m_s.position[size_t(cell)];
        const int id = m_s.blockAt[size_t(slot)];
        const int at = m_s.blocks[size_t(id)].order;
        const RotationScratch::Block b = m_s.blocks[size_t(id)];
        if (b.reversed ? slot != b.begin : slot != b.begin + b.size - 1) {
            // Split after the cell: the head keeps it, the tail follows; the smaller part takes a
            // new block and its slots are marked so.
            RotationScratch::Block head = b, tail = b;
            if (b.reversed) {
                head.begin = slot;
                head.size = b.begin + b.size - slot;
                tail.size = slot - b.begin;
            } else {
                head.size = slot + 1 - b.begin;
                tail.begin = slot + 1;
                tail.size = b.size - head.size;
            }
            const int added = int(m_s.blocks.size());
            const bool headMoves = head.size < tail.size;
            const int headId = headMoves ? added : id, tailId = headMoves ? id : added;
            m_s.blocks[size_t(id)] = headMoves ? tail : head;
            m_s.blocks.push_back(headMoves ? head : tail);
            const RotationScratch::Block& moved = m_s.blocks[size_t(added)];
            for (int i = moved.begin; i < moved.begin + moved.size; ++i)
                m_s.blockAt[size_t(i)] = added;
            m_s.work += moved.size;
            m_s.sequence[size_t(at)] = headId;
            m_s.sequence.insert(m_s.sequence.begin() + at + 1, tailId);
            m_s.blocks[size_t(headId)].order = at;
        }
        std::reverse(m_s.sequence.begin() + at + 1, m_s.sequence.end());
        m_s.work += long(m_s.sequence.size()) - at;
        for (size_t q = size_t(at) + 1; q < m_s.sequence.size(); ++q) {
            RotationScratch::Block& turned = m_s.blocks[m_s.sequence[q]];
            turned.reversed = !turned.reversed;
            turned.order = int(q);
        }
        if (int(m_s.sequence.size()) > m_blockLimit) {
            Read(spare);
            Lay(spare);
        }
    }

private:
    int First(int id) const {
        const RotationScratch::Block& b = m_s.blocks[size_t(id)];
        return m_s.store[size_t(b.reversed ? b.begin + b.size - 1 : b.begin)];
    }
    int Last(int id) const {
        const RotationScratch::Block& b = m_s.blocks[size_t(id)];
        return m_s.store[size_t(b.reversed ? b.begin : b.begin + b.size - 1)];
    }

    RotationScratch& m_s;
    int m_blockLimit = 0;
};

} // namespace

int DrawEndToward(std::vector<int>& path, const CellGrid& grid, Pt to, RotationScratch& scratch,
                  std::mt19937& random, const std::atomic<bool>* cancel, const EndDrawLimits& limits) {
    std::vector<int>& position = scratch.position;
    std::vector<int>& visits = scratch.visits;
    const int k = int(path.size()) - 1;
    if (k < 2)
        return 0;
    BlockPath turned(scratch);
    turned.Lay(path);
    // Each cell's distance to `to`, measured once, when first asked for (-1 until then).
    double* const far = scratch.distance.get();
    const auto distance = [&](int cell) {
        double& d = far[size_t(cell)];
        if (d < 0)
            d = Distance(grid.Centre(cell), to);
        return d;
    };
    for (const int c : path)
        far[size_t(c)] = -1.0;
    // Each step takes the rotation whose new end lies nearest `to`, counting every earlier visit
    // of that end as a cell's width farther, so that the end leaves the pockets where nearer
    // steps run out. The rotations made since the nearest end so far are undone at the end (each
    // undoes itself: the path after the same cell is reversed back).
    const double cell = Distance(grid.Centre(grid.Cell(0, 0)), grid.Centre(grid.Cell(1, 0)));
    const int steps = int(std::min<long>(limits.rotations, limits.work / std::max(k, 1)));
    const int patience = limits.Patience(k + 1);
    // No end can come nearer than the path's nearest cell (measured among the few that can be),
    // and a gain counts only when it exceeds 1e-9: an end this near can gain nothing more.
    // (Near `to` the rings find it in a few cells; far from it, the path is scanned.)
    double nearest = std::numeric_limits<double>::max();
    if (const std::optional<Least> least = LeastAbout(grid, position, to, path.size(), distance)) {
        nearest = least->value;
    } else {
        for (const NearCandidate& c : NearestCandidates(grid, path, to))
            nearest = std::min(nearest, distance(path[c.at]));
    }
    double best = distance(path[size_t(k)]);
    std::vector<int> sinceBest; // the cells each rotation reversed after
    // Most paths end with a long run of rotations that gain nothing, undone one by one: once a run
    // grows this long, the path at its start is copied aside (the run undone, read and made
    // again), and a run that ends the turning is then dropped for the copy instead of undone.
    const size_t keepAfter = size_t(std::max(16, int(std::sqrt(double(k)))));
    std::vector<int>& kept = scratch.kept;
    bool haveKept = false;
    int rotations = 0;
    for (int step = 0; step < steps && best > nearest + 1e-9 && int(sinceBest.size()) < patience; ++step) {
        if (step % kCancelLook == 0 && cancel && cancel->load(std::memory_order_relaxed))
            break;
        const int end = turned.End(), before = turned.BeforeEnd();
        ++visits[size_t(end)];
        int pick = -1;
        double pickScore = std::numeric_limits<double>::max();
        for (int d = 0; d < 4; ++d) {
            const int other = grid.Neighbour(end, d);
            if (other < 0 || !grid.Joined(end, d) || other == before || position[size_t(other)] < 0)
                continue;
            const int next = turned.Next(other);
            const double score = distance(next) + cell * visits[size_t(next)] +
                                 DrawUpTo(random, 0.01 * cell);
            if (score < pickScore) {
                pickScore = score;
                pick = other;
            }
        }
        if (pick < 0)
            break;
        turned.ReverseAfter(pick, path);
        ++rotations;
        sinceBest.push_back(pick);
        if (const double now = distance(turned.End()); now < best - 1e-9) {
            best = now;
            sinceBest.clear();
            haveKept = false;
        } else if (!haveKept && sinceBest.size() == keepAfter) {
            for (auto it = sinceBest.rbegin(); it != sinceBest.rend(); ++it)
                turned.ReverseAfter(*it, path);
            turned.Read(kept);
            for (const int c : sinceBest)
                turned.ReverseAfter(c, path);
            haveKept = true;
        }
    }
    if (haveKept) {
        path.swap(kept);
    } else {
        for (auto it = sinceBest.rbegin(); it != sinceBest.rend(); ++it)
            turned.ReverseAfter(*it, path);
        turned.Read(path);
    }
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
    for (int ring = 0; ring <= std::max(grid.Cols(), grid.Rows()); ++ring) {
        LookAtRing(grid, col, row, ring, look);
        // Cells of the next ring lie at least ring + 1/2 spacings from p (p lies in the middle
        // cell, or beyond the grid's edge on the middle cell's side); half a spacing to spare
        // keeps rounding from hiding an equal one.
        if (best != kNone && ring * spacing > bestDistance)
            break;
    }
    return best;
}

} // namespace meanderfill
