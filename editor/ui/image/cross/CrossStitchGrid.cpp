/*
 * Turns segmented regions into a grid of cross stitch cells and places such a grid on screen.
 * BuildCellGrid lays out the cells, marks them from the background and then the foreground
 * regions, and lists the colours in use; FillCellArea and SetColorCellsState can then switch
 * cells, and ExportCellGrid writes out the result. Two parallel arrays, indexed y * columns + x,
 * carry the data between these steps: a colour index and a state for each cell. Colour indexes
 * point into m_SegColors, which must be filled before BuildCellGrid runs.
 */
#include "editor/ui/image/cross/CrossStitchGrid.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include "platform/core/threads/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace CrossGrid {

// Rounds the cell counts to the nearest whole number, with at least one cell each way, and centres
// the grid on the rectangle. With cells of 10, a width of 104 gives 10 columns starting 2 units
// in, while 107 gives 11 columns, 110 units wide, starting 1 unit before the left edge. So the
// grid can reach slightly beyond the rectangle. The cell size must be above zero.
Geometry LayOut(const CRect& rect, int cellSize) {
    Geometry grid;
    grid.cellSize = cellSize;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const float across = float(double(width) / double(cellSize)), down = float(double(height) / double(cellSize));
    grid.columns = std::max(1, CEMath::round(across));
    grid.rows = std::max(1, CEMath::round(down));
    grid.originX = rect.left + (width - grid.columns * cellSize) / 2;
    grid.originY = rect.top + (height - grid.rows * cellSize) / 2;
    return grid;
}

// Shrinks one side of the area to the proportions of the grid. A grid of 200 by 100 in an area of
// 300 by 300 takes the full width, needs a height of 150 and so runs from 75 to 225. The products
// are taken as double because they could overflow an int.
CRect FitToAspect(const CRect& area, int totalWidth, int totalHeight) {
    CRect fitted = area;
    if (totalWidth <= 0 || totalHeight <= 0)
        return fitted;
    const int height = int(double(totalHeight) * area.Width() / totalWidth);
    const int width = int(double(totalWidth) * area.Height() / totalHeight);
    if (height <= area.Height()) {
        fitted.top = (area.Height() - height) / 2;
        fitted.bottom = fitted.top + height;
    } else {
        fitted.left = (area.Width() - width) / 2;
        fitted.right = fitted.left + width;
    }
    return fitted;
}

CRect GridRect(const CRect& area, const Geometry& grid, int& p) {
    const int totalWidth = grid.cellSize * grid.columns, totalHeight = grid.cellSize * grid.rows;
    const CRect fitted = FitToAspect(area, totalWidth, totalHeight);
    const double scale = totalWidth > 0 && totalHeight > 0
                             ? std::min(double(fitted.Width()) / totalWidth, double(fitted.Height()) / totalHeight)
                             : 1.0;
    // The cell size becomes a whole number of pixels, so the rectangle is rebuilt from p below and
    // need not match the fitted one exactly.
    p = CellPixels(grid.cellSize, scale);
    const int cx = (fitted.left + fitted.right) / 2, cy = (fitted.top + fitted.bottom) / 2;
    CRect rect;
    rect.left = cx - (p * grid.columns) / 2;
    // Derived from the left edge, so the width is exactly p times the columns even when halving
    // drops a pixel: 5 columns of 7 pixels around 50 run from 33 to 68.
    rect.right = rect.left + p * grid.columns;
    rect.top = cy - (p * grid.rows) / 2;
    rect.bottom = rect.top + p * grid.rows;
    return rect;
}

} // namespace CrossGrid

// Sizes the arrays from columns and rows, which must be set before, and wipes all lines. Cell
// edges need one more column or row than there are cells: 3 by 2 cells have 8 vertical edges, 9
// horizontal ones and 6 diagonals each way.
void CrossStitchGrid::ClearLines() {
    vertical.SetSize((columns + 1) * rows);
    horizontal.SetSize(columns * (rows + 1));
    backslash.SetSize(columns * rows);
    slash.SetSize(columns * rows);
    for (CWordArray* lines : {&vertical, &horizontal, &backslash, &slash})
        std::fill(lines->GetData(), lines->GetData() + lines->GetSize(), CrossGrid::kEmpty);
}

