/*
 * Builds the editor's main window and ties its panes, rulers and services together. OnCreate makes
 * the ribbon, the status bar, the thread palette and the panes in that order, then activates the
 * frame once, which puts up the splash, applies the stored placement and leaves the frame hidden.
 * The panes are held by their base classes and reached through dynamic_cast to their interfaces,
 * so a pane that was not made is passed over. Placement, look and ruler visibility are read from
 * the application's settings and written back by OnApplicationLook and OnDestroy.
 */
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"

#include "editor/ui/dialogs/options/RealSimuOptDialog.h"
#include "charts/ColData.h"
#include "editor/ui/parts/EditorApplication.h"
#include "platform/ui/app/WinAppEx.h"
#include "shared/appinfo/Editions.h"
#include "shared/appinfo/VersionTexts.h"
#include "editor/ui/frame/dialogs/SplashDlg.h"
#include "editor/ui/frame/dialogs/WaitDlg.h"

#include "shared/shell/Looks.h"
#include "editor/ui/frame/mainframe/Placement.h"
#include "shared/makerframe/WindowPlacement.h"
#include "shared/reference/ReferenceWindow.h"
#include "editor/ui/frame/rulers/RulerBar.h"
#include "editor/model/io/drives/MachineDrives.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonSlider.h"

#include <QEventLoop>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

UINT CMainFrame::s_nAppLook = FrameIds::LookDefault;

namespace {

constexpr UINT kRedrawAll = 0x585;
constexpr int kSplashPauseMs = 1000;

CString LoadText(UINT id) {
    return AfxLoadString(id);
}

} // namespace

// Null as well when the application's main window is of another class, since the cast then fails.
CMainFrame* GetMainFrame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

// ---- construction and destruction ----

CMainFrame::CMainFrame() {
    IEditorApplication* app = GetEditorApplication();
    // The look is only read here. OnCreate applies it, once the base window exists.
    s_nAppLook = app ? UINT(app->WinApp().GetInt("ApplicationLook", int(FrameIds::LookDefault))) : FrameIds::LookDefault;
    if (app) {
        app->GetInstallFolder(m_strInstallFolder);
        // The layout copy tool and the frame's copy value agree from the start.
        app->GetTools().SetLayoutCopyKind(0);
        // Passes on the member's initial value, 5. OnLayoutCopyValue skips a value equal to the
        // member, so without this call the tools would not hear of 5 until another distance had
        // been chosen.
        app->GetTools().SetLayoutCopyValue(m_nLayoutCopyValue);
    }
    // The simulated machines are the ones the link program serves too.
    SetSimulatorFolder(MachineSimulatorFolderOfEnvironment());
}

CMainFrame::~CMainFrame() {
    m_pSplash.reset();
    CloseRealisticOptions();
    // The stamp dialog is held by a raw pointer and ended through its own Destroy(), unlike the
    // members in smart pointers, which free themselves.
    if (m_pStampDialog) {
        m_pStampDialog->Destroy();
        m_pStampDialog = nullptr;
    }
    m_TooltipImages.clear();
    DeletePaneBackgroundBrush();
}

IEditorApplication* CMainFrame::App() const {
    return GetEditorApplication();
}

// Null when there is no active view or when it is not an editing view. The print handlers and the
// command updates rely on this to tell the two situations apart from normal editing.
IEditingView* CMainFrame::View() const {
    return dynamic_cast<IEditingView*>(GetActiveView());
}

IEditorTools& CMainFrame::Tools() const {
    static CNoEditorTools noTools;
    IEditorApplication* app = App();
    return app ? app->GetTools() : noTools;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = "HoopdeskClass";
    return CFrameWndEx::PreCreateWindow(cs);
}

BOOL CMainFrame::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context) {
    return CFrameWndEx::LoadFrame(resourceId, defaultStyle, parent, context);
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    // The wheel belongs to the active window when that is another one (a modeless dialog).
    CWnd* active = CWnd::GetActiveWindow();
    if (msg->message == WM_MOUSEWHEEL && active && active != this)
        return active->PreTranslateMessage(msg);
    return CFrameWndEx::PreTranslateMessage(msg);
}

