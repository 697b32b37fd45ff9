#include "fontmaker/frame/MainFrame.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/frame/PreviewWindow.h"
#include "fontmaker/frame/SelLetterDlg.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/tools/PunchTool.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/appinfo/VersionTexts.h"
#include "shared/controls/MakerStylePage.h"
#include "shared/controls/MyRibbonSlider.h"
#include "shared/makerframe/WindowPlacement.h"
#include "shared/shell/Looks.h"
#include "shared/shell/SplashDlg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/os/time/Clock.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButtonsGroup.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonEdit.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonPanel.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

using namespace GlyphIds;

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND_RANGE(CmdFirstLook, CmdLastLook, &CMainFrame::OnApplicationLook)
    ON_UPDATE_COMMAND_UI_RANGE(CmdFirstLook, CmdLastLook, &CMainFrame::OnUpdateApplicationLook)
    ON_COMMAND_RANGE(CmdSelect, GalleryPunch, &CMainFrame::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CmdSelect, GalleryPunch, &CMainFrame::OnUpdateToolCommand)
    ON_COMMAND(CmdPreview, &CMainFrame::OnPreview)
    ON_UPDATE_COMMAND_UI(CmdPreview, &CMainFrame::OnUpdatePreview)
    ON_MESSAGE(FmClosePreview, &CMainFrame::OnClosePreview)
    ON_COMMAND(CmdLetterPopup, &CMainFrame::OnLetterPopup)
    ON_UPDATE_COMMAND_UI(CmdLetterPopup, &CMainFrame::OnUpdateNotPunching)
    ON_COMMAND(ElementLetter, &CMainFrame::OnLetterPopup)
    ON_UPDATE_COMMAND_UI(ElementLetter, &CMainFrame::OnUpdateNotPunching)
    ON_MESSAGE(FmCloseLetterPopup, &CMainFrame::OnCloseLetterPopup)
    ON_MESSAGE(FmLetterPicked, &CMainFrame::OnLetterPicked)
    ON_COMMAND(CmdCustomise, &CMainFrame::OnCustomise)
    ON_REGISTERED_MESSAGE(AFX_WM_ON_RIBBON_CUSTOMIZE, &CMainFrame::OnRibbonCustomize)
    ON_UPDATE_COMMAND_UI(CmdCustomise, &CMainFrame::OnUpdateNotPunching)
    ON_COMMAND(CmdLetterSet, &CMainFrame::OnEditLetterSet)
    ON_UPDATE_COMMAND_UI(CmdLetterSet, &CMainFrame::OnUpdateNotPunching)
    ON_COMMAND(CmdBrowseLetters, &CMainFrame::OnBrowseLetters)
    ON_UPDATE_COMMAND_UI(CmdBrowseLetters, &CMainFrame::OnUpdateNotPunching)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CMainFrame::OnUpdateSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CMainFrame::OnUpdateNotPunching)
    ON_COMMAND(CmdPrevLetter, &CMainFrame::OnPreviousLetter)
    ON_UPDATE_COMMAND_UI(CmdPrevLetter, &CMainFrame::OnUpdatePreviousLetter)
    ON_COMMAND(CmdNextLetter, &CMainFrame::OnNextLetter)
    ON_UPDATE_COMMAND_UI(CmdNextLetter, &CMainFrame::OnUpdateNextLetter)
END_MESSAGE_MAP()

namespace {

CString Text(UINT id) {
    return AfxLoadString(id);
}

// The tooltip of a prompt string ("status\ntip").
CString TipOf(UINT id) {
    const CString prompt = AfxLoadString(id);
    const int newline = prompt.Find('\n');
    return newline >= 0 ? prompt.Mid(newline + 1) : prompt;
}

FontMakerValues* ValuesOf(IGlyphProgram* program) {
    return program ? &program->Values() : nullptr;
}

bool Punching(IGlyphProgram* program) {
    FontMakerValues* v = ValuesOf(program);
    return v && v->punchInProgress;
}

} // namespace

