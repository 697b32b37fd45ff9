/*
 * Builds the program's main window and steers it through the design stages. Stage, busy state and
 * tool code lie in the context's values; command handlers test them, change them and send the view
 * a message, while update handlers enable and check the controls from the same values. Other parts
 * answer through the hooks set in OnCreate and through messages such as the one OnStageChanged
 * handles, which resets tool, sewing target and reference window together. The sewing controls
 * share m_attrTarget, m_lineSew and m_regionSew, with ApplySewKind writing a user's choice of
 * kind. In the hand-off the editor asks for the size first, then for the data, then releases it.
 */
#include "tracer/frame/MainFrame.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/SettingDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/frame/HandOffMessages.h"
#include "tracer/frame/HandOffRules.h"
#include "tracer/view/TraceforgeView.h"

#include "charts/EmbThreadCol.h"
#include "shared/controls/MyRibbonSlider.h"
#include "shared/shell/Looks.h"
#include "shared/shell/SplashDlg.h"
#include "shared/appinfo/VersionTexts.h"
#include "shared/reference/ReferenceWindow.h"

#include "editor/ui/attributes/colours/ThreadRibbonButton.h"
#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"
#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"
#include "editor/ui/attributes/ribbon/SewKindLists.h"
#include "editor/ui/dialogs/options/OptionHost.h"
#include "editor/ui/dialogs/options/OptionPages.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/ribbon/RibbonCustomizePropertyPage.h"
#include "platform/ui/sheets/MFCPropertySheet.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonPanel.h"
#include "platform/ui/ribbon/RibbonProgressBar.h"
#include "platform/ui/ribbon/RibbonButtonsGroup.h"
#include "platform/ui/system/Programs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <array>

// Lets the framework make the frame from its run-time class, which requires a constructor without
// arguments.
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ForgeIds::CmdFirstLook, ForgeIds::CmdLastLook, &CMainFrame::OnApplicationLook)
    ON_UPDATE_COMMAND_UI_RANGE(ForgeIds::CmdFirstLook, ForgeIds::CmdLastLook, &CMainFrame::OnUpdateApplicationLook)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ForgeIds::CmdFirstTool, ForgeIds::CmdLastTool, &CMainFrame::OnTool)
    ON_UPDATE_COMMAND_UI_RANGE(ForgeIds::CmdFirstTool, ForgeIds::CmdLastTool, &CMainFrame::OnUpdateTool)
    ON_MESSAGE(ForgeIds::FmStageChanged, &CMainFrame::OnStageChanged)
    ON_MESSAGE(ForgeIds::FmDefaultAttrsChanged, &CMainFrame::OnDefaultAttributesChanged)
    ON_REGISTERED_MESSAGE(WM_USER_VELDORA_GETSIZE, &CMainFrame::OnGetSize)
    ON_REGISTERED_MESSAGE(WM_USER_VELDORA_GETHANDLE, &CMainFrame::OnGetHandle)
    ON_REGISTERED_MESSAGE(WM_USER_VELDORA_DELSHAREDMEM, &CMainFrame::OnDelSharedMem)
    ON_REGISTERED_MESSAGE(WM_USER_VELDORA_SHAREIMAGE, &CMainFrame::OnShareImage)
    ON_COMMAND(ForgeIds::CmdOptions, &CMainFrame::OnOptions)
    ON_REGISTERED_MESSAGE(AFX_WM_ON_RIBBON_CUSTOMIZE, &CMainFrame::OnRibbonCustomize)
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdOptions, &CMainFrame::OnUpdateOptions)
    ON_COMMAND(ForgeIds::CmdSewToggle, &CMainFrame::OnSewToggle)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSewToggle, &CMainFrame::OnUpdateSewToggle)
    ON_COMMAND(ForgeIds::CmdSewKind, &CMainFrame::OnSewKind)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSewKind, &CMainFrame::OnUpdateSewKindOrColour)
    ON_COMMAND(ForgeIds::CmdSewColour, &CMainFrame::OnSewColour)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSewColour, &CMainFrame::OnUpdateSewKindOrColour)
    ON_COMMAND_RANGE(291, 291, &CMainFrame::OnColourChoice)
    ON_COMMAND_RANGE(293, 293, &CMainFrame::OnColourChoice)
    ON_COMMAND(294, &CMainFrame::OnLineSewSwitch)
    ON_COMMAND(295, &CMainFrame::OnRegionSewSwitch)
    ON_UPDATE_COMMAND_UI(294, &CMainFrame::OnUpdateSewSwitch)
    ON_UPDATE_COMMAND_UI(295, &CMainFrame::OnUpdateSewSwitch)
    ON_COMMAND(ForgeIds::CmdPatternMaker, &CMainFrame::OnPatternMaker)
    ON_COMMAND(ForgeIds::CmdEditor, &CMainFrame::OnEditor)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdPatternMaker, &CMainFrame::OnUpdateProgramStart)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdEditor, &CMainFrame::OnUpdateProgramStart)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CMainFrame::OnSetMessageString)
    ON_MESSAGE(ForgeIds::FmProgressBegin, &CMainFrame::OnProgressBegin)
    ON_MESSAGE(ForgeIds::FmProgressEnd, &CMainFrame::OnProgressEnd)
    ON_MESSAGE(ForgeIds::FmProgressRange, &CMainFrame::OnProgressRange)
    ON_MESSAGE(ForgeIds::FmProgressPos, &CMainFrame::OnProgressPos)
    ON_MESSAGE(ForgeIds::FmStartWizard, &CMainFrame::OnStartWizard)
    ON_MESSAGE(ForgeIds::FmTakeSharedPicture, &CMainFrame::OnTakeSharedPicture)
    ON_COMMAND_RANGE(ForgeIds::GalleryPens, ForgeIds::GalleryZoom, &CMainFrame::OnGallery)
    ON_UPDATE_COMMAND_UI_RANGE(ForgeIds::GalleryPens, ForgeIds::GalleryZoom, &CMainFrame::OnUpdateGallery)
    ON_COMMAND_RANGE(ForgeIds::GalleryLineTools, ForgeIds::GalleryStampTools, &CMainFrame::OnGallery)
    ON_UPDATE_COMMAND_UI_RANGE(ForgeIds::GalleryLineTools, ForgeIds::GalleryStampTools, &CMainFrame::OnUpdateGallery)
    ON_COMMAND(ForgeIds::CmdPan, &CMainFrame::OnPan)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdPan, &CMainFrame::OnUpdatePan)
    ON_COMMAND_EX_RANGE(32768, 32798, &CMainFrame::OnWaitingCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32768, 32798, &CMainFrame::OnUpdateWaitingCommand)
    ON_COMMAND(ForgeIds::CmdReference, &CMainFrame::OnReference)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdReference, &CMainFrame::OnUpdateReference)
    ON_MESSAGE(ForgeIds::FmCloseReference, &CMainFrame::OnCloseReference)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainFrame::OnIdleUpdateCmdUI)
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

namespace {

CString Text(UINT id) {
    return AfxLoadString(id);
}

// The commands of the stages whose parts are not in the program yet, with the stage they belong to.
struct WaitingCommand {
    UINT id;
    // Both ends count: 5 and 7 enable the command in stages 5, 6 and 7.
    int firstStage;
    int lastStage;
};
// Every command of the program is connected now; the table stays for the next one that waits.
constexpr std::array<WaitingCommand, 0> kWaiting{};

// With an empty table the loop has no turns and null comes back for any id, so the two waiting
// handlers pass their commands on.
const WaitingCommand* FindWaiting(UINT id) {
    for (const WaitingCommand& w : kWaiting)
        if (w.id == id)
            return &w;
    return nullptr;
}

} // namespace

// Prepares what needs no window yet. The four functions give HandOffRules::SendDesign its reach
// into the system, and the stored look is only read here; OnCreate applies it once the window
// exists.
CMainFrame::CMainFrame() {
    // TRUE makes a newly started editor receive the import argument, unlike a start from OnEditor.
    m_editorReach.activate = [this] { return ActivateHoopdesk(TRUE) != FALSE; };
    m_editorReach.find = [] { return ::FindWindow(ForgeIds::EditorClassName, nullptr); };
    // Posted, so the frame does not wait inside this call and is free to answer the size and data
    // requests the editor sends back to it.
    m_editorReach.post = [](HWND editor) { ::PostMessage(editor, WM_USER_TF_TO_HD, 0, 0); };
    m_editorReach.noAnswer = [] { AfxMessageBox(ForgeIds::MsgEditorNoAnswer, MB_ICONEXCLAMATION); };
    CForgeContext* c = Context();
    m_nLook = c ? UINT(c->Application().ProfileInt("Traceforge", "ApplicationLook", int(ForgeIds::DefaultLook)))
                : ForgeIds::DefaultLook;
}

// The reference window was made with m_referenceHost, so it is ended before the frame's members
// go. The hooks capture this frame and are emptied here as well as in OnDestroy, which covers a
// frame whose window was never made; a hook left behind would call into a destroyed object.
CMainFrame::~CMainFrame() {
    m_pReference.reset();
    if (m_pSplash && m_pSplash->GetSafeHwnd())
        m_pSplash->DestroyWindow();
    if (CForgeContext* c = Context())
        c->Frame() = FrameHooks{};
}

// Can be null when the application has no context, which is why the handlers test it before they
// read a value.
CForgeContext* CMainFrame::Context() const {
    return ForgeContextOf(AfxGetApp());
}

// Takes the usual text from the base class first and replaces it only in stage 7 while the preview
// is up, and only for the commands listed. Pointing at Save then shows the prompt about leaving
// the preview; in stage 6 the same command keeps its ordinary text.
void CMainFrame::GetMessageString(UINT id, CString& message) const {
    CFrameWndEx::GetMessageString(id, message);
    CForgeContext* c = Context();
    if (!c || c->Values().designStage != 7 || c->Values().busyState != BUSY_PREVIEW)
        return;
    static constexpr UINT kLeftInThePreview[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                                                 ForgeIds::CmdOptions, ForgeIds::CmdWizard,
                                                 ForgeIds::CmdNewLineImage, ForgeIds::CmdOpenPicture};
    if (std::find(std::begin(kLeftInThePreview), std::end(kLeftInThePreview), id) != std::end(kLeftInThePreview) ||
        (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4))
        message = AfxLoadString(ForgeIds::PromptLeavePreview);
}

// Null when no view is active or the active one is of another class.
CTraceforgeView* CMainFrame::View() const {
    return dynamic_cast<CTraceforgeView*>(GetActiveView());
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = ForgeIds::ClassName;
    return CFrameWndEx::PreCreateWindow(cs);
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    // The wheel belongs to the active window when that is another one (a dialog).
    CWnd* active = CWnd::GetActiveWindow();
    if (msg->message == WM_MOUSEWHEEL && active && active != this)
        return active->PreTranslateMessage(msg);
    return CFrameWndEx::PreTranslateMessage(msg);
}