// ---- creation ----

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWndEx::OnCreate(cs) == -1)
        return -1;
    m_strTitleCopy = GetTitle();
    // Applied before the ribbon, the status bar and the panes are made. It also writes the same
    // look back to the settings.
    OnApplicationLook(s_nAppLook);

    m_wndRibbonBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, FrameIds::RibbonBar);
    InitializeRibbon();

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, FrameIds::StatusBar))
        return -1;
    m_wndStatusBar.AddElement(new CMFCRibbonStatusBarPane(FrameIds::StatusInformation, "", TRUE), LoadText(56));
    CMFCToolBarImages statusImages;
    statusImages.SetImageSize(CSize(14, 14));
    statusImages.Load(FrameIds::StatusBitmap);
    auto* grid = new CMFCRibbonButtonsGroup;
    grid->SetImages(&statusImages);
    grid->AddButton(new CMFCRibbonButton(8205, "\np", 0));
    m_wndStatusBar.AddExtendedElement(grid, LoadText(8700));
    auto* snap = new CMFCRibbonButtonsGroup;
    snap->SetImages(&statusImages);
    snap->AddButton(new CMFCRibbonButton(32824, "\n", 1));
    m_wndStatusBar.AddExtendedElement(snap, LoadText(8701));
    // The pointer is kept beside the status bar's own hold on the element, so that the percentage
    // can be changed later without a search by id.
    m_pZoomPercentPane = new CMFCRibbonStatusBarPane(FrameIds::StatusZoomPercent, "", FALSE, nullptr, "0000%");
    m_wndStatusBar.AddExtendedElement(m_pZoomPercentPane, LoadText(8703));
    auto* slider = new CMFCRibbonSlider(FrameIds::StatusZoomSlider, 100);
    slider->SetZoomButtons(TRUE);
    // The range reaches 65 to either side of 100, so the starting position 100 is the exact middle
    // of the slider.
    slider->SetRange(35, 165);
    slider->SetPos(100);
    m_wndStatusBar.AddExtendedElement(slider, LoadText(8704));

    CDockingManager::SetDockingMode(DT_SMART);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    // Comes before CreatePanes, so the thread palette exists by the time the panes are made. A
    // failure ends the creation of the whole frame.
    if (!CreateThreadPalette())
        return -1;
    // These two are static members of the pane class, not settings of one pane, and are set before
    // the first pane is created.
    CDockablePane::m_bHideInAutoHideMode = TRUE;
    CDockablePane::m_nSlideSteps = 8;
    if (!CreatePanes())
        return -1;

    m_wndRibbonBar.EnableToolTips(TRUE, TRUE);
    AdjustDockingLayout();
    // This is the first activation, so it takes the long path of ActivateFrame and ends with the
    // frame hidden.
    ActivateFrame(-1);
    // Until this is set RefreshRulers does nothing, so calls that come during creation do not
    // paint half-built rulers.
    m_bCreated = TRUE;
    // The first scan of the removable drives.
    OnDeviceChange(32000, 0);
    return 0;
}

