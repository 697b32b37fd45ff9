// CMFCRibbonPanelMenuBar: a pop-up window of the ribbon: the menu of a button's sub-items, a
// folded panel dropped down, a gallery's grid, a combo box's list, the application menu or a
// category of a minimised ribbon. It shows copies of the elements it is made for (made at run
// time and filled with CopyFrom), which its ribbon updates at idle like its own; a click in it
// closes the pop-ups and sends the element's command.
#pragma once

#include "platform/ui/ribbon/RibbonBaseElement.h"
#include "platform/ui/windows/Wnd.h"

#include <memory>
#include <vector>

class CToolTipCtrl;
class CMFCRibbonGallery;
class CMFCRibbonComboBox;
class CMFCRibbonMainPanel;
class ElementTracker;

class CMFCRibbonPanelMenuBar : public CWnd {
    DECLARE_DYNAMIC(CMFCRibbonPanelMenuBar)
public:
    enum class Kind { Menu, Panel, Category, Gallery, DropList, MainPanel };

    // A pop-up for an element (the owner), of its ribbon bar.
    CMFCRibbonPanelMenuBar(CMFCRibbonBar* bar, CMFCRibbonBaseElement* owner, Kind kind);
    ~CMFCRibbonPanelMenuBar() override;

    // ---- what it shows (before Show) ----
    // A row per element: copies of the sub-items of a button.
    void AddMenuItems(const CMFCRibbonElementArray& items);
    // A row that the pop-up takes as it is (owned, not copied).
    void AddElement(CMFCRibbonBaseElement* element);
    // A copy of a panel (folded panel) or of several (a category of a minimised ribbon).
    void AddPanelCopy(CMFCRibbonPanel& panel);
    // The items of a gallery's grid and copies of its sub-items below it.
    void SetGallery(CMFCRibbonGallery& gallery);
    // The rows of a combo box's list, the current one highlighted.
    void SetDropList(CMFCRibbonComboBox& combo, int minWidth, int maxHeight);
    // A copy of the application menu.
    void SetMainPanel(CMFCRibbonMainPanel& panel);

    // Creates the window and shows it with its top-left corner at the screen point (moved so
    // that it stays on the screen); rightAlign puts its right edge there instead.
    BOOL Show(CPoint screenPoint, BOOL rightAlign = FALSE);

    Kind GetKind() const { return m_kind; }
    CMFCRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    CMFCRibbonBaseElement* GetOwnerElement() const { return m_pOwner; }
    CMFCRibbonPanelMenuBar* GetParentPopup() const { return m_pParentPopup; }
    // The elements shown (rows, items of the grid, the elements of the panels).
    int GetElementCount() const;
    CMFCRibbonBaseElement* GetElement(int index) const;
    CMFCRibbonBaseElement* FindByID(UINT id) const;
    void GetElementsByID(UINT id, CMFCRibbonElementArray& elements) const;
    void GetVisibleElements(CMFCRibbonElementArray& elements) const;
    // The element at a point of the window's client area.
    CMFCRibbonBaseElement* HitTest(CPoint point) const;
    CMFCRibbonBaseElement* GetHighlighted() const;
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    // Runs the update handlers for the elements shown.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    // Lays the elements out again (after one of them changed size).
    void RecalcLayout();
    // Keyboard inside the pop-up: arrows move the highlight, Return clicks, Escape closes.
    BOOL OnKey(UINT virtualKey);
    // For the key tips: the elements with a key tip here.
    void GetKeyTipElements(CMFCRibbonElementArray& elements) const;
    // The row of the drop list at index (for tests and the list's drawing hooks).
    int GetDropListRow(CPoint point) const;
    CRect GetDropListRowRect(int row) const;
    // Mouse input for the pop-up (also used by the ribbon's input filter).
    void OnMouseLeaveWindow();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg LRESULT OnNeedText(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    friend class CMFCRibbonBar;
    CSize Layout(CDC* dc);
    void DrawDropList(CDC* dc);
    void DropListClick(CPoint point);
    // The grip at the bottom of a list the user may make higher or lower.
    CRect GripRect() const;
    int VisibleDropRows() const;
    // A menu's item the pointer rests on opens its menu, and one without a menu closes the menu
    // a sibling opened, after the menus' show delay.
    void RestartSubMenuTimer();
    void SubMenuTimer();

    CMFCRibbonBar* m_pRibbonBar;
    CMFCRibbonBaseElement* m_pOwner;
    Kind m_kind;
    CMFCRibbonPanelMenuBar* m_pParentPopup = nullptr;
    std::vector<std::unique_ptr<CMFCRibbonBaseElement>> m_elements;
    std::vector<std::unique_ptr<CMFCRibbonPanel>> m_panels;
    CMFCRibbonMainPanel* m_pMainPanel = nullptr; // one of m_panels
    CMFCRibbonGallery* m_pGallery = nullptr;
    CMFCRibbonComboBox* m_pCombo = nullptr;
    int m_nDropMinWidth = 0;
    int m_nDropMaxHeight = 0;
    int m_nDropHot = -1;
    int m_nDropTop = 0; // the first row shown
    int m_nDropRowHeight = 20;
    int m_nDropRows = 0;      // the rows of the list
    bool m_resizing = false;  // the grip is dragged
    int m_resizeFrom = 0;     // the height when the drag began, and the mouse's y then
    int m_resizeStartY = 0;
    CSize m_size;
    std::unique_ptr<ElementTracker> m_tracker;
    CToolTipCtrl* m_pToolTip = nullptr;
    CString m_strTipText;
};
