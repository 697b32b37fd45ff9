/*
 * Starts and ends the program and routes its file, picture and wizard commands. InitInstance
 * builds things in the order they need each other: resource texts, edition, colour database,
 * settings key, shared context, then the first document with its frame and view. ExitInstance
 * saves the current chart and releases what was loaded. Commands reach the window, view and
 * document through Frame, View and Document, which give null while there is none. The busy state
 * and design stage, kept in the shared context, decide which commands are enabled. Work for the
 * view goes to it as messages.
 */
#include "tracer/app/TraceforgeApp.h"

#include "tracer/app/AboutDlg.h"
#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/HoleFillDlg.h"
#include "tracer/dialogs/PictureSourceDlg.h"

#include "shared/shell/HelpDocuments.h"
#include "shared/shell/TopWizardDlg.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/engine/ui/OFileDialog.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/view/TraceforgeView.h"

#include "shared/appinfo/AppText.h"
#include "shared/appinfo/InstallFolders.h"
#include "shared/appinfo/SampleFolders.h"
#include "shared/appinfo/VersionTexts.h"

#include "platform/core/strings/Numbers.h"
#include "platform/os/SettingsStore.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/docview/DocManager.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/WndClass.h"

#include <algorithm>
#include <filesystem>

BEGIN_MESSAGE_MAP(CTraceforgeApp, CWinAppEx)
    ON_COMMAND(ID_FILE_NEW, &CTraceforgeApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CTraceforgeApp::OnFileOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CTraceforgeApp::OnUpdateIdle)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CTraceforgeApp::OnUpdateIdle)
    ON_COMMAND(ForgeIds::CmdWizard, &CTraceforgeApp::OnWizard)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdWizard, &CTraceforgeApp::OnUpdateIdle)
    ON_COMMAND(ForgeIds::CmdNewLineImage, &CTraceforgeApp::OnNewLineImage)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdNewLineImage, &CTraceforgeApp::OnUpdateIdle)
    ON_COMMAND(ForgeIds::CmdOpenPicture, &CTraceforgeApp::OnOpenPicture)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdOpenPicture, &CTraceforgeApp::OnUpdateIdle)
    ON_COMMAND(ForgeIds::CmdPastePicture, &CTraceforgeApp::OnPastePicture)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdPastePicture, &CTraceforgeApp::OnUpdatePastePicture)
    ON_COMMAND(ForgeIds::CmdCopyPicture, &CTraceforgeApp::OnCopyPicture)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdCopyPicture, &CTraceforgeApp::OnUpdateCopyPicture)
    ON_COMMAND(ForgeIds::CmdSelectScanner, &CTraceforgeApp::OnSelectScanner)
    ON_COMMAND(ForgeIds::CmdScan, &CTraceforgeApp::OnScan)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSelectScanner, &CTraceforgeApp::OnUpdateScanner)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdScan, &CTraceforgeApp::OnUpdateScanner)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdPictureMenu, &CTraceforgeApp::OnUpdateScanner)
    ON_COMMAND(ForgeIds::CmdManual, &CTraceforgeApp::OnManual)
    ON_COMMAND(ForgeIds::CmdLink, &CTraceforgeApp::OnLink)
    ON_COMMAND(ID_APP_ABOUT, &CTraceforgeApp::OnAbout)
    ON_COMMAND(ID_APP_EXIT, &CTraceforgeApp::OnExit)
    ON_UPDATE_COMMAND_UI(ID_APP_EXIT, &CTraceforgeApp::OnUpdateExit)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CTraceforgeApp::OnUpdateNotBusy)
END_MESSAGE_MAP()

CTraceforgeApp::CTraceforgeApp() : CWinAppEx(), m_pEdition(&Editions::Choose(0, FALSE)) {
    // A name for the time before the resources are loaded; InitInstance replaces it if they hold a
    // title. The edition chosen in the initialiser likewise keeps m_pEdition from being null until
    // the real choice.
    SetAppName(ForgeIds::ProgramName);
}

CTraceforgeApp::~CTraceforgeApp() {
    // The document goes before the context it was made with.
    delete m_pDocManager;
    // Cleared so that the base class's destructor, which runs after this one, does not meet a
    // freed pointer.
    m_pDocManager = nullptr;
}

