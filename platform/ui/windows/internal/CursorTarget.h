// The widget whose cursor SetCursor changes: the window whose WM_SETCURSOR (or mouse message) is
// being handled. Internal.
#pragma once

class QWidget;

namespace CursorTarget {
void Set(QWidget* widget);
QWidget* Get();
} // namespace CursorTarget
