/*
 * Runs the pattern maker's main window: it builds the ribbon and status bar, turns ribbon commands
 * into calls on the active view and its document, and keeps look, placement, edit mode and grid in
 * the program's profile. Start-up goes in stages: the constructor reads the look, OnCreate shows
 * the splash and builds the bars, the first ActivateFrame places the frame and restores mode and
 * grid, and ShowFirstTime brings it up. A close that arrives during these stages is remembered and
 * posted afterwards. Program, view and document may each be absent, so handlers test for them
 * before use.
 */
#include "patternmaker/frame/MainFrame.h"

#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/view/PreviewDlg.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/view/FillsmithView.h"

#include "shared/appinfo/VersionTexts.h"
#include "shared/controls/MakerStylePage.h"
#include "shared/controls/MyRibbonSlider.h"
#include "shared/makerframe/WindowPlacement.h"
#include "shared/shell/Looks.h"
#include "shared/shell/SplashDlg.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonPanel.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

using namespace SmithIds;

// The range handlers work out a look, tool or grid level from the distance between the command id
// and the first id of its range, so the ids within a range must stay consecutive and in order.
// OnUpdateNotDrawing serves several commands that are greyed while a line is being drawn.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND_RANGE(CmdFirstLook, CmdLastLook, &CMainFrame::OnApplicationLook)
    ON_UPDATE_COMMAND_UI_RANGE(CmdFirstLook, CmdLastLook, &CMainFrame::OnUpdateApplicationLook)
    ON_COMMAND_RANGE(CmdSelectTool, CmdLastTool, &CMainFrame::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CmdSelectTool, CmdLastTool, &CMainFrame::OnUpdateToolCommand)
    ON_COMMAND_RANGE(CmdGrid0, CmdGrid3, &CMainFrame::OnGridLevel)
    ON_UPDATE_COMMAND_UI_RANGE(CmdGrid0, CmdGrid3, &CMainFrame::OnUpdateNotDrawing)
    ON_COMMAND(ComboGrid, &CMainFrame::OnGridCombo)
    ON_UPDATE_COMMAND_UI(ComboGrid, &CMainFrame::OnUpdateNotDrawing)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CMainFrame::OnUpdateSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CMainFrame::OnUpdateNotDrawing)
    ON_COMMAND(CmdNewFill, &CMainFrame::OnNewFillPattern)
    ON_COMMAND(CmdNewMotif, &CMainFrame::OnNewMotif)
    ON_UPDATE_COMMAND_UI(CmdNewFill, &CMainFrame::OnUpdateNotDrawing)
    ON_UPDATE_COMMAND_UI(CmdNewMotif, &CMainFrame::OnUpdateNotDrawing)
    ON_COMMAND(CmdOptions, &CMainFrame::OnToolsOptions)
END_MESSAGE_MAP()

namespace {

CString Text(UINT id) {
    return AfxLoadString(id);
}

// The tooltip of a prompt string ("status\ntip").
CString TipOf(UINT id) {
    const CString prompt = AfxLoadString(id);
    const int newline = prompt.Find('\n');
    // For "Look\nChange the look" the newline is at 4 and the text from 5 on is returned. A prompt
    // without a newline is its own tooltip.
    return newline >= 0 ? prompt.Mid(newline + 1) : prompt;
}

} // namespace

// The look is only read here; OnCreate applies it once the window exists. Without a program the
// default look is used.
CMainFrame::CMainFrame(IFillsmithProgram* program) : m_pProgram(program) {
    m_nLook = program ? UINT(program->ProfileInt(ProgramName, "ApplicationLook", int(DefaultLook))) : DefaultLook;
}

CMainFrame::~CMainFrame() {
    // The splash object can outlive its window, so the handle is tested before the window is
    // destroyed.
    if (m_pSplash && m_pSplash->GetSafeHwnd())
        m_pSplash->DestroyWindow();
}

// Null when no view is active or the active one is of another class; callers test for it.
CFillsmithView* CMainFrame::View() const {
    return dynamic_cast<CFillsmithView*>(GetActiveView());
}

