/*
 * Drives the grid of names from opening to OK or Cancel, working on the text copies in m_work.
 * OnInitDialog makes the copies and fills the grid; inserting and deleting then change every
 * copy's name list and the grid rows together, keeping m_nRows equal to m_list.m_nLastRow. The
 * current row and column are mirrored into the list control for painting, while m_nPrevRow and
 * m_nPrevCol let a click outside the rows go back to the last cell. Of the two ways out, OnOK
 * hands the copies to ApplyCopiesToDocument and OnCancel does not.
 */
#include "editor/ui/dialogs/namedrop/NameDropListDlg.h"

#include "editor/ui/dialogs/namedrop/NameDropListDlgView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"

#include "editor/ui/dialogs/namedrop/NameDropFiles.h"

#include "platform/core/strings/CodePage.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

// The list's scroll command and the preview's click command share one handler, as both end an open
// edit. CheckCellCommand arrives in the middle of the list's painting.
BEGIN_MESSAGE_MAP(CNameDropListDlg, CDialog)
    ON_NOTIFY(NM_CLICK, CNameDropListDlg::ListId, &CNameDropListDlg::OnListClick)
    ON_NOTIFY(NM_DBLCLK, CNameDropListDlg::ListId, &CNameDropListDlg::OnListDblClk)
    ON_NOTIFY(NM_SETFOCUS, CNameDropListDlg::ListId, &CNameDropListDlg::OnListSetFocus)
    ON_COMMAND(CNameDropListDlg::EditId, &CNameDropListDlg::OnEditName)
    ON_COMMAND(CNameDropListDlg::InsertId, &CNameDropListDlg::OnInsertName)
    ON_COMMAND(CNameDropListDlg::DeleteId, &CNameDropListDlg::OnDeleteName)
    ON_COMMAND(CNameDropListDlg::ReadCsvId, &CNameDropListDlg::OnReadCsv)
    ON_COMMAND(CNameDropListDlg::WriteCsvId, &CNameDropListDlg::OnWriteCsv)
    ON_COMMAND(CNameDropListDlg::SendToLinkId, &CNameDropListDlg::OnSendToLink)
    ON_COMMAND(CNameDropListDlg::SaveToFolderId, &CNameDropListDlg::OnSaveToFolder)
    ON_COMMAND(CNameDropListDlgView::ClickedCommand, &CNameDropListDlg::OnFinishEditCommand)
    ON_COMMAND(CNameDropListCtrl::ScrolledCommand, &CNameDropListDlg::OnFinishEditCommand)
    ON_COMMAND(CNameDropListCtrl::CheckCellCommand, &CNameDropListDlg::OnCheckName)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// A text's present wording: its letters' codes, a carriage return before each letter that starts
// a line, and one after the last letter for each line that starts beyond it (an empty last line).
std::u16string NameDropWordingOf(const CEmbText& text) {
    // For letters A, B, C a line start at 2 gives A, B, return, C; a line start at 3 gives A, B,
    // C, return.
    std::u16string wording;
    const CLineStarts& starts = text.GetLineStarts();
    const int n = text.GetLetterCount();
    for (int i = 0; i < n; ++i) {
        if (std::find(starts.begin(), starts.end(), WORD(i)) != starts.end())
            wording += char16_t(13);
        wording += char16_t(text.GetLetter(i)->m_Code);
    }
    for (const WORD start : starts)
        if (int(start) >= n)
            wording += char16_t(13);
    return wording;
}

} // namespace

CNameDropListDlg::CNameDropListDlg(CWnd* parent, CHoopdeskDoc& document, INameDropHost& host)
    : CDialog(IDD, parent), m_Doc(document), m_Host(host) {}

CNameDropListDlg::~CNameDropListDlg() {
    CloseEditor();
    m_pPreview.reset();
    // The sewing order refers to the copies, so it is emptied before they are destroyed.
    m_work.sewOrder.RemoveAll();
    m_work.texts.clear();
}

void CNameDropListDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, int(ListId), m_list);
}