// The cast gives null both before there is a main window and when the main window is of another
// class, so callers have one test for both.
CMainFrame* CTraceforgeApp::Frame() const {
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

CTraceforgeView* CTraceforgeApp::View() const {
    CMainFrame* frame = Frame();
    return frame ? frame->View() : nullptr;
}

CTraceforgeDoc* CTraceforgeApp::Document() const {
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CTraceforgeDoc*>(frame->GetActiveDocument()) : nullptr;
}

// Answers 0 until InitInstance has made the context, so it can be asked at any time during the
// start.
int CTraceforgeApp::Busy() const {
    return m_pContext ? m_pContext->Values().busyState : 0;
}

int CTraceforgeApp::Stage() const {
    return m_pContext ? m_pContext->Values().designStage : 0;
}

CString CTraceforgeApp::ResourceLibraryToReadAhead() const {
    return ForgeIds::ResourceLibrary;
}

// A language string that can already be read means the resources are in place, and nothing is
// loaded. Otherwise the library becomes the place where resources are looked up. m_hResourceModule
// is set only on that second way, so ExitInstance frees only what was loaded here.
BOOL CTraceforgeApp::LoadResourceLibrary() {
    if (!AfxLoadString(ForgeIds::LanguageString).IsEmpty())
        return TRUE;
    m_hResourceModule = LoadLibrary(ForgeIds::ResourceLibrary);
    if (!m_hResourceModule)
        return FALSE;
    AfxSetResourceHandle(m_hResourceModule);
    return TRUE;
}

int CTraceforgeApp::ProfileInt(LPCTSTR section, LPCTSTR entry, int fallback) {
    return int(GetProfileInt(section, entry, fallback));
}

CString CTraceforgeApp::ProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR fallback) {
    return GetProfileString(section, entry, fallback);
}

void CTraceforgeApp::StoreProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    WriteProfileInt(section, entry, value);
}

void CTraceforgeApp::StoreProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    WriteProfileString(section, entry, value);
}

BOOL CTraceforgeApp::GetInstallFolder(CString& folder) const {
    return InstallFolders::TargetFolder(m_strProductFolder, m_pEdition->productKey, folder);
}

// An empty product folder falls back to the program's own folder.
int CTraceforgeApp::GetDefaultMachine() const {
    return int(InstallFolders::DefaultMachine(
        m_strProductFolder.IsEmpty() ? InstallFolders::ProgramFolder() : m_strProductFolder, m_pEdition->productKey));
}

BOOL CTraceforgeApp::GetDocumentsFolder(CString& folder, BOOL withProductFolder) const {
    return InstallFolders::EditionDocumentsFolder(m_pEdition->folderName, withProductFolder, folder);
}

