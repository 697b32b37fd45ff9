/*
 * Draws three independent marks: lettered outlines of the partial hoops, a miniature of the hoop
 * with the printed position in it, and a picture for half pages. The first two read the sheet from
 * the document and select their tools under a CSavedDrawTools. That object is declared after the
 * pens and the font, so it puts the old tools back before they are destroyed.
 */
#include "editor/model/print/worksheet/PageMarks.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/print/worksheet/DashedLines.h"
#include "editor/model/print/worksheet/PageFigures.h"
#include "editor/model/print/worksheet/PrintFont.h"
#include "editor/model/print/worksheet/PrintPage.h"
#include "editor/model/print/worksheet/SavedDrawTools.h"
#include "editor/model/print/worksheet/SheetFacts.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>

namespace {

constexpr UINT kStrPositionLabel = 917;
constexpr WORD kBmpDiagramUpright = 2002;
constexpr WORD kBmpDiagramTurned = 2003;
constexpr int kPageColorRed = 13;

// The whole hoop in miniature and the printed position in it, by the sheet width in mm.
struct MarksDiagram {
    int sheetWidth;
    int x0[3], y0[3];  // bottom-left corner per position
    int width, height; // of the miniature
    int from[3];       // the position's start along the hoop, from the miniature's top (left)
    int length;        // the position's length along the hoop
    int dash;          // the dashed line's distance from the miniature's edge
    bool turned;
};

// In each row the last start plus the length reaches the far edge: 108 + 150 = 258 and 156 + 234 =
// 390. The positions overlap, and dash equals the step between two starts, so these numbers have
// to be changed together.
constexpr MarksDiagram kMarksDiagrams[] = {
    {100, {1600, 1600, 1600}, {1240, 1600, 1960}, 150, 258, {0, 54, 108}, 150, 54, false},
    {172, {1240, 1600, 1960}, {1600, 1600, 1600}, 258, 150, {0, 54, 108}, 150, 54, true},
    {130, {1750, 1750, 1750}, {1350, 1950, 2550}, 169, 390, {0, 78, 156}, 234, 78, false},
    {300, {910, 1510, 2110}, {1919, 1919, 1919}, 390, 169, {0, 78, 156}, 234, 78, true},
};

} // namespace

void CPageMarks::PrintPartialAreaLines(const CPrintPage& page) {
    if (!page.pDoc)
        return;
    CDC* dc = page.pDC;
    const CWrkSheet& sheet = page.pDoc->m_WrkSheet;
    const CSheetFacts facts = CSheetFacts::Of(sheet);
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 2, (facts.pageColor & 0xFFFF) == kPageColorRed ? RGB(0, 255, 0) : RGB(255, 0, 0)))
        return;
    CPrintFont font(page.Fixed(50), page.IsJapanese());
    CSavedDrawTools saved(dc);
    dc->SelectObject(&pen);
    dc->SelectStockObject(HOLLOW_BRUSH);
    if (CFont* made = font.Get())
        dc->SelectObject(made);
    // One "M" stands in for the size of each letter, which keeps the letters at the same distance
    // from the outlines.
    const CSize m = dc->GetTextExtent(CString("M"));

    CArray<CRect, CRect&> rects;
    int columns = 0, rows = 0;
    sheet.GetPartialHoopRects(rects, &columns, &rows, FALSE);
    if (sheet.IsHoop19()) {
        for (int i = 0; i < 2 && i < rects.GetSize(); ++i) {
            const CRect& r = rects[i];
            const CString label = page.String(kStrPositionLabel) + (i == 0 ? " 1" : " 2");
            dc->Rectangle(&r);
            const CSize size = dc->GetTextExtent(label);
            const int x = r.left + (r.Width() - size.cx) / 2;
            dc->TextOut(x, i == 0 ? r.top - size.cy - 10 : r.bottom + 10, label);
        }
        return;
    }
    // Guards the array if the grid counts promise more cells than there are rectangles.
    const int count = std::min(int(rects.GetSize()), columns * rows);
    for (int i = 0; i < count; ++i) {
        const CRect& r = rects[i];
        dc->Rectangle(&r);
        // Cells run row by row. With 3 columns, cell 0 gets both "a" above and "A" at its left,
        // cell 2 gets "c", and cell 3 starts the second row with "B".
        if (i < columns) {
            const char letter[2] = {char('a' + i), 0};
            dc->TextOut(r.left + (r.Width() - m.cx) / 2, r.top - m.cy - 10, CString(letter));
        }
        if (columns > 0 && i % columns == 0) {
            const char letter[2] = {char('A' + i / columns), 0};
            dc->TextOut(r.left - m.cx - 10, r.top + (r.Height() - m.cy) / 2, CString(letter));
        }
    }
}

