/*
 * Runs a report-style list that paints its own cells and leaves judgement of the names to its
 * parent window. InitList builds the rows and columns for one of two modes, and m_nMode then
 * steers painting and mouse handling. While painting, DrawCell puts a cell's position in
 * m_nCheckRow and m_nCheckCol, sends a command to the parent and reads the answer from
 * m_bCheckFailed. The current cell, m_nLastRow and m_pEdit are shared with the parent, which has
 * to keep them in step with the rows it inserts and deletes.
 */
#include "editor/ui/dialogs/namedrop/NameDropListCtrl.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <string>

BEGIN_MESSAGE_MAP(CNameDropListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CNameDropListCtrl::OnCustomDraw)
    ON_NOTIFY_REFLECT(HDN_BEGINTRACK, &CNameDropListCtrl::OnBeginTrack)
    ON_WM_CHAR()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr int kNameGridNumberWidth = 30;
constexpr int kNameGridColumnWidth = 96;
constexpr int kNameListWidth = 315;
constexpr int kNameListNarrowWidth = 300;
constexpr int kNameGridRowHeight = 22;

} // namespace

// May be called on a filled list: the items go first, then column 0 again and again until
// DeleteColumn fails. In grid mode 3 names give rows 0 to 3, row 3 being the append row. Both 499
// and 500 names give 500 rows, because a full list has no append row.
void CNameDropListCtrl::InitList(int count, int rows, int mode) {
    m_nMode = mode;
    DeleteAllItems();
    while (DeleteColumn(0)) {
    }
    if (mode == 0) {
        if (rows == 0)
            rows = 1;
        InsertColumn(0, "", LVCFMT_LEFT, kNameGridNumberWidth);
        for (int j = 1; j <= count; ++j) {
            CString title;
            title.Format("%d", j);
            InsertColumn(j, title, LVCFMT_CENTER, kNameGridColumnWidth);
        }
        const int highest = rows >= MaxNames ? MaxNames - 1 : rows;
        for (int row = 0; row <= highest; ++row)
            InsertItem(row, "");
        m_nLastRow = std::min(rows, int(MaxNames));
    } else {
        InsertColumn(0, "", LVCFMT_LEFT, kNameListWidth);
        for (int row = 0; row < count; ++row)
            InsertItem(row, "");
        // The style is tested after the rows are in, because the scroll bars depend on them.
        if (GetStyle() & WS_HSCROLL) {
            // A vertical scroll bar took the room: the column is made narrower.
            DeleteAllItems();
            DeleteColumn(0);
            InsertColumn(0, "", LVCFMT_LEFT, kNameListNarrowWidth);
            for (int row = 0; row < count; ++row)
                InsertItem(row, "");
        }
    }
    // In report view the small image list sets the minimum row height, so a list of 1 by 22 pixel
    // images makes the rows taller. The handle check lets InitList run again without creating it
    // twice.
    if (!m_RowHeight.GetSafeHandle())
        m_RowHeight.Create(1, kNameGridRowHeight, ILC_COLOR4, 1, 1);
    SetImageList(&m_RowHeight, LVSIL_SMALL);
    SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
}

// Adds the widths of the columns before the wanted one to the row's left edge, which moves with
// horizontal scrolling. With the grid's initial widths column 2 starts 30 + 96 = 126 pixels from
// that edge. On FALSE nothing is written to out.
BOOL CNameDropListCtrl::GetCellRect(int row, int column, int code, RECT* out) const {
    CRect whole;
    if (!out || !GetItemRect(row, &whole, LVIR_BOUNDS))
        return FALSE;
    int left = whole.left;
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    const int width = GetColumnWidth(column);
    if (column == 0 && m_nMode == 0)
        *out = RECT{whole.left, whole.top, whole.left + width, whole.bottom};
    else
        *out = RECT{left, whole.top, left + width, whole.bottom};
    (void)code;
    return TRUE;
}

int CNameDropListCtrl::CellAt(CPoint point, int* column) const {
    LVHITTESTINFO info{};
    info.pt = POINT{point.x, point.y};
    const int row = int(const_cast<CNameDropListCtrl*>(this)->SendMessage(LVM_HITTEST, 0, LPARAM(&info)));
    if (column)
        *column = row >= 0 ? info.iSubItem : 0;
    return row;
}

CString CNameDropListCtrl::NumberText(int row) const {
    // m_nLastRow is the number of names: the rows before it are numbered, the row at it is the
    // append row, which a full list (500 names) does not have.
    CString text;
    // With m_nLastRow 3, row 2 shows "3", row 3 shows "+" and later rows stay blank.
    if (row < m_nLastRow)
        text.Format("%d", row + 1);
    else if (row == m_nLastRow && row < MaxNames)
        text = "+";
    return text;
}

void CNameDropListCtrl::OnBeginTrack(NMHDR*, LRESULT* result) {
    *result = TRUE; // column widths stay as they are
}

void CNameDropListCtrl::OnChar(UINT ch, UINT repeats, UINT flags) {
    if (!m_pEdit) {
        CListCtrl::OnChar(ch, repeats, flags);
        return;
    }
    // Code 8 is Backspace. Other characters are not passed on to the base class, whose default
    // handling would search the list for an item beginning with them.
    if (ch != 8) {
        // The typed character becomes the editor's whole text.
        const CString text = CodePage::FromUtf16Lossy(std::u16string(1, char16_t(ch))).c_str();
        m_pEdit->SetWindowText(text);
        // The caret goes behind the single character, so further typing continues after it.
        m_pEdit->SetSel(1, 1);
        m_pEdit->SetFocus();
        return;
    }
    m_pEdit->Clear();
    m_pEdit->SetSel(0, 0);
    m_pEdit->SetFocus();
    CListCtrl::OnChar(ch, repeats, flags);
}

