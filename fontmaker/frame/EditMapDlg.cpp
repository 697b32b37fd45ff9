/*
 * Edits m_Letters, the working list of codes inherited from CLetterGridDlg. The base turns a mouse
 * press on the grid into OnGridClick, which flips a mark, while OnAdd and OnRemoveMarked change
 * the list itself. A change by any of the three ends in Redraw, which repaints the grid bitmap and
 * sets the Remove button. OK starts disabled and is enabled only by OnAdd and OnRemoveMarked, so
 * marking alone does not enable it.
 */
#include "fontmaker/frame/EditMapDlg.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/MessageMap.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CEditMapDlg, CLetterGridDlg)
    ON_BN_CLICKED(CLetterGridDlg::kAdd, &CEditMapDlg::OnAdd)
    ON_BN_CLICKED(CEditMapDlg::kRemove, &CEditMapDlg::OnRemoveMarked)
END_MESSAGE_MAP()

CEditMapDlg::CEditMapDlg(std::vector<tagLetterInfo2> letters, std::function<BOOL(WORD)> hasLetter, CWnd* parent,
                         bool japanese)
    : CLetterGridDlg(kTemplate, parent, japanese), m_HasLetter(std::move(hasLetter)) {
    // m_Letters is a member of the base class, so it cannot be set in the initialiser list.
    m_Letters = std::move(letters);
}

BOOL CEditMapDlg::OnInitDialog() {
    CLetterGridDlg::OnInitDialog();
    // Attaches m_Scroll and m_Edit and trims the grid to whole cells, so the layout below has to
    // come after it.
    SetUpGrid();
    CWnd* grid = GetDlgItem(kGrid);
    CWnd* caption = GetDlgItem(kCaption);
    CWnd* add = GetDlgItem(kAdd);
    CWnd* remove = GetDlgItem(kRemove);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (grid && caption && add && remove && ok && cancel && m_Scroll.m_hWnd && m_Edit.m_hWnd) {
        auto rectOf = [this](CWnd* w) {
            CRect r;
            w->GetWindowRect(&r);
            ScreenToClient(&r);
            return r;
        };
        const CRect g = rectOf(grid);
        CRect s = rectOf(&m_Scroll);
        m_Scroll.MoveWindow(g.right + 1, g.top, s.Width() + 1, g.Height() + 1);
        s = rectOf(&m_Scroll);
        const CRect c = rectOf(caption);
        caption->MoveWindow(g.left, g.bottom + 10, c.Width(), c.Height());
        const CRect e = rectOf(&m_Edit);
        const int editTop = g.bottom + 10 + c.Height() + 5;
        m_Edit.MoveWindow(g.left, editTop, e.Width(), e.Height());
        const CRect a = rectOf(add);
        add->MoveWindow(g.left + e.Width() + 5, editTop, a.Width(), a.Height());
        const CRect rm = rectOf(remove);
        remove->MoveWindow(g.left + e.Width() + 5 + a.Width() + 5, editTop, rm.Width(), rm.Height());
        const CRect o = rectOf(ok);
        const int buttonsTop = editTop + e.Height() + 5;
        // The buttons are centred on one third and two thirds of the grid's width: with a grid 300
        // wide and buttons 80 wide they start 60 and 160 pixels from its left edge. Cancel takes
        // the size of OK.
        ok->MoveWindow(g.left + g.Width() / 3 - o.Width() / 2, buttonsTop, o.Width(), o.Height());
        cancel->MoveWindow(g.left + 2 * g.Width() / 3 - o.Width() / 2, buttonsTop, o.Width(), o.Height());
        CRect window;
        GetWindowRect(&window);
        CRect client;
        GetClientRect(&client);
        const int frameX = window.Width() - client.Width(), frameY = window.Height() - client.Height();
        // The 30 is the sum of the gaps: 10 above the caption, 5 above the edit row, 5 above the
        // buttons and 10 below them. SetWindowPos takes the outer size, hence the added frame.
        SetWindowPos(nullptr, 0, 0, s.right + frameX, g.bottom + c.Height() + e.Height() + o.Height() + 30 + frameY,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    for (int id : {int(kAdd), int(kRemove), int(IDOK)})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(FALSE);
    // DrawGrid selects this font, so it must exist first.
    MakeGridFont();
    DrawGrid(true);
    return TRUE;
}

void CEditMapDlg::Redraw() {
    DrawGrid(true);
    if (CWnd* remove = GetDlgItem(kRemove))
        remove->EnableWindow(std::any_of(m_Letters.begin(), m_Letters.end(), [](const tagLetterInfo2& e) { return e.marked; }));
    m_Grid.Invalidate(FALSE);
}

void CEditMapDlg::OnGridClick(CPoint inGrid) {
    const int index = LetterAt(inGrid);
    // The space is never removed.
    if (index < 0 || m_Letters[size_t(index)].code == 32)
        return;
    m_Letters[size_t(index)].marked = !m_Letters[size_t(index)].marked;
    Redraw();
}

void CEditMapDlg::OnAdd() {
    std::vector<WORD> codes;
    for (const tagLetterInfo2& e : m_Letters)
        codes.push_back(e.code);
    const LetterGrid::TypedCodes typed = LetterGrid::CollectTypedCodes(codes, TypedCodes());
    if (typed.alreadyPresent)
        AfxMessageBox(kMsgAlreadyThere, MB_OK);
    m_Edit.SetWideText(CStringW());
    if (typed.added.empty())
        return;
    // Old marks are cleared so that red shows just the codes of this addition; when nothing was
    // added, the return above leaves them alone.
    for (tagLetterInfo2& e : m_Letters)
        e.marked = FALSE;
    // The two space characters count as having a letter without asking; with no callback, other
    // codes count as having none.
    for (WORD c : typed.added)
        m_Letters.push_back({c, c == 32 || c == 0x3000 || (m_HasLetter && m_HasLetter(c)), TRUE});
    Redraw();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CEditMapDlg::OnRemoveMarked() {
    m_Letters.erase(std::remove_if(m_Letters.begin(), m_Letters.end(), [](const tagLetterInfo2& e) { return e.marked; }),
                    m_Letters.end());
    Redraw();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}
