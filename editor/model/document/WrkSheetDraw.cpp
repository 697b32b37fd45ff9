// The design page drawn on the editing view and on printed sheets: the area around the page, the
// page in its colour, its outline, the hoopings and tiles, and the highlighted part.
#include "editor/model/document/WrkSheet.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

#include <cstdlib>

namespace {

// The pen, brush and raster operation of the context, put back when one drawing call ends
// whichever way it ends. Pens and brushes it selected must be declared before it.
class CSavedDC {
public:
    explicit CSavedDC(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC()) {}
    ~CSavedDC() {
        if (m_saved)
            m_dc->RestoreDC(m_saved);
    }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

private:
    CDC* m_dc;
    int m_saved;
};

// The stock palette's dark red, dark green and dark blue mark the first, second and third hooping.
constexpr WORD kPositionColors[3] = {1, 2, 4};
constexpr WORD kRedIndex = 13;

} // namespace

// The page's brush when filling, the outline pen when outlining: black, or white on a black
// surrounding. A null rectangle draws the octagon of the page's hoop.
void CWrkSheet::DrawShape(CDC* dc, const CRect* rect, bool fill, bool outline) const {
    CBrush page(PALETTEINDEX(WORD(m_nPgColor)));
    const CSavedDC saved(dc);
    if (fill)
        dc->SelectObject(&page);
    else
        dc->SelectStockObject(NULL_BRUSH);
    dc->SelectStockObject(!outline ? NULL_PEN : m_nBkColor != 0 ? BLACK_PEN : WHITE_PEN);
    if (rect)
        dc->Rectangle(rect);
    else
        dc->Polygon(GetOctagonOutline(m_nSheetID), 8);
}

void CWrkSheet::DrawHoopRect(CDC* dc, const CRect& rect, BOOL fill, BOOL outline) const {
    DrawShape(dc, &rect, fill, outline);
}

void CWrkSheet::DrawOctagonHoop(CDC* dc, BOOL fill, BOOL outline) const {
    DrawShape(dc, nullptr, fill, outline);
}

void CWrkSheet::DrawPage(CDC* dc, bool fill, bool outline) const {
    DrawShape(dc, IsOctagonHoop() ? nullptr : &m_SheetRect, fill, outline);
}

void CWrkSheet::FillBackground(CDC* dc, const IPageView* view) const {
    if (!view && m_pHost)
        view = m_pHost->GetActiveView();
    if (!view)
        return;
    CRect area = view->GetClientRectInDesign();
    area.InflateRect(1, 1);
    CBrush background(PALETTEINDEX(WORD(m_nBkColor)));
    dc->FillRect(&area, &background);
}

void CWrkSheet::FillAroundPage(CDC* dc, const IPageView* view) const {
    if (!view && m_pHost)
        view = m_pHost->GetActiveView();
    if (!view)
        return;
    CRect area = view->GetClientRectInDesign();
    area.InflateRect(1, 1);
    // Zoomed in, the page covers the whole window: filling it twice would cost a pass over every
    // pixel. Only a plain rectangle copied onto the picture covers what it fills; two pixels'
    // worth of units inside its edges it does so whatever the rounding of the mapping.
    CRect inside;
    const CSize window = dc->GetWindowExt(), viewport = dc->GetViewportExt();
    if (!IsOctagonHoop() && dc->GetROP2() == R2_COPYPEN && viewport.cx != 0 && viewport.cy != 0) {
        const int mx = 2 * (std::abs(window.cx) / std::abs(viewport.cx) + 1) + 1;
        const int my = 2 * (std::abs(window.cy) / std::abs(viewport.cy) + 1) + 1;
        inside = m_SheetRect;
        inside.NormalizeRect();
        inside.DeflateRect(mx, my);
        if (!inside.IsRectEmpty())
            inside &= area;
    }
    CBrush background(PALETTEINDEX(WORD(m_nBkColor)));
    if (inside.IsRectEmpty()) {
        dc->FillRect(&area, &background);
        return;
    }
    // The strips share their edges with the part left out, so that they map onto the same pixels
    // as the whole area less that part.
    const CRect strips[4] = {CRect(area.left, area.top, area.right, inside.top),
                             CRect(area.left, inside.bottom, area.right, area.bottom),
                             CRect(area.left, inside.top, inside.left, inside.bottom),
                             CRect(inside.right, inside.top, area.right, inside.bottom)};
    for (const CRect& strip : strips)
        if (!strip.IsRectEmpty())
            dc->FillRect(&strip, &background);
}