// A FALSE return ends the start at that step. The steps lean on earlier ones: texts need the
// resource library, the edition needs the texts, and the folders and the settings key need the
// edition.
BOOL CTraceforgeApp::InitInstance() {
    // 1. One running copy: a second start brings the first forward and ends.
    if (!ClaimProgramInstance(ForgeIds::ClassName)) {
        m_bAnotherInstance = TRUE;
        return FALSE;
    }
    // 2. The resource library.
    if (!LoadResourceLibrary())
        return FALSE;
    // 4. The edition.
    m_nLanguage = Editions::LanguageOf(AfxLoadString(ForgeIds::LanguageString));
    // Any brand string other than the standard one counts as a partner's, an empty one included.
    m_bPartner = AfxLoadString(ForgeIds::BrandString) != Editions::StandardBrand;
    // From here on the install folder, the documents folder, the settings key and the samples
    // follow this edition, so it must be chosen before the first of them is asked for.
    m_pEdition = &Editions::Choose(m_nLanguage, m_bPartner);
    // 6. The version texts.
    VersionTexts::Read(InstallFolders::ProgramFolder() + "/kanri.dat", "TF:", g_strProductVersion, g_strProgramVersion);
    // 7. The application's title.
    if (!AfxLoadString(ForgeIds::AppTitle).IsEmpty())
        SetAppName(AfxLoadString(ForgeIds::AppTitle));
    // 8. The thread colour database with the names of the basic colours.
    CString install;
    GetInstallFolder(install);
    int status = 0;
    if (!m_colData.InitColorDB(install + "/color", status)) {
        // Status 1 is reported as a missing database, any other value as a damaged one. Either way
        // the program does not start.
        AfxMessageBox(status == 1 ? ForgeIds::MsgColourDbMissing : ForgeIds::MsgColourDbDamaged, MB_OK);
        return FALSE;
    }
    CStringArray& names = m_colData.GetColorNames();
    // Emptied first so that a name's index is its distance from the first id: FirstColourName goes
    // to index 0, the next id to 1, and LastColourName is still included.
    names.RemoveAll();
    for (UINT id = ForgeIds::FirstColourName; id <= ForgeIds::LastColourName; ++id)
        names.Add(AfxLoadString(id));
    // 9. The window class that the other programs look for.
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(ForgeIds::ProgramIcon), nullptr),
                          MAKEINTRESOURCE(ForgeIds::ProgramIcon));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // Windows takes a system colour as a class brush only in this form, the colour's index plus
    // one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = ForgeIds::ClassName;
    if (!AfxRegisterClass(&wc))
        return FALSE;
    // Tells ExitInstance that there is a class to unregister; a start that ended earlier leaves it
    // unset.
    m_bClassRegistered = TRUE;
    if (!CWinAppEx::InitInstance())
        return FALSE;
    // 11. The edition's keys.
    SetRegistryKey(m_pEdition->registryKey);
    // The key and base have to be set before the recent files, the chart name and the other
    // profile values below are read, as they decide where those are looked for.
    SetRegistryBase(ForgeIds::ProgramName);
    // 12. Recent files.
    LoadStdProfileSettings(4);
    InitKeyboardManager();
    InitTooltipManager();
    // 14. The current chart: a missing or unknown name is chart 0.
    const int chart = m_colData.IsChartExist(GetProfileString(ForgeIds::Section, "CurChart", ""));
    // IsChartExist answers with the chart's index or a negative number: 3 stays 3, while -1
    // becomes 0.
    m_nCurrentChart = chart >= 0 ? chart : 0;
    m_colData.SetCurrentChart(m_nCurrentChart);

    // The program's shared values and the engine's questions.
    TraceHostRecord host;
    host.installFolder = install;
    GetDocumentsFolder(host.userDataFolder, TRUE);
    host.language = m_nLanguage;
    // The name is read from the profile at the time of the call, not now, so a name stored later
    // in the session is found. The other members are values fixed at this point.
    host.readSetName = [this] { return GetProfileString(ForgeIds::Section, "SADVTableName", ""); };
    host.factorySetName = AfxLoadString(190);
    // Made before the template creates the first document, which needs it. The functions given to
    // it below capture this object; that holds because the application owns the context.
    m_pContext = std::make_unique<CForgeContext>(m_colData, host, *this);
    m_pContext->defaultMachine = GetDefaultMachine();
    m_pContext->showSplash = m_bShowSplash != FALSE;
    m_pContext->runStartWizard = [this] { RunStartWizard(); };
    // The engine's feedback (the selection frame, the node marks, the stamp handles) is drawn on
    // the tracing view only, never into the reference window or a print.
    m_pContext->isTracingView = [](CDC* dc) {
        // A null context, a printer's context and one belonging to another window all answer
        // false.
        return dc && !dc->IsPrinting() && dynamic_cast<CTraceforgeView*>(dc->GetWindow()) != nullptr;
    };
    // Reports two things separately: the return value says whether the dialog ended with OK, while
    // changed carries the dialog's own flag and is set after a Cancel as well.
    m_pContext->runHoleDialog = [this](COthc& engine, AreaItem& copy, int zoom, bool& changed) {
        CHfildlg dialog(engine, copy, zoom, m_pMainWnd);
        const bool ok = dialog.DoModal() == IDOK;
        changed = dialog.m_bChanged != 0;
        return ok;
    };
    m_strOpenDirectory = GetProfileString(ForgeIds::Section, "OpenDirectory", "");

    // 15. The template and the first document, frame and view.
    AddDocTemplate(new CSingleDocTemplate(ForgeIds::ProgramIcon, RUNTIME_CLASS(CTraceforgeDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTraceforgeView)));
    // The base version is called by name, which passes by the busy and realistic-view checks of
    // this class's OnFileNew. It makes the document, frame and view, so a missing main window
    // afterwards means that this failed.
    CWinApp::OnFileNew();
    if (!m_pMainWnd)
        return FALSE;
    // 16. The file named on the command line; the editor's picture switch opens nothing.
    const std::vector<CString>& arguments = GetArguments();
    // The switch counts only when it is the sole argument. With a file name as the sole argument
    // shareImage is false and the file is opened; of several arguments only the first is used.
    const bool shareImage = arguments.size() == 1 && arguments.front() == ForgeIds::ShareImageArgument;
    if (!arguments.empty() && !shareImage)
        OpenDocumentFile(arguments.front());
    // 17. The caption.
    m_pMainWnd->DragAcceptFiles(TRUE);
    m_pMainWnd->SetWindowText(AfxLoadString(ForgeIds::AppTitle));
    // The caption names the document after the program, as every later change of it does: a
    // file given at the start by its name, else the untitled document.
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) {
        frame->SetTitle(AfxLoadString(ForgeIds::AppTitle));
        frame->OnUpdateFrameTitle(TRUE);
    }
    // What follows shows nothing, so it runs while the splash is up rather than after it, when
    // the window would wait on it for its first input.
    // 18. The realistic preview's settings.
    m_nRSLineWidth = int(GetProfileInt(ForgeIds::Section, "RSLineWidth", 5));
    m_nRSContrast = int(GetProfileInt(ForgeIds::Section, "RSContrast", 5));
    m_nRSBrightness = int(GetProfileInt(ForgeIds::Section, "RSBrightness", 5));
    // 20. An image list for each system chart; 21. the buttons' icons.
    m_chartImageLists.clear();
    // A list's position is its chart's number, which ChartImageList relies on. The lists start
    // empty, take 23 x 23 pictures and grow by one.
    for (int c = 0; c < m_colData.GetSysChartNum(); ++c) {
        auto list = std::make_unique<CImageList>();
        list->Create(23, 23, ILC_COLOR24 | ILC_MASK, 0, 1);
        m_chartImageLists.push_back(std::move(list));
    }
    // Icon i belongs to the id at position i of kButtonIconIds, the pairing that GetButtonIcon
    // looks up. With a size of 0 and no default-size flag, the icon is loaded at its own size.
    for (size_t i = 0; i < kButtonIconIds.size(); ++i)
        m_hButtonIcons[i] = HICON(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(kButtonIconIds[i]), IMAGE_ICON, 0, 0,
                                              LR_DEFAULTCOLOR));
    // 22. The samples of the edition copied to the user's documents on first use.
    {
        CString documents;
        // Asked for without the product folder here, unlike the context's user data folder above.
        GetDocumentsFolder(documents, FALSE);
        SettingsStore userKey(AppText::ToQt(m_pEdition->registryKey).toStdString(), "");
        SampleFolders::CopySet(SampleFolders::Set::Main, *m_pEdition, AppText::ToQt(install + "/Samples").toStdString(),
                               AppText::ToQt(documents).toStdString(), userKey);
    }
    // The frame was built while the splash was up; what is left of its pause comes now. A close
    // that came meanwhile ends the start.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd); frame && frame->Splash())
        frame->Splash()->FinishPause(frame);
    // FinishPause may have let the window close, so the main window is looked up again from here
    // on instead of keeping the pointer used before the pause.
    if (!m_pMainWnd)
        return FALSE;
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->ShowFirstTime();
    // 19. The start-up wizard after a start without arguments.
    if (arguments.empty() && GetProfileInt(ForgeIds::Section, "ShowTopWizard", 1) == 1)
        m_pMainWnd->PostMessage(ForgeIds::FmStartWizard);
    // The wizard was only posted, not run: it opens when the message loop handles the message,
    // after the start has returned.
    return TRUE;
}

