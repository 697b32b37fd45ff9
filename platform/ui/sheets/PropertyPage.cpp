/*
 * The page's side of its talk with the sheet. Questions from the sheet arrive as WM_NOTIFY in
 * OnNotify, which calls the matching virtual method and translates its BOOL into the answer the
 * sheet expects. In the other direction the page sends PSM_ messages to its parent, when that is a
 * sheet. By default, values go from controls to members when the page is left and back when it is
 * entered again.
 */
#include "platform/ui/sheets/PropertyPage.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/sheets/PropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId, DWORD size) {
    Construct(templateId, captionId);
    m_psp.dwSize = size;
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT templateId, UINT captionId) {
    m_nIDHelp = templateId;
    m_lpszTemplateName = MAKEINTRESOURCE(templateId);
    m_psp.pszTemplate = m_lpszTemplateName;
    m_caption = captionId ? AfxLoadString(captionId) : CString();
    if (!m_caption.IsEmpty()) {
        m_psp.dwFlags |= PSP_USETITLE;
        // pszTitle points into m_caption, so that string must stay unchanged as long as the title
        // is in use. Without a caption the flag stays off and the layout's own caption serves.
        m_psp.pszTitle = m_caption.GetString();
    }
}

CPropertySheet* CPropertyPage::GetSheet() const {
    // Null when the parent is some other kind of window, which lets a page work as a plain child
    // dialog.
    return dynamic_cast<CPropertySheet*>(GetParent());
}

void CPropertyPage::SetModified(BOOL changed) {
    m_modified = changed != FALSE;
    // The sheet finds the page by this window handle.
    if (CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
}

void CPropertyPage::CancelToClose() {
    if (CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(PSM_CANCELTOCLOSE);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
    CPropertySheet* sheet = GetSheet();
    if (!sheet)
        return 0;
    // Every page but this one.
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        CPropertyPage* page = sheet->GetPage(i);
        // Pages not shown yet have no window and are not asked.
        if (page != this && page->m_hWnd)
            if (const LRESULT answer = page->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam))
                return answer;
    }
    return 0;
}

// The sheet also sends PSN_SETACTIVE after a successful Apply, so the refresh below runs then as
// well.
BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    // When a control's content fails validation, UpdateData answers FALSE and the sheet stays
    // here.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

// The base version is not called, since a dialog's OnOK would end the dialog; closing is up to the
// sheet.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG* msg) {
    // On a sheet the keys of the dialog (Enter, Escape, Tab) belong to the sheet.
    if (GetSheet())
        return FALSE;
    return CDialog::PreTranslateMessage(msg);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CPropertySheet* sheet = GetSheet();
    // The page's own controls notify by the same message; only the sheet's window may ask PSN_
    // questions.
    if (!sheet || !header || header->hwndFrom != sheet->m_hWnd)
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    // The sense is reversed: OnKillActive says TRUE for "may leave", the message says 0 for it.
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    // A refusal uses the code that does not make the sheet switch to this page.
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *result = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}
