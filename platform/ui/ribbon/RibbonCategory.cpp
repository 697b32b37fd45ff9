/*
 * Holds the panels and hidden elements of one ribbon page, fits the panels into the width at hand
 * and draws the page's tab. The category owns both collections and hands its ribbon bar pointer to
 * them and to the tab, which is a member pointing back at its category. RecalcLayout stores the
 * rectangle and places the panels, and OnDraw paints them until HideElements empties that
 * rectangle. Clicks on the tab go to the ribbon bar, which decides on the active category and the
 * minimized state. Searches go through the panels first and reach hidden elements according to the
 * method and its flag.
 */
#include "platform/ui/ribbon/RibbonCategory.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/ribbon/RibbonBar.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CMFCRibbonTab, CMFCRibbonBaseElement)
IMPLEMENT_DYNCREATE(CMFCRibbonCategory, CObject)

namespace {
// Added after every panel, the last one included, both when RecalcLayout sums the widths and when
// it places the panels.
constexpr int kPanelGap = 2;
constexpr int kCategoryMargin = 3;
} // namespace

// ---- CMFCRibbonTab ----

CSize CMFCRibbonTab::GetRegularSize(CDC* dc) {
    // The measuring font is the one OnDraw uses, so the width fits the text drawn later. The old
    // font goes back into the device context before returning.
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const CSize text = dc->GetTextExtent(m_pCategory->GetName());
    dc->SelectObject(old);
    // Adds 9 pixels on either side of the centred name and 4 above and below: a 40 x 13 text gives
    // a 58 x 21 tab.
    return CSize(text.cx + 18, text.cy + 8);
}

