// Where the docking panes go: their dock widgets in the docking area, floating windows, tab
// groups and the auto-hide edges, and what the user's own moves through Qt change in the records.
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/docking/internal/AutoHide.h"
#include "platform/ui/docking/internal/DockingLayout.h"
#include "platform/ui/docking/internal/PaneDock.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// Expects a single edge; of several, the first in the order left, right, top, bottom counts, as in
// FirstEdge.
Qt::DockWidgetArea AreaOfEdge(DWORD edge) {
    if (edge & CBRS_ALIGN_LEFT)
        return Qt::LeftDockWidgetArea;
    if (edge & CBRS_ALIGN_RIGHT)
        return Qt::RightDockWidgetArea;
    if (edge & CBRS_ALIGN_TOP)
        return Qt::TopDockWidgetArea;
    if (edge & CBRS_ALIGN_BOTTOM)
        return Qt::BottomDockWidgetArea;
    return Qt::NoDockWidgetArea;
}

DWORD EdgeOfArea(Qt::DockWidgetArea area) {
    switch (area) {
    case Qt::LeftDockWidgetArea:
        return CBRS_ALIGN_LEFT;
    case Qt::RightDockWidgetArea:
        return CBRS_ALIGN_RIGHT;
    case Qt::TopDockWidgetArea:
        return CBRS_ALIGN_TOP;
    case Qt::BottomDockWidgetArea:
        return CBRS_ALIGN_BOTTOM;
    // No area, as for a dock widget that has been removed from the host, becomes 0, which
    // DockChanged takes as nothing to record.
    default:
        return 0;
    }
}

bool SideEdge(DWORD edge) {
    return (edge & CBRS_ORIENT_VERT) != 0;
}

// The first edge of the mask, in the order left, right, top, bottom.
DWORD FirstEdge(DWORD mask) {
    for (DWORD edge : {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM})
        if (mask & edge)
            return edge;
    return 0;
}

// Qt reports what the manager does itself as if the user had done it; those reports are quiet.
struct Quiet {
    // A counter rather than a flag lets one guard be opened inside another; DockChanged ignores
    // Qt's signals until the last has closed.
    explicit Quiet(CDockingManager::Impl& impl) : m_impl(impl) { ++m_impl.quiet; }
    ~Quiet() { --m_impl.quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    CDockingManager::Impl& m_impl;
};

} // namespace

DWORD CDockingManager::Impl::AllowedEdges(const CDockablePane& pane) const {
    // Both the pane and the manager must permit an edge: a pane for left and right under a manager
    // for left and top may dock only on the left.
    DWORD allowed = pane.GetEnabledAlignment() & owner.GetEnabledAlignment();
    return allowed & CBRS_ALIGN_ANY;
}

void CDockingManager::Impl::ApplyMinSize(DockRecord& r) {
    QWidget* widget = WidgetOfWindow(r.pane);
    if (!widget)
        return;
    // A tab group keeps the minimum of its largest pane, which it works out itself.
    if (r.pane->IsKindOf(RUNTIME_CLASS(CTabbedPane)))
        return;
    // With minimum sizes switched off, 0 by 0 is applied, which also clears a minimum set earlier.
    const CSize min = CPane::m_bHandleMinSize ? r.pane->GetMinSize() : CSize(0, 0);
    const QSize wanted(std::max(int(min.cx), 0), std::max(int(min.cy), 0));
    if (widget->minimumSize() != wanted)
        widget->setMinimumSize(wanted);
}

