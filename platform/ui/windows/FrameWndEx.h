// CFrameWndEx: the frame of the feature pack's programs. Its docking manager lays the frame out:
// the fixed panes made before docking was enabled along the edges (the ribbon at the top, the
// status bar at the bottom), then the docking area, a Qt main window whose dock widgets hold
// the docking panes, with the auto-hide tabs along its edges; inside it the fixed panes added
// afterwards (rulers) and, in what is left, the view. The layout of the panes is kept in the
// settings and restored by LoadFrame.
#pragma once

#include "platform/ui/windows/FrameWnd.h"

#include <memory>

class CBasePane;
class CDockingManager;
struct HDWP__;
using HDWP = HDWP__*;

class CFrameWndEx : public CFrameWnd {
    DECLARE_DYNCREATE(CFrameWndEx)
public:
    CFrameWndEx();
    ~CFrameWndEx() override;

    // The frame's docking manager (made with the frame's window).
    CDockingManager* GetDockingManager() const { return m_dockManager.get(); }

    // Lets docking panes dock at these edges (CBRS_ALIGN_...); makes the docking area.
    BOOL EnableDocking(DWORD alignment);
    // Lets docking panes fold to tabs on these edges (auto-hide); enables docking there too.
    BOOL EnableAutoHidePanes(DWORD alignment);
    // Adds a pane to the layout: a fixed pane at the end of the list (tail: nearest the view)
    // or at its start. A pane already in the layout stays where it is. FALSE for no pane.
    BOOL AddPane(CBasePane* pane, BOOL tail = TRUE);
    // Puts pane just after (or before) target in the list of fixed panes.
    BOOL InsertPane(CBasePane* pane, CBasePane* target, BOOL after = TRUE);
    // Takes the pane out of the layout (destroying its window when destroy is set).
    void RemovePaneFromDockManager(CBasePane* pane, BOOL destroy = TRUE, BOOL adjustLayout = FALSE,
                                   BOOL autoHide = FALSE, CBasePane* replacement = nullptr);
    // Docks a docking pane at the edge of its pane style (or of its enabled alignment); a fixed
    // pane stays a fixed pane at its edge. dockBarId: AFX_IDW_DOCKBAR_TOP ... or 0.
    void DockPane(CBasePane* pane, UINT dockBarId = 0, LPCRECT rect = nullptr);
    void ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate);
    // The pane of the layout with the id (fixed, docked, floating, auto-hidden or a tab), or null.
    CBasePane* GetPane(UINT id);
    // Lays the panes and the view out now.
    void AdjustDockingLayout(HDWP hdwp = nullptr);

    void RecalcLayout(BOOL notify = TRUE) override;
    // The frame, then the stored layout of its panes (LoadState of the docking manager).
    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // Offers the message to the frame's panes first (PreTranslateFrameMessage).
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A print preview also hides the panes that hide in it (CBasePane::HideInPrintPreviewMode)
    // through the docking manager, and shows them again afterwards (printing/FramePreview.cpp).
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    // Keeps the layout of the panes in the settings (main frame only), then the frame's own.
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    // The commands that show and hide a pane by its id (the toolbar 0xE800, the status bar
    // 0xE801, ...), with their check marks.
    afx_msg void OnUpdatePaneMenu(CCmdUI* cmdUI);
    afx_msg BOOL OnPaneCheck(UINT id);

    std::unique_ptr<CDockingManager> m_dockManager;

    DECLARE_MESSAGE_MAP()
};
