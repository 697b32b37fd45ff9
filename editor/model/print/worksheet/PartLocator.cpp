/*
 * Prints the total size of a design sewn in parts and a small map that shows where the current
 * part lies. The map takes the grid of partial hoops from the sheet, fits it into a square and
 * finds the part's cell through m_PartTileIndexes; hoop 19 has a fixed two-part picture instead.
 * Title and label end or start relative to the map's left edge.
 */
#include "editor/model/print/worksheet/PartLocator.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/print/worksheet/ColorLegend.h"
#include "editor/model/print/worksheet/PrintFont.h"
#include "editor/model/print/worksheet/PrintPage.h"
#include "editor/model/print/worksheet/SavedDrawTools.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"

namespace {

constexpr UINT kStrLocatorTitle = 909;
constexpr UINT kStrPositionName = 917;

} // namespace

void CPartLocator::PrintTotalDesignSize(const CPrintPage& page) {
    if (!page.pDoc)
        return;
    const CHoopdeskDoc& doc = *page.pDoc;
    CSew all;
    for (INT_PTR i = 0; i < doc.m_HoopSewArray.GetSize(); ++i)
        all.Append(doc.m_HoopSewArray[i]);
    CRect rect;
    all.GetMinRect(&rect, 1);
    CString width, height;
    CColorLegend::FormatSizeLines(page, rect, &width, &height);
    CDC* dc = page.pDC;
    CPrintFont font(page.Fixed(50), page.IsJapanese());
    CSelectedFont selected(dc, font.Get());
    const int x = 150 + page.Fixed(100);
    dc->TextOut(x, page.Fixed(180), width);
    dc->TextOut(x, page.Fixed(240), height);
}

void CPartLocator::PrintPartLocator(const CPrintPage& page) {
    if (!page.pDoc)
        return;
    const CHoopdeskDoc& doc = *page.pDoc;
    const CWrkSheet& sheet = doc.m_WrkSheet;
    CArray<CRect, CRect&> rects;
    int columns = 0, rows = 0;
    sheet.GetPartialHoopRects(rects, &columns, &rows, FALSE);
    // Also keeps zero counts away from the divisions by columns and rows further down.
    if (columns * rows <= 1)
        return;
    CDC* dc = page.pDC;
    // Made before the saved tools, so that they are deselected before they go.
    CPrintFont font(CColorLegend::FontHeight(page), page.IsJapanese());
    CPen red;
    const BOOL hasRed = red.CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
    CSavedDrawTools saved(dc);
    if (CFont* made = font.Get())
        dc->SelectObject(made);
    const CSize partial = sheet.GetPartialHoopSize();
    const int W = page.W();
    // B is the side of the square for the map, L its left edge and T its top. At actual size a
    // width of 2100 gives L = 1950 * 3 / 5 + 150 = 1320.
    int B = 220, L = 0, T = 0;
    if (page.settings.bActualSize) {
        B = 270;
        L = (W - 150) * 3 / 5 + 150;
        T = 140;
    } else if (!page.IsLandscape()) {
        L = (W - 150) * 3 / 5 + 150;
        T = 2000 - page.Fixed(30);
    } else {
        L = (W - 2000) / 2 + 2000;
        T = page.Fixed(120);
    }
    const CString title = page.String(kStrLocatorTitle);
    const CSize titleSize = dc->GetTextExtent(title);
    dc->TextOut(L - titleSize.cx, T, title);

    int cw = 0, ch = 0;
    CPoint origin;
    if (partial.cx <= 0 || partial.cy <= 0)
        return;
    // The longer side of the whole grid fills the square and the other is centred. Two cells of
    // 100 x 100 side by side with B = 220 become 110 x 110 each and start 55 below T.
    if (partial.cx * columns > partial.cy * rows) {
        cw = B / columns;
        ch = cw * partial.cy / partial.cx;
        origin = CPoint(L, T + (B - ch * rows) / 2);
    } else {
        ch = B / rows;
        cw = ch * partial.cx / partial.cy;
        origin = CPoint(L + (B - cw * columns) / 2, T);
    }
    // Without the red pen the page keeps the title but gets no map.
    if (!hasRed)
        return;
    const int part = doc.m_nCurrentPart;
    const int labelY = T + titleSize.cy + 10;
    if (sheet.IsHoop19()) {
        dc->SelectStockObject(BLACK_PEN);
        dc->SelectStockObject(HOLLOW_BRUSH);
        const CString label = page.String(kStrPositionName) + (part == 0 ? " 1 " : " 2 ");
        dc->TextOut(L - dc->GetTextExtent(label).cx, labelY, label);
        dc->Rectangle(L, T, L + B, T + B);
        dc->SelectObject(&red);
        // Each part takes 190 of 350 of the height: with B = 220 that is 119, so the two outlines
        // overlap by 18.
        const int high = B * 190 / 350;
        if (part == 0)
            dc->Rectangle(L, T, L + B, T + high);
        else
            dc->Rectangle(L, T + B - high, L + B, T + B);
        return;
    }
    // The -1 matches no cell, so a part without an index also ends up without a mark.
    const int cell = part >= 0 && part < doc.m_PartTileIndexes.GetSize() ? int(doc.m_PartTileIndexes[part]) : -1;
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(HOLLOW_BRUSH);
    CRect marked;
    int markedRow = -1, markedColumn = -1;
    int count = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c, ++count) {
            const CRect box(origin.x + cw * c, origin.y + ch * r, origin.x + cw * c + cw, origin.y + ch * r + ch);
            dc->Rectangle(&box);
            if (count == cell) {
                marked = box;
                markedRow = r;
                markedColumn = c;
            }
        }
    // A part whose cell lies outside the grid gets the map without a label.
    if (markedRow < 0)
        return;
    // Row letter first, then column: cell 5 of a grid with 3 columns is row 1, column 2 and reads
    // "(Bc)".
    const char label[5] = {'(', char('A' + markedRow), char('a' + markedColumn), ')', 0};
    dc->TextOut(L - dc->GetTextExtent(CString("(Mm) : ")).cx, labelY, CString(label));
    // Red comes last so that the black borders of neighbouring cells do not cover it.
    dc->SelectObject(&red);
    dc->Rectangle(&marked);
}
