/*
 * Finds a command's tip, tells whether the mouse is over a bar, and runs a bar's tooltip control.
 * Show stores the text, creates the control when first needed and restarts its delay; when the
 * control later asks with TTN_NEEDTEXT, Answer hands out the stored text.
 */
#include "platform/ui/toolbars/internal/ToolTips.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/tooltips/TooltipManager.h"
#include "platform/ui/windows/Wnd.h"

#include <QWidget>

namespace ToolBarTips {

CString TipOf(UINT command) {
    if (command == 0)
        return CString();
    const CString text = AfxLoadString(command);
    const int newline = text.Find('\n');
    // For "Open a file\nOpen" the break is at 11, and Mid(12) gives "Open". A string without a
    // break has no tip.
    return newline >= 0 ? text.Mid(newline + 1) : CString();
}

bool MouseOver(CWnd* bar) {
    QWidget* widget = WidgetOfWindow(bar);
    POINT at{};
    ::GetCursorPos(&at);
    return widget && widget->rect().contains(widget->mapFromGlobal(QPoint(at.x, at.y)));
}

BarTip::~BarTip() {
    Drop();
}

void BarTip::Drop() {
    CTooltipManager::DeleteToolTip(m_tip);
}

void BarTip::Show(CWnd* bar, UINT kind, const CString& text, const CRect& button) {
    m_text = text;
    if (!m_tip && !text.IsEmpty() && bar->GetSafeHwnd()) {
        if (!CTooltipManager::CreateToolTip(m_tip, bar, kind))
            return;
        TOOLINFO info{};
        info.cbSize = sizeof info;
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = bar->m_hWnd;
        info.uId = 1;
        // One tool covers the whole bar and asks for its text when it shows, so moving between
        // buttons needs no change to the tool.
        info.rect = CRect(0, 0, 32767, 32767);
        info.lpszText = LPSTR_TEXTCALLBACK();
        m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    }
    if (!m_tip || !m_tip->GetSafeHwnd())
        return;
    // Another button: its tip comes after the delay from now.
    m_tip->Pop();
    if (text.IsEmpty())
        return;
    // Only this class can be given a place, 2 pixels below the button.
    if (auto* tip = dynamic_cast<CMFCToolTipCtrl*>(m_tip)) {
        CPoint below(button.left, button.bottom + 2);
        bar->ClientToScreen(&below);
        tip->SetLocation(below);
        tip->SetDescription(CString());
    }
    const CPoint centre = button.CenterPoint();
    // A made-up mouse move at the button's centre starts the delay after Pop without waiting for a
    // real one.
    MSG msg{bar->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(WORD(short(centre.x)), WORD(short(centre.y))), 0, POINT{0, 0}};
    m_tip->RelayEvent(&msg);
}

bool BarTip::Asks(LPARAM notification) const {
    const auto* header = reinterpret_cast<const NMHDR*>(notification);
    return header && header->code == TTN_NEEDTEXT && m_tip && header->hwndFrom == m_tip->GetSafeHwnd();
}

bool BarTip::Answer(LPARAM notification) {
    if (!Asks(notification))
        return false;
    auto* info = reinterpret_cast<NMTTDISPINFO*>(notification);
    // Only the pointer is passed, so m_text has to stay unchanged while the tooltip reads it.
    info->lpszText = const_cast<LPSTR>(m_text.GetString());
    return true;
}

} // namespace ToolBarTips
