/*
 * Runs a test editor inside a temporary folder with a fake document, view, panes and rulers, so
 * that tests can see what the editor asked of them. FakeParts assembles the fakes, Start builds
 * the application from them and initialises it, and Stop takes it down again. The fake document
 * and simulator record into the one Fake() object, which SetUp resets for each test. Profile
 * entries the editor should find while starting must be written before Start.
 */
#include "editor/frame/tests/FrameFixture.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/ControlBar.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CFakeEditingView, CScrollView)
IMPLEMENT_DYNCREATE(CFakeEditorDoc, CDocument)

CFakeEditor& Fake() {
    static CFakeEditor fake;
    return fake;
}

bool CFakeEditor::Heard(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

BOOL CFakeEditorDoc::OnOpenDocument(LPCTSTR path) {
    Fake().opened.push_back(path ? path : "");
    return TRUE;
}

// Heard compares whole texts, so the spacing counts: (TRUE, FALSE) records "simulator.Stop keep",
// while (FALSE, TRUE) records "simulator.Stop  final" with two spaces.
void CFakeSimulatorPane::StopSimulation(BOOL keep, BOOL final) {
    Fake().calls.push_back(std::string("simulator.Stop ") + (keep ? "keep" : "") + (final ? " final" : ""));
    if (final)
        m_bFinished = TRUE;
}

// TRUE only when playback was running: a second pause in a row answers FALSE, which tells a caller
// there was nothing to pause.
BOOL CFakeSimulatorPane::PausePlayback() {
    if (!m_bPlaying)
        return FALSE;
    m_bPlaying = FALSE;
    return TRUE;
}

void CFakeSimulatorPane::ResumePlayback() {
    m_bPlaying = TRUE;
}

namespace {

CFakeTools& SharedFakeTools() {
    static CFakeTools tools;
    return tools;
}

// A fixed pane that stands for a ruler.
class CFakeRuler : public CBasePane {
public:
    CSize CalcFixedLayout(BOOL, BOOL horizontal) override { return horizontal ? CSize(32767, 20) : CSize(20, 32767); }
};

} // namespace

std::unique_ptr<CBasePane> MakeFakeRuler(CWnd* frame, BOOL horizontal, UINT id) {
    auto ruler = std::make_unique<CFakeRuler>();
    const DWORD style = WS_CHILD | WS_VISIBLE | (horizontal ? CBRS_TOP : CBRS_LEFT);
    // A pane whose window can't be created is freed on this return, and the caller gets null.
    if (!ruler->CreateEx(0, nullptr, nullptr, style, CRect(0, 0, 20, 20), frame, id))
        return nullptr;
    return ruler;
}

CEditorParts FakeParts(bool withPanes) {
    CEditorParts parts;
    parts.pDocClass = RUNTIME_CLASS(CFakeEditorDoc);
    parts.pViewClass = RUNTIME_CLASS(CFakeEditingView);
    // A plain pointer to a function-local static, so the tools outlive each editor built from
    // these parts.
    parts.pTools = &SharedFakeTools();
    if (withPanes) {
        parts.makeColorPane = [] { return std::make_unique<CFakeColorPane>(); };
        parts.makeSewAttrPane = [] { return std::make_unique<CFakeSewAttrPane>(); };
        parts.makeTextAttrPane = [] { return std::make_unique<CFakeTextAttrPane>(); };
        parts.makeSimulatorPane = [] { return std::make_unique<CFakeSimulatorPane>(); };
        parts.makeRuler = &MakeFakeRuler;
    }
    return parts;
}

void HoopdeskTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    Fake().Reset();
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(name);
        // An unset variable is kept as nullopt, distinct from an empty one, so that TearDown
        // unsets it again.
        m_savedEnv.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", (Dir() + "/home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (Dir() + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Dir() + "/config").c_str(), 1);
    m_previousSettings = SettingsStore::Folder();
    SettingsStore::SetFolder(Dir() + "/settings");
}

void HoopdeskTest::TearDown() {
    // The editor must close before the settings folder and environment are restored, because what
    // it writes while closing would otherwise land outside the test's folder.
    Stop();
    SettingsStore::SetFolder(m_previousSettings);
    for (auto& [name, value] : m_savedEnv) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

BOOL HoopdeskTest::Start(CEditorParts parts, std::vector<std::string> arguments, LPCTSTR resourceLibrary) {
    Stop();
    m_app = std::make_unique<CTestHoopdeskApp>(std::move(parts));
    m_app->m_bShowSplash = FALSE;
    m_app->SetResourceLibraryName(resourceLibrary ? resourceLibrary : "frametestres");
    std::vector<char*> argv;
    std::string program = "Hoopdesk";
    // argv points into program and arguments, so both must stay unchanged until InitInstance has
    // returned.
    argv.push_back(program.data());
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    m_app->SetCommandLine(int(argv.size()), argv.data());
    const BOOL started = m_app->InitInstance();
    UiTest::ProcessEvents();
    return started;
}

void HoopdeskTest::Stop() {
    // Without an editor this does nothing, so a test may call Stop itself before TearDown does.
    if (!m_app)
        return;
    // The window goes while the application object still exists, and the pointer is cleared before
    // ExitInstance can meet a destroyed window.
    if (m_app->m_pMainWnd)
        m_app->m_pMainWnd->DestroyWindow();
    m_app->m_pMainWnd = nullptr;
    m_app->ExitInstance();
    m_app.reset();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    UiTest::ProcessEvents();
}

void HoopdeskTest::WriteProfileInt(const char* section, const char* entry, int value) {
    SettingsStore(kStandardKey, "Hoopdesk").WriteInt(section, entry, value);
}

void HoopdeskTest::WriteProfileString(const char* section, const char* entry, const char* value) {
    SettingsStore(kStandardKey, "Hoopdesk").WriteString(section, entry, value);
}

std::optional<int> HoopdeskTest::ProfileInt(const char* section, const char* entry) const {
    return SettingsStore(kStandardKey, "Hoopdesk").GetInt(section, entry);
}

std::optional<std::string> HoopdeskTest::ProfileString(const char* section, const char* entry) const {
    return SettingsStore(kStandardKey, "Hoopdesk").GetString(section, entry);
}
