// CMFCRibbonCategory: one tab of the ribbon with its panels, its two image strips (small and
// large pictures of its elements, by index) and its hidden elements (commands that stand in no
// panel but may go on the quick-access toolbar). A contextual category carries a context id, a
// caption and a colour and shows only while the program shows its context.
#pragma once

#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/ribbon/RibbonPanel.h"
#include "platform/ui/ribbon/ToolBarImages.h"

class CMFCRibbonCategory;

// The tab of a category in the tab row.
class CMFCRibbonTab : public CMFCRibbonBaseElement {
    DECLARE_DYNAMIC(CMFCRibbonTab)
public:
    explicit CMFCRibbonTab(CMFCRibbonCategory* category) : m_pCategory(category) {}
    CMFCRibbonCategory* GetCategory() const { return m_pCategory; }

    CSize GetRegularSize(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    BOOL OnKey(BOOL menu) override;
    CString GetToolTipText() const override;
    CString GetDescription() const override { return CString(); }
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }

private:
    CMFCRibbonCategory* m_pCategory;
};

class CMFCRibbonCategory : public CObject {
    DECLARE_DYNCREATE(CMFCRibbonCategory)
public:
    CMFCRibbonCategory();
    CMFCRibbonCategory(CMFCRibbonBar* bar, LPCTSTR name, UINT smallImagesId, UINT largeImagesId,
                       CSize smallImageSize = CSize(16, 16), CSize largeImageSize = CSize(32, 32));
    ~CMFCRibbonCategory() override;
    CMFCRibbonCategory(const CMFCRibbonCategory&) = delete;
    CMFCRibbonCategory& operator=(const CMFCRibbonCategory&) = delete;

    // A new panel (of panelClass, a kind of CMFCRibbonPanel, when given) at the end.
    CMFCRibbonPanel* AddPanel(LPCTSTR name, HICON icon = nullptr, const CRuntimeClass* panelClass = nullptr);
    int GetPanelCount() const { return int(m_panels.size()); }
    CMFCRibbonPanel* GetPanel(int index) const;
    int GetPanelIndex(const CMFCRibbonPanel* panel) const;
    BOOL RemovePanel(int index, BOOL deletePanel = TRUE);
    // An element in no panel, offered to the quick-access toolbar; the category owns it.
    void AddHidden(CMFCRibbonBaseElement* element);
    const CMFCRibbonElementArray& GetHiddenElements() const { return m_arHidden; }

    LPCTSTR GetName() const { return m_strName; }
    void SetName(LPCTSTR name);
    void SetKeys(LPCTSTR keys) { m_strKeys = keys ? keys : ""; }
    LPCTSTR GetKeys() const { return m_strKeys; }
    UINT GetContextID() const { return m_uiContextID; }
    LPCTSTR GetContextName() const { return m_strContextName; }
    AFX_RibbonCategoryColor GetTabColor() const { return m_Color; }
    void SetTabColor(AFX_RibbonCategoryColor color) { m_Color = color; }
    void SetData(DWORD_PTR data) { m_dwData = data; }
    DWORD_PTR GetData() const { return m_dwData; }
    BOOL IsVisible() const { return m_bIsVisible; }
    BOOL IsActive() const;
    CMFCRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
    CMFCToolBarImages& GetSmallImages() { return m_SmallImages; }
    CMFCToolBarImages& GetLargeImages() { return m_LargeImages; }
    CMFCRibbonTab& GetTab() { return m_Tab; }
    CRect GetTabRect() const { return m_Tab.GetRect(); }
    CRect GetRect() const { return m_rect; }

    // Elements of the panels (and, unless visibleOnly, the hidden ones) bearing the id.
    CMFCRibbonBaseElement* FindByID(UINT id, BOOL visibleOnly = TRUE) const;
    CMFCRibbonBaseElement* FindByData(DWORD_PTR data, BOOL visibleOnly = TRUE) const;
    void GetElementsByID(UINT id, CMFCRibbonElementArray& elements) const;
    void GetElements(CMFCRibbonElementArray& elements) const;
    // The commands of the category, each once; hiddenOnly: those of its hidden elements.
    void GetItemIDsList(CList<UINT, UINT>& ids, BOOL hiddenOnly = FALSE) const;
    CMFCRibbonBaseElement* HitTest(CPoint point, BOOL checkPanelCaption = FALSE) const;

    // ---- for the ribbon ----
    // Names the category and loads its strips (a category made from its run-time class).
    void Initialize(CMFCRibbonBar* bar, LPCTSTR name, UINT smallImagesId, UINT largeImagesId, CSize smallImageSize,
                    CSize largeImageSize);
    void SetVisible(BOOL visible) { m_bIsVisible = visible; }
    void SetContext(UINT contextId, LPCTSTR contextName, AFX_RibbonCategoryColor color);
    void SetParentRibbonBar(CMFCRibbonBar* bar);
    // Lays the panels out in rect, smaller and folded from the right while they do not fit.
    void RecalcLayout(CDC* dc, const CRect& rect, int rowHeight);
    // Gives every element an empty rectangle (the category is not shown).
    void HideElements(CDC* dc);
    void OnDraw(CDC* dc);
    // Loads the strips again (after the resources changed).
    void LoadImages();

protected:
    CString m_strName;
    CString m_strKeys;
    CString m_strContextName;
    UINT m_uiContextID = 0;
    AFX_RibbonCategoryColor m_Color = AFX_CategoryColor_None;
    DWORD_PTR m_dwData = 0;
    BOOL m_bIsVisible = TRUE;
    UINT m_uiSmallImagesId = 0;
    UINT m_uiLargeImagesId = 0;
    CMFCToolBarImages m_SmallImages;
    CMFCToolBarImages m_LargeImages;
    std::vector<std::unique_ptr<CMFCRibbonPanel>> m_panels;
    CMFCRibbonElementArray m_arHidden;
    CMFCRibbonTab m_Tab;
    CRect m_rect;
    CMFCRibbonBar* m_pParentRibbonBar = nullptr;
};
