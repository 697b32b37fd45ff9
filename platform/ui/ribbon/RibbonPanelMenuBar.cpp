/*
 * Implements the one pop-up window that serves the ribbon's menus, galleries, combo box lists,
 * dropped panels and main panel; m_kind decides how it is laid out, painted and driven. The opener
 * first fills it through the Add or Set methods and then calls Show, which creates the window,
 * measures the content with Layout and sizes the window to fit. Except in a drop list, the content
 * is elements: HitTest finds them and the tracker keeps the highlighted one, which mouse,
 * keyboard, tool tip and submenu timer share. A drop list has no elements; its rows are computed
 * from m_nDropTop, m_nDropRowHeight and m_size and read from the combo box. Closing goes through
 * the ribbon's ClosePopup, as the ribbon keeps the list of open pop-ups.
 */
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/ribbon/KeyboardManager.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/internal/ElementTracker.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/tooltips/TooltipManager.h"

#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CMFCRibbonPanelMenuBar, CWnd)

BEGIN_MESSAGE_MAP(CMFCRibbonPanelMenuBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_MOUSEACTIVATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr int kPopupBorder = 1;
// The menus' show delay: how long the pointer rests on an item before its menu opens.
constexpr UINT_PTR kSubMenuTimer = 0xE3A2;
constexpr UINT kSubMenuDelay = 400;
// The least height of a drop list row; a combo box that measures its own items can ask for more.
constexpr int kDropRowHeight = 20;
constexpr int kDropTextMargin = 6;
// The strip at the bottom of a resizable drop list that the user drags. It is added below the rows
// and takes no room from them.
constexpr int kGripHeight = 7;

// The rows a keyboard can reach: not separators, labels or hidden elements.
bool Reachable(CMFCRibbonBaseElement* element) {
    // The test for an empty rectangle relies on Layout having run: a menu gives its hidden
    // elements an empty one there.
    return element && element->IsVisible() && !element->IsSeparator() && !element->IsKindOf(RUNTIME_CLASS(CMFCRibbonLabel)) &&
           !element->GetRect().IsRectEmpty();
}

} // namespace

CMFCRibbonPanelMenuBar::CMFCRibbonPanelMenuBar(CMFCRibbonBar* bar, CMFCRibbonBaseElement* owner, Kind kind)
    : m_pRibbonBar(bar), m_pOwner(owner), m_kind(kind) {
    m_tracker = std::make_unique<ElementTracker>(*this, [this](CPoint point) { return HitTest(point); });
    // To the tool tip control the whole window is a single tool, so it sees no change when the
    // pointer passes from one element to the next. The callback therefore takes down the old tip
    // and feeds the control a mouse move made from the present cursor position, which starts it
    // again for the new element.
    m_tracker->onHighlightChanged = [this] {
        if (!m_pToolTip || !m_pToolTip->GetSafeHwnd())
            return;
        m_pToolTip->Pop();
        if (!m_tracker->Highlighted())
            return;
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // The casts through short and WORD keep a negative coordinate within its 16 bits: -5
        // becomes 0xFFFB and does not spill into the other half.
        MSG msg{m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(WORD(short(point.x)), WORD(short(point.y))), 0, POINT{0, 0}};
        m_pToolTip->RelayEvent(&msg);
    };
    // An owner that itself sits in a pop-up makes this one a submenu; OnKey lets the left arrow
    // close only such a pop-up.
    if (owner)
        m_pParentPopup = owner->GetParentMenuBar();
}

CMFCRibbonPanelMenuBar::~CMFCRibbonPanelMenuBar() {
    // The window goes first, while the members that OnDestroy uses are still alive; left to the
    // base class, it would go after they are destroyed. The tracker is then reset before the
    // elements are deleted, so that it keeps no pointer to one of them. That reset also covers a
    // pop-up that was never shown and so got no OnDestroy.
    if (GetSafeHwnd())
        DestroyWindow();
    m_tracker->Reset();
    m_elements.clear();
    m_panels.clear();
}

// Fills the pop-up with copies, so the given elements stay where they are with their parents and
// rectangles untouched. An element that gives no copy is left out.
void CMFCRibbonPanelMenuBar::AddMenuItems(const CMFCRibbonElementArray& items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        CMFCRibbonBaseElement* copy = items[i]->CreateCopy();
        if (!copy)
            continue;
        copy->SetMenuMode(TRUE);
        copy->SetParentRibbonBar(m_pRibbonBar);
        copy->SetParentMenu(this);
        m_elements.emplace_back(copy);
    }
}

