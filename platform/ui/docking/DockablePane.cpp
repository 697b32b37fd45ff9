/*
 * Carries out docking requests through the pane's DockRecord in its frame's docking manager, so
 * place, edge and group are kept there and not in the pane object. Each operation looks the record
 * up with RecordOf, then changes it or calls the manager's Impl. Questions about place go to the
 * record that Outer gives, so a tab answers with the place of its group. A pane without a record
 * falls back to CPane or reports failure.
 */
#include "platform/ui/docking/DockablePane.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/docking/internal/AutoHide.h"
#include "platform/ui/docking/internal/DockingLayout.h"
#include "platform/ui/docking/internal/PaneDock.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QWidget>

IMPLEMENT_DYNCREATE(CDockablePane, CPane)

BEGIN_MESSAGE_MAP(CDockablePane, CPane)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CDockablePane::m_bHideInAutoHideMode = FALSE;
int CDockablePane::m_nSlideSteps = 12;

CDockablePane::CDockablePane() = default;

CDockablePane::~CDockablePane() = default;

BOOL CDockablePane::Create(LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                           DWORD tabbedStyle, DWORD controlBarStyle, CCreateContext* context) {
    return CreateEx(0, caption, parent, rect, hasGripper, id, style, tabbedStyle, controlBarStyle, context);
}

BOOL CDockablePane::CreateEx(DWORD exStyle, LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL, UINT id,
                             DWORD style, DWORD tabbedStyle, DWORD controlBarStyle, CCreateContext* context) {
    // The tab style and enabled alignment must be set before the base call, which registers the
    // pane with the layout before it returns.
    m_dwTabbedStyle = tabbedStyle;
    // Until the program says otherwise, a pane docks where it is made to.
    if (!m_dwEnabledAlignment)
        m_dwEnabledAlignment = style & CBRS_ALIGN_ANY;
    return CBasePane::CreateEx(exStyle, nullptr, caption, style | WS_CLIPCHILDREN, rect, parent, id, controlBarStyle,
                               context);
}

void CDockablePane::ShowPane(BOOL show, BOOL delay, BOOL activate) {
    CDockingManager::Impl* impl = nullptr;
    if (DockRecord* r = DockingLayout::RecordOf(this, &impl)) {
        impl->Show(*r, show != FALSE, activate != FALSE);
        // Only a delayed call asks for a layout at idle here; the return keeps CPane::ShowPane
        // from handling the same request again.
        if (delay)
            impl->Frame()->DelayRecalcLayout();
        return;
    }
    CPane::ShowPane(show, delay, activate);
}

BOOL CDockablePane::IsVisible() const {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    if (!r)
        return CPane::IsVisible();
    if (!r->shown)
        return FALSE;
    if (r->place == PanePlace::InGroup) {
        // A tab is visible while its group is.
        DockRecord* g = impl->FindDock(r->group);
        // A shown tab in a hidden group gives FALSE. Which tab is in front is not asked, so one
        // behind another still counts as visible.
        return g && g->shown && g->place != PanePlace::Unplaced;
    }
    return r->place != PanePlace::Unplaced;
}

BOOL CDockablePane::IsDocked() const {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    // RecordOf fills impl along with the record, so r must be tested first. A tab in a docked
    // group is both docked and tabbed.
    return r && impl->Outer(*r).place == PanePlace::Docked;
}

BOOL CDockablePane::IsFloating() const {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    return r && impl->Outer(*r).place == PanePlace::Floating;
}

BOOL CDockablePane::IsAutoHideMode() const {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    return r && impl->Outer(*r).place == PanePlace::AutoHidden;
}

// Looks at the pane's own record, not the outer one, because only that says whether it sits in a
// group.
BOOL CDockablePane::IsTabbed() const {
    DockRecord* r = DockingLayout::RecordOf(this);
    return r && r->place == PanePlace::InGroup;
}

DWORD CDockablePane::GetCurrentAlignment() const {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    if (!r)
        return CPane::GetCurrentAlignment();
    const DockRecord& outer = impl->Outer(*r);
    // An auto-hidden pane keeps its edge although IsDocked is FALSE for it, so a nonzero alignment
    // does not prove that a pane is docked. Floating gives 0.
    return outer.place == PanePlace::Docked || outer.place == PanePlace::AutoHidden ? outer.edge : 0;
}

