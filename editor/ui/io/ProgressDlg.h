// CProgressDlg: a modeless progress window (layout 2225) with a bar, a percentage, a status line
// and a Cancel button that only raises a flag; the caller steps it inside its own loop and
// deletes it when done. While it lives it keeps its owner disabled, unless the owner was disabled
// already (then it stays so afterwards).
#pragma once

#include "platform/ui/controls/ProgressCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CProgressDlg : public CDialog {
public:
    enum { IDD = 2225 };

    // captionId: the title's string; 0 for the default (2229).
    explicit CProgressDlg(UINT captionId = 0);
    ~CProgressDlg() override;

    BOOL Create(CWnd* parent = nullptr);
    // 0 <= lower < upper <= 65535.
    void SetRange(int lower, int upper);
    // Lets the window system handle what is waiting (so Cancel can be pressed), moves the bar and
    // shows the percentage (0 to 100); returns the previous position.
    int SetPos(int pos);
    void SetStatus(LPCTSTR text);
    BOOL DestroyWindow() override;

    // The percentage shown for a position: 0 to 100.
    static int PercentOf(int pos, int lower, int upper);

    CProgressCtrl m_Progress;
    UINT m_nCaptionID = 2229;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;
    BOOL m_bCancel = FALSE;
    BOOL m_bParentDisabled = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    void ReEnableParent();

    CWnd* m_pOwner = nullptr;
};