CMainFrame::CMainFrame(IGlyphProgram* program) : m_pProgram(program) {
    m_nLook = program ? UINT(program->ProfileInt(Section, "ApplicationLook", int(DefaultLook))) : DefaultLook;
}

CMainFrame::~CMainFrame() {
    if (m_pSplash && m_pSplash->GetSafeHwnd())
        m_pSplash->DestroyWindow();
    if (m_pPreview && m_pPreview->GetSafeHwnd())
        m_pPreview->DestroyWindow();
    if (m_pLetterPopup && m_pLetterPopup->GetSafeHwnd())
        m_pLetterPopup->DestroyWindow();
}

bool CMainFrame::Japanese() const {
    FontMakerValues* v = ValuesOf(m_pProgram);
    return v && v->languageId == FontMakerValues::kLanguageJapanese;
}

CGlyphwrightView* CMainFrame::View() const {
    return dynamic_cast<CGlyphwrightView*>(GetActiveView());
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
    // Nothing acts in the middle of a tool's drag on the view.
    if (CWnd* capture = CWnd::GetCapture(); capture && capture == GetActiveView())
        return FALSE;
    return CFrameWndEx::OnCommand(wParam, lParam);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWndEx::OnCreate(cs) == -1)
        return -1;
    // The splash first: its pause runs while the ribbon, the document and the view are built.
    if (!m_pProgram || m_pProgram->ShowsSplash()) {
        static constexpr SplashResources kGlyphSplash{SplashTemplate, SplashPicture, SplashPictureControl, 254, 0};
        const FontMakerValues* values = ValuesOf(m_pProgram);
        m_pSplash = ShowSplash(kGlyphSplash, g_strProductVersion, g_strProgramVersion,
                               AfxLoadString(BrandString) == "MORVANE",
                               values && values->languageId == FontMakerValues::kLanguageJapanese, 1000);
        // A close asked for while the splash is up waits for the first showing.
        if (m_pSplash)
            m_bComingUp = TRUE;
    }
    OnApplicationLook(m_nLook);
    m_wndRibbonBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, RibbonBar);
    BuildRibbon();
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, GlyphIds::StatusBar))
        return -1;
    m_wndStatusBar.AddElement(new CMFCRibbonStatusBarPane(StatusPane, "", TRUE), Text(2179));
    m_wndStatusBar.SetInformation(Text(57345));
    // A stitch preview left open at the last close opens again once the frame shows, not over the
    // splash while the frame is still hidden.
    m_bPreviewAtShow = m_pProgram && m_pProgram->ProfileInt(Section, "PrvWndShow", 0) != 0;
    return 0;
}