// The high word of wParam is 1 for an accelerator and 0 for a menu choice, so menu and ribbon
// commands still pass while the mouse is captured.
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // An accelerator during a drag would act in the middle of it.
    if (HIWORD(wParam) == 1 && CWnd::GetCapture())
        return FALSE;
    return CFrameWndEx::OnCommand(wParam, lParam);
}

// ---- creation ----

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWndEx::OnCreate(cs) == -1)
        return -1;
    // The splash first: its pause runs while the ribbon, the document and the view are built.
    if (CForgeContext* c = Context(); !c || c->showSplash) {
        static constexpr SplashResources kForgeSplash{2240, 2242, 2241, 2243, 2244};
        m_pSplash = ShowSplash(kForgeSplash, g_strProductVersion, g_strProgramVersion,
                               AfxLoadString(ForgeIds::BrandString) == "MORVANE", c && c->Values().IsJapanese(), 1000);
    }
    // Applied before the ribbon and the status bar are made, so that they are built with the
    // chosen look already in force.
    OnApplicationLook(m_nLook);
    m_wndRibbonBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, ForgeIds::RibbonBar);
    BuildRibbon();
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, ForgeIds::StatusBar))
        return -1;
    // This pane must exist before any prompt is shown: SetStatusPaneText and StatusPaneText find
    // it by its id.
    m_wndStatusBar.AddElement(new CMFCRibbonStatusBarPane(ForgeIds::StatusPane, "", TRUE), "");
    CMFCToolBarImages statusImages;
    statusImages.SetImageSize(CSize(14, 14));
    statusImages.Load(ForgeIds::StatusImages);
    auto* group = new CMFCRibbonButtonsGroup;
    group->SetImages(&statusImages);
    group->AddButton(new CMFCRibbonButton(32774, "\n", 0));
    m_wndStatusBar.AddExtendedElement(group, "");
    // Installed only now because the hooks reach into the ribbon and the status bar, which have to
    // be built by then.
    InstallHooks();
    if (CForgeContext* c = Context()) {
        // The threads of new lines and areas as they were left; else the current chart's nearest
        // to black and to red.
        m_nLineColor = ReadStoredColour("LineColor", RGB(0, 0, 0));
        m_nAreaColor = ReadStoredColour("AreaColor", RGB(255, 0, 0));
        // The frame's fields and the shared values hold the same zero-based index, one less than
        // the thread's id in the colour data. They are set together here, and SetAttributeColor
        // changes them in pairs too.
        c->Values().lineColorIndex = m_nLineColor;
        c->Values().regionColorIndex = m_nAreaColor;
        CTraceDefaultAttrs& defaults = c->Values().Defaults();
        m_lineSew.kind = BYTE(defaults.GetDefaultLineAttr().kind);
        // The combo fields remember the kind last taken from or given to the combo; OnSewKind
        // compares with them to tell a real change from a repeated choice.
        m_nComboLineKind = m_lineSew.kind;
        m_regionSew.kind = BYTE(defaults.GetDefaultSewAttr().regionKind);
        m_nComboRegionKind = m_regionSew.kind;
        UpdateAttributeControls();
    }
    return 0;
}

// Gives the rest of the program its way to the frame without knowing the class. Each function
// captures this frame, so the whole set is replaced by an empty one in OnDestroy and in the
// destructor. Without a context there is nowhere to put them and nothing is installed.
void CMainFrame::InstallHooks() {
    CForgeContext* c = Context();
    if (!c)
        return;
    FrameHooks& hooks = c->Frame();
    hooks.setStatusText = [this](const char* text) { SetStatusPaneText(text); };
    hooks.getAttributeColor = [this](int& id, BOOL& isLine) { return GetAttributeColor(id, isLine); };
    hooks.setAttributeColor = [this](UINT id) { SetAttributeColor(int(id)); };
    // The kind is stored before the message goes out, because OnProgressBegin and OnProgressPos
    // read it while the message is being handled. The record holds three numbers: message, wParam
    // and lParam.
    hooks.progressMessage = [this](int kind, const UINT* record) {
        m_nProgressKind = kind;
        FrameMessageCallback()(record);
    };
    hooks.progressOfferedWidth = [this] { return std::min(m_wndStatusBar.GetSpace(), 150); };
    hooks.clearReferencePanes = [this] {
        if (m_pReference && m_pReference->GetSafeHwnd())
            m_pReference->ClearPanes();
    };
    // True means that a bar is there, whether found or new; an existing one keeps its size and the
    // arguments are ignored. A width of 0 or less, as when the status bar has no room left, gives
    // false and adds nothing.
    hooks.findOrCreateProgress = [this](int width, int height) {
        if (Progress())
            return true;
        if (width <= 0)
            return false;
        auto* bar = new CMFCRibbonProgressBar(ForgeIds::ProgressBar, width, height);
        bar->SetRange(0, 100);
        bar->SetPos(0, FALSE);
        m_wndStatusBar.AddDynamicElement(bar);
        return true;
    };
    hooks.hasProgress = [this] { return Progress() != nullptr; };
    hooks.setProgressRange = [this](int range) {
        if (CMFCRibbonProgressBar* bar = Progress())
            bar->SetRange(0, range);
    };
    // Gives the span and not the upper end; without a bar it is 0, so a caller cannot tell a
    // missing bar from an empty range by this number alone.
    hooks.progressRange = [this] {
        CMFCRibbonProgressBar* bar = Progress();
        return bar ? bar->GetRangeMax() - bar->GetRangeMin() : 0;
    };
    hooks.setProgressPos = [this](int position) {
        if (CMFCRibbonProgressBar* bar = Progress())
            bar->SetPos(position);
    };
    hooks.removeProgress = [this] { m_wndStatusBar.RemoveElement(ForgeIds::ProgressBar); };
    hooks.recalcAndRedraw = [this] { RecalcStatus(); };
    hooks.setRibbonStage = [this](int stage) { SetRibbonStage(stage); };
    hooks.updateRibbon = [this] { m_wndRibbonBar.RecalcLayout(); };
    hooks.showGridSize = [this](int tenths, BOOL metric) { ShowGridSize(tenths, metric); };
    hooks.showGridUnit = [this](BOOL metric) { ShowGridUnit(metric); };
    hooks.gridSizeEdit = [this](int& tenths) { return GetGridSizeEdit(tenths); };
    hooks.ribbon = [this] { return &m_wndRibbonBar; };
    hooks.sendDesignToEditor = [this] { SendDesignToEditor(); };
}

// The image numbers given to a category's buttons index these two strips: the first number picks a
// 16 by 16 picture, the second a 32 by 32 one, and -1 stands for none.
CMFCRibbonCategory* CMainFrame::AddStageCategory(UINT name, UINT small, UINT large) {
    return m_wndRibbonBar.AddCategory(Text(name), small, large, CSize(16, 16), CSize(32, 32));
}

