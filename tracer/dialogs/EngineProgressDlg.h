// CEngineProgressDlg: the progress window of a long engine step (layout 1330): what the step does,
// a bar, and Cancel where the step can stop. It is modeless: the step runs on the window thread
// and lets the window system through as it goes; the owner stays disabled meanwhile (the caller,
// CEngineRun, takes care of that).
#pragma once

#include "platform/ui/controls/ProgressCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class CEngineProgressDlg : public CDialog {
public:
    enum { IDD = 1330 };
    static constexpr int kBar = 1331, kStep = 1332;

    // stepText: the string of what the step does; cancel: the stop, null where the step has none.
    CEngineProgressDlg(UINT stepText, std::function<void()> cancel);
    BOOL Create(CWnd* owner);
    // The bar at position of range (0 to 31, as the engine counts its steps).
    void ShowProgress(int position, int range);
    bool CancelPressed() const { return m_bCancelPressed; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    void OnOK() override {}

private:
    CProgressCtrl m_bar;
    UINT m_nStepText;
    std::function<void()> m_cancel;
    bool m_bCancelPressed = false;
};
