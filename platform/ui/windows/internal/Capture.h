// The mouse capture as the window system keeps it: the capture window has the whole display's
// pointer only while a button is down (a drag may leave the window and come back); between
// clicks it has the input that comes to the program's own windows, and the other programs keep
// theirs. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

namespace Capture {

// After each press and release: the display's pointer is held for the capture window while a
// button is down and let go of once none is.
void FollowButtons(bool anyButtonDown);
// The capture window while it does not hold the display's pointer (its input is given it by the
// router from whichever of the program's windows the mouse is over), else null.
HWND WithoutGrab();

} // namespace Capture
