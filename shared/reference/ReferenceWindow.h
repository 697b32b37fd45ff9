// The reference window: a small tool window over the main frame that shows the whole design in
// miniature with a red frame around the part the program's view shows. Dragging the frame pans the
// view, dragging a corner zooms it, drawing a rectangle zooms to it, a click zooms in around the
// point; one toolbar button switches between the page with its hoop and the objects alone.
//
// CReferenceWindow is the modeless dialog (layout 6250) that holds the toolbar (CDlgToolBar) and
// the view (CReferenceView, ReferenceView.h) that draws and takes the mouse. What it shows and
// drives comes from its host (ReferenceHost.h): the program's main frame makes it (the editor's
// command 6252, the tracing program's 382) and ends it when the host is asked to; the program's
// view tells it when the visible area or the design changed. A host that offers the picture the
// design is made from gets two panes behind tabs: the design (the view) and that picture
// (CReferencePicturePane, ReferencePicturePane.h).
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/toolbars/ToolBar.h"

class CCmdUI;
class CReferencePicturePane;
class CReferenceView;
class IReferenceHost;

namespace ReferenceIds {
constexpr UINT Dialog = 6250;
constexpr UINT View = 6251;
constexpr UINT ToggleCommand = 6252;
constexpr UINT ToolBarBitmap = 6253;
constexpr UINT ObjectViewCommand = 6254;
constexpr UINT NewRectCursor = 8458;
constexpr UINT ToolBarId = 0xE800;
constexpr UINT Tabs = 6255;
constexpr UINT PicturePane = 6256;
} // namespace ReferenceIds

// The dialog's one-button toolbar: its button follows the dialog's update handler.
class CDlgToolBar : public CToolBar {
public:
    CDlgToolBar() = default;
    ~CDlgToolBar() override;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CReferenceWindow : public CDialog {
public:
    // Makes the modeless dialog at once; GetSafeHwnd() is null when that failed. The host
    // outlives the window.
    CReferenceWindow(CWnd* parent, IReferenceHost& host);
    ~CReferenceWindow() override;

    // The editing view's visible area changed (zoom or scroll): the frame moves.
    void UpdateVisibleArea();
    // The design or the page changed: the picture is made anew (once for all the changes until
    // the next idle pass or paint) and shown.
    void RedrawDesign();

    // Frees the pictures of both panes, clears their picture flags and shows the first tab (a
    // new design starts, the host view goes).
    void ClearPanes();
    // The pane shown: 0 the design, 1 the picture (with the host's second pane only).
    void ShowPane(int pane);
    int GetShownPane() const { return m_nShownPane; }

    BOOL IsObjectView() const { return m_bObjectView; }
    IReferenceHost* GetHost() const { return &m_host; }
    CReferenceView* GetView() const { return m_pView; }
    CReferencePicturePane* GetPicturePane() const { return m_pPicturePane; }
    // The tabs over the panes: no window without the host's second pane.
    CTabCtrl& GetTabs() { return m_wndTabs; }
    CDlgToolBar& GetToolBar() { return m_wndToolBar; }
    CSize GetToolBarSize() const { return m_sizeToolBar; }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    // Handlers, public for the tests that drive them as the toolbar and its tooltip would.
    afx_msg void OnToggleObjectView();
    afx_msg void OnUpdateToggleObjectView(CCmdUI* cmdUI);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnTabChange(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void PlaceFromProfile();

    IReferenceHost& m_host;
    CReferenceView* m_pView = nullptr; // a child window that deletes itself with its window
    CReferencePicturePane* m_pPicturePane = nullptr; // the same
    CTabCtrl m_wndTabs;
    int m_nShownPane = 0;
    CDlgToolBar m_wndToolBar;
    CSize m_sizeMinTrack{100, 100};
    CSize m_sizeToolBar{0, 0};
    BOOL m_bObjectView = FALSE;
};
