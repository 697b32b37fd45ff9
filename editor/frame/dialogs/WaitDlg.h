// The wait dialogs that long operations on the user-interface thread show: CWaitDlg, a plain
// progress window the frame advances on its messages, and CWaitNDDlg, which disables its owner
// while it exists and lets the user cancel; the operation polls it between its steps. While
// PumpDialogMessages runs, the editor counts as busy (the editor-idle rule answers no).
#pragma once

#include "platform/ui/dialogs/Dialog.h"

// Handles what is waiting in the queue and returns when it is empty. A quit request met
// meanwhile stays pending for the program's own loop.
void PumpDialogMessages(CWnd* dialog);
// A pump runs somewhere below the current call.
BOOL IsPumpingDialogMessages();

class CWaitDlg : public CDialog {
public:
    static constexpr UINT IDD = 567;
    static constexpr UINT ProgressId = 565;

    explicit CWaitDlg(CWnd* parent);
    ~CWaitDlg() override;
    void SetPos(int position);
};

class CWaitNDDlg : public CDialog {
public:
    static constexpr UINT IDD = 9309;
    static constexpr UINT ProgressId = 9311;

    // Shown at once; the parent is disabled until the dialog is deleted.
    explicit CWaitNDDlg(CWnd* parent);
    ~CWaitNDDlg() override;
    // done / total: the position is that part of the control's upper bound, truncated.
    void SetProgress(float fraction);
    // Handles what waits and answers whether the user cancelled.
    int PumpAndCheckCancel();
    int IsCancelled() const { return m_nCancel; }

protected:
    // Cancel, Escape and the close box only note the wish; the owner ends the dialog.
    void OnCancel() override;

private:
    int m_nCancel = 0;
    CWnd* m_pOwner = nullptr;
};
