/*
 * Lays out, draws and finds the elements of a status bar, kept in two lists: the main ones fill it
 * from the left, the extended ones from the right. The bar owns what is added to it. Adding and
 * removing only change the lists; RecalcLayout then gives each element its rectangle, an empty one
 * if it is hidden or doesn't fit, and DrawBar and HitTest work from those. An information text
 * takes the place of the main elements while the extended ones stay. The panes are buttons that
 * can be made static, which shuts off their clicks and command updates.
 */
#include "platform/ui/ribbon/RibbonStatusBar.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/ribbon/internal/ElementTracker.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMFCRibbonStatusBarPane, CMFCRibbonButton)
IMPLEMENT_DYNAMIC(CMFCRibbonStatusBar, CMFCRibbonBar)

namespace {
constexpr int kStatusHeight = 24;
constexpr int kPaneTextMargin = 6;
// Kept free between the main elements and the leftmost extended one.
constexpr int kExtendedGap = 8;
} // namespace

// ---- CMFCRibbonStatusBarPane ----

CMFCRibbonStatusBarPane::CMFCRibbonStatusBarPane() = default;

CMFCRibbonStatusBarPane::CMFCRibbonStatusBarPane(UINT id, LPCTSTR text, BOOL isStatic, HICON icon,
                                                 LPCTSTR almostLargeText)
    : CMFCRibbonButton(id, text, icon), m_strAlmostLargeText(almostLargeText ? almostLargeText : ""),
      m_bIsStatic(isStatic) {}

CMFCRibbonStatusBarPane::~CMFCRibbonStatusBarPane() = default;

void CMFCRibbonStatusBarPane::SetAlmostLargeText(LPCTSTR text) {
    // Changes only the width that GetRegularSize reports, so it shows after the next layout.
    m_strAlmostLargeText = text ? text : "";
}

void CMFCRibbonStatusBarPane::SetText(LPCTSTR text) {
    // A pane's text is all text: a line feed is no key tip here.
    m_strText = text ? text : "";
    // Repaints without a new layout: the pane keeps its width, and a longer text is cut with an
    // ellipsis until the bar is laid out again.
    Redraw();
}

CSize CMFCRibbonStatusBarPane::GetRegularSize(CDC* dc) {
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    // The almost-large text, if there is one, sets the width in place of the shown text. A pane
    // that reserves "100%" stays equally wide while its text goes from "5%" to "50%", so its
    // neighbours don't move.
    const CString& measured = m_strAlmostLargeText.IsEmpty() ? m_strText : m_strAlmostLargeText;
    int width = measured.IsEmpty() ? 0 : int(dc->GetTextExtent(measured).cx);
    dc->SelectObject(old);
    // The gap of 4 is added only between an image and a text. A text of 40 and an image of 16 give
    // 60, and 72 with both margins.
    if (m_hIcon || m_nSmallImageIndex >= 0)
        width += GetImageSize(RibbonImageSmall).cx + (width > 0 ? 4 : 0);
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    return CSize(width + 2 * kPaneTextMargin, row);
}

void CMFCRibbonStatusBarPane::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    // A static pane never takes a hot or pressed look; it can only be drawn as disabled.
    const UINT state = m_bIsStatic ? (m_bIsDisabled ? AFX_LOOK_DISABLED : 0u) : RibbonLookState(*this);
    COLORREF text = look->GetColors().statusText;
    if (!m_bIsStatic)
        text = look->OnFillRibbonButton(dc, m_rect, state);
    // Must follow the fill, whose returned text colour it overrides.
    if (m_bIsDisabled)
        text = look->GetColors().disabledText;
    int x = m_rect.left + kPaneTextMargin;
    if (m_hIcon || m_nSmallImageIndex >= 0) {
        const CSize image = GetImageSize(RibbonImageSmall);
        DrawImage(dc, RibbonImageSmall, CRect(x, m_rect.top, x + image.cx, m_rect.bottom));
        x += image.cx + 4;
    }
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(text);
    // The text may run 2 pixels into the right margin before it is cut with an ellipsis.
    CRect label(x, m_rect.top, m_rect.right - kPaneTextMargin + 2, m_rect.bottom);
    dc->DrawText(m_strText, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CMFCRibbonStatusBarPane::OnLButtonUp(CPoint point) {
    if (!m_bIsStatic)
        CMFCRibbonButton::OnLButtonUp(point);
}

void CMFCRibbonStatusBarPane::OnUpdateCmdUI(CMFCRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) {
    // A static pane skips the update handlers, so having no handler for its ID can't disable it.
    if (!m_bIsStatic)
        CMFCRibbonButton::OnUpdateCmdUI(cmdUI, target, disableIfNoHandler);
}

void CMFCRibbonStatusBarPane::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonButton::CopyFrom(source);
    if (const auto* pane = dynamic_cast<const CMFCRibbonStatusBarPane*>(&source)) {
        m_strAlmostLargeText = pane->m_strAlmostLargeText;
        m_bIsStatic = pane->m_bIsStatic;
    }
}

