// The line tracer: thinning with the 8-connectivity number, then the tree scan that follows the
// centre lines from their first pixel, cutting them into branches at junctions and free ends.
#include "tracer/engine/image/LineTracer.h"

#include "tracer/engine/TraceProgram.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/model/Geocore.h"

#include <array>
#include <bit>

namespace {


// The neighbourhood index: bit 0 NE, 1 N, 2 NW, 3 E, 4 W, 5 SE, 6 S, 7 SW.
constexpr int kBitNE = 0, kBitN = 1, kBitNW = 2, kBitE = 3, kBitW = 4, kBitSE = 5, kBitS = 6, kBitSW = 7;

// The 8-connectivity number of every neighbourhood: the neighbours in circular order E, NE, N,
// NW, W, SW, S, SE and their complements, summed over E, N, W, S.
constexpr std::array<uint8_t, 256> MakeConnectivity() {
    // Each term is 1 when a side neighbour is empty but the next two places round the circle are
    // not both empty, so the sum counts gaps in the surrounding ink. Ink only at E and W has index
    // 8 + 16 = 24 and gets 2: deleting that pixel would cut a line. Ink only at N gets 1; no ink
    // at all, or ink on all four sides, gets 0.
    std::array<uint8_t, 256> table{};
    constexpr int circle[8] = {kBitE, kBitNE, kBitN, kBitNW, kBitW, kBitSW, kBitS, kBitSE};
    for (int index = 0; index < 256; ++index) {
        int c[8] = {};
        for (int k = 0; k < 8; ++k)
            c[k] = (index >> circle[k] & 1) ? 0 : 1;
        int n = 0;
        for (int k = 0; k < 8; k += 2)
            n += c[k] - c[k] * c[(k + 1) % 8] * c[(k + 2) % 8];
        table[index] = uint8_t(n);
    }
    return table;
}
constexpr std::array<uint8_t, 256> kConnectivity = MakeConnectivity();

// Brings a direction sum back into 1 to 8: 0 becomes 8, -1 becomes 7, 9 becomes 1. The + 8 is
// needed because % keeps the sign of a negative operand. The result is never 0, so NextCandidates
// can use 0 for no direction.
inline int Wrap(int d) { return ((d - 1) % 8 + 8) % 8 + 1; }

} // namespace