void CMainFrame::BuildRibbon() {
    m_PanelImages.SetImageSize(CSize(16, 16));
    m_PanelImages.Load(2001);
    m_MainButton.SetImage(2000);
    m_MainButton.SetText("\nf");
    m_MainButton.SetToolTipText(Text(2166));
    m_wndRibbonBar.SetApplicationButton(&m_MainButton, CSize(45, 45));

    CMFCRibbonMainPanel* menu = m_wndRibbonBar.AddMainCategory(Text(2166), 2003, 2002, CSize(16, 16), CSize(32, 32));
    menu->Add(new CMFCRibbonButton(ID_FILE_NEW, Text(2167), 0, 0));
    menu->Add(new CMFCRibbonButton(ID_FILE_OPEN, Text(2168), 1, 1));
    menu->Add(new CMFCRibbonButton(ID_FILE_SAVE, Text(2169), 2, 2));
    menu->Add(new CMFCRibbonButton(ID_FILE_SAVE_AS, Text(2170), 3, 3));
    menu->AddRecentFilesList(Text(2171), 300);
    menu->AddToBottom(new CMFCRibbonMainPanelButton(CmdCustomise, Text(2127), 4));
    menu->AddToBottom(new CMFCRibbonMainPanelButton(ID_APP_EXIT, Text(2172), 5));

    CMFCRibbonCategory* home = m_wndRibbonBar.AddCategory(Text(2173), 2005, 2004, CSize(16, 16), CSize(32, 32));
    CMFCRibbonPanel* panel = home->AddPanel(Text(2128));
    auto* select = new CMFCRibbonButton(CmdSelect, Text(2129), 0, 0);
    select->AddSubItem(new CMFCRibbonButton(CmdSelectAll, Text(2178), -1));
    panel->Add(select);
    panel->Add(new CMFCRibbonButton(CmdPointEdit, Text(2130), 1, 1));
    panel->Add(new CMFCRibbonSeparator());
    auto* punch = new CMFCRibbonGallery(GalleryPunch, Text(2131), 2, 2);
    punch->AddGroup(Text(2132), 2008, 32);
    punch->SetButtonMode(TRUE);
    punch->SetIconsInRow(5);
    for (int i = 0; i < 5; ++i)
        punch->SetItemToolTip(i, Text(UINT(1004 + i)));
    panel->Add(punch);
    panel->Add(new CMFCRibbonSeparator());
    auto* zoom = new CMFCRibbonGallery(GalleryZoom, Text(2133), 8, 8);
    zoom->AddGroup(Text(2134), 2009, 32);
    zoom->SetButtonMode(TRUE);
    zoom->SetIconsInRow(2);
    zoom->SetItemToolTip(0, Text(1000));
    zoom->SetItemToolTip(1, Text(1001));
    zoom->AddSubItem(new CMFCRibbonButton(CmdZoomSelection, Text(2135), 14));
    zoom->AddSubItem(new CMFCRibbonButton(CmdZoomPage, Text(2136), 15));
    panel->Add(zoom);
    panel->Add(new CMFCRibbonButton(CmdPan, Text(2137), 11, 11));
    panel = home->AddPanel(Text(2174));
    panel->Add(new CMFCRibbonButton(ID_EDIT_CUT, Text(2176), 18));
    panel->Add(new CMFCRibbonButton(ID_EDIT_COPY, Text(2177), 19));
    panel->Add(new CMFCRibbonButton(ID_EDIT_PASTE, Text(2175), 20));
    panel->Add(new CMFCRibbonButton(32774, Text(2138), 21));
    panel->Add(new CMFCRibbonButton(32810, Text(2139), 22));
    panel = home->AddPanel(Text(2140));
    auto* letters = new CMFCRibbonButtonsGroup;
    letters->AddButton(new CMFCRibbonButton(CmdPrevLetter, "\nfp", 23));
    letters->AddButton(MakeLetterControl());
    letters->AddButton(new CMFCRibbonButton(CmdLetterPopup, "\nfl", 24));
    letters->AddButton(new CMFCRibbonButton(CmdNextLetter, "\nfn", 25));
    panel->Add(letters);
    panel->Add(new CMFCRibbonButton(CmdBrowseLetters, Text(2141), 26));
    panel->Add(new CMFCRibbonButton(CmdLetterSet, Text(2142), 27));
    panel = home->AddPanel(Text(2143));
    panel->Add(new CMFCRibbonButton(CmdSewingOrder, Text(2165), 36, 13));
    panel->Add(new CMFCRibbonButton(CmdConvertTrueType, Text(2144), 12, 12));
    panel->Add(new CMFCRibbonSeparator());
    auto* points = new CMFCRibbonButton(2066, Text(2111), 13);
    points->AddSubItem(new CMFCRibbonLabel(Text(2112)));
    points->AddSubItem(new CMFCRibbonButton(32780, Text(2113), -1));
    points->AddSubItem(new CMFCRibbonButton(32781, Text(2114), -1));
    points->AddSubItem(new CMFCRibbonLabel(Text(2115)));
    for (UINT id = 32782; id <= 32784; ++id)
        points->AddSubItem(new CMFCRibbonButton(id, Text(2116 + (id - 32782)), -1));
    points->AddSubItem(new CMFCRibbonLabel(Text(2119)));
    points->AddSubItem(new CMFCRibbonButton(32785, Text(2120), 22));
    points->SetDefaultCommand(FALSE);
    panel->Add(points);
    auto* flips = new CMFCRibbonButton(2085, Text(2164), 28);
    flips->AddSubItem(new CMFCRibbonButton(32813, Text(2145), 28));
    flips->AddSubItem(new CMFCRibbonButton(32814, Text(2146), 29));
    flips->SetDefaultCommand(FALSE);
    panel->Add(flips);
    auto* aligns = new CMFCRibbonButton(2065, Text(2102), 30);
    aligns->AddSubItem(new CMFCRibbonLabel(Text(2103)));
    for (UINT id = 32815; id <= 32820; ++id) {
        if (id == 32818)
            aligns->AddSubItem(new CMFCRibbonLabel(Text(2107)));
        aligns->AddSubItem(new CMFCRibbonButton(id, Text(id < 32818 ? 2104 + (id - 32815) : 2108 + (id - 32818)), int(30 + (id - 32815))));
    }
    aligns->SetDefaultCommand(FALSE);
    panel->Add(aligns);
    home->AddHidden(new CMFCRibbonButton(ID_EDIT_UNDO, Text(2147), 16));
    home->AddHidden(new CMFCRibbonButton(ID_EDIT_REDO, Text(2148), 17));

    CMFCRibbonCategory* view = m_wndRibbonBar.AddCategory(Text(2149), 2007, 2006, CSize(16, 16), CSize(32, 32));
    panel = view->AddPanel(Text(2150));
    auto* templates = new CMFCRibbonButton(MenuTemplate, Text(2151), 0, 0);
    templates->AddSubItem(new CMFCRibbonLabel(Text(2152)));
    templates->AddSubItem(new CMFCRibbonButton(CmdLoadTemplate, Text(2153), 3));
    templates->AddSubItem(new CMFCRibbonButton(CmdTemplateFont, Text(2154), 4));
    templates->SetDefaultCommand(FALSE);
    panel->Add(templates);
    panel->Add(new CMFCRibbonButton(CmdAdjustTemplate, Text(2155), 2));
    auto* slider = new CMyMFCRibbonSlider(SliderTemplate, 70);
    slider->SetRange(0, 4);
    slider->SetZoomButtons(TRUE);
    slider->SetPosAndRemember(0, FALSE);
    panel->Add(slider);
    panel = view->AddPanel(Text(2180));
    panel->Add(new CMFCRibbonButton(CmdSolid, Text(2156), 1, 1));
    panel->Add(new CMFCRibbonCheckBox(CmdPreview, Text(2157)));
    panel->Add(new CMFCRibbonCheckBox(GlyphIds::StatusBar, Text(2179)));
    panel = view->AddPanel(Text(2158));
    panel->Add(new CMFCRibbonCheckBox(CmdShowGrid, Text(2159)));
    panel->Add(new CMFCRibbonCheckBox(CmdGridAxes, Text(2160)));
    panel->Add(new CMFCRibbonCheckBox(CmdSnapGrid, Text(2161)));
    auto* interval = new CMFCRibbonComboBox(ComboGridInterval, FALSE, 60, Text(2162));
    for (UINT id : {186u, 187u, 188u})
        interval->AddItem(Text(id));
    panel->Add(interval);

    auto* looks = new CMFCRibbonButton(UINT(-1), "\no", m_PanelImages.ExtractIcon(0), FALSE, nullptr, TRUE);
    looks->SetMenu(LookMenu, FALSE, TRUE);
    // The menu button bears no command: its tooltip comes from its own string.
    looks->SetToolTipText(TipOf(2182));
    m_wndRibbonBar.AddToTabs(looks);

    CList<UINT, UINT> quick;
    for (UINT id : {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), CmdSolid, UINT(ID_EDIT_UNDO), UINT(ID_EDIT_REDO)})
        quick.AddTail(id);
    m_wndRibbonBar.SetQuickAccessCommands(quick);
}