// Without a view no line is in progress, so the commands tied to OnUpdateNotDrawing stay enabled.
bool CMainFrame::LineInProgress() const {
    CFillsmithView* view = View();
    return view && view->LineInProgress();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = ClassName;
    return CFrameWndEx::PreCreateWindow(cs);
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    // The wheel belongs to the active window when that is another one of the program.
    CWnd* active = CWnd::GetActiveWindow();
    if (msg->message == WM_MOUSEWHEEL && active && active != this)
        return active->PreTranslateMessage(msg);
    return CFrameWndEx::PreTranslateMessage(msg);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Commands that arrive while a window holds the mouse are dropped.
    if (CWnd::GetCapture())
        return FALSE;
    return CFrameWndEx::OnCommand(wParam, lParam);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWndEx::OnCreate(cs) == -1)
        return -1;
    // The splash first: its pause runs while the ribbon, the document and the view are built.
    if (IFillsmithProgram* app = m_pProgram; !app || app->ShowsSplash()) {
        static constexpr SplashResources kSmithSplash{SplashTemplate, SplashPicture, SplashPictureControl, 1113, 1114};
        m_pSplash = ShowSplash(kSmithSplash, g_strProductVersion, g_strProgramVersion, app && !app->Partner(),
                               app && app->Language() == 1041, 1000);
        // A close asked for while the splash is up waits for the first showing.
        if (m_pSplash)
            m_bComingUp = TRUE;
    }
    // The stored look is in force before the ribbon and status bar are created. The call also
    // writes the same value back to the profile.
    OnApplicationLook(m_nLook);
    m_wndRibbonBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, RibbonBar);
    InitializeRibbon();
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, SmithIds::StatusBar))
        return -1;
    // Both panes start empty and are found again by id: SetModeText fills PaneMode, and
    // SetStatusInfo clears PaneInfo.
    m_wndStatusBar.AddElement(new CMFCRibbonStatusBarPane(PaneInfo, "", TRUE), Text(2289));
    m_wndStatusBar.AddExtendedElement(new CMFCRibbonStatusBarPane(PaneMode, "", TRUE), "");
    m_wndStatusBar.SetInformation(Text(57345));
    return 0;
}