namespace {

// Whether a ring holds the sample points (x + 1/2, y) of one sample row, as ChkPointInPoly
// answers for each: crossings of the row counted left of the point; a point on the ring or within
// rounding of it is asked of ChkPointInPoly itself.
class CrossRowSampler {
public:
    // Needs xs in ascending order, since the count of crossings to the left only moves forward. An
    // odd count means inside: for a square from 0 to 10, a row through the middle crosses at 0 and
    // 10, so x = 3 has one crossing to its left and is inside, while x = 12 has two and is
    // outside.
    void Run(const std::vector<CPoint>& ring, int y, const std::vector<int>& xs, std::vector<char>& inside) {
        const size_t n = ring.size();
        inside.assign(xs.size(), 0);
        if (n < 3)
            return;
        m_Crossings.clear();
        m_Exact.clear();
        for (size_t i = 0; i < n; ++i) {
            const CPoint& a = ring[i];
            const CPoint& b = ring[i + 1 < n ? i + 1 : 0];
            // Counting an end as above only when it is strictly greater makes a vertex lying on
            // the row count once where the ring passes through it, not twice.
            if ((a.y > y) != (b.y > y)) {
                const double x = a.x + double(y - a.y) * double(b.x - a.x) / double(b.y - a.y);
                m_Crossings.push_back(x);
            } else if (a.y == y && b.y == y) {
                // An edge lying along the row gives no crossing, so samples on it or up to one
                // unit beyond its ends are left to the exact test.
                m_Exact.push_back({std::min(a.x, b.x) - 1.0, std::max(a.x, b.x) + 1.0});
            }
        }
        std::sort(m_Crossings.begin(), m_Crossings.end());
        constexpr double kNear = 1e-6;
        size_t below = 0;
        for (size_t k = 0; k < xs.size(); ++k) {
            const double q = xs[k] + 0.5;
            while (below < m_Crossings.size() && m_Crossings[below] < q - kNear)
                ++below;
            bool exact = below < m_Crossings.size() && m_Crossings[below] <= q + kNear;
            for (const auto& span : m_Exact)
                exact = exact || (q > span.first && q < span.second);
            if (exact)
                inside[k] = char(CGeocmn::ChkPointInPoly(CPoint(xs[k], y), ring.data(), UINT(n)) != 0);
            else
                inside[k] = char(below & 1);
        }
    }

private:
    std::vector<double> m_Crossings;
    std::vector<std::pair<double, double>> m_Exact;
};

// Runs rows [0, count) in bands on the cores there are; a band without a thread of its own is
// run on this one.
template <class Rows> void RunOnAllCores(int count, Rows rows) {
    // Each band gets at least 8 rows, so a small grid stays on the calling thread: 20 rows make at
    // most 2 bands, 15 rows just one.
    const int bands = std::clamp(count / 8, 1, Parallel::UsableCores());
    if (bands == 1) {
        rows(0, count);
        return;
    }
    Parallel::ForEach(std::size_t(bands), [&](std::size_t band) {
        const int b = int(band);
        // One band's end is computed just like the next one's start, so the bands cover all rows
        // without gap or overlap.
        rows(count * b / bands, count * (b + 1) / bands);
    });
}

} // namespace

// Discards all earlier marks: every cell restarts with colour index 0 and state 0.
void CCrossConvForm::LayOutCellGrid() {
    m_Grid = CrossGrid::LayOut(m_rcWork, m_nCellSize);
    const int count = m_Grid.columns * m_Grid.rows;
    m_awRegionIndex.SetSize(count);
    m_abCellState.SetSize(count);
    std::fill(m_awRegionIndex.GetData(), m_awRegionIndex.GetData() + count, WORD(0));
    std::fill(m_abCellState.GetData(), m_abCellState.GetData() + count, BYTE(0));
}

