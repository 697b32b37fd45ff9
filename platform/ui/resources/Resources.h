// The resource libraries as the windows use them: beside the modules and strings of the resource
// layer (platform/resources/ResourceStrings.h), their icons, bitmaps, cursors, accelerator tables,
// menus and dialog layouts by the numeric ids the program uses. The layer's own strings (the
// framework's messages) are built in and may be replaced by a library.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/windows/UiTypes.h"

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
