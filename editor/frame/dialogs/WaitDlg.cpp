#include "editor/frame/dialogs/WaitDlg.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Styles.h"

#include <QCoreApplication>

namespace {

// The pumps running on the user-interface thread, innermost last.
int g_pumpDepth = 0;

} // namespace

void PumpDialogMessages(CWnd*) {
    ++g_pumpDepth;
    // The layer's dialogs take their keys in its own dispatch: what waits is handled in order,
    // and a posted quit stays queued for the loop that owns it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --g_pumpDepth;
}

BOOL IsPumpingDialogMessages() {
    return g_pumpDepth > 0;
}

CWaitDlg::CWaitDlg(CWnd* parent) {
    if (Create(IDD, parent))
        ShowWindow(SW_SHOW);
}

CWaitDlg::~CWaitDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CWaitDlg::SetPos(int position) {
    if (GetSafeHwnd())
        SendDlgItemMessage(ProgressId, PBM_SETPOS, WPARAM(position));
}

CWaitNDDlg::CWaitNDDlg(CWnd* parent) : m_pOwner(parent) {
    if (Create(IDD, parent))
        ShowWindow(SW_SHOW);
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->EnableWindow(FALSE);
}

CWaitNDDlg::~CWaitNDDlg() {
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
    SendDlgItemMessage(ProgressId, PBM_SETPOS, WPARAM(int(fraction * float(upper))));
}

int CWaitNDDlg::PumpAndCheckCancel() {
    PumpDialogMessages(this);
    return m_nCancel;
}

void CWaitNDDlg::OnCancel() {
    m_nCancel = 1;
}
