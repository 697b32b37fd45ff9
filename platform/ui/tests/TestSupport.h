// What several window tests share: a settings folder of their own, the sample program started
// and ended around a test.
#pragma once

#include "platform/os/SettingsStore.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tests/sample/Sketch.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

// Settings go to a folder of the test's own while it lives.
class ScopedSettingsFolder {
public:
    ScopedSettingsFolder() : m_previous(SettingsStore::Folder()) {
        SettingsStore::SetFolder(m_dir.path().toStdString());
    }
    ~ScopedSettingsFolder() { SettingsStore::SetFolder(m_previous); }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::string m_previous;
};

// The sample program started (InitInstance) for a test and ended after it.
class SketchTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_app = std::make_unique<CSketchApp>();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = static_cast<CSketchFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_view = static_cast<CSketchView*>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        m_doc = m_view->GetDocument();
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app->ExitInstance();
        m_app.reset();
        UiTest::ProcessEvents();
    }

    ScopedSettingsFolder m_settings;
    std::unique_ptr<CSketchApp> m_app;
    CSketchFrame* m_frame = nullptr;
    CSketchView* m_view = nullptr;
    CSketchDoc* m_doc = nullptr;
};
