// The design search from the folder tree (commands 32776 and 32780): the criteria dialog (140),
// then the walk of the folders on the window's thread under a progress window (143) whose Cancel
// stops it at the next folder or after the next 20 entries; matches go into the list as found and
// their paths are kept for the tree's search item.
#pragma once

#include "browser/search/DesignSearch.h"

#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/CmdTarget.h"

#include <cstdint>
#include <functional>
#include <set>
#include <utility>

class CCmdUI;
class CDesignListView;
class CLeftView;

class CSearchDlg : public CDialog {
public:
    enum { IDD = 140 };
    explicit CSearchDlg(CWnd* parent = nullptr);
    // From a record into the dialog's members, or back (then valid = 1).
    void ExchangeCriteria(SearchCriteria& record, BOOL toDialog);
    void UpdateControls();
    void OnReset();
    BOOL m_bPartnerEdition = FALSE;
    SearchCriteria m_Values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    SYSTEMTIME m_From{}, m_To{};

private:
    // The tip of a control: empty (0) while it is enabled, else the string saying why it is not.
    void SetTip(int control, UINT why);
    // While Search or the words of the design properties are greyed, their tips say why.
    CToolTipCtrl m_Tips;
};

class CSearchProgressDlg : public CDialog {
public:
    enum { IDD = 143 };
    CSearchProgressDlg() : CDialog(IDD, nullptr) {}
    ~CSearchProgressDlg() override;
    BOOL CreateModeless(CWnd* owner);
    void SetFolder(const CString& path);
    // Lets the window system handle what waits; TRUE once Cancel was pressed.
    BOOL CheckCancel();
    BOOL m_bCancel = FALSE;

protected:
    void OnCancel() override { m_bCancel = TRUE; }
    CWnd* m_pOwner = nullptr;
    BOOL m_bDisabledOwner = FALSE;
};

class CSearchCommands : public CCmdTarget {
public:
    CSearchCommands(CWnd& frame, CLeftView& tree, CDesignListView& list);
    // The whole search from the start folder (ending with "/").
    void RunSearch(const CString& startFolder);
    // FALSE when cancelled.
    BOOL SearchFolder(const CString& folder, CSearchProgressDlg& progress);
    // The walk from the start folder with the criteria, under a progress window of its own (the
    // dialog's part done); the number of matches.
    int SearchFrom(const CString& startFolder, const SearchCriteria& criteria);
    SearchCriteria m_Criteria;
    BOOL m_bShowHidden = FALSE;
    BOOL m_bJapanese = FALSE;
    BOOL m_bPartner = FALSE;

protected:
    afx_msg void OnSearch();
    afx_msg void OnUpdateSearch(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    CWnd& m_Frame;
    CLeftView& m_Tree;
    CDesignListView& m_List;
    PreparedSearch m_Prepared;
    int m_nEntries = 0;
    // The folders entered and the files listed by this search (device, inode).
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_VisitedFolders;
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_ListedFiles;
};
