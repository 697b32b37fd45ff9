// Moving a dialog's controls in its client coordinates, erasing where they were.
#pragma once

#include "platform/core/base/Rect.h"

class CWnd;

// Moves the control to (x, y) keeping its size, Z order and activation.
void MoveDlgItem(CWnd* dialog, int id, int x, int y);
// Moves and sizes the control to rect, repainting it.
void MoveDlgItemRect(CWnd* dialog, int id, const RECT& rect);
// The control's rectangle in the dialog's client coordinates; empty when there is no control.
CRect DlgItemRect(CWnd* dialog, int id);
