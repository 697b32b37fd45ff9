/*
 * Takes a program from its start to its exit code around one application object, which the Afx
 * functions reach through g_app. AfxWinMain creates the Qt application, AfxWinInit hands over the
 * command line and ties the idle work to the event dispatcher, and then InitInstance, Run and
 * ExitInstance follow. Profile calls share one SettingsStore, made at first use and dropped when
 * the names it is opened under are set again. Document calls go to the document manager, which
 * AddDocTemplate creates when there is none yet.
 */
#include "platform/ui/app/WinApp.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/docview/DocManager.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/docview/RecentFileList.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/app/internal/Runtime.h"
#include "platform/ui/windows/internal/WindowState.h"

#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/CodePage.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <thread>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {

// Set by the constructor, so a global application object is known before main begins. A later
// object takes the place over, and a destructor clears it only if it still points to the object
// being destroyed.
CWinApp* g_app = nullptr;

// An argument keeps the system's bytes: a file named on the command line is found whatever its
// name holds (SystemPath.h).
CString FromSystem(const char* text) {
    return FromSystemPath(text ? text : "");
}

// From the program's code page to UTF-8, by way of UTF-16. Null becomes an empty text, which is
// how a registry key that was not set reaches the SettingsStore.
std::string ToUtf8(const char* text) {
    const std::string_view s(text ? text : "");
    return CodePage::FromUtf16Lossy(CodePage::ToUtf16Lossy(s), 65001);
}

CString FromUtf8(const std::string& text) {
    return CString(CodePage::FromUtf16Lossy(CodePage::ToUtf16Lossy(text, 65001)));
}

} // namespace

// ---- CCommandLineInfo ----

void CCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL) {
    if (isFlag) {
        const CString flag(param);
        // Switches are compared without regard to case, and unknown ones are ignored.
        if (flag.CompareNoCase("nologo") == 0)
            m_bShowSplash = FALSE;
        else if (flag.CompareNoCase("embedding") == 0)
            m_bRunEmbedded = TRUE;
        else if (flag.CompareNoCase("automation") == 0)
            m_bRunAutomated = TRUE;
        return;
    }
    // An empty argument names no file.
    if (m_strFileName.IsEmpty() && *param) {
        // Only the first file counts: "a.pes b.pes" opens a.pes. Finding one also turns the start
        // into FileOpen, which ProcessShellCommand acts on.
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
}

// ---- CWinApp ----

CWinApp::CWinApp(LPCTSTR appName) {
    g_app = this;
    if (appName)
        SetAppName(appName);
}

CWinApp::~CWinApp() {
    SelectPrinter(nullptr, nullptr);
    delete m_pDocManager;
    m_pDocManager = nullptr;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (g_app == this)
        g_app = nullptr;
}

void CWinApp::SetAppName(LPCTSTR name) {
    m_appName = name ? name : "";
    // The m_psz pointers look into the CString members beside them, so each is set again whenever
    // its text is assigned.
    m_pszAppName = m_appName;
    // Without a registry key the profile is named after the application, as with one.
    if (!m_pszRegistryKey) {
        m_profileName = m_appName;
        m_pszProfileName = m_profileName;
        m_settings.reset();
    }
}

// For "/opt/draw.bin -nologo a.pes", m_args holds "-nologo" and "a.pes", m_cmdLine is "-nologo
// a.pes" and m_exeName is "draw". The joined line has no quotes around arguments with spaces, so
// ParseCommandLine works from m_args.
void CWinApp::SetCommandLine(int argc, char** argv) {
    m_args.clear();
    m_cmdLine.clear();
    for (int i = 1; i < argc; ++i) {
        m_args.push_back(FromSystem(argv[i]));
        if (i > 1)
            m_cmdLine += ' ';
        m_cmdLine += m_args.back().Std();
    }
    // Taken after the last append, since a growing string may move its buffer.
    m_lpCmdLine = m_cmdLine.data();
    if (argc > 0 && argv[0]) {
        m_exeName = FromSystem(QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName().toLocal8Bit().constData());
        m_pszExeName = m_exeName;
    }
    // A name given to the constructor stays. Otherwise the title resource is used if it exists and
    // is not empty, else the executable's name, which is why m_exeName is set first.
    if (!m_pszAppName) {
        bool found = false;
        const CString title = AfxLoadString(AFX_IDS_APP_TITLE, &found);
        SetAppName(found && !title.IsEmpty() ? title.GetString() : m_exeName.GetString());
    }
    m_hInstance = AfxGetInstanceHandle();
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

// The order matters: the recent files and preview pages are written while the hold is still on, so
// they belong to the writes that ReleaseWrites lets go. The flag is cleared with it, so a second
// call does not release again.
int CWinApp::ExitInstance() {
    if (m_pRecentFileList)
        SaveStdProfileSettings();
    if (m_bSettingsHeld) {
        m_bSettingsHeld = false;
        Settings()->ReleaseWrites();
    }
    return m_exitCode;
}

// To be called after the registry key and application name are set: the hold is placed on the
// store now in use, and setting those names can drop that store. Repeated calls hold once.
void CWinApp::HoldSettingsForTheEnd() {
    if (m_bSettingsHeld)
        return;
    m_bSettingsHeld = true;
    Settings()->HoldWrites();
}

// Without a Qt application there is no loop to run; the exit code is 0 and ExitInstance still
// follows.
int CWinApp::Run() {
    m_exitCode = qApp ? Dispatch::RunMessageLoop() : 0;
    return ExitInstance();
}

// Handles the events that are waiting, or sleeps until some arrive, so one call may handle
// several.
BOOL CWinApp::PumpMessage() {
    if (!qApp)
        return FALSE;
    const Dispatch::Bypass::Suspend routed;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return TRUE;
}

// The count is the number of idle rounds since the last activity. Round 0 updates the command
// elements and returns TRUE to ask for another; round 1 does nothing here and returns FALSE, which
// ends the series.
BOOL CWinApp::OnIdle(LONG count) {
    if (count <= 0) {
        // The command elements of the main window follow their commands' state.
        CWnd* main = m_pMainWnd;
        if (main && main->m_hWnd && main->IsWindowVisible()) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            // The window's own handler may have destroyed it, so the handle is tested again before
            // its descendants are visited.
            if (main->m_hWnd)
                main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    return count < 1;
}

// Runs one round of idle work, each time the dispatcher is about to wait. Activity restarts the
// count at 0; without it, a round runs only if the last one asked for more. With the plain OnIdle,
// a click is thus followed by rounds 0 and 1, and then by nothing until the next event.
void CWinApp::IdleTick() {
    const bool activity = Dispatch::TakeActivity();
    if (activity)
        m_idleCount = 0;
    else if (!m_idleMore)
        return;
    auto& modal = Dispatch::ModalStack();
    bool more = false;
    if (!modal.empty()) {
        // A modal loop keeps the idle work to its own window.
        const HWND top = modal.back();
        // The shared pointer holds the window's state while the handlers run, as they may close
        // the window. The owner hears of the idling first; then the modal window's answer to
        // WM_KICKIDLE decides whether there is more to do.
        if (std::shared_ptr<WindowState> state = WindowTable::Keep(top)) {
            if (WindowState* owner = WindowTable::Find(state->owner))
                Dispatch::Call(*owner, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(top));
            more = ::SendMessage(top, WM_KICKIDLE, 0, m_idleCount) != 0;
        }
    } else {
        more = OnIdle(m_idleCount) != FALSE;
    }
    ++m_idleCount;
    // The empty timer below is only there to wake the loop: once it has fired, the dispatcher is
    // about to wait again, and that brings the next IdleTick.
    m_idleMore = more;
    // More to do: come back once the events now waiting have been handled.
    if (more)
        QTimer::singleShot(0, qApp, [] {});
    // What idle work itself did is no reason for more.
    Dispatch::TakeActivity();
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    CWnd* main = AfxGetMainWnd();
    return CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, msg);
}

int CWinApp::DoMessageBox(LPCTSTR prompt, UINT type, UINT) {
    HWND owner = nullptr;
    CWnd::GetSafeOwner(nullptr, &owner);
    return ::MessageBox(owner, prompt, m_pszAppName, type);
}

namespace {

// "-nologo" and "/Embedding" are switches. A slash also begins every absolute path here, so an
// argument with a further slash or a dot after it ("/home/anna/rose.pes") is a file.
bool IsFlag(const char* arg) {
    // A leading dash makes a switch whatever follows it, dots and slashes included.
    if (arg[0] == '-')
        return true;
    return arg[0] == '/' && !std::strpbrk(arg + 1, "/.");
}

} // namespace

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        const char* arg = m_args[i].GetString();
        const bool flag = IsFlag(arg);
        // ParseParam gets a switch without its first character, "nologo" for "-nologo", and is
        // told which argument is the last.
        info.ParseParam(flag ? arg + 1 : arg, flag, i + 1 == m_args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so success is judged by whether there is a main window
        // afterwards.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

// ---- profile ----

void CWinApp::SetRegistryKey(LPCTSTR key) {
    // The profile takes the application name of this moment; a later SetAppName leaves it alone,
    // because a key is now set. That holds for a null key too, which becomes an empty text with a
    // pointer that is not null.
    m_registryKey = key ? key : "";
    m_pszRegistryKey = m_registryKey;
    m_profileName = m_appName;
    m_pszProfileName = m_profileName;
    m_settings.reset();
}

void CWinApp::SetRegistryKey(UINT keyStringId) {
    SetRegistryKey(AfxLoadString(keyStringId));
}

SettingsStore* CWinApp::Settings() {
    if (!m_settings) {
        // The profile name comes first, then the executable's name, then an empty text, so the
        // store can be opened before any name is set.
        const char* profile = m_pszProfileName ? m_pszProfileName : (m_pszExeName ? m_pszExeName : "");
        m_settings = std::make_unique<SettingsStore>(ToUtf8(m_pszRegistryKey), ToUtf8(profile));
    }
    return m_settings.get();
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    if (!section || !entry)
        return UINT(defaultValue);
    // The cast keeps the bits: a default of -1 comes back as 4294967295, which is -1 again once
    // assigned to an int.
    return UINT(Settings()->GetInt(ToUtf8(section), ToUtf8(entry)).value_or(defaultValue));
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    const CString fallback(defaultValue ? defaultValue : "");
    if (!section || !entry)
        return fallback;
    const std::optional<std::string> value = Settings()->GetString(ToUtf8(section), ToUtf8(entry));
    // A stored empty string is a value and is returned as such; the default stands in only when
    // the store has none.
    return value ? FromUtf8(*value) : fallback;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    if (!section || !entry)
        return FALSE;
    return Settings()->WriteInt(ToUtf8(section), ToUtf8(entry), value) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    if (!section)
        return FALSE;
    // Null stands for deletion: a null entry removes the whole section, whatever the value is, and
    // a null value removes the one entry. To store an empty text, pass "".
    if (!entry)
        return Settings()->DeleteSection(ToUtf8(section)) ? TRUE : FALSE;
    if (!value)
        return Settings()->DeleteEntry(ToUtf8(section), ToUtf8(entry)) ? TRUE : FALSE;
    return Settings()->WriteString(ToUtf8(section), ToUtf8(entry), ToUtf8(value)) ? TRUE : FALSE;
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    if (maxRecentFiles > 0) {
        delete m_pRecentFileList;
        // At most 16 files, as many as there are commands from ID_FILE_MRU_FILE1 to
        // ID_FILE_MRU_FILE16. The earlier list is deleted first, so this may be called again; with
        // a maximum of 0 the list stays as it is.
        m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", int(std::min(maxRecentFiles, 16u)));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", int(m_nNumPreviewPages));
}

// ---- documents ----

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    return m_pDocManager ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
    if (m_pRecentFileList && path) {
        m_pRecentFileList->Add(path);
        StoreRecentFileList();
    }
}

void CWinApp::StoreRecentFileList() {
    if (!m_pRecentFileList)
        return;
    // Kept at each change, as every other setting, in one replacement of the settings: a program
    // that does not reach its end keeps its recent files.
    Settings()->HoldWrites();
    m_pRecentFileList->WriteList();
    Settings()->ReleaseWrites();
}

BOOL CWinApp::SaveAllModified() {
    // Without a document manager there is nothing to save, and TRUE lets the caller go on.
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(endSession);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                               CDocTemplate* docTemplate) {
    return m_pDocManager ? m_pDocManager->DoPromptFileName(fileName, titleId, flags, openFileDialog, docTemplate)
                         : FALSE;
}

void CWinApp::HideApplication() {
    if (m_pMainWnd)
        m_pMainWnd->ShowWindow(SW_HIDE);
}

void CWinApp::OnFileNew() {
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
    if (!m_pRecentFileList)
        return FALSE;
    // Commands map to entries by their distance from the first: ID_FILE_MRU_FILE1 + 2 is index 2,
    // the third file. An index past the list or an empty entry gives FALSE, so the command counts
    // as not handled.
    const int index = int(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return FALSE;
    const CString path = (*m_pRecentFileList)[index];
    // Opening runs the program's own code, so the list is tested again afterwards. A file that
    // could not be opened is taken off the list, and the change is stored at once.
    if (!OpenDocumentFile(path) && m_pRecentFileList) {
        m_pRecentFileList->Remove(index);
        StoreRecentFileList();
    }
    return TRUE;
}

void CWinApp::OnAppExit() {
    // Sent as WM_CLOSE, so that the main window goes through its usual closing and can still
    // refuse.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// ---- resources ----

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR name) const {
    return ::LoadIcon(nullptr, name);
}

HCURSOR CWinApp::LoadCursor(UINT id) const {
    // The module is looked up first because ::LoadCursor takes a null module as a request for a
    // standard cursor.
    return ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const {
    return ::LoadCursor(nullptr, name);
}

// ---- the process ----

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName() {
    return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : "";
}

BOOL AfxWinInit(int argc, char** argv) {
    if (!Runtime::Ensure())
        return FALSE;
    if (g_app)
        g_app->SetCommandLine(argc, argv);
    // The idle work runs whenever the message loop is about to wait.
    static bool hooked = false;
    // Connected once per process: a second connection would run IdleTick twice before each wait.
    if (!hooked) {
        hooked = true;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
            if (CWinApp* app = AfxGetApp())
                app->IdleTick();
        });
    }
    return TRUE;
}

int AfxWinMain(int argc, char** argv) {
    // The font configuration (its files parsed, its caches read: 5 to 8 ms) loads beside the
    // connection to the window system, which mostly waits on the server; the first window's
    // texts find it loaded. Qt asks for the same configuration and takes the one loaded.
    // So does the program's resource library (its texts parsed: 4 to 6 ms), which nothing else
    // touches until the application object's start; the start takes the one loaded.
    CWinApp* app = AfxGetApp();
    // Fetched here, before the thread starts, so that the application object is asked on the main
    // thread only. The thread works on references to these two locals.
    const CString resources = app ? app->ResourceLibraryToReadAhead() : CString();
    HINSTANCE readAhead = nullptr;
    std::thread fonts([&resources, &readAhead] {
        FcInit();
        if (!resources.IsEmpty())
            readAhead = LoadLibrary(resources);
    });
    QApplication qtApp(argc, argv);
    // The thread writes readAhead without a lock, so it may be read only after this join.
    fonts.join();
    QApplication::setQuitOnLastWindowClosed(false);
    if (!app || !AfxWinInit(argc, argv)) {
        if (readAhead)
            FreeLibrary(readAhead);
        return -1;
    }
    try {
        const BOOL started = app->InitInstance();
        // The start holds the library itself if it took it.
        if (readAhead)
            FreeLibrary(readAhead);
        // A start that fails never reaches Run: a main window already made is destroyed, and
        // ExitInstance supplies the exit code.
        if (!started) {
            if (app->m_pMainWnd)
                app->m_pMainWnd->DestroyWindow();
            return app->ExitInstance();
        }
        return app->Run();
    } catch (const std::exception& e) {
        AfxMessageBox(e.what(), MB_ICONSTOP);
        return -1;
    }
}

void RunIdleProcessing() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Counts as activity, so the first IdleTick begins at round 0. Without it, that call would
    // return at once if the last idle work had nothing more to do.
    Dispatch::NoteActivity();
    // As the message loop does: again while there is more to do, but never without end.
    for (int round = 0; round < 64; ++round) {
        app->IdleTick();
        if (!app->IdleMore())
            break;
    }
}
