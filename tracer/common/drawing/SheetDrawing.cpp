/*
 * Draws the view background, the page with its grid and border, and the frames and point marks
 * laid over the figures. The page and the grid take their rectangle from SheetRectAtZoom, so they
 * line up at one zoom. DrawSheetPage fills the sheet and so has to run before DrawSheetGrid, which
 * ends with the border. Colours come from the shared program values in stage 6 and are fixed
 * palette entries otherwise. Most of the selection and point marks invert what is below them, so
 * repeating a call with the same arguments removes the mark.
 */
#include "tracer/common/drawing/SheetDrawing.h"

#include "tracer/common/TraceProgramValues.h"
#include "tracer/common/drawing/ThreadColours.h"
#include "tracer/engine/PageGeometry.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kSewAttrStage = 6;
constexpr int kFigureMode = 5;

// Restores a device context's pen, brush and mixing mode when a routine ends.
class CDrawState {
public:
    // Declare this after the pens and brushes a routine selects: destructors run in reverse order,
    // so RestoreDC puts the old objects back before the new ones are deleted. GDI objects must not
    // be deleted while still selected.
    explicit CDrawState(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC()) {}
    ~CDrawState() { m_dc->RestoreDC(m_saved); }
    CDrawState(const CDrawState&) = delete;
    CDrawState& operator=(const CDrawState&) = delete;

private:
    CDC* m_dc;
    int m_saved;
};

