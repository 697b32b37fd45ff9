// A window that the user sizes in width only: its top and bottom edges size nothing (they answer
// as the client area) and its corners size the left or right edge. Its WM_NCHITTEST handler
// passes the base handler's answer through this.
#pragma once

#include "platform/framework/UiTypes.h"

LRESULT WidthOnlyHitTest(LRESULT hit);
