// The arithmetic of the printed design list: the grid pages of one, four or twelve designs, the
// parts of a cell, the design sheets' page map and thread entries, and the sheet's table widths.
// All lengths are printer pixels; every division truncates unless noted.
#pragma once

#include "browser/formats/DesignListItem.h"

#include "platform/core/base/Rect.h"

#include <vector>

class CColData;

struct GridShape {
    int perPage = 1;
    int columns = 1;
    int rows = 1;
    int infoPercent = 25; // the information column's share of the cell width
    int cellPoints = 11;  // the cell font
    int pagePoints = 7;   // the page-number font
};
// Layouts 0 to 2; a landscape page swaps columns and rows. Layout 3 (the sheet) has only the
// page-number font of 5 points.
GridShape GridShapeOf(int layout, BOOL landscape);
// A grid page counts as landscape when it is not narrower than high.
inline BOOL IsGridLandscape(int width, int height) {
    return width >= height ? TRUE : FALSE;
}
// The height of a font of n points: -(n x pixels per inch / 72), rounded to the nearest.
int PrintFontHeight(int points, int pixelsPerInchY);
int GridPageCount(int designs, int layout);
// "Page 2 of 3".
CString PageNumberText(int page, int lastPage);

struct GridCell {
    int number = 0; // the running number among the designs printed
    CRect rect;
};
// The cells of a page: the gap of one millimetre, the usable 90 %, square cells, the grid
// centred; only the cells of designs that exist.
std::vector<GridCell> GridPageCells(int page, int designs, int layout, int width, int height, int pixelsPerInchY);

struct GridCellParts {
    int margin = 0;
    int lineGap = 0; // half a millimetre
    CRect title, info, picture, text;
};
GridCellParts GridCellPartsOf(const CRect& cell, int infoPercent, int pixelsPerInchY);

// Design sheets.
constexpr int kSheetFirstEntries = 60;
// The entries a continuation page lists.
inline int SheetLaterEntries(BOOL landscape) {
    return landscape ? 105 : 120;
}
// The entries the sheet lists: colours, plus one header per block when there is more than one.
int SheetColourCount(const DesignListItem& item);
int SheetPageCount(int colours, BOOL landscape);
// The list index of every page, the pages of one design together.
std::vector<int> SheetPageMap(const std::vector<int>& listIndices, const std::vector<int>& colourCounts,
                              BOOL landscape);
// The page's number within its design's sheet (1 on the first page); page counts from 1.
int SheetPageNumber(const std::vector<int>& pageMap, int page);

struct SheetEntry {
    bool header = false; // a block header, else a thread
    int number = 0;      // the colour within its block, or the block, from 0
    UINT id = 0;
};
// The entries of sheet page k (from 1): 0 to 59 on the first, then n at a time.
std::vector<SheetEntry> SheetEntries(const DesignListItem& item, const CColData* colData, int sheetPage,
                                     BOOL landscape);

struct SheetMetrics {
    BOOL landscape = FALSE;
    int margin = 0;
    int tableWidth = 0;
};
// A sheet page is landscape when wider than high; the tables take 95 % (55 % of the rest beside
// the picture on a landscape page).
SheetMetrics SheetMetricsOf(int width, int height);

struct SheetTableShape {
    int columns = 2;
    int rowsPerColumn = 30;
    int lines = 32; // title, header and rows
};
SheetTableShape SheetTableShapeOf(BOOL firstPage, BOOL landscape);