// Builds the categories of all stages once; later only their visibility changes, in
// SetRibbonStage. The local variable panel always names the panel being filled, so the order of
// the lines decides where a button lands. Elements made with new are handed to the ribbon, which
// owns them from then on.
void CMainFrame::BuildRibbon() {
    // One strip serves the tab row at the end of this method: picture 0 is the help button's, 1 to
    // 4 are the stage buttons'.
    m_PanelImages.SetImageSize(CSize(16, 16));
    m_PanelImages.Load(ForgeIds::PanelImages);
    m_MainButton.SetImage(ForgeIds::AppButtonImage);
    m_MainButton.SetText("\nf");
    m_MainButton.SetToolTipText(Text(3260));
    m_wndRibbonBar.SetApplicationButton(&m_MainButton, CSize(45, 45));

    CMFCRibbonMainPanel* menu = m_wndRibbonBar.AddMainCategory(Text(3260), ForgeIds::AppMenuSmall,
                                                               ForgeIds::AppMenuLarge, CSize(16, 16), CSize(32, 32));
    menu->Add(new CMFCRibbonButton(ForgeIds::CmdWizard, Text(3702), 0, 0));
    menu->Add(new CMFCRibbonSeparator(TRUE));
    menu->Add(new CMFCRibbonButton(ID_FILE_NEW, Text(3262), 1, 1));
    menu->Add(new CMFCRibbonButton(ForgeIds::CmdNewLineImage, Text(3703), 2, 2));
    menu->Add(new CMFCRibbonButton(ID_FILE_OPEN, Text(3263), 3, 3));
    menu->Add(new CMFCRibbonButton(ID_FILE_SAVE, Text(3264), 4, 4));
    menu->Add(new CMFCRibbonButton(ID_FILE_SAVE_AS, Text(3265), 5, 5));
    menu->AddRecentFilesList(Text(3272), 300);
    menu->AddToBottom(new CMFCRibbonMainPanelButton(ForgeIds::CmdOptions, Text(3709), 6));
    menu->AddToBottom(new CMFCRibbonMainPanelButton(ID_APP_EXIT, Text(3273), 7));

    // Picture.
    CMFCRibbonCategory* picture = AddStageCategory(3713, 3501, 3500);
    CMFCRibbonPanel* panel = picture->AddPanel(Text(3725));
    auto* pictureMenu = new CMFCRibbonButton(ForgeIds::CmdPictureMenu, Text(3725), 0, 0);
    pictureMenu->AddSubItem(new CMFCRibbonLabel(Text(3714)));
    pictureMenu->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdOpenPicture, Text(3715), 0));
    pictureMenu->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdPastePicture, Text(3716), 2));
    pictureMenu->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdScan, Text(3717), 3));
    pictureMenu->AddSubItem(new CMFCRibbonLabel(Text(3718)));
    pictureMenu->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdCopyPicture, Text(3719), 2));
    pictureMenu->AddSubItem(new CMFCRibbonLabel(Text(3712)));
    pictureMenu->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdSelectScanner, Text(3720), -1));
    // The button has no action of its own: a click opens its menu.
    pictureMenu->SetDefaultCommand(FALSE);
    panel->Add(pictureMenu);
    picture->AddPanel(Text(3721))->Add(new CMFCRibbonButton(ForgeIds::CmdToLineImage, Text(3722), 1, 1));
    // Hidden elements take no room in the category but make the command, with its text and
    // picture, known to the ribbon. Undo and redo need this because they appear on the quick
    // access toolbar without a button in a panel.
    picture->AddHidden(new CMFCRibbonButton(ID_EDIT_UNDO, Text(3723), 4));
    picture->AddHidden(new CMFCRibbonButton(ID_EDIT_REDO, Text(3724), 5));

    // Line image: the pens, the erasers and the zoom tools.
    CMFCRibbonCategory* line = AddStageCategory(3726, 3503, 3502);
    panel = line->AddPanel(Text(3727));
    // Captures by reference, so the gallery goes into whatever panel was assigned last before the
    // call. The tips are numbered from 1 while the items count from 0: item 0 is announced as
    // number 1.
    auto addGallery = [&](UINT id, UINT label, int small, int large, UINT group, UINT bitmap, int count, UINT tip) {
        auto* gallery = new CMFCRibbonGallery(id, Text(label), small, large);
        gallery->AddGroup(Text(group), bitmap, 32);
        // Shows the gallery as one button that drops its icons down, instead of laying them out in
        // the panel.
        gallery->SetButtonMode(TRUE);
        gallery->SetIconsInRow(count);
        for (int i = 0; i < count; ++i) {
            CString tipText;
            tipText.Format(Text(tip), i + 1);
            gallery->SetItemToolTip(i, tipText);
        }
        panel->Add(gallery);
        return gallery;
    };
    // The item order matters: OnGallery turns item i of the pens into command 10001 + i and item i
    // of the erasers into 10025 + i, so five items cover each range.
    addGallery(ForgeIds::GalleryPens, 3728, 0, 0, 3729, 3510, 5, 3789)->SelectItem(0);
    addGallery(ForgeIds::GalleryErasers, 3730, 1, 1, 3731, 3511, 5, 3789);
    panel->Add(new CMFCRibbonSeparator());
    CMFCRibbonGallery* lineZoom = addGallery(ForgeIds::GalleryZoom, 3732, 2, 2, 3733, 3512, 2, 3790);
    // Replaces the numbered tip that addGallery has just given the second item.
    lineZoom->SetItemToolTip(1, Text(3791));
    lineZoom->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdFitLineImage, Text(3734), 5));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdPan, Text(3736), 6, 5));
    panel = line->AddPanel(Text(3721));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdToPicture, Text(3737), 7, 6));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdToSewAttr, Text(3738), 8, 7));
    // The galleries send their own ids, so these tool commands have no button in a panel; the
    // hidden ones make them known to the ribbon singly.
    for (int i = 0; i < 5; ++i) {
        line->AddHidden(new CMFCRibbonButton(UINT(10001 + i), Text(3728), -1));
        line->AddHidden(new CMFCRibbonButton(UINT(10025 + i), Text(3730), -1));
    }
    line->AddHidden(new CMFCRibbonButton(10006, Text(3732), -1));
    line->AddHidden(new CMFCRibbonButton(10008, Text(3732), -1));

    // Figures and the figure view.
    CMFCRibbonCategory* figures = AddStageCategory(3740, 3505, 3504);
    panel = figures->AddPanel(Text(3727));
    auto* select = new CMFCRibbonButton(10009, Text(3741), 0, 0);
    select->SetKeys("ss", "sa");
    select->AddSubItem(new CMFCRibbonButton(32770, Text(3742), -1));
    panel->Add(select);
    panel->Add(new CMFCRibbonButton(10011, Text(3743), 1, 1));
    panel->Add(new CMFCRibbonButton(10012, Text(3744), 2, 2));
    panel->Add(new CMFCRibbonSeparator());
    // The same gallery id stands in the line image, figure and sewing categories. OnGallery
    // therefore looks at the stage, not at the id, to decide which zoom command is meant.
    CMFCRibbonGallery* figureZoom = addGallery(ForgeIds::GalleryZoom, 3732, 3, 3, 3733, 3512, 2, 3790);
    figureZoom->SetItemToolTip(1, Text(3791));
    figureZoom->AddSubItem(new CMFCRibbonButton(10021, Text(3734), 7));
    figureZoom->AddSubItem(new CMFCRibbonButton(10014, Text(3735), 6));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdPan, Text(3736), 8, 6));
    panel = figures->AddPanel(Text(3745));
    panel->Add(new CMFCRibbonButton(ID_EDIT_CUT, Text(3746), 9));
    panel->Add(new CMFCRibbonButton(ID_EDIT_COPY, Text(3747), 10));
    panel->Add(new CMFCRibbonButton(ID_EDIT_PASTE, Text(3748), 11));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdDuplicate, Text(3749), 12));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdDelete, Text(3750), 13));
    panel = figures->AddPanel(Text(3751));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdSplitAtNode, Text(3752), 14, 7));
    panel->Add(new CMFCRibbonSeparator());
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdMirrorTopBottom, Text(3753), 15));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdMirrorLeftRight, Text(3754), 16));
    auto* transform = new CMFCRibbonButton(ForgeIds::CmdTransformMenu, Text(3755), 17);
    transform->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdScaleDialog, Text(3756), 18));
    transform->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdRotateDialog, Text(3757), 19));
    panel->Add(transform);
    panel = figures->AddPanel(Text(3758));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdImportOutlines, Text(3759), 20, 8));
    panel = figures->AddPanel(Text(3760));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdDesignPage, Text(3761), 21, 9));
    panel = figures->AddPanel(Text(3721));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdToLineImage, Text(3722), 22, 10));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdToFigure, Text(3762), 23, 11));
    CMFCRibbonCategory* figureView = AddStageCategory(3763, 3507, 3507);
    figureView->AddPanel(Text(3764))->Add(new CMFCRibbonButton(ForgeIds::CmdReference, Text(3765), -1));
    panel = figureView->AddPanel(Text(3766));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdUnderlayPlace, Text(3767), 0));
    auto* underlay = new CMyMFCRibbonSlider(ForgeIds::SliderUnderlay, 70);
    underlay->SetZoomButtons(TRUE);
    underlay->SetRange(0, 4);
    underlay->SetPageSize(1);
    underlay->SetPos(0);
    panel->Add(underlay);
    panel = figureView->AddPanel(Text(3768));
    // The small button in the panel's corner runs this command.
    panel->EnableLaunchButton(ForgeIds::CmdGridDialog);
    panel->Add(new CMFCRibbonCheckBox(ForgeIds::CmdShowGrid, Text(3769)));
    panel->Add(new CMFCRibbonCheckBox(ForgeIds::CmdWithAxes, Text(3770)));
    auto* gridSize = new CFloatRibbonEdit(ForgeIds::EditGridSize, 50, Text(3771), -1);
    gridSize->EnableSpinButtons(ForgeIds::GridSizeMinTenths, ForgeIds::GridSizeMaxTenths);
    if (CForgeContext* c = Context()) {
        // The unit is set before the value, as in ShowGridSize, so the number is shown in the
        // right unit from the start.
        gridSize->SetMetric(c->Values().IsInch() ? FALSE : TRUE);
        gridSize->SetValue(c->Values().GridSizeTenths());
    }
    panel->Add(gridSize);

    // Sewing attributes and the sewing view.
    CMFCRibbonCategory* sewing = AddStageCategory(3773, 3509, 3508);
    panel = sewing->AddPanel(Text(3727));
    panel->Add(new CMFCRibbonButton(10016, Text(3774), 0, 0));
    // The tips formatted from text 10017 are replaced by the next two lines, since these two items
    // are different tools and not numbered sizes of one.
    CMFCRibbonGallery* lineTools = addGallery(ForgeIds::GalleryLineTools, 3775, 1, 1, 3786, 3514, 2, 10017);
    lineTools->SetItemToolTip(0, Text(10017));
    lineTools->SetItemToolTip(1, Text(10018));
    panel->Add(new CMFCRibbonButton(10019, Text(3776), 3, 3));
    CMFCRibbonGallery* stampTools = addGallery(ForgeIds::GalleryStampTools, 3777, 4, 4, 3787, 3515, 2, 10023);
    stampTools->SetItemToolTip(0, Text(10023));
    stampTools->SetItemToolTip(1, Text(10024));
    panel->Add(new CMFCRibbonSeparator());
    CMFCRibbonGallery* sewingZoom = addGallery(ForgeIds::GalleryZoom, 3732, 6, 6, 3733, 3512, 2, 3790);
    sewingZoom->SetItemToolTip(1, Text(3791));
    sewingZoom->AddSubItem(new CMFCRibbonButton(10021, Text(3734), 9));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdPan, Text(3736), 10, 9));
    // The gallery items run these commands through OnGallery; each text is the string with the
    // command's own number, the one OnTool also shows as prompt.
    for (UINT id : {10017u, 10018u, 10023u, 10024u})
        sewing->AddHidden(new CMFCRibbonButton(id, Text(id), -1));
    panel = sewing->AddPanel(Text(3778));
    auto* sew = new CMFCRibbonButton(ForgeIds::CmdSewToggle, Text(3810), 11);
    sew->SetKeys("as");
    panel->Add(sew);
    auto* thread = new CThreadRibbonButton(ForgeIds::CmdSewColour, Text(3809), 13);
    thread->SetKeys("ac");
    panel->Add(thread);
    // Starts with the region kinds; ShowKindInCombos exchanges the list when the target becomes
    // the line.
    auto* kinds = new CSewAtterRibbonComboBox(ForgeIds::CmdSewKind, SewKindLists::kTraceRegionList, 130);
    kinds->SetKeys("aa");
    panel->Add(kinds);
    panel = sewing->AddPanel(Text(3779));
    panel->Add(new CMFCRibbonButton(32793, Text(3788), 14, 10));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdStitchPreview, Text(3780), 15, 11));
    auto* realistic = new CMFCRibbonButton(ForgeIds::CmdRealistic, Text(3781), 16, 12);
    realistic->SetKeys("vr", "vs");
    realistic->AddSubItem(new CMFCRibbonButton(ForgeIds::CmdRealisticOptions, Text(3782), -1));
    panel->Add(realistic);
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdSimulator, Text(3783), 17, 13));
    panel = sewing->AddPanel(Text(3721));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdToSewAttr, Text(3738), 18, 14));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdSend, Text(3784), 19, 15));
    CMFCRibbonCategory* sewingView = AddStageCategory(3763, 0, 0);
    panel = sewingView->AddPanel(Text(3764));
    panel->Add(new CMFCRibbonButton(ForgeIds::CmdReference, Text(3765), -1));
    panel->Add(new CMFCRibbonCheckBox(ForgeIds::CmdAttrSetting, Text(3785)));

    // SetRibbonStage addresses the categories by their place here: 0 picture, 1 line image, 2 and
    // 3 figures with their view, 4 and 5 sewing with its view. A category inserted or moved here
    // needs the same change there.
    m_categories = {picture, line, figures, figureView, sewing, sewingView};

    // The tab row: the four stages' buttons with their panel pictures, the program menu and the
    // help menu.
    const struct {
        UINT id;
        const char* keys;
    } stages[] = {{ForgeIds::CmdToPicture, "\nso"}, {ForgeIds::CmdToLineImage, "\nsl"}, {ForgeIds::CmdToSewAttr, "\nsh"},
                  {ForgeIds::CmdToFigure, "\nsw"}};
    // Picture 0 belongs to the help button, so button i takes picture i + 1.
    for (int i = 0; i < 4; ++i)
        m_wndRibbonBar.AddToTabs(
            new CMFCRibbonButton(stages[i].id, stages[i].keys, m_PanelImages.ExtractIcon(i + 1), FALSE, nullptr, TRUE));
    // The id -1 stands for no command: the button exists for its menu.
    auto* programs = new CMFCRibbonButton(UINT(-1), Text(3712), -1, -1);
    programs->SetKeys("t");
    programs->SetMenu(ForgeIds::TabMenu, FALSE, TRUE);
    m_wndRibbonBar.AddToTabs(programs);
    auto* help = new CMFCRibbonButton(UINT(-1), "\no", m_PanelImages.ExtractIcon(0), FALSE, nullptr, TRUE);
    help->SetMenu(ForgeIds::HelpMenu, FALSE, TRUE);
    // The menu button bears no command: its tooltip is a string of its own.
    help->SetToolTipText(Text(3812));
    m_wndRibbonBar.AddToTabs(help);

    CList<UINT, UINT> quick;
    for (UINT id : {ForgeIds::CmdWizard, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO})
        quick.AddTail(id);
    m_wndRibbonBar.SetQuickAccessCommands(quick);
    // Leaves only the picture category showing, which is where the program begins; until this call
    // the categories of all stages are in the ribbon together.
    SetRibbonStage(1);
}

