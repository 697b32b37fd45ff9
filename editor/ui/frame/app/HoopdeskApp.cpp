#include "editor/ui/frame/app/HoopdeskApp.h"

#include "editor/model/io/cards/CardSession.h"
#include "platform/core/strings/Numbers.h"

#include "editor/ui/frame/app/DocumentAdapter.h"
#include "editor/ui/frame/app/DocumentHost.h"
#include "editor/ui/frame/app/ObjectHost.h"
#include "editor/ui/frame/app/PlainDesign.h"
#include "shared/appinfo/InstallFolders.h"
#include "shared/appinfo/SampleFolders.h"
#include "editor/ui/frame/app/UpdateCheck.h"
#include "shared/appinfo/VersionTexts.h"
#include "editor/ui/frame/dialogs/SplashDlg.h"
#include "editor/ui/frame/dialogs/WaitDlg.h"
#include "editor/ui/frame/internal/PathText.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/frame/ribbon/RibbonTooltip.h"
#include "editor/model/lettering/FontServices.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/document/MyDocManager.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/os/SettingsStore.h"
#include "platform/os/folders/UserDataFolder.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/DocManager.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/RecentFileList.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/TooltipManager.h"
#include "platform/ui/windows/InputContext.h"
#include "platform/ui/windows/WndClass.h"

#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CHoopdeskApp, CWinAppEx)

