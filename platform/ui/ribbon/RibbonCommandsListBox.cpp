/*
 * Keeps an ordered list of ribbon elements and mirrors it line for line in a list box window, if
 * there is one. The fill methods clear the list and then let the elements list themselves through
 * AddToListBox, while AddCommand stores an element and appends its label. An index means the same
 * in m_commands and in the window, so both change together and the control must not sort its
 * lines. The elements are borrowed pointers and have to outlive their place in the list.
 */
#include "platform/ui/ribbon/RibbonCommandsListBox.h"

#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButton.h"

IMPLEMENT_DYNAMIC(CMFCRibbonCommandsListBox, CListBox)

namespace {

CString ListLabel(CMFCRibbonBaseElement* element) {
    CString text = element->GetText();
    if (text.IsEmpty())
        text = element->GetToolTipText();
    text.Remove('&');
    return text;
}

} // namespace

CMFCRibbonCommandsListBox::CMFCRibbonCommandsListBox(CMFCRibbonBar* bar, BOOL, BOOL) : m_pRibbonBar(bar) {}

CMFCRibbonCommandsListBox::~CMFCRibbonCommandsListBox() = default;

int CMFCRibbonCommandsListBox::AddCommand(CMFCRibbonBaseElement* element, BOOL select, BOOL deep) {
    if (!element)
        return -1;
    // An id that is already listed gives its old line, so no command appears twice, but its
    // sub-items and the selection are still dealt with below.
    int index = GetCommandIndex(element->GetID());
    if (index < 0) {
        m_commands.push_back(element);
        index = int(m_commands.size()) - 1;
        if (GetSafeHwnd())
            AddString(ListLabel(element));
    }
    if (deep)
        if (auto* button = dynamic_cast<CMFCRibbonButton*>(element)) {
            const CMFCRibbonElementArray& items = button->GetSubItems();
            for (INT_PTR i = 0; i < items.GetSize(); ++i)
                items[i]->AddToListBox(this, TRUE);
        }
    // Sub-items are appended behind this element, so index still names its line here.
    if (select)
        SelectCommand(index);
    return index;
}

void CMFCRibbonCommandsListBox::FillFromCategory(CMFCRibbonCategory* category) {
    RemoveAllCommands();
    if (!category)
        return;
    CMFCRibbonElementArray elements;
    for (int i = 0; i < category->GetPanelCount(); ++i)
        for (int j = 0; j < category->GetPanel(i)->GetCount(); ++j)
            elements.Add(category->GetPanel(i)->GetElement(j));
    FillFromArray(elements, TRUE, TRUE);
}

void CMFCRibbonCommandsListBox::FillFromArray(const CMFCRibbonElementArray& elements, BOOL deep, BOOL ignoreSeparators) {
    RemoveAllCommands();
    for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
        CMFCRibbonBaseElement* element = elements[i];
        if (element->IsSeparator() && ignoreSeparators)
            continue;
        element->AddToListBox(this, deep);
    }
    // Adding can move the selection, so it goes back to the first line, or to none when nothing
    // was listed.
    SelectCommand(m_commands.empty() ? -1 : 0);
}

void CMFCRibbonCommandsListBox::FillFromIDs(const CList<UINT, UINT>& ids, BOOL deep) {
    RemoveAllCommands();
    if (!m_pRibbonBar)
        return;
    for (POSITION pos = ids.GetHeadPosition(); pos;) {
        const UINT id = ids.GetNext(pos);
        if (CMFCRibbonBaseElement* element = m_pRibbonBar->FindByID(id, FALSE, TRUE))
            element->AddToListBox(this, deep);
    }
    SelectCommand(m_commands.empty() ? -1 : 0);
}

void CMFCRibbonCommandsListBox::RemoveAllCommands() {
    m_commands.clear();
    m_selected = -1;
    if (GetSafeHwnd())
        ResetContent();
}

BOOL CMFCRibbonCommandsListBox::RemoveCommand(int index) {
    if (index < 0 || index >= GetCommandCount())
        return FALSE;
    m_commands.erase(m_commands.begin() + index);
    if (GetSafeHwnd())
        DeleteString(UINT(index));
    SelectCommand(std::min(index, GetCommandCount() - 1));
    return TRUE;
}

BOOL CMFCRibbonCommandsListBox::MoveCommand(int index, int newIndex) {
    if (index < 0 || index >= GetCommandCount() || newIndex < 0 || newIndex >= GetCommandCount())
        return FALSE;
    CMFCRibbonBaseElement* element = m_commands[size_t(index)];
    m_commands.erase(m_commands.begin() + index);
    // newIndex is the final place, counted without the moved element: A B C D with 0 moved to 2
    // becomes B C D, then B C A D.
    m_commands.insert(m_commands.begin() + newIndex, element);
    Refresh();
    SelectCommand(newIndex);
    return TRUE;
}

CMFCRibbonBaseElement* CMFCRibbonCommandsListBox::GetCommand(int index) const {
    return index >= 0 && index < GetCommandCount() ? m_commands[size_t(index)] : nullptr;
}

int CMFCRibbonCommandsListBox::GetCommandIndex(UINT id) const {
    for (size_t i = 0; i < m_commands.size(); ++i)
        if (m_commands[i]->GetID() == id)
            return int(i);
    return -1;
}

CMFCRibbonBaseElement* CMFCRibbonCommandsListBox::GetSelected() const {
    return GetCommand(GetSelectedIndex());
}

int CMFCRibbonCommandsListBox::GetSelectedIndex() const {
    // The user's clicks change the window's selection but not m_selected, so the window is asked
    // first; without a selection it gives -1, which GetCommand turns into null.
    if (GetSafeHwnd())
        return GetCurSel();
    return m_selected;
}

void CMFCRibbonCommandsListBox::SelectCommand(int index) {
    m_selected = index >= 0 && index < GetCommandCount() ? index : -1;
    if (GetSafeHwnd())
        SetCurSel(m_selected);
}

void CMFCRibbonCommandsListBox::Refresh() {
    if (!GetSafeHwnd())
        return;
    const int selected = m_selected;
    ResetContent();
    for (CMFCRibbonBaseElement* element : m_commands)
        AddString(ListLabel(element));
    SetCurSel(selected);
}