// Also copes with a start that stopped halfway: each release below first tests whether its thing
// was made.
int CTraceforgeApp::ExitInstance() {
    if (m_bClassRegistered) {
        ::UnregisterClass(ForgeIds::ClassName, AfxGetInstanceHandle());
        m_bClassRegistered = FALSE;
    }
    // Without a loaded database there is no chart name to take, and the name stored by an earlier
    // session stays as it is.
    if (m_colData.GetChartNum() > 0 && m_nCurrentChart >= 0 && m_nCurrentChart < m_colData.GetChartNum())
        WriteProfileString(ForgeIds::Section, "CurChart", m_colData.GetChartName(m_nCurrentChart));
    m_chartImageLists.clear();
    for (HICON& icon : m_hButtonIcons) {
        if (icon)
            ::DestroyIcon(icon);
        // Cleared so that GetButtonIcon cannot hand out a destroyed icon.
        icon = nullptr;
    }
    // The base class finishes while the resource library is still loaded; its exit code is kept
    // over the clean-up that follows.
    const int code = CWinAppEx::ExitInstance();
    if (m_hResourceModule) {
        // Lookups go back to the program's own module before the library is freed, or a later one
        // would use a handle that is no longer loaded.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_hResourceModule);
        m_hResourceModule = nullptr;
    }
    return code;
}

