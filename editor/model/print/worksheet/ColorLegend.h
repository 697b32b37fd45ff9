// The colour legend of a work-sheet page: a heading with four column captions and up to 35 rows
// of thread colours in sewing order (number, swatch, machine colour, code, chart, thread name),
// and on pages with the design information the design size and the stitch count first. Rows
// beyond the colour cap give way to a notice; a list that goes on ends its page with another.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

struct CPrintPage;

class CColorLegend {
public:
    static constexpr int kRowsPerPage = 35;
    static constexpr UINT kFirstNeedleColor = 96; // 96 to 99: the cutwork needles

    // positionPages: a multi-position sheet; withInfo: the design size and stitch count blocks;
    // twoDesignPages: the design takes two pages before the first colour page (actual size).
    static void Print(const CPrintPage& page, BOOL positionPages, BOOL withInfo, BOOL twoDesignPages);
    // One row: number is 1-based in sewing order and fixes the row's place on the page.
    static void PrintRow(const CPrintPage& page, int number, UINT colorId, BOOL withInfo, BOOL moreFollow);
    static void PrintDesignSize(const CPrintPage& page, const CRect& rect);
    static void PrintStitchCount(const CPrintPage& page, long stitches);
    // The legend font's height: 3.8 mm portrait and 3 mm landscape at actual size, 2.5 mm portrait
    // and 3 mm landscape reduced.
    static int FontHeight(const CPrintPage& page);
    // The colour cap of the design page's hoop.
    static int ColorCap(const CPrintPage& page);
    // The width and height lines of a design size ("%.1f mm" or "%.2f in" after the labels).
    static void FormatSizeLines(const CPrintPage& page, const CRect& rect, CString* width, CString* height);
};
