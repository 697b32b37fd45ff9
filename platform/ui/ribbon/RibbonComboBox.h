// CMFCRibbonComboBox: a drop-down list on the ribbon, with an edit box (the list proposes, the
// user may type) or without one (the element shows the chosen item itself). Items carry a text
// and a value; choosing one selects it and sends the element's command. A class of its own may
// paint the rows of the list (OnDrawDropListItem) and the closed box (OnDraw), or open the list
// its own way (DropDownList, with OpenDropDownList for the framework's part).
#pragma once

#include "platform/ui/ribbon/RibbonEdit.h"

#include <vector>

// A row of a combo box's drop-down list, as the drawing hooks see it.
class CMFCToolBarMenuButton : public CObject {
public:
    CMFCToolBarMenuButton() = default;
    CMFCToolBarMenuButton(UINT id, LPCTSTR text) : m_nID(id), m_strText(text ? text : "") {}
    ~CMFCToolBarMenuButton() override = default;
    CRect Rect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    UINT m_nID = 0;
    CString m_strText;

protected:
    CRect m_rect;
};

class CMFCRibbonComboBox : public CMFCRibbonEdit {
    DECLARE_DYNCREATE(CMFCRibbonComboBox)
public:
    CMFCRibbonComboBox();
    CMFCRibbonComboBox(UINT id, BOOL hasEditBox = TRUE, int width = -1, LPCTSTR label = nullptr, int image = -1);
    ~CMFCRibbonComboBox() override;

    // Appends an item; its index. A null text is refused (-1).
    virtual INT_PTR AddItem(LPCTSTR text, DWORD_PTR data = 0);
    INT_PTR GetCount() const { return INT_PTR(m_items.size()); }
    LPCTSTR GetItem(int index) const;
    DWORD_PTR GetItemData(int index) const;
    void RemoveAllItems();
    BOOL DeleteItem(int index);
    int FindItem(LPCTSTR text) const;
    int GetCurSel() const { return m_iSelIndex; }
    // Selects an item (-1: none); the edit text becomes its text.
    BOOL SelectItem(int index);
    BOOL SelectItem(DWORD_PTR data);
    BOOL SelectItem(LPCTSTR text);
    void SetDropDownHeight(int height) { m_nDropDownHeight = height; }
    int GetDropDownHeight() const { return m_nDropDownHeight; }
    // Whether the user may change the height of the open list.
    void EnableDropDownListResize(BOOL enable = FALSE) { m_bResizeDropDownList = enable; }
    BOOL IsResizeDropDownList() const { return m_bResizeDropDownList; }
    BOOL HasEditBox() const { return m_bHasEditBox; }
    // The rectangle of the box (without label) and of its drop button.
    CRect GetDropDownRect() const { return m_rectDropDown; }

    // Opens the list under the box.
    virtual void DropDownList();
    // The user chose an item from the list.
    virtual void OnSelectItem(int item);
    // Paints a row of the open list; TRUE when it painted it (the framework then draws no text).
    virtual BOOL OnDrawDropListItem(CDC* dc, int index, CMFCToolBarMenuButton* item, BOOL highlight);
    // A row's size; 0 x 0 keeps the default size.
    virtual CSize OnGetDropListItemSize(CDC* dc, int index, CMFCToolBarMenuButton* item, CSize defaultSize);

    // ---- CMFCRibbonEdit ----
    CSize GetRegularSize(CDC* dc) override;
    void OnAfterChangeRect(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    void OnLButtonDown(CPoint point) override;
    BOOL OnKey(BOOL menu) override;
    BOOL HasMenu() const override { return TRUE; }
    void OnShowPopupMenu() override { DropDownList(); }
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    void OnEnter() override;

protected:
    // The framework's part of opening the list: the list box of the items with the current
    // one marked, at least minWidth wide and at most the drop-down height high, under the box;
    // the element is marked as dropped down. FALSE when it could not open.
    BOOL OpenDropDownList(int minWidth = 0);

    struct Item {
        CString text;
        DWORD_PTR data = 0;
    };
    std::vector<Item> m_items;
    int m_iSelIndex = -1;
    int m_nDropDownHeight = 280;
    BOOL m_bHasEditBox = TRUE;
    BOOL m_bResizeDropDownList = TRUE;
    CRect m_rectDropDown;
};
