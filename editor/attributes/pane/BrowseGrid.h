// The pattern browsers' grid: cells of one width in lines of one height, the top line scrolled to;
// each line record tells its cell count (nCount).
#pragma once

#include "platform/ui/windows/Wnd.h"

// A click at a point of the dialog's client area selects the cell under it in the drawing area:
// the cell and the one selected before are repainted, and the area takes the focus. Nonzero when
// the point lies in a cell.
template <class Lines>
BOOL SelectBrowseCell(CWnd& dialog, CWnd& area, CPoint point, const Lines& lines, int lineCount, int topLine,
                      int lineHeight, int cellWidth, int& selected) {
    dialog.ClientToScreen(&point);
    area.ScreenToClient(&point);
    CRect client;
    area.GetClientRect(&client);
    CRect inner = client;
    inner.DeflateRect(1, 1);
    if (!inner.PtInRect(point))
        return FALSE;
    int entry = 0;
    int hit = -1;
    CRect hitCell, previousCell;
    bool previousShown = false;
    for (int line = 0; line < lineCount; ++line) {
        const int count = lines[line].nCount;
        if (line >= topLine) {
            const int bottom = (line - topLine + 1) * lineHeight;
            if (bottom > client.bottom)
                break;
            for (int c = 0; c < count; ++c) {
                const CRect cell(c * cellWidth, bottom - lineHeight, (c + 1) * cellWidth, bottom);
                if (cell.PtInRect(point)) {
                    hit = entry + c;
                    hitCell = cell;
                }
                if (entry + c == selected) {
                    previousCell = cell;
                    previousShown = true;
                }
            }
        }
        entry += count;
    }
    if (hit >= 0 && hit != selected) {
        selected = hit;
        area.InvalidateRect(&hitCell, FALSE);
        if (previousShown)
            area.InvalidateRect(&previousCell, FALSE);
        dialog.Invalidate(FALSE);
        dialog.UpdateWindow();
    }
    area.SetFocus();
    return hit >= 0;
}