DockRecord* CDockingManager::Impl::Register(CDockablePane* pane) {
    // Registering a pane again returns the record it already has, so no second dock widget is
    // made.
    if (DockRecord* known = FindDock(pane))
        return known;
    QMainWindow* area = Host();
    QWidget* widget = WidgetOfWindow(pane);
    if (!area || !widget)
        return nullptr;
    auto record = std::make_unique<DockRecord>();
    DockRecord& r = *record;
    r.pane = pane;
    r.base = pane;
    r.hwnd = pane->m_hWnd;
    r.edge = pane->GetPaneStyle() & CBRS_ALIGN_ANY;
    const CSize size = pane->GetDefaultSize();
    r.extent = size;
    CaptionActions actions;
    // The signal handlers and caption actions keep this raw pointer. It stays valid while docks
    // grows, because the record lives on the heap and only its unique_ptr moves.
    DockRecord* at = &r;
    actions.close = [this, at] { UserClosed(*at); };
    actions.pin = [this, at] {
        // For a pane inside a group, the pin folds or docks the whole group.
        DockRecord& outer = Outer(*at);
        SetAutoHide(outer, outer.place != PanePlace::AutoHidden, outer.edge);
    };
    r.dock = new PaneDock(area, r, std::move(actions));
    {
        Quiet quiet(*this);
        r.dock->setWidget(widget);
        widget->show();
    }
    r.dock->Refresh();
    ApplyMinSize(r);
    QObject::connect(r.dock, &QDockWidget::topLevelChanged, r.dock, [this, at](bool) { DockChanged(*at); });
    QObject::connect(r.dock, &QDockWidget::dockLocationChanged, r.dock,
                     [this, at](Qt::DockWidgetArea) { DockChanged(*at); });
    // The dock widget exists now but has not been added to an area; Dock or Float does that later.
    docks.push_back(std::move(record));
    return &r;
}

void CDockingManager::Impl::Unregister(const CBasePane* pane) {
    // The search compares the base pointer kept in the record and does not touch the pane itself.
    auto it = std::find_if(docks.begin(), docks.end(), [&](const auto& d) { return d->base == pane; });
    if (it == docks.end())
        return;
    DockRecord& r = **it;
    if (r.group && ::IsWindow(r.group->m_hWnd)) {
        // The group lets go of the tab without placing it anywhere.
        const int index = r.group->FindTab(r.pane);
        if (index >= 0)
            r.group->DropTab(index);
    }
    // The panel and the strips hold pointers to the record, so they must drop them before it is
    // erased.
    if (autoHide)
        autoHide->Forget(r);
    // If the pane going away is itself a group, the records of its panes must not keep pointing at
    // it.
    for (auto& other : docks)
        if (static_cast<const CBasePane*>(other->group) == pane)
            other->group = nullptr;
    if (r.dock) {
        Quiet quiet(*this);
        // A window that outlives its record is not deleted with the dock widget.
        QWidget* widget = WidgetOfWindow(r.pane);
        // As a child of the dock widget the pane's window would be deleted along with it, so it is
        // hidden and moved to the frame first. When the frame is closing this is left out.
        if (!Closing() && widget && r.dock->isAncestorOf(widget)) {
            widget->hide();
            widget->setParent(WidgetOfWindow(Frame()));
        }
        // The handlers capture the record, so they are disconnected before the removal and hiding
        // below can set them off. The dock widget itself is deleted later, since this call may
        // come from one of its own signals.
        r.dock->disconnect();
        r.dock->Forget();
        if (host)
            host->removeDockWidget(r.dock);
        r.dock->hide();
        r.dock->deleteLater();
    }
    // The erase comes last, as r refers into this entry.
    docks.erase(it);
}

DockRecord& CDockingManager::Impl::Outer(DockRecord& r) {
    // A pane in a group has no place of its own: docking, folding and sliding act on the group's
    // record. If that cannot be found, the pane's own record is used.
    if (r.place == PanePlace::InGroup && r.group)
        if (DockRecord* g = FindDock(r.group))
            return *g;
    return r;
}

void CDockingManager::Impl::ReturnToDock(DockRecord& r) {
    QWidget* widget = WidgetOfWindow(r.pane);
    if (!widget || !r.dock)
        return;
    Quiet quiet(*this);
    // The widget may be in the slide panel or a group, and setWidget brings it home. Showing it
    // does not show the dock widget, whose visibility the callers set.
    if (r.dock->widget() != widget)
        r.dock->setWidget(widget);
    widget->show();
}

