/*
 * The popup works on its own copy of the document's letter list; grid cells, tips and picks are
 * all indexes into that copy, so it is taken again after a letter is added. Tips belong to visible
 * cells and are rebuilt whenever the list or the scroll row changes. Picks and lost activation are
 * reported to the owner by message, and the owner can then query the popup for details. The ribbon
 * control paints its letter itself and passes mouse presses to the plain button behaviour.
 */
#include "fontmaker/frame/SelLetterDlg.h"

#include "fontmaker/model/GlyphwrightDoc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/MessageMap.h"

#include <cstring>

using LetterGrid::kColumns;
using LetterGrid::kVisibleRows;

BEGIN_MESSAGE_MAP(CSelLetterDlg, CLetterGridDlg)
    ON_WM_ACTIVATE()
    ON_BN_CLICKED(CLetterGridDlg::kAdd, &CSelLetterDlg::OnAdd)
END_MESSAGE_MAP()

namespace {

// A null document gives an empty list, so the popup can still come up without one.
std::vector<tagLetterInfo2> LettersOf(const CGlyphwrightDoc* doc) {
    std::vector<tagLetterInfo2> letters;
    if (doc)
        for (const LetterListEntry& e : doc->GetLetterList())
            letters.push_back({e.code, e.hasLetter, FALSE});
    return letters;
}

} // namespace

CSelLetterDlg::CSelLetterDlg(int screenX, int screenY, CWnd* owner, CGlyphwrightDoc* doc, bool japanese)
    : CLetterGridDlg(kTemplate, owner, japanese), m_pOwner(owner), m_pDoc(doc), m_nScreenX(screenX), m_nScreenY(screenY) {
    // Create runs OnInitDialog before it returns, so the document and screen position must already
    // be set. Calling it in this body, not in a base constructor, lets the override here be
    // reached.
    Create(kTemplate, owner);
}

CSelLetterDlg::~CSelLetterDlg() {
    if (m_Tip.GetSafeHwnd())
        m_Tip.DestroyWindow();
}

