/*
 * Draws a spool into the given rectangle by outlining the whole shape on white, then laying the
 * thread colour over the waist and last drawing the two edges between waist and flanges.
 */
#include "editor/ui/attributes/colours/SpoolPicture.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiObject.h"

void DrawSpoolPicture(CDC* dc, const CRect& r, COLORREF color) {
    if (!dc)
        return;
    const POINT spool[] = {
        {r.left + 2, r.top + 1},     {r.right - 2, r.top + 1},    {r.right - 2, r.top + 2},  {r.right - 5, r.top + 5},
        {r.right - 5, r.bottom - 6}, {r.right - 2, r.bottom - 3}, {r.right - 2, r.bottom - 2}, {r.left + 2, r.bottom - 2},
        {r.left + 2, r.bottom - 3},  {r.left + 5, r.bottom - 6},  {r.left + 5, r.top + 5},   {r.left + 2, r.top + 2},
    };
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    dc->Polygon(spool, 12);
    // Right and bottom are exclusive: in a 20 by 20 rectangle at 0,0 the fill covers x 6 to 14,
    // between the outline's sides at 5 and 15.
    const CRect body(r.left + 6, r.top + 5, r.right - 5, r.bottom - 6);
    dc->FillSolidRect(&body, color);
    dc->SelectStockObject(HOLLOW_BRUSH);
    dc->MoveTo(r.right - 5, r.top + 5);
    dc->LineTo(r.left + 5, r.top + 5);
    dc->MoveTo(r.right - 5, r.bottom - 6);
    dc->LineTo(r.left + 5, r.bottom - 6);
    if (oldBrush)
        dc->SelectObject(oldBrush);
}
