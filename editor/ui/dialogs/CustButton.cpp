/*
 * Draws a thread spool in the button's colour on top of the normal MFC button face.
 * CustButtonRules turns the item rectangle into an outline polygon and a body rectangle, both from
 * the same centred origin. DrawItem paints them with a black outline when the button is enabled,
 * and embossed in the system shadow colour when it is disabled.
 */
#include "editor/ui/dialogs/CustButton.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/windows/Styles.h"

namespace CustButtonRules {

namespace {

CPoint SpoolOrigin(const CRect& item) {
    return CPoint((item.left + item.right - kSpoolWidth) / 2, (item.top + item.bottom - kSpoolHeight) / 2);
}

} // namespace

std::array<CPoint, 12> SpoolOutline(const CRect& item) {
    const CPoint o = SpoolOrigin(item);
    const int x0 = o.x, y0 = o.y, x1 = x0 + 15, y1 = y0 + 13;
    return {CPoint(x0, y0),         CPoint(x1, y0),     CPoint(x1, y0 + 1),     CPoint(x1 - 2, y0 + 3),
            CPoint(x1 - 2, y1),     CPoint(x1, y1 + 2), CPoint(x1, y1 + 3),     CPoint(x0, y1 + 3),
            CPoint(x0, y1 + 2),     CPoint(x0 + 2, y1), CPoint(x0 + 2, y0 + 3), CPoint(x0, y0 + 1)};
}

// The right and bottom edges are exclusive, so the fill stays between the outline's sides: with
// the origin at (10, 10) it covers x 13 to 22, and the sides stand at 12 and 23.
CRect SpoolBody(const CRect& item) {
    const CPoint o = SpoolOrigin(item);
    return CRect(o.x + 3, o.y + 3, o.x + 15 - 2, o.y + 13);
}

} // namespace CustButtonRules

IMPLEMENT_DYNAMIC(CCustButton, CMFCButton)

CCustButton::CCustButton()
    : m_nSpoolWidth(CustButtonRules::kSpoolWidth), m_nSpoolHeight(CustButtonRules::kSpoolHeight) {}

void CCustButton::DrawItem(LPDRAWITEMSTRUCT item) {
    CMFCButton::DrawItem(item);
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    const CRect r(item->rcItem);
    const std::array<CPoint, 12> outline = CustButtonRules::SpoolOutline(r);
    CPalette* oldPalette = m_pPalette ? dc->SelectPalette(m_pPalette, FALSE) : nullptr;
    if (m_pPalette)
        dc->RealizePalette();
    CGdiObject* oldPen = nullptr;
    CGdiObject* oldBrush = nullptr;
    COLORREF fill;
    // Declared outside the branch because they must live until the drawing below is done and the
    // old pen and brush are selected again.
    CPen shadowPen;
    CBrush shadowBrush;
    if (IsWindowEnabled()) {
        fill = m_Color;
        if (m_pPalette) {
            // The nearest thread colour the palette holds.
            PALETTEENTRY entry{};
            if (m_pPalette->GetPaletteEntries(m_pPalette->GetNearestPaletteIndex(m_Color), 1, &entry))
                fill = RGB(entry.peRed, entry.peGreen, entry.peBlue);
        }
        oldPen = dc->SelectStockObject(BLACK_PEN);
        oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    } else {
        fill = GetSysColor(COLOR_BTNSHADOW);
        // The embossed edge: the spool once more, one pixel right and down, in white.
        std::array<CPoint, 12> shadow = outline;
        for (CPoint& p : shadow)
            p.Offset(1, 1);
        // This first selection returns the pen the DC came with, kept for the restore at the end;
        // the later SelectObject calls would return merely the stock objects.
        oldPen = dc->SelectStockObject(WHITE_PEN);
        oldBrush = dc->SelectStockObject(WHITE_BRUSH);
        dc->Polygon(shadow.data(), int(shadow.size()));
        shadowPen.CreatePen(PS_SOLID, 1, fill);
        shadowBrush.CreateSolidBrush(fill);
        dc->SelectObject(&shadowPen);
        dc->SelectObject(&shadowBrush);
    }
    dc->Polygon(outline.data(), int(outline.size()));
    const CRect body = CustButtonRules::SpoolBody(r);
    dc->FillSolidRect(&body, fill);
    const int x0 = outline[0].x, y0 = outline[0].y, x1 = x0 + 15, y1 = y0 + 13;
    // The inner edges of the two rims come after the fill, which starts at y0 + 3 and would paint
    // over the upper line.
    dc->MoveTo(x1 - 2, y0 + 3);
    dc->LineTo(x0 + 2, y0 + 3);
    dc->MoveTo(x1 - 2, y1);
    dc->LineTo(x0 + 2, y1);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    if (oldPalette)
        dc->SelectPalette(oldPalette, TRUE);
}
