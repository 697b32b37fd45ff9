// What the toolbars show beside their buttons: the tip of a command, and the check that the
// mouse has left a bar. Internal to the toolbars.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

class CToolTipCtrl;
class CWnd;

namespace ToolBarTips {

// The timer with which a bar notices that the mouse has left it, and how often it looks.
constexpr UINT_PTR kLeaveTimer = 0xE7F0;
constexpr UINT kLeaveCheck = 100;

// The part of the command's string after its line break ("prompt\ntip"), or "".
CString TipOf(UINT command);
bool MouseOver(CWnd* bar);

// A bar's tooltip: one tool over the whole bar whose text is the tip of the button under the
// mouse. The control is the tooltip manager's class for the bar's kind, so the application's
// tooltip class and parameters reach the bars too; it is made when a tip is first wanted.
class BarTip {
public:
    BarTip() = default;
    ~BarTip();
    BarTip(const BarTip&) = delete;
    BarTip& operator=(const BarTip&) = delete;

    // The tip of the button in rect (the bar's client coordinates) shows after the tooltip's
    // delay; an empty text takes the tip away. kind: an AFX_TOOLTIP_TYPE_ bit.
    void Show(CWnd* bar, UINT kind, const CString& text, const CRect& button);
    // Answers the tooltip's TTN_NEEDTEXT with the text; false for any other notification.
    bool Answer(LPARAM notification);
    // The notification is this tip's TTN_NEEDTEXT.
    bool Asks(LPARAM notification) const;
    // The text the tip shows in place of the command's.
    void SetText(const CString& text) { m_text = text; }
    void Drop();
    CToolTipCtrl* Control() const { return m_tip; }

private:
    CToolTipCtrl* m_tip = nullptr;
    CString m_text;
};

} // namespace ToolBarTips