// Builds the main menu, then the drawing and display categories, then the quick access bar.
// Elements are created with new and handed to the ribbon, which deletes them, so none may be
// deleted or shared here. The numbers after a label are indices into the images of its own
// category, so moving a button to another category means new indices.
void CMainFrame::InitializeRibbon() {
    // The size is set before loading, because it decides how the bitmap is divided into single
    // images.
    m_PanelImages.SetImageSize(CSize(16, 16));
    m_PanelImages.Load(2113);
    m_MainButton.SetImage(2112);
    // In a ribbon label the part after the newline is the key tip: this button has no text and
    // answers to f.
    m_MainButton.SetText("\nf");
    m_MainButton.SetToolTipText(Text(2260));
    m_wndRibbonBar.SetApplicationButton(&m_MainButton, CSize(45, 45));

    CMFCRibbonMainPanel* menu = m_wndRibbonBar.AddMainCategory(Text(2260), 2115, 2114, CSize(16, 16), CSize(32, 32));
    menu->Add(new CMFCRibbonButton(CmdFillMode, Text(3050), 1, 1));
    menu->Add(new CMFCRibbonButton(CmdMotifMode, Text(3051), 0, 0));
    menu->Add(new CMFCRibbonSeparator(TRUE));
    menu->Add(new CMFCRibbonButton(ID_FILE_OPEN, Text(2263), 2, 2));
    menu->Add(new CMFCRibbonButton(ID_FILE_SAVE, Text(2264), 3, 3));
    menu->Add(new CMFCRibbonButton(ID_FILE_SAVE_AS, Text(2265), 4, 4));
    menu->AddRecentFilesList(Text(2272), 300);
    menu->AddToBottom(new CMFCRibbonMainPanelButton(CmdOptions, Text(3010), 5));
    menu->AddToBottom(new CMFCRibbonMainPanelButton(ID_APP_EXIT, Text(2273), 6));

    CMFCRibbonCategory* draw = m_wndRibbonBar.AddCategory(Text(2274), 2501, 2500, CSize(16, 16), CSize(32, 32));
    CMFCRibbonPanel* panel = draw->AddPanel(Text(3020));
    auto* select = new CMFCRibbonButton(CmdSelectTool, Text(3021), 0, 0);
    select->AddSubItem(new CMFCRibbonButton(ID_EDIT_SELECT_ALL, Text(2279), -1));
    // The button itself runs the select tool; only its arrow opens the menu with Select All.
    select->SetDefaultCommand(TRUE);
    panel->Add(select);
    panel->Add(new CMFCRibbonButton(CmdPointEditTool, Text(3022), 1, 1));
    panel->Add(new CMFCRibbonSeparator());
    // Command, label and image advance together: i = 0 gives command 312, text 3052 and image 2,
    // and i = 3 gives 315, 3055 and 5.
    for (UINT i = 0; i < 4; ++i)
        panel->Add(new CMFCRibbonButton(312 + i, Text(3052 + i), int(2 + i), int(2 + i)));
    panel = draw->AddPanel(Text(2275));
    panel->Add(new CMFCRibbonButton(ID_EDIT_CUT, Text(2277), 8));
    panel->Add(new CMFCRibbonButton(ID_EDIT_COPY, Text(2278), 9));
    panel->Add(new CMFCRibbonButton(ID_EDIT_PASTE, Text(2276), 10));
    panel->Add(new CMFCRibbonButton(CmdDuplicate, Text(3023), 11));
    panel->Add(new CMFCRibbonButton(CmdDelete, Text(3024), 12));
    panel = draw->AddPanel(Text(3025));
    panel->Add(new CMFCRibbonButton(CmdMirrorTopBottom, Text(3026), 13));
    panel->Add(new CMFCRibbonButton(CmdMirrorLeftRight, Text(3027), 14));
    // Undo and redo have no place on a panel, but the quick access bar below lists their commands
    // and needs elements that carry their text and image.
    draw->AddHidden(new CMFCRibbonButton(ID_EDIT_UNDO, Text(3028), 6));
    draw->AddHidden(new CMFCRibbonButton(ID_EDIT_REDO, Text(3029), 7));

    CMFCRibbonCategory* display = m_wndRibbonBar.AddCategory(Text(3030), 2503, 2502, CSize(16, 16), CSize(32, 32));
    panel = display->AddPanel(Text(3031));
    panel->Add(new CMFCRibbonButton(CmdOpenTemplate, Text(3032), 0));
    auto* slider = new CMyMFCRibbonSlider(SliderTemplate, 70);
    slider->SetRange(0, 4);
    slider->SetZoomButtons(TRUE);
    slider->SetPosAndRemember(2, FALSE);
    panel->Add(slider);
    panel = display->AddPanel(Text(2290));
    panel->Add(new CMFCRibbonCheckBox(CmdPreview, Text(3033)));
    panel->Add(new CMFCRibbonCheckBox(SmithIds::StatusBar, Text(2289)));
    panel = display->AddPanel(Text(3034));
    // Wide enough for "Medium" and "Coarse" whole.
    auto* grid = new CMFCRibbonComboBox(ComboGrid, FALSE, 60, Text(3036));
    // The order is part of the meaning: entry 0 stands for grid level 3 and entry 3 for level 0.
    // SelectGridComboEntry and OnGridCombo both rely on it.
    for (UINT id : {3040u, 3041u, 3042u, 3043u})
        grid->AddItem(Text(id));
    panel->Add(grid);

    auto* looks = new CMFCRibbonButton(UINT(-1), "\no", m_PanelImages.ExtractIcon(0), FALSE, nullptr, TRUE);
    looks->SetMenu(LookMenu, FALSE, TRUE);
    // The menu button bears no command: its tooltip comes from its own string.
    looks->SetToolTipText(TipOf(2651));
    m_wndRibbonBar.AddToTabs(looks);

    // OnToolsOptions passes the same six commands to the options sheet, so a change to this list
    // belongs there too.
    CList<UINT, UINT> quick;
    for (UINT id : {CmdFillMode, CmdMotifMode, UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), UINT(ID_EDIT_UNDO), UINT(ID_EDIT_REDO)})
        quick.AddTail(id);
    m_wndRibbonBar.SetQuickAccessCommands(quick);
}

// ---- first showing and placement ----

