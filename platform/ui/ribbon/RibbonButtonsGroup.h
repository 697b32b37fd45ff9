// CMFCRibbonButtonsGroup: elements side by side in one row of a panel (small buttons drawn as
// their pictures), optionally with an image strip of its own that its buttons take their
// pictures from. The quick-access toolbar is such a group.
#pragma once

#include "platform/ui/ribbon/RibbonBaseElement.h"
#include "platform/ui/ribbon/ToolBarImages.h"

class CMFCRibbonButtonsGroup : public CMFCRibbonBaseElement {
    DECLARE_DYNCREATE(CMFCRibbonButtonsGroup)
public:
    CMFCRibbonButtonsGroup();
    explicit CMFCRibbonButtonsGroup(CMFCRibbonBaseElement* button);
    ~CMFCRibbonButtonsGroup() override;

    // The group owns its buttons.
    void AddButton(CMFCRibbonBaseElement* button);
    void AddButtons(const CList<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& buttons);
    void RemoveAll();
    int GetCount() const { return int(m_arButtons.GetSize()); }
    CMFCRibbonBaseElement* GetButton(int index) const;
    // The group keeps copies of the strips (the caller keeps its own).
    void SetImages(CMFCToolBarImages* images, CMFCToolBarImages* hotImages = nullptr,
                   CMFCToolBarImages* disabledImages = nullptr);
    BOOL HasImages() const { return m_Images.GetCount() > 0; }
    CMFCToolBarImages& GetImages() { return m_Images; }
    const CMFCToolBarImages& GetImages() const { return m_Images; }

    // ---- CMFCRibbonBaseElement ----
    void SetParentRibbonBar(CMFCRibbonBar* bar) override;
    void SetParentCategory(CMFCRibbonCategory* category) override;
    void SetParentMenu(CMFCRibbonPanelMenuBar* menu) override;
    CSize GetRegularSize(CDC* dc) override;
    CSize GetCompactSize(CDC* dc) override { return GetRegularSize(dc); }
    void SetRect(const CRect& rect) override;
    void OnAfterChangeRect(CDC* dc) override;
    void OnShow(BOOL show) override;
    void OnDraw(CDC* dc) override;
    CMFCRibbonBaseElement* HitTest(CPoint point) override;
    void OnUpdateCmdUI(CMFCRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    CMFCRibbonBaseElement* FindByID(UINT id) override;
    CMFCRibbonBaseElement* FindByData(DWORD_PTR data) override;
    void GetElementsByID(UINT id, CMFCRibbonElementArray& elements) override;
    void GetElements(CMFCRibbonElementArray& elements) override;
    void GetItemIDsList(CList<UINT, UINT>& ids) const override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox* listBox, BOOL deep) override;

protected:
    CMFCRibbonElementArray m_arButtons;
    CMFCToolBarImages m_Images;
    CMFCToolBarImages m_HotImages;
    CMFCToolBarImages m_DisabledImages;
};
