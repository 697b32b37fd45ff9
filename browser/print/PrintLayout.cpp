/*
 * Turns page sizes, design counts and thread data into the numbers for printing: pages, cells,
 * table widths and the entries of a sheet page. The functions keep no state, so counting and
 * drawing agree because both use the same shapes and limits. GridPageCount and GridPageCells share
 * GridShapeOf. SheetPageCount and SheetEntries share kSheetFirstEntries and SheetLaterEntries, and
 * need the same landscape value within one job.
 */
#include "browser/print/PrintLayout.h"

#include "charts/ColData.h"

#include "platform/core/base/UnitConversions.h"

#include <algorithm>

GridShape GridShapeOf(int layout, BOOL landscape) {
    GridShape shape;
    switch (layout) {
    case 0: shape = {1, 1, 1, 25, 11, 7}; break;
    case 1: shape = {4, 2, 2, 30, 8, 5}; break;
    case 2: shape = {12, 3, 4, 43, 8, 5}; break;
    default: shape = {1, 1, 1, 25, 11, 5}; break;
    }
    // The swap leaves perPage alone: twelve designs stand 3 across and 4 down on a portrait page,
    // 4 across and 3 down on a landscape one.
    if (landscape)
        std::swap(shape.columns, shape.rows);
    return shape;
}

int PrintFontHeight(int points, int pixelsPerInchY) {
    // Adding 36, half of 72, rounds before the division: 11 points at 600 pixels per inch give
    // 6636 / 72 = 92, returned as -92. A negative height asks for the character height without the
    // internal leading.
    return -((points * pixelsPerInchY + 36) / 72);
}

int GridPageCount(int designs, int layout) {
    const int perPage = GridShapeOf(layout, FALSE).perPage;
    // Rounds up: 13 designs at 12 per page give 24 / 12 = 2. No designs give 0 pages.
    return (designs + perPage - 1) / perPage;
}

CString PageNumberText(int page, int lastPage) {
    CString text;
    text.Format("%s%d%s%d", "Page ", page, " of ", lastPage);
    return text;
}

std::vector<GridCell> GridPageCells(int page, int designs, int layout, int width, int height, int pixelsPerInchY) {
    std::vector<GridCell> cells;
    const int gap = int(Units::MmToDotsMultipliedFirst(1.0, pixelsPerInchY));
    const GridShape shape = GridShapeOf(layout, IsGridLandscape(width, height));
    const int usableWidth = width * 90 / 100;
    const int usableHeight = height * 90 / 100;
    // The tighter direction sets the side. With a gap of 20, four designs on 2000 x 3000 allow 890
    // across and 1340 down, so the side is 890 and the grid starts at 100, 600.
    const int side = std::min((usableWidth - (shape.columns - 1) * gap) / shape.columns,
                              (usableHeight - (shape.rows - 1) * gap) / shape.rows);
    const int gridWidth = shape.columns * side + (shape.columns - 1) * gap;
    const int gridHeight = shape.rows * side + (shape.rows - 1) * gap;
    const int left = (width - gridWidth) / 2;
    const int top = (height - gridHeight) / 2;
    for (int row = 0; row < shape.rows; ++row)
        for (int column = 0; column < shape.columns; ++column) {
            // Pages count from 1, numbers from 0: on page 2 of a 3 x 4 grid, row 1, column 2 is 12
            // + 3 + 2 = 17. Numbers rise from cell to cell, so the first one past the end finishes
            // the page.
            const int number = (page - 1) * shape.columns * shape.rows + row * shape.columns + column;
            if (number >= designs)
                return cells;
            const int x = left + column * (side + gap);
            const int y = top + row * (side + gap);
            cells.push_back({number, CRect(x, y, x + side, y + side)});
        }
    return cells;
}

GridCellParts GridCellPartsOf(const CRect& cell, int infoPercent, int pixelsPerInchY) {
    GridCellParts parts;
    const int side = cell.right - cell.left;
    const int m = side * 2 / 100;
    const int t = (cell.bottom - cell.top) * 10 / 100;
    parts.margin = m;
    parts.title = CRect(cell.left + m, cell.top + m, cell.right - m, cell.top + m + t);
    parts.info = CRect(cell.right - side * infoPercent / 100, parts.title.bottom + m, cell.right, cell.bottom - m);
    // The picture is a square of the width left beside the information column. A cell of 1000 with
    // 30 % has a margin of 20, the column from 700 and a picture of 660, from 20 to 680.
    const int picture = side - 2 * m - parts.info.Width();
    parts.picture = CRect(cell.left + m, parts.title.bottom + m, cell.left + m + picture, parts.title.bottom + m + picture);
    parts.text = CRect(cell.left + m, parts.picture.bottom + m, cell.left + m + picture, cell.bottom - m);
    parts.lineGap = int(Units::MmToDotsMultipliedFirst(0.5, pixelsPerInchY));
    return parts;
}

