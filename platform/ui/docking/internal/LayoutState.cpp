// The layout of the docking panes in the application's settings: written when the main frame
// goes, read when it is made again. What is read is checked whole before anything moves; a
// pane with no entry, or a bad one, keeps the place the program gave it.
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/docking/internal/AutoHide.h"
#include "platform/ui/docking/internal/DockingLayout.h"
#include "platform/ui/docking/internal/LayoutRecord.h"
#include "platform/ui/docking/internal/PaneDock.h"

#include <QMainWindow>

#include <algorithm>
#include <map>

namespace {

using LayoutRecord::Where;

// Docked sizes beyond this are a damaged entry, not a wish.
constexpr int kLargestExtent = 4000;
// Lower bound for a stored size, applied on loading together with the pane's own minimum, so that
// a tiny stored number can't leave a strip too thin to use.
constexpr int kSmallestExtent = 20;

// Null when there is no application object or it is not a CWinAppEx; saving and loading then give
// up before they touch any pane.
CWinAppEx* LayoutApp() {
    return dynamic_cast<CWinAppEx*>(AfxGetApp());
}

// The section one entry lives in: profile "Main", kind "Pane" and id 7 give "Main\Pane-7"; with a
// null or empty profile it is just "Pane-7". Saving and loading must build the same name, or the
// entry isn't found again.
CString LayoutSection(LPCTSTR profile, const char* kind, UINT id) {
    CString section;
    if (profile && *profile) {
        section = profile;
        section += '\\';
    }
    section.AppendFormat("%s-%u", kind, id);
    return section;
}

// True for the left and right edges, where a pane's extent is its width; at the top and bottom it
// is its height.
bool StoredSideEdge(DWORD edge) {
    return (edge & CBRS_ORIENT_VERT) != 0;
}

// The position of a docked (or auto-hidden) pane among the others at its edge.
int OrderAlongEdge(CDockingManager::Impl& impl, const DockRecord& outer) {
    // An auto-hidden pane takes its index in the edge's own list, as it has no place in the
    // docking area to measure.
    if (outer.place == PanePlace::AutoHidden && impl.autoHide) {
        const std::vector<DockRecord*> list = impl.autoHide->OnEdge(outer.edge);
        const auto at = std::find(list.begin(), list.end(), &outer);
        return at == list.end() ? 0 : int(at - list.begin());
    }
    if (outer.place != PanePlace::Docked || !outer.dock)
        return 0;
    std::vector<const DockRecord*> same;
    for (const auto& d : impl.docks)
        if (d->place == PanePlace::Docked && d->edge == outer.edge && d->dock)
            same.push_back(d.get());
    // Order is read from where the dock widgets lie now: top to bottom at a side edge, left to
    // right at the others, the other coordinate breaking ties. Two panes on the left at y 0 and y
    // 200 get 0 and 1.
    const bool side = StoredSideEdge(outer.edge);
    std::sort(same.begin(), same.end(), [side](const DockRecord* a, const DockRecord* b) {
        const QPoint pa = a->dock->geometry().topLeft(), pb = b->dock->geometry().topLeft();
        return side ? std::make_pair(pa.y(), pa.x()) < std::make_pair(pb.y(), pb.x())
                    : std::make_pair(pa.x(), pa.y()) < std::make_pair(pb.x(), pb.y());
    });
    const auto at = std::find(same.begin(), same.end(), &outer);
    return std::min(at == same.end() ? 0 : int(at - same.begin()), 999);
}

// Builds the entry from two records. Place, edge, order and size come from the outer record, which
// for a pane in a tab group stands for the whole group; the group number, tab and front flag come
// from the pane's own record.
LayoutRecord::Place PlaceOf(CDockingManager::Impl& impl, DockRecord& r) {
    DockRecord& outer = impl.Outer(r);
    LayoutRecord::Place p;
    switch (outer.place) {
    case PanePlace::Docked:
        p.where = Where::Docked;
        break;
    case PanePlace::Floating:
        p.where = Where::Floating;
        break;
    case PanePlace::AutoHidden:
        p.where = Where::AutoHidden;
        break;
    default:
        p.where = Where::Unplaced;
        break;
    }
    p.edge = outer.edge & CBRS_ALIGN_ANY;
    // Exactly one edge may be stored; no edge, or a mix of several, becomes 0.
    if (p.edge != CBRS_ALIGN_LEFT && p.edge != CBRS_ALIGN_RIGHT && p.edge != CBRS_ALIGN_TOP &&
        p.edge != CBRS_ALIGN_BOTTOM)
        p.edge = 0;
    // Docked and auto-hidden mean nothing without an edge, so such a pane is written as unplaced
    // and loading won't move it.
    if (!p.edge && (p.where == Where::Docked || p.where == Where::AutoHidden))
        p.where = Where::Unplaced;
    p.order = OrderAlongEdge(impl, outer);
    CSize extent = outer.extent;
    // A visible dock widget knows the size the user dragged it to; a hidden one doesn't, so the
    // remembered extent is kept for it.
    if (outer.place == PanePlace::Docked && outer.dock && outer.dock->isVisible()) {
        extent.cx = outer.dock->width();
        extent.cy = outer.dock->height();
    }
    // Only the size across the edge is stored: a pane of 250 by 600 on the left stores 250, at the
    // bottom 600.
    p.extent = std::clamp(int(StoredSideEdge(p.edge) ? extent.cx : extent.cy), 0, 32767);
    QRect floating = outer.floatRect;
    if (outer.place == PanePlace::Floating && outer.dock)
        floating = outer.dock->geometry();
    if (!floating.isEmpty()) {
        p.left = std::clamp(floating.left(), -32767, 32767);
        p.top = std::clamp(floating.top(), -32767, 32767);
        // Right and bottom are one past the last pixel, unlike QRect::right(): left 100 and width
        // 300 give 400. The lower bound p.left keeps the rectangle from turning inside out after
        // clamping.
        p.right = std::clamp(floating.left() + floating.width(), p.left, 32767);
        p.bottom = std::clamp(floating.top() + floating.height(), p.top, 32767);
    }
    if (r.place == PanePlace::InGroup && r.group && r.group->GetTabsNum() > 0) {
        // The control id of the first tab serves as the group's number. Every pane of the group
        // stores the same one, and that is how loading finds them together again.
        p.group = UINT(r.group->GetTabPane(0)->GetDlgCtrlID()) & 0xFFFF;
        p.tab = std::min(r.group->FindTab(r.pane), 999);
        p.front = r.group->GetActiveTab() == r.group->FindTab(r.pane);
    }
    return p;
}

// One pane whose entry was read and accepted, held until all entries are in. The record still
// belongs to the docking manager.
struct Restored {
    DockRecord* record;
    LayoutRecord::Place place;
    int visible; // 0, 1, or -1 when not stored
};

} // namespace

