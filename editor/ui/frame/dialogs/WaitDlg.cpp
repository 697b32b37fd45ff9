/*
 * Shows a progress dialog that disables its owner for its lifetime and records a cancel request
 * for the working code to poll.
 */
#include "editor/ui/frame/dialogs/WaitDlg.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Styles.h"

CWaitNDDlg::CWaitNDDlg(CWnd* parent) : m_pOwner(parent) {
    if (Create(IDD, parent))
        ShowWindow(SW_SHOW);
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->EnableWindow(FALSE);
}

CWaitNDDlg::~CWaitNDDlg() {
    // The owner is enabled before the dialog goes; otherwise Windows could activate another window
    // instead.
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->EnableWindow(TRUE);
    if (GetSafeHwnd())
        DestroyWindow();
}

void CWaitNDDlg::SetProgress(float fraction) {
    if (!GetSafeHwnd())
        return;
    // The upper bound only: the caller passes done / total.
    const int upper = int(SendDlgItemMessage(ProgressId, PBM_GETRANGE, FALSE, 0));
    // With an upper bound of 200, a fraction of 0.25 sets position 50.
    SendDlgItemMessage(ProgressId, PBM_SETPOS, WPARAM(int(fraction * float(upper))));
}

int CWaitNDDlg::PumpAndCheckCancel() {
    PumpDialogMessages(this);
    return m_nCancel;
}

void CWaitNDDlg::OnCancel() {
    m_nCancel = 1;
}
