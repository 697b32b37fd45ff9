// The docking manager's private side: the fixed panes in layout order, the docking area (a Qt
// main window inside the frame), the records of the docking panes and their dock widgets, the
// auto-hide edges. Internal to the docking panes.
#pragma once

#include "platform/ui/docking/DockingManager.h"

#include <QPointer>
#include <QRect>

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
    std::unique_ptr<AutoHideEdges> autoHide;
    bool laying = false;
    bool loading = false;

    CFrameWnd* Frame() const { return owner.GetDockSiteFrameWnd(); }
    // Makes the docking area on first use.
    QMainWindow* Host();
    FixedPane* FindFixed(const CBasePane* pane);
    DockRecord* FindDock(const CBasePane* pane);
    bool Knows(const CBasePane* pane) { return FindFixed(pane) || FindDock(pane); }

    // The whole layout; the inside of the docking area only (after its middle moved).
    void Layout();
    void LayoutInside();
    // The view's area, in the frame's client coordinates.
    CRect inside;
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
} // namespace DockingLayout