// ---- CMFCRibbonStatusBar ----

CMFCRibbonStatusBar::CMFCRibbonStatusBar() : CMFCRibbonBar(FALSE) {
    m_bKeyTips = FALSE;
}

CMFCRibbonStatusBar::~CMFCRibbonStatusBar() {
    // The tracker is reset while the elements still exist, here and before each removal below, so
    // that it isn't left with one that has been deleted.
    m_tracker->Reset();
    m_elements.clear();
    m_exElements.clear();
}

BOOL CMFCRibbonStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, 0, style, id);
}

// Takes ownership of the element for the entry and ties it to this bar. The element must come from
// new and be added only once, since the entry deletes it. Intermediate mode is set for all
// elements, so GetSize in RecalcLayout measures them alike.
void CMFCRibbonStatusBar::Adopt(Entry& entry, CMFCRibbonBaseElement* element, LPCTSTR label, BOOL visible) {
    element->SetParentRibbonBar(this);
    element->SetVisible(visible);
    element->SetCompactMode(FALSE);
    element->SetIntermediateMode(TRUE);
    entry.element.reset(element);
    entry.label = label ? label : "";
}

void CMFCRibbonStatusBar::AddElement(CMFCRibbonBaseElement* element, LPCTSTR label, BOOL visible) {
    if (!element)
        return;
    Entry entry;
    Adopt(entry, element, label, visible);
    // Elements added while work runs stay after the bar's own.
    auto firstDynamic = std::find_if(m_elements.begin(), m_elements.end(), [](const Entry& e) { return e.dynamic; });
    // With A, B and a dynamic D in the list, adding C gives A, B, C, D; without a dynamic element
    // this is a plain append.
    m_elements.insert(firstDynamic, std::move(entry));
}

void CMFCRibbonStatusBar::AddExtendedElement(CMFCRibbonBaseElement* element, LPCTSTR label, BOOL visible) {
    if (!element)
        return;
    Entry entry;
    Adopt(entry, element, label, visible);
    m_exElements.push_back(std::move(entry));
}

void CMFCRibbonStatusBar::AddSeparator() {
    AddElement(new CMFCRibbonSeparator(FALSE), nullptr);
}

void CMFCRibbonStatusBar::AddDynamicElement(CMFCRibbonBaseElement* element) {
    if (!element)
        return;
    Entry entry;
    Adopt(entry, element, nullptr, TRUE);
    entry.dynamic = true;
    m_elements.push_back(std::move(entry));
}

BOOL CMFCRibbonStatusBar::RemoveElement(UINT id) {
    // Removes the first match only, looking through the main elements before the extended ones. It
    // compares the elements' own IDs, while FindElement also asks each element through FindByID.
    for (std::vector<Entry>* list : {&m_elements, &m_exElements})
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->element->GetID() == id) {
                m_tracker->Reset();
                list->erase(it);
                // Returns at once, as the erase has made the iterator invalid.
                return TRUE;
            }
    return FALSE;
}