// Unlike AddMenuItems this takes the element itself: the pop-up owns it from here on and deletes
// it, so the caller must neither delete it nor add it twice.
void CMFCRibbonPanelMenuBar::AddElement(CMFCRibbonBaseElement* element) {
    if (!element)
        return;
    element->SetMenuMode(TRUE);
    element->SetParentRibbonBar(m_pRibbonBar);
    element->SetParentMenu(this);
    m_elements.emplace_back(element);
}

// The panel in the ribbon is left as it is; the pop-up owns and lays out a copy. Setting the
// parent menu is what makes IsInPopup true for that copy.
void CMFCRibbonPanelMenuBar::AddPanelCopy(CMFCRibbonPanel& panel) {
    auto copy = std::make_unique<CMFCRibbonPanel>();
    copy->CopyFrom(panel);
    copy->SetParentRibbonBar(m_pRibbonBar);
    copy->SetParentMenu(this);
    m_panels.push_back(std::move(copy));
}

// Builds the content in the order Layout places it: for each group a label, if it has a name, and
// its icons, then copies of the gallery's sub-items. The gallery itself is only pointed to and
// must outlive the pop-up's use of it.
void CMFCRibbonPanelMenuBar::SetGallery(CMFCRibbonGallery& gallery) {
    m_pGallery = &gallery;
    const auto adopt = [this](CMFCRibbonBaseElement* element) {
        element->SetMenuMode(TRUE);
        element->SetParentRibbonBar(m_pRibbonBar);
        element->SetParentMenu(this);
        m_elements.emplace_back(element);
    };
    // Each group's items after its name.
    for (int group = 0, first = 0; group < gallery.GetGroupCount(); ++group) {
        const CString name = gallery.GetGroupName(group);
        if (!name.IsEmpty())
            adopt(new CMFCRibbonLabel(name));
        const int count = gallery.GetGroupItemCount(group);
        // Icon indexes run on through the groups: with groups of 4 and 3 items, the second group
        // starts at first = 4 and gets icons 4 to 6.
        for (int i = first; i < first + count; ++i) {
            auto* icon = new CMFCRibbonGalleryIcon(&gallery, i);
            adopt(icon);
            // Undoes what adopt has just set: an icon stands as a cell of the grid, not as a row
            // of a menu.
            icon->SetMenuMode(FALSE);
        }
        first += count;
    }
    const CMFCRibbonElementArray& subItems = gallery.GetSubItems();
    for (INT_PTR i = 0; i < subItems.GetSize(); ++i)
        if (CMFCRibbonBaseElement* copy = subItems[i]->CreateCopy())
            adopt(copy);
}

// The combo box is not copied: its items are read anew at each layout, paint and click, so it must
// stay alive while the list is open. The height limit is raised to one row at least. A selection
// of -1 leaves no row highlighted, and the first down arrow then goes to row 0.
void CMFCRibbonPanelMenuBar::SetDropList(CMFCRibbonComboBox& combo, int minWidth, int maxHeight) {
    m_pCombo = &combo;
    m_nDropMinWidth = minWidth;
    m_nDropMaxHeight = std::max(kDropRowHeight, maxHeight);
    m_nDropHot = combo.GetCurSel();
}

void CMFCRibbonPanelMenuBar::SetMainPanel(CMFCRibbonMainPanel& panel) {
    auto copy = std::make_unique<CMFCRibbonMainPanel>();
    copy->CopyFrom(panel);
    copy->SetParentRibbonBar(m_pRibbonBar);
    copy->SetParentMenu(this);
    CMFCRibbonElementArray all;
    copy->GetMenuElements(all);
    // Elements that GetMenuElements gathers are given their parents one by one, so that each can
    // find the ribbon and the pop-up it is shown in.
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        all[i]->SetParentRibbonBar(m_pRibbonBar);
        all[i]->SetParentMenu(this);
    }
    // Taken before the move below, which leaves copy empty. The panel object itself stays in
    // place, so the pointer holds as long as m_panels keeps it.
    m_pMainPanel = copy.get();
    m_panels.push_back(std::move(copy));
}

int CMFCRibbonPanelMenuBar::GetElementCount() const {
    CMFCRibbonElementArray elements;
    GetVisibleElements(elements);
    return int(elements.GetSize());
}

CMFCRibbonBaseElement* CMFCRibbonPanelMenuBar::GetElement(int index) const {
    CMFCRibbonElementArray elements;
    GetVisibleElements(elements);
    return index >= 0 && index < elements.GetSize() ? elements[index] : nullptr;
}

// Lists the pop-up's own elements first, then those of its panels; GetElement's index counts in
// this order. Despite the name, visibility is not tested here: keyboard callers filter with
// Reachable. The main panel also stands in m_panels, so the early return keeps it from being
// gathered a second time.
void CMFCRibbonPanelMenuBar::GetVisibleElements(CMFCRibbonElementArray& elements) const {
    for (const auto& element : m_elements)
        elements.Add(element.get());
    if (m_pMainPanel) {
        m_pMainPanel->GetMenuElements(elements);
        return;
    }
    for (const auto& panel : m_panels)
        panel->GetElements(elements);
}

