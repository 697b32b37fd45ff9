// The picture wizards' scroll bars over a zoomed picture: a line is one unit, a page ten, the
// thumb goes where it is dragged, always within the bar's range.
#pragma once

#include "platform/core/base/Types.h"

class CScrollBar;

enum class PictureScrollStep { None, Moved, Ended };

// Moves the bar for the scroll code: Moved when its position changed, Ended at the end of a
// scroll (the picture is then drawn in full), None otherwise.
PictureScrollStep StepPictureScrollBar(CScrollBar& bar, UINT code, UINT position);
