/*
 * Runs the editor's application object inside the test process, cut off from the user's own
 * settings and folders. SetUp remembers the environment variables and the settings folder and
 * points them into the temporary folder; TearDown puts them back. In between, Start may be called
 * again: it first ends the application still running, and the settings stay, so a later start
 * reads what an earlier one stored.
 */
#include "editor/ui/frame/tests/FrameFixture.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <cstdlib>

void HoopdeskTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    Fake().Reset();
    // An empty optional marks a variable that was not set at all, so that TearDown unsets it
    // instead of leaving an empty string.
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(name);
        m_savedEnv.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", (Dir() + "/home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (Dir() + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Dir() + "/config").c_str(), 1);
    m_previousSettings = SettingsStore::Folder();
    SettingsStore::SetFolder(Dir() + "/settings");
}

void HoopdeskTest::TearDown() {
    // The application closes while the settings still point into the test's folder; in the other
    // order, anything it stores on closing would land in the user's own.
    Stop();
    SettingsStore::SetFolder(m_previousSettings);
    for (auto& [name, value] : m_savedEnv) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

BOOL HoopdeskTest::Start(CEditorParts parts, std::vector<std::string> arguments, LPCTSTR resourceLibrary,
                         const std::function<void(CTestHoopdeskApp&)>& prepare) {
    Stop();
    m_app = std::make_unique<CTestHoopdeskApp>(std::move(parts));
    m_app->m_bShowSplash = FALSE;
    m_app->SetResourceLibraryName(resourceLibrary ? resourceLibrary : "frametestres");
    // The pointers lead into program and arguments, which both live until Start returns and so
    // outlast InitInstance.
    std::vector<char*> argv;
    std::string program = "Hoopdesk";
    argv.push_back(program.data());
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    m_app->SetCommandLine(int(argv.size()), argv.data());
    if (prepare)
        prepare(*m_app);
    const BOOL started = m_app->InitInstance();
    UiTest::ProcessEvents();
    return started;
}

// Without an application this returns at once, so TearDown can follow a test's own Stop.
void HoopdeskTest::Stop() {
    if (!m_app)
        return;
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
