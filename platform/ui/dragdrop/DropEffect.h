// What a drop does, as the drop target answers it and the drag's source learns it.
#pragma once

#include "platform/core/base/Types.h"

using DROPEFFECT = DWORD;

constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
// From a target's OnDragScroll: the window scrolls (with the effect in the other bits). From a
// view's OnDragScroll: the framework's scrolling near the window's edges is wanted.
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000u;

// The Alt key in the key state of a drag (beside MK_LBUTTON, MK_SHIFT, MK_CONTROL, ...).
constexpr DWORD MK_ALT = 0x0020;

// Parameters the framework's signatures carry and no program of the suite fills in.
struct tagFORMATETC;
using LPFORMATETC = tagFORMATETC*;
