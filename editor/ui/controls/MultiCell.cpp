#include "editor/ui/controls/MultiCell.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <algorithm>

namespace MultiCellRules {

int RowCount(int count, int columns) {
    return (count + columns - 1) / columns;
}

int KeyTarget(UINT key, int current, int count, int columns, int rows) {
    int target = current;
    switch (key) {
    case VK_PRIOR: target = current - columns * rows; break;
    case VK_NEXT: target = current + columns * rows; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_LEFT: target = current - 1; break;
    case VK_RIGHT: target = current + 1; break;
    case VK_UP: target = current - columns; break;
    case VK_DOWN: target = current + columns; break;
    default: return current;
    }
    if (target < 0)
        target = current % columns;
    else if (target >= count)
        target = current + ((count - 1 - current) / columns) * columns;
    return target;
}

int CellAtPoint(CPoint point, CSize client, int columns, int rows, int scrollRow) {
    const int cellHeight = (client.cy + 1) / rows;
    const int cellWidth = (client.cx + 1) / columns;
    // A grid larger than its window has no cell under any point but the first.
    if (cellHeight <= 0 || cellWidth <= 0)
        return 0;
    return (scrollRow + point.y / cellHeight) * columns + point.x / cellWidth;
}

int ScrollTarget(int newRow, int oldRow, int scrollRow, int count, int columns, int rows) {
    const int last = std::max(RowCount(count, columns) - rows, 0);
    return std::clamp(newRow - oldRow + scrollRow, 0, last);
}

} // namespace MultiCellRules

BEGIN_MESSAGE_MAP(CMultiCell, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CMultiCell::~CMultiCell() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CMultiCell::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(exStyle, cls, nullptr, style, rect, parent, id);
}

BOOL CMultiCell::CreateFromControl(CWnd* dialog, UINT id) {
    CWnd* placeholder = dialog ? dialog->GetDlgItem(int(id)) : nullptr;
    if (!placeholder)
        return FALSE;
    const DWORD style = placeholder->GetStyle();
    const DWORD exStyle = placeholder->GetExStyle();
    CRect rect;
    placeholder->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    if (!Create(exStyle, style | WS_VSCROLL, rect, dialog, id))
        return FALSE;
    SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Context help ids have no meaning on this window system.
    placeholder->DestroyWindow();
    return TRUE;
}

void CMultiCell::SetCellCount(int count, int columns, int rows, BOOL clear) {
    m_nCount = std::max(count, 0);
    m_Values.resize(size_t(m_nCount), 0);
    m_nColumns = std::max(columns, 1);
    m_nRows = std::max(rows, 1);
    if (clear)
        std::fill(m_Values.begin(), m_Values.end(), 0);
}

void CMultiCell::SetCurCell(int cell) {
    m_nCurCell = std::clamp(cell, 0, std::max(m_nCount - 1, 0));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(MultiCellRules::RowCount(m_nCount, m_nColumns) - 1, 0);
    info.nPage = UINT(m_nRows);
    // The current cell's row becomes the last visible row when it lies beyond the first page.
    info.nPos = std::max(m_nCurCell / m_nColumns - m_nRows + 1, 0);
    m_nScrollRow = info.nPos;
    if (GetSafeHwnd()) {
        SetScrollInfo(SB_VERT, &info, TRUE);
        Invalidate(TRUE);
    }
}

int CMultiCell::SetCellData(int cell, DWORD value) {
    if (cell >= 0 && cell < m_nCount)
        m_Values[size_t(cell)] = value;
    return cell;
}

DWORD CMultiCell::GetCellData(int cell) const {
    return cell >= 0 && cell < m_nCount ? m_Values[size_t(cell)] : 0;
}

CRect CMultiCell::GetCellRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(0, 0, client.Width() / m_nColumns, client.Height() / m_nRows);
}

BOOL CMultiCell::IsCellVisible(int cell) const {
    return m_nScrollRow * m_nColumns <= cell && cell < (m_nScrollRow + m_nRows) * m_nColumns;
}

CRect CMultiCell::CellRectAt(int cell) const {
    const CRect size = GetCellRect();
    const int row = cell / m_nColumns - m_nScrollRow;
    const int column = cell % m_nColumns;
    return CRect(column * size.Width(), row * size.Height(), (column + 1) * size.Width(), (row + 1) * size.Height());
}

void CMultiCell::SendDrawItem(CDC& dc, int cell, const CRect& rect) {
    if (cell < 0 || cell >= m_nCount)
        return;
    DRAWITEMSTRUCT item{};
    item.CtlID = UINT(GetDlgCtrlID());
    item.itemID = UINT(cell);
    item.itemAction = ODA_DRAWENTIRE;
    if (cell == m_nCurCell)
        item.itemState = (CWnd::GetFocus() == this) ? (ODS_SELECTED | ODS_FOCUS) : ODS_SELECTED;
    item.hwndItem = m_hWnd;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = rect;
    item.itemData = m_Values[size_t(cell)];
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_DRAWITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
}

void CMultiCell::RedrawCell(int cell) {
    UpdateWindow();
    if (cell < 0 || cell >= m_nCount || !IsCellVisible(cell))
        return;
    CClientDC dc(this);
    SendDrawItem(dc, cell, CellRectAt(cell));
}

