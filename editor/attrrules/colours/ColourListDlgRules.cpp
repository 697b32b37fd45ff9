/*
 * Turns the colour list dialog's rectangle into text and back, moves it into the work area, and
 * finds a thread by its ID in one chart or across the charts. Parsing writes the caller's
 * rectangle only after every check has passed. The search across charts runs the single chart
 * search on each candidate and stops at the first hit.
 */
#include "editor/attrrules/colours/ColourListDlgRules.h"

#include "platform/core/strings/Numbers.h"

#include "charts/ColData.h"

#include <cstdlib>
#include <vector>

CString FormatColDlgRect(const CRect& rect) {
    CString text;
    text.Format("%04d %04d %04d %04d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
    return text;
}

BOOL ParseColDlgRect(const CString& text, CRect& rect) {
    // A screen coordinate beyond this is not one we wrote.
    constexpr long kLimit = 1000000;
    std::vector<long> values;
    int start = 0;
    for (CString token = text.Tokenize(" \t", start); start >= 0; token = text.Tokenize(" \t", start)) {
        if (token.IsEmpty())
            continue;
        // We write a minus sign or a digit first, never a plus.
        const std::optional<long long> value =
            token[0] == '+' ? std::nullopt : ParseInteger(token.Std(), -kLimit, kLimit);
        if (!value)
            return FALSE;
        values.push_back(long(*value));
        if (values.size() > 4)
            return FALSE;
    }
    // An empty or inverted rectangle is refused too: "0010 0010 0010 0050" has no width.
    if (values.size() != 4 || values[2] <= values[0] || values[3] <= values[1])
        return FALSE;
    rect = CRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
    return TRUE;
}

// Right and bottom come first so that left and top win when the rectangle is too large. With a
// work area of 0 to 800, 100 to 1000 moves to -100 to 800, then to 0 to 900.
CRect FitRectToWorkArea(CRect rect, const CRect& work) {
    if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    return rect;
}

// On a miss *index is the thread count, one past the last valid index.
BOOL FindColorIdInChart(UINT id, const CColData* db, int chart, int* index) {
    const int count = db->GetThreadNum(chart);
    for (int t = 0; t < count; ++t)
        if (db->GetID(chart, t) == id) {
            *index = t;
            return TRUE;
        }
    *index = count;
    return FALSE;
}

// An ID found in several charts resolves to the current chart, then to those from GetSysChartNum()
// up, then to those below it. A complete miss replaces the index with -1.
int FindColorIdInCharts(UINT id, const CColData* db, int* index) {
    const int charts = db->GetChartNum();
    const int current = db->GetCurrentChart();
    if (current >= 0 && current < charts && FindColorIdInChart(id, db, current, index))
        return current;
    for (int c = db->GetSysChartNum(); c < charts; ++c)
        if (FindColorIdInChart(id, db, c, index))
            return c;
    for (int c = 0; c < db->GetSysChartNum(); ++c)
        if (FindColorIdInChart(id, db, c, index))
            return c;
    *index = -1;
    return -1;
}
