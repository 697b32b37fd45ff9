/*
 * Reads a dialog rectangle from text, shifts one into a work area, and looks up which chart holds
 * a thread id.
 */
#include "editor/model/attrrules/colours/ColourListDlgRules.h"

#include "platform/core/base/RectText.h"

#include "charts/ColData.h"

#include <optional>

BOOL ParseColDlgRect(const CString& text, CRect& rect) {
    const std::optional<CRect> read = RectText::Parse(text, RectText::Layout::WordsWithoutPlus);
    // Empty or inverted rectangles are refused, and the caller's rect is then left unchanged.
    if (!read || read->right <= read->left || read->bottom <= read->top)
        return FALSE;
    rect = *read;
    return TRUE;
}

CRect FitRectToWorkArea(CRect rect, const CRect& work) {
    if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    // Left and top come last so that they win when the rectangle is larger than the work area:
    // 1200 wide in 0 to 1000 ends at 0 to 1200.
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    return rect;
}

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

// Index is the position within the returned chart. Each failed chart overwrites it with its thread
// count, so it is reset to -1 at the end.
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
