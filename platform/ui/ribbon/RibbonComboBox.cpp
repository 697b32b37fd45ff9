/*
 * Adds an item list and a drop-down button to the ribbon edit field. Selecting an item sets both
 * the index and the edit text, while typed text is matched against the list when Enter is pressed.
 * The list opens as a popup anchored below the field, and a choice reaches OnSelectItem, which
 * also updates the element this one was copied from before the command is sent. OnAfterChangeRect
 * splits the field into text and button parts, which drawing and mouse handling then use.
 */
#include "platform/ui/ribbon/RibbonComboBox.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"

IMPLEMENT_DYNCREATE(CMFCRibbonComboBox, CMFCRibbonEdit)

namespace {
constexpr int kDropButtonWidth = 16;
constexpr int kDefaultComboWidth = 100;
} // namespace

CMFCRibbonComboBox::CMFCRibbonComboBox() {
    m_nWidth = m_nWidthFloaty = kDefaultComboWidth;
}

// A negative width selects the default of 100; 0 is taken as given.
CMFCRibbonComboBox::CMFCRibbonComboBox(UINT id, BOOL hasEditBox, int width, LPCTSTR label, int image)
    : CMFCRibbonEdit(id, width < 0 ? kDefaultComboWidth : width, label, image), m_bHasEditBox(hasEditBox) {}

CMFCRibbonComboBox::~CMFCRibbonComboBox() = default;

INT_PTR CMFCRibbonComboBox::AddItem(LPCTSTR text, DWORD_PTR data) {
    if (!text)
        return -1;
    m_items.push_back(Item{CString(text), data});
    // The index of the new item, which shifts down when an earlier item is deleted.
    return INT_PTR(m_items.size()) - 1;
}

LPCTSTR CMFCRibbonComboBox::GetItem(int index) const {
    // The pointer refers to text held in the list, so it must not be kept across changes to the
    // items.
    return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)].text.GetString() : nullptr;
}

DWORD_PTR CMFCRibbonComboBox::GetItemData(int index) const {
    // A bad index gives 0, which cannot be told apart from an item whose data is 0.
    return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)].data : 0;
}

void CMFCRibbonComboBox::RemoveAllItems() {
    m_items.clear();
    m_iSelIndex = -1;
    SetEditText(CString());
}

BOOL CMFCRibbonComboBox::DeleteItem(int index) {
    if (index < 0 || size_t(index) >= m_items.size())
        return FALSE;
    m_items.erase(m_items.begin() + index);
    // The selection follows its item: with 3 selected, deleting 1 makes it 2, deleting 5 leaves
    // it, and deleting 3 clears both selection and text.
    if (m_iSelIndex == index)
        SelectItem(-1);
    else if (m_iSelIndex > index)
        --m_iSelIndex;
    return TRUE;
}

int CMFCRibbonComboBox::FindItem(LPCTSTR text) const {
    if (!text)
        return -1;
    // Case is ignored and the first match wins, so a later duplicate cannot be found by its text.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text.CompareNoCase(text) == 0)
            return int(i);
    return -1;
}

BOOL CMFCRibbonComboBox::SelectItem(int index) {
    // -1 is valid and clears the selection and the text. No command is sent from here, so a
    // program can set the selection without triggering its own handler.
    if (index < -1 || index >= int(m_items.size()))
        return FALSE;
    m_iSelIndex = index;
    SetEditText(index >= 0 ? m_items[size_t(index)].text : CString());
    Redraw();
    return TRUE;
}

BOOL CMFCRibbonComboBox::SelectItem(DWORD_PTR data) {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].data == data)
            return SelectItem(int(i));
    return FALSE;
}

BOOL CMFCRibbonComboBox::SelectItem(LPCTSTR text) {
    const int index = FindItem(text);
    // The test for -1 matters, because SelectItem(-1) would succeed and wipe the text when nothing
    // matches.
    return index >= 0 && SelectItem(index);
}

BOOL CMFCRibbonComboBox::OpenDropDownList(int minWidth) {
    if (!m_pRibbonBar || m_bIsDisabled)
        return FALSE;
    CWnd* window = GetParentWnd();
    if (!window || !window->GetSafeHwnd())
        return FALSE;
    // The popup lines up with the field without its label, or with the whole element while the
    // field rectangle is empty. It opens in screen coordinates, hence the conversion.
    CRect anchor = m_rectCommand.IsRectEmpty() ? m_rect : m_rectCommand;
    window->ClientToScreen(&anchor);
    auto popup = std::make_unique<CMFCRibbonPanelMenuBar>(m_pRibbonBar, this, CMFCRibbonPanelMenuBar::Kind::DropList);
    // The list is at least as wide as the field: minWidth 0 with an 84 wide field gives 84.
    popup->SetDropList(*this, std::max<int>(minWidth, anchor.Width()), m_nDropDownHeight);
    return m_pRibbonBar->ShowPopup(popup.release(), CPoint(anchor.left, anchor.bottom));
}

void CMFCRibbonComboBox::DropDownList() {
    if (m_bIsDisabled)
        return;
    OpenDropDownList(0);
}

