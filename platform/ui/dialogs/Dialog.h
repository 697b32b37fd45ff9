// CDialog: a window made from a dialog layout of the resource library, with its controls
// reachable by their ids. Modal (DoModal disables the owner and runs a loop of its own until
// EndDialog) or modeless (Create). Enter presses the default button, Escape cancels, Tab moves
// among the controls; OnOK exchanges the controls' values (UpdateData) and ends the dialog only
// when they pass their checks.
#pragma once

#include "platform/ui/windows/Wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // A modeless dialog (a child window when its layout says so).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    // After the controls exist: exchanges the members into them; TRUE gives the focus to the
    // first control that takes it.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The dialog, then the application (commands of the dialog's own controls stay with it).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg LRESULT OnInitDialogMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// Whether the message is a dialog's keyboard (Enter, Escape, Tab) and, if so, handles it for the
// dialog.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
