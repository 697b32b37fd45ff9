// ThreadItemData: the record behind one row of a thread list, and the lists' sort order.
//
// The order is one strict weak order per sort key, used with a stable sort: rows that the key
// cannot tell apart keep the order they were filled in, so a list sorted twice by the same key
// does not shuffle its equal rows.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <vector>

struct ThreadItemData {
    int row = 0; // as filled; also the swatch image index
    COLORREF color = 0;
    CString code;
    CString chartName;
    CString threadName;
    int drawingId = 103; // 96-99 draw the cutwork needle bitmaps in the colour bar
    CString number;      // column 1; empty: no number and no colour bar unless selected
    CString fourth;      // column 3 of the short form
};

// The hue sector of a colour: 0 red (below 30 degrees or from 330), 1 to 5 the following 60-degree
// sectors, 6 for greys (saturation below 0.1, black included).
int GetHueSector(COLORREF color);

// TRUE when a belongs before b in a list sorted by key: the column index 1 (number), 2 (colour
// bar), 3 (code, numeric), 4 (chart name) or 5 (thread name), negative for descending order. Any
// other key (0 included) leaves the order as it is.
bool ThreadItemBefore(const ThreadItemData& a, const ThreadItemData& b, int key);

// Sorts the rows by key, stably.
void SortThreadItems(std::vector<const ThreadItemData*>& rows, int key);

// The key after a click on a column header: the same column again reverses the order.
int NextThreadSortKey(int key, int clickedColumn);
