#include "editor/ui/attributes/pane/BrowseGrid.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CBrowseGridDialog, CDialog)
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CBrowseGridDialog::CBrowseGridDialog(UINT idd, CWnd* parent, UINT areaId, UINT scrollId)
    : CDialog(idd, parent), m_nAreaId(areaId), m_nScrollId(scrollId) {}

CScrollBar* CBrowseGridDialog::Bar() const {
    return static_cast<CScrollBar*>(GetDlgItem(m_nScrollId));
}

void CBrowseGridDialog::LayoutLines() {
    m_nTopLine = 0;
    m_nScrollPos = 0;
    const int entries = EntryCount();
    // The caller's entry, else the first: OK gives the cell shown selected.
    m_nSelected = entries > 0 ? 0 : -1;
    // The first match wins when several entries equal the caller's.
    for (int i = 0; i < entries; ++i)
        if (IsCallersEntry(i)) {
            m_nSelected = i;
            break;
        }
    m_lines.RemoveAll();
    CRect area;
    if (CWnd* window = Area())
        window->GetClientRect(&area);
    // The loop below extends the last line, so one empty line must exist before it starts. Without
    // entries the table stays empty and the loop does not run.
    if (entries > 0) {
        BrowseLine first;
        m_lines.Add(first);
    }
    const int cell = GridCellWidth();
    int x = 0;
    for (int i = 0; i < entries; ++i) {
        // x is the right edge this entry would get. With an area 250 wide and cells of 100,
        // entries 0 and 1 end at 100 and 200; entry 2 would end at 300, so it opens a line and x
        // restarts at 100.
        x += cell;
        BrowseLine& line = m_lines[m_lines.GetSize() - 1];
        // An area narrower than one cell still puts a cell on each line.
        if (x > area.right && line.nCount > 0) {
            BrowseLine next{kLineHeight, 1};
            m_lines.Add(next);
            x = cell;
        } else {
            line.nHeight = kLineHeight;
            line.nCount += 1;
        }
    }
    m_nLineCount = int(m_lines.GetSize());
    const int total = m_nLineCount * kLineHeight;
    CScrollBar* bar = Bar();
    if (!bar)
        return;
    if (total <= area.Height()) {
        bar->ShowWindow(SW_HIDE);
        m_bScrollBar = 0;
        return;
    }
    bar->ShowWindow(SW_SHOW);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // Range, page and position are all in pixels, so the thumb shows the visible share and
    // OnVScroll divides its position by the line height.
    info.nMax = total;
    info.nPage = UINT(area.Height());
    info.nPos = m_nScrollPos;
    bar->SetScrollInfo(&info, TRUE);
    m_bScrollBar = 1;
}

void CBrowseGridDialog::PaintGrid(CDC* dc, const CRect& client) {
    dc->FillRect(&client, CBrush::FromHandle(HBRUSH(::GetStockObject(WHITE_BRUSH))));
    const int cell = GridCellWidth();
    int entry = 0;
    for (int line = 0; line < m_nLineCount; ++line) {
        const int count = m_lines[line].nCount;
        if (line >= m_nTopLine) {
            // Lines are drawn whole or not at all: in a client 250 high the third line shown would
            // end at 300 and stops the walk.
            const int bottom = (line - m_nTopLine + 1) * kLineHeight;
            if (bottom > client.bottom)
                break;
            for (int c = 0; c < count; ++c)
                DrawCell(dc, c * cell, bottom - kLineHeight, entry + c);
        }
        entry += count;
    }
}

void CBrowseGridDialog::ScrollTo(int topLine) {
    // The lower bound is applied last, so a negative LastTopLine() still gives 0.
    topLine = std::max(0, std::min(topLine, LastTopLine()));
    if (topLine == m_nTopLine)
        return;
    m_nTopLine = topLine;
    m_nScrollPos = m_nTopLine * kLineHeight;
    if (CScrollBar* bar = Bar())
        bar->SetScrollPos(m_nScrollPos, TRUE);
    RepaintGrid();
}

void CBrowseGridDialog::RepaintGrid() {
    Invalidate();
    UpdateWindow();
}

void CBrowseGridDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    switch (code) {
    case SB_LINEUP:
        ScrollTo(m_nTopLine - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_nTopLine + 1);
        break;
    // A page is two lines, whatever the area's height.
    case SB_PAGEUP:
        ScrollTo(m_nTopLine - 2);
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_nTopLine + 2);
        break;
    case SB_THUMBPOSITION:
        ScrollTo((int(position) + kLineHeight / 2) / kLineHeight);
        break;
    // Other codes, such as the tracking sent while the thumb is dragged, change nothing; the grid
    // moves when the thumb is released.
    default:
        return;
    }
    if (CWnd* area = Area())
        area->SetFocus();
    CDialog::OnVScroll(code, position, bar);
}

BOOL CBrowseGridDialog::OnMouseWheel(UINT flags, short delta, CPoint point) {
    if (delta == -WHEEL_DELTA)
        ScrollTo(m_nTopLine + 1);
    else if (delta == WHEEL_DELTA)
        ScrollTo(m_nTopLine - 1);
    return CDialog::OnMouseWheel(flags, delta, point);
}

BOOL CBrowseGridDialog::HitTest(CPoint point) {
    CWnd* area = Area();
    if (!area || EntryCount() == 0)
        return FALSE;
    // The point comes in the dialog's coordinates while cells are measured in the area's, so it is
    // converted by way of the screen.
    ClientToScreen(&point);
    area->ScreenToClient(&point);
    CRect client;
    area->GetClientRect(&client);
    CRect inner = client;
    inner.DeflateRect(1, 1);
    if (!inner.PtInRect(point))
        return FALSE;
    const int cellWidth = GridCellWidth();
    int entry = 0;
    int hit = -1;
    CRect hitCell, previousCell;
    bool previousShown = false;
    for (int line = 0; line < m_nLineCount; ++line) {
        const int count = m_lines[line].nCount;
        if (line >= m_nTopLine) {
            const int bottom = (line - m_nTopLine + 1) * kLineHeight;
            // The same whole-line rule as in PaintGrid, so a cell that was not drawn cannot be
            // hit.
            if (bottom > client.bottom)
                break;
            for (int c = 0; c < count; ++c) {
                const CRect cell(c * cellWidth, bottom - kLineHeight, (c + 1) * cellWidth, bottom);
                if (cell.PtInRect(point)) {
                    hit = entry + c;
                    hitCell = cell;
                }
                // The old selection may be scrolled out of view; previousShown then stays false
                // and there is no rectangle to repaint.
                if (entry + c == m_nSelected) {
                    previousCell = cell;
                    previousShown = true;
                }
            }
        }
        entry += count;
    }
    // A click on the selected cell is still a hit but repaints nothing. A click beside the cells
    // keeps the selection and returns FALSE, yet gives the area the focus.
    if (hit >= 0 && hit != m_nSelected) {
        m_nSelected = hit;
        area->InvalidateRect(&hitCell, FALSE);
        if (previousShown)
            area->InvalidateRect(&previousCell, FALSE);
        Invalidate(FALSE);
        UpdateWindow();
    }
    area->SetFocus();
    return hit >= 0;
}

void CBrowseGridDialog::OnLButtonDown(UINT flags, CPoint point) {
    HitTest(point);
    CDialog::OnLButtonDown(flags, point);
}

void CBrowseGridDialog::OnLButtonDblClk(UINT flags, CPoint point) {
    // After a hit m_nSelected is the cell under the pointer, so OK confirms that cell.
    if (HitTest(point))
        OnOK();
    else
        CDialog::OnLButtonDblClk(flags, point);
}
