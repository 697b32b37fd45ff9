// What the window system does with a message that no handler took (DefWindowProc): the common
// behaviour of all windows, the dialog class's, and each control's own message procedure.
// Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

struct WindowState;

namespace DefaultProc {

LRESULT Run(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam);

// The Qt event behind the message being handled, handed to the control's widget for its own
// handling (a control's default behaviour). True when there was one to hand over.
bool DeliverEvent(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace DefaultProc
