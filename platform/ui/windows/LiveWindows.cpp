/*
 * Finds a window object by comparing its address with those in the window table, so the given
 * pointer is never dereferenced.
 */
#include "platform/ui/windows/LiveWindows.h"

#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/internal/WindowState.h"

CWnd* LiveWindowObject(const void* object) {
    if (!object)
        return nullptr;
    for (WindowState* state : WindowTable::All())
        if (state->wnd && static_cast<const void*>(state->wnd) == object && !state->destroying && state->hwnd)
            return state->wnd;
    return nullptr;
}
