/*
 * Sets up the small application that the ribbon tests drive and takes it down again. Start creates
 * the application object, whose InitInstance loads the resources and creates the frame; the
 * frame's OnCreate then builds the ribbon, the status bar and, on request, a docked pane. Commands
 * that reach the frame are recorded in m_commands, and public flags and counters let a test steer
 * and observe the update handlers. Stop undoes this in order: window, ExitInstance, application
 * object.
 */
#include "platform/ui/tests/RibbonFixture.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/tooltips/TooltipManager.h"

using namespace RibbonIds;

IMPLEMENT_DYNCREATE(CTestColorRibbonButton, CMFCRibbonButton)
IMPLEMENT_DYNCREATE(CTestUnlistedRibbonButton, CMFCRibbonButton)
IMPLEMENT_DYNCREATE(CRibbonTestFrame, CFrameWndEx)
IMPLEMENT_DYNCREATE(CTestOwnEdit, CMFCRibbonEdit)
IMPLEMENT_DYNCREATE(CTestOwnCombo, CMFCRibbonComboBox)

void CTestColorRibbonButton::CopyFrom(const CMFCRibbonBaseElement& source) {
    // The base copy comes first and runs for a source of any type. The colour is taken only from
    // another CTestColorRibbonButton; otherwise m_color keeps its value, yet the copy still counts
    // in m_copies.
    CMFCRibbonButton::CopyFrom(source);
    if (const auto* button = dynamic_cast<const CTestColorRibbonButton*>(&source))
        m_color = button->m_color;
    ++m_copies;
}

// Two ranges route whole blocks of ids to one recorder, so an id such as 40098 is recorded even if
// no ribbon element carries it. An id outside both ranges never gets into m_commands.
BEGIN_MESSAGE_MAP(CRibbonTestFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(40001, 40099, &CRibbonTestFrame::OnCommandRange)
    ON_COMMAND_RANGE(8200, 8201, &CRibbonTestFrame::OnCommandRange)
    ON_UPDATE_COMMAND_UI(kColor, &CRibbonTestFrame::OnUpdateColor)
    ON_UPDATE_COMMAND_UI(kPaste, &CRibbonTestFrame::OnUpdatePaste)
    ON_UPDATE_COMMAND_UI(kZoom, &CRibbonTestFrame::OnUpdateZoom)
    ON_REGISTERED_MESSAGE(AFX_WM_ON_RIBBON_CUSTOMIZE, &CRibbonTestFrame::OnRibbonCustomize)
END_MESSAGE_MAP()

int CRibbonTestFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWndEx::OnCreate(cs) == -1)
        return -1;
    m_wndRibbonBar.Create(this);
    BuildRibbon();
    if (!m_wndStatusBar.Create(this))
        return -1;
    m_wndStatusBar.AddElement(new CMFCRibbonStatusBarPane(kInfoPane, "", TRUE), "Information");
    // The last argument is the longest text the pane must show uncut, so room for four digits and
    // the percent sign is reserved from the start.
    m_wndStatusBar.AddExtendedElement(new CMFCRibbonStatusBarPane(kZoomPane, "0000%", FALSE, nullptr, "0000%"),
                                      "Zoom");
    auto* slider = new CMFCRibbonSlider(kZoomSlider, 100);
    slider->SetZoomButtons();
    // 100 is the middle of this range: (35 + 165) / 2.
    slider->SetRange(35, 165);
    slider->SetPos(100);
    m_wndStatusBar.AddExtendedElement(slider, "Zoom slider");
    m_wndRibbonBar.EnableToolTips(TRUE, TRUE);
    // Read while the window is being created, so m_withPane has to be set before InitInstance
    // runs, as StartWithPane does.
    auto* app = dynamic_cast<CRibbonTestApp*>(AfxGetApp());
    if (app && app->m_withPane) {
        // The frame has to accept docking before DockPane can place anything. The pane itself
        // allows only left and right, and CBRS_RIGHT in its style chooses the right side at first.
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_wndPane.Create("Threads", this, CRect(0, 0, 160, 300), TRUE, 41001,
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT,
                              AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_DOCKING_PANE_STYLE))
            return -1;
        m_wndPane.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        DockPane(&m_wndPane);
    }
    return 0;
}

