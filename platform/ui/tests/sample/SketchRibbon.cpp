#include "platform/ui/tests/sample/SketchRibbon.h"

#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonPanel.h"

// ---- the panes ----

BEGIN_MESSAGE_MAP(CSketchListPane, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CSketchListPane::OnCreate(LPCREATESTRUCT cs) {
    if (CDockablePane::OnCreate(cs) == -1)
        return -1;
    return m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 10, 10), this, 1)
               ? 0
               : -1;
}

void CSketchListPane::OnSize(UINT type, int cx, int cy) {
    CDockablePane::OnSize(type, cx, cy);
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(0, 0, cx, cy);
}

void CSketchListPane::AddLine(const CString& text) {
    const int index = m_list.AddString(text);
    if (index >= 0)
        m_list.SetTopIndex(index);
}

void CSketchPointsPane::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    CSketchListPane::OnUpdateCmdUI(target, disableIfNoHandler);
    const auto* doc = target ? dynamic_cast<const CSketchDoc*>(target->GetActiveDocument()) : nullptr;
    if (!doc || !m_list.GetSafeHwnd() || (doc == m_shownDoc && doc->m_points.size() == m_shownCount))
        return;
    m_shownDoc = doc;
    m_shownCount = doc->m_points.size();
    m_list.ResetContent();
    for (const CPoint& p : doc->m_points) {
        CString line;
        line.Format("%d, %d", int(p.x), int(p.y));
        m_list.AddString(line);
    }
}

BEGIN_MESSAGE_MAP(CSketchPenPane, CPaneDialog)
    ON_MESSAGE(WM_INITDIALOG, &CSketchPenPane::OnInitPane)
    ON_EN_CHANGE(IDC_PANE_WIDTH, &CSketchPenPane::OnWidthChange)
END_MESSAGE_MAP()

LRESULT CSketchPenPane::OnInitPane(WPARAM wParam, LPARAM lParam) {
    HandleInitDialog(wParam, lParam);
    if (m_spin.SubclassDlgItem(IDC_PANE_SPIN, this)) {
        m_spin.SetBuddy(GetDlgItem(IDC_PANE_WIDTH));
        m_spin.SetRange32(1, 20);
        m_spin.SetPos32(2);
    }
    SetDlgItemInt(IDC_PANE_WIDTH, 2);
    m_ready = true;
    return TRUE;
}

void CSketchPenPane::OnWidthChange() {
    BOOL ok = FALSE;
    const int width = int(GetDlgItemInt(IDC_PANE_WIDTH, &ok));
    auto* frame = dynamic_cast<CFrameWnd*>(GetDockSiteFrameWnd());
    auto* doc = frame ? dynamic_cast<CSketchDoc*>(frame->GetActiveDocument()) : nullptr;
    if (!m_ready || !ok || width < 1 || width > 20 || !doc)
        return;
    doc->m_penWidth = width;
    doc->UpdateAllViews(nullptr);
}

// ---- the frame ----

IMPLEMENT_DYNCREATE(CSketchRibbonFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CSketchRibbonFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CSketchRibbonFrame::OnIdleUpdate)
    ON_COMMAND(ID_PEN_GALLERY, &CSketchRibbonFrame::OnPenGallery)
    ON_UPDATE_COMMAND_UI(ID_PEN_GALLERY, &CSketchRibbonFrame::OnUpdatePenGallery)
    ON_COMMAND_RANGE(ID_VIEW_POINTS_PANE, ID_VIEW_MESSAGES_PANE, &CSketchRibbonFrame::OnViewPane)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_POINTS_PANE, ID_VIEW_MESSAGES_PANE, &CSketchRibbonFrame::OnUpdateViewPane)
    ON_COMMAND_RANGE(ID_LOOK_BLUE, ID_LOOK_BLACK, &CSketchRibbonFrame::OnLook)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LOOK_BLUE, ID_LOOK_BLACK, &CSketchRibbonFrame::OnUpdateLook)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_STITCHES, &CSketchRibbonFrame::OnUpdateStitches)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_PEN, &CSketchRibbonFrame::OnUpdatePen)
END_MESSAGE_MAP()

int CSketchRibbonFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWndEx::OnCreate(cs) == -1)
        return -1;
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));

    if (!m_wndRibbonBar.Create(this))
        return -1;
    BuildRibbon();

    if (!m_wndStatusBar.Create(this))
        return -1;
    // Panes that follow their update handlers (a static pane keeps the text it is given).
    m_wndStatusBar.AddElement(new CMFCRibbonStatusBarPane(ID_INDICATOR_STITCHES, AfxLoadString(ID_INDICATOR_STITCHES),
                                                          FALSE),
                              "Stitches");
    m_wndStatusBar.AddExtendedElement(new CMFCRibbonStatusBarPane(ID_INDICATOR_PEN, AfxLoadString(ID_INDICATOR_PEN),
                                                                  FALSE, nullptr, AfxLoadString(ID_INDICATOR_PEN)),
                                      "Pen");

    if (!BuildPanes())
        return -1;
    m_wndRibbonBar.EnableToolTips(TRUE, TRUE);
    RecalcLayout();
    return 0;
}

