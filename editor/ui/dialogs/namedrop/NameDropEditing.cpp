// The in-place editor of the name drop grid and the dialog's keys.
#include "editor/ui/dialogs/namedrop/NameDropListDlg.h"

#include "editor/ui/dialogs/namedrop/NameDropFiles.h"

#include "editor/model/lettering/EmbText.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

namespace {

// Keys that never open the editor: they keep their ordinary meaning in the grid.
bool NameDropPassesKey(UINT key) {
    // Inclusive ranges of virtual key codes. Enter (13) and Delete (46) fall inside one and pass;
    // Backspace (8), Space (32), the digits, the letters and the numeric pad fall between them and
    // open the editor.
    static constexpr std::pair<UINT, UINT> kRanges[] = {
        {1, 6},     {9, 9},     {12, 13},   {16, 25},   {27, 31},   {33, 47},   {91, 93},
        {95, 95},   {112, 135}, {144, 150}, {160, 183}, {186, 192}, {219, 223}, {225, 228},
        {230, 231}, {233, 254}};
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [key](const auto& range) { return key >= range.first && key <= range.second; });
}

} // namespace

// Without an editor the result is empty, just as for an empty editor, so callers that care test
// IsEditing() first.
CString CNameDropListDlg::EditorText() const {
    CString text;
    if (m_list.m_pEdit)
        m_list.m_pEdit->GetWindowText(text);
    return text;
}

// Drops the editor without storing its text; whoever wants to keep the typing calls CommitEdit()
// before this.
void CNameDropListDlg::CloseEditor() {
    if (!m_list.m_pEdit)
        return;
    CRichEditCtrl* editor = m_list.m_pEdit;
    // The member is cleared before the window is hidden and destroyed, so a handler that runs
    // during those calls finds no editor instead of a half-destroyed one.
    m_list.m_pEdit = nullptr;
    if (editor->GetSafeHwnd()) {
        editor->ShowWindow(SW_HIDE);
        editor->DestroyWindow();
    }
    delete editor;
}

BOOL CNameDropListDlg::BeginEdit() {
    // Column 0 holds no names: with three texts only columns 1 to 3 can be edited.
    if (IsEditing() || !m_list.GetSafeHwnd() || m_nCurCol < 1 || m_nCurCol > m_nColumns)
        return FALSE;
    CRect cell;
    m_list.GetCellRect(m_nCurRow, m_nCurCol, LVIR_LABEL, &cell);
    // The editor is a child of the dialog, not of the list, so the cell goes from list to screen
    // to dialog coordinates.
    m_list.ClientToScreen(&cell);
    ScreenToClient(&cell);
    auto* editor = new CRichEditCtrl;
    if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, cell, this,
                        EditorId)) {
        delete editor;
        return FALSE;
    }
    // PlaceEditor() reaches the editor through this member, so it is set first; until then a
    // failed Create has to delete the object itself.
    m_list.m_pEdit = editor;
    PlaceEditor();
    // CommitEdit() writes to the previous cell, not the current one, so both must name the cell
    // being edited from the start.
    m_nPrevRow = m_nCurRow;
    m_nPrevCol = m_nCurCol;
    editor->LimitText(EditorLimit);
    editor->SetSel(0, -1);
    editor->SetFocus();
    return TRUE;
}

// Moves the one open editor to the current cell and loads that cell's text, overwriting what was
// typed. Callers commit beforehand. The previous column is updated here, but the previous row is
// left to the caller.
void CNameDropListDlg::PlaceEditor() {
    CRichEditCtrl* editor = m_list.m_pEdit;
    if (!editor || m_nCurRow >= namedrop::kMaxNames || m_nCurRow < 0)
        return;
    editor->SetWindowText(m_list.GetItemText(m_nCurRow, m_nCurCol));
    m_nPrevCol = m_nCurCol;
    // Scrolling comes before the rectangle is read, because it shifts the cell.
    ScrollCellIntoView();
    CRect cell;
    m_list.GetCellRect(m_nCurRow, m_nCurCol, LVIR_LABEL, &cell);
    m_list.ClientToScreen(&cell);
    ScreenToClient(&cell);
    editor->MoveWindow(&cell);
    editor->ShowWindow(SW_SHOW);
    editor->SetSel(0, -1);
    editor->SetFocus();
}

void CNameDropListDlg::ScrollCellIntoView() {
    if (m_nCurRow < 0 || m_nCurRow >= namedrop::kMaxNames || !m_list.GetSafeHwnd())
        return;
    m_list.EnsureVisible(m_nCurRow, FALSE);
}

