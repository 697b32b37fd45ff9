/*
 * Keeps a list of docking panes in tab order with the index of the front one, and lays the group
 * out again when either changes. AddTab, DropTab, ShowTab and SetActiveTab alter that state and
 * then call RecalcLayout, which gives the front pane the client area above the row and hides the
 * others. GetTabRect works out the tab geometry for both painting and the mouse handlers, so a
 * click hits what was drawn. Where a pane belongs outside the group is kept in the docking
 * manager's records, so joining and leaving also go through its TakeIntoGroup and LeaveGroup.
 */
#include "platform/ui/docking/TabbedPane.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/docking/internal/AutoHide.h"
#include "platform/ui/docking/internal/DockingLayout.h"
#include "platform/ui/docking/internal/PaneDock.h"
#include "platform/ui/docking/internal/PaneLook.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"

#include <QWidget>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CTabbedPane, CDockablePane)

BEGIN_MESSAGE_MAP(CTabbedPane, CDockablePane)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

constexpr int kTabPadding = 8;
// A tab dragged this far off the row leaves the group.
constexpr int kTearOff = 12;

// The height comes from the window's own text extent, so the row follows the font; 16 pixels of
// text give a row of 24.
int TabRowHeight(CWnd* window) {
    CClientDC dc(window);
    return int(dc.GetTextExtent("Ag").cy) + 8;
}

} // namespace

CTabbedPane::CTabbedPane() = default;

CTabbedPane::~CTabbedPane() = default;

int CTabbedPane::GetVisibleTabsNum() const {
    return int(std::count_if(m_tabs.begin(), m_tabs.end(), [](const Tab& t) { return t.visible; }));
}

CDockablePane* CTabbedPane::GetTabPane(int index) const {
    return index >= 0 && index < int(m_tabs.size()) ? m_tabs[size_t(index)].pane : nullptr;
}

int CTabbedPane::FindTab(const CWnd* bar) const {
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].pane == bar)
            return int(i);
    return -1;
}

BOOL CTabbedPane::IsTabVisible(int index) const {
    return index >= 0 && index < int(m_tabs.size()) && m_tabs[size_t(index)].visible;
}

BOOL CTabbedPane::AddTab(CWnd* bar, BOOL visible, BOOL setActive, BOOL detachable) {
    auto* pane = dynamic_cast<CDockablePane*>(bar);
    if (!pane || pane == this || pane->IsKindOf(RUNTIME_CLASS(CTabbedPane)))
        return FALSE;
    // RecordOf fills impl once it finds a manager, even when this group has no record, so both
    // records are tested below before anything changes.
    CDockingManager::Impl* impl = nullptr;
    DockRecord* mine = DockingLayout::RecordOf(this, &impl);
    DockRecord* r = impl ? impl->FindDock(pane) : nullptr;
    if (!mine || !r)
        return FALSE;
    // A pane that is already a tab is not added twice: the call then just updates its visibility
    // and may bring it to the front.
    int index = FindTab(pane);
    if (index < 0) {
        // The manager frees the pane from its old place (another group, a dock or an auto-hide
        // edge) before it is listed here, so it never counts as a tab of two groups.
        impl->TakeIntoGroup(*r, *this);
        m_tabs.push_back(Tab{pane, pane->m_hWnd, visible != FALSE, detachable != FALSE});
        index = int(m_tabs.size()) - 1;
        // The group is never smaller than the largest of its panes needs.
        if (CPane::m_bHandleMinSize) {
            // The row's height is added to what the pane needs: a pane minimum of 100 by 50 with a
            // row of 24 asks for a group of at least 100 by 74.
            CSize min = GetMinSize();
            const CSize tabMin = pane->GetMinSize();
            min.cx = std::max(min.cx, tabMin.cx);
            min.cy = std::max(min.cy, tabMin.cy + LONG(TabRowHeight(this)));
            SetMinSize(min);
            if (QWidget* widget = WidgetOfWindow(this))
                widget->setMinimumSize(int(min.cx), int(min.cy));
        }
    }
    r->shown = visible != FALSE;
    m_tabs[size_t(index)].visible = visible != FALSE;
    // A visible tab also comes forward unasked when there is no visible front tab, so a group with
    // something to show does not stay blank.
    if (visible && (setActive || !IsTabVisible(m_active)))
        m_active = index;
    RecalcLayout();
    return TRUE;
}

