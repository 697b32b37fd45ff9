// Making and ending windows. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;
struct WindowState;

namespace Lifecycle {
// Destroys the window with its owned and child windows (WM_DESTROY, then the children, then
// WM_NCDESTROY); the widget goes once the window system is done with it.
bool Destroy(WindowState& state);
// The child windows of a window, in creation order.
std::vector<WindowState*> Children(const WindowState& state);
// The child window after this one among the children of its parent window (the order of
// Children), null after the last; without the list made (walking a window's children one by one
// stays linear).
WindowState* NextChild(const WindowState& child, const WindowState& parent);
// The first child window that matches, in that order; null when none does.
WindowState* FindChild(const WindowState& parent, const std::function<bool(const WindowState&)>& match);
// Makes the object receive the window's messages, taking it from the object that had them.
void Attach(CWnd* wnd, WindowState& state);
void Detach(WindowState& state);
// Gives a control a new widget in place of its old one (a list view that changes its view type):
// the same place, size, stacking, visibility, state, font, colours and focus, and the same drop
// target; the old widget goes once the window system is done with it.
void ReplaceWidget(WindowState& state, QWidget* replacement);
} // namespace Lifecycle
