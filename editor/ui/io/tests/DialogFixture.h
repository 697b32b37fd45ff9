// The editor's resource library for a dialog test while it lives.
#pragma once

#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

class IoDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("deskres.dll");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
    }
    void TearDown() override {
        UiTest::ProcessEvents();
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }

    HINSTANCE m_library = nullptr;
};
