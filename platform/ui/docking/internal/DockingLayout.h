// The docking manager's private side: the fixed panes in layout order, the docking area (a Qt
// main window inside the frame), the records of the docking panes and their dock widgets, the
// auto-hide edges. Internal to the docking panes.
#pragma once

#include "platform/ui/docking/DockingManager.h"

#include <QPointer>
#include <QRect>

#include <functional>

#include <memory>
#include <vector>

class QMainWindow;
class QWidget;
class CWnd;
class AutoHideEdges;
class PaneDock;

struct FixedPane {
    CBasePane* pane = nullptr;
    HWND hwnd = nullptr;
    bool inner = false; // added once docking was enabled: it lies inside the docking area
};

// Where a docking pane is.
enum class PanePlace { Unplaced, Docked, Floating, AutoHidden, InGroup };

struct DockRecord {
    CDockablePane* pane = nullptr;
    CBasePane* base = nullptr; // the same pane
    HWND hwnd = nullptr;
    QPointer<PaneDock> dock; // holds the pane while it is docked or floats on its own
    PanePlace place = PanePlace::Unplaced;
    bool shown = true;      // the user has not closed it
    DWORD edge = 0;         // CBRS_ALIGN_ of the edge it is docked at, or was last
    CTabbedPane* group = nullptr; // the tab group it is a tab of (InGroup)
    QRect floatRect;        // on the screen, the last place it floated at
    CSize extent;           // its size while docked (the width at a side edge, the height at the top or bottom)
    int stored = -1;        // the stored visibility not yet applied (-1 none)
};

struct CDockingManager::Impl {
    explicit Impl(CDockingManager& owner);
    ~Impl();

    CDockingManager& owner;
    std::vector<FixedPane> fixed;
    std::vector<std::unique_ptr<DockRecord>> docks;
    QPointer<QMainWindow> host;   // the docking area
    QPointer<QWidget> central;    // its empty middle, where the view and the inner panes go
    QObject* centralWatcher = nullptr;
    std::unique_ptr<AutoHideEdges> autoHide;
    bool laying = false;
    int quiet = 0;                // the manager itself moves dock widgets: Qt's reports are not the user's
    // The view's area, in the frame's client coordinates.
    CRect inside;

    CFrameWnd* Frame() const { return owner.GetDockSiteFrameWnd(); }
    // Makes the docking area on first use.
    QMainWindow* Host();
    FixedPane* FindFixed(const CBasePane* pane);
    DockRecord* FindDock(const CBasePane* pane);
    bool Knows(const CBasePane* pane) { return FindFixed(pane) || FindDock(pane); }

    // The whole layout; the inside of the docking area only (after its middle moved).
    void Layout();
    void LayoutInside();

    // ---- docking panes (DockPlacement.cpp) ----
    DockRecord* Register(CDockablePane* pane);
    void Unregister(const CBasePane* pane);
    // The record that is placed for r: its tab group's while it is a tab.
    DockRecord& Outer(DockRecord& r);
    bool Dock(DockRecord& r, DWORD edge);
    bool Float(DockRecord& r, QRect rect);
    void Show(DockRecord& r, bool show, bool activate);
    CTabbedPane* Attach(DockRecord& pane, DockRecord& target, bool activate);
    // Out of its tab group into a dock of its own, not yet placed.
    void Detach(DockRecord& r);
    // The pane's window goes into the group's (the group keeps the tab).
    void TakeIntoGroup(DockRecord& r, CTabbedPane& group);
    // After the group let go of the tab: the pane's window back in its own dock, unplaced; a
    // group left with one pane gives it its place and goes, an empty group goes.
    void LeaveGroup(DockRecord& r, CTabbedPane& group);
    // p goes where g is.
    void TakePlaceOf(DockRecord& p, DockRecord& g);
    // The group leaves the layout now, its window soon after (it may be running a handler).
    void Retire(CTabbedPane& group);
    // The frame is going: records go without placing anything.
    bool Closing() const;
    bool SetAutoHide(DockRecord& r, bool on, DWORD edge);
    void Slide(DockRecord& r, bool out, bool animate);
    // Puts the pane's window into its own dock widget (from a group or the slide-out panel).
    void ReturnToDock(DockRecord& r);
    // Qt moved or resized a dock widget (the user dragged it, or the area laid itself out).
    void DockChanged(DockRecord& r);
    // The user dropped the pane onto another, which Qt shows as tabs of its own: the pane joins
    // the other's tab group when both are willing (CanBeDocked, CanAcceptPane), else it docks
    // beside it.
    void TakeQtTabs(DockRecord& r);
    void UserClosed(DockRecord& r);
    // The edges the pane may dock at now.
    DWORD AllowedEdges(const CDockablePane& pane) const;
    // While docking panes keep their minimum size (CPane::m_bHandleMinSize), the pane's window
    // is never made smaller than it, wherever it is.
    void ApplyMinSize(DockRecord& r);
};

namespace DockingLayout {
// The manager whose layout the pane belongs to, or null.
CDockingManager* ManagerOf(const CBasePane* pane);
// A pane was made as a child of the manager's frame: a docking pane gets its dock widget, a
// fixed pane joins the list.
void PaneCreated(CDockingManager& manager, CBasePane* pane);
// The pane's window is going: its record goes with it.
void PaneDestroyed(CBasePane* pane);
void ShowPane(CDockingManager& manager, CBasePane* pane, BOOL show, BOOL delay, BOOL activate);
// The visibility found in the settings, applied by the manager when it restores the layout.
void NoteStoredVisibility(CBasePane* pane, bool visible);

// For the captions and dock widgets.
CDockablePane* CaptionPane(DockRecord& record);
DWORD AllowedEdges(const CDockablePane& pane);
bool AutoHideAllowed(CDockablePane* pane);
void UserClosed(DockRecord& record);
// The record of a docking pane, with its manager, or null.
DockRecord* RecordOf(const CBasePane* pane, CDockingManager::Impl** impl = nullptr);
// Writes where the pane is to the settings section ("Pane-<id>").
bool SavePlace(CDockablePane* pane, const CString& section);
// A rectangle on the screen that shows at least a grip of it, at least min big: moved onto the
// nearest screen when it lies off every screen.
QRect Reachable(QRect rect, QSize min);
} // namespace DockingLayout