void CTabbedPane::DropTab(int index) {
    if (index < 0 || index >= int(m_tabs.size()))
        return;
    m_tabs.erase(m_tabs.begin() + index);
    // After the erase, tabs behind the dropped one have moved down by one, so the old front is
    // checked at its shifted index. A new front is chosen if the front itself was dropped or is
    // not visible.
    if (m_active == index || !IsTabVisible(m_active > index ? m_active - 1 : m_active)) {
        m_active = -1;
        // This settles on the last visible tab at or before the dropped position, else the first
        // visible one after it. Dropping B at 1 from A, B, C, D leaves C at 1, and C becomes the
        // front; dropping D at 3 makes C at 2 the front.
        for (int i = 0; i < int(m_tabs.size()); ++i)
            if (m_tabs[size_t(i)].visible && (m_active < 0 || i <= index))
                m_active = i;
    } else if (m_active > index) {
        --m_active;
    }
    if (m_hWnd)
        RecalcLayout();
}

BOOL CTabbedPane::RemovePane(CWnd* bar) {
    const int index = FindTab(bar);
    CDockingManager::Impl* impl = nullptr;
    // Both records are looked up before the tab goes, since they are needed afterwards to tell the
    // manager.
    DockRecord* mine = DockingLayout::RecordOf(this, &impl);
    DockRecord* r = impl ? impl->FindDock(static_cast<CDockablePane*>(bar)) : nullptr;
    if (index < 0)
        return FALSE;
    // The tab must be gone before LeaveGroup runs, because that counts the remaining tabs to
    // decide whether the group lives on.
    DropTab(index);
    if (mine && r)
        impl->LeaveGroup(*r, *this);
    return TRUE;
}

void CTabbedPane::ShowTab(int index, BOOL show, BOOL activate) {
    if (index < 0 || index >= int(m_tabs.size()))
        return;
    m_tabs[size_t(index)].visible = show != FALSE;
    if (show && (activate || !IsTabVisible(m_active))) {
        m_active = index;
    } else if (!show && index == m_active) {
        // When the front tab is hidden the first visible tab from the left takes over; with none
        // left the index stays -1 and RecalcLayout hides every pane.
        m_active = -1;
        for (int i = 0; i < int(m_tabs.size()); ++i)
            if (m_tabs[size_t(i)].visible) {
                m_active = i;
                break;
            }
    }
    RecalcLayout();
}

void CTabbedPane::SetActiveTab(int index) {
    if (!IsTabVisible(index) || index == m_active)
        return;
    m_active = index;
    RecalcLayout();
}

CRect CTabbedPane::GetTabsRect() const {
    CRect client;
    GetClientRect(&client);
    const int height = TabRowHeight(const_cast<CTabbedPane*>(this));
    // In a client area lower than the row, the row starts at the client's top instead of above it.
    return CRect(client.left, std::max(client.top, client.bottom - height), client.right, client.bottom);
}

CRect CTabbedPane::GetTabRect(int index) const {
    if (!IsTabVisible(index))
        return CRect();
    const CRect row = GetTabsRect();
    CClientDC dc(const_cast<CTabbedPane*>(this));
    std::vector<int> widths(m_tabs.size(), 0);
    int total = 0, shown = 0;
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        if (!m_tabs[size_t(i)].visible)
            continue;
        CString name;
        m_tabs[size_t(i)].pane->GetWindowText(name);
        widths[size_t(i)] = int(dc.GetTextExtent(name).cx) + 2 * kTabPadding;
        total += widths[size_t(i)];
        ++shown;
    }
    // Tabs that do not fit the row share it, each narrowed alike, so that every one shows.
    const int available = std::max(0, row.Width() - 4 - (shown - 1));
    int left = row.left + 2;
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        if (!m_tabs[size_t(i)].visible)
            continue;
        int width = widths[size_t(i)];
        // However crowded the row, a tab keeps at least its padding of 16.
        if (total > available && total > 0)
            width = std::max(2 * kTabPadding, width * available / total);
        if (i == index)
            return CRect(left, row.top, left + width, row.bottom - 1);
        left += width + 1;
    }
    return CRect();
}

BOOL CTabbedPane::CanAcceptPane(const CBasePane* pane) const {
    return pane && pane != this && pane->IsKindOf(RUNTIME_CLASS(CDockablePane));
}