bool CDockingManager::Impl::Dock(DockRecord& r, DWORD edge) {
    if (!host || !r.dock)
        return false;
    // An edge asked for is taken or refused. Only when none is given does the record's last edge
    // count, if still allowed, and after that the first allowed one: with a last edge of top and
    // left and right allowed, the pane goes left.
    edge = FirstEdge(edge);
    if (!edge)
        edge = FirstEdge(r.edge & AllowedEdges(*r.pane));
    if (!edge)
        edge = FirstEdge(AllowedEdges(*r.pane));
    // Refusal comes before anything is moved, so a pane that may not dock there stays where it
    // was.
    if (!edge || !(edge & AllowedEdges(*r.pane)))
        return false;
    if (r.place == PanePlace::InGroup)
        Detach(r);
    if (r.place == PanePlace::AutoHidden && autoHide) {
        if (autoHide->SlidOut() == &r)
            autoHide->SlideIn(false);
        // The pane must leave the strip, or it would keep a tab there while docked.
        autoHide->Remove(r);
    }
    ReturnToDock(r);
    Quiet quiet(*this);
    const bool side = SideEdge(edge);
    // Panes on a side edge are stacked vertically, those at the top or bottom side by side.
    host->addDockWidget(AreaOfEdge(edge), r.dock, side ? Qt::Vertical : Qt::Horizontal);
    r.dock->setFloating(false);
    r.place = PanePlace::Docked;
    r.edge = edge;
    r.dock->setVisible(r.shown);
    const int across = side ? r.extent.cx : r.extent.cy;
    // The size across the edge needs the other orientation: a left pane with an extent of 250 is
    // given a width of 250 through Qt::Horizontal, and the call below then sets its height through
    // Qt::Vertical.
    if (across > 0)
        host->resizeDocks({r.dock.data()}, {across}, side ? Qt::Horizontal : Qt::Vertical);
    // Along the edge, among the others there, it asks for its own size.
    const QSize hint = r.dock->sizeHint();
    host->resizeDocks({r.dock.data()}, {side ? hint.height() : hint.width()}, side ? Qt::Vertical : Qt::Horizontal);
    r.dock->Caption()->SetPinned(true);
    Layout();
    return true;
}

bool CDockingManager::Impl::Float(DockRecord& r, QRect rect) {
    if (!host || !r.dock || !r.pane->CanFloat())
        return false;
    if (r.place == PanePlace::InGroup)
        Detach(r);
    if (r.place == PanePlace::AutoHidden && autoHide) {
        if (autoHide->SlidOut() == &r)
            autoHide->SlideIn(false);
        autoHide->Remove(r);
    }
    ReturnToDock(r);
    // The rectangle passed in comes first, then the last floating one, and a default place is made
    // up only when both are empty.
    if (rect.isEmpty())
        rect = r.floatRect;
    if (rect.isEmpty()) {
        // Beside the frame's top left corner, at the pane's own size.
        QPoint at(80, 80);
        if (QWidget* frame = WidgetOfWindow(Frame()))
            at = frame->mapToGlobal(QPoint(60, 60));
        const QSize size(std::max(int(r.pane->GetDefaultSize().cx), 120), std::max(int(r.pane->GetDefaultSize().cy), 80));
        rect = QRect(at, size);
    }
    const CSize min = r.pane->GetMinSize();
    // The result is clamped to the screens even for a remembered rectangle, since the screens may
    // have changed since it was stored.
    rect = DockingLayout::Reachable(rect, QSize(std::max(int(min.cx), 40), std::max(int(min.cy), 30)));
    Quiet quiet(*this);
    // A dock widget taken out of the layout, as for a group or an edge, belongs to no area, so it
    // is added to one before it is made to float.
    if (host->dockWidgetArea(r.dock) == Qt::NoDockWidgetArea) {
        const DWORD edge = FirstEdge(r.edge ? r.edge : AllowedEdges(*r.pane));
        host->addDockWidget(edge ? AreaOfEdge(edge) : Qt::LeftDockWidgetArea, r.dock);
    }
    r.dock->setFloating(true);
    // The geometry is set after floating because it is in screen coordinates, which count only
    // once the dock widget is a window of its own.
    r.dock->setGeometry(rect);
    r.floatRect = rect;
    r.place = PanePlace::Floating;
    r.dock->setVisible(r.shown);
    r.dock->Caption()->SetPinned(true);
    Layout();
    return true;
}