// An id at position 2 of kButtonIconIds gives m_hButtonIcons[2]. An unknown id gives null, as does
// an icon that failed to load. The icons stay the application's, and callers must not destroy
// them.
HICON CTraceforgeApp::GetButtonIcon(UINT iconId) const {
    const auto* at = std::find(kButtonIconIds.begin(), kButtonIconIds.end(), iconId);
    return at == kButtonIconIds.end() ? nullptr : m_hButtonIcons[size_t(at - kButtonIconIds.begin())];
}

// The button's control id doubles as its icon's id. A button without a window, or with an id that
// has no icon, is left as it is.
void CTraceforgeApp::SetButtonIconById(CButton* button) const {
    if (button && button->GetSafeHwnd())
        if (HICON icon = GetButtonIcon(UINT(button->GetDlgCtrlID())))
            button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

// Only system charts have a list, so a chart number from GetSysChartNum() upwards gives null, as
// does a negative one. The list stays owned by the application.
CImageList* CTraceforgeApp::ChartImageList(int chart) const {
    return chart >= 0 && size_t(chart) < m_chartImageLists.size() ? m_chartImageLists[size_t(chart)].get() : nullptr;
}

// Refuses with null unless the program is idle. Callers that go on with the opened picture test
// this result before they tell the view.
CDocument* CTraceforgeApp::OpenDocumentFile(LPCTSTR path) {
    if (Busy() != BUSY_IDLE)
        return nullptr;
    return CWinAppEx::OpenDocumentFile(path);
}

// Opening and importing go through the same dialog but remember their folder and preview setting
// under separate entries, so one does not move the other.
BOOL CTraceforgeApp::PromptOpenFile(CString& path, int kind) {
    return PromptFile(path, kind, "OpenDirectory", "FODlgPreview");
}

BOOL CTraceforgeApp::PromptImportFile(CString& path) {
    return PromptFile(path, 0, "ImportDirectory", "IFDlgPreview");
}

BOOL CTraceforgeApp::PromptFile(CString& path, int kind, LPCTSTR folderKey, LPCTSTR previewKey) {
    if (!m_pContext)
        return FALSE;
    Traceforge::COFileDialog dialog(kind, *m_pContext, m_pContext->Page(), m_pContext->Progress(), m_colData);
    CString start = GetProfileString(ForgeIds::Section, folderKey, "");
    // On first use the documents folder becomes the start folder and is stored at once, so it is
    // remembered even if the dialog is then cancelled.
    if (start.IsEmpty()) {
        GetDocumentsFolder(start, TRUE);
        WriteProfileString(ForgeIds::Section, folderKey, start);
    }
    std::error_code ec;
    // The overload with an error code answers false for a folder that is gone or cannot be read,
    // where the other would throw. The dialog then gets no start folder.
    if (!std::filesystem::is_directory(start.GetString(), ec))
        start.Empty();
    // lpstrInitialDir is a bare pointer to the text in start, so start must stay alive and
    // unchanged until DoModal returns.
    if (!start.IsEmpty())
        dialog.GetOFN().lpstrInitialDir = start;
    dialog.m_bPreview = int(GetProfileInt(ForgeIds::Section, previewKey, 1));
    // After a Cancel the caller's path and the stored preview setting are untouched.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    const CString folder = dialog.GetFolderPath();
    // Written only when the folder differs from the start folder. If the stored folder had
    // vanished, start is empty by now and whatever folder was chosen replaces the old entry.
    if (!folder.IsEmpty() && folder != start)
        WriteProfileString(ForgeIds::Section, folderKey, folder);
    WriteProfileInt(ForgeIds::Section, previewKey, dialog.m_bPreview);
    return TRUE;
}

// Posted, so the view acts on it after the current command or wizard has returned. Without a view
// the message is dropped.
void CTraceforgeApp::PostToView(UINT message) {
    if (CTraceforgeView* view = View())
        view->PostMessage(message);
}

void CTraceforgeApp::OnFileNew() {
    // The handler tests the realistic view itself because OnUpdateIdle looks only at the busy
    // state and leaves the command enabled there.
    if (Busy() != BUSY_IDLE || (View() && View()->m_bRealistic))
        return;
    CWinApp::OnFileNew();
}

void CTraceforgeApp::OnFileOpen() {
    if (Busy() != BUSY_IDLE || (View() && View()->m_bRealistic))
        return;
    CString path;
    if (PromptOpenFile(path, 1))
        OpenDocumentFile(path);
}

void CTraceforgeApp::OnUpdateIdle(CCmdUI* ui) {
    ui->Enable(Busy() == BUSY_IDLE);
}

void CTraceforgeApp::OnUpdateNotBusy(CCmdUI* ui) {
    // Stricter than OnUpdateIdle: the recent files are also disabled in stage 7 and when there is
    // no list of them.
    ui->Enable(Busy() == BUSY_IDLE && Stage() != 7 && m_pRecentFileList);
}

void CTraceforgeApp::OnWizard() {
    if (Busy() == BUSY_IDLE)
        RunStartWizard();
}

// The context and the picture wizard's Back call this without the idle test of OnWizard. Choices
// 2, 3 and 4 make that test themselves, the second inside OpenDocumentFile.
void CTraceforgeApp::RunStartWizard() {
    CTopWizardDlg wizard(m_pMainWnd);
    wizard.m_strSection = ForgeIds::Section;
    wizard.m_bJapanese = m_nLanguage == Editions::LanguageJapanese;
    wizard.m_pRecentFiles = m_pRecentFileList;
    wizard.m_nOpenNoChoiceTip = ForgeIds::WizardOpenNoChoiceTip;
    wizard.m_nOpenNoFilesTip = ForgeIds::WizardOpenNoFilesTip;
    if (wizard.DoModal() == IDCANCEL)
        return;
    // The tracing program's buttons: picture to embroidery, open, new design, new line image.
    switch (wizard.m_nChoice) {
    case 1:
        RunPictureWizard();
        break;
    case 2: {
        CString path;
        if (PromptOpenFile(path, 4))
            OpenDocumentFile(path);
        break;
    }
    case 3:
        OnFileNew();
        break;
    case 4:
        OnNewLineImage();
        break;
    case 5:
        // Sends the menu command of the recent file, so the choice takes the same way as the menu:
        // index 0 is ID_FILE_MRU_FILE1, index 2 the id two above it.
        if (m_pMainWnd && wizard.m_nRecentIndex >= 0)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + UINT(wizard.m_nRecentIndex));
        break;
    default:
        break;
    }
}