BOOL CNameDropListDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_list to its window; the list cannot be
    // used before it.
    CDialog::OnInitDialog();
    CopyTextObjects(m_work);
    m_nColumns = int(m_work.texts.size());
    int n = 0;
    for (const auto& copy : m_work.texts)
        n = std::max(n, copy->GetNameCount());
    const int first = m_work.texts.empty() ? 0 : std::max(m_work.texts.front()->GetNameIndex(), 0);
    // The grid must reach the row of the current name even when fewer names are stored: with none
    // stored and name index 2, n becomes 3.
    if (n <= first)
        n = first + 1;
    m_list.InitList(m_nColumns, n, 0);
    LoadNamesIntoGrid();
    m_list.m_pOwner = this;

    CRect grid, cancel;
    m_list.GetWindowRect(&grid);
    ScreenToClient(&grid);
    if (CWnd* button = GetDlgItem(IDCANCEL)) {
        button->GetWindowRect(&cancel);
        ScreenToClient(&cancel);
    }
    CRect client;
    GetClientRect(&client);
    // The preview's bottom edge is at most 310: a grid bottom of 280 and a client bottom of 400
    // give 340, cut to 310. Its right edge is at least 20 past the grid, leaving a width of 10 or
    // more.
    const int bottom = std::min(310, std::max(grid.bottom, int(client.bottom) - 60));
    const CRect area(grid.right + 10, grid.top, std::max(cancel.right, grid.right + 20), bottom);
    m_pPreview = std::make_unique<CNameDropListDlgView>(area, this, m_Doc);
    m_pPreview->UpdatePreview(m_Doc.m_SewOrderList);

    // LoadNamesIntoGrid has set m_nCurName, so the dialog opens on the name the first text shows
    // now.
    m_nCurRow = m_nPrevRow = std::max(m_nCurName, 0);
    m_nCurCol = 1;
    m_list.SetItemState(m_nCurRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetFocus();
    SetGridCurrentCell();
    ShowName(m_nCurRow, FALSE);
    m_list.Invalidate();
    UpdateButtons(FALSE, TRUE);

    // Greyed, the button's tip says why.
    const UINT refusal = m_Host.SendToLinkRefusal();
    m_Greyed.Enable(GetDlgItem(int(SendToLinkId)), refusal == 0, refusal);
    // FALSE tells the dialog manager to leave the focus on the list, where it was set above.
    return FALSE;
}

void CNameDropListDlg::SetGridCurrentCell() {
    m_list.m_nCurRow = m_nCurRow;
    m_list.m_nCurCol = m_nCurCol;
}

// Brings every text to a common row count, so that one row index is valid in all the name lists. A
// text without names gets its present wording on the current row and empty names elsewhere: with
// m_nCurName 2 and n 3 the list is empty, empty, wording. Grid column j belongs to copy j, as
// column 0 holds the numbers.
void CNameDropListDlg::LoadNamesIntoGrid() {
    if (m_work.texts.empty())
        return;
    m_nCurName = std::max(m_work.texts.front()->GetNameIndex(), 0);
    int n = 1;
    for (const auto& copy : m_work.texts)
        n = std::max(n, copy->GetNameCount());
    n = std::min(std::max(n, m_nCurName + 1), namedrop::kMaxNames);
    for (int j = 1; j <= m_nColumns; ++j) {
        CEmbText& copy = *Copy(j);
        std::vector<std::u16string> names = copy.GetNames();
        if (names.empty()) {
            names.assign(size_t(n), std::u16string());
            names[size_t(m_nCurName)] = NameDropWordingOf(copy);
        } else if (int(names.size()) < n) {
            names.resize(size_t(n));
        }
        copy.SetNames(names);
        for (int row = 0; row < n && row < int(names.size()); ++row)
            m_list.SetItemText(row, j, namedrop::CellText(names[size_t(row)]));
    }
    m_nRows = n;
    m_list.m_nLastRow = n;
}

// Negative rows are skipped, so callers pass -1 when there is no second row.
void CNameDropListDlg::InvalidateRows(int row, int second) {
    for (const int r : {row, second}) {
        CRect rect;
        if (r >= 0 && m_list.GetItemRect(r, &rect, LVIR_BOUNDS))
            m_list.InvalidateRect(&rect, FALSE);
    }
}

// Sets m_nCurRow but not m_nPrevRow, which is left to the caller. The list is given the focus
// here, and OnListSetFocus ends any edit still open at that moment.
void CNameDropListDlg::SelectRow(int row) {
    m_nCurRow = row;
    SetGridCurrentCell();
    ShowName(row, FALSE);
    if (m_list.GetSafeHwnd()) {
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(row, FALSE);
        m_list.SetFocus();
    }
    InvalidateRows(row, m_nPrevRow);
}

void CNameDropListDlg::UpdateButtons(BOOL enableOK, BOOL enableCancel) {
    if (!GetSafeHwnd())
        return;
    const int c = NameCount();
    const BOOL selected = m_list.GetSafeHwnd() && m_list.GetNextItem(-1, LVNI_SELECTED) >= 0;
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* item = GetDlgItem(int(id)))
            item->EnableWindow(on);
    };
    enable(IDOK, enableOK);
    enable(IDCANCEL, enableCancel);
    enable(EditId, selected && m_nCurCol != 0 && !IsEditing());
    // Inserting needs room for another name and is off while the append row itself is being
    // edited.
    enable(InsertId, selected && c < namedrop::kMaxNames && m_nCurRow <= c && !(m_nCurRow == c && IsEditing()) &&
                         m_nCurRow < namedrop::kMaxNames - 1);
    // The append row holds no name to delete, and at least one name has to remain.
    enable(DeleteId, selected && m_nCurRow != c && c >= 2);
}