void CDockingManager::Impl::Show(DockRecord& r, bool show, bool activate) {
    if (r.place == PanePlace::InGroup && r.group) {
        // For a tab the group changes first and then follows its panes: it is shown as long as one
        // tab is visible and hidden when the last one goes. The call for the group goes one level
        // deep, since groups do not go inside groups.
        const int index = r.group->FindTab(r.pane);
        r.shown = show;
        r.group->ShowTab(index, show, activate);
        if (DockRecord* g = FindDock(r.group)) {
            const bool any = r.group->GetVisibleTabsNum() > 0;
            if (any != g->shown || (show && activate))
                Show(*g, any, activate && show);
        }
        return;
    }
    r.shown = show;
    switch (r.place) {
    case PanePlace::Unplaced:
        // A pane not placed so far docks on its own edge and floats if docking is refused. Hiding
        // it changes nothing but the flag.
        if (show && !Dock(r, r.edge))
            Float(r, QRect());
        break;
    case PanePlace::Docked:
    case PanePlace::Floating: {
        Quiet quiet(*this);
        r.dock->setVisible(show);
        if (show && activate && r.place == PanePlace::Floating)
            r.dock->raise();
        break;
    }
    case PanePlace::AutoHidden:
        if (!show && !CDockablePane::m_bHideInAutoHideMode) {
            // The pane docks again as it closes, and comes back docked.
            r.shown = true;
            Dock(r, r.edge);
            r.shown = false;
            Quiet quiet(*this);
            r.dock->setVisible(false);
            break;
        }
        if (autoHide) {
            if (!show && autoHide->SlidOut() == &r)
                autoHide->SlideIn(false);
            // The strip leaves out records that are not shown, so the refresh adds or removes the
            // tab.
            autoHide->Refresh();
            if (show && activate)
                autoHide->SlideOut(r, true);
        }
        break;
    case PanePlace::InGroup:
        break;
    }
    Layout();
}