// The letter control: the current letter; a press opens the letter popup.
CMFCRibbonBaseElement* CMainFrame::MakeLetterControl() {
    auto* control = new CSelLetterRibbon(ElementLetter, 70, Japanese());
    CClientDC dc(this);
    control->FitWidth(&dc);
    return control;
}

// ---- placement ----

void CMainFrame::ActivateFrame(int cmdShow) {
    const BOOL first = m_bFirstActivation;
    if (m_bFirstActivation) {
        m_bFirstActivation = FALSE;
        m_bComingUp = TRUE;
        // The splash's first paint handled the frame's posted idle message before the status bar
        // was there: the bar gets it now, where it did when the splash came at this point.
        if (m_pSplash)
            SetMessageText(AFX_IDS_IDLEMESSAGE);
        IGlyphProgram* app = m_pProgram;
        WINDOWPLACEMENT placement = MakerPlacement::FromStored(
            app ? app->ProfileString(SysenvSection, "Rect", "") : CString(), app ? app->ProfileInt(SysenvSection, "icon", 0) : 0,
            app ? app->ProfileInt(SysenvSection, "max", 0) : 0, CRect(50, 0, 910, 700));
        // Placed now, while the splash is up, but not shown: the frame would cover the splash.
        const WINDOWPLACEMENT hidden = m_Showing.Hold(placement);
        SetWindowPlacement(&hidden);
    }
    CFrameWndEx::ActivateFrame(m_Showing.Activation(cmdShow));
    if (first) {
        m_bComingUp = FALSE;
        if (m_bCloseWaiting)
            PostMessage(WM_CLOSE);
    }
}

