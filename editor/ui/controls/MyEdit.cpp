#include "editor/ui/controls/MyEdit.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Menu.h"

BEGIN_MESSAGE_MAP(CMyEdit, CRichEditCtrl)
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_COMMAND(ID_EDIT_CUT, &CMyEdit::OnCut)
    ON_COMMAND(ID_EDIT_COPY, &CMyEdit::OnCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CMyEdit::OnPaste)
    ON_COMMAND(CMyEdit::CommandDelete, &CMyEdit::OnDelete)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CMyEdit::OnSelectAll)
END_MESSAGE_MAP()

bool CMyEdit::IsAllowedCtrlKey(UINT key) {
    return key == 'A' || key == 'C' || key == 'V' || key == 'X';
}

bool CMyEdit::IsCommandEnabled(UINT command, bool hasSelection, bool clipboardHasText) {
    switch (command) {
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case CommandDelete:
        return hasSelection;
    case ID_EDIT_PASTE:
        return clipboardHasText;
    default:
        return true;
    }
}

BOOL CMyEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && (::GetKeyState(VK_CONTROL) & 0x8000) &&
        !IsAllowedCtrlKey(UINT(msg->wParam)))
        return TRUE;
    return CRichEditCtrl::PreTranslateMessage(msg);
}

void CMyEdit::OnRButtonDown(UINT flags, CPoint point) {
    CRichEditCtrl::OnRButtonDown(flags, point);
    m_bMenuOpen = 1;
    CMenu menu;
    if (menu.LoadMenu(ContextMenu)) {
        if (CMenu* popup = menu.GetSubMenu(0)) {
            long start = 0, end = 0;
            GetSel(start, end);
            const bool selection = start != end;
            const bool text = IsClipboardFormatAvailable(CF_TEXT) != FALSE;
            for (UINT command : {UINT(ID_EDIT_CUT), UINT(ID_EDIT_COPY), UINT(ID_EDIT_PASTE), UINT(CommandDelete),
                                 UINT(ID_EDIT_SELECT_ALL)})
                popup->EnableMenuItem(command, MF_BYCOMMAND |
                                                   (IsCommandEnabled(command, selection, text) ? MF_ENABLED : MF_GRAYED));
            CPoint screen = point;
            ClientToScreen(&screen);
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
        }
        menu.DestroyMenu();
    }
    m_bMenuOpen = 0;
}

BOOL CMyEdit::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_bMenuOpen) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CRichEditCtrl::OnSetCursor(window, hitTest, message);
}

void CMyEdit::OnCut() {
    SendMessage(WM_CUT);
}

void CMyEdit::OnCopy() {
    SendMessage(WM_COPY);
}

void CMyEdit::OnPaste() {
    SendMessage(WM_PASTE);
}

void CMyEdit::OnDelete() {
    ReplaceSel("", FALSE);
}

void CMyEdit::OnSelectAll() {
    SetSel(0, -1);
    SetFocus();
}
