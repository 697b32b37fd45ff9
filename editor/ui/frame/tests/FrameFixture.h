// The frame tests' program: the editor's application object started in the test process
// (headless) with fakes of the editing view, the document, the tools and the panes, in a folder
// of its own for the settings, the user's data and documents; and what the fakes heard.
#pragma once

#include "editor/ui/frame/tests/FrameFakes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HoopdeskTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the application with the parts and the arguments; the result of InitInstance. The
    // posted messages of the start-up are handled before it returns. The resource library is the
    // editor's with the fake panes' layouts unless named.
    BOOL Start(CEditorParts parts, std::vector<std::string> arguments = {}, LPCTSTR resourceLibrary = nullptr,
               const std::function<void(CTestHoopdeskApp&)>& prepare = nullptr);
    void Stop();
    CTestHoopdeskApp& App() const { return *m_app; }
    CMainFrame* Frame() const { return m_app ? dynamic_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr; }
    // The profile of the standard edition, for values to set before a start and to read after.
    void WriteProfileInt(const char* section, const char* entry, int value);
    void WriteProfileString(const char* section, const char* entry, const char* value);
    std::optional<int> ProfileInt(const char* section, const char* entry) const;
    std::optional<std::string> ProfileString(const char* section, const char* entry) const;
    std::string Dir() const { return m_dir.path().toStdString(); }

    QTemporaryDir m_dir;
    std::unique_ptr<CTestHoopdeskApp> m_app;
    std::string m_previousSettings;
    std::vector<std::pair<const char*, std::optional<std::string>>> m_savedEnv;
    static constexpr const char* kStandardKey = "Morvane Industries, Ltd.\\Veldora\\9.0";
};