void CTraceforgeApp::RunPictureWizard() {
    CFromImageWizardDlg source(m_pMainWnd);
    CTraceforgeDoc* doc = Document();
    // The choice of the picture already loaded is offered only when the program is idle, in stage
    // 1, and the document's image flags say there is a picture.
    source.m_bPictureLoaded = doc && Busy() == BUSY_IDLE && Stage() == 1 &&
                              (doc->Holder().m_nImageFlags & CXprpImage::kHasPicture);
    if (source.DoModal() == IDCANCEL)
        return;
    CTraceforgeView* view = View();
    switch (source.m_nChoice) {
    case CFromImageWizardDlg::ChoiceBack:
        // Runs inside this call, so going back and forth between the two wizards nests the calls
        // until a choice or a Cancel ends them all.
        RunStartWizard();
        break;
    case CFromImageWizardDlg::ChoiceFile: {
        CString path;
        // A cancelled prompt and a file that did not open both end here, without the message that
        // continues with the picture.
        if (PromptOpenFile(path, 3) && OpenDocumentFile(path))
            PostToView(ForgeIds::VmPictureOpened);
        break;
    }
    case CFromImageWizardDlg::ChoiceClipboard:
        // Pasting is sent, not posted, because its answer decides whether there is a picture to go
        // on with. The step after it is posted and waits for the wizard to return.
        if (view && view->SendMessage(ForgeIds::VmPastePicture))
            PostToView(ForgeIds::VmPictureOpened);
        break;
    case CFromImageWizardDlg::ChoiceScanner:
        if (view && view->SendMessage(ForgeIds::VmScanPicture))
            PostToView(ForgeIds::VmPictureOpened);
        break;
    case CFromImageWizardDlg::ChoiceLoaded:
        PostToView(ForgeIds::VmPictureOpened);
        break;
    default:
        break;
    }
}

