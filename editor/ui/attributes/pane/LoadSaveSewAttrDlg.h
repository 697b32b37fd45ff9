// The attribute-set dialogs: CLoadSaveSewAttrDlg lists the sets of the user's set file after the
// default set, returns the chosen one, stores the attributes in force as a set (new, or over the
// set of that name) and deletes sets; CNewSewAttrSetDlg asks for the name to store under. The
// file changes only as a whole (CUserSetFile): a store or delete that cannot be written leaves it
// as it was and says so, and the list shows what the file holds afterwards.
#pragma once

#include "editor/model/attrrules/sewing/UserSetFile.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class CFileException;
class CSewAttrPaneCore;
class CNewSewAttrSetDlg;

class CLoadSaveSewAttrDlg : public CDialog {
public:
    enum { IDD = 1760 };
    static constexpr UINT IDC_STORE = 1761;
    static constexpr UINT IDC_DELETE = 1762;
    static constexpr UINT IDC_SET_LIST = 1763;
    static constexpr UINT IDS_DELETE_QUESTION = 197;
    // The set file could not be written, or is damaged and was left alone.
    static constexpr UINT IDS_STORE_FAILED = 1768;
    static constexpr UINT IDS_STORE_FAILED_BECAUSE = 9713;
    static constexpr UINT IDS_FILE_DAMAGED = 1769;

    CLoadSaveSewAttrDlg(CSewAttrPaneCore& pane, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSaveNewSet();
    afx_msg void OnDeleteSet();
    afx_msg void OnSelChangeSetList();

    // The list: entry 0 the default set, then the sets in file order.
    int GetSetCount() const;
    CString GetSetName(int entry) const;
    // The file as the list shows it.
    const CUserSetFile& GetFile() const { return m_File; }
    // How the name of a new set is asked; tests replace the modal run.
    std::function<INT_PTR(CNewSewAttrSetDlg& dialog)> m_AskName;

    // In: the set in force, which the list preselects. After OK: the chosen entry's name. After
    // Cancel: the set last stored, or empty.
    CString m_strName;
    CSewAttrPaneCore* m_pTabSewAttr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The file read again into the list, with a message unless quiet when it is damaged.
    CUserSetFile::EReadResult ReloadList(BOOL quiet);
    // A file that may be changed: read, or missing.
    static bool Usable(CUserSetFile::EReadResult read);
    void SelectEntry(int entry);
    // The file and the system's words for why it could not be written, where the failure has them.
    static void TellStoreFailed(const CFileException& failure);

    CUserSetFile m_File;
    CListBox m_List;
};

class CNewSewAttrSetDlg : public CDialog {
public:
    enum { IDD = 1765 };
    static constexpr UINT IDC_NAME = 1766;
    static constexpr UINT IDS_OVERWRITE_QUESTION = 198;
    static constexpr UINT IDS_INVALID_NAME = 1435;
    static constexpr UINT IDS_EMPTY_NAME = 1437;
    static constexpr UINT IDS_DEFAULT_NAME = 1767;

    // The parent's list is checked for names already taken.
    CNewSewAttrSetDlg(CLoadSaveSewAttrDlg& parent, bool japanese);

    BOOL OnInitDialog() override;
    // Closes only for a name that may be used (after the user agreed to store over a set).
    void OnOK() override;

    // In: the proposed name. After OK: the name typed, trimmed.
    CString m_strName;

private:
    CLoadSaveSewAttrDlg& m_Parent;
    bool m_bJapanese;
};
