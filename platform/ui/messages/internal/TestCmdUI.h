// Whether a command is enabled right now, asked before a menu or accelerator command is routed:
// a command that became disabled is not carried out. Internal.
#pragma once

#include "platform/ui/messages/CmdUI.h"

class TestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL on) override {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};