// Shows the categories of one stage and hides the others. Stage 5, for example, marks places 2 and
// 3, so the figures and their view appear and the figures become active. A number without a case
// hides all six and leaves the active category alone.
void CMainFrame::SetRibbonStage(int stage) {
    std::array<bool, 6> shown{};
    switch (stage) {
    case 1: shown[0] = true; break;
    case 2:
    case 3: shown[1] = true; break;
    case 5: shown[2] = shown[3] = true; break;
    case 6:
    case 7: shown[4] = shown[5] = true; break;
    default: break;
    }
    CMFCRibbonCategory* first = nullptr;
    for (size_t i = 0; i < m_categories.size(); ++i) {
        // A place not filled yet is passed over, which matters when the stage is set before
        // BuildRibbon has stored the categories.
        if (!m_categories[i])
            continue;
        const int index = m_wndRibbonBar.GetCategoryIndex(m_categories[i]);
        m_wndRibbonBar.ShowCategory(index, shown[i]);
        // The first shown category is the stage's working one, its view category coming after it,
        // so the order in m_categories also decides which tab opens.
        if (shown[i] && !first)
            first = m_categories[i];
    }
    if (first)
        m_wndRibbonBar.SetActiveCategory(first);
    m_wndRibbonBar.RecalcLayout();
    m_wndRibbonBar.Invalidate();
}

std::vector<bool> CMainFrame::VisibleCategories() const {
    std::vector<bool> visible;
    for (CMFCRibbonCategory* category : m_categories)
        visible.push_back(category && category->IsVisible());
    return visible;
}

// ---- placement ----

void CMainFrame::ActivateFrame(int cmdShow) {
    // The stored placement is read on the first activation only; later ones must not move a window
    // the user has placed since.
    if (m_bFirstActivation) {
        m_bFirstActivation = FALSE;
        CForgeContext* c = Context();
        // The splash's first paint handled the frame's posted idle message before the status bar
        // was there: the bar gets it now, where it did when the splash came at this point.
        if (m_pSplash)
            SetMessageText(AFX_IDS_IDLEMESSAGE);
        const WINDOWPLACEMENT placement = MakerPlacement::FromStored(
            c ? c->ProfileString("Rect") : CString(), c ? c->ProfileInt("icon", 0) : 0, c ? c->ProfileInt("max", 0) : 0,
            FrameRules::DefaultRect(), FrameRules::kPlacementRule);
        // Placed now, while the splash is up, but not shown: the frame would cover the splash.
        const WINDOWPLACEMENT hidden = m_Showing.Hold(placement);
        SetWindowPlacement(&hidden);
    }
    // The show command goes through m_Showing on later activations too, which lets it keep the
    // frame back until ShowFirstTime releases it.
    CFrameWndEx::ActivateFrame(m_Showing.Activation(cmdShow));
}

// Ends the holding back begun in ActivateFrame. It calls the base class directly, with the show
// command that was held, and UpdateWindow paints the frame at once instead of leaving it to the
// next idle time.
void CMainFrame::ShowFirstTime() {
    CFrameWndEx::ActivateFrame(m_Showing.Release());
    UpdateWindow();
}

// The reference window goes first, while the view is still there to have its callback removed.
// Then the colours and the placement are written, which needs the context and a live window, and
// the hooks are emptied before the base class continues the destruction.
void CMainFrame::OnDestroy() {
    CloseReference();
    if (CForgeContext* c = Context()) {
        WriteStoredColour("LineColor", c->Values().lineColorIndex);
        WriteStoredColour("AreaColor", c->Values().regionColorIndex);
        WINDOWPLACEMENT placement{};
        // Windows requires the structure's length to be filled in before the call.
        placement.length = sizeof(placement);
        if (GetWindowPlacement(&placement)) {
            // The placement carries the normal rectangle even while the window is maximised or
            // minimised, so the stored size is the one to restore to.
            const MakerPlacement::StoredPlacement stored =
                MakerPlacement::ToStored(placement, MakerPlacement::EMinimisedMaximised::RestoreToMaximised);
            c->WriteProfileString("Rect", stored.rect);
            c->WriteProfileInt("icon", stored.icon);
            c->WriteProfileInt("max", stored.max);
        }
        c->Frame() = FrameHooks{};
    }
    CFrameWndEx::OnDestroy();
}

// Running work blocks closing without a message. The preview is a different busy state and does
// not hold the window open.
void CMainFrame::OnClose() {
    if (CForgeContext* c = Context(); c && c->Values().busyState == BUSY_RUNNING)
        return;
    CFrameWndEx::OnClose();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = CPoint(650, 500);
}

// ---- looks ----

void CMainFrame::OnApplicationLook(UINT id) {
    // Serves the menu command and OnCreate alike, so creating the frame also writes the look back
    // to the profile. The constructor reads it from the same key at the next start.
    CWaitCursor wait;
    m_nLook = id;
    // The looks count from 0 while the commands start at CmdFirstLook, so the first command
    // applies look 0.
    SuiteLooks::Apply(int(id) - int(ForgeIds::CmdFirstLook));
    // The border and the children take their colours from the look too, hence the frame and child
    // flags; without a window there is nothing to repaint.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ERASE);
    if (CForgeContext* c = Context())
        c->Application().StoreProfileInt("Traceforge", "ApplicationLook", int(id));
}

void CMainFrame::OnUpdateApplicationLook(CCmdUI* ui) {
    ui->SetRadio(m_nLook == ui->m_nID);
}

// ---- tools ----

void CMainFrame::OnTool(UINT id) {
    // The tests come before the first change, so a refused command leaves tool, target and prompt
    // as they were.
    CForgeContext* c = Context();
    CTraceforgeView* view = View();
    if (!c || !view)
        return;
    CTraceProgramValues& v = c->Values();
    // Lies in the range of the tool commands but acts at once and selects no tool.
    if (id == ForgeIds::CmdFitLineImage) {
        if (v.busyState == BUSY_IDLE)
            view->FitLineImage();
        return;
    }
    const FrameRules::ToolCommand tool = FrameRules::ToolCommandOf(id);
    if (tool.code == 0)
        return;
    // In the preview, command 10021 (busy 2) passes because the stage is 7, while 10016 (busy 1)
    // is turned away. Commands with busy 0, such as the pens, are not held back here.
    if ((tool.busy == 1 && v.busyState != BUSY_IDLE) ||
        (tool.busy == 2 && v.busyState != BUSY_IDLE && v.designStage != 7))
        return;
    // The attribute setting window keeps its typed values only when they pass.
    if (CSettingDlg* setting = view->SettingWindow();
        tool.validate && setting && setting->GetSafeHwnd() && !setting->UpdateData(TRUE))
        return;
    // The tools of stage 6 choose what the sewing controls act on.
    if (const int target = FrameRules::TargetOfToolCommand(id); target >= 0 && v.designStage == 6) {
        // Command 10016 sets 2, so the combined controls turn to the regions; 10017 sets 1 and
        // turns them to the lines. Outside stage 6 the target is left alone, which keeps the
        // preview's 0 in place.
        m_attrTarget.target = target;
        UpdateAttributeControls();
    }
    // Commands 10014 and 10021 have item -1: they act without taking the check mark from the tool
    // chosen before.
    if (tool.item >= 0)
        m_nToolItem = tool.item;
    if (FrameRules::IsFigureTool(tool.code)) {
        // The code is stored before the view is told, so that the view's handler already finds the
        // new tool in the shared values.
        v.toolCode = tool.code;
        view->SendMessage(ForgeIds::VmToolChosen, WPARAM(tool.code), 0);
    } else {
        // The view gets the tool twice, counted from 0 and as its code: command 10003 gives 2 and
        // 3.
        view->SelectLineImageTool(tool.code - 1, tool.code);
    }
    // Sent to the frame itself, so that OnSetMessageString puts the prompt into the status pane.
    if (tool.prompt)
        SendMessage(WM_SETMESSAGESTRING, WPARAM(tool.prompt), 0);
}

// Shows which tools may be used in the current stage. This only greys the controls: OnGallery
// calls OnTool directly, so OnTool has to make its own tests of the busy state.
void CMainFrame::OnUpdateTool(CCmdUI* ui) {
    CForgeContext* c = Context();
    const UINT id = ui->m_nID;
    const FrameRules::ToolCommand tool = FrameRules::ToolCommandOf(id);
    const int stage = c ? c->Values().designStage : 0;
    const bool idle = c && c->Values().busyState == BUSY_IDLE;
    // Holds for an id that none of the conditions below names.
    bool enabled = idle;
    if ((id >= 10001 && id <= 10008) || (id >= 10025 && id <= 10029))
        enabled = idle && stage == 3;
    else if (id == 10009 || id == 10011 || id == 10012 || id == 10014)
        enabled = idle && stage == 5;
    else if (id == 10016 || id == 10017 || id == 10018 || id == 10019 || id == 10023 || id == 10024)
        enabled = idle && stage == 6;
    else if (id == 10020 || id == 10021 || id == 10022)
        enabled = c && (stage == 7 || (idle && stage >= 5 && stage <= 6));
    else if (id == 10013 || id == 10015)
        enabled = idle && stage >= 5 && stage <= 6;
    ui->Enable(enabled);
    // 10007 and 10021 share one item.
    const int item = id == 10007 || id == 10021 ? 19 : tool.item;
    // The check follows the item and not the command, so commands sharing an item are checked
    // together: 10013 and 10020 both have item 17, and choosing either marks both.
    ui->SetCheck(c && item >= 0 && item == m_nToolItem);
}

