// The pane background of the visual style: by the last Office 2007 colour style set (also while
// another look is in use), and its shared brush (made on first use, remade after a change). The
// main frame, its rulers and the panes paint with it.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

class CBrush;

COLORREF GetPaneBackColor();
CBrush* GetPaneBackgroundBrush();
void DeletePaneBackgroundBrush();
