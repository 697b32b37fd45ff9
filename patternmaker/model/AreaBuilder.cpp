/*
 * Finds the white region around a seed point between drawn lines and turns its contours into the
 * polygons of an area. BuildArea and RebuildAreas draw the lines into a bit grid, blacken what is
 * joined to the border, flood the region from the seed and copy it to one byte per pixel in the
 * shared work object. There 0 is outside, 1 is region and 2 is a region pixel that has been
 * marked. TraceRegion follows the contours into one chain of direction codes, which ChainToPolygon
 * thins to vertices through CTssm.
 */
#include "patternmaker/model/AreaBuilder.h"

#include "patternmaker/model/PatternElements.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

using areabuild::CBitGrid;
using areabuild::kSide;

// Index 0 is no move; 1 to 8 run counterclockwise on the screen in steps of 45 degrees, with y
// growing downwards: 1 right, 3 up, 5 left, 7 down. The tracer uses only the odd ones, the moves
// across a pixel's edge.
constexpr int kDx[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[9] = {0, 0, -1, -1, -1, 0, 1, 1, 1};
constexpr uint8_t kChainEnd = 255;
constexpr size_t kChainBlock = 4096;

// mark is set where a move is tried only after the pixel to the left was found empty, so the
// tracer puts 2 on pixels at a left edge of the region.
struct Move {
    int code;
    bool mark;
};
// The neighbours tried after each previous move (0 is taken as 1).
constexpr Move kOrder1[4] = {{7, false}, {1, false}, {3, false}, {5, false}};
constexpr Move kOrder3[4] = {{1, false}, {3, false}, {5, false}, {7, true}};
constexpr Move kOrder5[4] = {{3, false}, {5, false}, {7, true}, {1, true}};
// Moving down tries left, down, right, up: the tracer turns towards its right hand first and so
// keeps the outside on that side. Once left has failed, the other three moves mark the pixel.
constexpr Move kOrder7[4] = {{5, false}, {7, true}, {1, true}, {3, true}};

size_t At(int x, int y) {
    return size_t(y) * size_t(kSide) + size_t(x);
}

// The tracer over the work's byte grid, with a record of the pixels any contour visited so that
// no start pixel is traced twice.
class CTracer {
public:
    explicit CTracer(CAreaWork& work) : m_Work(work), m_Visited(size_t(kSide) * kSide, 0) {}

    // One step from p after the previous move; the move's code, 0 without one.
    int Step(CPoint& p, int previous) {
        if (previous == 0)
            previous = 1;
        const Move* order = nullptr;
        switch (previous) {
        case 1: order = kOrder1; break;
        case 3: order = kOrder3; break;
        case 5: order = kOrder5; break;
        case 7: order = kOrder7; break;
        default: return 0;
        }
        for (int i = 0; i < 4; ++i) {
            const int x = p.x + kDx[order[i].code], y = p.y + kDy[order[i].code];
            if (!CBitGrid::Inside(x, y) || m_Work.m_Grid[At(x, y)] == 0)
                continue;
            if (order[i].mark)
                m_Work.m_Grid[At(p.x, p.y)] = 2;
            p = CPoint(x, y);
            m_Work.m_nRow = y;
            return order[i].code;
        }
        return 0;
    }

    void Put(uint8_t code) {
        std::vector<uint8_t>& chain = m_Work.m_Chain;
        if (chain.size() == chain.capacity()) {
            chain.reserve(chain.capacity() + kChainBlock);
            ++m_Work.m_nBlocks;
        }
        chain.push_back(code);
    }

    // Traces the contour from the start; its chain is appended and ended with 255.
    void Trace(CPoint start) {
        m_Work.m_Starts.push_back(start);
        Visit(start);
        CPoint p = start;
        // Acting as if the last move went down makes the first try go left, where the start pixel
        // has no region neighbour. A block of 2 x 2 gives 7, 1, 3, 5 and then the end mark.
        const int firstCode = Step(p, 7);
        const CPoint firstPixel = p;
        Put(uint8_t(firstCode));
        Visit(p);
        // A boundary follower passes each pixel edge once at most: the bound only guards.
        const size_t bound = size_t(4) * kSide * kSide + 8;
        int code = firstCode;
        for (size_t steps = 0; steps < bound; ++steps) {
            code = Step(p, code);
            // Position alone is not enough, as a part one pixel wide is passed in both directions;
            // only the same pixel entered by the same move closes the contour. A lone pixel has
            // code 0 both times and ends at once.
            if (p == firstPixel && code == firstCode)
                break;
            Put(uint8_t(code));
            Visit(p);
        }
        Put(kChainEnd);
    }

    bool Visited(int x, int y) const { return m_Visited[At(x, y)] != 0; }
    CRect m_Box; // the outer contour's rows and columns, inclusive

private:
    void Visit(CPoint p) {
        m_Visited[At(p.x, p.y)] = 1;
        if (m_bBoxEmpty) {
            m_Box = CRect(p.x, p.y, p.x, p.y);
            m_bBoxEmpty = false;
        } else {
            m_Box.left = std::min<LONG>(m_Box.left, p.x);
            m_Box.right = std::max<LONG>(m_Box.right, p.x);
            m_Box.top = std::min<LONG>(m_Box.top, p.y);
            m_Box.bottom = std::max<LONG>(m_Box.bottom, p.y);
        }
    }

    bool m_bBoxEmpty = true;
    CAreaWork& m_Work;
    std::vector<uint8_t> m_Visited;
};

// The chain from offset as polygon vertices; the offset after its end.
CPoints ChainToPolygon(const CAreaWork& work, size_t& offset, CPoint start) {
    CTssm tssm;
    CPoints polygon;
    CPoint point = start;
    bool any = false;
    CPoint last;
    auto append = [&](CPoint p) {
        if (any && p == last)
            return;
        polygon.Add(p);
        last = p;
        any = true;
    };
    while (offset < work.m_Chain.size() && work.m_Chain[offset] != kChainEnd) {
        const int code = work.m_Chain[offset++];
        if (code <= 8) {
            point.x += kDx[code];
            point.y += kDy[code];
        }
        tssm.m_Current = point;
        if (const CPoint* vertex = tssm.NextVertex())
            append(*vertex);
    }
    ++offset; // the end mark
    // With five or more points, m_nRead stands on the oldest of the four held, so this adds the
    // point two steps before the chain's last.
    append(tssm.m_Ring[(tssm.m_nRead + 1) % 4]);
    if (polygon.GetSize() < 3)
        return CPoints();
    return polygon;
}

// Filling from each border pixel blackens all white that is joined to the border, so only places
// closed in by lines stay white. A seed outside them then finds no region.
void BlackenOutside(CBitGrid& grid) {
    for (int i = 0; i < kSide; ++i) {
        grid.Fill(i, 0);
        grid.Fill(i, kSide - 1);
        grid.Fill(0, i);
        grid.Fill(kSide - 1, i);
    }
}

// The region around the seed in A, as its own grid (empty when the seed is on black), and the
// rectangle that holds it.
CBitGrid RegionOf(const CBitGrid& a, int x, int y, CRect& box) {
    CBitGrid region = a;
    region.Fill(x, y, &box);
    region.Xor(a);
    return region;
}

void ToBytes(const CBitGrid& region, const CRect& box, CAreaWork& work) {
    work.m_Grid.assign(size_t(kSide) * kSide, 0);
    work.m_Bounds = box;
    const std::vector<uint8_t>& bits = region.Bits();
    for (int y = box.top; y <= box.bottom; ++y) {
        const uint8_t* row = bits.data() + size_t(y) * CBitGrid::kRowBytes;
        // The highest bit is the leftmost pixel: x = 10 is bit 5 of byte 1.
        for (int x = box.left; x <= box.right; ++x)
            if ((row[x >> 3] >> (7 - (x & 7))) & 1)
                work.m_Grid[At(x, y)] = 1;
    }
}

void FreeWork(CAreaWork& work) {
    work.m_Grid = std::vector<uint8_t>();
    work.m_Chain = std::vector<uint8_t>();
    work.m_Starts = std::vector<CPoint>();
    work.m_nBlocks = 0;
    work.m_nRow = 0;
    work.m_Bounds = CRect(0, 0, kSide - 1, kSide - 1);
}

} // namespace

