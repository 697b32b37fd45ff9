/*
 * Lays a row of owned ribbon elements out from left to right and passes ribbon calls on to them,
 * so that the row acts as one element. Measuring comes first: GetRegularSize puts the buttons into
 * a display mode and adds up their widths. SetRect then stores the rectangle of the row, and
 * OnAfterChangeRect divides it among the buttons, whose rectangles drawing and hit testing rely
 * on. Parent pointers go down both when a button is added and when the group's own parents change,
 * so the order of these two does not matter.
 */
#include "platform/ui/ribbon/RibbonButtonsGroup.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/ribbon/RibbonBar.h"

IMPLEMENT_DYNCREATE(CMFCRibbonButtonsGroup, CMFCRibbonBaseElement)

CMFCRibbonButtonsGroup::CMFCRibbonButtonsGroup() = default;

CMFCRibbonButtonsGroup::CMFCRibbonButtonsGroup(CMFCRibbonBaseElement* button) {
    AddButton(button);
}

CMFCRibbonButtonsGroup::~CMFCRibbonButtonsGroup() {
    RemoveAll();
}

void CMFCRibbonButtonsGroup::AddButton(CMFCRibbonBaseElement* button) {
    if (!button)
        return;
    // The setters are virtual, so a nested group hands the parents on to its own buttons. Pointers
    // that are still null here are filled in later by the group's own setters.
    button->SetParentGroup(this);
    button->SetParentRibbonBar(m_pRibbonBar);
    button->SetParentCategory(m_pParentCategory);
    button->SetParentMenu(m_pParentMenu);
    m_arButtons.Add(button);
}

void CMFCRibbonButtonsGroup::AddButtons(const CList<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& buttons) {
    for (POSITION pos = buttons.GetHeadPosition(); pos;)
        AddButton(buttons.GetNext(pos));
}

// Deletes the buttons, so pointers got earlier from GetButton or the Find methods dangle
// afterwards.
void CMFCRibbonButtonsGroup::RemoveAll() {
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        delete m_arButtons[i];
    m_arButtons.RemoveAll();
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::GetButton(int index) const {
    return index >= 0 && index < m_arButtons.GetSize() ? m_arButtons[index] : nullptr;
}

void CMFCRibbonButtonsGroup::SetImages(CMFCToolBarImages* images, CMFCToolBarImages* hotImages,
                                       CMFCToolBarImages* disabledImages) {
    // All three strips are emptied first, so a null argument leaves its strip empty instead of
    // keeping the old pictures.
    m_Images.Clear();
    m_HotImages.Clear();
    m_DisabledImages.Clear();
    if (images)
        images->CopyTo(m_Images);
    if (hotImages)
        hotImages->CopyTo(m_HotImages);
    if (disabledImages)
        disabledImages->CopyTo(m_DisabledImages);
}

void CMFCRibbonButtonsGroup::SetParentRibbonBar(CMFCRibbonBar* bar) {
    CMFCRibbonBaseElement::SetParentRibbonBar(bar);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetParentRibbonBar(bar);
}

void CMFCRibbonButtonsGroup::SetParentCategory(CMFCRibbonCategory* category) {
    CMFCRibbonBaseElement::SetParentCategory(category);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetParentCategory(category);
}

void CMFCRibbonButtonsGroup::SetParentMenu(CMFCRibbonPanelMenuBar* menu) {
    CMFCRibbonBaseElement::SetParentMenu(menu);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetParentMenu(menu);
}

CSize CMFCRibbonButtonsGroup::GetRegularSize(CDC* dc) {
    // A group with no ribbon bar yet measures with a row height of 22. Visible buttons 20 and 30
    // wide, none taller than the row, give 50 x 22; a taller button raises the height.
    CSize size(0, m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CMFCRibbonBaseElement* button = m_arButtons[i];
        if (!button->IsVisible())
            continue;
        // The mode must be set before GetSize. It also stays set, and OnAfterChangeRect measures
        // again without choosing a mode.
        button->SetCompactMode(button->HasCompactMode());
        button->SetIntermediateMode(!button->HasCompactMode());
        const CSize one = button->GetSize(dc);
        size.cx += one.cx;
        size.cy = std::max(size.cy, one.cy);
    }
    return size;
}

void CMFCRibbonButtonsGroup::SetRect(const CRect& rect) {
    // The buttons are not moved here, because measuring them needs a device context;
    // OnAfterChangeRect does that.
    CMFCRibbonBaseElement::SetRect(rect);
}

void CMFCRibbonButtonsGroup::OnAfterChangeRect(CDC* dc) {
    int x = m_rect.left;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CMFCRibbonBaseElement* button = m_arButtons[i];
        // A hidden button, or any button of an empty group, gets an empty rectangle so that no old
        // position remains.
        if (m_rect.IsRectEmpty() || !button->IsVisible()) {
            button->SetRect(CRect());
        } else {
            const CSize size = button->GetSize(dc);
            // Buttons touch without a gap and take the full height of the row. With left 10 and
            // widths 20 and 30 they span 10 to 30 and 30 to 60.
            button->SetRect(CRect(x, m_rect.top, x + size.cx, m_rect.bottom));
            x += size.cx;
        }
        button->OnAfterChangeRect(dc);
    }
}

