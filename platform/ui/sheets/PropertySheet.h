// CPropertySheet: a dialog of pages (CPropertyPage) under a row of tabs, with OK, Cancel and
// Apply. Modal (DoModal) or modeless (Create, without buttons; as a child window it follows its
// size). A page is made when it is first shown; the sheet opens on the start page
// (m_psh.nStartPage, set by the constructors). Leaving a page asks it first (OnKillActive), OK
// asks the active page and then every page that was made (OnApply), Cancel asks the active page
// (OnQueryCancel) and then resets every page that was made. PSH_NOAPPLYNOW leaves the Apply
// button out, PSH_HASHELP adds Help.
#pragma once

#include "platform/ui/sheets/PropertyPage.h"

#include <memory>

class CTabCtrl;

struct PROPSHEETHEADER {
    DWORD dwSize = sizeof(PROPSHEETHEADER);
    DWORD dwFlags = 0;
    HWND hwndParent = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    LPCTSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
};
using LPPROPSHEETHEADER = PROPSHEETHEADER*;

constexpr DWORD PSH_DEFAULT = 0x00000000;
constexpr DWORD PSH_PROPTITLE = 0x00000001; // the caption reads "<caption> Properties"
constexpr DWORD PSH_USEHICON = 0x00000002;
constexpr DWORD PSH_PROPSHEETPAGE = 0x00000008;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSH_MODELESS = 0x00000400;
constexpr DWORD PSH_NOCONTEXTHELP = 0x02000000;

// The ids of the sheet's own controls.
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
constexpr UINT ID_APPLY_NOW = 0x3021;

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    void Construct(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    // IDOK or IDCANCEL (or what EndDialog was given); -1 when the sheet could not be made (no
    // pages, or a page's layout is missing).
    virtual INT_PTR DoModal();
    // A modeless sheet, without buttons; style -1 gives a popup with a caption. With WS_CHILD
    // it is a child of the parent, and its tabs and pages follow its size.
    virtual BOOL Create(CWnd* parent = nullptr, DWORD style = DWORD(-1), DWORD exStyle = 0);
    void EndDialog(int result);

    // Pages stay the caller's; they are added in order and may be added while the sheet is open.
    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const;
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Asks the active page first; FALSE when it (or the new page) refused.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    // style PSH_PROPTITLE gives "<text> Properties".
    void SetTitle(LPCTSTR text, UINT style = 0);
    CTabCtrl* GetTabControl() const;
    // PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW, PSBTN_HELP: as if the button were pressed.
    BOOL PressButton(int button);
    // Tabs in several rows when they do not fit (TRUE, the default) or in one row that scrolls.
    void EnableStackedTabs(BOOL stacked);

    // After the tabs, the buttons and the start page exist; TRUE gives the focus to the page's
    // first control. The default centres a popup sheet on its owner.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;

    PROPSHEETHEADER m_psh;

protected:
    // How the pages are chosen: tabs above them, or a list or tree of their captions at their
    // left, as wide as given (pixels).
    enum class Navigation { Tabs, List, Tree };
    void SetNavigation(Navigation kind, int width);
    Navigation GetNavigation() const;

    afx_msg LRESULT OnInitDialogMessage(WPARAM, LPARAM);
    afx_msg void OnOK();
    afx_msg void OnCancel();
    afx_msg void OnApplyNow();
    afx_msg void OnHelp();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnTabChanging(NMHDR* header, LRESULT* result);
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListChanged();
    afx_msg void OnTreeChanged(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnPageChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnPageUnchanged(WPARAM, LPARAM);
    afx_msg LRESULT OnSetCurSelMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnPressButtonMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnQuerySiblingsMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnCancelToCloseMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnGetTabControlMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnGetCurrentPageMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnApplyMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    CString m_caption;
};
