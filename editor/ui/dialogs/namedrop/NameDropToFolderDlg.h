// CNameDropToFolderDlg: where the designs of a folder output go (layout 9321): a folder, kept in
// the settings ("ToFolderDirectory" in "Sysenv"), and a base name proposed from the document's
// title. The result is the two joined, without extension.
#pragma once

#include "platform/ui/controls/Button.h"
#include "platform/ui/dialogs/Dialog.h"

class IHoopdeskDocServices;

class CNameDropToFolderDlg : public CDialog {
public:
    enum { IDD = 9321 };
    static constexpr UINT BrowseId = 9322;
    static constexpr UINT NameId = 9323;
    static constexpr UINT FolderId = 4206;
    static constexpr UINT BrowseIconId = 1978;

    // Reads the folder from the settings; a missing one becomes the documents folder, written
    // back at once.
    CNameDropToFolderDlg(CWnd* parent, IHoopdeskDocServices& services, const CString& title);

    BOOL OnInitDialog() override;
    // The folder shown, shortened in its middle to fit the static.
    void ShowFolderPath();
    // The base name proposed for a document title: the title cut before its first ".pes".
    static CString BaseNameOf(const CString& title);
    // Whether a base name can be a file name: none of \ / : * ? " < > |.
    static BOOL IsValidBaseName(const CString& name);
    // folder + name, with one separator between them.
    static CString JoinFolder(const CString& folder, const CString& name);

    CString m_Result;
    CString m_Folder;
    CString m_InitialFolder;
    CButton m_Browse;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnBrowse();
    // The folder the user chooses, starting at the current one; FALSE when cancelled.
    virtual BOOL ChooseFolder(CString& folder);
    DECLARE_MESSAGE_MAP()

private:
    IHoopdeskDocServices& m_Services;
    CString m_Title;
};