// Stores the editor's text in the cell m_nPrevRow, m_nPrevCol, both in the grid and in the name
// list of that column's text. The editor stays open, so callers may move it on or close it
// afterwards.
void CNameDropListDlg::CommitEdit() {
    if (!IsEditing())
        return;
    CEmbText* copy = Copy(m_nPrevCol);
    if (!copy || m_nPrevRow < 0 || m_nPrevRow >= namedrop::kMaxNames)
        return;
    const CString text = EditorText();
    m_list.SetItemText(m_nPrevRow, m_nPrevCol, text);
    // The list may grow past the row count here (a name typed on the append row); the count
    // follows when the row is inserted.
    std::vector<std::u16string> names = copy->GetNames();
    // With three names, a commit on row 3 lengthens this text's list to four. The other texts'
    // lists are not changed here.
    if (size_t(m_nPrevRow) >= names.size())
        names.resize(size_t(m_nPrevRow) + 1);
    names[size_t(m_nPrevRow)] = namedrop::NameOf(text);
    copy->SetNames(names);
}

// Ends an edit in one of three ways: a filled append row becomes a new name, an empty append row
// is left alone, and an ordinary row is committed and stays current.
void CNameDropListDlg::FinishEdit() {
    if (!IsEditing())
        return;
    m_nPrevRow = m_nCurRow;
    // The step ahead is what InsertNameRow() is called with: after typing on append row 3, the
    // previous row is 3 and the current row 4. The other two branches take the step back.
    ++m_nCurRow;
    const CString text = EditorText();
    if (m_bAppendRow && !text.IsEmpty()) {
        CommitEdit();
        InsertNameRow();
        // A name typed on row 499 would leave the current row at 500, beyond the last one.
        if (m_nCurRow >= namedrop::kMaxNames)
            m_nCurRow = namedrop::kMaxNames - 1;
        SelectRow(m_nCurRow);
        UpdateButtons(TRUE, TRUE);
        m_bAppendRow = 0;
        m_nPrevRow = m_nCurRow;
        m_list.EnsureVisible(m_nCurRow, FALSE);
    } else if (m_bAppendRow) {
        --m_nCurRow;
        m_nPrevRow = m_nCurRow;
        SelectRow(m_nCurRow);
        UpdateButtons(TRUE, TRUE);
        m_bAppendRow = 0;
    } else {
        CommitEdit();
        SelectRow(m_nPrevRow);
        m_nCurRow = m_nPrevRow;
        UpdateButtons(TRUE, TRUE);
    }
}