// Ring 0 must hold the point and no later ring may, since those are holes. A region without rings
// holds nothing.
BOOL CCrossConvForm::IsPointInRegion(const CrossRegion& region, const CPoint& point) {
    if (region.rings.empty())
        return FALSE;
    const auto in = [&](const std::vector<CPoint>& ring) {
        return CGeocmn::ChkPointInPoly(point, ring.data(), UINT(ring.size())) != 0;
    };
    if (!in(region.rings[0]))
        return FALSE;
    for (size_t i = 1; i < region.rings.size(); ++i)
        if (in(region.rings[i]))
            return FALSE;
    return TRUE;
}

// Gives four points at the quarters of the cell, upper pair first. With cells of 10 and the origin
// at 0, the cell in column 1, row 0 is sampled at x 12 and 17 and y 2 and 7.
void CCrossConvForm::SamplePoints(int x, int y, CPoint out[4]) const {
    const int s = m_Grid.cellSize;
    const int X = m_Grid.originX + x * s, Y = m_Grid.originY + y * s;
    out[0] = CPoint(X + s / 4, Y + s / 4);
    out[1] = CPoint(X + 3 * s / 4, Y + s / 4);
    out[2] = CPoint(X + s / 4, Y + 3 * s / 4);
    out[3] = CPoint(X + 3 * s / 4, Y + 3 * s / 4);
}

// A cell belongs to the region when at least two of its four samples do, and it then loses any
// earlier colour and state. MarkRegions applies the same rule to many regions at once, so a change
// to the threshold or to the sample points has to be made in both.
BOOL CCrossConvForm::MarkRegionCells(const CrossRegion& region, WORD colour, BYTE state) {
    BOOL any = FALSE;
    for (int y = 0; y < m_Grid.rows; ++y)
        for (int x = 0; x < m_Grid.columns; ++x) {
            const int i = y * m_Grid.columns + x;
            if (m_abCellState[i] == CrossGrid::kOutside)
                continue;
            CPoint samples[4];
            SamplePoints(x, y, samples);
            int count = 0;
            for (const CPoint& p : samples)
                count += IsPointInRegion(region, p) ? 1 : 0;
            if (count >= 2) {
                m_awRegionIndex[i] = colour;
                m_abCellState[i] = state;
                any = TRUE;
            }
        }
    return any;
}

// Samples whole rows at a time instead of single points. Within a row the regions are taken in
// list order, so where two claim the same cell the later one wins, however the rows are shared
// among threads.
void CCrossConvForm::MarkRegions(const std::vector<const CrossRegion*>& regions, BYTE state) {
    const int columns = m_Grid.columns, s = m_Grid.cellSize;
    std::vector<int> xs(size_t(columns) * 2);
    for (int x = 0; x < columns; ++x) {
        const int X = m_Grid.originX + x * s;
        // Two samples for each column, left then right, which keeps the list ascending as the
        // sampler requires.
        xs[size_t(2 * x)] = X + s / 4;
        xs[size_t(2 * x + 1)] = X + 3 * s / 4;
    }
    // The rows each region spans, so that a row passes the regions that cannot reach it.
    std::vector<std::pair<int, int>> spans;
    for (const CrossRegion* region : regions) {
        int top = 0, bottom = -1;
        if (region && !region->rings.empty() && !region->rings[0].empty()) {
            top = bottom = region->rings[0][0].y;
            // The outer ring alone sets the span, as holes can only take cells away.
            for (const CPoint& p : region->rings[0])
                top = std::min(top, int(p.y)), bottom = std::max(bottom, int(p.y));
        }
        spans.emplace_back(top, bottom);
    }
    WORD* index = m_awRegionIndex.GetData();
    BYTE* states = m_abCellState.GetData();
    // Bands write to separate rows of the shared arrays, so they need no lock; the sampler and its
    // buffers belong to one band.
    RunOnAllCores(m_Grid.rows, [&](int firstRow, int endRow) {
        CrossRowSampler sampler;
        std::vector<char> inOuter[2], inHole, inside[2];
        for (int y = firstRow; y < endRow; ++y) {
            const int Y = m_Grid.originY + y * s;
            const int rowsY[2] = {Y + s / 4, Y + 3 * s / 4};
            for (size_t r = 0; r < regions.size(); ++r) {
                const CrossRegion* region = regions[r];
                if (!region || region->rings.empty() || rowsY[1] < spans[r].first || rowsY[0] > spans[r].second)
                    continue;
                for (int half = 0; half < 2; ++half) {
                    sampler.Run(region->rings[0], rowsY[half], xs, inside[half]);
                    for (size_t h = 1; h < region->rings.size(); ++h) {
                        sampler.Run(region->rings[h], rowsY[half], xs, inHole);
                        for (size_t k = 0; k < xs.size(); ++k)
                            inside[half][k] = char(inside[half][k] && !inHole[k]);
                    }
                }
                for (int x = 0; x < columns; ++x) {
                    const int i = y * columns + x;
                    if (states[i] == CrossGrid::kOutside)
                        continue;
                    const size_t k = size_t(2 * x);
                    // The flags are 0 or 1, so their sum is the number of samples inside.
                    const int count = inside[0][k] + inside[0][k + 1] + inside[1][k] + inside[1][k + 1];
                    if (count >= 2) {
                        index[i] = region->colour;
                        states[i] = state;
                    }
                }
            }
        }
    });
}

