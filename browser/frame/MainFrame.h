// The design browser's main window: menu bar, toolbar and status bar over the folder tree on the
// left and the design list (with its thumbnail grid) on the right. Commands go to the pane with
// the keyboard focus; the window's place, the list's style and the unit are kept in "Sysenv".
// It shows the splash window while it is built, applies the stored look, and shows the card wait
// dialog while a card is read.
#pragma once

#include "browser/frame/VaultToolBar.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/tree/LeftView.h"

#include "shared/shell/SplashDlg.h"
#include "shared/shell/WaitDlg.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/ui/toolbars/MFCMenuBar.h"
#include "platform/ui/toolbars/MFCStatusBar.h"
#include "platform/ui/toolbars/MFCToolBar.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <functional>
#include <memory>

class CCardSession;
class CCatalogueCommands;
class CVaultPrintCommands;
class CColData;
class CConvertCommands;
class CSearchCommands;
class CWriteDlg;
class CPropertyCommands;
struct WritePanelSources;
class CEditorHandOff;
class ICatalogueHost;
class IVaultPrintHost;
class CVaultFileCommands;
struct EditorLink;

// The parts of the frame that come from outside: the card writer (none: the card read tells the
// user no writer was found), and the tree's folders.
struct FrameParts {
    const CColData* colData = nullptr;
    TreeSources tree;
    std::function<std::unique_ptr<CCardSession>()> makeCardSession;
    BOOL partnerEdition = FALSE;
    BOOL japaneseEdition = FALSE;
    // The splash window while the frame is built (tests and most sessions go without its pause).
    BOOL showSplash = TRUE;
    // Binds the resource library again (after a look change).
    std::function<void()> reloadResources;
    // The installation folder, where the suite's other programs are.
    std::function<CString()> installFolder;
    // How the editor is found and started (sessions and tests may give their own).
    std::function<EditorLink(std::function<CString()> installFolder)> editorLink;
    // What the write panel reads of the world, changed before the panel is made (sessions).
    std::function<void(WritePanelSources&)> writePanel;
    // The application's parts of printing and of the catalogues (none: default print settings,
    // no save folder, the language "1033").
    IVaultPrintHost* printHost = nullptr;
    ICatalogueHost* catalogueHost = nullptr;
};

// The browser's splash window: template 169, picture 172 in control 170, the texts 726 and 735
// around the product version.
inline constexpr SplashResources VaultSplash{169, 172, 170, 726, 735};