void CNameDropListDlg::InsertNameRow() {
    const int c = NameCount();
    if (c >= namedrop::kMaxNames)
        return;
    // The grid's rows with the append row among them get an empty row at the current row; the
    // first c + 1 rows are the names then (a name stored on the append row stays in the list).
    const int at = std::max(m_nCurRow, 0);
    for (auto& copy : m_work.texts) {
        std::vector<std::u16string> names = copy->GetNames();
        names.resize(size_t(c) + 1);
        // With names A, B, C and row 1 current, the list becomes A, empty, B, C. OnOK calls this
        // with the current row at c + 1, past the append row: nothing is inserted then, and the
        // name just typed at index c is kept as the new last name.
        if (at <= c)
            names.insert(names.begin() + at, std::u16string());
        names.resize(size_t(c) + 1);
        copy->SetNames(names);
    }
    m_nRows = c + 1;
    if (m_list.GetSafeHwnd()) {
        m_list.InsertItem(std::min(at, m_list.GetItemCount()), "");
        // When the list becomes full, the append row pushed down to index kMaxNames is removed.
        if (c + 1 == namedrop::kMaxNames && m_list.GetItemCount() > namedrop::kMaxNames)
            m_list.DeleteItem(namedrop::kMaxNames);
        m_list.m_nLastRow = c + 1;
        m_list.Invalidate();
    }
}

void CNameDropListDlg::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    const int c = NameCount();
    if (IsEditing())
        FinishEdit();
    const int row = item->iItem, column = item->iSubItem;
    // A click outside the rows returns to the previous cell instead of leaving the grid without a
    // selection.
    if (row < 0) {
        m_nCurCol = m_nPrevCol;
        m_nCurRow = m_nPrevRow;
        m_list.SetItemState(m_nCurRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetFocus();
        SetGridCurrentCell();
        InvalidateRows(m_nCurRow, -1);
        UpdateButtons(TRUE, TRUE);
        return;
    }
    m_nCurRow = row;
    m_nCurCol = column;
    // Another text in the same row needs only a new highlight; the row is not laid out again
    // through ShowName.
    if (column >= 1 && row == m_nPrevRow) {
        m_nPrevCol = m_nCurCol;
        SetGridCurrentCell();
        InvalidateRows(row, -1);
        UpdateButtons(TRUE, TRUE);
        return;
    }
    m_nPrevCol = m_nCurCol;
    if (column >= 1) {
        m_nPrevRow = row;
        // Reached only for a click in the number column. With 3 names, row 3 becomes an empty
        // fourth name and row 4 is selected as the append row. One name short of the limit there
        // is no room for a further append row, so the row is just selected.
        SelectRow(row);
    } else if (row == c && c < namedrop::kMaxNames - 1) {
        // The "+" row: a new empty name, and the "+" row after it becomes current.
        m_nPrevRow = c;
        m_nCurRow = c;
        InsertNameRow();
        m_nCurRow = c + 1;
        SelectRow(c + 1);
        m_nPrevRow = c + 1;
    } else {
        m_nPrevRow = row;
        SelectRow(row);
    }
    UpdateButtons(TRUE, TRUE);
    // The number column does not stay current: m_nPrevCol was set to 0 along with it, so column 1
    // is taken. The list is told again at the end because SelectRow passed it the old column.
    if (m_nCurCol == 0)
        m_nCurCol = m_nPrevCol == 0 ? 1 : m_nPrevCol;
    if (m_nCurCol == 0)
        m_nCurCol = 1;
    m_nPrevCol = m_nCurCol;
    SetGridCurrentCell();
}

void CNameDropListDlg::OnListDblClk(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (item->iItem < 0) {
        m_nCurCol = m_nPrevCol;
        m_nCurRow = m_nPrevRow;
        SetGridCurrentCell();
        UpdateButtons(TRUE, TRUE);
        return;
    }
    m_nCurRow = item->iItem;
    m_nCurCol = item->iSubItem;
    SetGridCurrentCell();
    // Must be set before BeginEdit, as in OnEditName, while m_nCurRow is the row about to be
    // edited.
    m_bAppendRow = m_nCurRow == NameCount();
    if (m_nCurCol != 0)
        BeginEdit();
    UpdateButtons(TRUE, TRUE);
}

void CNameDropListDlg::OnListSetFocus(NMHDR*, LRESULT* result) {
    *result = 0;
    // Focus coming back to the list means the user has left the in-place editor.
    if (IsEditing())
        FinishEdit();
}