CMFCRibbonBaseElement* CMFCRibbonPanelMenuBar::FindByID(UINT id) const {
    CMFCRibbonElementArray elements;
    GetVisibleElements(elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (elements[i]->GetID() == id)
            return elements[i];
    return nullptr;
}

// Gallery icons are passed over. Ordinary elements and panels search themselves, while for the
// main panel just the elements that GetMenuElements lists are compared.
void CMFCRibbonPanelMenuBar::GetElementsByID(UINT id, CMFCRibbonElementArray& elements) const {
    for (const auto& element : m_elements)
        if (!element->IsKindOf(RUNTIME_CLASS(CMFCRibbonGalleryIcon)))
            element->GetElementsByID(id, elements);
    for (const auto& panel : m_panels) {
        if (m_pMainPanel == panel.get()) {
            CMFCRibbonElementArray all;
            m_pMainPanel->GetMenuElements(all);
            for (INT_PTR i = 0; i < all.GetSize(); ++i)
                if (all[i]->GetID() == id)
                    elements.Add(all[i]);
        } else {
            panel->GetElementsByID(id, elements);
        }
    }
}

// A drop list answers null because its rows are not elements; GetDropListRow does that work. A hit
// on a label also gives null, so the tracker never highlights a group's name.
CMFCRibbonBaseElement* CMFCRibbonPanelMenuBar::HitTest(CPoint point) const {
    if (m_kind == Kind::DropList)
        return nullptr;
    if (m_pMainPanel)
        return m_pMainPanel->HitTest(point);
    for (const auto& panel : m_panels)
        if (CMFCRibbonBaseElement* hit = panel->HitTest(point))
            return hit;
    for (const auto& element : m_elements)
        if (CMFCRibbonBaseElement* hit = element->HitTest(point))
            return hit->IsKindOf(RUNTIME_CLASS(CMFCRibbonLabel)) ? nullptr : hit;
    return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonPanelMenuBar::GetHighlighted() const {
    return m_tracker->Highlighted();
}

// Places the elements in client coordinates and returns the size the window needs, border
// included. It does not resize the window itself, which is why Show can call it once to measure
// and again after sizing.
CSize CMFCRibbonPanelMenuBar::Layout(CDC* dc) {
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    const int border = kPopupBorder;
    switch (m_kind) {
    case Kind::MainPanel:
        return m_pMainPanel ? m_pMainPanel->LayoutMenu(dc, CPoint(0, 0)) : CSize(100, 50);
    case Kind::Panel:
    case Kind::Category: {
        // Three rows, the margins, the caption and 2 pixels: with a row height of 22 that is 66 +
        // 6 + 16 + 2 = 90. The window then gets 90 + 2 + 4 = 96, which leaves 3 pixels above and
        // below the panels.
        const int height = 3 * row + 2 * CMFCRibbonPanel::kMargin + CMFCRibbonPanel::kCaptionHeight + 2;
        int x = border + 2;
        for (auto& panel : m_panels) {
            const int width = panel->CalcWidth(dc, CMFCRibbonPanel::Layout::Full, row);
            panel->Reposition(dc, CRect(x, border + 2, x + width, border + 2 + height), CMFCRibbonPanel::Layout::Full, row);
            x += width + 2;
        }
        return CSize(x + border, height + 2 * border + 4);
    }
    case Kind::DropList: {
        int width = m_nDropMinWidth;
        int height = 0;
        CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
        for (int i = 0; m_pCombo && i < int(m_pCombo->GetCount()); ++i) {
            CMFCToolBarMenuButton item(m_pCombo->GetID(), m_pCombo->GetItem(i));
            const CSize text = dc->GetTextExtent(item.m_strText);
            const CSize defaultSize(text.cx + 2 * kDropTextMargin, kDropRowHeight);
            CSize size = m_pCombo->OnGetDropListItemSize(dc, i, &item, defaultSize);
            // A size of 0 by 0 from the combo box means it has no wish of its own, so the text's
            // width with its margins and the default height apply.
            if (size.cx == 0 && size.cy == 0)
                size = defaultSize;
            width = std::max<int>(width, size.cx);
            m_nDropRowHeight = std::max<int>(kDropRowHeight, size.cy);
            height += m_nDropRowHeight;
        }
        dc->SelectObject(old);
        m_nDropRows = m_pCombo ? int(m_pCombo->GetCount()) : 0;
        // An empty list still gets the height of one row, and a long one is cut at the limit and
        // scrolls. The grip comes on top of this limit, so a resizable list may be that much
        // higher.
        height = std::min(std::max(height, m_nDropRowHeight), m_nDropMaxHeight);
        if (m_pCombo && m_pCombo->IsResizeDropDownList())
            height += kGripHeight;
        // The chosen row shows when the list opens.
        const int visible = std::max(1, (height - (m_pCombo && m_pCombo->IsResizeDropDownList() ? kGripHeight : 0)) /
                                            m_nDropRowHeight);
        // With 20 rows of which 10 fit, chosen row 12 gives a top of min(12 - 5, 10) = 7, about
        // the middle of the view. Chosen row 15 gives min(10, 10) = 10, so the list ends with its
        // last row and no gap below it.
        if (m_nDropHot >= visible)
            m_nDropTop = std::min(m_nDropHot - visible / 2, std::max(0, m_nDropRows - visible));
        return CSize(width + 2 * border, height + 2 * border);
    }
    case Kind::Gallery: {
        const int perRow = m_pGallery ? std::max(1, m_pGallery->GetIconsInRow()) : 1;
        CSize cell(36, 36);
        int width = 0;
        // The first pass only measures, since the second needs the final width to stretch labels
        // and sub-items across the whole grid. Icons share one cell size.
        for (auto& element : m_elements) {
            if (element->IsKindOf(RUNTIME_CLASS(CMFCRibbonGalleryIcon))) {
                cell = element->GetRegularSize(dc);
                width = std::max<int>(width, perRow * cell.cx);
            } else {
                width = std::max<int>(width, element->GetSize(dc).cx);
            }
        }
        int y = border;
        int column = 0;
        for (auto& element : m_elements) {
            if (element->IsKindOf(RUNTIME_CLASS(CMFCRibbonGalleryIcon))) {
                const int x = border + column * cell.cx;
                element->SetRect(CRect(x, y, x + cell.cx, y + cell.cy));
                if (++column == perRow) {
                    column = 0;
                    y += cell.cy;
                }
            } else {
                // A label or sub-item ends a row of icons that is not full. With 4 per row and a
                // group of 6, the second row holds 2 icons; without this step the next label would
                // be drawn over them.
                if (column > 0) {
                    column = 0;
                    y += cell.cy;
                }
                const int height = element->IsSeparator() ? 5 : int(element->GetSize(dc).cy);
                element->SetRect(CRect(border, y, border + width, y + height));
                y += height;
            }
            element->OnAfterChangeRect(dc);
        }
        // The height of a last row that is not full is still missing here; a full one was added
        // when column went back to 0.
        if (column > 0)
            y += cell.cy;
        return CSize(width + 2 * border, y + border);
    }
    case Kind::Menu:
    default: {
        int width = 60;
        for (auto& element : m_elements)
            if (element->IsVisible())
                width = std::max<int>(width, element->GetSize(dc).cx);
        int y = border;
        for (auto& element : m_elements) {
            // A hidden element takes no height, and its empty rectangle keeps it away from the
            // mouse and from Reachable.
            if (!element->IsVisible()) {
                element->SetRect(CRect());
                continue;
            }
            const int height = element->IsSeparator() ? 5 : int(element->GetSize(dc).cy);
            element->SetRect(CRect(border, y, border + width, y + height));
            element->OnAfterChangeRect(dc);
            y += height;
        }
        return CSize(width + 2 * border, y + border);
    }
    }
}

// The content must be set before this call, as the window's size comes from it. Returns FALSE when
// there is no ribbon window to own the pop-up or the window can't be created. With rightAlign the
// point is the pop-up's right edge.
BOOL CMFCRibbonPanelMenuBar::Show(CPoint screenPoint, BOOL rightAlign) {
    CWnd* owner = m_pRibbonBar;
    if (!owner || !owner->GetSafeHwnd())
        return FALSE;
    // Created tiny and not yet visible: Layout needs a device context of the window to measure
    // text, and the real size is known only after that.
    if (!CreateEx(WS_EX_TOPMOST, nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), owner, 0))
        return FALSE;
    // The pop-up must not take activation from the frame. This attribute, SWP_NOACTIVATE below and
    // OnMouseActivate work together for that, and keys reach the pop-up through OnKey.
    if (QWidget* widget = WidgetOfWindow(this))
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
    {
        CClientDC dc(this);
        m_size = Layout(&dc);
    }
    CPoint at = screenPoint;
    if (rightAlign)
        at.x -= m_size.cx;
    // The pop-up stays on the screen.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, a pop-up 300 wide asked for at 1700 moves to 1620. One wider than the
    // screen starts at 0, so that its left side can be reached.
    if (screenWidth > 0 && at.x + m_size.cx > screenWidth)
        at.x = std::max(0, screenWidth - int(m_size.cx));
    if (screenHeight > 0 && at.y + m_size.cy > screenHeight)
        at.y = std::max(0, screenHeight - int(m_size.cy));
    SetWindowPos(&CWnd::wndTopMost, at.x, at.y, m_size.cx, m_size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    {
        // The elements lay themselves out again now that their window has its size.
        CClientDC dc(this);
        Layout(&dc);
    }
    if (m_pRibbonBar->IsToolTipEnabled() && CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_RIBBON)) {
        TOOLINFO info{};
        info.cbSize = sizeof info;
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = m_hWnd;
        info.uId = 1;
        // One tool covers more than the window will need, so it need not change when a drop list
        // is resized. Its text is asked for each time through TTN_NEEDTEXT, which OnNotify answers
        // for the highlighted element.
        info.rect = CRect(0, 0, 32767, 32767);
        info.lpszText = LPSTR_TEXTCALLBACK();
        m_pToolTip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    }
    Invalidate();
    return TRUE;
}

// Places the elements again in the window as it stands; the size Layout returns is not used, so
// the window and m_size stay the same.
void CMFCRibbonPanelMenuBar::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    Layout(&dc);
    Invalidate();
}

void CMFCRibbonPanelMenuBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    // The elements shown (a group updates its members; the sub-items of a menu are updated in
    // their own pop-up when it opens).
    CMFCRibbonCmdUI state;
    for (auto& element : m_elements)
        element->OnUpdateCmdUI(&state, target, disableIfNoHandler);
    for (auto& panel : m_panels) {
        for (int i = 0; i < panel->GetCount(); ++i)
            panel->GetElement(i)->OnUpdateCmdUI(&state, target, disableIfNoHandler);
        if (panel->HasLaunchButton())
            panel->GetLaunchButton().OnUpdateCmdUI(&state, target, disableIfNoHandler);
    }
    // The main panel's ordinary elements were updated with m_panels above; its bottom buttons and
    // recent files list are reached through their own accessors.
    if (m_pMainPanel) {
        for (int i = 0; i < m_pMainPanel->GetBottomCount(); ++i)
            m_pMainPanel->GetBottomButton(i)->OnUpdateCmdUI(&state, target, disableIfNoHandler);
        if (CMFCRibbonRecentFilesList* files = m_pMainPanel->GetRecentFilesList())
            files->OnUpdateCmdUI(&state, target, disableIfNoHandler);
    }
}

// Gives the row at a client point, or -1 on the top border, on the grip or below the last row.
// With row height 20 and m_nDropTop 5, y = 45 gives 5 + 44 / 20 = 7.
int CMFCRibbonPanelMenuBar::GetDropListRow(CPoint point) const {
    if (m_kind != Kind::DropList || !m_pCombo || GripRect().PtInRect(point))
        return -1;
    const int row = m_nDropTop + (point.y - kPopupBorder) / m_nDropRowHeight;
    // The test against the border is needed because integer division rounds toward zero: y = 0
    // would give -1 / 20 = 0 and pass for the top row.
    return point.y >= kPopupBorder && row >= 0 && row < int(m_pCombo->GetCount()) ? row : -1;
}