// Translates a gallery choice into the tool command it stands for and runs that command's handler,
// so the rules of OnTool hold here as well. The zoom gallery means 10013 or 10015 from stage 5 on
// and 10006 or 10008 before.
void CMainFrame::OnGallery(UINT id) {
    // Without a choice so far the last item is -1; it is raised to 0, so the gallery's button
    // starts its first tool.
    const int item = std::max(CMFCRibbonGallery::GetLastSelectedItem(id), 0);
    CForgeContext* c = Context();
    const int stage = c ? c->Values().designStage : 0;
    if (id == ForgeIds::GalleryPens)
        OnTool(UINT(10001 + std::min(item, 4)));
    else if (id == ForgeIds::GalleryErasers)
        OnTool(UINT(10025 + std::min(item, 4)));
    else if (id == ForgeIds::GalleryZoom && stage >= 5)
        OnTool(item == 0 ? 10013u : 10015u);
    else if (id == ForgeIds::GalleryZoom)
        OnTool(item == 0 ? 10006u : 10008u);
    else if (id == ForgeIds::GalleryLineTools)
        OnTool(item == 0 ? 10017u : 10018u);
    else if (id == ForgeIds::GalleryStampTools)
        OnTool(item == 0 ? 10023u : 10024u);
}

// The zoom gallery stays usable in stage 7 although the program is then busy with the preview,
// matching the busy rule 2 of its commands. The tool galleries want an idle program and their own
// stage: 6 for lines and stamps, 3 for pens and erasers.
void CMainFrame::OnUpdateGallery(CCmdUI* ui) {
    CForgeContext* c = Context();
    const int stage = c ? c->Values().designStage : 0;
    const bool idle = c && c->Values().busyState == BUSY_IDLE;
    if (ui->m_nID == ForgeIds::GalleryZoom)
        ui->Enable(c && (stage == 7 || (idle && (stage == 3 || stage == 5 || stage == 6))));
    else if (ui->m_nID == ForgeIds::GalleryLineTools || ui->m_nID == ForgeIds::GalleryStampTools)
        ui->Enable(idle && stage == 6);
    else
        ui->Enable(idle && stage == 3);
}

void CMainFrame::OnPan() {
    CForgeContext* c = Context();
    if (!c || (c->Values().busyState != BUSY_IDLE && c->Values().designStage != 7))
        return;
    CTraceProgramValues& v = c->Values();
    // In stage 6 panning acts on neither lines nor regions, so the combined sewing controls are
    // emptied.
    if (v.designStage == 6) {
        m_attrTarget.target = 0;
        UpdateAttributeControls();
    }
    // Panning has no entry in ToolCommandOf, so its code and its item are set here; item 21 occurs
    // in no entry of that table, and the other tools therefore lose their check.
    v.toolCode = 26;
    m_nToolItem = 21;
    // Before stage 5 the shared tool code alone carries the choice; the figure and sewing stages
    // get the message.
    if (CTraceforgeView* view = View(); view && v.designStage >= 5)
        view->SendMessage(ForgeIds::VmToolChosen, 26, 0);
}

void CMainFrame::OnUpdatePan(CCmdUI* ui) {
    CForgeContext* c = Context();
    const int stage = c ? c->Values().designStage : 0;
    ui->Enable(c && c->Values().busyState == BUSY_IDLE && (stage == 3 || stage >= 5));
    ui->SetCheck(c && c->Values().toolCode == 26);
}

void CMainFrame::OnLineSewSwitch() {
    // Works on a copy. Only the remembered kind is stored here, and the new kind goes through
    // ApplySewKind, which also updates the defaults, the combos and the view. With kind 3 the
    // first call remembers 3 and applies 0; the second applies 3 again.
    FrameRules::SewSwitch sw = m_lineSew;
    sw.Toggle();
    m_lineSew.saved = sw.saved;
    ApplySewKind(1, sw.kind);
}

void CMainFrame::OnRegionSewSwitch() {
    // Same path as the line switch, with target 2. A switch that is off and has nothing remembered
    // comes on with kind 1.
    FrameRules::SewSwitch sw = m_regionSew;
    sw.Toggle();
    m_regionSew.saved = sw.saved;
    ApplySewKind(2, sw.kind);
}

// Besides enabling the switches, this handler writes the offered kinds into the shared values on
// each update pass. With target 2 the line switch is disabled and the offered line kind becomes 0,
// whatever m_lineSew holds.
void CMainFrame::OnUpdateSewSwitch(CCmdUI* ui) {
    CForgeContext* c = Context();
    const bool line = ui->m_nID == 294;
    // Bit 0 of the target stands for the line and bit 1 for the region, so a target of 3 enables
    // both switches.
    const bool enabled = c && (m_attrTarget.target & (line ? 1 : 2)) != 0;
    ui->Enable(enabled);
    ui->SetCheck(line ? m_lineSew.kind != 0 : m_regionSew.kind != 0);
    // What the attribute window offers follows the switch while it applies.
    if (c)
        (line ? c->Values().offeredLineKind : c->Values().offeredRegionKind) =
            enabled ? (line ? m_lineSew.kind : m_regionSew.kind) : 0;
}

// ---- the stages ----

LRESULT CMainFrame::OnStageChanged(WPARAM wParam, LPARAM) {
    CForgeContext* c = Context();
    if (!c)
        return 0;
    // These two values ask for a new layout only; tools, target and reference window stay as they
    // are.
    if (wParam == 1 || wParam == 2) {
        RecalcLayout();
        return 0;
    }
    CTraceProgramValues& v = c->Values();
    switch (v.designStage) {
    case 3:
        m_nToolItem = 1;
        if (auto* gallery = dynamic_cast<CMFCRibbonGallery*>(m_wndRibbonBar.FindByID(ForgeIds::GalleryPens, FALSE)))
            gallery->SelectItem(0);
        if (CTraceforgeView* view = View())
            view->SelectLineImageTool(1, 2);
        break;
    case 5:
        // Item 10 and code 21 are what command 10009 would set, so its button shows checked
        // although no command was run.
        m_nToolItem = 10;
        v.toolCode = 21;
        break;
    case 6:
        // The value 3 marks the return from the preview: the target saved by EnterPreview comes
        // back and the tool stays. Any other way into stage 6 starts with the region tool, the
        // item and code of command 10016.
        if (wParam == 3) {
            m_attrTarget.LeavePreview();
        } else {
            m_nToolItem = 13;
            v.toolCode = 31;
            // The saved target is set as well, so no value from an earlier visit to the stage is
            // left in it.
            m_attrTarget.target = m_attrTarget.saved = 2;
        }
        break;
    case 7:
        // Saves the target and sets it to 0, which empties the combined kind and colour controls
        // while the preview is up.
        m_attrTarget.EnterPreview();
        break;
    default:
        break;
    }
    // Comes after the switch because it shows the target and kinds the stage has just been given.
    UpdateAttributeControls();
    // What the status pane said belonged to the stage left (a figure selection's size, a tool's
    // prompt): the new stage starts at the idle message. The return from the preview keeps it.
    if (wParam == 0 && v.designStage != 7 && !StatusPaneText().IsEmpty())
        SetStatusPaneText(Text(AFX_IDS_IDLEMESSAGE));
    RecalcLayout();
    // The reference window follows the figure stages: it goes with them (keeping the wish to see
    // it) and comes back with them when the user had it open.
    const bool figures = v.designStage >= 5 && v.designStage <= 7;
    if (m_pReference && !figures) {
        // Posted, so that the window is destroyed after this handler is done; the 1 makes
        // OnCloseReference leave the stored wish alone.
        PostMessage(ForgeIds::FmCloseReference, 1);
    } else if (m_pReference) {
        m_pReference->RedrawDesign();
    } else if (figures) {
        CForgeContext* c = Context();
        if (c && c->Application().ProfileInt(m_referenceHost.ProfileSection(), "RefWndShow", 0) != 0)
            OpenReference();
    }
    return 0;
}

// The opposite direction to ApplySewKind: the shared values were changed elsewhere and the frame's
// copies follow. The view is not told again, and the remembered kinds of the two switches stay.
LRESULT CMainFrame::OnDefaultAttributesChanged(WPARAM, LPARAM) {
    CForgeContext* c = Context();
    if (!c)
        return 0;
    CTraceProgramValues& v = c->Values();
    m_lineSew.kind = BYTE(v.Defaults().GetDefaultLineAttr().kind);
    m_regionSew.kind = BYTE(v.Defaults().GetDefaultSewAttr().regionKind);
    m_nLineColor = v.lineColorIndex;
    m_nAreaColor = v.regionColorIndex;
    // Without this OnSewKind would compare with an old kind: if the field still held 2 after the
    // default became 5, picking 2 would count as no change.
    m_nComboLineKind = m_lineSew.kind;
    m_nComboRegionKind = m_regionSew.kind;
    UpdateAttributeControls();
    return 0;
}

// ---- the sewing controls of stage 6 ----

void CMainFrame::ShowKindInCombos() {
    const int target = FrameRules::CurrentTarget(m_attrTarget.target);
    CMFCRibbonElementArray combos;
    // Collects all elements with this id, since the quick access toolbar can show a control a
    // second time.
    m_wndRibbonBar.GetElementsByID(ForgeIds::CmdSewKind, combos);
    for (int i = 0; i < int(combos.GetSize()); ++i) {
        auto* combo = dynamic_cast<CSewAtterRibbonComboBox*>(combos[i]);
        if (!combo)
            continue;
        if (target != 0)
            combo->SetListType(target == 2 ? SewKindLists::kTraceRegionList : SewKindLists::kTraceLineList);
        // Region kind 4 selects item 3 and line kind 2 selects item 0. Kind 0, sewing off, has no
        // item, so -1 clears the selection, as does a target of 0.
        const int item = target == 2   ? FrameRules::ItemOfRegionKind(m_regionSew.kind)
                         : target == 1 ? FrameRules::ItemOfLineKind(m_lineSew.kind)
                                       : -1;
        combo->SelectItem(item);
        combo->Redraw();
    }
}

