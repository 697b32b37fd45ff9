#include "platform/ui/ribbon/RibbonPanel.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMFCRibbonPanel, CObject)

namespace {

constexpr int kColumnGap = 2;
constexpr int kLaunchSize = 14;

// The button a folded panel shows: it drops the whole panel down.
class CMFCRibbonDefaultPanelButton : public CMFCRibbonButton {
public:
    explicit CMFCRibbonDefaultPanelButton(CMFCRibbonPanel* panel) : m_pPanel(panel) {}
    BOOL HasMenu() const override { return TRUE; }
    BOOL HasLargeMode() const override { return TRUE; }
    void OnShowPopupMenu() override {
        if (m_pRibbonBar && !m_bIsDisabled)
            m_pRibbonBar->ShowPanelPopup(*m_pPanel, *this);
    }
    void OnLButtonDown(CPoint) override { OnShowPopupMenu(); }
    void OnLButtonUp(CPoint) override {}
    BOOL OnKey(BOOL) override {
        OnShowPopupMenu();
        return FALSE;
    }
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }
    CString GetToolTipText() const override { return m_pPanel->GetName(); }

private:
    CMFCRibbonPanel* m_pPanel;
};

} // namespace

CMFCRibbonPanel::CMFCRibbonPanel(LPCTSTR name, HICON icon)
    : m_strName(name ? name : ""), m_hIcon(icon), m_pDefaultButton(std::make_unique<CMFCRibbonDefaultPanelButton>(this)) {
    m_pDefaultButton->SetText(m_strName);
    m_btnLaunch.SetParentPanel(this);
}

CMFCRibbonPanel::~CMFCRibbonPanel() {
    RemoveAll();
}

void CMFCRibbonPanel::Add(CMFCRibbonBaseElement* element) {
    Insert(element, GetCount());
}

void CMFCRibbonPanel::AddSeparator() {
    Add(new CMFCRibbonSeparator(FALSE));
}

BOOL CMFCRibbonPanel::Insert(CMFCRibbonBaseElement* element, int index) {
    if (!element || index < 0 || index > GetCount())
        return FALSE;
    element->SetParentPanel(this);
    element->SetParentRibbonBar(m_pRibbonBar);
    element->SetParentCategory(m_pParent);
    element->SetParentMenu(m_pParentMenu);
    m_arElements.InsertAt(index, element);
    return TRUE;
}

BOOL CMFCRibbonPanel::InsertSeparator(int index) {
    auto* separator = new CMFCRibbonSeparator(FALSE);
    if (Insert(separator, index))
        return TRUE;
    delete separator;
    return FALSE;
}

BOOL CMFCRibbonPanel::Remove(int index, BOOL deleteElement) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    CMFCRibbonBaseElement* element = m_arElements[index];
    m_arElements.RemoveAt(index);
    if (deleteElement)
        delete element;
    else
        element->SetParentPanel(nullptr);
    return TRUE;
}

void CMFCRibbonPanel::RemoveAll() {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        delete m_arElements[i];
    m_arElements.RemoveAll();
}

CMFCRibbonBaseElement* CMFCRibbonPanel::GetElement(int index) const {
    return index >= 0 && index < GetCount() ? m_arElements[index] : nullptr;
}

int CMFCRibbonPanel::GetIndex(const CMFCRibbonBaseElement* element) const {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        if (m_arElements[i] == element)
            return int(i);
    return -1;
}

void CMFCRibbonPanel::SetKeys(LPCTSTR keys) {
    m_strKeys = keys ? keys : "";
    m_pDefaultButton->SetKeys(m_strKeys);
}

void CMFCRibbonPanel::EnableLaunchButton(UINT commandId, int iconIndex, LPCTSTR keys) {
    m_btnLaunch.SetID(commandId);
    m_btnLaunch.SetImageIndex(iconIndex, FALSE);
    m_btnLaunch.SetKeys(keys);
    m_btnLaunch.SetToolTipText(m_strName);
}