COLORREF CCrossConvForm::CellColor(int index) const {
    const WORD region = m_awRegionIndex[index];
    // An index beyond the colour list reads as 0, which is black.
    return region < m_SegColors.size() ? m_SegColors[region] : 0;
}

// Works by colour, not by index, so cells of different segments that share one thread colour
// change together. Cells outside the mask stay as they are.
void CCrossConvForm::SetColorCellsState(COLORREF colour, BYTE state) {
    for (int i = 0; i < m_abCellState.GetSize(); ++i)
        if (m_abCellState[i] != CrossGrid::kOutside && CellColor(i) == colour)
            m_abCellState[i] = state;
}

// Fills the cells joined to the seed by their sides that have both its state and its colour index.
// Each stacked span is a filled run together with the direction of the neighbouring row still to
// be searched.
void CCrossConvForm::FillCellArea(int seedX, int seedY, BYTE state) {
    const int columns = m_Grid.columns, rows = m_Grid.rows;
    if (seedX < 0 || seedY < 0 || seedX >= columns || seedY >= rows)
        return;
    const int seed = seedY * columns + seedX;
    const BYTE old = m_abCellState[seed];
    const WORD region = m_awRegionIndex[seed];
    // Cells outside the picture's mask are never sewn, so no click reaches them.
    if (old == state || old == CrossGrid::kOutside)
        return;
    const auto belongs = [&](int x, int y) {
        const int i = y * columns + x;
        return m_abCellState[i] == old && m_awRegionIndex[i] == region;
    };
    const auto fill = [&](int x, int y) { m_abCellState[y * columns + x] = state; };
    struct Span {
        int row, first, last, direction;
    };
    // The stack grows as the area asks, so that no span is ever dropped.
    std::vector<Span> stack;
    const auto push = [&](int row, int first, int last, int direction) {
        if (row + direction >= 0 && row + direction < rows)
            stack.push_back({row, first, last, direction});
    };
    push(seedY, seedX, seedX, 1);
    // Pushed last and so taken first: this span leads back to the seed's own row and fills it,
    // while the one before it covers the row after.
    push(seedY + 1, seedX, seedX, -1);
    while (!stack.empty()) {
        const Span span = stack.back();
        stack.pop_back();
        const int y = span.row + span.direction;
        int x = span.first;
        while (x >= 0 && belongs(x, y))
            fill(x--, y);
        int l;
        bool skip = false;
        // Nothing was filled at the span's first cell, so the search moves on to the next matching
        // cell under the span.
        if (x >= span.first) {
            skip = true;
        } else {
            l = x + 1;
            // The run reaches further left than the span it came from, so the row it came from is
            // searched again above that overhang.
            if (l < span.first)
                push(y, l, span.first - 1, -span.direction);
            x = span.first + 1;
        }
        do {
            if (!skip) {
                while (x < columns && belongs(x, y))
                    fill(x++, y);
                push(y, l, x - 1, span.direction);
                // The same for an overhang on the right. If span 3 to 5 leads to a run from 1 to
                // 7, then 1 to 2 and 6 to 7 are searched backwards, and 1 to 7 forwards.
                if (x > span.last + 1)
                    push(y, span.last + 1, x - 1, -span.direction);
            }
            skip = false;
            for (++x; x <= span.last && !belongs(x, y); ++x) {
            }
            l = x;
        } while (x <= span.last);
    }
}