// Returning TRUE swallows the key; other keys go to the base class. For Enter and the Up and Down
// arrows, key-down moves and commits while key-up lays out the name through ShowName(), so holding
// a key runs through the rows without refitting the texts for each.
BOOL CNameDropListDlg::PreTranslateMessage(MSG* msg) {
    const bool down = msg->message == WM_KEYDOWN;
    const bool up = msg->message == WM_KEYUP;
    if (!down && !up)
        return CDialog::PreTranslateMessage(msg);
    const UINT key = UINT(msg->wParam);
    const bool editing = IsEditing() != FALSE;
    // The name count is also the index of the append row. It is taken before any change, so code
    // that inserts a row must not rely on it afterwards.
    const int c = NameCount();
    const int last = namedrop::kMaxNames - 1;
    auto followCell = [this] { SetGridCurrentCell(); };

    // Escape gives up the typing in the cell, which keeps its name; only a second Escape cancels
    // the dialog with every name typed before.
    if (key == VK_ESCAPE && editing) {
        if (down) {
            CloseEditor();
            m_bAppendRow = 0;
            SelectRow(m_nCurRow);
            UpdateButtons(TRUE, TRUE);
            InvalidateRows(m_nCurRow, -1);
        }
        return TRUE;
    }
    if (key == VK_RETURN && editing) {
        if (up) {
            if (m_nCurRow != namedrop::kMaxNames) {
                ShowName(m_nCurRow, TRUE);
                return TRUE;
            }
            return CDialog::PreTranslateMessage(msg);
        }
        if (m_nCurRow > last)
            return CDialog::PreTranslateMessage(msg);
        if (m_nCurRow == last) {
            // The 500th name completes the list: no append row any more.
            m_nPrevRow = last;
            CommitEdit();
            // The commit may have lengthened only the edited text's list; this brings the lists of
            // all copies to 500.
            SetRowCount(namedrop::kMaxNames);
            m_bAppendRow = 0;
            m_list.m_nLastRow = namedrop::kMaxNames;
            if (m_list.GetItemCount() > namedrop::kMaxNames)
                m_list.DeleteItem(namedrop::kMaxNames);
            UpdateButtons(TRUE, TRUE);
            SelectRow(last);
            return TRUE;
        }
        // The row being left is noted before the current row moves, since the commit goes to the
        // previous row.
        m_nPrevRow = m_nCurRow;
        CommitEdit();
        ++m_nCurRow;
        if (m_nPrevRow == c) {
            // Enter on an empty append row leaves the list as it is.
            if (EditorText().IsEmpty()) {
                m_nCurRow = c;
                return TRUE;
            }
            UpdateButtons(TRUE, TRUE);
            InsertNameRow();
        }
        // Counted again because a row may just have been inserted. With three names, Enter on row
        // 1 leads to row 2, an ordinary row, and Enter on row 2 leads to row 3, the append row.
        const int now = NameCount();
        if (m_nCurRow != now) {
            m_bAppendRow = 0;
        } else {
            UpdateButtons(TRUE, TRUE);
            m_bAppendRow = 1;
        }
        followCell();
        PlaceEditor();
        InvalidateRows(m_nCurRow, m_nPrevRow);
        return TRUE;
    }
    if (key == VK_TAB && editing && down) {
        m_nPrevCol = m_nCurCol;
        m_nPrevRow = m_nCurRow;
        CommitEdit();
        // Tab stays in its row and wraps: after the last text's column comes column 1.
        m_nCurCol = m_nCurCol >= m_nColumns ? 1 : m_nCurCol + 1;
        followCell();
        PlaceEditor();
        return TRUE;
    }
    if ((key == VK_LEFT || key == VK_RIGHT) && !editing && down) {
        const bool left = key == VK_LEFT;
        // The column stays within 1 and m_nColumns; at either end the key is swallowed without a
        // move. While editing, these keys are not caught and move the caret.
        if (left ? (m_nCurCol >= 2 && m_nCurCol <= m_nColumns) : (m_nCurCol < m_nColumns)) {
            m_nPrevCol = m_nCurCol;
            m_nCurCol += left ? -1 : 1;
            followCell();
            ScrollCellIntoView();
            InvalidateRows(m_nCurRow, -1);
        }
        return TRUE;
    }
    if ((key == VK_UP || key == VK_DOWN) && editing) {
        if (up) {
            ShowName(m_nCurRow, TRUE);
            return TRUE;
        }
        const CString text = EditorText();
        if (key == VK_UP) {
            if (m_nCurRow < 0)
                return CDialog::PreTranslateMessage(msg);
            if (m_nCurRow == 0)
                return TRUE;
            if (m_nCurRow == c && !text.IsEmpty()) {
                // Traced with three names: row 3 is committed, the current row becomes 4 for
                // InsertNameRow(), and subtracting 2 puts it on row 2, just above the new name.
                m_nPrevRow = c;
                CommitEdit();
                ++m_nCurRow;
                InsertNameRow();
                m_nCurRow -= 2;
                PlaceEditor();
                InvalidateRows(m_nCurRow, m_nPrevRow);
                m_bAppendRow = 0;
                UpdateButtons(TRUE, TRUE);
                followCell();
                m_nPrevRow = m_nCurRow;
            } else if (m_nCurRow == c) {
                // Nothing was typed on the append row, so the editor steps up without a commit and
                // no empty name is added.
                --m_nCurRow;
                m_nPrevRow = m_nCurRow;
                PlaceEditor();
                m_bAppendRow = 0;
                UpdateButtons(TRUE, TRUE);
                followCell();
            } else {
                m_nPrevRow = m_nCurRow;
                CommitEdit();
                --m_nCurRow;
                PlaceEditor();
                UpdateButtons(TRUE, TRUE);
                followCell();
            }
            return TRUE;
        }
        if (m_nCurRow >= last)
            return CDialog::PreTranslateMessage(msg);
        // Down does not leave the append row; Enter, or Up with text typed, turns it into a name.
        if (m_nCurRow == c)
            return TRUE;
        m_nPrevRow = m_nCurRow;
        CommitEdit();
        ++m_nCurRow;
        if (m_nCurRow != c) {
            m_bAppendRow = 0;
        } else {
            UpdateButtons(TRUE, TRUE);
            m_bAppendRow = 1;
        }
        PlaceEditor();
        followCell();
        return TRUE;
    }
    if ((key == VK_UP || key == VK_DOWN) && !editing) {
        if (up) {
            ShowName(m_nCurRow, FALSE);
            return TRUE;
        }
        // Without an editor the current row may reach the append row, but with 500 names it stops
        // at 499.
        if (key == VK_UP && m_nCurRow > 0) {
            --m_nCurRow;
            UpdateButtons(TRUE, TRUE);
        } else if (key == VK_DOWN && m_nCurRow < c && m_nCurRow < last) {
            ++m_nCurRow;
            // Cancel stays available: moving down must not take the way out of the dialog.
            UpdateButtons(TRUE, TRUE);
        }
        followCell();
        return CDialog::PreTranslateMessage(msg);
    }
    if (down && !editing) {
        // The high bit of GetKeyState tells that the key is held, so Ctrl combinations do not open
        // the editor.
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (!ctrl && !NameDropPassesKey(key) && m_nCurCol >= 1 && m_nCurRow >= 0 &&
            m_list.GetNextItem(-1, LVNI_SELECTED) >= 0) {
            BeginEdit();
            // The flag is set after the editor opens; FinishEdit() and ShowName() use it to tell a
            // new name from a changed one.
            m_bAppendRow = m_nCurRow == c;
            if (m_bAppendRow)
                UpdateButtons(TRUE, TRUE);
        }
    }
    return CDialog::PreTranslateMessage(msg);
}
