// A popup menu shown without a modal loop of its own, for the bars that drop their menus down
// (the feature pack's menu bar): the caller goes on while the menu is open, and tests drive it
// with keys and clicks. Internal to the window layer.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <functional>

class QMenu;
class QPoint;

namespace MenuPopups {

// Shows the popup menu of the handle at the screen point. The owner gets WM_INITMENUPOPUP
// before it (and each of its popups) shows, the prompt of the item under the mouse as
// WM_SETMESSAGESTRING, and the chosen command as a posted WM_COMMAND. closed runs once when
// the menu goes, chosen or not. The menu deletes itself after closing; null when the handle is
// no menu.
QMenu* Open(HMENU popup, HWND owner, const QPoint& at, std::function<void()> closed);

} // namespace MenuPopups