CMFCRibbonBaseElement* CMFCRibbonPanel::FindByID(UINT id) const {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        if (CMFCRibbonBaseElement* found = m_arElements[i]->FindByID(id))
            return found;
    if (HasLaunchButton() && m_btnLaunch.GetID() == id)
        return const_cast<CMFCRibbonButton*>(&m_btnLaunch);
    return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonPanel::FindByData(DWORD_PTR data) const {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        if (CMFCRibbonBaseElement* found = m_arElements[i]->FindByData(data))
            return found;
    return nullptr;
}

void CMFCRibbonPanel::GetElementsByID(UINT id, CMFCRibbonElementArray& elements) const {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->GetElementsByID(id, elements);
    if (HasLaunchButton() && m_btnLaunch.GetID() == id)
        elements.Add(const_cast<CMFCRibbonButton*>(&m_btnLaunch));
}

void CMFCRibbonPanel::GetElements(CMFCRibbonElementArray& elements) const {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->GetElements(elements);
    if (HasLaunchButton())
        elements.Add(const_cast<CMFCRibbonButton*>(&m_btnLaunch));
}

void CMFCRibbonPanel::GetItemIDsList(CList<UINT, UINT>& ids) const {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->GetItemIDsList(ids);
}

void CMFCRibbonPanel::SetParentCategory(CMFCRibbonCategory* category) {
    m_pParent = category;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->SetParentCategory(category);
    m_btnLaunch.SetParentCategory(category);
    m_pDefaultButton->SetParentCategory(category);
}

void CMFCRibbonPanel::SetParentRibbonBar(CMFCRibbonBar* bar) {
    m_pRibbonBar = bar;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->SetParentRibbonBar(bar);
    m_btnLaunch.SetParentRibbonBar(bar);
    m_pDefaultButton->SetParentRibbonBar(bar);
}

void CMFCRibbonPanel::SetParentMenu(CMFCRibbonPanelMenuBar* menu) {
    m_pParentMenu = menu;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        m_arElements[i]->SetParentMenu(menu);
    m_btnLaunch.SetParentMenu(menu);
    m_pDefaultButton->SetParentMenu(menu);
}

std::vector<CMFCRibbonPanel::Column> CMFCRibbonPanel::MakeColumns(CDC* dc, Layout layout, int rowHeight) {
    std::vector<Column> columns;
    Column current;
    const auto close = [&] {
        if (!current.elements.empty() || current.breakBefore)
            columns.push_back(current);
        current = Column();
    };
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i) {
        CMFCRibbonBaseElement* element = m_arElements[i];
        if (!element->IsVisible())
            continue;
        if (element->IsSeparator()) {
            close();
            Column separator;
            separator.breakBefore = element;
            separator.width = element->GetRegularSize(dc).cx;
            columns.push_back(separator);
            continue;
        }
        element->SetMenuMode(FALSE);
        element->SetCompactMode(FALSE);
        element->SetIntermediateMode(FALSE);
        if (layout == Layout::Reduced) {
            // Large elements become small with their label; small ones keep only their picture.
            if (element->HasLargeMode())
                element->SetIntermediateMode(TRUE);
            else if (element->HasCompactMode())
                element->SetCompactMode(TRUE);
        }
        const CSize size = element->GetSize(dc);
        if (size.cy > rowHeight * 3 / 2) {
            close();
            Column large;
            large.elements.push_back(element);
            large.large = true;
            large.width = size.cx;
            columns.push_back(large);
            continue;
        }
        current.elements.push_back(element);
        current.width = std::max<int>(current.width, size.cx);
        if (current.elements.size() == 3)
            close();
    }
    close();
    return columns;
}

int CMFCRibbonPanel::CalcWidth(CDC* dc, Layout layout, int rowHeight) {
    if (layout == Layout::Collapsed) {
        m_pDefaultButton->SetText(m_strName);
        m_pDefaultButton->SetCompactMode(FALSE);
        m_pDefaultButton->SetIntermediateMode(FALSE);
        return m_pDefaultButton->GetRegularSize(dc).cx + 2 * kMargin;
    }
    int width = 0;
    for (const Column& column : MakeColumns(dc, layout, rowHeight))
        width += column.width + kColumnGap;
    width = std::max(0, width - kColumnGap) + 2 * kMargin;
    // The caption fits, with the launch button beside it.
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    int caption = dc->GetTextExtent(m_strName).cx + 2 * kMargin + 4;
    dc->SelectObject(old);
    if (HasLaunchButton())
        caption += kLaunchSize + 2;
    return std::max(width, caption);
}

CRect CMFCRibbonPanel::GetCaptionRect() const {
    if (m_rect.IsRectEmpty())
        return CRect();
    return CRect(m_rect.left, m_rect.bottom - kCaptionHeight, m_rect.right, m_rect.bottom);
}

void CMFCRibbonPanel::HideElements(CDC* dc) {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i) {
        CMFCRibbonBaseElement* element = m_arElements[i];
        if (element->GetRect().IsRectEmpty())
            continue;
        element->SetRect(CRect());
        element->OnAfterChangeRect(dc);
    }
    if (!m_btnLaunch.GetRect().IsRectEmpty()) {
        m_btnLaunch.SetRect(CRect());
        m_btnLaunch.OnAfterChangeRect(dc);
    }
    m_pDefaultButton->SetRect(CRect());
}

