#include "platform/ui/ribbon/RibbonEdit.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CMFCRibbonRichEditCtrl, CRichEditCtrl)
IMPLEMENT_DYNCREATE(CMFCRibbonEdit, CMFCRibbonButton)

BEGIN_MESSAGE_MAP(CMFCRibbonRichEditCtrl, CRichEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr int kSpinWidth = 15;

// The spin buttons the ribbon makes for an edit: each step sends the element's command.
class CMFCRibbonSpinButtonCtrl : public CSpinButtonCtrl {
public:
    explicit CMFCRibbonSpinButtonCtrl(CMFCRibbonEdit& edit) : m_edit(edit) {}

protected:
    void VScroll(UINT code, UINT) {
        if (code == SB_ENDSCROLL)
            return;
        // The buddy shows the new number by now.
        m_edit.OnEditChanged();
        m_edit.NotifyCommand(TRUE);
    }
    DECLARE_MESSAGE_MAP()

private:
    CMFCRibbonEdit& m_edit;
};

BEGIN_MESSAGE_MAP(CMFCRibbonSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

CString LabelOf(const CString& text) {
    CString out = text;
    out.Remove('&');
    return out;
}

} // namespace

// ---- CMFCRibbonRichEditCtrl ----

CMFCRibbonRichEditCtrl::CMFCRibbonRichEditCtrl(CMFCRibbonEdit& edit) : m_edit(edit) {}

CMFCRibbonRichEditCtrl::~CMFCRibbonRichEditCtrl() = default;

BOOL CMFCRibbonRichEditCtrl::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd) {
        switch (msg->wParam) {
        case VK_RETURN:
            m_edit.OnEnter();
            return TRUE;
        case VK_ESCAPE:
            SetWindowText(m_strOldText);
            m_edit.OnEditChanged();
            if (CWnd* frame = GetTopLevelFrame())
                frame->SetFocus();
            return TRUE;
        default:
            break;
        }
    }
    return CRichEditCtrl::PreTranslateMessage(msg);
}

void CMFCRibbonRichEditCtrl::OnSetFocus(CWnd* oldWindow) {
    CRichEditCtrl::OnSetFocus(oldWindow);
    GetWindowText(m_strOldText);
    m_edit.OnSetFocus(TRUE);
}

void CMFCRibbonRichEditCtrl::OnKillFocus(CWnd* newWindow) {
    CRichEditCtrl::OnKillFocus(newWindow);
    m_edit.OnSetFocus(FALSE);
}

// ---- CMFCRibbonEdit ----

CMFCRibbonEdit::CMFCRibbonEdit() = default;

CMFCRibbonEdit::CMFCRibbonEdit(UINT id, int width, LPCTSTR label, int image)
    : CMFCRibbonButton(id, label, image, -1), m_nWidth(width), m_nWidthFloaty(width) {}

CMFCRibbonEdit::~CMFCRibbonEdit() {
    DestroyCtrl();
}

void CMFCRibbonEdit::DestroyCtrl() {
    if (m_pWndSpin) {
        if (m_pWndSpin->GetSafeHwnd())
            m_pWndSpin->DestroyWindow();
        delete m_pWndSpin;
        m_pWndSpin = nullptr;
    }
    if (m_pWndEdit) {
        if (m_pWndEdit->GetSafeHwnd())
            m_pWndEdit->DestroyWindow();
        delete m_pWndEdit;
        m_pWndEdit = nullptr;
    }
}

void CMFCRibbonEdit::SetEditText(CString text) {
    m_strEdit = text;
    if (m_pWndEdit && m_pWndEdit->GetSafeHwnd()) {
        m_bSettingText = TRUE;
        m_pWndEdit->SetWindowText(text);
        m_bSettingText = FALSE;
    }
    Redraw();
}

void CMFCRibbonEdit::EnableSpinButtons(int min, int max) {
    m_bHasSpinButtons = TRUE;
    m_nMin = min;
    m_nMax = max;
    if (m_pWndSpin && m_pWndSpin->GetSafeHwnd())
        m_pWndSpin->SetRange32(min, max);
}

