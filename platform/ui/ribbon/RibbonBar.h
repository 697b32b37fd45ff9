// CMFCRibbonBar: the ribbon at the top of a frame, painted by this layer from its model: the
// caption row (the frame's title, the captions of the shown contextual categories and the
// quick-access toolbar), the tab row (the application button, the categories' tabs and the
// elements added to the tabs) and the panels of the active category. It sends its elements'
// commands to the frame and runs their update handlers at idle, its copies included. Alt shows
// key tips; typing them runs the commands. The quick-access commands the user chose and the
// minimised state are kept in the application's workspace settings.
#pragma once

#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBaseElement.h"
#include "platform/ui/ribbon/RibbonButtonsGroup.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/docking/Pane.h"
#include "platform/ui/windows/Styles.h"

#include <memory>
#include <vector>

class CToolTipCtrl;
class CMFCRibbonPanelMenuBar;
class ElementTracker;

constexpr UINT AFX_IDW_RIBBON_BAR = 0xE806;
// GetHideFlags: the panels are hidden (the ribbon is minimised), or the whole ribbon (the frame
// is too small for it).
constexpr DWORD AFX_RIBBONBAR_HIDE_ELEMENTS = 0x0001;
constexpr DWORD AFX_RIBBONBAR_HIDE_ALL = 0x0002;

// Sent to the frame when the user asks to customise the quick-access toolbar.
extern const UINT AFX_WM_ON_RIBBON_CUSTOMIZE;

// The quick-access toolbar: copies of the commands the user keeps at hand, and a button that
// drops down its menu (the default commands to switch on and off, customising, minimising).
class CMFCRibbonQuickAccessToolBar : public CMFCRibbonButtonsGroup {
    DECLARE_DYNAMIC(CMFCRibbonQuickAccessToolBar)
public:
    CMFCRibbonQuickAccessToolBar();
    ~CMFCRibbonQuickAccessToolBar() override;
    // The copies of the commands (the customise button is not one of them).
    int GetCommandCount() const;
    CMFCRibbonBaseElement* GetCommand(int index) const;
    void GetCommands(CList<UINT, UINT>& ids) const;
    CMFCRibbonBaseElement& GetCustomizeButton() { return *m_pCustomize; }

    CSize GetRegularSize(CDC* dc) override;
    void SetRect(const CRect& rect) override;
    void OnDraw(CDC* dc) override;
    CMFCRibbonBaseElement* HitTest(CPoint point) override;
    void OnUpdateCmdUI(CMFCRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) override;
    void SetParentRibbonBar(CMFCRibbonBar* bar) override;

private:
    std::unique_ptr<CMFCRibbonButton> m_pCustomize;
};

class CMFCRibbonBar : public CPane {
    DECLARE_DYNAMIC(CMFCRibbonBar)
public:
    // replaceFrameCaption: the frame's title shows in the ribbon's caption row.
    explicit CMFCRibbonBar(BOOL replaceFrameCaption = TRUE);
    ~CMFCRibbonBar() override;

