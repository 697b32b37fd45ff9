/*
 * Lays out a frame from the outside in, passing one shrinking rectangle from step to step. Layout
 * takes off the outer fixed panes, the plain control bars and the auto-hide edges, and gives the
 * rest to the docking area; LayoutInside then places the inner fixed panes and the view in the
 * middle that the docks leave. A watcher on that middle runs the second half alone when Qt moves
 * it. Panes enter and leave through the DockingLayout functions, which find the manager by walking
 * up the pane's parents. The docking area is made on the first EnableDocking, and whether it
 * exists decides on which side of it a newly added fixed pane lies.
 */
#include "platform/ui/docking/DockingManager.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/docking/BasePane.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/docking/internal/AutoHide.h"
#include "platform/ui/docking/internal/DockingLayout.h"
#include "platform/ui/docking/internal/PaneLook.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>

#include <algorithm>

namespace {

// One setting for the whole process: the accessors are static, so all managers share it.
AFX_DOCK_TYPE g_dockingMode = DT_IMMEDIATE;

// Watches the middle of the docking area: when the user drags a separator, or the area lays
// its docks out again, the view follows.
class CentralWatcher : public QObject {
public:
    explicit CentralWatcher(CDockingManager::Impl& impl) : m_impl(impl) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Only LayoutInside runs here, as a full Layout would set the area's geometry again from
        // within Qt's own pass. The event itself goes on to the widget.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            m_impl.LayoutInside();
        return false;
    }

private:
    CDockingManager::Impl& m_impl;
};

// Turns an inverted rectangle into an empty one: left 10 and right 5 give width 0, not -5.
QRect ToQRect(const CRect& r) {
    return QRect(r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0));
}

// Takes a fixed pane's strip off the area along the pane's edge.
void PlaceFixed(CBasePane* pane, CRect& area) {
    const DWORD edge = pane->GetCurrentAlignment();
    const bool horizontal = (edge & CBRS_ORIENT_HORZ) != 0;
    // The pane is asked for its size stretched along its edge, but only its thickness counts here:
    // the height at the top or bottom, the width at a side. The strip keeps the area's full
    // length.
    const CSize size = pane->CalcFixedLayout(TRUE, horizontal);
    CRect strip = area;
    if (edge & CBRS_ALIGN_TOP) {
        // The strip is held within what is left, so the area can become empty but not inverted.
        // With the area from 0 to 600, a pane 30 high takes 0 to 30 and the next one starts at 30;
        // with only 20 left, it gets 20.
        strip.bottom = std::min(area.bottom, area.top + std::max(size.cy, LONG(0)));
        area.top = strip.bottom;
    } else if (edge & CBRS_ALIGN_BOTTOM) {
        strip.top = std::max(area.top, area.bottom - std::max(size.cy, LONG(0)));
        area.bottom = strip.top;
    } else if (edge & CBRS_ALIGN_LEFT) {
        strip.right = std::min(area.right, area.left + std::max(size.cx, LONG(0)));
        area.left = strip.right;
    } else if (edge & CBRS_ALIGN_RIGHT) {
        strip.left = std::max(area.left, area.right - std::max(size.cx, LONG(0)));
        area.right = strip.left;
    } else {
        return;
    }
    CRect now;
    pane->GetWindowRect(&now);
    if (CWnd* parent = pane->GetParent())
        parent->ScreenToClient(&now);
    // The pane's rectangle is now in its parent's client coordinates, like the strip. Moving only
    // on a difference spares needless size messages on each pass.
    if (now != strip)
        pane->MoveWindow(&strip);
}

// The stored handle is tested before the pane is asked for its style. WS_VISIBLE is the pane's own
// bit, unlike IsWindowVisible, so panes also get their place while the frame is still hidden.
bool TakesPart(const FixedPane& f) {
    return f.pane && ::IsWindow(f.hwnd) && (f.pane->GetStyle() & WS_VISIBLE);
}

} // namespace

// ---- the private side ----

CDockingManager::Impl::Impl(CDockingManager& o) : owner(o) {}

