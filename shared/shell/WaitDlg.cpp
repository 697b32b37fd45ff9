#include "shared/shell/WaitDlg.h"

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

CWaitDlg::CWaitDlg(CWnd* parent, UINT templateId, UINT progressId) : m_nProgressId(progressId) {
    if (Create(templateId, parent))
        ShowWindow(SW_SHOW);
}

CWaitDlg::~CWaitDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CWaitDlg::SetProgress(int position) {
    if (GetSafeHwnd())
        SendDlgItemMessage(int(m_nProgressId), PBM_SETPOS, WPARAM(position));
}