// Empty when the list can't be resized, so callers may use it without asking: no point lies in it
// and its height is 0.
CRect CMFCRibbonPanelMenuBar::GripRect() const {
    if (m_kind != Kind::DropList || !m_pCombo || !m_pCombo->IsResizeDropDownList())
        return CRect();
    return CRect(kPopupBorder, m_size.cy - kPopupBorder - kGripHeight, m_size.cx - kPopupBorder, m_size.cy - kPopupBorder);
}

// Counts whole rows only, so that scrolling can bring the last row fully into view. The result is
// at least 1, which keeps the scroll limits usable in a very low window.
int CMFCRibbonPanelMenuBar::VisibleDropRows() const {
    const int room = m_size.cy - 2 * kPopupBorder - GripRect().Height();
    return std::max(1, room / std::max(1, m_nDropRowHeight));
}

// The reverse of GetDropListRow; a row scrolled out above the view gets a negative top.
CRect CMFCRibbonPanelMenuBar::GetDropListRowRect(int row) const {
    const int top = kPopupBorder + (row - m_nDropTop) * m_nDropRowHeight;
    return CRect(kPopupBorder, top, m_size.cx - kPopupBorder, top + m_nDropRowHeight);
}

void CMFCRibbonPanelMenuBar::DrawDropList(CDC* dc) {
    if (!m_pCombo)
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const CRect grip = GripRect();
    const int bottom = grip.IsRectEmpty() ? m_size.cy : grip.top;
    for (int i = m_nDropTop; i < int(m_pCombo->GetCount()); ++i) {
        const CRect rect = GetDropListRowRect(i);
        if (rect.top >= bottom)
            break;
        // A button made for this row alone carries its text and rectangle to the combo box, which
        // may draw the item itself. If it returns FALSE, the text is drawn here over the
        // background already filled.
        CMFCToolBarMenuButton item(m_pCombo->GetID(), m_pCombo->GetItem(i));
        item.SetRect(rect);
        const bool hot = i == m_nDropHot;
        const COLORREF text = look->OnFillRibbonButton(dc, rect, hot ? AFX_LOOK_HOT : 0);
        dc->SetTextColor(text);
        dc->SetBkMode(TRANSPARENT);
        if (!m_pCombo->OnDrawDropListItem(dc, i, &item, hot)) {
            CRect label = rect;
            label.DeflateRect(kDropTextMargin, 0);
            dc->DrawText(item.m_strText, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    dc->SelectObject(old);
    // Painted after the rows because the last one may reach below the row area; the grip covers
    // what sticks out.
    if (!grip.IsRectEmpty()) {
        dc->FillSolidRect(&grip, look->GetColors().panelCaptionFill);
        const CPoint middle = grip.CenterPoint();
        for (int dot = -6; dot <= 6; dot += 4)
            dc->FillSolidRect(middle.x + dot, middle.y - 1, 2, 2, look->GetColors().panelBorder);
    }
}

void CMFCRibbonPanelMenuBar::DropListClick(CPoint point) {
    const int row = GetDropListRow(point);
    if (row < 0 || !m_pCombo)
        return;
    m_pCombo->OnSelectItem(row);
}

// Returns TRUE when the key was used, even if it changed nothing, such as an arrow in an empty
// list. A drop list moves m_nDropHot; the other kinds move the tracker's highlight.
BOOL CMFCRibbonPanelMenuBar::OnKey(UINT virtualKey) {
    if (virtualKey == VK_ESCAPE) {
        // ClosePopup ends this pop-up, so no member is used after the call. The same holds where
        // the left arrow closes it.
        if (m_pRibbonBar)
            m_pRibbonBar->ClosePopup(this);
        return TRUE;
    }
    if (m_kind == Kind::DropList && m_pCombo) {
        const int count = int(m_pCombo->GetCount());
        if (virtualKey == VK_DOWN || virtualKey == VK_UP) {
            if (count > 0) {
                // A drop list stops at its ends, whereas the elements below wrap around. When the
                // highlight passes the last visible row, the view follows by just enough: with 10
                // rows visible from 0, going to row 10 makes the top 1.
                m_nDropHot = std::clamp(m_nDropHot + (virtualKey == VK_DOWN ? 1 : -1), 0, count - 1);
                // The highlighted row stays in view.
                if (m_nDropHot < m_nDropTop)
                    m_nDropTop = m_nDropHot;
                else if (m_nDropHot >= m_nDropTop + VisibleDropRows())
                    m_nDropTop = m_nDropHot - VisibleDropRows() + 1;
                Invalidate();
            }
            return TRUE;
        }
        if (virtualKey == VK_RETURN) {
            if (m_nDropHot >= 0)
                m_pCombo->OnSelectItem(m_nDropHot);
            return TRUE;
        }
        return FALSE;
    }
    CMFCRibbonElementArray elements;
    GetVisibleElements(elements);
    std::vector<CMFCRibbonBaseElement*> rows;
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (Reachable(elements[i]))
            rows.push_back(elements[i]);
    CMFCRibbonBaseElement* current = m_tracker->Highlighted();
    switch (virtualKey) {
    case VK_DOWN:
    case VK_UP: {
        if (rows.empty())
            return TRUE;
        auto it = std::find(rows.begin(), rows.end(), current);
        int index = it == rows.end() ? -1 : int(it - rows.begin());
        // With nothing highlighted index is -1, so down goes to the first row and up to the last.
        // With 5 rows, down from 4 gives 5 % 5 = 0 and up from 0 gives 4.
        index = virtualKey == VK_DOWN ? (index + 1) % int(rows.size()) : (index <= 0 ? int(rows.size()) - 1 : index - 1);
        m_tracker->Highlight(rows[size_t(index)]);
        return TRUE;
    }
    case VK_RIGHT:
        if (current && current->HasMenu())
            current->OnShowPopupMenu();
        return TRUE;
    case VK_LEFT:
        if (m_pParentPopup && m_pRibbonBar)
            m_pRibbonBar->ClosePopup(this);
        return TRUE;
    case VK_RETURN:
        if (current)
            current->OnKey(FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

// Only elements that have keys and can be reached get a tip; OnPaint draws the same set.
void CMFCRibbonPanelMenuBar::GetKeyTipElements(CMFCRibbonElementArray& elements) const {
    CMFCRibbonElementArray all;
    GetVisibleElements(all);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (Reachable(all[i]) && CString(all[i]->GetKeys()).GetLength() > 0)
            elements.Add(all[i]);
}

void CMFCRibbonPanelMenuBar::OnMouseLeaveWindow() {
    m_tracker->MouseLeave();
}

void CMFCRibbonPanelMenuBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    // The main panel paints the whole client area, so none of the steps below run for it.
    if (m_pMainPanel) {
        m_pMainPanel->OnDraw(&dc);
        return;
    }
    look->OnFillPopupMenuBackground(&dc, client);
    if (m_kind == Kind::DropList) {
        DrawDropList(&dc);
        return;
    }
    for (auto& panel : m_panels)
        panel->OnDraw(&dc);
    for (auto& element : m_elements)
        if (element->IsVisible())
            element->OnDraw(&dc);
    // Key tips come last so that they lie over the elements, and only in the active pop-up, since
    // an outer one still open behind it does not take the keys.
    if (m_pRibbonBar && m_pRibbonBar->IsShowingKeyTips() && m_pRibbonBar->GetActivePopup() == this) {
        CMFCRibbonElementArray tips;
        GetKeyTipElements(tips);
        for (INT_PTR i = 0; i < tips.GetSize(); ++i)
            tips[i]->OnDrawKeyTip(&dc, tips[i]->GetKeyTipRect(&dc, FALSE), FALSE);
    }
}

// OnPaint fills the whole background itself; erasing first would only make the window flicker.
BOOL CMFCRibbonPanelMenuBar::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CMFCRibbonPanelMenuBar::OnMouseMove(UINT, CPoint point) {
    // While the grip is dragged, moves change the height only and do not touch the highlighted
    // row.
    if (m_resizing) {
        // The list's height follows the grip, a row at least and the screen at most.
        const int rows = std::max(1, (m_resizeFrom + point.y - m_resizeStartY - 2 * kPopupBorder - kGripHeight) /
                                         m_nDropRowHeight);
        const int height = rows * m_nDropRowHeight + 2 * kPopupBorder + kGripHeight;
        if (height != m_size.cy) {
            m_size.cy = height;
            SetWindowPos(nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // A taller list shows more rows, so the old top may be too far down. With 30 rows and
            // 12 visible, a top of 20 comes back to 18, which leaves no gap at the end.
            m_nDropTop = std::clamp(m_nDropTop, 0, std::max(0, m_nDropRows - VisibleDropRows()));
            Invalidate();
        }
        return;
    }
    if (m_kind == Kind::DropList) {
        const int row = GetDropListRow(point);
        // Off the rows the last highlight stays, so the return key still has a row to choose.
        if (row >= 0 && row != m_nDropHot) {
            m_nDropHot = row;
            Invalidate();
        }
        return;
    }
    // The delay starts anew only when the highlight changes; otherwise small moves within one item
    // would keep putting off its menu.
    CMFCRibbonBaseElement* before = m_tracker->Highlighted();
    m_tracker->MouseMove(point);
    if (m_tracker->Highlighted() != before)
        RestartSubMenuTimer();
}

// Stopping the timer first also cancels the wait for the item just left. Only menus and the main
// panel open submenus on hover.
void CMFCRibbonPanelMenuBar::RestartSubMenuTimer() {
    KillTimer(kSubMenuTimer);
    if ((m_kind == Kind::Menu || m_kind == Kind::MainPanel) && m_tracker->Highlighted())
        SetTimer(kSubMenuTimer, kSubMenuDelay);
}

void CMFCRibbonPanelMenuBar::SubMenuTimer() {
    // A window timer repeats until it is killed, and this one should act once per rest of the
    // pointer.
    KillTimer(kSubMenuTimer);
    CMFCRibbonBaseElement* element = m_tracker->Highlighted();
    if (!element || !m_pRibbonBar)
        return;
    if (element->HasMenu()) {
        if (!element->IsDisabled() && !element->GetDroppedDown())
            element->OnShowPopupMenu();
        return;
    }
    // The pointer rests on an item without a menu: the menu another item of this one opened goes.
    for (int i = 0; i + 1 < m_pRibbonBar->GetPopupCount(); ++i)
        if (m_pRibbonBar->GetPopup(i) == this) {
            m_pRibbonBar->ClosePopup(m_pRibbonBar->GetPopup(i + 1));
            return;
        }
}

void CMFCRibbonPanelMenuBar::OnLButtonDown(UINT, CPoint point) {
    // In a drop list a press only starts a drag of the grip; a row is chosen when the button is
    // released. Capture keeps the moves and the release coming when the pointer leaves the window.
    if (m_kind == Kind::DropList) {
        if (GripRect().PtInRect(point)) {
            m_resizing = true;
            m_resizeFrom = m_size.cy;
            m_resizeStartY = point.y;
            SetCapture();
        }
        return;
    }
    m_tracker->ButtonDown(point);
}

void CMFCRibbonPanelMenuBar::OnLButtonUp(UINT, CPoint point) {
    // A release that ends a drag must not also choose a row, so it is handled before the drop
    // list's click. The height stored leaves out borders and grip, as does the limit that Layout
    // applies.
    if (m_resizing) {
        m_resizing = false;
        ReleaseCapture();
        // The combo box opens its list at this height next time.
        if (m_pCombo)
            m_pCombo->SetDropDownHeight(m_size.cy - 2 * kPopupBorder - kGripHeight);
        return;
    }
    if (m_kind == Kind::DropList) {
        DropListClick(point);
        return;
    }
    m_tracker->ButtonUp(point);
}

void CMFCRibbonPanelMenuBar::OnLButtonDblClk(UINT, CPoint point) {
    if (m_kind != Kind::DropList)
        m_tracker->DoubleClick(point);
}

void CMFCRibbonPanelMenuBar::OnTimer(UINT_PTR id) {
    if (id == ElementTracker::kRepeatTimer)
        m_tracker->Timer();
    else if (id == kSubMenuTimer)
        SubMenuTimer();
}

int CMFCRibbonPanelMenuBar::OnMouseActivate(CWnd*, UINT, UINT) {
    // The click is still delivered, but the frame stays active and keeps its caption and focus.
    return MA_NOACTIVATE;
}

void CMFCRibbonPanelMenuBar::OnClose() {
    // Closed from outside (another element's list asks it to go): the ribbon closes it, so that
    // its window and copies go the ribbon's way.
    if (m_pRibbonBar)
        m_pRibbonBar->ClosePopup(this);
}

BOOL CMFCRibbonPanelMenuBar::OnMouseWheel(UINT, short delta, CPoint) {
    if (m_kind != Kind::DropList)
        return FALSE;
    // Each wheel message moves three rows whatever the size of delta. With 30 rows and 10 visible
    // the top stays within 0 to 20; the highlighted row does not move with it.
    const int steps = delta > 0 ? -3 : 3;
    m_nDropTop = std::clamp(m_nDropTop + steps, 0, std::max(0, m_nDropRows - VisibleDropRows()));
    Invalidate();
    return TRUE;
}

// The tracker lets go and the tool tip is deleted while the window handle is still valid, before
// the base class finishes.
void CMFCRibbonPanelMenuBar::OnDestroy() {
    m_tracker->Reset();
    CTooltipManager::DeleteToolTip(m_pToolTip);
    CWnd::OnDestroy();
}

BOOL CMFCRibbonPanelMenuBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_NEEDTEXT && m_pToolTip && header->hwndFrom == m_pToolTip->GetSafeHwnd()) {
        auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
        CMFCRibbonBaseElement* hot = m_tracker->Highlighted();
        // Kept in a member because the tool tip control reads the text through lpszText after this
        // method has returned; a local string would be gone by then. With nothing highlighted the
        // text is empty.
        m_strTipText = hot ? hot->GetToolTipText() : CString();
        // Adds the command's shortcut, if it has one, in brackets after the text, as in "Save
        // (Ctrl+S)".
        if (CString key; hot && m_pRibbonBar &&
                         CKeyboardManager::FindDefaultAccelerator(hot->GetID(), key, m_pRibbonBar->GetTopLevelFrame()))
            m_strTipText += " (" + key + ")";
        // Set on every request, with an empty string when there is nothing to describe, so that
        // the previous element's description does not stay.
        if (auto* tip = dynamic_cast<CMFCToolTipCtrl*>(m_pToolTip))
            tip->SetDescription(hot && m_pRibbonBar && m_pRibbonBar->IsToolTipDescrEnabled() ? hot->GetDescription()
                                                                                         : CString());
        info->lpszText = const_cast<LPSTR>(m_strTipText.GetString());
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL CMFCRibbonPanelMenuBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The edit windows of the elements here tell their elements.
    if (lParam) {
        // A nonzero lParam is the handle of the control that sent the message. The edit element
        // whose window has that handle gets the notification code from the high word of wParam; a
        // message from another control goes to CWnd.
        const HWND from = reinterpret_cast<HWND>(lParam);
        CMFCRibbonElementArray elements;
        GetVisibleElements(elements);
        for (INT_PTR i = 0; i < elements.GetSize(); ++i)
            if (auto* edit = dynamic_cast<CMFCRibbonEdit*>(elements[i]))
                if (edit->GetEditWindow() && edit->GetEditWindow()->GetSafeHwnd() == from)
                    return edit->NotifyControlCommand(FALSE, HIWORD(wParam), wParam, lParam);
    }
    return CWnd::OnCommand(wParam, lParam);
}