void CMFCRibbonTab::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    // While the ribbon is minimized no tab is drawn as active, even though its category may still
    // be the active one.
    const bool active = m_pCategory->IsActive() && !(m_pRibbonBar && m_pRibbonBar->IsMinimized());
    // The visual manager paints the background and returns the text colour that suits it, so this
    // call has to come before the text is drawn.
    const COLORREF text = CMFCVisualManager::GetInstance()->OnDrawRibbonCategoryTab(
        dc, m_rect, active, m_bIsHighlighted, m_pCategory->GetTabColor());
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(text);
    CRect rect = m_rect;
    dc->DrawText(m_pCategory->GetName(), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CMFCRibbonTab::OnLButtonDown(CPoint) {
    if (!m_pRibbonBar)
        return;
    // A minimized ribbon shows the category in a popup and leaves the active category unchanged
    // here; otherwise the click switches to it.
    if (m_pRibbonBar->IsMinimized())
        m_pRibbonBar->ShowCategoryPopup(*m_pCategory);
    else
        m_pRibbonBar->SetActiveCategory(m_pCategory);
}

void CMFCRibbonTab::OnLButtonDblClk(CPoint) {
    if (m_pRibbonBar)
        m_pRibbonBar->SetMinimized(!m_pRibbonBar->IsMinimized());
}

BOOL CMFCRibbonTab::OnKey(BOOL) {
    // A key does the same as a click. The point is ignored by OnLButtonDown, so the centre merely
    // fills the parameter.
    OnLButtonDown(m_rect.CenterPoint());
    return FALSE;
}

CString CMFCRibbonTab::GetToolTipText() const {
    return m_pCategory->GetName();
}

// ---- CMFCRibbonCategory ----

CMFCRibbonCategory::CMFCRibbonCategory() : m_Tab(this) {}

CMFCRibbonCategory::CMFCRibbonCategory(CMFCRibbonBar* bar, LPCTSTR name, UINT smallImagesId, UINT largeImagesId,
                                       CSize smallImageSize, CSize largeImageSize)
    : m_Tab(this) {
    Initialize(bar, name, smallImagesId, largeImagesId, smallImageSize, largeImageSize);
}

void CMFCRibbonCategory::Initialize(CMFCRibbonBar* bar, LPCTSTR name, UINT smallImagesId, UINT largeImagesId,
                                    CSize smallImageSize, CSize largeImageSize) {
    m_strName = name ? name : "";
    m_uiSmallImagesId = smallImagesId;
    m_uiLargeImagesId = largeImagesId;
    // Picture sizes are set before LoadImages reads the strips. The bar comes last and is passed
    // on to the tab and to panels or hidden elements already present.
    m_SmallImages.SetImageSize(smallImageSize);
    m_LargeImages.SetImageSize(largeImageSize);
    LoadImages();
    SetParentRibbonBar(bar);
}

CMFCRibbonCategory::~CMFCRibbonCategory() {
    // Panels are destroyed here, while the tab and the hidden elements still exist, rather than
    // later with the members.
    m_panels.clear();
    for (INT_PTR i = 0; i < m_arHidden.GetSize(); ++i)
        delete m_arHidden[i];
    m_arHidden.RemoveAll();
}

void CMFCRibbonCategory::LoadImages() {
    // An id of 0 means that the category has no such strip, and nothing is loaded.
    if (m_uiSmallImagesId)
        m_SmallImages.Load(m_uiSmallImagesId);
    if (m_uiLargeImagesId)
        m_LargeImages.Load(m_uiLargeImagesId);
}

CMFCRibbonPanel* CMFCRibbonCategory::AddPanel(LPCTSTR name, HICON icon, const CRuntimeClass* panelClass) {
    std::unique_ptr<CMFCRibbonPanel> panel;
    // A class that is not a kind of CMFCRibbonPanel, or that cannot be created at run time, falls
    // through to a plain panel, so the caller gets a panel in either case.
    if (panelClass && panelClass->IsDerivedFrom(RUNTIME_CLASS(CMFCRibbonPanel))) {
        std::unique_ptr<CObject> made(panelClass->CreateObject());
        if (auto* made_panel = dynamic_cast<CMFCRibbonPanel*>(made.get())) {
            // Ownership moves from the CObject pointer to the panel pointer; without the release
            // both would delete the same object.
            made.release();
            panel.reset(made_panel);
            // CreateObject uses the default constructor, so the name has to be set afterwards.
            panel->SetName(name);
        }
    }
    if (!panel)
        panel = std::make_unique<CMFCRibbonPanel>(name, icon);
    panel->SetParentCategory(this);
    panel->SetParentRibbonBar(m_pParentRibbonBar);
    m_panels.push_back(std::move(panel));
    // The vector holds pointers, so the returned panel stays at its address when more panels are
    // added.
    return m_panels.back().get();
}

CMFCRibbonPanel* CMFCRibbonCategory::GetPanel(int index) const {
    return index >= 0 && index < GetPanelCount() ? m_panels[size_t(index)].get() : nullptr;
}

int CMFCRibbonCategory::GetPanelIndex(const CMFCRibbonPanel* panel) const {
    for (size_t i = 0; i < m_panels.size(); ++i)
        if (m_panels[i].get() == panel)
            return int(i);
    return -1;
}

BOOL CMFCRibbonCategory::RemovePanel(int index, BOOL deletePanel) {
    if (index < 0 || index >= GetPanelCount())
        return FALSE;
    // Releasing first leaves an empty pointer for erase to drop, so the panel survives and the
    // caller has to delete it.
    if (!deletePanel)
        (void)m_panels[size_t(index)].release();
    m_panels.erase(m_panels.begin() + index);
    return TRUE;
}

void CMFCRibbonCategory::AddHidden(CMFCRibbonBaseElement* element) {
    if (!element)
        return;
    // From here on the category deletes the element, so it must not belong to a panel or another
    // owner as well.
    element->SetParentCategory(this);
    element->SetParentRibbonBar(m_pParentRibbonBar);
    m_arHidden.Add(element);
}

void CMFCRibbonCategory::SetName(LPCTSTR name) {
    m_strName = name ? name : "";
}

BOOL CMFCRibbonCategory::IsActive() const {
    return m_pParentRibbonBar && m_pParentRibbonBar->GetActiveCategory() == this;
}

void CMFCRibbonCategory::SetContext(UINT contextId, LPCTSTR contextName, AFX_RibbonCategoryColor color) {
    m_uiContextID = contextId;
    m_strContextName = contextName ? contextName : "";
    m_Color = color;
}

void CMFCRibbonCategory::SetParentRibbonBar(CMFCRibbonBar* bar) {
    m_pParentRibbonBar = bar;
    m_Tab.SetParentRibbonBar(bar);
    for (auto& panel : m_panels)
        panel->SetParentRibbonBar(bar);
    for (INT_PTR i = 0; i < m_arHidden.GetSize(); ++i)
        m_arHidden[i]->SetParentRibbonBar(bar);
}

CMFCRibbonBaseElement* CMFCRibbonCategory::FindByID(UINT id, BOOL visibleOnly) const {
    for (const auto& panel : m_panels)
        if (CMFCRibbonBaseElement* found = panel->FindByID(id))
            return found;
    // Panels win over hidden elements with the same id. The flag only decides whether the hidden
    // list is searched; it does not test whether a found element is visible on screen.
    if (!visibleOnly)
        for (INT_PTR i = 0; i < m_arHidden.GetSize(); ++i)
            if (CMFCRibbonBaseElement* found = m_arHidden[i]->FindByID(id))
                return found;
    return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonCategory::FindByData(DWORD_PTR data, BOOL visibleOnly) const {
    for (const auto& panel : m_panels)
        if (CMFCRibbonBaseElement* found = panel->FindByData(data))
            return found;
    if (!visibleOnly)
        for (INT_PTR i = 0; i < m_arHidden.GetSize(); ++i)
            if (CMFCRibbonBaseElement* found = m_arHidden[i]->FindByData(data))
                return found;
    return nullptr;
}

void CMFCRibbonCategory::GetElementsByID(UINT id, CMFCRibbonElementArray& elements) const {
    for (const auto& panel : m_panels)
        panel->GetElementsByID(id, elements);
    for (INT_PTR i = 0; i < m_arHidden.GetSize(); ++i)
        m_arHidden[i]->GetElementsByID(id, elements);
}

void CMFCRibbonCategory::GetElements(CMFCRibbonElementArray& elements) const {
    // Hidden elements are left out here, whereas GetElementsByID includes them.
    for (const auto& panel : m_panels)
        panel->GetElements(elements);
}

void CMFCRibbonCategory::GetItemIDsList(CList<UINT, UINT>& ids, BOOL hiddenOnly) const {
    if (!hiddenOnly) {
        for (const auto& panel : m_panels)
            panel->GetItemIDsList(ids);
    }
    for (INT_PTR i = 0; i < m_arHidden.GetSize(); ++i) {
        const UINT id = m_arHidden[i]->GetID();
        // With hiddenOnly, a command that also stands in a panel is skipped, as the panels already
        // offer it.
        if (hiddenOnly && FindByID(id, TRUE))
            continue;
        m_arHidden[i]->GetItemIDsList(ids);
    }
}

CMFCRibbonBaseElement* CMFCRibbonCategory::HitTest(CPoint point, BOOL checkPanelCaption) const {
    for (const auto& panel : m_panels)
        if (CMFCRibbonBaseElement* hit = panel->HitTest(point, checkPanelCaption))
            return hit;
    return nullptr;
}

void CMFCRibbonCategory::HideElements(CDC* dc) {
    for (auto& panel : m_panels)
        panel->HideElements(dc);
    // The empty rectangle makes OnDraw return at once until RecalcLayout sets a new one.
    m_rect.SetRectEmpty();
}

void CMFCRibbonCategory::RecalcLayout(CDC* dc, const CRect& rect, int rowHeight) {
    m_rect = rect;
    const size_t count = m_panels.size();
    std::vector<CMFCRibbonPanel::Layout> layouts(count, CMFCRibbonPanel::Layout::Full);
    std::vector<int> widths(count, 0);
    for (size_t i = 0; i < count; ++i)
        widths[i] = m_panels[i]->CalcWidth(dc, layouts[i], rowHeight);
    // Summed anew on each call, because the loops below change widths. Three panels of 100 need 6
    // + 3 * 102 = 312.
    const auto total = [&] {
        int sum = 2 * kCategoryMargin;
        for (int width : widths)
            sum += width + kPanelGap;
        return sum;
    };
    // The width is tested before each panel shrinks, so shrinking stops as soon as the row fits.
    // With 280 available and 312 needed, reducing the right panel from 100 to 60 gives 272, and
    // the others stay full. Folding starts only after all panels are reduced and the row is still
    // too wide.
    const int available = rect.Width();
    // Panels give up room from the right: first their large elements, at last they fold.
    for (const CMFCRibbonPanel::Layout step : {CMFCRibbonPanel::Layout::Reduced, CMFCRibbonPanel::Layout::Collapsed})
        for (size_t i = count; i-- > 0 && total() > available;) {
            layouts[i] = step;
            widths[i] = m_panels[i]->CalcWidth(dc, step, rowHeight);
        }
    int x = rect.left + kCategoryMargin;
    for (size_t i = 0; i < count; ++i) {
        // With rect.left 0 and a first width of 100, the panels start at 3 and 105.
        const CRect panelRect(x, rect.top + 2, x + widths[i], rect.bottom - 3);
        m_panels[i]->Reposition(dc, panelRect, layouts[i], rowHeight);
        x += widths[i] + kPanelGap;
    }
}

void CMFCRibbonCategory::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CMFCVisualManager::GetInstance()->OnFillRibbonCategory(dc, m_rect, m_Color);
    for (auto& panel : m_panels)
        panel->OnDraw(dc);
}
