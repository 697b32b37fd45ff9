// The sample program of the window layer's tests: a sketch of stitches drawn with the mouse in a
// scroll view, with a status bar, a bar of command buttons, a modeless pen dialog and a modal
// size dialog; or, in the feature-pack frame of SketchRibbon.h, under a ribbon with docking
// panes. Not a product feature: it shows the layer's pieces working together.
#pragma once

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/windows/DialogBar.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/docview/ScrollView.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/windows/StatusBar.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/tests/sample/SampleIds.h"

#include <vector>

class CSketchDoc : public CDocument {
    DECLARE_DYNCREATE(CSketchDoc)
public:
    CSketchDoc() = default;

    std::vector<CPoint> m_points;
    CSize m_size{800, 600};
    int m_penWidth = 2;

    void AddPoint(CPoint point);
    void DeleteContents() override;
    void Serialize(CArchive& ar) override;

    // The clipboard's form of a sketch: the points under the registered format "Sketch Points",
    // and a line of text for other programs.
    static UINT ClipboardFormat();
    static void WritePoints(CArchive& ar, const std::vector<CPoint>& points);
    static std::vector<CPoint> ReadPoints(CArchive& ar);

protected:
    afx_msg void OnSketchClear();
    afx_msg void OnUpdateSketchClear(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()
};

class CSketchView : public CScrollView {
    DECLARE_DYNCREATE(CSketchView)
public:
    CSketchDoc* GetDocument() const { return static_cast<CSketchDoc*>(m_pDocument); }
    void OnDraw(CDC* dc) override;
    // On paper the sketch keeps its size on the screen, a pixel being 1/96 inch.
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    BOOL m_grid = TRUE;
    // Counts of what reached the view (for the tests).
    int m_paints = 0;
    int m_mouseMessages = 0;

protected:
    CSketchView() = default;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnViewGrid();
    afx_msg void OnUpdateViewGrid(CCmdUI* cmdUI);
    afx_msg void OnSketchSize();
    // Copies the points; a paste adds the clipboard's points to the sketch.
    afx_msg void OnEditCopy();
    afx_msg void OnUpdateEditCopy(CCmdUI* cmdUI);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* cmdUI);
    bool m_drawing = false;
    DECLARE_MESSAGE_MAP()
};

// The modeless pen dialog: the pen's width (1 to 20, with a spin button) and the grid.
class CPenDialog : public CDialog {
public:
    CPenDialog() : CDialog(IDD_PEN) {}
    int m_width = 2;
    BOOL m_grid = TRUE;
    CSpinButtonCtrl m_spin;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // A modeless dialog hides instead of ending.
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnWidthChange();
    afx_msg void OnGrid();
    // Pushes the values to the active view.
    void Apply();
    bool m_ready = false;
    DECLARE_MESSAGE_MAP()
};

// The modal size dialog: the sketch's width and height, 10 to 4000 each.
class CSizeDialog : public CDialog {
public:
    explicit CSizeDialog(CWnd* parent = nullptr);
    int m_width = 800;
    int m_height = 600;
    void DoDataExchange(CDataExchange* dx) override;
};

class CSketchFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSketchFrame)
public:
    CStatusBar m_statusBar;
    CDialogBar m_commandBar;
    CPenDialog m_penDialog;

protected:
    CSketchFrame() = default;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnUpdateStitches(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()
};

class CSketchApp : public CWinAppEx {
public:
    CSketchApp() { SetAppName("Sketch"); }
    BOOL InitInstance() override;
    int ExitInstance() override;

    HINSTANCE m_resources = nullptr;
    // The feature-pack frame (ribbon, ribbon status bar, docking panes) instead of the classic
    // one; set before InitInstance.
    BOOL m_bRibbonFrame = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};