void CRibbonTestFrame::BuildRibbon() {
    m_MainButton.SetImage(kAppBitmap);
    // In a ribbon text, what follows the newline is the key tip: this button has no label and
    // answers to "f". The group buttons below use the same form with "1" and "2".
    m_MainButton.SetText("\nf");
    m_wndRibbonBar.SetApplicationButton(&m_MainButton, CSize(45, 45));
    CMFCRibbonMainPanel* main = m_wndRibbonBar.AddMainCategory("File", kSmallStrip, kLargeStrip);
    main->Add(new CMFCRibbonButton(kNew, "New", 0, 0));
    auto* print = new CMFCRibbonButton(kPrintMenu, "Print", 1, 1);
    print->AddSubItem(new CMFCRibbonLabel("Print the design"));
    print->AddSubItem(new CMFCRibbonButton(kPrint, "Print", 1, 1, TRUE));
    main->Add(print);
    main->Add(new CMFCRibbonSeparator(TRUE));
    main->AddRecentFilesList("Recent designs", 300);
    main->AddToBottom(new CMFCRibbonMainPanelButton(kOptions, "Options", 2));

    m_pHome = m_wndRibbonBar.AddCategory("Home", kSmallStrip, kLargeStrip);
    m_pHome->SetKeys("h");
    CMFCRibbonPanel* clipboard = m_pHome->AddPanel("Clipboard");
    auto* paste = new CMFCRibbonButton(kPaste, "Paste", 0, 0);
    paste->SetKeys("p");
    clipboard->Add(paste);
    clipboard->Add(new CMFCRibbonButton(kCut, "Cut", 1));
    clipboard->Add(new CMFCRibbonButton(kCopy, "Copy", 2));

    CMFCRibbonPanel* tools = m_pHome->AddPanel("Tools");
    auto* gallery = new CMFCRibbonGallery(kGallery, "Shapes", 4, 4);
    gallery->AddGroup("Basic shapes", kGalleryBitmap, 32);
    // Without a default command, a click on the button opens its popup instead of running
    // kGallery. The "Menu" button below is set up the same way.
    gallery->SetDefaultCommand(FALSE);
    gallery->SetButtonMode();
    gallery->SetIconsInRow(3);
    // Starts with no item selected. Of the tooltips below, items 0 and 2 get one and item 1 does
    // not.
    gallery->SelectItem(-1);
    gallery->SetItemToolTip(0, "Red");
    gallery->SetItemToolTip(2, "Blue");
    gallery->AddSubItem(new CMFCRibbonButton(kGalleryMore, "More shapes"));
    gallery->SetKeys("g");
    tools->Add(gallery);
    tools->AddSeparator();
    auto* menu = new CMFCRibbonButton(kMenu, "Menu", 5, 5);
    menu->AddSubItem(new CMFCRibbonLabel("Choose"));
    menu->AddSubItem(new CMFCRibbonButton(kSub1, "First"));
    menu->AddSubItem(new CMFCRibbonButton(kSub2, "Second"));
    menu->SetDefaultCommand(FALSE);
    tools->Add(menu);
    tools->EnableLaunchButton(kLaunch, -1, "w");

    CMFCRibbonPanel* extras = m_pHome->AddPanel("Extras");
    extras->Add(new CMFCRibbonCheckBox(kCheck, "Check"));
    auto* combo = new CMFCRibbonComboBox(kCombo, FALSE, 80, "Kind");
    combo->AddItem("Satin", 10);
    combo->AddItem("Fill", 11);
    combo->AddItem("Motif", 12);
    // Selects by index, not by item data: 0 is "Satin", whose data is 10.
    combo->SelectItem(0);
    extras->Add(combo);
    auto* edit = new CMFCRibbonEdit(kEdit, 50, "Size:");
    edit->EnableSpinButtons(0, 100);
    edit->SetEditText("5");
    extras->Add(edit);
    extras->AddSeparator();
    auto* color = new CTestColorRibbonButton(kColor, "Colour", 3);
    color->m_color = RGB(200, 10, 20);
    color->SetKeys("c");
    extras->Add(color);
    auto* slider = new CMFCRibbonSlider(kSlider, 60);
    slider->SetRange(0, 4);
    slider->SetPageSize(1);
    slider->SetZoomButtons();
    slider->SetPos(2);
    extras->Add(slider);
    auto* group = new CMFCRibbonButtonsGroup;
    group->AddButton(new CTestUnlistedRibbonButton(kGroup1, "\n1", 0));
    group->AddButton(new CTestUnlistedRibbonButton(kGroup2, "\n2", 1));
    CMFCToolBarImages groupImages;
    // The cell size must be known before Load, which cuts the bitmap into images of that size.
    groupImages.SetImageSize(CSize(32, 16));
    groupImages.Load(kGroupBitmap);
    group->SetImages(&groupImages);
    extras->Add(group);
    // Hidden elements appear on no panel but make their commands known to the ribbon, which is how
    // kUndo can be on the quick-access toolbar below.
    m_pHome->AddHidden(new CMFCRibbonButton(kUndo, "Undo", 5));
    m_pHome->AddHidden(new CMFCRibbonButton(kRedo, "Redo", 6));

    m_pView = m_wndRibbonBar.AddCategory("View", kSmallStrip, kLargeStrip);
    m_pView->SetKeys("v");
    CMFCRibbonPanel* zoom = m_pView->AddPanel("Zoom");
    auto* zoomButton = new CMFCRibbonButton(kZoom, "Zoom", 6, 6);
    zoomButton->SetKeys("z");
    zoom->Add(zoomButton);
    // A second element for the command already on the Home category; OnUpdatePaste enables or
    // disables both, since updates go by id.
    zoom->Add(new CMFCRibbonButton(kPaste, "Paste", 0));
    CMFCRibbonPanel* own = m_pView->AddPanel("Own");
    auto* ownEdit = new CTestOwnEdit(kOwnEdit, 60, "Grid:");
    ownEdit->EnableSpinButtons(1, 254);
    ownEdit->SetEditText("25");
    own->Add(ownEdit);
    auto* ownCombo = new CTestOwnCombo(kOwnCombo, 80);
    ownCombo->AddItem("a");
    ownCombo->AddItem("b");
    ownCombo->AddItem("c");
    own->Add(ownCombo);

    // A context category stays out of the tab row until its context id, kContext, is shown. The
    // customisation page lists it regardless.
    m_pShapes = m_wndRibbonBar.AddContextCategory("Format", "Shape tools", kContext, AFX_CategoryColor_Orange,
                                                  kSmallStrip, kLargeStrip);
    m_pShapes->SetKeys("j");
    CMFCRibbonPanel* shape = m_pShapes->AddPanel("Shape");
    auto* shapeButton = new CMFCRibbonButton(kShape, "Outline", 7, 7);
    shapeButton->SetKeys("o");
    shape->Add(shapeButton);

    // Filled after the categories because the toolbar looks up each id among the elements already
    // added.
    CList<UINT, UINT> quickAccess;
    quickAccess.AddTail(kNew);
    quickAccess.AddTail(kUndo);
    quickAccess.AddTail(kPaste);
    quickAccess.AddTail(kColor);
    m_wndRibbonBar.SetQuickAccessCommands(quickAccess);

    auto* tabs = new CMFCRibbonButton(UINT(-1), "Style");
    tabs->SetMenu(kTabsMenu, FALSE, TRUE);
    tabs->SetKeys("t");
    m_wndRibbonBar.AddToTabs(tabs);
}

