/*
 * Keeps the letter grid as one off-screen bitmap of kBitmapRows rows, of which the grid control
 * shows kVisibleRows from m_nScrollRow on. Scrolling therefore only copies another part of the
 * bitmap, while a change to m_Letters needs DrawGrid and then a repaint of the control. A derived
 * dialog calls SetUpGrid, MakeGridFont and DrawGrid in that order, and receives presses on the
 * grid through OnGridClick. The edit control's right-click menu sends its commands back to the
 * dialog, which applies them to m_Edit.
 */
#include "fontmaker/frame/LetterGrid.h"


#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/framework/Ids.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Menu.h"

#include <algorithm>

using LetterGrid::kBitmapRows;
using LetterGrid::kColumns;
using LetterGrid::kVisibleRows;

BEGIN_MESSAGE_MAP(CLetterGridEdit, CRichEditCtrl)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CLetterGridEdit::OnRButtonDown(UINT, CPoint point) {
    SetFocus();
    // The menu is placed in screen coordinates, so the point is converted before it is handed on.
    ClientToScreen(&point);
    if (auto* dialog = dynamic_cast<CLetterGridDlg*>(GetParent()))
        dialog->OnEditContextMenu(point);
}

BEGIN_MESSAGE_MAP(CLetterGridDlg, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_EN_CHANGE(CLetterGridDlg::kEdit, &CLetterGridDlg::OnEditChanged)
    ON_COMMAND(ID_EDIT_CUT, &CLetterGridDlg::OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CLetterGridDlg::OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CLetterGridDlg::OnEditPaste)
    ON_COMMAND(32810, &CLetterGridDlg::OnEditDelete)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CLetterGridDlg::OnEditSelectAll)
END_MESSAGE_MAP()

CLetterGridDlg::CLetterGridDlg(UINT templateId, CWnd* parent, bool japanese)
    : CDialog(templateId, parent), m_bJapanese(japanese) {
    m_Letters.reserve(LetterGrid::kMaxLetters);
}

CLetterGridDlg::~CLetterGridDlg() {
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back before the members are destroyed.
    if (m_pOldBitmap)
        m_GridDC.SelectObject(m_pOldBitmap);
}

void CLetterGridDlg::SetUpGrid() {
    m_Scroll.SubclassDlgItem(kScrollBar, this);
    m_Edit.SubclassDlgItem(kEdit, this);
    m_Grid.m_Paint = [this](CDC* dc, const CRect&) {
        // Until DrawGrid has made the bitmap there is nothing to copy. With 20-pixel cells and
        // scroll row 3 the copy starts at y = 60; the extra pixel each way takes in the closing
        // grid line.
        if (m_bBitmapMade)
            dc->BitBlt(0, 0, m_nCellSize * kColumns + 1, m_nCellSize * kVisibleRows + 1, &m_GridDC, 0,
                       m_nScrollRow * m_nCellSize, SRCCOPY);
    };
    m_Grid.SubclassDlgItem(kGrid, this);
    CWnd* grid = m_Grid.m_hWnd ? &m_Grid : nullptr;
    if (!grid)
        return;
    CRect r;
    grid->GetWindowRect(&r);
    ScreenToClient(&r);
    // Division drops the remainder, so the control is then resized to whole cells. A width of 330
    // over 16 columns, say, would give cells of 20 and a grid of 320.
    m_nCellSize = std::max(8, r.Width() / kColumns);
    grid->MoveWindow(r.left, r.top, m_nCellSize * kColumns, m_nCellSize * kVisibleRows);
    // A rich edit control sends EN_CHANGE only when asked; without this OnEditChanged would not
    // run and the Add button would not follow the text.
    m_Edit.SetEventMask(m_Edit.GetEventMask() | ENM_CHANGE);
}

void CLetterGridDlg::MakeGridFont() {
    // Frees the earlier font so that the method can be called again; DrawGrid does not leave it
    // selected.
    m_GridFont.DeleteObject();
    // CreatePointFont counts tenths of a point, so these are 12 and 10 points.
    if (m_bJapanese)
        m_GridFont.CreatePointFont(120, "ＭＳ ゴシック");
    else
        m_GridFont.CreatePointFont(100, "Arial");
}