void CMultiCell::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF back = GetSysColor(COLOR_WINDOW);
    if (item->itemState & ODS_FOCUS) {
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = GetSysColor(COLOR_HIGHLIGHT);
    } else if (item->itemState & ODS_SELECTED) {
        text = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
        back = GetSysColor(COLOR_INACTIVECAPTION);
    }
    dc->SetTextColor(text);
    dc->SetBkColor(back);
    dc->FillSolidRect(&item->rcItem, back);
    if (item->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&item->rcItem);
}

void CMultiCell::OnPaint() {
    CPaintDC dc(this);
    CRect paint;
    dc.GetClipBox(&paint);
    const int first = m_nScrollRow * m_nColumns;
    const int end = (m_nScrollRow + m_nRows) * m_nColumns;
    for (int cell = first; cell < end; ++cell) {
        const CRect rect = CellRectAt(cell);
        CRect meet;
        if (!meet.IntersectRect(rect, paint))
            continue;
        if (cell < m_nCount)
            SendDrawItem(dc, cell, rect);
        else
            dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    }
}

BOOL CMultiCell::OnEraseBkgnd(CDC* dc) {
    CRect client, clip;
    GetClientRect(&client);
    dc->GetClipBox(&clip);
    if (clip != client)
        return CWnd::OnEraseBkgnd(dc);
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CMultiCell::Notify(int code) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), WORD(code)), reinterpret_cast<LPARAM>(m_hWnd));
}

void CMultiCell::OnLButtonDown(UINT, CPoint point) {
    if (CWnd::GetFocus() != this)
        SetFocus();
    CRect client;
    GetClientRect(&client);
    const int cell = MultiCellRules::CellAtPoint(point, client.Size(), m_nColumns, m_nRows, m_nScrollRow);
    if (cell != m_nCurCell && cell < m_nCount) {
        const int old = m_nCurCell;
        m_nCurCell = cell;
        RedrawCell(old);
        RedrawCell(cell);
    }
    Notify(NotifyChosen);
}

void CMultiCell::OnLButtonDblClk(UINT, CPoint) {
    Notify(NotifyDoubleClick);
}

UINT CMultiCell::OnGetDlgCode() {
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CMultiCell::OnKeyDown(UINT key, UINT, UINT) {
    if (m_nCount <= 0)
        return;
    const int old = m_nCurCell;
    const int cell = MultiCellRules::KeyTarget(key, old, m_nCount, m_nColumns, m_nRows);
    if (cell == old)
        return;
    m_nCurCell = cell;
    RedrawCell(old);
    if (!IsCellVisible(cell)) {
        const int target = MultiCellRules::ScrollTarget(cell / m_nColumns, old / m_nColumns, m_nScrollRow, m_nCount,
                                                        m_nColumns, m_nRows);
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(target)), 0);
    }
    RedrawCell(cell);
    Notify(NotifyChosen);
}

void CMultiCell::OnVScroll(UINT code, UINT position, CScrollBar*) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(SB_VERT, &info))
        return;
    const int page = int(info.nPage);
    const int lowest = info.nMin;
    const int highest = std::max(info.nMax - page + 1, lowest);
    int next = m_nScrollRow;
    switch (code) {
    case SB_LINEUP: next -= 1; break;
    case SB_LINEDOWN: next += 1; break;
    case SB_PAGEUP: next -= page; break;
    case SB_PAGEDOWN: next += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = int(position); break;
    case SB_TOP: next = lowest; break;
    case SB_BOTTOM: next = highest; break;
    default: return;
    }
    next = std::clamp(next, lowest, highest);
    if (next == m_nScrollRow)
        return;
    const int moved = next - m_nScrollRow;
    const int old = m_nScrollRow;
    m_nScrollRow = next;
    info.fMask = SIF_POS;
    info.nPos = next;
    SetScrollInfo(SB_VERT, &info, TRUE);
    const CRect size = GetCellRect();
    if (std::abs(moved) < m_nRows) {
        const CRect whole(0, 0, size.Width() * m_nColumns, size.Height() * m_nRows);
        ScrollWindow(0, (old - next) * size.Height(), &whole, &whole);
        if (moved > 0) {
            const CRect exposed(0, (m_nRows - moved) * size.Height(), whole.right, whole.bottom);
            InvalidateRect(&exposed, FALSE);
        }
    } else {
        Invalidate(FALSE);
    }
}

BOOL CMultiCell::OnMouseWheel(UINT, short delta, CPoint) {
    // One row per wheel message, however many notches it carries.
    const double notches = -double(delta) / 120.0;
    const int rounded = notches >= 0 ? int(notches + 0.5) : -int(-notches + 0.5);
    SendMessage(WM_VSCROLL, rounded >= 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    return TRUE;
}

void CMultiCell::OnSetFocus(CWnd* oldWindow) {
    CWnd::OnSetFocus(oldWindow);
    RedrawCell(m_nCurCell);
}

void CMultiCell::OnKillFocus(CWnd* newWindow) {
    CWnd::OnKillFocus(newWindow);
    RedrawCell(m_nCurCell);
}
