// CDockingManager: the layout of a feature-pack frame. It keeps the frame's panes in order and
// places them: fixed panes along the edges (those added before docking was enabled outside the
// docking area, the later ones inside it, next to the view), docking panes in the docking area
// (a Qt main window whose dock widgets hold them; Qt's drop indicators are the docking markers),
// auto-hidden panes as tabs on the edges that slide out over the view, and the view in what is
// left. The layout is kept in the settings below the application's registry base, in the
// sections "DockingManager-<frame id>", "Pane-<id>" and "BasePane-<id>"; a stored layout that
// does not parse or names panes that no longer exist is ignored, and a restored layout never
// leaves a pane off the screen or without size.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

#include <memory>
#include <vector>

class CBasePane;
class CDockablePane;
class CFrameWnd;
class CTabbedPane;

enum AFX_DOCK_TYPE { DT_UNDEFINED = 0, DT_IMMEDIATE = 1, DT_STANDARD = 2, DT_SMART = 0x80 };
enum AFX_SMARTDOCK_THEME { AFX_SDT_DEFAULT = 0, AFX_SDT_VS2005 = 1, AFX_SDT_VS2008 = 2 };

// The frame's dock bars, as DockPane names an edge.
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

class CDockingManager {
public:
    explicit CDockingManager(CFrameWnd* frame);
    ~CDockingManager();
    CDockingManager(const CDockingManager&) = delete;
    CDockingManager& operator=(const CDockingManager&) = delete;

    // How panes are dragged to their place; every mode shows Qt's drop indicators.
    static void SetDockingMode(AFX_DOCK_TYPE mode, AFX_SMARTDOCK_THEME theme = AFX_SDT_DEFAULT);
    static AFX_DOCK_TYPE GetDockingMode();

    CFrameWnd* GetDockSiteFrameWnd() const { return m_frame; }

    // Docking at these edges (CBRS_ALIGN_...); the first call makes the docking area.
    BOOL EnableDocking(DWORD alignment);
    DWORD GetEnabledAlignment() const { return m_dockAlignment; }
    BOOL EnableAutoHidePanes(DWORD alignment);
    DWORD GetEnabledAutoHideAlignment() const { return m_autoHideAlignment; }

    // A fixed pane joins the list (see CFrameWndEx::AddPane); a docking pane is known to the
    // manager from its creation and placed by DockPane.
    BOOL AddPane(CBasePane* pane, BOOL tail = TRUE);
    BOOL InsertPane(CBasePane* pane, CBasePane* target, BOOL after = TRUE);
    void RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout, BOOL autoHide,
                                   CBasePane* replacement);
    // Docks a docking pane at the edge (CBRS_ALIGN_...; 0: the edge of its pane style, else the
    // first edge it may dock at).
    BOOL DockPane(CBasePane* pane, DWORD alignment = 0);
    CBasePane* FindPaneByID(UINT id, BOOL searchFloating = TRUE) const;
    // Every pane the manager knows: the fixed panes in layout order, then the docking panes in
    // the order they were made.
    std::vector<CBasePane*> GetPanes() const;

    // Places the panes and the view now.
    void AdjustDockingLayout();
    // The rectangle left to the view, in the frame's client coordinates.
    CRect GetClientAreaBounds() const;

    // The layout in the settings of the application (see above); frameId names the section of
    // the frame ("DockingManager-<frameId>"). LoadState leaves the present layout wherever the
    // stored one is missing or does not parse; FALSE when nothing was restored.
    BOOL LoadState(LPCTSTR profileName, UINT frameId);
    BOOL SaveState(LPCTSTR profileName, UINT frameId);

    // The manager's private side, for the panes of this folder.
    struct Impl;
    Impl& Internal() { return *m_impl; }

private:
    CFrameWnd* m_frame;
    DWORD m_dockAlignment = 0;
    DWORD m_autoHideAlignment = 0;
    std::unique_ptr<Impl> m_impl;
};