BEGIN_MESSAGE_MAP(CHoopdeskApp, CWinAppEx)
    ON_COMMAND(ID_APP_ABOUT, &CHoopdeskApp::OnAppAbout)
    ON_UPDATE_COMMAND_UI(ID_APP_ABOUT, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_COMMAND(ID_FILE_NEW, &CHoopdeskApp::OnFileNew)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_COMMAND(ID_FILE_OPEN, &CHoopdeskApp::OnFileOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CHoopdeskApp::OnFilePrintSetup)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_COMMAND(ID_EDIT_USER_CHART, &CHoopdeskApp::OnEditUserChart)
    ON_UPDATE_COMMAND_UI(ID_EDIT_USER_CHART, &CHoopdeskApp::OnUpdateEditUserChart)
    ON_COMMAND(ID_TOP_WIZARD, &CHoopdeskApp::OnTopWizard)
    ON_UPDATE_COMMAND_UI(ID_TOP_WIZARD, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_COMMAND(ID_OPEN_MANUAL, &CHoopdeskApp::OnOpenManual)
    ON_UPDATE_COMMAND_UI(ID_OPEN_MANUAL, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_COMMAND(ID_OPEN_MANUAL_CW, &CHoopdeskApp::OnOpenManualCW)
    ON_UPDATE_COMMAND_UI(ID_OPEN_MANUAL_CW, &CHoopdeskApp::OnUpdateOpenManualCW)
    ON_COMMAND(ID_CHECK_FOR_UPDATES, &CHoopdeskApp::OnCheckForUpdates)
    ON_UPDATE_COMMAND_UI(ID_CHECK_FOR_UPDATES, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_COMMAND(ID_OPEN_WEB_PAGE_1682, &CHoopdeskApp::OnOpenWebPage1682)
    ON_UPDATE_COMMAND_UI(ID_OPEN_WEB_PAGE_1682, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_COMMAND(ID_OPEN_WEB_PAGE_1683, &CHoopdeskApp::OnOpenWebPage1683)
    ON_UPDATE_COMMAND_UI(ID_OPEN_WEB_PAGE_1683, &CHoopdeskApp::OnUpdateIdleCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CHoopdeskApp::OnUpdateRecentFile)
END_MESSAGE_MAP()

namespace {

constexpr const char* kSection = "Hoopdesk";
constexpr const char* kClassName = "HoopdeskClass";
// How long the splash stays up before the frame shows, the start's own work inside it.
constexpr int kStartSplashPauseMs = 1000;
// What a start without the resource library says: its own texts are not there to say it.
constexpr const char* kNoResourceLibraryText =
    "Hoopdesk cannot start: its resource library (deskres) is missing or damaged. Please reinstall the program.";
// The programs of the suite, by their window classes.
constexpr const char* kSuiteClasses[] = {"HoopdeskClass",    "TraceforgeClass", "MorvaneDesignvaultClass",
                                          "FillsmithClass",   "GlyphwrightClass", "HoopcastClass"};
// The panes' stored sections that a layout reset removes, the horizontal ruler's own among them.
constexpr const char* kLayoutSections[] = {
    "BasePane-1930",  "BasePane-59392", "BasePane-59393", "BasePane-59398", "BasePane-59399",
    "BasePane-59401", "BasePane-59402", "BasePane-59403", "BasePane-59404", "BasePane-59405",
    "Pane-1930",      "Pane-59392",     "Pane-59393",     "Pane-59398",     "Pane-59399",
    "Pane-59401",     "Pane-59402",     "Pane-59403",     "Pane-59404",     "Pane-59405",
    "DockingManager-124"};

} // namespace

CHoopdeskApp* GetHoopdeskApp() {
    return dynamic_cast<CHoopdeskApp*>(AfxGetApp());
}

CHoopdeskApp::CHoopdeskApp(CEditorParts parts) : CWinAppEx(TRUE), m_Parts(std::move(parts)) {
    m_pTools = m_Parts.pTools ? m_Parts.pTools : &m_NoTools;
    m_pEdition = &Editions::Choose(m_nLanguage, m_bPartnerBrand);
    m_crCustomColors.fill(RGB(255, 255, 255));
}

std::unique_ptr<CSplashDlg> CHoopdeskApp::TakeStartSplash() {
    return std::move(m_pStartSplash);
}

CHoopdeskApp::~CHoopdeskApp() {
    // A document still held by its template goes before the services it was handed.
    delete m_pDocManager;
    m_pDocManager = nullptr;
    m_pUpdateCheck.reset();
    DestroyIconTable();
}

// ---- start-up ----

BOOL CHoopdeskApp::LoadResourceLibrary() {
    bool found = false;
    const CString language = AfxLoadString(8845, &found);
    if (found && !language.IsEmpty())
        return TRUE;
    if (m_hResourceLibrary) {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_hResourceLibrary);
        m_hResourceLibrary = nullptr;
    }
    m_hResourceLibrary = LoadLibrary(m_strResourceLibraryName);
    if (!m_hResourceLibrary)
        return FALSE;
    AfxSetResourceHandle(m_hResourceLibrary);
    return TRUE;
}

BOOL CHoopdeskApp::InitInstance() {
    // 1. Another editor is only noted.
    m_bFirstEditorInstance = ::FindWindow(kClassName, nullptr) == nullptr;
    // 2. The resource library. Without it nothing tells the editions apart, so a start without
    // it would silently take the partner brand's keys and folders: it ends here instead.
    if (!LoadResourceLibrary()) {
        AfxMessageBox(kNoResourceLibraryText, MB_ICONSTOP);
        return FALSE;
    }
    // 3. No graphics library to start. 4.-6. The edition.
    m_nLanguage = Editions::LanguageOf(AfxLoadString(8845));
    m_bPartnerBrand = Editions::IsPartnerBrand(AfxLoadString(8846));
    m_pEdition = &Editions::Choose(m_nLanguage, m_bPartnerBrand);
    // 7. The programs of the suite are looked up by the commands that start them; 8. no update
    // is handed over at start.
    // 9. The version texts.
    ReadSplashTexts("HD:");
    // The splash, as soon as the window layer, the resources and its texts are there: what
    // follows is made while it is up, the frame's window class with its icon first.
    if (m_bShowSplash)
        m_pStartSplash = ShowSplash(EditorSplash, g_strProductVersion, g_strProgramVersion, !m_bPartnerBrand,
                                    m_nLanguage == Editions::LanguageJapanese, kStartSplashPauseMs);
    // 10. The frame's window class, which the other programs look for.
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(124), nullptr), MAKEINTRESOURCE(124));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    if (!AfxRegisterClass(&wc))
        return FALSE;
    m_bClassRegistered = 1;
    // 11.-12. Common controls and OLE have nothing to start; message 99 stays for a failed start.
    if (!CWinAppEx::InitInstance())
        return FALSE;
    // 13. The application title.
    SetAppName(AfxLoadString(57344));
    // 14. The edition's keys.
    m_strRegistryKey = m_pEdition->registryKey;
    SetRegistryKey(m_strRegistryKey);
    SetRegistryBase(kSection);
    // 15. The thread colour database: the installation's charts and the user's own.
    CString install, userFolder;
    GetInstallFolder(install);
    GetUserDataFolder(userFolder);
    int error = 0;
    if (!m_ColData.InitColorDB(install + "/color", userFolder, error)) {
        ShowMessage(error == 1 ? 1430 : 1429, MB_ICONSTOP);
        return FALSE;
    }
    // The face montage's fonts, for this process only; without the first the montage says so.
    m_FaceFonts.InstallAll(install + "/face");
    // The services through which the designs reach the application and its frame.
    GetObjectHost();
    // 16. The colour names of the built-in charts.
    CStringArray& names = m_ColData.GetColorNames();
    names.RemoveAll();
    for (UINT id = 921; id <= 1019; ++id)
        names.Add(AfxLoadString(id));
    // 17. Recent files and preview pages.
    LoadStdProfileSettings(4);
    // 18. The managers.
    InitContextMenuManager();
    InitKeyboardManager();
    InitTooltipManager();
    CMFCToolTipInfo tipParams;
    tipParams.m_bVislManagerTheme = TRUE;
    GetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CMFCToolTipCtrl), &tipParams);
    // 19.-20. The start-up update check runs once the frame shows (below).
    m_bCheckUpdatesAtStart = int(GetProfileInt(kSection, "AlwaysCheckUpdates", 0));
    // 21. The current chart.
    const int chart = m_ColData.IsChartExist(GetProfileString(kSection, "CurChart", ""));
    m_ColData.SetCurrentChart(chart != -1 ? chart : 0);
    // 22. The picture conversion settings.
    m_nRPLineWidth = int(GetProfileInt(kSection, "RPLineWidth", 5));
    m_nRPContrast = int(GetProfileInt(kSection, "RPContrast", 5));
    m_nRPBrightness = int(GetProfileInt(kSection, "RPBrightness", 5));
    m_nRSLineWidth = int(GetProfileInt(kSection, "RSLineWidth", 5));
    m_nRSContrast = int(GetProfileInt(kSection, "RSContrast", 5));
    m_nRSBrightness = int(GetProfileInt(kSection, "RSBrightness", 5));
    // 23. The editor's own tooltips.
    GetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CRibbonTooltipCtrl), &tipParams);
    // 24. The document manager and the template.
    delete m_pDocManager;
    m_pDocManager = m_Parts.makeDocManager ? m_Parts.makeDocManager() : new CShellDocManager;
    const CRuntimeClass* docClass = m_Parts.pDocClass ? m_Parts.pDocClass : RUNTIME_CLASS(CPlainDesignDoc);
    const CRuntimeClass* viewClass = m_Parts.pViewClass ? m_Parts.pViewClass : RUNTIME_CLASS(CPageView);
    AddDocTemplate(new CEditorDocTemplate(124, docClass, RUNTIME_CLASS(CMainFrame), viewClass, *this));
    // 25. The fonts, which every design made from now on is handed.
    if (m_Parts.makeFontServices)
        m_pFonts = m_Parts.makeFontServices(install, userFolder, GetObjectHost());
    // 26. The first document, frame and view.
    OnFileNew();
    if (!m_pMainWnd)
        return FALSE;
    // 27. A design named on the command line; the import switches open nothing.
    const CString commandLine = m_lpCmdLine ? CString(m_lpCmdLine) : CString();
    const bool importSwitch = commandLine == "VeldImportDataFromTF" || commandLine == "VeldImportDataFromDV";
    if (!commandLine.IsEmpty() && !importSwitch && m_pMainWnd) {
        IEditingView* view = GetEditingView();
        if (view)
            view->ShowSewingOrderStrip(0);
        if (!GetArguments().empty())
            OpenDocumentFile(GetArguments().front());
        if (view)
            view->ShowSewingOrderStrip(5);
    }
    // 29.-36. Done while the splash is up: none of them needs the frame on the screen.
    // 29. The new design's TrueType fonts come with the document and the fonts.
    // 30. The print settings.
    m_bPrintActualSize = int(GetProfileInt(kSection, "PrintActualSize", 1));
    m_bPrintAreaBoxAxes = int(GetProfileInt(kSection, "PrintAreaBoxAxes", 0));
    m_bPrintSnowman = int(GetProfileInt(kSection, "PrintSnowman", 0));
    m_bPrintTemplateGrid = int(GetProfileInt(kSection, "PrintTemplateGrid", 0));
    m_bPrintPartialAreaLine = int(GetProfileInt(kSection, "PrintPartialAreaLine", 0));
    m_bPrintDivide2Pages = int(GetProfileInt(kSection, "PrintDivide2Pages", 1));
    m_bPrintReal = int(GetProfileInt(kSection, "PrintReal", 0));
    m_bPrintImage = int(GetProfileInt(kSection, "PrintImage", 0));
    m_nPrintType = int(GetProfileInt(kSection, "PrintType", 0));
    m_nPrintImageType = int(GetProfileInt(kSection, "PrintImageType", 0));
    m_bPrintFlipImage = int(GetProfileInt(kSection, "PrintFlipImage", 1));
    m_bPrintChosen = 0;
    m_nPrintImagePosX = 0;
    m_nPrintImagePosY = 0;
    m_nThreadColorDialogArrangement = int(GetProfileInt(kSection, "ThreadColorDialogArrangement", 1));
    // 31.
    LoadTrimSetting();
    // 32. Custom colours and one image list per system chart.
    m_crCustomColors.fill(RGB(255, 255, 255));
    m_phSysChartImageLists.clear();
    for (int c = 0; c < m_ColData.GetSysChartNum(); ++c) {
        auto list = std::make_unique<CImageList>();
        list->Create(23, 23, ILC_COLOR24 | ILC_MASK, 0, 1);
        m_phSysChartImageLists.push_back(std::move(list));
    }
    // 33. No input method for the editing view.
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        if (CView* view = frame->GetActiveView())
            ImmAssociateContext(view->m_hWnd, nullptr);
    // 34. The shared icons.
    LoadIconTable();
    // 35. The panes and rulers.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->InitializePanes();
    // 36. The sample folders on first use.
    {
        CString documents;
        GetDocumentsFolder(documents, FALSE);
        SettingsStore userKey(FrameText::ToQt(m_strRegistryKey).toStdString(), "");
        const std::string samples = FrameText::ToQt(install + "/Samples").toStdString();
        const std::string docs = FrameText::ToQt(documents).toStdString();
        SampleFolders::CopySet(SampleFolders::Set::Main, *m_pEdition, samples, docs, userKey);
        SampleFolders::CopySet(SampleFolders::Set::Cutwork, *m_pEdition, samples, docs, userKey);
        if (m_nLanguage == Editions::LanguageJapanese)
            SampleFolders::CopySet(SampleFolders::Set::Jumbo, *m_pEdition, samples, docs, userKey);
        // The file dialogs open in the edition's folder of the documents: it is there even when
        // the samples could not be copied.
        if (!docs.empty()) {
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(docs) / m_pEdition->folderName, ignored);
        }
    }
    // 28. Show the frame, once what is left of the splash's pause is over: the frame was built,
    // and steps 29 to 36 done, while the splash was up.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->FinishSplashPause();
    // A close that came meanwhile ends the start.
    if (!m_pMainWnd)
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    // The rest of 35: a reference window kept shown comes with the frame.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->ShowStoredReferenceWindow();
    // 37. The start-up wizard.
    if (commandLine.IsEmpty() && GetProfileInt(kSection, "ShowTopWizard", 1) == 1)
        m_pMainWnd->PostMessage(WM_TOPWIZARD);
    // 38.
    LoadCalibration();
    // The update check asked for at start runs in the background once the frame shows.
    if (m_bCheckUpdatesAtStart)
        StartUpdateCheckAtStart();
    return TRUE;
}

