// CMFCRibbonGallery: a button that drops down a grid of pictures (the gallery's items), cut from
// item bitmaps in groups, with optional sub-items below the grid. A click on an item selects it,
// remembers it as the last chosen item of the gallery's command (GetLastSelectedItem) and sends
// the gallery's command.
#pragma once

#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/ToolBarImages.h"

#include <memory>
#include <vector>

class CMFCRibbonGallery;

// One item of a gallery's grid in its pop-up.
class CMFCRibbonGalleryIcon : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CMFCRibbonGalleryIcon)
public:
    CMFCRibbonGalleryIcon() = default;
    CMFCRibbonGalleryIcon(CMFCRibbonGallery* owner, int index);
    int GetIndex() const { return m_nIndex; }
    CMFCRibbonGallery* GetOwner() const { return m_pOwner; }

    CSize GetRegularSize(CDC* dc) override;
    CSize GetCompactSize(CDC* dc) override { return GetRegularSize(dc); }
    void OnDraw(CDC* dc) override;
    void OnClick(CPoint point) override;
    CString GetToolTipText() const override;
    CString GetDescription() const override { return CString(); }
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }

protected:
    CMFCRibbonGallery* m_pOwner = nullptr;
    int m_nIndex = -1;
};

class CMFCRibbonGallery : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CMFCRibbonGallery)
public:
    CMFCRibbonGallery();
    CMFCRibbonGallery(UINT id, LPCTSTR text, int smallImage, int largeImage, UINT paletteBitmapId = 0,
                      int itemWidth = 0);
    CMFCRibbonGallery(UINT id, LPCTSTR text, int smallImage, int largeImage, CMFCToolBarImages& palette);
    ~CMFCRibbonGallery() override;

    // A group of items cut from a bitmap of the resource library, itemWidth pixels each.
    void AddGroup(LPCTSTR name, UINT bitmapId, int itemWidth);
    void AddGroup(LPCTSTR name, CMFCToolBarImages& images);
    int GetGroupCount() const { return int(m_groups.size()); }
    LPCTSTR GetGroupName(int group) const;
    void SetGroupName(int group, LPCTSTR name);
    int GetGroupItemCount(int group) const;
    // The pictures of a group's items; null for a group that does not exist.
    const CMFCToolBarImages* GetGroupImages(int group) const {
        return group >= 0 && group < GetGroupCount() ? m_groups[size_t(group)].images.get() : nullptr;
    }
    // All items of all groups.
    int GetCount() const;
    void Clear();

    // Shown as a button that drops the grid down.
    void SetButtonMode(BOOL set = TRUE) { m_bIsButtonMode = set; }
    BOOL IsButtonMode() const { return m_bIsButtonMode; }
    void SetIconsInRow(int count);
    int GetIconsInRow() const { return m_nIconsInRow; }
    // Marks an item (-1: none); it also becomes the last chosen item of the command.
    void SelectItem(int index);
    int GetSelectedItem() const { return m_nSelected; }
    // The item last chosen in a gallery bearing the command, -1 when none.
    static int GetLastSelectedItem(UINT commandId);
    void SetItemToolTip(int index, LPCTSTR text);
    LPCTSTR GetItemToolTip(int index) const;
    void RemoveItemToolTips();
    void EnableMenuResize(BOOL enable = TRUE, BOOL verticalOnly = FALSE);
    BOOL IsMenuResizeEnabled() const { return m_bMenuResize; }
    // The size of one item's picture.
    CSize GetIconSize() const;
    // Draws an item's picture into its cell.
    virtual void OnDrawPaletteIcon(CDC* dc, CRect rectIcon, int index, CMFCRibbonGalleryIcon* icon, COLORREF textColor);
    // A click on an item of the grid (from the pop-up).
    virtual void OnItemClicked(int index);

    // ---- CMFCRibbonButton ----
    BOOL HasMenu() const override { return TRUE; }
    BOOL HasLargeMode() const override { return TRUE; }
    void OnShowPopupMenu() override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;

protected:
    struct Group {
        CString name;
        std::unique_ptr<CMFCToolBarImages> images;
    };
    // The group and its index of an item; FALSE for an index outside the gallery.
    BOOL Locate(int index, int& group, int& inGroup) const;

    std::vector<Group> m_groups;
    std::vector<CString> m_itemTips;
    int m_nSelected = -1;
    int m_nIconsInRow = 4;
    BOOL m_bIsButtonMode = FALSE;
    BOOL m_bMenuResize = TRUE;
    BOOL m_bMenuResizeVertical = FALSE;
};
