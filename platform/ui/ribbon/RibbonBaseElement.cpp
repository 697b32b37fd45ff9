/*
 * Gives every ribbon element its default behaviour: label and key tip text, size, repainting,
 * presses, clicks, command updates and copying. A click or a typed key tip reaches OnClick, which
 * closes the pop-ups and then has NotifyCommand post WM_COMMAND to the bar's command target. In
 * the other direction OnUpdateCmdUI ties a CMFCRibbonCmdUI to the element, and the command's
 * handler changes its flags or label through that object. State changes end in Redraw, which needs
 * a window and a non-empty rectangle. The bar, menu, panel and original are plain pointers that
 * the element does not own.
 */
#include "platform/ui/ribbon/RibbonBaseElement.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCommandsListBox.h"
#include "platform/ui/ribbon/RibbonEdit.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/windows/FrameWnd.h"

#include <memory>

// Gives type information but no creation at run time, so CreateCopy answers null for an object of
// exactly this class.
IMPLEMENT_DYNAMIC(CMFCRibbonBaseElement, CObject)

namespace {

// 0 is what m_nID starts with. Neither it nor UINT(-1) is ever sent, updated or listed.
bool HasCommand(UINT id) {
    return id != 0 && id != UINT(-1);
}

// The framework's prefix character marks a key in a menu text; the ribbon shows it as text.
CString WithoutPrefix(const CString& text) {
    // An '&' is dropped and the character after it is taken unseen, so "&File" gives "File" and "A
    // && B" gives "A & B". A lone '&' at the very end stays.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '&' && i + 1 < text.GetLength()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

} // namespace

// ---- CMFCRibbonCmdUI ----

void CMFCRibbonCmdUI::Enable(BOOL on) {
    // Set before the tests below, so it records that a handler called Enable even if nothing
    // changes on screen.
    m_bEnableChanged = TRUE;
    if (!m_pUpdated)
        return;
    const BOOL disabled = !on;
    // BOOL is an int, so two true values may differ as numbers; comparing as bool avoids needless
    // repaints during idle updates.
    if (bool(m_pUpdated->m_bIsDisabled) == bool(disabled))
        return;
    m_pUpdated->m_bIsDisabled = disabled;
    if (auto* edit = dynamic_cast<CMFCRibbonEdit*>(m_pUpdated))
        if (CWnd* window = edit->GetEditWindow(); window && window->GetSafeHwnd())
            window->EnableWindow(on);
    m_pUpdated->Redraw();
}

void CMFCRibbonCmdUI::SetCheck(int check) {
    if (!m_pUpdated)
        return;
    // Any non-zero value counts as checked: SetCheck(2) looks the same as SetCheck(1).
    const BOOL checked = check != 0;
    if (bool(m_pUpdated->m_bIsChecked) == bool(checked))
        return;
    m_pUpdated->m_bIsChecked = checked;
    m_pUpdated->Redraw();
}

void CMFCRibbonCmdUI::SetRadio(BOOL on) {
    // Marks the kind of check, not its state, so it is set even when the radio item is switched
    // off.
    if (m_pUpdated)
        m_pUpdated->m_bIsRadio = TRUE;
    SetCheck(on ? 1 : 0);
}

void CMFCRibbonCmdUI::SetText(LPCTSTR text) {
    if (!m_pUpdated)
        return;
    const CString value(text ? text : "");
    if (value == m_pUpdated->GetText())
        return;
    m_pUpdated->SetText(value);
    // A new label may need another width.
    if (CMFCRibbonBar* bar = m_pUpdated->GetParentRibbonBar())
        bar->RecalcLayout();
    m_pUpdated->Redraw();
}

// ---- CMFCRibbonBaseElement ----

CMFCRibbonBaseElement::CMFCRibbonBaseElement() = default;

CMFCRibbonBaseElement::~CMFCRibbonBaseElement() {
    // The bar is called through this pointer, so it must still exist when its elements are
    // destroyed, or the pointer must be reset first.
    if (m_pRibbonBar)
        m_pRibbonBar->ForgetElement(this);
}

void CMFCRibbonBaseElement::SetText(LPCTSTR text) {
    m_strText = text ? text : "";
    // "Bold\nB" splits at index 4 into label "Bold" and key tip "B". The keys are taken before the
    // label is cut. Text without a line feed leaves the present keys alone.
    const int newline = m_strText.Find('\n');
    if (newline >= 0) {
        m_strKeys = m_strText.Mid(newline + 1);
        m_strText = m_strText.Left(newline);
    }
}

void CMFCRibbonBaseElement::SetKeys(LPCTSTR keys, LPCTSTR menuKeys) {
    m_strKeys = keys ? keys : "";
    m_strMenuKeys = menuKeys ? menuKeys : "";
}

CString CMFCRibbonBaseElement::GetToolTipText() const {
    if (!m_strToolTip.IsEmpty())
        return m_strToolTip;
    if (HasCommand(m_nID)) {
        const CString prompt = AfxLoadString(m_nID);
        const int newline = prompt.Find('\n');
        // A prompt that ends in its line feed has no tip part, so the label serves instead.
        if (newline >= 0 && newline + 1 < prompt.GetLength())
            return prompt.Mid(newline + 1);
    }
    return WithoutPrefix(m_strText);
}

CString CMFCRibbonBaseElement::GetDescription() const {
    if (!m_strDescription.IsEmpty())
        return m_strDescription;
    if (!HasCommand(m_nID))
        return CString();
    const CString prompt = AfxLoadString(m_nID);
    const int newline = prompt.Find('\n');
    return newline >= 0 ? prompt.Left(newline) : prompt;
}

CWnd* CMFCRibbonBaseElement::GetParentWnd() const {
    // An element in a pop-up usually has a ribbon bar too, so the menu must be asked first, or the
    // wrong window would be repainted.
    if (m_pParentMenu)
        return m_pParentMenu;
    return m_pRibbonBar;
}

void CMFCRibbonBaseElement::SetParentRibbonBar(CMFCRibbonBar* bar) {
    m_pRibbonBar = bar;
}

void CMFCRibbonBaseElement::SetParentCategory(CMFCRibbonCategory* category) {
    m_pParentCategory = category;
}

void CMFCRibbonBaseElement::SetParentMenu(CMFCRibbonPanelMenuBar* menu) {
    m_pParentMenu = menu;
}

void CMFCRibbonBaseElement::OnCalcTextSize(CDC*) {}

// The font is selected before measuring and put back after, as the caller keeps the DC. With the
// default margin of 2 by 3, text of 40 by 13 gives 44 by 22: 13 + 6 is 19, raised to the minimum
// height.
CSize CMFCRibbonBaseElement::GetRegularSize(CDC* dc) {
    OnCalcTextSize(dc);
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    CSize size = dc->GetTextExtent(WithoutPrefix(m_strText));
    dc->SelectObject(old);
    size.cx += 2 * m_szMargin.cx;
    size.cy = std::max<LONG>(size.cy + 2 * m_szMargin.cy, 22);
    return size;
}

CSize CMFCRibbonBaseElement::GetIntermediateSize(CDC* dc) {
    return GetRegularSize(dc);
}

CSize CMFCRibbonBaseElement::GetCompactSize(CDC* dc) {
    return GetRegularSize(dc);
}

CSize CMFCRibbonBaseElement::GetSize(CDC* dc) {
    // Compact wins when both mode flags are set.
    if (m_bCompactMode)
        return GetCompactSize(dc);
    if (m_bIntermediateMode)
        return GetIntermediateSize(dc);
    return GetRegularSize(dc);
}

void CMFCRibbonBaseElement::OnAfterChangeRect(CDC*) {}

void CMFCRibbonBaseElement::Redraw() {
    CWnd* window = GetParentWnd();
    if (!window || !window->GetSafeHwnd() || m_rect.IsRectEmpty())
        return;
    window->InvalidateRect(&m_rect, FALSE);
}

void CMFCRibbonBaseElement::OnDraw(CDC*) {}

CRect CMFCRibbonBaseElement::GetKeyTipRect(CDC* dc, BOOL) {
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const CSize text = dc->GetTextExtent(m_strKeys.IsEmpty() ? CString("W") : m_strKeys);
    dc->SelectObject(old);
    // Text of 10 by 13 gives a tip of 16 by 15. On an element 22 high with its bottom at 30, the
    // tip runs from 17 to 32, so it hangs 2 pixels below.
    const CSize size(std::max<LONG>(text.cx + 6, 16), text.cy + 2);
    if (m_rect.Height() > 40) {
        // Large elements: across their bottom edge, in the middle.
        const int x = m_rect.left + (m_rect.Width() - size.cx) / 2;
        return CRect(x, m_rect.bottom - size.cy / 2 - 4, x + size.cx, m_rect.bottom + size.cy / 2 - 4);
    }
    return CRect(m_rect.left + 4, m_rect.bottom - size.cy + 2, m_rect.left + 4 + size.cx, m_rect.bottom + 2);
}

void CMFCRibbonBaseElement::OnDrawKeyTip(CDC* dc, const CRect& rect, BOOL menu) {
    CMFCVisualManager::GetInstance()->OnDrawRibbonKeyTip(dc, rect, menu ? m_strMenuKeys : m_strKeys, m_bIsDisabled);
}

void CMFCRibbonBaseElement::OnLButtonDown(CPoint) {}

void CMFCRibbonBaseElement::OnLButtonUp(CPoint) {}

void CMFCRibbonBaseElement::OnMouseMove(CPoint) {}

void CMFCRibbonBaseElement::OnHighlight(BOOL highlight) {
    if (bool(m_bIsHighlighted) == bool(highlight))
        return;
    m_bIsHighlighted = highlight;
    Redraw();
}

void CMFCRibbonBaseElement::OnSetFocus(BOOL focus) {
    m_bIsFocused = focus;
    Redraw();
}

void CMFCRibbonBaseElement::BeginPress() {
    m_bIsPressed = TRUE;
    Redraw();
}

void CMFCRibbonBaseElement::EndPress() {
    if (!m_bIsPressed)
        return;
    // Cleared before the hook runs, so OnPressEnded sees a released element and a nested EndPress
    // returns at once. The hook must not delete the element, which is repainted afterwards.
    m_bIsPressed = FALSE;
    OnPressEnded();
    Redraw();
}

BOOL CMFCRibbonBaseElement::IsAutoRepeatMode(int&) const {
    return FALSE;
}

BOOL CMFCRibbonBaseElement::OnAutoRepeat() {
    return FALSE;
}

BOOL CMFCRibbonBaseElement::OnKey(BOOL) {
    if (m_bIsDisabled)
        return FALSE;
    if (HasMenu()) {
        // FALSE keeps the key tips going, now that the pop-up is asked for.
        OnShowPopupMenu();
        return FALSE;
    }
    OnClick(m_rect.CenterPoint());
    return TRUE;
}

CMFCRibbonBaseElement* CMFCRibbonBaseElement::HitTest(CPoint point) {
    // PtInRect leaves out the right and bottom edges, so a point on the border of two touching
    // elements hits just one.
    return m_bIsVisible && m_rect.PtInRect(point) ? this : nullptr;
}

BOOL CMFCRibbonBaseElement::NotifyControlCommand(BOOL, int, WPARAM, LPARAM) {
    return FALSE;
}

void CMFCRibbonBaseElement::ClosePopupMenu() {
    if (m_pDroppedDown && m_pRibbonBar)
        m_pRibbonBar->ClosePopup(m_pDroppedDown);
}

void CMFCRibbonBaseElement::SetDroppedDown(CMFCRibbonPanelMenuBar* popup) {
    // Stored before the comparison, so swapping one open pop-up for another updates the pointer
    // without a repaint.
    m_pDroppedDown = popup;
    const BOOL dropped = popup != nullptr;
    if (bool(m_bIsDroppedDown) == bool(dropped))
        return;
    m_bIsDroppedDown = dropped;
    Redraw();
}

BOOL CMFCRibbonBaseElement::NotifyCommand(BOOL withDelay) {
    if (!HasCommand(m_nID) || !m_pRibbonBar)
        return FALSE;
    CWnd* target = m_pRibbonBar->GetCommandTarget();
    if (!target || !target->GetSafeHwnd())
        return FALSE;
    // SendMessage returns after the handler has run, PostMessage at once. TRUE means only that the
    // message was handed over, not that the command was handled.
    if (withDelay)
        target->PostMessage(WM_COMMAND, m_nID);
    else
        target->SendMessage(WM_COMMAND, m_nID);
    return TRUE;
}

void CMFCRibbonBaseElement::OnClick(CPoint) {
    // The pop-ups go first, as a menu closes before its command runs; this element (perhaps a
    // copy in one of them) lives until the present message is handled. The command comes after
    // the click is over, so that what it does (closing the frame) never pulls the ribbon away
    // from under the mouse handling.
    if (m_pRibbonBar)
        m_pRibbonBar->ClosePopupMenus();
    NotifyCommand(TRUE);
}

void CMFCRibbonBaseElement::OnUpdateCmdUI(CMFCRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) {
    if (!HasCommand(m_nID) || !cmdUI)
        return;
    // Both fields must be set before DoUpdate, as the handler it runs calls back into Enable,
    // SetCheck or SetText on this element.
    cmdUI->m_pUpdated = this;
    cmdUI->m_nID = m_nID;
    cmdUI->DoUpdate(target, disableIfNoHandler);
}

BOOL CMFCRibbonBaseElement::CanBeAddedToQuickAccessToolBar() const {
    return HasCommand(m_nID);
}

int CMFCRibbonBaseElement::AddToListBox(CMFCRibbonCommandsListBox* listBox, BOOL deep) {
    if (!listBox || !CanBeAddedToQuickAccessToolBar())
        return -1;
    return listBox->AddCommand(this, FALSE, deep);
}

// Rectangle, press, highlight, focus, size modes, panel, group and menu are not copied, so a new
// copy starts at rest and must be placed by its new owner. If B is copied from A and C from B, C's
// original is A.
void CMFCRibbonBaseElement::CopyFrom(const CMFCRibbonBaseElement& source) {
    m_nID = source.m_nID;
    m_strText = source.m_strText;
    m_strKeys = source.m_strKeys;
    m_strMenuKeys = source.m_strMenuKeys;
    m_strToolTip = source.m_strToolTip;
    m_strDescription = source.m_strDescription;
    m_dwData = source.m_dwData;
    m_bIsDisabled = source.m_bIsDisabled;
    m_bIsChecked = source.m_bIsChecked;
    m_bIsRadio = source.m_bIsRadio;
    m_bIsVisible = source.m_bIsVisible;
    m_szMargin = source.m_szMargin;
    m_pRibbonBar = source.m_pRibbonBar;
    m_pParentCategory = source.m_pParentCategory;
    // A copy of a copy still belongs to the element the user sees in the ribbon.
    m_pOriginal = source.m_pOriginal ? source.m_pOriginal : const_cast<CMFCRibbonBaseElement*>(&source);
}

CMFCRibbonBaseElement* CMFCRibbonBaseElement::CreateCopy() const {
    // GetRuntimeClass is virtual: a derived class that does not declare its own is copied as its
    // nearest base that does.
    std::unique_ptr<CObject> made(GetRuntimeClass()->CreateObject());
    auto* copy = dynamic_cast<CMFCRibbonBaseElement*>(made.get());
    if (!copy)
        return nullptr;
    // Until here the pointer frees an object of the wrong type; from now on the caller owns the
    // copy.
    made.release();
    copy->CopyFrom(*this);
    return copy;
}

CMFCRibbonBaseElement* CMFCRibbonBaseElement::FindByID(UINT id) {
    // There is no HasCommand test, so searching for 0 finds an element without a command.
    return m_nID == id ? this : nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonBaseElement::FindByData(DWORD_PTR data) {
    return m_dwData == data ? this : nullptr;
}

void CMFCRibbonBaseElement::GetElementsByID(UINT id, CMFCRibbonElementArray& elements) {
    // Appends without clearing, so one array can gather matches from many elements.
    if (m_nID == id)
        elements.Add(this);
}

void CMFCRibbonBaseElement::GetElements(CMFCRibbonElementArray& elements) {
    elements.Add(this);
}

void CMFCRibbonBaseElement::GetItemIDsList(CList<UINT, UINT>& ids) const {
    // Each id enters the list once, even when several elements share a command.
    if (HasCommand(m_nID) && !ids.Find(m_nID))
        ids.AddTail(m_nID);
}

UINT RibbonLookState(const CMFCRibbonBaseElement& element) {
    UINT state = 0;
    if (element.IsDisabled())
        state |= AFX_LOOK_DISABLED;
    if (element.IsHighlighted())
        state |= AFX_LOOK_HOT;
    // An element with an open pop-up looks held down after the mouse is released. Flags add up, so
    // a disabled, checked element carries both.
    if (element.IsPressed() || element.IsDroppedDown())
        state |= AFX_LOOK_PRESSED;
    if (element.IsChecked())
        state |= AFX_LOOK_CHECKED;
    if (element.IsFocused())
        state |= AFX_LOOK_FOCUSED;
    return state;
}