void CMainFrame::ActivateFrame(int cmdShow) {
    // Kept in a local, since the member is cleared at once but the end of the method must still
    // know whether this was the first activation.
    const BOOL first = m_bFirstActivation;
    if (m_bFirstActivation) {
        m_bFirstActivation = FALSE;
        m_bComingUp = TRUE;
        // The splash's first paint handled the frame's posted idle message before the status bar
        // was there: the bar gets it now, where it did when the splash came at this point.
        if (m_pSplash)
            SetMessageText(AFX_IDS_IDLEMESSAGE);
        IFillsmithProgram* winApp = m_pProgram;
        WINDOWPLACEMENT placement = MakerPlacement::FromStored(
            winApp ? winApp->ProfileString(Sysenv, "Rect", "") : CString(), winApp ? winApp->ProfileInt(Sysenv, "icon", 0) : 0,
            winApp ? winApp->ProfileInt(Sysenv, "max", 0) : 0, CRect(10, 0, 700, 700));
        // Placed now, while the splash is up, but not shown: the frame would cover the splash.
        const WINDOWPLACEMENT hidden = m_Showing.Hold(placement);
        SetWindowPlacement(&hidden);
        // The edit mode and the grid as they were left.
        const int mode = winApp ? winApp->ProfileInt(Sysenv, "EditMode", 0) : 0;
        // The view gets its mode before a tool is chosen, because OnToolCommand asks the view for
        // it and refuses drawing tools in mode 1.
        if (CFillsmithView* view = View())
            view->SetEditMode(mode);
        if (winApp)
            winApp->StoreProfileInt(Sysenv, "EditMode", mode);
        // A stored mode other than 0 or 1 leaves the mode text and the tool as they are.
        if (mode == 0) {
            SetModeText(Text(StrFillMode));
            OnToolCommand(312);
        } else if (mode == 1) {
            SetModeText(Text(StrMotifMode));
            OnPointEditTool();
        }
        const int grid = winApp ? winApp->ProfileInt(Sysenv, "grid", 1) : 1;
        // Written straight to the document and not through OnGridLevel, which would mark a freshly
        // opened pattern as modified. A stored level outside 0 to 3 changes neither the document
        // nor the combo box.
        if (CFillsmithView* view = View(); view && view->GetDocument() && grid >= 0 && grid <= 3)
            view->GetDocument()->m_nGrid = grid;
        SelectGridComboEntry(grid);
    }
    CFrameWndEx::ActivateFrame(m_Showing.Activation(cmdShow));
    if (first) {
        // Cleared before the waiting close is posted, or OnClose would put it off again. Posting
        // lets this activation finish before the window goes.
        m_bComingUp = FALSE;
        if (m_bCloseWaiting)
            PostMessage(WM_CLOSE);
    }
}

void CMainFrame::ShowFirstTime() {
    // Release ends the hold that the first ActivateFrame began; UpdateWindow then paints at once,
    // without waiting for the message queue to run empty.
    CFrameWndEx::ActivateFrame(m_Showing.Release());
    UpdateWindow();
}

void CMainFrame::OnClose() {
    // Closing now would destroy the frame while it is still being built or activated, so the wish
    // is noted and ActivateFrame posts it again.
    if (m_bComingUp) {
        m_bCloseWaiting = TRUE;
        return;
    }
    CFrameWndEx::OnClose();
}

void CMainFrame::OnDestroy() {
    if (IFillsmithProgram* app = m_pProgram) {
        WINDOWPLACEMENT placement{};
        // GetWindowPlacement requires the length to be filled in beforehand.
        placement.length = sizeof(placement);
        // Read before the base class handles the message. The three entries written here are those
        // the first ActivateFrame reads at the next start; if the call fails, the earlier ones
        // stay.
        if (GetWindowPlacement(&placement)) {
            // A minimised window counts as maximised when any placement flag is set.
            const MakerPlacement::StoredPlacement stored =
                MakerPlacement::ToStored(placement, MakerPlacement::EMinimisedMaximised::AnyFlag);
            app->StoreProfileInt(Sysenv, "icon", stored.icon);
            app->StoreProfileInt(Sysenv, "max", stored.max);
            app->StoreProfileString(Sysenv, "Rect", stored.rect);
        }
    }
    CFrameWndEx::OnDestroy();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Dragging cannot make the frame smaller than 500 by 500 pixels.
    info->ptMinTrackSize = CPoint(500, 500);
}