// ---- CTssm ----

const CPoint* CTssm::NextVertex() {
    // m_Current must hold the new point before each call. The pointer returned leads into this
    // object, and its point changes with the next vertex.
    const CPoint p = m_Current;
    const int n = m_nCount;
    auto store = [&] {
        m_Ring[m_nWrite] = p;
        m_nWrite = (m_nWrite + 1) % 4;
        ++m_nCount;
    };
    if (n == 0) {
        store();
        m_Vertex = p;
        return &m_Vertex;
    }
    if (n < 4) {
        store();
        return nullptr;
    }
    if (n == 4) {
        m_nRead = 1;
        m_Reference = CPoint(p.x - m_Ring[0].x, p.y - m_Ring[0].y);
        store();
        return nullptr;
    }
    const CPoint q = m_Ring[m_nRead];
    const CPoint d(p.x - q.x, p.y - q.y);
    m_nRead = (m_nRead + 1) % 4;
    store();
    const int e = std::abs(d.x - m_Reference.x) + std::abs(d.y - m_Reference.y);
    // e tells how far the displacement over four steps has turned from the reference. From right
    // to down, (4, 0) against (0, 4), e is 8 and 32 > 24 gives a vertex at once; a turn to (2, 2)
    // has e = 4 and waits until the run is 9. A straight edge gets one when the run reaches 25.
    if (m_nRun + 4 * e > 24) {
        m_Vertex = q;
        m_Reference = d;
        m_nRun = 0;
        return &m_Vertex;
    }
    ++m_nRun;
    return nullptr;
}

