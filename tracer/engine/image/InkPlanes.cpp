// The ink planes: framing, the city-block distance transform with erosion and reconstruction
// that finds thick ink, and the pass that hands fat pieces of the thin ink back to the areas.
#include "tracer/engine/image/InkPlanes.h"

#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/image/RegionTracer.h"

#include <algorithm>
#include <cstring>
#include <new>

// Takes the free slot with the highest index. The memory is not initialised, and a size of 0 still
// gets one byte. Null means that every slot is taken or memory ran out.
uint8_t* CArdi::AllocSlot(size_t size) {
    for (int i = kSlots - 1; i >= 0; --i) {
        if (m_slots[i].block)
            continue;
        try {
            m_slots[i].block.reset(new uint8_t[std::max<size_t>(size, 1)]);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        m_slots[i].size = size;
        return m_slots[i].block.get();
    }
    return nullptr;
}

uint8_t* CArdi::AllocZeroedSlot(size_t size) {
    uint8_t* p = AllocSlot(size);
    if (p)
        std::memset(p, 0, size);
    return p;
}

// The slot is found by its block's address. Success or failed allocation, the old block is gone
// afterwards, so the caller must drop the old pointer; a pointer that no slot holds gives null and
// changes nothing.
uint8_t* CArdi::ReallocSlot(uint8_t* pointer, size_t size) {
    for (Slot& slot : m_slots) {
        if (!pointer || slot.block.get() != pointer)
            continue;
        std::unique_ptr<uint8_t[]> grown;
        try {
            grown.reset(new uint8_t[std::max<size_t>(size, 1)]);
        } catch (const std::bad_alloc&) {
            slot.block.reset();
            slot.size = 0;
            return nullptr;
        }
        std::memcpy(grown.get(), pointer, std::min(size, slot.size));
        slot.block = std::move(grown);
        slot.size = size;
        return slot.block.get();
    }
    return nullptr;
}

int CArdi::SlotsInUse() const {
    int n = 0;
    for (const Slot& slot : m_slots)
        n += slot.block != nullptr;
    return n;
}

// The plane pointers point into the slots, so they are cleared together with them.
void CArdi::ReleaseAll() {
    for (Slot& slot : m_slots) {
        slot.block.reset();
        slot.size = 0;
    }
    m_pFramed = m_pAreas = m_pLines = nullptr;
}

// While a pass runs, its loops hold raw pointers into the slots. The request is then only noted,
// and the pass frees them once it has unwound.
void CArdi::FreeSlots() {
    if (m_nPassDepth > 0) {
        m_bFreePending = true;
        return;
    }
    ReleaseAll();
}

int CArdi::Prepare(const uint8_t* bytes, int stride, int height, const RECT& window, int thickness) {
    if (!bytes || stride <= 0 || height <= 0 || window.left < 0 || window.top < 0 || window.right > stride ||
        window.bottom > height || window.right <= window.left || window.bottom <= window.top)
        return 0;
    if (int64_t(window.right - window.left) * (window.bottom - window.top) > kMaxWindowPixels)
        return 0;
    FreeSlots();
    m_nStride = stride;
    m_nHeight = height;
    m_nWinWidth = window.right - window.left;
    m_nWinHeight = window.bottom - window.top;
    m_nWinLeft = window.left;
    // Counted up from the image's last row: height 100 and window.bottom 80 give 20.
    m_nWinBottom = height - window.bottom;
    // The framing and the split pump messages: a release asked for meanwhile waits for them.
    ++m_nPassDepth;
    AddFrame(bytes);
    const bool done = m_pFramed && !m_bFreePending && SplitInkPlanes(thickness) == 0;
    --m_nPassDepth;
    if (!done || m_bFreePending) {
        // Cleared here, or the next Prepare would take the old request for its own and cancel at
        // once.
        m_bFreePending = false;
        ReleaseAll();
        return 0;
    }
    return 1;
}

// Copies the image to a sheet 4 wider and 2 higher, source pixel (sx, sy) landing at (sx + 1, sy +
// 1), with any nonzero byte as 1. A 100 by 50 image gives 104 by 52, with one spare column on the
// left and three on the right.
void CArdi::AddFrame(const uint8_t* rows) {
    const int w = m_nStride, h = m_nHeight;
    const int fs = w + 4;
    m_pFramed = AllocZeroedSlot(size_t(fs) * (h + 2));
    if (!m_pFramed)
        return;
    uint8_t* f = m_pFramed;
    for (int sy = 0; sy < h; ++sy) {
        m_progress.CountRowAndPump();
        if (m_bFreePending)
            break;
        const uint8_t* src = rows + size_t(sy) * w;
        uint8_t* row = f + size_t(sy + 1) * fs;
        uint8_t* above = row - fs;
        // Runs right to left because the link test reads row[X + 1], which must be set already.
        // The first row and the last column have no neighbour above or to the right to link with.
        for (int sx = w - 1; sx >= 0; --sx) {
            const int X = sx + 1;
            row[X] = src[sx] ? 1 : 0;
            if (sy == 0 || sx == w - 1)
                continue;
            // Diagonal links of ink become 4-connected for the 4-direction contour tracer.
            if (row[X] && above[X + 1] && !above[X])
                row[X + 1] = 1;
            else if (!row[X] && row[X + 1] && above[X])
                above[X + 1] = 1;
        }
    }
    m_nStride += 4;
    m_nWinWidth += 4;
    m_nHeight += 2;
    m_nWinHeight += 2;
}

// Called from Prepare, this runs at depth 2 and leaves the release to it; called on its own, it
// releases the slots itself after a cancel or a failure. 0 means the planes are ready.
int CArdi::SplitInkPlanes(int thickness) {
    ++m_nPassDepth;
    const int result = m_bFreePending ? 1 : Split(thickness);
    --m_nPassDepth;
    if (m_nPassDepth > 0)
        return result; // the caller's pass releases
    if (m_bFreePending) {
        // The planes were released from a pumped message: the pass is cancelled.
        m_bFreePending = false;
        ReleaseAll();
        return 1;
    }
    if (result != 0)
        ReleaseAll();
    return result;
}

int CArdi::Split(int thickness) {
    const int W = m_nWinWidth, H = m_nWinHeight;
    const size_t n = size_t(W) * H;
    if (thickness <= 0) {
        uint8_t* plane = AllocZeroedSlot(n);
        if (!plane)
            return 1;
        for (int y = 0; y < H; ++y) {
            m_progress.CountRowAndPump();
            for (int x = 0; x < W; ++x)
                plane[size_t(y) * W + x] = Framed(x, y) ? 1 : 0;
        }
        // Both planes are one block here, so a write to one shows in the other.
        m_pAreas = m_pLines = plane;
        m_progress.SetProgress(0, -1);
        return 0;
    }
    // One int per pixel for the distances. The early returns below free nothing: SplitInkPlanes or
    // its caller releases the slots on a nonzero result.
    uint8_t* block = AllocSlot(n * sizeof(int32_t));
    if (!block)
        return 1;
    int32_t* d = reinterpret_cast<int32_t*>(block);
    for (int y = 0; y < H; ++y) {
        m_progress.CountRowAndPump();
        for (int x = 0; x < W; ++x)
            d[size_t(y) * W + x] = Framed(x, y) ? 1 : 0;
    }
    auto at = [d, W](int x, int y) -> int32_t& { return d[size_t(y) * W + x]; };
    // A release asked for from a pumped message (the run's stop) ends the split after the sweep
    // it comes in: each sweep is a small part of the whole.
    for (int y = 1; y < H - 1; ++y) {
        // First half of the distance transform, from above and left; the sweep back adds below and
        // right. Across a long bar 5 pixels high the rows read 1, 2, 3, 4, 5 after this one and 1,
        // 2, 3, 2, 1 after both.
        m_progress.CountRowAndPump();
        for (int x = 1; x < W - 1; ++x)
            if (at(x, y))
                at(x, y) = std::min(at(x, y - 1), at(x - 1, y)) + 1;
    }
    if (m_bFreePending)
        return 1;
    for (int y = H - 2; y >= 1; --y) {
        m_progress.CountRowAndPump();
        for (int x = W - 2; x >= 1; --x)
            if (at(x, y))
                at(x, y) = std::min(at(x, y), std::min(at(x, y + 1), at(x + 1, y)) + 1);
    }
    if (m_bFreePending)
        return 1;
    m_progress.SetProgress(0, -1);
    // The smallest distance that counts as thick: thickness 4 gives 5. A long bar must be at least
    // 2 * t - 1 pixels high to have such a core.
    const int t = int(1.25 * thickness);
    // Erosion: only cores stay, each one higher than its distance. The two sweeps below let a core
    // spread outwards, losing 1 a step, which rebuilds the shape it came from. With t = 3 the
    // 5-high bar keeps its middle row as 4 and regrows to 2 at its edge rows and 1 just outside; a
    // 4-high bar (1, 2, 2, 1) vanishes and counts as thin.
    for (size_t i = 0; i < n; ++i)
        if (d[i])
            d[i] = d[i] < t ? 0 : d[i] + 1;
    for (int y = 1; y < H - 1; ++y) {
        m_progress.CountRowAndPump();
        for (int x = 1; x < W - 1; ++x)
            at(x, y) = std::max(at(x, y), std::max(at(x - 1, y), at(x, y - 1)) - 1);
    }
    if (m_bFreePending)
        return 1;
    for (int y = H - 2; y >= 1; --y) {
        m_progress.CountRowAndPump();
        for (int x = W - 2; x >= 1; --x)
            at(x, y) = std::max(at(x, y), std::max(at(x + 1, y), at(x, y + 1)) - 1);
    }
    m_progress.SetProgress(0, -1);
    if (m_bFreePending)
        return 1;
    // The ints become the thick mask of bytes in place; each byte is written behind its int.
    for (size_t i = 0; i < n; ++i)
        block[i] = d[i] > 0 ? 1 : 0;
    // Shrinks the slot from four bytes a pixel to one; block and d must not be used after this.
    uint8_t* mask = ReallocSlot(block, n);
    if (!mask)
        return 1;
    uint8_t* lines = AllocZeroedSlot(n);
    if (!lines)
        return 1;
    for (int y = 1; y < H - 1; ++y) {
        m_progress.CountRowAndPump();
        for (int x = 1; x < W - 1; ++x)
            lines[size_t(y) * W + x] = Framed(x, y) && !mask[size_t(y) * W + x] ? 1 : 0;
    }
    m_progress.SetProgress(0, -1);
    if (m_bFreePending)
        return 1;
    // Must come before the area plane is built: pieces erased from the lines here become areas
    // below.
    if (RemoveFatComponents(m_progress, lines, t, W, H) != 0)
        return 1;
    if (m_bFreePending)
        return 1;
    // The areas are all ink that is not in the lines. Testing the framed ink again also drops the
    // extra pixel the regrowth put around thick shapes.
    for (int y = 1; y < H - 1; ++y) {
        m_progress.CountRowAndPump();
        for (int x = 1; x < W - 1; ++x)
            mask[size_t(y) * W + x] = Framed(x, y) && !lines[size_t(y) * W + x] ? 1 : 0;
    }
    m_pAreas = mask;
    m_pLines = lines;
    m_progress.SetProgress(0, -1);
    return 0;
}

// Measures the components of the plane one after another and clears the fat ones. A nonzero return
// leaves the plane half done, so the caller must discard it.
int RemoveFatComponents(CTraceProgress& progress, uint8_t* plane, int threshold, int width, int height) {
    COlza tracer(progress);
    tracer.Begin(plane, width, height, 4, 0);
    // The limits scale with 2 * threshold - 1, the height of the thinnest bar with a core.
    // Threshold 5 gives c = 9000, f50 = 180 and f38 = 236, so area must exceed 1.8 or 2.36 times
    // p.
    const int64_t c = int64_t(2 * threshold - 1) * 1000;
    const int64_t f50 = c / 50, f38 = c / 38;
    for (;;) {
        int64_t area = 0;
        int a = 0;
        const int p = tracer.MeasureNextComponent(a);
        if (p < 0)
            return 1;
        if (p == 0)
            break;
        area = a;
        const int64_t P = p;
        // Small pieces that pass this first test are fat at once: area 20 with p 30 is. Larger
        // ones must also pass a ratio, stricter from area 360 and p 180 on. With threshold 5, area
        // 100 and p 70 stays a line (12600 against 10000), while area 400 and p 170 is fat (30600
        // against 40000).
        bool fat = area >= 4 && P < 2 * area - 2;
        if (fat) {
            if (area >= 360 && P >= 180)
                fat = f38 * P < 100 * area;
            else
                fat = area < 14 || P < 60 || f50 * P < 100 * area;
        }
        if (!fat)
            continue;
        const RECT box = tracer.m_rcLast;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (plane[size_t(y) * width + x] == 2)
                    plane[size_t(y) * width + x] = 0;
    }
    // Pixels still at 2 belong to pieces that were kept; they go back to 1 so that the plane holds
    // only 0 and 1 inside its border.
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < width - 1; ++x)
            if (plane[size_t(y) * width + x] == 2)
                plane[size_t(y) * width + x] = 1;
    return 0;
}
