// Message boxes: a text with an icon and a set of buttons, shown modally over the program's
// window; and the system's beeps.
#pragma once

#include "platform/ui/windows/UiTypes.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;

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