void CTabbedPane::RecalcLayout() {
    if (!m_hWnd)
        return;
    CRect content;
    GetClientRect(&content);
    content.bottom = GetTabsRect().top;
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        const Tab& tab = m_tabs[size_t(i)];
        // The stored handle is tested before the pane pointer is used, so a pane whose window has
        // gone is passed over.
        if (!::IsWindow(tab.hwnd))
            continue;
        if (i == m_active && tab.visible) {
            tab.pane->MoveWindow(&content);
            tab.pane->ShowWindow(SW_SHOWNOACTIVATE);
        } else {
            tab.pane->ShowWindow(SW_HIDE);
        }
    }
    // The caption shows the front pane's name.
    if (DockRecord* r = DockingLayout::RecordOf(this))
        if (r->dock)
            r->dock->Caption()->update();
    // A group folded to an edge has its tabs drawn on a strip outside this window, so that strip
    // must be refreshed as well.
    CDockingManager::Impl* impl = nullptr;
    if (DockingLayout::RecordOf(this, &impl) && impl->autoHide)
        impl->autoHide->Refresh();
    Invalidate();
}

void CTabbedPane::DoPaint(CDC* dc) {
    const PaneColours colours = PaneLook::Colours();
    CRect client;
    GetClientRect(&client);
    CBrush face(colours.face);
    dc->FillRect(&client, &face);
    const CRect row = GetTabsRect();
    CBrush rowBrush(colours.tabRow);
    dc->FillRect(&row, &rowBrush);
    dc->SetBkMode(TRANSPARENT);
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        const CRect tab = GetTabRect(i);
        // Hidden tabs have an empty rectangle and are skipped.
        if (tab.IsRectEmpty())
            continue;
        const bool front = i == m_active;
        // The look paints the tab (the raised tabs of some looks among them).
        const COLORREF textColour = CMFCVisualManager::GetInstance()->OnDrawTab(dc, tab, front);
        CString name;
        m_tabs[size_t(i)].pane->GetWindowText(name);
        dc->SetTextColor(textColour);
        CRect text = tab;
        text.DeflateRect(std::min(kTabPadding / 2, text.Width() / 4), 0);
        dc->DrawText(name, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

void CTabbedPane::OnSize(UINT type, int cx, int cy) {
    CDockablePane::OnSize(type, cx, cy);
}

void CTabbedPane::OnLButtonDown(UINT, CPoint point) {
    m_dragTab = -1;
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        if (GetTabRect(i).PtInRect(point)) {
            SetActiveTab(i);
            m_dragTab = i;
            m_dragFrom = point;
            // With the capture held, the moves of a drag still arrive here once the mouse is over
            // the pane or outside the group.
            SetCapture();
            return;
        }
    }
}

void CTabbedPane::OnLButtonUp(UINT, CPoint) {
    if (m_dragTab >= 0 && GetCapture() == this)
        ::ReleaseCapture();
    m_dragTab = -1;
}

void CTabbedPane::OnMouseMove(UINT flags, CPoint point) {
    if (m_dragTab < 0 || !(flags & MK_LBUTTON))
        return;
    const CRect row = GetTabsRect();
    // Only upward movement tears a tab off: with the row's top at 276, the pointer has to get
    // above 264.
    if (point.y >= row.top - kTearOff)
        return;
    // Dragged up off the row: the pane leaves the group and floats under the mouse.
    CDockablePane* pane = GetTabPane(m_dragTab);
    // The drag ends before the pane floats, because floating can change the tab list and leave
    // this index pointing at another tab.
    m_dragTab = -1;
    if (GetCapture() == this)
        ::ReleaseCapture();
    if (!pane || !m_tabs[size_t(FindTab(pane))].detachable || !pane->CanFloat())
        return;
    CPoint at = point;
    ClientToScreen(&at);
    const CSize size = pane->GetDefaultSize();
    // The window's corner goes 20 left of and 10 above the pointer, which puts the pointer near
    // the caption, and the size is at least 120 by 80.
    pane->FloatPane(CRect(at.x - 20, at.y - 10, at.x - 20 + std::max(size.cx, LONG(120)),
                          at.y - 10 + std::max(size.cy, LONG(80))),
                    DM_MOUSE);
}

void CTabbedPane::OnLButtonDblClk(UINT, CPoint point) {
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        if (!GetTabRect(i).PtInRect(point))
            continue;
        CDockablePane* pane = GetTabPane(i);
        if (pane && m_tabs[size_t(i)].detachable && pane->CanFloat())
            pane->FloatPane(CRect(), DM_DBL_CLICK);
        // The search ends at the tab that was hit, as floating its pane may have altered the list
        // being walked.
        return;
    }
}
