// CMFCRibbonButton: a button of the ribbon with a small and a large picture from its category's
// strips (or icons of its own), a label, and optionally sub-items that it shows as a menu: a menu
// button (SetDefaultCommand FALSE: any click opens the menu) or a split button (the main part runs
// the command, the arrow opens the menu). Sub-items may come from a menu resource (SetMenu).
#pragma once

#include "platform/ui/ribbon/RibbonBaseElement.h"

class CMenu;

class CMFCRibbonButton : public CMFCRibbonBaseElement {
    DECLARE_DYNCREATE(CMFCRibbonButton)
public:
    CMFCRibbonButton();
    CMFCRibbonButton(UINT id, LPCTSTR text, int smallImage = -1, int largeImage = -1,
                     BOOL alwaysShowDescription = FALSE);
    CMFCRibbonButton(UINT id, LPCTSTR text, HICON icon, BOOL alwaysShowDescription = FALSE, HICON smallIcon = nullptr,
                     BOOL autoDestroyIcon = FALSE, BOOL alphaBlendIcon = FALSE);
    ~CMFCRibbonButton() override;

    void SetImageIndex(int index, BOOL large);
    int GetImageIndex(BOOL large) const { return large ? m_nLargeImageIndex : m_nSmallImageIndex; }
    // TRUE: the button's main part runs its command; FALSE: a click only opens its menu.
    void SetDefaultCommand(BOOL set = TRUE) { m_bIsDefaultCommand = set; }
    BOOL IsDefaultCommand() const { return m_bIsDefaultCommand; }
    // The button's sub-items become the items of the menu (popups nest, separators stay).
    void SetMenu(HMENU menu, BOOL defaultCommand = FALSE, BOOL rightAlign = FALSE);
    void SetMenu(UINT menuId, BOOL defaultCommand = FALSE, BOOL rightAlign = FALSE);
    BOOL IsRightAlignMenu() const { return m_bRightAlignMenu; }
    // The button owns the sub-item (index -1: appended).
    virtual void AddSubItem(CMFCRibbonBaseElement* subItem, int index = -1);
    int FindSubItemIndexByID(UINT id) const;
    BOOL RemoveSubItem(int index);
    void RemoveAllSubItems();
    const CMFCRibbonElementArray& GetSubItems() const { return m_arSubItems; }
    void SetAlwaysLargeImage(BOOL set = TRUE) { m_bAlwaysLargeImage = set; }
    BOOL IsAlwaysLargeImage() const { return m_bAlwaysLargeImage; }
    HICON GetIcon(BOOL large = TRUE) const { return large ? m_hIcon : m_hIconSmall; }
    // As a row of a menu: with its large picture (the application menu's commands).
    void SetLargeMenuRow(BOOL set = TRUE) { m_bLargeMenuRow = set; }
    // The main part and the arrow part of a split button (the whole button for the others).
    CRect GetCommandRect() const { return m_rectCommand; }
    CRect GetMenuRect() const { return m_rectMenu; }

    BOOL m_bAlwaysShowDescription = FALSE;

