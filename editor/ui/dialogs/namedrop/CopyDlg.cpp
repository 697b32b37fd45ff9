/*
 * Carries the message, the radio choice and the check value between the caller's fields and the
 * controls. The fields are set before the dialog opens; the base OnInitDialog then fills the
 * controls through DoDataExchange, which also reads them back on OK.
 */
#include "editor/ui/dialogs/namedrop/CopyDlg.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/windows/Styles.h"

CCopyDlg::CCopyDlg(BYTE hideCheck, CWnd* parent) : CDialog(IDD, parent), m_bHideCheck(hideCheck) {}

void CCopyDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // Takes the first button of the group and exchanges a zero-based index, -1 when none is set.
    DDX_Radio(dx, int(FirstChoiceId), m_nChoice);
    // A hidden box keeps the caller's value whatever the control holds.
    if (!m_bHideCheck)
        DDX_Check(dx, int(CheckId), m_nCheck);
}

BOOL CCopyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(int(MessageId), m_Message);
    if (m_bHideCheck) {
        if (CWnd* check = GetDlgItem(int(CheckId)))
            check->ShowWindow(SW_HIDE);
    }
    return TRUE;
}