void CLetterGridDlg::DrawGrid(bool marks) {
    const int w = m_nCellSize * kColumns + 1, h = m_nCellSize * kBitmapRows + 1;
    // The bitmap is made once and reused. Its size comes from m_nCellSize, which therefore has to
    // be final before the first call.
    if (!m_bBitmapMade) {
        CClientDC screen(this);
        if (!m_GridDC.CreateCompatibleDC(&screen) || !m_GridBitmap.CreateCompatibleBitmap(&screen, w, h))
            return;
        m_pOldBitmap = m_GridDC.SelectObject(&m_GridBitmap);
        m_bBitmapMade = TRUE;
    }
    CDC& dc = m_GridDC;
    dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    CPen grey(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* oldPen = dc.SelectObject(&grey);
    for (int c = 0; c <= kColumns; ++c) {
        dc.MoveTo(c * m_nCellSize, 0);
        dc.LineTo(c * m_nCellSize, h);
    }
    for (int r = 0; r <= kBitmapRows; ++r) {
        dc.MoveTo(0, r * m_nCellSize);
        dc.LineTo(w, r * m_nCellSize);
    }
    CFont* oldFont = dc.SelectObject(&m_GridFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int i = 0; i < kColumns * kBitmapRows; ++i) {
        const int x = (i % kColumns) * m_nCellSize, y = (i / kColumns) * m_nCellSize;
        // Cells past the last letter get a diagonal stroke in the grey pen that is still selected.
        if (i >= int(m_Letters.size())) {
            dc.MoveTo(x, y);
            dc.LineTo(x + m_nCellSize, y + m_nCellSize);
            continue;
        }
        const tagLetterInfo2& e = m_Letters[size_t(i)];
        // A mark wins over the has-letter colour. The fill starts one pixel in to spare the lines:
        // with 20-pixel cells the second column fills 21 to 39, between the lines at 20 and 40.
        if (marks && e.marked)
            dc.FillSolidRect(x + 1, y + 1, m_nCellSize - 1, m_nCellSize - 1, RGB(255, 0, 0));
        else if (e.hasLetter)
            dc.FillSolidRect(x + 1, y + 1, m_nCellSize - 1, m_nCellSize - 1, RGB(125, 125, 255));
        CRect cell(x, y, x + m_nCellSize, y + m_nCellSize);
        const WCHAR c = WCHAR(e.code);
        dc.DrawText(&c, 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    // The letter count may have changed, so the scroll range is refitted with each drawing.
    SetUpScrollBar();
}

void CLetterGridDlg::SetUpScrollBar() {
    if (!m_Scroll.m_hWnd)
        return;
    const int count = int(m_Letters.size());
    if (count <= kColumns * kVisibleRows) {
        m_Scroll.ShowWindow(SW_HIDE);
        m_nScrollRow = 0;
        m_nLastScrollRow = 0;
        return;
    }
    m_nLastScrollRow = LetterGrid::LastScrollRow(count);
    // Removing letters can shorten the list below the present position: row 7 becomes 4 when 4 is
    // now the last.
    m_nScrollRow = std::min(m_nScrollRow, m_nLastScrollRow);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // Windows lets the thumb reach nMax - nPage + 1, which with this value is exactly
    // m_nLastScrollRow.
    info.nMax = m_nLastScrollRow + kVisibleRows - 1;
    info.nPage = kVisibleRows;
    info.nPos = m_nScrollRow;
    m_Scroll.SetScrollInfo(&info);
    m_Scroll.ShowWindow(SW_SHOW);
}

// Callers may pass a row out of range, as it is clamped here. Returns false when the position does
// not change, and then neither OnScrolled nor a repaint follows.
bool CLetterGridDlg::ScrollToRow(int row) {
    row = std::clamp(row, 0, m_nLastScrollRow);
    if (row == m_nScrollRow)
        return false;
    m_nScrollRow = row;
    m_Scroll.SetScrollPos(row, TRUE);
    OnScrolled();
    m_Grid.Invalidate(FALSE);
    return true;
}

void CLetterGridDlg::OnLButtonDown(UINT flags, CPoint point) {
    if (m_Grid.m_hWnd) {
        // The cells lie in the control's client area, inside its border.
        CRect grid;
        m_Grid.GetClientRect(&grid);
        m_Grid.ClientToScreen(&grid);
        ScreenToClient(&grid);
        if (grid.PtInRect(point)) {
            // The point is passed on relative to the grid's client corner, as LetterAt expects.
            OnGridClick(point - grid.TopLeft());
            return;
        }
    }
    CDialog::OnLButtonDown(flags, point);
}

void CLetterGridDlg::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    switch (code) {
    case SB_LINEUP: ScrollToRow(m_nScrollRow - 1); break;
    case SB_LINEDOWN: ScrollToRow(m_nScrollRow + 1); break;
    // A page moves by two rows, not by the visible height.
    case SB_PAGEUP: ScrollToRow(m_nScrollRow - 2); break;
    case SB_PAGEDOWN: ScrollToRow(m_nScrollRow + 2); break;
    case SB_THUMBTRACK:
    // The bar's range is in rows, so the thumb position is already a row number.
    case SB_THUMBPOSITION: ScrollToRow(int(pos)); break;
    default: break;
    }
}

int CLetterGridDlg::LetterAt(CPoint p) const {
    // Tested before the division, which rounds towards zero: -5 / 20 is 0 and would hit the first
    // column.
    if (p.x < 0 || p.y < 0 || m_nCellSize <= 0)
        return -1;
    const auto index = LetterGrid::CellIndex(p.x / m_nCellSize, p.y / m_nCellSize, m_nScrollRow, int(m_Letters.size()));
    return index ? *index : -1;
}

// The reverse of LetterAt: with 20-pixel cells, a letter in column 2, two rows below the scroll
// row, gives (50, 50). A letter scrolled out of view gives a point outside the grid.
CPoint CLetterGridDlg::CellCentre(int index) const {
    const int row = index / kColumns - m_nScrollRow;
    return CPoint((index % kColumns) * m_nCellSize + m_nCellSize / 2, row * m_nCellSize + m_nCellSize / 2);
}

std::vector<WORD> CLetterGridDlg::TypedCodes() const {
    std::vector<WORD> codes;
    if (!m_Edit.m_hWnd)
        return codes;
    const CStringW text = m_Edit.GetWideText();
    // Takes one code per UTF-16 unit, so a character stored as a surrogate pair gives two.
    for (int i = 0; i < text.GetLength(); ++i)
        codes.push_back(WORD(text[i]));
    return codes;
}

void CLetterGridDlg::OnEditChanged() {
    if (CWnd* add = GetDlgItem(kAdd))
        add->EnableWindow(m_Edit.GetTextLength() > 0 && int(m_Letters.size()) < LetterGrid::kMaxLetters);
}

BOOL CLetterGridDlg::IsMenuCommandEnabled(UINT id) const {
    long start = 0, end = 0;
    m_Edit.GetSel(start, end);
    switch (id) {
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case 32810: return start != end;
    case ID_EDIT_PASTE: return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
    case ID_EDIT_SELECT_ALL: return m_Edit.GetTextLength() > 0;
    default: return FALSE;
    }
}

void CLetterGridDlg::OnEditContextMenu(CPoint screen) {
    CMenu menu;
    if (!menu.LoadMenu(kEditMenu))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // The menu is loaded afresh for each click, so its items are set from the current selection,
    // text and clipboard.
    for (UINT id : {UINT(ID_EDIT_CUT), UINT(ID_EDIT_COPY), 32810u, UINT(ID_EDIT_PASTE), UINT(ID_EDIT_SELECT_ALL)})
        popup->EnableMenuItem(id, MF_BYCOMMAND | (IsMenuCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// Cutting, pasting and deleting change the text, and the EN_CHANGE that follows updates the Add
// button through OnEditChanged.
void CLetterGridDlg::OnEditCut() {
    m_Edit.Cut();
}

void CLetterGridDlg::OnEditCopy() {
    m_Edit.Copy();
}

void CLetterGridDlg::OnEditPaste() {
    m_Edit.Paste();
}

void CLetterGridDlg::OnEditDelete() {
    m_Edit.ReplaceSel("");
}

void CLetterGridDlg::OnEditSelectAll() {
    // From 0 to -1 selects the whole text.
    m_Edit.SetSel(0, -1);
}