// ---- the bit grid ----

namespace areabuild {

void CBitGrid::Line(CPoint a, CPoint b) {
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        // Pixels outside the grid are skipped but the walk goes on, so a line may leave and come
        // back in.
        if (Inside(x, y))
            SetBlack(x, y);
        if (x == b.x && y == b.y)
            break;
        // Both tests can hold in one pass, which gives a diagonal step. Such a line still stops
        // Fill, which spreads only across pixel edges.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Fills whole row spans from a stack of seeds instead of recursion. box gets the filled rectangle
// with both ends inclusive, or an empty one when the seed is outside or on black.
void CBitGrid::Fill(int x, int y, CRect* box) {
    if (box)
        *box = CRect();
    if (!Inside(x, y) || Black(x, y))
        return;
    CRect filled(x, y, x, y);
    std::vector<CPoint> pending;
    pending.reserve(500);
    pending.push_back(CPoint(x, y));
    while (!pending.empty()) {
        const CPoint seed = pending.back();
        pending.pop_back();
        // A span filled since this seed was pushed may have covered it.
        if (Black(seed.x, seed.y))
            continue;
        int left = seed.x, right = seed.x;
        while (left > 0 && !Black(left - 1, seed.y))
            --left;
        while (right < kSide - 1 && !Black(right + 1, seed.y))
            ++right;
        for (int i = left; i <= right; ++i)
            SetBlack(i, seed.y);
        filled.left = std::min<LONG>(filled.left, left);
        filled.right = std::max<LONG>(filled.right, right);
        filled.top = std::min<LONG>(filled.top, seed.y);
        filled.bottom = std::max<LONG>(filled.bottom, seed.y);
        for (int row : {seed.y - 1, seed.y + 1}) {
            if (row < 0 || row >= kSide)
                continue;
            // One seed for each white run beside the span is enough, since the run is widened when
            // its seed is popped. With span 3 to 8 and white at 2 to 4 and 7 to 9, the seeds are 3
            // and 7.
            for (int i = left; i <= right; ++i)
                if (!Black(i, row) && (i == left || Black(i - 1, row))) {
                    if (pending.size() == pending.capacity())
                        pending.reserve(pending.capacity() + 500);
                    pending.push_back(CPoint(i, row));
                }
        }
    }
    if (box)
        *box = filled;
}

void CBitGrid::Xor(const CBitGrid& other) {
    for (size_t i = 0; i < m_bits.size(); ++i)
        m_bits[i] ^= other.m_bits[i];
}

void CBitGrid::Or(const CBitGrid& other) {
    for (size_t i = 0; i < m_bits.size(); ++i)
        m_bits[i] |= other.m_bits[i];
}

} // namespace areabuild

// ---- building ----

areabuild::CBitGrid LineGrid(const CObList& lines) {
    CBitGrid grid;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const auto* line = static_cast<const CLine*>(lines.GetNext(pos));
        const CPoints& points = line->m_Points;
        if (points.GetSize() < 2)
            continue;
        CPoint from;
        points.GetAt(0, &from);
        for (int i = 1; i < points.GetSize(); ++i) {
            CPoint to;
            points.GetAt(i, &to);
            grid.Line(from, to);
            from = to;
        }
    }
    return grid;
}