// ---- shut-down ----

int CHoopdeskApp::ExitInstance() {
    // No update check outlives the program.
    m_pUpdateCheck.reset();
    if (m_bClassRegistered) {
        UnregisterClass(kClassName, AfxGetInstanceHandle());
        m_bClassRegistered = 0;
    }
    if (m_pRecentFileList)
        SaveStdProfileSettings();
    if (m_ColData.GetChartNum() > 0 && m_pszRegistryKey && *m_pszRegistryKey)
        WriteProfileString(kSection, "CurChart", m_ColData.GetChartName(m_ColData.GetCurrentChart()));
    // Every face panel goes, the montage panels' settings saved first.
    ReleasePanels();
    m_FaceFonts.UninstallAll();
    m_phSysChartImageLists.clear();
    DestroyIconTable();
    if (m_bResetLayoutAtExit)
        ResetLayoutSections();
    if (m_hResourceLibrary) {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_hResourceLibrary);
        m_hResourceLibrary = nullptr;
    }
    return CWinAppEx::ExitInstance();
}

void CHoopdeskApp::ResetLayoutSections() {
    for (const char* section : kLayoutSections)
        DeleteSection(section);
}

void CHoopdeskApp::LoadIconTable() {
    DestroyIconTable();
    const auto& ids = EditorResources::SharedIconIds;
    for (size_t i = 0; i < ids.size(); ++i)
        m_hIcons[i] = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(ids[i]));
}

