// The resource libraries: each program loads its library (deskres, ...) by name at start-up and
// reaches its strings, icons, bitmaps, cursors, accelerator tables, menus and dialog layouts by
// the numeric ids the program uses. The layer's own strings (the framework's messages) are built
// in and may be replaced by a library. A library is found beside the program or in the library
// folder next to it.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

// The libraries are modules: "deskres.dll", "deskres" and "libdeskres.so" name the same one.
// Null when it cannot be found or holds no resources.
HINSTANCE LoadLibrary(LPCTSTR name);
BOOL FreeLibrary(HINSTANCE module);
// The program itself, as a module (it holds no resources of its own).
HINSTANCE AfxGetInstanceHandle();
// The module that resource lookups search first.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
// The module that holds the resource (the resource module, else the program's built-in ones).
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);

// Copies the string into the buffer (cut to fit); its length, 0 when there is no such string.
int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int maxCount);
// The string of the resource modules; empty when there is none. *found tells which.
CString AfxLoadString(UINT id, bool* found = nullptr);
// Replaces %1 (and %2) in the resource string by the arguments.
void AfxFormatString1(CString& out, UINT id, LPCTSTR arg1);
void AfxFormatString2(CString& out, UINT id, LPCTSTR arg1, LPCTSTR arg2);
void AfxFormatStrings(CString& out, LPCTSTR format, LPCTSTR const* args, int count);

// Icons. An icon of the default size (32 x 32 unless the picture says otherwise).
HICON LoadIcon(HINSTANCE module, LPCTSTR name);
BOOL DestroyIcon(HICON icon);
HICON CopyIcon(HICON icon);

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
constexpr UINT LR_SHARED = 0x8000;
// A bitmap (HBITMAP), icon (HICON) or cursor (HCURSOR) of the module, at the size given (0: its
// own; for icons with LR_DEFAULTSIZE the default size). LR_LOADMAP3DCOLORS maps the greys of the
// picture to the 3-D colours; LR_LOADTRANSPARENT makes the colour of its first pixel the window
// colour.
HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int width, int height, UINT flags);

// The accelerator table of the module; TranslateAccelerator sends the matching command to the
// window (WM_COMMAND with 1 in the high word of wParam) and answers TRUE.
HACCEL LoadAccelerators(HINSTANCE module, LPCTSTR name);
int TranslateAccelerator(HWND window, HACCEL table, LPMSG msg);
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
// A table of the program's own (shortcuts the user chose); end it with DestroyAcceleratorTable.
HACCEL CreateAcceleratorTable(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);

constexpr WORD FVIRTKEY = 0x01;
constexpr WORD FSHIFT = 0x04;
constexpr WORD FCONTROL = 0x08;
constexpr WORD FALT = 0x10;