BOOL CSelLetterDlg::OnInitDialog() {
    CLetterGridDlg::OnInitDialog();
    m_Letters = LettersOf(m_pDoc);
    SetUpGrid();
    CWnd* caption = GetDlgItem(kCaption);
    CWnd* add = GetDlgItem(kAdd);
    if (m_Grid.m_hWnd && caption && add && m_Scroll.m_hWnd && m_Edit.m_hWnd) {
        auto rectOf = [this](CWnd* w) {
            CRect r;
            w->GetWindowRect(&r);
            ScreenToClient(&r);
            return r;
        };
        const CRect g = rectOf(&m_Grid);
        const CRect s = rectOf(&m_Scroll);
        m_Scroll.MoveWindow(g.right + 1, g.top, s.Width() + 1, g.Height() + 1);
        const CRect c = rectOf(caption);
        caption->MoveWindow(g.left, g.bottom + 10, c.Width(), c.Height());
        const CRect e = rectOf(&m_Edit);
        // The controls are stacked from the grid's bottom: with the grid ending at 200 and a
        // caption 12 high, the caption starts at 210 and the edit box at 227.
        const int editTop = g.bottom + 10 + c.Height() + 5;
        m_Edit.MoveWindow(g.left, editTop, e.Width(), e.Height());
        const CRect a = rectOf(add);
        add->MoveWindow(g.left + e.Width() + 5, editTop, a.Width(), a.Height());
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        // SetWindowPos takes outer sizes, so the border and title bar are added to the client
        // size. The 25 in the height is the gaps of 10 and 5 plus 10 below the edit box.
        const int frameX = window.Width() - client.Width(), frameY = window.Height() - client.Height();
        const int width = g.right + 1 + s.Width() + 1 + frameX;
        const int height = g.bottom + c.Height() + e.Height() + 25 + frameY;
        SetWindowPos(nullptr, m_nScreenX, m_nScreenY, width, height, SWP_NOZORDER);
    } else {
        SetWindowPos(nullptr, m_nScreenX, m_nScreenY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (add)
        add->EnableWindow(FALSE);
    MakeGridFont();
    // The tip must exist before BuildGrid, because RefreshTools returns at once without it. If
    // creation fails, the popup still works, only without tips.
    if (m_Tip.Create(this, TTS_NOPREFIX)) {
        m_Tip.SetOwner(0, this);
        m_Tip.SetDelayTime(TTDT_INITIAL, 100);
        m_Tip.Activate(TRUE);
    }
    BuildGrid();
    return TRUE;
}

void CSelLetterDlg::BuildGrid() {
    DrawGrid(false);
    RefreshTools();
}

// Each tool covers a fixed rectangle of the popup's client area and is numbered by visible cell,
// not by letter. All tools carry the same sample text; the character itself is answered by
// GetMatrixCharAtCursor.
void CSelLetterDlg::RefreshTools() {
    if (!m_Tip.GetSafeHwnd())
        return;
    LOGFONTA lf{};
    std::strncpy(lf.lfFaceName, Japanese() ? "ＭＳ ゴシック" : "Arial", sizeof(lf.lfFaceName) - 1);
    m_Tip.SetMatrixFont(lf);
    // All possible ids are removed, since the previous fill may have covered more cells than the
    // next one will.
    for (UINT id = kFirstTip; id < kFirstTip + kColumns * kVisibleRows; ++id)
        m_Tip.DelTool(this, id);
    const CString text = Japanese() ? CString("が") : CString("W");
    CRect grid;
    m_Grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    for (int row = 0; row < kVisibleRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            if (!LetterGrid::CellIndex(column, row, m_nScrollRow, int(m_Letters.size())))
                continue;
            const CRect cell(grid.left + column * m_nCellSize, grid.top + row * m_nCellSize,
                             grid.left + (column + 1) * m_nCellSize, grid.top + (row + 1) * m_nCellSize);
            m_Tip.AddTool(this, text, &cell, kFirstTip + UINT(row * kColumns + column));
        }
}

int CSelLetterDlg::ToolCount() const {
    return m_Tip.GetSafeHwnd() ? m_Tip.GetToolCount() : 0;
}

void CSelLetterDlg::OnScrolled() {
    RefreshTools();
}

BOOL CSelLetterDlg::PreTranslateMessage(MSG* msg) {
    if (m_Tip.GetSafeHwnd())
        m_Tip.RelayEvent(msg);
    // Taken before the base class sees it, as dialog handling would otherwise treat Enter as the
    // default button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_Edit.m_hWnd && msg->hwnd == m_Edit.m_hWnd) {
        AddTypedLetter();
        return TRUE;
    }
    return CLetterGridDlg::PreTranslateMessage(msg);
}

UINT CSelLetterDlg::GetMatrixCharAtCursor() {
    if (!m_Grid.m_hWnd)
        return 0;
    CPoint p;
    ::GetCursorPos(&p);
    m_Grid.ScreenToClient(&p);
    const int index = LetterAt(p);
    return index >= 0 ? m_Letters[size_t(index)].code : 0;
}

void CSelLetterDlg::OnGridClick(CPoint point) {
    const int index = LetterAt(point);
    if (index < 0)
        return;
    // Stored before the message, which is sent and not posted, so PickedCode already returns the
    // new code while the owner handles it.
    m_wPicked = m_Letters[size_t(index)].code;
    if (m_pOwner)
        m_pOwner->SendMessage(kMsgPicked);
}

void CSelLetterDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CLetterGridDlg::OnActivate(state, other, minimized);
    // The popup's own message box also takes activation away; m_bMessageBox keeps that from being
    // reported as a reason to close.
    if (state == WA_INACTIVE && !m_bMessageBox && m_pOwner) {
        // Where the press that took the activation away lies, if a press did.
        m_bLostToPress = GetKeyState(VK_LBUTTON) < 0;
        ::GetCursorPos(&m_ptLostAt);
        // Posted, so the activation change finishes before the owner reacts.
        m_pOwner->PostMessage(kMsgDeactivated);
    }
}

void CSelLetterDlg::OnAdd() {
    AddTypedLetter();
}

