// Input-method control of windows: which windows take text through the desktop's input method
// (composing characters of East Asian scripts). Every window starts with the default input
// context; associating none switches the input method off for it, associating a context (or
// the default again) gives the window back what it had.
#pragma once

#include "platform/ui/windows/UiTypes.h"

struct HIMC__;
using HIMC = HIMC__*;

// ImmAssociateContextEx's flags.
constexpr DWORD IACE_CHILDREN = 0x0001;        // the window's descendants, not the window itself
constexpr DWORD IACE_DEFAULT = 0x0010;         // the default context, whatever context is given
constexpr DWORD IACE_IGNORENOCONTEXT = 0x0020; // leaves out windows associated with none

// The window's context (null when it has none); ImmReleaseContext gives it back.
HIMC ImmGetContext(HWND window);
BOOL ImmReleaseContext(HWND window, HIMC context);
// Associates the context (null: none) with the window; returns the context it had.
HIMC ImmAssociateContext(HWND window, HIMC context);
BOOL ImmAssociateContextEx(HWND window, HIMC context, DWORD flags);