void CTraceforgeApp::OnNewLineImage() {
    if (Busy() == BUSY_IDLE)
        PostToView(ForgeIds::VmNewLineImage);
}

void CTraceforgeApp::OnOpenPicture() {
    // Tested before the prompt, so that nobody picks a file that OpenDocumentFile would then
    // refuse.
    if (Busy() != BUSY_IDLE)
        return;
    CString path;
    if (PromptOpenFile(path, 3) && OpenDocumentFile(path))
        PostToView(ForgeIds::VmPictureOpened);
}

void CTraceforgeApp::OnPastePicture() {
    if (CTraceforgeView* view = View())
        view->SendMessage(ForgeIds::VmPastePicture);
}

void CTraceforgeApp::OnUpdatePastePicture(CCmdUI* ui) {
    // Only the running state disables pasting, so unlike the commands under OnUpdateIdle it stays
    // available in other busy states. The clipboard must also hold a device-independent bitmap.
    ui->Enable(Busy() != BUSY_RUNNING && ::IsClipboardFormatAvailable(CF_DIB));
}

void CTraceforgeApp::OnCopyPicture() {
    if (CTraceforgeDoc* doc = Document())
        doc->CopyPictureToClipboard();
}

void CTraceforgeApp::OnUpdateCopyPicture(CCmdUI* ui) {
    CTraceforgeDoc* doc = Document();
    // The picture test is the one of the picture wizard, but here only the running state stands in
    // the way. The test of doc comes before its use, as there may be no document.
    ui->Enable(Busy() != BUSY_RUNNING && Stage() == 1 && doc &&
               (doc->Holder().m_nImageFlags & CXprpImage::kHasPicture));
}

void CTraceforgeApp::OnSelectScanner() {
    // No scanning device is reached from this system.
    AfxMessageBox(ForgeIds::MsgNoScanner, MB_ICONINFORMATION);
}

void CTraceforgeApp::OnScan() {
    if (CTraceforgeView* view = View())
        view->SendMessage(ForgeIds::VmScanPicture);
}

void CTraceforgeApp::OnUpdateScanner(CCmdUI* ui) {
    // Shared by the two scanner commands and the picture menu, so all three go grey together.
    ui->Enable(Busy() != BUSY_RUNNING && Stage() != 7);
}

void CTraceforgeApp::OnManual() {
    CString install;
    GetInstallFolder(install);
    OpenHelpManual(install + "/Manual/InstructionManual.pdf", ForgeIds::MsgManualMissing, ForgeIds::MsgManualNoProgram);
}

void CTraceforgeApp::OnLink() {
    // The address is a resource text, so it comes from the loaded resource library.
    OpenHelpPage(AfxLoadString(ForgeIds::LinkTarget), ForgeIds::MsgLinkFailed);
}

void CTraceforgeApp::OnAbout() {
    CForgeAboutDlg about(m_pMainWnd);
    about.DoModal();
}

void CTraceforgeApp::OnExit() {
    // Repeats the test of OnUpdateExit, as a command can arrive without its menu entry having been
    // updated first.
    if (Busy() != BUSY_RUNNING)
        CWinAppEx::OnAppExit();
}

void CTraceforgeApp::OnUpdateExit(CCmdUI* ui) {
    ui->Enable(Busy() != BUSY_RUNNING);
}
