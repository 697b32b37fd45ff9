// CCopyDlg: the question asked when a file to be written already exists (layout 2810). It shows
// the caller's message and carries a choice among three radio buttons and an optional check box;
// what the choice and the check mean is the caller's.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

class CCopyDlg : public CDialog {
public:
    enum { IDD = 2810 };
    static constexpr UINT CheckId = 2811;
    static constexpr UINT FirstChoiceId = 2812;
    static constexpr UINT MessageId = 2815;

    // hideCheck 1 hides the check box, whose value then stays as the caller set it.
    explicit CCopyDlg(BYTE hideCheck, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    CString m_Message;  // in: shown above the choices
    BYTE m_bHideCheck;  // 1: no check box
    int m_nChoice = 0;  // in/out: radio index
    int m_nCheck = 0;   // in/out: the check box

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
