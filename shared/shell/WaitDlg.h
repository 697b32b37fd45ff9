// The wait dialog that operations on the user-interface thread show while they run: a plain
// progress window that its owner advances. Each program names its own template and progress
// control. While PumpDialogMessages runs, the program counts as busy (an idle rule answers no).
#pragma once

#include "platform/ui/dialogs/Dialog.h"

// Handles what is waiting in the queue and returns when it is empty. A quit request met
// meanwhile stays pending for the program's own loop.
void PumpDialogMessages(CWnd* dialog);
// A pump runs somewhere below the current call.
BOOL IsPumpingDialogMessages();

class CWaitDlg : public CDialog {
public:
    // Created and shown at once from the template; the progress control's range is 0 to 100.
    CWaitDlg(CWnd* parent, UINT templateId, UINT progressId);
    ~CWaitDlg() override;
    void SetProgress(int position);
    UINT ProgressId() const { return m_nProgressId; }

private:
    UINT m_nProgressId;
};
