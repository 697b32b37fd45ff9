// The sample's feature-pack frame: the sketch under a ribbon (an application button with its
// menu, the categories Home and View, the contextual category Stitches shown while the sketch
// has stitches, a gallery of pen widths and the quick-access toolbar), a ribbon status bar, and
// docking panes: the list of points and the pen pane tabbed on the right, the messages at the
// bottom. It shows the layer's feature-pack pieces working together in one program.
#pragma once

#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/tests/sample/Sketch.h"
#include "platform/ui/windows/FrameWndEx.h"

// A docking pane holding one list box that fills it.
class CSketchListPane : public CDockablePane {
public:
    CListBox m_list;
    void AddLine(const CString& text);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// The list of the sketch's points, brought up to date at idle.
class CSketchPointsPane : public CSketchListPane {
public:
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

private:
    const CSketchDoc* m_shownDoc = nullptr;
    size_t m_shownCount = size_t(-1);
};

// The pen pane, from a dialog layout: the width (with a spin button), and the grid and clear
// buttons, which follow the commands' update handlers as the ribbon's elements do.
class CSketchPenPane : public CPaneDialog {
public:
    CSpinButtonCtrl m_spin;

protected:
    afx_msg LRESULT OnInitPane(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWidthChange();
    DECLARE_MESSAGE_MAP()

private:
    bool m_ready = false;
};

class CSketchRibbonFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(CSketchRibbonFrame)
public:
    CMFCRibbonBar m_wndRibbonBar;
    CMFCRibbonApplicationButton m_MainButton;
    CMFCRibbonStatusBar m_wndStatusBar;
    CSketchPointsPane m_wndPointsPane;
    CSketchPenPane m_wndPenPane;
    CSketchListPane m_wndMessagesPane;

    CMFCRibbonCategory* m_pHome = nullptr;
    CMFCRibbonCategory* m_pView = nullptr;
    CMFCRibbonCategory* m_pStitches = nullptr;

protected:
    CSketchRibbonFrame() = default;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPenGallery();
    afx_msg void OnUpdatePenGallery(CCmdUI* cmdUI);
    afx_msg void OnViewPane(UINT id);
    afx_msg void OnUpdateViewPane(CCmdUI* cmdUI);
    afx_msg void OnLook(UINT id);
    afx_msg void OnUpdateLook(CCmdUI* cmdUI);
    afx_msg void OnUpdateStitches(CCmdUI* cmdUI);
    afx_msg void OnUpdatePen(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void BuildRibbon();
    BOOL BuildPanes();
    CSketchDoc* Sketch();
    CBasePane* PaneOfCommand(UINT id);
    // The contextual category follows the sketch: shown while it has stitches.
    bool m_stitchesShown = false;
    size_t m_reportedCount = size_t(-1);
};