CTabbedPane* CDockingManager::Impl::Attach(DockRecord& p, DockRecord& t, bool activate) {
    if (&p == &t || !host)
        return nullptr;
    // The target may be a group itself, a pane inside one, or a pane on its own; in the last case
    // group stays null and a new one is made below.
    CTabbedPane* group = nullptr;
    if (t.pane->IsKindOf(RUNTIME_CLASS(CTabbedPane)))
        group = static_cast<CTabbedPane*>(t.pane);
    else if (t.place == PanePlace::InGroup)
        group = t.group;
    if (group && p.place == PanePlace::InGroup && p.group == group)
        return group;
    // A tab group does not go inside another.
    if (p.pane->IsKindOf(RUNTIME_CLASS(CTabbedPane)))
        return nullptr;
    // An existing group decides who may join it; without one, the target pane is asked.
    const CBasePane* accepting = group ? static_cast<const CBasePane*>(group) : static_cast<const CBasePane*>(t.pane);
    if (!accepting->CanAcceptPane(p.pane))
        return nullptr;

    if (!group) {
        // A new group of the class the target names takes the target's place.
        const CRuntimeClass* rtc = t.pane->GetTabbedPaneRTC();
        CObject* object = rtc && rtc->IsDerivedFrom(RUNTIME_CLASS(CTabbedPane)) ? rtc->CreateObject() : nullptr;
        group = dynamic_cast<CTabbedPane*>(object);
        if (!group) {
            delete object;
            group = new CTabbedPane;
        }
        // The object goes with its window, so Retire only has to destroy the window.
        group->m_bAutoDelete = TRUE;
        CString name;
        t.pane->GetWindowText(name);
        const CSize size = t.pane->GetDefaultSize();
        const DWORD edge = t.edge ? t.edge : (t.pane->GetPaneStyle() & CBRS_ALIGN_ANY);
        // A group class that chose its edges keeps them; else the target's.
        if (!group->GetEnabledAlignment())
            group->EnableDocking(t.pane->GetEnabledAlignment());
        if (!group->Create(name, Frame(), CRect(0, 0, size.cx, size.cy), TRUE, 0, WS_CHILD | WS_VISIBLE | edge,
                           t.pane->GetTabbedStyle(), t.pane->GetControlBarStyle())) {
            // The group deletes itself with its failed window.
            return nullptr;
        }
        DockRecord* g = FindDock(group);
        if (!g)
            return nullptr;
        g->extent = t.extent;
        g->edge = t.edge;
        g->floatRect = t.floatRect;
        // Copied before TakePlaceOf, which sets the new dock widget's visibility from it.
        g->shown = t.shown;
        // The group takes over the place while the target still has it: AddTab moves the target
        // into the group and takes its dock widget out of the area, after which there would be no
        // place left to copy.
        TakePlaceOf(*g, t);
        group->AddTab(t.pane, t.shown, TRUE);
    }
    group->AddTab(p.pane, TRUE, activate);
    Layout();
    return group;
}

void CDockingManager::Impl::Detach(DockRecord& r) {
    if (r.place == PanePlace::InGroup && r.group)
        r.group->RemovePane(r.pane);
}

void CDockingManager::Impl::TakeIntoGroup(DockRecord& r, CTabbedPane& group) {
    // Leaving the old group first lets that group shrink or dissolve properly.
    if (r.place == PanePlace::InGroup && r.group && r.group != &group)
        Detach(r);
    if (r.place == PanePlace::AutoHidden && autoHide) {
        if (autoHide->SlidOut() == &r)
            autoHide->SlideIn(false);
        autoHide->Remove(r);
    }
    QWidget* widget = WidgetOfWindow(r.pane);
    QWidget* inside = WidgetOfWindow(&group);
    if (!widget || !inside)
        return;
    {
        Quiet quiet(*this);
        if (r.dock) {
            if (host)
                host->removeDockWidget(r.dock);
            r.dock->hide();
            // The dock widget must give up the pane before the group's window becomes its parent.
            if (r.dock->widget() == widget)
                r.dock->setWidget(nullptr);
        }
        widget->setParent(inside);
    }
    r.place = PanePlace::InGroup;
    r.group = &group;
}

void CDockingManager::Impl::LeaveGroup(DockRecord& r, CTabbedPane& group) {
    // The pane ends up unplaced, with its widget back in its own dock widget; a caller such as
    // Dock or Float then decides where it goes.
    r.group = nullptr;
    r.place = PanePlace::Unplaced;
    // While the frame is being destroyed, nothing is placed any more.
    if (Closing())
        return;
    ReturnToDock(r);
    DockRecord* g = FindDock(&group);
    if (!g)
        return;
    // The tab that left is already out of the count. A group of two thus dissolves here and its
    // last pane inherits its place, while a group of three carries on with two.
    if (group.GetTabsNum() == 1) {
        CDockablePane* lastPane = group.GetTabPane(0);
        DockRecord* last = FindDock(lastPane);
        // DropTab rather than RemovePane, which would call back into this method.
        group.DropTab(0);
        if (last) {
            last->group = nullptr;
            last->place = PanePlace::Unplaced;
            ReturnToDock(*last);
            TakePlaceOf(*last, *g);
        }
        Retire(group);
    } else if (group.GetTabsNum() == 0) {
        Retire(group);
    }
    Layout();
}

