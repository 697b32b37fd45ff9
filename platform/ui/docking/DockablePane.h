// CDockablePane: a pane the user docks at the frame's edges, floats, closes, folds to an
// auto-hide tab, and groups with others as tabs of a tabbed pane. Its frame's docking manager
// holds it in a dock widget of the docking area; the caption shows its window text with the
// auto-hide pin and the close button its control-bar style allows.
#pragma once

#include "platform/ui/docking/Pane.h"

class CTabbedPane;

class CDockablePane : public CPane {
    DECLARE_DYNCREATE(CDockablePane)
public:
    CDockablePane();
    ~CDockablePane() override;

    // The pane's window, a child of the frame (parent); rect gives its size while docked (the
    // width at a side edge, the height at the top or bottom) and floating. hasGripper: kept for
    // the framework's callers (the caption is always drawn); style: window style with the
    // CBRS_ALIGN_ edge it docks at first; tabbedStyle: the tabs of the tab group it may lead.
    virtual BOOL Create(LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                        DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS,
                        DWORD controlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE, CCreateContext* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id,
                          DWORD style, DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS,
                          DWORD controlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE, CCreateContext* context = nullptr);
    using CPane::Create;
    using CPane::CreateEx;

    // ---- where the pane is ----
    void ShowPane(BOOL show, BOOL delay, BOOL activate) override;
    BOOL IsVisible() const override;
    BOOL IsDocked() const override;
    BOOL IsFloating() const override;
    BOOL IsAutoHideMode() const override;
    BOOL IsTabbed() const override;
    DWORD GetCurrentAlignment() const override;
    // The tab group the pane is a tab of, or null.
    CTabbedPane* GetParentTabbedPane() const;

    // ---- moving it ----
    // Docks the pane at the edge (CBRS_ALIGN_...), leaving a tab group, the auto-hide edge or
    // its floating window; FALSE when it may not dock there.
    virtual BOOL DockToFrameWindow(DWORD alignment, LPCRECT rect = nullptr, DWORD dockFlags = 0,
                                   CBasePane* relativeBar = nullptr, int relativeIndex = -1, BOOL outerEdge = FALSE);
    // Floats the pane in a window of its own at rect (screen; empty: where it floated last or
    // beside the frame).
    virtual BOOL FloatPane(CRect rect, AFX_DOCK_METHOD method = DM_UNKNOWN, bool show = true);
    // Makes the pane a tab of target's tab group (made now when target has none, of the class
    // target names with SetTabbedPaneRTC). The group takes target's place. Null when target's
    // group, or target itself, does not accept the pane (CanAcceptPane).
    // tabbedBar receives the group.
    virtual CDockablePane* AttachToTabWnd(CDockablePane* target, AFX_DOCK_METHOD method, BOOL setActive = TRUE,
                                          CDockablePane** tabbedBar = nullptr);
    // Folds the pane (or its tab group) to a tab on the edge it is docked at (alignment: another
    // edge), or docks it there again.
    virtual void SetAutoHideMode(BOOL autoHide, DWORD alignment = 0, BOOL animate = TRUE);
    // Slides an auto-hidden pane out over the view, or back.
    void Slide(BOOL out);
    BOOL IsSlidOut() const;

    // The class of the tab group made when another pane is attached to this one.
    void SetTabbedPaneRTC(const CRuntimeClass* rtc) { m_pTabbedControlBarRTC = rtc; }
    const CRuntimeClass* GetTabbedPaneRTC() const { return m_pTabbedControlBarRTC; }
    DWORD GetTabbedStyle() const { return m_dwTabbedStyle; }

    // Another docking pane may join this one as a tab.
    BOOL CanAcceptPane(const CBasePane* pane) const override;

    // Where the pane is, besides what CBasePane keeps: "Pane-<id>" holds its place, edge, order,
    // size, floating rectangle and tab group. The docking manager reads and applies it.
    BOOL LoadState(LPCTSTR profileName = nullptr, int index = -1, UINT id = UINT(-1)) override;
    BOOL SaveState(LPCTSTR profileName = nullptr, int index = -1, UINT id = UINT(-1)) override;

    // Closing an auto-hidden pane leaves it auto-hidden (it comes back as a tab of its edge);
    // otherwise it docks again as it hides.
    static BOOL m_bHideInAutoHideMode;
    // The steps in which an auto-hidden pane slides out and back.
    static int m_nSlideSteps;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);

    const CRuntimeClass* m_pTabbedControlBarRTC = nullptr;
    DWORD m_dwTabbedStyle = AFX_CBRS_REGULAR_TABS;

    DECLARE_MESSAGE_MAP()
};