// Where the panes lie in the frame's client area.
class CVaultClient : public CWnd {
public:
    CWnd* m_pLeft = nullptr;
    CWnd* m_pRight = nullptr;
    // The write panel below both, as high as it asks.
    CWnd* m_pBottom = nullptr;
    std::function<int()> m_BottomHeight;
    void Relayout();
    int m_nLeftWidth = 300;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CMainFrame : public CFrameWndEx {
public:
    explicit CMainFrame(FrameParts parts);
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // F2 renames what has the focus: in the list or the grid the design, as Shift+F2 does; the
    // key table's F2 (the tree's folder) everywhere else.
    BOOL PreTranslateMessage(MSG* msg) override;
    CLeftView* GetLeftPane() const { return m_pTree.get(); }
    CDesignListView* GetRightPane() const { return m_pList.get(); }
    void SetStatusText(const CString& text);
    BOOL ReadCardIntoList();
    // The message a card read shows for a session's result: a missing writer says so.
    static UINT CardReadMessageId(int result);
    // The first activation's place from "Rect" (RectText's form, read at its fixed places),
    // bounded; malformed or missing: (10, 10)-(850, 700).
    static CRect StoredRect(const CString& text);
    // "Style": bit 0 thumbnails, bit 1 large, bit 2 panel expanded; malformed gives 5.
    static int ParseStyle(const CString& text);
    // The show state of the first activation from "icon" and "max".
    static int FirstShowState(BOOL wasIconic, BOOL wasMaximised);
    // Applies "Rect", "icon", "max" and "Style" once, a hidden frame staying hidden: the start does
    // it while the splash is up, so that the frame can be readied for its showing meanwhile.
    void PlaceFirst();
    // Shows the frame in the stored state once, placed first when PlaceFirst did not.
    void ActivateFirst();
    BOOL IsListFocused() const;
    // Menu 129, 130 or 131's popup at the mouse.
    void ShowContextMenu(UINT menuId);
    int Unit() const { return m_nUnit; }
    // Makes the look of a look command (2210 to 2218) the program's look and stores it.
    void ApplyApplicationLook(UINT id);
    int ApplicationLook() const { return m_nAppLook; }
    // The write panel's background, made on first use after each look change in the colour of
    // the 2007 look's style.
    CBrush* GetPanelBackgroundBrush();
    static COLORREF PanelBackgroundColor(int office2007Style);
    CSplashDlg* Splash() const { return m_pSplash.get(); }
    CWaitDlg* WaitDialog() const { return m_pWaitDlg.get(); }
    // Printing, the realistic preview and the catalogues take their commands first.
    CVaultPrintCommands* PrintCommands() const { return m_pPrintCommands.get(); }
    CCatalogueCommands* CatalogueCommands() const { return m_pCatalogueCommands.get(); }
    CVaultFileCommands* FileCommands() const { return m_pFiles.get(); }
    CEditorHandOff* EditorHandOff() const { return m_pHandOff.get(); }
    CConvertCommands* ConvertCommands() const { return m_pConvert.get(); }
    CSearchCommands* SearchCommands() const { return m_pSearch.get(); }
    CWriteDlg* WritePanel() const { return m_pPanel.get(); }
    // Hidden while a print preview fills the frame, shown again after it.
    void ShowWritePanel(BOOL show);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL IsTreeFocused() const;
    // While the selected designs or their names keep Convert designs from being offered, its
    // prompt and its tip say why; a greyed command's tip says why it is greyed.
    void GetMessageString(UINT id, CString& message) const override;
    CString GetMenuItemTip(UINT id) const override;
    // Why a greyed command on the chosen designs (or Select all) is not offered: the string's id,
    // or 0 for none.
    UINT GreyedReason(UINT id) const;
    CString ConvertRefusal() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    afx_msg UINT OnPowerBroadcast(UINT event, LPARAM data);
    afx_msg void OnUnit(UINT id);
    afx_msg void OnUpdateUnit(CCmdUI* ui);
    afx_msg void OnViewStyle(UINT id);
    afx_msg void OnUpdateViewStyle(CCmdUI* ui);
    afx_msg void OnRefresh();
    afx_msg void OnUpdateRefresh(CCmdUI* ui);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* ui);
    afx_msg void OnNewFolder();
    afx_msg void OnUpdateNewFolder(CCmdUI* ui);
    afx_msg void OnRenameFolder();
    afx_msg void OnUpdateRenameFolder(CCmdUI* ui);
    afx_msg void OnReadCard();
    afx_msg void OnLook(UINT id);
    afx_msg void OnUpdateLook(CCmdUI* ui);
    afx_msg void OnUpdateCardDisabled(CCmdUI* ui);
    afx_msg LRESULT OnShowWaitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnHideWaitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnWaitProgress(WPARAM percent, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    FrameParts m_Parts;
    CMFCMenuBar m_wndMenuBar;
    CVaultToolBar m_wndToolBar;
    CMFCStatusBar m_wndStatusBar;
    CVaultClient m_Client;
    std::unique_ptr<CLeftView> m_pTree;
    std::unique_ptr<CDesignListView> m_pList;
    int m_nUnit = 1;
    int m_nAppLook = 2215;
    BOOL m_bFirstActivation = TRUE;
    BOOL m_bPlaced = FALSE;
    int m_nFirstShow = SW_SHOWNORMAL;
    std::unique_ptr<CSplashDlg> m_pSplash;
    std::unique_ptr<CWaitDlg> m_pWaitDlg;
    CBrush m_brPanelBackground;
    std::unique_ptr<CVaultPrintCommands> m_pPrintCommands;
    std::unique_ptr<CCatalogueCommands> m_pCatalogueCommands;
    // The work on design files and with the editor, each its own command target.
    std::unique_ptr<CVaultFileCommands> m_pFiles;
    std::unique_ptr<CEditorHandOff> m_pHandOff;
    std::unique_ptr<CConvertCommands> m_pConvert;
    std::unique_ptr<CSearchCommands> m_pSearch;
    std::unique_ptr<CWriteDlg> m_pPanel;
    std::unique_ptr<CPropertyCommands> m_pProperties;
};