void CMFCRibbonComboBox::OnSelectItem(int item) {
    SelectItem(item);
    // A copy passes the choice to its original, so both agree by the time OnClick runs.
    if (auto* original = dynamic_cast<CMFCRibbonComboBox*>(m_pOriginal))
        original->SelectItem(item);
    CMFCRibbonBaseElement::OnClick(m_rect.CenterPoint());
}

BOOL CMFCRibbonComboBox::OnDrawDropListItem(CDC*, int, CMFCToolBarMenuButton*, BOOL) {
    return FALSE;
}

CSize CMFCRibbonComboBox::OnGetDropListItemSize(CDC*, int, CMFCToolBarMenuButton*, CSize) {
    return CSize(0, 0);
}

CSize CMFCRibbonComboBox::GetRegularSize(CDC* dc) {
    CSize size = CMFCRibbonEdit::GetRegularSize(dc);
    size.cx += kDropButtonWidth;
    return size;
}

void CMFCRibbonComboBox::OnAfterChangeRect(CDC* dc) {
    if (m_bHasEditBox) {
        CMFCRibbonEdit::OnAfterChangeRect(dc);
    } else {
        // Without an edit box the edit's own layout is bypassed, and the field is what remains
        // right of the label, less the margins.
        CMFCRibbonButton::OnAfterChangeRect(dc);
        m_nLabelImageWidth = LabelWidth(dc);
        m_rectCommand = m_rect;
        m_rectCommand.left += m_nLabelImageWidth;
        m_rectCommand.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    }
    m_rectMenu.SetRectEmpty();
    if (m_rect.IsRectEmpty()) {
        m_rectDropDown.SetRectEmpty();
        return;
    }
    m_rectDropDown = m_rectCommand;
    // The button is cut from the right end of the field. A field from 50 to 166 gives a button
    // from 150 to 166 and an edit window from 51 to 149.
    m_rectDropDown.left = m_rectDropDown.right - kDropButtonWidth;
    if (m_pWndEdit && m_pWndEdit->GetSafeHwnd()) {
        CRect box = m_rectCommand;
        box.right = m_rectDropDown.left;
        box.DeflateRect(1, 1);
        m_pWndEdit->SetWindowPos(nullptr, box.left, box.top, box.Width(), box.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CMFCRibbonComboBox::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    DrawLabelAndImage(dc);
    const UINT state = RibbonLookState(*this);
    look->OnFillRibbonEdit(dc, m_rectCommand, state);
    // The checked state shows on the field but is masked out for the button.
    const COLORREF text = look->OnFillRibbonButton(dc, m_rectDropDown, state & ~AFX_LOOK_CHECKED);
    look->OnDrawMenuArrow(dc, m_rectDropDown, TRUE, text);
    // The colours stay set for a class that draws its own text after this one.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_bIsDisabled ? look->GetColors().disabledText : look->GetColors().text);
    // A visible edit window shows the text itself, so it is not drawn a second time.
    if (m_bHasEditBox && m_pWndEdit && m_pWndEdit->GetSafeHwnd() && m_pWndEdit->IsWindowVisible())
        return;
    if (m_strEdit.IsEmpty())
        return;
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    CRect box = m_rectCommand;
    box.right = m_rectDropDown.left;
    box.DeflateRect(3, 0);
    dc->DrawText(m_strEdit, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SelectObject(old);
}

void CMFCRibbonComboBox::OnLButtonDown(CPoint point) {
    if (m_bIsDisabled)
        return;
    // Without an edit box a click anywhere opens the list; with one, only the button does, and
    // other clicks go to the edit.
    if (!m_bHasEditBox || m_rectDropDown.PtInRect(point))
        DropDownList();
    else
        CMFCRibbonEdit::OnLButtonDown(point);
}

BOOL CMFCRibbonComboBox::OnKey(BOOL menu) {
    if (m_bIsDisabled)
        return FALSE;
    // A key goes to the edit box unless the menu was asked for; a combo without an edit box opens
    // its list either way.
    if (m_bHasEditBox && !menu)
        return CMFCRibbonEdit::OnKey(menu);
    DropDownList();
    return FALSE;
}

void CMFCRibbonComboBox::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonEdit::CopyFrom(source);
    const auto* combo = dynamic_cast<const CMFCRibbonComboBox*>(&source);
    if (!combo)
        return;
    // Items and index are copied together, since the index has meaning only for this list.
    m_items = combo->m_items;
    m_iSelIndex = combo->m_iSelIndex;
    m_nDropDownHeight = combo->m_nDropDownHeight;
    m_bHasEditBox = combo->m_bHasEditBox;
    m_bResizeDropDownList = combo->m_bResizeDropDownList;
}

void CMFCRibbonComboBox::OnEnter() {
    OnEditChanged();
    // Typed text that matches no item gives -1 but is kept as the value.
    m_iSelIndex = FindItem(m_strEdit);
    if (auto* original = dynamic_cast<CMFCRibbonComboBox*>(m_pOriginal)) {
        // Index and text are set separately, because SelectItem(-1) would erase typed text that is
        // not in the list. The command goes out last, when both elements agree.
        original->m_iSelIndex = m_iSelIndex;
        original->SetEditText(m_strEdit);
    }
    NotifyCommand(TRUE);
}