CDockingManager::Impl::~Impl() {
    // The frame's widgets go with the frame, later; nothing of them may call back into the
    // manager meanwhile.
    autoHide.reset();
    for (auto& d : docks)
        if (d->dock) {
            d->dock->disconnect();
            d->dock->Forget();
        }
    // The watcher holds a reference to this object, so it must go first; Qt drops a deleted object
    // from the event filters it was installed in.
    delete centralWatcher;
    // With the frame's window gone, the docking area goes now: nothing queued for it (a drop
    // Qt has not finished) may reach the manager after this.
    if (Closing())
        delete host.data();
}

// Makes the docking area on the first call and returns the same one afterwards; null while the
// frame has no widget, which makes EnableDocking fail.
QMainWindow* CDockingManager::Impl::Host() {
    if (host)
        return host;
    QWidget* frameWidget = WidgetOfWindow(Frame());
    if (!frameWidget)
        return nullptr;
    auto* window = new QMainWindow(frameWidget);
    // A main window is a window of its own unless told to be a part of the frame.
    window->setWindowFlags(Qt::Widget);
    window->setProperty(kLayerContainer, true);
    // Docks go to their place at once, so that the view follows in the same pass. A pane dropped
    // onto another becomes its tab when the panes agree (see TakeQtTabs).
    window->setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    const COLORREF face = PaneLook::Colours().face;
    palette.setColor(QPalette::Window, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
    window->setPalette(palette);
    auto* middle = new QWidget(window);
    middle->setProperty(kLayerContainer, true);
    centralWatcher = new CentralWatcher(*this);
    middle->installEventFilter(centralWatcher);
    window->setCentralWidget(middle);
    // The view and the panes inside lie over the middle: the area stays below them.
    window->lower();
    window->show();
    // Set last: a resize of the middle during the set-up above still finds no host, so
    // LayoutInside works with the plain inside rectangle.
    host = window;
    central = middle;
    return host;
}

// The result points into the list itself, so it is good only until an entry is inserted or erased.
FixedPane* CDockingManager::Impl::FindFixed(const CBasePane* pane) {
    for (FixedPane& f : fixed)
        if (f.pane == pane)
            return &f;
    return nullptr;
}

DockRecord* CDockingManager::Impl::FindDock(const CBasePane* pane) {
    for (auto& d : docks)
        if (d->base == pane)
            return d.get();
    return nullptr;
}

// The order of the steps decides who lies outermost, since each one sees only what the earlier
// ones left. The laying flag stops a nested call, such as one set off by a pane being moved, from
// starting a second pass over a half-used area.
void CDockingManager::Impl::Layout() {
    CFrameWnd* frame = Frame();
    if (laying || !frame || !::IsWindow(frame->m_hWnd))
        return;
    laying = true;
    // Minimum sizes set since the last pass (programs set them after creation too).
    for (auto& d : docks)
        ApplyMinSize(*d);
    CRect area;
    frame->GetClientRect(&area);
    for (FixedPane& f : fixed)
        if (!f.inner && TakesPart(f))
            PlaceFixed(f.pane, area);
    // The frame's other bars (a status bar of the plain kind) answer the layout message.
    AFX_SIZEPARENTPARAMS bars{};
    bars.rect = area;
    bars.bStretch = TRUE;
    // Each bar takes its strip off bars.rect, which is read back below. Panes derived from
    // CBasePane are left out, as the fixed list places them and they would otherwise be counted
    // twice.
    for (CWnd* child = frame->GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        if (child->IsKindOf(RUNTIME_CLASS(CControlBar)) && !child->IsKindOf(RUNTIME_CLASS(CBasePane)))
            child->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&bars));
    }
    area = CRect(bars.rect);
    if (autoHide) {
        const QRect left = autoHide->Place(ToQRect(area));
        // Built from width and height because QRect::right() is one less than the edge CRect
        // means: left 0 and width 100 give right() 99, but a CRect right of 100.
        area = CRect(left.left(), left.top(), left.left() + left.width(), left.top() + left.height());
    }
    if (host) {
        host->setGeometry(ToQRect(area));
        // The area lays its docks out now, also while the frame is still hidden.
        if (QLayout* layout = host->layout())
            layout->setGeometry(QRect(QPoint(0, 0), host->size()));
    }
    // The starting value for LayoutInside, which uses it as it stands when there is no docking
    // area and ends by storing the view's rectangle in it.
    inside = area;
    laying = false;
    LayoutInside();
}

