// CTabbedPane: a tab group of docking panes. It docks, floats and auto-hides like any docking
// pane; its panes lie in it one above the other, the front one shown, with a row of tabs at its
// bottom (a click brings a pane to the front, a double click or a drag out of the row floats it).
// The docking manager makes one when a pane is attached to another, of the class that pane
// names (CDockablePane::SetTabbedPaneRTC); a program's class decides which panes may join it.
#pragma once

#include "platform/ui/docking/DockablePane.h"

#include <vector>

class CTabbedPane : public CDockablePane {
    DECLARE_DYNCREATE(CTabbedPane)
public:
    CTabbedPane();
    ~CTabbedPane() override;

    // Adds the pane as the last tab (it must be a docking pane of the same frame).
    virtual BOOL AddTab(CWnd* bar, BOOL visible = TRUE, BOOL setActive = TRUE, BOOL detachable = TRUE);
    // Takes the pane out of the group (it goes back to a dock of its own, hidden).
    virtual BOOL RemovePane(CWnd* bar);
    int GetTabsNum() const { return int(m_tabs.size()); }
    int GetVisibleTabsNum() const;
    CDockablePane* GetTabPane(int index) const;
    int FindTab(const CWnd* bar) const;
    BOOL IsTabVisible(int index) const;
    // Shows or hides a tab; the group hides when its last tab does.
    void ShowTab(int index, BOOL show, BOOL activate);
    int GetActiveTab() const { return m_active; }
    void SetActiveTab(int index);
    CDockablePane* GetActivePane() const { return GetTabPane(m_active); }
    // The tab row, in client coordinates.
    CRect GetTabsRect() const;
    CRect GetTabRect(int index) const;

    // Any docking pane (or tab group) may join, unless a program's class says otherwise.
    BOOL CanAcceptPane(const CBasePane* pane) const override;
    // Forgets the tab without placing its pane anywhere (the docking manager does that).
    void DropTab(int index);
    BOOL IsTabbed() const override { return FALSE; }
    void RecalcLayout() override;
    void DoPaint(CDC* dc) override;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);

    struct Tab {
        CDockablePane* pane = nullptr;
        HWND hwnd = nullptr;
        bool visible = true;
        bool detachable = true;
    };
    std::vector<Tab> m_tabs;
    int m_active = -1;
    int m_dragTab = -1;
    CPoint m_dragFrom;

    DECLARE_MESSAGE_MAP()
};
