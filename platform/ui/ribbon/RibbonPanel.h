// CMFCRibbonPanel: a named group of elements in a category. Its elements stand in columns: a
// large element fills a column, smaller ones stack three to a column, and a column break
// (AddSeparator) starts a new column. When the ribbon is too narrow, a panel first shows its
// elements smaller and at last folds into one button that drops the whole panel down.
#pragma once

#include "platform/ui/ribbon/RibbonBaseElement.h"
#include "platform/ui/ribbon/RibbonButton.h"

#include <memory>
#include <vector>

class CMFCRibbonPanel : public CObject {
    DECLARE_DYNCREATE(CMFCRibbonPanel)
public:
    // How much room the panel takes: all it has, its elements smaller, or folded.
    enum class Layout { Full, Reduced, Collapsed };

    explicit CMFCRibbonPanel(LPCTSTR name = nullptr, HICON icon = nullptr);
    ~CMFCRibbonPanel() override;
    CMFCRibbonPanel(const CMFCRibbonPanel&) = delete;
    CMFCRibbonPanel& operator=(const CMFCRibbonPanel&) = delete;

    // The panel owns its elements.
    virtual void Add(CMFCRibbonBaseElement* element);
    // A column break.
    virtual void AddSeparator();
    virtual BOOL Insert(CMFCRibbonBaseElement* element, int index);
    virtual BOOL InsertSeparator(int index);
    BOOL Remove(int index, BOOL deleteElement = TRUE);
    void RemoveAll();
    int GetCount() const { return int(m_arElements.GetSize()); }
    CMFCRibbonBaseElement* GetElement(int index) const;
    int GetIndex(const CMFCRibbonBaseElement* element) const;

    LPCTSTR GetName() const { return m_strName; }
    void SetName(LPCTSTR name) { m_strName = name ? name : ""; }
    void SetKeys(LPCTSTR keys);
    LPCTSTR GetKeys() const { return m_strKeys; }
    // A small button in the corner of the panel's caption that sends the command.
    void EnableLaunchButton(UINT commandId, int iconIndex = -1, LPCTSTR keys = nullptr);
    CMFCRibbonButton& GetLaunchButton() { return m_btnLaunch; }
    BOOL HasLaunchButton() const { return m_btnLaunch.GetID() != 0; }
    // The rows of a column that has fewer than three stand in the column's middle.
    void SetCenterColumnVert(BOOL set = TRUE) { m_bCenterColumnVert = set; }
    BOOL IsCenterColumnVert() const { return m_bCenterColumnVert; }
    // The small elements of a column are as wide as the widest of them.
    void SetJustifyColumns(BOOL set = TRUE) { m_bJustifyColumns = set; }
    BOOL IsJustifyColumns() const { return m_bJustifyColumns; }

    BOOL IsCollapsed() const { return m_layout == Layout::Collapsed; }
    Layout GetLayout() const { return m_layout; }
    CRect GetRect() const { return m_rect; }
    CMFCRibbonCategory* GetParentCategory() const { return m_pParent; }
    CMFCRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
    // The button the panel folds into.
    CMFCRibbonButton& GetDefaultButton() { return *m_pDefaultButton; }

    CMFCRibbonBaseElement* FindByID(UINT id) const;
    CMFCRibbonBaseElement* FindByData(DWORD_PTR data) const;
    void GetElementsByID(UINT id, CMFCRibbonElementArray& elements) const;
    void GetElements(CMFCRibbonElementArray& elements) const;
    void GetItemIDsList(CList<UINT, UINT>& ids) const;
    // The element at a point of the ribbon (the fold button of a folded panel, the launch button).
    virtual CMFCRibbonBaseElement* HitTest(CPoint point, BOOL checkPanelCaption = FALSE);

    // Copies the name, settings and copies of the elements of another panel.
    virtual void CopyFrom(CMFCRibbonPanel& source);

    // ---- for the ribbon's layout and painting ----
    void SetParentCategory(CMFCRibbonCategory* category);
    void SetParentRibbonBar(CMFCRibbonBar* bar);
    void SetParentMenu(CMFCRibbonPanelMenuBar* menu);
    // The width the panel takes in a layout, with the given height of its element area.
    int CalcWidth(CDC* dc, Layout layout, int rowHeight);
    // Places the panel and its elements in rect (elements of a folded panel get empty ones).
    void Reposition(CDC* dc, const CRect& rect, Layout layout, int rowHeight);
    // Every element gets an empty rectangle (the panel is not shown).
    void HideElements(CDC* dc);
    virtual void OnDraw(CDC* dc);
    // The panel's caption row at its bottom.
    CRect GetCaptionRect() const;
    // For a copy shown in a pop-up: the original panel.
    CMFCRibbonPanel* GetOriginal() const { return m_pOriginal; }
    void SetOriginal(CMFCRibbonPanel* original) { m_pOriginal = original; }
    // The panel is shown in a pop-up (a folded panel dropped down).
    BOOL IsInPopup() const { return m_pParentMenu != nullptr; }
    CMFCRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenu; }
    BOOL IsHighlighted() const { return m_bIsHighlighted; }
    void SetHighlighted(BOOL highlighted) { m_bIsHighlighted = highlighted; }

    static constexpr int kCaptionHeight = 16;
    static constexpr int kMargin = 3;

protected:
    struct Column {
        std::vector<CMFCRibbonBaseElement*> elements;
        CMFCRibbonBaseElement* breakBefore = nullptr; // the separator that started it
        bool large = false;
        int width = 0;
    };
    // The elements in columns for a layout, each with its size set.
    std::vector<Column> MakeColumns(CDC* dc, Layout layout, int rowHeight);

    CString m_strName;
    CString m_strKeys;
    HICON m_hIcon = nullptr;
    CMFCRibbonElementArray m_arElements;
    CMFCRibbonButton m_btnLaunch;
    std::unique_ptr<CMFCRibbonButton> m_pDefaultButton;
    BOOL m_bCenterColumnVert = FALSE;
    BOOL m_bJustifyColumns = FALSE;
    BOOL m_bIsHighlighted = FALSE;
    Layout m_layout = Layout::Full;
    CRect m_rect;
    CMFCRibbonCategory* m_pParent = nullptr;
    CMFCRibbonBar* m_pRibbonBar = nullptr;
    CMFCRibbonPanelMenuBar* m_pParentMenu = nullptr;
    CMFCRibbonPanel* m_pOriginal = nullptr;
};