BOOL CMainFrame::CreatePanes() {
    IEditorApplication* app = App();
    // A frame without an application is valid and simply has no panes, so this counts as success.
    if (!app)
        return TRUE;
    const CEditorParts& parts = app->GetParts();
    const UINT paneStyle = WS_CHILD | WS_VISIBLE | CBRS_RIGHT | CBRS_FLOAT_MULTI;
    // The members are references, so assigning attr.pane in the loop fills the frame's own pointer
    // and the table holds no second owner.
    struct AttrPane {
        const std::function<std::unique_ptr<CPaneDialog>()>& make;
        std::unique_ptr<CPaneDialog>& pane;
        UINT caption, templateId, id;
        int icon;
    };
    AttrPane attrPanes[] = {
        {parts.makeColorPane, m_pColorPane, 8720, 4155, FrameIds::ColorPane, 4},
        {parts.makeSewAttrPane, m_pSewAttrPane, 8722, 4156, FrameIds::SewAttrPane, 5},
        {parts.makeTextAttrPane, m_pTextAttrPane, 8723, 4157, FrameIds::TextAttrPane, 6},
    };
    for (AttrPane& attr : attrPanes) {
        // An empty factory means that this pane is not offered. A factory that is set but yields
        // no pane, or one that cannot be created, makes OnCreate fail.
        if (!attr.make)
            continue;
        attr.pane = attr.make();
        if (!attr.pane || !attr.pane->Create(LoadText(attr.caption), this, TRUE, attr.templateId, paneStyle, attr.id))
            return FALSE;
        attr.pane->SetIcon(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(attr.icon)), FALSE);
    }
    if (parts.makeSewingOrderWindow) {
        m_pSewingOrder = parts.makeSewingOrderWindow();
        if (!m_pSewingOrder || !m_pSewingOrder->Create(LoadText(8724), this, CRect(0, 0, 140, 400), TRUE,
                                                       FrameIds::SewingOrderWindow,
                                                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT,
                                                       AFX_CBRS_REGULAR_TABS,
                                                       AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE))
            return FALSE;
    }
    if (parts.makeSimulatorPane) {
        m_pSimulator = parts.makeSimulatorPane();
        // Its creation is not tested: the editor runs without a simulator.
        if (m_pSimulator && !m_pSimulator->Create(LoadText(8694), this, TRUE, 1684,
                                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_BOTTOM,
                                                  FrameIds::SimulatorPane))
            m_pSimulator.reset();
    }
    if (parts.makeRuler) {
        m_pHorzRuler = parts.makeRuler(this, TRUE, FrameIds::HorizontalRuler);
        m_pVertRuler = parts.makeRuler(this, FALSE, FrameIds::VerticalRuler);
        // The rulers come as a pair: with a factory given, one missing ruler fails the frame.
        if (!m_pHorzRuler || !m_pVertRuler)
            return FALSE;
    }

    for (CPaneDialog* pane : {m_pColorPane.get(), m_pSewAttrPane.get(), m_pTextAttrPane.get()})
        if (pane)
            pane->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    if (m_pSewingOrder)
        m_pSewingOrder->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    if (m_pSimulator) {
        // The simulator may dock at the top or bottom, the other panes at the left or right. It is
        // docked before them, and the sewing order window before the attribute panes.
        m_pSimulator->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        DockPane(m_pSimulator.get());
        m_pSimulator->ShowPane(TRUE, TRUE, TRUE);
    }
    if (m_pSewingOrder)
        DockPane(m_pSewingOrder.get());
    // The attribute panes share one tabbed pane, headed by the first that exists.
    CDockablePane* head = nullptr;
    for (CPaneDialog* pane : {m_pColorPane.get(), m_pSewAttrPane.get(), m_pTextAttrPane.get()}) {
        if (!pane)
            continue;
        if (!head) {
            DockPane(pane);
            head = pane;
            continue;
        }
        CDockablePane* tabbed = nullptr;
        // The pane joins the head as a tab without being activated. The call may hand back the
        // tabbed pane that now holds both, and the next pane must then attach to that. With all
        // three present, colour is docked, sewing joins colour, and text joins their shared tabbed
        // pane.
        pane->AttachToTabWnd(head, DM_SHOW, FALSE, &tabbed);
        if (tabbed)
            head = tabbed;
    }
    // The later tabs were attached after the colour pane, so it is activated last to lie in front.
    if (m_pColorPane)
        m_pColorPane->ShowPane(TRUE, TRUE, TRUE);
    return TRUE;
}

void CMainFrame::InitializePanes() {
    IEditorApplication* app = App();
    // A missing setting counts as shown. OnDestroy writes the same key from the horizontal ruler's
    // visibility.
    const BOOL shown = app ? app->WinApp().GetInt("rulerbar", 1) : TRUE;
    if (m_pHorzRuler && m_pVertRuler) {
        AddPane(m_pHorzRuler.get());
        AddPane(m_pVertRuler.get());
        // The first call asks for a delayed layout and the second does not, so both rulers are
        // laid out in one go.
        m_pHorzRuler->ShowPane(shown, TRUE, FALSE);
        m_pVertRuler->ShowPane(shown, FALSE, FALSE);
    }
    // A cast from a null pane gives null too, so one test covers a missing pane and a pane without
    // the interface.
    if (auto* color = dynamic_cast<IColorPane*>(m_pColorPane.get()))
        color->InitializePane();
    if (auto* sewAttr = dynamic_cast<ISewAttrPane*>(m_pSewAttrPane.get()))
        sewAttr->Initialize();
    if (auto* textAttr = dynamic_cast<ITextAttrPane*>(m_pTextAttrPane.get()))
        textAttr->CreateChildren();
    if (auto* order = dynamic_cast<ISewingOrderWindow*>(m_pSewingOrder.get()))
        order->InitializePane();
}

