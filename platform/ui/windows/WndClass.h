// Registering window classes: a class gives its windows a class style (double clicks, redrawing
// on resizing), a cursor, a background brush and an icon.
#pragma once

#include "platform/ui/windows/UiTypes.h"

// 0 when a class of that name exists already.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCTSTR className, HINSTANCE module);
BOOL GetClassInfo(HINSTANCE module, LPCTSTR className, WNDCLASS* wc);
// Registers the class (a class that exists already counts as registered).
BOOL AfxRegisterClass(WNDCLASS* wc);
// The name of a class with these properties, registered on first use.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
// The window procedure every class of this layer names: the window system's default handling.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