void CSketchRibbonFrame::BuildRibbon() {
    m_MainButton.SetImage(IDB_SAMPLE_APP);
    m_MainButton.SetText("\nf");
    m_MainButton.SetToolTipText("Sketch");
    m_wndRibbonBar.SetApplicationButton(&m_MainButton, CSize(45, 45));
    CMFCRibbonMainPanel* main = m_wndRibbonBar.AddMainCategory("File", IDB_SAMPLE_SMALL, IDB_SAMPLE_LARGE);
    main->Add(new CMFCRibbonButton(ID_FILE_NEW, "&New", 0, 0));
    main->Add(new CMFCRibbonButton(ID_FILE_OPEN, "&Open...", 1, 1));
    main->Add(new CMFCRibbonButton(ID_FILE_SAVE, "&Save", 2, 2));
    main->Add(new CMFCRibbonSeparator(TRUE));
    main->AddRecentFilesList("Recent sketches");
    main->AddToBottom(new CMFCRibbonMainPanelButton(ID_APP_EXIT, "E&xit", 3));

    m_pHome = m_wndRibbonBar.AddCategory("Home", IDB_SAMPLE_SMALL, IDB_SAMPLE_LARGE);
    m_pHome->SetKeys("h");
    CMFCRibbonPanel* sketch = m_pHome->AddPanel("Sketch");
    auto* clear = new CMFCRibbonButton(ID_SKETCH_CLEAR, "Clear", 3, 3);
    clear->SetKeys("c");
    sketch->Add(clear);
    sketch->Add(new CMFCRibbonButton(ID_SKETCH_SIZE, "Size...", 4, 4));
    CMFCRibbonPanel* clipboard = m_pHome->AddPanel("Clipboard");
    clipboard->Add(new CMFCRibbonButton(ID_EDIT_COPY, "Copy", 5, 5));
    clipboard->Add(new CMFCRibbonButton(ID_EDIT_PASTE, "Paste", 6, 6));
    CMFCRibbonPanel* pen = m_pHome->AddPanel("Pen");
    auto* widths = new CMFCRibbonGallery(ID_PEN_GALLERY, "Width", 8, 8);
    widths->AddGroup("Pen widths", IDB_SAMPLE_PENS, 32);
    widths->SetButtonMode();
    widths->SetDefaultCommand(FALSE);
    widths->SetIconsInRow(3);
    for (int i = 0; i < widths->GetCount(); ++i) {
        CString tip;
        tip.Format("%d pixels", i + 1);
        widths->SetItemToolTip(i, tip);
    }
    widths->SelectItem(1);
    widths->SetKeys("w");
    pen->Add(widths);
    pen->Add(new CMFCRibbonCheckBox(ID_VIEW_GRID, "Grid"));

    m_pView = m_wndRibbonBar.AddCategory("View", IDB_SAMPLE_SMALL, IDB_SAMPLE_LARGE);
    m_pView->SetKeys("v");
    CMFCRibbonPanel* panes = m_pView->AddPanel("Panes");
    panes->Add(new CMFCRibbonCheckBox(ID_VIEW_POINTS_PANE, "Points"));
    panes->Add(new CMFCRibbonCheckBox(ID_VIEW_PEN_PANE, "Pen"));
    panes->Add(new CMFCRibbonCheckBox(ID_VIEW_MESSAGES_PANE, "Messages"));
    panes->Add(new CMFCRibbonCheckBox(ID_VIEW_STATUS_BAR, "Status bar"));
    CMFCRibbonPanel* look = m_pView->AddPanel("Look");
    look->Add(new CMFCRibbonButton(ID_LOOK_BLUE, "Blue", 0, 0));
    look->Add(new CMFCRibbonButton(ID_LOOK_BLACK, "Black", 6, 6));

    m_pStitches = m_wndRibbonBar.AddContextCategory("Stitches", "Tools", ID_CONTEXT_STITCHES,
                                                    AFX_CategoryColor_Orange, IDB_SAMPLE_SMALL, IDB_SAMPLE_LARGE);
    m_pStitches->SetKeys("s");
    CMFCRibbonPanel* stitches = m_pStitches->AddPanel("Stitches");
    stitches->Add(new CMFCRibbonButton(ID_SKETCH_CLEAR, "Clear all", 3, 3));
    stitches->Add(new CMFCRibbonButton(ID_EDIT_COPY, "Copy", 5, 5));
    stitches->Add(new CMFCRibbonCheckBox(ID_VIEW_GRID, "Grid"));

    CList<UINT, UINT> quickAccess;
    quickAccess.AddTail(ID_FILE_NEW);
    quickAccess.AddTail(ID_FILE_SAVE);
    quickAccess.AddTail(ID_SKETCH_CLEAR);
    m_wndRibbonBar.SetQuickAccessCommands(quickAccess);
}

