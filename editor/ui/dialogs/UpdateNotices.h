// The update check's notices: a newer version exists (layout 1531, with a button that opens its
// page), the program is up to date (layout 1788), both with the automatic-check box; and the
// downloaded-update notice (layout 1535), which the check-only update check never reaches.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/dialogs/Dialog.h"

class CUpdateNoticeDlg : public CDialog {
public:
    static constexpr UINT AlwaysCheckId = 1534;
    BOOL OnInitDialog() override;
    int m_bAlwaysCheck = 1;

protected:
    CUpdateNoticeDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
    afx_msg void OnAlwaysCheck();
    DECLARE_MESSAGE_MAP()
};

class CChkLatestVerDlg : public CUpdateNoticeDlg {
public:
    enum { IDD = 1531 };
    static constexpr UINT OpenPageId = 1533;
    explicit CChkLatestVerDlg(CWnd* parent = nullptr) : CUpdateNoticeDlg(IDD, parent) {}
    // The download page; empty opens the support page of string 1529.
    CString m_strAddress;

protected:
    afx_msg void OnOpenPage();
    DECLARE_MESSAGE_MAP()
};

class CChkAlreadyLatest : public CUpdateNoticeDlg {
public:
    enum { IDD = 1788 };
    explicit CChkAlreadyLatest(CWnd* parent = nullptr) : CUpdateNoticeDlg(IDD, parent) {}
};

class CDownloadCompletedDlg : public CDialog {
public:
    enum { IDD = 1535 };
    static constexpr UINT TextId = 1557;
    explicit CDownloadCompletedDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    BOOL OnInitDialog() override;
    int m_bInstallAtExit = 0;
};
