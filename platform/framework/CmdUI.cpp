#include "platform/framework/CmdUI.h"

#include "platform/framework/CmdTarget.h"
#include "platform/framework/WindowSide.h"

// The element itself (a menu item, a control) is the window layer's.
void CCmdUI::Enable(BOOL on) {
    m_bEnableChanged = TRUE;
    if (m_pMenu || m_pOther)
        AfxGetWindowSide().EnableElement(*this, on);
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu || m_pOther)
        AfxGetWindowSide().CheckElement(*this, check);
}

void CCmdUI::SetRadio(BOOL on) {
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pMenu || m_pOther)
        AfxGetWindowSide().SetElementText(*this, text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    // Separators and controls without a command are left alone.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || !target)
        return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{};
        const BOOL hasHandler = target->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(hasHandler);
    }
    return handled;
}

namespace {

// An element that only notes what the update handlers say.
class CEnabledProbe : public CCmdUI {
public:
    void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    BOOL enabled = TRUE;
};

} // namespace

BOOL IsCommandEnabled(CCmdTarget* target, UINT id, BOOL disableIfNoHandler) {
    CEnabledProbe probe;
    probe.m_nID = id;
    probe.DoUpdate(target, disableIfNoHandler);
    return probe.enabled;
}
