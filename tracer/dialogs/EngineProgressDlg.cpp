/*
 * Shows how far a long step has come and passes a press of Cancel to the callback given at
 * construction. Create must come first, since ShowProgress ignores calls made without a window or
 * with a range of 0 or less. Cancelling leaves the window open and sets a flag that is never
 * cleared, so the callback runs at most once.
 */
#include "tracer/dialogs/EngineProgressDlg.h"

#include "tracer/common/ForgeIds.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"

CEngineProgressDlg::CEngineProgressDlg(UINT stepText, std::function<void()> cancel)
    : m_nStepText(stepText), m_cancel(std::move(cancel)) {}

BOOL CEngineProgressDlg::Create(CWnd* owner) {
    return CDialog::Create(IDD, owner);
}

BOOL CEngineProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(AfxLoadString(ForgeIds::ProgressTitle));
    SetDlgItemText(kStep, AfxLoadString(m_nStepText));
    m_bar.SetRange32(0, 1);
    m_bar.SetPos(0);
    // A step without a stop offers none.
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->ShowWindow(m_cancel ? SW_SHOW : SW_HIDE);
    CenterWindow();
    return TRUE;
}

void CEngineProgressDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kBar, m_bar);
}

void CEngineProgressDlg::ShowProgress(int position, int range) {
    if (!GetSafeHwnd() || range <= 0)
        return;
    int lower = 0, upper = 0;
    // The range is set again only when it differs, so the starting range of 0 to 1 gives way on
    // the first larger one.
    m_bar.GetRange(lower, upper);
    if (upper != range)
        m_bar.SetRange32(0, range);
    m_bar.SetPos(std::min(position, range));
}

void CEngineProgressDlg::OnCancel() {
    // The window stays until the step has stopped; Cancel then says so.
    if (!m_cancel || m_bCancelPressed)
        return;
    m_bCancelPressed = true;
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
    SetDlgItemText(kStep, AfxLoadString(ForgeIds::ProgressStopping));
    m_cancel();
}