void CHoopdeskApp::DestroyIconTable() {
    for (HICON& icon : m_hIcons) {
        if (icon)
            DestroyIcon(icon);
        icon = nullptr;
    }
}

HICON CHoopdeskApp::GetSharedIcon(int index) const {
    return index >= 0 && index < kSharedIconCount ? m_hIcons[size_t(index)] : nullptr;
}

HICON CHoopdeskApp::GetButtonIcon(UINT iconId) const {
    const auto& ids = EditorResources::SharedIconIds;
    const auto it = std::find(ids.begin(), ids.end(), iconId);
    return it == ids.end() ? nullptr : GetSharedIcon(int(it - ids.begin()));
}

BOOL CHoopdeskApp::IsNewDesignCreated() const {
    if (const auto* report = dynamic_cast<const INewDesignReport*>(m_pDocManager))
        return report->IsNewDesignCreated();
    const auto* shell = dynamic_cast<const CShellDocManager*>(m_pDocManager);
    return !shell || shell->IsNotCancelled();
}

// ---- folders and keys ----

BOOL CHoopdeskApp::GetInstallFolder(CString& out) const {
    if (m_pEdition)
        return InstallFolders::TargetFolder(m_strProductFolder, m_pEdition->productKey, out);
    out = InstallFolders::ProgramFolder();
    return !out.IsEmpty();
}

