// Whether an address is that of a live window object of this program: for callers handed an
// untyped context that should be a window, such as a device's progress callback.
#pragma once

class CWnd;

// The window object at this address when its window is live and not being destroyed, else
// null. The address is only compared with the window objects the layer knows, never read, so
// any pointer, stale or foreign, may be asked about.
CWnd* LiveWindowObject(const void* object);