void CNameDropListDlg::OnFinishEditCommand() {
    if (IsEditing())
        FinishEdit();
}

void CNameDropListDlg::OnLButtonDown(UINT flags, CPoint point) {
    if (IsEditing())
        FinishEdit();
    CDialog::OnLButtonDown(flags, point);
}

// Answers DrawCell through m_bCheckFailed and runs for each cell it asks about, so slow work here
// slows painting. A column without a copy, or a row past the end of the names such as the append
// row, counts as passed.
void CNameDropListDlg::OnCheckName() {
    m_list.m_bCheckFailed = 0;
    CEmbText* copy = Copy(m_list.m_nCheckCol);
    if (!copy)
        return;
    const std::vector<std::u16string>& names = copy->GetNames();
    if (m_list.m_nCheckRow >= 0 && int(names.size()) > m_list.m_nCheckRow)
        m_list.m_bCheckFailed = m_Host.HasUnsewableChar(*copy, names[size_t(m_list.m_nCheckRow)]) ? 1 : 0;
}

void CNameDropListDlg::OnEditName() {
    m_bAppendRow = m_nCurRow == NameCount();
    BeginEdit();
    m_list.Invalidate();
    UpdateButtons(TRUE, TRUE);
}

void CNameDropListDlg::OnInsertName() {
    if (IsEditing()) {
        // Before each CommitEdit call here and in OnOK, m_nPrevRow is set to the edited row. The
        // commit comes before InsertNameRow, which moves the names from the current row down by
        // one.
        m_nPrevRow = m_nCurRow;
        CommitEdit();
        ShowName(m_nCurRow, FALSE);
    }
    InsertNameRow();
    CloseEditor();
    SelectRow(m_nCurRow);
    UpdateButtons(TRUE, TRUE);
}

void CNameDropListDlg::OnDeleteName() {
    CloseEditor();
    const int c = NameCount();
    if (c <= 1 || m_nCurRow < 0 || m_nCurRow >= c)
        return;
    for (auto& copy : m_work.texts) {
        std::vector<std::u16string> names = copy->GetNames();
        // Cutting or padding to c first makes m_nCurRow a valid index in every copy's list.
        names.resize(size_t(c));
        names.erase(names.begin() + m_nCurRow);
        copy->SetNames(names);
    }
    m_nRows = c - 1;
    m_list.DeleteItem(m_nCurRow);
    // A full grid has no append row, so one is added at the end once a name is gone.
    if (c == namedrop::kMaxNames)
        m_list.InsertItem(namedrop::kMaxNames - 1, "");
    m_list.m_nLastRow = c - 1;
    // Deleting the last of 3 names, row 2, selects row 1; otherwise the name that moved up is
    // selected.
    SelectRow(std::min(m_nCurRow, c - 2));
    UpdateButtons(TRUE, TRUE);
    m_list.Invalidate();
}

// ApplyCopiesToDocument takes the copies as they are laid out, so each branch first settles any
// edit and the row to show. An append row without text falls back to the last name, c - 1.
void CNameDropListDlg::OnOK() {
    const int c = NameCount();
    if (!IsEditing()) {
        if (m_nCurRow == c && c < namedrop::kMaxNames - 1) {
            ShowName(c - 1, FALSE);
        } else if (m_nCurRow == c && c == namedrop::kMaxNames - 1) {
            // Here the append row is the last row the list can have, and it becomes an empty name.
            SetRowCount(namedrop::kMaxNames);
        }
    } else {
        const CString text = EditorText();
        if (m_nCurRow == c) {
            if (text.IsEmpty()) {
                ShowName(c - 1, FALSE);
            } else {
                m_nPrevRow = c;
                // Moving the current row past the append row makes InsertNameRow raise the count
                // without shifting the typed name, which ShowName then lays out from row c.
                m_nCurRow = c + 1;
                CommitEdit();
                InsertNameRow();
                ShowName(c, FALSE);
            }
        } else {
            m_nPrevRow = m_nCurRow;
            ++m_nCurRow;
            CommitEdit();
            ShowName(m_nPrevRow, FALSE);
        }
    }
    CloseEditor();
    // The count stays the same; the call brings every copy's list to exactly that length before
    // the commit.
    SetRowCount(NameCount());
    ApplyCopiesToDocument(m_work, FALSE);
    // The preview is destroyed while the dialog's window still exists, in OnCancel as well.
    m_pPreview.reset();
    m_Doc.SetModifiedFlag(TRUE);
    EndDialog(IDOK);
}

void CNameDropListDlg::OnCancel() {
    CloseEditor();
    m_pPreview.reset();
    EndDialog(IDCANCEL);
}