namespace DockingLayout {

// Writes the "Layout" value for one pane into the section the caller names; LoadState looks for it
// in the "Pane" section of the pane's id. False when the pane has no docking record, the
// application is of another class or the write fails.
bool SavePlace(CDockablePane* pane, const CString& section) {
    CDockingManager::Impl* impl = nullptr;
    DockRecord* r = RecordOf(pane, &impl);
    CWinAppEx* app = LayoutApp();
    if (!r || !app)
        return false;
    return app->WriteSectionString(section, "Layout", LayoutRecord::Format(PlaceOf(*impl, *r)).c_str()) != FALSE;
}

} // namespace DockingLayout

// Has each live pane save itself, then writes the list of ids that loading starts from. The result
// tells only whether that list was written.
BOOL CDockingManager::SaveState(LPCTSTR profileName, UINT frameId) {
    CWinAppEx* app = LayoutApp();
    if (!app)
        return FALSE;
    for (const FixedPane& f : m_impl->fixed)
        if (::IsWindow(f.hwnd))
            f.pane->SaveState(profileName);
    std::vector<UINT> ids;
    for (const auto& d : m_impl->docks) {
        // Tab groups are made again from their panes' entries.
        if (!::IsWindow(d->hwnd) || d->pane->IsKindOf(RUNTIME_CLASS(CTabbedPane)))
            continue;
        const int id = d->pane->GetDlgCtrlID();
        // Ids name the sections, so they must lie in 1 to 65535 and be unique; of two panes with
        // the same id, the first one is saved.
        if (id <= 0 || id > 0xFFFF || std::find(ids.begin(), ids.end(), UINT(id)) != ids.end())
            continue;
        // An id enters the list only if its pane was saved, so the list doesn't promise an entry
        // that failed.
        if (d->pane->SaveState(profileName, -1, UINT(id)))
            ids.push_back(UINT(id));
    }
    return app->WriteSectionString(LayoutSection(profileName, "DockingManager", frameId), "Panes",
                                   LayoutRecord::FormatPanes(ids).c_str());
}

