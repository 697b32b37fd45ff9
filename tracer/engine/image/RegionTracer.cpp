// The region tracer: component scan, outer and hole contours, the sweep that marks a component
// and finds its holes, and the measuring of components without storing them.
#include "tracer/engine/image/RegionTracer.h"

#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/model/Geocore.h"

#include <algorithm>

namespace {

// Only the odd codes are steps: 1 right, 3 to the row above, 5 left, 7 to the row below. Contours
// thus run through 4-connected pixels, and pixels touching only at a corner belong to different
// components. In the plane 0 is empty, 1 is ink not yet reached and 2 is ink already marked; the
// scans start components only at a 1.
constexpr int kStepX[8] = {0, 1, 0, 0, 0, -1, 0, 0};
constexpr int kStepY[8] = {0, 0, 0, -1, 0, 0, 0, 1};
// Candidate steps by the last step (1, 3, 5, 7): toward the outside first, straight on, the
// other side, back.
constexpr int kOrder[8][4] = {{}, {7, 1, 3, 5}, {}, {1, 3, 5, 7}, {}, {3, 5, 7, 1}, {}, {5, 7, 1, 3}};
// AddItem stops one short of this, so a region can have at most 16383 items.
constexpr int kItemCapacity = 16384; // block 4's count of items
constexpr int kChainBlock = 2;

} // namespace

COlza::~COlza() {
    FreeBlock(kChainBlock);
    FreeBlocks();
}

// Works on the caller's plane in place and clears its outer rows and columns. ContourStep reads
// neighbours without a bounds test and relies on that blank frame. The scan position restarts only
// here within these methods, so another full scan needs a new Begin.
void COlza::Begin(uint8_t* plane, int width, int height, int smoothing, int shortContours) {
    m_pPlane = plane;
    m_nStride = width;
    m_nWidth = width;
    m_nHeight = height;
    if (plane && width > 0 && height > 0) {
        std::fill(plane, plane + width, 0);
        std::fill(plane + size_t(height - 1) * width, plane + size_t(height) * width, 0);
        for (int y = 0; y < height; ++y) {
            plane[size_t(y) * width] = 0;
            plane[size_t(y) * width + width - 1] = 0;
        }
    }
    FreeItems();
    m_items.clear();
    m_nScanX = 1;
    m_nScanY = 1;
    m_nLimitX = width - 1;
    m_nLimitY = height - 1;
    m_nSmoothing = smoothing;
    m_nShortestOuter = shortContours ? 5 : 9;
    m_nShortestInner = shortContours ? 8 : 14;
    m_bStarted = false;
}

// Returns 0 only when none of the four neighbours is ink. Otherwise the last entry of the order,
// the way back, makes sure that a dead end is left again.
int COlza::ContourStep(int x, int y, int last) {
    if (last < 1 || last > 7 || !(last & 1))
        last = 1;
    uint8_t* here = m_pPlane + size_t(y) * m_nStride + x;
    // In each case that marks, the left neighbour has already been tried and found empty, or the
    // way in proves as much. Going down after a step right is left out, because the left neighbour
    // is then the pixel just come from.
    for (int code : kOrder[last]) {
        if (here[kStepY[code] * m_nStride + kStepX[code]] == 0)
            continue;
        // The marks the sweep relies on: the left edge of every run of the component.
        if ((code == 7 && last != 1) || (code == 1 && (last == 5 || last == 7)) || (code == 3 && last == 7))
            *here = 2;
        return code;
    }
    return 0;
}

// The block is locked anew for each code, so no pointer from before GrowBlock is used. The limit
// is compared with the present capacity, before growing.
bool COlza::AppendCode(uint8_t code) {
    if (m_nChainUsed >= BlockCapacity(kChainBlock)) {
        if (BlockCapacity(kChainBlock) > kChainByteLimit || !GrowBlock(kChainBlock))
            return false;
    }
    LockBlock(kChainBlock)[m_nChainUsed++] = code;
    return true;
}

