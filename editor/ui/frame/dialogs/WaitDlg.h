// The editor's wait dialogs: the suite's plain progress window CWaitDlg with the editor's template
// 567 and bar 565, which the frame advances on its messages, and CWaitNDDlg, which disables its
// owner while it exists and lets the user cancel; the operation polls it between its steps.
#pragma once

#include "shared/shell/WaitDlg.h"

#include "platform/ui/dialogs/Dialog.h"

namespace EditorWait {
constexpr UINT Dialog = 567;
constexpr UINT Progress = 565;
} // namespace EditorWait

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