BOOL CHoopdeskApp::GetDocumentsFolder(CString& out, BOOL productFolder) const {
    return InstallFolders::EditionDocumentsFolder(m_pEdition->folderName, productFolder, out);
}

BOOL CHoopdeskApp::GetUserDataFolder(CString& out) const {
    const std::optional<std::string> folder = UserDataFolder(FrameText::ToQt(m_pEdition->registryKey).toStdString());
    out = folder ? FrameText::FromQt(QString::fromStdString(*folder)) : CString();
    return folder.has_value();
}

CardProgramInfo CHoopdeskApp::GetCardProgramInfo() const {
    CardProgramInfo program;
    // The family names the cards know; the Japanese edition's card carries the fallback name.
    program.family = m_bPartnerBrand ? "Lumesta" : m_nLanguage == Editions::LanguageJapanese ? "" : "Veldora";
    program.editor = true;
    program.version = g_strProgramVersion.GetString();
    return program;
}

CString CHoopdeskApp::GetRegistryPath() const {
    return CString("Software\\") + m_strRegistryKey;
}

void CHoopdeskApp::ReadSplashTexts(CString key) {
    VersionTexts::Read(InstallFolders::ProgramFolder() + "/kanri.dat", key, g_strProductVersion, g_strProgramVersion);
}

int CHoopdeskApp::ReadDefaultMachine() const {
    CString install;
    GetInstallFolder(install);
    const std::optional<CString> value = InstallFolders::ReadProductValue(install, m_pEdition->productKey, "DefaultMachine");
    return value ? LeadingInt(value->Std()) : 0;
}

CString CHoopdeskApp::ReadProductVersion() const {
    CString install;
    GetInstallFolder(install);
    return InstallFolders::ReadProductValue(install, m_pEdition->productKey, "ProductVersion").value_or(CString());
}

// ---- small services ----

IEditingView* CHoopdeskApp::GetEditingView() const {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    return frame ? dynamic_cast<IEditingView*>(frame->GetActiveView()) : nullptr;
}

IEditorDocument* CHoopdeskApp::GetEditorDocument() const {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    return frame ? EditorDocumentOf(frame->GetActiveDocument()) : nullptr;
}

CDocumentAdapter* CHoopdeskApp::AdapterOver(CDocument* document) const {
    if (!document)
        return nullptr;
    if (!m_pDocAdapter)
        m_pDocAdapter = std::make_unique<CDocumentAdapter>();
    return m_pDocAdapter->Attach(document) ? m_pDocAdapter.get() : nullptr;
}

IEditorDocument* CHoopdeskApp::EditorDocumentOf(CDocument* document) const {
    if (CDocumentAdapter* adapter = AdapterOver(document))
        return adapter;
    return dynamic_cast<IEditorDocument*>(document);
}

IReferenceDesign* CHoopdeskApp::ReferenceDesignOf(CDocument* document) const {
    if (CDocumentAdapter* adapter = AdapterOver(document))
        return adapter;
    return dynamic_cast<IReferenceDesign*>(document);
}

IDesignHandOff* CHoopdeskApp::HandOffOf(CDocument* document) const {
    if (CDocumentAdapter* adapter = AdapterOver(document))
        return adapter;
    return dynamic_cast<IDesignHandOff*>(document);
}