void CMainFrame::ShowStoredReferenceWindow() {
    IEditorApplication* app = App();
    if (app && app->WinApp().GetProfileInt("Hoopdesk", "RefWndShow", 0) != 0)
        ToggleReferenceWindow();
}

// ---- first activation and placement ----

void CMainFrame::ActivateFrame(int cmdShow) {
    // The caller's cmdShow has no effect on either path. From the second call on, a hidden frame
    // is shown with the state saved by ApplyStoredPlacement, and a visible one is passed -1.
    if (!m_bFirstActivation) {
        (void)cmdShow;
        // Showing the hidden frame keeps the stored placement's state (a maximised frame stays
        // maximised) instead of restoring it to normal.
        CFrameWndEx::ActivateFrame(IsWindowVisible() ? -1 : m_nPlacementShow);
        return;
    }
    ShowSplash();
    // Cleared before the placement is applied, so an activation that this might set off would take
    // the short path and not start the splash again.
    m_bFirstActivation = FALSE;
    ApplyStoredPlacement();
    RecalcLayout(TRUE);
    // Hidden: the application shows the frame later in its start-up.
    CFrameWndEx::ActivateFrame(SW_HIDE);
}

void CMainFrame::ShowSplash() {
    IEditorApplication* app = App();
    if (!app || !app->ShowsSplash())
        return;
    // Shown by the application at its start, its pause already running.
    if (std::unique_ptr<CSplashDlg> early = app->TakeStartSplash()) {
        // The frame takes over ownership of the early splash, so no second one is made and the
        // pause is not started anew.
        m_pSplash = std::move(early);
        return;
    }
    m_pSplash = ::ShowSplash(EditorSplash, g_strProductVersion, g_strProgramVersion, !app->IsPartnerBrand(),
                             app->LanguageId() == Editions::LanguageJapanese, kSplashPauseMs);
}

void CMainFrame::FinishSplashPause() {
    if (m_pSplash)
        m_pSplash->FinishPause(this);
}

void CMainFrame::ApplyStoredPlacement() {
    IEditorApplication* app = App();
    if (!app)
        return;
    CRect present;
    GetWindowRect(&present);
    // The present corner goes in along with the stored text and the screens' work areas, and
    // whether this is the first editor instance also bears on the result.
    const CRect normal = FramePlacement::NormalRect(app->WinApp().GetProfileString("Sysenv", "Rect", ""),
                                                    app->IsFirstEditorInstance(), present.TopLeft(),
                                                    FramePlacement::ScreenWorkAreas());
    const int icon = int(app->WinApp().GetProfileInt("Sysenv", "icon", 0));
    const int max = int(app->WinApp().GetProfileInt("Sysenv", "max", 0));
    WINDOWPLACEMENT placement = MakerPlacement::FromStored(normal, icon, max);
    // Moves the maximised window out by one border width, so its edge lies just outside the
    // screen. With a border of 1 pixel the position is (-1, -1).
    placement.ptMaxPosition = CPoint(-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER));
    // Kept because the frame is hidden right after this, and the next ActivateFrame needs to know
    // whether to show it normal, minimised or maximised.
    m_nPlacementShow = int(placement.showCmd);
    SetWindowPlacement(&placement);
}

// The base handler comes last: the simulation, the dialogs and the placement all need the frame's
// window still in place. A pane object can outlive its window, so m_hWnd is tested as well as the
// pointer.
void CMainFrame::OnDestroy() {
    if (auto* simulator = dynamic_cast<ISimulatorPane*>(m_pSimulator.get()); simulator && m_pSimulator->m_hWnd)
        simulator->StopSimulation(TRUE, TRUE);
    // The dialogs write their settings as they go, while the frame still stands.
    if (m_pImportDlg) {
        m_pImportDlg->DestroyWindow();
        m_pImportDlg.reset();
    }
    if (m_pReferenceWnd) {
        m_pReferenceWnd->DestroyWindow();
        m_pReferenceWnd.reset();
    }
    IEditorApplication* app = App();
    if (app) {
        WINDOWPLACEMENT placement{};
        // GetWindowPlacement requires the length to be filled in before the call.
        placement.length = sizeof(WINDOWPLACEMENT);
        GetWindowPlacement(&placement);
        const MakerPlacement::StoredPlacement stored =
            MakerPlacement::ToStored(placement, MakerPlacement::EMinimisedMaximised::AnyFlag);
        app->WinApp().WriteProfileString("Sysenv", "Rect", stored.rect);
        app->WinApp().WriteProfileInt("Sysenv", "icon", stored.icon);
        app->WinApp().WriteProfileInt("Sysenv", "max", stored.max);
        // Without a ruler window the stored value stays as it was, so a session without rulers
        // does not overwrite the user's choice.
        if (m_pHorzRuler && m_pHorzRuler->m_hWnd)
            app->WinApp().WriteInt("rulerbar", m_pHorzRuler->IsVisible() ? 1 : 0);
    }
    CFrameWndEx::OnDestroy();
}