void CMainFrame::ShowFirstTime() {
    CFrameWndEx::ActivateFrame(m_Showing.Release());
    UpdateWindow();
    if (m_bPreviewAtShow) {
        m_bPreviewAtShow = FALSE;
        PostMessage(WM_COMMAND, CmdPreview);
    }
}

void CMainFrame::OnClose() {
    if (m_bComingUp) {
        m_bCloseWaiting = TRUE;
        return;
    }
    CFrameWndEx::OnClose();
}

void CMainFrame::OnDestroy() {
    if (m_pPreview && m_pPreview->GetSafeHwnd())
        m_pPreview->DestroyWindow();
    if (IGlyphProgram* app = m_pProgram) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (GetWindowPlacement(&placement)) {
            // A minimised window counts as maximised when it restores to maximised.
            const MakerPlacement::StoredPlacement stored =
                MakerPlacement::ToStored(placement, MakerPlacement::EMinimisedMaximised::RestoreToMaximised);
            app->StoreProfileString(SysenvSection, "Rect", stored.rect);
            app->StoreProfileInt(SysenvSection, "icon", stored.icon);
            app->StoreProfileInt(SysenvSection, "max", stored.max);
        }
    }
    CFrameWndEx::OnDestroy();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = CPoint(650, 550);
}

// ---- looks ----

void CMainFrame::OnApplicationLook(UINT id) {
    CWaitCursor wait;
    m_nLook = id;
    SuiteLooks::Apply(int(id) - int(CmdFirstLook));
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ERASE);
    if (m_pProgram)
        m_pProgram->StoreProfileInt(Section, "ApplicationLook", int(id));
}

void CMainFrame::OnUpdateApplicationLook(CCmdUI* ui) {
    ui->SetRadio(m_nLook == ui->m_nID);
}

// ---- tools ----

void CMainFrame::SelectToolMode(int mode, int toolId) {
    m_nToolMode = mode;
    if (FontMakerValues* v = ValuesOf(m_pProgram))
        v->currentToolId = toolId;
    if (CGlyphwrightView* view = View())
        view->OnToolChanged();
    RefreshToolGalleries();
}