// Brings the kind combos and the colour buttons into line with target, kinds and colours. Whoever
// changes one of these fields has to call it, as the ribbon does not watch them.
void CMainFrame::UpdateAttributeControls() {
    ShowKindInCombos();
    CForgeContext* c = Context();
    const int target = FrameRules::CurrentTarget(m_attrTarget.target);
    // White stands for no target. Otherwise the index is raised by 1 to give the id that the
    // colour data expects.
    COLORREF colour = RGB(255, 255, 255);
    if (c && target == 2)
        colour = c->ColData().GetColor(UINT(m_nAreaColor + 1));
    else if (c && target == 1)
        colour = c->ColData().GetColor(UINT(m_nLineColor + 1));
    CMFCRibbonElementArray buttons;
    m_wndRibbonBar.GetElementsByID(ForgeIds::CmdSewColour, buttons);
    for (int i = 0; i < int(buttons.GetSize()); ++i)
        if (auto* button = dynamic_cast<CThreadRibbonButton*>(buttons[i])) {
            button->SetColor(colour);
            button->Redraw();
        }
}

// The common path for a kind chosen through a switch, the sewing button or the combo. It sets the
// frame's copy, the default attributes and the offered kind together, so they cannot drift apart,
// and then shows the kind and tells the view.
void CMainFrame::ApplySewKind(int target, int kind) {
    CForgeContext* c = Context();
    if (!c || target == 0)
        return;
    CTraceProgramValues& v = c->Values();
    if (target == 2) {
        m_regionSew.kind = BYTE(kind);
        v.Defaults().GetDefaultSewAttr().regionKind = BYTE(kind);
        v.offeredRegionKind = kind;
    } else {
        m_lineSew.kind = BYTE(kind);
        v.Defaults().SetDefaultLineKind(BYTE(kind));
        v.offeredLineKind = kind;
    }
    ShowKindInCombos();
    // A kind of 0 is reported as target 0, because a line or region that is not sewn has no
    // setting to load: region kind 5 sends 2, region kind 0 sends 0.
    if (CTraceforgeView* view = View())
        view->SendMessage(ForgeIds::VmLoadSetting, WPARAM(kind != 0 ? target : 0), 0);
}

// The combined form of the two switches above, with the target deciding which one is meant; a
// target holding both bits means the region.
void CMainFrame::OnSewToggle() {
    CForgeContext* c = Context();
    const int target = FrameRules::CurrentTarget(m_attrTarget.target);
    if (!c || c->Values().designStage != 6 || target == 0)
        return;
    // Toggles a copy, so that the kind itself changes only in ApplySewKind.
    FrameRules::SewSwitch sw = target == 2 ? m_regionSew : m_lineSew;
    sw.Toggle();
    (target == 2 ? m_regionSew : m_lineSew).saved = sw.saved;
    ApplySewKind(target, sw.kind);
}

void CMainFrame::OnUpdateSewToggle(CCmdUI* ui) {
    CForgeContext* c = Context();
    const int target = FrameRules::CurrentTarget(m_attrTarget.target);
    ui->Enable(c && c->Values().designStage == 6 && target != 0);
    ui->SetCheck(target == 2 ? m_regionSew.kind != 0 : target == 1 && m_lineSew.kind != 0);
    CMFCRibbonElementArray buttons;
    m_wndRibbonBar.GetElementsByID(ForgeIds::CmdSewToggle, buttons);
    // The button changes its picture with the target: 12 for the region, 11 for the line and for
    // no target, 11 being the picture BuildRibbon gave it.
    for (int i = 0; i < int(buttons.GetSize()); ++i)
        if (auto* button = dynamic_cast<CMFCRibbonButton*>(buttons[i]))
            button->SetImageIndex(target == 2 ? 12 : 11, FALSE);
}

// Takes the combo's choice over as the kind of the current target. The item means different kinds
// for the two lists: item 0 is kind 1 for a region but kind 2 for a line.
void CMainFrame::OnSewKind() {
    CForgeContext* c = Context();
    const int target = FrameRules::CurrentTarget(m_attrTarget.target);
    if (!c || c->Values().designStage != 6 || target == 0)
        return;
    auto* combo = dynamic_cast<CSewAtterRibbonComboBox*>(m_wndRibbonBar.FindByID(ForgeIds::CmdSewKind, FALSE));
    if (!combo)
        return;
    const int item = combo->GetCurSel();
    const int kind = target == 2 ? FrameRules::RegionKindOfItem(item) : FrameRules::LineKindOfItem(item);
    // A reference, so the assignment further down updates the field of the target in use.
    int& shown = target == 2 ? m_nComboRegionKind : m_nComboLineKind;
    // Choosing the item already shown ends here and does not make the view load its setting again.
    if (kind == shown)
        return;
    shown = kind;
    ApplySewKind(target, kind);
}

void CMainFrame::OnSewColour() {
    CForgeContext* c = Context();
    if (c && c->Values().designStage == 6 && FrameRules::CurrentTarget(m_attrTarget.target) != 0)
        if (CTraceforgeView* view = View())
            view->SendMessage(ForgeIds::VmOpenSetting, 1, 0);
}

void CMainFrame::OnColourChoice(UINT) {
    if (CTraceforgeView* view = View())
        view->SendMessage(ForgeIds::VmOpenSetting, 1, 0);
}

// Kind and colour can be changed only while the target is sewn; with the sewing switched off both
// controls are grey until OnSewToggle brings a kind back.
void CMainFrame::OnUpdateSewKindOrColour(CCmdUI* ui) {
    CForgeContext* c = Context();
    const int target = FrameRules::CurrentTarget(m_attrTarget.target);
    const bool on = target == 2 ? m_regionSew.kind != 0 : target == 1 && m_lineSew.kind != 0;
    ui->Enable(c && c->Values().designStage == 6 && on);
}

// Receives a pick from the colour page through the hook. Ids count from 1 and the stored index
// from 0, so id 13 with the region tool makes m_nAreaColor 12. An id of 0 or less changes nothing.
void CMainFrame::SetAttributeColor(int colourId) {
    CForgeContext* c = Context();
    if (!c || colourId <= 0)
        return;
    CTraceProgramValues& v = c->Values();
    switch (FrameRules::PickTarget(v.toolCode, m_attrTarget.target)) {
    case FrameRules::ColourTarget::Region:
        m_nAreaColor = colourId - 1;
        v.regionColorIndex = m_nAreaColor;
        break;
    case FrameRules::ColourTarget::Line:
        m_nLineColor = colourId - 1;
        v.lineColorIndex = m_nLineColor;
        break;
    case FrameRules::ColourTarget::None:
        break;
    }
    // Called even when neither target took the colour; the buttons then just repeat what they
    // showed.
    UpdateAttributeControls();
}

// The reading side of the colour page. The results are set to -1 and FALSE first, so a caller that
// gets FALSE still has defined values. When lines and regions are both targets and both sewn, the
// region's colour is the one given.
BOOL CMainFrame::GetAttributeColor(int& colourId, BOOL& isLine) const {
    CForgeContext* c = Context();
    const int tool = c ? c->Values().toolCode : 0;
    colourId = -1;
    isLine = FALSE;
    switch (FrameRules::ShownTarget(tool, m_attrTarget.target, m_regionSew.kind != 0, m_lineSew.kind != 0)) {
    case FrameRules::ColourTarget::Region:
        colourId = m_nAreaColor + 1;
        return TRUE;
    case FrameRules::ColourTarget::Line:
        colourId = m_nLineColor + 1;
        isLine = TRUE;
        return TRUE;
    case FrameRules::ColourTarget::None:
        break;
    }
    return FALSE;
}

// The profile keeps the whole thread and not its number, so the thread is registered with the
// colour data and the index is taken from the id it receives there. A missing or malformed entry
// leads to the nearest thread of the current chart.
int CMainFrame::ReadStoredColour(const char* key, COLORREF nearest) const {
    CForgeContext* c = Context();
    if (!c)
        return 0;
    CColData& colours = c->ColData();
    if (const auto stored = FrameRules::ParseStoredThread(c->ProfileString(key).GetString())) {
        CEmbThreadCol thread(stored->code.c_str(), COLORREF(stored->rgb), stored->description.c_str(), stored->status,
                             stored->chart.c_str(), stored->userChart.c_str(), 0);
        colours.FindAndRegisterID(thread, FALSE);
        if (int(thread.GetID()) - 1 > 0)
            return int(thread.GetID()) - 1;
    }
    const int chart = colours.GetCurrentChart();
    // Without a valid chart, or with a chart that has no threads, there is nothing to search and
    // index 0 is used.
    if (chart < 0 || chart >= colours.GetChartNum() || colours.GetThreadNum(chart) <= 0)
        return 0;
    return int(colours.GetNearestColorID(chart, nearest)) - 1;
}

// Looks the thread up by id, one more than the index, and writes all its fields in the form
// ParseStoredThread reads. A negative index leaves the stored entry as it was.
void CMainFrame::WriteStoredColour(const char* key, int index) const {
    CForgeContext* c = Context();
    if (!c || index < 0)
        return;
    const CEmbThreadCol thread = c->ColData().GetEmbThreadCol(UINT(index + 1));
    FrameRules::StoredThread stored;
    stored.code = thread.GetCode().GetString();
    stored.rgb = thread.GetColor();
    stored.status = thread.GetStatus();
    stored.description = thread.GetDescription().GetString();
    stored.chart = thread.GetChartName().GetString();
    stored.userChart = thread.GetUserChartName().GetString();
    c->WriteProfileString(key, FrameRules::FormatStoredThread(stored).c_str());
}

LRESULT CMainFrame::OnStartWizard(WPARAM, LPARAM) {
    if (CForgeContext* c = Context(); c && c->runStartWizard)
        c->runStartWizard();
    return 0;
}

// ---- the reference window ----

void CMainFrame::OpenReference() {
    // Held by a local pointer until its window is known to exist; on failure it is dropped,
    // m_pReference stays null, and the command can be tried again.
    auto window = std::make_unique<CReferenceWindow>(this, m_referenceHost);
    if (!window->GetSafeHwnd())
        return;
    m_pReference = std::move(window);
    // From now on each change reported by the view redraws the reference. The function captures
    // the frame, so CloseReference has to remove it from the view.
    if (CTraceforgeView* view = View())
        view->m_onViewChanged = [this] {
            if (m_pReference && m_pReference->GetSafeHwnd())
                m_pReference->RedrawDesign();
        };
    m_pReference->RedrawDesign();
}

// The view's callback is removed before the window is destroyed, so that no view change reaches a
// window on its way out. Calling it with nothing open does no harm, as OnDestroy may.
void CMainFrame::CloseReference() {
    if (!m_pReference)
        return;
    if (CTraceforgeView* view = View())
        view->m_onViewChanged = nullptr;
    if (m_pReference->GetSafeHwnd())
        m_pReference->DestroyWindow();
    m_pReference.reset();
}

void CMainFrame::OnReference() {
    if (m_pReference) {
        // Carries wParam 0, which OnCloseReference takes as the user's own wish to close.
        PostMessage(ForgeIds::FmCloseReference);
        return;
    }
    OpenReference();
}