// ---- looks ----

void CMainFrame::OnApplicationLook(UINT id) {
    BeginWaitCursor();
    s_nAppLook = id;
    DeletePaneBackgroundBrush();
    // The look commands 23 to 31 in the suite's order of looks.
    SuiteLooks::Apply(int(id) - 23);
    if (IEditorApplication* app = App()) {
        // The resource library is loaded after the look is set and before the redraw, so the
        // repaint already draws with the new look's resources.
        app->LoadResourceLibrary();
        RedrawFrame(nullptr, nullptr, kRedrawAll);
        app->WinApp().WriteInt("ApplicationLook", int(id));
    }
    EndWaitCursor();
}

void CMainFrame::OnUpdateApplicationLook(CCmdUI* cmdUI) {
    if (!View()) {
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->SetRadio(s_nAppLook == cmdUI->m_nID);
}

BOOL CMainFrame::RedrawFrame(LPCRECT rect, CRgn* region, UINT flags) {
    // Answers TRUE with nothing drawn when there is no active view or window, so callers cannot
    // read the result as proof of a repaint.
    if (!GetActiveView() || !m_hWnd)
        return TRUE;
    return RedrawWindow(rect, region, flags);
}

UINT CMainFrame::OnPowerBroadcast(UINT event, LPARAM) {
    // On waking from suspend the resource library is loaded again. Other power events are ignored.
    if (event == PBT_APMRESUMESUSPEND)
        if (IEditorApplication* app = App())
            app->LoadResourceLibrary();
    return 0;
}

// ---- thread palette ----

namespace {

// A palette of the thread colours from id 96 up to the database's next free id; null when its
// block cannot be had.
HGLOBAL MakeThreadPaletteBlock(const CColData& colors, UINT& count) {
    const UINT next = colors.GetNextID();
    // The comparison keeps the unsigned subtraction from wrapping. A next id of 100 gives 4
    // entries, for ids 96 to 99, and a next id of 96 or less gives none.
    count = next > 96 ? next - 96 : 0;
    // The header takes 4 bytes and each entry 4, so the size holds 4 bytes to spare: 4 entries get
    // 24 bytes and use 20. The caller owns the block and must free it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8 + 4 * SIZE_T(count));
    if (!block)
        return nullptr;
    auto* palette = static_cast<LOGPALETTE*>(GlobalLock(block));
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(count);
    // The entries begin right behind the two 16-bit header fields, hence the offset of 4.
    auto* entries = reinterpret_cast<PALETTEENTRY*>(reinterpret_cast<BYTE*>(palette) + 4);
    for (UINT i = 0; i < count; ++i) {
        const COLORREF color = colors.GetRGBValue(96 + i);
        entries[i] = PALETTEENTRY{GetRValue(color), GetGValue(color), GetBValue(color), 0};
    }
    // The block is movable, so the pointers are good only while it is locked. It goes back
    // unlocked, and the caller locks it again to read it.
    GlobalUnlock(block);
    return block;
}

} // namespace

BOOL CMainFrame::CreateThreadPalette() {
    IEditorApplication* app = App();
    // Having no application is no failure here, unlike in BuildThreadPalette: FALSE would make
    // OnCreate give up the frame.
    if (!app)
        return TRUE;
    UINT count = 0;
    HGLOBAL block = MakeThreadPaletteBlock(app->GetColData(), count);
    if (!block)
        return FALSE;
    const BOOL created = m_ThreadPalette.CreatePalette(static_cast<const LOGPALETTE*>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return created;
}

// Replaces the palette of a running frame, as CreateThreadPalette makes the first one. Here a
// failed allocation is told to the user.
BOOL CMainFrame::BuildThreadPalette() {
    IEditorApplication* app = App();
    if (!app)
        return FALSE;
    UINT count = 0;
    HGLOBAL block = MakeThreadPaletteBlock(app->GetColData(), count);
    if (!block) {
        AfxMessageBox(AfxLoadString(8850));
        return FALSE;
    }
    // The old palette goes only once the new block is ready, so a failed allocation leaves the
    // current palette in use. It has to go before CreatePalette, which needs an empty object.
    m_ThreadPalette.DeleteObject();
    const BOOL created = m_ThreadPalette.CreatePalette(static_cast<const LOGPALETTE*>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return created;
}

// ---- services ----

void CMainFrame::SetStatusText(LPCTSTR text) {
    if (!m_wndStatusBar.m_hWnd)
        return;
    // The information element's own text is emptied first, so an earlier label there does not
    // stand beside the new text.
    if (CMFCRibbonBaseElement* pane = m_wndStatusBar.FindElement(FrameIds::StatusInformation))
        pane->SetText("");
    m_wndStatusBar.SetInformation(text);
}

void CMainFrame::OnSelectionChanged() {
    if (auto* order = dynamic_cast<ISewingOrderWindow*>(m_pSewingOrder.get()); order && m_pSewingOrder->m_hWnd)
        order->UpdateVisibility();
    UpdateRibbonContext(FALSE);
    RefreshRulers();
}

// Clears the list first and then the view. Without an editing view the list is still cleared, but
// the timer, the repaint and the focus are left alone.
void CMainFrame::ClearSewingOrderSelection() {
    if (auto* order = dynamic_cast<ISewingOrderWindow*>(m_pSewingOrder.get()); order && m_pSewingOrder->m_hWnd)
        order->DeselectAll(TRUE);
    IEditingView* view = View();
    if (!view)
        return;
    if (view->IsHighlightTimerRunning())
        view->StopHighlightTimer();
    view->InvalidateViewRect(FALSE, nullptr);
    // The focus goes back to the view, so the keyboard works on the design again and not on the
    // list.
    if (CView* window = GetActiveView())
        window->SetFocus();
}

void CMainFrame::RefreshRulers() {
    if (!m_bCreated)
        return;
    for (CBasePane* ruler : {m_pHorzRuler.get(), m_pVertRuler.get()}) {
        if (ruler && ruler->m_hWnd) {
            ruler->Invalidate();
            // Paints at once instead of waiting for the next paint message, so the rulers keep up
            // with the view.
            ruler->UpdateWindow();
        }
    }
}

void CMainFrame::SetUnit(int unit) {
    // A ruler of another class than CRulerBar is passed over, but RefreshRulers still repaints it.
    for (CBasePane* ruler : {m_pHorzRuler.get(), m_pVertRuler.get()})
        if (auto* bar = dynamic_cast<CRulerBar*>(ruler))
            bar->SetUnit(unit);
    RefreshRulers();
}

void CMainFrame::UpdateRulerCursor(CPoint point, int index) {
    // Hidden rulers get no marks, which spares work on a call that follows the pointer.
    for (CBasePane* ruler : {m_pHorzRuler.get(), m_pVertRuler.get()})
        if (auto* bar = dynamic_cast<CRulerBar*>(ruler); bar && bar->GetSafeHwnd() && bar->IsVisible())
            bar->SetCursorMark(point.x, point.y, index);
}

// Brings the controls that show lengths in line with the view's unit. The lists, the status text
// and the two attribute panes are refreshed after the edit fields, so they are filled with the new
// unit in force.
void CMainFrame::RefreshUnitControls() {
    IEditingView* view = View();
    if (m_pStampDialog && view)
        m_pStampDialog->SetUnit(view->GetUnit());
    for (UINT id : {FrameIds::GridIntervalEdit, FrameIds::LayoutCopyValueEdit}) {
        CMFCRibbonElementArray elements;
        m_wndRibbonBar.GetElementsByID(id, elements);
        // An id can stand for several elements of the ribbon, so each edit found is switched. Unit
        // 0 counts as metric, and so does a frame without an editing view.
        for (INT_PTR i = 0; i < elements.GetSize(); ++i)
            if (auto* edit = dynamic_cast<CFloatRibbonEdit*>(elements[i]))
                edit->SetMetric(!view || view->GetUnit() == 0);
    }
    FillCornerRadiusList();
    FillTextSizeList();
    if (IEditorApplication* app = App()) {
        if (IEditorDocument* document = app->GetEditorDocument()) {
            CString status;
            document->UpdateStatusText(status);
            SetStatusText(status);
        }
    }
    if (auto* sewAttr = dynamic_cast<ISewAttrPane*>(m_pSewAttrPane.get()); sewAttr && m_pSewAttrPane->m_hWnd) {
        sewAttr->OnUnitChanged();
        sewAttr->UpdateFromSelection(FALSE, FALSE);
    }
    if (auto* textAttr = dynamic_cast<ITextAttrPane*>(m_pTextAttrPane.get()); textAttr && m_pTextAttrPane->m_hWnd)
        textAttr->ApplyTextAttr();
}

// ---- frame services for the panes and the simulator ----

void CMainFrame::StopStitchSimulation(BOOL keep) {
    if (auto* simulator = dynamic_cast<ISimulatorPane*>(m_pSimulator.get()); simulator && m_pSimulator->m_hWnd)
        simulator->StopSimulation(keep, FALSE);
    // Runs even without a simulator window, so the sewing order list is brought up to date either
    // way.
    RefreshSewingOrderDialog();
}

BOOL CMainFrame::PauseStitchSimulation() {
    if (auto* simulator = dynamic_cast<ISimulatorPane*>(m_pSimulator.get()); simulator && m_pSimulator->m_hWnd)
        return simulator->PausePlayback();
    // FALSE also stands for a missing simulator, so a caller cannot tell that from a FALSE given
    // by the simulator itself.
    return FALSE;
}

void CMainFrame::ResumeStitchSimulation() {
    if (auto* simulator = dynamic_cast<ISimulatorPane*>(m_pSimulator.get()); simulator && m_pSimulator->m_hWnd)
        simulator->ResumePlayback();
}

void CMainFrame::RefreshSewingOrderDialog() {
    if (auto* order = dynamic_cast<ISewingOrderWindow*>(m_pSewingOrder.get()); order && m_pSewingOrder->m_hWnd)
        order->UpdateVisibility();
}

// Each bit of the mask picks one pane: 1 colour, 2 sewing attributes, 4 text attributes. A mask of
// 5 refreshes colour and text. The two flags reach the sewing attribute pane alone.
void CMainFrame::RefreshPanes(int mask, BOOL first, BOOL second) {
    if (mask & 1)
        if (auto* color = dynamic_cast<IColorPane*>(m_pColorPane.get()); color && m_pColorPane->m_hWnd)
            color->UpdateFromSelection();
    if (mask & 2)
        if (auto* sewAttr = dynamic_cast<ISewAttrPane*>(m_pSewAttrPane.get()); sewAttr && m_pSewAttrPane->m_hWnd)
            sewAttr->UpdateFromSelection(first, second);
    if (mask & 4)
        if (auto* textAttr = dynamic_cast<ITextAttrPane*>(m_pTextAttrPane.get()); textAttr && m_pTextAttrPane->m_hWnd)
            textAttr->UpdateForTool();
}

void CMainFrame::ShowTextAttrPane() {
    if (!m_pTextAttrPane || !m_pTextAttrPane->m_hWnd)
        return;
    m_pTextAttrPane->ShowPane(TRUE, TRUE, TRUE);
    m_pTextAttrPane->SetFocus();
    if (m_pHorzRuler && m_pHorzRuler->IsVisible())
        RefreshRulers();
    // Showing the pane can change the space left for the view, so the layout is worked out again
    // at the end.
    RecalcLayout();
}

// ---- showing and hiding the panes ----

void CMainFrame::TogglePane(CBasePane* pane) {
    if (!pane || !pane->m_hWnd)
        return;
    pane->ShowPane(!pane->IsVisible(), FALSE, TRUE);
    RecalcLayout();
}

void CMainFrame::UpdatePaneCommand(CCmdUI* cmdUI, CBasePane* pane) {
    const BOOL exists = pane && pane->m_hWnd;
    cmdUI->Enable(exists && View() != nullptr);
    // The mark follows the pane's visibility even while the command is disabled for lack of an
    // editing view.
    cmdUI->SetCheck(exists && pane->IsVisible() ? 1 : 0);
}

void CMainFrame::OnShowSimulatorPane() { TogglePane(m_pSimulator.get()); }
void CMainFrame::OnUpdateShowSimulatorPane(CCmdUI* cmdUI) { UpdatePaneCommand(cmdUI, m_pSimulator.get()); }
void CMainFrame::OnShowSewAttrPane() { TogglePane(m_pSewAttrPane.get()); }
void CMainFrame::OnUpdateShowSewAttrPane(CCmdUI* cmdUI) { UpdatePaneCommand(cmdUI, m_pSewAttrPane.get()); }
void CMainFrame::OnShowColorPane() { TogglePane(m_pColorPane.get()); }
void CMainFrame::OnUpdateShowColorPane(CCmdUI* cmdUI) { UpdatePaneCommand(cmdUI, m_pColorPane.get()); }
void CMainFrame::OnShowTextAttrPane() { TogglePane(m_pTextAttrPane.get()); }
void CMainFrame::OnUpdateShowTextAttrPane(CCmdUI* cmdUI) { UpdatePaneCommand(cmdUI, m_pTextAttrPane.get()); }

// ---- printing: the view's commands, or the preview's while it shows ----

void CMainFrame::OnFilePrint() {
    // The second test matters: in the print preview there is an active view, but it is no editing
    // view, so the command falls through to the preview's own print command below.
    if (CView* view = GetActiveView(); view && View()) {
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        return;
    }
    if (IsPrintPreview())
        PostMessage(WM_COMMAND, FrameIds::PreviewPrint);
}

void CMainFrame::OnFilePrintPreview() {
    if (CView* view = GetActiveView(); view && View()) {
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        return;
    }
    // While the preview shows, the same command closes it, so the button works as a switch.
    if (IsPrintPreview())
        PostMessage(WM_COMMAND, FrameIds::PreviewClose);
}

// The editing view decides; in the print preview the preview's own commands stand.
void CMainFrame::OnUpdateFilePrint(CCmdUI* cmdUI) {
    if (CView* view = GetActiveView(); view && View())
        view->OnCmdMsg(cmdUI->m_nID, CN_UPDATE_COMMAND_UI, cmdUI, nullptr);
}

void CMainFrame::OnUpdateFilePrintPreview(CCmdUI* cmdUI) {
    if (CView* view = GetActiveView(); view && View())
        view->OnCmdMsg(cmdUI->m_nID, CN_UPDATE_COMMAND_UI, cmdUI, nullptr);
    // Set after the view's own update, so the mark shows the preview's state whatever the view
    // did.
    cmdUI->SetCheck(IsPrintPreview());
}

void CMainFrame::OnUpdatePrintMenu(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
}

// ---- messages of other parts ----

LRESULT CMainFrame::OnCloseRealViewOptions(WPARAM, LPARAM) {
    CloseRealisticOptions();
    return 1;
}

LRESULT CMainFrame::OnTopWizardMessage(WPARAM, LPARAM) {
    if (IEditorApplication* app = App())
        app->OnTopWizard();
    return 0;
}

LRESULT CMainFrame::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    // The base gets zeros, while the reference window is passed the message's real parameters.
    CFrameWndEx::OnIdleUpdateCmdUI(0, 0);
    // The reference window is no child of the frame: its toolbar and view hear the pass too.
    if (m_pReferenceWnd && m_pReferenceWnd->GetSafeHwnd())
        m_pReferenceWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
    return 0;
}

void CMainFrame::ToggleReferenceWindow() {
    if (m_pReferenceWnd) {
        // Closing is posted, not done here, so the window is not destroyed in the middle of the
        // command that asked for it. The pointer stays set until that message is handled.
        PostMessage(FrameIds::MsgCloseReferenceWindow);
        return;
    }
    auto window = std::make_unique<CReferenceWindow>(this, m_referenceHost);
    // A window without a handle is dropped and the member stays null, so the next toggle tries to
    // open it afresh.
    if (window->GetSafeHwnd())
        m_pReferenceWnd = std::move(window);
}

void CMainFrame::OnUpdateToggleReferenceWindow(CCmdUI* cmdUI) {
    IEditorApplication* app = App();
    cmdUI->SetCheck(m_pReferenceWnd != nullptr);
    // Enabling depends on the editor being idle, but the mark does not: an open window stays
    // marked while the command is disabled.
    cmdUI->Enable(app && app->IsEditorIdle());
}

