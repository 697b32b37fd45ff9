/*
 * Runs a modeless two-tab window between a view and two pages. The view calls in to refresh the
 * pages, switch tabs or have a held-back edit applied; the window answers by posting
 * kPagesMessage, with 1 for OK and 0 for closing. The pages get their windows in OnInitDialog, so
 * calls such as RefreshPages and ShowPage test the handle first.
 */
#include "tracer/dialogs/SettingDlg.h"

#include "editor/ui/attributes/panels/SewAttrView.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

BEGIN_MESSAGE_MAP(CSettingDlg, CDialog)
    ON_NOTIFY(TCN_SELCHANGE, CSettingDlg::kTab, &CSettingDlg::OnTabChange)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CSettingDlg::CSettingDlg(Traceforge::ITraceColorOwner& colours, CWnd* view,
                         std::unique_ptr<ISewAttrPaneHost> attrHost)
    : CDialog(IDD, view), m_pView(view), m_colour(colours, this), m_pAttrHost(std::move(attrHost)) {}

CSettingDlg::~CSettingDlg() = default;

BOOL CSettingDlg::Create() {
    return CDialog::Create(IDD, m_pView);
}

BOOL CSettingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tabs.SubclassDlgItem(kTab, this);
    m_tabs.InsertItem(0, AfxLoadString(kColourTabText));
    m_tabs.InsertItem(1, AfxLoadString(kAttrTabText));
    CRect page;
    m_tabs.GetWindowRect(&page);
    ScreenToClient(&page);
    // Shrinks the tab control's rectangle to its display area. The tabs are inserted before this
    // because their row takes part of the height, and the rectangle is in dialog coordinates
    // because the pages are the dialog's children.
    m_tabs.AdjustRect(FALSE, &page);
    m_colour.Create(Traceforge::CTabColor::IDD, this);
    m_colour.MoveWindow(&page);
    m_attrPage.SubclassDlgItem(kAttrPage, this);
    m_attrPage.ShowWindow(SW_HIDE);
    if (m_pAttrHost) {
        m_pAttr = std::make_unique<CTabSewAttr>(std::move(m_pAttrHost), SewAttrPaneVariant::Tracing());
        if (m_pAttr->CPaneDialog::Create(this, CTabSewAttr::IDD, WS_CHILD, kAttrPage + 1)) {
            m_pAttr->MoveWindow(&page);
            // The attribute view with its panels belongs to its window.
            m_pAttr->SetView(new CSewAttrView(m_pAttr.get()));
            m_pAttr->Initialize();
        } else {
            // Without its window the page is dropped and the dialog goes on with the colours
            // alone, hence the later tests of m_pAttr.
            m_pAttr.reset();
        }
    }
    ShowPage(FALSE);
    return TRUE;
}

void CSettingDlg::SetColour() {
    if (m_colour.GetSafeHwnd())
        m_colour.ShowCurrentColor();
}

void CSettingDlg::RefreshPages(BOOL noColour) {
    if (m_pAttr && m_pAttr->GetSafeHwnd())
        m_pAttr->UpdateFromSelection(TRUE, TRUE);
    if (!m_colour.GetSafeHwnd())
        return;
    m_colour.ShowCurrentColor();
    if (noColour)
        m_colour.ThreadList().DeselectAll();
}

void CSettingDlg::ShowPage(BOOL colours) {
    m_nPage = colours ? 0 : 1;
    // SetCurSel sends no TCN_SELCHANGE, so OnTabChange can call this method without being entered
    // again.
    if (m_tabs.GetSafeHwnd())
        m_tabs.SetCurSel(m_nPage);
    if (m_colour.GetSafeHwnd())
        m_colour.ShowWindow(m_nPage == 0 ? SW_SHOW : SW_HIDE);
    if (m_pAttr && m_pAttr->GetSafeHwnd())
        m_pAttr->ShowWindow(m_nPage == 1 ? SW_SHOW : SW_HIDE);
}

void CSettingDlg::ApplyPendingEdit() {
    if (m_pAttr && m_pAttr->GetSafeHwnd())
        m_pAttr->SendMessage(kApplyNowMessage, 0, 0);
}

void CSettingDlg::OnUnitChanged() {
    if (m_pAttr && m_pAttr->GetSafeHwnd())
        m_pAttr->OnUnitChanged();
}

void CSettingDlg::OnTabChange(NMHDR*, LRESULT* result) {
    ShowPage(m_tabs.GetCurSel() == 0);
    *result = 0;
}

void CSettingDlg::Tell(WPARAM what) {
    // Posted, not sent, so the handler running in this window returns before the view acts on the
    // message and perhaps destroys the window.
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->PostMessage(kPagesMessage, what, 0);
}

// A modeless window: OK takes the pages' values, Cancel and the close box hide it for the view
// to destroy.
void CSettingDlg::OnOK() {
    Tell(1);
}

void CSettingDlg::OnCancel() {
    ShowWindow(SW_HIDE);
    Tell(0);
}

void CSettingDlg::OnClose() {
    OnCancel();
}