void CDockingManager::Impl::TakePlaceOf(DockRecord& p, DockRecord& g) {
    p.extent = g.extent;
    p.edge = g.edge;
    // An empty floating rectangle does not overwrite one the pane remembers from before.
    if (!g.floatRect.isEmpty())
        p.floatRect = g.floatRect;
    switch (g.place) {
    case PanePlace::Docked: {
        ReturnToDock(p);
        Quiet quiet(*this);
        const bool side = SideEdge(g.edge);
        // Splitting puts the newcomer directly beside the old dock widget, so the old one must
        // still be in the area; it is removed only after the sizes have been set.
        host->splitDockWidget(g.dock, p.dock, side ? Qt::Vertical : Qt::Horizontal);
        p.dock->setFloating(false);
        p.place = PanePlace::Docked;
        p.dock->setVisible(p.shown);
        const int across = side ? g.extent.cx : g.extent.cy;
        if (across > 0)
            host->resizeDocks({p.dock.data()}, {across}, side ? Qt::Horizontal : Qt::Vertical);
        // Along the edge it takes the room of the one it replaces.
        const int along = std::max(side ? g.dock->height() : g.dock->width(),
                                   side ? p.dock->sizeHint().height() : p.dock->sizeHint().width());
        host->resizeDocks({p.dock.data()}, {along}, side ? Qt::Vertical : Qt::Horizontal);
        p.dock->Caption()->SetPinned(true);
        // The one it replaces leaves the area.
        host->removeDockWidget(g.dock);
        g.dock->hide();
        g.place = PanePlace::Unplaced;
        break;
    }
    case PanePlace::Floating: {
        // The live geometry is read before hiding, so the new window appears where the user last
        // had the old one.
        const QRect rect = g.dock ? g.dock->geometry() : g.floatRect;
        {
            Quiet quiet(*this);
            g.dock->hide();
        }
        g.place = PanePlace::Unplaced;
        Float(p, rect);
        break;
    }
    case PanePlace::AutoHidden: {
        if (autoHide) {
            if (autoHide->SlidOut() == &g)
                autoHide->SlideIn(false);
            autoHide->Remove(g);
        }
        g.place = PanePlace::Unplaced;
        // The pane is docked first because folding takes its slide-out size from the docked dock
        // widget. If docking is refused, it is not folded either.
        if (Dock(p, g.edge))
            SetAutoHide(p, true, g.edge);
        break;
    }
    default:
        break;
    }
}

void CDockingManager::Impl::Retire(CTabbedPane& group) {
    const HWND window = group.m_hWnd;
    // The record goes at once, so that no lookup finds the group any more, but the window goes
    // from the event loop: the group's own methods, such as RemovePane, may still be running, and
    // destroying the window deletes the object.
    Unregister(&group);
    QWidget* widget = WidgetOfWindow(&group);
    if (widget)
        widget->hide();
    // The handle is looked up again when this runs, so a window destroyed in the meantime is left
    // alone.
    QTimer::singleShot(0, [window] {
        if (CWnd* w = CWnd::FromHandle(window))
            w->DestroyWindow();
    });
}

bool CDockingManager::Impl::Closing() const {
    WindowState* state = StateOf(Frame());
    // A frame without window state counts as closing too.
    return !state || state->destroying;
}