BOOL CSketchRibbonFrame::BuildPanes() {
    CDockingManager::SetDockingMode(DT_SMART);
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    const DWORD paneStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!m_wndPointsPane.Create(AfxLoadString(IDS_POINTS_PANE), this, CRect(0, 0, 200, 300), TRUE, ID_POINTS_PANE,
                                paneStyle | CBRS_RIGHT) ||
        !m_wndPenPane.Create(AfxLoadString(IDS_PEN_PANE), this, TRUE, IDD_PEN_PANE, paneStyle | CBRS_RIGHT,
                             ID_PEN_PANE) ||
        !m_wndMessagesPane.Create(AfxLoadString(IDS_MESSAGES_PANE), this, CRect(0, 0, 600, 110), TRUE,
                                  ID_MESSAGES_PANE, paneStyle | CBRS_BOTTOM))
        return FALSE;
    m_wndPointsPane.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    m_wndPenPane.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    m_wndMessagesPane.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DockPane(&m_wndMessagesPane);
    DockPane(&m_wndPointsPane);
    m_wndPenPane.AttachToTabWnd(&m_wndPointsPane, DM_SHOW, FALSE);
    m_wndPointsPane.ShowPane(TRUE, FALSE, TRUE);
    return TRUE;
}

CSketchDoc* CSketchRibbonFrame::Sketch() {
    return dynamic_cast<CSketchDoc*>(GetActiveDocument());
}

LRESULT CSketchRibbonFrame::OnIdleUpdate(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CFrameWndEx::OnIdleUpdateCmdUI(wParam, lParam);
    const CSketchDoc* doc = Sketch();
    const size_t count = doc ? doc->m_points.size() : 0;
    const bool stitches = count > 0;
    if (stitches != m_stitchesShown && m_wndRibbonBar.GetSafeHwnd()) {
        m_stitchesShown = stitches;
        if (stitches)
            m_wndRibbonBar.ShowContextCategories(ID_CONTEXT_STITCHES);
        else
            m_wndRibbonBar.HideAllContextCategories();
        m_wndRibbonBar.RecalcLayout();
        m_wndRibbonBar.RedrawWindow();
    }
    if (count != m_reportedCount && m_wndMessagesPane.m_list.GetSafeHwnd()) {
        m_reportedCount = count;
        CString line;
        line.Format(AfxLoadString(IDS_STITCHES_CHANGED), int(count));
        m_wndMessagesPane.AddLine(line);
    }
    return result;
}

void CSketchRibbonFrame::OnPenGallery() {
    const int item = CMFCRibbonGallery::GetLastSelectedItem(ID_PEN_GALLERY);
    CSketchDoc* doc = Sketch();
    if (!doc || item < 0)
        return;
    doc->m_penWidth = item + 1;
    doc->UpdateAllViews(nullptr);
    if (m_wndPenPane.GetSafeHwnd())
        m_wndPenPane.SetDlgItemInt(IDC_PANE_WIDTH, UINT(item + 1));
}

void CSketchRibbonFrame::OnUpdatePenGallery(CCmdUI* cmdUI) {
    cmdUI->Enable(Sketch() != nullptr);
}

CBasePane* CSketchRibbonFrame::PaneOfCommand(UINT id) {
    switch (id) {
    case ID_VIEW_POINTS_PANE:
        return &m_wndPointsPane;
    case ID_VIEW_PEN_PANE:
        return &m_wndPenPane;
    default:
        return &m_wndMessagesPane;
    }
}

void CSketchRibbonFrame::OnViewPane(UINT id) {
    CBasePane* pane = PaneOfCommand(id);
    pane->ShowPane(!pane->IsVisible(), FALSE, TRUE);
    RecalcLayout();
}

void CSketchRibbonFrame::OnUpdateViewPane(CCmdUI* cmdUI) {
    cmdUI->SetCheck(PaneOfCommand(cmdUI->m_nID)->IsVisible() ? 1 : 0);
}

void CSketchRibbonFrame::OnLook(UINT id) {
    CMFCVisualManagerOffice2007::SetStyle(id == ID_LOOK_BLACK ? CMFCVisualManagerOffice2007::Office2007_ObsidianBlack
                                                              : CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
}

void CSketchRibbonFrame::OnUpdateLook(CCmdUI* cmdUI) {
    const bool black = CMFCVisualManagerOffice2007::GetStyle() == CMFCVisualManagerOffice2007::Office2007_ObsidianBlack;
    cmdUI->SetRadio((cmdUI->m_nID == ID_LOOK_BLACK) == black);
}

void CSketchRibbonFrame::OnUpdateStitches(CCmdUI* cmdUI) {
    CString text;
    const CSketchDoc* doc = Sketch();
    text.Format(AfxLoadString(IDS_STITCH_COUNT), doc ? int(doc->m_points.size()) : 0);
    cmdUI->Enable(TRUE);
    cmdUI->SetText(text);
}

void CSketchRibbonFrame::OnUpdatePen(CCmdUI* cmdUI) {
    CString text;
    const CSketchDoc* doc = Sketch();
    text.Format(AfxLoadString(IDS_PEN_WIDTH), doc ? doc->m_penWidth : 0);
    cmdUI->Enable(TRUE);
    cmdUI->SetText(text);
}