// The blank frame lets the later steps read all eight neighbours of an ink pixel without a bounds
// test. On a return of 1 the box stays empty, so Thin and the tree scan then end at once.
int CHldi::MarkLineInk(uint8_t* plane, int width, int height, int inkValue) {
    m_pPlane = plane;
    m_nStride = width;
    m_nWidth = width;
    m_nHeight = height;
    m_nInkLeft = m_nInkTop = m_nInkWidth = m_nInkRows = 0;
    if (!plane || width < 3 || height < 3)
        return 1;
    std::fill(plane, plane + width, 0);
    std::fill(plane + size_t(height - 1) * width, plane + size_t(height) * width, 0);
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        uint8_t* line = plane + size_t(y) * width;
        line[0] = line[width - 1] = 0;
        for (int x = 1; x < width - 1; ++x) {
            if (line[x] != inkValue)
                continue;
            // 129 is 0x81: bit 0 says ink and bit 7 says not deleted, two facts that Thin tests
            // separately.
            line[x] = 129;
            left = std::min(left, x);
            right = std::max(right, x);
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (top < 0)
        return 1;
    m_nInkLeft = left;
    m_nInkTop = top;
    m_nInkWidth = right - left + 1;
    m_nInkRows = bottom - top + 1;
    return 0;
}

// A pixel deleted in a pass goes from 0x81 to 0x41. Bit 0 stays set, so pixels visited later in
// the pass still count it as ink and strokes are peeled evenly instead of being eaten along the
// scan direction. The deleted pixels are cleared only when the pass ends.
int CHldi::Thin() {
    if (!m_pPlane || m_nInkRows == 0)
        return 0;
    const int s = m_nStride;
    auto index = [s](const uint8_t* p) {
        int i = 0;
        i |= (p[-s + 1] & 1) << kBitNE;
        i |= (p[-s] & 1) << kBitN;
        i |= (p[-s - 1] & 1) << kBitNW;
        i |= (p[1] & 1) << kBitE;
        i |= (p[-1] & 1) << kBitW;
        i |= (p[s + 1] & 1) << kBitSE;
        i |= (p[s] & 1) << kBitS;
        i |= (p[s - 1] & 1) << kBitSW;
        return i;
    };
    auto deletedThisPass = [](uint8_t v) { return (v & 0xC0) == 0x40; };
    const int offsets[8] = {-s + 1, -s, -s - 1, 1, -1, s + 1, s, s - 1};
    // The pass that finds nothing to delete counts as well, so with 40 passes the strokes must
    // settle within 39 deleting ones.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool deleted = false;
        for (int y = m_nInkTop; y < m_nInkTop + m_nInkRows; ++y) {
            m_progress.CountRowAndPump();
            // Stopped: the strokes are left half thinned, and the run ends with nothing.
            if (Stopped()) {
                m_fault = TraceFault::Cancelled;
                return 1;
            }
            uint8_t* line = m_pPlane + size_t(y) * s;
            for (int x = m_nInkLeft; x < m_nInkLeft + m_nInkWidth; ++x) {
                uint8_t* p = line + x;
                if (!(*p & 0x80))
                    continue;
                // A shortcut: with ink on all four sides the table gives 0, so the next test would
                // keep the pixel too.
                if ((p[-s] & 1) && (p[s] & 1) && (p[-1] & 1) && (p[1] & 1))
                    continue; // not on the border
                const int i = index(p);
                // A number of 1 means the surrounding ink stays joined without this pixel. A line
                // end with a single neighbour also has 1, so the demand for two neighbours is what
                // stops lines from shrinking from their ends.
                if (kConnectivity[i] != 1 || std::popcount(unsigned(i)) < 2)
                    continue;
                // When each neighbour left has already been deleted in this pass, this pixel is
                // the last of its spot and stays, so a small blob does not vanish whole.
                bool undeletedNeighbour = false;
                for (int o : offsets)
                    undeletedNeighbour = undeletedNeighbour || (p[o] & 0x80);
                if (!undeletedNeighbour)
                    continue;
                // North and west come earlier in the scan, so their deletion must not be doubled
                // from this side. In a stroke two rows thick the upper pixel goes first; the lower
                // one has index 31 with number 1, but without N it is 29 with number 2, so it
                // stays and the line survives.
                if (deletedThisPass(p[-s]) && kConnectivity[i & ~(1 << kBitN)] != 1)
                    continue;
                if (deletedThisPass(p[-1]) && kConnectivity[i & ~(1 << kBitW)] != 1)
                    continue;
                *p = uint8_t((*p & 0x3F) | 0x40);
                deleted = true;
            }
        }
        // Nothing changed, so the centre lines are final. The marks are reduced to 1, and from
        // here on any nonzero pixel is ink to the tree scan.
        if (!deleted) {
            for (int y = m_nInkTop; y < m_nInkTop + m_nInkRows; ++y) {
                uint8_t* line = m_pPlane + size_t(y) * s;
                for (int x = m_nInkLeft; x < m_nInkLeft + m_nInkWidth; ++x)
                    if (line[x])
                        line[x] = 1;
            }
            return 0;
        }
        for (int y = m_nInkTop; y < m_nInkTop + m_nInkRows; ++y) {
            uint8_t* line = m_pPlane + size_t(y) * s;
            for (int x = m_nInkLeft; x < m_nInkLeft + m_nInkWidth; ++x)
                line[x] = (line[x] & 0x80) ? 129 : 0;
        }
    }
    m_fault = TraceFault::Thinning;
    return 1;
}

void CHldi::BeginTrees(int smoothing) {
    m_nResumeRows = m_nInkRows;
    m_nResumeCol = 0;
    m_nSmoothing = smoothing;
    m_nScaleX = m_nScaleY = 8;
    m_nodes.clear();
    m_nNodes = 0;
    m_bNodesInUse = false;
    m_nShortestOuter = 9;
    m_nShortestInner = 14;
    m_nFailed = 0;
}

