// CMFCMenuBar: the feature pack's menu bar, a pane of its frame's layout that shows the frame's
// menu (the menu resource of the frame's id) as a row of items. A click on an item, or Alt
// with the item's underlined letter, drops its popup down below it: the frame brings the
// popup's items up to date by their update handlers (WM_INITMENUPOPUP), shows the prompt of
// the item under the mouse in its status bar, and gets the chosen command. Alt alone (or F10)
// lets the arrow keys walk the items, Enter or Down open one, Escape leaves. The frames of
// this layer have no menu row of the window system's: without a menu bar a frame shows no menu.
#pragma once

#include "platform/ui/toolbars/MFCToolBar.h"

#include <memory>
#include <vector>

class QMenu;

class CMFCMenuBar : public CMFCToolBar {
    DECLARE_DYNCREATE(CMFCMenuBar)
public:
    CMFCMenuBar();
    ~CMFCMenuBar() override;

    // The bar takes the menu of the frame it is made in (its default menu).
    BOOL Create(CWnd* parent, DWORD style = AFX_DEFAULT_TOOLBAR_STYLE, UINT id = AFX_IDW_MENUBAR) override;
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_TRANSPARENT, DWORD style = AFX_DEFAULT_TOOLBAR_STYLE,
                  CRect borders = CRect(1, 1, 1, 1), UINT id = AFX_IDW_MENUBAR) override;

    // The bar shows a copy of the menu's items (the menu stays the caller's). isDefaultMenu:
    // the menu is the frame's own, which the bar shows again when given no other; an unchanged
    // menu is taken again only when forceUpdate is set.
    virtual void CreateFromMenu(HMENU menu, BOOL isDefaultMenu = FALSE, BOOL forceUpdate = FALSE);
    // The menu the bar shows (its copy), and the frame's menu it was given as default.
    HMENU GetHMenu() const { return m_menu; }
    HMENU GetDefaultMenu() const { return m_defaultMenu; }

    // The items of the bar: their count, place (client coordinates) and text ("&File").
    int GetCount() const { return int(m_items.size()); }
    void GetItemRect(int index, LPRECT rect) const;
    CString GetButtonText(int index) const;
    // The item whose popup is open now, -1 for none; the item the keys have chosen, -1 when
    // the bar is not in its keyboard mode.
    int GetDroppedDownItem() const { return m_open; }
    int GetKeyboardItem() const { return m_keyboard; }
    // Drops the item's popup down (keyboard: its first item chosen); FALSE for no such item.
    BOOL DropDown(int index, BOOL keyboard = FALSE);
    // The popup that is open now, or null.
    QMenu* GetDroppedDownMenu() const;

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The items are popups: nothing of theirs follows the update handlers before they open.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void DoPaint(CDC* dc) override;
    BOOL PreTranslateFrameMessage(MSG* msg) override;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Item {
        CString text;
        HMENU popup = nullptr; // null: a command on the bar itself
        UINT id = 0;
        UINT flags = 0;
        TCHAR mnemonic = 0; // the underlined letter, lower case
        CRect rect;
    };
    // The items from the menu, measured and placed.
    void TakeItems();
    void PlaceItems();
    int ItemAt(CPoint point) const;
    int ItemOfMnemonic(TCHAR letter) const;
    bool Enabled(int index) const;
    void SetHot(int index);
    void SetKeyboardItem(int index);
    void CloseMenu();
    // Drops the popup of the item step places round the bar from index that can open.
    void DropNeighbour(int index, int step);
    // The window the popups belong to and the commands go to (the frame).
    CWnd* MenuOwner() const;

    HMENU m_menu = nullptr;        // the bar's own copy
    HMENU m_defaultMenu = nullptr; // the frame's menu, not the bar's
    HMENU m_source = nullptr;      // the menu the copy was made from
    std::vector<Item> m_items;
    CSize m_itemsSize;
    int m_hot = -1;
    int m_open = -1;
    int m_keyboard = -1;
    bool m_altAlone = false; // Alt is down and no other key came since
    // Cleared when the bar goes, so that a popup closing later leaves it alone.
    std::shared_ptr<bool> m_alive;
    struct OpenMenu;
    std::unique_ptr<OpenMenu> m_openMenu;
};
