// CPropertyPage: one page of a property sheet, a child dialog made from a dialog layout of the
// resource library. The sheet makes a page's window the first time the page is shown and asks
// the page before it leaves it (OnKillActive: FALSE keeps the sheet on the page), when it comes
// to it (OnSetActive), when the user presses OK or Apply (OnApply, which runs OnOK) and when the
// sheet is cancelled (OnQueryCancel, then OnReset, which runs OnCancel). The questions reach the
// page as WM_NOTIFY from its sheet (PSN_...), so a page may also answer them in its message map.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

// A page's record (the parts of the framework's page structure that the layer reads).
struct PROPSHEETPAGE {
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = 0;
    HINSTANCE hInstance = nullptr; // the module of the layout; null: the usual search
    LPCTSTR pszTemplate = nullptr; // MAKEINTRESOURCE of the layout's id
    HICON hIcon = nullptr;
    LPCTSTR pszTitle = nullptr; // with PSP_USETITLE, the tab's text instead of the layout's caption
    LPARAM lParam = 0;
};
using LPPROPSHEETPAGE = PROPSHEETPAGE*;
using LPCPROPSHEETPAGE = const PROPSHEETPAGE*;

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_DLGINDIRECT = 0x0001;
constexpr DWORD PSP_USEHICON = 0x0002;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_HASHELP = 0x0020;

// What a sheet tells its pages (WM_NOTIFY with a PSHNOTIFY, sent by the sheet's window).
constexpr UINT PSN_FIRST = 0u - 200u;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;  // 0 shows the page, -1 refuses it
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1; // FALSE lets the page go, TRUE keeps it
constexpr UINT PSN_APPLY = PSN_FIRST - 2;      // PSNRET_...
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9; // FALSE lets the sheet be cancelled
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam; // PSN_APPLY: TRUE when OK (not Apply) was pressed
};
using LPPSHNOTIFY = PSHNOTIFY*;

// What pages ask their sheet.
constexpr UINT PSM_SETCURSEL = 0x0400 + 101; // wParam: index, lParam: page window
constexpr UINT PSM_CHANGED = 0x0400 + 104;   // wParam: the page's window
constexpr UINT PSM_CANCELTOCLOSE = 0x0400 + 107;
constexpr UINT PSM_QUERYSIBLINGS = 0x0400 + 108; // passed to each page until one answers non-zero
constexpr UINT PSM_UNCHANGED = 0x0400 + 109;     // wParam: the page's window
constexpr UINT PSM_APPLY = 0x0400 + 110;
constexpr UINT PSM_PRESSBUTTON = 0x0400 + 113; // wParam: PSBTN_...
constexpr UINT PSM_GETTABCONTROL = 0x0400 + 116;
constexpr UINT PSM_GETCURRENTPAGEHWND = 0x0400 + 118;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_OK = 5;
constexpr int PSBTN_CANCEL = 6;
constexpr int PSBTN_HELP = 7;

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    // The layout's caption is the tab's text unless captionId names a string.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0, DWORD size = sizeof(PROPSHEETPAGE));
    ~CPropertyPage() override;
    void Construct(UINT templateId, UINT captionId = 0);

    // Marks the page changed (the sheet's Apply button follows the changed pages) or unchanged.
    void SetModified(BOOL changed = TRUE);
    // After a change that cannot be undone: Cancel is disabled and OK reads "Close".
    void CancelToClose();
    // Passed to every page of the sheet until one answers non-zero; that answer, or 0.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // FALSE refuses the page (the sheet stays where it was). The first time only shows the
    // page; later the members go into the controls again.
    virtual BOOL OnSetActive();
    // FALSE keeps the sheet on the page; the default takes the controls into the members.
    virtual BOOL OnKillActive();
    // OK or Apply: the default runs OnOK and answers TRUE; FALSE keeps the sheet open here.
    virtual BOOL OnApply();
    virtual void OnReset();
    // Called by OnApply and OnReset; the page's window is not closed by them.
    void OnOK() override;
    void OnCancel() override;
    // FALSE keeps the sheet from being cancelled.
    virtual BOOL OnQueryCancel();

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    PROPSHEETPAGE m_psp;

protected:
    // The sheet this page is on while it is, else null.
    CPropertySheet* GetSheet() const;

    BOOL m_bFirstSetActive = TRUE;

    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertySheet;
    CString m_caption; // the tab's text when a string id gave it
    bool m_modified = false;
};