int CHldi::NextTree() {
    if (m_bNodesInUse)
        return Fail(TraceFault::Memory);
    if (!m_pPlane)
        return 0;
    const int rowsAtStart = m_nResumeRows;
    bool threeQuarters = false, half = false;
    while (m_nResumeRows > 0) {
        // m_nResumeRows counts the rows still to scan: with 10 ink rows, 10 left means the top row
        // and 1 left means top + 9.
        const int y = m_nInkTop + m_nInkRows - m_nResumeRows;
        uint8_t* line = m_pPlane + size_t(y) * m_nStride;
        for (; m_nResumeCol < m_nInkWidth; ++m_nResumeCol) {
            const int x = m_nInkLeft + m_nResumeCol;
            if (!line[x])
                continue;
            // The column moves on before tracing, so the next call starts behind this root. A
            // pixel without neighbours is not erased and yields a tree of the root alone; without
            // this step it would be found again and again.
            ++m_nResumeCol;
            // Set before tracing, so after a failed trace FreeTree is needed too before the next
            // call.
            m_bNodesInUse = true;
            if (TraceTree(x, y) != 0)
                return -1;
            return m_nNodes;
        }
        m_program.PumpOneMessage();
        if (Stopped())
            return Fail(TraceFault::Cancelled);
        m_nResumeCol = 0;
        --m_nResumeRows;
        if (!threeQuarters && m_nResumeRows <= rowsAtStart * 3 / 4) {
            threeQuarters = true;
            m_progress.SetProgress(0, -1);
        }
        if (!half && m_nResumeRows <= rowsAtStart / 2) {
            half = true;
            m_progress.SetProgress(0, -1);
        }
    }
    m_progress.SetProgress(0, -1);
    return 0;
}

// Ends the use of node pointers handed out through Root. The vector keeps its memory for the next
// tree; EndTrees gives it back.
void CHldi::FreeTree() {
    m_nodes.clear();
    m_root = TraceNode();
    m_nNodes = 0;
    m_bNodesInUse = false;
}

void CHldi::EndTrees() {
    FreeTree();
    std::vector<TraceNode>().swap(m_nodes);
    std::vector<uint8_t>().swap(m_chain);
    std::vector<BranchStackEntry>().swap(m_stack);
}

// Looks at the neighbour, not at the pixel itself, so it still works from a junction pixel that
// has already been erased.
bool CHldi::IsInk(size_t pixel, int direction) const {
    return m_pPlane[pixel + ptrdiff_t(kChainDY[direction]) * m_nStride + kChainDX[direction]] != 0;
}

int CHldi::TraceTree(int x, int y) {
    m_root = TraceNode();
    m_root.x = 8 * x;
    m_root.y = 8 * y;
    m_nNodes = 1;
    m_nodes.clear();
    // Nodes are referred to by pointer: their room is taken once, element 0 unused.
    m_nodes.reserve(kMaxNodes + 1);
    m_nodes.emplace_back();
    m_stack.clear();
    m_stack.reserve(kStackStart);
    m_chain.clear();
    int failed = 0;
    const size_t pixel = size_t(y) * m_nStride + x;
    // The root is the first pixel of its line in scan order, so its neighbours can only lie
    // down-left, down, down-right or right. Each direction is tested just before it is followed,
    // because an earlier one may have come round a loop and erased that neighbour.
    for (int d : {6, 7, 8, 1}) {
        if (!IsInk(pixel, d))
            continue;
        m_pParent = &m_root;
        if (FollowBranches(x, y, d) != 0)
            failed = 1;
    }
    std::vector<BranchStackEntry>().swap(m_stack);
    return failed;
}

bool CHldi::CloseBranch(int x, int y, bool keep) {
    if (!keep)
        return true;
    std::vector<CPoint> points =
        CGeocore::SkeletonPolyline(m_chain.data(), *this, int(m_chain.size()), m_nBranchX, m_nBranchY);
    if (points.empty()) {
        m_fault = TraceFault::Conversion;
        return false;
    }
    // m_nNodes includes the root, hence the - 1. The limit also keeps the vector within its
    // reserved kMaxNodes + 1 elements; growing past them would move the nodes and break the
    // parent, child and stack pointers.
    if (m_nNodes - 1 >= kMaxNodes) {
        m_fault = TraceFault::Nodes;
        return false;
    }
    m_nodes.emplace_back();
    TraceNode* node = &m_nodes.back();
    ++m_nNodes;
    node->x = 8 * x;
    node->y = 8 * y;
    node->parent = m_pParent;
    node->points = std::move(points);
    node->branch = &node->points;
    // Four places are enough: the root is started in at most four directions, and NextCandidates
    // gives a junction at most three.
    if (m_pParent->nChildren < 4) {
        m_pParent->children[m_pParent->nChildren++] = {node, node->branch};
    }
    m_pParent = node;
    return true;
}

