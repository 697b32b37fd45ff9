/*
 * Gives the montage dialogs their shared sheet behaviour and splits one resource string into combo
 * box entries.
 */
#include "editor/ui/dialogs/montage/PtDialogs.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/MessageMap.h"

IMPLEMENT_DYNAMIC(CPtPropertySheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CDialogHelp, CDialog)
IMPLEMENT_DYNAMIC(CPropertyPageHelp, CPropertyPage)

BEGIN_MESSAGE_MAP(CPtPropertySheet, CPropertySheet)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CPtPropertySheet::CPtPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, parent, selectPage) {}

CPtPropertySheet::CPtPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage) {}

INT_PTR CPtPropertySheet::DoModal() {
    // The flags take effect when the base class builds the sheet, so pages must be added before
    // this call and the bits cleared ahead of it.
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->m_psp.dwFlags &= ~PSP_HASHELP;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    return CPropertySheet::DoModal();
}

BOOL CPtPropertySheet::OnHelpInfo(HELPINFO*) {
    return TRUE;
}

void FillComboFromResource(CComboBox* combo, UINT id, char separator) {
    CString text;
    if (!combo || !text.LoadString(id))
        return;
    combo->ResetContent();
    int start = 0;
    for (;;) {
        // With ';' as separator, "A;;B" adds A, an empty entry and B; the text after the last
        // separator is added before the loop ends.
        const int at = text.Find(separator, start);
        if (at < 0) {
            combo->AddString(text.Mid(start));
            break;
        }
        combo->AddString(text.Mid(start, at - start));
        start = at + 1;
    }
}
