// What the toolbars show beside their buttons: the tip of a command, and the check that the
// mouse has left a bar. Internal to the toolbars.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

class CWnd;

namespace ToolBarTips {

// The timer with which a bar notices that the mouse has left it, and how often it looks.
constexpr UINT_PTR kLeaveTimer = 0xE7F0;
constexpr UINT kLeaveCheck = 100;

// The part of the command's string after its line break ("prompt\ntip"), or "".
CString TipOf(UINT command);
// Shows the tip beside the button (client rectangle of the bar), or takes it away when empty.
void Show(CWnd* bar, const CString& tip, const CRect& button);
bool MouseOver(CWnd* bar);

} // namespace ToolBarTips