void CMainFrame::OnToolCommand(UINT id) {
    FontMakerValues* v = ValuesOf(m_pProgram);
    if (!v)
        return;
    switch (id) {
    case CmdSelect:
        if (!v->punchInProgress)
            SelectToolMode(0, glyph::kToolSelect);
        break;
    case CmdPointEdit:
        SelectToolMode(1, glyph::kToolPointEdit);
        break;
    case GalleryZoom: {
        const int item = CMFCRibbonGallery::GetLastSelectedItem(GalleryZoom);
        m_nToolMode = 2;
        if (item == 0 || item == 1)
            v->currentToolId = item == 0 ? glyph::kToolZoomIn : glyph::kToolZoomOut;
        ShowGalleryItemImage(GalleryZoom, item, 9, 8);
        if (CGlyphwrightView* view = View())
            view->Invalidate(FALSE);
        RefreshToolGalleries();
        break;
    }
    case CmdPan:
        SelectToolMode(3, glyph::kToolPan);
        break;
    case GalleryPunch: {
        const int item = CMFCRibbonGallery::GetLastSelectedItem(GalleryPunch);
        SelectToolMode(4, glyph::kToolPunch);
        if (CGlyphwrightView* view = View())
            if (auto* punch = dynamic_cast<glyph::CPunchTool*>(view->Tools().FindTool(glyph::kToolPunch)))
                punch->SetMode(view, item);
        ShowGalleryItemImage(GalleryPunch, item, 3, 2);
        break;
    }
    default:
        break;
    }
}

void CMainFrame::OnUpdateToolCommand(CCmdUI* ui) {
    CGlyphwrightView* view = View();
    CGlyphwrightDoc* doc = view ? view->GetDocument() : nullptr;
    const WORD code = doc ? doc->GetCurrentCode() : 32;
    const bool space = code == 32 || code == 0x3000;
    const int mode = int(ui->m_nID - CmdSelect);
    switch (ui->m_nID) {
    case CmdSelect: ui->Enable(!Punching(m_pProgram)); break;
    case CmdPointEdit: ui->Enable(!Punching(m_pProgram) && !space); break;
    case GalleryPunch: ui->Enable(!space); break;
    default: ui->Enable(TRUE); break;
    }
    ui->SetCheck(mode == m_nToolMode);
}

// Every copy of the gallery's button shows the image of the item chosen (first + item), or the
// gallery's own image when the item is none of its items.
void CMainFrame::ShowGalleryItemImage(UINT id, int item, int first, int outside) {
    CMFCRibbonElementArray galleries;
    m_wndRibbonBar.GetElementsByID(id, galleries);
    for (int i = 0; i < int(galleries.GetSize()); ++i)
        if (auto* gallery = dynamic_cast<CMFCRibbonGallery*>(galleries[i])) {
            const int image = item >= 0 && item < gallery->GetCount() ? first + item : outside;
            gallery->SetImageIndex(image, FALSE);
            gallery->SetImageIndex(image, TRUE);
        }
}

void CMainFrame::RefreshToolGalleries() {
    m_wndRibbonBar.RedrawWindow();
}

// ---- the ribbon's controls ----

void CMainFrame::SetTemplateSlider(int position) {
    CMFCRibbonElementArray sliders;
    m_wndRibbonBar.GetElementsByID(SliderTemplate, sliders);
    for (int i = 0; i < int(sliders.GetSize()); ++i)
        if (auto* slider = dynamic_cast<CMyMFCRibbonSlider*>(sliders[i]))
            slider->SetPosAndRemember(position, TRUE);
}

int CMainFrame::GridIntervalEntry() const {
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(ComboGridInterval, FALSE));
    return combo ? combo->GetCurSel() : -1;
}

void CMainFrame::SetGridIntervalEntry(int index) {
    CMFCRibbonElementArray combos;
    m_wndRibbonBar.GetElementsByID(ComboGridInterval, combos);
    for (int i = 0; i < int(combos.GetSize()); ++i)
        if (auto* combo = dynamic_cast<CMFCRibbonComboBox*>(combos[i]))
            combo->SelectItem(index);
}

void CMainFrame::SetRibbonLetter(WORD code) {
    CMFCRibbonElementArray controls;
    m_wndRibbonBar.GetElementsByID(ElementLetter, controls);
    for (int i = 0; i < int(controls.GetSize()); ++i)
        if (auto* control = dynamic_cast<CSelLetterRibbon*>(controls[i])) {
            control->SetLetterCode(code);
            control->Redraw();
        }
}