// Works in two passes: entries are first read and collected, then the panes are detached, placed,
// grouped, shown and laid out. FALSE when there is no usable list or no dockable pane has a valid
// entry.
BOOL CDockingManager::LoadState(LPCTSTR profileName, UINT frameId) {
    CWinAppEx* app = LayoutApp();
    if (!app || !m_impl->host)
        return FALSE;
    const CString list = app->GetSectionString(LayoutSection(profileName, "DockingManager", frameId), "Panes", "");
    const auto ids = LayoutRecord::ParsePanes(list.GetString());
    if (!ids)
        return FALSE;

    std::vector<Restored> restored;
    for (UINT id : *ids) {
        DockRecord* r = nullptr;
        for (const auto& d : m_impl->docks)
            if (::IsWindow(d->hwnd) && UINT(d->pane->GetDlgCtrlID()) == id &&
                !d->pane->IsKindOf(RUNTIME_CLASS(CTabbedPane)))
                r = d.get();
        // An entry for a pane that no longer exists is left alone.
        if (!r)
            continue;
        const CString text = app->GetSectionString(LayoutSection(profileName, "Pane", id), "Layout", "");
        const auto place = LayoutRecord::Parse(text.GetString());
        if (!place)
            continue;
        // Anything but 0 or 1 counts as not stored, and the pane's visibility is then left as it
        // is.
        const int visible = app->GetSectionInt(LayoutSection(profileName, "BasePane", id), "IsVisible", -1);
        restored.push_back(Restored{r, *place, visible == 0 || visible == 1 ? visible : -1});
    }
    // Fixed panes load their own state even if no dockable pane turns out to have an entry below.
    for (const FixedPane& f : m_impl->fixed)
        if (::IsWindow(f.hwnd))
            f.pane->LoadState(profileName);
    if (restored.empty())
        return FALSE;

    // Out of the groups the program made; the stored ones are made again below.
    for (Restored& x : restored)
        if (x.record->place == PanePlace::InGroup)
            m_impl->Detach(*x.record);

    // The units placed: a pane alone, or the tabs of a group, its first tab leading.
    std::vector<std::vector<Restored*>> units;
    // The units and groups hold pointers into restored, so that vector must not grow or be
    // reordered from here on.
    std::map<UINT, std::vector<Restored*>> groups;
    for (Restored& x : restored) {
        if (x.place.group)
            groups[x.place.group].push_back(&x);
        else
            units.push_back({&x});
    }
    for (auto& [id, members] : groups) {
        std::stable_sort(members.begin(), members.end(),
                         [](const Restored* a, const Restored* b) { return a->place.tab < b->place.tab; });
        // A group needs two panes; if the others are gone or had bad entries, the one left is
        // placed alone.
        if (members.size() >= 2) {
            units.push_back(members);
        } else {
            for (Restored* m : members)
                units.push_back({m});
        }
    }
    // Panes at the same edge must be docked in their stored order, as each joins those already
    // there. A group goes by the place of its first tab.
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        const LayoutRecord::Place& pa = a.front()->place;
        const LayoutRecord::Place& pb = b.front()->place;
        return std::make_tuple(int(pa.where), pa.edge, pa.order) < std::make_tuple(int(pb.where), pb.edge, pb.order);
    });

    for (const auto& unit : units) {
        Restored& lead = *unit.front();
        DockRecord& r = *lead.record;
        const LayoutRecord::Place& p = lead.place;
        // An edge the pane may no longer dock at gives way to the one it has.
        DWORD edge = p.edge & m_impl->AllowedEdges(*r.pane);
        if (!edge)
            edge = r.edge;
        // Only the size across the edge is replaced. With a minimum width of 150, a stored 100
        // becomes 150 and 9000 becomes 4000; 0 means no size was stored.
        if (p.extent > 0) {
            const CSize min = r.pane->GetMinSize();
            if (StoredSideEdge(edge))
                r.extent.cx = std::clamp(p.extent, std::max(int(min.cx), kSmallestExtent), kLargestExtent);
            else
                r.extent.cy = std::clamp(p.extent, std::max(int(min.cy), kSmallestExtent), kLargestExtent);
        }
        if (p.right > p.left && p.bottom > p.top)
            r.floatRect = QRect(p.left, p.top, p.right - p.left, p.bottom - p.top);
        switch (p.where) {
        // An auto-hidden unit is docked first too, so that its other tabs can join it before the
        // whole unit is hidden at the edge below.
        case Where::Docked:
        case Where::AutoHidden:
            m_impl->Dock(r, edge);
            break;
        case Where::Floating:
            // A pane that can't float is docked instead of being left without a place.
            if (!m_impl->Float(r, r.floatRect))
                m_impl->Dock(r, edge);
            break;
        case Where::Unplaced:
            break;
        }
        for (size_t i = 1; i < unit.size(); ++i) {
            DockRecord& member = *unit[i]->record;
            // A group that no longer takes the pane leaves it beside the group.
            if (!m_impl->Attach(member, r, false) && !m_impl->Dock(member, edge))
                m_impl->Float(member, QRect());
        }
        // Comes after the tabs have joined, so that the group folds away as one.
        if (p.where == Where::AutoHidden)
            m_impl->SetAutoHide(r, true, edge);
    }

    // Visibility waits until every unit has its place, since placing is done without regard to it.
    for (Restored& x : restored)
        if (x.visible >= 0)
            m_impl->Show(*x.record, x.visible == 1, false);
    // The front tab can only be chosen once its group is complete. The check on the group covers a
    // pane that could not be attached and ended up beside it.
    for (Restored& x : restored)
        if (x.place.front && x.record->place == PanePlace::InGroup && x.record->group)
            x.record->group->SetActiveTab(x.record->group->FindTab(x.record->pane));
    m_impl->Layout();
    return TRUE;
}