void Line(CDC* dc, int x0, int y0, int x1, int y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

// A square outline through its four corners, each pixel drawn once.
void Outline(CDC* dc, int left, int top, int right, int bottom) {
    // Polyline leaves out its final pixel, so returning to the first corner closes the square
    // without drawing that corner twice, which would cancel it in an inverting mode.
    const POINT corners[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    dc->Polyline(corners, 5);
}

} // namespace

CRect SheetRectAtZoom(int zoom, int width, int height) {
    const int model = zoom * CPageGeometry::kModelSize / 1000;
    // One page unit takes zoom / 50 view units, the scale the grid uses too: a width of 100 at
    // zoom 100 gives 200. The result is centred in the model square.
    const int w = int(double(width) * zoom / 50);
    const int h = int(double(zoom) * height / 50);
    const int left = (model - w) / 2;
    const int top = (model - h) / 2;
    return CRect(left, top, left + w, top + h);
}

bool CSheetPainter::SewAttrStage() const { return m_values.designStage == kSewAttrStage; }

int CSheetPainter::DrawSheetGrid(CDC* dc, float gridSize, const ViewGeometry& g, int mode, int gridFlag, int width,
                                 int height) {
    const CRect sheet = SheetRectAtZoom(g.zoom, width, height);
    const CRect& vis = g.visible;
    int result = 0;
    if (gridFlag && mode == kFigureMode) {
        result = 1;
        float d = float(g.zoom) * gridSize * 20.0f / 1000.0f;
        // A spacing of zero would keep the doubling loop below from ever ending; written this way,
        // the test also catches NaN.
        if (!(d > 0.0f))
            return 1;
        // Lines closer than 5 units are thinned by doubling. A 5 mm grid at zoom 25 starts at 2.5,
        // is doubled once to 5 and returns 2; 1 means the grid has its true spacing and 0 that
        // none was drawn.
        while (d < 5.0f) {
            d *= 2.0f;
            ++result;
        }
        const float c = float(g.zoom * 12000 / 1000);
        // Grid lines lie at c plus whole multiples of d, and only those near the visible part are
        // counted. With c = 1200, d = 10 and a view from 0 to 800, firstColumn is -120 and columns
        // is 82. The extra 2 makes up for truncation, so the last line falls just past the right
        // edge.
        const int firstColumn = int((float(vis.left) - c) / d - 0.1f);
        const int columns = int((float(vis.right) - c) / d) - firstColumn + 2;
        const int firstRow = int((float(vis.top) - c) / d - 0.1f);
        const int rows = int((float(vis.bottom) - c) / d) - firstRow + 2;
        // The axes default to the middle of the page; a grid line within a unit of the centre
        // takes their place.
        int axisX = sheet.left + sheet.Width() / 2;
        int axisY = sheet.top + sheet.Height() / 2;
        auto columnX = [&](int i) { return int(d * float(firstColumn + i) + c); };
        auto rowY = [&](int i) { return int(d * float(firstRow + i) + c); };
        for (int i = 0; i < columns; ++i) {
            const float x = d * float(firstColumn + i) + c;
            if (x >= c - 1.0f && x <= c + 1.0f)
                axisX = int(x);
        }
        for (int i = 0; i < rows; ++i) {
            const float y = d * float(firstRow + i) + c;
            if (y >= c - 1.0f && y <= c + 1.0f)
                axisY = int(y);
        }
        CPen grey(PS_SOLID, 1, RGB(192, 192, 192));
        CPen axis(PS_SOLID, 1, RGB(102, 102, 153));
        CDrawState state(dc);
        if (m_values.withAxes) {
            dc->SelectObject(&grey);
            for (int i = 0; i < columns; ++i) {
                const int x = columnX(i);
                if (x > sheet.left && x < sheet.right)
                    Line(dc, x, sheet.top, x, sheet.bottom);
            }
            for (int i = 0; i < rows; ++i) {
                const int y = rowY(i);
                if (y > sheet.top && y < sheet.bottom)
                    Line(dc, sheet.left, y, sheet.right, y);
            }
            dc->SelectObject(&axis);
            Line(dc, axisX, sheet.top, axisX, sheet.bottom);
            Line(dc, sheet.left, axisY, sheet.right, axisY);
            dc->SelectObject(&grey);
        } else {
            // Without a dot pen, the pen already selected in the device context draws the dots.
            if (CPen* dots = m_colours.GetObjectPen(1, m_colours.GridDotIndex()))
                dc->SelectObject(dots);
            for (int i = 0; i < columns; ++i) {
                const int x = columnX(i);
                // Dots on an axis are left out because the axis line is drawn there afterwards.
                if (x <= sheet.left || x >= sheet.right || x == axisX)
                    continue;
                for (int j = 0; j < rows; ++j) {
                    const int y = rowY(j);
                    if (y <= sheet.top || y >= sheet.bottom || y == axisY)
                        continue;
                    // LineTo excludes its end point, so this sets exactly one pixel.
                    Line(dc, x, y, x + 1, y);
                }
            }
            dc->SelectObject(&grey);
            Line(dc, axisX, sheet.top, axisX, sheet.bottom);
            Line(dc, sheet.left, axisY, sheet.right, axisY);
        }
    }
    CRect common;
    // The border is drawn with or without a grid. Its shadow is 0.2 page units thick, 2 at zoom
    // 500, and truncates to 0 at zoom 100, where DrawPageBorder still draws one line.
    if (common.IntersectRect(vis, sheet))
        DrawSheetBorder(dc, sheet, int(double(g.zoom) * 0.2 / 50));
    return result;
}

void CSheetPainter::FillViewBackground(CDC* dc, const RECT& rect) {
    const int index = SewAttrStage() ? m_values.backColorIndex : 7;
    // PALETTEINDEX refers to the palette selected in dc, so the caller has to select the program's
    // palette first.
    CBrush brush(PALETTEINDEX(WORD(index & 0xFFFF)));
    dc->FillRect(&rect, &brush);
}

void CSheetPainter::DrawSheetPage(CDC* dc, const ViewGeometry& g, int width, int height) {
    const CRect sheet = SheetRectAtZoom(g.zoom, width, height);
    CRect common;
    if (!common.IntersectRect(g.visible, sheet))
        return;
    const int index = SewAttrStage() ? m_values.pageColorIndex : 19;
    CBrush brush(PALETTEINDEX(WORD(index & 0xFFFF)));
    CDrawState state(dc);
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectObject(&brush);
    // Rectangle excludes the right and bottom edges, so this outline falls on the same pixels as
    // the one in DrawPageBorder.
    dc->Rectangle(&sheet);
}

void CSheetPainter::DrawSheetBorder(CDC* dc, const RECT& r, int shadow) {
    // The border turns white only in stage 6 with background and page both on palette entry 0.
    DrawPageBorder(dc, r, shadow, SewAttrStage() && m_values.backColorIndex == 0 && m_values.pageColorIndex == 0);
}

void DrawPageBorder(CDC* dc, const RECT& r, int shadow, bool white) {
    CDrawState state(dc);
    dc->SelectStockObject(white ? WHITE_PEN : BLACK_PEN);
    const POINT outline[5] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
    dc->Polyline(outline, 5);
    // The shadow lies outside r along the right and bottom edges, each pass one pixel further down
    // and right.
    for (int i = 0; i < std::max(shadow, 1); ++i) {
        dc->MoveTo(r.right + i, r.top + i);
        dc->LineTo(r.right + i, r.bottom + i);
        dc->LineTo(r.left + i, r.bottom + i);
    }
}

void DrawSelectionHandles(const RECT& r, CDC* dc, const ViewGeometry& g, UINT flags) {
    CRect near = g.visible;
    near.InflateRect(8, 8);
    // The 7 centres an 8 pixel handle: edges 0 and 100 give 46, covering 46 to 53.
    const int mx = (r.left + r.right - 7) / 2;
    const int my = (r.top + r.bottom - 7) / 2;
    const std::array<POINT, 8> corners = {POINT{r.left - 8, r.top - 8}, POINT{mx, r.top - 8},
                                          POINT{r.right, r.top - 8},    POINT{r.left - 8, my},
                                          POINT{r.right, my},           POINT{r.left - 8, r.bottom},
                                          POINT{mx, r.bottom},          POINT{r.right, r.bottom}};
    // Bits 0 to 7 of flags choose the handles in array order, row by row from the top left. The 8
    // pixel margin keeps handles that are only partly in view.
    for (std::size_t i = 0; i < corners.size(); ++i)
        if ((flags & (1u << i)) && near.PtInRect(corners[i]))
            dc->PatBlt(corners[i].x, corners[i].y, 8, 8, DSTINVERT);
    if (flags & 0x100) {
        CBrush red(RGB(255, 0, 0));
        CDrawState state(dc);
        dc->SelectStockObject(WHITE_PEN);
        dc->SelectObject(&red);
        // Unlike the handles, this circle is painted, not inverted, so a second call does not
        // remove it.
        dc->Ellipse(mx - 1, r.top - 24, mx + 9, r.top - 14);
    }
}

void DrawDragFocusRect(const RECT& rect, CDC* dc, bool exact) {
    CRect r = rect;
    // A drag up or to the left gives swapped edges. DrawFocusRect works by XOR, so erasing needs
    // the same rectangle and the same exact flag.
    r.NormalizeRect();
    if (!exact)
        r.InflateRect(4, 4);
    dc->DrawFocusRect(&r);
}

void DrawRotatedFrame(CDC* dc, const RECT& rect, double angle) {
    CRect r = rect;
    // Thin frames grow evenly on both sides, which keeps the centre of rotation: a width of 10
    // becomes 18.
    if (r.Width() < 16)
        r.InflateRect(4, 0);
    if (r.Height() < 16)
        r.InflateRect(0, 4);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    POINT turned[5];
    for (int i = 0; i < 4; ++i) {
        int out[2];
        CPageGeometry::RotatePointAboutInt(corners[i].x, corners[i].y, cx, cy, angle, out);
        turned[i] = POINT{out[0], out[1]};
    }
    turned[4] = turned[0];
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CDrawState state(dc);
    dc->SelectObject(&black);
    // A black pen in this mode inverts the pixels, so the same call again erases the frame.
    dc->SetROP2(R2_NOTXORPEN);
    dc->Polyline(turned, 5);
}

void DrawPointBox(CDC* dc, int type, int x, int y) {
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CDrawState state(dc);
    // Types 0 and 1 use the pen and mixing mode the caller has selected; only type 2 sets its own.
    if (type == 2) {
        dc->SelectObject(&red);
        dc->SetROP2(R2_NOTXORPEN);
    }
    Outline(dc, x - 3, y - 3, x + 3, y + 3);
    if (type != 0)
        Outline(dc, x - 4, y - 4, x + 4, y + 4);
}

void DrawPointMark(int type, CDC* dc, int x, int y) {
    if (type == 0) {
        dc->PatBlt(x - 3, y - 3, 6, 6, DSTINVERT);
    } else if (type == 1) {
        dc->PatBlt(x - 4, y - 4, 7, 7, DSTINVERT);
    } else {
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        CDrawState state(dc);
        dc->SelectObject(&red);
        dc->SetROP2(R2_NOTXORPEN);
        // Seven columns, each ending before y + 4, fill the 7 by 7 square that the inner box of
        // DrawPointBox outlines.
        for (int column = x - 3; column <= x + 3; ++column)
            Line(dc, column, y - 3, column, y + 4);
    }
}

void DrawPointHandles(CDC* dc, const RECT& visible, const POINT* pts, int n, const CPSelIndex& selected, int flags) {
    if (pts == nullptr || n <= 0)
        return;
    CRect near = visible;
    near.InflateRect(6, 6);
    CDrawState state(dc);
    dc->SelectStockObject(BLACK_PEN);
    dc->SetROP2(R2_NOTXORPEN);
    // Bit 2 of flags gives the last point type 2 and bit 1 does so for the first: flags 4 yields
    // lastType 2 and firstType 0.
    const int lastType = (flags >> 1) & 2;
    const int firstType = flags & 2;
    auto isSelected = [&](int i) { return selected.Find(DWORD(i)) >= 0; };
    // Two boxes on the same spot would cancel each other, so an unselected point is skipped when a
    // later one shares its position. In an outline whose first and last points coincide, only the
    // last gets the box.
    auto repeatedAfter = [&](int i) {
        for (int k = i + 1; k < n; ++k)
            if (pts[k].x == pts[i].x && pts[k].y == pts[i].y)
                return true;
        return false;
    };
    const POINT& last = pts[n - 1];
    if (near.PtInRect(last)) {
        if (isSelected(n - 1))
            DrawPointMark(lastType, dc, last.x, last.y);
        else
            DrawPointBox(dc, lastType, last.x, last.y);
    }
    if (n == 1)
        return; // the only point is its own first and last
    for (int i = n - 2; i >= 1; --i) {
        if (!near.PtInRect(pts[i]))
            continue;
        if (isSelected(i))
            dc->PatBlt(pts[i].x - 3, pts[i].y - 3, 6, 6, DSTINVERT);
        else if (!repeatedAfter(i))
            DrawPointBox(dc, 0, pts[i].x, pts[i].y);
    }
    if (near.PtInRect(pts[0])) {
        if (isSelected(0))
            DrawPointMark(firstType, dc, pts[0].x, pts[0].y);
        else if (!repeatedAfter(0))
            DrawPointBox(dc, firstType, pts[0].x, pts[0].y);
    }
}

int DrawXorSpokes(CDC* dc, const POINT* pts, int n) {
    // R2_NOT ignores the pen colour, and a second call restores the pixels. With fewer than two
    // points nothing is drawn.
    const int previous = dc->SetROP2(R2_NOT);
    for (int i = n - 1; i >= 1; --i)
        Line(dc, pts[0].x, pts[0].y, pts[i].x, pts[i].y);
    dc->SetROP2(previous);
    return previous;
}

void DrawSelectedPointEdges(const POINT* pts, CDC* dc, int n, CPSelIndex selected, bool closed) {
    if (pts == nullptr || n <= 0 || selected.GetSize() == 0)
        return;
    CPen green(PS_SOLID, 1, RGB(0, 128, 0));
    CDrawState state(dc);
    dc->SelectObject(&green);
    dc->SetROP2(R2_NOTXORPEN);
    // Sorting puts the highest index last for the closing test below. The list is a copy, so the
    // caller's order stays.
    selected.Sort(0, int(selected.GetSize()) - 1);
    for (INT_PTR k = 0; k < selected.GetSize(); ++k) {
        const DWORD s = selected[k];
        // Compared unsigned, before the cast, so a huge value cannot become a negative index.
        if (s >= DWORD(n))
            continue; // not a point of this outline
        const int i = int(s);
        if (i > 0)
            Line(dc, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
        // The edge to a selected neighbour is left to that neighbour's own pass, since drawing it
        // twice would erase it. With points 2 and 3 selected out of 6, the edges 1-2, 2-3 and 3-4
        // are each drawn once.
        if (i + 1 < n && selected.Find(DWORD(i + 1)) < 0)
            Line(dc, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
    }
    if (closed && n > 1) {
        // The closing edge belongs to both end points, so one test covers them and draws it once
        // even when both are selected.
        const DWORD lastSelected = selected[selected.GetSize() - 1];
        if (selected.Find(0) >= 0 || lastSelected == DWORD(n - 1))
            Line(dc, pts[n - 1].x, pts[n - 1].y, pts[0].x, pts[0].y);
    }
}
