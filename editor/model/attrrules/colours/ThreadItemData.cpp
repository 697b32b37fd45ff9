/*
 * Orders thread rows through one ascending comparison, ThreadItemAfter, which ThreadItemBefore
 * calls with its operands arranged for the sign of the key. SortThreadItems feeds that to a stable
 * sort over pointers, so the records themselves do not move.
 */
#include "editor/model/attrrules/colours/ThreadItemData.h"

#include "charts/ThreadCol.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct ThreadSortHsv {
    int max = 0;
    int min = 0;
};

ThreadSortHsv ThreadSortRange(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return {std::max({r, g, b}), std::min({r, g, b})};
}

// Saturation of a below that of b, without rounding: (maxA - minA) / maxA < (maxB - minB) / maxB,
// a saturation of 0 when the maximum is 0.
bool ThreadSortLessSaturated(ThreadSortHsv a, ThreadSortHsv b) {
    if (!b.max)
        return false;
    if (!a.max)
        return b.max != b.min;
    // Cross-multiplied to avoid division: for max 200, min 100 against max 100, min 20, 100 * 100
    // < 80 * 200, as 0.5 < 0.8.
    return long(a.max - a.min) * b.max < long(b.max - b.min) * a.max;
}

// a belongs after b in ascending order.
bool ThreadItemAfter(const ThreadItemData& a, const ThreadItemData& b, int column) {
    switch (column) {
    case 1:
        return a.row > b.row;
    // Ascending order goes by hue sector, then from more to less saturated, then from bright to
    // dark.
    case 2: {
        const int sectorA = GetHueSector(a.color), sectorB = GetHueSector(b.color);
        if (sectorA != sectorB)
            return sectorA > sectorB;
        const ThreadSortHsv ha = ThreadSortRange(a.color), hb = ThreadSortRange(b.color);
        if (ThreadSortLessSaturated(ha, hb))
            return true;
        if (ThreadSortLessSaturated(hb, ha))
            return false;
        return ha.max < hb.max;
    }
    case 3: {
        // The code's leading digits only: "12a" is 12, "abc" is 0.
        const CString digitsA = a.code.SpanIncluding("0123456789");
        const CString digitsB = b.code.SpanIncluding("0123456789");
        return LeadingDecimal(digitsA) > LeadingDecimal(digitsB);
    }
    case 4:
        return a.chartName.Compare(b.chartName.GetString()) > 0;
    case 5:
        return a.threadName.Compare(b.threadName.GetString()) > 0;
    default:
        // No row comes after another here, so the stable sort leaves the list unchanged.
        return false;
    }
}

} // namespace

int GetHueSector(COLORREF color) {
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    // Saturation below 0.1, in integers: (max - min) / max < 0.1.
    if (max == 0 || 10 * (max - min) < max)
        return 6;
    const double span = max - min;
    double hue;
    // Red is tested first, so it wins ties: yellow (255, 255, 0) gives 1 * 60 = 60 degrees. Red
    // with more blue than green gives a negative hue, which is wrapped below.
    if (r == max)
        hue = (g - b) / span;
    else if (g == max)
        hue = (b - r) / span + 2;
    else
        hue = (r - g) / span + 4;
    hue *= 60;
    if (hue < 0)
        hue += 360;
    if (hue < 30 || hue >= 330)
        return 0;
    // Pure green, 120 degrees, gives 1 + int(90 / 60) = 2.
    return 1 + int((hue - 30) / 60);
}

bool ThreadItemBefore(const ThreadItemData& a, const ThreadItemData& b, int key) {
    const int column = std::abs(key);
    // Descending swaps the operands rather than negating the result; a negation would put equal
    // rows before each other and break the strict order that std::stable_sort requires.
    return key > 0 ? ThreadItemAfter(b, a, column) : ThreadItemAfter(a, b, column);
}

void SortThreadItems(std::vector<const ThreadItemData*>& rows, int key) {
    std::stable_sort(rows.begin(), rows.end(),
                     [key](const ThreadItemData* a, const ThreadItemData* b) { return ThreadItemBefore(*a, *b, key); });
}

int NextThreadSortKey(int key, int clickedColumn) {
    // Clicking column 3 goes from 3 to -3, then back to 3, because 3 no longer equals the key -3.
    // Another column starts ascending.
    return clickedColumn == key ? -key : clickedColumn;
}