void CDockingManager::Impl::LayoutInside() {
    CFrameWnd* frame = Frame();
    if (!frame || !::IsWindow(frame->m_hWnd))
        return;
    CRect area = inside;
    if (host && central) {
        // The middle's position is relative to the host and the host's to the frame, so their sum
        // is in frame coordinates. Starting from the middle each time keeps repeated calls from
        // taking the inner strips off twice: with a middle 800 wide and a pane of 20, the view
        // gets 780 on each run.
        const QRect middle(host->geometry().topLeft() + central->geometry().topLeft(), central->size());
        area = CRect(middle.left(), middle.top(), middle.left() + middle.width(), middle.top() + middle.height());
    }
    for (FixedPane& f : fixed)
        if (f.inner && TakesPart(f))
            PlaceFixed(f.pane, area);
    if (CWnd* view = frame->GetDlgItem(int(AFX_IDW_PANE_FIRST))) {
        CRect now;
        view->GetWindowRect(&now);
        frame->ScreenToClient(&now);
        if (now != area)
            view->MoveWindow(&area);
    }
    inside = area;
}

// ---- the manager ----

CDockingManager::CDockingManager(CFrameWnd* frame) : m_frame(frame), m_impl(std::make_unique<Impl>(*this)) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
CDockingManager::~CDockingManager() = default;

void CDockingManager::SetDockingMode(AFX_DOCK_TYPE mode, AFX_SMARTDOCK_THEME) {
    g_dockingMode = mode;
}

AFX_DOCK_TYPE CDockingManager::GetDockingMode() {
    return g_dockingMode;
}

BOOL CDockingManager::EnableDocking(DWORD alignment) {
    if (!m_impl->Host())
        return FALSE;
    // Edges add up over calls: top, then left, leaves both enabled. Bits other than the alignment
    // ones are dropped.
    m_dockAlignment |= alignment & CBRS_ALIGN_ANY;
    return TRUE;
}

BOOL CDockingManager::EnableAutoHidePanes(DWORD alignment) {
    if (!EnableDocking(alignment))
        return FALSE;
    // An auto-hide edge is also a docking edge, since EnableDocking has already added it.
    m_autoHideAlignment |= alignment & CBRS_ALIGN_ANY;
    return TRUE;
}

BOOL CDockingManager::AddPane(CBasePane* pane, BOOL tail) {
    if (!pane || !::IsWindow(pane->m_hWnd))
        return FALSE;
    // Adding a known pane again succeeds and leaves its position as it was, whatever tail says.
    if (m_impl->FindFixed(pane) || m_impl->FindDock(pane))
        return TRUE;
    // The side is settled now: a pane added before the docking area exists stays outside it after
    // docking is enabled.
    FixedPane entry{pane, pane->m_hWnd, m_impl->host != nullptr};
    if (tail)
        m_impl->fixed.push_back(entry);
    else
        m_impl->fixed.insert(m_impl->fixed.begin(), entry);
    return TRUE;
}

// The target must be in the fixed list; a docking pane as target gives FALSE. The inserted pane
// takes the target's side of the docking area, even if it was on the other side before.
BOOL CDockingManager::InsertPane(CBasePane* pane, CBasePane* target, BOOL after) {
    if (!pane || !::IsWindow(pane->m_hWnd) || pane == target)
        return FALSE;
    auto& list = m_impl->fixed;
    auto at = std::find_if(list.begin(), list.end(), [&](const FixedPane& f) { return f.pane == target; });
    if (at == list.end())
        return FALSE;
    FixedPane entry{pane, pane->m_hWnd, at->inner};
    if (FixedPane* known = m_impl->FindFixed(pane)) {
        entry = *known;
        entry.inner = at->inner;
        list.erase(list.begin() + (known - list.data()));
        // Erasing made the iterator invalid and may have shifted the target, so it is looked up
        // again.
        at = std::find_if(list.begin(), list.end(), [&](const FixedPane& f) { return f.pane == target; });
    }
    list.insert(after ? at + 1 : at, entry);
    return TRUE;
}