int SheetColourCount(const DesignListItem& item) {
    const PesDesignInfo* info = item.m_pPesInfo.get();
    if (info && info->MachineBlockCount() > 0) {
        int count = 0;
        // Must count block entries as SheetEntries lists them: two blocks of 5 and 7 colours make
        // 14 entries with their headers.
        for (int b = 0; b < info->MachineBlockCount(); ++b)
            count += info->m_MachineBlocks[b].GetColorCount() + (info->MachineBlockCount() > 1 ? 1 : 0);
        return count;
    }
    return item.m_nColorCount;
}

int SheetPageCount(int colours, BOOL landscape) {
    if (colours <= kSheetFirstEntries)
        return 1;
    const int n = SheetLaterEntries(landscape);
    // Rounds the remainder up: 181 entries in portrait give 1 + (121 + 119) / 120 = 3 pages, 180
    // give 2.
    return 1 + (colours - kSheetFirstEntries + n - 1) / n;
}

std::vector<int> SheetPageMap(const std::vector<int>& listIndices, const std::vector<int>& colourCounts,
                              BOOL landscape) {
    std::vector<int> map;
    // Indices 4 and 9 with 10 and 70 entries give the map 4, 9, 9. A design without colours still
    // takes one page.
    for (size_t i = 0; i < listIndices.size() && i < colourCounts.size(); ++i)
        map.insert(map.end(), size_t(SheetPageCount(colourCounts[i], landscape)), listIndices[i]);
    return map;
}

int SheetPageNumber(const std::vector<int>& pageMap, int page) {
    if (page < 1 || page > int(pageMap.size()))
        return 1;
    int number = 1;
    // Counts back while the list index stays the same, so in the map 4, 9, 9 page 3 is number 2.
    // This needs neighbouring designs to have different indices.
    for (int p = page - 1; p > 0 && pageMap[size_t(p - 1)] == pageMap[size_t(page - 1)]; --p)
        ++number;
    return number;
}

std::vector<SheetEntry> SheetEntries(const DesignListItem& item, const CColData* colData, int sheetPage,
                                     BOOL landscape) {
    int first = 0, last = kSheetFirstEntries - 1;
    if (sheetPage >= 2) {
        const int n = SheetLaterEntries(landscape);
        // Page 3 in portrait covers entries 180 to 299; page 2 in landscape covers 60 to 164.
        first = kSheetFirstEntries + (sheetPage - 2) * n;
        last = first + n - 1;
    }
    std::vector<SheetEntry> entries;
    int running = 0;
    // Counts the entry whether or not it falls in the window, and returns false once the window's
    // last position has been passed, which ends the listing early.
    const auto take = [&](const SheetEntry& entry) {
        if (running >= first && running <= last)
            entries.push_back(entry);
        ++running;
        return running <= last;
    };
    const PesDesignInfo* info = item.m_pPesInfo.get();
    if (info && info->MachineBlockCount() > 0) {
        for (int b = 0; b < info->MachineBlockCount(); ++b) {
            const CMExeEmb& block = info->m_MachineBlocks[b];
            if (info->MachineBlockCount() > 1 && !take({true, b, 0}))
                return entries;
            for (int c = 0; c < block.GetColorCount(); ++c) {
                UINT id = 0;
                if (colData && c < block.m_ThreadCodeBytes.GetSize() && c < block.m_ThreadCodeWords.GetSize())
                    id = colData->GetID(BYTE(block.m_ThreadCodeBytes[c]), int(block.m_ThreadCodeWords[c]));
                // An id of 0 means the thread code gave no match, so the block's colour value is
                // converted instead, or used unconverted without a colour database.
                if (id == 0)
                    id = colData ? colData->ConvToSewID(WORD(block.GetColorData()[c])) : UINT(block.GetColorData()[c]);
                if (!take({false, c, id}))
                    return entries;
            }
        }
        return entries;
    }
    if (item.m_pSew) {
        const CSew& sew = item.m_pSew->m_Sew;
        // Separate from the window's first, which the lambda captured; this one carries over from
        // one GetColor call to the next.
        int first = 0;
        for (int n = 0; n < sew.GetColorCount(); ++n)
            if (!take({false, n, sew.GetColor(n, &first)}))
                return entries;
    }
    return entries;
}

SheetMetrics SheetMetricsOf(int width, int height) {
    SheetMetrics metrics;
    metrics.landscape = width > height ? TRUE : FALSE;
    if (!metrics.landscape) {
        metrics.tableWidth = width * 95 / 100;
        metrics.margin = (width - metrics.tableWidth) / 2;
    } else {
        // The margin comes from the height here: a 2000 x 1000 page has a margin of 25 and a table
        // of 1950 * 55 / 100 = 1072. A square page counts as portrait.
        metrics.margin = (height - height * 95 / 100) / 2;
        metrics.tableWidth = (width - 2 * metrics.margin) * 55 / 100;
    }
    return metrics;
}

// Columns times rows must equal the entry limits: 2 x 30 = 60, 3 x 35 = 105 and 2 x 60 = 120. With
// fewer rows, entries at the end of a page would not be printed.
SheetTableShape SheetTableShapeOf(BOOL firstPage, BOOL landscape) {
    if (firstPage)
        return {2, 30, 32};
    if (landscape)
        return {3, 35, 37};
    return {2, 60, 62};
}
