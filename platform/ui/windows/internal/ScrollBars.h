// The scroll bars of windows (WS_HSCROLL, WS_VSCROLL) and of scroll bar controls: their state is
// the framework's (range, page, position, track position) and the widget only shows it. A
// window moves its bar itself in its WM_HSCROLL/WM_VSCROLL handler, as the framework expects.
// Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

class QScrollBar;
class QWidget;
struct WindowState;
struct ScrollBarState;

namespace ScrollBars {

// The state of bar SB_HORZ or SB_VERT of a window, or SB_CTL of a scroll bar control; null when
// the window has no such bar.
ScrollBarState* Find(WindowState& state, int bar);
// Sets what the mask names; the position is kept inside the range. A window's bar shows when its
// range needs it and hides when not (unless SIF_DISABLENOSCROLL). The new position.
int Set(WindowState& state, int bar, const SCROLLINFO& info, bool redraw);
void Get(WindowState& state, int bar, SCROLLINFO& info);
// The highest position the bar takes.
int Limit(const ScrollBarState& bar);
void Show(WindowState& state, int bar, bool show);
void Enable(WindowState& state, int bar, bool enable);
// Places a window's bars along its right and bottom edges.
void Layout(WindowState& state);
// A scroll bar control's widget, wired to send its parent the scroll messages.
QScrollBar* CreateControl(WindowState& state, QWidget* parent);

} // namespace ScrollBars