CArea* TraceRegion(CAreaWork& work, int kind, int seedX, int seedY) {
    work.m_Chain.clear();
    work.m_Chain.reserve(kChainBlock);
    work.m_nBlocks = 1;
    work.m_Starts.clear();
    work.m_Starts.reserve(256);
    // The first region pixel, top row first, left to right; rows outside the bounds hold none.
    size_t first = work.m_Grid.size();
    const CRect& bounds = work.m_Bounds;
    for (int y = std::max<int>(bounds.top, 0); y <= std::min<int>(bounds.bottom, kSide - 1) && first == work.m_Grid.size(); ++y)
        for (int x = std::max<int>(bounds.left, 0); x <= std::min<int>(bounds.right, kSide - 1); ++x)
            if (work.m_Grid[At(x, y)] == 1) {
                first = At(x, y);
                break;
            }
    if (first == work.m_Grid.size())
        return nullptr;
    CTracer tracer(work);
    tracer.Trace(CPoint(int(first % kSide), int(first / kSide)));
    const CRect box = tracer.m_Box;
    // Holes: along each row of the box, a region pixel after a marked one is inside; a region
    // pixel after a gap below a marked one starts a hole's contour.
    for (int y = box.top; y <= box.bottom; ++y) {
        // A row 0 2 1 1 0 1 below marked pixels becomes 0 2 2 2 0 2: the mark switches inside on,
        // the gap switches it off, and the last 1 is a candidate for a hole's start.
        bool inside = false;
        for (int x = box.left; x <= box.right; ++x) {
            uint8_t& pixel = work.m_Grid[At(x, y)];
            if (inside) {
                if (pixel == 1)
                    pixel = 2;
                else
                    inside = false;
                continue;
            }
            if (pixel == 2) {
                inside = true;
            } else if (pixel == 1 && y > 0 && work.m_Grid[At(x, y - 1)] == 2) {
                // Only a pixel right after a gap stands on a hole's edge; one after a marked pixel
                // is inside.
                const bool afterGap = x > 0 && work.m_Grid[At(x - 1, y)] == 0;
                if (afterGap && !tracer.Visited(x, y))
                    tracer.Trace(CPoint(x, y));
                // Marked, so that the scan resumes past it and no contour is traced twice.
                pixel = 2;
                // Stepping back reads the pixel again, now as 2, and switches inside on, so the
                // pixels to its right get marked too; the next row looks for those marks above it.
                --x;
            }
        }
    }
    auto* area = new CArea;
    area->m_nSetX = seedX;
    area->m_nSetY = seedY;
    area->m_nType = kind;
    size_t offset = 0;
    // The contours lie in the chain in the order of their starts, the outer one first, and offset
    // carries on past each end mark.
    for (const CPoint& start : work.m_Starts) {
        CPoints polygon = ChainToPolygon(work, offset, start);
        area->m_Polygons.Add(polygon);
    }
    return area;
}

// Returns the new area's rectangle, or an empty one when nothing was added. Regions of areas
// already in the list are blackened from their own seeds, so a seed inside one builds nothing.
CRect BuildArea(CAreaWork& work, IAreaBuildContext& context, int kind, int seedX, int seedY) {
    CRect result;
    try {
        CBitGrid lines = LineGrid(context.Lines());
        BlackenOutside(lines);
        for (POSITION pos = context.Areas().GetHeadPosition(); pos;) {
            const auto* area = static_cast<const CArea*>(context.Areas().GetNext(pos));
            lines.Fill(area->m_nSetX, area->m_nSetY);
        }
        if (CBitGrid::Inside(seedX, seedY)) {
            CRect box;
            const CBitGrid region = RegionOf(lines, seedX, seedY, box);
            ToBytes(region, box, work);
            if (CArea* area = TraceRegion(work, kind, seedX, seedY)) {
                std::unique_ptr<CArea> owned(area);
                result = area->GetRect();
                context.Areas().AddTail(owned.release());
            }
        }
    } catch (std::bad_alloc&) {
        context.OutOfMemory();
        // The rectangle may have been set before adding to the list failed.
        result = CRect();
    }
    FreeWork(work);
    return result;
}

// Deletes the listed areas first, so the caller must have taken their seeds and kinds into the
// vector before. Order matters: an entry whose seed lies in an area built before it is skipped.
void RebuildAreas(CAreaWork& work, IAreaBuildContext& context, const std::vector<AreaInfo>& areas) {
    CObList& list = context.Areas();
    while (!list.IsEmpty())
        delete static_cast<CArea*>(list.RemoveHead());
    try {
        CBitGrid lines = LineGrid(context.Lines());
        BlackenOutside(lines);
        for (const AreaInfo& info : areas) {
            bool taken = false;
            for (POSITION pos = list.GetHeadPosition(); pos && !taken;)
                taken = static_cast<const CArea*>(list.GetNext(pos))->PtInArea(CPoint(info.x, info.y));
            if (taken || !CBitGrid::Inside(info.x, info.y))
                continue;
            CRect box;
            const CBitGrid region = RegionOf(lines, info.x, info.y, box);
            ToBytes(region, box, work);
            if (CArea* area = TraceRegion(work, info.kind, info.x, info.y)) {
                std::unique_ptr<CArea> owned(area);
                const CRect rect = area->GetRect();
                list.AddTail(owned.release());
                if (!rect.IsRectNull()) {
                    // A later seed in this region now finds black, with no second fill from the
                    // seed as in BuildArea.
                    lines.Or(region);
                    context.InvalidateTileRect(rect);
                }
            }
            FreeWork(work);
        }
    } catch (std::bad_alloc&) {
        // Areas added before memory ran out stay in the list.
        context.OutOfMemory();
    }
    FreeWork(work);
}