void CDockingManager::RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout, BOOL,
                                                CBasePane*) {
    auto& list = m_impl->fixed;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const FixedPane& f) { return f.pane == pane; }),
               list.end());
    if (destroy && pane && ::IsWindow(pane->m_hWnd))
        pane->DestroyWindow();
    if (adjustLayout)
        AdjustDockingLayout();
}

BOOL CDockingManager::DockPane(CBasePane* pane, DWORD alignment) {
    if (DockRecord* r = m_impl->FindDock(pane))
        return m_impl->Dock(*r, alignment) ? TRUE : FALSE;
    // A fixed pane docks where its style puts it.
    return AddPane(pane);
}

// Fixed panes are searched first, so one of them wins if a docking pane has the same id. Without
// searchFloating, a floating match is passed over and the search goes on.
CBasePane* CDockingManager::FindPaneByID(UINT id, BOOL searchFloating) const {
    for (const FixedPane& f : m_impl->fixed)
        if (::IsWindow(f.hwnd) && UINT(f.pane->GetDlgCtrlID()) == id)
            return f.pane;
    for (const auto& d : m_impl->docks) {
        if (!::IsWindow(d->hwnd) || UINT(d->base->GetDlgCtrlID()) != id)
            continue;
        if (!searchFloating && d->place == PanePlace::Floating)
            continue;
        return d->base;
    }
    return nullptr;
}

std::vector<CBasePane*> CDockingManager::GetPanes() const {
    std::vector<CBasePane*> panes;
    for (const FixedPane& f : m_impl->fixed)
        if (::IsWindow(f.hwnd))
            panes.push_back(f.pane);
    for (const auto& d : m_impl->docks)
        if (::IsWindow(d->hwnd))
            panes.push_back(d->base);
    return panes;
}

void CDockingManager::AdjustDockingLayout() {
    m_impl->Layout();
}

CRect CDockingManager::GetClientAreaBounds() const {
    return m_impl->inside;
}

// ---- the panes' side ----

namespace DockingLayout {

// Passes over parents that are not a CFrameWndEx and stops at the first that is. Null also when
// that frame's manager does not know the pane, so callers can rely on a record or list entry being
// there.
CDockingManager* ManagerOf(const CBasePane* pane) {
    if (!pane || !pane->m_hWnd)
        return nullptr;
    for (CWnd* window = pane->GetParent(); window; window = window->GetParent()) {
        auto* frame = dynamic_cast<CFrameWndEx*>(window);
        if (!frame)
            continue;
        CDockingManager* manager = frame->GetDockingManager();
        return manager && manager->Internal().Knows(pane) ? manager : nullptr;
    }
    return nullptr;
}

void PaneCreated(CDockingManager& manager, CBasePane* pane) {
    // The runtime class check is what makes the static_cast below valid.
    if (pane->IsKindOf(RUNTIME_CLASS(CDockablePane)))
        manager.Internal().Register(static_cast<CDockablePane*>(pane));
    else
        manager.AddPane(pane);
}

// Must run while the pane still has its window and parents, because ManagerOf finds the manager
// through them.
void PaneDestroyed(CBasePane* pane) {
    CDockingManager* manager = ManagerOf(pane);
    if (!manager)
        return;
    auto& list = manager->Internal().fixed;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const FixedPane& f) { return f.pane == pane; }),
               list.end());
    manager->Internal().Unregister(pane);
}

void ShowPane(CDockingManager& manager, CBasePane* pane, BOOL show, BOOL delay, BOOL) {
    // The visibility must change before the layout, which reads WS_VISIBLE to decide whether a
    // fixed pane gets a strip. With delay, the frame does the layout later, so several panes can
    // be switched for one pass.
    pane->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (delay)
        manager.GetDockSiteFrameWnd()->DelayRecalcLayout();
    else
        manager.AdjustDockingLayout();
}

// Acts on fixed panes only and runs no layout; the new visibility takes up or frees space at the
// next pass.
void NoteStoredVisibility(CBasePane* pane, bool visible) {
    if (CDockingManager* manager = ManagerOf(pane))
        if (manager->Internal().FindFixed(pane))
            pane->ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

} // namespace DockingLayout