void CSelLetterDlg::AddTypedLetter() {
    // A full list, a missing document or empty text returns early and leaves the edit box as it
    // is; after an attempted add the box is cleared, whether or not the code was accepted.
    if (int(m_Letters.size()) >= LetterGrid::kMaxLetters || !m_pDoc)
        return;
    const CStringW text = m_Edit.GetWideText();
    if (text.GetLength() == 0)
        return;
    if (m_pDoc->AddLetterCode(text)) {
        m_Letters = LettersOf(m_pDoc);
        BuildGrid();
        m_Grid.Invalidate(FALSE);
        m_pDoc->SetModifiedFlag();
    } else {
        m_bMessageBox = TRUE;
        AfxMessageBox(kMsgExists, MB_OK);
        m_bMessageBox = FALSE;
    }
    m_Edit.SetWideText(CStringW());
}

// ---- the ribbon's letter control ----

IMPLEMENT_DYNCREATE(CSelLetterRibbon, CMFCRibbonEdit)

CSelLetterRibbon::CSelLetterRibbon() {
    MakeFont();
}

CSelLetterRibbon::CSelLetterRibbon(UINT id, int width, bool japanese) : CMFCRibbonEdit(id, width), m_bJapanese(japanese) {
    MakeFont();
}

// Sizes are in tenths of a point: 110 is 11 points, 120 is 12.
void CSelLetterRibbon::MakeFont() {
    m_Font.DeleteObject();
    if (m_bJapanese)
        m_Font.CreatePointFont(110, "ＭＳ ゴシック");
    else
        m_Font.CreatePointFont(120, "Arial");
}

CStringW CSelLetterRibbon::ShownText() const {
    // Both spaces, plain and ideographic, would draw as nothing, so a text stands in for them. Any
    // other code is one UTF-16 unit: 65 shows "A".
    if (m_wCode == 32 || m_wCode == 0x3000) {
        const CString text = AfxLoadString(m_wCode == 32 ? 208 : 209);
        return CStringW(text);
    }
    const char16_t c[2] = {char16_t(m_wCode), 0};
    return CStringW(c);
}

void CSelLetterRibbon::FitWidth(CDC* dc) {
    if (!dc)
        return;
    CFont* old = dc->SelectObject(&m_Font);
    // Measured on string 208, not on the current letter, so the width stays the same as letters
    // change. An extent of 40 gives a width of 50.
    const int width = int(dc->GetTextExtent(AfxLoadString(208) + "  ").cx) + 10;
    dc->SelectObject(old);
    SetWidth(width);
}

void CSelLetterRibbon::OnDraw(CDC* dc) {
    const CString saved = m_strEdit;
    // Emptied so that the base draws the control without text, then restored; the letter is drawn
    // over it as wide text. DT_NOPREFIX keeps an ampersand visible as a letter.
    m_strEdit.Empty();
    CMFCRibbonEdit::OnDraw(dc);
    m_strEdit = saved;
    CFont* old = dc->SelectObject(&m_Font);
    const CStringW text = ShownText();
    CRect r = GetRect();
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->DrawText(text.GetString(), text.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(old);
}

// The element never edits text: no edit window is made; a press is a button's.
void CSelLetterRibbon::OnShow(BOOL show) {
    CMFCRibbonButton::OnShow(show);
}

void CSelLetterRibbon::OnAfterChangeRect(CDC* dc) {
    CMFCRibbonButton::OnAfterChangeRect(dc);
}

void CSelLetterRibbon::OnLButtonDown(CPoint point) {
    CMFCRibbonButton::OnLButtonDown(point);
}

void CSelLetterRibbon::OnLButtonUp(CPoint point) {
    CMFCRibbonButton::OnLButtonUp(point);
}

void CSelLetterRibbon::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonEdit::CopyFrom(source);
    if (const auto* other = dynamic_cast<const CSelLetterRibbon*>(&source)) {
        m_wCode = other->m_wCode;
        m_bJapanese = other->m_bJapanese;
        LOGFONTA lf{};
        // A CFont owns its handle and cannot be assigned, so an equal font is created from the
        // source's description. The one made by the constructor is deleted first.
        if (const_cast<CFont&>(other->m_Font).GetLogFont(&lf)) {
            m_Font.DeleteObject();
            m_Font.CreateFontIndirect(&lf);
        }
    }
}