int COlza::TraceContour(int x, int y, bool outer) {
    int left = x, top = y, right = x, bottom = y;
    // Starts as if the last step had gone down, so left is tried first, then down. This puts the
    // outside on the correct hand for an outer contour and the hole on it for a hole.
    const int first = ContourStep(x, y, 7);
    if (first == 0)
        return 0;
    int length = 0;
    int cx = x, cy = y, code = first;
    for (;;) {
        if (!AppendCode(uint8_t(code)))
            return Fail(TraceFault::RegionLimit);
        ++length;
        cx += kStepX[code];
        cy += kStepY[code];
        left = std::min(left, cx);
        right = std::max(right, cx);
        top = std::min(top, cy);
        bottom = std::max(bottom, cy);
        const int next = ContourStep(cx, cy, code);
        if (next == 0)
            return Fail(TraceFault::RegionLimit);
        // Being back at the start is not enough: a contour may pass it several times where the ink
        // is one pixel wide, so the next step must equal the first as well. For two pixels side by
        // side the codes are 1 and 5, the length is 2, and the next step is 1 again.
        if (cx == x && cy == y && next == first)
            break;
        code = next;
    }
    if (outer)
        m_rcLast = {left, top, right + 1, bottom + 1};
    return length;
}

// Writes the outer contour first and then its holes, each closed by 255, which is no step code.
// The starts are added in the same order, so start i belongs to contour i.
int COlza::TraceComponent(int x, int y) {
    const size_t chainStart = m_nChainUsed;
    const int outer = TraceContour(x, y, true);
    if (outer <= 0) {
        m_nChainUsed = chainStart;
        if (outer == 0)
            m_pPlane[size_t(y) * m_nStride + x] = 0; // an isolated pixel is erased
        return outer;
    }
    if (!AppendCode(255))
        return Fail(TraceFault::RegionLimit);
    m_starts.push_back(CPoint(x, y));
    int listed = 1;
    const RECT box = m_rcLast;
    for (int row = box.top; row < box.bottom; ++row) {
        m_progress.CountRowAndPump();
        uint8_t* line = m_pPlane + size_t(row) * m_nStride;
        bool inRun = false;
        for (int col = box.left; col < box.right; ++col) {
            if (inRun) {
                // Runs open at a 2, the left edge marked by a contour, and turn the ink behind it
                // into 2. Ink still at 1 outside a run therefore lies behind an edge that no
                // contour has walked yet.
                if (line[col] == 1) {
                    line[col] = 2;
                    continue;
                }
                inRun = false;
                continue; // the pixel that ended the run is not examined again
            }
            if (line[col] == 2) {
                inRun = true;
                continue;
            }
            // The pixel above is already swept, so a 2 there shows that this pixel belongs to the
            // same component and borders a hole. A separate component lying inside the hole has no
            // such pixel above it and is left for the later scan.
            if (line[col] == 1 && line[col - m_nStride] == 2) {
                const size_t holeStart = m_nChainUsed;
                const int hole = TraceContour(col, row, false);
                if (hole < 0)
                    return -1;
                // With a limit of 14, a hole of 2 x 3 pixels in solid ink has a contour of 2 * (2
                // + 3) + 4 = 14 steps and is dropped; 15 or more are kept. Only the codes are
                // taken back: the marks stay, so the sweep can go on past the hole.
                if (hole > m_nShortestInner) {
                    if (!AppendCode(255))
                        return Fail(TraceFault::RegionLimit);
                    if (m_starts.size() == m_starts.capacity())
                        m_starts.reserve(m_starts.capacity() + 16);
                    m_starts.push_back(CPoint(col, row));
                    ++listed;
                } else {
                    m_nChainUsed = holeStart;
                }
                if (line[col] == 2)
                    --col; // the sweep goes on at the same pixel, now marked
            }
        }
    }
    return listed;
}