// ---- looks and options ----

void CMainFrame::OnApplicationLook(UINT id) {
    CWaitCursor wait;
    m_nLook = id;
    // The looks are numbered from 0 here, so CmdFirstLook itself applies look 0.
    SuiteLooks::Apply(int(id) - int(CmdFirstLook));
    // The frame and its children are repainted at once, borders included, since the look also
    // colours the ribbon and the status bar.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ERASE);
    if (m_pProgram)
        m_pProgram->StoreProfileInt(ProgramName, "ApplicationLook", int(id));
}

void CMainFrame::OnUpdateApplicationLook(CCmdUI* ui) {
    ui->SetRadio(m_nLook == ui->m_nID);
}

const makerframe::StyleTable& CMainFrame::StyleTable() {
    // Static because callers receive a reference; the table is built on the first call.
    static const makerframe::StyleTable table{
        2606, 2607, 2608, {{{3013, 2215, 0}, {3014, 2216, 1}, {3015, 2217, 3}, {3016, 2218, 2}}}, 3};
    return table;
}

void CMainFrame::OnToolsOptions() {
    // The page's switch here is the status bar's.
    makerframe::StyleHost host;
    // The callbacks hold this frame's pointer, so they may be called only while the frame exists.
    host.currentLook = [this] { return int(m_nLook); };
    host.ribbonShown = [this] { return m_wndStatusBar.IsWindowVisible() != 0; };
    host.applyLook = [this](int look, int) { OnApplicationLook(UINT(look)); };
    // Hiding or showing the bar changes the room left for the view, so the layout is worked out
    // anew.
    host.showRibbon = [this](bool shown) {
        m_wndStatusBar.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        RecalcLayout();
    };
    makerframe::RunOptionsSheet(*this, m_wndRibbonBar,
                                {CmdFillMode, CmdMotifMode, UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), UINT(ID_EDIT_UNDO),
                                 UINT(ID_EDIT_REDO)},
                                {3011, 3012, 3017, 3018}, StyleTable(), std::move(host));
}

// ---- tools ----

void CMainFrame::OnSelectTool() {
    OnToolCommand(CmdSelectTool);
}

void CMainFrame::OnPointEditTool() {
    OnToolCommand(CmdPointEditTool);
}

// The one way to change tools: ribbon commands, start-up and mode changes all come through here.
void CMainFrame::OnToolCommand(UINT id) {
    CFillsmithView* view = View();
    if (!view)
        return;
    const int tool = int(id - CmdSelectTool);
    // The drawing tools have no use on a motif.
    if (tool >= ToolLine && view->EditMode() == 1)
        return;
    view->ChangeTool(tool);
}

void CMainFrame::OnUpdateToolCommand(CCmdUI* ui) {
    CFillsmithView* view = View();
    // The tool is worked out as in OnToolCommand, so the checked button is the one whose command
    // selected it.
    const int tool = int(ui->m_nID - CmdSelectTool);
    ui->SetCheck(view && view->CurrentToolId() == tool);
    // During a line no tool can be chosen, and drawing tools need edit mode 0.
    ui->Enable(view && !view->LineInProgress() && (tool < ToolLine || view->EditMode() == 0));
}

void CMainFrame::OnUpdateNotDrawing(CCmdUI* ui) {
    ui->Enable(!LineInProgress());
}

void CMainFrame::OnUpdateSave(CCmdUI* ui) {
    CFillsmithView* view = dynamic_cast<CFillsmithView*>(GetActiveView());
    CFillsmithDoc* doc = view ? view->GetDocument() : nullptr;
    // Greyed without a document; otherwise the document decides.
    ui->Enable(doc && doc->CanSave());
}

// ---- grid ----

void CMainFrame::SelectGridComboEntry(int level) {
    // Levels outside 0 to 3 have no entry and leave the selection alone. The list runs from level
    // 3 down, so level 1 selects entry 2.
    if (level < 0 || level > 3)
        return;
    if (auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(ComboGrid, FALSE)))
        combo->SelectItem(3 - level);
}

