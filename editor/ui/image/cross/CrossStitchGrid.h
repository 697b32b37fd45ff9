// The cross stitch grid: square cells laid over the picture's working area in design units, each
// with a thread colour or empty, and line elements along the cell edges and diagonals. Two forms:
// the conversion form (a segmented region and an on/off state per cell), which the conversion
// dialog builds from the picture's colour regions, and the hand-over form that the cell editor
// edits and the stitch builders lay.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedArrays.h"

#include <functional>
#include <vector>

namespace CrossGrid {

constexpr WORD kEmpty = 0xFFFF;
constexpr BYTE kOff = 0, kOn = 1, kOutside = 255;

struct Geometry {
    int cellSize = 25;
    int columns = 1, rows = 1;
    int originX = 0, originY = 0;
};

// Centres a grid of cells of the given size on the rectangle; at least one column and one row.
Geometry LayOut(const CRect& rect, int cellSize);

// Cell pixels of a preview: the cell size at the preview's scale, never below 1 so that drawing
// and hit tests stay defined on a large area in a small preview.
inline int CellPixels(int cellSize, double scale) {
    const int p = int(cellSize * scale);
    return p < 1 ? 1 : p;
}

// The area fitted to the aspect of the whole grid, centred across the longer side (its new top or
// left measured from 0, as the previews have always placed it).
CRect FitToAspect(const CRect& area, int totalWidth, int totalHeight);
// The grid's rectangle in a preview area and its cell pixels p (at least 1).
CRect GridRect(const CRect& area, const Geometry& grid, int& p);

} // namespace CrossGrid

// The hand-over form.
struct CrossStitchGrid {
    int cellSize = 25, columns = 0, rows = 0, originX = 0, originY = 0;
    CWordArray cells;      // columns * rows; colour index or kEmpty
    CWordArray vertical;   // (columns + 1) * rows
    CWordArray horizontal; // columns * (rows + 1)
    CWordArray backslash;  // columns * rows
    CWordArray slash;      // columns * rows
    CDWordArray colours;   // thread colour ids
    int crossPasses = 2, linePasses = 2;

    // Every line array at its size, with no line in it.
    void ClearLines();
};

// One colour region of the segmented picture in design units: the outer ring first, then holes.
struct CrossRegion {
    WORD colour = 0; // segmented colour index
    std::vector<std::vector<CPoint>> rings;
};

struct CrossColourEntry {
    COLORREF colour = 0;
    BYTE crossed = 0;
};

// The conversion form with the operations the conversion dialog runs on it.
class CCrossConvForm {
public:
    CRect m_rcWork;
    int m_nCellSize = 25;
    CrossGrid::Geometry m_Grid;
    CWordArray m_awRegionIndex;
    CByteArray m_abCellState;
    std::vector<COLORREF> m_SegColors;
    // The colour list: each distinct colour the cells use, with its crossed-out flag.
    std::vector<CrossColourEntry> m_ColorList;

    void LayOutCellGrid();
    static BOOL IsPointInRegion(const CrossRegion& region, const CPoint& point);
    // The form by point tests, four per cell; MarkRegions gives the same answers by rows.
    BOOL MarkRegionCells(const CrossRegion& region, WORD colour, BYTE state);
    // Every region in list order, with the same answers as MarkRegionCells region by region, by
    // crossings per sample row and rows of cells on all cores.
    void MarkRegions(const std::vector<const CrossRegion*>& regions, BYTE state);
    void SetColorCellsState(COLORREF colour, BYTE state);
    void FillCellArea(int x, int y, BYTE state);
    // Background regions off, foreground on, cells outside a mask outside, and the colour list
    // of the colours in use.
    void BuildCellGrid(const std::vector<CrossRegion>& foreground, const std::vector<CrossRegion>& background,
                       bool masked);
    // The hand-over cells and colour ids; nearestThread maps a colour to its chart's nearest id.
    void ExportCellGrid(CWordArray& cells, CDWordArray& colourIds,
                        const std::function<DWORD(COLORREF)>& nearestThread) const;

    COLORREF CellColor(int index) const;
    BOOL AddColor(COLORREF colour, BYTE crossed);

private:
    void SamplePoints(int x, int y, CPoint out[4]) const;
};