void CPageMarks::PrintPositionDiagram(const CPrintPage& page, int position) {
    if (!page.pDoc || position < 0 || position > 2)
        return;
    CDC* dc = page.pDC;
    CPen red, black;
    if (!red.CreatePen(PS_SOLID, 3, RGB(255, 0, 0)) || !black.CreatePen(PS_SOLID, 2, RGB(0, 0, 0)))
        return;
    const int sheetWidth = page.pDoc->m_WrkSheet.GetSheetSize().cx;
    const MarksDiagram* diagram = nullptr;
    for (const MarksDiagram& d : kMarksDiagrams)
        if (d.sheetWidth == sheetWidth)
            diagram = &d;
    // A sheet width without a row in the table gets no diagram.
    if (!diagram)
        return;
    CSavedDrawTools saved(dc);
    const int x0 = diagram->x0[position], y0 = diagram->y0[position];
    // The table gives the bottom corner, so the miniature extends upwards. Width 100, position 1:
    // whole runs from y 1342 to 1600 and printed from 1342 + 54 = 1396 to 1546.
    const CRect whole(x0, y0 - diagram->height, x0 + diagram->width, y0);
    CRect printed = whole;
    if (diagram->turned) {
        printed.left = x0 + diagram->from[position];
        printed.right = printed.left + diagram->length;
    } else {
        printed.top = whole.top + diagram->from[position];
        printed.bottom = printed.top + diagram->length;
    }
    dc->SelectObject(&black);
    DrawRectOutline(dc, &whole);
    // Where the centre position ends (first) or begins (last).
    if (position == 0) {
        // For sheet width 172 the centre position ends at 54 + 150 = 204 along the miniature,
        // which is also 258 - 54, so one dash distance serves both ends.
        if (diagram->turned)
            DrawDashedLineV(dc, whole.right - diagram->dash, whole.top, whole.bottom);
        else
            DrawDashedLineH(dc, whole.left, whole.right, whole.bottom - diagram->dash);
    } else if (position == 2) {
        if (diagram->turned)
            DrawDashedLineV(dc, whole.left + diagram->dash, whole.top, whole.bottom);
        else
            DrawDashedLineH(dc, whole.left, whole.right, whole.top + diagram->dash);
    }
    dc->SelectObject(&red);
    DrawRectOutline(dc, &printed);
    dc->SelectObject(saved.Pen());
    const WORD picture = sheetWidth == 100 || sheetWidth == 130 ? kBmpDiagramUpright : kBmpDiagramTurned;
    const CSize size = GetResourceBitmapSize(picture);
    // The bitmap is drawn at two units per pixel, hence twice its size in the centring.
    DrawResourceBitmap(dc, printed.left + (printed.Width() - 2 * size.cx) / 2,
                       printed.top + (printed.Height() - 2 * size.cy) / 2, picture);
}

// Picks one of four pictures by the shape of the printed size and the half; equal width and height
// count as upright. The picture goes to the right of the rectangle on landscape paper and below it
// otherwise, measured from the bottom right corner.
void CPageMarks::PrintHalfMarker(const CPrintPage& page, const RECT* rect, int width, int height, BOOL firstHalf) {
    WORD picture = 0;
    int x = 0, y = 0;
    if (width <= height) {
        picture = firstHalf ? 2501 : 2502;
        if (page.IsLandscape()) {
            x = rect->right + 50;
            y = rect->bottom - 150;
        } else {
            x = rect->right - 300;
            y = rect->bottom + 100;
        }
    } else {
        picture = firstHalf ? 2503 : 2504;
        if (page.IsLandscape()) {
            x = rect->right + 100;
            y = rect->bottom - 250;
        } else {
            x = rect->right - 200;
            y = rect->bottom + 50;
        }
    }
    DrawResourceBitmap(page.pDC, x, y, picture);
}