void CMFCRibbonStatusBar::RemoveAll() {
    m_tracker->Reset();
    m_elements.clear();
    m_exElements.clear();
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::GetElement(int index) const {
    return index >= 0 && index < GetCount() ? m_elements[size_t(index)].element.get() : nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::GetExElement(int index) const {
    return index >= 0 && index < GetExCount() ? m_exElements[size_t(index)].element.get() : nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::FindElement(UINT id) const {
    for (const std::vector<Entry>* list : {&m_elements, &m_exElements})
        for (const Entry& entry : *list)
            if (CMFCRibbonBaseElement* found = entry.element->FindByID(id))
                return found;
    return nullptr;
}

CString CMFCRibbonStatusBar::GetLabel(const CMFCRibbonBaseElement* element) const {
    for (const std::vector<Entry>* list : {&m_elements, &m_exElements})
        for (const Entry& entry : *list)
            if (entry.element.get() == element)
                return entry.label;
    // An element that isn't on the bar gives the same empty string as one added without a label.
    return CString();
}

void CMFCRibbonStatusBar::SetInformation(LPCTSTR text) {
    const CString information(text ? text : "");
    // Setting the same text again costs no layout or repaint. Null counts as an empty text.
    if (information == m_strInformation)
        return;
    m_strInformation = information;
    RecalcLayout();
}

CSize CMFCRibbonStatusBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    // 32767 is the usual MFC width for a bar that stretches over its frame; the height is fixed,
    // whatever the elements need.
    return CSize(stretch && horizontal ? 32767 : 0, kStatusHeight);
}

void CMFCRibbonStatusBar::RecalcLayout() {
    // Before the window exists there is no client area to lay out in, so the elements keep the
    // rectangles they have.
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int top = client.top + (client.Height() - m_nRowHeight) / 2;
    // The extended elements from the right.
    int right = client.right;
    // Runs backwards, so the element added last sits at the right edge and the order on screen
    // matches the list. In a client area 500 wide, extended elements of 100 and 60 take 340 to 440
    // and 440 to 500.
    for (auto it = m_exElements.rbegin(); it != m_exElements.rend(); ++it) {
        CMFCRibbonBaseElement* element = it->element.get();
        if (!element->IsVisible()) {
            element->SetRect(CRect());
        } else {
            const CSize size = element->GetSize(&dc);
            element->SetRect(CRect(right - size.cx, top, right, top + m_nRowHeight));
            right -= size.cx;
        }
        // Called for hidden elements too, so that those with inner parts, such as the slider,
        // clear them along with the rectangle.
        element->OnAfterChangeRect(&dc);
    }
    // In the example above the main elements must end at 332, 8 pixels before the first extended
    // one.
    const int extendedLeft = m_exElements.empty() ? client.right : right - kExtendedGap;
    m_rectExtended = m_exElements.empty() ? CRect() : CRect(extendedLeft, client.top, client.right, client.bottom);
    m_rectInformation = CRect(client.left, client.top, extendedLeft, client.bottom);
    // The elements from the left, as far as they fit; information text hides them.
    int x = client.left;
    for (Entry& entry : m_elements) {
        CMFCRibbonBaseElement* element = entry.element.get();
        const CSize size = element->IsVisible() ? element->GetSize(&dc) : CSize(0, 0);
        // An element that doesn't fit is skipped without moving x, so a narrower one after it may
        // still be shown. With a limit of 332 and widths of 200, 150 and 100, the second would
        // reach 350 and is hidden, while the third takes 200 to 300.
        if (!element->IsVisible() || IsInformationMode() || x + size.cx > extendedLeft) {
            element->SetRect(CRect());
        } else {
            element->SetRect(CRect(x, top, x + size.cx, top + m_nRowHeight));
            x += size.cx;
        }
        element->OnAfterChangeRect(&dc);
    }
    // In that case 32 pixels stay free. The maximum keeps the result from going negative when the
    // extended elements take up the whole width.
    m_nFreeSpace = std::max(0, extendedLeft - (IsInformationMode() ? client.left : x));
    Invalidate();
}

void CMFCRibbonStatusBar::DrawBar(CDC* dc) {
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    CRect main = client;
    if (!m_rectExtended.IsRectEmpty())
        main.right = m_rectExtended.left;
    look->OnFillRibbonStatusBar(dc, main, m_rectExtended);
    if (IsInformationMode()) {
        CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
        const int mode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldText = dc->SetTextColor(look->GetColors().statusText);
        CRect text = m_rectInformation;
        text.DeflateRect(kPaneTextMargin, 0);
        dc->DrawText(m_strInformation, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        dc->SetTextColor(oldText);
        dc->SetBkMode(mode);
        dc->SelectObject(old);
    } else {
        for (Entry& entry : m_elements)
            entry.element->OnDraw(dc);
    }
    for (Entry& entry : m_exElements)
        entry.element->OnDraw(dc);
}

void CMFCRibbonStatusBar::GetUpdatedElements(CMFCRibbonElementArray& elements) {
    // Elements hidden by an information text or by lack of room are included, so their state is
    // current when they show again.
    for (Entry& entry : m_elements)
        elements.Add(entry.element.get());
    for (Entry& entry : m_exElements)
        elements.Add(entry.element.get());
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::HitTest(CPoint point, BOOL, BOOL) {
    // The extended elements are tried first and in either mode; the main ones can't be hit while
    // an information text covers them.
    for (Entry& entry : m_exElements)
        if (CMFCRibbonBaseElement* hit = entry.element->HitTest(point))
            return hit;
    if (IsInformationMode())
        return nullptr;
    for (Entry& entry : m_elements)
        if (CMFCRibbonBaseElement* hit = entry.element->HitTest(point))
            return hit;
    return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::FindByID(UINT id, BOOL, BOOL) const {
    // Both flags are ignored: the search covers both lists, hidden elements included.
    return FindElement(id);
}

void CMFCRibbonStatusBar::GetElementsByID(UINT id, CMFCRibbonElementArray& elements) {
    for (std::vector<Entry>* list : {&m_elements, &m_exElements})
        for (Entry& entry : *list)
            entry.element->GetElementsByID(id, elements);
}