// Called after the base class has scrolled, when the cells have moved away from under an open
// editor. SB_PAGELEFT and SB_PAGERIGHT have the same values as SB_PAGEUP and SB_PAGEDOWN, so the
// one test serves both scroll bars.
void CNameDropListCtrl::AfterScroll(UINT code) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, WPARAM(ScrolledCommand), 0);
    if (code == SB_PAGEUP || code == SB_PAGEDOWN || code == SB_ENDSCROLL)
        Invalidate(TRUE);
}

void CNameDropListCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    CListCtrl::OnVScroll(code, position, bar);
    AfterScroll(code);
}

void CNameDropListCtrl::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    CListCtrl::OnHScroll(code, position, bar);
    AfterScroll(code);
}

void CNameDropListCtrl::RepaintRow(int row) {
    CRect rect, client;
    // A row of -1, which CellAt returns for a miss, is accepted and ignored.
    if (row < 0 || !GetItemRect(row, &rect, LVIR_BOUNDS))
        return;
    GetClientRect(&client);
    rect.right = rect.left + client.Width();
    InvalidateRect(&rect, FALSE);
}

void CNameDropListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    if (m_nMode == 0) {
        int column = 0;
        const int row = CellAt(point, &column);
        const int old = m_nCurRow;
        // The current cell changes before the base class handles the press, so painting caused by
        // the selection change already sees the new cell. Both rows are repainted, the old one to
        // lose its highlight.
        m_nCurRow = row;
        m_nCurCol = column;
        RepaintRow(old);
        RepaintRow(row);
    }
    CListCtrl::OnLButtonDown(flags, point);
}

void CNameDropListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
    *result = DrawCell(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
}

LRESULT CNameDropListCtrl::DrawCell(NMLVCUSTOMDRAW& draw) {
    const DWORD stage = draw.nmcd.dwDrawStage;
    // Item and subitem drawing must be requested at each of these stages, or the control never
    // sends the per-cell stage handled below.
    if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT)
        return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYITEMDRAW;
    if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
        return CDRF_DODEFAULT;
    CDC* dc = CDC::FromHandle(draw.nmcd.hdc);
    if (!dc)
        return CDRF_DODEFAULT;
    const int row = int(draw.nmcd.dwItemSpec);
    const int column = draw.iSubItem;
    const bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    CRect cell(draw.nmcd.rc);
    // Holds cell by reference, so changes made to it before the call count. The text colour and
    // background mode are put back because the control goes on using the same device context;
    // CDRF_SKIPDEFAULT keeps it from drawing over the result.
    auto paint = [&](COLORREF fill, COLORREF ink, const CString& text, UINT format) {
        dc->FillSolidRect(&cell, fill);
        const COLORREF oldInk = dc->SetTextColor(ink);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        CRect inner = cell;
        if (format & DT_LEFT)
            inner.left += 2;
        CString shown = text;
        dc->DrawText(shown, &inner, format);
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldInk);
        return LRESULT(CDRF_SKIPDEFAULT);
    };
    const UINT centred = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const UINT ellipsis = DT_END_ELLIPSIS;
    if (m_nMode == 0) {
        if (column == 0) {
            cell.right += 2;
            cell.bottom -= 2;
            return paint(GetSysColor(COLOR_BTNFACE), RGB(0, 0, 0), NumberText(row), centred);
        }
        // A selected row is not checked unless an editor is open, so a failing name there shows
        // the selection colours instead of red.
        if (selected && !m_pEdit) {
            const bool current = row == m_nCurRow && column == m_nCurCol;
            return paint(GetSysColor(current ? COLOR_HIGHLIGHT : COLOR_GRADIENTACTIVECAPTION), RGB(255, 255, 255),
                         GetItemText(row, column), centred | ellipsis);
        }
        m_nCheckRow = row;
        m_nCheckCol = column;
        // The flag is cleared first, so a parent that does not answer leaves the cell with default
        // drawing. SendMessage returns only after the parent's handler has run, so the flag can be
        // read straight after it.
        m_bCheckFailed = 0;
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, WPARAM(CheckCellCommand), 0);
        if (m_bCheckFailed)
            return paint(RGB(255, 0, 0), RGB(255, 255, 255), GetItemText(row, column), centred | ellipsis);
        return CDRF_DODEFAULT;
    }
    const UINT leftFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (selected && !m_pEdit) {
        if (row == m_nCurRow && column == 0)
            return paint(GetSysColor(COLOR_HIGHLIGHT), RGB(255, 255, 255), GetItemText(row, 0), leftFormat);
        return CDRF_DODEFAULT;
    }
    if (column != 0)
        return CDRF_DODEFAULT;
    m_nCheckRow = row;
    m_nCheckCol = column;
    m_bCheckFailed = 0;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, WPARAM(CheckCellCommand), 0);
    if (m_bCheckFailed)
        return paint(RGB(255, 0, 0), RGB(255, 255, 255), GetItemText(row, 0), leftFormat);
    return CDRF_DODEFAULT;
}