void CMFCRibbonEdit::SetTextAlign(int align) {
    m_nAlign = align;
    if (m_pWndEdit && m_pWndEdit->GetSafeHwnd())
        m_pWndEdit->ModifyStyle(ES_CENTER | ES_RIGHT, DWORD(align) & (ES_CENTER | ES_RIGHT));
}

void CMFCRibbonEdit::SetWidth(int width, BOOL floating) {
    (floating ? m_nWidthFloaty : m_nWidth) = width;
}

CMFCRibbonRichEditCtrl* CMFCRibbonEdit::CreateEdit(CWnd* parent, DWORD editStyle) {
    auto* edit = new CMFCRibbonRichEditCtrl(*this);
    if (!edit->Create(editStyle, CRect(0, 0, 0, 0), parent, m_nID)) {
        delete edit;
        return nullptr;
    }
    return edit;
}

BOOL CMFCRibbonEdit::CreateSpinButton(CMFCRibbonRichEditCtrl* edit, CWnd* parent) {
    if (!m_bHasSpinButtons || !edit)
        return FALSE;
    auto* spin = new CMFCRibbonSpinButtonCtrl(*this);
    if (!spin->Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT, CRect(0, 0, 0, 0), parent,
                      m_nID)) {
        delete spin;
        return FALSE;
    }
    spin->SetBuddy(edit);
    spin->SetRange32(m_nMin, m_nMax);
    m_pWndSpin = spin;
    return TRUE;
}

void CMFCRibbonEdit::OnEditChanged() {
    if (m_bSettingText || !m_pWndEdit || !m_pWndEdit->GetSafeHwnd())
        return;
    m_pWndEdit->GetWindowText(m_strEdit);
}

void CMFCRibbonEdit::OnEnter() {
    OnEditChanged();
    if (auto* original = dynamic_cast<CMFCRibbonEdit*>(m_pOriginal))
        original->SetEditText(m_strEdit);
    NotifyCommand(TRUE);
}

int CMFCRibbonEdit::LabelWidth(CDC* dc) {
    int width = 0;
    if (HasCompactMode())
        width += GetImageSize(RibbonImageSmall).cx + 3;
    if (!m_strText.IsEmpty() && !m_bCompactMode) {
        CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
        width += dc->GetTextExtent(LabelOf(m_strText)).cx + 6;
        dc->SelectObject(old);
    }
    return width > 0 ? width + m_szMargin.cx : 0;
}

CSize CMFCRibbonEdit::GetRegularSize(CDC* dc) {
    m_nLabelImageWidth = LabelWidth(dc);
    const double scale = GetGlobalData()->GetRibbonImageScale();
    const int box = int(m_nWidth * (scale > 1 ? scale : 1.0));
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    return CSize(m_nLabelImageWidth + box + 2 * m_szMargin.cx, row);
}

void CMFCRibbonEdit::OnAfterChangeRect(CDC* dc) {
    CMFCRibbonButton::OnAfterChangeRect(dc);
    m_nLabelImageWidth = LabelWidth(dc);
    m_rectCommand = m_rect;
    m_rectCommand.left += m_nLabelImageWidth;
    m_rectCommand.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    if (m_rect.IsRectEmpty()) {
        if (m_pWndEdit && m_pWndEdit->GetSafeHwnd())
            m_pWndEdit->ShowWindow(SW_HIDE);
        if (m_pWndSpin && m_pWndSpin->GetSafeHwnd())
            m_pWndSpin->ShowWindow(SW_HIDE);
        return;
    }
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd())
        return;
    if (!m_pWndEdit) {
        m_pWndEdit = CreateEdit(parent, WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | DWORD(m_nAlign));
        if (!m_pWndEdit)
            return;
        m_pWndEdit->SetEventMask(m_pWndEdit->GetEventMask() | ENM_CHANGE);
        m_pWndEdit->SetFont(&GetGlobalData()->fontRegular, FALSE);
        m_bSettingText = TRUE;
        m_pWndEdit->SetWindowText(m_strEdit);
        m_bSettingText = FALSE;
        if (m_bIsDisabled)
            m_pWndEdit->EnableWindow(FALSE);
        if (m_bHasSpinButtons && !m_pWndSpin)
            CreateSpinButton(m_pWndEdit, parent);
    }
    CRect box = m_rectCommand;
    box.DeflateRect(1, 1);
    m_pWndEdit->SetWindowPos(nullptr, box.left, box.top, box.Width(), box.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (m_pWndSpin && m_pWndSpin->GetSafeHwnd()) {
        // The spin control takes its place at the edit's right edge again.
        m_pWndSpin->SetBuddy(m_pWndEdit);
        m_pWndSpin->ShowWindow(SW_SHOWNOACTIVATE);
    }
}