CString CMainFrame::RibbonLetterText() const {
    auto* control = dynamic_cast<CSelLetterRibbon*>(m_wndRibbonBar.FindByID(ElementLetter, FALSE));
    return control ? CString(control->ShownText().ToUtf8().c_str()) : CString();
}

// ---- the letter popup ----

void CMainFrame::OnLetterPopup() {
    if (Punching(m_pProgram))
        return;
    // A press on the letter control itself took the popup's activation and closed it: the click
    // that follows is the second press of the control, which closes the popup, not a new opening.
    const bool closedByThisPress = m_dwLetterClosedByPress != 0 && GetTickCount() - m_dwLetterClosedByPress < 2000;
    m_dwLetterClosedByPress = 0;
    if (closedByThisPress)
        return;
    if (m_pLetterPopup) {
        PostMessage(FmCloseLetterPopup);
        return;
    }
    CPoint at(0, 0);
    CMFCRibbonElementArray controls;
    m_wndRibbonBar.GetElementsByID(ElementLetter, controls);
    for (int i = 0; i < int(controls.GetSize()); ++i)
        if (controls[i] && controls[i]->IsVisible()) {
            CRect r = controls[i]->GetRect();
            if (CWnd* parent = controls[i]->GetParentWnd())
                parent->ClientToScreen(&r);
            at = CPoint(r.left, r.bottom);
            break;
        }
    CGlyphwrightView* view = View();
    m_pLetterPopup = std::make_unique<CSelLetterDlg>(at.x, at.y, this, view ? view->GetDocument() : nullptr, Japanese());
    if (!m_pLetterPopup->GetSafeHwnd()) {
        m_pLetterPopup.reset();
        return;
    }
    m_pLetterPopup->ShowWindow(SW_SHOW);
}

LRESULT CMainFrame::OnCloseLetterPopup(WPARAM, LPARAM) {
    CPoint cursor;
    if (m_pLetterPopup && m_pLetterPopup->LostToPressAt(cursor)) {
        // A press on the letter control took the popup's activation.
        CMFCRibbonElementArray controls;
        m_wndRibbonBar.GetElementsByID(ElementLetter, controls);
        for (int i = 0; i < int(controls.GetSize()); ++i) {
            if (!controls[i] || !controls[i]->IsVisible())
                continue;
            CRect r = controls[i]->GetRect();
            if (CWnd* parent = controls[i]->GetParentWnd())
                parent->ClientToScreen(&r);
            if (r.PtInRect(cursor))
                m_dwLetterClosedByPress = std::max<DWORD>(GetTickCount(), 1);
        }
    }
    if (m_pLetterPopup) {
        if (m_pLetterPopup->GetSafeHwnd())
            m_pLetterPopup->DestroyWindow();
        m_pLetterPopup.reset();
    }
    return 0;
}

LRESULT CMainFrame::OnLetterPicked(WPARAM, LPARAM) {
    if (!m_pLetterPopup)
        return 0;
    const WORD code = m_pLetterPopup->PickedCode();
    OnCloseLetterPopup(0, 0);
    if (CGlyphwrightView* view = View(); view && view->GetDocument()) {
        view->ClearSelection();
        view->GetDocument()->GoToLetter(code);
        view->InvalidateWithPreview();
    }
    return 0;
}

void CMainFrame::OnUpdateNotPunching(CCmdUI* ui) {
    ui->Enable(!Punching(m_pProgram));
}

// ---- the stitch preview ----

void CMainFrame::OnPreview() {
    if (m_pPreview) {
        PostMessage(FmClosePreview);
        return;
    }
    m_pPreview = std::make_unique<CPreviewWindow>(this, m_pProgram);
    if (!m_pPreview->Create(PreviewTemplate, this)) {
        m_pPreview.reset();
        return;
    }
    m_pPreview->ShowWindow(SW_SHOW);
}

void CMainFrame::OnUpdatePreview(CCmdUI* ui) {
    ui->Enable(!Punching(m_pProgram));
    ui->SetCheck(m_pPreview != nullptr);
}