// Follows one line until the stack is empty, erasing pixels as it goes, so no pixel is traced
// twice. A closed loop therefore ends as a free end beside its start.
int CHldi::FollowBranches(int x, int y, int direction) {
    m_nX = x;
    m_nY = y;
    m_nPixel = size_t(y) * m_nStride + x;
    m_pPlane[m_nPixel] = 0;
    m_chain.assign(1, uint8_t(direction));
    m_nBranchX = x;
    m_nBranchY = y;
    int dir = direction;
    for (;;) {
        m_nX += kChainDX[dir];
        m_nY += kChainDY[dir];
        m_nPixel += ptrdiff_t(kChainDY[dir]) * m_nStride + kChainDX[dir];
        int candidates[4];
        const int n = NextCandidates(dir, candidates);
        if (n == 1) {
            if (int(m_chain.size()) >= kMaxChain) {
                m_fault = TraceFault::Chain;
                return 1;
            }
            m_chain.push_back(uint8_t(candidates[0]));
            dir = candidates[0];
            continue;
        }
        m_program.PumpOneMessage();
        if (Stopped()) {
            m_fault = TraceFault::Cancelled;
            return 1;
        }
        if (n >= 2) {
            // A branch ending at a junction is kept however short, because the entries stacked
            // below need its node as their parent.
            if (!CloseBranch(m_nX, m_nY, true))
                return 1;
            // The last candidate goes on the stack first, so the second comes off first.
            for (int k = n - 1; k >= 1; --k)
                m_stack.push_back({m_pParent, m_nPixel, uint8_t(candidates[k]), m_nX, m_nY});
            dir = candidates[0];
            m_chain.assign(1, uint8_t(dir));
            m_nBranchX = m_nX;
            m_nBranchY = m_nY;
            continue;
        }
        TraceNode* const parent = m_pParent;
        // A free end of three codes or fewer is dropped as a spur; four codes are kept. That is no
        // failure, and the trace goes on with the stack.
        if (!CloseBranch(m_nX, m_nY, m_chain.size() > 3))
            return 1;
        m_pParent = parent;
        for (;;) {
            if (m_stack.empty())
                return 0;
            const BranchStackEntry entry = m_stack.back();
            m_stack.pop_back();
            // Another branch may have reached this one from its far end and erased it since it was
            // stacked.
            if (!IsInk(entry.pixel, entry.direction))
                continue;
            m_pParent = entry.node;
            m_nX = entry.x;
            m_nY = entry.y;
            m_nPixel = entry.pixel;
            dir = entry.direction;
            m_chain.assign(1, uint8_t(dir));
            m_nBranchX = m_nX;
            m_nBranchY = m_nY;
            break;
        }
    }
}

int CHldi::NextCandidates(int d, int* out) {
    m_pPlane[m_nPixel] = 0;
    auto ink = [this](int dir) { return IsInk(m_nPixel, Wrap(dir)); };
    int n = 0;
    auto add = [&](int dir) { out[n++] = Wrap(dir); };
    // Odd directions run along the axes, even ones along the diagonals. Moving right (1) with ink
    // straight on, the candidates are 1, then 7 (down) and 3 (up). A result of 0 means a free end.
    if (d & 1) {
        if (ink(d)) {
            add(d);
            if (ink(d - 2))
                add(d - 2);
            if (ink(d + 2))
                add(d + 2);
            // The diagonals beside the straight step count only when neither square side has ink,
            // since otherwise they would touch a candidate already listed.
            if (n == 1) {
                if (ink(d - 1))
                    add(d - 1);
                if (ink(d + 1))
                    add(d + 1);
            }
        } else if (ink(d - 1)) {
            add(d - 1);
            if (ink(d + 1))
                add(d + 1);
            else if (ink(d + 2))
                add(d + 2);
        } else if (ink(d + 1)) {
            add(d + 1);
            if (ink(d - 2))
                add(d - 2);
        }
        return n;
    }
    // On a diagonal step each side gives at most one candidate, the outer neighbour before the
    // inner one, so two touching pixels do not become two branches.
    const int sideA = ink(d - 2) ? Wrap(d - 2) : ink(d - 1) ? Wrap(d - 1) : 0;
    const int sideB = ink(d + 2) ? Wrap(d + 2) : ink(d + 1) ? Wrap(d + 1) : 0;
    if (ink(d)) {
        if (d == 2) {
            if (sideA)
                add(sideA);
            add(d);
        } else {
            add(d);
            if (sideA)
                add(sideA);
        }
        if (sideB)
            add(sideB);
    } else if (ink(d - 1)) {
        add(d - 1);
        if (ink(d + 1))
            add(d + 1);
        else if (ink(d + 2))
            add(d + 2);
    } else if (ink(d + 1)) {
        add(d + 1);
        if (ink(d - 2))
            add(d - 2);
    } else {
        // Unlike an axis step, a diagonal step also accepts a turn of two directions with nothing
        // nearer.
        if (ink(d - 2))
            add(d - 2);
        if (ink(d + 2))
            add(d + 2);
    }
    return n;
}