void CMFCRibbonPanel::Reposition(CDC* dc, const CRect& rect, Layout layout, int rowHeight) {
    m_rect = rect;
    m_layout = layout;
    if (layout == Layout::Collapsed) {
        HideElements(dc);
        // The fold button shows the panel's first large picture.
        for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
            if (auto* button = dynamic_cast<CMFCRibbonButton*>(m_arElements[i]))
                if (button->GetImageIndex(TRUE) >= 0) {
                    m_pDefaultButton->SetImageIndex(button->GetImageIndex(TRUE), TRUE);
                    break;
                }
        m_pDefaultButton->SetAlwaysLargeImage(TRUE);
        CRect button = rect;
        button.DeflateRect(kMargin, kMargin);
        m_pDefaultButton->SetRect(button);
        m_pDefaultButton->OnAfterChangeRect(dc);
        return;
    }
    m_pDefaultButton->SetRect(CRect());
    const int top = rect.top + kMargin;
    int x = rect.left + kMargin;
    for (const Column& column : MakeColumns(dc, layout, rowHeight)) {
        if (column.breakBefore) {
            column.breakBefore->SetRect(CRect(x, top, x + column.width, top + 3 * rowHeight));
            column.breakBefore->OnAfterChangeRect(dc);
        } else if (column.large) {
            CMFCRibbonBaseElement* element = column.elements.front();
            element->SetRect(CRect(x, top, x + column.width, top + 3 * rowHeight));
            element->OnAfterChangeRect(dc);
        } else {
            int y = top;
            if (m_bCenterColumnVert)
                y += (3 - int(column.elements.size())) * rowHeight / 2;
            for (CMFCRibbonBaseElement* element : column.elements) {
                const int width = m_bJustifyColumns ? column.width : int(element->GetSize(dc).cx);
                element->SetRect(CRect(x, y, x + width, y + rowHeight));
                element->OnAfterChangeRect(dc);
                y += rowHeight;
            }
        }
        x += column.width + kColumnGap;
    }
    if (HasLaunchButton()) {
        const CRect caption = GetCaptionRect();
        m_btnLaunch.SetRect(CRect(caption.right - kLaunchSize - 1, caption.top + 1, caption.right - 1, caption.bottom - 1));
        m_btnLaunch.OnAfterChangeRect(dc);
    }
}

CMFCRibbonBaseElement* CMFCRibbonPanel::HitTest(CPoint point, BOOL) {
    if (!m_rect.PtInRect(point))
        return nullptr;
    if (m_layout == Layout::Collapsed && !IsInPopup())
        return m_pDefaultButton->GetRect().PtInRect(point) ? m_pDefaultButton.get() : nullptr;
    if (HasLaunchButton() && m_btnLaunch.GetRect().PtInRect(point))
        return &m_btnLaunch;
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        if (CMFCRibbonBaseElement* hit = m_arElements[i]->HitTest(point))
            return hit;
    return nullptr;
}

void CMFCRibbonPanel::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    if (m_layout == Layout::Collapsed) {
        look->OnDrawRibbonPanel(dc, m_rect, CRect(), CString(), FALSE);
        m_pDefaultButton->OnDraw(dc);
        return;
    }
    look->OnDrawRibbonPanel(dc, m_rect, GetCaptionRect(), m_strName, m_bIsHighlighted);
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
        if (m_arElements[i]->IsVisible())
            m_arElements[i]->OnDraw(dc);
    if (HasLaunchButton() && !m_btnLaunch.GetRect().IsRectEmpty()) {
        const CRect launch = m_btnLaunch.GetRect();
        const UINT state = RibbonLookState(m_btnLaunch);
        const COLORREF text = look->OnFillRibbonButton(dc, launch, state);
        look->OnDrawRibbonButtonBorder(dc, launch, state);
        look->OnDrawMenuArrow(dc, launch, TRUE, text);
    }
}

void CMFCRibbonPanel::CopyFrom(CMFCRibbonPanel& source) {
    RemoveAll();
    m_strName = source.m_strName;
    m_strKeys = source.m_strKeys;
    m_hIcon = source.m_hIcon;
    m_bCenterColumnVert = source.m_bCenterColumnVert;
    m_bJustifyColumns = source.m_bJustifyColumns;
    m_pParent = source.m_pParent;
    m_pRibbonBar = source.m_pRibbonBar;
    m_pOriginal = source.m_pOriginal ? source.m_pOriginal : &source;
    m_btnLaunch.CopyFrom(source.m_btnLaunch);
    m_btnLaunch.SetParentPanel(this);
    for (INT_PTR i = 0; i < source.m_arElements.GetSize(); ++i)
        if (CMFCRibbonBaseElement* copy = source.m_arElements[i]->CreateCopy())
            Add(copy);
}