// Resumes at the pixel where the last component was found. That pixel is now 2, so it is passed
// over. Isolated pixels return 0 and the scan simply goes on.
int COlza::FindNextComponent() {
    const int middle = (m_nLimitY + 1) / 2;
    for (; m_nScanY < m_nLimitY; ++m_nScanY, m_nScanX = 1) {
        // Counts a row when its scan begins at column 1, not when a call resumes in the middle of
        // it.
        if (m_nScanX == 1) {
            m_progress.CountRowAndPump();
            if (m_nScanY == middle)
                m_progress.SetProgress(0, -1);
        }
        uint8_t* line = m_pPlane + size_t(m_nScanY) * m_nStride;
        for (; m_nScanX < m_nLimitX; ++m_nScanX) {
            if (line[m_nScanX] != 1)
                continue;
            const int found = TraceComponent(m_nScanX, m_nScanY);
            if (found != 0)
                return found;
        }
    }
    m_progress.SetProgress(0, -1);
    return 0;
}

int COlza::AddItem() {
    if (m_nItemsInUse + 1 >= m_nItemCapacity) {
        m_nError = 1;
        return Fail(TraceFault::RegionLimit);
    }
    if (int(m_items.size()) <= m_nItemsInUse)
        m_items.emplace_back();
    // A slot left from an earlier region is reset and used again, so no old links or points
    // remain.
    m_items[m_nItemsInUse] = RegionItem();
    return m_nItemsInUse++;
}

// Hands out one region at a time: FreeItems has to be called before the next call, or -1 is
// returned. 0 means that the plane holds no further region.
int COlza::NextRegion() {
    if (m_nItemsInUse > 0 || !m_pPlane || m_nWidth < 3 || m_nHeight < 3)
        return m_nItemsInUse > 0 ? -1 : 0;
    if (!m_bStarted) {
        if (!LockBlock(kChainBlock))
            return Fail(TraceFault::Memory);
        m_nItemCapacity = kItemCapacity;
        // Items are referred to by pointer while they are in use, so their room is taken at once.
        m_items.reserve(64);
        m_nScaleX = m_nScaleY = 8;
        m_nError = 0;
        m_bStarted = true;
    }
    m_starts.clear();
    m_starts.reserve(32);
    for (;;) {
        // The chain block holds one component at a time, so its codes are overwritten by the next
        // one.
        m_nChainUsed = 0;
        m_starts.clear();
        m_nFailed = 0;
        const int contours = FindNextComponent();
        if (contours < 0)
            return -1;
        if (contours == 0)
            break;
        const uint8_t* cursor = LockBlock(kChainBlock);
        std::vector<std::vector<CPoint>> lines;
        for (int i = 0; i < contours; ++i) {
            std::vector<CPoint> points =
                CGeocore::NextContourPolyline(*this, i, m_starts[i].x, m_starts[i].y, cursor);
            if (m_nFailed)
                return Fail(TraceFault::Conversion);
            if (i == 0 && points.empty())
                break; // the outer contour refused: the whole component is skipped
            if (!points.empty())
                lines.push_back(std::move(points));
        }
        // A component whose outer contour was refused leaves nothing here, and the loop looks for
        // the next one instead of reporting an empty region.
        if (lines.empty())
            continue;
        // The links between the items are set once all of them exist.
        for (auto& points : lines) {
            const int at = AddItem();
            if (at < 0) {
                FreeItems();
                return -1;
            }
            m_items[at].points = std::move(points);
            // The outer contour is item 0 because a refused one ends the loop above before any
            // hole is stored.
            m_items[at].kind = at == 0 ? 0 : 1;
        }
        RegionItem* outerItem = &m_items[0];
        RegionItem* prev = nullptr;
        // With two holes, the outer item points to item 1, item 1 points back to it and on to item
        // 2, and item 2 points back to item 1. Only the first hole names the outer item; later
        // ones reach it through prevHole.
        for (int i = 1; i < m_nItemsInUse; ++i) {
            RegionItem* hole = &m_items[i];
            if (!prev) {
                outerItem->firstHole = hole;
                hole->outer = outerItem;
            } else {
                prev->nextHole = hole;
                hole->prevHole = prev;
            }
            prev = hole;
        }
        return m_nItemsInUse;
    }
    return 0;
}

// Only resets the slots in use and keeps the vector, so NextRegion can go on from the same scan
// position. End also gives the memory back.
void COlza::FreeItems() {
    for (int i = 0; i < m_nItemsInUse && i < int(m_items.size()); ++i)
        m_items[i] = RegionItem();
    m_nItemsInUse = 0;
}