void CWrkSheet::DrawHoop(CDC* dc, const IPageView* view) const {
    if (!dc->IsPrinting()) {
        FillAroundPage(dc, view);
        DrawPage(dc, true, view != nullptr);
        return;
    }
    const int part = m_pHost ? m_pHost->GetCurrentPart() : -1;
    CRect rect = m_SheetRect;
    if (IsMultiPositionHoop() && part != -1) {
        CRect positions[3];
        GetHoopPositionRects(&positions[0], &positions[1], &positions[2]);
        const int position = m_pHost->GetPartPosition(part);
        if (position >= 0 && position < 3)
            rect = positions[position];
        DrawHoopRect(dc, rect, TRUE, TRUE);
    } else if (!m_nCustom && !IsMultiPositionHoop() && !IsHoop19()) {
        DrawPage(dc, true, true);
    } else if ((m_nCustom || IsHoop19()) && part != -1) {
        CArray<CRect, CRect&> tiles;
        int columns = 0, rows = 0;
        GetPartialHoopRects(tiles, &columns, &rows, FALSE);
        const int tile = m_pHost->GetPartTileIndex(part);
        if (tile >= 0 && tile < tiles.GetSize()) {
            rect = tiles[tile];
            if (!IsHoop19())
                rect.InflateRect(50, 50);
        }
        DrawHoopRect(dc, rect, TRUE, TRUE);
    } else {
        DrawHoopRect(dc, m_SheetRect, TRUE, TRUE);
    }
}

void CWrkSheet::DrawHoopFrame(CDC* dc) const {
    const int part = m_pHost ? m_pHost->GetCurrentPart() : -1;
    const bool partByPart = (m_nCustom || IsMultiPositionHoop() || IsHoop19()) && part != -1;
    if (!(dc->IsPrinting() && partByPart))
        DrawPage(dc, false, true);
    if (dc->IsPrinting())
        return;

    CRect positions[3];
    int count = 0;
    if (GetHoopPositionRects(&positions[0], &positions[1], &positions[2]))
        count = 3;
    else if (GetTwoPositionRects(&positions[0], &positions[1]))
        count = 2;
    // Frames that share edges are kept apart by widening each across the way the hoopings follow
    // one another.
    static constexpr int kWiden[3] = {50, 150, 100};
    for (int i = 0; i < count; ++i) {
        const int slot = count == 2 && i == 1 ? 2 : i;
        CRect frame = positions[i];
        if (m_nRotate)
            frame.InflateRect(0, kWiden[slot]);
        else
            frame.InflateRect(kWiden[slot], 0);
        DrawFramed(dc, frame, PS_DOT, 0, PALETTEINDEX(kPositionColors[slot]), false);
    }
}

void CWrkSheet::DrawPartialHoops(CDC* dc) const {
    if (dc->IsPrinting() || !m_nCustom)
        return;
    CArray<CRect, CRect&> tiles;
    int columns = 0, rows = 0;
    GetPartialHoopRects(tiles, &columns, &rows, FALSE);
    // Red, or green where the page and its surrounding are red already.
    const COLORREF color =
        m_nBkColor == kRedIndex && m_nPgColor == kRedIndex ? RGB(0, 255, 0) : RGB(255, 0, 0);
    for (int i = 0; i < tiles.GetSize(); ++i)
        DrawFramed(dc, tiles[i], PS_DOT, 0, color, false);
}

void CWrkSheet::HighlightHoopPosition(CDC* dc, int position) const {
    CRect positions[3];
    if (GetHoopPositionRects(&positions[0], &positions[1], &positions[2]) ||
        GetTwoPositionRects(&positions[0], &positions[1])) {
        if (position >= 0 && position < (IsHoop19() ? 2 : 3))
            DrawFramed(dc, positions[position], PS_SOLID, 15, RGB(255, 0, 0),
                       m_nBkColor == kRedIndex || m_nPgColor == kRedIndex);
    }
}

void CWrkSheet::HighlightHoopPart(CDC* dc, int part) const {
    CArray<CRect, CRect&> tiles;
    int columns = 0, rows = 0;
    if (!GetPartialHoopRects(tiles, &columns, &rows, FALSE) || part < 0 || part >= tiles.GetSize())
        return;
    DrawFramed(dc, tiles[part], PS_SOLID, 15, RGB(255, 0, 0),
               m_nBkColor == kRedIndex || m_nPgColor == kRedIndex);
}

// A frame without fill; on a red page in NOT-XOR so that it still shows.
void CWrkSheet::DrawFramed(CDC* dc, const CRect& rect, int penStyle, int width, COLORREF color,
                           bool notXor) const {
    CPen pen(penStyle, width, color);
    const CSavedDC saved(dc);
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    if (notXor)
        dc->SetROP2(R2_NOTXORPEN);
    dc->Rectangle(&rect);
}