IDesignOutput* CHoopdeskApp::DesignOutputOf(CDocument* document) const {
    if (CDocumentAdapter* adapter = AdapterOver(document))
        return adapter;
    return dynamic_cast<IDesignOutput*>(document);
}

BOOL CHoopdeskApp::IsEditorIdle() const {
    IEditingView* view = GetEditingView();
    // A wait dialog's pump runs below: the operation that shows it is not over yet.
    if (!view || IsPumpingDialogMessages() || IsWorkingAside())
        return FALSE;
    const IEditorTools& tools = *m_pTools;
    return !view->IsTextInputOpen() && !tools.IsPunchDrawing() && !tools.IsCurveDrawing() &&
           !tools.IsLayoutCopyRunning() && !view->IsSplitMode();
}

void CHoopdeskApp::ShowWholePage() {
    IEditingView* view = GetEditingView();
    IEditorDocument* document = GetEditorDocument();
    if (!view || !document)
        return;
    const CRect page = document->GetPageRect();
    view->SetFitSize(CSize(page.Width() + 50, page.Height() + 50));
    view->ScrollToCenter(CPoint(1000, 1000));
}

float CHoopdeskApp::LoadCalibration() {
    m_fCalibration = float(GetInt("SCValue", 1000)) / 1000.0f;
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateZoomDisplay(TRUE);
    return m_fCalibration;
}

int CHoopdeskApp::LoadTrimSetting() {
    m_nTrimSetting = GetInt("DTOValue", 1);
    return m_nTrimSetting;
}

void CHoopdeskApp::AddPanel(IFacePanel* panel) {
    if (panel)
        m_Panels.emplace_back(panel);
}

void CHoopdeskApp::RemovePanel(IFacePanel* panel) {
    for (auto it = m_Panels.begin(); it != m_Panels.end(); ++it) {
        if (it->get() == panel) {
            it->release();
            m_Panels.erase(it);
            return;
        }
    }
}

IFacePanel* CHoopdeskApp::FindPanel(const std::function<bool(IFacePanel&)>& match) {
    for (const auto& panel : m_Panels)
        if (match(*panel))
            return panel.get();
    return nullptr;
}

CString CHoopdeskApp::ReadProfileText(LPCTSTR section, LPCTSTR key) {
    return CWinAppEx::GetProfileString(section, key, "");
}

int CHoopdeskApp::ReadProfileNumber(LPCTSTR section, LPCTSTR key, int defaultValue) {
    return int(CWinAppEx::GetProfileInt(section, key, defaultValue));
}

void CHoopdeskApp::WriteProfileText(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
    CWinAppEx::WriteProfileString(section, key, value);
}

int CHoopdeskApp::BackgroundColorIndex() {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    auto* document = frame ? dynamic_cast<CHoopdeskDoc*>(frame->GetActiveDocument()) : nullptr;
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, background = 7, page = 0;
    UserHoopInfo user;
    CSize size;
    float overlap = 0;
    if (document)
        document->m_WrkSheet.GetSheet(&custom, &sheetId, &user, &rotate, &size, &partial, &overlap, &background, &page);
    return background;
}

void CHoopdeskApp::ReleasePanels() {
    for (const auto& panel : m_Panels)
        if (panel->IsMontagePanel())
            panel->SaveSettings();
    m_Panels.clear();
}

IHoopdeskDocServices& CHoopdeskApp::GetDocServices() {
    if (!m_pDocServices)
        m_pDocServices = std::make_unique<CFrameDocServices>(*this);
    return *m_pDocServices;
}

IDesignApplication& CHoopdeskApp::GetObjectHost() {
    if (!m_pObjectHost)
        m_pObjectHost = std::make_unique<CFrameObjectHost>(*this);
    return *m_pObjectHost;
}

CColData* CHoopdeskApp::GetThreadColourData() {
    return GetObjectHost().GetColData();
}

CPalette* CHoopdeskApp::GetThreadColourPalette() {
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->GetThreadPalette() : nullptr;
}

int CHoopdeskApp::GetThreadColourLanguage() {
    return GetObjectHost().GetLanguageID();
}

void CHoopdeskApp::ShowMessage(UINT stringId, UINT type) {
    CString text = AfxLoadString(stringId);
    if (text.IsEmpty())
        text.Format("Hoopdesk: message %u", stringId);
    AfxMessageBox(text, type);
}