CTabbedPane* CDockablePane::GetParentTabbedPane() const {
    DockRecord* r = DockingLayout::RecordOf(this);
    return r && r->place == PanePlace::InGroup ? r->group : nullptr;
}

BOOL CDockablePane::DockToFrameWindow(DWORD alignment, LPCRECT rect, DWORD, CBasePane*, int, BOOL) {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    if (!r)
        return FALSE;
    // Only the size of rect counts, and only its positive parts: (0, 0, 250, 0) sets the width to
    // 250 and keeps the old height. It is stored before Dock, which receives the same record.
    if (rect) {
        const CRect size(*rect);
        if (size.Width() > 0)
            r->extent.cx = size.Width();
        if (size.Height() > 0)
            r->extent.cy = size.Height();
    }
    return impl->Dock(*r, alignment & CBRS_ALIGN_ANY) ? TRUE : FALSE;
}

BOOL CDockablePane::FloatPane(CRect rect, AFX_DOCK_METHOD, bool show) {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    if (!r)
        return FALSE;
    // Cleared before Float so that the record is already hidden when it is placed. With show true
    // the flag stays as it was, so a hidden pane is not revealed by this line.
    if (!show)
        r->shown = false;
    // QRect takes a width and height, not a right and bottom edge: (100, 80, 400, 380) becomes 300
    // by 300 at (100, 80). Negative sizes become 0.
    const QRect at(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
    return impl->Float(*r, at) ? TRUE : FALSE;
}

CDockablePane* CDockablePane::AttachToTabWnd(CDockablePane* target, AFX_DOCK_METHOD, BOOL setActive,
                                             CDockablePane** tabbedBar) {
    if (tabbedBar)
        *tabbedBar = nullptr;
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    // The target is looked up in this pane's own manager, so a target that manager does not know
    // gives null, as does a null target. The caller's tabbedBar is then already null.
    DockRecord* t = target ? impl ? impl->FindDock(target) : nullptr : nullptr;
    if (!r || !t)
        return nullptr;
    CTabbedPane* group = impl->Attach(*r, *t, setActive != FALSE);
    if (tabbedBar)
        *tabbedBar = group;
    // The result is the tab group that now holds the panes, not this pane.
    return group;
}

void CDockablePane::SetAutoHideMode(BOOL autoHide, DWORD alignment, BOOL) {
    CDockingManager::Impl* impl = nullptr;
    if (DockRecord* r = DockingLayout::RecordOf(this, &impl))
        impl->SetAutoHide(*r, autoHide != FALSE, alignment & CBRS_ALIGN_ANY);
}

void CDockablePane::Slide(BOOL out) {
    CDockingManager::Impl* impl = nullptr;
    if (DockRecord* r = DockingLayout::RecordOf(this, &impl))
        impl->Slide(*r, out != FALSE, false);
}

BOOL CDockablePane::IsSlidOut() const {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = DockingLayout::RecordOf(this, &impl);
    // Compares records by address: a tab counts as slid out when its group is the one showing.
    // autoHide may be null and is tested first.
    return r && impl->autoHide && impl->autoHide->SlidOut() == &impl->Outer(*r);
}

// Fixed panes are refused; classes derived from CDockablePane are accepted.
BOOL CDockablePane::CanAcceptPane(const CBasePane* pane) const {
    return pane && pane != this && pane->IsKindOf(RUNTIME_CLASS(CDockablePane));
}

BOOL CDockablePane::LoadState(LPCTSTR profileName, int index, UINT id) {
    // The visibility; the place is read by the docking manager, which restores all panes at once.
    return CPane::LoadState(profileName, index, id);
}

BOOL CDockablePane::SaveState(LPCTSTR profileName, int index, UINT id) {
    if (!CPane::SaveState(profileName, index, id))
        return FALSE;
    // With id 120 the visibility is in "BasePane-120" and the place in "Pane-120". If the
    // visibility cannot be written, the place is not tried.
    return DockingLayout::SavePlace(this, StateSection("Pane", profileName, id)) ? TRUE : FALSE;
}

void CDockablePane::OnSize(UINT type, int cx, int cy) {
    CPane::OnSize(type, cx, cy);
    // RecalcLayout is virtual, so a derived pane that overrides it can refit its contents after
    // each size message without handling WM_SIZE itself.
    RecalcLayout();
}
