// The one background of the editor's side panes and the dialogs inside them, for their
// background-erase handlers and, behind static controls, their control-colour handlers.
#pragma once

#include "platform/core/base/Types.h"

class CBrush;
class CDC;
class CWnd;

// Fills the window's client area with the pane colour of the current look (a solid fill, no brush
// object). Always TRUE.
BOOL FillPaneBackground(CWnd* window, CDC* dc, COLORREF paneColor);
// Fills the window's client area with the shared pane brush. The frame makes that brush again
// when the look changes, so this follows the look as FillPaneBackground does. Always TRUE.
BOOL FillPaneBrushBackground(CWnd* window, CDC* dc, CBrush* paneBrush);