void CRibbonTestFrame::OnCommandRange(UINT id) {
    // Keeps order and repeats, so a test that compares the whole vector also notices a command
    // that ran twice. The list belongs to the frame and starts empty with each new one.
    m_commands.push_back(id);
}

void CRibbonTestFrame::OnUpdateColor(CCmdUI* cmdUI) {
    ++m_colorUpdates;
    cmdUI->Enable(!m_colorDisabled);
}

void CRibbonTestFrame::OnUpdatePaste(CCmdUI* cmdUI) {
    cmdUI->Enable(!m_pasteDisabled);
}

void CRibbonTestFrame::OnUpdateZoom(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_zoomChecked);
}

LRESULT CRibbonTestFrame::OnRibbonCustomize(WPARAM, LPARAM) {
    ++m_customizeRequests;
    // Dispatches messages inside the handler, as a modal dialog opened here would, so other events
    // can arrive before the ribbon gets its answer.
    if (m_customizeRunsLoop)
        UiTest::ProcessEvents();
    // Nonzero says the request was handled, which keeps the ribbon from opening its own
    // customisation dialog.
    return 1;
}

CRibbonTestApp::CRibbonTestApp() {
    SetAppName("RibbonTest");
}

BOOL CRibbonTestApp::InitInstance() {
    // Must precede the frame: building the ribbon loads its bitmaps and menu through this resource
    // handle.
    m_resources = LoadLibrary("ribbontestres");
    AfxSetResourceHandle(m_resources);
    // Fixed names, so a later application object finds the settings an earlier one stored.
    SetRegistryKey("Suite\\Ribbon Test");
    SetRegistryBase("RibbonTest");
    InitTooltipManager();
    InitKeyboardManager();
    CMFCToolTipInfo params;
    params.m_bVislManagerTheme = TRUE;
    GetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CMFCToolTipCtrl), &params);
    auto* frame = new CRibbonTestFrame;
    // No delete on failure, because a frame window deletes itself when its window goes away.
    // m_pMainWnd is set only after success, so it is still null while OnCreate runs.
    if (!frame->Create(nullptr, "Ribbon Test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1100, 500))) {
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    return TRUE;
}

int CRibbonTestApp::ExitInstance() {
    // The handle goes back to the program's own module before the library is freed, so no later
    // resource lookup uses an unloaded module.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(m_resources);
    return CWinAppEx::ExitInstance();
}

void RibbonTest::Start() {
    m_app = std::make_unique<CRibbonTestApp>();
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(m_app->InitInstance());
    UiTest::ProcessEvents();
}

void RibbonTest::StartWithPane() {
    // The old application must be gone first: assigning straight to m_app would construct the
    // second object while the first still exists.
    Stop();
    m_app = std::make_unique<CRibbonTestApp>();
    m_app->m_withPane = true;
    ASSERT_TRUE(m_app->InitInstance());
    UiTest::ProcessEvents();
}

void RibbonTest::Stop() {
    // Makes a repeated call, or one before any start, do nothing.
    if (!m_app)
        return;
    // The window goes while the resource library is still loaded. The frame deletes itself in the
    // process, so the pointer is cleared before ExitInstance.
    if (m_app->m_pMainWnd)
        m_app->m_pMainWnd->DestroyWindow();
    m_app->m_pMainWnd = nullptr;
    m_app->ExitInstance();
    m_app.reset();
    UiTest::ProcessEvents();
}

void RibbonTest::ResizeFrame(int width, int height) {
    CRect window, client;
    Frame()->GetWindowRect(&window);
    Frame()->GetClientRect(&client);
    // The requested size is for the client area, so borders and caption are added. If a 1100 x 500
    // window had a 1084 x 461 client area, the extras would be 16 and 39, and asking for 800 x 400
    // would set the window to 816 x 439.
    const int extraX = window.Width() - client.Width();
    const int extraY = window.Height() - client.Height();
    Frame()->SetWindowPos(nullptr, 0, 0, width + extraX, height + extraY, SWP_NOMOVE | SWP_NOZORDER);
    Frame()->RecalcLayout();
    UiTest::ProcessEvents();
}