bool CDockingManager::Impl::SetAutoHide(DockRecord& r, bool on, DWORD edge) {
    DockRecord& outer = Outer(r);
    if (!on) {
        // Unpinning something that is not folded is refused, so the result tells whether anything
        // changed.
        if (outer.place != PanePlace::AutoHidden)
            return false;
        return Dock(outer, edge ? edge : outer.edge);
    }
    edge = FirstEdge(edge ? edge : outer.edge);
    if (!edge || !(edge & owner.GetEnabledAutoHideAlignment()) || !outer.pane->CanAutoHide())
        return false;
    // An already folded pane stays on its edge, even if another was asked for.
    if (outer.place == PanePlace::AutoHidden)
        return true;
    // A floating or unplaced pane passes through the docked state, so that it has a docked size to
    // take over.
    if (outer.place != PanePlace::Docked && !Dock(outer, edge))
        return false;
    if (!autoHide)
        autoHide = std::make_unique<AutoHideEdges>(*this, WidgetOfWindow(Frame()));
    {
        Quiet quiet(*this);
        // The docked size is what the pane slides out to.
        const QSize size = outer.dock->size();
        // Only the size across the edge is kept: a left pane of 240 by 500 stores 240 as its width
        // and leaves the stored height alone. It must be read before the dock widget leaves the
        // area.
        if (SideEdge(edge) && size.width() > 0)
            outer.extent.cx = size.width();
        else if (!SideEdge(edge) && size.height() > 0)
            outer.extent.cy = size.height();
        host->removeDockWidget(outer.dock);
        outer.dock->hide();
    }
    outer.place = PanePlace::AutoHidden;
    outer.edge = edge;
    autoHide->Add(outer, edge);
    outer.dock->Caption()->SetPinned(false);
    Layout();
    return true;
}

void CDockingManager::Impl::Slide(DockRecord& r, bool out, bool animate) {
    DockRecord& outer = Outer(r);
    if (!autoHide || outer.place != PanePlace::AutoHidden)
        return;
    if (out) {
        // A hidden pane has no tab and does not slide out.
        if (outer.shown)
            autoHide->SlideOut(outer, animate);
    } else if (autoHide->SlidOut() == &outer) {
        autoHide->SlideIn(animate);
    }
}

void CDockingManager::Impl::DockChanged(DockRecord& r) {
    // Past this check the change comes from the user, and the record follows what Qt has done.
    if (quiet || !r.dock || !host)
        return;
    if (r.dock->isFloating()) {
        r.place = PanePlace::Floating;
        r.floatRect = r.dock->geometry();
        return;
    }
    const DWORD edge = EdgeOfArea(host->dockWidgetArea(r.dock));
    if (edge) {
        r.place = PanePlace::Docked;
        r.edge = edge;
        const QSize size = r.dock->size();
        if (SideEdge(edge) && size.width() > 0)
            r.extent.cx = size.width();
        else if (!SideEdge(edge) && size.height() > 0)
            r.extent.cy = size.height();
    }
    // Dropped onto another pane, Qt made them tabs of its own: the panes decide, once Qt is
    // done with the drop.
    if (!host->tabifiedDockWidgets(r.dock).isEmpty()) {
        // The handle stands in for the record, which may be gone by the time the delayed call
        // runs; the search below finds it only if it is still there.
        const HWND window = r.hwnd;
        QTimer::singleShot(0, host, [this, window] {
            for (auto& d : docks)
                if (d->hwnd == window) {
                    TakeQtTabs(*d);
                    return;
                }
        });
    }
}

void CDockingManager::Impl::TakeQtTabs(DockRecord& r) {
    // The place is checked again, since the pane may have been floated or grouped between the drop
    // and this call.
    if (!host || !r.dock || r.place != PanePlace::Docked)
        return;
    const QList<QDockWidget*> partners = host->tabifiedDockWidgets(r.dock);
    DockRecord* target = nullptr;
    // Of several partners the last match is used. Partners that are not recorded as docked are
    // passed over.
    for (QDockWidget* partner : partners)
        for (auto& d : docks)
            if (d->dock == partner && d->place == PanePlace::Docked)
                target = d.get();
    if (!target)
        return;
    // Kept for the fallback below, where the pane docks on the target's edge if either side
    // declines the grouping.
    const DWORD edge = target->edge;
    {
        // Out of Qt's tabs: as a tab of the target's group, or beside it.
        Quiet quiet(*this);
        host->removeDockWidget(r.dock);
        r.place = PanePlace::Unplaced;
    }
    const bool willing = r.pane->CanBeDocked(target->pane) != FALSE;
    if (!willing || !Attach(r, *target, true))
        Dock(r, edge);
    Layout();
}

