// WM_SIZING: a top-level window that the user is sizing hears which edge is dragged (WMSZ_...)
// and the new outer rectangle in screen coordinates, which it may change; the layer applies the
// changed rectangle right after the size change (the window system here gives no say during the
// drag itself). A size the program sets itself sends none.
#pragma once

#include "platform/ui/messages/MessageMap.h"

constexpr UINT WM_SIZING = 0x0214;
constexpr UINT WMSZ_LEFT = 1;
constexpr UINT WMSZ_RIGHT = 2;
constexpr UINT WMSZ_TOP = 3;
constexpr UINT WMSZ_TOPLEFT = 4;
constexpr UINT WMSZ_TOPRIGHT = 5;
constexpr UINT WMSZ_BOTTOM = 6;
constexpr UINT WMSZ_BOTTOMLEFT = 7;
constexpr UINT WMSZ_BOTTOMRIGHT = 8;

#define ON_WM_SIZING() AFX_WM_ENTRY(WM_SIZING, p_->OnSizing(UINT(c_.wParam), reinterpret_cast<LPRECT>(c_.lParam)))