// Usable in the preview too, since the reference then still has figures to show. Without a context
// the state counts as running work, which disables the command.
void CMainFrame::OnUpdateReference(CCmdUI* ui) {
    CForgeContext* c = Context();
    const int stage = c ? c->Values().designStage : 0;
    const int busy = c ? c->Values().busyState : BUSY_RUNNING;
    ui->Enable(stage >= 5 && stage <= 7 && (busy == BUSY_IDLE || busy == BUSY_PREVIEW));
    ui->SetCheck(m_pReference != nullptr);
}

LRESULT CMainFrame::OnCloseReference(WPARAM wParam, LPARAM) {
    // Several close messages may be waiting; the first one does the work and the rest end here
    // without touching the profile.
    if (!m_pReference)
        return 0;
    CloseReference();
    // Closed by the user: not opened again by the next figure stage. wParam 1 keeps the value.
    if (wParam != 1)
        if (CForgeContext* c = Context())
            c->Application().StoreProfileInt(m_referenceHost.ProfileSection(), "RefWndShow", 0);
    return 0;
}

LRESULT CMainFrame::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    CFrameWndEx::OnIdleUpdateCmdUI(wParam, lParam);
    // The reference window is no child of the frame: its toolbar and view hear the pass too.
    if (m_pReference && m_pReference->GetSafeHwnd())
        m_pReference->SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
    return 0;
}

BOOL CMainFrame::OnWaitingCommand(UINT id) {
    // FALSE lets the command travel on to the view and the document. The range 32768 to 32798
    // holds working commands, so answering TRUE for an id outside the table would swallow them.
    if (!FindWaiting(id))
        return FALSE;
    AfxMessageBox(Text(ForgeIds::MsgWaiting), MB_ICONINFORMATION);
    return TRUE;
}

void CMainFrame::OnUpdateWaitingCommand(CCmdUI* ui) {
    CForgeContext* c = Context();
    const WaitingCommand* waiting = FindWaiting(ui->m_nID);
    if (!waiting) {
        // The update counterpart of returning FALSE: without it the frame would count as having
        // handled the control, and its real owner would not be asked.
        ui->ContinueRouting();
        return;
    }
    const int stage = c ? c->Values().designStage : 0;
    ui->Enable(c && c->Values().busyState == BUSY_IDLE && stage >= waiting->firstStage && stage <= waiting->lastStage);
}

// ---- the grid size ----

void CMainFrame::ShowGridSize(int tenths, BOOL metric) {
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(ForgeIds::EditGridSize, elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* edit = dynamic_cast<CFloatRibbonEdit*>(elements[i])) {
            edit->SetMetric(metric);
            // Limited to the range the edit's spin buttons use, so a stored or typed size outside
            // it is shown as the nearest end.
            edit->SetValue(std::clamp(tenths, ForgeIds::GridSizeMinTenths, ForgeIds::GridSizeMaxTenths));
            edit->Redraw();
        }
}

// Changes only the unit in which the edits show their number; the size in tenths is not set again.
void CMainFrame::ShowGridUnit(BOOL metric) {
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(ForgeIds::EditGridSize, elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* edit = dynamic_cast<CFloatRibbonEdit*>(elements[i])) {
            edit->SetMetric(metric);
            edit->Redraw();
        }
}

BOOL CMainFrame::GetGridSizeEdit(int& tenths) {
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(ForgeIds::EditGridSize, elements);
    // Reads the first edit only. FALSE means that none was found and leaves the caller's value
    // untouched.
    auto* edit = elements.GetSize() > 0 ? dynamic_cast<CFloatRibbonEdit*>(elements[0]) : nullptr;
    if (!edit)
        return FALSE;
    tenths = edit->GetValue();
    return TRUE;
}

// ---- the status bar ----

void CMainFrame::RecalcStatus() {
    m_wndStatusBar.RecalcLayout();
    m_wndStatusBar.RedrawWindow();
}

// Looked up by id at each use, so no pointer to the bar can outlive its removal; null simply means
// that no progress is shown.
CMFCRibbonProgressBar* CMainFrame::Progress() const {
    return dynamic_cast<CMFCRibbonProgressBar*>(m_wndStatusBar.FindElement(ForgeIds::ProgressBar));
}

// A null text clears the pane. The layout is worked out again afterwards because a longer or
// shorter text changes the room left for the other elements.
void CMainFrame::SetStatusPaneText(const char* text) {
    if (CMFCRibbonBaseElement* pane = m_wndStatusBar.FindElement(ForgeIds::StatusPane)) {
        pane->SetText(text ? text : "");
        pane->Redraw();
    }
    RecalcStatus();
}

// A prompt (a command's, a tool's, a tooltip's first part) goes to the status pane, where the
// ribbon status bar shows it.
LRESULT CMainFrame::OnSetMessageString(WPARAM id, LPARAM text) {
    CString message;
    // A text in lParam wins over the id, and with neither the pane is cleared.
    if (text)
        message = reinterpret_cast<LPCTSTR>(text);
    else if (id)
        GetMessageString(UINT(id), message);
    SetStatusPaneText(message);
    return 0;
}

CString CMainFrame::StatusPaneText() const {
    CMFCRibbonBaseElement* pane = m_wndStatusBar.FindElement(ForgeIds::StatusPane);
    return pane ? CString(pane->GetText()) : CString();
}

LRESULT CMainFrame::OnProgressBegin(WPARAM, LPARAM) {
    // Only kinds 0 and 4 have a text; the others show the bar alone. The four blanks keep room for
    // the percentage, whose longest form is "100%".
    CString text;
    if (m_nProgressKind == 0)
        text = Text(8050) + "    ";
    else if (m_nProgressKind == 4)
        text = Text(8052) + "    ";
    SetStatusPaneText(text);
    // Asked after the text is in place, since the text uses part of the same bar. Under 20 no
    // progress bar is added, 90 gives one of 90, and 400 is cut to 150.
    const int space = m_wndStatusBar.GetSpace();
    if (space >= 20 && !Progress()) {
        auto* bar = new CMFCRibbonProgressBar(ForgeIds::ProgressBar, std::min(space, 150), 22);
        bar->SetRange(0, 100);
        bar->SetPos(0, FALSE);
        m_wndStatusBar.AddDynamicElement(bar);
    }
    m_nProgressLo = 0;
    m_nProgressHi = 100;
    RecalcStatus();
    return 0;
}

LRESULT CMainFrame::OnProgressRange(WPARAM wParam, LPARAM lParam) {
    // Kept apart from the bar, because the percentage is needed even when there was no room for a
    // bar.
    m_nProgressLo = int(wParam);
    m_nProgressHi = int(lParam);
    if (CMFCRibbonProgressBar* bar = Progress()) {
        bar->SetRange(int(wParam), int(lParam));
        bar->SetPos(0);
    }
    return 0;
}

LRESULT CMainFrame::OnProgressPos(WPARAM wParam, LPARAM) {
    const int position = int(wParam);
    CString text;
    // With the range 0 to 200 and kind 0, position 50 shows text 8050 followed by "25%". Without a
    // percentage, or for the other kinds, the pane is emptied while the bar still moves.
    if (const auto percent = FrameRules::ProgressPercent(m_nProgressLo, m_nProgressHi, position);
        percent && (m_nProgressKind == 0 || m_nProgressKind == 4)) {
        CString number;
        // Two places at least, so the text keeps its length between " 5%" and "25%".
        number.Format("%2d%%", *percent);
        text = Text(m_nProgressKind == 0 ? 8050 : 8052) + number;
    }
    SetStatusPaneText(text);
    if (CMFCRibbonProgressBar* bar = Progress())
        bar->SetPos(position);
    RecalcStatus();
    return 0;
}

LRESULT CMainFrame::OnProgressEnd(WPARAM, LPARAM) {
    m_wndStatusBar.RemoveElement(ForgeIds::ProgressBar);
    SetStatusPaneText("");
    return 0;
}

// The returned function sends the record's message to this frame and waits for the result. The
// record must hold three numbers, each fitting a UINT, so it cannot carry a pointer on a 64-bit
// system. A null record or a missing window gives 0.
std::function<LRESULT(const UINT* record)> CMainFrame::FrameMessageCallback() {
    return [this](const UINT* record) -> LRESULT {
        if (!record || !m_hWnd)
            return 0;
        return SendMessage(record[0], WPARAM(record[1]), LPARAM(record[2]));
    };
}

// ---- other programs ----

void CMainFrame::OnPatternMaker() {
    CForgeContext* c = Context();
    if (!c || c->Values().busyState != BUSY_IDLE)
        return;
    StartOrTellFailure(ForgeIds::MsgPatternMakerStart, MB_ICONSTOP, c->Values().Host().installFolder.GetString(),
                       "Fillsmith", {});
}

void CMainFrame::OnEditor() {
    CForgeContext* c = Context();
    if (c && c->Values().busyState == BUSY_IDLE)
        ActivateHoopdesk(FALSE);
}

void CMainFrame::OnUpdateProgramStart(CCmdUI* ui) {
    CForgeContext* c = Context();
    ui->Enable(c && c->Values().busyState == BUSY_IDLE);
}