// Refuses a colour already listed, which keeps each colour at a single position; exported cells
// refer to that position.
BOOL CCrossConvForm::AddColor(COLORREF colour, BYTE crossed) {
    for (const CrossColourEntry& entry : m_ColorList)
        if (entry.colour == colour)
            return FALSE;
    m_ColorList.push_back({colour, crossed});
    return TRUE;
}

void CCrossConvForm::BuildCellGrid(const std::vector<CrossRegion>& foreground,
                                   const std::vector<CrossRegion>& background, bool masked) {
    LayOutCellGrid();
    std::vector<const CrossRegion*> list;
    for (const CrossRegion& region : background)
        list.push_back(&region);
    // Background goes first so that a foreground region can take over any cell both of them reach.
    MarkRegions(list, CrossGrid::kOff);
    list.clear();
    for (const CrossRegion& region : foreground)
        list.push_back(&region);
    MarkRegions(list, CrossGrid::kOn);
    const int count = int(m_abCellState.GetSize());
    // With a mask, cells left to the background are closed for good: the marking, the fill and the
    // colour switch all pass over this state.
    if (masked)
        for (int i = 0; i < count; ++i)
            if (m_abCellState[i] == CrossGrid::kOff)
                m_abCellState[i] = CrossGrid::kOutside;
    std::vector<COLORREF> used;
    for (int i = 0; i < count; ++i)
        used.push_back(CellColor(i));
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    m_ColorList.clear();
    // Follows the order of m_SegColors; the sorted copy serves only for lookup. Colours count as
    // used whatever the state of their cells, so one found only in cells that are off is listed
    // too.
    for (const COLORREF colour : m_SegColors)
        if (std::binary_search(used.begin(), used.end(), colour))
            AddColor(colour, 0);
}

// Writes for each cell that is on the position of its colour in m_ColorList, and kEmpty for the
// others. The thread ids come out in the same order, so a cell's value is also the index of its
// id.
void CCrossConvForm::ExportCellGrid(CWordArray& cells, CDWordArray& colourIds,
                                    const std::function<DWORD(COLORREF)>& nearestThread) const {
    std::vector<WORD> mapped(m_SegColors.size(), 0);
    for (size_t i = 0; i < m_SegColors.size(); ++i)
        for (size_t e = 0; e < m_ColorList.size(); ++e)
            if (m_ColorList[e].colour == m_SegColors[i]) {
                // Segments of equal colour meet in one entry: colours red, blue, red with a list
                // of red, blue map to 0, 1, 0.
                mapped[i] = WORD(e);
                break;
            }
    const int count = m_Grid.columns * m_Grid.rows;
    cells.SetSize(count);
    for (int i = 0; i < count; ++i) {
        const WORD region = i < m_awRegionIndex.GetSize() ? m_awRegionIndex[i] : WORD(0);
        const bool on = i < m_abCellState.GetSize() && m_abCellState[i] == CrossGrid::kOn;
        cells[i] = on && region < mapped.size() ? mapped[region] : CrossGrid::kEmpty;
    }
    colourIds.RemoveAll();
    // One id for each entry, even when two colours lead to the same thread, as dropping one would
    // shift the positions the cells hold. Without a lookup function the ids are 0.
    for (const CrossColourEntry& entry : m_ColorList)
        colourIds.Add(nearestThread ? nearestThread(entry.colour) : 0);
}