LRESULT CMainFrame::OnClosePreview(WPARAM, LPARAM) {
    if (m_pPreview) {
        if (m_pPreview->GetSafeHwnd())
            m_pPreview->DestroyWindow();
        m_pPreview.reset();
    }
    if (m_pProgram)
        m_pProgram->StoreProfileInt(Section, "PrvWndShow", 0);
    return 0;
}

void CMainFrame::InvalidatePreview() {
    if (m_pPreview && m_pPreview->GetSafeHwnd())
        m_pPreview->Invalidate(TRUE);
}

// ---- the letters (the document's) ----

void CMainFrame::OnEditLetterSet() {
    if (CGlyphwrightView* view = View(); view && view->GetDocument()) {
        view->GetDocument()->OnEditLetterSet();
        view->InvalidateWithPreview();
    }
}

void CMainFrame::OnBrowseLetters() {
    if (CGlyphwrightView* view = View(); view && view->GetDocument()) {
        view->GetDocument()->OnBrowseLetters();
        view->InvalidateWithPreview();
    }
}

void CMainFrame::OnPreviousLetter() {
    if (CGlyphwrightView* view = View(); view && view->GetDocument()) {
        view->ClearSelection();
        view->GetDocument()->OnPreviousLetter();
        view->InvalidateWithPreview();
    }
}

void CMainFrame::OnUpdatePreviousLetter(CCmdUI* ui) {
    CGlyphwrightView* view = View();
    ui->Enable(view && view->GetDocument() && view->GetDocument()->CanGoPrevious());
}

// The font's Save: only a changed font, and not while punching.
void CMainFrame::OnUpdateSave(CCmdUI* ui) {
    CGlyphwrightView* view = View();
    ui->Enable(view && view->GetDocument() && view->GetDocument()->CanSave());
}

void CMainFrame::OnNextLetter() {
    if (CGlyphwrightView* view = View(); view && view->GetDocument()) {
        view->ClearSelection();
        view->GetDocument()->OnNextLetter();
        view->InvalidateWithPreview();
    }
}

void CMainFrame::OnUpdateNextLetter(CCmdUI* ui) {
    CGlyphwrightView* view = View();
    ui->Enable(view && view->GetDocument() && view->GetDocument()->CanGoNext());
}

// ---- the customisation sheet ----

const makerframe::StyleTable& CMainFrame::StyleTable() {
    static const makerframe::StyleTable table{2070, 2071, 2072, {{{2123, 2058, 0}, {2124, 2059, 1}, {2125, 2060, 3}, {2126, 2061, 2}}}, 3};
    return table;
}

LRESULT CMainFrame::OnRibbonCustomize(WPARAM, LPARAM) {
    OnCustomise();
    return 1;
}

void CMainFrame::OnCustomise() {
    if (Punching(m_pProgram))
        return;
    makerframe::StyleHost host;
    host.currentLook = [this] { return int(m_nLook); };
    host.ribbonShown = [this] { return m_wndRibbonBar.IsWindowVisible() != 0; };
    host.applyLook = [this](int look, int) { OnApplicationLook(UINT(look)); };
    host.showRibbon = [this](bool shown) {
        m_wndRibbonBar.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        RecalcLayout();
    };
    makerframe::RunOptionsSheet(*this, m_wndRibbonBar,
                                {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), UINT(ID_EDIT_UNDO),
                                 UINT(ID_EDIT_REDO), CmdSolid, CmdPreview},
                                {2121, 2122, 2163, 2181}, StyleTable(), std::move(host));
}

void CMainFrame::SetStatusInfo(const CString& text) {
    if (!m_wndStatusBar.GetSafeHwnd())
        return;
    if (auto* pane = m_wndStatusBar.FindElement(StatusPane))
        pane->SetText("");
    m_wndStatusBar.SetInformation(text);
    m_wndStatusBar.RedrawWindow();
}

CString CMainFrame::StatusInfo() const {
    return m_wndStatusBar.GetSafeHwnd() ? m_wndStatusBar.GetInformation() : CString();
}

void CMainFrame::SetStatusInfo() {
    SetStatusInfo(Text(57345));
}