// Brings a running editor forward or starts one and waits for its window. TRUE after a start does
// not promise that the window came, since the wait may run out; SendDesign therefore looks for it
// once more.
BOOL CMainFrame::ActivateHoopdesk(BOOL withImport) {
    if (HWND editor = ::FindWindow(ForgeIds::EditorClassName, nullptr)) {
        // Corrects a known partner whose window has been replaced; where there was no partner,
        // none is set here.
        if (m_hPartnerWnd && m_hPartnerWnd != editor)
            m_hPartnerWnd = editor;
        // A minimised window would stay minimised when brought to the foreground, so it is
        // restored first.
        if (::IsIconic(editor))
            ::ShowWindow(editor, SW_RESTORE);
        ::SetForegroundWindow(editor);
        return TRUE;
    }
    CForgeContext* c = Context();
    std::vector<std::string> arguments;
    if (withImport)
        arguments.push_back("VeldImportDataFromTF");
    if (StartOrTellFailure(ForgeIds::MsgEditorStart, MB_ICONSTOP, c ? c->Values().Host().installFolder.GetString() : "",
                           "Hoopdesk", arguments) < 32)
        return FALSE;
    // The editor is given time to make its window, while this program goes on answering and
    // painting; the user's input waits, as under the wait cursor.
    CWaitCursor wait;
    QElapsedTimer timer;
    timer.start();
    // Ends as soon as the window can be found or when m_nEditorWaitMs has passed, whichever comes
    // first.
    while (timer.elapsed() < m_nEditorWaitMs && !::FindWindow(ForgeIds::EditorClassName, nullptr)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
    return TRUE;
}

// The partner is replaced only when the request went out; otherwise the earlier one stays noted.
void CMainFrame::SendDesignToEditor() {
    if (HWND editor = HandOffRules::SendDesign(m_editorReach))
        m_hPartnerWnd = editor;
}

// ---- the hand-off ----

LRESULT CMainFrame::OnGetSize(WPARAM wParam, LPARAM) {
    // The sender names its window in wParam, and replies go there.
    m_hPartnerWnd = reinterpret_cast<HWND>(wParam);
    // Cleared first, so that without a view the extent is 0 and a following OnGetHandle answers
    // that there is no design.
    m_nDesignWidth = m_nDesignHeight = 0;
    LRESULT answer = 0;
    if (CTraceforgeView* view = View())
        answer = view->SendMessage(ForgeIds::VmExtent, 0, 0);
    // The view packs the width into the low word and the height into the high word, so neither can
    // exceed 65535: 0x012C0190 means 400 wide and 300 high.
    m_nDesignWidth = int(LOWORD(DWORD(answer)));
    m_nDesignHeight = int(HIWORD(DWORD(answer)));
    if (m_hPartnerWnd)
        // The frame names itself: the editor takes replies only from the program it asked.
        ::SendMessage(m_hPartnerWnd, WM_USER_VELDORA_SETSIZE, WPARAM(GetSafeHwnd()), LPARAM(DWORD(answer)));
    return 1;
}

// Relies on the extent stored by OnGetSize, which has to come first. The editor's wanted size is
// in lParam, packed like the extent. If a partner is known it gets a reply in each case, with 0
// standing for no data.
LRESULT CMainFrame::OnGetHandle(WPARAM wParam, LPARAM lParam) {
    m_hPartnerWnd = reinterpret_cast<HWND>(wParam);
    if (m_nDesignWidth <= 0 && m_nDesignHeight <= 0) {
        if (m_hPartnerWnd)
            ::SendMessage(m_hPartnerWnd, WM_USER_VELDORA_SETHANDLE, 0, 0);
        return 1;
    }
    // The block of an earlier request goes before the view writes into the same vector.
    m_sharedBlock.clear();
    m_bHasSharedBlock = false;
    // An extent of 400 by 300 and a wanted width of 800 give 800 * 1000 / 400 / 2 = 1000, twice
    // the scale of 500 at which the extent was measured.
    const int scale = HandOffRules::ScaleFor(m_nDesignWidth, m_nDesignHeight, int(LOWORD(DWORD(lParam))),
                                             int(HIWORD(DWORD(lParam))));
    bool written = false;
    // The view fills the vector through the pointer in lParam and answers 0 when it wrote nothing;
    // this works only because the message is sent and not posted.
    if (CTraceforgeView* view = View())
        written = view->SendMessage(ForgeIds::VmWriteBlock, WPARAM(scale), reinterpret_cast<LPARAM>(&m_sharedBlock)) != 0;
    m_bHasSharedBlock = written;
    if (m_hPartnerWnd) {
        if (written)
            SendMessageWithData(m_hPartnerWnd, WM_USER_VELDORA_SETHANDLE, m_sharedBlock.data(), m_sharedBlock.size());
        else
            ::SendMessage(m_hPartnerWnd, WM_USER_VELDORA_SETHANDLE, 0, 0);
    }
    return 1;
}

// The editor's word that it is done with the data; the frame lets its copy go.
LRESULT CMainFrame::OnDelSharedMem(WPARAM, LPARAM) {
    m_sharedBlock.clear();
    m_bHasSharedBlock = false;
    return 1;
}

LRESULT CMainFrame::OnShareImage(WPARAM wParam, LPARAM) {
    // The picture comes with the message; the block is this handler's to free in every case.
    std::vector<std::uint8_t> picture = TakeMessageBlock(wParam);
    // A frame that is busy or disabled, as under a modal dialog, drops the picture. The answer is
    // 1 all the same, so the editor does not learn of it.
    CForgeContext* c = Context();
    if (!c || c->Values().busyState != BUSY_IDLE || !IsWindowEnabled())
        return 1;
    // Taken from the event loop, after the answer: the editor waits for the answer only, not for
    // this program's questions about the picture (its size, a picture it cannot read).
    m_sharedPicture = std::move(picture);
    // A flag of its own marks the waiting picture, so an empty block is passed on too. A second
    // picture arriving before the first is taken replaces it.
    m_bSharedPicture = true;
    PostMessage(ForgeIds::FmTakeSharedPicture);
    return 1;
}

LRESULT CMainFrame::OnTakeSharedPicture(WPARAM, LPARAM) {
    // Two posted messages may stand for one remaining picture; the later one finds the flag
    // cleared and ends.
    if (!m_bSharedPicture)
        return 0;
    // Moved out before the import begins, since a question to the user lets messages run and
    // another picture may arrive meanwhile. The member is cleared because a moved-from vector has
    // no promised content.
    const std::vector<std::uint8_t> picture = std::move(m_sharedPicture);
    m_sharedPicture.clear();
    m_bSharedPicture = false;
    CForgeContext* c = Context();
    // Tested again because the state may have changed since the message was posted; the picture is
    // dropped in that case.
    if (!c || c->Values().busyState != BUSY_IDLE || !IsWindowEnabled())
        return 0;
    if (auto* doc = dynamic_cast<CTraceforgeDoc*>(GetActiveDocument()))
        doc->ImportHandedPicture(picture);
    return 0;
}

// ---- the options ----

namespace {

// What the unit and look pages ask of the tracing program.
class CForgeOptionHost final : public IOptionHost {
public:
    // Keeps references only, so it must not outlive the frame or the context; OnOptions makes it
    // on the stack for the length of the dialog.
    CForgeOptionHost(CMainFrame& frame, CForgeContext& context) : m_frame(frame), m_context(context) {}
    int GetUnit() override { return m_context.Values().systemUnit; }
    void SetUnit(int unit) override {
        // With a view the unit goes the way of its unit commands, the setting window following.
        if (auto* forgeView = dynamic_cast<CTraceforgeView*>(m_frame.GetActiveView())) {
            forgeView->ChangeUnit(unit);
            return;
        }
        // Any unit other than 1 becomes 0, so the shared value and the profile hold one of the
        // two.
        m_context.Values().systemUnit = unit == 1 ? 1 : 0;
        m_context.WriteProfileInt("sysunit", m_context.Values().systemUnit);
    }
    int GetLook() override { return int(m_frame.Look()); }
    void SetLook(int look) override {
        // A number outside the look commands is ignored, since SetLook is meant for command ids
        // and not for counted looks.
        if (look >= int(ForgeIds::CmdFirstLook) && look <= int(ForgeIds::CmdLastLook))
            m_frame.SetLook(UINT(look));
    }
    BOOL IsStatusBarVisible() override { return m_frame.StatusBar().IsWindowVisible(); }
    void ShowStatusBar(BOOL show) override {
        m_frame.StatusBar().ShowWindow(show ? SW_SHOW : SW_HIDE);
        // Gives the bar's room to the view or takes it back.
        m_frame.RecalcLayout();
    }
    int GetProfileInt(const char* key, int defaultValue) override { return m_context.ProfileInt(key, defaultValue); }
    void WriteProfileInt(const char* key, int value) override { m_context.WriteProfileInt(key, value); }
    // Workspace values share the profile functions of the ordinary ones here, so a key used in
    // both ways would name the same entry.
    int GetWorkspaceInt(const char* key, int defaultValue) override { return m_context.ProfileInt(key, defaultValue); }
    void WriteWorkspaceInt(const char* key, int value) override { m_context.WriteProfileInt(key, value); }
    void ReloadCalibration() override {}
    void ReloadTrimSetting() override {}
    BOOL IsMultiNeedleHoop() override { return FALSE; }

private:
    CMainFrame& m_frame;
    CForgeContext& m_context;
};

} // namespace

// Shows one sheet for the toolbar, the unit and the look. It stays closed during work and in stage
// 7; the test is made here as well as in OnUpdateOptions because OnRibbonCustomize calls this
// method directly.
void CMainFrame::OnOptions() {
    CForgeContext* c = Context();
    if (!c || c->Values().busyState != BUSY_IDLE || c->Values().designStage == 7)
        return;
    // The pages, the host and the sheet are locals and live until DoModal returns, which the sheet
    // needs, as it is given only their addresses.
    CMFCRibbonCustomizePropertyPage customize(&m_wndRibbonBar);
    CList<UINT, UINT> first;
    for (UINT id : {ForgeIds::CmdWizard, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO})
        first.AddTail(id);
    customize.AddCustomCategory(Text(3710), first);
    CList<UINT, UINT> all;
    // FALSE asks for all items and not just the hidden ones, so the second category offers the
    // commands with a visible button too.
    m_wndRibbonBar.GetItemIDsList(all, FALSE);
    customize.AddCustomCategory(Text(3711), all);
    CForgeOptionHost host(*this, *c);
    COptionPageUnit unit(host, true);
    COptionPageStyle look(host, true);
    CMFCPropertySheet sheet(Text(3792), this, 0);
    // Takes the Apply button away.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&customize);
    sheet.AddPage(&unit);
    sheet.AddPage(&look);
    // The page list is at least 125 wide and grows with the text: a text 180 wide makes it 180.
    // The inner block gives the device context back before the dialog runs.
    int width = 125;
    {
        CClientDC dc(this);
        width = std::max(width, int(dc.GetTextExtent(Text(3708)).cx));
    }
    sheet.SetLook(CMFCPropertySheet::PropSheetLook_Tree, width);
    sheet.DoModal();
}

LRESULT CMainFrame::OnRibbonCustomize(WPARAM, LPARAM) {
    // The quick access toolbar's "More commands...": the same sheet as the options button.
    OnOptions();
    // Tells the ribbon that the request was handled, so it does not open a customising sheet of
    // its own. This holds even when OnOptions declined to open one.
    return TRUE;
}

// Passes the question on to the view and reports whether it realised its palette; without a view
// the answer is FALSE.
BOOL CMainFrame::OnQueryNewPalette() {
    if (CTraceforgeView* view = View())
        return view->SendMessage(ForgeIds::VmRealizePalette, WPARAM(view->GetSafeHwnd()), 0) != 0;
    return FALSE;
}

void CMainFrame::OnPaletteChanged(CWnd* focusWindow) {
    // Only another window's change: the view's own realising would answer itself.
    CTraceforgeView* view = View();
    if (view && focusWindow != view && focusWindow != this)
        view->SendMessage(ForgeIds::VmRealizePalette, WPARAM(view->GetSafeHwnd()), 0);
}

// Must keep the same conditions as OnOptions, or the button would look usable and do nothing.
void CMainFrame::OnUpdateOptions(CCmdUI* ui) {
    CForgeContext* c = Context();
    ui->Enable(c && c->Values().busyState == BUSY_IDLE && c->Values().designStage != 7);
}