void CMFCRibbonEdit::OnShow(BOOL show) {
    if (m_pWndEdit && m_pWndEdit->GetSafeHwnd())
        m_pWndEdit->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (m_pWndSpin && m_pWndSpin->GetSafeHwnd())
        m_pWndSpin->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CMFCRibbonEdit::DrawLabelAndImage(CDC* dc) {
    const AFX_LOOK_COLORS& colors = CMFCVisualManager::GetInstance()->GetColors();
    int x = m_rect.left + m_szMargin.cx;
    if (HasCompactMode()) {
        const CSize image = GetImageSize(RibbonImageSmall);
        DrawImage(dc, RibbonImageSmall, CRect(x, m_rect.top, x + image.cx, m_rect.bottom));
        x += image.cx + 3;
    }
    if (m_strText.IsEmpty() || m_bCompactMode)
        return;
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(m_bIsDisabled ? colors.disabledText : colors.text);
    CRect label(x, m_rect.top, m_rectCommand.left, m_rect.bottom);
    dc->DrawText(m_strText, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CMFCRibbonEdit::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    DrawLabelAndImage(dc);
    CMFCVisualManager::GetInstance()->OnFillRibbonEdit(dc, m_rectCommand, RibbonLookState(*this));
    if (m_pWndEdit && m_pWndEdit->GetSafeHwnd() && m_pWndEdit->IsWindowVisible())
        return;
    // Until its window exists the element shows its text itself.
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    CRect text = m_rectCommand;
    text.DeflateRect(3, 0);
    dc->DrawText(m_strEdit, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CMFCRibbonEdit::OnLButtonDown(CPoint point) {
    if (m_bIsDisabled)
        return;
    if (m_pWndEdit && m_pWndEdit->GetSafeHwnd() && m_rectCommand.PtInRect(point))
        m_pWndEdit->SetFocus();
}

BOOL CMFCRibbonEdit::OnKey(BOOL) {
    if (m_bIsDisabled || !m_pWndEdit || !m_pWndEdit->GetSafeHwnd())
        return FALSE;
    m_pWndEdit->SetFocus();
    m_pWndEdit->SetSel(0, -1);
    return TRUE;
}

void CMFCRibbonEdit::OnHighlight(BOOL highlight) {
    CMFCRibbonBaseElement::OnHighlight(highlight);
}

BOOL CMFCRibbonEdit::NotifyControlCommand(BOOL, int notifyCode, WPARAM, LPARAM) {
    if (notifyCode == int(EN_CHANGE)) {
        OnEditChanged();
        return TRUE;
    }
    return FALSE;
}

void CMFCRibbonEdit::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonButton::CopyFrom(source);
    const auto* edit = dynamic_cast<const CMFCRibbonEdit*>(&source);
    if (!edit)
        return;
    m_nWidth = edit->m_nWidth;
    m_nWidthFloaty = edit->m_nWidthFloaty;
    m_nMin = edit->m_nMin;
    m_nMax = edit->m_nMax;
    m_bHasSpinButtons = edit->m_bHasSpinButtons;
    m_strEdit = edit->m_strEdit;
    m_nAlign = edit->m_nAlign;
}

void CMFCRibbonEdit::SetParentMenu(CMFCRibbonPanelMenuBar* menu) {
    // The windows belong to the window that shows the element.
    if (menu != m_pParentMenu)
        DestroyCtrl();
    CMFCRibbonButton::SetParentMenu(menu);
}