void CDockingManager::Impl::UserClosed(DockRecord& r) {
    // For a group this closes the front pane alone; its other tabs stay.
    if (CDockablePane* pane = DockingLayout::CaptionPane(r))
        pane->ShowPane(FALSE, FALSE, FALSE);
}

namespace DockingLayout {

DockRecord* RecordOf(const CBasePane* pane, CDockingManager::Impl** impl) {
    CDockingManager* manager = ManagerOf(pane);
    if (!manager)
        return nullptr;
    // impl is set even when the pane has no record, and is left untouched without a manager, so
    // callers start it as null.
    if (impl)
        *impl = &manager->Internal();
    return manager->Internal().FindDock(pane);
}

CDockablePane* CaptionPane(DockRecord& record) {
    if (record.pane && record.pane->IsKindOf(RUNTIME_CLASS(CTabbedPane)))
        if (CDockablePane* front = static_cast<CTabbedPane*>(record.pane)->GetActivePane())
            return front;
    return record.pane;
}

DWORD AllowedEdges(const CDockablePane& pane) {
    CDockingManager::Impl* impl = nullptr;
    return RecordOf(&pane, &impl) ? impl->AllowedEdges(pane) : 0;
}

bool AutoHideAllowed(CDockablePane* pane) {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = RecordOf(pane, &impl);
    if (!r)
        return false;
    // The question is put to the outer record, so a tab gets its group's answer; floating and
    // unplaced panes get false.
    DockRecord& outer = impl->Outer(*r);
    if (!outer.pane->CanAutoHide())
        return false;
    return (outer.place == PanePlace::Docked || outer.place == PanePlace::AutoHidden) &&
           (outer.edge & impl->owner.GetEnabledAutoHideAlignment());
}

void UserClosed(DockRecord& record) {
    CDockingManager::Impl* impl = nullptr;
    if (record.pane && RecordOf(record.pane, &impl))
        impl->UserClosed(record);
}

QRect Reachable(QRect rect, QSize min) {
    // The rectangle first grows to the minimum, so the tests below work with the final size. With
    // no screens known, that is all that happens.
    rect.setWidth(std::max(rect.width(), min.width()));
    rect.setHeight(std::max(rect.height(), min.height()));
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return rect;
    // Enough of the window lies on a screen to take it by its caption.
    const QRect grip(rect.topLeft(), QSize(std::min(rect.width(), 40), std::min(rect.height(), 20)));
    // Two things must hold on one screen: 20 pixels of the grip's width are visible, and the
    // middle of the top edge lies on it. At 1900 on a screen 1920 wide, a window of 300 shows 20
    // pixels of its grip, but its middle is outside, so it is moved.
    for (QScreen* screen : screens)
        if (screen->availableGeometry().intersected(grip).width() >= std::min(grip.width(), 20) &&
            screen->availableGeometry().contains(QPoint(rect.center().x(), rect.top())))
            return rect;
    QScreen* nearest = screens.front();
    int best = -1;
    for (QScreen* screen : screens) {
        const QPoint d = screen->availableGeometry().center() - rect.center();
        const int distance = d.manhattanLength();
        // Distance is measured between the centres; on a tie the screen listed first stays.
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    const QRect avail = nearest->availableGeometry();
    // Shrinking to the screen before moving keeps the lower bound of the clamps from passing the
    // upper one. The window of 300 from above ends at 1919 - 300 + 1 = 1620.
    rect.setWidth(std::min(rect.width(), avail.width()));
    rect.setHeight(std::min(rect.height(), avail.height()));
    rect.moveLeft(std::clamp(rect.left(), avail.left(), avail.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), avail.top(), avail.bottom() - rect.height() + 1));
    return rect;
}

} // namespace DockingLayout
