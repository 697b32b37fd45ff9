/*
 * Applies a command's state to a menu item if m_pMenu is set, else to the control m_pOther, else
 * to nothing. DoUpdate sends the object to a target, whose handler calls the setters back; Enable
 * records that it ran, which decides whether DoUpdate then sets the state from the presence of a
 * command handler.
 */
#include "platform/ui/messages/CmdUI.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/windows/Wnd.h"

void CCmdUI::Enable(BOOL on) {
    m_bEnableChanged = TRUE;
    if (m_pMenu) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
        return;
    }
    if (!m_pOther || bool(m_pOther->IsWindowEnabled()) == bool(on))
        return;
    // The focus moves on first, as a disabled window that kept it would swallow the keyboard.
    if (!on && CWnd::GetFocus() == m_pOther)
        if (CWnd* parent = m_pOther->GetParent())
            parent->SendMessage(WM_NEXTDLGCTL, 0, 0);
    m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    // Unlike a menu item, a button gets the number itself, so 2 stays 2.
    if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
        m_pOther->SendMessage(BM_SETCHECK, WPARAM(check));
}

void CCmdUI::SetRadio(BOOL on) {
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pMenu) {
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING, m_nID, text);
        return;
    }
    if (!m_pOther)
        return;
    CString current;
    m_pOther->GetWindowText(current);
    if (current != (text ? text : ""))
        m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    // Separators and controls without a command are left alone.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || !target)
        return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        // With a non-null info the target is only asked who would handle CN_COMMAND; the command
        // does not run.
        AFX_CMDHANDLERINFO info{};
        const BOOL hasHandler = target->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(hasHandler);
    }
    return handled;
}