    // The bar joins its frame's layout as a fixed pane at the top.
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_RIBBON_BAR);
    virtual BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                          UINT id = AFX_IDW_RIBBON_BAR);
    using CPane::CreateEx;

    // ---- building ----
    // The bar keeps the button (the caller owns it); size is its size at the left of the tabs.
    void SetApplicationButton(CMFCRibbonApplicationButton* button, CSize size);
    CMFCRibbonApplicationButton* GetApplicationButton() const { return m_pMainButton; }
    // The category of the application menu, and its panel (the menu).
    CMFCRibbonMainPanel* AddMainCategory(LPCTSTR name, UINT smallImagesId, UINT largeImagesId,
                                         CSize smallImageSize = CSize(16, 16), CSize largeImageSize = CSize(32, 32),
                                         const CRuntimeClass* categoryClass = nullptr);
    CMFCRibbonCategory* GetMainCategory() const { return m_pMainCategory.get(); }
    // A category at the end of the tabs (or before index insertAt).
    CMFCRibbonCategory* AddCategory(LPCTSTR name, UINT smallImagesId, UINT largeImagesId,
                                    CSize smallImageSize = CSize(16, 16), CSize largeImageSize = CSize(32, 32),
                                    int insertAt = -1, const CRuntimeClass* categoryClass = nullptr);
    // A contextual category: hidden until its context is shown.
    CMFCRibbonCategory* AddContextCategory(LPCTSTR name, LPCTSTR contextName, UINT contextId,
                                           AFX_RibbonCategoryColor color, UINT smallImagesId, UINT largeImagesId,
                                           CSize smallImageSize = CSize(16, 16),
                                           CSize largeImageSize = CSize(32, 32), const CRuntimeClass* categoryClass = nullptr);
    BOOL RemoveCategory(int index);
    void RemoveAllCategories();
    // An element at the right end of the tab row (owned by the bar).
    void AddToTabs(CMFCRibbonBaseElement* element);
    void RemoveAllFromTabs();
    int GetTabElementCount() const { return int(m_tabElements.size()); }
    CMFCRibbonBaseElement* GetTabElement(int index) const;

    // ---- categories ----
    int GetCategoryCount() const { return int(m_categories.size()); }
    int GetVisibleCategoryCount() const;
    CMFCRibbonCategory* GetCategory(int index) const;
    int GetCategoryIndex(const CMFCRibbonCategory* category) const;
    CMFCRibbonCategory* GetActiveCategory() const { return m_pActiveCategory; }
    BOOL SetActiveCategory(CMFCRibbonCategory* category, BOOL forceRestore = FALSE);
    BOOL ShowCategory(int index, BOOL show = TRUE);
    void ShowContextCategories(UINT contextId, BOOL show = TRUE);
    // Hides every contextual category; TRUE when one was shown.
    BOOL HideAllContextCategories();
    // Makes the first category of the context the active one; FALSE when it is not shown.
    BOOL ActivateContextCategory(UINT contextId);

    // ---- the quick-access toolbar ----
    // The commands, each shown by a copy of the first element that bears it (unknown ids and
    // elements that may not be quick-access commands are left out). The first list set becomes
    // the default the user can go back to.
    void SetQuickAccessCommands(const CList<UINT, UINT>& commands, BOOL recalcLayout = TRUE);
    void GetQuickAccessCommands(CList<UINT, UINT>& commands) const;
    void GetQuickAccessDefaultCommands(CList<UINT, UINT>& commands) const;
    CMFCRibbonQuickAccessToolBar& GetQuickAccessToolbar() { return m_QAToolbar; }

    // ---- lookup ----
    // The first element bearing the id: in the active category first when visibleOnly, else in
    // every category (hidden elements included), the application menu, the tab row and, unless
    // excluded, the quick-access toolbar.
    virtual CMFCRibbonBaseElement* FindByID(UINT id, BOOL visibleOnly = TRUE, BOOL excludeQAT = FALSE) const;
    CMFCRibbonBaseElement* FindByData(DWORD_PTR data, BOOL visibleOnly = TRUE) const;
    // Every element bearing the id: in the categories, the application menu, the tab row, the
    // quick-access toolbar and the open pop-ups.
    virtual void GetElementsByID(UINT id, CMFCRibbonElementArray& elements);
    // The commands of the ribbon, each once; hiddenOnly: those only held as hidden elements.
    void GetItemIDsList(CList<UINT, UINT>& ids, BOOL hiddenOnly = FALSE) const;
    // The element at a point of the bar (client coordinates): the quick-access toolbar, the tab
    // row and, with checkActiveCategory, the active category's panels.
    virtual CMFCRibbonBaseElement* HitTest(CPoint point, BOOL checkActiveCategory = FALSE,
                                           BOOL checkPanelCaption = FALSE);

    // ---- layout and state ----
    void RecalcLayout() override;
    DWORD GetHideFlags() const;
    // Only the tabs show; a tab drops its category down.
    void SetMinimized(BOOL minimized);
    BOOL IsMinimized() const { return m_bMinimized; }
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    // The quick-access toolbar stands in the caption row; the caption row is painted by the
    // ribbon (never a transparent glass caption of the window system).
    BOOL IsQuickAccessToolbarOnTop() const { return TRUE; }
    BOOL IsTransparentCaption() const { return FALSE; }
    void EnableToolTips(BOOL enable = TRUE, BOOL enableDescriptions = TRUE);
    BOOL IsToolTipEnabled() const { return m_bToolTip; }
    BOOL IsToolTipDescrEnabled() const { return m_bToolTipDescr; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    void EnableKeyTips(BOOL enable = TRUE) { m_bKeyTips = enable; }
    BOOL IsKeyTipEnabled() const { return m_bKeyTips; }
    // Key tips shown now (after Alt), and the elements that show them.
    BOOL IsShowingKeyTips() const { return m_keyTipLevel != KeyTips::None; }
    void HideKeyTips();
    void GetKeyTipElements(CMFCRibbonElementArray& elements) const;
    // The rectangles of the rows (client coordinates).
    CRect GetCaptionRect() const { return m_rectCaption; }
    CRect GetTabsRect() const { return m_rectTabs; }
    CRect GetCategoryRect() const { return m_rectCategory; }

    // ---- pop-ups ----
    // Opens a pop-up above those open (closing those that do not belong to its owner).
    BOOL ShowPopup(CMFCRibbonPanelMenuBar* popup, CPoint screenPoint, BOOL rightAlign = FALSE);
    // The innermost open pop-up, null when none is open.
    CMFCRibbonPanelMenuBar* GetActivePopup() const;
    int GetPopupCount() const { return int(m_popups.size()); }
    CMFCRibbonPanelMenuBar* GetPopup(int index) const;
    // Closes every pop-up (they are destroyed once the present message is handled).
    void ClosePopupMenus();
    // Closes the pop-ups above and including this one.
    void ClosePopup(CMFCRibbonPanelMenuBar* popup);
    // Drops down the application menu, a folded panel, a minimised category.
    BOOL ShowMainPanel();
    BOOL ShowPanelPopup(CMFCRibbonPanel& panel, CMFCRibbonBaseElement& owner);
    BOOL ShowCategoryPopup(CMFCRibbonCategory& category);
    // The quick-access toolbar's menu; asks the frame to customise (AFX_WM_ON_RIBBON_CUSTOMIZE).
    void ShowQuickAccessMenu();
    virtual void OnCustomizeQuickAccess();

    // ---- the workspace settings ----
    // The quick-access commands and the minimised state, in the section "RibbonBar-<id>" below
    // the application's registry base: written when the user changes them and with the frame's
    // layout, read with the frame's layout or, for a frame that does not load one, once the
    // program has built the ribbon. A stored list that does not parse, or that names a command
    // the ribbon no longer has, is ignored and the default kept.
    BOOL LoadState(LPCTSTR profileName = nullptr, int index = -1, UINT id = UINT(-1)) override;
    BOOL SaveState(LPCTSTR profileName = nullptr, int index = -1, UINT id = UINT(-1)) override;

    // ---- CPane ----
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void DoPaint(CDC* dc) override;
    // Alt and the key tips, and the keys of an open pop-up, from the frame's keyboard.
    BOOL PreTranslateFrameMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // ---- for the elements and the input filter ----
    // A key of the frame (or a pop-up); TRUE when the ribbon took it.
    BOOL ProcessKey(UINT virtualKey, char ch, bool down, bool altHeld);
    void OnMouseLeaveWindow();
    // The element the ribbon shows under the mouse.
    CMFCRibbonBaseElement* GetHighlighted() const;
    // Forgets an element that goes away (a copy of a closed pop-up).
    void ForgetElement(CMFCRibbonBaseElement* element);
    // The height of one row of small elements.
    int GetRowHeight() const { return m_nRowHeight; }
    // The frame's title as the caption row shows it.
    CString GetCaptionText() const;
    // The caption row shows the frame's title only where the window system shows none of its
    // own (a frameless window, a screen without a window manager).
    BOOL IsCaptionTitleShown() const;
    // The owner that receives the commands.
    CWnd* GetCommandTarget() const;

protected:
    enum class KeyTips { None, Top, Category, Popup };

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnClosePopups(WPARAM, LPARAM);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    DECLARE_MESSAGE_MAP()

    // Draws the bar's rows; a status bar draws its own.
    virtual void DrawBar(CDC* dc);
    virtual void DrawKeyTips(CDC* dc);
    // The elements updated at idle besides those of the open pop-ups.
    virtual void GetUpdatedElements(CMFCRibbonElementArray& elements);
    // Applies the stored state once the program has built the ribbon.
    void LoadStateOnce();
    void RecalcTabs(CDC* dc);
    void UpdateToolTip();
    void SetKeyTipLevel(KeyTips level);
    // The elements whose key tips show at the present level.
    void KeyTipCandidates(CMFCRibbonElementArray& elements) const;
    BOOL RunKeyTip(CMFCRibbonBaseElement* element, BOOL menu);
    // The key tip of an element at the present level (its own, or one given to it).
    CString KeyTipOf(CMFCRibbonBaseElement* element) const;
    BOOL TypeKey(char ch);
    void SaveQuickAccessState();
    void SetQuickAccessFromList(const CList<UINT, UINT>& commands);

    BOOL m_bReplaceFrameCaption = TRUE;
    BOOL m_bToolTip = TRUE;
    BOOL m_bToolTipDescr = TRUE;
    BOOL m_bKeyTips = TRUE;
    BOOL m_bMinimized = FALSE;
    BOOL m_bStateLoaded = FALSE;
    BOOL m_bDefaultQATSet = FALSE;
    int m_nRowHeight = 22;
    int m_nCaptionHeight = 24;
    int m_nTabsHeight = 24;
    int m_nCategoryHeight = 92;

    // Declared first, destroyed last: the elements below tell the tracker and the key tips of
    // their going while they are destroyed.
    std::unique_ptr<ElementTracker> m_tracker;
    std::vector<std::pair<CMFCRibbonBaseElement*, CString>> m_autoKeys;

    CMFCRibbonApplicationButton* m_pMainButton = nullptr;
    CSize m_sizeMainButton;
    std::unique_ptr<CMFCRibbonCategory> m_pMainCategory;
    std::vector<std::unique_ptr<CMFCRibbonCategory>> m_categories;
    CMFCRibbonCategory* m_pActiveCategory = nullptr;
    std::vector<std::unique_ptr<CMFCRibbonBaseElement>> m_tabElements;
    CMFCRibbonQuickAccessToolBar m_QAToolbar;
    CList<UINT, UINT> m_lstDefaultQAT;

    CRect m_rectCaption;
    CRect m_rectTabs;
    CRect m_rectCategory;
    std::vector<std::pair<CRect, CMFCRibbonCategory*>> m_contextCaptions;

    CToolTipCtrl* m_pToolTip = nullptr;
    CString m_strTipText;
    std::vector<std::unique_ptr<CMFCRibbonPanelMenuBar>> m_popups;
    std::vector<std::unique_ptr<CMFCRibbonPanelMenuBar>> m_closedPopups;

    KeyTips m_keyTipLevel = KeyTips::None;
    CString m_strLastTitle;
    CString m_strTypedKeys;
    bool m_altPending = false;
};