    // ---- CMFCRibbonBaseElement ----
    void SetParentRibbonBar(CMFCRibbonBar* bar) override;
    void SetParentCategory(CMFCRibbonCategory* category) override;
    BOOL HasLargeMode() const override;
    BOOL HasCompactMode() const override;
    void OnCalcTextSize(CDC* dc) override;
    CSize GetRegularSize(CDC* dc) override;
    CSize GetIntermediateSize(CDC* dc) override;
    CSize GetCompactSize(CDC* dc) override;
    void OnAfterChangeRect(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    void DrawImage(CDC* dc, RibbonImageType type, CRect rectImage) override;
    CSize GetImageSize(RibbonImageType type) const override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    BOOL OnKey(BOOL menu) override;
    BOOL HasMenu() const override;
    void OnShowPopupMenu() override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    CMFCRibbonBaseElement* FindByID(UINT id) override;
    CMFCRibbonBaseElement* FindByData(DWORD_PTR data) override;
    void GetElementsByID(UINT id, CMFCRibbonElementArray& elements) override;
    void GetElements(CMFCRibbonElementArray& elements) override;
    void GetItemIDsList(CList<UINT, UINT>& ids) const override;
    BOOL CanBeAddedToQuickAccessToolBar() const override;

protected:
    // The images the button draws with: its group's, its category's or its original's.
    CMFCToolBarImages* GetImages(RibbonImageType type) const;
    // Text and images of a button drawn as a row of a menu.
    void DrawMenuRow(CDC* dc);
    // The label (and the description when shown) in rect; the arrow of a menu after it.
    void DrawLabel(CDC* dc, CRect rect, UINT format, COLORREF color);
    BOOL IsSplit() const { return HasMenu() && m_bIsDefaultCommand && m_nID != 0 && m_nID != UINT(-1); }

    int m_nSmallImageIndex = -1;
    int m_nLargeImageIndex = -1;
    HICON m_hIcon = nullptr;
    HICON m_hIconSmall = nullptr;
    BOOL m_bAutoDestroyIcon = FALSE;
    BOOL m_bIsDefaultCommand = TRUE;
    BOOL m_bRightAlignMenu = FALSE;
    BOOL m_bAlwaysLargeImage = FALSE;
    BOOL m_bLargeMenuRow = FALSE;
    CMFCRibbonElementArray m_arSubItems;
    CRect m_rectCommand;
    CRect m_rectMenu;
    CSize m_sizeTextRight;  // the label on one line, beside a small picture
    CSize m_sizeTextBottom; // the label in up to two lines, below a large picture
    CSize m_sizeDescription;
};

// A caption of a group of items inside a menu, or a line of text in a panel.
class CMFCRibbonLabel : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CMFCRibbonLabel)
public:
    CMFCRibbonLabel() = default;
    explicit CMFCRibbonLabel(LPCTSTR text, BOOL multiLine = FALSE);
    BOOL IsMultiLine() const { return m_bIsMultiLine; }

    CSize GetRegularSize(CDC* dc) override;
    CSize GetIntermediateSize(CDC* dc) override { return GetRegularSize(dc); }
    void OnDraw(CDC* dc) override;
    void OnHighlight(BOOL) override {}
    void OnLButtonUp(CPoint) override {}
    BOOL OnKey(BOOL) override { return FALSE; }
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}

protected:
    BOOL m_bIsMultiLine = FALSE;
};

// A line between elements: horizontal (between the rows of a menu) or vertical.
class CMFCRibbonSeparator : public CMFCRibbonBaseElement {
    DECLARE_DYNCREATE(CMFCRibbonSeparator)
public:
    explicit CMFCRibbonSeparator(BOOL horizontal = FALSE) : m_bIsHoriz(horizontal) {}
    BOOL IsHorizontal() const { return m_bIsHoriz; }

    BOOL IsSeparator() const override { return TRUE; }
    CSize GetRegularSize(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    CMFCRibbonBaseElement* HitTest(CPoint) override { return nullptr; }
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}

protected:
    BOOL m_bIsHoriz = FALSE;
};

// A check box: its check mark comes from its command's update handler (SetCheck).
class CMFCRibbonCheckBox : public CMFCRibbonBaseElement {
    DECLARE_DYNCREATE(CMFCRibbonCheckBox)
public:
    CMFCRibbonCheckBox() = default;
    CMFCRibbonCheckBox(UINT id, LPCTSTR text);

    CSize GetRegularSize(CDC* dc) override;
    CSize GetCompactSize(CDC* dc) override { return GetRegularSize(dc); }
    void OnDraw(CDC* dc) override;
    void OnLButtonUp(CPoint point) override;
    BOOL OnKey(BOOL menu) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
};