void CMFCRibbonButtonsGroup::OnShow(BOOL show) {
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->OnShow(show);
}

void CMFCRibbonButtonsGroup::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        if (m_arButtons[i]->IsVisible())
            m_arButtons[i]->OnDraw(dc);
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::HitTest(CPoint point) {
    if (!m_bIsVisible || !m_rect.PtInRect(point))
        return nullptr;
    // The button answers for itself, so a nested element may be returned; the group never returns
    // itself.
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        if (CMFCRibbonBaseElement* hit = m_arButtons[i]->HitTest(point))
            return hit;
    return nullptr;
}

void CMFCRibbonButtonsGroup::OnUpdateCmdUI(CMFCRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) {
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->OnUpdateCmdUI(cmdUI, target, disableIfNoHandler);
}

void CMFCRibbonButtonsGroup::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonBaseElement::CopyFrom(source);
    const auto* group = dynamic_cast<const CMFCRibbonButtonsGroup*>(&source);
    // A source of another kind gives its base part only, and the present buttons and strips stay.
    if (!group)
        return;
    group->m_Images.CopyTo(m_Images);
    group->m_HotImages.CopyTo(m_HotImages);
    group->m_DisabledImages.CopyTo(m_DisabledImages);
    RemoveAll();
    // Buttons are cloned, not shared, since both groups delete their own. AddButton makes this
    // group the parent of each clone, and a null clone is left out.
    for (INT_PTR i = 0; i < group->m_arButtons.GetSize(); ++i)
        if (CMFCRibbonBaseElement* copy = group->m_arButtons[i]->CreateCopy())
            AddButton(copy);
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::FindByID(UINT id) {
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        if (CMFCRibbonBaseElement* found = m_arButtons[i]->FindByID(id))
            return found;
    return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::FindByData(DWORD_PTR data) {
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        if (CMFCRibbonBaseElement* found = m_arButtons[i]->FindByData(data))
            return found;
    return nullptr;
}

void CMFCRibbonButtonsGroup::GetElementsByID(UINT id, CMFCRibbonElementArray& elements) {
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->GetElementsByID(id, elements);
}

void CMFCRibbonButtonsGroup::GetElements(CMFCRibbonElementArray& elements) {
    // The group lists itself ahead of its buttons, unlike GetElementsByID and GetItemIDsList,
    // which only ask the buttons.
    elements.Add(this);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->GetElements(elements);
}

void CMFCRibbonButtonsGroup::GetItemIDsList(CList<UINT, UINT>& ids) const {
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->GetItemIDsList(ids);
}

int CMFCRibbonButtonsGroup::AddToListBox(CMFCRibbonCommandsListBox* listBox, BOOL deep) {
    int last = -1;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        const int index = m_arButtons[i]->AddToListBox(listBox, deep);
        // Negative results are passed over: 4, -1, 6 returns 6, and -1 comes back when no button
        // reports an index.
        if (index >= 0)
            last = index;
    }
    return last;
}
