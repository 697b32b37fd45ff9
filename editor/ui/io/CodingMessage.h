// The one way the window side shows what a stitch decoder, encoder or file reader reported: the
// message of the resource library that belongs to the status, if any.
#pragma once

#include "editor/model/io/stitchfiles/CodingStatus.h"

// Shows the status's message box (nothing for a status without one); TRUE when one was shown.
BOOL ShowCodingMessage(CodingStatus status);
