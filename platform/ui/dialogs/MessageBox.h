// Message boxes: a text with an icon and a set of buttons, shown modally over the program's
// window; and the system's beeps.
#pragma once

#include "platform/framework/MessageBoxTypes.h"
#include "platform/framework/UiTypes.h"

// The program's message box (CWinApp::DoMessageBox) with the application's name as caption.
// Returns the button chosen: IDOK, IDCANCEL, IDYES, IDNO, ...
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text of the resource string.
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = UINT(-1));
// A message box owned by the window (any when null) with its own caption.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
// A message box with a "do not show again" check box. Once the user ticks it and answers with
// anything but Cancel, later calls with the same value name show nothing and return the default
// result; the tick is kept in the application's profile. Without a value name it is a plain box.
int SHMessageBoxCheck(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type, int defaultResult,
                      LPCTSTR valueName);
// The sound of the message box kind (MB_OK: the default beep; 0xFFFFFFFF: a simple beep).
BOOL MessageBeep(UINT type);