void COlza::End() {
    FreeBlock(kChainBlock);
    FreeItems();
    std::vector<RegionItem>().swap(m_items);
    FreeBlock(4);
}

// Walks like TraceContour but stores no codes. The pixels are still marked through ContourStep,
// which the sweep in MeasureComponent needs.
int COlza::WalkContour(int x, int y, bool outer, int& length) {
    int left = x, top = y, right = x, bottom = y;
    const int first = ContourStep(x, y, 7);
    length = 0;
    if (first == 0)
        return 0;
    int cx = x, cy = y, code = first;
    for (int steps = 0;; ++steps) {
        // No chain block fills up here, so this count is what bounds the walk.
        if (steps >= kWalkLimit)
            return Fail(TraceFault::RegionLimit);
        ++length;
        cx += kStepX[code];
        cy += kStepY[code];
        left = std::min(left, cx);
        right = std::max(right, cx);
        top = std::min(top, cy);
        bottom = std::max(bottom, cy);
        const int next = ContourStep(cx, cy, code);
        if (next == 0)
            return Fail(TraceFault::RegionLimit);
        if (cx == x && cy == y && next == first)
            break;
        code = next;
    }
    if (outer)
        m_rcLast = {left, top, right + 1, bottom + 1};
    return 1;
}

// The length is the outer contour plus every hole contour, with no shortest length applied; the
// area is the number of ink pixels. A solid 3 x 3 square gives length 8 and area 9. Its pixels
// become 2, so the scan does not meet it again.
int COlza::MeasureComponent(int x, int y, int& length, int& area) {
    area = 0;
    // An isolated pixel is passed over and left as it is: measuring only reads components.
    const int walked = WalkContour(x, y, true, length);
    if (walked <= 0)
        return walked;
    const RECT box = m_rcLast;
    for (int row = box.top; row < box.bottom; ++row) {
        m_progress.CountRowAndPump();
        uint8_t* line = m_pPlane + size_t(row) * m_nStride;
        bool inRun = false;
        for (int col = box.left; col < box.right; ++col) {
            if (inRun) {
                if (line[col] == 1) {
                    line[col] = 2;
                    ++area;
                    continue;
                }
                // The pixel that ends a run is not looked at again, so one that is already marked
                // has to be counted here.
                if (line[col] == 2)
                    ++area;
                inRun = false;
                continue;
            }
            if (line[col] == 2) {
                ++area;
                inRun = true;
                continue;
            }
            if (line[col] == 1 && line[col - m_nStride] == 2) {
                int holeLength = 0;
                if (WalkContour(col, row, false, holeLength) < 0)
                    return -1;
                // The hole's start pixel is not added to the area here; it is counted when the
                // sweep returns to it as a marked pixel.
                length += holeLength;
                if (line[col] == 2)
                    --col;
            }
        }
    }
    return 1;
}

// Returns the contour length and puts the area in the argument. Two joined pixels already have
// length 2, so 0 can only mean the end of the plane. It shares the scan position with
// FindNextComponent, so components passed by one are not seen by the other.
int COlza::MeasureNextComponent(int& area) {
    area = 0;
    if (!m_pPlane || m_nWidth < 3 || m_nHeight < 3)
        return 0;
    const int middle = (m_nLimitY + 1) / 2;
    for (; m_nScanY < m_nLimitY; ++m_nScanY, m_nScanX = 1) {
        if (m_nScanX == 1) {
            m_progress.CountRowAndPump();
            if (m_nScanY == middle)
                m_progress.SetProgress(0, -1);
        }
        uint8_t* line = m_pPlane + size_t(m_nScanY) * m_nStride;
        for (; m_nScanX < m_nLimitX; ++m_nScanX) {
            if (line[m_nScanX] != 1)
                continue;
            int length = 0;
            const int found = MeasureComponent(m_nScanX, m_nScanY, length, area);
            if (found < 0)
                return -1;
            if (found > 0)
                return length;
        }
    }
    m_progress.SetProgress(0, -1);
    return 0;
}
