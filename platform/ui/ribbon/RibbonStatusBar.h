// CMFCRibbonStatusBar: the status bar of a ribbon frame. Its elements stand from the left (panes,
// groups, elements added while work runs) and its extended elements from the right, on their own
// shade. Information text (SetInformation) takes the place of the left elements until it is
// cleared. GetSpace tells how much room is left between the two.
#pragma once

#include "platform/ui/messages/Ids.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButton.h"

#include <memory>
#include <vector>

// A pane of text (and an icon) on the status bar. A static pane shows text the program sets; it
// runs no command and no update handler.
class CMFCRibbonStatusBarPane : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CMFCRibbonStatusBarPane)
public:
    CMFCRibbonStatusBarPane();
    CMFCRibbonStatusBarPane(UINT id, LPCTSTR text, BOOL isStatic = FALSE, HICON icon = nullptr,
                            LPCTSTR almostLargeText = nullptr);
    ~CMFCRibbonStatusBarPane() override;

    // The pane is as wide as this text, whatever it shows.
    void SetAlmostLargeText(LPCTSTR text);
    LPCTSTR GetAlmostLargeText() const { return m_strAlmostLargeText; }
    BOOL IsStatic() const { return m_bIsStatic; }
    void SetText(LPCTSTR text) override;

    CSize GetRegularSize(CDC* dc) override;
    CSize GetIntermediateSize(CDC* dc) override { return GetRegularSize(dc); }
    CSize GetCompactSize(CDC* dc) override { return GetRegularSize(dc); }
    BOOL HasLargeMode() const override { return FALSE; }
    void OnDraw(CDC* dc) override;
    void OnLButtonUp(CPoint point) override;
    void OnUpdateCmdUI(CMFCRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }

protected:
    CString m_strAlmostLargeText;
    BOOL m_bIsStatic = FALSE;
};

class CMFCRibbonStatusBar : public CMFCRibbonBar {
    DECLARE_DYNAMIC(CMFCRibbonStatusBar)
public:
    CMFCRibbonStatusBar();
    ~CMFCRibbonStatusBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR) override;

    // The bar owns the elements. label: the element's name for the user.
    void AddElement(CMFCRibbonBaseElement* element, LPCTSTR label, BOOL visible = TRUE);
    void AddExtendedElement(CMFCRibbonBaseElement* element, LPCTSTR label, BOOL visible = TRUE);
    void AddSeparator();
    // An element added while the program runs (after the others at the left), until it is
    // removed again.
    void AddDynamicElement(CMFCRibbonBaseElement* element);
    // Removes and deletes the element bearing the id; FALSE when there is none.
    BOOL RemoveElement(UINT id);
    void RemoveAll();

    int GetCount() const { return int(m_elements.size()); }
    CMFCRibbonBaseElement* GetElement(int index) const;
    int GetExCount() const { return int(m_exElements.size()); }
    CMFCRibbonBaseElement* GetExElement(int index) const;
    CMFCRibbonBaseElement* FindElement(UINT id) const;
    CString GetLabel(const CMFCRibbonBaseElement* element) const;

    // The text shown instead of the left elements; empty gives them back.
    void SetInformation(LPCTSTR text);
    BOOL IsInformationMode() const { return !m_strInformation.IsEmpty(); }
    CString GetInformation() const { return m_strInformation; }
    // The room left between the left elements and the extended ones, in pixels.
    int GetSpace() const { return m_nFreeSpace; }
    CRect GetExtendedArea() const { return m_rectExtended; }

    // ---- CMFCRibbonBar ----
    void RecalcLayout() override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CMFCRibbonBaseElement* HitTest(CPoint point, BOOL checkActiveCategory = FALSE, BOOL checkPanelCaption = FALSE) override;
    CMFCRibbonBaseElement* FindByID(UINT id, BOOL visibleOnly = TRUE, BOOL excludeQAT = FALSE) const override;
    void GetElementsByID(UINT id, CMFCRibbonElementArray& elements) override;
    BOOL LoadState(LPCTSTR = nullptr, int = -1, UINT = UINT(-1)) override { return TRUE; }
    BOOL SaveState(LPCTSTR = nullptr, int = -1, UINT = UINT(-1)) override { return TRUE; }

protected:
    void DrawBar(CDC* dc) override;
    void GetUpdatedElements(CMFCRibbonElementArray& elements) override;

    struct Entry {
        std::unique_ptr<CMFCRibbonBaseElement> element;
        CString label;
        bool dynamic = false;
    };
    void Adopt(Entry& entry, CMFCRibbonBaseElement* element, LPCTSTR label, BOOL visible);

    std::vector<Entry> m_elements;
    std::vector<Entry> m_exElements;
    CString m_strInformation;
    CRect m_rectInformation;
    CRect m_rectExtended;
    int m_nFreeSpace = 0;
};