void CMainFrame::OnGridLevel(UINT id) {
    const int level = int(id - CmdGrid0);
    // The combo box follows even when the method returns early below, so a level chosen by command
    // or without a document still shows there.
    SelectGridComboEntry(level);
    CFillsmithView* view = View();
    CFillsmithDoc* doc = view ? view->GetDocument() : nullptr;
    // Choosing the present level again must not mark the document modified.
    if (!doc || doc->m_nGrid == level)
        return;
    doc->m_nGrid = level;
    doc->SetModifiedFlag(TRUE);
    if (m_pProgram)
        m_pProgram->StoreProfileInt(Sysenv, "grid", level);
    view->Invalidate();
}

void CMainFrame::OnGridCombo() {
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(ComboGrid, FALSE));
    const int entry = combo ? combo->GetCurSel() : -1;
    // Reverses the order of the list: entry 0 sends 203 and entry 2 sends 201. Entry 3, a missing
    // combo box and an empty selection (-1) all send 200.
    OnGridLevel(entry == 0 ? 203 : entry == 1 ? 202 : entry == 2 ? 201 : 200);
}

// ---- modes ----

void CMainFrame::SetMode(int mode) {
    CFillsmithView* view = View();
    if (!view)
        return;
    // Set before the tool below is chosen: while the view is still in mode 1, OnToolCommand would
    // refuse the drawing tool that fill mode starts with.
    view->SetEditMode(mode);
    // Stored so that the first ActivateFrame of the next run restores it.
    if (m_pProgram)
        m_pProgram->StoreProfileInt(Sysenv, "EditMode", mode);
    SetModeText(Text(mode == 1 ? StrMotifMode : StrFillMode));
    if (mode == 1)
        OnPointEditTool();
    else
        OnToolCommand(312);
    // The preview is optional; the cast gives null when none is there, and the step is skipped.
    if (auto* preview = dynamic_cast<CPreviewDlg*>(view->Preview()))
        preview->RecalcLayout(true);
    view->Invalidate();
}

void CMainFrame::SetFillMode() {
    SetMode(0);
}

void CMainFrame::SetMotifMode() {
    SetMode(1);
}

void CMainFrame::OnNewFillPattern() {
    // The switch is left to the program, not made directly through SetMode; without a program the
    // command does nothing.
    if (m_pProgram)
        m_pProgram->SwitchToMode(0);
}

void CMainFrame::OnNewMotif() {
    if (m_pProgram)
        m_pProgram->SwitchToMode(1);
}

void CMainFrame::SetTemplateSlider(int position) {
    CMFCRibbonElementArray sliders;
    // One id may belong to several elements, such as a copy on the quick access bar, so each
    // slider found is moved and they stay in agreement.
    m_wndRibbonBar.GetElementsByID(SliderTemplate, sliders);
    for (int i = 0; i < int(sliders.GetSize()); ++i)
        if (auto* slider = dynamic_cast<CMyMFCRibbonSlider*>(sliders[i]))
            slider->SetPosAndRemember(position, TRUE);
}

// ---- status texts ----

void CMainFrame::SetModeText(const CString& text) {
    if (CMFCRibbonBaseElement* pane = m_wndStatusBar.FindElement(PaneMode)) {
        pane->SetText(text);
        // A text of another length needs another pane width, so the bar is laid out again before
        // it is repainted.
        m_wndStatusBar.RecalcLayout();
        m_wndStatusBar.Invalidate();
    }
}

CString CMainFrame::ModeText() const {
    // FindElement is not const; the cast only serves the lookup, and nothing is changed.
    CMFCRibbonBaseElement* pane = const_cast<CMFCRibbonStatusBar&>(m_wndStatusBar).FindElement(PaneMode);
    return pane ? CString(pane->GetText()) : CString();
}

void CMainFrame::SetStatusInfo(const CString& text) {
    // The pane is emptied first, so that the bar's information text is the one message shown.
    if (CMFCRibbonBaseElement* pane = m_wndStatusBar.FindElement(PaneInfo))
        pane->SetText("");
    m_wndStatusBar.SetInformation(text);
}
